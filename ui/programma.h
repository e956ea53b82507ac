// The program's windows around one Applicazione: the main window at once,
// every other window when it is first asked for, and what no window does
// itself: which request opens which window, where Ctrl+E writes the
// report, where each window stood last time. The windows know the
// application, never each other.
#pragma once

#include <QList>
#include <QObject>
#include <memory>

#include "applicazione/impostazioni.h"

namespace strevola {

class Applicazione;
class FinestraAnalisi;
class FinestraEsempiFasi;
class FinestraInformazioni;
class FinestraPrincipale;
class FinestraRisultati;
class FinestraSimulazione;

class Programma : public QObject {
  Q_OBJECT
 public:
  /// Makes the main window; `applicazione` must outlive this.
  explicit Programma(Applicazione& applicazione);
  /// The main window goes first, so that closing the others asks nothing.
  ~Programma() override;

  FinestraPrincipale& Principale() { return *principale_; }
  /// Each made on first use, placed where it stood when last seen.
  FinestraRisultati& Risultati();
  FinestraEsempiFasi& Esempi();
  FinestraInformazioni& Informazioni();
  FinestraAnalisi& Analisi();
  FinestraSimulazione& Simulazione();

  /// Ctrl+E in `finestra` writes the report, as in the main window.
  void EsportaAncheDa(QWidget& finestra);
  /// Ctrl+E outside the results window: the report of the network as it
  /// stands, F5 first when the results are missing or out of date.
  void EsportaRelazione();
  /// Keeps where each window made so far stands (at the end of a session).
  void RicordaPosizioni() const;

 private:
  /// Puts `finestra` where it stood under `chiave`, and keeps it for RicordaPosizioni.
  void Posiziona(QWidget& finestra, const char* chiave);
  void MostraAnalisi();
  void MostraSimulazione();

  Applicazione& applicazione_;
  std::unique_ptr<FinestraPrincipale> principale_;
  std::unique_ptr<FinestraRisultati> risultati_;
  std::unique_ptr<FinestraEsempiFasi> esempi_;
  std::unique_ptr<FinestraInformazioni> informazioni_;
  std::unique_ptr<FinestraAnalisi> analisi_;
  FinestraSimulazione* simulazione_ = nullptr;  // a child of the main window
  QList<impostazioni::PosizioneFinestra> posizioni_;
};

}  // namespace strevola
