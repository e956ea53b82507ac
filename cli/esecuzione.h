// strevola-cli: the command "Fasa Strevola" without windows, for batch work
// and scripted checks. Kept apart from strevola_cli.cpp so the tests can drive it.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "metodo/comando.h"
#include "modello/datirete.h"
#include "modello/statofasatura.h"
#include "strumenti/periodi.h"
#include "opzioni.h"

namespace strevola::cli {

/// Draws the phase diagram of `stato` at `larghezza` × `altezza` pixels and
/// returns it as the bytes of a PNG file, which the caller writes to
/// `percorso` (named here for the message); throws std::runtime_error on
/// failure.
using FaiDisegno =
    std::function<std::string(const StatoFasatura& stato, const std::string& nomeRete,
                              int larghezza, int altezza, const std::string& percorso)>;

/// The PDF report of the run `esito` on `rete`, as the bytes of the file,
/// without the chapters `scelta` leaves out (its names already put into
/// `rete`); throws std::runtime_error on failure. The caller writes it where
/// asked.
using FaiRelazione = std::function<std::string(const DatiRete& rete, const EsitoComando& esito,
                                               const OpzioniRelazione& scelta)>;

/// The Excel workbook of the run `esito` on `rete`, as the bytes of the
/// file; with `verdi`, the existing plan with those greens too. Throws
/// std::runtime_error on failure. The caller writes it where asked.
using FaiCartella = std::function<std::string(const DatiRete& rete, const EsitoComando& esito,
                                              const std::optional<std::vector<int32_t>>& verdi)>;

/// The PDF report of every period of `rete` (ConfrontaPeriodi's `confronto`),
/// as the bytes of the file; throws std::runtime_error on failure.
using FaiRelazionePeriodi = std::function<std::string(
    const DatiRete& rete, const ConfrontoPeriodi& confronto, const OpzioniRelazione& scelta)>;

/// The Excel workbook of every period of `rete`, as the bytes of the file.
using FaiCartellaPeriodi =
    std::function<std::string(const DatiRete& rete, const ConfrontoPeriodi& confronto)>;

/// Simulates the run `esito` on `rete` with SUMO in the folder `cartella`,
/// over `semi` seeds, and writes `cartella`/confronto.csv. Returns the lines
/// for the standard output; throws std::runtime_error with the Italian
/// message (SUMO missing, a process that failed).
using FaiSimulazione = std::function<std::string(const DatiRete& rete, const EsitoComando& esito,
                                                 const std::string& cartella, int semi)>;

/// Runs the command line `argomenti` (without the program name) and returns
/// the exit status: 0 done, 1 a network, a file or an output failed, 2 a
/// usage error, 3 findings of --controllo (see uscita.h). When `err` is a
/// terminal, a batch shows there which network it is working on.
/// Without `disegno`, `relazione` or `cartella` the options that need them
/// are usage errors.
int Esegui(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err,
           const FaiDisegno& disegno = {}, bool errSuTerminale = false,
           const FaiRelazione& relazione = {}, const FaiSimulazione& simulazione = {},
           const FaiCartella& cartella = {}, const FaiRelazionePeriodi& relazionePeriodi = {},
           const FaiCartellaPeriodi& cartellaPeriodi = {});

}  // namespace strevola::cli
