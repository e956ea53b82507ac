#include "guida/finestraguida.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

namespace strevola {
namespace {

const QString CartellaGuida = QStringLiteral(":/guida");
const QString FileIndice = QStringLiteral("indice.md");
// Wide screenshots would make every line scroll sideways.
constexpr int LarghezzaMassimaImmagine = 640;

// The one table from controls to sections: data columns by their col_ name,
// everything else by its objectName. A window's own name is the fallback for
// whatever lies in it without an entry.
constexpr VoceGuida Voci[] = {
    {"col_manovra", "03-dati.md#man"},
    {"col_flusso", "03-dati.md#flusso"},
    {"col_larghezza_corsia", "03-dati.md#l-corsie"},
    {"col_numero_corsie", "03-dati.md#n-corsie"},
    {"col_pendenza", "03-dati.md#pendenza"},
    {"col_tipo_area", "03-dati.md#tipo-area"},
    {"col_veicoli_pesanti", "03-dati.md#veic-pes"},
    {"col_numero_manovre_parcheggio", "03-dati.md#n-parc"},
    {"col_numero_fermate_bus", "03-dati.md#n-fbus"},
    {"Tabella_Dati", "03-dati.md#la-tabella-dati"},
    {"Tabella_Fasi", "03-dati.md#la-tabella-delle-fasi"},
    {"FSo_TXT", "03-dati.md#fso"},
    {"Xc_TXT", "03-dati.md#xc"},
    {"Giallo_TXT", "03-dati.md#giallo"},
    {"TuttoRosso_TXT", "03-dati.md#tr"},
    {"Perditempo_TXT", "03-dati.md#perdt"},
    {"VerdeMinimo_TXT", "03-dati.md#v-min"},
    {"T_TXT", "03-dati.md#t"},
    {"d3_TXT", "03-dati.md#d3"},
    {"NomeRete_TXT", "03-dati.md#nome-rete"},
    {"intersezione_IMG", "03-dati.md#le-configurazioni-delle-corsie"},
    {"NuovaRete_IMG", "02-comandi.md#nuova-rete"},
    {"ApriRete_IMG", "02-comandi.md#apri-rete"},
    {"SalvaRete_IMG", "02-comandi.md#salva-rete"},
    {"Esempi_Fasi_IMG", "03-dati.md#gli-esempi-di-fasi"},
    {"FasaStrevola_IMG", "01-primi-passi.md#calcolare-con-f5"},
    {"Guida_IMG", "02-comandi.md#la-finestra-della-guida"},
    {"VideoGuide_IMG", "02-comandi.md#video-guide"},
    {"Informazioni_IMG", "02-comandi.md#la-riga-dei-comandi"},
    {"MenuRiempi", "02-comandi.md#il-menu-riempi"},
    {"MenuGEN", "01-primi-passi.md"},
    {"Risultati_TXT", "05-risultati.md#il-testo-dei-risultati"},
    {"areadisegno_IMG", "05-risultati.md#il-diagramma-delle-fasi"},
    {"ControlloDati_LST", "06-controllo.md#il-controllo-dati"},
    {"DettaglioCalcolo_TAB", "06-controllo.md#il-dettaglio-del-calcolo"},
    {"FasaturaStrevola", "05-risultati.md"},
    {"EsempiFasi", "03-dati.md#gli-esempi-di-fasi"},
    {"informazioni", "indice.md"},
    {"Analisi_IMG", "07-analisi.md"},
    {"Analisi", "07-analisi.md"},
    {"Grafico_Domanda", "07-analisi.md#domanda-crescente"},
    {"Grafico_Ciclo", "07-analisi.md#ciclo-al-variare-di-xc"},
    {"Tabella_Verdi", "07-analisi.md#piano-esistente"},
    {"Tabella_Riepilogo", "07-analisi.md#piano-esistente"},
    {"Tabella_Confronto", "07-analisi.md#piano-esistente"},
    {"Tabella_Alternative", "07-analisi.md#alternative-a-confronto"},
    {"DialogoConteggi", "09-assistenti.md#flussi-dai-conteggi"},
    {"DialogoSgombero", "09-assistenti.md#giallo-e-tutto-rosso"},
    {"DialogoPedonale", "09-assistenti.md#verde-minimo-pedonale"},
};

QString DaVista(std::string_view testo) {
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

QString IndirizzoDi(const QString& nome) {
  if (nome.isEmpty()) return {};
  for (const VoceGuida& v : Voci)
    if (DaVista(v.oggetto) == nome) return DaVista(v.indirizzo);
  return {};
}

QString LeggiTesto(const QString& percorso) {
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Headings as the Markdown renderer sees them: "#" lines outside fenced code.
std::vector<CapitoloGuida::Sezione> Sezioni(const QString& testo) {
  std::vector<CapitoloGuida::Sezione> sezioni;
  std::map<QString, int> viste;
  bool codice = false;
  for (const QString& riga : testo.split(QLatin1Char('\n'))) {
    if (riga.startsWith(QLatin1String("```"))) codice = !codice;
    if (codice || !riga.startsWith(QLatin1Char('#'))) continue;
    const qsizetype livello = riga.indexOf(QLatin1Char(' '));
    if (livello < 1 || livello > 6 || riga.left(livello) != QString(livello, QLatin1Char('#')))
      continue;
    const QString titolo = riga.mid(livello + 1).trimmed().remove(QLatin1Char('`'));
    QString ancora = AncoraDi(titolo);
    // A repeated heading gets "-1", "-2" …, as GitHub numbers them.
    if (const int volte = viste[ancora]++; volte > 0) ancora += QStringLiteral("-%1").arg(volte);
    sezioni.push_back({static_cast<int>(livello), titolo, ancora});
  }
  return sezioni;
}

// The renderer makes no anchors of headings; each heading block gets the
// anchor its Markdown link names, so that QTextBrowser can scroll to it.
void MarcaTitoli(QTextDocument& documento) {
  std::map<QString, int> viste;
  for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
    if (blocco.blockFormat().headingLevel() == 0 || blocco.text().isEmpty()) continue;
    QString ancora = AncoraDi(blocco.text());
    if (const int volte = viste[ancora]++; volte > 0) ancora += QStringLiteral("-%1").arg(volte);
    QTextCursor cursore(blocco);
    cursore.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat formato;
    formato.setAnchor(true);
    formato.setAnchorNames({ancora});
    cursore.mergeCharFormat(formato);
  }
}

void AdattaImmagini(QTextDocument& documento) {
  for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
    for (auto parte = blocco.begin(); !parte.atEnd(); ++parte) {
      const QTextFragment frammento = parte.fragment();
      if (!frammento.charFormat().isImageFormat()) continue;
      QTextImageFormat immagine = frammento.charFormat().toImageFormat();
      const QSize naturale = QImageReader(CartellaGuida + QLatin1Char('/') + immagine.name()).size();
      if (naturale.width() <= LarghezzaMassimaImmagine) continue;
      immagine.setWidth(LarghezzaMassimaImmagine);
      immagine.setHeight(static_cast<qreal>(naturale.height()) * LarghezzaMassimaImmagine /
                         naturale.width());
      QTextCursor cursore(&documento);
      cursore.setPosition(frammento.position());
      cursore.setPosition(frammento.position() + frammento.length(), QTextCursor::KeepAnchor);
      cursore.setCharFormat(immagine);
    }
  }
}

// After a code block the renderer starts a table with an empty line in its
// first cell and the header's bold lost; the header row is always bold.
void RipulisciCella(const QTextTableCell& cella, bool intestazione) {
  const QTextBlock primo = cella.firstCursorPosition().block();
  const QTextBlock secondo = primo.next();
  if (primo.text().isEmpty() && secondo.isValid() &&
      secondo.position() <= cella.lastCursorPosition().position()) {
    QTextCursor cursore(secondo);
    const QTextBlockFormat formato = secondo.blockFormat();
    cursore.deletePreviousChar();
    cursore.setBlockFormat(formato);
  }
  if (!intestazione) return;
  QTextCursor cursore = cella.firstCursorPosition();
  cursore.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  QTextCharFormat grassetto;
  grassetto.setFontWeight(QFont::Bold);
  cursore.mergeCharFormat(grassetto);
}

// The renderer's defaults are hard to read: tables with double borders and
// code with nothing to set it apart. Single grey rules and a grey band.
void Rifinisci(QTextDocument& documento) {
  for (QTextFrame* cornice : documento.rootFrame()->childFrames()) {
    auto* tabella = qobject_cast<QTextTable*>(cornice);
    if (!tabella) continue;
    QTextTableFormat formato = tabella->format();
    formato.setCellSpacing(0);
    formato.setBorder(1);
    formato.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    formato.setBorderBrush(QColor(0xC8, 0xC8, 0xC8));
    formato.setCellPadding(3);
    tabella->setFormat(formato);
    for (int r = 0; r < tabella->rows(); ++r)
      for (int c = 0; c < tabella->columns(); ++c) RipulisciCella(tabella->cellAt(r, c), r == 0);
  }
  for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
    if (!blocco.blockFormat().nonBreakableLines()) continue;
    QTextBlockFormat formato;
    formato.setBackground(QColor(0xF2, 0xF2, 0xF2));
    QTextCursor(blocco).mergeBlockFormat(formato);
  }
}

int PosizioneAncora(const QTextDocument& documento, const QString& ancora) {
  for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next())
    for (auto parte = blocco.begin(); !parte.atEnd(); ++parte)
      if (parte.fragment().charFormat().anchorNames().contains(ancora))
        return parte.fragment().position();
  return -1;
}

}  // namespace

