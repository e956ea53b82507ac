#include "controllodettaglio.h"

#include <ostream>
#include <utility>

#include "file/filerete.h"
#include "metodo/calcolo.h"
#include "periodicli.h"
#include "uscita.h"

namespace strevola::cli {

int ControllaRete(const std::string& percorso, std::optional<MetodoCalcolo> metodo,
                  std::ostream& out, std::ostream& err) {
  DatiRete rete;
  try {
    ApriRete(rete, percorso);
    if (metodo) rete.metodo = *metodo;
    ScegliPeriodo(rete, {});
  } catch (const std::exception& ex) {
    err << ex.what() << '\n';
    return 1;
  }
  const Calcolo calcolo(std::move(rete));
  const std::vector<Rilievo>& rilievi = calcolo.Controllo();
  Uscita uscita(out);
  for (const Rilievo& r : rilievi) uscita.Scrivi(r.Riga() + '\n');
  uscita.Chiudi();
  if (!uscita.Riuscita()) {
    err << uscita.Errore() << '\n';
    return StatoErrore;
  }
  if (!calcolo.Esito().errore.empty()) {
    err << calcolo.Esito().errore << '\n';
    return StatoErrore;
  }
  return rilievi.empty() ? 0 : StatoRilievi;
}

std::string TestoDettaglio(const DatiRete& rete, const EsitoComando& esito) {
  return DettaglioInTesto(Dettaglio(rete, esito));
}

}  // namespace strevola::cli
