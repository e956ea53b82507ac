// Every field of a network, described once: the nine data-table columns, the
// eight timing parameters, the four approaches and the network's name. The
// file reader and writer, the windows and their tooltips, the F1 map, the
// worksheet, the report's tables and the data check all read this table;
// datirete.h binds each field to where DatiRete stores it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace strevola {

/// How an approach's left, through and right manoeuvres share lanes. The
/// index is what the network file stores; Nessuna is "none chosen" (written
/// as -1, and the approach then forms no lane group).
enum class ConfigurazioneCorsie : int {
  Nessuna = -1,
  Corsie3 = 0,
  Corsie2A = 1,
  Corsie2B = 2,
  Corsia1 = 3
};

/// The combo-box text of each configuration, indexed by its enum value.
inline constexpr std::array<std::string_view, 4> TestiConfigurazione = {"3 corsie", "2 corsie A",
                                                                        "2 corsie B", "1 corsia"};

/// The combo-box text of a configuration; empty for Nessuna.
constexpr std::string_view TestoConfigurazione(ConfigurazioneCorsie c) {
  const int i = static_cast<int>(c);
  return (i >= 0 && i < 4) ? TestiConfigurazione[static_cast<size_t>(i)] : std::string_view();
}
/// The configuration of an index 0..3; any other index gives Nessuna.
constexpr ConfigurazioneCorsie ConfigurazioneDaIndice(int indice) {
  return (indice >= 0 && indice < 4) ? static_cast<ConfigurazioneCorsie>(indice)
                                     : ConfigurazioneCorsie::Nessuna;
}

/// How a run works the timing out; the file writes it by its word
/// (ParoleMetodo), the default leaving no line.
enum class MetodoCalcolo : int { Strevola = 0, Hcm2000 = 1 };

/// The word of each method in the file, indexed by its enum value.
inline constexpr std::array<std::string_view, 2> ParoleMetodo = {"strevola", "hcm2000"};

constexpr std::string_view ParolaMetodo(MetodoCalcolo m) {
  return ParoleMetodo[static_cast<size_t>(m)];
}


/// The fields, in the table's order: data columns, parameters and approaches
/// each in the order of their line of the file, the name, then the fields of
/// the extension lines that follow the file's 24 lines.
enum class CampoRete : int {
  // Data-table columns.
  Manovra,
  Flusso,
  Larghezza,
  NumeroCorsie,
  Pendenza,
  TipoArea,
  VeicoliPesanti,
  Parcheggi,
  FermateBus,
  // Timing parameters.
  FSo,
  Xc,
  Giallo,
  TuttoRosso,
  Perditempo,
  VerdeMinimo,
  PeriodoAnalisi,
  D3,
  // Lane configurations of the approaches.
  CorsieOvest,
  CorsieEst,
  CorsieNord,
  CorsieSud,
  NomeRete,
  // Extension lines.
  Metodo,
  VerdeMinimoFase,
  Relazione,
  PianoEsistente,
  Accumulo,
  SpaziaturaCoda,
  TipoArrivo,
  CodaIniziale,
};
inline constexpr int NumCampiRete = static_cast<int>(CampoRete::CodaIniziale) + 1;

/// Where a field's value lies in the network file. Lines count from 0, as the
/// reader's messages count them; the titles are on the line before the value.
/// A data column's value is on `riga` for manoeuvre 1 and on the eleven lines
/// after it for the others. A field of an extension line has no line of its
/// own: its line is found by its key, and its values follow the key.
struct PosizioneFile {
  std::string_view titolo;  ///< its word in the title line ("FSo", "Lungh.corsie"), or its key
  int riga = 0;             ///< -1 on an extension line
  int colonna = 0;          ///< tab-separated field, from 0
  bool estensione = false;  ///< on an extension line after the 24, whose key is `titolo`
};

