// DatiRete: the input of one network, every value held as the text the user
// typed. Nothing here validates; readers convert when they need a number.
// The tables below describe each field once, for the file, the windows and
// the tests alike.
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
enum class EsempioFasi { ManovreTutte, ManovreUnite, TreBracci };

inline constexpr int NumManovre = 12;
inline constexpr int NumColonneDati = 9;
inline constexpr int NumFasiMax = 4;
inline constexpr int NumColonneFasi = 13;
inline constexpr int NumParametri = 8;

/// Data-table columns (column 0 holds the manoeuvre label).
enum ColonnaDati : int {
  ColManovra = 0, ColFlusso, ColLarghezza, ColNumeroCorsie, ColPendenza,
  ColTipoArea, ColVeicoliPesanti, ColParcheggi, ColFermateBus
};

/// One column of the data table.
struct DescrizioneColonna {
  std::string_view nome;    ///< objectName of the column in the window ("col_flusso")
  std::string_view titolo;  ///< header shown ("Flusso")
  std::string_view unita;   ///< unit of its values, empty when it has none
  bool numerica;            ///< a run converts it to a number
  std::string_view suggerimento;  ///< what it means, its unit and usual range, in Italian
};
inline constexpr std::array<DescrizioneColonna, NumColonneDati> ColonneDati = {{
    {"col_manovra", "Man.", "", false,
     "Man.: numero della manovra; 1–3 ovest, 4–6 est, 7–9 sud, 10–12 nord, in ogni approccio "
     "svolta a sinistra, diritto, svolta a destra"},
    {"col_flusso", "Flusso", "v/h", true,
     "Flusso: veicoli all'ora della manovra nel periodo analizzato (v/h); tipico 0–1200"},
    {"col_larghezza_corsia", "L corsie", "m", true,
     "L corsie: larghezza media delle corsie, in metri; tipico 3.0–3.75 (con 3.6 il flusso di "
     "saturazione non cambia)"},
    {"col_numero_corsie", "N corsie", "", true,
     "N corsie: numero di corsie del gruppo; vuoto o 0 vale 1; tipico 1–3"},
    {"col_pendenza", "Pendenza", "%", true,
     "Pendenza: pendenza dell'approccio in percento, positiva in salita; tipico da -6 a +6"},
    {"col_tipo_area", "Tipo Area", "", false,
     "Tipo Area: \"cda\" per un centro d'affari (flusso di saturazione ridotto del 10%), "
     "qualsiasi altro testo (\"altrove\") per le altre zone"},
    {"col_veicoli_pesanti", "Veic. Pes.", "%", true,
     "Veic. Pes.: percentuale di veicoli pesanti nel flusso; tipico 0–10"},
    {"col_numero_manovre_parcheggio", "N parc.", "/h", true,
     "N parc.: manovre di parcheggio all'ora accanto alle corsie; 0 se non c'è sosta; tipico 0–40"},
    {"col_numero_fermate_bus", "N F.bus", "/h", true,
     "N F.bus: autobus che si fermano all'ora sull'approccio; tipico 0–20"},
}};

/// One fill command of the data table's popup menu.
struct ComandoRiempi {
  std::string_view nome;       ///< objectName of the menu item
  std::string_view didascalia; ///< menu caption
  int colonna;                 ///< data-table column written
  std::string_view testo;      ///< text written in all twelve rows
};
extern const std::array<ComandoRiempi, 10> ComandiRiempi;

