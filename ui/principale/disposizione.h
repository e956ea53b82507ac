// Where the main window's controls stand, in pixels, and what its command
// row holds. The fields' titles, labels, units and tooltips come from the
// engine's tables (modello/datirete.h); only their places are here.
#pragma once

#include <QColor>
#include <QKeyCombination>
#include <QRect>
#include <array>
#include <string_view>

#include "modello/datirete.h"
#include "principale/griglia.h"
#include "principale/modellotabella.h"

namespace strevola::disposizione {

inline constexpr auto Titolo = "Ardenvix Strevola - ing. Tolmarin";
inline constexpr QSize Cliente{994, 575};
inline constexpr QRect Intersezione{4, 4, 480, 480};
inline constexpr QRect TabellaDati{492, 4, 497, 309};
inline constexpr QRect TabellaFasi{492, 324, 353, 121};
inline constexpr int AltezzaComandi = 70;

inline constexpr QColor Oro{0xFF, 0xD7, 0x00};
inline constexpr QColor TestoCasella{0x1A, 0x1A, 0x1A};
inline constexpr QColor TestoNonNumero{0xE0, 0x00, 0x00};
// The mark of a value the command cannot read: a text that is not a number,
// or an empty box that it needs.
inline constexpr QColor SfondoDaCorreggere{0xFF, 0xD6, 0xD6};

// Widths in the window; titles and names come from the engine's table.
// The storage column took its room from the others: their headers are
// condensed where they no longer fit.
inline constexpr std::array<int, NumColonneTabellaDati> LarghezzeDati = {36, 46, 46, 46, 56,
                                                                         56, 54, 46, 48, 58};

inline constexpr ColonnaGriglia ColonneFasi[] = {
    {"Fase/Manovra", 90, "col_fase"}, {"1", 20, "col_manovra_1"},   {"2", 20, "col_manovra_2"},
    {"3", 20, "col_manovra_3"},       {"4", 20, "col_manovra_4"},   {"5", 20, "col_manovra_5"},
    {"6", 20, "col_manovra_6"},       {"7", 20, "col_manovra_7"},   {"8", 20, "col_manovra_8"},
    {"9", 20, "col_manovra_9"},       {"10", 20, "col_manovra_10"}, {"11", 20, "col_manovra_11"},
    {"12", 20, "col_manovra_12"},
};

// Where each box stands; its label, unit and field come from the engine's
// table of parameters. The name is the one box that is not a parameter.
struct Casella {
  std::string_view nome;
  QRect area;
  int larghezzaEtichetta;
};

inline constexpr Casella Caselle[] = {
    {"FSo_TXT", {916, 322, 50, 22}, 45},        {"Xc_TXT", {916, 346, 50, 22}, 45},
    {"Giallo_TXT", {916, 370, 50, 22}, 45},     {"TuttoRosso_TXT", {916, 394, 50, 22}, 45},
    {"Perditempo_TXT", {916, 418, 50, 22}, 45}, {"VerdeMinimo_TXT", {916, 442, 50, 22}, 45},
    {"d3_TXT", {916, 466, 50, 22}, 45},         {"T_TXT", {796, 454, 50, 22}, 24},
};
inline constexpr Casella CasellaNome{"NomeRete_TXT", {560, 454, 193, 22}, 68};
// The method and the phases' minimum greens, on the row below the name.
inline constexpr Casella CasellaMetodo{"Metodo_CMB", {560, 480, 136, 22}, 68};
inline constexpr QRect CaselleVerdeMinimoFase{770, 480, 92, 22};
inline constexpr int LarghezzaEtichettaVerdeMinimoFase = 72;

struct Comando {
  const char* nome;
  int x;
  const char* didascalia;
  int larghezzaDidascalia;
  const char* icona;
  const char* gestore;      ///< the window's slot or signal the command calls
  const char* tasti;        ///< as the tooltip names them; empty: none
  const char* spiegazione;  ///< the rest of the tooltip
};

inline const Comando Comandi[] = {
    {"NuovaRete_IMG", 25, "Nuova rete", 66, ":/icone/nuova_rete.svg", "NuovaRete", "Ctrl+N",
     "svuota le tabelle e rimette i parametri predefiniti; il nome della rete resta. Ctrl+Z lo "
     "annulla"},
    {"ApriRete_IMG", 103, "Apri rete", 66, ":/icone/apri_rete.svg", "ApriRete", "Ctrl+O",
     "apre una rete salvata (.qrv); clic destro per le reti recenti"},
    {"SalvaRete_IMG", 184, "Salva rete", 66, ":/icone/salva_rete.svg", "SalvaRete", "Ctrl+Maiusc+S",
     "salva la rete con nome; Ctrl+S salva nel file aperto senza chiedere"},
    {"Esempi_Fasi_IMG", 332, "Esempi di fasi", 100, ":/icone/esempi_fasi.svg", "MostraEsempiFasi",
     "", "tre piani di fasi pronti: un clic su un esempio lo scrive nella tabella delle fasi"},
    {"FasaStrevola_IMG", 473, "Fasa Strevola", 100, ":/icone/fasa_strevola.svg", "FasaStrevola",
     "F5",
     "calcola la fasatura, disegna le fasi e verifica capacità, ritardi e livelli di servizio"},
    {"Analisi_IMG", 645, "Analisi", 66, ":/icone/analisi.svg", "MostraAnalisi", "F6",
     "domanda e ciclo variabili, piano esistente e alternative a confronto"},
    // F1 is named, not bound, here: F1 anywhere opens the section about the
    // focused field (AiutoF1), not the guide's first page.
    {"Guida_IMG", 740, "Guida", 66, ":/icone/guida.svg", "GuidaRichiesta", "F1",
     "la guida del programma; F1 su una cella apre la sezione che la spiega"},
    {"VideoGuide_IMG", 817, "Video Guide", 80, ":/icone/video_guide.svg", "ApriVideoGuida", "",
     "apre la guida installata, finché non è pubblicata una guida video"},
    {"Informazioni_IMG", 921, "Informazioni", 80, ":/icone/informazioni.svg", "MostraInformazioni",
     "", "il programma, la versione e gli autori"},
};

// F5, Ctrl+S and Ctrl+Z act on the network from whichever of the program's
// windows has the focus (Ctrl+E too, see EsportaAncheDa); the others only
// from this one.
struct Scorciatoia {
  QKeyCombination tasto;
  const char* gestore;  ///< the window's slot it calls
  bool ovunque;
};

inline const Scorciatoia Scorciatoie[] = {
    {Qt::CTRL | Qt::Key_N, "NuovaRete", false},
    {Qt::CTRL | Qt::Key_O, "ApriRete", false},
    {Qt::CTRL | Qt::Key_S, "Salva", true},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "SalvaRete", false},
    {QKeyCombination(Qt::Key_F5), "FasaStrevola", true},
    {QKeyCombination(Qt::Key_F6), "MostraAnalisi", false},
    {QKeyCombination(Qt::Key_F7), "MostraSimulazione", false},
    {Qt::CTRL | Qt::Key_Z, "Annulla", true},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "Ripeti", true},
    {Qt::CTRL | Qt::Key_Y, "Ripeti", true},
};

}  // namespace strevola::disposizione
