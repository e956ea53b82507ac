// The main window: the network's data, phase table, parameters and lane
// configurations, and the row of commands that act on them. It edits the
// application's document; the commands that concern another window (the
// examples, the analysis, the simulation, the guide, the information) are
// signals, which whoever made the windows answers.
#pragma once

#include <QWidget>
#include <functional>

#include "applicazione/documentorete.h"
#include "modello/datirete.h"
#include "modello/luogo.h"
#include "principale/disposizione.h"

class QLineEdit;
class QMenu;

namespace strevola {

struct CellaScritta;
struct NumeriIncollati;
class Applicazione;
class CaselleParametri;
class ComandiAssistenti;
class CorsieApprocci;
class Dialoghi;
class SceltaMetodo;
class GrigliaTesti;
class ModelloTabella;
class PoliticaFile;

class FinestraPrincipale : public QWidget {
  Q_OBJECT
 public:
  /// Edits `applicazione`'s document, which must outlive the window.
  explicit FinestraPrincipale(Applicazione& applicazione, QWidget* genitore = nullptr);

  /// Replaces the phase marks with those of `piano`, as one step of Ctrl+Z.
  void UsaMarcheFasi(const DatiRete& piano);

  const DatiRete& Rete() const { return documento_.Dati(); }
  /// The network with its history (Ctrl+Z) and its file.
  DocumentoRete& Documento() { return documento_; }

  /// Runs what a command of the bottom row or a shortcut names.
  void Esegui(disposizione::Azione azione);
  /// Commits the open cell editors: a command then sees what the window shows.
  void ConfermaModifiche();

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
  /// The same, first moving out from over `accanto` while it is shown:
  /// findings are reviewed one after another, their list in view.
  void SelezionaAccanto(const strevola::Luogo& luogo, const QWidget& accanto);
  /// One of the example plans replaces the phase marks, as one step.
  void CaricaEsempio(strevola::EsempioFasi piano);

 public:
  // The commands of the bottom row, in its order.
  void NuovaRete();
  void ApriRete();
  /// The "Salva rete" button and Ctrl+Shift+S: the save dialog, in the
  /// current file's folder with its name.
  void SalvaRete();
  void MostraEsempiFasi();
  /// F5: the application's run of the network as the window shows it.
  void FasaStrevola();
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
  /// "Esempi di fasi", "Analisi" (F6), F7 and "Informazioni": whoever made
  /// those windows shows them, once the open editors are committed.
  void EsempiRichiesti();
  void AnalisiRichiesta();
  void SimulazioneRichiesta();
  void InformazioniRichieste();

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void dragEnterEvent(QDragEnterEvent* evento) override;
  void dropEvent(QDropEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void CreaTabelle(QWidget* contenuto);
  void CreaComandi(QWidget* contenuto);
  void CreaScorciatoie();
  void CreaMenuRiempi();
  void MostraMenuParametro(QLineEdit* casella, const QPoint& punto);
  /// SelezionaLuogo, first out from over `accanto` when there is one.
  void Seleziona(const strevola::Luogo& luogo, const QWidget* accanto);
  void ScriviCelle(ModelloTabella& modello, const QList<CellaScritta>& celle, const QString& azione,
                   NumeriIncollati numeri);
  void MostraRete();
  void MostraStato();
  /// Ctrl+Z or Ctrl+Y on the network, once the open editors are committed.
  void PassoDellaStoria(void (QUndoStack::*passo)());

  Applicazione& applicazione_;
  Dialoghi& dialoghi_;
  DocumentoRete& documento_;
  PoliticaFile* file_ = nullptr;
  bool virgoleSpiegate_ = false;
  bool migliaiaSpiegate_ = false;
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
