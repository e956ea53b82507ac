// The data check ("Controllo dati"): findings about a network and its run
// that an engineer should know before trusting the results. It explains the
// method's own rules where they surprise; it never changes a result.
#pragma once

#include <string>
#include <vector>

#include "comando.h"
#include "datirete.h"
#include "luogo.h"

namespace strevola {

/// One finding.
struct Rilievo {
  std::string codice;  ///< stable code, "C01" … "C12"
  std::string dove;    ///< the place as the finding names it: "manovra 4", "gruppo 2,3", "fase 2", "parametro Xc"
  Luogo luogo{};       ///< the cell or parameter a window selects for it (Ignoto when none)
  std::string testo;   ///< one Italian sentence: what it means and what to do

  /// "C04 gruppo 2,3: …", as strevola-cli prints it.
  std::string Riga() const;
};

/// The findings for `rete` and the outcome of the command run on it, in code
/// order, then in the order of the places.
std::vector<Rilievo> ControlloDati(const DatiRete& rete, const EsitoComando& esito);

/// The same, running the command first (without messages).
std::vector<Rilievo> ControlloDati(const DatiRete& rete);

}  // namespace strevola
