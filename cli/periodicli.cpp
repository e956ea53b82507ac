#include "periodicli.h"

#include <ostream>
#include <stdexcept>

#include "modello/citazione.h"
#include "modello/periodi.h"
#include "modello/testo.h"

namespace strevola::cli {
namespace {

size_t IndiceDelPeriodo(const DatiRete& rete, const std::string& nome) {
  if (rete.periodi.Vuoti())
    throw std::runtime_error("la rete non ha periodi: --periodo \"" + CitaTesto(nome) +
                             "\" non si può calcolare");
  const int i = IndicePeriodo(rete.periodi, nome);
  if (i >= 0) return static_cast<size_t>(i);
  std::string elenco;
  for (const Periodo& p : rete.periodi.elenco) elenco += (elenco.empty() ? "" : ", ") + p.nome;
  throw std::runtime_error("la rete non ha il periodo \"" + CitaTesto(nome) +
                           "\" (periodi: " + CitaTesto(elenco) + ")");
}

}  // namespace

void ScegliPeriodo(DatiRete& rete, const std::string& nome) {
  if (nome.empty()) {
    if (!rete.periodi.Vuoti()) rete = ReteDelPeriodo(rete, rete.periodi.mostrato);
    return;
  }
  rete = ReteDelPeriodo(rete, IndiceDelPeriodo(rete, nome));
}

bool TuttiIPeriodiChiesti(const Opzioni& o) { return o.periodo == TuttiIPeriodi; }

ConfrontoChiesto ConfrontaTuttiIPeriodi(const Opzioni& o, const DatiRete& rete, std::ostream& err,
                                     Scritture& scritture) {
  for (const std::string* nome :
       {&o.risultati, &o.disegno, &o.dettaglio, &o.code, &o.analisi.csv})
    if (!nome->empty())
      throw std::runtime_error(
          "con --periodo tutti valgono --confronto-periodi, --orario, --piano-unico, "
          "--piano-esistente, --relazione ed --excel; per le altre uscite: --periodo NOME");
  OpzioniPeriodi opzioni;
  opzioni.verdiEsistenti = o.analisi.verdi;
  if (!o.pianoUnico.empty()) opzioni.pianoUnico = IndiceDelPeriodo(rete, o.pianoUnico);
  ConfrontoChiesto tutti{ConfrontaPeriodi(rete, opzioni), {}, false};
  const ConfrontoPeriodi& confronto = tutti.confronto;
  for (const EsitoPeriodo& e : confronto.periodi)
    for (const std::string& m : e.comando.messaggi)
      err << TestoVisibile(e.periodo.nome) << ": " << m << '\n';
  std::string& testo = tutti.testo;
  const auto riga = [&testo](const auto& campi) {
    for (size_t i = 0; i < campi.size(); ++i) testo += (i ? "\t" : "") + TestoVisibile(campi[i]);
    testo += '\n';
  };
  riga(ColonneConfrontoPeriodiCsv);
  for (const RigaConfrontoPeriodi& r : confronto.righe) {
    riga(CampiConfronto(r));
    tutti.falliti = tutti.falliti || !r.Valutata();
  }
  const auto csv = [&o](std::string testo) {
    return o.analisi.italiano ? CsvItaliano(testo) : testo;
  };
  if (!o.confrontoPeriodi.empty())
    scritture.Aggiungi(o.confrontoPeriodi, csv(ConfrontoPeriodiInCsv(confronto)));
  if (!o.orario.empty()) scritture.Aggiungi(o.orario, csv(OrarioInCsv(confronto)));
  return tutti;
}

}  // namespace strevola::cli
