// Phase timing: phases and their critical flow ratios from the phase table,
// then the cycles and each phase's green, yellow and all-red.
#pragma once

#include <cstdint>
#include <string>

#include "modello/datirete.h"
#include "modello/statofasatura.h"

namespace strevola {

/// True when Xc ≤ S: the saturation message is shown and reported.
bool Saturazione(double Xc, double S);

/// "PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il
/// valore di Xc (1.300)" for Xc 0.85 and S 0.9 (the second number is S + 0.4).
std::string MessaggioSaturazione(double Xc, double S);

/// Number of phase-table rows with at least one mark (any non-empty text).
int32_t ContaFasi(const DatiRete& rete);

/// The phases, one per counted row taken from the top of the table (so a
/// gap row becomes a phase without manoeuvres), each with its marked
/// manoeuvres, the lane groups that serve them, its names and
/// Gamma_critico. Signals "PROBLEMA : Calcolo Gamma.critici" for each
/// marked cell whose manoeuvre lies in no lane group.
void CalcolaGammaCritici(const DatiRete& rete, StatoFasatura& stato, const Segnalazione& segnala);

/// From the phases with their gammaCritico: gammaProp, cycles, VE,
/// VEgarantito, verde, giallo, rosso and cicloReale. Converts P and TR, then
/// Xc, then (with at least one phase) Vmin where it is compared and Y; throws
/// ErroreConversione at the first bad one. Signals the saturation message
/// when Xc ≤ S.
ValoriCiclo CalcolaCiclo(const DatiRete& rete, StatoFasatura& stato, const Segnalazione& segnala);

/// CalcolaGammaCritici, then CalcolaCiclo.
ValoriCiclo TempiDiFase(const DatiRete& rete, StatoFasatura& stato, const Segnalazione& segnala);

}  // namespace strevola
