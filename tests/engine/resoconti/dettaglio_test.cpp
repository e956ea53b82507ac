#include "resoconti/dettaglio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "metodo/comando.h"
#include "reteprova.h"

namespace strevola {
namespace {

using C = ConfigurazioneCorsie;
using prova::Cella;
using prova::Marca;

// ---- Single rows, as an engineer would check them by hand -----------------------

// Only the west approach, "3 corsie", flows 100, 200, 300, all three in
// phase 1; east in phase 2 so that the cycle has two phases.
DatiRete ReteOvest() {
  DatiRete r = prova::ReteNeutra();
  r.corsieSud = r.corsieNord = C::Nessuna;
  Cella(r, 1, ColFlusso, "100");
  Cella(r, 2, ColFlusso, "200");
  Cella(r, 3, ColFlusso, "300");
  Cella(r, 5, ColFlusso, "250");
  Marca(r, 1, {1, 2, 3});
  Marca(r, 2, {4, 5, 6});
  return r;
}

struct RigaAttesa {
  std::string nome;
  std::function<void(DatiRete&)> modifica;
  std::string sezione;      // the section's title starts with this
  std::string descrizione;  // the row's description
  std::string formula, sostituzione, valore;
};

void PrintTo(const RigaAttesa& c, std::ostream* os) { *os << c.nome; }

const SezioneDettaglio* Sezione(const DettaglioCalcolo& d, const std::string& inizio) {
  for (const SezioneDettaglio& s : d)
    if (s.titolo.rfind(inizio, 0) == 0) return &s;
  return nullptr;
}

class UnaRiga : public ::testing::TestWithParam<RigaAttesa> {};

TEST_P(UnaRiga, FormulaNumeriEValore) {
  const RigaAttesa& c = GetParam();
  DatiRete r = ReteOvest();
  c.modifica(r);
  const DettaglioCalcolo d = Dettaglio(r, FasaStrevola(r));
  const SezioneDettaglio* s = Sezione(d, c.sezione);
  ASSERT_NE(s, nullptr) << c.sezione;
  const auto riga = std::find_if(s->righe.begin(), s->righe.end(), [&](const RigaDettaglio& x) {
    return x.descrizione == c.descrizione;
  });
  ASSERT_NE(riga, s->righe.end()) << c.descrizione;
  EXPECT_EQ(riga->formula, c.formula);
  EXPECT_EQ(riga->sostituzione, c.sostituzione);
  EXPECT_EQ(riga->valore, c.valore);
}

const RigaAttesa Righe[] = {
    {"larghezza_3.5", [](DatiRete& r) { Cella(r, 2, ColLarghezza, "3.5"); }, "Gruppo 2 —",
     "Fattore larghezza corsia", "Fb = (W − 3.6) / 9 + 1", "(3.5 − 3.6) / 9 + 1", "0.989"},
    {"larghezza_4.5_prima_del_limite", [](DatiRete& r) { Cella(r, 2, ColLarghezza, "4.5"); },
     "Gruppo 2 —", "Fattore larghezza corsia", "Fb = (W − 3.6) / 9 + 1", "(4.5 − 3.6) / 9 + 1",
     "1.100"},
    {"larghezza_4.5_limitata_a_1", [](DatiRete& r) { Cella(r, 2, ColLarghezza, "4.5"); },
     "Gruppo 2 —", "Fattore larghezza corsia limitato", "Fb ≤ 1", "", "1.000"},
    {"pendenza_negativa_tra_parentesi", [](DatiRete& r) { Cella(r, 2, ColPendenza, " -4 "); },
     "Gruppo 2 —", "Fattore pendenza", "Fi = 1 − G / 200", "1 − (-4) / 200", "1.020"},
    {"parcheggio_testo_0", [](DatiRete&) {}, "Gruppo 1 —", "Fattore parcheggio",
     "Fp = 1 con N parc. \"0\"", "", "1.000"},
    {"parcheggio_0.0_passa_per_la_formula", [](DatiRete& r) { Cella(r, 1, ColParcheggi, "0.0"); },
     "Gruppo 1 —", "Fattore parcheggio", "Fp = (N − Nm × 18 / 3600 − 0.1) / N",
     "(1 − 0.0 × 18 / 3600 − 0.1) / 1", "0.900"},
    {"N_corsie_vuoto_letto_1", [](DatiRete& r) { Cella(r, 1, ColNumeroCorsie, ""); }, "Gruppo 1 —",
     "Numero di corsie", "N", "N corsie, manovra 1 (vuota o \"0\": letta 1)", "1"},
    {"una_corsia_utilizzo",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsia1;
       Cella(r, 1, ColNumeroCorsie, "2");
       Cella(r, 2, ColFlusso, "400");
     },
     "Gruppo 1,2,3 —", "Fattore utilizzo corsie", "Fu = S / (N × M)", "800 / (2 × 400)", "1.000"},
    {"una_corsia_svolta_a_destra",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsia1;
       Cella(r, 3, ColFlusso, "100");
       Cella(r, 2, ColFlusso, "400");
     },
     "Gruppo 1,2,3 —", "Fattore svolta a destra", "Fd = 1 − (Q_R / S) × 0.15",
     "1 − (100 / 600) × 0.15", "0.975"},
    {"una_corsia_svolta_a_sinistra",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsia1;
       Cella(r, 3, ColFlusso, "100");
       Cella(r, 2, ColFlusso, "400");
     },
     "Gruppo 1,2,3 —", "Fattore svolta a sinistra", "Fs = 1 / ((Q_L / S) × 0.05 + 1)",
     "1 / ((100 / 600) × 0.05 + 1)", "0.992"},
    {"flussi_nulli_utilizzo_0",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       Cella(r, 1, ColFlusso, "0");
       Cella(r, 2, ColFlusso, "0");
     },
     "Gruppo 1,2 —", "Fattore utilizzo corsie", "Fu = 0 con M ≤ 0", "M = 0", "0.000"},
    {"flussi_nulli_utilizzo_portato_a_0.05",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       Cella(r, 1, ColFlusso, "0");
       Cella(r, 2, ColFlusso, "0");
     },
     "Gruppo 1,2 —", "Fattore utilizzo corsie limitato", "Fu ≥ 0.05", "", "0.050"},
    {"flusso_del_gruppo_condiviso", [](DatiRete& r) { r.corsieOvest = C::Corsie2A; },
     "Gruppo 1,2 —", "Flusso del gruppo", "Q = S = Q_L + Q_T", "100 + 200", "300"},
    {"flusso_di_saturazione", [](DatiRete&) {}, "Gruppo 1 —", "Flusso di saturazione",
     "FS = FSo × Fb × Fi × Ftp × Fp × Fbus × Fa × Fu × Fd × Fs, arrotondato (0 se non è un "
     "numero)",
     "1900 × 1 × 1 × 1 × 1 × 1 × 1 × 1 × 1 × 0.95", "1805"},
    {"gamma", [](DatiRete&) {}, "Gruppo 3 —", "Rapporto di flusso", "Gamma = Q / FS", "300 / 1615",
     "0.186"},
    {"gruppo_critico_il_gamma_piu_alto", [](DatiRete&) {}, "Fase 1", "Gruppo critico",
     "il Gamma più alto fra i gruppi della fase", "max(0.055, 0.105, 0.186)", "3"},
    {"gruppo_critico_nessuno_con_gamma_0", [](DatiRete& r) { Cella(r, 5, ColFlusso, "0"); },
     "Fase 2", "Gruppo critico", "il Gamma più alto fra i gruppi della fase", "ogni Gamma è 0",
     "nessuno"},
    {"ciclo_minimo", [](DatiRete&) {}, "Ciclo", "Ciclo minimo",
     "Ciclo.minimo = n × (P + TR) / (1 − S), arrotondato", "2 × (4 + 3) / (1 − 0.317)", "21"},
    {"aggiunta_verde_per_ogni_fase", [](DatiRete&) {}, "Verdi", "Aggiunta verde",
     "AggiuntaVerde = V Min − VE minimo, arrotondato, se V Min > VE minimo; altrimenti 0", "7 − 3",
     "4"},
    {"saturazione_superata", [](DatiRete&) {}, "Ciclo", "Controllo di saturazione", "Xc > S",
     "0.85 > 0.317", "superato"},
    {"saturazione_con_il_messaggio", [](DatiRete& r) { r.xc = "0.3"; }, "Ciclo",
     "Controllo di saturazione", "Xc > S", "0.3 ≤ 0.317",
     "non superato: PROBLEMA : Xc (0.300) < Somma.GammaCritici provare ad aumentare il valore di "
     "Xc (0.717)"},
    {"livello_di_servizio_e_soglia", [](DatiRete&) {}, "Verifica del gruppo 3",
     "Livello di servizio",
     "A ≤ 10 s < B ≤ 20 s < C ≤ 35 s < D ≤ 55 s < E ≤ 80 s < F; \"-\" con d = 0",
     "10 < 14.892 ≤ 20", "B"},
    {"livello_di_servizio_senza_flusso", [](DatiRete&) {}, "Verifica del gruppo 4",
     "Livello di servizio",
     "A ≤ 10 s < B ≤ 20 s < C ≤ 35 s < D ≤ 55 s < E ≤ 80 s < F; \"-\" con d = 0", "d = 0", "-"},
    {"rapporto_di_verde_dall_ultima_fase",
     [](DatiRete& r) {
       r.corsieOvest = C::Corsie2A;
       r.tabellaFasi[0][2].clear();
       Marca(r, 2, {2});
     },
     "Verifica del gruppo 1,2", "Rapporto di verde",
     "RV = (Verde + Giallo − P) / C, dall'ultima fase che serve il gruppo",
     "fase 2: (7 + 4 − 4) / 28", "0.250"},
    {"approccio_senza_configurazione", [](DatiRete&) {}, "Gruppi di corsie", "Approccio sud",
     "configurazione", "manovre 7, 8, 9 senza gruppo: le loro celle non sono lette", "nessuna"},
    {"capofila_di_un_gruppo_di_tre", [](DatiRete& r) { r.corsieOvest = C::Corsia1; },
     "Gruppi di corsie", "Gruppo 1,2,3", "sinistra, diritto e destra condivisi",
     "dati dalla riga della manovra 1; dalle manovre 2 e 3 solo il flusso", "capofila 1"},
};

