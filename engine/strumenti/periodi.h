// The periods of the day side by side: each period run as the network it
// is on its own, or every period under the plan of one; the existing plan
// evaluated in each; one table of them all, and the time-of-day schedule a
// controller runs.
//
//   DatiRete ──ConfrontaPeriodi──▶ ConfrontoPeriodi ──▶ comparison CSV, schedule CSV
//                                   └ per period: its network, its run, the plan
//                                     it is evaluated with, the existing plan
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "metodo/comando.h"
#include "modello/datirete.h"
#include "strumenti/analisi.h"

namespace strevola {

/// `greens` evaluated on `rete` (its lane groups and flows as the run
/// `attuale` left them): the one evaluation of a given plan every period,
/// the existing plan and "un piano per tutte le fasce" go through.
RisultatoPianoEsistente ValutaPianoDato(const DatiRete& rete, const EsitoComando& attuale,
                                        const std::vector<int32_t>& verdi);

struct OpzioniPeriodi {
  /// The period whose computed plan every period keeps ("un piano per tutte
  /// le fasce"); none: each period its own computed plan.
  std::optional<size_t> pianoUnico;
  /// The existing plan's greens for every period, over each one's saved
  /// plan (the command line's --piano-esistente); none: the saved ones.
  std::optional<std::vector<int32_t>> verdiEsistenti;
};

/// What one period gives.
struct EsitoPeriodo {
  Periodo periodo;        ///< whole, its flows included
  DatiRete rete;          ///< ReteDelPeriodo: the network it is alone
  EsitoComando comando;   ///< the run of `rete`, as F5 runs it
  /// With one plan for all: that plan's greens on this period; none otherwise.
  std::optional<RisultatoPianoEsistente> pianoUnico;
  /// The existing plan on this period, when one is given or saved.
  std::optional<RisultatoPianoEsistente> esistente;
};

/// Which plan a row of the comparison shows.
enum class PianoDellaRiga { Progetto, StatoDiFatto };

/// One row of the comparison: a period under one plan.
struct RigaConfrontoPeriodi {
  std::string periodo;
  std::string da, a;
  PianoDellaRiga piano = PianoDellaRiga::Progetto;
  std::string errore;  ///< why there is no figure; empty when evaluated
  int32_t ciclo = 0;
  std::vector<int32_t> verdi;
  double Y = NAN;  ///< the sum of the critical flow ratios
  double xMassimo = NAN;
  std::string gruppoXMassimo;
  double ritardoMedio = NAN;
  std::string_view LoSMedio{};
  double coda95MassimaM = NAN;  ///< the largest 95th-percentile queue, m
  std::string gruppoCoda;       ///< its lane group
  double accumuloCoda = NAN;    ///< that group's storage, m; NAN: none given
  /// The codes of the findings: the data check for a computed plan; for a
  /// given plan, C09 (x > 1) and C15 (a queue past its storage) of its own.
  std::vector<std::string> rilievi;

  bool Valutata() const { return errore.empty(); }
};

struct ConfrontoPeriodi {
  std::vector<EsitoPeriodo> periodi;
  /// Per period, its project row, then its existing plan's row when it has one.
  std::vector<RigaConfrontoPeriodi> righe;
  std::optional<size_t> pianoUnico;  ///< as asked
};

/// "Progetto" or "Stato di fatto".
std::string_view NomePianoDellaRiga(PianoDellaRiga piano);

/// Every period of `rete` (a network without periods counts as one, named
/// after the network), run and compared.
ConfrontoPeriodi ConfrontaPeriodi(const DatiRete& rete, const OpzioniPeriodi& opzioni = {});

/// The comparison's CSV columns, in order.
inline constexpr std::array<std::string_view, 16> ColonneConfrontoPeriodiCsv = {
    "periodo",      "da",        "a",          "piano",        "ciclo",        "verdi",
    "y",            "x_max",     "gruppo_x_max", "ritardo_medio", "los_medio", "coda95_max_m",
    "gruppo_coda95", "accumulo_m", "rilievi",  "errore"};
using RigaConfrontoCsv = std::array<std::string, ColonneConfrontoPeriodiCsv.size()>;

/// A row as its CSV line writes it: piano "progetto" or "stato_di_fatto",
/// greens and codes separated by blanks, numbers as the report prints them
/// (Y, x and delay three decimals, the queue one), empty where there is none.
RigaConfrontoCsv CampiConfronto(const RigaConfrontoPeriodi& riga);

/// The comparison as CSV, "\n" after every line.
std::string ConfrontoPeriodiInCsv(const ConfrontoPeriodi& confronto);

/// The schedule's CSV columns, in order.
inline constexpr std::array<std::string_view, 9> ColonneOrarioCsv = {
    "da", "a", "periodo", "piano", "ciclo", "fase", "verde", "giallo", "tutto_rosso"};

/// One phase of one plan in the schedule.
struct RigaOrario {
  std::string da, a, periodo;
  std::string piano;  ///< the period whose plan runs then
  int32_t ciclo = 0;
  std::string fase;   ///< the phase's manoeuvres, "2,3,5,6"
  int32_t verde = 0, giallo = 0, tuttoRosso = 0;
};

/// The time-of-day schedule: which plan runs from when to when, one row per
/// phase, periods by the start of their band (those without one last, each
/// group in the network's order). A period whose plan could not be made has
/// no rows.
std::vector<RigaOrario> OrarioDeiPiani(const ConfrontoPeriodi& confronto);
std::string OrarioInCsv(const ConfrontoPeriodi& confronto);

}  // namespace strevola
