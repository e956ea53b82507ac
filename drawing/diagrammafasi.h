// The phase diagram: the signal plan of one cycle, drawn on a Canvas.
#pragma once

#include <string_view>

#include "canvas.h"
#include "modello/statofasatura.h"

namespace strevola {

/// The size of the diagram in the results window and the report, pixels.
inline constexpr int LarghezzaDiagrammaPredefinita = 720;
inline constexpr int AltezzaDiagrammaPredefinita = 157;

/// Draws the signal plan of `stato` (its phases' names, green, yellow and
/// red, and cicloReale) for the network `nomeRete` on an image area of
/// `larghezza` × `altezza` pixels: gives the canvas's bitmap the truncated
/// size, paints it white, then the framed table of a header band and one
/// band per phase, whose coloured bars (red, green, yellow, red) run over
/// the cycle. Reads nothing else and shows no message.
///
/// With cicloReale 0 or less there is no time axis: the frame spans the
/// width less the margin and holds "Manovre" and the phase names, with no
/// title and no bars. A bar whose cell is too small for its insets is left
/// out; its label is still drawn.
void DisegnaFasi(const StatoFasatura& stato, std::string_view nomeRete, double larghezza,
                 double altezza, Canvas& canvas);

/// The height at which `fasi` phases get bands as tall as four phases get at
/// `altezzaQuattroFasi`: for a picture whose height follows the plan (the
/// PDF report), where the window's diagram keeps its height.
double AltezzaPerFasi(int fasi, double altezzaQuattroFasi);

}  // namespace strevola
