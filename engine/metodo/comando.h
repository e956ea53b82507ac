// The command "Fasa Strevola" on the logic side: one call runs the whole
// computation and returns everything that the report prints, as values.
//
//   DatiRete ──FasaStrevola──▶ EsitoComando
//                                 ├ stato: lane groups and phases (records)
//                                 ├ valori: cycles and sums of the run
//                                 ├ verifica: capacity, delays, levels of service
//                                 ├ testo: the results text
//                                 └ messaggi, how far it got, the error and its place
//
// Stages, each on its own header: gruppicorsie (lane groups) → saturazione
// (factors, FS, Gamma) → tempi (phases, cycle, greens) → rapporto (report)
// → verifica. The diagram (drawing/) reads the state; windows and the CLI
// call FasaStrevola and nothing below it. The main window owns the one
// DatiRete; the results window owns the last EsitoComando.
#pragma once

#include <string>
#include <vector>

#include "modello/datirete.h"
#include "modello/luogo.h"
#include "modello/statofasatura.h"
#include "metodo/verifica.h"

namespace strevola {

/// How far a run got.
enum class Tappa {
  Nessuna,   ///< stopped in the phasing: no report
  Fasatura,  ///< phasing report written, stopped in the verification
  Completa,  ///< phasing and verification both done
};

struct EsitoComando {
  StatoFasatura stato;       ///< as far as the run got
  ValoriCiclo valori;        ///< set once the phase timing has run
  RisultatoVerifica verifica;///< set when the run is complete
  TestoRisultati testo;      ///< the phasing report, plus the verification section when complete
  std::vector<std::string> messaggi;  ///< every "PROBLEMA : " message, in order
  Tappa tappa = Tappa::Nessuna;
  std::string errore;        ///< the exact text of the error that stopped the run, or empty
  Luogo luogoErrore;         ///< where that error was met
  std::string testoErrore;   ///< the text there that did not convert

  bool Completo() const { return tappa == Tappa::Completa; }
  /// The largest degree of saturation and its lane group (-1 when there is none).
  int GruppoXMassimo() const;
};

/// Runs the phasing, then the verification, on `rete` as it stands: "N
/// corsie" cells that are empty or "0" are read as 1 (NormalizzaNumeroCorsie
/// writes that back, for a window to show). Each "PROBLEMA : " message goes
/// to `segnala` as it arises and into the outcome; the run goes on. A text
/// that is not a number stops the run where it is met; the outcome then
/// says how far it got, with the exact message and its place.
EsitoComando FasaStrevola(const DatiRete& rete, const Segnalazione& segnala = {});

}  // namespace strevola