INSTANTIATE_TEST_SUITE_P(Dettaglio, UnaRiga, ::testing::ValuesIn(Righe),
                         [](const auto& info) { return prova::NomeTest(info.param.nome); });

TEST(Dettaglio, CalcoloInterrottoDiceErroreELuogo) {
  DatiRete r = ReteOvest();
  Cella(r, 2, ColLarghezza, "3,5");
  const DettaglioCalcolo d = Dettaglio(r, FasaStrevola(r));
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d.front().titolo, "Dati della rete");
  EXPECT_EQ(d.back().titolo, "Calcolo interrotto");
  ASSERT_EQ(d.back().righe.size(), 1u);
  EXPECT_EQ(d.back().righe[0].sostituzione, "Cella L corsie, manovra 2");
  EXPECT_EQ(d.back().righe[0].valore, "'3,5' is not a valid floating point value");
  EXPECT_EQ(Sezione(d, "Gruppo 1 —"), nullptr);
}

TEST(Dettaglio, VerificaInterrottaTieneIlCiclo) {
  DatiRete r = ReteOvest();
  r.periodoAnalisi = "x";
  const DettaglioCalcolo d = Dettaglio(r, FasaStrevola(r));
  EXPECT_NE(Sezione(d, "Verdi"), nullptr);
  EXPECT_EQ(Sezione(d, "Verifica del gruppo"), nullptr);
  EXPECT_EQ(d.back().titolo, "Calcolo interrotto");
}

