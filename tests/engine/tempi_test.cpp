#include "tempi.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "reteprova.h"

namespace strevola {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const std::string Calcolo = "PROBLEMA : Calcolo Gamma.critici";

std::string NomeValido(std::string nome) {
  for (char& c : nome)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return nome;
}

StatoFasatura ConGammaCritici(const std::vector<double>& gamma_critici) {
  StatoFasatura s;
  s.Fasi = static_cast<int32_t>(gamma_critici.size());
  DimensionaFasi(s);
  s.Gamma_critico = gamma_critici;
  return s;
}

struct Raccolta {
  std::vector<std::string> messaggi;
  Segnalazione Segnala() {
    return [this](const std::string& m) { messaggi.push_back(m); };
  }
};

// Xc 0.85, P 4, TR 3, Y 4 throughout; Vmin as given.
struct CasoTempi {
  const char* nome;
  std::vector<double> gamma_critici;
  const char* Vmin;
  double S;
  std::vector<double> gamma_prop;  // to three decimals; NaN for not a number
  int32_t Ciclo_minimo, Ciclo_base, Somma_VE;
  std::vector<int32_t> VE;
  int32_t AggiuntaVerde;
  std::vector<int32_t> VE_garantito, Verde;
  int32_t Ciclo_reale;
  std::vector<std::string> messaggi;
};

void PrintTo(const CasoTempi& c, std::ostream* os) { *os << c.nome; }

class TempiDaiGammaCritici : public ::testing::TestWithParam<CasoTempi> {};

TEST_P(TempiDaiGammaCritici, CicliEVerdi) {
  const CasoTempi& c = GetParam();
  DatiRete rete;
  rete.verdeMinimo = c.Vmin;
  StatoFasatura s = ConGammaCritici(c.gamma_critici);
  s.Ciclo_reale = -99;  // a previous run's value must not survive
  Raccolta r;
  const ValoriCiclo v = CalcolaCiclo(rete, s, r.Segnala());

  EXPECT_EQ(r.messaggi, c.messaggi);
  EXPECT_NEAR(v.Somma_GammaCritici, c.S, 1e-12);
  EXPECT_EQ(v.Xc, 0.85);
  ASSERT_EQ(s.Gamma_prop.size(), c.gamma_prop.size());
  for (size_t k = 0; k < c.gamma_prop.size(); ++k) {
    if (std::isnan(c.gamma_prop[k]))
      EXPECT_TRUE(std::isnan(s.Gamma_prop[k])) << k;
    else
      EXPECT_NEAR(s.Gamma_prop[k], c.gamma_prop[k], 5e-4) << k;
  }
  EXPECT_EQ(v.Ciclo_minimo, c.Ciclo_minimo);
  EXPECT_EQ(v.Ciclo_base, c.Ciclo_base);
  EXPECT_EQ(v.Somma_VE, c.Somma_VE);
  EXPECT_EQ(s.VE, c.VE);
  EXPECT_EQ(v.AggiuntaVerde, c.AggiuntaVerde);
  EXPECT_EQ(s.VE_garantito, c.VE_garantito);
  EXPECT_EQ(s.Verde, c.Verde);
  EXPECT_EQ(s.Giallo, std::vector<int32_t>(c.VE.size(), 4));
  EXPECT_EQ(s.Rosso, std::vector<int32_t>(c.VE.size(), 3));
  EXPECT_EQ(s.Ciclo_reale, c.Ciclo_reale);
}

const std::string Sat130 =
    "PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il valore di Xc (1.300)";
const std::string Sat140 =
    "PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il valore di Xc (1.400)";
const std::string Sat125 =
    "PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il valore di Xc (1.250)";

INSTANTIATE_TEST_SUITE_P(DuePasi, TempiDaiGammaCritici,
                         ::testing::Values(CasoTempi{"g_0_3_e_0_2",
                                                     {0.3, 0.2},
                                                     "7",
                                                     0.5,
                                                     {0.6, 0.4},
                                                     28,
                                                     34,
                                                     20,
                                                     {12, 8},
                                                     0,
                                                     {12, 8},
                                                     {12, 8},
                                                     34,
                                                     {}},
                                           CasoTempi{"g_0_4_e_0_05_verde_minimo",
                                                     {0.4, 0.05},
                                                     "7",
                                                     0.45,
                                                     {0.889, 0.111},
                                                     25,
                                                     30,
                                                     16,
                                                     {14, 2},
                                                     5,
                                                     {19, 7},
                                                     {19, 7},
                                                     40,
                                                     {}},
                                           CasoTempi{"g_0_35_e_0_35_pari",
                                                     {0.35, 0.35},
                                                     "7",
                                                     0.7,
                                                     {0.5, 0.5},
                                                     47,
                                                     79,
                                                     65,
                                                     {32, 32},
                                                     0,
                                                     {32, 32},
                                                     {32, 32},
                                                     78,
                                                     {}},
                                           CasoTempi{"g_0_5_e_0_4_saturo",
                                                     {0.5, 0.4},
                                                     "7",
                                                     0.9,
                                                     {0.556, 0.444},
                                                     140,
                                                     -238,
                                                     -252,
                                                     {-140, -112},
                                                     147,
                                                     {7, 35},
                                                     {7, 35},
                                                     56,
                                                     {Sat130}},
                                           CasoTempi{"S_0_flussi_nulli",
                                                     {0, 0},
                                                     "7",
                                                     0,
                                                     {NaN, NaN},
                                                     14,
                                                     14,
                                                     0,
                                                     {0, 0},
                                                     7,
                                                     {7, 7},
                                                     {7, 7},
                                                     28,
                                                     {}},
                                           CasoTempi{"S_1",
                                                     {0.6, 0.4},
                                                     "7",
                                                     1,
                                                     {0.6, 0.4},
                                                     0,
                                                     -79,
                                                     -93,
                                                     {-56, -37},
                                                     63,
                                                     {7, 26},
                                                     {7, 26},
                                                     47,
                                                     {Sat140}},
                                           CasoTempi{"S_uguale_Xc",
                                                     {0.5, 0.35},
                                                     "7",
                                                     0.85,
                                                     {0.588, 0.412},
                                                     93,
                                                     0,
                                                     -14,
                                                     {-8, -6},
                                                     15,
                                                     {7, 9},
                                                     {7, 9},
                                                     30,
                                                     {Sat125}},
                                           CasoTempi{"verde_minimo_6_5_mezzo_va_a_0",
                                                     {0.5, 0.1},
                                                     "6.5",
                                                     0.6,
                                                     {0.833, 0.167},
                                                     35,
                                                     48,
                                                     34,
                                                     {28, 6},
                                                     0,
                                                     {28, 6},
                                                     {28, 6},
                                                     48,
                                                     {}},
                                           CasoTempi{"verde_minimo_7_5_aggiunge_2",
                                                     {0.5, 0.1},
                                                     "7.5",
                                                     0.6,
                                                     {0.833, 0.167},
                                                     35,
                                                     48,
                                                     34,
                                                     {28, 6},
                                                     2,
                                                     {30, 8},
                                                     {30, 8},
                                                     52,
                                                     {}}),
                         [](const auto& info) { return NomeValido(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    CasiLimite, TempiDaiGammaCritici,
    ::testing::Values(
        CasoTempi{"nessuna_fase", {}, "7", 0, {}, 0, 0, 0, {}, 0, {}, {}, 0, {}},
        CasoTempi{
            "nessuna_fase_verde_minimo_non_letto", {}, "abc", 0, {}, 0, 0, 0, {}, 0, {}, {}, 0, {}},
        // Xc − S = 2^-30: the base cycle 6388763853 keeps its low 32 bits,
        // and a VE above 100000000 gives no minimum-green addition.
        CasoTempi{"ciclo_oltre_32_bit",
                  {0.85 - 0x1p-30},
                  "7",
                  0.85 - 0x1p-30,
                  {1},
                  47,
                  2093796557,
                  2093796550,
                  {2093796550},
                  0,
                  {2093796550},
                  {2093796550},
                  2093796557,
                  {}}),
    [](const auto& info) { return NomeValido(info.param.nome); });

TEST(TempiDaiGammaCritici, GialloERossoArrotondatiEVerdeConPMenoY) {
  DatiRete rete;
  rete.perditempo = "5";
  rete.giallo = "3.5";      // 3.5 → 4, P − Y = 1.5 → 2
  rete.tuttoRosso = "2.5";  // → 2
  StatoFasatura s = ConGammaCritici({0.3, 0.2});
  const ValoriCiclo v = CalcolaCiclo(rete, s, nullptr);
  // n (P + TR) = 15: Ciclo_minimo 30, Ciclo_base 12.75 / 0.35 = 36.43 → 36, Somma_VE 21.
  EXPECT_EQ(v.Ciclo_minimo, 30);
  EXPECT_EQ(v.Ciclo_base, 36);
  EXPECT_EQ(v.Somma_VE, 21);
  EXPECT_EQ(s.VE, (std::vector<int32_t>{13, 8}));  // 12.6 and 8.4
  EXPECT_EQ(s.Verde, (std::vector<int32_t>{15, 10}));
  EXPECT_EQ(s.Giallo, (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(s.Rosso, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(s.Ciclo_reale, 37);
}

struct CasoParametro {
  const char* nome;
  std::vector<double> gamma_critici;
  const char *P, *TR, *Xc, *Vmin, *Y;
  std::string errore;
  std::vector<std::string> messaggi;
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
  StatoFasatura s = ConGammaCritici(c.gamma_critici);
  Raccolta r;
  std::string errore;
  try {
    CalcolaCiclo(rete, s, r.Segnala());
  } catch (const ErroreConversione& e) {
    errore = e.what();
  }
  EXPECT_EQ(errore, c.errore);
  EXPECT_EQ(r.messaggi, c.messaggi);
}

INSTANTIATE_TEST_SUITE_P(
    Ordine, ParametriDeiTempi,
    ::testing::Values(
        CasoParametro{"P_prima_di_TR",
                      {0.3},
                      "x",
                      "y",
                      "z",
                      "v",
                      "g",
                      "'x' is not a valid floating point value",
                      {}},
        CasoParametro{"TR_prima_di_Xc",
                      {0.3},
                      "4",
                      "3,0",
                      "z",
                      "v",
                      "g",
                      "'3,0' is not a valid floating point value",
                      {}},
        CasoParametro{"Xc_prima_di_Vmin",
                      {0.3},
                      "4",
                      "3",
                      "",
                      "v",
                      "g",
                      "'' is not a valid floating point value",
                      {}},
        CasoParametro{"Vmin_dopo_il_messaggio",
                      {0.9},
                      "4",
                      "3",
                      "0.85",
                      "v",
                      "g",
                      "'v' is not a valid floating point value",
                      {"PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il "
                       "valore di Xc (1.300)"}},
        CasoParametro{"Y_dopo_Vmin",
                      {0.3},
                      "4",
                      "3",
                      "0.85",
                      "7",
                      "4 s",
                      "'4 s' is not a valid floating point value",
                      {}},
        CasoParametro{"senza_fasi_Vmin_e_Y_non_letti", {}, "4", "3", "0.85", "v", "g", "", {}},
        CasoParametro{"senza_fasi_Xc_letto",
                      {},
                      "4",
                      "3",
                      "0,85",
                      "v",
                      "g",
                      "'0,85' is not a valid floating point value",
                      {}},
        CasoParametro{"Xc_zero_senza_fasi_da_il_messaggio",
                      {},
                      "4",
                      "3",
                      "0",
                      "7",
                      "4",
                      "",
                      {"PROBLEMA : Xc (0.000) < Somma.GammaCritici provare ad aumentare il "
                       "valore di Xc (0.400)"}}),
    [](const auto& info) { return NomeValido(info.param.nome); });

// Phase membership: the lane groups of a run are given as labels and Gamma.
class GammaCritici : public ::testing::Test {
 protected:
  StatoFasatura s;
  DatiRete rete;
  Raccolta r;

  void Gruppi(std::vector<std::string> etichette, std::vector<double> gamma) {
    s.Manovre = std::move(etichette);
    s.Gamma = std::move(gamma);
  }
  void Calcola() { CalcolaGammaCritici(rete, s, r.Segnala()); }
};

TEST_F(GammaCritici, GruppoUnicoDelBraccioOvest) {
  Gruppi({"1,2,3", "4", "5", "6"}, {0.3, 0.1, 0.2, 0.4});
  prova::Marca(rete, 1, {1, 2, 3});
  Calcola();
  EXPECT_EQ(s.Fasi, 1);
  EXPECT_EQ(s.FasiNomi, (std::vector<std::string>{"1,2,3"}));
  EXPECT_EQ(s.Gamma_critico, (std::vector<double>{0.3}));
  EXPECT_TRUE(r.messaggi.empty());
}

TEST_F(GammaCritici, IlMassimoDeiGruppiServitiEMaiSottoZero) {
  Gruppi({"1", "2", "3", "4"}, {0.1, 0.25, 0.2, -0.5});
  prova::Marca(rete, 1, {1, 2, 3});
  prova::Marca(rete, 2, {4});
  Calcola();
  EXPECT_EQ(s.Gamma_critico, (std::vector<double>{0.25, 0.0}));
  EXPECT_EQ(s.FasiNomi, (std::vector<std::string>{"1,2,3", "4"}));
}

TEST_F(GammaCritici, GruppoCondivisoTraDueFasi) {
  Gruppi({"1", "2,3"}, {0.1, 0.3});
  prova::Marca(rete, 1, {2});
  prova::Marca(rete, 2, {1, 3});
  Calcola();
  EXPECT_EQ(s.Fasi, 2);
  EXPECT_EQ(s.Gamma_critico, (std::vector<double>{0.3, 0.3}));
  EXPECT_EQ(s.FasiNomi, (std::vector<std::string>{"2", "1,3"}));
}

TEST_F(GammaCritici, ManovreSenzaGruppoSegnalatePerCella) {
  Gruppi({"1", "2", "3"}, {0.1, 0.2, 0.3});
  prova::Marca(rete, 1, {1, 4, 5});
  prova::Marca(rete, 2, {12, 3});
  Calcola();
  EXPECT_EQ(r.messaggi, (std::vector<std::string>{Calcolo, Calcolo, Calcolo}));
  EXPECT_EQ(s.FasiNomi, (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(s.Gamma_critico, (std::vector<double>{0.1, 0.3}));
}

TEST_F(GammaCritici, OgniTestoNonVuotoMarca) {
  Gruppi({"1", "2", "3", "4"}, {0.1, 0.2, 0.3, 0.4});
  prova::Marca(rete, 1, {1}, "x");
  prova::Marca(rete, 1, {2}, "1");
  prova::Marca(rete, 1, {3}, " ");
  Calcola();
  EXPECT_EQ(s.FasiNomi, (std::vector<std::string>{"1,2,3"}));
}

TEST_F(GammaCritici, EtichetteConfrontatePerPezziEsatti) {
  // "10,11,12" does not hold 1 or 2; "1" does not hold 10.
  Gruppi({"10,11,12", "1", "2"}, {0.5, 0.1, 0.2});
  prova::Marca(rete, 1, {1});
  prova::Marca(rete, 2, {10, 12});
  Calcola();
  EXPECT_EQ(s.Gamma_critico, (std::vector<double>{0.1, 0.5}));
  EXPECT_EQ(s.FasiNomi, (std::vector<std::string>{"1", "10,12"}));
}

TEST_F(GammaCritici, VinceLUltimoGruppoCheCombacia) {
  Gruppi({"1,2", "2", "3"}, {0.4, 0.1, 0.2});
  prova::Marca(rete, 1, {2});
  Calcola();
  EXPECT_EQ(s.Gamma_critico, (std::vector<double>{0.1}));
}

TEST_F(GammaCritici, RigaVuotaInMezzoDiventaFaseSenzaManovre) {
  Gruppi({"1", "2", "3", "4"}, {0.1, 0.2, 0.3, 0.4});
  prova::Marca(rete, 1, {1});
  prova::Marca(rete, 3, {4});  // counted, but not read: the phases are rows 1 and 2
  Calcola();
  EXPECT_EQ(s.Fasi, 2);
  EXPECT_EQ(s.FasiNomi, (std::vector<std::string>{"1", ""}));
  EXPECT_EQ(s.Gamma_critico, (std::vector<double>{0.1, 0.0}));
}

TEST_F(GammaCritici, NessunaMarcaNessunaFase) {
  Gruppi({"1"}, {0.1});
  s.Fasi = 3;
  s.VE = {1, 2, 3};
  Calcola();
  EXPECT_EQ(s.Fasi, 0);
  EXPECT_TRUE(s.VE.empty());
  EXPECT_TRUE(s.FasiNomi.empty());
}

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
