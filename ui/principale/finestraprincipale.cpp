#include "principale/finestraprincipale.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analisi/finestraanalisi.h"
#include "applicazione/dialoghi.h"
#include "applicazione/finestra.h"
#include "applicazione/immaginesvg.h"
#include "applicazione/politicafile.h"
#include "assistenti/comandiassistenti.h"
#include "guida/finestrainformazioni.h"
#include "metodo/gruppicorsie.h"
#include "principale/caselleparametri.h"
#include "principale/corsieapprocci.h"
#include "principale/disposizione.h"
#include "principale/elementiprincipale.h"
#include "principale/finestraesempifasi.h"
#include "principale/griglia.h"
#include "principale/modellotabella.h"
#include "principale/sceltametodo.h"
#include "principale/suggerimenti.h"
#include "risultati/finestrarisultati.h"
#include "simulazione/finestrasimulazione.h"
#include "strumenti/analisi.h"

// The network lives in DocumentoRete, and every edit of a cell, box or combo
// becomes one step there. The two tables show it through their models; the
// boxes and combos are set from it whenever it changes (an edit, a command,
// Ctrl+Z). Open cell editors are committed before each command, so every
// command sees what the window shows.

namespace strevola {
namespace {

using namespace disposizione;

}  // namespace

FinestraPrincipale::FinestraPrincipale(Dialoghi& dialoghi, QWidget* genitore)
    : QWidget(genitore), dialoghi_(dialoghi) {
  setObjectName(QStringLiteral("MenuGEN"));
  PreparaFinestra(*this, QString::fromLatin1(Titolo), Cliente, ColoreSfondoScuro);
  QPalette tavolozza = palette();
  tavolozza.setColor(QPalette::WindowText, Qt::white);
  setPalette(tavolozza);
  setAcceptDrops(true);
  file_ = new PoliticaFile(documento_, dialoghi_, *this, [this] { ConfermaModifiche(); });

  auto* scorrimento = new QScrollArea(this);
  scorrimento->setObjectName(QStringLiteral("contenitore_form"));
  scorrimento->setFrameShape(QFrame::NoFrame);
  scorrimento->setWidgetResizable(true);
  contenuto_ = new QWidget;
  ImpostaSfondo(*contenuto_, ColoreSfondoScuro);
  contenuto_->setMinimumSize(Cliente);
  contenuto_->installEventFilter(this);
  assistenti_ = new ComandiAssistenti(
      dialoghi_, this,
      [this]() -> const DatiRete& {
        ConfermaModifiche();
        return Rete();
      },
      [this](const DatiRete& nuova, const QString& azione) {
        ModificaRete(azione, [&nuova](DatiRete& rete) { rete = nuova; });
      });
  auto* immagine = new ImmagineSvg(QStringLiteral(":/intersezione.svg"), contenuto_);
  immagine->setObjectName(QStringLiteral("intersezione_IMG"));
  immagine->setGeometry(Intersezione);
  corsie_ = new CorsieApprocci(documento_, *immagine);
  CreaTabelle(contenuto_);
  parametri_ = new CaselleParametri(documento_, *contenuto_, *this);
  connect(parametri_, &CaselleParametri::MenuRichiesto, this,
          &FinestraPrincipale::MostraMenuParametro);
  metodo_ = new SceltaMetodo(documento_, *contenuto_, *this);
  CreaComandi(contenuto_);
  CreaScorciatoie();
  CreaMenuRiempi();
  scorrimento->setWidget(contenuto_);
  auto* riempi = new QVBoxLayout(this);
  riempi->setContentsMargins(0, 0, 0, 0);
  riempi->addWidget(scorrimento);

  // Number texts never follow the system's regional settings.
  QLocale::setDefault(QLocale::c());
  connect(&documento_, &DocumentoRete::Cambiata, this, &FinestraPrincipale::MostraRete);
  connect(&documento_, &DocumentoRete::Cambiata, this, &FinestraPrincipale::ReteCambiata);
  connect(&documento_, &DocumentoRete::StatoCambiato, this, &FinestraPrincipale::MostraStato);
  MostraRete();
}

void FinestraPrincipale::Collega(FinestraRisultati* risultati, FinestraEsempiFasi* esempi,
                                 FinestraInformazioni* informazioni) {
  risultati_ = risultati;
  esempi_ = esempi;
  informazioni_ = informazioni;
  if (esempi_)
    connect(esempi_, &FinestraEsempiFasi::EsempioScelto, this, &FinestraPrincipale::CaricaEsempio);
  EsportaAncheDa(this);
  if (esempi_) EsportaAncheDa(esempi_);
  if (risultati_) {
    // Findings are reviewed one after another: the results stay in view.
    connect(risultati_, &FinestraRisultati::LuogoScelto, this,
            [this](const Luogo& luogo) { Seleziona(luogo, true); });
    connect(risultati_, &FinestraRisultati::ErroreIn, this, &FinestraPrincipale::SelezionaLuogo);
    connect(risultati_, &FinestraRisultati::SimulazioneRichiesta, this,
            &FinestraPrincipale::MostraSimulazione);
    connect(risultati_, &FinestraRisultati::DatiRelazioneCambiati, this,
            [this](const DatiRelazione& dati) {
              ModificaRete(QStringLiteral("Dati della relazione"),
                           [dati](DatiRete& rete) { rete.relazione = dati; });
            });
    connect(risultati_, &FinestraRisultati::SpaziaturaCambiata, this, [this](const QString& testo) {
      ModificaRete(QStringLiteral("Spaziatura della coda"),
                   [testo](DatiRete& rete) { rete.spaziaturaCoda = testo.toStdString(); });
    });
    if (auto* memo = risultati_->findChild<QPlainTextEdit*>(QStringLiteral("Risultati_TXT")))
      memo->installEventFilter(this);
    risultati_->DocumentoCambiato(Rete());
  }
}

void FinestraPrincipale::SelezionaLuogo(const Luogo& luogo) { Seleziona(luogo, false); }

void FinestraPrincipale::Seleziona(const Luogo& luogo, bool accantoAiRisultati) {
  QWidget* controllo = nullptr;
  const int r = luogo.riga - 1;
  switch (luogo.tipo) {
    case Luogo::Tipo::CellaDati:
      if (r < 0 || r >= NumManovre || luogo.colonna < 0 || luogo.colonna >= NumColonneTabellaDati)
        return;
      tabellaDati_->setCurrentCell(r, luogo.colonna);
      controllo = tabellaDati_;
      break;
    case Luogo::Tipo::CellaFasi:
      if (r < 0 || r >= NumFasiMax || luogo.colonna < 0 || luogo.colonna >= NumColonneFasi) return;
      tabellaFasi_->setCurrentCell(r, luogo.colonna);
      if (luogo.colonna == 0) tabellaFasi_->selectRow(r);
      controllo = tabellaFasi_;
      break;
    case Luogo::Tipo::Parametro:
      if (luogo.parametro < 0 || luogo.parametro >= NumParametri) return;
      controllo = parametri_->Casella(luogo.parametro);
      parametri_->Casella(luogo.parametro)->selectAll();
      break;
    case Luogo::Tipo::MinimoFase:
      if (r < 0 || r >= NumFasiMax) return;
      controllo = metodo_->VerdeMinimo(r);
      metodo_->VerdeMinimo(r)->selectAll();
      break;
    case Luogo::Tipo::Approccio:
      if (luogo.riga < 0 || luogo.riga >= static_cast<int>(Approcci.size())) return;
      controllo = corsie_->Combo(static_cast<size_t>(luogo.riga));
      break;
    case Luogo::Tipo::RigaFile:
    case Luogo::Tipo::Ignoto:
      return;
  }
  if (auto* scorrimento = findChild<QScrollArea*>(QStringLiteral("contenitore_form")))
    scorrimento->ensureWidgetVisible(controllo);
  // Placed beside the results once; after that the window stays where the
  // user leaves it, finding after finding.
  if (accantoAiRisultati && !giaAccanto_ && risultati_ && risultati_->isVisible() && screen()) {
    move(PostoAccanto(frameGeometry(), risultati_->frameGeometry(), screen()->availableGeometry()));
    giaAccanto_ = true;
  }
  raise();
  activateWindow();
  controllo->setFocus(Qt::OtherFocusReason);
}

void FinestraPrincipale::CollegaAnalisi(FinestraAnalisi* analisi) {
  CollegaAnalisi([analisi] { return analisi; });
  Analisi();
}

void FinestraPrincipale::CollegaAnalisi(std::function<FinestraAnalisi*()> crea) {
  creaAnalisi_ = std::move(crea);
  if (risultati_)
    connect(risultati_, &FinestraRisultati::AnalisiRichiesta, this,
            &FinestraPrincipale::MostraAnalisi);
}

FinestraAnalisi* FinestraPrincipale::Analisi() {
  if (!analisi_ && creaAnalisi_ && (analisi_ = creaAnalisi_())) {
    analisi_->Segui(documento_);
    connect(analisi_, &FinestraAnalisi::PianoScelto, this, &FinestraPrincipale::UsaMarcheFasi);
    EsportaAncheDa(analisi_);
  }
  return analisi_;
}

void FinestraPrincipale::EsportaAncheDa(QWidget* finestra) {
  // One key per window, not one for the whole program: that would clash
  // with the results window's own Ctrl+E and neither would fire there.
  auto* tasto = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), finestra);
  connect(tasto, &QShortcut::activated, this, &FinestraPrincipale::EsportaRelazione);
}

