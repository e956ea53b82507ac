#include "fasatura.h"

#include <gtest/gtest.h>

#include "reteprova.h"

namespace strevola {
namespace {

using C = ConfigurazioneCorsie;
using prova::Cella;

const std::string Calcolo = "PROBLEMA : Calcolo Gamma.critici";

std::string NonValido(const std::string& testo) {
  return "'" + testo + "' is not a valid floating point value";
}

const std::vector<std::string> Dodici = {"1", "2", "3", "4",  "5",  "6",
                                         "7", "8", "9", "10", "11", "12"};

// Every approach "3 corsie", every flow 100, one phase per approach.
DatiRete ReteBase() {
  DatiRete r = prova::ReteNeutra();
  r.RiempiColonna(ColFlusso, "100");
  r.CaricaEsempioFasi(EsempioFasi::ManovreUnite);
  return r;
}

enum class Fase { gruppi, saturazione, tempi, nessun_errore };

struct CasoErrore {
  const char* nome;
  void (*modifica)(DatiRete&);
  Fase dove;
  std::string errore;
  std::vector<std::string> messaggi;
  std::vector<std::string> manovre;  // labels after the run
  std::vector<double> Q;             // empty: not checked
};

void PrintTo(const CasoErrore& c, std::ostream* os) { *os << c.nome; }

class ErroriDiConversione : public ::testing::TestWithParam<CasoErrore> {
 protected:
  StatoFasatura stato;
  TestoRisultati risultati;
  StatoFasatura precedente;
  TestoRisultati rapportoPrecedente;

