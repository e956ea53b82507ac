#include "resoconti/controllo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "metodo/calcolo.h"
#include "metodo/comando.h"
#include "reteprova.h"

namespace strevola {
namespace {

using C = ConfigurazioneCorsie;
using prova::Cella;
using prova::LuogoParametro;
using prova::Marca;

// Every approach "3 corsie", every flow 100, west and east in phase 1,
// south and north in phase 2: a network the check has nothing to say about.
DatiRete ReteBase() {
  DatiRete r = prova::ReteNeutra();
  r.RiempiColonna(ColFlusso, "100");
  Marca(r, 1, {1, 2, 3, 4, 5, 6});
  Marca(r, 2, {7, 8, 9, 10, 11, 12});
  return r;
}

void Flussi(DatiRete& r, const std::string& flusso) { r.RiempiColonna(ColFlusso, flusso); }

struct CasoRilievo {
  std::string nome;
  std::function<void(DatiRete&)> modifica;
  std::string codice;
  std::string dove;
  bool atteso;       // raised, or not raised, at that place
  Luogo luogo = {};  // where a window selects it, when raised
};

void PrintTo(const CasoRilievo& c, std::ostream* os) { *os << c.nome; }

class UnCodice : public ::testing::TestWithParam<CasoRilievo> {};

TEST_P(UnCodice, SollevatoSoloNelSuoCaso) {
  const CasoRilievo& c = GetParam();
  DatiRete r = ReteBase();
  c.modifica(r);
  const std::vector<Rilievo> rilievi = ControlloDati(r);
  const auto trovato = std::find_if(rilievi.begin(), rilievi.end(), [&](const Rilievo& x) {
    return x.codice == c.codice && x.dove == c.dove;
  });
  std::string elenco;
  for (const Rilievo& x : rilievi) elenco += "\n  " + x.Riga();
  ASSERT_EQ(trovato != rilievi.end(), c.atteso) << elenco;
  if (!c.atteso) return;
  EXPECT_EQ(trovato->luogo, c.luogo);
  EXPECT_FALSE(trovato->testo.empty());
  EXPECT_EQ(trovato->testo.back(), '.') << "one whole sentence";
}

const CasoRilievo Casi[] = {
    // C01: flow but no phase.
    {"C01_manovra_con_flusso_fuori_fase", [](DatiRete& r) { r.tabellaFasi[0][5].clear(); },
     "C01", "manovra 5", true, Luogo::CellaFasi(1, 5)},
    {"C01_manovra_senza_flusso_fuori_fase",
     [](DatiRete& r) {
       r.tabellaFasi[0][5].clear();
       Cella(r, 5, ColFlusso, "0");
     },
     "C01", "manovra 5", false},
    {"C01_membro_non_segnato_di_un_gruppo_servito",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       r.tabellaFasi[0][2].clear();
     },
     "C01", "manovra 2", true, Luogo::CellaFasi(1, 2)},
    {"C01_segnata_solo_nella_riga_non_letta",
     [](DatiRete& r) {
       prova::TogliMarche(r);
       Marca(r, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
       Marca(r, 3, {12});
     },
     "C01", "manovra 12", true, Luogo::CellaFasi(1, 12)},
    // C02: a gap in the phase table.
    {"C02_riga_vuota_tra_righe_segnate",
     [](DatiRete& r) {
       prova::TogliMarche(r);
       Marca(r, 1, {1, 2, 3, 4, 5, 6});
       Marca(r, 3, {7, 8, 9, 10, 11, 12});
     },
     "C02", "fase 2", true, Luogo::CellaFasi(2, 0)},
    {"C02_righe_vuote_solo_in_fondo", [](DatiRete&) {}, "C02", "fase 3", false},
    // C03: an approach that forms nothing but is used.
    {"C03_approccio_senza_configurazione_usato", [](DatiRete& r) { r.corsieEst = C::Nessuna; },
     "C03", "approccio est", true, Luogo::Approccio(1)},
    {"C03_approccio_senza_configurazione_vuoto",
     [](DatiRete& r) {
       r.corsieEst = C::Nessuna;
       for (int m : {4, 5, 6}) Cella(r, m, ColFlusso, "0");
       for (int m : {4, 5, 6}) r.tabellaFasi[0][static_cast<size_t>(m)].clear();
     },
     "C03", "approccio est", false},
    // C04: a shared lane group of several lanes.
    {"C04_gruppo_condiviso_con_due_corsie",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsia1;
       Cella(r, 1, ColNumeroCorsie, "2");
     },
     "C04", "gruppo 1,2,3", true, Luogo::CellaDati(1, ColNumeroCorsie)},
    {"C04_gruppo_esclusivo_con_due_corsie", [](DatiRete& r) { Cella(r, 1, ColNumeroCorsie, "2"); },
     "C04", "gruppo 1", false},
    {"C04_due_corsie_sulla_riga_non_letta",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsia1;
       Cella(r, 2, ColNumeroCorsie, "2");
     },
     "C04", "gruppo 1,2,3", false},
    {"C04_non_nel_metodo_hcm2000",
     [](DatiRete& r) {
       r.metodo = MetodoCalcolo::Hcm2000;
       r.corsieOvest = C::Corsia1;
       Cella(r, 1, ColNumeroCorsie, "2");
     },
     "C04", "gruppo 1,2,3", false},
    // C08 in the HCM 2000 method: a phase against its own minimum.
    {"C08_minimo_della_fase_nel_metodo_hcm2000",
     [](DatiRete& r) {
       r.metodo = MetodoCalcolo::Hcm2000;
       r.verdeMinimoFase[0] = "60";
       r.giallo = "6";
       r.perditempo = "4";
     },
     "C08", "fase 1", true, LuogoParametro(&DatiRete::giallo)},
    {"C08_fase_sopra_il_suo_minimo_nel_metodo_hcm2000",
     [](DatiRete& r) {
       r.metodo = MetodoCalcolo::Hcm2000;
       r.verdeMinimoFase[0] = "60";
     },
     "C08", "fase 1", false},
    // C13: the strevola method counts one lane whatever N says.
    {"C13_gruppo_esclusivo_con_due_corsie",
     [](DatiRete& r) { Cella(r, 2, ColNumeroCorsie, "2"); }, "C13", "gruppo 2", true,
     Luogo::CellaDati(2, ColNumeroCorsie)},
    {"C13_gruppo_condiviso_con_una_corsia_e_mezza",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2B;
       Cella(r, 2, ColNumeroCorsie, "1.5");
     },
     "C13", "gruppo 2,3", true, Luogo::CellaDati(2, ColNumeroCorsie)},
    {"C13_una_corsia", [](DatiRete& r) { Cella(r, 2, ColNumeroCorsie, "1"); }, "C13", "gruppo 2",
     false},
    {"C13_non_nel_metodo_hcm2000",
     [](DatiRete& r) {
       r.metodo = MetodoCalcolo::Hcm2000;
       Cella(r, 2, ColNumeroCorsie, "2");
     },
     "C13", "gruppo 2", false},
    // C14: one shared lane, two signals.
    {"C14_svolta_condivisa_in_un_altra_fase",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsia1;
       r.tabellaFasi[0][1].clear();
       Marca(r, 2, {1});
     },
     "C14", "gruppo 1,2,3", true, Luogo::CellaFasi(1, 2)},
    {"C14_anche_nel_metodo_hcm2000",
     [](DatiRete& r) {
       r.metodo = MetodoCalcolo::Hcm2000;
       r.corsieSud = C::Corsie2A;
       Marca(r, 1, {7});
     },
     "C14", "gruppo 7,8", true, Luogo::CellaFasi(1, 7)},
    {"C14_gruppo_condiviso_nelle_stesse_fasi",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsia1;
       Marca(r, 2, {1, 2, 3});
     },
     "C14", "gruppo 1,2,3", false},
    {"C14_gruppi_esclusivi_in_fasi_diverse",
     [](DatiRete& r) {
       r.tabellaFasi[0][1].clear();
       Marca(r, 2, {1});
     },
     "C14", "gruppo 1", false},
    {"C14_membro_senza_fase_e_di_C01",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsia1;
       r.tabellaFasi[0][1].clear();
     },
     "C14", "gruppo 1,2,3", false},
    // C05: a member's row differs from the lead's.
    {"C05_pendenza_del_membro_diversa",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2B;
       Cella(r, 3, ColPendenza, "2");
     },
     "C05", "manovra 3", true, Luogo::CellaDati(3, ColPendenza)},
    {"C05_stesso_valore_scritto_diverso",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2B;
       Cella(r, 3, ColPendenza, "0.0");
       Cella(r, 3, ColTipoArea, "");
     },
     "C05", "manovra 3", false},
    {"C05_parcheggio_0_e_0.0_non_sono_uguali",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       Cella(r, 2, ColParcheggi, "0.0");
     },
     "C05", "manovra 2", true, Luogo::CellaDati(2, ColParcheggi)},
    {"C05_cda_solo_sul_membro",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       Cella(r, 2, ColTipoArea, "cda");
     },
     "C05", "manovra 2", true, Luogo::CellaDati(2, ColTipoArea)},
    {"C05_testo_non_numerico_sul_membro_non_letto",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       Cella(r, 2, ColLarghezza, "3,5");
     },
     "C05", "manovra 2", false},
    // C06: the critical ratios against Xc and against 1.
    {"C06_somma_sopra_Xc", [](DatiRete& r) { Flussi(r, "800"); }, "C06", "parametro Xc", true,
     LuogoParametro(&DatiRete::xc)},
    {"C06_somma_sotto_Xc", [](DatiRete&) {}, "C06", "parametro Xc", false},
    {"C06_somma_almeno_1", [](DatiRete& r) { Flussi(r, "1000"); }, "C06", "fasi", true},
    {"C06_somma_sopra_Xc_ma_sotto_1", [](DatiRete& r) { Flussi(r, "800"); }, "C06", "fasi", false},
    // C07: a long cycle.
    {"C07_ciclo_oltre_150", [](DatiRete& r) { Flussi(r, "650"); }, "C07", "ciclo", true},
    {"C07_ciclo_breve", [](DatiRete& r) { Flussi(r, "500"); }, "C07", "ciclo", false},
    // C08: a displayed green below the minimum.
    {"C08_giallo_oltre_il_perditempo", [](DatiRete& r) { r.giallo = "6"; }, "C08", "fase 1", true,
     LuogoParametro(&DatiRete::giallo)},
    {"C08_verde_minimo_con_decimali",
     [](DatiRete& r) { r.verdeMinimo = "7.4"; }, "C08", "fase 1", true,
     LuogoParametro(&DatiRete::verdeMinimo)},
    {"C08_giallo_uguale_al_perditempo", [](DatiRete&) {}, "C08", "fase 1", false},
    // C09: oversaturated lane groups.
    {"C09_gruppo_sovrasaturo", [](DatiRete& r) { Flussi(r, "1000"); }, "C09", "gruppo 1", true,
     Luogo::CellaDati(1, ColFlusso)},
    {"C09_gruppo_sotto_la_capacita", [](DatiRete&) {}, "C09", "gruppo 1", false},
    // C10: implausible values, on cells a run reads and on parameters.
    {"C10_flusso_negativo", [](DatiRete& r) { Cella(r, 4, ColFlusso, "-50"); }, "C10",
     "manovra 4", true, Luogo::CellaDati(4, ColFlusso)},
    {"C10_pesanti_oltre_100", [](DatiRete& r) { Cella(r, 3, ColVeicoliPesanti, "120"); }, "C10",
     "manovra 3", true, Luogo::CellaDati(3, ColVeicoliPesanti)},
    {"C10_corsia_larga_5_m", [](DatiRete& r) { Cella(r, 2, ColLarghezza, "5"); }, "C10",
     "manovra 2", true, Luogo::CellaDati(2, ColLarghezza)},
    {"C10_corsia_larga_4.8_m", [](DatiRete& r) { Cella(r, 2, ColLarghezza, "4.8"); }, "C10",
     "manovra 2", false},
    {"C10_pendenza_12", [](DatiRete& r) { Cella(r, 1, ColPendenza, "12"); }, "C10", "manovra 1",
     true, Luogo::CellaDati(1, ColPendenza)},
    {"C10_larghezza_fuori_sul_membro_non_letta",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       Cella(r, 2, ColLarghezza, "5");
     },
     "C10", "manovra 2", false},
    {"C10_flusso_negativo_su_approccio_senza_gruppi",
     [](DatiRete& r) {
       r.corsieEst = C::Nessuna;
       Cella(r, 4, ColFlusso, "-50");
     },
     "C10", "manovra 4", false},
    {"C10_Xc_0.3", [](DatiRete& r) { r.xc = "0.3"; }, "C10", "parametro Xc", true,
     LuogoParametro(&DatiRete::xc)},
    {"C10_Xc_1", [](DatiRete& r) { r.xc = "1"; }, "C10", "parametro Xc", false},
    {"C10_FSo_3000", [](DatiRete& r) { r.fso = "3000"; }, "C10", "parametro FSo", true,
     LuogoParametro(&DatiRete::fso)},
    {"C10_T_0", [](DatiRete& r) { r.periodoAnalisi = "0"; }, "C10", "parametro T", true,
     LuogoParametro(&DatiRete::periodoAnalisi)},
    {"C10_giallo_2", [](DatiRete& r) { r.giallo = "2"; }, "C10", "parametro Giallo", true,
     LuogoParametro(&DatiRete::giallo)},
    {"C10_giallo_3", [](DatiRete& r) { r.giallo = "3"; }, "C10", "parametro Giallo", false},
    // C11: results that are not numbers.
    {"C11_N_corsie_0.0", [](DatiRete& r) { Cella(r, 1, ColNumeroCorsie, "0.0"); }, "C11",
     "gruppo 1", true, Luogo::CellaDati(1, ColNumeroCorsie)},
    {"C11_gruppo_con_flusso_senza_fase", [](DatiRete& r) { r.tabellaFasi[0][5].clear(); }, "C11",
     "gruppo 5", true, Luogo::CellaFasi(1, 5)},
    {"C11_ritardo_medio_NAN", [](DatiRete& r) { r.tabellaFasi[0][5].clear(); }, "C11",
     "intersezione", true},
    {"C11_T_0", [](DatiRete& r) { r.periodoAnalisi = "0"; }, "C11", "gruppo 1", true,
     LuogoParametro(&DatiRete::periodoAnalisi)},
    {"C11_fasi_senza_flusso", [](DatiRete& r) { Flussi(r, "0"); }, "C11", "fasi", true},
    {"C11_tutto_numeri", [](DatiRete&) {}, "C11", "intersezione", false},
    // C12: empty cells the run reads.
    {"C12_flusso_vuoto", [](DatiRete& r) { Cella(r, 4, ColFlusso, ""); }, "C12", "manovra 4", true,
     Luogo::CellaDati(4, ColFlusso)},
    {"C12_flusso_vuoto_su_approccio_senza_gruppi",
     [](DatiRete& r) {
       r.corsieEst = C::Nessuna;
       Cella(r, 4, ColFlusso, "");
     },
     "C12", "manovra 4", false},
    {"C12_larghezza_di_spazi_sulla_capofila", [](DatiRete& r) { Cella(r, 2, ColLarghezza, "  "); },
     "C12", "manovra 2", true, Luogo::CellaDati(2, ColLarghezza)},
    {"C12_larghezza_vuota_sul_membro",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       Cella(r, 2, ColLarghezza, "");
     },
     "C12", "manovra 2", false},
    {"C12_N_corsie_vuoto_letto_come_1", [](DatiRete& r) { Cella(r, 2, ColNumeroCorsie, ""); },
     "C12", "manovra 2", true, Luogo::CellaDati(2, ColNumeroCorsie)},
    {"C12_d3_vuoto_con_flussi", [](DatiRete& r) { r.d3 = ""; }, "C12", "parametro d3", true,
     LuogoParametro(&DatiRete::d3)},
    {"C12_d3_vuoto_senza_flussi",
     [](DatiRete& r) {
       Flussi(r, "0");
       r.d3 = "";
     },
     "C12", "parametro d3", false},
    {"C12_giallo_vuoto_senza_fasi",
     [](DatiRete& r) {
       prova::TogliMarche(r);
       r.giallo = "";
     },
     "C12", "parametro Giallo", false},
    // C16: a count that is not whole, most likely a thousands mark read as a point.
    {"C16_flusso_1_2", [](DatiRete& r) { Cella(r, 4, ColFlusso, "1.2"); }, "C16", "manovra 4",
     true, Luogo::CellaDati(4, ColFlusso)},
    {"C16_corsie_frazionarie", [](DatiRete& r) { Cella(r, 8, ColNumeroCorsie, "1.5"); }, "C16",
     "manovra 8", true, Luogo::CellaDati(8, ColNumeroCorsie)},
    {"C16_parcheggi_frazionari", [](DatiRete& r) { Cella(r, 2, ColParcheggi, "0.5"); }, "C16",
     "manovra 2", true, Luogo::CellaDati(2, ColParcheggi)},
    {"C16_bus_frazionari", [](DatiRete& r) { Cella(r, 12, ColFermateBus, "2.25"); }, "C16",
     "manovra 12", true, Luogo::CellaDati(12, ColFermateBus)},
    {"C16_flusso_intero_col_punto", [](DatiRete& r) { Cella(r, 4, ColFlusso, "1200.0"); }, "C16",
     "manovra 4", false},
    {"C16_larghezza_frazionaria_non_e_un_conteggio",
     [](DatiRete& r) { Cella(r, 4, ColLarghezza, "3.5"); }, "C16", "manovra 4", false},
    // C20: a left turn in the opposing through's phase, computed as protected.
    {"C20_sinistra_nella_fase_della_diritta_opposta", [](DatiRete&) {}, "C20", "manovra 1", true,
     Luogo::CellaFasi(1, 1)},
    {"C20_solo_nel_metodo_strevola", [](DatiRete& r) { r.metodo = MetodoCalcolo::Hcm2000; },
     "C20", "manovra 1", false},
    {"C20_sinistra_in_una_fase_sua",
     [](DatiRete& r) {
       r.tabellaFasi[0][1].clear();
       Marca(r, 3, {1});
     },
     "C20", "manovra 1", false},
    {"C20_sinistra_senza_flusso", [](DatiRete& r) { Cella(r, 1, ColFlusso, "0"); }, "C20",
     "manovra 1", false},
    {"C20_sinistra_senza_flusso_in_corsia_condivisa",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsia1;
       Cella(r, 1, ColFlusso, "0");
     },
     "C20", "manovra 1", true, Luogo::CellaFasi(1, 1)},
    {"C20_anche_senza_flusso_opposto",
     [](DatiRete& r) {
       Cella(r, 5, ColFlusso, "0");
       Cella(r, 6, ColFlusso, "0");
     },
     "C20", "manovra 1", true, Luogo::CellaFasi(1, 1)},
    {"C20_solo_la_destra_opposta_ha_flusso", [](DatiRete& r) { Cella(r, 5, ColFlusso, "0"); },
     "C20", "manovra 1", true, Luogo::CellaFasi(1, 1)},
    {"C20_anche_in_un_gruppo_condiviso", [](DatiRete& r) { r.corsieSud = C::Corsie2A; }, "C20",
     "manovra 7", true, Luogo::CellaFasi(2, 7)},
    {"C20_approccio_senza_corsie_e_di_C03", [](DatiRete& r) { r.corsieOvest = C::Nessuna; },
     "C20", "manovra 1", false},
    // C21: a lane group served by several phases gets the last one's green.
    {"C21_gruppo_in_due_fasi", [](DatiRete& r) { Marca(r, 2, {2}); }, "C21", "gruppo 2", true,
     Luogo::CellaFasi(2, 2)},
    {"C21_solo_nel_metodo_strevola",
     [](DatiRete& r) {
       Marca(r, 2, {2});
       r.metodo = MetodoCalcolo::Hcm2000;
     },
     "C21", "gruppo 2", false},
    {"C21_gruppo_senza_flusso",
     [](DatiRete& r) {
       Marca(r, 2, {2});
       Cella(r, 2, ColFlusso, "0");
     },
     "C21", "gruppo 2", false},
    {"C21_membri_di_un_condiviso_in_fasi_diverse",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       Marca(r, 2, {1});
     },
     "C21", "gruppo 1,2", true, Luogo::CellaFasi(2, 1)},
    {"C21_una_fase_sola", [](DatiRete&) {}, "C21", "gruppo 2", false},
};

