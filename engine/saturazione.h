// Saturation flow of each lane group: nine adjustment factors, their bounds,
// the saturation flow FS and the flow ratio Gamma.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "fasatura.h"
#include "gruppicorsie.h"

namespace strevola {

/// The nine factors of lane group `i` from the lead manoeuvre's row and the
/// members' flows (`flussi`, aligned with `gruppo.manovre`); `stato.Q[i]`
/// must already hold their sum. Each factor entry is written as soon as it
/// is known. Converts, in order, "L corsie", "Pendenza", "Veic. Pes.",
/// "N corsie", "N parc." (unless exactly "0") and "N F.bus"; throws
/// ErroreConversione at the first that is not a number.
void CalcolaFattori(const DatiRete& rete, const GruppoCorsie& gruppo,
                    std::span<const double> flussi, size_t i, StatoFasatura& stato);

/// Clamps every factor of every lane group to at most 1, then to at least
/// 0.05; a factor that is not a number stays so.
void LimitaFattori(StatoFasatura& stato);

/// FS = FSo × Fb × … × Fs rounded, and Gamma = Q / FS (0 when FS < 1), for
/// every lane group. `FSo_TXT` is converted only when there is a lane group,
/// before FS or Gamma change; a bad text throws ErroreConversione.
void CalcolaFlussiSaturazione(const std::string& FSo_TXT, StatoFasatura& stato);

}  // namespace strevola
