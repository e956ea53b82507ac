// The Excel workbook of one run ("Esporta in Excel…", strevola-cli --excel):
// a sheet each for the input, the lane groups and phases, the verification,
// the calculation worksheet, the data check, the analysis sweeps and the
// queues. Every value is a text the engine or the report's tables formatted;
// the workbook only gives it a type: a number becomes a number cell showing
// as many decimals as the text, a value that does not exist ("NAN", empty)
// an empty cell, anything else stays a text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "metodo/calcolo.h"
#include "modello/datirete.h"
#include "modello/esito.h"
#include "resoconti/controllo.h"
#include "resoconti/dettaglio.h"
#include "strumenti/analisi.h"
#include "strumenti/periodi.h"

namespace strevola {

/// Everything one workbook holds. The references must outlive the call.
struct ContenutoCartella {
  const DatiRete& rete;  ///< the input of the run, as typed
  const EsitoComando& esito;
  const std::vector<Rilievo>& rilievi;
  const DettaglioCalcolo& dettaglio;
  const RisultatoAnalisi& analisi;
  /// The existing plan, evaluated; none, or one not complete, is left out.
  const RisultatoPianoEsistente* piano = nullptr;
};

/// The sheets, in the workbook's order.
inline constexpr std::array<std::string_view, 7> FogliCartella = {
    "Dati", "Gruppi e fasi", "Verifica", "Dettaglio calcolo", "Controllo dati", "Analisi", "Code"};

/// The workbook as the bytes of an .xlsx file, for the caller to write where
/// asked. Throws std::runtime_error "Impossibile scrivere la cartella Excel:
/// …" when the library fails.
std::string CartellaExcel(const ContenutoCartella& contenuto);

/// The same for a run held as a Calcolo: its data check and worksheet, the
/// analysis sweeps of its network (made here) and, with `verdi`, the
/// existing plan with those greens.
std::string CartellaExcel(const Calcolo& calcolo,
                          const std::optional<std::vector<int32_t>>& verdi = std::nullopt);

/// The summary sheet of a workbook of every period.
inline constexpr std::string_view FoglioPeriodi = "Periodi";

/// The workbook of every period of `rete` (ConfrontaPeriodi's `confronto`):
/// the sheet "Periodi" (the comparison and the time-of-day schedule), then
/// each period's sheets as CartellaExcel makes them, named after its number
/// ("1 Dati", "1 Verifica", …), its existing plan in its analysis.
std::string CartellaExcelPeriodi(const DatiRete& rete, const ConfrontoPeriodi& confronto);

}  // namespace strevola
