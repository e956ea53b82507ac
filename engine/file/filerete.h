// The network file (.qrv): 24 tab-separated lines, CR LF, Windows-1252, then
// optional extension lines: a key, a tab, the values separated by tabs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file/file.h"
#include "modello/datirete.h"

namespace strevola {

/// The file's bytes for `rete`: the 24 lines, then a line for each extension
/// field not at its default (in the order of CampiRete), then the unknown
/// extension lines as they were read.
std::string ScriviReteInByte(const DatiRete& rete);
/// Assigns the values of `byte` to `rete` in file order. On an error the
/// values assigned before it stay and the exception is thrown: ErroreFile
/// "List index out of bounds (%d)" for a missing line or field, or
/// ErroreConversione for a bad configuration index, each with the file line
/// and field in its `luogo`.
/// After the 24 lines, the extension fields start from their defaults and
/// each line is read by its key: an empty line is skipped, a line whose key
/// is unknown (or missing) is kept in `estensioniSconosciute`. A known key
/// is refused with ErroreFile "Riga N del file[, campo M]: MOTIVO" (the same
/// place in `luogo`, the reason in `motivo`) when it comes twice, when it
/// has a non-blank value past its last, or when Metodo's word is neither
/// "strevola" nor "hcm2000".
void LeggiReteDaByte(DatiRete& rete, std::string_view byte);

/// The bytes a save of `rete` to `percorso` writes. A network that would
/// pass what the reader opens (LimiteLettura) is refused with ErroreFile
/// "Impossibile salvare "%s": supererebbe 16 MiB, e non si potrebbe
/// riaprire": writing it would lose the network at the next opening.
std::string ByteDaSalvare(const DatiRete& rete, const std::string& percorso);

/// Save to a path (temporary file renamed over the target, a link followed),
/// refused as ByteDaSalvare says.
/// Only a regular file or a new name takes a network: ErroreFile "Impossibile
/// scrivere "%s": esiste e non è un file normale" for a pipe or a device.
void SalvaRete(const DatiRete& rete, const std::string& percorso);
/// Open from a path.
void ApriRete(DatiRete& rete, const std::string& percorso);

/// The cells a save cannot carry back, as readable names for a warning
/// (empty data cell, a cell of blanks, a cell or parameter with a blank
/// inside, a phase's minimum green with a tab or blanks around it, an
/// unknown extension line that would not come back as itself). Empty when
/// the file will read back exactly.
std::vector<std::string> CelleNonRileggibili(const DatiRete& rete);

}  // namespace strevola
