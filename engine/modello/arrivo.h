// The hcm2000 method's arrival type of an approach and initial queue of a
// lane group, as a run reads them from their extension lines.
#pragma once

#include <array>
#include <string_view>

#include "modello/datirete.h"
#include "modello/statofasatura.h"

namespace strevola {

/// The arrival type of random arrivals, the default of every approach.
inline constexpr int TipoArrivoPredefinito = 3;

/// One arrival type: its default platoon ratio Rp (Exhibit 16-11) and
/// supplemental factor fPA (Exhibit 16-12).
struct TipoDiArrivo {
  int tipo;
  double Rp;
  double fPA;
};
inline constexpr std::array<TipoDiArrivo, 6> TipiDiArrivo = {{
    {1, 0.333, 1.00},
    {2, 0.667, 0.93},
    {3, 1.000, 1.00},
    {4, 1.333, 1.15},
    {5, 1.667, 1.00},
    {6, 2.000, 1.00},
}};

/// The row of arrival type `tipo` (1..6; type 3 for any other).
const TipoDiArrivo& TipoDiArrivoDi(int tipo);

/// The platoon ratio Rp of arrival type `tipo` (1..6; 3 for any other).
double RapportoDiPlotone(int tipo);

/// Whether `testo` is an arrival type: exactly one of "1" to "6".
bool TipoArrivoValido(std::string_view testo);

/// The arrival type of the approach of manoeuvre `manovra` (1..12): its
/// TipoArrivo value, TipoArrivoPredefinito when empty or not valid.
int TipoArrivoDi(const DatiRete& rete, int manovra);

/// The initial queue of lane group `g`, vehicles: the sum of its manoeuvres'
/// CodaIniziale values that are positive finite numbers; the others count 0.
double CodaInizialeDi(const DatiRete& rete, const GruppoCorsie& g);

/// Whether the network gives any initial queue: some CodaIniziale value is
/// not empty. Without one, the hcm2000 method keeps the d3 parameter.
bool ConCodaIniziale(const DatiRete& rete);

}  // namespace strevola
