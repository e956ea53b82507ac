/*
 * Checks the per-lane-group correction factors, the saturation flow FS and the Gamma that a
 * phasing run leaves in StatoFasatura's parallel vectors. Each CasoFattori describes a west-only
 * neutral network with a few cells changed, runs it through prova::Esegui, and compares one
 * group's nine bounded factors, FS and Gamma with reference values. The three instantiations cover
 * reference examples, single factors and divisions by zero. The final tests call
 * CalcolaFlussiSaturazione and LimitaFattori directly on hand-filled vectors.
 */
#include "saturazione.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <tuple>

#include "reteprova.h"

namespace strevola {
namespace {

using C = ConfigurazioneCorsie;
// Marks expected factors that must come out as not a number; EXPECT_NEAR cannot match NaN, so such
// entries are checked with isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// One cell change: the 1-based manoeuvre, the column index and the text written there.
struct Modifica {
  int manovra, colonna;
  const char* testo;
};

struct CasoFattori {
  const char* nome;
  C ovest;                      // the other approaches form nothing
  std::vector<Modifica> celle;  // over the neutral network
  // FSo as text, copied into the network's fso, so inputs such as "1900.5" exercise FS rounding.
  const char* FSo;
  size_t gruppo;                  // lane group looked at
  std::array<double, 9> fattori;  // Fb … Fs after the bounds; NaN for not a number
  // FS is compared exactly. Factors are compared within 5e-7 because they are given to six
  // decimals, and Gamma within 5e-5.
  int32_t FS;
  double gamma;  // to four decimals
};

// Lets gtest print the case name in failure output instead of the struct's bytes.
void PrintTo(const CasoFattori& c, std::ostream* os) { *os << c.nome; }

class FattoriEFlussoDiSaturazione : public ::testing::TestWithParam<CasoFattori> {};

TEST_P(FattoriEFlussoDiSaturazione, ComeDaiDatiDellaRigaCapofila) {
  const CasoFattori& c = GetParam();
  DatiRete rete = prova::SoloOvest(c.ovest);
  rete.fso = c.FSo;
  // The changes are applied after SoloOvest, so they override the neutral values.
  for (const Modifica& m : c.celle) prova::Cella(rete, m.manovra, m.colonna, m.testo);
  StatoFasatura s;
  TestoRisultati risultati;
  // The run must end without a conversion error before any vector of s is indexed.
  ASSERT_EQ(prova::Esegui(rete, s, risultati).errore, "");
  // c.gruppo indexes s's parallel vectors, each holding one entry per lane group.
  ASSERT_LT(c.gruppo, s.Manovre.size());
  const size_t i = c.gruppo;
  const std::array<double, 9> fattori = {s.Fattori_Fb[i], s.Fattori_Fi[i],   s.Fattori_Ftp[i],
                                         s.Fattori_Fp[i], s.Fattori_Fbus[i], s.Fattori_Fa[i],
                                         s.Fattori_Fu[i], s.Fattori_Fd[i],   s.Fattori_Fs[i]};
  const char* nomi[] = {"Fb", "Fi", "Ftp", "Fp", "Fbus", "Fa", "Fu", "Fd", "Fs"};
  // The factor order here must match nomi, the enum below and every expected array.
  for (size_t f = 0; f < 9; ++f) {
    if (std::isnan(c.fattori[f]))
      EXPECT_TRUE(std::isnan(fattori[f])) << nomi[f] << " = " << fattori[f];
    else
      EXPECT_NEAR(fattori[f], c.fattori[f], 5e-7) << nomi[f];
  }
  EXPECT_EQ(s.FS[i], c.FS);
  EXPECT_NEAR(s.Gamma[i], c.gamma, 5e-5);
}

// gtest parameter names may hold only letters, digits and underscores, so
// "neutro_FSo_1900.5_pari_in_basso" becomes "neutro_FSo_1900_5_pari_in_basso".
std::string Nome(const ::testing::TestParamInfo<CasoFattori>& info) {
  std::string nome = info.param.nome;
  for (char& c : nome)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return nome;
}

using F = std::array<double, 9>;
// The factors of the neutral network, all 1; Con replaces one entry in a copy.
constexpr F uno = {1, 1, 1, 1, 1, 1, 1, 1, 1};

F Con(F f, size_t indice, double valore) {
  f[indice] = valore;
  return f;
}
// Indices into F, in the same order as the factors.
enum { Fb, Fi, Ftp, Fp, Fbus, Fa, Fu, Fd, Fs };

// Fb 0.988889 fits 1 + (3.5 − 3.6)/9 and Ftp 0.952381 is 100/105, so 1900 × 0.988889 × 0.952381 ≈
// 1789.4 → 1789. In 2A, Fs 1/(1 + 0.05 × 100/400) gives 1877 and Gamma 400/1877. Zero flows floor
// factors to 0.05: 1900 × 0.05² = 4.75 → 5 and 1900 × 0.05³ ≈ 0.24 → 0. Fd 1 − 0.15 × 0.25 =
// 0.9625 gives 1829. The last two cases show FS rounding half to even: 1900.5 → 1900 and 1901.5 →
// 1902.
INSTANTIATE_TEST_SUITE_P(
    EsempiDiRiferimento, FattoriEFlussoDiSaturazione,
    ::testing::Values(
        CasoFattori{"diritto_35m_pesanti_5",
                    C::Corsie3,
                    {{2, ColLarghezza, "3.5"}, {2, ColVeicoliPesanti, "5"}},
                    "1900",
                    1,
                    {0.988889, 1, 0.952381, 1, 1, 1, 1, 1, 1},
                    1789,
                    0},
        CasoFattori{"2A_flussi_100_300",
                    C::Corsie2A,
                    {{1, ColFlusso, "100"}, {2, ColFlusso, "300"}},
                    "1900",
                    0,
                    Con(uno, Fs, 0.987654),
                    1877,
                    0.2131},
        CasoFattori{"1corsia_100_400_100_N2",
                    C::Corsia1,
                    {{1, ColFlusso, "100"},
                     {2, ColFlusso, "400"},
                     {3, ColFlusso, "100"},
                     {1, ColNumeroCorsie, "2"}},
                    "1900",
                    0,
                    {1, 1, 1, 1, 1, 1, 0.75, 0.975, 0.991736},
                    1378,
                    0.4354},
        CasoFattori{
            "2A_flussi_zero", C::Corsie2A, {}, "1900", 0, {1, 1, 1, 1, 1, 1, 0.05, 1, 0.05}, 5, 0},
        CasoFattori{"1corsia_flussi_zero",
                    C::Corsia1,
                    {},
                    "1900",
                    0,
                    {1, 1, 1, 1, 1, 1, 0.05, 0.05, 0.05},
                    0,
                    0},
        CasoFattori{"2B_destra_condivisa",
                    C::Corsie2B,
                    {{2, ColFlusso, "300"}, {3, ColFlusso, "100"}},
                    "1900",
                    1,
                    Con(uno, Fd, 0.9625),
                    1829,
                    0.2187},
        CasoFattori{"sinistra_esclusiva", C::Corsie3, {}, "1900", 0, Con(uno, Fs, 0.95), 1805, 0},
        CasoFattori{"destra_esclusiva", C::Corsie3, {}, "1900", 2, Con(uno, Fd, 0.85), 1615, 0},
        CasoFattori{"neutro_FSo_1900.5_pari_in_basso", C::Corsie3, {}, "1900.5", 1, uno, 1900, 0},
        CasoFattori{"neutro_FSo_1901.5_pari_in_alto", C::Corsie3, {}, "1901.5", 1, uno, 1902, 0}),
    Nome);

// Widths fit Fb = 1 + (w − 3.6)/9: 2.5 → 0.877778 and 4.5 → 1.1, capped at 1. Parking text "0.0"
// gives Fp 0.9 while the neutral "0" leaves 1, and 30 manoeuvres on two lanes fit (2 − 0.1 − 18 ×
// 30/3600)/2 = 0.875. Ten buses on two lanes give (2 − 14.4 × 10/3600)/2 = 0.98. Heavy vehicles 10
// give 100/110, and −100 gives an infinite factor capped at 1. Only the exact text "cda" sets Fa
// 0.9.
INSTANTIATE_TEST_SUITE_P(
    FattoriSingoli, FattoriEFlussoDiSaturazione,
    ::testing::Values(
        CasoFattori{"larghezza_45_limitata_a_1",
                    C::Corsie3,
                    {{2, ColLarghezza, "4.5"}},
                    "1900",
                    1,
                    uno,
                    1900,
                    0},
        CasoFattori{"larghezza_25",
                    C::Corsie3,
                    {{2, ColLarghezza, "2.5"}},
                    "1900",
                    1,
                    Con(uno, Fb, 0.877778),
                    1668,
                    0},
        CasoFattori{"discesa_4_limitata_a_1",
                    C::Corsie3,
                    {{2, ColPendenza, "-4"}},
                    "1900",
                    1,
                    uno,
                    1900,
                    0},
        CasoFattori{"parcheggi_testo_0.0",
                    C::Corsie3,
                    {{2, ColParcheggi, "0.0"}},
                    "1900",
                    1,
                    Con(uno, Fp, 0.9),
                    1710,
                    0},
        CasoFattori{"parcheggi_30_N2_pari",
                    C::Corsie3,
                    {{2, ColParcheggi, "30"}, {2, ColNumeroCorsie, "2"}},
                    "1900",
                    1,
                    Con(uno, Fp, 0.875),
                    1662,
                    0},
        CasoFattori{"bus_10_N2",
                    C::Corsie3,
                    {{2, ColFermateBus, "10"}, {2, ColNumeroCorsie, "2"}},
                    "1900",
                    1,
                    Con(uno, Fbus, 0.98),
                    1862,
                    0},
        CasoFattori{"pesanti_10",
                    C::Corsie3,
                    {{2, ColVeicoliPesanti, "10"}},
                    "1900",
                    1,
                    Con(uno, Ftp, 0.909091),
                    1727,
                    0},
        CasoFattori{"pesanti_meno_100_infinito",
                    C::Corsie3,
                    {{2, ColVeicoliPesanti, "-100"}},
                    "1900",
                    1,
                    uno,
                    1900,
                    0},
        CasoFattori{"area_cda",
                    C::Corsie3,
                    {{2, ColTipoArea, "cda"}},
                    "1900",
                    1,
                    Con(uno, Fa, 0.9),
                    1710,
                    0},
        CasoFattori{
            "area_CDA_altrove", C::Corsie3, {{2, ColTipoArea, "CDA"}}, "1900", 1, uno, 1900, 0},
        CasoFattori{"area_cda_con_spazio",
                    C::Corsie3,
                    {{2, ColTipoArea, "cda "}},
                    "1900",
                    1,
                    uno,
                    1900,
                    0},
        CasoFattori{"area_vuota", C::Corsie3, {{2, ColTipoArea, ""}}, "1900", 1, uno, 1900, 0}),
    Nome);

// With lane count "0.0", no buses give Fbus 0/0, which is NaN and makes FS 0. Two buses give
// −infinity, floored to 0.05, so FS is 95. In the 2A case, 1900 × 0.05 × 0.987654 ≈ 94 and Gamma
// 400/94 ≈ 4.2553, so Gamma is not capped. Flows −20 and 21 sum to 1, making Fs 1/(1 − 1) infinite
// and capped at 1, with Gamma 1/95. FSo "0" gives FS 0 and Gamma 0 even though Q is 400.
INSTANTIATE_TEST_SUITE_P(
    DivisioniPerZero, FattoriEFlussoDiSaturazione,
    ::testing::Values(CasoFattori{"N_0.0_bus_0_non_numero",
                                  C::Corsie3,
                                  {{2, ColNumeroCorsie, "0.0"}},
                                  "1900",
                                  1,
                                  Con(uno, Fbus, NaN),
                                  0,
                                  0},
                      CasoFattori{"N_0.0_bus_2_meno_infinito",
                                  C::Corsie3,
                                  {{2, ColNumeroCorsie, "0.0"}, {2, ColFermateBus, "2"}},
                                  "1900",
                                  1,
                                  Con(uno, Fbus, 0.05),
                                  95,
                                  0},
                      CasoFattori{
                          "N_0.0_parcheggi_10",
                          C::Corsie3,
                          {{2, ColNumeroCorsie, "0.0"}, {2, ColParcheggi, "10"}},
                          "1900",
                          1,
                          Con(Con(uno, Fp, 0.05), Fbus, NaN),
                          0,
                          0},
                      CasoFattori{"N_0.0_utilizzo_infinito",
                                  C::Corsie2A,
                                  {{1, ColFlusso, "100"},
                                   {2, ColFlusso, "300"},
                                   {1, ColNumeroCorsie, "0.0"},
                                   {1, ColFermateBus, "2"}},
                                  "1900",
                                  0,
                                  Con(Con(uno, Fbus, 0.05), Fs, 0.987654),
                                  94,
                                  4.2553},
                      CasoFattori{"flussi_negativi_Fs_infinito",
                                  C::Corsie2A,
                                  {{1, ColFlusso, "-20"}, {2, ColFlusso, "21"}},
                                  "1900",
                                  0,
                                  Con(uno, Fu, 0.05),
                                  95,
                                  0.0105},
                      CasoFattori{"FSo_0",
                                  C::Corsie2A,
                                  {{1, ColFlusso, "100"}, {2, ColFlusso, "300"}},
                                  "0",
                                  0,
                                  Con(uno, Fs, 0.987654),
                                  0,
                                  0}),
    Nome);

TEST(FlussoDiSaturazione, FSo0DaZeroAOgniGruppo) {
  DatiRete rete = prova::ReteNeutra();
  rete.RiempiColonna(ColFlusso, "100");
  rete.corsieEst = C::Corsia1;
  rete.fso = "0";
  StatoFasatura s;
  TestoRisultati risultati;
  ASSERT_EQ(prova::Esegui(rete, s, risultati).errore, "");
  // Three "3 corsie" approaches plus the east "1 corsia" give 3 + 3 + 3 + 1 = 10 lane groups.
  ASSERT_EQ(s.FS.size(), 10u);
  for (size_t i = 0; i < s.FS.size(); ++i) {
    EXPECT_EQ(s.FS[i], 0) << s.Manovre[i];
    EXPECT_EQ(s.Gamma[i], 0.0) << s.Manovre[i];
  }
}

TEST(FlussoDiSaturazione, GammaEQSuFSQuandoFSAlmenoUno) {
  StatoFasatura s;
  s.Manovre = {"1", "2", "3"};
  s.Q = {400, 7, 3};
  for (auto* f : {&s.Fattori_Fb, &s.Fattori_Fi, &s.Fattori_Ftp, &s.Fattori_Fp, &s.Fattori_Fbus,
                  &s.Fattori_Fa, &s.Fattori_Fu, &s.Fattori_Fd, &s.Fattori_Fs})
    *f = {1, 1, 1};
  s.Fattori_Fs = {1, 1.0 / 1900, 0.4 / 1900};  // products about 0.99 and 0.40
  // FS is the rounded product of 1877 and the factors: 1877, then 1877/1900 ≈ 0.99 → 1, and 0.4 ×
  // 1877/1900 ≈ 0.40 → 0. Gamma is Q/FS when FS is 1 (7/1 = 7) and 0 when FS is 0.
  CalcolaFlussiSaturazione("1877", s);
  EXPECT_EQ(s.FS, (std::vector<int32_t>{1877, 1, 0}));
  EXPECT_EQ(s.Gamma[0], 400.0 / 1877);
  EXPECT_EQ(s.Gamma[1], 7.0);
  EXPECT_EQ(s.Gamma[2], 0.0);
}

TEST(LimitaFattori, PrimaIlTettoPoiIlPavimento) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  StatoFasatura s;
  s.Manovre = {"1"};
  s.Fattori_Fb = {inf};
  s.Fattori_Fi = {-inf};
  s.Fattori_Ftp = {NaN};
  s.Fattori_Fp = {1.5};
  s.Fattori_Fbus = {0.0};
  s.Fattori_Fa = {-3};
  s.Fattori_Fu = {0.05};
  s.Fattori_Fd = {0.049};
  s.Fattori_Fs = {0.5};
  // Values above 1 and +infinity become 1. −infinity, 0, −3 and 0.049 become 0.05. The values 0.05
  // and 0.5 stay as they are, and NaN stays NaN.
  LimitaFattori(s);
  EXPECT_EQ(s.Fattori_Fb[0], 1.0);
  EXPECT_EQ(s.Fattori_Fi[0], 0.05);
  EXPECT_TRUE(std::isnan(s.Fattori_Ftp[0]));
  EXPECT_EQ(s.Fattori_Fp[0], 1.0);
  EXPECT_EQ(s.Fattori_Fbus[0], 0.05);
  EXPECT_EQ(s.Fattori_Fa[0], 0.05);
  EXPECT_EQ(s.Fattori_Fu[0], 0.05);
  EXPECT_EQ(s.Fattori_Fd[0], 0.05);
  EXPECT_EQ(s.Fattori_Fs[0], 0.5);
}

}  // namespace
}  // namespace strevola
