#include "metodo/saturazione.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "metodo/comando.h"
#include "metodo/gruppicorsie.h"
#include "reteprova.h"

namespace strevola {
namespace {

using C = ConfigurazioneCorsie;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct Modifica {
  int manovra, colonna;
  const char* testo;
};

struct CasoFattori {
  const char* nome = "";
  C ovest = C::Corsie3;              // the other approaches form nothing
  std::vector<Modifica> celle = {};  // over the neutral network
  const char* FSo = "1900";
  size_t gruppo = 0;                   // lane group looked at
  std::array<double, 9> fattori = {};  // Fb … Fs after the bounds; NaN for not a number
  int32_t FS = 0;
  double gamma = 0.0;  // to four decimals
};

void PrintTo(const CasoFattori& c, std::ostream* os) { *os << c.nome; }

class FattoriEFlussoDiSaturazione : public ::testing::TestWithParam<CasoFattori> {};

TEST_P(FattoriEFlussoDiSaturazione, ComeDaiDatiDellaRigaCapofila) {
  const CasoFattori& c = GetParam();
  DatiRete rete = prova::SoloOvest(c.ovest);
  rete.fso = c.FSo;
  for (const Modifica& m : c.celle) prova::Cella(rete, m.manovra, m.colonna, m.testo);
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_EQ(e.errore, "");
  ASSERT_LT(c.gruppo, e.stato.gruppi.size());
  const GruppoCorsie& g = e.stato.gruppi[c.gruppo];
  for (size_t f = 0; f < ElencoFattori.size(); ++f) {
    const double fattore = g.fattori.*ElencoFattori[f];
    if (std::isnan(c.fattori[f]))
      EXPECT_TRUE(std::isnan(fattore)) << NomiFattori[f] << " = " << fattore;
    else
      EXPECT_NEAR(fattore, c.fattori[f], 5e-7) << NomiFattori[f];
  }
  EXPECT_EQ(g.FS, c.FS);
  EXPECT_NEAR(g.Gamma, c.gamma, 5e-5);
}

std::string Nome(const ::testing::TestParamInfo<CasoFattori>& info) {
  return prova::NomeTest(info.param.nome);
}

using F = std::array<double, 9>;
constexpr F uno = {1, 1, 1, 1, 1, 1, 1, 1, 1};

F Con(F f, size_t indice, double valore) {
  f[indice] = valore;
  return f;
}
enum { Fb, Fi, Ftp, Fp, Fbus, Fa, Fu, Fd, Fs };

INSTANTIATE_TEST_SUITE_P(
    EsempiDiRiferimento, FattoriEFlussoDiSaturazione,
    ::testing::Values(CasoFattori{.nome = "diritto_35m_pesanti_5",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColLarghezza, "3.5"}, {2, ColVeicoliPesanti, "5"}},
                                  .gruppo = 1,
                                  .fattori = {0.988889, 1, 0.952381, 1, 1, 1, 1, 1, 1},
                                  .FS = 1789},
                      CasoFattori{.nome = "2A_flussi_100_300",
                                  .ovest = C::Corsie2A,
                                  .celle = {{1, ColFlusso, "100"}, {2, ColFlusso, "300"}},
                                  .gruppo = 0,
                                  .fattori = Con(uno, Fs, 0.987654),
                                  .FS = 1877,
                                  .gamma = 0.2131},
                      CasoFattori{.nome = "1corsia_100_400_100_N2",
                                  .ovest = C::Corsia1,
                                  .celle = {{1, ColFlusso, "100"},
                                            {2, ColFlusso, "400"},
                                            {3, ColFlusso, "100"},
                                            {1, ColNumeroCorsie, "2"}},
                                  .gruppo = 0,
                                  .fattori = {1, 1, 1, 1, 1, 1, 0.75, 0.975, 0.991736},
                                  .FS = 1378,
                                  .gamma = 0.4354},
                      CasoFattori{.nome = "2A_flussi_zero",
                                  .ovest = C::Corsie2A,
                                  .gruppo = 0,
                                  .fattori = {1, 1, 1, 1, 1, 1, 0.05, 1, 0.05},
                                  .FS = 5},
                      CasoFattori{.nome = "1corsia_flussi_zero",
                                  .ovest = C::Corsia1,
                                  .gruppo = 0,
                                  .fattori = {1, 1, 1, 1, 1, 1, 0.05, 0.05, 0.05},
                                  .FS = 0},
                      CasoFattori{.nome = "2B_destra_condivisa",
                                  .ovest = C::Corsie2B,
                                  .celle = {{2, ColFlusso, "300"}, {3, ColFlusso, "100"}},
                                  .gruppo = 1,
                                  .fattori = Con(uno, Fd, 0.9625),
                                  .FS = 1829,
                                  .gamma = 0.2187},
                      CasoFattori{.nome = "sinistra_esclusiva",
                                  .ovest = C::Corsie3,
                                  .gruppo = 0,
                                  .fattori = Con(uno, Fs, 0.95),
                                  .FS = 1805},
                      CasoFattori{.nome = "destra_esclusiva",
                                  .ovest = C::Corsie3,
                                  .gruppo = 2,
                                  .fattori = Con(uno, Fd, 0.85),
                                  .FS = 1615},
                      CasoFattori{.nome = "neutro_FSo_1900.5_pari_in_basso",
                                  .ovest = C::Corsie3,
                                  .FSo = "1900.5",
                                  .gruppo = 1,
                                  .fattori = uno,
                                  .FS = 1900},
                      CasoFattori{.nome = "neutro_FSo_1901.5_pari_in_alto",
                                  .ovest = C::Corsie3,
                                  .FSo = "1901.5",
                                  .gruppo = 1,
                                  .fattori = uno,
                                  .FS = 1902}),
    Nome);