void FinestraPrincipale::CreaTabelle(QWidget* contenuto) {
  modelloDati_ = new ModelloTabella(documento_, ModelloTabella::Tabella::Dati, this);
  modelloFasi_ = new ModelloTabella(documento_, ModelloTabella::Tabella::Fasi, this);
  tabellaDati_ = new GrigliaTesti(NumManovre, ColonneGrigliaDati(), contenuto);
  tabellaDati_->setObjectName(QStringLiteral("Tabella_Dati"));
  tabellaDati_->setGeometry(TabellaDati);
  tabellaDati_->setContextMenuPolicy(Qt::CustomContextMenu);
  for (int c = 0; c < NumColonneTabellaDati; ++c)
    tabellaDati_->horizontalHeaderItem(c)->setToolTip(
        Testo(ColonneTabellaDati[static_cast<size_t>(c)].suggerimento));
  connect(tabellaDati_, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    menuRiempi_->popup(tabellaDati_->viewport()->mapToGlobal(punto));
  });

  tabellaFasi_ = new GrigliaTesti(NumFasiMax, ColonneFasi, contenuto);
  tabellaFasi_->setObjectName(QStringLiteral("Tabella_Fasi"));
  tabellaFasi_->setGeometry(TabellaFasi);
  tabellaFasi_->setContextMenuPolicy(Qt::NoContextMenu);
  tabellaFasi_->horizontalHeaderItem(0)->setToolTip(SuggerimentoFasi());
  for (int m = 1; m < NumColonneFasi; ++m)
    tabellaFasi_->horizontalHeaderItem(m)->setToolTip(SuggerimentoManovra(m));

  for (auto [tabella, modello] :
       {std::pair{tabellaDati_, modelloDati_}, {tabellaFasi_, modelloFasi_}}) {
    tabella->Mostra(*modello);
    connect(
        tabella, &GrigliaTesti::CelleDaScrivere, this,
        [this, modello](const QList<CellaScritta>& celle, const QString& azione,
                        NumeriIncollati numeri) { ScriviCelle(*modello, celle, azione, numeri); });
  }
}

