#include "modello/periodi.h"

#include <gtest/gtest.h>

namespace strevola {
namespace {

// A network of two periods whose flows are told apart by their hundreds.
DatiRete DuePeriodi() {
  DatiRete rete;
  for (size_t k = 0; k < NumManovre; ++k) {
    rete.tabellaDati[k][ColFlusso] = std::to_string(100 + k);
    rete.tabellaDati[k][ColVeicoliPesanti] = "2";
  }
  AggiungiPeriodo(rete, "Sera", false, "Mattina");
  for (size_t k = 0; k < NumManovre; ++k) {
    rete.tabellaDati[k][ColFlusso] = std::to_string(200 + k);
    rete.tabellaDati[k][ColVeicoliPesanti] = "7";
  }
  rete.periodi.elenco[1].periodoAnalisi = "0.5";
  rete.periodi.elenco[1].pianoEsistente = {"30", "20", "", ""};
  return rete;
}

TEST(Periodi, ANewPeriodStartsFromTheOneShownAndTheNetworkBecomesTheFirst) {
  DatiRete rete;
  rete.tabellaDati[0][ColFlusso] = "450";
  AggiungiPeriodo(rete, "Sera", false, "Mattina");
  ASSERT_EQ(rete.periodi.elenco.size(), 2u);
  EXPECT_EQ(rete.periodi.elenco[0].nome, "Mattina");
  EXPECT_EQ(rete.periodi.mostrato, 1u);
  EXPECT_EQ(rete.periodi.elenco[0].flussi[0], "450");
  EXPECT_EQ(rete.tabellaDati[0][ColFlusso], "450");
  EXPECT_EQ(rete.periodi.elenco[1].flussi[0], "") << "the shown period keeps no copy";
}

TEST(Periodi, SwitchingThereAndBackLeavesTheNetworkAsItWas) {
  const DatiRete prima = DuePeriodi();
  DatiRete rete = prima;
  MostraPeriodo(rete, 0);
  EXPECT_EQ(rete.tabellaDati[3][ColFlusso], "103");
  EXPECT_EQ(rete.tabellaDati[3][ColVeicoliPesanti], "2");
  EXPECT_EQ(rete.periodi.elenco[1].flussi[3], "203");
  MostraPeriodo(rete, 1);
  EXPECT_EQ(rete, prima);
}

struct CasoRete {
  const char* nome;
  size_t periodo;
  const char* flusso4;
  const char* pesanti4;
  const char* T;
  const char* verde1;
};

class ReteDiUnPeriodo : public testing::TestWithParam<CasoRete> {};

TEST_P(ReteDiUnPeriodo, HoldsItsValuesAndNoPeriods) {
  const CasoRete& c = GetParam();
  DatiRete rete = DuePeriodi();
  rete.pianoEsistente = {"40", "40", "", ""};
  for (size_t mostrato : {0u, 1u}) {
    MostraPeriodo(rete, mostrato);
    const DatiRete sola = ReteDelPeriodo(rete, c.periodo);
    EXPECT_TRUE(sola.periodi.Vuoti());
    EXPECT_EQ(sola.tabellaDati[3][ColFlusso], c.flusso4);
    EXPECT_EQ(sola.tabellaDati[3][ColVeicoliPesanti], c.pesanti4);
    EXPECT_EQ(sola.periodoAnalisi, c.T);
    EXPECT_EQ(sola.pianoEsistente[0], c.verde1);
    EXPECT_EQ(sola.tabellaDati[3][ColLarghezza], rete.tabellaDati[3][ColLarghezza]);
  }
}

INSTANTIATE_TEST_SUITE_P(Casi, ReteDiUnPeriodo,
                         testing::Values(CasoRete{"MattinaConTEPianoDellaRete", 0, "103", "2",
                                                  "0.25", "40"},
                                         CasoRete{"SeraConTEPianoPropri", 1, "203", "7", "0.5",
                                                  "30"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Periodi, RemovingTheShownShowsTheOneBeforeAndTheLastLeavesNoPeriods) {
  DatiRete rete = DuePeriodi();
  EliminaPeriodo(rete, 1);
  ASSERT_EQ(rete.periodi.elenco.size(), 1u);
  EXPECT_EQ(rete.periodi.mostrato, 0u);
  EXPECT_EQ(rete.tabellaDati[3][ColFlusso], "103");
  EliminaPeriodo(rete, 0);
  EXPECT_TRUE(rete.periodi.Vuoti());
  EXPECT_EQ(rete.tabellaDati[3][ColFlusso], "103");
  rete = DuePeriodi();
  MostraPeriodo(rete, 1);
  EliminaPeriodo(rete, 0);
  EXPECT_EQ(rete.periodi.mostrato, 0u);
  EXPECT_EQ(rete.periodi.elenco[0].nome, "Sera");
  EXPECT_EQ(rete.tabellaDati[3][ColFlusso], "203");
}

TEST(Periodi, ANameMustBeSavedWholeAndStandAlone) {
  const DatiRete rete = DuePeriodi();
  const struct {
    std::string nome;
    int escluso;
    bool valido;
  } casi[] = {{"Sabato", -1, true},  {"Sera", 1, true},   {"Sera", 0, false}, {"", -1, false},
              {" Sera", -1, false},  {"a\tb", -1, false}, {"Tutti", -1, false}};
  for (const auto& c : casi)
    EXPECT_EQ(NomePeriodoNonValido(rete.periodi, c.nome, c.escluso).empty(), c.valido) << c.nome;
  EXPECT_EQ(NomeNuovoPeriodo(rete.periodi), "Periodo 3");
}

}  // namespace
}  // namespace strevola