INSTANTIATE_TEST_SUITE_P(
    FattoriSingoli, FattoriEFlussoDiSaturazione,
    ::testing::Values(CasoFattori{.nome = "larghezza_45_limitata_a_1",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColLarghezza, "4.5"}},
                                  .gruppo = 1,
                                  .fattori = uno,
                                  .FS = 1900},
                      CasoFattori{.nome = "larghezza_25",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColLarghezza, "2.5"}},
                                  .gruppo = 1,
                                  .fattori = Con(uno, Fb, 0.877778),
                                  .FS = 1668},
                      CasoFattori{.nome = "discesa_4_limitata_a_1",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColPendenza, "-4"}},
                                  .gruppo = 1,
                                  .fattori = uno,
                                  .FS = 1900},
                      CasoFattori{.nome = "parcheggi_testo_0.0",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColParcheggi, "0.0"}},
                                  .gruppo = 1,
                                  .fattori = Con(uno, Fp, 0.9),
                                  .FS = 1710},
                      CasoFattori{.nome = "parcheggi_30_N2_pari",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColParcheggi, "30"}, {2, ColNumeroCorsie, "2"}},
                                  .gruppo = 1,
                                  .fattori = Con(uno, Fp, 0.875),
                                  .FS = 1662},
                      CasoFattori{.nome = "bus_10_N2",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColFermateBus, "10"}, {2, ColNumeroCorsie, "2"}},
                                  .gruppo = 1,
                                  .fattori = Con(uno, Fbus, 0.98),
                                  .FS = 1862},
                      CasoFattori{.nome = "pesanti_10",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColVeicoliPesanti, "10"}},
                                  .gruppo = 1,
                                  .fattori = Con(uno, Ftp, 0.909091),
                                  .FS = 1727},
                      CasoFattori{.nome = "pesanti_meno_100_infinito",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColVeicoliPesanti, "-100"}},
                                  .gruppo = 1,
                                  .fattori = uno,
                                  .FS = 1900},
                      CasoFattori{.nome = "area_cda",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColTipoArea, "cda"}},
                                  .gruppo = 1,
                                  .fattori = Con(uno, Fa, 0.9),
                                  .FS = 1710},
                      CasoFattori{.nome = "area_CDA_altrove",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColTipoArea, "CDA"}},
                                  .gruppo = 1,
                                  .fattori = uno,
                                  .FS = 1900},
                      CasoFattori{.nome = "area_cda_con_spazio",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColTipoArea, "cda "}},
                                  .gruppo = 1,
                                  .fattori = uno,
                                  .FS = 1900},
                      CasoFattori{.nome = "area_vuota",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColTipoArea, ""}},
                                  .gruppo = 1,
                                  .fattori = uno,
                                  .FS = 1900}),
    Nome);

