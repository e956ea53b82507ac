// The hcm2000 timing: each lane group counted once over the runs of phases
// that serve it, the cycle searched over whole seconds, and at each cycle
// one plan whose timing-dependent factors (permitted left turns) are worked
// on that very plan.
//
//   PianoAlCiclo: the greens at one cycle, from the minimum greens, the
//   change intervals after each phase and the lane groups' flow ratios.
//   CercaCiclo: the cycles from a lower bound to CicloMassimo, each planned
//   and evaluated, the one the criterion takes.
//   ValutaPianoDato: a plan given (the existing plan) on its own timing.
#pragma once

#include <cstdint>
#include <vector>

#include "modello/datirete.h"
#include "modello/esito.h"
#include "modello/statofasatura.h"

namespace strevola {

/// What the plan at a cycle is made of besides the flow ratios. Each phase
/// k is followed by its change interval: giallo[k] + rosso[k] seconds; today
/// every phase has the network's Giallo and TR, rounded.
struct RegolaPiano {
  std::vector<int32_t> minimi;  ///< each phase's minimum green, whole seconds, >= 0
  std::vector<int32_t> giallo;  ///< the yellow after each phase, s
  std::vector<int32_t> rosso;   ///< the all-red after each phase, s
  double P = 0.0;               ///< lost time per run of green, s

  /// Σ (giallo + rosso): the part of any cycle that is no phase's green.
  int64_t Interverdi() const;
};

/// The phases that receive the free seconds above the minimum greens, one
/// second at a time, for the flow ratios `y` (one per lane group of
/// `stato`): each second goes to the phase whose lane groups' ratios
/// y / g (g: effective green so far, a group without green first), taken
/// in falling order, compare highest; then to the phase with less green;
/// then to the first. Lane groups with y <= 0 or no phase do not count.
/// The greens at cycle C are the minimums plus the first C − Σ minimi −
/// Interverdi() of these phases, so one sequence serves every cycle.
std::vector<int> SequenzaVerdi(const StatoFasatura& stato, const RegolaPiano& regola,
                               const std::vector<double>& y, int64_t secondi);

/// The plan at cycle C: each phase's Verde (whole seconds), or empty when
/// the minimum greens and change intervals alone exceed C.
std::vector<int32_t> PianoAlCiclo(const StatoFasatura& stato, const RegolaPiano& regola,
                                  const std::vector<double>& y, int32_t C);

/// The lane groups among `candidati` whose phases never overlap and whose
/// `y` add up to the most (the critical path): for each set of phases the
/// group of largest y (the first of equals), then every combination, the
/// first largest sum. Ascending; `somma` gets the sum in their order.
std::vector<int> PercorsoCritico(const StatoFasatura& stato, const std::vector<int>& candidati,
                                 const std::vector<double>& y, double* somma = nullptr);

/// The hcm2000 timing of `stato`, whose lane groups have their protected
/// factors and whose phases CalcolaGammaCritici has formed: converts P, TR,
/// Xc, then with phases V Min, each V Min fase and Giallo (throwing
/// ErroreConversione at the first bad one), searches the cycle by the
/// network's criterion and leaves the plan adopted in `stato` (greens,
/// factors, FS, Gamma, G.crit) and the values of the results text in
/// `valori`. The criterion ritardo verifies every cycle it tries, so a bad
/// T or d3 stops it here. Signals the saturation message when Xc <= the
/// critical path's sum, and the message of C17 when no cycle keeps x <= Xc.
RicercaCiclo CercaCiclo(const DatiRete& rete, StatoFasatura& stato, ValoriCiclo& valori,
                        const Segnalazione& segnala);

/// The message of a search where no cycle up to CicloMassimo keeps x <= Xc.
std::string MessaggioNessunCiclo(const DatiRete& rete, const StatoFasatura& stato,
                                 const ValoriCiclo& valori, const CicloProvato& scelto);

/// An hcm2000 network on the greens given, one per phase, with yellow and
/// all-red from the parameters: lane groups, protected factors, the
/// permitted left turns' factors worked on these greens, FS, the
/// verification and the queues (no results text). Throws ErroreConversione
/// as a run of the network would; the caller checks the number of greens.
EsitoComando ValutaPianoDato(const DatiRete& rete, const std::vector<int32_t>& verdi);

}  // namespace strevola
