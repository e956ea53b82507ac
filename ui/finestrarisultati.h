// The results window of the command "Fasa Strevola": the results text above
// the phase diagram, each with a context menu that saves it. The window owns
// the phasing state and the results text (the lines of its memo); it moves
// them between the engine and its controls and computes nothing itself.
#pragma once

#include <QWidget>

#include "comando.h"
#include "datirete.h"

class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace strevola {

class AreaDisegno;
class Dialoghi;

class FinestraRisultati : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraRisultati(Dialoghi& dialoghi, QWidget* genitore = nullptr);

  /// The command "Fasa Strevola" on the main window's network: phasing run,
  /// diagram, verification, then the window shown without waiting. Every
  /// "PROBLEMA : " message is a box and the run goes on; a conversion error
  /// ends the command after its error box, keeping what the earlier steps
  /// wrote. Boxes open over `origine` (this window when null).
  void EseguiComando(const DatiRete& rete, QWidget* origine = nullptr);

  /// The last run's outcome: its records, values, messages and error.
  const EsitoComando& Esito() const { return esito_; }
  const StatoFasatura& Stato() const { return esito_.stato; }
  /// The two save dialogs. Each is made on first use, then lives with the
  /// window so it reopens on the name last accepted in it.
  QFileDialog& DialogoSalvaDisegno();
  QFileDialog& DialogoSalvaRisultati();
  /// The results text: the memo's lines as they stand, edits included.
  TestoRisultati Risultati() const;

  /// Shows, above the text, whether it is the result of `rete` as it now
  /// stands: "Risultati non aggiornati: F5 per ricalcolare" when not.
  void ConfrontaRete(const DatiRete& rete);
  /// Whether that notice is up.
  bool NonAggiornati() const;

 signals:
  /// The run stopped at `luogo`; sent before the error box shows.
  void ErroreIn(const strevola::Luogo& luogo);

 public slots:
  void SalvaRisultati();
  void SalvaDisegno();

 private:
  void DisegnaFasi(const DatiRete& rete);
  void MostraRisultati(const TestoRisultati& testo);
  void Segnala(const std::string& messaggio);

  Dialoghi& dialoghi_;
  QWidget* origine_ = nullptr;

  QLabel* nonAggiornati_ = nullptr;
  QPlainTextEdit* testo_ = nullptr;
  AreaDisegno* disegno_ = nullptr;
  QFileDialog* dialogoDisegno_ = nullptr;
  QMenu* menuDisegno_ = nullptr;
  QFileDialog* dialogoRisultati_ = nullptr;
  QMenu* menuRisultati_ = nullptr;

  EsitoComando esito_;
  DatiRete reteDelTesto_;  ///< the network the text shown was computed from
  bool conTesto_ = false;
};

}  // namespace strevola