INSTANTIATE_TEST_SUITE_P(
    DivisioniPerZero, FattoriEFlussoDiSaturazione,
    ::testing::Values(CasoFattori{.nome = "N_0.0_bus_0_non_numero",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColNumeroCorsie, "0.0"}},
                                  .gruppo = 1,
                                  .fattori = Con(uno, Fbus, NaN),
                                  .FS = 0},
                      CasoFattori{.nome = "N_0.0_bus_2_meno_infinito",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColNumeroCorsie, "0.0"}, {2, ColFermateBus, "2"}},
                                  .gruppo = 1,
                                  .fattori = Con(uno, Fbus, 0.05),
                                  .FS = 95},
                      CasoFattori{.nome = "N_0.0_parcheggi_10",
                                  .ovest = C::Corsie3,
                                  .celle = {{2, ColNumeroCorsie, "0.0"}, {2, ColParcheggi, "10"}},
                                  .gruppo = 1,
                                  .fattori = Con(Con(uno, Fp, 0.05), Fbus, NaN),
                                  .FS = 0},
                      CasoFattori{.nome = "N_0.0_utilizzo_infinito",
                                  .ovest = C::Corsie2A,
                                  .celle = {{1, ColFlusso, "100"},
                                            {2, ColFlusso, "300"},
                                            {1, ColNumeroCorsie, "0.0"},
                                            {1, ColFermateBus, "2"}},
                                  .gruppo = 0,
                                  .fattori = Con(Con(uno, Fbus, 0.05), Fs, 0.987654),
                                  .FS = 94,
                                  .gamma = 4.2553},
                      CasoFattori{.nome = "flussi_negativi_Fs_infinito",
                                  .ovest = C::Corsie2A,
                                  .celle = {{1, ColFlusso, "-20"}, {2, ColFlusso, "21"}},
                                  .gruppo = 0,
                                  .fattori = Con(uno, Fu, 0.05),
                                  .FS = 95,
                                  .gamma = 0.0105},
                      CasoFattori{.nome = "FSo_0",
                                  .ovest = C::Corsie2A,
                                  .celle = {{1, ColFlusso, "100"}, {2, ColFlusso, "300"}},
                                  .FSo = "0",
                                  .gruppo = 0,
                                  .fattori = Con(uno, Fs, 0.987654),
                                  .FS = 0}),
    Nome);

TEST(FlussoDiSaturazione, FSo0DaZeroAOgniGruppo) {
  DatiRete rete = prova::ReteNeutra();
  rete.RiempiColonna(ColFlusso, "100");
  rete.corsieEst = C::Corsia1;
  rete.fso = "0";
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_EQ(e.errore, "");
  ASSERT_EQ(e.stato.gruppi.size(), 10u);
  for (const GruppoCorsie& g : e.stato.gruppi) {
    EXPECT_EQ(g.FS, 0) << g.etichetta;
    EXPECT_EQ(g.Gamma, 0.0) << g.etichetta;
  }
}

// Lane groups with every factor 1 but Fs, and the flows given.
std::vector<GruppoCorsie> Gruppi(std::initializer_list<std::pair<double, double>> FsEQ) {
  std::vector<GruppoCorsie> gruppi;
  for (const auto& [Fs, Q] : FsEQ) {
    GruppoCorsie g;
    for (double Fattori::*f : ElencoFattori) g.fattori.*f = 1;
    g.fattori.Fs = Fs;
    g.Q = Q;
    gruppi.push_back(g);
  }
  return gruppi;
}

TEST(FlussoDiSaturazione, GammaEQSuFSQuandoFSAlmenoUno) {
  // Products about 1877, 0.99 and 0.40.
  std::vector<GruppoCorsie> gruppi = Gruppi({{1, 400}, {1.0 / 1900, 7}, {0.4 / 1900, 3}});
  DatiRete rete;
  rete.fso = "1877";
  CalcolaFlussiSaturazione(rete, gruppi);
  EXPECT_EQ(prova::Campo(gruppi, &GruppoCorsie::FS), (std::vector<int32_t>{1877, 1, 0}));
  EXPECT_EQ(gruppi[0].Gamma, 400.0 / 1877);
  EXPECT_EQ(gruppi[1].Gamma, 7.0);
  EXPECT_EQ(gruppi[2].Gamma, 0.0);
}

