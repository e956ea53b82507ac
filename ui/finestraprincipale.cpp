/*
 * Builds the main window from fixed layout tables and binds every control to one DatiRete record.
 * Each edit of a cell, box or combo writes into the record at once, and the red text marks what
 * will not convert to a number. Commands commit open editors, act on the record, then call
 * MostraRete to copy it back into the controls. The assistants, the secondary windows and the
 * dialogs all go through injected objects.
 */
#include "finestraprincipale.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "comandiassistenti.h"
#include "dialoghi.h"
#include "filerete.h"
#include "finestra.h"
#include "finestraesempifasi.h"
#include "finestrainformazioni.h"
#include "finestrarisultati.h"
#include "griglia.h"
#include "gruppicorsie.h"
#include "immaginesvg.h"
#include "lineatratteggiata.h"
#include "numeri.h"

// The controls are bound to DatiRete as the user edits them (every change of a
// cell, box or combo is written into the record at once); after a command has
// changed the record, MostraRete writes it back into the controls. Open cell
// editors are committed before each command, so every command sees what the
// window shows.

namespace strevola {
namespace {

// Glow of the command icons when the pointer is over them.
constexpr QColor Oro{0xFF, 0xD7, 0x00};
constexpr QColor TestoCasella{0x1A, 0x1A, 0x1A};
// Text colour of a numeric cell or parameter box whose text does not convert to a number.
constexpr QColor TestoNonNumero{0xE0, 0x00, 0x00};

// Where one approach's combo and its two lane lines stand, in the coordinates of the intersection
// image, and which field of DatiRete holds its configuration.
struct DisposizioneApproccio {
  const char* combo;
  QPoint posizioneCombo;
  const char* linea1;
  QPoint posizione1;
  const char* linea2;
  QPoint posizione2;
  QSize scatolaLinea;
  // Pointer to member, so CorsieCambiate and MostraRete reach the right approach by index alone.
  ConfigurazioneCorsie DatiRete::*campo;
};

// Order: west, east, north, south, as the file stores them.
constexpr DisposizioneApproccio Disposizioni[] = {
    {"corsie_ovest",
     {12, 330},
     "ovest_1_LIN",
     {0, 268},
     "ovest_2_LIN",
     {0, 296},
     {156, 3},
     &DatiRete::corsieOvest},
    {"corsie_est",
     {380, 130},
     "est_1_LIN",
     {324, 212},
     "est_2_LIN",
     {324, 184},
     {156, 3},
     &DatiRete::corsieEst},
    {"corsie_nord",
     {60, 10},
     "nord_1_LIN",
     {212, 0},
     "nord_2_LIN",
     {184, 0},
     {3, 156},
     &DatiRete::corsieNord},
    {"corsie_sud",
     {332, 450},
     "sud_1_LIN",
     {268, 328},
     "sud_2_LIN",
     {296, 328},
     {3, 152},
     &DatiRete::corsieSud},
};

// Which lane lines a configuration text shows: a line marks two neighbouring
// manoeuvres with lanes of their own.
struct LineeDiConfigurazione {
  bool linea1;
  bool linea2;
};
// Indexed like TestiConfigurazione, which CorsieCambiate walks, so it needs at least as many
// entries; the first configuration shows both lines, the last shows none.
constexpr LineeDiConfigurazione Linee[] = {
    {true, true}, {false, true}, {true, false}, {false, false}};

// Widths in the window; titles and names come from the engine's table.
constexpr std::array<int, NumColonneDati> LarghezzeDati = {40, 50, 50, 60, 60, 60, 60, 50, 50};

// Pairs each of the engine's column titles and names with this window's width of the same index.
std::array<ColonnaGriglia, NumColonneDati> ColonneGrigliaDati() {
  std::array<ColonnaGriglia, NumColonneDati> colonne{};
  for (size_t c = 0; c < colonne.size(); ++c)
    colonne[c] = {ColonneDati[c].titolo.data(), LarghezzeDati[c], ColonneDati[c].nome.data()};
  return colonne;
}

// The phase name column, then one narrow column per manoeuvre, 1 to 12.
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
  // The label sits this many pixels to the left of the box: the FSo box at x 916 gets its label
  // from 871 to 916.
  int larghezzaEtichetta;
};

constexpr Casella Caselle[] = {
    {"FSo_TXT", {916, 322, 50, 22}, 45},        {"Xc_TXT", {916, 346, 50, 22}, 45},
    {"Giallo_TXT", {916, 370, 50, 22}, 45},     {"TuttoRosso_TXT", {916, 394, 50, 22}, 45},
    {"Perditempo_TXT", {916, 418, 50, 22}, 45}, {"VerdeMinimo_TXT", {916, 442, 50, 22}, 45},
    {"d3_TXT", {916, 466, 50, 22}, 45},         {"T_TXT", {796, 454, 50, 22}, 24},
};
constexpr Casella CasellaNome{"NomeRete_TXT", {560, 454, 193, 22}, 68};

// A name missing from the table falls back to the name box's place.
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
  // The slot that both the click and the shortcut call.
  void (FinestraPrincipale::*gestore)();
  // An empty combination means no shortcut; CreaComandi sees it as Qt::Key_unknown.
  QKeyCombination tasto;
};

