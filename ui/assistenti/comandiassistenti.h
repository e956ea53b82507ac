// The three input assistants as commands of the main window: "Importa
// conteggi…" for the data table, "Calcola giallo e tutto rosso…" and
// "Calcola verde minimo pedonale…" for the parameters. Each asks what it
// needs, shows its dialog, and on "Riempi" hands the window the network
// with the filled cells, to apply as one step.
#pragma once

#include <QObject>
#include <functional>

#include "modello/datirete.h"

class QAction;
class QWidget;

namespace strevola {

class Dialoghi;

class ComandiAssistenti : public QObject {
  Q_OBJECT
 public:
  /// The window's network as it stands, its open editors committed.
  using LeggiRete = std::function<const DatiRete&()>;
  /// Replaces the window's network by `nuova`; `azione` names the step.
  using ApplicaRete = std::function<void(const DatiRete& nuova, const QString& azione)>;

  ComandiAssistenti(Dialoghi& dialoghi, QWidget* finestra, LeggiRete rete, ApplicaRete applica);

  QAction* AzioneConteggi() const { return conteggi_; }
  QAction* AzioneSgombero() const { return sgombero_; }
  QAction* AzionePedonale() const { return pedonale_; }

 public slots:
  void ImportaConteggi();
  void CalcolaSgombero();
  void CalcolaPedonale();

 private:
  QAction* NuovaAzione(const char* nome, const QString& didascalia,
                       void (ComandiAssistenti::*comando)());

  Dialoghi& dialoghi_;
  QWidget* finestra_;
  LeggiRete rete_;
  ApplicaRete applica_;
  QAction* conteggi_ = nullptr;
  QAction* sgombero_ = nullptr;
  QAction* pedonale_ = nullptr;
};

}  // namespace strevola
