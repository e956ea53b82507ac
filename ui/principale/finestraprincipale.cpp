#include "principale/finestraprincipale.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "strumenti/analisi.h"
#include "assistenti/comandiassistenti.h"
#include "applicazione/dialoghi.h"
#include "file/filerete.h"
#include "analisi/finestraanalisi.h"
#include "applicazione/finestra.h"
#include "principale/finestraesempifasi.h"
#include "guida/finestrainformazioni.h"
#include "risultati/finestrarisultati.h"
#include "principale/griglia.h"
#include "metodo/gruppicorsie.h"
#include "applicazione/immaginesvg.h"
#include "intersezione.h"
#include "applicazione/impostazioni.h"
#include "principale/lineatratteggiata.h"
#include "modello/numeri.h"

// The network lives in DocumentoRete, and every edit of a cell, box or combo
// becomes one step there; whenever the network changes (an edit, a command,
// Ctrl+Z), MostraRete writes it back into the controls. Open cell editors
// are committed before each command, so every command sees what the window
// shows.

namespace strevola {
namespace {

constexpr auto Titolo = "Ardenvix Strevola - ing. Tolmarin";

constexpr QColor Oro{0xFF, 0xD7, 0x00};
constexpr QColor TestoCasella{0x1A, 0x1A, 0x1A};
constexpr QColor TestoNonNumero{0xE0, 0x00, 0x00};
// The mark of a value the command cannot read: a text that is not a number,
// or an empty cell that it needs.
constexpr QColor SfondoDaCorreggere{0xFF, 0xD6, 0xD6};

// The combo boxes and lane lines of the intersection picture, placed by
// SegniApprocci. Order: west, east, north, south, as the file stores them.
struct NomiApproccio {
  const char* combo;
  const char* linea1;
  const char* linea2;
  ConfigurazioneCorsie DatiRete::*campo;
};

constexpr NomiApproccio Disposizioni[] = {
    {"corsie_ovest", "ovest_1_LIN", "ovest_2_LIN", &DatiRete::corsieOvest},
    {"corsie_est", "est_1_LIN", "est_2_LIN", &DatiRete::corsieEst},
    {"corsie_nord", "nord_1_LIN", "nord_2_LIN", &DatiRete::corsieNord},
    {"corsie_sud", "sud_1_LIN", "sud_2_LIN", &DatiRete::corsieSud},
};

QRect Rettangolo(const ScatolaIntersezione& s) { return QRect(s.x, s.y, s.larghezza, s.altezza); }

// Widths in the window; titles and names come from the engine's table.
constexpr std::array<int, NumColonneDati> LarghezzeDati = {40, 50, 50, 60, 60, 60, 60, 50, 50};

std::array<ColonnaGriglia, NumColonneDati> ColonneGrigliaDati() {
  std::array<ColonnaGriglia, NumColonneDati> colonne{};
  for (size_t c = 0; c < colonne.size(); ++c)
    colonne[c] = {ColonneDati[c].titolo.data(), LarghezzeDati[c], ColonneDati[c].nome.data(),
                  ColonneDati[c].numerica};
  return colonne;
}

constexpr ColonnaGriglia ColonneFasi[] = {
    {"Fase/Manovra", 90, "col_fase"}, {"1", 20, "col_manovra_1"},   {"2", 20, "col_manovra_2"},
    {"3", 20, "col_manovra_3"},       {"4", 20, "col_manovra_4"},   {"5", 20, "col_manovra_5"},
    {"6", 20, "col_manovra_6"},       {"7", 20, "col_manovra_7"},   {"8", 20, "col_manovra_8"},
    {"9", 20, "col_manovra_9"},       {"10", 20, "col_manovra_10"}, {"11", 20, "col_manovra_11"},
    {"12", 20, "col_manovra_12"},
};

// Where each box stands; its label, unit and field come from the engine's
// table of parameters. The name is the one box that is not a parameter.
struct Casella {
  std::string_view nome;
  QRect area;
  int larghezzaEtichetta;
};

constexpr Casella Caselle[] = {
    {"FSo_TXT", {916, 322, 50, 22}, 45},        {"Xc_TXT", {916, 346, 50, 22}, 45},
    {"Giallo_TXT", {916, 370, 50, 22}, 45},     {"TuttoRosso_TXT", {916, 394, 50, 22}, 45},
    {"Perditempo_TXT", {916, 418, 50, 22}, 45}, {"VerdeMinimo_TXT", {916, 442, 50, 22}, 45},
    {"d3_TXT", {916, 466, 50, 22}, 45},         {"T_TXT", {796, 454, 50, 22}, 24},
};
constexpr Casella CasellaNome{"NomeRete_TXT", {560, 454, 193, 22}, 68};

const Casella& CasellaDi(std::string_view nome) {
  for (const Casella& c : Caselle)
    if (c.nome == nome) return c;
  return CasellaNome;
}

struct Comando {
  const char* nome;
  int x;
  const char* didascalia;
  int larghezzaDidascalia;
  const char* icona;
  void (FinestraPrincipale::*gestore)();
  const char* tasti;        ///< as the tooltip names them; empty: none
  const char* spiegazione;  ///< the rest of the tooltip
};

const Comando Comandi[] = {
    {"NuovaRete_IMG", 25, "Nuova rete", 66, ":/icone/nuova_rete.svg",
     &FinestraPrincipale::NuovaRete, "Ctrl+N",
     "svuota le tabelle e rimette i parametri predefiniti; il nome della rete resta. Ctrl+Z lo "
     "annulla"},
    {"ApriRete_IMG", 103, "Apri rete", 66, ":/icone/apri_rete.svg", &FinestraPrincipale::ApriRete,
     "Ctrl+O", "apre una rete salvata (.qrv); clic destro per le reti recenti"},
    {"SalvaRete_IMG", 184, "Salva rete", 66, ":/icone/salva_rete.svg",
     &FinestraPrincipale::SalvaRete, "Ctrl+Maiusc+S",
     "salva la rete con nome; Ctrl+S salva nel file aperto senza chiedere"},
    {"Esempi_Fasi_IMG", 332, "Esempi di fasi", 100, ":/icone/esempi_fasi.svg",
     &FinestraPrincipale::MostraEsempiFasi, "",
     "tre piani di fasi pronti: un clic su un esempio lo scrive nella tabella delle fasi"},
    {"FasaStrevola_IMG", 473, "Fasa Strevola", 100, ":/icone/fasa_strevola.svg",
     &FinestraPrincipale::FasaStrevola, "F5",
     "calcola la fasatura, disegna le fasi e verifica capacità, ritardi e livelli di servizio"},
    {"Analisi_IMG", 645, "Analisi", 66, ":/icone/analisi.svg", &FinestraPrincipale::MostraAnalisi,
     "F6", "domanda e ciclo variabili, piano esistente e alternative a confronto"},
    // F1 is named, not bound, here: F1 anywhere opens the section about the
    // focused field (AiutoF1), not the guide's first page.
    {"Guida_IMG", 740, "Guida", 66, ":/icone/guida.svg", &FinestraPrincipale::GuidaRichiesta, "F1",
     "la guida del programma; F1 su una cella apre la sezione che la spiega"},
    {"VideoGuide_IMG", 817, "Video Guide", 80, ":/icone/video_guide.svg",
     &FinestraPrincipale::ApriVideoGuida, "",
     "apre la guida installata, finché non è pubblicata una guida video"},
    {"Informazioni_IMG", 921, "Informazioni", 80, ":/icone/informazioni.svg",
     &FinestraPrincipale::MostraInformazioni, "", "il programma, la versione e gli autori"},
};

// F5, Ctrl+S and Ctrl+Z act on the network from whichever of the program's
// windows has the focus (Ctrl+E too, see EsportaAncheDa); the others only
// from this one.
struct Scorciatoia {
  QKeyCombination tasto;
  void (FinestraPrincipale::*gestore)();
  bool ovunque;
};

const Scorciatoia Scorciatoie[] = {
    {Qt::CTRL | Qt::Key_N, &FinestraPrincipale::NuovaRete, false},
    {Qt::CTRL | Qt::Key_O, &FinestraPrincipale::ApriRete, false},
    {Qt::CTRL | Qt::Key_S, &FinestraPrincipale::Salva, true},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, &FinestraPrincipale::SalvaRete, false},
    {QKeyCombination(Qt::Key_F5), &FinestraPrincipale::FasaStrevola, true},
    {QKeyCombination(Qt::Key_F6), &FinestraPrincipale::MostraAnalisi, false},
    {Qt::CTRL | Qt::Key_Z, &FinestraPrincipale::Annulla, true},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &FinestraPrincipale::Ripeti, true},
    {Qt::CTRL | Qt::Key_Y, &FinestraPrincipale::Ripeti, true},
};

