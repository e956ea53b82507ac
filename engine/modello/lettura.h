// Numbers read out of a network: the parser's rules, plus the place of the
// text in the error, so that a window can point at the cell.
#pragma once

#include <string>
#include <string_view>

#include "modello/datirete.h"
#include "modello/luogo.h"

namespace strevola {

/// ConvertiReale(testo); an ErroreConversione leaves with `luogo` set.
double RealeIn(std::string_view testo, const Luogo& luogo);

/// The data cell of manoeuvre `manovra` (1..12), column `colonna`.
double RealeDaCella(const DatiRete& rete, int manovra, int colonna);

/// A timing parameter, by its field.
double RealeDaParametro(const DatiRete& rete, std::string DatiRete::*campo);

}  // namespace strevola
