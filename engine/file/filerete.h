// The network file (.qrv): 24 tab-separated lines, CR LF, Windows-1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file/file.h"
#include "modello/datirete.h"

namespace strevola {

/// The file's bytes for `rete`.
std::string ScriviReteInByte(const DatiRete& rete);
/// Assigns the values of `byte` to `rete` in file order. On an error the
/// values assigned before it stay and the exception is thrown: ErroreFile
/// "List index out of bounds (%d)" for a missing line or field, or
/// ErroreConversione for a bad configuration index, each with the file line
/// and field in its `luogo`.
void LeggiReteDaByte(DatiRete& rete, std::string_view byte);

/// Save to a path (temporary file renamed over the target).
void SalvaRete(const DatiRete& rete, const std::string& percorso);
/// Open from a path.
void ApriRete(DatiRete& rete, const std::string& percorso);

/// The cells a save cannot carry back, as readable names for a warning
/// (empty data cell, a cell of blanks, a cell or parameter with a blank
/// inside). Empty when the file will read back exactly.
std::vector<std::string> CelleNonRileggibili(const DatiRete& rete);

}  // namespace strevola
