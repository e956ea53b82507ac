// The left turn that runs against the opposing through (hcm2000): which
// left turns are permitted, and their factor by the permitted-left
// procedure of HCM 2000 chapter 16, Appendix C; the opposing platoon ratio
// comes from the opposing approach's arrival type.
#pragma once

#include <vector>

#include "modello/datirete.h"
#include "modello/esito.h"
#include "modello/statofasatura.h"

namespace strevola {

/// Sets GruppoCorsie::servizio of every lane group from the phases of
/// `stato`: a left turn is permitted when every phase that marks it also
/// marks the opposing through, and at least one does. Returns the lane
/// groups (index, ascending) whose left turn is permitted.
std::vector<int> ClassificaSinistre(StatoFasatura& stato);

/// The through-car equivalent EL1 of a permitted left turn (HCM 2000,
/// Exhibit C16-3) at the opposing flow `x` per lane-utilisation-adjusted
/// lane group, v/h: the exclusive or the shared lane's column, linear
/// between its points and held at both ends.
double EquivalenteEL1(bool esclusiva, double x);

/// The permitted-left procedure of lane group `gruppo` (whose left turn is
/// permitted) from the timing in `stato`, with lost time `P`. Reads the
/// flows of the left turns again; every text has converted before.
ProceduraSinistra ProceduraSinistraPermessa(const DatiRete& rete, const StatoFasatura& stato,
                                            int gruppo, double P);

}  // namespace strevola