const Comando Comandi[] = {
    {"NuovaRete_IMG", 25, "Nuova rete", 66, ":/icone/nuova_rete.svg",
     &FinestraPrincipale::NuovaRete, Qt::CTRL | Qt::Key_N},
    {"ApriRete_IMG", 103, "Apri rete", 66, ":/icone/apri_rete.svg", &FinestraPrincipale::ApriRete,
     Qt::CTRL | Qt::Key_O},
    {"SalvaRete_IMG", 184, "Salva rete", 66, ":/icone/salva_rete.svg",
     &FinestraPrincipale::SalvaRete, Qt::CTRL | Qt::Key_S},
    {"Esempi_Fasi_IMG", 332, "Esempi di fasi", 100, ":/icone/esempi_fasi.svg",
     &FinestraPrincipale::MostraEsempiFasi, QKeyCombination()},
    {"FasaStrevola_IMG", 473, "Fasa Strevola", 100, ":/icone/fasa_strevola.svg",
     &FinestraPrincipale::FasaStrevola, QKeyCombination(Qt::Key_F5)},
    // F1 is not its key here: F1 anywhere opens the section about the field.
    {"Guida_IMG", 740, "Guida", 66, ":/icone/guida.svg", &FinestraPrincipale::GuidaRichiesta,
     QKeyCombination()},
    {"VideoGuide_IMG", 817, "Video Guide", 80, ":/icone/video_guide.svg",
     &FinestraPrincipale::ApriVideoGuida, QKeyCombination()},
    {"Informazioni_IMG", 921, "Informazioni", 80, ":/icone/informazioni.svg",
     &FinestraPrincipale::MostraInformazioni, QKeyCombination()},
};