enum class Storia { Nessuna, Annulla, Ripeti };

Storia TastoDellaStoria(const QKeyEvent* tasto) {
  const auto modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
  if (tasto->key() == Qt::Key_Z && modificatori == Qt::ControlModifier) return Storia::Annulla;
  if ((tasto->key() == Qt::Key_Z && modificatori == (Qt::ControlModifier | Qt::ShiftModifier)) ||
      (tasto->key() == Qt::Key_Y && modificatori == Qt::ControlModifier))
    return Storia::Ripeti;
  return Storia::Nessuna;
}

QString Testo(std::string_view testo) {
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

// Boxes 0 to 7 are the parameters in the engine's order, box 8 the name.
std::string DatiRete::*CampoDellaCasella(int indice) {
  return indice < NumParametri ? Parametri[static_cast<size_t>(indice)].campo : &DatiRete::nomeRete;
}

// The name of a control's companion: "FSo_TXT" gives "FSo_LAB" for "_LAB".
QString Compagno(const char* nome, const char* suffisso) {
  QString base = QString::fromLatin1(nome);
  base.chop(4);
  return base + QLatin1String(suffisso);
}

QLabel* NuovaEtichetta(QWidget* genitore, const QString& nome, const QString& testo, QRect area,
                       Qt::Alignment allineamento) {
  auto* etichetta = new QLabel(testo, genitore);
  etichetta->setObjectName(nome);
  etichetta->setGeometry(area);
  etichetta->setAlignment(allineamento);
  QPalette tavolozza = etichetta->palette();
  tavolozza.setColor(QPalette::WindowText, Qt::white);
  etichetta->setPalette(tavolozza);
  return etichetta;
}

bool NonNumero(const QString& testo) {
  if (testo.isEmpty()) return false;
  try {
    ConvertiReale(testo.toStdString());
    return false;
  } catch (const ErroreConversione&) {
    return true;
  }
}

void Segna(QTableWidgetItem* cella, bool nonNumero, bool daCorreggere) {
  const QBrush testo = nonNumero ? QBrush(TestoNonNumero) : QBrush();
  if (cella->foreground() != testo) cella->setForeground(testo);
  const QBrush sfondo = daCorreggere ? QBrush(SfondoDaCorreggere) : QBrush();
  if (cella->background() != sfondo) cella->setBackground(sfondo);
}

// A new network has almost a hundred empty cells: the box names the first
// few and counts the rest, so that it still fits on the screen.
QString ElencoCelle(const std::vector<std::string>& celle) {
  constexpr size_t Mostrate = 12;
  QString elenco;
  for (size_t i = 0; i < celle.size() && i < Mostrate; ++i)
    elenco += QStringLiteral("\n - ") + QString::fromStdString(celle[i]);
  if (celle.size() > Mostrate)
    elenco += QStringLiteral("\n … e altre %1").arg(celle.size() - Mostrate);
  return elenco;
}

bool FileRete(const QMimeData* dati, QString* percorso) {
  if (!dati || !dati->hasUrls() || dati->urls().isEmpty()) return false;
  const QUrl url = dati->urls().constFirst();
  if (!url.isLocalFile() || !url.toLocalFile().endsWith(QLatin1String(".qrv"), Qt::CaseInsensitive))
    return false;
  if (percorso) *percorso = url.toLocalFile();
  return true;
}

QString SuggerimentoManovra(int manovra) {
  static const char* const approcci[] = {"ovest", "est", "sud", "nord"};
  static const char* const svolte[] = {"svolta a sinistra", "diritto", "svolta a destra"};
  return QStringLiteral(
             "Manovra %1: %2, %3. Una X (o qualsiasi testo) nella riga di una fase "
             "le dà il verde in quella fase")
      .arg(manovra)
      .arg(QLatin1String(approcci[(manovra - 1) / 3]), QLatin1String(svolte[(manovra - 1) % 3]));
}

QString SuggerimentoCorsie(size_t approccio) {
  static const char* const nomi[] = {"ovest", "est", "nord", "sud"};
  const int sinistra = Approcci[approccio].sinistra;
  return QStringLiteral(
             "Corsie dell'approccio %1 (manovre %2, %3, %4): 3 corsie = sinistra, diritto e "
             "destra separate; 2 corsie A = sinistra e diritto insieme; 2 corsie B = diritto e "
             "destra insieme; 1 corsia = tutte insieme")
      .arg(QLatin1String(nomi[approccio]))
      .arg(sinistra)
      .arg(sinistra + 1)
      .arg(sinistra + 2);
}

}  // namespace

