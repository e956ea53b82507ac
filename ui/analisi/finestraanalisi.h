// The window "Analisi": the demand and cycle sweeps as charts with their
// figures, an existing plan beside the computed one, and alternative plans
// and networks side by side. It follows the application's document and
// recomputes on its own after each change, telling the application what it
// shows (the workbook holds it); the engine (strumenti/analisi.h)
// computes everything, each page (analisi/pagina*.h) shows its part, and
// the window keeps the state, the wiring and the exports.
#pragma once

#include <QWidget>
#include <vector>

#include "modello/datirete.h"
#include "strumenti/analisi.h"

class QFileDialog;
class QTabWidget;
class QTimer;

namespace strevola {

class Applicazione;
class Dialoghi;
class GraficoAnalisi;
class PaginaAlternative;
class PaginaCiclo;
class PaginaDomanda;
class PaginaPianoEsistente;

/// The CSV dialogs' choice of ";" between fields and decimal commas.
QString FiltroCsvItaliano();

/// The name an export proposes: `nomeRete`, made fit for a file, "-" and
/// `grafico`; `grafico` alone when the network has no name.
QString NomeFileProposto(const QString& nomeRete, const QString& grafico);

class FinestraAnalisi : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraAnalisi(Dialoghi& dialoghi, QWidget* genitore = nullptr);

  /// Follows `applicazione`'s network: a change is analysed within the next
  /// turn of the event loop while the window is shown, or when it is next
  /// shown. A green typed on the existing plan's page is a step of its
  /// document.
  void Segui(Applicazione& applicazione);
  /// Analyses `rete` now: sweeps, existing plan, alternatives.
  void Analizza(const DatiRete& rete);

  const RisultatoAnalisi& Risultato() const { return risultato_; }
  const RisultatoPianoEsistente& PianoEsistente() const { return piano_; }
  const std::vector<ConfrontoAlternativa>& Alternative() const { return confronto_; }
  /// The existing plan's greens as typed, one per phase of today's run.
  std::vector<int32_t> Verdi() const;
  void ImpostaVerdi(const std::vector<int32_t>& verdi);
  /// Adds a network file as an alternative; false, after the error box,
  /// when it cannot be read.
  bool AggiungiFile(const QString& percorso);
  /// The export dialogs, made on first use and kept with the window.
  QFileDialog& DialogoEsportaGrafico();
  QFileDialog& DialogoEsportaCsv();

 public slots:
  void AggiungiRete();
  void TogliRete();
  void UsaPiano();
  void EsportaGraficoDomanda();
  void EsportaGraficoCiclo();
  void EsportaCsv();

 signals:
  /// Each time the window has analysed a network and shown the results.
  void Analizzata();
  /// "Usa questo piano": the phase marks of `piano` are to replace the network's.
  void PianoScelto(const strevola::DatiRete& piano);

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void Ricalcola();
  void RicalcolaSerie();
  void ValutaPiano();
  /// A green typed on the page: the network's existing plan, one step.
  void VerdeDigitato(int fase, int verde);
  void ConfrontaAlternative();
  void MostraSerie();
  void DisegnaPagina();
  /// The row chosen in the alternatives table; null when none.
  const ConfrontoAlternativa* RigaScelta() const;
  /// `grafico` for print, its file named after the network and `file`, its
  /// title naming the network, its method and `cosa`.
  void EsportaGrafico(GraficoAnalisi& grafico, const QString& file, const QString& cosa);
  void Scrivi(const QString& percorso, const QByteArray& byte);

  Dialoghi& dialoghi_;
  Applicazione* applicazione_ = nullptr;
  QTimer* ricalcolo_ = nullptr;
  bool analizzata_ = false;
  bool entrambiMetodi_ = false;  // the alternatives also in the other method
  bool daRifare_ = false;        // the document changed since the last analysis

  OpzioniAnalisi opzioni_;
  RisultatoAnalisi risultato_;
  RisultatoPianoEsistente piano_;
  std::vector<int32_t> verdi_;  // the existing plan's, one per phase of today's run
  // The rows of the alternatives table: the network analysed and its example
  // plans, then the networks added from files. Its first row is the network
  // the other pages show.
  std::vector<Alternativa> alternative_;
  std::vector<ConfrontoAlternativa> confronto_;

  QTabWidget* schede_ = nullptr;
  PaginaDomanda* domanda_ = nullptr;
  PaginaCiclo* ciclo_ = nullptr;
  PaginaPianoEsistente* pianoEsistente_ = nullptr;
  PaginaAlternative* paginaAlternative_ = nullptr;
  QFileDialog* dialogoGrafico_ = nullptr;
  QFileDialog* dialogoCsv_ = nullptr;
};

}  // namespace strevola
