// DatiRete: the input of one network, every value held as the text the user
// typed. Nothing here validates; readers convert when they need a number.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace strevola {

/// How an approach's left, through and right manoeuvres share lanes. The
/// index is what the network file stores; Nessuna is "none chosen" (written
/// as -1, and the approach then forms no lane group).
enum class ConfigurazioneCorsie : int { Nessuna = -1, Corsie3 = 0, Corsie2A = 1, Corsie2B = 2, Corsia1 = 3 };

inline constexpr std::array<std::string_view, 4> TestiConfigurazione = {
    "3 corsie", "2 corsie A", "2 corsie B", "1 corsia"};

/// The combo-box text of a configuration; empty for Nessuna.
std::string_view TestoConfigurazione(ConfigurazioneCorsie c);
/// The configuration of an index 0..3; any other index gives Nessuna.
ConfigurazioneCorsie ConfigurazioneDaIndice(int indice);

/// The three ready-made phase plans of the examples window.
enum class EsempioFasi { manovre_tutte, manovre_unite, tre_bracci };

/// One fill command of the data table's popup menu.
struct ComandoRiempi {
  std::string_view nome;       ///< objectName of the menu item
  std::string_view didascalia; ///< menu caption
  int colonna;                 ///< data-table column written
  std::string_view testo;      ///< text written in all twelve rows
};
extern const std::array<ComandoRiempi, 10> ComandiRiempi;

inline constexpr int NumManovre = 12;
inline constexpr int NumColonneDati = 9;
inline constexpr int NumFasiMax = 4;
inline constexpr int NumColonneFasi = 13;

/// Data-table columns (column 0 holds the manoeuvre label).
enum ColonnaDati : int {
  col_manovra = 0, col_flusso, col_larghezza_corsia, col_numero_corsie, col_pendenza,
  col_tipo_area, col_veicoli_pesanti, col_numero_manovre_parcheggio, col_numero_fermate_bus
};

struct DatiRete {
  /// Tabella_Dati[k - 1][c]: manoeuvre k (1..12), column c (0..8).
  std::array<std::array<std::string, NumColonneDati>, NumManovre> Tabella_Dati;
  /// Tabella_Fasi[p - 1][c]: phase p (1..4), column c (0 label, 1..12 manoeuvres).
  /// Any non-empty text in columns 1..12 marks the manoeuvre as running.
  std::array<std::array<std::string, NumColonneFasi>, NumFasiMax> Tabella_Fasi;
  std::string FSo_TXT, Xc_TXT, Giallo_TXT, TuttoRosso_TXT, Perditempo_TXT, VerdeMinimo_TXT, T_TXT, d3_TXT;
  ConfigurazioneCorsie corsie_ovest = ConfigurazioneCorsie::Corsie3;
  ConfigurazioneCorsie corsie_est = ConfigurazioneCorsie::Corsie3;
  ConfigurazioneCorsie corsie_nord = ConfigurazioneCorsie::Corsie3;
  ConfigurazioneCorsie corsie_sud = ConfigurazioneCorsie::Corsie3;
  std::string NomeRete_TXT = "Strevola";

  /// The start state: labels in column 0, defaults in the parameters.
  DatiRete();

  /// "Nuova rete": empties both tables (labels kept), restores the default
  /// parameters and sets every approach to "3 corsie"; the name stays.
  void NuovaRete();
  /// Writes `testo` into column `colonna` of all twelve data rows.
  void RiempiColonna(int colonna, std::string_view testo);
  /// Replaces every phase mark by the plan's "X" marks.
  void CaricaEsempioFasi(EsempioFasi piano);

  bool operator==(const DatiRete&) const = default;
};

}  // namespace strevola
