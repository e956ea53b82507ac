// Lane groups: the first stage of a run forms them from the lane
// configurations of DatiRete (GruppiDiConfigurazione, in modello/lettura.h,
// says which manoeuvres share lanes) and reads their flows and factors.
#pragma once

#include "modello/datirete.h"
#include "modello/lettura.h"
#include "modello/statofasatura.h"

namespace strevola {

/// Forms the lane groups of the west, east, south and north approaches into
/// `stato.gruppi` (and the manoeuvre-to-group map), with Q, the largest
/// member flow and the nine unbounded factors of each. Throws ErroreConversione, with the cell's
/// place, at the first bad cell; the lane groups formed before it stay.
void FormaGruppiCorsie(const DatiRete& rete, StatoFasatura& stato);

}  // namespace strevola
