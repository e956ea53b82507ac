// strevola-cli: the command "Fasa Strevola" without windows, for batch work
// and scripted checks. Kept apart from strevola_cli.cpp so the tests can drive it.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "metodo/calcolo.h"
#include "modello/datirete.h"
#include "opzioni.h"
#include "strumenti/analisi.h"

namespace strevola::cli {

// Each writer gets the one computation of its network (Calcolo: the network
// as run, its outcome, the data check and the worksheet made once there).

/// Draws the phase diagram of `calcolo` at `larghezza` × `altezza` pixels
/// and returns it as the bytes of a PNG file, which the caller writes to
/// `percorso` (named here for the message); throws std::runtime_error on
/// failure.
using FaiDisegno = std::function<std::string(const Calcolo& calcolo, int larghezza, int altezza,
                                             const std::string& percorso)>;

/// The PDF report of `calcolo` naming `dati` (the file's project, client
/// and author with the options' in their place), as the bytes of the file,
/// without the chapters `scelta` leaves out; throws std::runtime_error on
/// failure. The caller writes it where asked.
using FaiRelazione = std::function<std::string(const Calcolo& calcolo, const DatiRelazione& dati,
                                               const OpzioniRelazione& scelta)>;

/// The Excel workbook of `calcolo` with the sweeps `analisi` of its network;
/// with `verdi`, the existing plan with those greens too. Throws
/// std::runtime_error on failure. The caller writes it where asked.
using FaiCartella =
    std::function<std::string(const Calcolo& calcolo, const RisultatoAnalisi& analisi,
                              const std::optional<std::vector<int32_t>>& verdi)>;

/// Simulates the completed `calcolo` with SUMO in the folder `cartella`,
/// over `semi` seeds, and writes `cartella`/confronto.csv. Returns the lines
/// for the standard output; throws std::runtime_error with the Italian
/// message (SUMO missing, a process that failed).
using FaiSimulazione =
    std::function<std::string(const Calcolo& calcolo, const std::string& cartella, int semi)>;

/// Runs the command line `argomenti` (without the program name) and returns
/// the exit status: 0 done, 1 a network, a file or an output failed, 2 a
/// usage error, 3 findings of --controllo (see uscita.h). When `err` is a
/// terminal, a batch shows there which network it is working on.
/// Without `disegno`, `relazione` or `cartella` the options that need them
/// are usage errors.
int Esegui(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err,
           const FaiDisegno& disegno = {}, bool errSuTerminale = false,
           const FaiRelazione& relazione = {}, const FaiSimulazione& simulazione = {},
           const FaiCartella& cartella = {});

}  // namespace strevola::cli