QString AncoraDi(const QString& titolo) {
  QString ancora;
  for (const QChar c : titolo.trimmed().toLower()) {
    if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('-') || c == QLatin1Char('_'))
      ancora += c;
    else if (c == QLatin1Char(' '))
      ancora += QLatin1Char('-');
  }
  return ancora;
}

std::vector<CapitoloGuida> CapitoliGuida() {
  QStringList file = QDir(CartellaGuida).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
  if (file.removeOne(FileIndice)) file.prepend(FileIndice);
  std::vector<CapitoloGuida> capitoli;
  for (const QString& nome : file) {
    CapitoloGuida c;
    c.file = nome;
    c.testo = LeggiTesto(CartellaGuida + QLatin1Char('/') + nome);
    c.sezioni = Sezioni(c.testo);
    c.titolo = c.sezioni.empty() ? nome : c.sezioni.front().titolo;
    capitoli.push_back(std::move(c));
  }
  return capitoli;
}

std::span<const VoceGuida> VociGuida() { return Voci; }

QString IndirizzoGuidaPer(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const auto* vista = qobject_cast<const QAbstractItemView*>(w);
    const QModelIndex corrente = vista && vista->model() ? vista->currentIndex() : QModelIndex();
    if (corrente.isValid()) {
      const QString indirizzo = IndirizzoDi(
          vista->model()->headerData(corrente.column(), Qt::Horizontal, Qt::UserRole).toString());
      if (!indirizzo.isEmpty()) return indirizzo;
    }
    const QString indirizzo = IndirizzoDi(w->objectName());
    if (indirizzo.isEmpty()) continue;
    // A line that starts with a data-check code ("C04 gruppo 2,3: …") opens
    // that code's section of the list's chapter.
    static const QRegularExpression codice(QStringLiteral("^(C\\d\\d) "));
    const QRegularExpressionMatch m =
        codice.match(corrente.isValid() ? corrente.data().toString() : QString());
    if (m.hasMatch()) {
      const QString file = indirizzo.section(QLatin1Char('#'), 0, 0);
      for (const CapitoloGuida& c : CapitoliGuida())
        for (const CapitoloGuida::Sezione& sezione : c.sezioni)
          if (c.file == file && sezione.titolo.startsWith(m.captured(1) + QLatin1Char(' ')))
            return file + QLatin1Char('#') + sezione.ancora;
    }
    return indirizzo;
  }
  return {};
}