TEST(Dettaglio, InTestoTitoloERigheSeparateDaTabulazioni) {
  const DettaglioCalcolo d = {
      {"Uno", {{"a", "b", "c", "d", "e"}, {"Nome", "", "", "Città", ""}}},
      {"Due", {{"x = 1", "", "", "1", "s"}}},
  };
  EXPECT_EQ(DettaglioInTesto(d), "Uno\na\tb\tc\td\te\nNome\t\t\tCittà\t\n\nDue\nx = 1\t\t\t1\ts\n");
  EXPECT_EQ(DettaglioInTesto({}), "");
}

// ---- Every value the report prints, the same ------------------------------------

std::string Chiave(const std::string& campo, int gruppo, int fase) {
  return campo + " g" + std::to_string(gruppo) + " f" + std::to_string(fase);
}

// Every number of the results text by its column or label and its lane
// group or phase, read from the text itself (the hcm2000 method's text ends
// with its "Metodo" line).
std::map<std::string, std::string> CampiDelTesto(const EsitoComando& e) {
  std::map<std::string, std::string> campi;
  const TestoRisultati& t = e.testo;
  const size_t L = e.stato.gruppi.size();
  const std::vector<std::string> colonneGruppi = {"Fb", "Fi", "Ftp", "Fp", "Fbus", "Fa",
                                                  "Fu", "Fd", "Fs",  "FS", "Q",    "Gamma"};
  for (size_t i = 0; i < L; ++i) {
    const std::vector<std::string> f = prova::Dividi(t[1 + i], "\t");
    for (size_t c = 0; c < colonneGruppi.size(); ++c)
      campi[Chiave(colonneGruppi[c], static_cast<int>(i), -1)] = f[c + 1];
  }
  const auto inizio = [&](const std::string& riga) {
    return static_cast<size_t>(std::find(t.begin(), t.end(), riga) - t.begin()) + 1;
  };
  const size_t fasi = inizio("Fasi\tG.crit\tG.prop\tVE\tVE.gar\tVerde\tGiallo\tRosso");
  const std::vector<std::string> colonneFasi = {"G.crit", "G.prop", "VE",   "VE.gar",
                                                "Verde",  "Giallo", "Rosso"};
  for (size_t k = 0; k < e.stato.fasi.size(); ++k) {
    const std::vector<std::string> f = prova::Dividi(t[fasi + k], "\t");
    for (size_t c = 0; c < colonneFasi.size(); ++c)
      campi[Chiave(colonneFasi[c], -1, static_cast<int>(k))] = f[c + 1];
  }
  const size_t verifica = inizio("Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS");
  const std::vector<std::string> colonneVerifica = {"RV", "capac.", "x", "d1",
                                                    "d2", "d3",     "d", "LoS"};
  for (size_t i = 0; i < L; ++i) {
    const std::vector<std::string> f = prova::Dividi(t[verifica + i], "\t");
    for (size_t c = 0; c < colonneVerifica.size(); ++c)
      campi[Chiave(colonneVerifica[c], static_cast<int>(i), -1)] = f[c + 1];
  }
  for (const std::string& riga : t) {
    const std::vector<std::string> f = prova::Dividi(riga, "\t");
    static const std::set<std::string> etichette = {"Ciclo.minimo",  "Ciclo.base",    "Somma.VE",
                                                    "Somma.G.crit",  "AggiuntaVerde", "Ciclo.reale",
                                                    "Ritardo.Medio", "LoS.Medio",     "Metodo"};
    if (f.size() >= 2 && etichette.count(f[0])) campi[Chiave(f[0], -1, -1)] = f[1];
  }
  return campi;
}

