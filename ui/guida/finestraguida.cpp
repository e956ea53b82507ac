/*
 * Shows the guide window, whose controls and chapters are built on first use by Prepara; testo_
 * being set marks that this is done. Every navigation goes through Vai: it splits an address
 * "file#anchor", renders the chapter only when it changes, places the cursor and the scroll
 * position, appends to the history, and updates the index selection and the back and forward
 * buttons. Indietro and Avanti move through the history vector and call Vai without recording
 * anything. The search looks first in the page shown, from the cursor on, and then in plain-text
 * copies of the following chapters. AiutoF1, an application-wide event filter, turns a plain F1
 * into Mostra at the address IndirizzoGuidaPer gives for the focused control.
 */
#include "guida/finestraguida.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace strevola {

// Qt::Window keeps it a separate window even when it has a parent; with WA_QuitOnClose off, it
// does not count among the windows whose closing quits the application.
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
  // Every public entry calls this before touching a control, so the early return makes it run
  // once.
  if (testo_) return;
  capitoli_ = CapitoliGuida();
  // The plain texts start empty and are filled one by one by TestoSemplice.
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
  // The browser does not follow links itself: anchorClicked sends them to LinkCliccato, which
  // routes them through Vai and so through the history.
  testo_->setOpenLinks(false);
  // Picture names in the Markdown are looked up in the compiled-in guide folder.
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
  connect(indice_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* voce) { Vai(voce->data(0, Qt::UserRole).toString()); });
  // Activation also covers choosing an entry from the keyboard, which a click alone would miss.
  connect(indice_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* voce) { Vai(voce->data(0, Qt::UserRole).toString()); });
  const auto trovaSuccessivo = [this] { TrovaSuccessivo(cerca_->text()); };
  connect(cerca_, &QLineEdit::returnPressed, this, trovaSuccessivo);
  connect(trova, &QToolButton::clicked, this, trovaSuccessivo);
  // Any edit of the search text clears the previous "found" or "nothing found" message.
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
  // The history is still empty here, so both buttons start disabled.
  AggiornaPulsanti();
}

// Chapters and their "##" sections; deeper headings would make the index as
// long as the guide.
void FinestraGuida::CreaIndice() {
  for (const CapitoloGuida& c : capitoli_) {
    auto* capitolo = new QTreeWidgetItem(indice_, {c.titolo});
    // Every entry holds an address in the form Indirizzo returns, so Vai can select the entry for
    // the page shown by comparing strings.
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
  // An empty address keeps the page already shown; the first time, no chapter is shown yet and the
  // first chapter, the index, opens.
  if (!indirizzo.isEmpty() || capitolo_ < 0)
    Vai(indirizzo.isEmpty() ? capitoli_.front().file : indirizzo);
  // A modal window blocks every other one: over it the guide must be modal
  // too, or it could be neither read nor closed.
  const QWidget* modale = QApplication::activeModalWidget();
  // A change of modality takes effect only when the window is shown again, so it is hidden first
  // and shown below.
  if (modale && modale != this && windowModality() == Qt::NonModal) {
    hide();
    setWindowModality(Qt::ApplicationModal);
  }
  show();
  raise();
  activateWindow();
}

void FinestraGuida::hideEvent(QHideEvent* evento) {
  // Back to non-modal once hidden, so the next time it opens without a modal window it is an
  // ordinary window again.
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
  // The new text replaces the whole document, which then needs its anchors and styling again.
  testo_->setMarkdown(capitoli_[static_cast<size_t>(capitolo)].testo);
  PreparaCapitolo(*testo_->document());
}

void FinestraGuida::Vai(const QString& indirizzo, bool inCronologia) {
  Prepara();
  // "03-dati.md#flusso" splits into the file "03-dati.md" and the anchor "flusso"; with no "#" the
  // whole address is the file.
  const qsizetype cancelletto = indirizzo.indexOf(QLatin1Char('#'));
  const QString file = cancelletto < 0 ? indirizzo : indirizzo.left(cancelletto);
  const QString ancora = cancelletto < 0 ? QString() : indirizzo.mid(cancelletto + 1);
  // An empty file part ("#flusso") stays in the current chapter; an unknown file, or an empty one
  // before any chapter is shown, falls back to the first chapter.
  int capitolo = file.isEmpty() ? capitolo_ : CapitoloDi(file);
  if (capitolo < 0) capitolo = 0;
  if (capitolo != capitolo_) MostraCapitolo(capitolo);

  const int posizione = ancora.isEmpty() ? -1 : PosizioneAncora(*testo_->document(), ancora);
  // An anchor not found is dropped, so the page opens at its top and Indirizzo names the chapter
  // alone.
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
    // Entries after the current position are dropped before the new one is added: with [a, b, c]
    // at position 0, going to d leaves [a, d] at position 1.
    cronologia_.resize(static_cast<size_t>(posizione_ + 1));
    cronologia_.push_back(Indirizzo());
    posizione_ = static_cast<int>(cronologia_.size()) - 1;
  }
  QTreeWidgetItem* voce = nullptr;
  for (QTreeWidgetItemIterator i(indice_); *i && !voce; ++i)
    if ((*i)->data(0, Qt::UserRole).toString() == Indirizzo()) voce = *i;
  // When no entry matches the address, the chapter's top-level entry is selected; CreaIndice adds
  // them in chapter order, so entry i is chapter i.
  indice_->setCurrentItem(voce ? voce : indice_->topLevelItem(capitolo_));
  AggiornaPulsanti();
}