FinestraGuida::FinestraGuida(QWidget* genitore) : QWidget(genitore, Qt::Window) {
  setObjectName(QStringLiteral("Guida"));
  setWindowTitle(QStringLiteral("Guida di Strevola"));
  resize(980, 680);
  setAttribute(Qt::WA_QuitOnClose, false);
}

const std::vector<CapitoloGuida>& FinestraGuida::Capitoli() {
  Prepara();
  return capitoli_;
}

// The controls and the chapters are made on first use: the guide costs the
// program's start nothing.
void FinestraGuida::Prepara() {
  if (testo_) return;
  capitoli_ = CapitoliGuida();
  testiSemplici_.resize(capitoli_.size());

  indietro_ = new QToolButton;
  indietro_->setObjectName(QStringLiteral("Indietro_Guida"));
  indietro_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  indietro_->setToolTip(QStringLiteral("Indietro (Alt+Sinistra)"));
  avanti_ = new QToolButton;
  avanti_->setObjectName(QStringLiteral("Avanti_Guida"));
  avanti_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  avanti_->setToolTip(QStringLiteral("Avanti (Alt+Destra)"));
  cerca_ = new QLineEdit;
  cerca_->setObjectName(QStringLiteral("Cerca_Guida"));
  cerca_->setPlaceholderText(QStringLiteral("Cerca nella guida (Ctrl+F)"));
  cerca_->setClearButtonEnabled(true);
  auto* trova = new QToolButton;
  trova->setObjectName(QStringLiteral("Trova_Guida"));
  trova->setText(QStringLiteral("Trova successivo"));
  trova->setToolTip(QStringLiteral("Prossima occorrenza, anche nei capitoli seguenti (Invio, F3)"));
  esito_ = new QLabel;
  esito_->setObjectName(QStringLiteral("Esito_Guida"));
  esito_->setMinimumWidth(220);

  auto* barra = new QHBoxLayout;
  barra->addWidget(indietro_);
  barra->addWidget(avanti_);
  barra->addWidget(cerca_, 1);
  barra->addWidget(trova);
  barra->addWidget(esito_);

  indice_ = new QTreeWidget;
  indice_->setObjectName(QStringLiteral("Indice_Guida"));
  indice_->setHeaderHidden(true);
  indice_->setColumnCount(1);
  testo_ = new QTextBrowser;
  testo_->setObjectName(QStringLiteral("Testo_Guida"));
  testo_->setOpenLinks(false);
  testo_->setSearchPaths({CartellaGuida});
  auto* divisore = new QSplitter;
  divisore->addWidget(indice_);
  divisore->addWidget(testo_);
  divisore->setStretchFactor(1, 1);
  divisore->setSizes({270, 710});

  auto* colonna = new QVBoxLayout(this);
  colonna->addLayout(barra);
  colonna->addWidget(divisore, 1);
  CreaIndice();

  connect(testo_, &QTextBrowser::anchorClicked, this, &FinestraGuida::LinkCliccato);
  connect(indice_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* voce) {
    Vai(voce->data(0, Qt::UserRole).toString());
  });
  connect(indice_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* voce) {
    Vai(voce->data(0, Qt::UserRole).toString());
  });
  const auto trovaSuccessivo = [this] { TrovaSuccessivo(cerca_->text()); };
  connect(cerca_, &QLineEdit::returnPressed, this, trovaSuccessivo);
  connect(trova, &QToolButton::clicked, this, trovaSuccessivo);
  connect(cerca_, &QLineEdit::textChanged, esito_, &QLabel::clear);
  connect(indietro_, &QToolButton::clicked, this, &FinestraGuida::Indietro);
  connect(avanti_, &QToolButton::clicked, this, &FinestraGuida::Avanti);
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
    cerca_->setFocus();
    cerca_->selectAll();
  });
  connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this,
          trovaSuccessivo);
  connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, this,
          &FinestraGuida::Indietro);
  connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, this,
          &FinestraGuida::Avanti);
  AggiornaPulsanti();
}

