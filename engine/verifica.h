// Capacity, delay and level of service of the timing a phasing run produced.
#pragma once

#include "fasatura.h"

namespace strevola {

/// Appends the verification section to `risultati` (which holds the phasing
/// report of the same run). Reads the state, the phase table, P, T and d3.
/// "PROBLEMA : Calcolo Gamma.critici" once per marked cell without a lane
/// group. Throws ErroreConversione at the first bad P, T or d3 conversion,
/// with nothing appended.
void VerificaStrevola(const DatiRete& rete, const StatoFasatura& stato, TestoRisultati& risultati,
                      const Segnalazione& segnala);

}  // namespace strevola
