#include "strumenti/giornata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "modello/numeri.h"
#include "modello/periodi.h"

namespace strevola {
namespace {

// A day of counts from 06:00 to 20:00 whose busiest hours start where the
// case puts them: a base of noise, a hump on each peak hour, a smaller one
// in the quiet window.
std::string Giornata(int mattina, int morbida, int sera, unsigned seme) {
  std::mt19937 caso(seme);
  std::uniform_int_distribution<int> rumore(20, 40);
  std::string csv = "inizio";
  for (int k = 1; k <= NumManovre; ++k) csv += ";" + std::to_string(k);
  for (int k = 1; k <= NumManovre; ++k) csv += ";pes_" + std::to_string(k);
  csv += "\n";
  for (int s = 6 * 3600; s < 20 * 3600; s += SecondiIntervallo) {
    const auto dentro = [s](int inizio) { return s >= inizio && s < inizio + 3600; };
    const int aggiunta = dentro(mattina) ? 60 : dentro(sera) ? 50 : dentro(morbida) ? 15 : 0;
    csv += OraDelGiorno(s);
    std::vector<int> veicoli;
    for (int k = 0; k < NumManovre; ++k) veicoli.push_back(rumore(caso) + aggiunta);
    for (int v : veicoli) csv += ";" + std::to_string(v);
    for (int v : veicoli) csv += ";" + std::to_string(v / 10);
    csv += "\n";
  }
  return csv;
}

struct CasoGiornata {
  const char* nome;
  int mattina, morbida, sera;
};

class GiornataDiConteggi : public testing::TestWithParam<CasoGiornata> {};

TEST_P(GiornataDiConteggi, FindsThePeakHoursPlacedInIt) {
  const CasoGiornata& c = GetParam();
  for (unsigned seme = 1; seme <= 5; ++seme) {
    const Conteggi conteggi = LeggiConteggi(Giornata(c.mattina, c.morbida, c.sera, seme));
    const std::vector<PeriodoProposto> p = ProponiPeriodi(conteggi);
    ASSERT_EQ(p.size(), 3u);
    const int attesi[] = {c.mattina, c.morbida, c.sera};
    const char* nomi[] = {"Punta mattina", "Morbida", "Punta sera"};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(p[i].periodo.nome, nomi[i]);
      EXPECT_EQ(p[i].periodo.da, OraDelGiorno(attesi[i])) << nomi[i] << " seme " << seme;
      EXPECT_EQ(p[i].periodo.a, OraDelGiorno(attesi[i] + 3600));
      EXPECT_GT(p[i].ora.phf, 0.8);
      EXPECT_LE(p[i].ora.phf, 1.0);
      EXPECT_EQ(p[i].periodo.phf, Formatta(p[i].ora.phf, 2));
      EXPECT_NEAR(p[i].quotaPesanti, 10.0, 1.5);
      // The flows are the hour's V / PHF, as the single-hour import writes them.
      const double v = p[i].ora.volume[0];
      EXPECT_EQ(p[i].periodo.flussi[0], FormattaIntero(Arrotonda(v / p[i].ora.phf)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Casi, GiornataDiConteggi,
                         testing::Values(CasoGiornata{"Ore8Ore11Ore17", 8 * 3600, 11 * 3600,
                                                      17 * 3600},
                                         CasoGiornata{"QuartiSpostati", 7 * 3600 + 2700,
                                                      13 * 3600 + 900, 18 * 3600 + 1800}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(GiornataDiConteggi, OnlyTheWindowsTheCountsCoverAreProposed) {
  std::string csv = "inizio;1;2;3;4;5;6;7;8;9;10;11;12\n";
  for (int s = 7 * 3600; s < 9 * 3600; s += SecondiIntervallo)
    csv += OraDelGiorno(s) + ";10;20;30;40;50;60;70;80;90;100;110;120\n";
  const std::vector<PeriodoProposto> p = ProponiPeriodi(LeggiConteggi(csv));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].periodo.nome, "Punta mattina");
  EXPECT_EQ(p[0].periodo.pesanti[0], "");
}

TEST(GiornataDiConteggi, TheProposalsBecomePeriodsTheFirstShown) {
  DatiRete rete;
  const std::vector<PeriodoProposto> p =
      ProponiPeriodi(LeggiConteggi(Giornata(8 * 3600, 11 * 3600, 17 * 3600, 1)));
  AggiungiPeriodiProposti(rete, p);
  ASSERT_EQ(rete.periodi.elenco.size(), 3u);
  EXPECT_EQ(rete.periodi.mostrato, 0u);
  for (size_t i = 0; i < 3; ++i) {
    const Periodo periodo = PeriodoCompleto(rete, i);
    EXPECT_EQ(periodo.flussi, p[i].periodo.flussi);
    EXPECT_EQ(periodo.pesanti, p[i].periodo.pesanti);
    EXPECT_EQ(periodo.da, p[i].periodo.da);
  }
  AggiungiPeriodiProposti(rete, p);
  EXPECT_EQ(rete.periodi.elenco[4].nome, "Morbida 2");
}

}  // namespace
}  // namespace strevola