struct DescrizioneCampo {
  CampoRete campo;
  std::string_view nome;       ///< objectName of its control, or col_ name of its column
  std::string_view etichetta;  ///< what the window shows: header, label, approach's name
  std::string_view simbolo;    ///< its symbol in the worksheet's formulas
  /// What it is, as the worksheet names it.
  std::string_view descrizione;
  /// The report's own wording where it differs from `descrizione`, else empty.
  std::string_view descrizioneRelazione;
  std::string_view unita;  ///< unit of its values, empty when it has none
  /// Whether the window writes the unit beside the box. T's box has no unit
  /// label, though its unit is hours.
  bool unitaInFinestra;
  std::string_view predefinito;  ///< value of a new network, as the window shows it
  std::string_view intervallo;   ///< its usual values, empty when it has no range
  PosizioneFile file;
  bool numerico;                  ///< a run converts it to a number
  std::string_view suggerimento;  ///< the window's tooltip
  std::string_view ancora;        ///< the guide's section: chapter file and anchor
};

inline constexpr std::string_view AncoraCorsie = "03-dati.md#le-configurazioni-delle-corsie";

inline constexpr std::array<DescrizioneCampo, NumCampiRete> CampiRete = {{
    {.campo = CampoRete::Manovra,
     .nome = "col_manovra",
     .etichetta = "Man.",
     .simbolo = "",
     .descrizione = "Numero della manovra",
     .descrizioneRelazione = "",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "1–12",
     .file = {"Manovra", 1, 0},
     .numerico = false,
     .suggerimento =
         "Man.: numero della manovra; 1–3 ovest, 4–6 est, 7–9 sud, 10–12 nord, in ogni approccio "
         "svolta a sinistra, diritto, svolta a destra",
     .ancora = "03-dati.md#man"},
    {.campo = CampoRete::Flusso,
     .nome = "col_flusso",
     .etichetta = "Flusso",
     .simbolo = "Q",
     .descrizione = "Flusso della manovra",
     .descrizioneRelazione = "",
     .unita = "v/h",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "0–1200",
     .file = {"Flusso", 1, 1},
     .numerico = true,
     .suggerimento =
         "Flusso: veicoli all'ora della manovra nel periodo analizzato (v/h); tipico 0–1200",
     .ancora = "03-dati.md#flusso"},
    {.campo = CampoRete::Larghezza,
     .nome = "col_larghezza_corsia",
     .etichetta = "L corsie",
     .simbolo = "W",
     .descrizione = "Larghezza corsia",
     .descrizioneRelazione = "",
     .unita = "m",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "3.0–3.75",
     .file = {"Lungh.corsie", 1, 2},
     .numerico = true,
     .suggerimento =
         "L corsie: larghezza media delle corsie, in metri; tipico 3.0–3.75 (con 3.6 il flusso di "
         "saturazione non cambia)",
     .ancora = "03-dati.md#l-corsie"},
    {.campo = CampoRete::NumeroCorsie,
     .nome = "col_numero_corsie",
     .etichetta = "N corsie",
     .simbolo = "N",
     .descrizione = "Numero di corsie",
     .descrizioneRelazione = "",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "1–3",
     .file = {"N.corsie", 1, 3},
     .numerico = true,
     .suggerimento = "N corsie: numero di corsie del gruppo; vuoto o 0 vale 1; tipico 1–3",
     .ancora = "03-dati.md#n-corsie"},
    {.campo = CampoRete::Pendenza,
     .nome = "col_pendenza",
     .etichetta = "Pendenza",
     .simbolo = "G",
     .descrizione = "Pendenza",
     .descrizioneRelazione = "",
     .unita = "%",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "-6–6",
     .file = {"Pendenza", 1, 4},
     .numerico = true,
     .suggerimento =
         "Pendenza: pendenza dell'approccio in percento, positiva in salita; tipico da -6 a +6",
     .ancora = "03-dati.md#pendenza"},
    {.campo = CampoRete::TipoArea,
     .nome = "col_tipo_area",
     .etichetta = "Tipo Area",
     .simbolo = "area",
     .descrizione = "Tipo area",
     .descrizioneRelazione = "",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "",
     .file = {"TipoArea", 1, 5},
     .numerico = false,
     .suggerimento =
         "Tipo Area: \"cda\" per un centro d'affari (flusso di saturazione ridotto del 10%), "
         "qualsiasi altro testo (\"altrove\") per le altre zone",
     .ancora = "03-dati.md#tipo-area"},
    {.campo = CampoRete::VeicoliPesanti,
     .nome = "col_veicoli_pesanti",
     .etichetta = "Veic. Pes.",
     .simbolo = "HV",
     .descrizione = "Veicoli pesanti",
     .descrizioneRelazione = "",
     .unita = "%",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "0–10",
     .file = {"VeicoliPesanti", 1, 6},
     .numerico = true,
     .suggerimento = "Veic. Pes.: percentuale di veicoli pesanti nel flusso; tipico 0–10",
     .ancora = "03-dati.md#veic-pes"},
    {.campo = CampoRete::Parcheggi,
     .nome = "col_numero_manovre_parcheggio",
     .etichetta = "N parc.",
     .simbolo = "Nm",
     .descrizione = "Manovre di parcheggio",
     .descrizioneRelazione = "",
     .unita = "/h",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "0–40",
     .file = {"N.ManovreParcheggio", 1, 7},
     .numerico = true,
     .suggerimento =
         "N parc.: manovre di parcheggio all'ora accanto alle corsie; 0 se non c'è sosta; tipico "
         "0–40",
     .ancora = "03-dati.md#n-parc"},
    {.campo = CampoRete::FermateBus,
     .nome = "col_numero_fermate_bus",
     .etichetta = "N F.bus",
     .simbolo = "NB",
     .descrizione = "Fermate bus",
     .descrizioneRelazione = "",
     .unita = "/h",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "0–20",
     .file = {"N.FermateBus", 1, 8},
     .numerico = true,
     .suggerimento = "N F.bus: autobus che si fermano all'ora sull'approccio; tipico 0–20",
     .ancora = "03-dati.md#n-fbus"},

    {.campo = CampoRete::FSo,
     .nome = "FSo_TXT",
     .etichetta = "FSo",
     .simbolo = "FSo",
     .descrizione = "Flusso di saturazione di base",
     .descrizioneRelazione = "Flusso di saturazione base",
     .unita = "v/h",
     .unitaInFinestra = true,
     .predefinito = "1900",
     .intervallo = "1800–1900",
     .file = {"FSo", 19, 0},
     .numerico = true,
     .suggerimento =
         "FSo: flusso di saturazione base, autoveicoli equivalenti per ora di verde per corsia; "
         "tipico 1800–1900",
     .ancora = "03-dati.md#fso"},
    {.campo = CampoRete::Xc,
     .nome = "Xc_TXT",
     .etichetta = "Xc",
     .simbolo = "Xc",
     .descrizione = "Grado di saturazione critico",
     .descrizioneRelazione = "",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "0.85",
     .intervallo = "0.85–0.95",
     .file = {"Xc", 19, 1},
     .numerico = true,
     .suggerimento =
         "Xc: grado di saturazione critico a cui si dimensiona il ciclo (flusso su capacità); "
         "tipico 0.85–0.95",
     .ancora = "03-dati.md#xc"},
    {.campo = CampoRete::Giallo,
     .nome = "Giallo_TXT",
     .etichetta = "Giallo",
     .simbolo = "Giallo",
     .descrizione = "Giallo",
     .descrizioneRelazione = "",
     .unita = "s",
     .unitaInFinestra = true,
     .predefinito = "4",
     .intervallo = "3–5",
     .file = {"Giallo", 19, 2},
     .numerico = true,
     .suggerimento = "Giallo: durata del giallo di ogni fase, in secondi; tipico 3–5",
     .ancora = "03-dati.md#giallo"},
    {.campo = CampoRete::TuttoRosso,
     .nome = "TuttoRosso_TXT",
     .etichetta = "TR",
     .simbolo = "TR",
     .descrizione = "Tutto rosso",
     .descrizioneRelazione = "",
     .unita = "s",
     .unitaInFinestra = true,
     .predefinito = "3",
     .intervallo = "1–3",
     .file = {"TR", 19, 3},
     .numerico = true,
     .suggerimento = "TR: tutto rosso tra una fase e la successiva, in secondi; tipico 1–3",
     .ancora = "03-dati.md#tr"},
    {.campo = CampoRete::Perditempo,
     .nome = "Perditempo_TXT",
     .etichetta = "Perd.T.",
     .simbolo = "P",
     .descrizione = "Perditempo per fase",
     .descrizioneRelazione = "",
     .unita = "s",
     .unitaInFinestra = true,
     .predefinito = "4",
     .intervallo = "3–5",
     .file = {"P", 19, 4},
     .numerico = true,
     .suggerimento =
         "Perd.T.: tempo perso in ogni fase (avvio e fine del verde), in secondi; tipico 3–5",
     .ancora = "03-dati.md#perdt"},
    {.campo = CampoRete::VerdeMinimo,
     .nome = "VerdeMinimo_TXT",
     .etichetta = "V Min",
     .simbolo = "V Min",
     .descrizione = "Verde minimo",
     .descrizioneRelazione = "",
     .unita = "s",
     .unitaInFinestra = true,
     .predefinito = "7",
     .intervallo = "5–10",
     .file = {"Vmin", 19, 5},
     .numerico = true,
     .suggerimento =
         "V Min: verde minimo di ogni fase, in secondi; tipico 5–10, di più dove attraversano i "
         "pedoni",
     .ancora = "03-dati.md#v-min"},
    {.campo = CampoRete::PeriodoAnalisi,
     .nome = "T_TXT",
     .etichetta = "T",
     .simbolo = "T",
     .descrizione = "Periodo di analisi",
     .descrizioneRelazione = "",
     .unita = "h",
     .unitaInFinestra = false,
     .predefinito = "0.25",
     .intervallo = "0.25",
     .file = {"T", 19, 6},
     .numerico = true,
     .suggerimento = "T: durata del periodo di analisi, in ore; tipico 0.25 (un quarto d'ora)",
     .ancora = "03-dati.md#t"},
    {.campo = CampoRete::D3,
     .nome = "d3_TXT",
     .etichetta = "d3",
     .simbolo = "d3",
     .descrizione = "Ritardo per coda iniziale",
     .descrizioneRelazione = "Ritardo da coda iniziale",
     .unita = "s",
     .unitaInFinestra = true,
     .predefinito = "0",
     .intervallo = "0",
     .file = {"d3", 19, 7},
     .numerico = true,
     .suggerimento =
         "d3: ritardo per la coda presente all'inizio del periodo, in secondi per veicolo, uguale "
         "per tutti i gruppi; 0 se all'inizio non c'è coda",
     .ancora = "03-dati.md#d3"},

    {.campo = CampoRete::CorsieOvest,
     .nome = "corsie_ovest",
     .etichetta = "ovest",
     .simbolo = "",
     .descrizione = "Approccio ovest",
     .descrizioneRelazione = "Ovest",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "3 corsie",
     .intervallo = "",
     .file = {"corsie_ovest", 21, 0},
     .numerico = false,
     .suggerimento =
         "Corsie dell'approccio ovest (manovre 1, 2, 3): 3 corsie = sinistra, diritto e destra "
         "separate; 2 corsie A = sinistra e diritto insieme; 2 corsie B = diritto e destra "
         "insieme; 1 corsia = tutte insieme",
     .ancora = AncoraCorsie},
    {.campo = CampoRete::CorsieEst,
     .nome = "corsie_est",
     .etichetta = "est",
     .simbolo = "",
     .descrizione = "Approccio est",
     .descrizioneRelazione = "Est",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "3 corsie",
     .intervallo = "",
     .file = {"corsie_est", 21, 1},
     .numerico = false,
     .suggerimento =
         "Corsie dell'approccio est (manovre 4, 5, 6): 3 corsie = sinistra, diritto e destra "
         "separate; 2 corsie A = sinistra e diritto insieme; 2 corsie B = diritto e destra "
         "insieme; 1 corsia = tutte insieme",
     .ancora = AncoraCorsie},
    {.campo = CampoRete::CorsieNord,
     .nome = "corsie_nord",
     .etichetta = "nord",
     .simbolo = "",
     .descrizione = "Approccio nord",
     .descrizioneRelazione = "Nord",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "3 corsie",
     .intervallo = "",
     .file = {"corsie_nord", 21, 2},
     .numerico = false,
     .suggerimento =
         "Corsie dell'approccio nord (manovre 10, 11, 12): 3 corsie = sinistra, diritto e destra "
         "separate; 2 corsie A = sinistra e diritto insieme; 2 corsie B = diritto e destra "
         "insieme; 1 corsia = tutte insieme",
     .ancora = AncoraCorsie},
    {.campo = CampoRete::CorsieSud,
     .nome = "corsie_sud",
     .etichetta = "sud",
     .simbolo = "",
     .descrizione = "Approccio sud",
     .descrizioneRelazione = "Sud",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "3 corsie",
     .intervallo = "",
     .file = {"corsie_sud", 21, 3},
     .numerico = false,
     .suggerimento =
         "Corsie dell'approccio sud (manovre 7, 8, 9): 3 corsie = sinistra, diritto e destra "
         "separate; 2 corsie A = sinistra e diritto insieme; 2 corsie B = diritto e destra "
         "insieme; 1 corsia = tutte insieme",
     .ancora = AncoraCorsie},

    {.campo = CampoRete::NomeRete,
     .nome = "NomeRete_TXT",
     .etichetta = "Nome rete",
     .simbolo = "",
     .descrizione = "Nome della rete",
     .descrizioneRelazione = "",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "Strevola",
     .intervallo = "",
     .file = {"nome rete", 23, 0},
     .numerico = false,
     .suggerimento = "Nome rete: il nome dell'incrocio, scritto nel titolo del disegno delle fasi",
     .ancora = "03-dati.md#nome-rete"},

    {.campo = CampoRete::Metodo,
     .nome = "Metodo_CMB",
     .etichetta = "Metodo",
     .simbolo = "",
     .descrizione = "Metodo di calcolo",
     .descrizioneRelazione = "",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "strevola",
     .intervallo = "",
     .file = {"Metodo", -1, 1, true},
     .numerico = false,
     .suggerimento = "Metodo: come si calcolano i tempi; strevola (predefinito) o hcm2000 (HCM "
                     "2000, capitolo 16, a tempi fissi)",
     .ancora = "03-dati.md#metodo"},
    {.campo = CampoRete::VerdeMinimoFase,
     .nome = "VerdeMinimoFase_TXT",
     .etichetta = "V Min fase",
     .simbolo = "V Min,i",
     .descrizione = "Verde minimo della fase",
     .descrizioneRelazione = "",
     .unita = "s",
     .unitaInFinestra = true,
     .predefinito = "",
     .intervallo = "5–30",
     .file = {"VerdeMinimoFase", -1, 1, true},
     .numerico = true,
     .suggerimento = "V Min fase: verde minimo di una fase, in secondi, uno per fase; vuoto o 0 "
                     "vale V Min; tipico 5–30, di più dove attraversano i pedoni",
     .ancora = "03-dati.md#v-min-fase"},
    {.campo = CampoRete::Relazione,
     .nome = "Relazione_TXT",
     .etichetta = "Relazione",
     .simbolo = "",
     .descrizione = "Progetto, committente e autore della relazione",
     .descrizioneRelazione = "",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "",
     .file = {"Relazione", -1, 1, true},
     .numerico = false,
     .suggerimento = "Relazione: progetto, committente e autore scritti sul frontespizio della "
                     "relazione PDF; il calcolo non li usa",
     .ancora = "03-dati.md#dati-della-relazione"},
    {.campo = CampoRete::PianoEsistente,
     .nome = "PianoEsistente_TXT",
     .etichetta = "Verde [s]",
     .simbolo = "",
     .descrizione = "Verdi del piano in campo",
     .descrizioneRelazione = "",
     .unita = "s",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "",
     .file = {"PianoEsistente", -1, 1, true},
     .numerico = true,
     .suggerimento = "Verde [s]: verde di una fase del piano in campo, in secondi, uno per fase; "
                     "vuoto vale il verde calcolato",
     .ancora = "03-dati.md#piano-esistente"},
    {.campo = CampoRete::Accumulo,
     .nome = "col_accumulo",
     .etichetta = "Accumulo",
     .simbolo = "La",
     .descrizione = "Lunghezza di accumulo",
     .descrizioneRelazione = "",
     .unita = "m",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "15–150",
     .file = {"Accumulo", -1, 1, true},
     .numerico = true,
     .suggerimento =
         "Accumulo: lunghezza in metri dove la coda della manovra può stare, la corsia di "
         "svolta o la distanza dall'incrocio precedente; vuoto o 0: non data; tipico 15–150",
     .ancora = "03-dati.md#accumulo"},
    {.campo = CampoRete::SpaziaturaCoda,
     .nome = "SpaziaturaCoda_TXT",
     .etichetta = "Spaz. coda",
     .simbolo = "Lv",
     .descrizione = "Spaziatura media dei veicoli in coda",
     .descrizioneRelazione = "",
     .unita = "m",
     .unitaInFinestra = true,
     .predefinito = "7.5",
     .intervallo = "6–8",
     .file = {"SpaziaturaCoda", -1, 1, true},
     .numerico = true,
     .suggerimento =
         "Spaz. coda: metri occupati in coda da un veicolo, il suo e lo spazio davanti; "
         "tipico 6–8",
     .ancora = "03-dati.md#spaziatura-coda"},
    {.campo = CampoRete::TipoArrivo,
     .nome = "TipoArrivo_TXT",
     .etichetta = "Tipo arrivo",
     .simbolo = "AT",
     .descrizione = "Tipo di arrivo dell'approccio",
     .descrizioneRelazione = "",
     .unita = "",
     .unitaInFinestra = false,
     .predefinito = "3",
     .intervallo = "1–6",
     .file = {"TipoArrivo", -1, 1, true},
     .numerico = true,
     .suggerimento =
         "Tipo arrivo: come arrivano i veicoli dell'approccio, da 1 (plotone nel rosso) a 6 "
         "(plotone nel verde); 3 arrivi casuali (predefinito); solo metodo hcm2000",
     .ancora = "03-dati.md#tipo-arrivo"},
    {.campo = CampoRete::CodaIniziale,
     .nome = "CodaIniziale_TXT",
     .etichetta = "Coda iniz.",
     .simbolo = "Qb",
     .descrizione = "Coda iniziale della manovra",
     .descrizioneRelazione = "",
     .unita = "v",
     .unitaInFinestra = false,
     .predefinito = "",
     .intervallo = "0–30",
     .file = {"CodaIniziale", -1, 1, true},
     .numerico = true,
     .suggerimento =
         "Coda iniz.: veicoli della manovra già in coda all'inizio del periodo di analisi; "
         "vuoto o 0: nessuno; solo metodo hcm2000",
     .ancora = "03-dati.md#coda-iniziale"},
}};

constexpr const DescrizioneCampo& DescrizioneDi(CampoRete c) {
  return CampiRete[static_cast<size_t>(c)];
}

/// The report's wording of a field: its own where it has one.
constexpr std::string_view DescrizioneInRelazione(const DescrizioneCampo& d) {
  return d.descrizioneRelazione.empty() ? d.descrizione : d.descrizioneRelazione;
}

static_assert(
    [] {
      for (size_t i = 0; i < CampiRete.size(); ++i)
        if (static_cast<size_t>(CampiRete[i].campo) != i) return false;
      return true;
    }(),
    "CampiRete is indexed by CampoRete");

}  // namespace strevola