QString Testo(std::string_view testo) {
  // The length is passed because a string_view need not end in a null character.
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

// Boxes 0 to 7 are the parameters in the engine's order, box 8 the name.
std::string DatiRete::*CampoDellaCasella(int indice) {
  // Every index from NumParametri up maps to the name, so only 8 is meant for it.
  return indice < NumParametri ? Parametri[static_cast<size_t>(indice)].campo : &DatiRete::nomeRete;
}

// The name of a control's companion: "FSo_TXT" gives "FSo_LAB" for "_LAB".
QString Compagno(const char* nome, const char* suffisso) {
  QString base = QString::fromLatin1(nome);
  // Drops the four-character suffix: "_IMG" or "_TXT".
  base.chop(4);
  return base + QLatin1String(suffisso);
}

QLabel* NuovaEtichetta(QWidget* genitore, const QString& nome, const QString& testo, QRect area,
                       Qt::Alignment allineamento) {
  // The parent owns the label; white text reads on the dark background.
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
  // An empty text is not marked, so blank cells and boxes keep the normal colour.
  if (testo.isEmpty()) return false;
  try {
    // Only the exception matters; the converted value is thrown away.
    ConvertiReale(testo.toStdString());
    return false;
  } catch (const ErroreConversione&) {
    return true;
  }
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

// Only the first dragged item counts, and only when it is a local file ending in .qrv in any case;
// percorso may be null when only a yes or no is wanted.
bool FileRete(const QMimeData* dati, QString* percorso) {
  if (!dati || !dati->hasUrls() || dati->urls().isEmpty()) return false;
  const QUrl url = dati->urls().constFirst();
  if (!url.isLocalFile() || !url.toLocalFile().endsWith(QLatin1String(".qrv"), Qt::CaseInsensitive))
    return false;
  if (percorso) *percorso = url.toLocalFile();
  return true;
}

}  // namespace

FinestraPrincipale::FinestraPrincipale(Dialoghi& dialoghi, QWidget* genitore)
    : QWidget(genitore), dialoghi_(dialoghi) {
  setObjectName(QStringLiteral("MenuGEN"));
  PreparaFinestra(*this, QStringLiteral("Ardenvix Strevola - ing. Tolmarin"), QSize(994, 575),
                  ColoreSfondoScuro);
  QPalette tavolozza = palette();
  tavolozza.setColor(QPalette::WindowText, Qt::white);
  setPalette(tavolozza);
  setAcceptDrops(true);

  // The contents keep at least 994×575, so a smaller window scrolls instead of squeezing the fixed
  // layout.
  auto* scorrimento = new QScrollArea(this);
  scorrimento->setObjectName(QStringLiteral("contenitore_form"));
  scorrimento->setFrameShape(QFrame::NoFrame);
  scorrimento->setWidgetResizable(true);
  contenuto_ = new QWidget;
  ImpostaSfondo(*contenuto_, ColoreSfondoScuro);
  contenuto_->setMinimumSize(994, 575);
  contenuto_->installEventFilter(this);
  // The assistants read the record only after open editors are committed, and hand a new record
  // back through ApplicaModifica.
  assistenti_ = new ComandiAssistenti(
      dialoghi_, this,
      [this]() -> const DatiRete& {
        ConfermaModifiche();
        return dati_;
      },
      [this](const DatiRete& nuova, const QString& azione) { ApplicaModifica(nuova, azione); });
  // The assistants must exist first: CreaMenuRiempi adds one of their actions at once.
  CreaIntersezione(contenuto_);
  CreaTabelle(contenuto_);
  CreaParametri(contenuto_);
  CreaComandi(contenuto_);
  CreaMenuRiempi();
  scorrimento->setWidget(contenuto_);
  auto* riempi = new QVBoxLayout(this);
  riempi->setContentsMargins(0, 0, 0, 0);
  riempi->addWidget(scorrimento);

  // Number texts never follow the system's regional settings.
  QLocale::setDefault(QLocale::c());
  // Last, when every control exists, so the record's starting values appear.
  MostraRete();
}

void FinestraPrincipale::Collega(FinestraRisultati* risultati, FinestraEsempiFasi* esempi,
                                 FinestraInformazioni* informazioni) {
  risultati_ = risultati;
  esempi_ = esempi;
  informazioni_ = informazioni;
  // Only the examples window sends a signal back; the other two are only shown.
  if (esempi_)
    connect(esempi_, &FinestraEsempiFasi::EsempioScelto, this, &FinestraPrincipale::CaricaEsempio);
}

void FinestraPrincipale::CreaIntersezione(QWidget* contenuto) {
  auto* immagine = new ImmagineSvg(QStringLiteral(":/intersezione.svg"), contenuto);
  immagine->setObjectName(QStringLiteral("intersezione_IMG"));
  immagine->setGeometry(4, 4, 480, 480);
  for (size_t i = 0; i < approcci_.size(); ++i) {
    const DisposizioneApproccio& d = Disposizioni[i];
    Approccio& a = approcci_[i];
    a.combo = new QComboBox(immagine);
    a.combo->setObjectName(QString::fromLatin1(d.combo));
    a.combo->setGeometry(QRect(d.posizioneCombo, QSize(90, 22)));
    // Items follow TestiConfigurazione, so a combo index is the index ConfigurazioneDaIndice
    // expects.
    for (std::string_view testo : TestiConfigurazione)
      a.combo->addItem(QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())));
    // Both lines start visible, which is what the first configuration shows; its combo index stays
    // 0 and never signals a change.
    a.linea1 = new LineaTratteggiata(Qt::white, 3, immagine);
    a.linea1->setObjectName(QString::fromLatin1(d.linea1));
    a.linea1->setGeometry(QRect(d.posizione1, d.scatolaLinea));
    a.linea2 = new LineaTratteggiata(Qt::white, 3, immagine);
    a.linea2->setObjectName(QString::fromLatin1(d.linea2));
    a.linea2->setGeometry(QRect(d.posizione2, d.scatolaLinea));
    // Connected after the items are added, so filling the combo does not call CorsieCambiate
    // during construction.
    connect(a.combo, &QComboBox::currentIndexChanged, this,
            [this, i] { CorsieCambiate(static_cast<int>(i)); });
  }
}

