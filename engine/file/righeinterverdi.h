// The extension lines of the intergreen matrix: the crosswalks, their
// phases, the parameters and the overridden distances. filerete reads and
// writes them with its other extension lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modello/datirete.h"

namespace strevola {

/// One line of the matrix: its key, how many values it holds (0: any
/// number, in fours), its values (all empty at the default) and how a read
/// line's values go into the network. Reading any of them turns the matrix on.
struct RigaInterverdi {
  std::string_view chiave;
  size_t numValori;
  std::vector<std::string> (*valori)(const DatiRete& rete);
  void (*assegna)(DatiRete& rete, std::vector<std::string>& valori);
};

extern const std::vector<RigaInterverdi> RigheInterverdi;

/// The key of the line written whenever the matrix is on, even bare.
inline constexpr std::string_view ChiaveInterverdi = "Interverdi";

}  // namespace strevola
