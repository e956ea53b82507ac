// The data check's findings on signal groups and intergreens, for a network
// that uses the matrix: C18 an all-red shorter than the matrix requires,
// C19 two groups in one phase whose conflict is not allowed together.
#pragma once

#include <vector>

#include "modello/datirete.h"
#include "modello/esito.h"
#include "resoconti/controllo.h"

namespace strevola {

/// C18 per change of phase, then C19 per phase and pair of groups; none when
/// `rete` does not use the matrix or the run stopped before its phases.
std::vector<Rilievo> RilieviInterverdi(const DatiRete& rete, const EsitoComando& esito);

/// Whether the findings hold a C19: the alternatives never choose such a plan.
bool ConConflittiNonAmmessi(const std::vector<Rilievo>& rilievi);

}  // namespace strevola
