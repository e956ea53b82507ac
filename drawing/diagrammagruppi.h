// The signal-group diagram: what each signal head shows over one cycle,
// one bar per vehicle and pedestrian group, drawn on a Canvas beside the
// phase diagram, which stays as it is.
#pragma once

#include <string_view>
#include <vector>

#include "canvas.h"
#include "modello/matriceinterverdi.h"
#include "modello/statofasatura.h"

namespace strevola {

/// What a signal group shows in one stretch of the cycle.
enum class Aspetto { Verde, Giallo, Rosso, TuttoRosso, SgomberoPedonale };

struct Tratto {
  double da = 0, a = 0;  ///< s from the cycle's start
  Aspetto aspetto = Aspetto::Rosso;
};

/// The stretches of group `g` of `m` over the cycle of `stato`, in time
/// order: green in the phases that mark it, carried through the change to a
/// next phase that marks it too; yellow then red where it stops; red in
/// every all-red while it is stopped (TuttoRosso). A pedestrian group has no
/// yellow: its clearance (crossing length over vp, from the green's end)
/// is its own stretch over the red.
std::vector<Tratto> TrattiDelGruppo(const MatriceInterverdi& m, const StatoFasatura& stato,
                                    size_t g);

/// The width the window and the exports draw at; the height follows the groups.
inline constexpr int LarghezzaDiagrammaGruppi = 720;
double AltezzaDiagrammaGruppi(size_t gruppi);

/// Draws the diagram of `m` on the cycle of `stato` for `nomeRete` on an area
/// of `larghezza` × `altezza` pixels: a title, one labelled bar per group, the
/// intergreen of each change above its stretch, a time axis in seconds and a
/// legend. Without phases or a cycle above 0 it draws the title and the
/// group names alone.
void DisegnaGruppiDiSegnale(const MatriceInterverdi& m, const StatoFasatura& stato,
                            std::string_view nomeRete, double larghezza, double altezza,
                            Canvas& canvas);

}  // namespace strevola