FinestraPrincipale::FinestraPrincipale(Dialoghi& dialoghi, QWidget* genitore)
    : QWidget(genitore), dialoghi_(dialoghi) {
  setObjectName(QStringLiteral("MenuGEN"));
  PreparaFinestra(*this, QString::fromLatin1(Titolo), QSize(994, 575), ColoreSfondoScuro);
  QPalette tavolozza = palette();
  tavolozza.setColor(QPalette::WindowText, Qt::white);
  setPalette(tavolozza);
  setAcceptDrops(true);

  auto* scorrimento = new QScrollArea(this);
  scorrimento->setObjectName(QStringLiteral("contenitore_form"));
  scorrimento->setFrameShape(QFrame::NoFrame);
  scorrimento->setWidgetResizable(true);
  contenuto_ = new QWidget;
  ImpostaSfondo(*contenuto_, ColoreSfondoScuro);
  contenuto_->setMinimumSize(994, 575);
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
  CreaIntersezione(contenuto_);
  CreaTabelle(contenuto_);
  CreaParametri(contenuto_);
  CreaComandi(contenuto_);
  CreaScorciatoie();
  CreaMenuRiempi();
  CreaMenuRecenti();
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
    connect(risultati_, &FinestraRisultati::LuogoScelto, this, &FinestraPrincipale::SelezionaLuogo);
    connect(risultati_, &FinestraRisultati::ErroreIn, this, &FinestraPrincipale::SelezionaLuogo);
    if (auto* memo = risultati_->findChild<QPlainTextEdit*>(QStringLiteral("Risultati_TXT")))
      memo->installEventFilter(this);
    risultati_->DocumentoCambiato(Rete());
  }
}