void FinestraGuida::LinkCliccato(const QUrl& url) {
  // Links with a scheme other than qrc, such as "https:", open outside the guide.
  if (!url.scheme().isEmpty() && url.scheme() != QLatin1String("qrc")) {
    QDesktopServices::openUrl(url);
    return;
  }
  // Only the file name of the path is kept, so "../guida/03-dati.md" and "qrc:/guida/03-dati.md"
  // both give "03-dati.md", and a link to "#flusso" alone gives an empty file, which keeps the
  // current chapter.
  const QString file = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
  const QString ancora = url.fragment(QUrl::FullyDecoded);
  Vai(ancora.isEmpty() ? file : file + QLatin1Char('#') + ancora);
}

void FinestraGuida::Indietro() {
  if (posizione_ <= 0) return;
  --posizione_;
  // Passing false keeps Vai from cutting the forward entries this step leaves behind.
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
  // An empty string means not made yet. Rendering the Markdown first makes the search match the
  // text as displayed rather than its markup.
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
  // With no page shown yet, the search starts at the top of the first chapter.
  if (capitolo_ < 0) Vai(capitoli_.front().file);
  // The shown document is searched forward from the cursor, ignoring case by default; a hit there
  // clears the message.
  if (testo_->find(testo)) {
    esito_->clear();
    return true;
  }
  const int n = static_cast<int>(capitoli_.size());
  for (int passo = 1; passo <= n; ++passo) {
    // With five chapters and chapter 3 shown, and no chapter opened along the way, the steps visit
    // 4, 0, 1, 2, then 3 itself from its top, since Vai puts the cursor at the start.
    const int capitolo = (capitolo_ + passo) % n;
    if (!TestoSemplice(capitolo).contains(testo, Qt::CaseInsensitive)) continue;
    Vai(capitoli_[static_cast<size_t>(capitolo)].file);
    if (testo_->find(testo)) {
      esito_->setText(
          QStringLiteral("Trovato in «%1»").arg(capitoli_[static_cast<size_t>(capitolo)].titolo));
      return true;
    }
  }
  esito_->setText(QStringLiteral("Nessun risultato per «%1»").arg(testo));
  return false;
}

bool AiutoF1::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(oggetto, evento);
  const auto* tasto = static_cast<const QKeyEvent*>(evento);
  // Every other event and key, including F1 with a modifier, passes on unchanged.
  if (tasto->key() != Qt::Key_F1 || tasto->modifiers() != Qt::NoModifier)
    return QObject::eventFilter(oggetto, evento);
  // Repeats of a held F1 are consumed too, without opening the guide again.
  if (!tasto->isAutoRepeat()) {
    // The key first reaches the window, then the focused control: the control
    // is what F1 asks about.
    const QWidget* widget = qobject_cast<const QWidget*>(oggetto);
    if (!widget || widget->isWindow())
      if (const QWidget* fuoco = QApplication::focusWidget()) widget = fuoco;
    if (!widget) widget = QApplication::activeWindow();
    // When the focus is inside the guide, F1 shows it at the page already open instead of looking
    // up its own controls.
    if (widget != &guida_ && !guida_.isAncestorOf(widget))
      guida_.Mostra(IndirizzoGuidaPer(widget));
    else
      guida_.Mostra();
  }
  // Returning true consumes the press, so no control handles F1 itself.
  return true;
}

}  // namespace strevola