INSTANTIATE_TEST_SUITE_P(Controllo, UnCodice, ::testing::ValuesIn(Casi),
                         [](const auto& info) { return prova::NomeTest(info.param.nome); });

// West and east share a phase, so do south and north: each left turn runs
// against its opposing through, which the strevola method computes as
// protected (C20). Nothing else is said about it.
TEST(ControlloDati, ReteBaseSoloSvolteNellaFaseDellaDirittaOpposta) {
  std::vector<std::string> righe;
  for (const Rilievo& r : ControlloDati(ReteBase())) righe.push_back(r.codice + " " + r.dove);
  EXPECT_EQ(righe, (std::vector<std::string>{"C20 manovra 1", "C20 manovra 4", "C20 manovra 7",
                                             "C20 manovra 10"}));
  DatiRete hcm = ReteBase();
  hcm.metodo = MetodoCalcolo::Hcm2000;
  for (const Rilievo& r : ControlloDati(hcm)) ADD_FAILURE() << r.Riga();
}

// The sentences name the opposing flow and the phases, and point at the
// hcm2000 method.
TEST(ControlloDati, C20EC21NominanoFlussoOppostoEFasi) {
  DatiRete r = ReteBase();
  Cella(r, 5, ColFlusso, "800");
  Cella(r, 6, ColFlusso, "150");
  Marca(r, 2, {1, 5});
  std::vector<std::string> righe;
  for (const Rilievo& x : ControlloDati(r))
    if (x.codice == "C21" || x.dove == "manovra 1") righe.push_back(x.Riga());
  EXPECT_EQ(righe,
            (std::vector<std::string>{
                "C20 manovra 1: svolta a sinistra nella fase della diritta opposta calcolata come "
                "protetta (fasi 1 e 2, con la diritta opposta 5; flusso opposto 950 v/h dalle "
                "manovre "
                "5 e 6): il metodo strevola non riduce il flusso di saturazione della svolta per il "
                "flusso opposto, quindi capacità e ritardi sono quelli di una svolta protetta; per "
                "calcolarla come permessa scegliere il metodo hcm2000.",
                "C21 gruppo 1: gruppo servito da più fasi: conta il verde dell'ultima (fasi 1 e "
                "2): il metodo strevola dà al gruppo il solo verde della fase 2 e ignora quello "
                "delle altre, quindi la sua capacità risulta minore e il suo ritardo maggiore del "
                "vero; il metodo hcm2000 dà un verde unico attraverso fasi consecutive.",
                "C21 gruppo 5: gruppo servito da più fasi: conta il verde dell'ultima (fasi 1 e "
                "2): il metodo strevola dà al gruppo il solo verde della fase 2 e ignora quello "
                "delle altre, quindi la sua capacità risulta minore e il suo ritardo maggiore del "
                "vero; il metodo hcm2000 dà un verde unico attraverso fasi consecutive."}));
}