struct DatiRete {
  /// tabellaDati[k - 1][c]: manoeuvre k (1..12), column c (0..8).
  std::array<std::array<std::string, NumColonneDati>, NumManovre> tabellaDati;
  /// tabellaFasi[p - 1][c]: phase p (1..4), column c (0 label, 1..12 manoeuvres).
  /// Any non-empty text in columns 1..12 marks the manoeuvre as running.
  std::array<std::array<std::string, NumColonneFasi>, NumFasiMax> tabellaFasi;
  /// The eight timing parameters, described in Parametri.
  std::string fso, xc, giallo, tuttoRosso, perditempo, verdeMinimo, periodoAnalisi, d3;
  ConfigurazioneCorsie corsieOvest = ConfigurazioneCorsie::Corsie3;
  ConfigurazioneCorsie corsieEst = ConfigurazioneCorsie::Corsie3;
  ConfigurazioneCorsie corsieNord = ConfigurazioneCorsie::Corsie3;
  ConfigurazioneCorsie corsieSud = ConfigurazioneCorsie::Corsie3;
  std::string nomeRete = "Strevola";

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

/// One timing parameter. The table's order is the file's order on line 20.
struct DescrizioneParametro {
  std::string DatiRete::*campo;
  std::string_view nome;         ///< objectName of its box ("FSo_TXT")
  std::string_view etichetta;    ///< label beside the box ("FSo")
  std::string_view unita;        ///< unit label, empty when there is none
  std::string_view titoloFile;   ///< its word in the file's header line ("FSo")
  std::string_view predefinito;  ///< value of a new network ("1900")
  bool numerico;                 ///< a run converts it to a number
  std::string_view suggerimento; ///< what it means, its unit and usual range, in Italian
};
inline constexpr std::array<DescrizioneParametro, NumParametri> Parametri = {{
    {&DatiRete::fso, "FSo_TXT", "FSo", "v/h", "FSo", "1900", true,
     "FSo: flusso di saturazione base, autoveicoli equivalenti per ora di verde per corsia; "
     "tipico 1800–1900"},
    {&DatiRete::xc, "Xc_TXT", "Xc", "", "Xc", "0.85", true,
     "Xc: grado di saturazione critico a cui si dimensiona il ciclo (flusso su capacità); "
     "tipico 0.85–0.95"},
    {&DatiRete::giallo, "Giallo_TXT", "Giallo", "s", "Giallo", "4", true,
     "Giallo: durata del giallo di ogni fase, in secondi; tipico 3–5"},
    {&DatiRete::tuttoRosso, "TuttoRosso_TXT", "TR", "s", "TR", "3", true,
     "TR: tutto rosso tra una fase e la successiva, in secondi; tipico 1–3"},
    {&DatiRete::perditempo, "Perditempo_TXT", "Perd.T.", "s", "P", "4", true,
     "Perd.T.: tempo perso in ogni fase (avvio e fine del verde), in secondi; tipico 3–5"},
    {&DatiRete::verdeMinimo, "VerdeMinimo_TXT", "V Min", "s", "Vmin", "7", true,
     "V Min: verde minimo di ogni fase, in secondi; tipico 5–10, di più dove attraversano i "
     "pedoni"},
    {&DatiRete::periodoAnalisi, "T_TXT", "T", "", "T", "0.25", true,
     "T: durata del periodo di analisi, in ore; tipico 0.25 (un quarto d'ora)"},
    {&DatiRete::d3, "d3_TXT", "d3", "s", "d3", "0", true,
     "d3: ritardo per la coda presente all'inizio del periodo, in secondi per veicolo, uguale "
     "per tutti i gruppi; 0 se all'inizio non c'è coda"},
}};

/// The position in Parametri of the parameter whose field is `campo`.
int IndiceParametro(std::string DatiRete::*campo);
/// The parameter whose field is `campo`.
const DescrizioneParametro& ParametroDi(std::string DatiRete::*campo);

/// The four approaches in the order the file and the window list them.
struct DescrizioneApproccio {
  ConfigurazioneCorsie DatiRete::*campo;
  std::string_view nome;       ///< objectName of its combo box ("corsie_ovest")
  int sinistra;                ///< number of its left turn: 1, 4, 7 or 10
  std::string_view direzione;  ///< the approach in words: "ovest", "est", "nord", "sud"
};
inline constexpr std::array<DescrizioneApproccio, 4> Approcci = {{
    {&DatiRete::corsieOvest, "corsie_ovest", 1, "ovest"},
    {&DatiRete::corsieEst, "corsie_est", 4, "est"},
    {&DatiRete::corsieNord, "corsie_nord", 10, "nord"},
    {&DatiRete::corsieSud, "corsie_sud", 7, "sud"},
}};

/// Index into Approcci of the approach whose left turn is `sinistra` (1, 4,
/// 7 or 10); -1 for any other number.
int IndiceApproccio(int sinistra);

}  // namespace strevola