// The box's own editing menu, and below it the assistants that fill parameters.
void FinestraPrincipale::MostraMenuParametro(QLineEdit* casella, const QPoint& punto) {
  QMenu* menu = casella->createStandardContextMenu();
  menu->setObjectName(QStringLiteral("MenuParametri"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addSeparator();
  menu->addAction(assistenti_->AzioneSgombero());
  menu->addAction(assistenti_->AzionePedonale());
  menu->popup(casella->mapToGlobal(punto));
}

void FinestraPrincipale::CreaComandi(QWidget* contenuto) {
  comandi_ = new QWidget(contenuto);
  comandi_->setObjectName(QStringLiteral("Layout_Pulsanti"));
  comandi_->setGeometry(0, Cliente.height() - AltezzaComandi, Cliente.width(), AltezzaComandi);
  for (const Comando& c : Comandi)
    connect(NuovoComando(comandi_, c), &ImmagineSvg::Clic, this, [this, &c] { Chiama(c.gestore); });
  auto* apri = comandi_->findChild<QWidget*>(QStringLiteral("ApriRete_IMG"));
  apri->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(apri, &QWidget::customContextMenuRequested, this, [this, apri](const QPoint& punto) {
    file_->MenuRecenti()->popup(apri->mapToGlobal(punto));
  });
  file_->MenuRecenti();
}

void FinestraPrincipale::Chiama(const char* gestore) {
  // The tables name the slots, so that the layout's data need not know the window.
  const bool chiamato = QMetaObject::invokeMethod(this, gestore);
  Q_ASSERT(chiamato);
  (void)chiamato;
}

void FinestraPrincipale::CreaScorciatoie() {
  for (const Scorciatoia& s : Scorciatoie) {
    auto* scorciatoia = new QShortcut(QKeySequence(s.tasto), this);
    if (s.ovunque) scorciatoia->setContext(Qt::ApplicationShortcut);
    connect(scorciatoia, &QShortcut::activated, this, [this, &s] { Chiama(s.gestore); });
  }
}

void FinestraPrincipale::CreaMenuRiempi() {
  menuRiempi_ = new QMenu(this);
  menuRiempi_->setObjectName(QStringLiteral("MenuRiempi"));
  // The editing a spreadsheet's menu offers, with the keys that do the same.
  const struct {
    const char* nome;
    const char* didascalia;
    QKeySequence tasti;
    std::function<void()> azione;
  } modifiche[] = {
      {"Copia", "Copia", QKeySequence::Copy, [this] { tabellaDati_->Copia(); }},
      {"Incolla", "Incolla", QKeySequence::Paste, [this] { tabellaDati_->Incolla(); }},
      {"Annulla", "Annulla", QKeySequence::Undo, [this] { Annulla(); }},
  };
  for (const auto& m : modifiche) {
    QAction* voce = menuRiempi_->addAction(QString::fromUtf8(m.didascalia));
    voce->setObjectName(QString::fromUtf8(m.nome));
    voce->setShortcut(m.tasti);
    voce->setShortcutContext(Qt::WidgetShortcut);
    connect(voce, &QAction::triggered, this, m.azione);
  }
  connect(menuRiempi_, &QMenu::aboutToShow, this, [this] {
    const QList<QAction*> voci = menuRiempi_->actions();
    voci[1]->setEnabled(!QApplication::clipboard()->text().isEmpty());
    voci[2]->setEnabled(documento_.Storia().canUndo());
  });
  menuRiempi_->addSeparator();
  for (const ComandoRiempi& c : ComandiRiempi) {
    const QString didascalia = Testo(c.didascalia);
    QAction* voce = menuRiempi_->addAction(didascalia);
    voce->setObjectName(Testo(c.nome));
    connect(voce, &QAction::triggered, this, [this, &c, didascalia] {
      ModificaRete(didascalia, [&c](DatiRete& rete) { rete.RiempiColonna(c.colonna, c.testo); });
    });
  }
  menuRiempi_->addSeparator();
  menuRiempi_->addAction(assistenti_->AzioneConteggi());
}

bool FinestraPrincipale::eventFilter(QObject* oggetto, QEvent* evento) {
  // The command row stays along the bottom, full width, however large the window.
  if (oggetto == contenuto_ && evento->type() == QEvent::Resize) {
    comandi_->setGeometry(0, contenuto_->height() - AltezzaComandi, contenuto_->width(),
                          AltezzaComandi);
    Distribuisci();
  }
  // Not taken by the box, Ctrl+Z reaches the network's history. The results
  // text keeps its own while it has typing to take back.
  if (TastoPerLaStoria(oggetto, evento)) {
    evento->ignore();
    return true;
  }
  return QWidget::eventFilter(oggetto, evento);
}

// A larger window gives its room to what holds the data: the picture grows
// with the height (and half the extra width), the data table takes the rest
// of the width and the height; the boxes below it move with it, those at the
// right edge staying there.
void FinestraPrincipale::Distribuisci() {
  const int dx = std::max(0, contenuto_->width() - Cliente.width());
  const int dy = std::max(0, contenuto_->height() - Cliente.height());
  const int extra = std::min(dy, dx / 2);
  auto* immagine = contenuto_->findChild<QWidget*>(QStringLiteral("intersezione_IMG"));
  constexpr const char* Base = "geometriaBase";
  for (QWidget* w : contenuto_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w == comandi_) continue;
    if (!w->property(Base).isValid()) w->setProperty(Base, w->geometry());
    const QRect base = w->property(Base).toRect();
    if (w == immagine) {
      w->setGeometry(base.x(), base.y(), base.width() + extra, base.height() + extra);
    } else if (w == tabellaDati_) {
      w->setGeometry(base.x() + extra, base.y(), base.width() + dx - extra, base.height() + dy);
    } else {
      const bool bordo = base.x() >= TabellaDati.x() + TabellaDati.width() - 130;
      const bool sotto = base.y() > TabellaDati.y() + TabellaDati.height();
      w->setGeometry(base.translated(extra + (bordo ? dx - extra : 0), sotto ? dy : 0));
    }
  }
  corsie_->Scala(static_cast<double>(Intersezione.width() + extra) / Intersezione.width());
  // The columns share the table's new width as they shared the old; the
  // last takes what rounding leaves, the frame keeps its own.
  int somma = 0;
  for (int l : LarghezzeDati) somma += l;
  const int spazio = tabellaDati_->width() - (TabellaDati.width() - somma);
  int usata = 0;
  for (int c = 0; c < NumColonneTabellaDati; ++c) {
    const int larghezza =
        c + 1 == NumColonneTabellaDati
            ? spazio - usata
            : static_cast<int>(std::lround(LarghezzeDati[static_cast<size_t>(c)] *
                                           static_cast<double>(spazio) / somma));
    tabellaDati_->setColumnWidth(c, larghezza);
    usata += larghezza;
  }
}

void FinestraPrincipale::ModificaRete(const QString& descrizione,
                                      const std::function<void(DatiRete&)>& cambia) {
  ConfermaModifiche();
  documento_.Modifica(descrizione, cambia);
}

void FinestraPrincipale::ScriviCelle(ModelloTabella& modello, const QList<CellaScritta>& celle,
                                     const QString& azione, NumeriIncollati numeri) {
  ConfermaModifiche();
  modello.Scrivi(celle, azione);
  if (numeri.migliaia && !migliaiaSpiegate_) {
    migliaiaSpiegate_ = true;
    dialoghi_.Messaggio(
        this, QStringLiteral("I numeri incollati sono scritti all'italiana: il punto separa le "
                             "migliaia ed è stato tolto (1.200 → 1200), la virgola decimale è "
                             "diventata un punto (1.234,5 → 1234.5).\n"
                             "Questo avviso non sarà ripetuto."));
    if (numeri.virgole) virgoleSpiegate_ = true;
  }
  if (numeri.virgole && !virgoleSpiegate_) {
    virgoleSpiegate_ = true;
    dialoghi_.Messaggio(
        this, QStringLiteral("Nei numeri incollati la virgola decimale è diventata un punto "
                             "(3,5 → 3.5): il programma legge i decimali solo con il punto.\n"
                             "Questo avviso non sarà ripetuto."));
  }
}

void FinestraPrincipale::MostraRete() {
  parametri_->Mostra();
  metodo_->Mostra();
  corsie_->Mostra();
  if (risultati_) risultati_->DocumentoCambiato(Rete());
}

void FinestraPrincipale::MostraStato() {
  const QString percorso = documento_.Percorso();
  setWindowTitle(TitoloFinestra(percorso));
  setWindowModified(!percorso.isEmpty() && documento_.Modificata());
}

void FinestraPrincipale::ConfermaModifiche() {
  tabellaDati_->ConfermaModifica();
  tabellaFasi_->ConfermaModifica();
}

bool FinestraPrincipale::ConfermaAbbandono() { return file_->ConfermaAbbandono(); }
bool FinestraPrincipale::ApriFile(const QString& percorso) { return file_->ApriFile(percorso); }
void FinestraPrincipale::NuovaRete() { file_->Nuova(); }
void FinestraPrincipale::ApriRete() { file_->Apri(); }
void FinestraPrincipale::SalvaRete() { file_->SalvaConNome(); }
void FinestraPrincipale::Salva() { file_->Salva(); }

void FinestraPrincipale::Annulla() { PassoDellaStoria(&QUndoStack::undo); }
void FinestraPrincipale::Ripeti() { PassoDellaStoria(&QUndoStack::redo); }

void FinestraPrincipale::PassoDellaStoria(void (QUndoStack::*passo)()) {
  ConfermaModifiche();
  documento_.ChiudiUnione();
  (documento_.Storia().*passo)();
}

void FinestraPrincipale::MostraEsempiFasi() {
  if (esempi_) PortaAvanti(*esempi_);
}

void FinestraPrincipale::CaricaEsempio(EsempioFasi piano) {
  ModificaRete(QStringLiteral("Esempio di fasi"),
               [piano](DatiRete& rete) { rete.CaricaEsempioFasi(piano); });
}

void FinestraPrincipale::FasaStrevola() {
  ConfermaModifiche();
  // The run reads an empty or "0" lane count as 1; the table shows it so,
  // as a step of its own.
  DatiRete normalizzata = Rete();
  if (NormalizzaNumeroCorsie(normalizzata))
    documento_.Modifica(QStringLiteral("Numero di corsie"),
                        [&normalizzata](DatiRete& rete) { rete = normalizzata; });
  if (risultati_) risultati_->EseguiComando(Rete(), this, documento_.Percorso());
}

void FinestraPrincipale::EsportaRelazione() {
  if (!risultati_) return;
  ConfermaModifiche();
  if (!risultati_->HaRisultati() || risultati_->NonAggiornati()) FasaStrevola();
  risultati_->EsportaRelazione();
}

void FinestraPrincipale::UsaMarcheFasi(const DatiRete& piano) {
  ModificaRete(QStringLiteral("Usa questo piano"),
               [&piano](DatiRete& rete) { CopiaMarcheFasi(piano, rete); });
}

void FinestraPrincipale::MostraAnalisi() {
  ConfermaModifiche();
  if (FinestraAnalisi* analisi = Analisi()) PortaAvanti(*analisi);
}

void FinestraPrincipale::MostraSimulazione() {
  ConfermaModifiche();
  if (!simulazione_) simulazione_ = new FinestraSimulazione(this);
  simulazione_->ImpostaRete(Rete());
  PortaAvanti(*simulazione_);
}

void FinestraPrincipale::ApriVideoGuida() {
  if (strevola::ApriVideoGuida()) return;
  // A desktop with nothing to open the guide's files would leave the click
  // without an answer: the guide window shows the same chapters.
  emit GuidaRichiesta();
  dialoghi_.Messaggio(this, QStringLiteral("Il sistema non ha un programma che apra la video "
                                           "guida: è aperta al suo posto la guida del programma."));
}

void FinestraPrincipale::MostraInformazioni() {
  if (informazioni_) informazioni_->exec();
}

void FinestraPrincipale::closeEvent(QCloseEvent* evento) {
  if (ConfermaAbbandono())
    evento->accept();
  else
    evento->ignore();
}

void FinestraPrincipale::dragEnterEvent(QDragEnterEvent* evento) {
  if (!PoliticaFile::FileRete(evento->mimeData()).isEmpty()) evento->acceptProposedAction();
}

void FinestraPrincipale::dropEvent(QDropEvent* evento) {
  const QString percorso = PoliticaFile::FileRete(evento->mimeData());
  if (percorso.isEmpty()) return;
  evento->acceptProposedAction();
  // Asked once the drop is over: the program the file came from is not
  // kept waiting on our question.
  QMetaObject::invokeMethod(
      this, [this, percorso] { ApriFile(percorso); }, Qt::QueuedConnection);
}

}  // namespace strevola
