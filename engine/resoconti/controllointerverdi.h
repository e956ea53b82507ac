// The data check's findings on signal groups and intergreens, for a network
// that uses the matrix: C18 an all-red shorter than the matrix requires,
// C19 two groups in one phase whose conflict is not allowed together.
#pragma once

#include <string>
#include <vector>

#include "modello/datirete.h"
#include "modello/esito.h"
#include "modello/luogo.h"

namespace strevola {

/// A finding as the data check writes it (its Rilievo), kept apart so that
/// the check includes this file and not the other way round.
struct RilievoInterverdi {
  std::string codice, dove;
  Luogo luogo;
  std::string testo;
};

/// C18 per change of phase, then C19 per phase and pair of groups; none when
/// `rete` does not use the matrix or the run stopped before its phases.
std::vector<RilievoInterverdi> RilieviInterverdi(const DatiRete& rete, const EsitoComando& esito);

}  // namespace strevola
