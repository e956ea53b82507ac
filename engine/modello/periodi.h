// The periods of the day of a network: which one the 24 lines hold, the
// network each period is on its own, and the edits the window offers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "modello/datirete.h"

namespace strevola {

/// The index of the period named `nome`; -1 when there is none.
int IndicePeriodo(const PeriodiRete& periodi, std::string_view nome);

/// Period `i` of `rete` whole: the shown one's flows and heavy shares are
/// read from the 24 lines. `i` must be an index of `rete.periodi.elenco`.
Periodo PeriodoCompleto(const DatiRete& rete, size_t i);

/// Makes period `i` the one shown: the shown period's flows and heavy
/// shares go back to its own record, and `i`'s come into the 24 lines.
void MostraPeriodo(DatiRete& rete, size_t i);

/// The network, alone, whose 24 lines hold period `i`: its flows and heavy
/// shares, its T when it has one, its existing plan when it has one, and no
/// periods. Running it is running that period.
DatiRete ReteDelPeriodo(const DatiRete& rete, size_t i);

/// Why `nome` cannot name a period of `periodi` (other than the one at
/// `escluso`, which may keep its own name): empty, blanks around it, a tab
/// or a line break, "tutti" (the command line's word for all of them), or a
/// name already taken. Empty when it can.
std::string NomePeriodoNonValido(const PeriodiRete& periodi, const std::string& nome,
                                 int escluso = -1);

/// "Periodo N", with the smallest N not yet taken.
std::string NomeNuovoPeriodo(const PeriodiRete& periodi);

/// Adds a period named `nome` after the others, with the flows and heavy
/// shares of the one shown (all of it when `copiaTutto`: band, PHF, T and
/// existing plan too), and shows it. A network without periods first
/// becomes its own period, named `primo`.
void AggiungiPeriodo(DatiRete& rete, const std::string& nome, bool copiaTutto,
                     const std::string& primo = "Periodo 1");

/// Removes period `i`; when it was shown, the one before it (or the first)
/// is shown. Removing the last one leaves a network without periods whose
/// 24 lines hold what it had.
void EliminaPeriodo(DatiRete& rete, size_t i);

/// The word that names every period on the command line.
inline constexpr std::string_view TuttiIPeriodi = "tutti";

}  // namespace strevola