void FinestraPrincipale::CreaTabelle(QWidget* contenuto) {
  tabellaDati_ = new GrigliaTesti(NumManovre, ColonneGrigliaDati(), contenuto);
  tabellaDati_->setObjectName(QStringLiteral("Tabella_Dati"));
  tabellaDati_->setGeometry(492, 4, 497, 309);
  tabellaDati_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tabellaDati_, &QTableWidget::cellChanged, this, &FinestraPrincipale::CellaDatiCambiata);
  // The fill menu is created later in the constructor; it is only used when the menu is asked for.
  connect(tabellaDati_, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    menuRiempi_->popup(tabellaDati_->viewport()->mapToGlobal(punto));
  });

  tabellaFasi_ = new GrigliaTesti(NumFasiMax, ColonneFasi, contenuto);
  tabellaFasi_->setObjectName(QStringLiteral("Tabella_Fasi"));
  tabellaFasi_->setGeometry(492, 324, 353, 121);
  tabellaFasi_->setContextMenuPolicy(Qt::NoContextMenu);
  connect(tabellaFasi_, &QTableWidget::cellChanged, this, &FinestraPrincipale::CellaFasiCambiata);
}

void FinestraPrincipale::CreaParametri(QWidget* contenuto) {
  // Nine boxes: the engine's parameters, then the name as the last one.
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
    parametri_[i] = casella;
    const int x = c.area.x();
    const int y = c.area.y();
    // "FSo_TXT" gives "FSo", the base of the label and unit names.
    const QString base = Testo(c.nome).chopped(4);
    NuovaEtichetta(contenuto, base + QStringLiteral("_LAB"),
                   nome ? QStringLiteral("Nome rete") : Testo(Parametri[i].etichetta),
                   QRect(x - c.larghezzaEtichetta, y, c.larghezzaEtichetta, 22),
                   Qt::AlignLeft | Qt::AlignVCenter);
    // The unit stands 2 pixels right of the box; a parameter with no unit gets no label.
    if (!nome && !Parametri[i].unita.empty())
      NuovaEtichetta(contenuto, base + QStringLiteral("_UNT"), Testo(Parametri[i].unita),
                     QRect(x + c.area.width() + 2, y, 25, 22), Qt::AlignLeft | Qt::AlignVCenter);
    // setText also emits textChanged, so MostraRete's writes go through ParametroCambiato too.
    connect(casella, &QLineEdit::textChanged, this,
            [this, i] { ParametroCambiato(static_cast<int>(i)); });
    // The name box keeps the toolkit's own menu, without the assistants.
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
  // Each right click builds a new menu; it deletes itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addSeparator();
  menu->addAction(assistenti_->AzioneSgombero());
  menu->addAction(assistenti_->AzionePedonale());
  menu->popup(casella->mapToGlobal(punto));
}

void FinestraPrincipale::CreaComandi(QWidget* contenuto) {
  // Placed for the starting size; eventFilter keeps it along the bottom afterwards.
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
    // Centred under the 42-pixel icon: for Nuova rete at x 25 with width 66, 25 + 21 − 33 gives
    // 13.
    NuovaEtichetta(comandi_, Compagno(c.nome, "_LAB"), didascalia,
                   QRect(c.x + 21 - larghezza / 2, 5 + 41, larghezza, 19), Qt::AlignCenter);
    connect(immagine, &ImmagineSvg::Clic, this, c.gestore);
    if (c.tasto.key() != Qt::Key_unknown) {
      const QKeySequence sequenza(c.tasto);
      // A shortcut of the window, so it works whichever control has the focus.
      auto* scorciatoia = new QShortcut(sequenza, this);
      connect(scorciatoia, &QShortcut::activated, this, c.gestore);
      immagine->setToolTip(didascalia + QStringLiteral(" (") +
                           sequenza.toString(QKeySequence::NativeText) + QStringLiteral(")"));
    } else {
      immagine->setToolTip(didascalia);
    }
  }
}