// Chapters and their "##" sections; deeper headings would make the index as
// long as the guide.
void FinestraGuida::CreaIndice() {
  for (const CapitoloGuida& c : capitoli_) {
    auto* capitolo = new QTreeWidgetItem(indice_, {c.titolo});
    capitolo->setData(0, Qt::UserRole, c.file);
    for (const CapitoloGuida::Sezione& s : c.sezioni) {
      if (s.livello != 2) continue;
      auto* sezione = new QTreeWidgetItem(capitolo, {s.titolo});
      sezione->setData(0, Qt::UserRole, c.file + QLatin1Char('#') + s.ancora);
    }
  }
}

void FinestraGuida::Mostra(const QString& indirizzo) {
  Prepara();
  if (!indirizzo.isEmpty() || capitolo_ < 0)
    Vai(indirizzo.isEmpty() ? capitoli_.front().file : indirizzo);
  // A modal window blocks every other one: over it the guide must be modal
  // too, or it could be neither read nor closed.
  const QWidget* modale = QApplication::activeModalWidget();
  if (modale && modale != this && windowModality() == Qt::NonModal) {
    hide();
    setWindowModality(Qt::ApplicationModal);
  }
  show();
  raise();
  activateWindow();
}

void FinestraGuida::hideEvent(QHideEvent* evento) {
  if (windowModality() != Qt::NonModal) setWindowModality(Qt::NonModal);
  QWidget::hideEvent(evento);
}

