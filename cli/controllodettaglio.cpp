#include "controllodettaglio.h"

#include <ostream>

#include "resoconti/controllo.h"
#include "resoconti/dettaglio.h"
#include "file/file.h"
#include "file/filerete.h"

namespace strevola::cli {

int ControllaRete(const std::string& percorso, std::ostream& out, std::ostream& err) {
  DatiRete rete;
  try {
    ApriRete(rete, percorso);
  } catch (const std::exception& ex) {
    err << ex.what() << '\n';
    return 1;
  }
  const EsitoComando esito = FasaStrevola(rete);
  const std::vector<Rilievo> rilievi = ControlloDati(rete, esito);
  for (const Rilievo& r : rilievi) out << r.Riga() << '\n';
  out.flush();
  if (!esito.errore.empty()) {
    err << esito.errore << '\n';
    return 1;
  }
  return rilievi.empty() ? 0 : 2;
}

void ScriviDettaglio(const DatiRete& rete, const EsitoComando& esito, const std::string& percorso) {
  ScriviFileAtomico(percorso, DettaglioInTesto(Dettaglio(rete, esito)));
}

}  // namespace strevola::cli
