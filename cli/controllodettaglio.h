// The data check and the calculation worksheet on the command line: what
// --controllo and --dettaglio do, apart from the option parsing.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "metodo/calcolo.h"
#include "modello/datirete.h"

namespace strevola::cli {

/// --controllo: opens the network at `percorso`, runs the command without
/// messages and writes one finding a line to `out` ("C04 gruppo 2,3: …").
/// A file error, or a conversion error that stopped the run, goes to `err`
/// after the findings. Returns 0 with no finding, StatoRilievi with
/// findings, 1 on a file or conversion error or when `out` takes nothing
/// (then with Uscita's message: findings are never lost in silence).
/// `metodo`, when given, replaces the file's method.
int ControllaRete(const std::string& percorso, std::optional<MetodoCalcolo> metodo,
                  std::ostream& out, std::ostream& err);

/// --dettaglio: the worksheet of `calcolo` as the UTF-8 text of its file.
std::string TestoDettaglio(const Calcolo& calcolo);

}  // namespace strevola::cli
