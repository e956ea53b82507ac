// What the intersection picture (resources/intersezione.svg, 480 × 480)
// carries for each approach: the box that shows its lane configuration and
// its two dashed lane lines, with which lines a configuration shows. The main
// window and the PDF report both draw them from here.
#pragma once

#include <array>
#include <vector>

#include "modello/datirete.h"

namespace strevola {

inline constexpr int LatoIntersezione = 480;

/// A box on the picture, in its pixels.
struct ScatolaIntersezione {
  int x = 0;
  int y = 0;
  int larghezza = 0;
  int altezza = 0;
};

/// One approach: where its configuration is shown (the window's combo box),
/// and its lane lines, each drawn corner to corner across its thin box.
/// Line 1, nearer the centre line, separates the left-turn lane from the
/// through lane; line 2 the through lane from the right-turn lane.
struct SegniApproccio {
  ScatolaIntersezione configurazione;
  ScatolaIntersezione linea1;
  ScatolaIntersezione linea2;
};

/// In the order of Approcci: west, east, north, south.
inline constexpr std::array<SegniApproccio, 4> SegniApprocci = {{
    {{12, 330, 90, 22}, {0, 268, 156, 3}, {0, 296, 156, 3}},
    {{380, 130, 90, 22}, {324, 212, 156, 3}, {324, 184, 156, 3}},
    {{60, 10, 90, 22}, {212, 0, 3, 156}, {184, 0, 3, 156}},
    {{332, 450, 90, 22}, {268, 328, 3, 152}, {296, 328, 3, 152}},
}};
static_assert(SegniApprocci.size() == Approcci.size());

/// Which lines a configuration shows: a line marks two neighbouring
/// manoeuvres with lanes of their own.
struct LineeVisibili {
  bool linea1 = false;
  bool linea2 = false;
};

/// Indexed by ConfigurazioneCorsie, like TestiConfigurazione.
inline constexpr std::array<LineeVisibili, TestiConfigurazione.size()> LineeDiConfigurazione = {
    {{true, true}, {false, true}, {true, false}, {false, false}}};

/// The most lanes the picture draws for one lane group.
inline constexpr int CorsieMassimeDisegnate = 4;

/// The lines between the lanes of one lane group of approach `approccio`
/// (in the order of Approcci), as its lead row's "N corsie" asks: a group
/// of n lanes gets n − 1 lines, evenly across the share of the approach
/// its manoeuvres take (a whole number, 1 to CorsieMassimeDisegnate; a
/// cell that is not a number is one lane). The configuration's own lines,
/// between the groups, are not among them.
std::vector<ScatolaIntersezione> LineeTraCorsie(const DatiRete& rete, size_t approccio);

}  // namespace strevola
