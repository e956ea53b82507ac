// The results window of the command "Fasa Strevola": four tabs above the
// phase diagram (the results text, the data check's findings, the
// calculation worksheet and the queues); the text and the diagram each have a context menu
// that saves them. The window owns the last computation (Calcolo: the
// network as run, its outcome, data check and worksheet) and the results
// text (the lines of its memo); it shows what the computation holds and
// computes nothing itself. The report of the run is exported as PDF
// (Ctrl+E) or printed (Ctrl+P), from both context menus too, where the run
// is also exported as an Excel workbook.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "contenuto.h"
#include "metodo/calcolo.h"
#include "modello/datirete.h"

class QAction;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;

namespace strevola {

class AreaDisegno;
class AvvisoEsportazione;
class Dialoghi;
class ElencoRilievi;
class PannelloCode;
class TabellaDettaglio;
struct Luogo;

class FinestraRisultati : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraRisultati(Dialoghi& dialoghi, QWidget* genitore = nullptr);

  /// The command "Fasa Strevola" on the main window's network: phasing run,
  /// diagram, verification, then the window shown without waiting. Every
  /// "PROBLEMA : " message is a box and the run goes on; a conversion error
  /// ends the command after its error box, keeping what the earlier steps
  /// wrote. Boxes open over `origine` (this window when null). `fileRete` is
  /// the file the network was opened from or saved to (empty for one never
  /// saved): the PDF export proposes its name and folder.
  void EseguiComando(const DatiRete& rete, QWidget* origine = nullptr,
                     const QString& fileRete = {});

  /// The last run's outcome: its records, values, messages and error.
  const EsitoComando& Esito() const { return calcolo_->Esito(); }
  const StatoFasatura& Stato() const { return calcolo_->Esito().stato; }
  /// The last run: the network as it was run, its outcome, check and worksheet.
  const Calcolo& UltimoCalcolo() const { return *calcolo_; }
  /// The two save dialogs. Each is made on first use, then lives with the
  /// window so it reopens on the name last accepted in it.
  QFileDialog& DialogoSalvaDisegno();
  QFileDialog& DialogoSalvaRisultati();
  /// The diagram dialog's second filter: the picture for print.
  static QString FiltroDisegnoStampa();
  /// The width of the diagram saved for print, pixels.
  static constexpr int LarghezzaDisegnoStampa = 3000;
  /// The save dialogs of the PDF report and of the Excel workbook, kept
  /// like the two above.
  QFileDialog& DialogoEsportaRelazione();
  QFileDialog& DialogoEsportaExcel();
  /// The results text: the memo's lines as they stand, edits included.
  TestoRisultati Risultati() const;

  /// The document changed: shows, above the text, whether the text is the
  /// result of `attuale`, the document's network as it now stands ("Risultati
  /// non aggiornati: F5 per ricalcolare" when not).
  void DocumentoCambiato(const DatiRete& attuale);
  /// Whether that notice is up.
  bool NonAggiornati() const;
  /// Whether a run has shown its results here yet.
  bool HaRisultati() const { return conTesto_; }

  /// The tabs, in order.
  enum class Scheda { Risultati, ControlloDati, DettaglioCalcolo, Code };
  void MostraScheda(Scheda scheda);

 signals:
  /// A finding of the data check was clicked: the main window selects its place.
  void LuogoScelto(const strevola::Luogo& luogo);
  /// The run stopped at `luogo`; sent before the error box shows.
  void ErroreIn(const strevola::Luogo& luogo);
  /// The report's project, client or author changed in its dialog: they
  /// belong to the network, which the main window holds.
  void DatiRelazioneCambiati(const strevola::DatiRelazione& dati);
  /// The queue spacing typed in the Code tab: the main window makes it a
  /// step of the network's history.
  void SpaziaturaCambiata(const QString& testo);

