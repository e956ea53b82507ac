// The main window: the network's data, phase table, parameters and lane
// configurations, and the row of commands that act on them.
#pragma once

#include <QWidget>
#include <functional>

#include "applicazione/documentorete.h"
#include "modello/datirete.h"
#include "modello/luogo.h"

class QLineEdit;
class QMenu;

namespace strevola {

struct CellaScritta;
struct NumeriIncollati;
class CaselleParametri;
class ComandiAssistenti;
class CorsieApprocci;
class Dialoghi;
class FinestraAnalisi;
class FinestraEsempiFasi;
class FinestraInformazioni;
class SceltaMetodo;
class FinestraRisultati;
class FinestraSimulazione;
class GrigliaTesti;
class ModelloTabella;
class PoliticaFile;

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
  /// changes (PoliticaFile::ApriFile). False when nothing was opened.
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
  /// F7: the window "Simulazione" on the network as it stands.
  void MostraSimulazione();
  void ApriVideoGuida();
  void MostraInformazioni();
  /// Ctrl+S: to the current file without asking, once the network has one.
  void Salva();
  void Annulla();
  void Ripeti();

 signals:
  /// The "Guida" command: whoever owns the guide shows it.
  void GuidaRichiesta();
  /// Any change of the network's data, as the user or a command makes it:
  /// once per step of the history, undo, redo or file opened.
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
  void CreaTabelle(QWidget* contenuto);
  void CreaComandi(QWidget* contenuto);
  void CreaScorciatoie();
  void Chiama(const char* gestore);
  void CreaMenuRiempi();
  /// The tables, the picture and the boxes laid out for the window's size.
  void Distribuisci();
  void MostraMenuParametro(QLineEdit* casella, const QPoint& punto);
  /// SelezionaLuogo; for a finding, first out from over the results window.
  void Seleziona(const strevola::Luogo& luogo, bool accantoAiRisultati);
  void ScriviCelle(ModelloTabella& modello, const QList<CellaScritta>& celle, const QString& azione,
                   NumeriIncollati numeri);
  void MostraRete();
  void MostraStato();
  void ConfermaModifiche();
  /// Ctrl+Z or Ctrl+Y on the network, once the open editors are committed.
  void PassoDellaStoria(void (QUndoStack::*passo)());

  Dialoghi& dialoghi_;
  DocumentoRete documento_;
  PoliticaFile* file_ = nullptr;
  FinestraRisultati* risultati_ = nullptr;
  FinestraEsempiFasi* esempi_ = nullptr;
  FinestraInformazioni* informazioni_ = nullptr;
  FinestraAnalisi* analisi_ = nullptr;  // made by creaAnalisi_ on first use
  std::function<FinestraAnalisi*()> creaAnalisi_;
  FinestraSimulazione* simulazione_ = nullptr;  // made on first use
  bool virgoleSpiegate_ = false;
  bool migliaiaSpiegate_ = false;
  bool giaAccanto_ = false;  // moved beside the results for a finding once
  ComandiAssistenti* assistenti_ = nullptr;

  QWidget* contenuto_ = nullptr;
  QWidget* comandi_ = nullptr;
  ModelloTabella* modelloDati_ = nullptr;
  ModelloTabella* modelloFasi_ = nullptr;
  GrigliaTesti* tabellaDati_ = nullptr;
  GrigliaTesti* tabellaFasi_ = nullptr;
  QMenu* menuRiempi_ = nullptr;
  CorsieApprocci* corsie_ = nullptr;
  CaselleParametri* parametri_ = nullptr;
  SceltaMetodo* metodo_ = nullptr;
};

}  // namespace strevola