void FinestraPrincipale::SelezionaLuogo(const Luogo& luogo) {
  QWidget* controllo = nullptr;
  const int r = luogo.riga - 1;
  switch (luogo.tipo) {
    case Luogo::Tipo::CellaDati:
      if (r < 0 || r >= NumManovre || luogo.colonna < 0 || luogo.colonna >= NumColonneDati) return;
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
      controllo = parametri_[static_cast<size_t>(luogo.parametro)];
      parametri_[static_cast<size_t>(luogo.parametro)]->selectAll();
      break;
    case Luogo::Tipo::Approccio:
      if (luogo.riga < 0 || luogo.riga >= static_cast<int>(approcci_.size())) return;
      controllo = approcci_[static_cast<size_t>(luogo.riga)].combo;
      break;
    case Luogo::Tipo::RigaFile:
    case Luogo::Tipo::Ignoto:
      return;
  }
  if (auto* scorrimento = findChild<QScrollArea*>(QStringLiteral("contenitore_form")))
    scorrimento->ensureWidgetVisible(controllo);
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
    analisi_->Segui(this);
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

void FinestraPrincipale::CreaIntersezione(QWidget* contenuto) {
  auto* immagine = new ImmagineSvg(QStringLiteral(":/intersezione.svg"), contenuto);
  immagine->setObjectName(QStringLiteral("intersezione_IMG"));
  immagine->setGeometry(4, 4, 480, 480);
  for (size_t i = 0; i < approcci_.size(); ++i) {
    const NomiApproccio& d = Disposizioni[i];
    const SegniApproccio& segni = SegniApprocci[i];
    Approccio& a = approcci_[i];
    a.combo = new QComboBox(immagine);
    a.combo->setObjectName(QString::fromLatin1(d.combo));
    a.combo->setGeometry(Rettangolo(segni.configurazione));
    a.combo->setToolTip(SuggerimentoCorsie(i));
    for (std::string_view testo : TestiConfigurazione) a.combo->addItem(Testo(testo));
    a.linea1 = new LineaTratteggiata(Qt::white, 3, immagine);
    a.linea1->setObjectName(QString::fromLatin1(d.linea1));
    a.linea1->setGeometry(Rettangolo(segni.linea1));
    a.linea2 = new LineaTratteggiata(Qt::white, 3, immagine);
    a.linea2->setObjectName(QString::fromLatin1(d.linea2));
    a.linea2->setGeometry(Rettangolo(segni.linea2));
    connect(a.combo, &QComboBox::currentIndexChanged, this,
            [this, i] { CorsieCambiate(static_cast<int>(i)); });
  }
}

void FinestraPrincipale::CreaTabelle(QWidget* contenuto) {
  tabellaDati_ = new GrigliaTesti(NumManovre, ColonneGrigliaDati(), contenuto);
  tabellaDati_->setObjectName(QStringLiteral("Tabella_Dati"));
  tabellaDati_->setGeometry(492, 4, 497, 309);
  tabellaDati_->setContextMenuPolicy(Qt::CustomContextMenu);
  for (int c = 0; c < NumColonneDati; ++c)
    tabellaDati_->horizontalHeaderItem(c)->setToolTip(
        Testo(ColonneDati[static_cast<size_t>(c)].suggerimento));
  connect(tabellaDati_, &QTableWidget::cellChanged, this, &FinestraPrincipale::CellaDatiCambiata);
  connect(tabellaDati_, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    menuRiempi_->popup(tabellaDati_->viewport()->mapToGlobal(punto));
  });
  connect(tabellaDati_, &GrigliaTesti::CelleDaScrivere, this,
          [this](const QList<CellaScritta>& celle, const QString& azione, bool virgole) {
            ScriviCelle(true, celle, azione, virgole);
          });

  tabellaFasi_ = new GrigliaTesti(NumFasiMax, ColonneFasi, contenuto);
  tabellaFasi_->setObjectName(QStringLiteral("Tabella_Fasi"));
  tabellaFasi_->setGeometry(492, 324, 353, 121);
  tabellaFasi_->setContextMenuPolicy(Qt::NoContextMenu);
  tabellaFasi_->horizontalHeaderItem(0)->setToolTip(QStringLiteral(
      "Fasi nelle righe (1–4), manovre nelle colonne (1–12): una X nella riga di una fase dà il "
      "verde alla manovra in quella fase; qualsiasi testo vale come X"));
  for (int m = 1; m < NumColonneFasi; ++m)
    tabellaFasi_->horizontalHeaderItem(m)->setToolTip(SuggerimentoManovra(m));
  connect(tabellaFasi_, &QTableWidget::cellChanged, this, &FinestraPrincipale::CellaFasiCambiata);
  connect(tabellaFasi_, &GrigliaTesti::CelleDaScrivere, this,
          [this](const QList<CellaScritta>& celle, const QString& azione, bool virgole) {
            ScriviCelle(false, celle, azione, virgole);
          });
}

