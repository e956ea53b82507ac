// The intergreen matrix as tables of texts: the CSV of strevola-cli
// --interverdi, the workbook's sheet and the windows read the same rows.
// Distances and speeds with two decimals, times with three, "." decimals.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "modello/matriceinterverdi.h"

namespace strevola {

inline constexpr std::array<std::string_view, 17> ColonneInterverdi = {"da",
                                                                       "a",
                                                                       "conflitto",
                                                                       "movimento_da",
                                                                       "movimento_a",
                                                                       "sgombero_calcolato_m",
                                                                       "ingresso_calcolato_m",
                                                                       "sgombero_m",
                                                                       "ingresso_m",
                                                                       "forzata",
                                                                       "tp_s",
                                                                       "l_m",
                                                                       "vs_m_s",
                                                                       "vi_m_s",
                                                                       "ts_s",
                                                                       "ti_s",
                                                                       "interverde_s"};

inline constexpr std::array<std::string_view, 9> ColonneTransizioni = {
    "da_fase",       "a_fase",    "giallo_s",  "interverde_s", "tutto_rosso_richiesto_s",
    "tutto_rosso_s", "mancano_s", "coppia_da", "coppia_a"};

/// "non ammesso", "ammesso", or "" for no conflict.
std::string_view TestoConflitto(Conflitto c);
/// A movement as the tables name it: "2" or "Pedoni ovest".
std::string NomeMovimento(int movimento);

/// One row per conflicting ordered pair, in the matrix's order.
std::vector<std::array<std::string, ColonneInterverdi.size()>> RigheCoppie(
    const MatriceInterverdi& m);
/// One row per change of phase.
std::vector<std::array<std::string, ColonneTransizioni.size()>> RigheTransizioni(
    const MatriceInterverdi& m);

/// The CSV: the pairs' header and rows, an empty line, the changes' header
/// and rows; every line ended by "\n".
std::string InterverdiInCsv(const MatriceInterverdi& m);

}  // namespace strevola
