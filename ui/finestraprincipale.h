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

class Dialoghi;
class GrigliaTesti;
class LineaTratteggiata;
class FinestraEsempiFasi;
class FinestraRisultati;
class FinestraInformazioni;

class FinestraPrincipale : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraPrincipale(Dialoghi& dialoghi, QWidget* genitore = nullptr);

  /// The secondary windows the commands show; any of them may be null.
  void Collega(FinestraRisultati* fasatura, FinestraEsempiFasi* esempi,
               FinestraInformazioni* informazioni);

  const DatiRete& Rete() const { return dati_; }

  /// Opens a network file into the window, showing the error box on failure.
  bool ApriFile(const QString& percorso);

 public slots:
  void NuovaRete_IMGClick();
  void ApriRete_IMGClick();
  void SalvaRete_IMGClick();
  void Esempi_Fasi_IMGClick();
  void FasaStrevola_IMGClick();
  void VideoGuide_IMGClick();
  void Informazioni_IMGClick();

 private slots:
  void corsie_ovestChange();
  void corsie_estChange();
  void corsie_nordChange();
  void corsie_sudChange();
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

  void FormCreate();
  void CreaIntersezione(QWidget* contenuto);
  void CreaTabelle(QWidget* contenuto);
  void CreaParametri(QWidget* contenuto);
  void CreaComandi(QWidget* contenuto);
  void CreaMenuRiempi();
  void CorsieChange(int approccio);
  void CellaDatiCambiata(int riga, int colonna);
  void CellaFasiCambiata(int riga, int colonna);
  void ParametroCambiato(int indice);
  void MostraRete();
  void ConfermaModifiche();

  Dialoghi& dialoghi_;
  DatiRete dati_;
  FinestraRisultati* fasatura_ = nullptr;
  FinestraEsempiFasi* esempi_ = nullptr;
  FinestraInformazioni* informazioni_ = nullptr;

  QWidget* contenuto_ = nullptr;
  QWidget* comandi_ = nullptr;
  GrigliaTesti* tabellaDati_ = nullptr;
  GrigliaTesti* tabellaFasi_ = nullptr;
  QMenu* menuRiempi_ = nullptr;
  std::array<Approccio, 4> approcci_{};
  std::array<QLineEdit*, 9> parametri_{};
};

}  // namespace strevola
