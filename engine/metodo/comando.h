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
// (factors, FS, Gamma) → tempi (phases, cycle, greens) → rapporto (report,
// in resoconti/) → verifica. The hcm2000 method times the phases by
// ricercaciclo instead (the cycle searched, permitted left turns worked on
// each plan by sinistrapermessa) and gives verdegruppo (a lane group's green
// across phases) to the verification.
// The records (modello/statofasatura.h, modello/esito.h) hold what every
// reader needs, so the worksheet and the data check only format them. The diagram (drawing/) reads
// the state; windows and the CLI hold a Calcolo (calcolo.h) and call nothing below it. The main
// window owns the one DatiRete; the results window owns the last Calcolo.
#pragma once

#include "metodo/verifica.h"
#include "modello/datirete.h"
#include "modello/esito.h"
#include "modello/statofasatura.h"

namespace strevola {

/// Runs the phasing, then the verification, on `rete` as it stands: "N
/// corsie" cells that are empty or "0" are read as 1 (NormalizzaNumeroCorsie
/// writes that back, for a window to show). Each "PROBLEMA : " message goes
/// to `segnala` as it arises and into the outcome; the run goes on. A text
/// that is not a number stops the run where it is met; the outcome then
/// says how far it got, with the exact message and its place.
/// In the network's method: FasaHcm2000 when `rete.metodo` says hcm2000.
EsitoComando FasaStrevola(const DatiRete& rete, const Segnalazione& segnala = {});

/// The same command in the hcm2000 method (HCM 2000 chapter 16): lanes in
/// the saturation flow, the cycle searched (EsitoComando::ricerca) with the
/// permitted left turns worked on each plan, greens across phases and each
/// phase's minimum green; the results text ends with the method's line.
EsitoComando FasaHcm2000(const DatiRete& rete, const Segnalazione& segnala = {});

}  // namespace strevola