TEST(ControlloDati, C16NominaLaLetturaProbabile) {
  DatiRete r = ReteBase();
  Cella(r, 10, ColFlusso, "1.2");
  Cella(r, 11, ColFlusso, "12.75");
  Cella(r, 12, ColFlusso, "0.5");
  std::vector<std::string> righe;
  for (const Rilievo& x : ControlloDati(r))
    if (x.codice == "C16") righe.push_back(x.Riga());
  EXPECT_EQ(righe, (std::vector<std::string>{
                       "C16 manovra 10: La cella Flusso della manovra 10 vale 1.2, che non è un "
                       "numero intero: se era 1.200 con il punto delle migliaia, scrivere 1200 "
                       "senza punto.",
                       "C16 manovra 11: La cella Flusso della manovra 11 vale 12.75, che non è un "
                       "numero intero: se era 12.750 con il punto delle migliaia, scrivere 12750 "
                       "senza punto.",
                       "C16 manovra 12: La cella Flusso della manovra 12 vale 0.5, che non è un "
                       "numero intero: un conteggio è intero, controllare il dato."}));
}

TEST(ControlloDati, RigaComeLaStampaLaRigaDiComando) {
  DatiRete r = ReteBase();
  r.corsieOvest = C::Corsia1;
  Cella(r, 1, ColNumeroCorsie, "3");
  const std::vector<Rilievo> rilievi = ControlloDati(r);
  ASSERT_EQ(rilievi.size(), 6u);  // then the base network's four C20
  EXPECT_EQ(rilievi[0].Riga().rfind("C04 gruppo 1,2,3: Il gruppo condiviso ha N corsie = 3 ", 0),
            0u)
      << rilievi[0].Riga();
  EXPECT_EQ(rilievi[1].Riga().rfind("C13 gruppo 1,2,3: Il gruppo ha N corsie = 3 (manovra 1)", 0),
            0u)
      << rilievi[1].Riga();
}

