// The saturation-flow factors where the hcm2000 method follows the chapter's
// Exhibit 16-7 rather than the strevola method's bounds; the worksheet reads
// them too.
#pragma once

#include <cstddef>

#include "modello/datirete.h"

namespace strevola {

/// The parking manoeuvres the hcm2000 parking factor counts: Nm within
/// 0..180 per hour.
inline constexpr double ManovreDiParcheggioMinime = 0.0;
inline constexpr double ManovreDiParcheggioMassime = 180.0;
double ManovreDiParcheggioContate(double Nm);

/// The coefficient of P_R in Fd = 1 − P_R × k for a shared right turn: 0.15,
/// and in hcm2000 0.135 on an approach of one lane ("1 corsia" with N = 1).
double CoefficienteDestraCondivisa(const DatiRete& rete, int capofila, double N);

/// Whether factor `indice` (of ElencoFattori) keeps a value above 1: in
/// hcm2000 lane width and grade, whose formulas give more than 1 for wide
/// lanes and downgrades.
bool FattoreOltreUno(MetodoCalcolo metodo, size_t indice);

}  // namespace strevola
