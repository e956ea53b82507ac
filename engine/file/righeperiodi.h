// The periods of the day in the network file: one extension line per
// period, then one naming the period the 24 lines hold.
//
//   Periodo  NOME  DA  A  PHF  T  Q1 … Q12  HV1 … HV12  G1 … G4
//   PeriodoMostrato  NOME
//
// Values as typed, empty where not said (an empty T or existing plan is the
// network's own). The shown period's line repeats the 24 lines' flows, so
// each line says its period whole; on reading, the 24 lines win.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "modello/datirete.h"

namespace strevola {

inline constexpr std::string_view ChiavePeriodo = "Periodo";
inline constexpr std::string_view ChiavePeriodoMostrato = "PeriodoMostrato";
/// The values after a Periodo line's key.
inline constexpr size_t ValoriPeriodo = 1 + 2 + 2 + 2 * NumManovre + NumFasiMax;

/// Whether `chiave` is one of the two keys above.
bool ChiaveDiPeriodi(std::string_view chiave);

/// The period of a Periodo line, `numero` its file line counting from 0.
/// Throws ErroreFile (RigaRifiutata) for an empty name or a value past the
/// last.
Periodo LeggiRigaPeriodo(std::string_view riga, size_t numero);

/// Reads the Periodo and PeriodoMostrato lines among `righe` (whole file
/// lines; `numeri` their line numbers from 0, in step) into `periodi`.
/// Refused with ErroreFile: a period's name twice, PeriodoMostrato twice,
/// with more than one value, naming no period, or without periods. With
/// periods and no PeriodoMostrato, the first is shown. The shown period's
/// own flows and heavy shares are emptied: the 24 lines hold them.
void LeggiPeriodi(PeriodiRete& periodi, const std::vector<std::string_view>& righe,
                  const std::vector<size_t>& numeri);

/// The lines of `rete`'s periods, without line ends; none without periods.
std::vector<std::string> RighePeriodi(const DatiRete& rete);

/// The period values a save would not carry back (a tab, a line break,
/// spaces around, a character outside the file's code page), named for the
/// save's warning.
std::vector<std::string> PeriodiNonRileggibili(const DatiRete& rete);

}  // namespace strevola
