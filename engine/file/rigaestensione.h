// The pieces every extension line of the network file is read and checked
// with: its key, its values, a refusal naming its place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "file/file.h"

namespace strevola {

/// The key of an extension line: what stands before its first tab.
std::string_view ChiaveDiRiga(std::string_view riga);

/// The refusal of file line `riga` (from 0), field `campo` (from 1; 0 for
/// the line as a whole): ErroreFile "Riga N del file[, campo M]: MOTIVO"
/// with the place in `luogo` and the reason in `motivo`.
ErroreFile RigaRifiutata(size_t riga, size_t campo, const std::string& motivo);

/// The values after the key of line `numero` (from 0), spaces around each
/// taken off, `quanti` of them (the missing ones empty). A value past them
/// that is not blank is refused ("KEY ha al massimo N valori").
std::vector<std::string> ValoriEstensione(std::string_view riga, size_t quanti, size_t numero);

/// Whether an extension value comes back as written: on one line, in one
/// field, without spaces around it, in the file's code page.
bool ValoreRileggibile(const std::string& valore);

}  // namespace strevola
