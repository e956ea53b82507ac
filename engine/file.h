// Whole files in and out: read at once, written atomically. Every file the
// program writes goes through here, so a failed write leaves the old file whole.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "luogo.h"

namespace strevola {

/// A file that cannot be opened, created or read through. what() is the
/// exact message: "Cannot open file "%s". %s", "Cannot create file "%s". %s",
/// or the network reader's "List index out of bounds (%d)", whose `luogo`
/// names the file line and field.
class ErroreFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  Luogo luogo;
  std::string motivo;  ///< the system's reason alone, when the system gave one
};

/// The whole content of `percorso`. Throws ErroreFile "Cannot open file "%s". %s".
std::string LeggiFile(const std::string& percorso);

/// Writes `byte` to `percorso` through a temporary file in the same folder
/// renamed over the target, so a failed write leaves the old file whole.
/// With `suDisco` the data is flushed to the disk before the rename, so a
/// system crash cannot leave an empty file either; a batch that can simply
/// be run again skips it. A symbolic link's target is replaced, and an
/// existing file keeps its permissions. Throws ErroreFile "Cannot create
/// file "%s". %s".
void ScriviFileAtomico(const std::string& percorso, std::string_view byte, bool suDisco = true);

}  // namespace strevola
