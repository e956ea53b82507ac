// The phasing report: tab-separated lines of lane groups, phases and cycle.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "statofasatura.h"

namespace strevola {

/// The whole phasing report of a run, from its state and run values: the
/// lane-group table, the saturation message when Xc ≤ S (between two empty
/// lines), the phase table and the six summary lines.
TestoRisultati RapportoFasatura(const StatoFasatura& stato, const ValoriCiclo& valori);

/// Lines joined by CR LF with no break after the last, in Windows-1252: the
/// bytes of a saved results text.
std::string TestoRisultatiInByte(const TestoRisultati& righe);

/// One line of the results text: the fields joined by single tabs.
std::string UnisciCampi(std::span<const std::string_view> campi);
inline std::string UnisciCampi(std::initializer_list<std::string_view> campi) {
  return UnisciCampi(std::span<const std::string_view>(campi.begin(), campi.size()));
}

}  // namespace strevola
