// The results window of the command "Fasa Strevola": four tabs above the
// phase diagram (the results text, the data check's findings, the
// calculation worksheet and the queues); the text and the diagram each have a context menu
// that saves them. The window shows the application's last computation
// (Applicazione::UltimoCalcolo) as it arrives and owns only the results
// text (the lines of its memo); it computes nothing itself. The report of
// the run is exported as PDF (Ctrl+E) or printed (Ctrl+P), from both
// context menus too, where the run is also exported as an Excel workbook:
// the application writes them, the window asks for the file.
#pragma once

#include <QWidget>
#include <memory>

#include "metodo/calcolo.h"
#include "modello/datirete.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;

namespace strevola {

class Applicazione;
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
  /// Shows `applicazione`'s computations from now on, the last one at once
  /// if there is one; `applicazione` must outlive the window.
  explicit FinestraRisultati(Applicazione& applicazione, QWidget* genitore = nullptr);

  /// The last run's outcome: its records, values, messages and error.
  const EsitoComando& Esito() const;
  const StatoFasatura& Stato() const { return Esito().stato; }
  /// The two save dialogs. Each is made on first use, then lives with the
  /// window so it reopens on the name last accepted in it.
  QFileDialog& DialogoSalvaDisegno();
  QFileDialog& DialogoSalvaRisultati();
  /// The save dialogs of the PDF report and of the Excel workbook, kept
  /// like the two above.
  QFileDialog& DialogoEsportaRelazione();
  QFileDialog& DialogoEsportaExcel();
  /// The results text: the memo's lines as they stand, edits included.
  TestoRisultati Risultati() const;

  /// Whether the notice "Risultati non aggiornati: F5 per ricalcolare" is
  /// up: the text is not the result of the network as it now stands.
  bool NonAggiornati() const;
  /// Whether a run has shown its results here yet.
  bool HaRisultati() const { return conTesto_; }

  /// The tabs, in order.
  enum class Scheda { Risultati, ControlloDati, DettaglioCalcolo, Code };
  void MostraScheda(Scheda scheda);

 signals:
  /// A finding of the data check was clicked: the main window selects its place.
  void LuogoScelto(const strevola::Luogo& luogo);

 public slots:
  void SalvaRisultati();
  void SalvaDisegno();
  /// The report of the last run, as the network stood for it: to a PDF file
  /// chosen in the save dialog, or to a printer chosen in the print dialog.
  void EsportaRelazione();
  void StampaRelazione();
  /// The Excel workbook of the last run (Applicazione::EsportaExcel), to a
  /// file chosen in the save dialog.
  void EsportaExcel();
  /// The report's dialog: project, client and author, and its chapters.
  void ImpostaRelazione();

 signals:
  /// F6 in this window: the user asks for the analysis window.
  void AnalisiRichiesta();
  /// "Simulazione…" or F7 in this window: the user asks for the simulation.
  void SimulazioneRichiesta();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  /// The application's last run arrived: its text, diagram and panels when
  /// it got that far.
  void MostraCalcolo();
  /// Whether the text is still the result of the network as it stands.
  void DocumentoCambiato();
  void DisegnaFasi();
  /// The diagram of `calcolo` again, at the area's present size.
  void DisegnaCalcolo(const Calcolo& calcolo);
  void MostraRisultati(const TestoRisultati& testo);
  void MostraControllo();
  void CreaPannelli();
  void CreaComandiRelazione();
  /// Runs `dialogo` for a document of the run (extension `suffisso`),
  /// proposing it beside the network's file once per file (`proposto`);
  /// the chosen path, empty when cancelled.
  QString FileAccantoAllaRete(QFileDialog& dialogo, QString& proposto, const QString& suffisso);

  Applicazione& applicazione_;
  Dialoghi& dialoghi_;

  QTabWidget* schede_ = nullptr;
  QLabel* nonAggiornati_ = nullptr;
  AvvisoEsportazione* esportata_ = nullptr;  // where the last PDF went
  QPlainTextEdit* testo_ = nullptr;
  ElencoRilievi* rilievi_ = nullptr;       // made with the first run or showing
  TabellaDettaglio* dettaglio_ = nullptr;  // made with the list
  PannelloCode* code_ = nullptr;           // made with the list
  AreaDisegno* disegno_ = nullptr;
  QFileDialog* dialogoDisegno_ = nullptr;
  QMenu* menuDisegno_ = nullptr;
  QFileDialog* dialogoRisultati_ = nullptr;
  QMenu* menuRisultati_ = nullptr;
  QFileDialog* dialogoRelazione_ = nullptr;
  QFileDialog* dialogoExcel_ = nullptr;

  /// The run the text shown comes from: the last one that got that far.
  std::shared_ptr<const Calcolo> calcoloDelTesto_;
  QString fileProposto_;       ///< the network file whose name the export last proposed
  QString filePropostoExcel_;  ///< the same for the workbook
  bool conTesto_ = false;
};

}  // namespace strevola
