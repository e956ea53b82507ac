// The data check ("Controllo dati"): findings about a network and its run
// that an engineer should know before trusting the results. It explains the
// method's own rules where they surprise; it never changes a result.
#pragma once

#include <string>
#include <vector>

#include "modello/datirete.h"
#include "modello/esito.h"
#include "modello/luogo.h"

namespace strevola {

/// One finding.
struct Rilievo {
  std::string codice;  ///< stable code, "C01" … "C21"
  std::string dove;    ///< the place as the finding names it: "manovra 4", "gruppo 2,3", "fase 2",
                       ///< "parametro Xc"
  Luogo luogo{};       ///< the cell or parameter a window selects for it (Ignoto when none)
  std::string testo;   ///< one Italian sentence: what it means and what to do

  /// "C04 gruppo 2,3: …", as strevola-cli prints it.
  std::string Riga() const;
};

/// The findings for `rete` and the outcome of the command run on it, in code
/// order, then in the order of the places:
///   C01 a manoeuvre with flow that no phase of the run marks
///   C02 an empty phase row that the run reads as a phase, dropping a marked row
///   C03 an approach with no lane configuration whose manoeuvres have flow or marks
///   C04 in the strevola method, a shared lane group whose lead has "N corsie" above 1
///   C05 a non-lead row of a shared lane group whose width, grade, area, heavy
///       vehicles, parking or buses the run would read differently
///   C06 S ≥ Xc (the run's own message), and separately S ≥ 1
///   C07 a cycle above 150 s
///   C08 a displayed green below V Min
///   C09 a lane group with x > 1
///   C10 an implausible value in a cell the run reads, or in a parameter
///   C11 a result that is not a number (per lane group, G.prop, the mean delay)
///   C12 an empty cell or parameter that a run reads, had it not stopped before
///   C13 in the strevola method, a lane group whose lead has "N corsie" above 1
///   C14 a shared lane group whose manoeuvres are marked in different phases
///   C15 a lane group whose 95th-percentile queue is longer than its storage
///   C16 a count (flow, lanes, parking manoeuvres, buses) that is not a whole
///       number, with the reading "1.200" would have had as a thousands mark
///   C20 in the strevola method, a left turn whose lane group has flow, marked
///       in a phase of the opposing through
///   C21 in the strevola method, a lane group with flow marked in several phases
/// The checks on the data (C01-C05, C10, C12, C14, C16, C20, C21) always run; those on results
/// only as far as the run got. Reads the run's records and never runs a
/// stage again.
std::vector<Rilievo> ControlloDati(const DatiRete& rete, const EsitoComando& esito);

}  // namespace strevola
