// strevola-cli --analisi and --piano-esistente: the analysis of one network
// beside its ordinary run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "metodo/calcolo.h"
#include "modello/datirete.h"
#include "strumenti/analisi.h"
#include "uscita.h"

namespace strevola::cli {

struct RichiestaAnalisi {
  std::string csv;                            ///< --analisi: where the sweeps go; empty: none
  std::optional<std::vector<int32_t>> verdi;  ///< --piano-esistente: one green per phase
  bool italiano = false;                      ///< --csv-excel: the CSV with ";" and ","
  bool Vuota() const { return csv.empty() && !verdi; }
};

/// "30,25,20": whole seconds, 0 or more, separated by commas. Returns false
/// for anything else.
bool LeggiVerdi(const std::string& testo, std::vector<int32_t>& verdi);

/// Adds the sweeps `analisi` of the network of `calcolo` (made by the
/// caller, once for every output; needed only for the CSV) to `scritture` as
/// the CSV file when asked, whether or not its command completed, with the
/// existing plan's line when that was evaluated. Returns the existing plan's
/// section of the results text (empty when not asked or when the command
/// failed). Throws std::runtime_error when the existing plan cannot be
/// evaluated; the CSV is added before.
TestoRisultati EseguiAnalisi(const RichiestaAnalisi& richiesta, const Calcolo& calcolo,
                             const RisultatoAnalisi* analisi, Scritture& scritture);

}  // namespace strevola::cli
