// Lane groups: which manoeuvres of an approach share lanes, and how a run
// forms them from the lane configurations of DatiRete.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "modello/datirete.h"
#include "modello/statofasatura.h"

namespace strevola {

/// The lane groups an approach appends, in order, for its configuration,
/// with their manoeuvres, kind and label (nothing computed yet).
/// `sinistra` is the number of the approach's left turn (1, 4, 7 or 10).
/// Nessuna (or any value outside the enum) gives no lane group.
std::vector<GruppoCorsie> GruppiDiConfigurazione(int sinistra, ConfigurazioneCorsie config);

/// "1", "2,3", "10,11,12": the numbers joined by "," with no blanks.
std::string Etichetta(const std::vector<int>& manovre);

/// "N corsie" as a run reads it: an empty cell or exactly "0" counts as "1".
std::string_view NumeroCorsieLetto(const std::string& cella);

/// Every "N corsie" cell that is empty or exactly "0" becomes "1", as a run
/// reads it. Returns whether any cell changed.
bool NormalizzaNumeroCorsie(DatiRete& rete);

/// Which data cells a run converts to numbers: the flow of every manoeuvre
/// of an approach that forms lane groups, and on each lane group's lead row
/// the width, grade, heavy vehicles, lanes, parking (unless exactly "0") and
/// bus stops. A run stops at the first of them that is not a number.
using CelleDati = std::array<std::array<bool, NumColonneDati>, NumManovre>;
CelleDati CelleLette(const DatiRete& rete);

/// Forms the lane groups of the west, east, south and north approaches into
/// `stato.gruppi` (and the manoeuvre-to-group map), with Q and the nine
/// unbounded factors of each. Throws ErroreConversione, with the cell's
/// place, at the first bad cell; the lane groups formed before it stay.
void FormaGruppiCorsie(const DatiRete& rete, StatoFasatura& stato);

}  // namespace strevola
