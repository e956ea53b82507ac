#include "modello/campi.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "metodo/comando.h"
#include "metodo/gruppicorsie.h"
#include "modello/datirete.h"
#include "modello/statofasatura.h"
#include "resoconti/dettaglio.h"
#include "reteprova.h"

namespace strevola {
namespace {

std::string S(std::string_view testo) { return std::string(testo); }

// Each field is bound to exactly one place of DatiRete, by exactly one of the
// typed tables, and the data columns keep the enum's indices.
TEST(CampiRete, OgniCampoHaUnSoloPostoInDatiRete) {
  std::map<CampoRete, int> volte;
  for (size_t c = 0; c < ColonneDati.size(); ++c) {
    ++volte[ColonneDati[c].voce];
    EXPECT_EQ(static_cast<size_t>(ColonneDati[c].voce), c) << ColonneDati[c].nome;
  }
  for (const DescrizioneParametro& p : Parametri) ++volte[p.voce];
  for (const DescrizioneApproccio& a : Approcci) ++volte[a.voce];
  ++volte[CampoRete::NomeRete];
  ++volte[CampoRete::Metodo];           // DatiRete::metodo
  ++volte[CampoRete::VerdeMinimoFase];  // DatiRete::verdeMinimoFase
  ++volte[CampoRete::Relazione];        // DatiRete::relazione
  ++volte[CampoRete::PianoEsistente];   // DatiRete::pianoEsistente
  ++volte[CampoRete::Accumulo];         // DatiRete::accumulo
  ++volte[CampoRete::SpaziaturaCoda];   // DatiRete::spaziaturaCoda
  ++volte[CampoRete::TipoArrivo];       // DatiRete::tipoArrivo
  ++volte[CampoRete::CodaIniziale];     // DatiRete::codaIniziale
  for (const DescrizioneCampo& d : CampiRete) EXPECT_EQ(volte[d.campo], 1) << d.nome;
  EXPECT_EQ(volte.size(), CampiRete.size());
  EXPECT_EQ(static_cast<int>(CampoRete::Parcheggi), ColParcheggi);
  EXPECT_EQ(static_cast<int>(CampoRete::FermateBus), ColFermateBus);
}

// The typed tables carry the description's texts. Compared as texts: where
// one literal lands is the compiler's choice (the sanitizers' build places
// a copy in each unit).
TEST(CampiRete, LeTabelleTipizzateLeggonoLaDescrizione) {
  for (const DescrizioneColonna& c : ColonneDati) {
    const DescrizioneCampo& d = DescrizioneDi(c.voce);
    EXPECT_EQ(c.titolo, d.etichetta) << d.nome;
    EXPECT_EQ(c.suggerimento, d.suggerimento) << d.nome;
  }
  for (const DescrizioneParametro& p : Parametri) {
    const DescrizioneCampo& d = DescrizioneDi(p.voce);
    EXPECT_EQ(p.etichetta, d.etichetta) << d.nome;
    EXPECT_EQ(p.titoloFile, d.file.titolo) << d.nome;
    EXPECT_EQ(p.unita, d.unitaInFinestra ? d.unita : "") << d.nome;
  }
  // T is in hours, and its box has no unit beside it.
  EXPECT_EQ(DescrizioneDi(CampoRete::PeriodoAnalisi).unita, "h");
  EXPECT_EQ(ParametroDi(&DatiRete::periodoAnalisi).unita, "");
}

// The window's tooltip of a column, a box or the name opens with its label.
TEST(CampiRete, IlSuggerimentoCominciaConLEtichetta) {
  for (const DescrizioneCampo& d : CampiRete) {
    if (!d.ancora.ends_with("corsie"))
      EXPECT_TRUE(d.suggerimento.starts_with(S(d.etichetta) + ": ")) << d.suggerimento;
    EXPECT_TRUE(d.ancora.starts_with("03-dati.md#")) << d.nome;
    EXPECT_FALSE(d.file.titolo.empty()) << d.nome;
  }
}

// An approach's name, its three manoeuvres and its tooltip agree.
TEST(Approcci, NomeManovreESuggerimentoConcordano) {
  for (const DescrizioneApproccio& a : Approcci) {
    const DescrizioneCampo& d = DescrizioneDi(a.voce);
    const std::string s = std::to_string(a.sinistra);
    EXPECT_TRUE(d.suggerimento.starts_with(
        "Corsie dell'approccio " + S(a.direzione) + " (manovre " + s + ", " +
        std::to_string(a.sinistra + 1) + ", " + std::to_string(a.sinistra + 2) + "):"))
        << d.suggerimento;
    EXPECT_EQ(d.descrizione, "Approccio " + S(a.direzione));
    EXPECT_EQ(d.predefinito, TestoConfigurazione(DatiRete().*a.campo));
    for (int m = a.sinistra; m < a.sinistra + 3; ++m) EXPECT_EQ(&ApproccioDiManovra(m), &a) << m;
  }
}

// A run forms its lane groups approach by approach in the table's run order.
TEST(Approcci, IGruppiSeguonoLOrdineDiCalcolo) {
  StatoFasatura stato;
  FormaGruppiCorsie(prova::ReteNeutra(), stato);
  std::vector<int> sinistre;
  for (const GruppoCorsie& g : stato.gruppi)
    if (sinistre.empty() || sinistre.back() != g.Capofila() - (g.Capofila() - 1) % 3)
      sinistre.push_back(g.Capofila() - (g.Capofila() - 1) % 3);
  EXPECT_EQ(sinistre,
            std::vector<int>(SinistreInOrdineDiCalcolo.begin(), SinistreInOrdineDiCalcolo.end()));
  EXPECT_EQ(SinistreInOrdineDiCalcolo, (std::array<int, 4>{1, 4, 7, 10}));
}

// Configurations are found by their value: each forms its own groups, and
// "none chosen" forms none.
TEST(Configurazioni, IndicizzateDalValore) {
  EXPECT_EQ(GruppiDiConfigurazione(1, ConfigurazioneCorsie::Corsie3).size(), 3u);
  EXPECT_EQ(GruppiDiConfigurazione(1, ConfigurazioneCorsie::Corsie2A).size(), 2u);
  EXPECT_EQ(GruppiDiConfigurazione(1, ConfigurazioneCorsie::Corsie2B).size(), 2u);
  EXPECT_EQ(GruppiDiConfigurazione(1, ConfigurazioneCorsie::Corsia1).size(), 1u);
  EXPECT_TRUE(GruppiDiConfigurazione(1, ConfigurazioneCorsie::Nessuna).empty());
  EXPECT_TRUE(GruppiDiConfigurazione(1, static_cast<ConfigurazioneCorsie>(7)).empty());
}

const SezioneDettaglio* Sezione(const DettaglioCalcolo& d, const std::string& inizio) {
  for (const SezioneDettaglio& s : d)
    if (s.titolo.starts_with(inizio)) return &s;
  return nullptr;
}

// The worksheet names the parameters, and the data of a lane group, with the
// table's description, symbol and unit.
TEST(CampiRete, IlFoglioDiCalcoloLiDescriveConLaTabella) {
  DatiRete r = prova::ReteNeutra();
  r.corsieEst = r.corsieSud = r.corsieNord = ConfigurazioneCorsie::Nessuna;
  for (int m = 1; m <= 3; ++m) prova::Cella(r, m, ColFlusso, std::to_string(100 * m));
  prova::Marca(r, 1, {1, 2, 3});
  const DettaglioCalcolo foglio = Dettaglio(r, FasaStrevola(r));
  const SezioneDettaglio* dati = Sezione(foglio, "Dati della rete");
  ASSERT_NE(dati, nullptr);
  ASSERT_EQ(dati->righe.size(), 1 + Parametri.size());
  EXPECT_EQ(dati->righe[0].descrizione, DescrizioneDi(CampoRete::NomeRete).descrizione);
  EXPECT_EQ(dati->righe[0].valore, r.nomeRete);
  for (size_t i = 0; i < Parametri.size(); ++i) {
    const DescrizioneCampo& d = DescrizioneDi(Parametri[i].voce);
    const RigaDettaglio& riga = dati->righe[i + 1];
    EXPECT_EQ(riga.descrizione, d.descrizione) << d.nome;
    EXPECT_EQ(riga.formula, d.simbolo) << d.nome;
    EXPECT_EQ(riga.unita, d.unita) << d.nome;
    EXPECT_EQ(riga.valore, r.*Parametri[i].campo) << d.nome;
  }
  const SezioneDettaglio* gruppo = Sezione(foglio, "Gruppo 1 — ovest, 3 corsie");
  ASSERT_NE(gruppo, nullptr);
  int trovate = 0;
  for (const DescrizioneColonna& c : ColonneDati) {
    const DescrizioneCampo& d = DescrizioneDi(c.voce);
    if (c.voce == CampoRete::Manovra || c.voce == CampoRete::Flusso) continue;
    for (const RigaDettaglio& riga : gruppo->righe) {
      if (riga.formula != d.simbolo) continue;
      ++trovate;
      EXPECT_EQ(riga.descrizione, d.descrizione) << d.nome;
      EXPECT_EQ(riga.unita, d.unita) << d.nome;
      EXPECT_TRUE(riga.sostituzione.starts_with(S(d.etichetta) + ", manovra 1")) << d.nome;
    }
  }
  EXPECT_EQ(trovate, NumColonneDati - 2);
}

}  // namespace
}  // namespace strevola
