// The phasing report: tab-separated lines of lane groups, phases and cycle.
#pragma once

#include "fasatura.h"
#include "tempi.h"

namespace strevola {

/// The whole phasing report of a run, from its state and run values: the
/// lane-group table, the saturation message when Xc ≤ S (between two empty
/// lines), the phase table and the six summary lines.
TestoRisultati RapportoFasatura(const StatoFasatura& stato, const ValoriCiclo& valori);

}  // namespace strevola
