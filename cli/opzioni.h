// The command line of strevola-cli: every option declared once, with its
// help text and the options it excludes or needs; the help is printed from
// these declarations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "importaconteggi.h"
#include "modello/campi.h"
#include "opzionianalisi.h"
#include "riepilogo.h"

namespace strevola::cli {

/// A picture of 20000 × 20000 pixels takes 3 GB; 8192 a side is beyond any
/// screen or page the diagram is meant for.
inline constexpr int LatoMassimo = 8192;

/// What this build can write beyond the engine's texts.
struct Capacita {
  bool disegno = false;    ///< the phase diagram as PNG
  bool relazione = false;  ///< the PDF report
  bool excel = false;      ///< the Excel workbook
};

/// What the PDF report names and leaves out in this run, over the file's.
struct OpzioniRelazione {
  std::optional<std::string> progetto, committente, autore;
  bool senzaMetodo = false;
  bool senzaControllo = false;
  bool senzaDettaglio = false;
};

struct Opzioni {
  std::vector<std::string> reti;
  bool lotto = false;  ///< several networks, a folder or --formato: a batch with a summary
  std::string risultati;
  std::string disegno;
  std::string relazione;
  bool relazioni = false;
  OpzioniRelazione perRelazione;
  int larghezza = 0;
  int altezza = 0;
  RichiestaAnalisi analisi;
  OpzioniConteggi conteggi;
  bool aiuto = false;
  std::optional<Formato> formato;  // given: a batch summary, even for one network
  std::string dettaglio;
  bool controllo = false;
  std::optional<MetodoCalcolo> metodo;  ///< given: every network runs in it, whatever its file says
  std::string code;                     ///< --code: the queues of every lane group as CSV
  std::string excel;                    ///< --excel: the workbook of the run
  std::string simulazione;              ///< --simulazione: the model's folder
  int semi = 5;                         ///< --semi: seeds of the simulation
  std::string periodo;                  ///< --periodo: a period's name, or "tutti"
  std::string confrontoPeriodi;         ///< --confronto-periodi: the comparison as CSV
  std::string orario;                   ///< --orario: the time-of-day schedule as CSV
  std::string pianoUnico;               ///< --piano-unico: the period whose plan all keep
};

/// The text of --help.
std::string TestoAiuto();

/// Reads `argomenti` (without the program's name) into `o`. Returns an empty
/// string on success, otherwise the usage error: an unknown option first,
/// then the first fault in the line (a value missing or not valid, an empty
/// file name), then the first broken relation between the options given
/// (several networks, --formato and what this build cannot write count as
/// options here). With --help before any fault, or with no network, the
/// relations are not checked.
std::string LeggiOpzioni(const std::vector<std::string>& argomenti, const Capacita& puo,
                         Opzioni& o);

}  // namespace strevola::cli