// Every worksheet row that gives a value of the results text gives that
// value, and every value of the text has its row.
void ComeNelTesto(const DatiRete& rete, const EsitoComando& e) {
  ASSERT_TRUE(e.Completo()) << e.errore;
  const std::map<std::string, std::string> testo = CampiDelTesto(e);
  std::set<std::string> visti;
  for (const SezioneDettaglio& s : Dettaglio(rete, e))
    for (const RigaDettaglio& r : s.righe) {
      if (r.campo.empty()) continue;
      const std::string chiave = Chiave(r.campo, r.gruppo, r.fase);
      const auto atteso = testo.find(chiave);
      ASSERT_NE(atteso, testo.end()) << chiave << " in " << s.titolo;
      EXPECT_EQ(r.valore, atteso->second) << chiave << " in " << s.titolo;
      visti.insert(chiave);
    }
  for (const auto& [chiave, valore] : testo)
    EXPECT_TRUE(visti.count(chiave)) << chiave << " missing";
}

TEST(Dettaglio, OgniValoreStampatoEQuelloDelRapporto) {
  prova::GeneratoreReti generatore(1207);
  for (int n = 0; n < 300; ++n) {
    SCOPED_TRACE("rete " + std::to_string(n));
    const DatiRete rete = generatore.Rete();
    ComeNelTesto(rete, FasaStrevola(rete));
  }
}

TEST(DettaglioHcm2000, OgniValoreStampatoEQuelloDelRapporto) {
  prova::GeneratoreReti generatore(2209);
  for (int n = 0; n < 200; ++n) {
    SCOPED_TRACE("rete " + std::to_string(n));
    DatiRete rete = generatore.Rete();
    rete.metodo = MetodoCalcolo::Hcm2000;
    rete.verdeMinimoFase = {"", "15", "0", "9.5"};
    ComeNelTesto(rete, FasaStrevola(rete));
  }
}

}  // namespace
}  // namespace strevola
