// Platoons and initial queues of the hcm2000 method: the progression factor
// against the chapter's own table, PF2, and the delay of an initial queue
// worked by hand in each of its three cases.
#include "metodo/progressione.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace strevola {
namespace {

// HCM 2000, Exhibit 16-12: PF by arrival type (rows) and green ratio 0.2 … 0.7.
constexpr std::array<double, 6> RapportiDiVerde = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
struct RigaPF {
  int tipo;
  std::array<double, 6> PF;
};
constexpr std::array<RigaPF, 6> Tabella16_12 = {{
    {1, {1.167, 1.286, 1.445, 1.667, 2.001, 2.556}},
    {2, {1.007, 1.063, 1.136, 1.240, 1.395, 1.653}},
    {3, {1.000, 1.000, 1.000, 1.000, 1.000, 1.000}},
    {4, {1.000, 0.986, 0.895, 0.767, 0.576, 0.256}},
    {5, {0.833, 0.714, 0.555, 0.333, 0.000, 0.000}},
    {6, {0.750, 0.571, 0.333, 0.000, 0.000, 0.000}},
}};

class FattoreDiProgressioneTabella : public ::testing::TestWithParam<RigaPF> {};

TEST_P(FattoreDiProgressioneTabella, ComeLaTabellaDelCapitolo) {
  const RigaPF& r = GetParam();
  for (size_t i = 0; i < RapportiDiVerde.size(); ++i)
    EXPECT_NEAR(FattoreDiProgressione(r.tipo, RapportiDiVerde[i]), r.PF[i], 0.0011)
        << "g/C " << RapportiDiVerde[i];
}

INSTANTIATE_TEST_SUITE_P(Exhibit16_12, FattoreDiProgressioneTabella,
                         ::testing::ValuesIn(Tabella16_12),
                         [](const auto& info) { return "tipo" + std::to_string(info.param.tipo); });

TEST(FattoreDiProgressione, ArriviCasualiEVerdeIntero) {
  // Type 3 leaves every delay as it was, to the last bit.
  for (double gC : {0.0, 0.137, 0.5, 0.999}) EXPECT_EQ(FattoreDiProgressione(3, gC), 1.0);
  for (int tipo = 1; tipo <= 6; ++tipo) EXPECT_EQ(FattoreDiProgressione(tipo, 1.0), 1.0);
  EXPECT_EQ(RapportoDiPlotone(3), 1.0);
  EXPECT_EQ(RapportoDiPlotone(5), 1.667);
}

TEST(FattoreDiProgressioneCoda, DaRpVerdeERapportoDiFlusso) {
  // PF2 = (1 − Rp g/C)(1 − y) / ((1 − g/C)(1 − Rp y)); g/C 0.5, y 0.3.
  EXPECT_NEAR(FattoreDiProgressioneCoda(1, 0.5, 0.3), (1 - 0.1665) * 0.7 / (0.5 * (1 - 0.0999)),
              1e-12);
  EXPECT_NEAR(FattoreDiProgressioneCoda(5, 0.5, 0.3), (1 - 0.8335) * 0.7 / (0.5 * (1 - 0.5001)),
              1e-12);
  EXPECT_EQ(FattoreDiProgressioneCoda(3, 0.5, 0.3), 1.0);
  // The platoon fills the green: no uniform queue.
  EXPECT_EQ(FattoreDiProgressioneCoda(6, 0.5, 0.3), 0.0);
}

struct CasoCodaIniziale {
  const char* nome;
  double Qb, x;
  double t, u, d1, d3;
};

void PrintTo(const CasoCodaIniziale& c, std::ostream* os) { *os << c.nome; }

class CodaInizialeAppendiceF : public ::testing::TestWithParam<CasoCodaIniziale> {};

// C = 100 s, g/C = 0.5, c = 900 v/h, T = 0.25 h, PF = 1; du from x.
TEST_P(CodaInizialeAppendiceF, TempoParametroERitardi) {
  const CasoCodaIniziale& c = GetParam();
  const double gC = 0.5, C = 100.0, cap = 900.0, T = 0.25;
  const double xm = std::min(c.x, 1.0);
  const double du = 0.5 * C * (1 - gC) * (1 - gC) / (1 - xm * gC);
  const RitardoCodaIniziale r = CodaIniziale(c.Qb, cap, c.x, T, C, gC, du, 1.0);
  EXPECT_NEAR(r.t, c.t, 1e-9);
  EXPECT_NEAR(r.u, c.u, 1e-9);
  EXPECT_NEAR(r.d1, c.d1, 0.005);
  EXPECT_NEAR(r.d3, c.d3, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, CodaInizialeAppendiceF,
    ::testing::Values(
        // t = 10 / (900 × 0.2) = 1/18 h < T: u = 0; d3 = 1800 × 10 × (1/18) / 225;
        // d1 = 25 × (1/18) / 0.25 + 20.833 × (0.25 − 1/18) / 0.25.
        CasoCodaIniziale{"smaltita_nel_periodo", 10, 0.8, 1.0 / 18, 0, 21.759, 4.444},
        // t = 60 / 180 > T: t = T, u = 1 − (225 / 60) × 0.2 = 0.25; d3 = 1800 × 60 × 1.25 × 0.25 / 225.
        CasoCodaIniziale{"non_smaltita", 60, 0.8, 0.25, 0.25, 25.0, 150.0},
        // Past capacity it never clears: u = 1, d3 = 3600 Qb / c.
        CasoCodaIniziale{"oltre_la_capacita", 10, 1.1, 0.25, 1.0, 25.0, 40.0}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace strevola
