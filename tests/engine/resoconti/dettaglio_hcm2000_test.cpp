// The worksheet of the hcm2000 method: the method's own steps are there
// with their numbers (its values against the results text are checked with
// the default method's, in dettaglio_test).
#include <gtest/gtest.h>

#include <string>

#include "metodo/comando.h"
#include "resoconti/dettaglio.h"
#include "reteprova.h"

namespace strevola {
namespace {

// West left turn permitted against the east through, west through on two
// lanes served in phases 1 and 2, phase 2 with a minimum of its own.
DatiRete Esempio() {
  DatiRete r = prova::ReteNeutra();
  r.metodo = MetodoCalcolo::Hcm2000;
  r.corsieSud = r.corsieNord = ConfigurazioneCorsie::Nessuna;
  prova::Cella(r, 1, ColFlusso, "120");
  prova::Cella(r, 2, ColFlusso, "700");
  prova::Cella(r, 2, ColNumeroCorsie, "2");
  prova::Cella(r, 5, ColFlusso, "400");
  prova::Marca(r, 1, {1, 2, 3, 4, 5, 6});
  prova::Marca(r, 2, {2, 3});
  r.verdeMinimoFase = {"", "25", "", ""};
  return r;
}

const RigaDettaglio* Cerca(const DettaglioCalcolo& d, const std::string& titolo,
                           const std::string& descrizione) {
  for (const SezioneDettaglio& s : d)
    if (s.titolo.rfind(titolo, 0) == 0)
      for (const RigaDettaglio& r : s.righe)
        if (r.descrizione == descrizione) return &r;
  return nullptr;
}

struct CasoRiga {
  const char* nome;
  const char* sezione;      // the start of its title
  const char* descrizione;  // the row
  const char* formula;      // the start of its formula
};

void PrintTo(const CasoRiga& c, std::ostream* os) { *os << c.nome; }

class RigheHcm2000 : public ::testing::TestWithParam<CasoRiga> {};

TEST_P(RigheHcm2000, IlFoglioMostraIlPasso) {
  const CasoRiga& c = GetParam();
  const DatiRete rete = Esempio();
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_TRUE(e.Completo()) << e.errore;
  const DettaglioCalcolo hcm = Dettaglio(rete, e);
  const RigaDettaglio* r = Cerca(hcm, c.sezione, c.descrizione);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->formula.rfind(c.formula, 0), 0u) << r->formula;
  EXPECT_FALSE(r->valore.empty());

  DatiRete strevola = rete;
  strevola.metodo = MetodoCalcolo::Strevola;
  const DettaglioCalcolo foglio = Dettaglio(strevola, FasaStrevola(strevola));
  const RigaDettaglio* s = Cerca(foglio, c.sezione, c.descrizione);
  EXPECT_TRUE(s == nullptr || s->formula != r->formula) << "only in hcm2000";
}

INSTANTIATE_TEST_SUITE_P(
    Hcm2000, RigheHcm2000,
    ::testing::Values(
        CasoRiga{"metodo", "Dati della rete", "Metodo di calcolo", ""},
        CasoRiga{"fu_predefinito", "Gruppo 2 ", "Fattore utilizzo corsie", "Fu predefinito"},
        CasoRiga{"fs_con_N", "Gruppo 2 ", "Flusso di saturazione", "FS = FSo × N ×"},
        CasoRiga{"sinistra_permessa", "Gruppo 1 ", "Svolta a sinistra", "permessa se"},
        CasoRiga{"fattore_permesso", "Gruppo 1 ", "Fattore svolta a sinistra permessa", "Fs = fLT"},
        CasoRiga{"flusso_opposto", "Svolta a sinistra permessa — gruppo 1", "Flusso opposto",
                 "vo = "},
        CasoRiga{"coda_opposta", "Svolta a sinistra permessa — gruppo 1",
                 "Verde della coda opposta", "gq = "},
        CasoRiga{"EL1", "Svolta a sinistra permessa — gruppo 1", "Equivalente della svolta",
                 "EL1 "},
        CasoRiga{"fLT", "Svolta a sinistra permessa — gruppo 1",
                 "Fattore svolta a sinistra permessa", "fLT = fm"},
        CasoRiga{"fabbisogno", "Fabbisogno dei gruppi", "Fabbisogno del gruppo 2, fasi 1, 2",
                 "g ≥ Gamma × C / Xc"},
        CasoRiga{"percorso_critico", "Percorso critico", "Somma del percorso critico",
                 "Somma.G.crit = "},
        CasoRiga{"minimo_di_fase", "Ricerca del ciclo", "Verde minimo della fase 2", "V Min,2"},
        CasoRiga{"limite_inferiore", "Ricerca del ciclo", "Limite inferiore", "Ciclo.minimo = "},
        CasoRiga{"criterio", "Ricerca del ciclo", "Criterio", "CriterioCiclo"},
        CasoRiga{"ciclo_scelto", "Ciclo scelto", "Ciclo adottato", "criterio minimo"},
        CasoRiga{"verde_efficace", "Verdi", "Verde efficace della fase 1", "VE = Verde + Giallo"},
        CasoRiga{"corsa_di_due_fasi", "Verifica del gruppo 2", "Verde della corsa 1, fasi 1, 2",
                 "Verde delle fasi"},
        CasoRiga{"rapporto_di_verde", "Verifica del gruppo 2", "Rapporto di verde", "RV = g / C"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace strevola
