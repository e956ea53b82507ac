// The main window: the network's data, phase table, parameters and lane
// configurations, and the row of commands that act on them.
#pragma once

#include <QWidget>
#include <array>

#include "datirete.h"

class QComboBox;
class QLineEdit;
class QMenu;

namespace strevola {

class ComandiAssistenti;
class Dialoghi;
class FinestraEsempiFasi;
class FinestraInformazioni;
class FinestraRisultati;
class GrigliaTesti;
class LineaTratteggiata;

class FinestraPrincipale : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraPrincipale(Dialoghi& dialoghi, QWidget* genitore = nullptr);

  /// The secondary windows the commands show; any of them may be null.
  void Collega(FinestraRisultati* risultati, FinestraEsempiFasi* esempi,
               FinestraInformazioni* informazioni);

  const DatiRete& Rete() const { return dati_; }

  /// Opens a network file into the window, showing the error box on failure.
  bool ApriFile(const QString& percorso);

  /// Replaces the network by `nuova` and shows it: one step of the user's,
  /// named `azione` ("Importa conteggi"), as the assistants apply theirs.
  void ApplicaModifica(const DatiRete& nuova, const QString& azione);

 public slots:
  // The commands of the bottom row, in its order.
  void NuovaRete();
  void ApriRete();
  void SalvaRete();
  void MostraEsempiFasi();
  void FasaStrevola();
  void ApriVideoGuida();
  void MostraInformazioni();

 signals:
  /// The "Guida" command: whoever owns the guide shows it.
  void GuidaRichiesta();

 private slots:
  void CaricaEsempio(strevola::EsempioFasi piano);

 protected:
  void dragEnterEvent(QDragEnterEvent* evento) override;
  void dropEvent(QDropEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  struct Approccio {
    QComboBox* combo = nullptr;
    LineaTratteggiata* linea1 = nullptr;
    LineaTratteggiata* linea2 = nullptr;
  };

  void CreaIntersezione(QWidget* contenuto);
  void CreaTabelle(QWidget* contenuto);
  void CreaParametri(QWidget* contenuto);
  void CreaComandi(QWidget* contenuto);
  void CreaMenuRiempi();
  void MostraMenuParametro(QLineEdit* casella, const QPoint& punto);
  void CorsieCambiate(int approccio);
  void CellaDatiCambiata(int riga, int colonna);
  void CellaFasiCambiata(int riga, int colonna);
  void ParametroCambiato(int indice);
  void MostraRete();
  void ConfermaModifiche();

  Dialoghi& dialoghi_;
  DatiRete dati_;
  FinestraRisultati* risultati_ = nullptr;
  FinestraEsempiFasi* esempi_ = nullptr;
  FinestraInformazioni* informazioni_ = nullptr;
  ComandiAssistenti* assistenti_ = nullptr;

  QWidget* contenuto_ = nullptr;
  QWidget* comandi_ = nullptr;
  GrigliaTesti* tabellaDati_ = nullptr;
  GrigliaTesti* tabellaFasi_ = nullptr;
  QMenu* menuRiempi_ = nullptr;
  std::array<Approccio, 4> approcci_{};
  std::array<QLineEdit*, 9> parametri_{};
};

}  // namespace strevola