void FinestraPrincipale::CreaParametri(QWidget* contenuto) {
  for (size_t i = 0; i < parametri_.size(); ++i) {
    const bool nome = i == Parametri.size();
    const Casella& c = nome ? CasellaNome : CasellaDi(Parametri[i].nome);
    auto* casella = new QLineEdit(contenuto);
    casella->setObjectName(Testo(c.nome));
    casella->setGeometry(c.area);
    casella->setAlignment(Qt::AlignCenter);
    // A file dropped on the window opens it; a box would take it as text.
    casella->setAcceptDrops(false);
    QPalette tavolozza = casella->palette();
    tavolozza.setColor(QPalette::Text, TestoCasella);
    casella->setPalette(tavolozza);
    const QString suggerimento =
        nome ? QStringLiteral(
                   "Nome rete: il nome dell'incrocio, scritto nel titolo del disegno "
                   "delle fasi")
             : Testo(Parametri[i].suggerimento);
    casella->setToolTip(suggerimento);
    // Ctrl+Z takes back the network's last step, as everywhere else in the
    // window, rather than the box's own typing.
    casella->installEventFilter(this);
    parametri_[i] = casella;
    const int x = c.area.x();
    const int y = c.area.y();
    const QString base = Testo(c.nome).chopped(4);
    NuovaEtichetta(contenuto, base + QStringLiteral("_LAB"),
                   nome ? QStringLiteral("Nome rete") : Testo(Parametri[i].etichetta),
                   QRect(x - c.larghezzaEtichetta, y, c.larghezzaEtichetta, 22),
                   Qt::AlignLeft | Qt::AlignVCenter)
        ->setToolTip(suggerimento);
    if (!nome && !Parametri[i].unita.empty())
      NuovaEtichetta(contenuto, base + QStringLiteral("_UNT"), Testo(Parametri[i].unita),
                     QRect(x + c.area.width() + 2, y, 25, 22), Qt::AlignLeft | Qt::AlignVCenter);
    connect(casella, &QLineEdit::textChanged, this,
            [this, i] { ParametroCambiato(static_cast<int>(i)); });
    connect(casella, &QLineEdit::editingFinished, &documento_, &DocumentoRete::ChiudiUnione);
    if (nome) continue;
    casella->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(casella, &QWidget::customContextMenuRequested, this,
            [this, casella](const QPoint& punto) { MostraMenuParametro(casella, punto); });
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
  comandi_->setGeometry(0, 505, 994, 70);
  for (const Comando& c : Comandi) {
    auto* immagine = new ImmagineSvg(QString::fromLatin1(c.icona), comandi_);
    immagine->setObjectName(QString::fromLatin1(c.nome));
    immagine->setGeometry(c.x, 5, 42, 42);
    immagine->RendiComando();
    immagine->ImpostaBagliore(Oro);
    const QString didascalia = QString::fromUtf8(c.didascalia);
    const int larghezza = c.larghezzaDidascalia;
    NuovaEtichetta(comandi_, Compagno(c.nome, "_LAB"), didascalia,
                   QRect(c.x + 21 - larghezza / 2, 5 + 41, larghezza, 19), Qt::AlignCenter);
    connect(immagine, &ImmagineSvg::Clic, this, c.gestore);
    QString suggerimento = didascalia;
    if (*c.tasti) suggerimento += QStringLiteral(" (") + QString::fromUtf8(c.tasti) + u')';
    immagine->setToolTip(suggerimento + QStringLiteral(": ") + QString::fromUtf8(c.spiegazione));
  }
}

void FinestraPrincipale::CreaScorciatoie() {
  for (const Scorciatoia& s : Scorciatoie) {
    auto* scorciatoia = new QShortcut(QKeySequence(s.tasto), this);
    if (s.ovunque) scorciatoia->setContext(Qt::ApplicationShortcut);
    connect(scorciatoia, &QShortcut::activated, this, s.gestore);
  }
}

void FinestraPrincipale::CreaMenuRiempi() {
  menuRiempi_ = new QMenu(this);
  menuRiempi_->setObjectName(QStringLiteral("MenuRiempi"));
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

void FinestraPrincipale::CreaMenuRecenti() {
  // Filled each time it opens: another copy of the program may have added
  // a network since.
  menuRecenti_ = new QMenu(this);
  menuRecenti_->setObjectName(QStringLiteral("MenuRetiRecenti"));
  connect(menuRecenti_, &QMenu::aboutToShow, this, [this] {
    menuRecenti_->clear();
    const QStringList recenti = impostazioni::RetiRecenti();
    for (int i = 0; i < recenti.size(); ++i) {
      const QString percorso = recenti[i];
      QAction* voce = menuRecenti_->addAction(
          QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(percorso).fileName()));
      voce->setObjectName(QStringLiteral("Recente_%1").arg(i + 1));
      voce->setToolTip(QDir::toNativeSeparators(percorso));
      connect(voce, &QAction::triggered, this, [this, percorso] {
        if (!QFileInfo::exists(percorso)) impostazioni::RetiDimentica(percorso);
        ApriFile(percorso);
      });
    }
    if (recenti.isEmpty())
      menuRecenti_->addAction(QStringLiteral("Nessuna rete recente"))->setEnabled(false);
  });
  menuRecenti_->setToolTipsVisible(true);
  auto* apri = comandi_->findChild<QWidget*>(QStringLiteral("ApriRete_IMG"));
  apri->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(apri, &QWidget::customContextMenuRequested, this,
          [this, apri](const QPoint& punto) { menuRecenti_->popup(apri->mapToGlobal(punto)); });
#ifdef Q_OS_MACOS
  menuRecenti_->setAsDockMenu();
#endif
}

bool FinestraPrincipale::eventFilter(QObject* oggetto, QEvent* evento) {
  // The command row stays along the bottom, full width, however large the window.
  if (oggetto == contenuto_ && evento->type() == QEvent::Resize)
    comandi_->setGeometry(0, contenuto_->height() - 70, contenuto_->width(), 70);
  // Not taken by the box, Ctrl+Z reaches the network's history. The results
  // text keeps its own while it has typing to take back.
  if (evento->type() == QEvent::ShortcutOverride) {
    const Storia tasto = TastoDellaStoria(static_cast<QKeyEvent*>(evento));
    const auto* memo = qobject_cast<QPlainTextEdit*>(oggetto);
    const bool delTesto = memo && (tasto == Storia::Annulla ? memo->document()->isUndoAvailable()
                                                            : memo->document()->isRedoAvailable());
    if (tasto != Storia::Nessuna && (qobject_cast<QLineEdit*>(oggetto) || (memo && !delTesto))) {
      evento->ignore();
      return true;
    }
  }
  return QWidget::eventFilter(oggetto, evento);
}

void FinestraPrincipale::ModificaRete(const QString& descrizione,
                                      const std::function<void(DatiRete&)>& cambia) {
  ConfermaModifiche();
  documento_.Modifica(descrizione, cambia);
}

void FinestraPrincipale::CorsieCambiate(int approccio) {
  const Approccio& a = approcci_[static_cast<size_t>(approccio)];
  // Compared as text, each test on its own: no selection matches none and
  // leaves the lines as they were.
  const QString testo = a.combo->currentText();
  for (size_t i = 0; i < TestiConfigurazione.size(); ++i) {
    if (testo == Testo(TestiConfigurazione[i])) {
      a.linea1->setVisible(LineeDiConfigurazione[i].linea1);
      a.linea2->setVisible(LineeDiConfigurazione[i].linea2);
    }
  }
  if (mostrando_) return;
  const ConfigurazioneCorsie scelta = ConfigurazioneDaIndice(a.combo->currentIndex());
  documento_.Modifica(QStringLiteral("Corsie"), [approccio, scelta](DatiRete& rete) {
    rete.*Disposizioni[approccio].campo = scelta;
  });
}

void FinestraPrincipale::CellaDatiCambiata(int riga, int colonna) {
  const QTableWidgetItem* cella = tabellaDati_->item(riga, colonna);
  if (mostrando_ || !cella) return;
  const std::string testo = cella->text().toStdString();
  documento_.Modifica(QStringLiteral("Cella"), [&](DatiRete& rete) {
    rete.tabellaDati[static_cast<size_t>(riga)][static_cast<size_t>(colonna)] = testo;
  });
}

void FinestraPrincipale::CellaFasiCambiata(int riga, int colonna) {
  const QTableWidgetItem* cella = tabellaFasi_->item(riga, colonna);
  if (mostrando_ || !cella) return;
  const std::string testo = cella->text().toStdString();
  documento_.Modifica(QStringLiteral("Fase"), [&](DatiRete& rete) {
    rete.tabellaFasi[static_cast<size_t>(riga)][static_cast<size_t>(colonna)] = testo;
  });
}

void FinestraPrincipale::ParametroCambiato(int indice) {
  if (mostrando_) return;
  const std::string testo = parametri_[static_cast<size_t>(indice)]->text().toStdString();
  // Typing in one box is one step until the box is left.
  documento_.Modifica(
      QStringLiteral("Parametro"), [&](DatiRete& rete) { rete.*CampoDellaCasella(indice) = testo; },
      indice);
}

void FinestraPrincipale::ScriviCelle(bool dati, const QList<CellaScritta>& celle,
                                     const QString& azione, bool virgole) {
  ModificaRete(azione, [&](DatiRete& rete) {
    for (const CellaScritta& c : celle) {
      const auto r = static_cast<size_t>(c.riga);
      const auto k = static_cast<size_t>(c.colonna);
      (dati ? rete.tabellaDati[r][k] : rete.tabellaFasi[r][k]) = c.testo.toStdString();
    }
  });
  if (virgole && !virgoleSpiegate_) {
    virgoleSpiegate_ = true;
    dialoghi_.Messaggio(
        this, QStringLiteral("Nei numeri incollati la virgola decimale è diventata un punto "
                             "(3,5 → 3.5): il programma legge i decimali solo con il punto.\n"
                             "Questo avviso non sarà ripetuto."));
  }
}

void FinestraPrincipale::MostraRete() {
  mostrando_ = true;
  const DatiRete& rete = Rete();
  const CelleDati lette = CelleLette(rete);
  for (int r = 0; r < NumManovre; ++r)
    for (int c = 0; c < NumColonneDati; ++c) {
      const QString testo = QString::fromStdString(rete.tabellaDati[r][c]);
      tabellaDati_->ImpostaTesto(r, c, testo);
      if (!ColonneDati[static_cast<size_t>(c)].numerica) continue;
      // An empty lane count is read as one lane, never as an error.
      const bool nonNumero = NonNumero(testo);
      const bool vuotaLetta = testo.isEmpty() && lette[r][c] && c != ColNumeroCorsie;
      Segna(tabellaDati_->item(r, c), nonNumero, nonNumero || vuotaLetta);
    }
  for (int r = 0; r < NumFasiMax; ++r)
    for (int c = 0; c < NumColonneFasi; ++c)
      tabellaFasi_->ImpostaTesto(r, c, QString::fromStdString(rete.tabellaFasi[r][c]));
  for (size_t i = 0; i < parametri_.size(); ++i) {
    QLineEdit* casella = parametri_[i];
    const QString testo = QString::fromStdString(rete.*CampoDellaCasella(static_cast<int>(i)));
    if (casella->text() != testo) casella->setText(testo);
    const bool numerico = i < Parametri.size();
    const bool nonNumero = numerico && NonNumero(testo);
    QPalette tavolozza = casella->palette();
    tavolozza.setColor(QPalette::Text, nonNumero ? TestoNonNumero : TestoCasella);
    tavolozza.setBrush(QPalette::Base, numerico && (nonNumero || testo.isEmpty())
                                           ? QBrush(SfondoDaCorreggere)
                                           : palette().brush(QPalette::Base));
    if (tavolozza != casella->palette()) casella->setPalette(tavolozza);
  }
  for (size_t i = 0; i < approcci_.size(); ++i)
    approcci_[i].combo->setCurrentIndex(static_cast<int>(rete.*Disposizioni[i].campo));
  mostrando_ = false;
  if (risultati_) risultati_->DocumentoCambiato(rete);
}

void FinestraPrincipale::MostraStato() {
  const QString percorso = documento_.Percorso();
  if (percorso.isEmpty()) {
    // Never saved: the caption exactly as ever, with no modified mark.
    setWindowModified(false);
    setWindowTitle(QString::fromLatin1(Titolo));
  } else {
    setWindowTitle(QFileInfo(percorso).fileName() + QStringLiteral("[*] - ") +
                   QString::fromLatin1(Titolo));
    setWindowModified(documento_.Modificata());
  }
}

void FinestraPrincipale::ConfermaModifiche() {
  tabellaDati_->ConfermaModifica();
  tabellaFasi_->ConfermaModifica();
}

QString FinestraPrincipale::NomeDelDocumento() const {
  if (!documento_.Percorso().isEmpty()) return QFileInfo(documento_.Percorso()).fileName();
  const QString nome = QString::fromStdString(Rete().nomeRete);
  return nome.isEmpty() ? QStringLiteral("rete senza nome") : nome;
}

bool FinestraPrincipale::ConfermaAbbandono() {
  ConfermaModifiche();
  if (!documento_.Modificata()) return true;
  const QString domanda = QStringLiteral("Salvare le modifiche a %1?").arg(NomeDelDocumento());
  switch (dialoghi_.SalvareModifiche(this, domanda)) {
    case RispostaModifiche::Salva:
      return documento_.Percorso().isEmpty()
                 ? SalvaConNome()
                 : CelleRileggibiliOConfermate() && SalvaIn(documento_.Percorso());
    case RispostaModifiche::NonSalvare:
      return true;
    case RispostaModifiche::Annulla:
      break;
  }
  return false;
}

void FinestraPrincipale::NuovaRete() {
  if (!ConfermaAbbandono()) return;
  documento_.Nuova();
}

void FinestraPrincipale::ApriRete() {
  if (!ConfermaAbbandono()) return;
  const QString cartella = documento_.Percorso().isEmpty()
                               ? impostazioni::UltimaCartella()
                               : QFileInfo(documento_.Percorso()).absolutePath();
  const QString percorso = dialoghi_.NomeFileApri(this, cartella);
  if (percorso.isEmpty()) {
    dialoghi_.Messaggio(this, QStringLiteral("Devi selezionare un file"));
    return;
  }
  Leggi(percorso);
}

bool FinestraPrincipale::ApriFile(const QString& percorso) {
  if (!ConfermaAbbandono()) return false;
  return Leggi(percorso);
}

bool FinestraPrincipale::Leggi(const QString& percorso) {
  // Read into a record of its own: a file that fails half-way leaves the
  // window's network exactly as it was.
  DatiRete letta;
  QString errore;
  try {
    strevola::ApriRete(letta, QFile::encodeName(percorso).toStdString());
  } catch (const ErroreFile& e) {
    errore = TestoErrore(e.what(), SpiegaErrore(e.luogo, Difetto::Mancante));
  } catch (const ErroreConversione& e) {
    errore = TestoErrore(e.what(), SpiegaErrore(e.luogo, Difetto::NonNumero, e.testo));
  } catch (const std::exception& e) {
    errore = QString::fromStdString(e.what());
  }
  if (!errore.isEmpty()) {
    dialoghi_.Errore(this, errore);
    return false;
  }
  documento_.Apri(letta, percorso);
  impostazioni::RetiUsata(percorso);
  return true;
}

bool FinestraPrincipale::CelleRileggibiliOConfermate() {
  const std::vector<std::string> celle = CelleNonRileggibili(Rete());
  return celle.empty() ||
         dialoghi_.ConfermaSalvataggio(
             this,
             QStringLiteral("Queste celle non si potranno rileggere dal file così come sono:") +
                 ElencoCelle(celle) + QStringLiteral("\n\nSalvare comunque?"));
}

bool FinestraPrincipale::SalvaConNome() {
  if (!CelleRileggibiliOConfermate()) return false;
  const QString proposta =
      documento_.Percorso().isEmpty() ? impostazioni::UltimaCartella() : documento_.Percorso();
  const QString percorso = dialoghi_.NomeFileSalva(this, proposta);
  return !percorso.isEmpty() && SalvaIn(percorso);
}

bool FinestraPrincipale::SalvaIn(const QString& percorso) {
  try {
    strevola::SalvaRete(Rete(), QFile::encodeName(percorso).toStdString());
  } catch (const std::exception& errore) {
    dialoghi_.Errore(this, QString::fromStdString(errore.what()));
    return false;
  }
  documento_.Salvata(percorso);
  impostazioni::RetiUsata(percorso);
  return true;
}

void FinestraPrincipale::SalvaRete() {
  ConfermaModifiche();
  SalvaConNome();
}

void FinestraPrincipale::Salva() {
  ConfermaModifiche();
  if (documento_.Percorso().isEmpty())
    SalvaConNome();
  else if (CelleRileggibiliOConfermate())
    SalvaIn(documento_.Percorso());
}

void FinestraPrincipale::Annulla() {
  ConfermaModifiche();
  documento_.ChiudiUnione();
  documento_.Storia().undo();
}

void FinestraPrincipale::Ripeti() {
  ConfermaModifiche();
  documento_.ChiudiUnione();
  documento_.Storia().redo();
}

void FinestraPrincipale::MostraEsempiFasi() {
  if (!esempi_) return;
  esempi_->show();
  esempi_->raise();
  esempi_->activateWindow();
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
  FinestraAnalisi* analisi = Analisi();
  if (!analisi) return;
  analisi->show();
  analisi->raise();
  analisi->activateWindow();
}

void FinestraPrincipale::ApriVideoGuida() { strevola::ApriVideoGuida(); }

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
  if (FileRete(evento->mimeData(), nullptr)) evento->acceptProposedAction();
}

void FinestraPrincipale::dropEvent(QDropEvent* evento) {
  QString percorso;
  if (!FileRete(evento->mimeData(), &percorso)) return;
  evento->acceptProposedAction();
  // Asked once the drop is over: the program the file came from is not
  // kept waiting on our question.
  QMetaObject::invokeMethod(
      this, [this, percorso] { ApriFile(percorso); }, Qt::QueuedConnection);
}

}  // namespace strevola
