// The main window: the network's data, phase table, parameters and lane
// configurations, and the row of commands that act on them.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "modello/datirete.h"
#include "applicazione/documentorete.h"
#include "modello/luogo.h"

class QComboBox;
class QLineEdit;
class QMenu;

namespace strevola {

struct CellaScritta;
class ComandiAssistenti;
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
  /// The same with the window made by `crea` when first asked for: its
  /// charts cost start-up time the first paint does not need.
  void CollegaAnalisi(std::function<FinestraAnalisi*()> crea);

  /// Ctrl+E in `finestra` exports the report as it does here.
  void EsportaAncheDa(QWidget* finestra);

  /// Replaces the phase marks with those of `piano`, as one step of Ctrl+Z.
  void UsaMarcheFasi(const DatiRete& piano);

  const DatiRete& Rete() const { return documento_.Dati(); }
  /// The network with its history (Ctrl+Z) and its file.
  DocumentoRete& Documento() { return documento_; }

  /// Changes the network as one user action, one step of Ctrl+Z: `cambia`
  /// edits a copy, and the window shows the result.
  void ModificaRete(const QString& descrizione, const std::function<void(DatiRete&)>& cambia);

  /// Opens a network file into the window, after asking to save unsaved
  /// changes; on any error the network stays as it was and the error box
  /// says where and what to do. False when nothing was opened.
  bool ApriFile(const QString& percorso);

  /// Asks "Salvare le modifiche a NOME?" when the network differs from its
  /// file, and saves if told to. True when the network may be left.
  bool ConfermaAbbandono();

  /// Brings the window forward with the focus on the place: a data cell, a
  /// phase-table cell or row, a parameter box or an approach's lane
  /// configuration. An unknown place does nothing.
  void SelezionaLuogo(const strevola::Luogo& luogo);

 public slots:
  // The commands of the bottom row, in its order.
  void NuovaRete();
  void ApriRete();
  /// The "Salva rete" button and Ctrl+Shift+S: the save dialog, in the
  /// current file's folder with its name.
  void SalvaRete();
  void MostraEsempiFasi();
  void FasaStrevola();
  /// Ctrl+E outside the results window: the PDF report of the network as it
  /// stands, run first when the results window has none or an old one.
  void EsportaRelazione();
  void MostraAnalisi();
  void ApriVideoGuida();
  void MostraInformazioni();
  /// Ctrl+S: to the current file without asking, once the network has one.
  void Salva();
  void Annulla();
  void Ripeti();

 signals:
  /// The "Guida" command: whoever owns the guide shows it.
  void GuidaRichiesta();
  /// Any change of the network's data, as the user or a command makes it;
  /// a command that rewrites the tables signals once per cell.
  void ReteCambiata();

 private slots:
  void CaricaEsempio(strevola::EsempioFasi piano);

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void dragEnterEvent(QDragEnterEvent* evento) override;
  void dropEvent(QDropEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  FinestraAnalisi* Analisi();
  struct Approccio {
    QComboBox* combo = nullptr;
    LineaTratteggiata* linea1 = nullptr;
    LineaTratteggiata* linea2 = nullptr;
  };

  void CreaIntersezione(QWidget* contenuto);
  void CreaTabelle(QWidget* contenuto);
  void CreaParametri(QWidget* contenuto);
  void CreaComandi(QWidget* contenuto);
  void CreaScorciatoie();
  void CreaMenuRiempi();
  void CreaMenuRecenti();
  void MostraMenuParametro(QLineEdit* casella, const QPoint& punto);
  void CorsieCambiate(int approccio);
  void CellaDatiCambiata(int riga, int colonna);
  void CellaFasiCambiata(int riga, int colonna);
  void ParametroCambiato(int indice);
  void ScriviCelle(bool dati, const QList<CellaScritta>& celle, const QString& azione,
                   bool virgole);
  void MostraRete();
  void MostraStato();
  void ConfermaModifiche();
  bool SalvaIn(const QString& percorso);
  bool SalvaConNome();
  bool CelleRileggibiliOConfermate();
  bool Leggi(const QString& percorso);
  QString NomeDelDocumento() const;

  Dialoghi& dialoghi_;
  DocumentoRete documento_;
  FinestraRisultati* risultati_ = nullptr;
  FinestraEsempiFasi* esempi_ = nullptr;
  FinestraInformazioni* informazioni_ = nullptr;
  FinestraAnalisi* analisi_ = nullptr;  // made by creaAnalisi_ on first use
  std::function<FinestraAnalisi*()> creaAnalisi_;
  // True while the controls are being set from the network, so that their
  // change signals are not taken for the user's edits.
  bool mostrando_ = false;
  bool virgoleSpiegate_ = false;
  ComandiAssistenti* assistenti_ = nullptr;

  QWidget* contenuto_ = nullptr;
  QWidget* comandi_ = nullptr;
  GrigliaTesti* tabellaDati_ = nullptr;
  GrigliaTesti* tabellaFasi_ = nullptr;
  QMenu* menuRiempi_ = nullptr;
  QMenu* menuRecenti_ = nullptr;
  std::array<Approccio, 4> approcci_{};
  std::array<QLineEdit*, 9> parametri_{};
};

}  // namespace strevola