 public slots:
  void SalvaRisultati();
  void SalvaDisegno();
  /// The report of the last run, as the network stood for it: to a PDF file
  /// chosen in the save dialog, or to a printer chosen in the print dialog.
  void EsportaRelazione();
  void StampaRelazione();
  /// The Excel workbook of the last run, with the existing plan's greens
  /// the network keeps now, to a file chosen in the save dialog.
  void EsportaExcel();
  /// The report's dialog: project, client and author, and its chapters.
  void ImpostaRelazione();

 signals:
  /// F6 in this window: the user asks for the analysis window.
  void AnalisiRichiesta();
  /// "Simulazione…" or F7 in this window: the user asks for the simulation.
  void SimulazioneRichiesta();

 private:
  void DisegnaFasi(const DatiRete& rete);
  /// The diagram of `calcolo` again, at the area's present size.
  void DisegnaCalcolo(const Calcolo& calcolo);
  void MostraRisultati(const TestoRisultati& testo);
  void MostraControllo();
  void CreaPannelli();
  QWidget* CreaSpaziatura();
  void Segnala(const std::string& messaggio);
  void CreaComandiRelazione();
  /// Runs `dialogo` for a document of the run (extension `suffisso`),
  /// proposing it beside the network's file once per file (`proposto`);
  /// the chosen path, empty when cancelled.
  /// `coda` follows the network's name ("-fasi"); with `ancheSenzaFile`, a
  /// network never saved is proposed under its own name.
  QString FileAccantoAllaRete(QFileDialog& dialogo, QString& proposto, const QString& suffisso,
                              const QString& coda = {}, bool ancheSenzaFile = false);
  /// The last run as the report shows it: with the report's texts as last
  /// chosen in its dialog.
  std::shared_ptr<const Calcolo> CalcoloDellaRelazione() const;
  FirmaRelazione Firma() const;

  Dialoghi& dialoghi_;
  QWidget* origine_ = nullptr;

  QTabWidget* schede_ = nullptr;
  QLabel* nonAggiornati_ = nullptr;
  AvvisoEsportazione* esportata_ = nullptr;  // where the last PDF went
  QPlainTextEdit* testo_ = nullptr;
  ElencoRilievi* rilievi_ = nullptr;       // made with the first run or showing
  TabellaDettaglio* dettaglio_ = nullptr;  // made with the list
  PannelloCode* code_ = nullptr;           // made with the list
  QLineEdit* spaziatura_ = nullptr;        // the queue spacing, made with the list
  std::string spaziaturaRete_;             // the network's spacing as it now stands
  AreaDisegno* disegno_ = nullptr;
  QFileDialog* dialogoDisegno_ = nullptr;
  QMenu* menuDisegno_ = nullptr;
  QFileDialog* dialogoRisultati_ = nullptr;
  QMenu* menuRisultati_ = nullptr;
  QFileDialog* dialogoRelazione_ = nullptr;
  QFileDialog* dialogoExcel_ = nullptr;

  /// The last run, which the report describes; never null.
  std::shared_ptr<const Calcolo> calcolo_ =
      std::make_shared<const Calcolo>(DatiRete{}, EsitoComando{});
  /// The run the text shown comes from: the last one that got that far.
  std::shared_ptr<const Calcolo> calcoloDelTesto_ = calcolo_;
  QString fileDellaRelazione_;  ///< the file of the network of the last run
  QString fileProposto_;        ///< the network file whose name the export last proposed
  QString filePropostoExcel_;   ///< the same for the workbook
  QString filePropostoRisultati_;  ///< the same for the results text
  QString filePropostoDisegno_;    ///< the same for the diagram
  /// The existing plan's greens as the document has them now: they change
  /// no result, so a workbook of the last run takes them as they stand.
  std::array<std::string, NumFasiMax> pianoEsistente_{};
  /// The report's texts chosen in its dialog since the last run; none: the run's.
  std::optional<DatiRelazione> datiRelazione_;
  SezioniRelazione sezioni_;  ///< the report's chapters, for the session
  bool conTesto_ = false;
};

}  // namespace strevola
