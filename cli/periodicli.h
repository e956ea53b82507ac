// strevola-cli --periodo: one period of a network run as the network it is
// alone, or all of them compared (--confronto-periodi, --orario,
// --piano-unico).
#pragma once

#include <iosfwd>
#include <string>

#include "modello/datirete.h"
#include "strumenti/periodi.h"
#include "opzioni.h"
#include "uscita.h"

namespace strevola::cli {

/// Replaces `rete` by the network of its period `nome` alone, or of the
/// period shown when `nome` is empty; a network without periods stays as
/// it is when `nome` is empty. Throws std::runtime_error when the network
/// has no period of that name.
void ScegliPeriodo(DatiRete& rete, const std::string& nome);

/// Whether the line asks for every period ("--periodo tutti").
bool TuttiIPeriodiChiesti(const Opzioni& o);

/// What --periodo tutti gives.
struct ConfrontoChiesto {
  ConfrontoPeriodi confronto;
  std::string testo;     ///< the comparison, tab-separated, one row a line
  bool falliti = false;  ///< some period could not be computed
};

/// --periodo tutti on `rete`: each period's "PROBLEMA" messages to `err`
/// after its name, the comparison for the standard output, and the
/// comparison and the schedule as CSV added to `scritture` when asked.
/// Throws std::runtime_error for an output that does not go with it or a
/// --piano-unico period that is not there.
ConfrontoChiesto ConfrontaTuttiIPeriodi(const Opzioni& o, const DatiRete& rete, std::ostream& err,
                                     Scritture& scritture);

}  // namespace strevola::cli
