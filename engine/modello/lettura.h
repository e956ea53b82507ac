// How a run reads a network: numbers by the parser's rules with the place
// of the text in the error (so that a window can point at the cell) and what
// to do about a text that does not convert; which lane groups a lane
// configuration forms, which cells a run converts, how it reads "N corsie"
// and how many phases it counts. The data check needs these facts even when
// a run stopped before them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modello/datirete.h"
#include "modello/luogo.h"
#include "modello/statofasatura.h"

namespace strevola {

/// ConvertiReale(testo); an ErroreConversione leaves with `luogo` set.
double RealeIn(std::string_view testo, const Luogo& luogo);

/// Whether `testo` is a number past the bound of `campo` (its `massimo`,
/// either side of 0): such a time would wrap in the cycle's whole seconds.
bool FuoriIntervallo(std::string_view testo, CampoRete campo);
/// "NOME: TESTO fuori intervallo (al massimo MASSIMO UNITÀ)".
std::string TestoFuoriIntervallo(std::string_view nome, std::string_view testo, CampoRete campo);

/// The data cell of manoeuvre `manovra` (1..12), column `colonna`.
double RealeDaCella(const DatiRete& rete, int manovra, int colonna);

/// A timing parameter, by its field.
double RealeDaParametro(const DatiRete& rete, std::string DatiRete::*campo);

/// Why a value could not be read.
enum class Difetto {
  NonNumero,  ///< a text that does not convert to a number (`testo`)
  Mancante,   ///< a line or a field of a network file that is not there
};

/// What to do about it, in Italian, for a user who has the window or the
/// file in front of him: "usare il punto come separatore decimale",
/// "mancano campi (una cella vuota?)". `testo` is the text that did not
/// convert, for NonNumero. Empty when the place is unknown.
std::string Rimedio(const Luogo& luogo, Difetto difetto, std::string_view testo = {});

/// The place and what to do, as the second part of an error box: "Cella
/// Flusso, manovra 4: usare il punto come separatore decimale", "Riga 9 del
/// file: mancano campi (una cella vuota?)". Empty when the place is unknown.
std::string SpiegaErrore(const Luogo& luogo, Difetto difetto, std::string_view testo = {});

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

/// Number of phase-table rows with at least one mark (any non-empty text).
int32_t ContaFasi(const DatiRete& rete);

}  // namespace strevola
