// The calculation worksheet ("Dettaglio calcolo"): every value of a run with
// the formula that gave it and the numbers put in, as data that a window, a
// text file and the PDF report each lay out in their own way.
#pragma once

#include <string>
#include <vector>

#include "comando.h"
#include "datirete.h"

namespace strevola {

/// One line of the worksheet.
struct RigaDettaglio {
  std::string descrizione;   ///< what the value is ("Fattore larghezza corsia Fb")
  std::string formula;       ///< the formula in symbols ("Fb = (W − 3.6) / 9 + 1"), or empty
  std::string sostituzione;  ///< the formula with the numbers put in, or empty
  std::string valore;        ///< the value as the report prints it (same rounding and pattern)
  std::string unita;         ///< unit, or empty
};

/// A titled group of lines: one lane group, one phase, the cycle …
struct SezioneDettaglio {
  std::string titolo;
  std::vector<RigaDettaglio> righe;
};

using DettaglioCalcolo = std::vector<SezioneDettaglio>;

/// The worksheet of the run `esito` made on `rete`. Covers as far as the run
/// got.
DettaglioCalcolo Dettaglio(const DatiRete& rete, const EsitoComando& esito);

/// The worksheet as UTF-8 text: each section's title, then one line per row
/// with its fields separated by tabs.
std::string DettaglioInTesto(const DettaglioCalcolo& dettaglio);

}  // namespace strevola