TEST(FlussoDiSaturazione, FSoLettoSoloConGruppiEPrimaDiScrivere) {
  DatiRete rete;
  rete.fso = "1,9";
  std::vector<GruppoCorsie> nessuno;
  EXPECT_NO_THROW(CalcolaFlussiSaturazione(rete, nessuno));

  std::vector<GruppoCorsie> gruppi = Gruppi({{1, 400}});
  gruppi[0].FS = 123;
  gruppi[0].Gamma = 0.5;
  const prova::Errore e =
      prova::ErroreDiConversione([&] { CalcolaFlussiSaturazione(rete, gruppi); });
  EXPECT_EQ(e.messaggio, prova::NonValido("1,9"));
  EXPECT_EQ(e.luogo, prova::LuogoParametro(&DatiRete::fso));
  EXPECT_EQ(gruppi[0].FS, 123);
  EXPECT_EQ(gruppi[0].Gamma, 0.5);
}

TEST(CalcolaFattori, OgniFattoreScrittoAppenaNoto) {
  // Lane group "2,3" of a "2 corsie B" west approach stops at its heavy
  // vehicles: width and grade are already in, the rest untouched.
  DatiRete rete = prova::SoloOvest(C::Corsie2B);
  prova::Cella(rete, 2, ColLarghezza, "3.15");
  prova::Cella(rete, 2, ColPendenza, "2");
  prova::Cella(rete, 2, ColVeicoliPesanti, "x");
  GruppoCorsie g = GruppiDiConfigurazione(1, C::Corsie2B)[1];
  const double flussi[] = {300, 100};
  g.Q = 400;
  const prova::Errore e = prova::ErroreDiConversione([&] { CalcolaFattori(rete, flussi, g); });
  EXPECT_EQ(e.messaggio, prova::NonValido("x"));
  EXPECT_EQ(e.luogo, Luogo::CellaDati(2, ColVeicoliPesanti));
  EXPECT_DOUBLE_EQ(g.fattori.Fb, 0.95);
  EXPECT_DOUBLE_EQ(g.fattori.Fi, 0.99);
  EXPECT_EQ(g.fattori.Ftp, 0.0);
  EXPECT_EQ(g.fattori.Fu, 0.0);
  EXPECT_EQ(g.fattori.Fs, 0.0);
}

TEST(LimitaFattori, PrimaIlTettoPoiIlPavimento) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  std::vector<GruppoCorsie> gruppi(2);
  gruppi[0].fattori = {.Fb = inf,
                       .Fi = -inf,
                       .Ftp = NaN,
                       .Fp = 1.5,
                       .Fbus = 0.0,
                       .Fa = -3,
                       .Fu = 0.05,
                       .Fd = 0.049,
                       .Fs = 0.5};
  gruppi[1].fattori = {
      .Fb = 1, .Fi = 0.999, .Ftp = 0.051, .Fp = 1, .Fbus = 1, .Fa = 1, .Fu = 1, .Fd = 1, .Fs = 2};
  LimitaFattori(gruppi);
  const Fattori& f = gruppi[0].fattori;
  EXPECT_EQ(f.Fb, 1.0);
  EXPECT_EQ(f.Fi, 0.05);
  EXPECT_TRUE(std::isnan(f.Ftp));
  EXPECT_EQ(f.Fp, 1.0);
  EXPECT_EQ(f.Fbus, 0.05);
  EXPECT_EQ(f.Fa, 0.05);
  EXPECT_EQ(f.Fu, 0.05);
  EXPECT_EQ(f.Fd, 0.05);
  EXPECT_EQ(f.Fs, 0.5);
  EXPECT_EQ(gruppi[1].fattori.Fi, 0.999);
  EXPECT_EQ(gruppi[1].fattori.Ftp, 0.051);
  EXPECT_EQ(gruppi[1].fattori.Fs, 1.0) << "every lane group is bounded";
}

}  // namespace
}  // namespace strevola