  void SetUp() override {
    DatiRete base = ReteBase();
    base.fso = "1800";  // different from the failing run's, so nothing can match by chance
    ASSERT_EQ(prova::Esegui(base, stato, risultati).errore, "");
    precedente = stato;
    rapportoPrecedente = risultati;
  }
};

TEST_P(ErroriDiConversione, FermaLaCorsaDoveIlTestoEIncontrato) {
  const CasoErrore& c = GetParam();
  DatiRete rete = ReteBase();
  Cella(rete, 11, ColNumeroCorsie, "0");
  c.modifica(rete);
  const prova::Esito e = prova::Esegui(rete, stato, risultati);

  EXPECT_EQ(e.errore, c.errore);
  EXPECT_EQ(e.messaggi, c.messaggi);
  EXPECT_EQ(stato.Manovre, c.manovre);
  if (!c.Q.empty()) {
    EXPECT_EQ(stato.Q, c.Q);
  }
  EXPECT_EQ(rete.tabellaDati[10][ColNumeroCorsie], "1");

  if (c.dove == Fase::nessun_errore) {
    EXPECT_NE(risultati, rapportoPrecedente);
    return;
  }
  EXPECT_EQ(risultati, rapportoPrecedente);
  EXPECT_EQ(stato.Ciclo_reale, precedente.Ciclo_reale);
  if (c.dove == Fase::tempi) return;
  EXPECT_EQ(stato.FS, precedente.FS);
  EXPECT_EQ(stato.Gamma, precedente.Gamma);
  EXPECT_EQ(stato.Fasi, precedente.Fasi);
  EXPECT_EQ(stato.FasiNomi, precedente.FasiNomi);
  EXPECT_EQ(stato.Gamma_critico, precedente.Gamma_critico);
  EXPECT_EQ(stato.Gamma_prop, precedente.Gamma_prop);
  EXPECT_EQ(stato.VE, precedente.VE);
  EXPECT_EQ(stato.VE_garantito, precedente.VE_garantito);
  EXPECT_EQ(stato.Verde, precedente.Verde);
  EXPECT_EQ(stato.Giallo, precedente.Giallo);
  EXPECT_EQ(stato.Rosso, precedente.Rosso);
}

INSTANTIATE_TEST_SUITE_P(
    CelleDeiGruppi, ErroriDiConversione,
    ::testing::Values(CasoErrore{"flusso_vuoto",
                                 [](DatiRete& r) { Cella(r, 2, ColFlusso, ""); },
                                 Fase::gruppi,
                                 NonValido(""),
                                 {},
                                 {"1", "", ""},
                                 {100, 0, 0}},
                      CasoErrore{"larghezza_con_virgola_sul_braccio_est",
                                 [](DatiRete& r) { Cella(r, 5, ColLarghezza, "3,5"); },
                                 Fase::gruppi,
                                 NonValido("3,5"),
                                 {},
                                 {"1", "2", "3", "4", "5", ""},
                                 {100, 100, 100, 100, 100, 0}},
                      CasoErrore{"secondo_flusso_del_gruppo_condiviso",
                                 [](DatiRete& r) {
                                   r.corsieOvest = C::Corsie2A;
                                   Cella(r, 2, ColFlusso, "abc");
                                 },
                                 Fase::gruppi,
                                 NonValido("abc"),
                                 {},
                                 {"", ""},
                                 {0, 0}},
                      CasoErrore{"flussi_prima_della_larghezza",
                                 [](DatiRete& r) {
                                   r.corsieOvest = C::Corsie2A;
                                   Cella(r, 1, ColLarghezza, "a");
                                   Cella(r, 2, ColFlusso, "b");
                                 },
                                 Fase::gruppi,
                                 NonValido("b"),
                                 {},
                                 {"", ""},
                                 {0, 0}},
                      CasoErrore{"larghezza_prima_della_pendenza",
                                 [](DatiRete& r) {
                                   Cella(r, 1, ColPendenza, "p");
                                   Cella(r, 1, ColLarghezza, "l");
                                 },
                                 Fase::gruppi,
                                 NonValido("l"),
                                 {},
                                 {"1", "", ""},
                                 {100, 0, 0}},
                      CasoErrore{"pendenza_prima_dei_pesanti",
                                 [](DatiRete& r) {
                                   Cella(r, 1, ColVeicoliPesanti, "h");
                                   Cella(r, 1, ColPendenza, "p");
                                 },
                                 Fase::gruppi,
                                 NonValido("p"),
                                 {},
                                 {"1", "", ""},
                                 {100, 0, 0}},
                      CasoErrore{"pesanti_prima_di_N_corsie",
                                 [](DatiRete& r) {
                                   Cella(r, 1, ColNumeroCorsie, "n");
                                   Cella(r, 1, ColVeicoliPesanti, "h");
                                 },
                                 Fase::gruppi,
                                 NonValido("h"),
                                 {},
                                 {"1", "", ""},
                                 {100, 0, 0}},
                      CasoErrore{"N_corsie_prima_dei_parcheggi",
                                 [](DatiRete& r) {
                                   Cella(r, 1, ColParcheggi, "m");
                                   Cella(r, 1, ColNumeroCorsie, "n");
                                 },
                                 Fase::gruppi,
                                 NonValido("n"),
                                 {},
                                 {"1", "", ""},
                                 {100, 0, 0}},
                      CasoErrore{"N_corsie_letto_anche_con_parcheggi_0",
                                 [](DatiRete& r) { Cella(r, 1, ColNumeroCorsie, "n"); },
                                 Fase::gruppi,
                                 NonValido("n"),
                                 {},
                                 {"1", "", ""},
                                 {100, 0, 0}},
                      CasoErrore{"parcheggi_prima_dei_bus",
                                 [](DatiRete& r) {
                                   Cella(r, 1, ColFermateBus, "b");
                                   Cella(r, 1, ColParcheggi, "0,0");
                                 },
                                 Fase::gruppi,
                                 NonValido("0,0"),
                                 {},
                                 {"1", "", ""},
                                 {100, 0, 0}},
                      CasoErrore{"bus_vuoto",
                                 [](DatiRete& r) { Cella(r, 3, ColFermateBus, ""); },
                                 Fase::gruppi,
                                 NonValido(""),
                                 {},
                                 {"1", "2", "3"},
                                 {100, 100, 100}},
                      CasoErrore{"ovest_prima_di_est",
                                 [](DatiRete& r) {
                                   Cella(r, 4, ColFlusso, "");
                                   Cella(r, 3, ColVeicoliPesanti, "5%");
                                 },
                                 Fase::gruppi,
                                 NonValido("5%"),
                                 {},
                                 {"1", "2", "3"},
                                 {100, 100, 100}},
                      CasoErrore{"sud_prima_di_nord",
                                 [](DatiRete& r) {
                                   r.corsieSud = C::Corsia1;
                                   Cella(r, 10, ColFlusso, "");
                                   Cella(r, 9, ColFlusso, "x");
                                 },
                                 Fase::gruppi,
                                 NonValido("x"),
                                 {},
                                 {"1", "2", "3", "4", "5", "6", ""},
                                 {100, 100, 100, 100, 100, 100, 0}}),
    [](const auto& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(Parametri, ErroriDiConversione,
                         ::testing::Values(CasoErrore{"FSo_errato",
                                                      [](DatiRete& r) { r.fso = "1.900,0"; },
                                                      Fase::saturazione,
                                                      NonValido("1.900,0"),
                                                      {},
                                                      Dodici,
                                                      {}},
                                           CasoErrore{"P_errato",
                                                      [](DatiRete& r) { r.perditempo = "4s"; },
                                                      Fase::tempi,
                                                      NonValido("4s"),
                                                      {},
                                                      Dodici,
                                                      {}},
                                           CasoErrore{"TR_errato",
                                                      [](DatiRete& r) { r.tuttoRosso = "tre"; },
                                                      Fase::tempi,
                                                      NonValido("tre"),
                                                      {},
                                                      Dodici,
                                                      {}},
                                           CasoErrore{"Xc_errato",
                                                      [](DatiRete& r) { r.xc = "0,85"; },
                                                      Fase::tempi,
                                                      NonValido("0,85"),
                                                      {},
                                                      Dodici,
                                                      {}},
                                           CasoErrore{"Vmin_errato",
                                                      [](DatiRete& r) { r.verdeMinimo = ""; },
                                                      Fase::tempi,
                                                      NonValido(""),
                                                      {},
                                                      Dodici,
                                                      {}},
                                           CasoErrore{"Y_errato",
                                                      [](DatiRete& r) { r.giallo = "4,0"; },
                                                      Fase::tempi,
                                                      NonValido("4,0"),
                                                      {},
                                                      Dodici,
                                                      {}},
                                           CasoErrore{
                                               "messaggi_prima_dell_errore",
                                               [](DatiRete& r) {
                                                 r.corsieEst = C::Nessuna;
                                                 r.perditempo = "x";
                                               },
                                               Fase::tempi,
                                               NonValido("x"),
                                               {Calcolo, Calcolo, Calcolo},
                                               {"1", "2", "3", "7", "8", "9", "10", "11", "12"},
                                               {}}),
                         [](const auto& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    CelleNonLette, ErroriDiConversione,
    ::testing::Values(CasoErrore{"pendenza_di_una_manovra_non_capofila",
                                 [](DatiRete& r) {
                                   r.corsieOvest = C::Corsie2A;
                                   Cella(r, 2, ColPendenza, "x");
                                 },
                                 Fase::nessun_errore,
                                 "",
                                 {},
                                 {"1,2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
                                 {}},
                      CasoErrore{"flusso_vuoto_su_braccio_senza_configurazione",
                                 [](DatiRete& r) {
                                   r.corsieEst = C::Nessuna;
                                   Cella(r, 4, ColFlusso, "");
                                   Cella(r, 6, ColLarghezza, "3,5");
                                 },
                                 Fase::nessun_errore,
                                 "",
                                 {Calcolo, Calcolo, Calcolo},
                                 {"1", "2", "3", "7", "8", "9", "10", "11", "12"},
                                 {}},
                      CasoErrore{
                          "parcheggi_testo_0_non_convertito",
                          [](DatiRete& r) { Cella(r, 1, ColParcheggi, "0"); },
                          Fase::nessun_errore,
                          "",
                          {},
                          Dodici,
                          {}},
                      CasoErrore{"Vmin_e_Y_senza_fasi",
                                 [](DatiRete& r) {
                                   for (auto& riga : r.tabellaFasi)
                                     for (size_t c = 1; c < riga.size(); ++c) riga[c].clear();
                                   r.verdeMinimo = "v";
                                   r.giallo = "g";
                                 },
                                 Fase::nessun_errore,
                                 "",
                                 {},
                                 Dodici,
                                 {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(StatoDopoErrore, GruppoInCorsoConIFattoriGiaCalcolati) {
  DatiRete rete = ReteBase();
  rete.corsieOvest = C::Corsie2B;
  Cella(rete, 2, ColFlusso, "300");
  Cella(rete, 2, ColLarghezza, "3.15");
  Cella(rete, 2, ColPendenza, "2");
  Cella(rete, 2, ColVeicoliPesanti, "x");
  StatoFasatura stato;
  TestoRisultati risultati;
  EXPECT_EQ(prova::Esegui(rete, stato, risultati).errore, NonValido("x"));
  EXPECT_EQ(stato.Manovre, (std::vector<std::string>{"1", "2,3"}));
  EXPECT_EQ(stato.Q, (std::vector<double>{100, 400}));
  // Lane group "1" is complete and not yet bounded; "2,3" stops after Fi.
  EXPECT_EQ(stato.Fattori_Fs, (std::vector<double>{0.95, 0.0}));
  EXPECT_DOUBLE_EQ(stato.Fattori_Fb[1], 0.95);
  EXPECT_DOUBLE_EQ(stato.Fattori_Fi[1], 0.99);
  EXPECT_EQ(stato.Fattori_Ftp[1], 0.0);
  EXPECT_EQ(stato.Fattori_Fu[1], 0.0);
  EXPECT_TRUE(stato.FS.empty());
  EXPECT_TRUE(stato.Gamma.empty());
  EXPECT_EQ(stato.Fasi, 0);
  EXPECT_TRUE(risultati.empty());
}

TEST(StatoDopoErrore, ErroreNeiTempiDopoIGammaCritici) {
  DatiRete rete = ReteBase();
  StatoFasatura stato;
  TestoRisultati risultati;
  ASSERT_EQ(prova::Esegui(rete, stato, risultati).errore, "");
  ASSERT_EQ(stato.Fasi, 4);
  const int32_t ciclo = stato.Ciclo_reale;

  for (size_t c = 1; c < NumColonneFasi; ++c) rete.tabellaFasi[3][c].clear();
  rete.fso = "1700";
  rete.perditempo = "?";
  EXPECT_EQ(prova::Esegui(rete, stato, risultati).errore, NonValido("?"));
  // The saturation flows and the phases counted before P was needed stay.
  ASSERT_EQ(stato.FS.size(), 12u);
  EXPECT_EQ(stato.FS[1], 1700);
  EXPECT_EQ(stato.Fasi, 3);
  EXPECT_EQ(stato.FasiNomi, (std::vector<std::string>{"1,2,3", "4,5,6", "7,8,9"}));
  EXPECT_EQ(stato.Ciclo_reale, ciclo);
}

TEST(FasaStrevola, UnaSecondaCorsaRicalcolaTutto) {
  DatiRete rete = ReteBase();
  StatoFasatura stato;
  TestoRisultati risultati;
  ASSERT_EQ(prova::Esegui(rete, stato, risultati).errore, "");
  DatiRete seconda = prova::SoloOvest(C::Corsia1);
  ASSERT_EQ(prova::Esegui(seconda, stato, risultati).errore, "");
  EXPECT_EQ(stato.Manovre, (std::vector<std::string>{"1,2,3"}));
  EXPECT_EQ(stato.FS, (std::vector<int32_t>{0}));
  EXPECT_EQ(stato.Fasi, 0);
  EXPECT_TRUE(stato.VE.empty());
  EXPECT_EQ(stato.Ciclo_reale, 0);
  EXPECT_EQ(risultati.size(), 2u + 3u + 6u);
}

TEST(FasaStrevola, SenzaRicevitoreDeiMessaggi) {
  DatiRete rete = ReteBase();
  rete.corsieNord = C::Nessuna;
  StatoFasatura stato;
  TestoRisultati risultati;
  EXPECT_NO_THROW(FasaStrevola(rete, stato, risultati, nullptr));
  EXPECT_EQ(stato.Fasi, 4);
}

}  // namespace
}  // namespace strevola
