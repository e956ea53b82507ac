/*
 * Tests FasaStrevola, the whole run: lane-group formation, saturation flows, timing and
 * verification, with the outcome it returns. Parameterised cases each spoil one text in a base
 * network through a function pointer. They then check the stage where the run stops (Tappa), the
 * error text and its Luogo, the messages sent before the stop, and the partial state left behind.
 * That fixes the order in which cells and parameters are read. Further tests check which lane
 * groups serve which phase and how messages reach an optional receiver. Three hundred seeded
 * random networks confirm that every number in EsitoComando is the one printed in its report.
 */
#include "metodo/comando.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <random>

#include "metodo/tempi.h"
#include "modello/numeri.h"
#include "resoconti/rapporto.h"
#include "reteprova.h"

namespace strevola {

// Found by argument lookup, so outside the unnamed namespace.
static void PrintTo(Tappa t, std::ostream* os) {
  *os << (t == Tappa::Nessuna ? "Nessuna" : t == Tappa::Fasatura ? "Fasatura" : "Completa");
}

namespace {

using C = ConfigurazioneCorsie;
using prova::Campo;
using prova::Cella;
using prova::Etichette;
using prova::GeneratoreReti;
using prova::LuogoParametro;
using prova::Marca;
using prova::NonValido;

// The message the run sends for each marked manoeuvre that has no lane group, once in the timing
// and once in the verification. Expected message lists are built by repeating it.
const std::string& Calcolo = prova::CalcoloGammaCritici;

// The lane-group labels when each of the twelve manoeuvres forms its own group, as in the base
// network.
const std::vector<std::string> Dodici = {"1", "2", "3", "4",  "5",  "6",
                                         "7", "8", "9", "10", "11", "12"};

// Every approach "3 corsie", every flow 100, one phase per approach.
DatiRete ReteBase() {
  DatiRete r = prova::ReteNeutra();
  r.RiempiColonna(ColFlusso, "100");
  // The loaded phases give the base network four phases. The stops in the timing expect exactly
  // that many.
  r.CaricaEsempioFasi(EsempioFasi::ManovreUnite);
  return r;
}

// ---- Where a conversion error stops the run ----------------------------------

// The stage a bad text stops; `completa` when the text is never read.
enum class Dove { gruppi, saturazione, tempi, completa };

// One spoiled-text case for ErroriDiConversione. The defaults describe a run that stops while
// forming lane groups, with no message, no group and an unknown location.
struct CasoErrore {
  const char* nome = "";
  // A captureless lambda that spoils the network. It converts to this plain function pointer, so
  // the case stays an aggregate.
  void (*modifica)(DatiRete&) = nullptr;
  // Which stage the bad text stops. It selects the expectations on FS, on the phases and on the
  // completed run.
  Dove dove = Dove::gruppi;
  // The expected error, compared whole. The cases build it with NonValido of the offending text.
  std::string errore = {};
  Luogo luogo = {};
  // The messages sent before the stop, in order. Messages already sent stay in the outcome when
  // the run fails.
  std::vector<std::string> messaggi = {};
  std::vector<std::string> manovre = {};  // labels of the lane groups formed
  std::vector<double> Q = {};             // empty: not checked
};

// Prints the case by name in gtest output.
void PrintTo(const CasoErrore& c, std::ostream* os) { *os << c.nome; }

class ErroriDiConversione : public ::testing::TestWithParam<CasoErrore> {};

// Applies the base network, the change at 380 and then the case's own change. A case that rewrites
// manoeuvre 11's N would therefore override it.
TEST_P(ErroriDiConversione, FermaLaCorsaDoveIlTestoEIncontrato) {
  const CasoErrore& c = GetParam();
  DatiRete rete = ReteBase();
  Cella(rete, 11, ColNumeroCorsie, "0");  // read as 1, never an error
  c.modifica(rete);
  const EsitoComando e = FasaStrevola(rete);

  // Error text, location, messages and formed groups are checked for every case, including those
  // where the run completes and all four must be empty.
  EXPECT_EQ(e.errore, c.errore);
  EXPECT_EQ(e.luogoErrore, c.luogo);
  EXPECT_EQ(e.messaggi, c.messaggi);
  // Only lane groups completed before the bad text appear. The group being read when the error
  // occurs is not kept.
  EXPECT_EQ(Etichette(e.stato), c.manovre);
  if (!c.Q.empty()) {
    EXPECT_EQ(Campo(e.stato.gruppi, &GruppoCorsie::Q), c.Q);
  }

  // A run that never converts the bad text reaches the end: one verification row per lane group.
  if (c.dove == Dove::completa) {
    EXPECT_EQ(e.tappa, Tappa::Completa);
    EXPECT_TRUE(e.Completo());
    EXPECT_EQ(e.verifica.righe.size(), e.stato.gruppi.size());
    return;
  }
  // Any stop before the verification leaves Tappa::Nessuna, no report text, no verification rows
  // and a zero cycle.
  EXPECT_EQ(e.tappa, Tappa::Nessuna);
  EXPECT_FALSE(e.Completo());
  EXPECT_TRUE(e.testo.empty());
  EXPECT_TRUE(e.verifica.righe.empty());
  EXPECT_EQ(e.stato.cicloReale, 0);
  EXPECT_EQ(e.valori.cicloBase, 0);
  for (const GruppoCorsie& g : e.stato.gruppi) {
    // Saturation flows exist only once every lane group and FSo are read.
    if (c.dove == Dove::tempi)
      EXPECT_GT(g.FS, 0) << g.etichetta;
    else
      EXPECT_EQ(g.FS, 0) << g.etichetta;
  }
  // The phases are counted and named before the first timing parameter is read.
  EXPECT_EQ(e.stato.fasi.size(), c.dove == Dove::tempi ? 4u : 0u);
}

// Names each instance after its case, so every nome must be a valid gtest identifier.
std::string NomeCaso(const ::testing::TestParamInfo<CasoErrore>& info) { return info.param.nome; }

// Each pair of spoiled cells shows which is read first. Within a group the order is: the flows of
// all its manoeuvres, then the lead row's width, slope, heavy vehicles, N lanes, parking and bus
// stops. Approaches go west, east, south, north.
INSTANTIATE_TEST_SUITE_P(
    CelleDeiGruppi, ErroriDiConversione,
    ::testing::Values(CasoErrore{.nome = "flusso_vuoto",
                                 .modifica = [](DatiRete& r) { Cella(r, 2, ColFlusso, ""); },
                                 .errore = NonValido(""),
                                 .luogo = Luogo::CellaDati(2, ColFlusso),
                                 .manovre = {"1"},
                                 .Q = {100}},
                      CasoErrore{.nome = "larghezza_con_virgola_manovra_2",
                                 .modifica = [](DatiRete& r) { Cella(r, 2, ColLarghezza, "3,5"); },
                                 .errore = NonValido("3,5"),
                                 .luogo = Luogo::CellaDati(2, ColLarghezza),
                                 .manovre = {"1"},
                                 .Q = {100}},
                      CasoErrore{.nome = "larghezza_con_virgola_sul_braccio_est",
                                 .modifica = [](DatiRete& r) { Cella(r, 5, ColLarghezza, "3,5"); },
                                 .errore = NonValido("3,5"),
                                 .luogo = Luogo::CellaDati(5, ColLarghezza),
                                 .manovre = {"1", "2", "3", "4"},
                                 .Q = {100, 100, 100, 100}},
                      CasoErrore{.nome = "secondo_flusso_del_gruppo_condiviso",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // Corsie2A joins manoeuvres 1 and 2 in one lane group.
                                       // Manoeuvre 2's flow is therefore read while the first
                                       // group forms, and no group is left.
                                       r.corsieOvest = C::Corsie2A;
                                       Cella(r, 2, ColFlusso, "abc");
                                     },
                                 .errore = NonValido("abc"),
                                 .luogo = Luogo::CellaDati(2, ColFlusso)},
                      CasoErrore{.nome = "flussi_prima_della_larghezza",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // Both cells belong to group "1,2". The flow of the second
                                       // manoeuvre fails before the lead row's width is read.
                                       r.corsieOvest = C::Corsie2A;
                                       Cella(r, 1, ColLarghezza, "a");
                                       Cella(r, 2, ColFlusso, "b");
                                     },
                                 .errore = NonValido("b"),
                                 .luogo = Luogo::CellaDati(2, ColFlusso)},
                      CasoErrore{.nome = "larghezza_prima_della_pendenza",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // Slope and width both bad: the width is named, so it is
                                       // read before the slope.
                                       Cella(r, 1, ColPendenza, "p");
                                       Cella(r, 1, ColLarghezza, "l");
                                     },
                                 .errore = NonValido("l"),
                                 .luogo = Luogo::CellaDati(1, ColLarghezza)},
                      CasoErrore{.nome = "pendenza_prima_dei_pesanti",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // Heavy vehicles and slope both bad: the slope is reported,
                                       // so it is read first.
                                       Cella(r, 1, ColVeicoliPesanti, "h");
                                       Cella(r, 1, ColPendenza, "p");
                                     },
                                 .errore = NonValido("p"),
                                 .luogo = Luogo::CellaDati(1, ColPendenza)},
                      CasoErrore{.nome = "pesanti_prima_di_N_corsie",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // Here the heavy-vehicle text is reported, so it is read
                                       // before N lanes.
                                       Cella(r, 1, ColNumeroCorsie, "n");
                                       Cella(r, 1, ColVeicoliPesanti, "h");
                                     },
                                 .errore = NonValido("h"),
                                 .luogo = Luogo::CellaDati(1, ColVeicoliPesanti)},
                      CasoErrore{.nome = "N_corsie_prima_dei_parcheggi",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // Parking and N lanes both bad: N is reported first.
                                       Cella(r, 1, ColParcheggi, "m");
                                       Cella(r, 1, ColNumeroCorsie, "n");
                                     },
                                 .errore = NonValido("n"),
                                 .luogo = Luogo::CellaDati(1, ColNumeroCorsie)},
                      CasoErrore{.nome = "N_corsie_letto_anche_con_parcheggi_0",
                                 .modifica = [](DatiRete& r) { Cella(r, 1, ColNumeroCorsie, "n"); },
                                 .errore = NonValido("n"),
                                 .luogo = Luogo::CellaDati(1, ColNumeroCorsie)},
                      CasoErrore{.nome = "parcheggi_prima_dei_bus",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // Parking text "0,0" fails before the bus stops are read.
                                       // The bare text "0" completes in a later case.
                                       Cella(r, 1, ColFermateBus, "b");
                                       Cella(r, 1, ColParcheggi, "0,0");
                                     },
                                 .errore = NonValido("0,0"),
                                 .luogo = Luogo::CellaDati(1, ColParcheggi)},
                      CasoErrore{.nome = "bus_vuoto",
                                 .modifica = [](DatiRete& r) { Cella(r, 3, ColFermateBus, ""); },
                                 .errore = NonValido(""),
                                 .luogo = Luogo::CellaDati(3, ColFermateBus),
                                 .manovre = {"1", "2"},
                                 .Q = {100, 100}},
                      CasoErrore{.nome = "ovest_prima_di_est",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // Manoeuvre 4 (east) has an empty flow and manoeuvre 3
                                       // (west) a bad heavy-vehicle text. The west error wins, and
                                       // groups "1" and "2" are already formed.
                                       Cella(r, 4, ColFlusso, "");
                                       Cella(r, 3, ColVeicoliPesanti, "5%");
                                     },
                                 .errore = NonValido("5%"),
                                 .luogo = Luogo::CellaDati(3, ColVeicoliPesanti),
                                 .manovre = {"1", "2"},
                                 .Q = {100, 100}},
                      CasoErrore{.nome = "sud_prima_di_nord",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // One lane on the south puts 7, 8 and 9 in one group. Its
                                       // flow for 9 fails before north's empty flow for 10 is
                                       // reached, after the six west and east groups.
                                       r.corsieSud = C::Corsia1;
                                       Cella(r, 10, ColFlusso, "");
                                       Cella(r, 9, ColFlusso, "x");
                                     },
                                 .errore = NonValido("x"),
                                 .luogo = Luogo::CellaDati(9, ColFlusso),
                                 .manovre = {"1", "2", "3", "4", "5", "6"},
                                 .Q = {100, 100, 100, 100, 100, 100}}),
    NomeCaso);

