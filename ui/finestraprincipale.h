// The main window: the network's data, phase table, parameters and lane
// configurations, and the row of commands that act on them.
#pragma once

#include <QWidget>
#include <array>

#include "datirete.h"
#include "luogo.h"

class QComboBox;
class QLineEdit;
class QMenu;

namespace strevola {

class Dialoghi;
class FinestraAnalisi;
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

  /// The analysis window the command "Analisi" shows (F6 here and in the
  /// results window), set to follow this window's network. After Collega.
  void CollegaAnalisi(FinestraAnalisi* analisi);

  const DatiRete& Rete() const { return dati_; }

  /// Replaces the phase marks with those of `piano`, as shown in the window.
  void UsaMarcheFasi(const DatiRete& piano);

  /// Opens a network file into the window, showing the error box on failure.
  bool ApriFile(const QString& percorso);

  /// Brings the window forward with the focus on the place: a data cell, a
  /// phase-table cell or row, a parameter box or an approach's lane
  /// configuration. An unknown place does nothing.
  void SelezionaLuogo(const strevola::Luogo& luogo);

 public slots:
  // The commands of the bottom row, in its order.
  void NuovaRete();
  void ApriRete();
  void SalvaRete();
  void MostraEsempiFasi();
  void FasaStrevola();
  void MostraAnalisi();
  void ApriVideoGuida();
  void MostraInformazioni();

 signals:
  /// The "Guida" command: whoever owns the guide shows it.
  void GuidaRichiesta();
  /// Any change of the network's data, as the user or a command makes it;
  /// a command that rewrites the tables signals once per cell.
  void ReteCambiata();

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
  FinestraAnalisi* analisi_ = nullptr;

  QWidget* contenuto_ = nullptr;
  QWidget* comandi_ = nullptr;
  GrigliaTesti* tabellaDati_ = nullptr;
  GrigliaTesti* tabellaFasi_ = nullptr;
  QMenu* menuRiempi_ = nullptr;
  std::array<Approccio, 4> approcci_{};
  std::array<QLineEdit*, 9> parametri_{};
};

}  // namespace strevola
