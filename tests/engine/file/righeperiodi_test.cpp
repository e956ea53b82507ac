#include "file/righeperiodi.h"

#include <gtest/gtest.h>

#include "file/filerete.h"
#include "leggi.h"
#include "modello/periodi.h"
#include "reteprova.h"

namespace strevola {
namespace {

const std::string Fixtures = STREVOLA_FIXTURES;

TEST(RighePeriodi, TheFileOfThreePeriodsReadsAndSavesAsItWas) {
  const std::string byte = Leggi(Fixtures + "/periodi/tre-periodi.qrv");
  DatiRete rete;
  LeggiReteDaByte(rete, byte);
  ASSERT_EQ(rete.periodi.elenco.size(), 3u);
  EXPECT_EQ(rete.periodi.mostrato, 0u);
  const Periodo& sera = rete.periodi.elenco[2];
  EXPECT_EQ(sera.nome, "Punta sera");
  EXPECT_EQ(sera.da + "-" + sera.a, "17:30-18:30");
  EXPECT_EQ(sera.phf, "0.88");
  EXPECT_EQ(sera.flussi[7], "240");
  EXPECT_EQ(sera.pianoEsistente[0], "26");
  EXPECT_EQ(rete.periodi.elenco[1].periodoAnalisi, "0.5");
  // The shown period's values live in the 24 lines only.
  EXPECT_EQ(rete.periodi.elenco[0].flussi[1], "");
  EXPECT_EQ(rete.tabellaDati[1][ColFlusso], "760");
  EXPECT_TRUE(rete.estensioniSconosciute.empty());
  EXPECT_EQ(ScriviReteInByte(rete), byte);
  EXPECT_TRUE(CelleNonRileggibili(rete).empty());
}

TEST(RighePeriodi, ShowingAnotherPeriodSavesItsFlowsInTheTwentyFourLines) {
  DatiRete rete;
  LeggiReteDaByte(rete, Leggi(Fixtures + "/periodi/tre-periodi.qrv"));
  MostraPeriodo(rete, 2);
  const std::vector<std::string> righe = prova::Dividi(ScriviReteInByte(rete), "\r\n");
  EXPECT_EQ(righe[2], "2\t690\t3.6\t1\t0\taltrove\t0\t0\t0");
  EXPECT_EQ(righe[8], "8\t240\t3.6\t1\t0\taltrove\t0\t0\t0");
  EXPECT_EQ(righe[righe.size() - 2], "PeriodoMostrato\tPunta sera");
  DatiRete riletta;
  LeggiReteDaByte(riletta, ScriviReteInByte(rete));
  EXPECT_EQ(riletta, rete);
}

// An older program keeps the period lines as unknown ones and saves its own
// edit of the 24 lines: that edit is the shown period's.
TEST(RighePeriodi, TheTwentyFourLinesWinForThePeriodShown) {
  std::string byte = Leggi(Fixtures + "/periodi/tre-periodi.qrv");
  byte.replace(byte.find("2\t760\t"), 6, "2\t800\t");
  DatiRete rete;
  LeggiReteDaByte(rete, byte);
  EXPECT_EQ(PeriodoCompleto(rete, 0).flussi[1], "800");
  EXPECT_NE(ScriviReteInByte(rete).find("Periodo\tPunta mattina\t07:30\t08:30\t0.92\t\t0\t800\t"),
            std::string::npos);
}

struct CasoRifiuto {
  const char* nome;
  std::vector<std::string> righe;  // after the 24
  std::string messaggio;
};

class PeriodiRifiutati : public testing::TestWithParam<CasoRifiuto> {};

TEST_P(PeriodiRifiutati, AreRefusedWithTheirLine) {
  std::string byte = Leggi(Fixtures + "/due-fasi.qrv");
  for (const std::string& r : GetParam().righe) byte += r + "\r\n";
  DatiRete rete;
  try {
    LeggiReteDaByte(rete, byte);
    FAIL() << "accepted";
  } catch (const ErroreFile& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().messaggio);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PeriodiRifiutati,
    testing::Values(
        CasoRifiuto{"SenzaNome", {"Periodo\t\t07:30"}, "Riga 25 del file, campo 2: il periodo non ha nome"},
        CasoRifiuto{"NomeRipetuto",
                    {"Periodo\tA", "Nota", "Periodo\tA"},
                    "Riga 27 del file, campo 2: periodo \"A\" ripetuto"},
        CasoRifiuto{"MostratoCheNonCe",
                    {"Periodo\tA", "PeriodoMostrato\tB"},
                    "Riga 26 del file, campo 2: periodo mostrato \"B\" che non c'è"},
        CasoRifiuto{"MostratoSenzaPeriodi",
                    {"PeriodoMostrato\tA"},
                    "Riga 25 del file: PeriodoMostrato senza righe Periodo"},
        CasoRifiuto{"MostratoDueVolte",
                    {"Periodo\tA", "PeriodoMostrato\tA", "PeriodoMostrato\tA"},
                    "Riga 27 del file: chiave PeriodoMostrato ripetuta (già alla riga 26)"},
        CasoRifiuto{"UnValoreDiTroppo",
                    {"Periodo\tA" + std::string(32, '\t') + "\tx"},
                    "Riga 25 del file, campo 35: Periodo ha al massimo 33 valori"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(RighePeriodi, ANetworkWithoutPeriodsWritesNoPeriodLine) {
  DatiRete rete;
  LeggiReteDaByte(rete, Leggi(Fixtures + "/due-fasi-piano.qrv"));
  EXPECT_TRUE(rete.periodi.Vuoti());
  EXPECT_TRUE(RighePeriodi(rete).empty());
}

TEST(RighePeriodi, AValueThatWouldNotComeBackIsNamedBeforeTheSave) {
  DatiRete rete;
  LeggiReteDaByte(rete, Leggi(Fixtures + "/due-fasi.qrv"));
  AggiungiPeriodo(rete, "Sera", false, "Mattina");
  rete.periodi.elenco[0].da = "07:30\t08:30";
  const std::vector<std::string> celle = CelleNonRileggibili(rete);
  ASSERT_EQ(celle.size(), 1u);
  EXPECT_EQ(celle[0], "Periodo \"Mattina\": \"07:30\\x0908:30\"");
}

}  // namespace
}  // namespace strevola