// FSo is read only once all twelve groups are formed, in the saturation stage, so FS stays 0 for
// every group. The other parameters fail in the timing, after saturation flows and the four phases
// exist.
INSTANTIATE_TEST_SUITE_P(
    Parametri, ErroriDiConversione,
    ::testing::Values(CasoErrore{.nome = "FSo_errato",
                                 .modifica = [](DatiRete& r) { r.fso = "1.900,0"; },
                                 .dove = Dove::saturazione,
                                 .errore = NonValido("1.900,0"),
                                 .luogo = LuogoParametro(&DatiRete::fso),
                                 .manovre = Dodici},
                      CasoErrore{.nome = "P_errato",
                                 .modifica = [](DatiRete& r) { r.perditempo = "4s"; },
                                 .dove = Dove::tempi,
                                 .errore = NonValido("4s"),
                                 .luogo = LuogoParametro(&DatiRete::perditempo),
                                 .manovre = Dodici},
                      CasoErrore{.nome = "TR_errato",
                                 .modifica = [](DatiRete& r) { r.tuttoRosso = "tre"; },
                                 .dove = Dove::tempi,
                                 .errore = NonValido("tre"),
                                 .luogo = LuogoParametro(&DatiRete::tuttoRosso),
                                 .manovre = Dodici},
                      CasoErrore{.nome = "Xc_errato",
                                 .modifica = [](DatiRete& r) { r.xc = "0,85"; },
                                 .dove = Dove::tempi,
                                 .errore = NonValido("0,85"),
                                 .luogo = LuogoParametro(&DatiRete::xc),
                                 .manovre = Dodici},
                      CasoErrore{.nome = "Vmin_errato",
                                 .modifica = [](DatiRete& r) { r.verdeMinimo = ""; },
                                 .dove = Dove::tempi,
                                 .errore = NonValido(""),
                                 .luogo = LuogoParametro(&DatiRete::verdeMinimo),
                                 .manovre = Dodici},
                      CasoErrore{.nome = "V_Min_fase_errato",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // The per-phase minimum green is set under the Hcm2000
                                       // method. Array index 1 is reported as phase 2.
                                       r.metodo = MetodoCalcolo::Hcm2000;
                                       r.verdeMinimoFase[1] = "2o";
                                     },
                                 .dove = Dove::tempi,
                                 .errore = NonValido("2o"),
                                 .luogo = Luogo::MinimoFase(2),
                                 .manovre = Dodici},
                      CasoErrore{.nome = "Y_errato",
                                 .modifica = [](DatiRete& r) { r.giallo = "4,0"; },
                                 .dove = Dove::tempi,
                                 .errore = NonValido("4,0"),
                                 .luogo = LuogoParametro(&DatiRete::giallo),
                                 .manovre = Dodici},
                      CasoErrore{.nome = "messaggi_prima_dell_errore",
                                 .modifica =
                                     [](DatiRete& r) {
                                       // With no east configuration, manoeuvres 4, 5 and 6 form no
                                       // group. Phase 2 marks them, so the timing sends three
                                       // messages before P fails, and the outcome keeps them.
                                       r.corsieEst = C::Nessuna;
                                       r.perditempo = "x";
                                     },
                                 .dove = Dove::tempi,
                                 .errore = NonValido("x"),
                                 .luogo = LuogoParametro(&DatiRete::perditempo),
                                 .messaggi = {Calcolo, Calcolo, Calcolo},
                                 .manovre = {"1", "2", "3", "7", "8", "9", "10", "11", "12"}}),
    NomeCaso);