TEST(ControlloDati, InOrdineDiCodiceEPoiDiLuogo) {
  DatiRete r = ReteBase();
  Cella(r, 9, ColVeicoliPesanti, "150");
  Cella(r, 2, ColLarghezza, "9");
  r.giallo = "2";
  r.tabellaFasi[1][11].clear();
  r.tabellaFasi[0][4].clear();
  std::vector<std::string> righe;
  for (const Rilievo& x : ControlloDati(r)) righe.push_back(x.codice + " " + x.dove);
  EXPECT_EQ(righe, (std::vector<std::string>{"C01 manovra 4", "C01 manovra 11", "C10 manovra 2",
                                             "C10 manovra 9", "C10 parametro Giallo",
                                             "C11 gruppo 4", "C11 gruppo 11", "C11 intersezione",
                                             "C20 manovra 1", "C20 manovra 10"}));
}

// An error stops the run, yet the checks on the data still report; those on
// results it never reached stay silent.
TEST(ControlloDati, DopoUnErroreSoloIDati) {
  DatiRete r = ReteBase();
  Flussi(r, "1000");  // oversaturated, had the run got that far
  Cella(r, 4, ColFlusso, "");
  const EsitoComando e = FasaStrevola(r);
  ASSERT_EQ(e.tappa, Tappa::Nessuna);
  std::vector<std::string> righe;
  for (const Rilievo& x : ControlloDati(r, e)) righe.push_back(x.codice + " " + x.dove);
  EXPECT_EQ(righe, (std::vector<std::string>{"C12 manovra 4", "C20 manovra 1", "C20 manovra 7",
                                             "C20 manovra 10"}));
}