QString FinestraGuida::Indirizzo() const {
  if (capitolo_ < 0) return {};
  const QString& file = capitoli_[static_cast<size_t>(capitolo_)].file;
  return ancora_.isEmpty() ? file : file + QLatin1Char('#') + ancora_;
}

int FinestraGuida::CapitoloDi(const QString& file) const {
  for (size_t i = 0; i < capitoli_.size(); ++i)
    if (capitoli_[i].file == file) return static_cast<int>(i);
  return -1;
}

void FinestraGuida::MostraCapitolo(int capitolo) {
  capitolo_ = capitolo;
  testo_->setMarkdown(capitoli_[static_cast<size_t>(capitolo)].testo);
  MarcaTitoli(*testo_->document());
  AdattaImmagini(*testo_->document());
  Rifinisci(*testo_->document());
}

void FinestraGuida::Vai(const QString& indirizzo, bool inCronologia) {
  Prepara();
  const qsizetype cancelletto = indirizzo.indexOf(QLatin1Char('#'));
  const QString file = cancelletto < 0 ? indirizzo : indirizzo.left(cancelletto);
  const QString ancora = cancelletto < 0 ? QString() : indirizzo.mid(cancelletto + 1);
  int capitolo = file.isEmpty() ? capitolo_ : CapitoloDi(file);
  if (capitolo < 0) capitolo = 0;
  if (capitolo != capitolo_) MostraCapitolo(capitolo);

  const int posizione = ancora.isEmpty() ? -1 : PosizioneAncora(*testo_->document(), ancora);
  ancora_ = posizione < 0 ? QString() : ancora;
  // The cursor goes to the section too, so that a search starts there.
  QTextCursor cursore(testo_->document());
  cursore.setPosition(posizione < 0 ? 0 : posizione);
  testo_->setTextCursor(cursore);
  if (ancora_.isEmpty())
    testo_->verticalScrollBar()->setValue(0);
  else
    testo_->scrollToAnchor(ancora_);

  if (inCronologia) {
    cronologia_.resize(static_cast<size_t>(posizione_ + 1));
    cronologia_.push_back(Indirizzo());
    posizione_ = static_cast<int>(cronologia_.size()) - 1;
  }
  QTreeWidgetItem* voce = nullptr;
  for (QTreeWidgetItemIterator i(indice_); *i && !voce; ++i)
    if ((*i)->data(0, Qt::UserRole).toString() == Indirizzo()) voce = *i;
  indice_->setCurrentItem(voce ? voce : indice_->topLevelItem(capitolo_));
  AggiornaPulsanti();
}