void FinestraPrincipale::CreaMenuRiempi() {
  menuRiempi_ = new QMenu(this);
  menuRiempi_->setObjectName(QStringLiteral("MenuRiempi"));
  for (const ComandoRiempi& c : ComandiRiempi) {
    QAction* voce = menuRiempi_->addAction(
        QString::fromUtf8(c.didascalia.data(), static_cast<qsizetype>(c.didascalia.size())));
    voce->setObjectName(QString::fromUtf8(c.nome.data(), static_cast<qsizetype>(c.nome.size())));
    connect(voce, &QAction::triggered, this, [this, &c] {
      // Commit first so the fill sees, and MostraRete then keeps, any cell still being edited.
      ConfermaModifiche();
      dati_.RiempiColonna(c.colonna, c.testo);
      MostraRete();
    });
  }
  menuRiempi_->addSeparator();
  menuRiempi_->addAction(assistenti_->AzioneConteggi());
}

bool FinestraPrincipale::eventFilter(QObject* oggetto, QEvent* evento) {
  // The command row stays along the bottom, full width, however large the window.
  if (oggetto == contenuto_ && evento->type() == QEvent::Resize)
    comandi_->setGeometry(0, contenuto_->height() - 70, contenuto_->width(), 70);
  return QWidget::eventFilter(oggetto, evento);
}

void FinestraPrincipale::CorsieCambiate(int approccio) {
  const Approccio& a = approcci_[static_cast<size_t>(approccio)];
  // With no selection the index is −1; ConfigurazioneDaIndice decides what that gives.
  dati_.*Disposizioni[approccio].campo = ConfigurazioneDaIndice(a.combo->currentIndex());
  // Compared as text, each test on its own: no selection matches none and
  // leaves the lines as they were.
  const QString testo = a.combo->currentText();
  for (size_t i = 0; i < TestiConfigurazione.size(); ++i) {
    const std::string_view t = TestiConfigurazione[i];
    if (testo == QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()))) {
      a.linea1->setVisible(Linee[i].linea1);
      a.linea2->setVisible(Linee[i].linea2);
    }
  }
}

void FinestraPrincipale::CellaDatiCambiata(int riga, int colonna) {
  QTableWidgetItem* cella = tabellaDati_->item(riga, colonna);
  // A cell with no item has nothing to store.
  if (!cella) return;
  dati_.tabellaDati[static_cast<size_t>(riga)][static_cast<size_t>(colonna)] =
      cella->text().toStdString();
  // Setting the colour signals a change once more; it settles because the
  // second pass finds the colour already right.
  const QBrush colore =
      ColonneDati[static_cast<size_t>(colonna)].numerica && NonNumero(cella->text())
          ? QBrush(TestoNonNumero)
          : QBrush();
  if (cella->foreground() != colore) cella->setForeground(colore);
}

void FinestraPrincipale::CellaFasiCambiata(int riga, int colonna) {
  // Phase cells are stored as typed, with no check or colour.
  if (const QTableWidgetItem* cella = tabellaFasi_->item(riga, colonna))
    dati_.tabellaFasi[static_cast<size_t>(riga)][static_cast<size_t>(colonna)] =
        cella->text().toStdString();
}

void FinestraPrincipale::ParametroCambiato(int indice) {
  const bool nome = indice == NumParametri;
  QLineEdit* casella = parametri_[static_cast<size_t>(indice)];
  // Every keystroke reaches the record, so boxes need no commit before a command.
  dati_.*CampoDellaCasella(indice) = casella->text().toStdString();
  QPalette tavolozza = casella->palette();
  tavolozza.setColor(QPalette::Text,
                     !nome && NonNumero(casella->text()) ? TestoNonNumero : TestoCasella);
  casella->setPalette(tavolozza);
}

void FinestraPrincipale::MostraRete() {
  for (int r = 0; r < NumManovre; ++r)
    for (int c = 0; c < NumColonneDati; ++c)
      tabellaDati_->ImpostaTesto(r, c, QString::fromStdString(dati_.tabellaDati[r][c]));
  for (int r = 0; r < NumFasiMax; ++r)
    for (int c = 0; c < NumColonneFasi; ++c)
      tabellaFasi_->ImpostaTesto(r, c, QString::fromStdString(dati_.tabellaFasi[r][c]));
  for (size_t i = 0; i < parametri_.size(); ++i) {
    const QString testo = QString::fromStdString(dati_.*CampoDellaCasella(static_cast<int>(i)));
    // Setting only what differs avoids a needless textChanged and keeps the cursor where it is.
    if (parametri_[i]->text() != testo) parametri_[i]->setText(testo);
  }
  // Copied first: each combo's handler writes its own approach back.
  const DatiRete copia = dati_;
  for (size_t i = 0; i < approcci_.size(); ++i)
    approcci_[i].combo->setCurrentIndex(static_cast<int>(copia.*Disposizioni[i].campo));
}