// Blanking one cell or parameter at a time in networks whose every text is a
// number: the check names it exactly when a run reads it, that is when the
// run stops there.
TEST(ControlloDati, LaCellaVuotaSegnalataSeEsoloSeIlCalcoloLaLegge) {
  prova::GeneratoreReti generatore(1212);
  int lette = 0, nonLette = 0;
  for (int n = 0; n < 40; ++n) {
    const DatiRete base = generatore.Rete();
    std::vector<std::pair<Luogo, std::function<std::string&(DatiRete&)>>> posti;
    for (int m = 1; m <= NumManovre; ++m)
      for (int c = ColFlusso; c < NumColonneDati; ++c)
        if (ColonneDati[static_cast<size_t>(c)].numerica)
          posti.push_back(
              {Luogo::CellaDati(m, c), [m, c](DatiRete& r) -> std::string& {
                 return r.tabellaDati[static_cast<size_t>(m - 1)][static_cast<size_t>(c)];
               }});
    for (size_t p = 0; p < Parametri.size(); ++p)
      posti.push_back({Luogo::Parametro(static_cast<int>(p)),
                       [p](DatiRete& r) -> std::string& { return r.*Parametri[p].campo; }});
    for (auto& [luogo, cella] : posti) {
      DatiRete r = base;
      cella(r) = " ";  // an empty "N corsie" reads as 1; a blank one does not
      const EsitoComando e = FasaStrevola(r);
      const bool letta = !e.errore.empty() && e.luogoErrore == luogo;
      const std::vector<Rilievo> rilievi = ControlloDati(r, e);
      const bool segnalata = std::any_of(rilievi.begin(), rilievi.end(), [&](const Rilievo& x) {
        return x.codice == "C12" && x.luogo == luogo;
      });
      EXPECT_EQ(segnalata, letta) << "rete " << n << ", " << DescriviLuogo(luogo);
      (letta ? lette : nonLette)++;
    }
  }
  EXPECT_GT(lette, 1000);
  EXPECT_GT(nonLette, 500);
}

}  // namespace
}  // namespace strevola
