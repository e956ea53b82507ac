// The program as one object, apart from any window: the document (the
// network with its history and file), the current computation and what the
// report adds to it, F5 and the exports of that computation. Windows observe
// it through its signals and ask it to act; none of them holds a
// computation of its own, and none needs another window to reach it.
//
//   DocumentoRete ──F5 (Calcola)──▶ Calcolo (shared, never changed)
//        │ DatiCambiati                 │ CalcoloCambiato
//        ▼                              ▼
//   main and analysis windows      results, simulation and the exports
//
// A Calcolo, once made, is never changed: a window may keep the
// shared_ptr it was shown and still read it after the next F5. The report's
// texts chosen after a run (DatiRelazioneDelCalcolo) and the existing
// plan's greens change no result, so they never make a new Calcolo.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "applicazione/documentorete.h"
#include "contenuto.h"
#include "metodo/calcolo.h"
#include "modello/datirete.h"
#include "modello/luogo.h"
#include "strumenti/analisi.h"

class QPagedPaintDevice;
class QWidget;

namespace strevola {

class Dialoghi;

/// Whether the two networks give the same computation: they differ at most
/// in the report's texts and the existing plan's greens.
bool StessoCalcolo(const DatiRete& a, const DatiRete& b);

/// The settings that hold for the whole process, whichever windows it
/// shows: the names the settings are kept under, the number locale and the
/// compiled-in resources. For main() and the programs that stand in for it.
void ImpostaProcesso();

class Applicazione : public QObject {
  Q_OBJECT
 public:
  /// Boxes and dialogs go through `dialoghi`, which must outlive this.
  explicit Applicazione(Dialoghi& dialoghi, QObject* genitore = nullptr);

  Dialoghi& Scatole() const { return dialoghi_; }
  DocumentoRete& Documento() { return documento_; }
  const DocumentoRete& Documento() const { return documento_; }
  /// The document's network as it stands.
  const DatiRete& Rete() const { return documento_.Dati(); }

  /// F5 on the document's network: an empty or "0" lane count first
  /// becomes "1" as a step of its own (the run reads it so), then the
  /// command runs. Each "PROBLEMA : " message is a box over `origine` as it
  /// arises and the run goes on; then CalcoloCambiato, and either
  /// ErroreIn and the error box, or Concluso. True when the run completed.
  bool Calcola(QWidget* origine);

  /// The last run; before any, an empty outcome on an empty network.
  /// Never null.
  std::shared_ptr<const Calcolo> UltimoCalcolo() const { return calcolo_; }
  /// Whether F5 has run.
  bool HaCalcolo() const { return eseguito_; }
  /// Whether the last run is of the network as it stands.
  bool CalcoloAggiornato() const { return eseguito_ && StessoCalcolo(Rete(), calcolo_->Rete()); }
  /// The computation of the network as it stands: the last run while it is
  /// up to date, otherwise one made now without boxes and kept until the
  /// network changes. For the windows that act on the network as it stands
  /// (the simulation) without showing the run as F5 does.
  std::shared_ptr<const Calcolo> CalcoloDellaRete();
  /// The file the network of the last run came from; empty when never saved.
  const QString& FileDelCalcolo() const { return fileDelCalcolo_; }

  /// The report's project, client and author for the last run: as chosen
  /// since it in the report's dialog, otherwise the run's own.
  DatiRelazione DatiRelazioneDelCalcolo() const;
  /// Sets them from the report's dialog: they also go into the network, as
  /// one step named "Dati della relazione". The computation stays.
  void ImpostaDatiRelazione(const DatiRelazione& dati);
  /// The report's chapters, for the session.
  const SezioniRelazione& Sezioni() const { return sezioni_; }
  void ImpostaSezioni(const SezioniRelazione& sezioni) { sezioni_ = sezioni; }

  /// The analysis the analysis window shows, with the network it analysed:
  /// the workbook of a run of that network holds it.
  void AnalisiMostrata(const DatiRete& rete, const RisultatoAnalisi& analisi);

  /// The last run's report, as a PDF at `percorso` or on `dispositivo`
  /// (pages printed; 0 when it cannot be painted). Throws ErroreFile.
  void EsportaRelazione(const QString& percorso) const;
  int StampaRelazione(QPagedPaintDevice& dispositivo) const;
  /// The last run's workbook at `percorso`, with the existing plan's greens
  /// as the network keeps them now and the analysis the analysis window
  /// shows (the default sweeps when it shows another network). Throws.
  void EsportaExcel(const QString& percorso) const;

 signals:
  /// The document's network changed: an edit, undo, redo or a file opened.
  void DatiCambiati();
  /// The report's texts for the last run changed.
  void DatiRelazioneCambiati();
  /// A run replaced UltimoCalcolo.
  void CalcoloCambiato();
  /// The run just made stopped at `luogo`; sent before its error box.
  void ErroreIn(const strevola::Luogo& luogo);
  /// The run just made completed.
  void Concluso();

 private:
  /// The last run with the report's texts chosen since and the existing
  /// plan as it stands: only texts differ from the run's network.
  DatiRete ReteDelleEsportazioni() const;

  Dialoghi& dialoghi_;
  DocumentoRete documento_;
  std::shared_ptr<const Calcolo> calcolo_;
  bool eseguito_ = false;
  QString fileDelCalcolo_;
  std::optional<DatiRelazione> datiRelazione_;
  SezioniRelazione sezioni_;
  /// CalcoloDellaRete's own run, while the network is what it ran.
  std::shared_ptr<const Calcolo> calcoloSilenzioso_;
  /// What the analysis window last showed, and of which network.
  std::optional<DatiRete> reteAnalizzata_;
  std::shared_ptr<const RisultatoAnalisi> analisi_;
};

}  // namespace strevola