// Both tables' open editors, so a cell still being typed reaches the record before a command reads
// it.
void FinestraPrincipale::ConfermaModifiche() {
  tabellaDati_->ConfermaModifica();
  tabellaFasi_->ConfermaModifica();
}

void FinestraPrincipale::NuovaRete() {
  ConfermaModifiche();
  dati_.NuovaRete();
  MostraRete();
}

void FinestraPrincipale::ApriRete() {
  ConfermaModifiche();
  // An empty path means the dialog was cancelled.
  const QString percorso = dialoghi_.NomeFileApri(this);
  if (percorso.isEmpty()) {
    dialoghi_.Messaggio(this, QStringLiteral("Devi selezionare un file"));
    return;
  }
  ApriFile(percorso);
}

bool FinestraPrincipale::ApriFile(const QString& percorso) {
  // Also called by drops, which do not pass through ApriRete.
  ConfermaModifiche();
  try {
    // encodeName gives the path in the file system's encoding, as the engine's std::string
    // expects.
    strevola::ApriRete(dati_, QFile::encodeName(percorso).toStdString());
  } catch (const std::exception& errore) {
    // What was read before the error stays, and is already shown behind the box.
    MostraRete();
    dialoghi_.Errore(this, QString::fromStdString(errore.what()));
    return false;
  }
  MostraRete();
  return true;
}

void FinestraPrincipale::ApplicaModifica(const DatiRete& nuova,
                                         [[maybe_unused]] const QString& azione) {
  // Committed before the record is replaced, so an editor left open cannot write its old text over
  // the new values later.
  ConfermaModifiche();
  dati_ = nuova;
  MostraRete();
}

void FinestraPrincipale::SalvaRete() {
  ConfermaModifiche();
  // Cells whose text would not read back the same; when there are none the user is not asked.
  const std::vector<std::string> celle = CelleNonRileggibili(dati_);
  if (!celle.empty() &&
      !dialoghi_.ConfermaSalvataggio(
          this, QStringLiteral("Queste celle non si potranno rileggere dal file così come sono:") +
                    ElencoCelle(celle) + QStringLiteral("\n\nSalvare comunque?")))
    return;
  const QString percorso = dialoghi_.NomeFileSalva(this);
  // Cancelling the file dialog saves nothing and shows no message.
  if (percorso.isEmpty()) return;
  try {
    strevola::SalvaRete(dati_, QFile::encodeName(percorso).toStdString());
  } catch (const std::exception& errore) {
    // The record and the window stay as they were after a failed save.
    dialoghi_.Errore(this, QString::fromStdString(errore.what()));
  }
}

void FinestraPrincipale::MostraEsempiFasi() {
  // Without a linked examples window the command does nothing.
  if (!esempi_) return;
  esempi_->show();
  esempi_->raise();
  esempi_->activateWindow();
}

void FinestraPrincipale::CaricaEsempio(EsempioFasi piano) {
  ConfermaModifiche();
  // The chosen example goes into the record, then into the phase table.
  dati_.CaricaEsempioFasi(piano);
  MostraRete();
}

void FinestraPrincipale::FasaStrevola() {
  ConfermaModifiche();
  // The run reads an empty or "0" lane count as 1; the table shows it so.
  if (NormalizzaNumeroCorsie(dati_)) MostraRete();
  // The results window reads the record, with the lane counts already normalised.
  if (risultati_) risultati_->EseguiComando(dati_, this);
}

// Qualified: the member has the same name, and an unqualified call would call itself.
void FinestraPrincipale::ApriVideoGuida() { strevola::ApriVideoGuida(); }

void FinestraPrincipale::MostraInformazioni() {
  // Modal: the main window waits until the information window is closed.
  if (informazioni_) informazioni_->exec();
}

void FinestraPrincipale::dragEnterEvent(QDragEnterEvent* evento) {
  // Refused drags show the "no drop" cursor, since the drop is never proposed.
  if (FileRete(evento->mimeData(), nullptr)) evento->acceptProposedAction();
}

void FinestraPrincipale::dropEvent(QDropEvent* evento) {
  QString percorso;
  // Checked again, since the drop's data need not be the same as what was offered on entry.
  if (!FileRete(evento->mimeData(), &percorso)) return;
  evento->acceptProposedAction();
  ApriFile(percorso);
}

}  // namespace strevola
