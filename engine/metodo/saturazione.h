// Saturation flow of each lane group: nine adjustment factors, their bounds,
// the saturation flow FS and the flow ratio Gamma.
#pragma once

#include <span>
#include <vector>

#include "modello/datirete.h"
#include "modello/statofasatura.h"

namespace strevola {

/// The nine factors of `gruppo` from its lead manoeuvre's row and the
/// members' flows (`flussi`, aligned with `gruppo.manovre`); `gruppo.Q` must
/// already hold their sum. Each factor is written as soon as it is known,
/// then the largest flow (flussoMassimo).
/// Converts, in order, "L corsie", "Pendenza", "Veic. Pes.", "N corsie"
/// (empty or "0" read as 1), "N parc." (unless exactly "0") and "N F.bus";
/// throws ErroreConversione at the first that is not a number.
void CalcolaFattori(const DatiRete& rete, std::span<const double> flussi, GruppoCorsie& gruppo);

/// Keeps every lane group's factors as fattoriGrezzi, then clamps each to
/// at most 1, then to at least 0.05; a factor that is not a number stays so.
void LimitaFattori(std::vector<GruppoCorsie>& gruppi);

/// FS = FSo × Fb × … × Fs rounded, and Gamma = Q / FS (0 when FS < 1), for
/// every lane group. "FSo" is converted only when there is a lane group,
/// before FS or Gamma change; a bad text throws ErroreConversione.
void CalcolaFlussiSaturazione(const DatiRete& rete, std::vector<GruppoCorsie>& gruppi);

}  // namespace strevola
