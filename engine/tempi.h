// Phase timing: phases and their critical flow ratios from the phase table,
// then the cycles and each phase's green, yellow and all-red.
#pragma once

#include <cstdint>
#include <string>

#include "datirete.h"
#include "fasatura.h"

namespace strevola {

/// Values of one run that only the report prints.
struct ValoriCiclo {
  double Xc = 0.0;                  ///< the entered critical degree of saturation
  double Somma_GammaCritici = 0.0;  ///< S, the sum of the critical ratios
  int32_t Ciclo_minimo = 0;
  int32_t Ciclo_base = 0;
  int32_t Somma_VE = 0;
  int32_t AggiuntaVerde = 0;
};

/// True when Xc ≤ S: the saturation message is shown and reported.
bool Saturazione(double Xc, double S);

/// "PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il
/// valore di Xc (1.300)" for Xc 0.85 and S 0.9 (the second number is S + 0.4).
std::string MessaggioSaturazione(double Xc, double S);

/// Number of phase-table rows with at least one mark (any non-empty text).
int32_t ContaFasi(const DatiRete& rete);

/// Gives the eight per-phase arrays length `stato.Fasi`, keeping what the
/// entries already there hold.
void DimensionaFasi(StatoFasatura& stato);

/// Phase count, per-phase arrays, and for each phase its FasiNomi and
/// Gamma_critico from the lane groups (`Manovre`, `Gamma`) that serve its
/// marked manoeuvres. Signals "PROBLEMA : Calcolo Gamma.critici" for each
/// marked cell whose manoeuvre lies in no lane group.
void CalcolaGammaCritici(const DatiRete& rete, StatoFasatura& stato, const Segnalazione& segnala);

/// From `stato.Fasi` phases with their `Gamma_critico` (per-phase arrays of
/// length Fasi): Gamma_prop, cycles, VE, VE_garantito, Verde, Giallo, Rosso
/// and Ciclo_reale. Converts P and TR, then Xc, then (with at least one
/// phase) Vmin where it is compared and Y; throws ErroreConversione at the
/// first bad one. Signals the saturation message when Xc ≤ S.
ValoriCiclo CalcolaCiclo(const DatiRete& rete, StatoFasatura& stato, const Segnalazione& segnala);

/// CalcolaGammaCritici, then CalcolaCiclo.
ValoriCiclo TempiDiFase(const DatiRete& rete, StatoFasatura& stato, const Segnalazione& segnala);

}  // namespace strevola