// Texts the run never converts: it ends normally.
INSTANTIATE_TEST_SUITE_P(
    CelleNonLette, ErroriDiConversione,
    ::testing::Values(
        CasoErrore{.nome = "pendenza_di_una_manovra_non_capofila",
                   .modifica =
                       [](DatiRete& r) {
                         // Under Corsie2A, manoeuvre 2 shares the group led by 1. Only the lead
                         // row's slope is read, so "x" never stops the run.
                         r.corsieOvest = C::Corsie2A;
                         Cella(r, 2, ColPendenza, "x");
                       },
                   .dove = Dove::completa,
                   .manovre = {"1,2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        CasoErrore{.nome = "flusso_vuoto_su_braccio_senza_configurazione",
                   .modifica =
                       [](DatiRete& r) {
                         // East has no configuration. Its cells are never read, so the empty flow
                         // and the comma width pass.
                         r.corsieEst = C::Nessuna;
                         Cella(r, 4, ColFlusso, "");
                         Cella(r, 6, ColLarghezza, "3,5");
                       },
                   .dove = Dove::completa,
                   // Phase 2 marks 4, 5 and 6: once in the timing, once in the verification.
                   .messaggi = {Calcolo, Calcolo, Calcolo, Calcolo, Calcolo, Calcolo},
                   .manovre = {"1", "2", "3", "7", "8", "9", "10", "11", "12"}},
        CasoErrore{.nome = "parcheggi_testo_0_non_convertito",
                   .modifica = [](DatiRete& r) { Cella(r, 1, ColParcheggi, "0"); },
                   .dove = Dove::completa,
                   .manovre = Dodici},
        CasoErrore{.nome = "Vmin_e_Y_senza_fasi",
                   .modifica =
                       [](DatiRete& r) {
                         // With no marks there are no phases, so the minimum green and the yellow
                         // are never read.
                         prova::TogliMarche(r);
                         r.verdeMinimo = "v";
                         r.giallo = "g";
                       },
                   .dove = Dove::completa,
                   .manovre = Dodici}),
    NomeCaso);

// ---- Stopped in the verification ---------------------------------------------

struct CasoVerificaInterrotta {
  // A case for a run that stops in the verification. It has no stage field because that stage is
  // always the verification.
  const char* nome = "";
  void (*modifica)(DatiRete&) = nullptr;
  std::string errore = {};
  Luogo luogo = {};
  std::vector<std::string> messaggi = {};
};

void PrintTo(const CasoVerificaInterrotta& c, std::ostream* os) { *os << c.nome; }

class VerificaInterrotta : public ::testing::TestWithParam<CasoVerificaInterrotta> {};

// Compares the stopped run with a reference run that differs only in T and d3. Everything before
// the verification must match it exactly.
TEST_P(VerificaInterrotta, RestaIlRapportoDiFasatura) {
  const CasoVerificaInterrotta& c = GetParam();
  DatiRete rete = ReteBase();
  c.modifica(rete);
  const EsitoComando e = FasaStrevola(rete);
  // Both T and d3 are restored, so the reference completes whichever one the case spoiled.
  DatiRete buona = rete;
  buona.periodoAnalisi = ReteBase().periodoAnalisi;
  buona.d3 = ReteBase().d3;
  const EsitoComando completo = FasaStrevola(buona);
  ASSERT_TRUE(completo.Completo());

  EXPECT_EQ(e.tappa, Tappa::Fasatura);
  EXPECT_FALSE(e.Completo());
  EXPECT_EQ(e.errore, c.errore);
  EXPECT_EQ(e.luogoErrore, c.luogo);
  EXPECT_EQ(e.messaggi, c.messaggi);
  EXPECT_TRUE(e.verifica.righe.empty());
  // The phasing report alone, as the complete run begins.
  EXPECT_EQ(e.testo, RapportoFasatura(e.stato, e.valori));
  // Strictly shorter: the stopped run's text must not reach the verification section.
  ASSERT_LT(e.testo.size(), completo.testo.size());
  // The stopped report equals the complete report's first lines, so nothing of the verification
  // was written.
  EXPECT_EQ(e.testo,
            TestoRisultati(completo.testo.begin(),
                           completo.testo.begin() + static_cast<std::ptrdiff_t>(e.testo.size())));
  // In the complete report, the line after next past the phasing section is the verification
  // header.
  EXPECT_EQ(completo.testo[e.testo.size() + 1], "-----VERIFICA INTERSEZIONE--------------------");
  EXPECT_EQ(e.stato.cicloReale, completo.stato.cicloReale);
}

// T and d3 are read only in the verification, after the phasing report is built.
INSTANTIATE_TEST_SUITE_P(
    Parametri, VerificaInterrotta,
    ::testing::Values(
        CasoVerificaInterrotta{.nome = "T_con_virgola",
                               .modifica = [](DatiRete& r) { r.periodoAnalisi = "0,25"; },
                               .errore = NonValido("0,25"),
                               .luogo = LuogoParametro(&DatiRete::periodoAnalisi)},
        CasoVerificaInterrotta{.nome = "d3_non_numerico",
                               .modifica = [](DatiRete& r) { r.d3 = "d"; },
                               .errore = NonValido("d"),
                               .luogo = LuogoParametro(&DatiRete::d3)},
        CasoVerificaInterrotta{.nome = "T_dopo_i_messaggi_della_verifica",
                               .modifica =
                                   [](DatiRete& r) {
                                     // North has no configuration, so its three manoeuvres send
                                     // three messages in the timing. They send three more in the
                                     // verification before the empty T is reached.
                                     r.corsieNord = C::Nessuna;
                                     r.periodoAnalisi = "";
                                   },
                               .errore = NonValido(""),
                               .luogo = LuogoParametro(&DatiRete::periodoAnalisi),
                               .messaggi = {Calcolo, Calcolo, Calcolo, Calcolo, Calcolo, Calcolo}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- The state a stopped run leaves -------------------------------------------

TEST(StatoDopoErrore, IlGruppoInCorsoNonEntra) {
  // Corsie2B on the west gives groups "1" and "2,3". Manoeuvre 2 leads the second group, whose
  // heavy-vehicle text fails after its flow, width and slope are read.
  DatiRete rete = ReteBase();
  rete.corsieOvest = C::Corsie2B;
  Cella(rete, 2, ColFlusso, "300");
  Cella(rete, 2, ColLarghezza, "3.15");
  Cella(rete, 2, ColPendenza, "2");
  Cella(rete, 2, ColVeicoliPesanti, "x");
  const EsitoComando e = FasaStrevola(rete);
  EXPECT_EQ(e.errore, NonValido("x"));
  EXPECT_EQ(e.luogoErrore, Luogo::CellaDati(2, ColVeicoliPesanti));
  // The raw offending text is kept beside the formatted error.
  EXPECT_EQ(e.testoErrore, "x");
  // Lane group "1" is complete and not yet bounded; "2,3" is left out, and
  // so are its manoeuvres from the map.
  ASSERT_EQ(Etichette(e.stato), (std::vector<std::string>{"1"}));
  EXPECT_EQ(e.stato.gruppi[0].Q, 100.0);
  // Group "1" keeps its flow and Fs factor, but its saturation flow and Gamma are still 0: the
  // saturation stage was never reached.
  EXPECT_EQ(e.stato.gruppi[0].fattori.Fs, 0.95);
  EXPECT_EQ(e.stato.gruppi[0].FS, 0);
  EXPECT_EQ(e.stato.gruppi[0].Gamma, 0.0);
  // The manoeuvre map records only completed groups: 2 and 3 stay -1, like a manoeuvre without a
  // group.
  EXPECT_EQ(e.stato.gruppoDellaManovra[1], 0);
  EXPECT_EQ(e.stato.gruppoDellaManovra[2], -1);
  EXPECT_EQ(e.stato.gruppoDellaManovra[3], -1);
  EXPECT_TRUE(e.stato.fasi.empty());
  EXPECT_TRUE(e.testo.empty());
}

// Clearing the fourth row of the phase table leaves three phases. FSo 1700 makes the saturation
// stage visible in FS.
TEST(StatoDopoErrore, ErroreNeiTempiDopoIGammaCritici) {
  DatiRete rete = ReteBase();
  for (size_t c = 1; c < NumColonneFasi; ++c) rete.tabellaFasi[3][c].clear();
  rete.fso = "1700";
  // P is read in the timing, after the critical gammas are computed and the phases are named.
  rete.perditempo = "?";
  const EsitoComando e = FasaStrevola(rete);
  EXPECT_EQ(e.errore, NonValido("?"));
  // The saturation flows and the phases counted before P was needed stay.
  ASSERT_EQ(e.stato.gruppi.size(), 12u);
  EXPECT_EQ(e.stato.gruppi[1].FS, 1700);
  EXPECT_EQ(Campo(e.stato.fasi, &Fase::nomi),
            (std::vector<std::string>{"1,2,3", "4,5,6", "7,8,9"}));
  // VE stays 0 because the stop precedes the green times. The cycle stays 0 for the same reason.
  EXPECT_EQ(Campo(e.stato.fasi, &Fase::VE), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(e.stato.cicloReale, 0);
}

// ---- The whole run ---------------------------------------------------------

TEST(FasaStrevola, SoloOvestSuUnaCorsiaSenzaFlussi) {
  // One lane on the west only, no marks: a single group "1,2,3", no phases and a zero cycle, yet
  // the run still completes.
  const EsitoComando e = FasaStrevola(prova::SoloOvest(C::Corsia1));
  ASSERT_TRUE(e.Completo());
  EXPECT_EQ(Etichette(e.stato), (std::vector<std::string>{"1,2,3"}));
  EXPECT_EQ(Campo(e.stato.gruppi, &GruppoCorsie::FS), (std::vector<int32_t>{0}));
  EXPECT_TRUE(e.stato.fasi.empty());
  EXPECT_EQ(e.stato.cicloReale, 0);
  // The phasing report's 2 + 3 + 6 lines, the verification's 7 + 1.
  EXPECT_EQ(e.testo.size(), 11u + 8u);
}

// Parking 10 makes N affect the factors. An empty N and an N of "0" must then produce the same
// report as the default, while "2" must change it.
TEST(FasaStrevola, NCorsieVuotoOZeroLettoComeUno) {
  DatiRete rete = prova::SoloOvest(C::Corsie3);
  Marca(rete, 1, {1, 2, 3});
  rete.RiempiColonna(ColFlusso, "200");
  rete.RiempiColonna(ColParcheggi, "10");  // so that N enters the factors
  const EsitoComando uno = FasaStrevola(rete);
  Cella(rete, 2, ColNumeroCorsie, "");
  Cella(rete, 3, ColNumeroCorsie, "0");
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_TRUE(e.Completo());
  EXPECT_EQ(e.testo, uno.testo);
  Cella(rete, 3, ColNumeroCorsie, "2");
  EXPECT_NE(FasaStrevola(rete).testo, uno.testo) << "N must reach the factors";
}

// The receiver is called for each message as it is sent. The outcome keeps the same list in the
// same order.
TEST(FasaStrevola, IMessaggiInOrdineSonoQuelliDelRicevitore) {
  DatiRete rete = ReteBase();
  rete.corsieEst = C::Nessuna;
  rete.xc = "0.1";  // below S = 3 × 100 / 1615: the saturation message between the two rounds
  std::vector<std::string> ricevuti;
  const EsitoComando e = FasaStrevola(rete, [&](const std::string& m) { ricevuti.push_back(m); });
  ASSERT_TRUE(e.Completo());
  const std::string saturazione =
      "PROBLEMA : Xc (0.100) < Somma.GammaCritici provare ad aumentare il valore di Xc (0.586)";
  // Three messages from the timing round for east's manoeuvres, then the saturation warning, then
  // three from the verification round.
  EXPECT_EQ(e.messaggi, (std::vector<std::string>{Calcolo, Calcolo, Calcolo, saturazione, Calcolo,
                                                  Calcolo, Calcolo}));
  EXPECT_EQ(ricevuti, e.messaggi);
}

// With no receiver, the messages are still collected. The four phases are counted even though
// north's manoeuvres have no group.
TEST(FasaStrevola, SenzaRicevitoreIMessaggiRestanoNellEsito) {
  DatiRete rete = ReteBase();
  rete.corsieNord = C::Nessuna;
  const EsitoComando e = FasaStrevola(rete);
  EXPECT_TRUE(e.Completo());
  EXPECT_EQ(e.stato.fasi.size(), 4u);
  EXPECT_EQ(e.messaggi, std::vector<std::string>(6, Calcolo));
}

TEST(FasaStrevola, ManovraSenzaGruppoUnaVoltaPerTurno) {
  // Manoeuvre 4 has no lane group: one message from the timing, one from the
  // verification, however many lane groups the phase also serves.
  DatiRete rete = prova::SoloOvest(C::Corsie3);
  // Phase 1 marks 1 and 2, and phase 2 marks 3 and 4. Only manoeuvre 4 lacks a group, because
  // SoloOvest configures only the west.
  Marca(rete, 1, {1, 2});
  Marca(rete, 2, {3, 4});
  std::vector<std::string> ricevuti;
  const EsitoComando e = FasaStrevola(rete, [&](const std::string& m) { ricevuti.push_back(m); });
  ASSERT_TRUE(e.Completo());
  EXPECT_EQ(e.messaggi, (std::vector<std::string>{Calcolo, Calcolo}));
  EXPECT_EQ(ricevuti, e.messaggi);
}

// ---- Which lane groups serve which phase ----------------------------------------

struct CasoAppartenenza {
  // One lane-configuration case. Phases come from the phase-table rows marked with segno, and
  // every field after segno is an expected result.
  const char* nome = "";
  C ovest = C::Corsie3, est = C::Corsie3, sud = C::Corsie3, nord = C::Corsie3;
  std::vector<std::vector<int>> marche = {};  // per phase-table row
  std::string segno = "X";
  std::array<int, 13> gruppoDellaManovra{};  // [0] unused, always -1
  // Per phase: the manoeuvres it marks, in ascending order, and the indexes into stato.gruppi of
  // the lane groups serving them, without duplicates.
  std::vector<std::vector<int>> manovre = {}, gruppi = {};
  std::vector<std::string> nomi = {};
  size_t messaggi = 0;  // "Calcolo Gamma.critici", both rounds together
};

void PrintTo(const CasoAppartenenza& c, std::ostream* os) { *os << c.nome; }

class Appartenenza : public ::testing::TestWithParam<CasoAppartenenza> {};

// Every flow is 150, so no cell fails, and each case differs only in lane configuration and marks.
TEST_P(Appartenenza, CalcolataUnaVoltaDallaFormazione) {
  const CasoAppartenenza& c = GetParam();
  DatiRete rete = prova::ReteNeutra();
  rete.RiempiColonna(ColFlusso, "150");
  rete.corsieOvest = c.ovest;
  rete.corsieEst = c.est;
  rete.corsieSud = c.sud;
  rete.corsieNord = c.nord;
  // Row p + 1 of the phase table gets the marks listed at index p.
  for (size_t p = 0; p < c.marche.size(); ++p)
    Marca(rete, static_cast<int>(p + 1), c.marche[p], c.segno);
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_TRUE(e.Completo()) << e.errore;
  EXPECT_EQ(e.stato.gruppoDellaManovra, c.gruppoDellaManovra);
  EXPECT_EQ(Campo(e.stato.fasi, &Fase::manovre), c.manovre);
  EXPECT_EQ(Campo(e.stato.fasi, &Fase::gruppi), c.gruppi);
  EXPECT_EQ(Campo(e.stato.fasi, &Fase::nomi), c.nomi);
  EXPECT_EQ(e.messaggi, std::vector<std::string>(c.messaggi, Calcolo));
  // Each manoeuvre's lane group holds it.
  for (int m = 1; m <= NumManovre; ++m) {
    const int g = e.stato.gruppoDellaManovra[static_cast<size_t>(m)];
    if (g < 0) continue;
    const std::vector<int>& membri = e.stato.gruppi[static_cast<size_t>(g)].manovre;
    EXPECT_NE(std::find(membri.begin(), membri.end(), m), membri.end()) << "manovra " << m;
  }
}

// In the mixed case, west 2A gives groups {1,2},{3} and east 2B gives {4},{5,6}. Phase 1 (2,3,5,6)
// is therefore served by groups 0, 1 and 3. A phase's name lists only manoeuvres that have a
// group: "8,9" and "7". Manoeuvres 10, 11 and 12 give three messages per round, six in all. With
// the empty middle row, two phases are formed and the second is empty.
INSTANTIATE_TEST_SUITE_P(
    Configurazioni, Appartenenza,
    ::testing::Values(
        CasoAppartenenza{.nome = "tutte_3_corsie_una_fase_per_braccio",
                         .marche = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}},
                         .gruppoDellaManovra = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                         .manovre = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}},
                         .gruppi = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}},
                         .nomi = {"1,2,3", "4,5,6", "7,8,9", "10,11,12"}},
        // West 2A, east 2B, south one lane, north none, under the "manovre
        // tutte" plan: lane groups recur across phases, manoeuvres lack one.
        CasoAppartenenza{.nome = "miste_e_braccio_nord_senza_gruppi",
                         .ovest = C::Corsie2A,
                         .est = C::Corsie2B,
                         .sud = C::Corsia1,
                         .nord = C::Nessuna,
                         .marche = {{2, 3, 5, 6}, {1, 4}, {8, 9, 11, 12}, {7, 10}},
                         .gruppoDellaManovra = {-1, 0, 0, 1, 2, 3, 3, 4, 4, 4, -1, -1, -1},
                         .manovre = {{2, 3, 5, 6}, {1, 4}, {8, 9, 11, 12}, {7, 10}},
                         .gruppi = {{0, 1, 3}, {0, 2}, {4}, {4}},
                         .nomi = {"2,3,5,6", "1,4", "8,9", "7"},
                         .messaggi = 6},
        // Formed west, east, south, north: south's groups come before north's.
        CasoAppartenenza{.nome = "sud_prima_di_nord_con_ogni_testo",
                         .ovest = C::Nessuna,
                         .est = C::Nessuna,
                         .sud = C::Corsie2A,
                         .nord = C::Corsie2B,
                         .marche = {{12, 7, 9}, {8, 10, 11}},
                         .segno = " ",
                         .gruppoDellaManovra = {-1, -1, -1, -1, -1, -1, -1, 0, 0, 1, 2, 3, 3},
                         .manovre = {{7, 9, 12}, {8, 10, 11}},
                         .gruppi = {{0, 1, 3}, {0, 2, 3}},
                         .nomi = {"7,9,12", "8,10,11"}},
        // Marks on rows 1 and 3: the phases are rows 1 and 2.
        CasoAppartenenza{.nome = "riga_vuota_in_mezzo",
                         .ovest = C::Corsia1,
                         .est = C::Corsia1,
                         .sud = C::Corsia1,
                         .nord = C::Corsia1,
                         .marche = {{1, 4}, {}, {7}},
                         .gruppoDellaManovra = {-1, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3},
                         .manovre = {{1, 4}, {}},
                         .gruppi = {{0, 1}, {}},
                         .nomi = {"1,4", ""}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- The outcome holds the numbers the report prints ---------------------------

std::vector<std::string> Campi(const std::string& riga) { return prova::Dividi(riga, "\t"); }

// The index of the line `riga`, which must be there.
size_t IndiceRiga(const TestoRisultati& testo, const std::string& riga) {
  // If the line is absent the expectation fails and the returned index is one past the last line.
  const auto i = std::find(testo.begin(), testo.end(), riga);
  EXPECT_NE(i, testo.end()) << riga;
  return static_cast<size_t>(i - testo.begin());
}

// The summary lines by their first field: "Ciclo.reale" → {"Ciclo.reale", "44", "[s]"}.
std::map<std::string, std::vector<std::string>> Riepilogo(const TestoRisultati& testo) {
  // Keyed by first field, so a later line with the same first field replaces an earlier one.
  std::map<std::string, std::vector<std::string>> righe;
  for (const std::string& riga : testo) {
    std::vector<std::string> campi = Campi(riga);
    righe[campi.front()] = std::move(campi);
  }
  return righe;
}

// The formatters the report uses: three decimals, two decimals and whole numbers.
std::string D3(double v) { return Formatta(v, 3); }
std::string D2(double v) { return Formatta(v, 2); }
std::string I(int64_t v) { return FormattaIntero(v); }

// Walks the report section by section. It checks each printed field against the value stored in
// the outcome, formatted the way the report formats it.
void ConfrontaConIlTesto(const DatiRete& rete, const EsitoComando& e) {
  const TestoRisultati& t = e.testo;
  const StatoFasatura& s = e.stato;
  const size_t L = s.gruppi.size();

  // Lane groups: right under the first header.
  ASSERT_GE(t.size(), L + 1);
  // Each group line has 13 fields: label, the factors of ElencoFattori in fields 1 to 9, FS, the
  // rounded flow and Gamma.
  for (size_t i = 0; i < L; ++i) {
    const GruppoCorsie& g = s.gruppi[i];
    const std::vector<std::string> campi = Campi(t[1 + i]);
    ASSERT_EQ(campi.size(), 13u) << t[1 + i];
    EXPECT_EQ(campi[0], g.etichetta);
    for (size_t f = 0; f < ElencoFattori.size(); ++f)
      EXPECT_EQ(campi[1 + f], D3(g.fattori.*ElencoFattori[f])) << NomiFattori[f];
    EXPECT_EQ(campi[10], I(g.FS));
    EXPECT_EQ(campi[11], I(Arrotonda(g.Q)));
    EXPECT_EQ(campi[12], D3(g.Gamma));
  }

  // Phases: under their header.
  const size_t fasi = IndiceRiga(t, "Fasi\tG.crit\tG.prop\tVE\tVE.gar\tVerde\tGiallo\tRosso") + 1;
  ASSERT_LE(fasi + s.fasi.size(), t.size());
  for (size_t k = 0; k < s.fasi.size(); ++k) {
    const Fase& f = s.fasi[k];
    EXPECT_EQ(Campi(t[fasi + k]),
              (std::vector<std::string>{f.nomi, D3(f.gammaCritico), D3(f.gammaProp), I(f.VE),
                                        I(f.VEgarantito), I(f.verde), I(f.giallo), I(f.rosso)}));
  }
  // A blank line closes the phase table.
  EXPECT_EQ(t[fasi + s.fasi.size()], "");

  auto riepilogo = Riepilogo(t);
  const ValoriCiclo& v = e.valori;
  EXPECT_EQ(riepilogo["Ciclo.minimo"],
            (std::vector<std::string>{"Ciclo.minimo", I(v.cicloMinimo), "[s]"}));
  EXPECT_EQ(riepilogo["Ciclo.base"],
            (std::vector<std::string>{"Ciclo.base", I(v.cicloBase), "[s]"}));
  EXPECT_EQ(riepilogo["Somma.VE"], (std::vector<std::string>{"Somma.VE", I(v.sommaVE), "[s]"}));
  EXPECT_EQ(riepilogo["Somma.G.crit"], (std::vector<std::string>{"Somma.G.crit", D3(v.S)}));
  EXPECT_EQ(riepilogo["AggiuntaVerde"],
            (std::vector<std::string>{"AggiuntaVerde", I(v.aggiuntaVerde), "[s]"}));
  EXPECT_EQ(riepilogo["Ciclo.reale"],
            (std::vector<std::string>{"Ciclo.reale", I(s.cicloReale), "[s]"}));
  // The saturation warning appears in the text exactly when Xc is at most the sum of critical
  // gammas.
  const bool saturo = std::find(t.begin(), t.end(), MessaggioSaturazione(v.Xc, v.S)) != t.end();
  EXPECT_EQ(saturo, v.Xc <= v.S);

  // Verification: under its header, one line per lane group.
  const size_t verifica = IndiceRiga(t, "Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS") + 1;
  ASSERT_EQ(e.verifica.righe.size(), L);
  ASSERT_LE(verifica + L, t.size());
  for (size_t i = 0; i < L; ++i) {
    const RigaVerifica& r = e.verifica.righe[i];
    // The d3 column repeats the network's d3 text as given, not a formatted number.
    EXPECT_EQ(Campi(t[verifica + i]),
              (std::vector<std::string>{s.gruppi[i].etichetta, D3(r.RV), I(r.capacita), D3(r.x),
                                        D2(r.d1), D2(r.d2), rete.d3, D2(r.d), std::string(r.LoS)}));
    EXPECT_EQ(r.LoS, LivelloDiServizio(r.d));
  }
  EXPECT_EQ(riepilogo["Ritardo.Medio"],
            (std::vector<std::string>{"Ritardo.Medio", D3(e.verifica.ritardoMedio), "[s]"}));
  EXPECT_EQ(riepilogo["LoS.Medio"],
            (std::vector<std::string>{"LoS.Medio", std::string(e.verifica.LoSMedio)}));
  // The report ends with the mean level of service.
  EXPECT_EQ(t.back(), "LoS.Medio\t" + std::string(e.verifica.LoSMedio));
}

TEST(EsitoComando, INumeriSonoQuelliDelTesto) {
  // A fixed seed makes the 300 networks the same on every run.
  GeneratoreReti generatore(2026);
  int saturi = 0;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("rete " + std::to_string(i));
    const DatiRete rete = generatore.Rete();
    const EsitoComando e = FasaStrevola(rete);
    ASSERT_TRUE(e.Completo()) << e.errore;
    saturi += e.valori.Xc <= e.valori.S;
    ConfrontaConIlTesto(rete, e);
  }
  // The generator reaches both sides of the saturation test.
  EXPECT_GT(saturi, 10);
  // Both bounds must hold so that saturated and unsaturated networks are both compared.
  EXPECT_LT(saturi, 290);
}

// GruppoXMassimo returns -1 with no rows. On a tie it returns the first maximum: 1.2 sits at rows
// 1 and 3, so the answer is 1 until row 3 rises to 1.25.
TEST(EsitoComando, GruppoXMassimoIlPrimoDeiMassimi) {
  EsitoComando e;
  EXPECT_EQ(e.GruppoXMassimo(), -1);
  for (double x : {0.5, 1.2, 0.3, 1.2}) {
    RigaVerifica riga;
    riga.x = x;
    e.verifica.righe.push_back(riga);
  }
  EXPECT_EQ(e.GruppoXMassimo(), 1);
  e.verifica.righe[3].x = 1.25;
  EXPECT_EQ(e.GruppoXMassimo(), 3);
}

}  // namespace
}  // namespace strevola