void FinestraGuida::LinkCliccato(const QUrl& url) {
  if (!url.scheme().isEmpty() && url.scheme() != QLatin1String("qrc")) {
    QDesktopServices::openUrl(url);
    return;
  }
  const QString file = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
  const QString ancora = url.fragment(QUrl::FullyDecoded);
  Vai(ancora.isEmpty() ? file : file + QLatin1Char('#') + ancora);
}

void FinestraGuida::Indietro() {
  if (posizione_ <= 0) return;
  --posizione_;
  Vai(cronologia_[static_cast<size_t>(posizione_)], false);
}

void FinestraGuida::Avanti() {
  if (posizione_ + 1 >= static_cast<int>(cronologia_.size())) return;
  ++posizione_;
  Vai(cronologia_[static_cast<size_t>(posizione_)], false);
}

void FinestraGuida::AggiornaPulsanti() {
  indietro_->setEnabled(posizione_ > 0);
  avanti_->setEnabled(posizione_ + 1 < static_cast<int>(cronologia_.size()));
}

const QString& FinestraGuida::TestoSemplice(int capitolo) {
  QString& testo = testiSemplici_[static_cast<size_t>(capitolo)];
  if (testo.isEmpty()) {
    QTextDocument documento;
    documento.setMarkdown(capitoli_[static_cast<size_t>(capitolo)].testo);
    testo = documento.toPlainText();
  }
  return testo;
}

bool FinestraGuida::TrovaSuccessivo(const QString& testo) {
  Prepara();
  if (testo.isEmpty()) {
    esito_->clear();
    return false;
  }
  if (capitolo_ < 0) Vai(capitoli_.front().file);
  if (testo_->find(testo)) {
    esito_->clear();
    return true;
  }
  const int n = static_cast<int>(capitoli_.size());
  for (int passo = 1; passo <= n; ++passo) {
    const int capitolo = (capitolo_ + passo) % n;
    if (!TestoSemplice(capitolo).contains(testo, Qt::CaseInsensitive)) continue;
    Vai(capitoli_[static_cast<size_t>(capitolo)].file);
    if (testo_->find(testo)) {
      esito_->setText(QStringLiteral("Trovato in «%1»")
                          .arg(capitoli_[static_cast<size_t>(capitolo)].titolo));
      return true;
    }
  }
  esito_->setText(QStringLiteral("Nessun risultato per «%1»").arg(testo));
  return false;
}

bool AiutoF1::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(oggetto, evento);
  const auto* tasto = static_cast<const QKeyEvent*>(evento);
  if (tasto->key() != Qt::Key_F1 || tasto->modifiers() != Qt::NoModifier)
    return QObject::eventFilter(oggetto, evento);
  if (!tasto->isAutoRepeat()) {
    // The key first reaches the window, then the focused control: the control
    // is what F1 asks about.
    const QWidget* widget = qobject_cast<const QWidget*>(oggetto);
    if (!widget || widget->isWindow())
      if (const QWidget* fuoco = QApplication::focusWidget()) widget = fuoco;
    if (!widget) widget = QApplication::activeWindow();
    if (widget != &guida_ && !guida_.isAncestorOf(widget))
      guida_.Mostra(IndirizzoGuidaPer(widget));
    else
      guida_.Mostra();
  }
  return true;
}

}  // namespace strevola
