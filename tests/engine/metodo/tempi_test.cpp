#include "metodo/tempi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modello/lettura.h"
#include "reteprova.h"

namespace strevola {
namespace {

using prova::Campo;
using prova::FaseProva;
using prova::GruppoProva;
using prova::NonValido;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const std::string& Calcolo = prova::CalcoloGammaCritici;

// Phases holding only their critical ratios, as CalcolaGammaCritici leaves them.
StatoFasatura ConGammaCritici(const std::vector<double>& gammaCritici) {
  StatoFasatura s;
  for (double g : gammaCritici) {
    Fase f;
    f.gammaCritico = g;
    s.fasi.push_back(f);
  }
  s.cicloReale = -99;  // a previous run's value must not survive
  return s;
}

// Xc 0.85, P 4, TR 3, Y 4 throughout; Vmin as given.
struct CasoTempi {
  const char* nome = "";
  std::vector<double> gammaCritici = {};
  const char* Vmin = "7";
  double S = 0.0;
  std::vector<double> gammaProp = {};  // to three decimals; NaN for not a number
  int32_t cicloMinimo = 0, cicloBase = 0, sommaVE = 0;
  std::vector<int32_t> VE = {};
  int32_t aggiuntaVerde = 0;
  std::vector<int32_t> VEgarantito = {}, verde = {};
  int32_t cicloReale = 0;
  std::vector<std::string> messaggi = {};
};

void PrintTo(const CasoTempi& c, std::ostream* os) { *os << c.nome; }

class TempiDaiGammaCritici : public ::testing::TestWithParam<CasoTempi> {};

TEST_P(TempiDaiGammaCritici, CicliEVerdi) {
  const CasoTempi& c = GetParam();
  DatiRete rete;
  rete.verdeMinimo = c.Vmin;
  StatoFasatura s = ConGammaCritici(c.gammaCritici);
  prova::Raccolta r;
  const ValoriCiclo v = CalcolaCiclo(rete, s, r.Segnala());

  EXPECT_EQ(r.messaggi, c.messaggi);
  EXPECT_NEAR(v.S, c.S, 1e-12);
  EXPECT_EQ(v.Xc, 0.85);
  ASSERT_EQ(s.fasi.size(), c.gammaProp.size());
  for (size_t k = 0; k < c.gammaProp.size(); ++k) {
    if (std::isnan(c.gammaProp[k]))
      EXPECT_TRUE(std::isnan(s.fasi[k].gammaProp)) << k;
    else
      EXPECT_NEAR(s.fasi[k].gammaProp, c.gammaProp[k], 5e-4) << k;
  }
  EXPECT_EQ(v.cicloMinimo, c.cicloMinimo);
  EXPECT_EQ(v.cicloBase, c.cicloBase);
  EXPECT_EQ(v.sommaVE, c.sommaVE);
  EXPECT_EQ(Campo(s.fasi, &Fase::VE), c.VE);
  EXPECT_EQ(v.aggiuntaVerde, c.aggiuntaVerde);
  EXPECT_EQ(Campo(s.fasi, &Fase::VEgarantito), c.VEgarantito);
  EXPECT_EQ(Campo(s.fasi, &Fase::verde), c.verde);
  EXPECT_EQ(Campo(s.fasi, &Fase::giallo), std::vector<int32_t>(c.VE.size(), 4));
  EXPECT_EQ(Campo(s.fasi, &Fase::rosso), std::vector<int32_t>(c.VE.size(), 3));
  EXPECT_EQ(s.cicloReale, c.cicloReale);
}

const std::string Sat130 =
    "PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il valore di Xc (1.300)";
const std::string Sat140 =
    "PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il valore di Xc (1.400)";
const std::string Sat125 =
    "PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il valore di Xc (1.250)";

INSTANTIATE_TEST_SUITE_P(DuePasi, TempiDaiGammaCritici,
                         ::testing::Values(CasoTempi{.nome = "g_0_3_e_0_2",
                                                     .gammaCritici = {0.3, 0.2},
                                                     .S = 0.5,
                                                     .gammaProp = {0.6, 0.4},
                                                     .cicloMinimo = 28,
                                                     .cicloBase = 34,
                                                     .sommaVE = 20,
                                                     .VE = {12, 8},
                                                     .VEgarantito = {12, 8},
                                                     .verde = {12, 8},
                                                     .cicloReale = 34},
                                           CasoTempi{.nome = "g_0_4_e_0_05_verde_minimo",
                                                     .gammaCritici = {0.4, 0.05},
                                                     .S = 0.45,
                                                     .gammaProp = {0.889, 0.111},
                                                     .cicloMinimo = 25,
                                                     .cicloBase = 30,
                                                     .sommaVE = 16,
                                                     .VE = {14, 2},
                                                     .aggiuntaVerde = 5,
                                                     .VEgarantito = {19, 7},
                                                     .verde = {19, 7},
                                                     .cicloReale = 40},
                                           CasoTempi{.nome = "g_0_35_e_0_35_pari",
                                                     .gammaCritici = {0.35, 0.35},
                                                     .S = 0.7,
                                                     .gammaProp = {0.5, 0.5},
                                                     .cicloMinimo = 47,
                                                     .cicloBase = 79,
                                                     .sommaVE = 65,
                                                     .VE = {32, 32},
                                                     .VEgarantito = {32, 32},
                                                     .verde = {32, 32},
                                                     .cicloReale = 78},
                                           CasoTempi{.nome = "g_0_5_e_0_4_saturo",
                                                     .gammaCritici = {0.5, 0.4},
                                                     .S = 0.9,
                                                     .gammaProp = {0.556, 0.444},
                                                     .cicloMinimo = 140,
                                                     .cicloBase = -238,
                                                     .sommaVE = -252,
                                                     .VE = {-140, -112},
                                                     .aggiuntaVerde = 147,
                                                     .VEgarantito = {7, 35},
                                                     .verde = {7, 35},
                                                     .cicloReale = 56,
                                                     .messaggi = {Sat130}},
                                           CasoTempi{.nome = "S_0_flussi_nulli",
                                                     .gammaCritici = {0, 0},
                                                     .gammaProp = {NaN, NaN},
                                                     .cicloMinimo = 14,
                                                     .cicloBase = 14,
                                                     .VE = {0, 0},
                                                     .aggiuntaVerde = 7,
                                                     .VEgarantito = {7, 7},
                                                     .verde = {7, 7},
                                                     .cicloReale = 28},
                                           CasoTempi{.nome = "S_1",
                                                     .gammaCritici = {0.6, 0.4},
                                                     .S = 1,
                                                     .gammaProp = {0.6, 0.4},
                                                     .cicloBase = -79,
                                                     .sommaVE = -93,
                                                     .VE = {-56, -37},
                                                     .aggiuntaVerde = 63,
                                                     .VEgarantito = {7, 26},
                                                     .verde = {7, 26},
                                                     .cicloReale = 47,
                                                     .messaggi = {Sat140}},
                                           CasoTempi{.nome = "S_uguale_Xc",
                                                     .gammaCritici = {0.5, 0.35},
                                                     .S = 0.85,
                                                     .gammaProp = {0.588, 0.412},
                                                     .cicloMinimo = 93,
                                                     .sommaVE = -14,
                                                     .VE = {-8, -6},
                                                     .aggiuntaVerde = 15,
                                                     .VEgarantito = {7, 9},
                                                     .verde = {7, 9},
                                                     .cicloReale = 30,
                                                     .messaggi = {Sat125}},
                                           CasoTempi{.nome = "verde_minimo_6_5_mezzo_va_a_0",
                                                     .gammaCritici = {0.5, 0.1},
                                                     .Vmin = "6.5",
                                                     .S = 0.6,
                                                     .gammaProp = {0.833, 0.167},
                                                     .cicloMinimo = 35,
                                                     .cicloBase = 48,
                                                     .sommaVE = 34,
                                                     .VE = {28, 6},
                                                     .VEgarantito = {28, 6},
                                                     .verde = {28, 6},
                                                     .cicloReale = 48},
                                           CasoTempi{.nome = "verde_minimo_7_5_aggiunge_2",
                                                     .gammaCritici = {0.5, 0.1},
                                                     .Vmin = "7.5",
                                                     .S = 0.6,
                                                     .gammaProp = {0.833, 0.167},
                                                     .cicloMinimo = 35,
                                                     .cicloBase = 48,
                                                     .sommaVE = 34,
                                                     .VE = {28, 6},
                                                     .aggiuntaVerde = 2,
                                                     .VEgarantito = {30, 8},
                                                     .verde = {30, 8},
                                                     .cicloReale = 52}),
                         [](const auto& info) { return prova::NomeTest(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    CasiLimite, TempiDaiGammaCritici,
    ::testing::Values(CasoTempi{.nome = "nessuna_fase"},
                      CasoTempi{.nome = "nessuna_fase_verde_minimo_non_letto", .Vmin = "abc"},
                      // Xc − S = 2^-30: the base cycle 6388763853 keeps its low 32 bits,
                      // and a VE above 100000000 gives no minimum-green addition.
                      CasoTempi{.nome = "ciclo_oltre_32_bit",
                                .gammaCritici = {0.85 - 0x1p-30},
                                .S = 0.85 - 0x1p-30,
                                .gammaProp = {1},
                                .cicloMinimo = 47,
                                .cicloBase = 2093796557,
                                .sommaVE = 2093796550,
                                .VE = {2093796550},
                                .VEgarantito = {2093796550},
                                .verde = {2093796550},
                                .cicloReale = 2093796557}),
    [](const auto& info) { return prova::NomeTest(info.param.nome); });

TEST(TempiDaiGammaCritici, GialloERossoArrotondatiEVerdeConPMenoY) {
  DatiRete rete;
  rete.perditempo = "5";
  rete.giallo = "3.5";      // 3.5 → 4, P − Y = 1.5 → 2
  rete.tuttoRosso = "2.5";  // → 2
  StatoFasatura s = ConGammaCritici({0.3, 0.2});
  const ValoriCiclo v = CalcolaCiclo(rete, s, nullptr);
  // n (P + TR) = 15: cicloMinimo 30, cicloBase 12.75 / 0.35 = 36.43 → 36, sommaVE 21.
  EXPECT_EQ(v.cicloMinimo, 30);
  EXPECT_EQ(v.cicloBase, 36);
  EXPECT_EQ(v.sommaVE, 21);
  EXPECT_EQ(Campo(s.fasi, &Fase::VE), (std::vector<int32_t>{13, 8}));  // 12.6 and 8.4
  EXPECT_EQ(Campo(s.fasi, &Fase::verde), (std::vector<int32_t>{15, 10}));
  EXPECT_EQ(Campo(s.fasi, &Fase::giallo), (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(Campo(s.fasi, &Fase::rosso), (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(s.cicloReale, 37);
}

struct CasoParametro {
  const char* nome = "";
  std::vector<double> gammaCritici = {};
  const char *P = "4", *TR = "3", *Xc = "0.85", *Vmin = "7", *Y = "4";
  std::string errore = {};  // empty: none
  Luogo luogo = {};
  std::vector<std::string> messaggi = {};
};

void PrintTo(const CasoParametro& c, std::ostream* os) { *os << c.nome; }

class ParametriDeiTempi : public ::testing::TestWithParam<CasoParametro> {};

TEST_P(ParametriDeiTempi, ConvertitiDoveServono) {
  const CasoParametro& c = GetParam();
  DatiRete rete;
  rete.perditempo = c.P;
  rete.tuttoRosso = c.TR;
  rete.xc = c.Xc;
  rete.verdeMinimo = c.Vmin;
  rete.giallo = c.Y;
  StatoFasatura s = ConGammaCritici(c.gammaCritici);
  prova::Raccolta r;
  const prova::Errore e = prova::ErroreDiConversione([&] { CalcolaCiclo(rete, s, r.Segnala()); });
  EXPECT_EQ(e.messaggio, c.errore);
  EXPECT_EQ(e.luogo, c.luogo);
  EXPECT_EQ(r.messaggi, c.messaggi);
}

INSTANTIATE_TEST_SUITE_P(
    Ordine, ParametriDeiTempi,
    ::testing::Values(CasoParametro{.nome = "P_prima_di_TR",
                                    .gammaCritici = {0.3},
                                    .P = "x",
                                    .TR = "y",
                                    .Xc = "z",
                                    .Vmin = "v",
                                    .Y = "g",
                                    .errore = NonValido("x"),
                                    .luogo = prova::LuogoParametro(&DatiRete::perditempo)},
                      CasoParametro{.nome = "TR_prima_di_Xc",
                                    .gammaCritici = {0.3},
                                    .TR = "3,0",
                                    .Xc = "z",
                                    .Vmin = "v",
                                    .Y = "g",
                                    .errore = NonValido("3,0"),
                                    .luogo = prova::LuogoParametro(&DatiRete::tuttoRosso)},
                      CasoParametro{.nome = "Xc_prima_di_Vmin",
                                    .gammaCritici = {0.3},
                                    .Xc = "",
                                    .Vmin = "v",
                                    .Y = "g",
                                    .errore = NonValido(""),
                                    .luogo = prova::LuogoParametro(&DatiRete::xc)},
                      CasoParametro{.nome = "Vmin_dopo_il_messaggio",
                                    .gammaCritici = {0.9},
                                    .Vmin = "v",
                                    .Y = "g",
                                    .errore = NonValido("v"),
                                    .luogo = prova::LuogoParametro(&DatiRete::verdeMinimo),
                                    .messaggi = {Sat130}},
                      CasoParametro{.nome = "Y_dopo_Vmin",
                                    .gammaCritici = {0.3},
                                    .Y = "4 s",
                                    .errore = NonValido("4 s"),
                                    .luogo = prova::LuogoParametro(&DatiRete::giallo)},
                      CasoParametro{.nome = "senza_fasi_Vmin_e_Y_non_letti", .Vmin = "v", .Y = "g"},
                      CasoParametro{.nome = "senza_fasi_Xc_letto",
                                    .Xc = "0,85",
                                    .Vmin = "v",
                                    .Y = "g",
                                    .errore = NonValido("0,85"),
                                    .luogo = prova::LuogoParametro(&DatiRete::xc)},
                      CasoParametro{
                          .nome = "Xc_zero_senza_fasi_da_il_messaggio",
                          .Xc = "0",
                          .messaggi = {"PROBLEMA : Xc (0.000) < Somma.GammaCritici provare ad "
                                       "aumentare il valore di Xc (0.400)"}}),
    [](const auto& info) { return prova::NomeTest(info.param.nome); });

// ---- Phases and their critical ratios from the marks ------------------------

struct Marche {
  int fase;
  std::vector<int> manovre;
  std::string segno = "X";
};

// Lane groups given by their manoeuvres and Gamma; phases by their marks.
struct CasoGammaCritici {
  const char* nome = "";
  std::vector<GruppoProva> gruppi = {};
  std::vector<Marche> marche = {};
  // Per phase, as CalcolaGammaCritici leaves them:
  std::vector<std::vector<int>> manovre = {}, serviti = {};
  std::vector<std::string> nomi = {};
  std::vector<double> gammaCritico = {};
  size_t messaggi = 0;  // "Calcolo Gamma.critici", one per marked cell without a lane group
};

void PrintTo(const CasoGammaCritici& c, std::ostream* os) { *os << c.nome; }

class GammaCritici : public ::testing::TestWithParam<CasoGammaCritici> {};

TEST_P(GammaCritici, FasiDalleMarcheEDaiGruppi) {
  const CasoGammaCritici& c = GetParam();
  DatiRete rete;
  for (const Marche& m : c.marche) prova::Marca(rete, m.fase, m.manovre, m.segno);
  StatoFasatura s = prova::Stato(0, {}, c.gruppi);
  // Phases of a previous run, with values that must not survive.
  s.fasi.assign(3, Fase{.manovre = {5}, .gruppi = {0}, .nomi = "vecchia", .VE = 9});
  prova::Raccolta r;
  CalcolaGammaCritici(rete, s, r.Segnala());
  EXPECT_EQ(Campo(s.fasi, &Fase::manovre), c.manovre);
  EXPECT_EQ(Campo(s.fasi, &Fase::gruppi), c.serviti);
  EXPECT_EQ(Campo(s.fasi, &Fase::nomi), c.nomi);
  EXPECT_EQ(Campo(s.fasi, &Fase::gammaCritico), c.gammaCritico);
  EXPECT_EQ(Campo(s.fasi, &Fase::VE), std::vector<int32_t>(c.nomi.size(), 0));
  EXPECT_EQ(r.messaggi, std::vector<std::string>(c.messaggi, Calcolo));
}

const std::vector<GruppoProva> QuattroSingoli = {{.manovre = {1}, .Gamma = 0.1},
                                                 {.manovre = {2}, .Gamma = 0.2},
                                                 {.manovre = {3}, .Gamma = 0.3},
                                                 {.manovre = {4}, .Gamma = 0.4}};

INSTANTIATE_TEST_SUITE_P(
    Appartenenza, GammaCritici,
    ::testing::Values(CasoGammaCritici{.nome = "gruppo_unico_del_braccio_ovest",
                                       .gruppi = {{.manovre = {1, 2, 3}, .Gamma = 0.3},
                                                  {.manovre = {4}, .Gamma = 0.1},
                                                  {.manovre = {5}, .Gamma = 0.2},
                                                  {.manovre = {6}, .Gamma = 0.4}},
                                       .marche = {{1, {1, 2, 3}}},
                                       .manovre = {{1, 2, 3}},
                                       .serviti = {{0}},
                                       .nomi = {"1,2,3"},
                                       .gammaCritico = {0.3}},
                      CasoGammaCritici{.nome = "il_massimo_dei_serviti_e_mai_sotto_zero",
                                       .gruppi = {{.manovre = {1}, .Gamma = 0.1},
                                                  {.manovre = {2}, .Gamma = 0.25},
                                                  {.manovre = {3}, .Gamma = 0.2},
                                                  {.manovre = {4}, .Gamma = -0.5}},
                                       .marche = {{1, {1, 2, 3}}, {2, {4}}},
                                       .manovre = {{1, 2, 3}, {4}},
                                       .serviti = {{0, 1, 2}, {3}},
                                       .nomi = {"1,2,3", "4"},
                                       .gammaCritico = {0.25, 0.0}},
                      CasoGammaCritici{.nome = "gruppo_condiviso_tra_due_fasi",
                                       .gruppi = {{.manovre = {1}, .Gamma = 0.1},
                                                  {.manovre = {2, 3}, .Gamma = 0.3}},
                                       .marche = {{1, {2}}, {2, {1, 3}}},
                                       .manovre = {{2}, {1, 3}},
                                       .serviti = {{1}, {0, 1}},
                                       .nomi = {"2", "1,3"},
                                       .gammaCritico = {0.3, 0.3}},
                      CasoGammaCritici{.nome = "gruppo_servito_una_volta_per_fase",
                                       .gruppi = {{.manovre = {10, 11, 12}, .Gamma = 0.5},
                                                  {.manovre = {1}, .Gamma = 0.1}},
                                       .marche = {{1, {12, 1, 10}}},
                                       .manovre = {{1, 10, 12}},
                                       .serviti = {{1, 0}},
                                       .nomi = {"1,10,12"},
                                       .gammaCritico = {0.5}},
                      CasoGammaCritici{
                          .nome = "manovre_senza_gruppo_segnalate_per_cella",
                          .gruppi = {QuattroSingoli.begin(), QuattroSingoli.begin() + 3},
                          .marche = {{1, {1, 4, 5}}, {2, {12, 3}}},
                          .manovre = {{1, 4, 5}, {3, 12}},
                          .serviti = {{0}, {2}},
                          .nomi = {"1", "3"},
                          .gammaCritico = {0.1, 0.3},
                          .messaggi = 3},
                      CasoGammaCritici{.nome = "ogni_testo_non_vuoto_marca",
                                       .gruppi = QuattroSingoli,
                                       .marche = {{1, {1}, "x"}, {1, {2}, "1"}, {1, {3}, " "}},
                                       .manovre = {{1, 2, 3}},
                                       .serviti = {{0, 1, 2}},
                                       .nomi = {"1,2,3"},
                                       .gammaCritico = {0.3}},
                      // Rows 1 and 3 are counted, but the phases read are rows 1 and 2.
                      CasoGammaCritici{.nome = "riga_vuota_in_mezzo_diventa_fase_senza_manovre",
                                       .gruppi = QuattroSingoli,
                                       .marche = {{1, {1}}, {3, {4}}},
                                       .manovre = {{1}, {}},
                                       .serviti = {{0}, {}},
                                       .nomi = {"1", ""},
                                       .gammaCritico = {0.1, 0.0}},
                      CasoGammaCritici{.nome = "fase_di_sole_manovre_senza_gruppo",
                                       .gruppi = QuattroSingoli,
                                       .marche = {{1, {7, 8}}},
                                       .manovre = {{7, 8}},
                                       .serviti = {{}},
                                       .nomi = {""},
                                       .gammaCritico = {0.0},
                                       .messaggi = 2},
                      CasoGammaCritici{.nome = "nessuna_marca_nessuna_fase",
                                       .gruppi = {{.manovre = {1}, .Gamma = 0.1}}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ContaFasi, ContaLeRigheConAlmenoUnaMarca) {
  DatiRete rete;
  EXPECT_EQ(ContaFasi(rete), 0);
  prova::Marca(rete, 2, {12});
  prova::Marca(rete, 4, {1, 2});
  rete.tabellaFasi[0][0] = "1";  // the row label is not a mark
  EXPECT_EQ(ContaFasi(rete), 2);
}

TEST(MessaggioSaturazione, TestoEsatto) {
  EXPECT_EQ(MessaggioSaturazione(0.85, 0.9), Sat130);
  EXPECT_TRUE(Saturazione(0.85, 0.85));
  EXPECT_FALSE(Saturazione(0.85, 0.5));
  EXPECT_FALSE(Saturazione(0.85, NaN));
}

}  // namespace
}  // namespace strevola
