#include "principale/griglia.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "modello/migliaia.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

// A header wider than its fixed column is condensed just enough to fit;
// drawn at full width it would lose its first and last letters to the
// column's edges.
QFont FontCheEntra(const QFont& base, const QString& testo, int spazio) {
  QFont font = base;
  for (int stretch = QFont::Unstretched;
       stretch > QFont::UltraCondensed && QFontMetrics(font).horizontalAdvance(testo) > spazio;)
    font.setStretch(--stretch);
  return font;
}

// An Italian spreadsheet copies 3.5 as "3,5". Only a text with a comma and
// no point that then reads as a number is changed, the way numbers typed in
// the assistants are read; "1.234,5" is left for the user to look at.
QString ConPunto(const QString& testo, bool* cambiato) {
  if (!testo.contains(u',') || testo.contains(u'.') || !NumeroDigitato(testo.toStdString()))
    return testo;
  *cambiato = true;
  return QString(testo).replace(u',', u'.');
}

// Rows split at line ends, cells at tabs; the line end after the last row
// that spreadsheets add is not a row of its own.
QList<QStringList> Blocco(QString testo) {
  testo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  if (testo.endsWith(u'\n')) testo.chop(1);
  QList<QStringList> righe;
  for (const QString& riga : testo.split(u'\n')) righe << riga.split(u'\t');
  return righe;
}

// A cell that shows a model's cell: its text and colours are read from the
// model each time they are drawn, and a text written to it goes to the
// model. Everything else (flags, alignment) stays the item's own.
class CellaModello : public QTableWidgetItem {
 public:
  CellaModello(QAbstractItemModel& modello, int riga, int colonna)
      : modello_(modello), riga_(riga), colonna_(colonna) {}

  QVariant data(int ruolo) const override {
    if (ruolo == Qt::DisplayRole || ruolo == Qt::EditRole)
      return modello_.index(riga_, colonna_).data(Qt::EditRole);
    if (ruolo == Qt::ForegroundRole || ruolo == Qt::BackgroundRole) {
      const QVariant valore = modello_.index(riga_, colonna_).data(ruolo);
      if (valore.isValid()) return valore;
    }
    return QTableWidgetItem::data(ruolo);
  }

  void setData(int ruolo, const QVariant& valore) override {
    if (ruolo == Qt::DisplayRole || ruolo == Qt::EditRole)
      modello_.setData(modello_.index(riga_, colonna_), valore, Qt::EditRole);
    else
      QTableWidgetItem::setData(ruolo, valore);
  }

 private:
  QAbstractItemModel& modello_;
  int riga_;
  int colonna_;
};

}  // namespace

GrigliaTesti::GrigliaTesti(int righe, std::span<const ColonnaGriglia> colonne, QWidget* genitore)
    : QTableWidget(righe, static_cast<int>(colonne.size()), genitore) {
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(8);
  verticalHeader()->setDefaultSectionSize(23);
  QHeaderView* testata = horizontalHeader();
  testata->setMinimumSectionSize(8);
  testata->setSectionResizeMode(QHeaderView::Fixed);
  testata->setHighlightSections(false);
  testata->setTextElideMode(Qt::ElideNone);
  testata->setFixedHeight(24);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  // Typing on a cell starts editing it, as in a spreadsheet.
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
  const int margine = testata->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, testata);
  for (int c = 0; c < columnCount(); ++c) {
    const ColonnaGriglia& colonna = colonne[static_cast<size_t>(c)];
    numeriche_ << colonna.numerica;
    conteggi_ << colonna.conteggio;
    auto* intestazione = new QTableWidgetItem(QString::fromUtf8(colonna.intestazione));
    intestazione->setData(Qt::UserRole, QString::fromUtf8(colonna.nome));
    const QFont font =
        FontCheEntra(testata->font(), intestazione->text(), colonna.larghezza - 2 * margine);
    if (font != testata->font()) intestazione->setFont(font);
    setHorizontalHeaderItem(c, intestazione);
    setColumnWidth(c, colonna.larghezza);
    for (int r = 0; r < righe; ++r) {
      auto* cella = new QTableWidgetItem;
      cella->setTextAlignment(Qt::AlignCenter);
      if (c == 0) {
        cella->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cella->setBackground(palette().color(QPalette::Button));
      }
      setItem(r, c, cella);
    }
  }
}

QString GrigliaTesti::Testo(int riga, int colonna) const {
  const QTableWidgetItem* cella = item(riga, colonna);
  return cella ? cella->text() : QString();
}

void GrigliaTesti::Mostra(QAbstractItemModel& modello) {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) {
      auto* cella = new CellaModello(modello, r, c);
      static_cast<QTableWidgetItem&>(*cella) = *item(r, c);
      setItem(r, c, cella);
    }
  // Passed on as the grid's own change, so that the view draws the new texts.
  connect(&modello, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& da, const QModelIndex& a, const QList<int>& ruoli) {
            emit model()->dataChanged(model()->index(da.row(), da.column()),
                                      model()->index(a.row(), a.column()), ruoli);
          });
}

void GrigliaTesti::ConfermaModifica() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

bool GrigliaTesti::Modificabile(int riga, int colonna) const {
  const QTableWidgetItem* cella = item(riga, colonna);
  return cella && (cella->flags() & Qt::ItemIsEditable);
}

QString GrigliaTesti::BloccoSelezionato() const {
  const QModelIndexList scelte = selectedIndexes();
  if (scelte.isEmpty()) return currentItem() ? currentItem()->text() : QString();
  int alto = rowCount(), basso = -1, sinistra = columnCount(), destra = -1;
  for (const QModelIndex& i : scelte) {
    alto = std::min(alto, i.row());
    basso = std::max(basso, i.row());
    sinistra = std::min(sinistra, i.column());
    destra = std::max(destra, i.column());
  }
  QStringList righe;
  for (int r = alto; r <= basso; ++r) {
    QStringList celle;
    for (int c = sinistra; c <= destra; ++c)
      celle << (selectionModel()->isSelected(model()->index(r, c)) ? Testo(r, c) : QString());
    righe << celle.join(u'\t');
  }
  return righe.join(u'\n');
}

QList<CellaScritta> GrigliaTesti::CelleIncollate(const QString& testo, bool* virgole,
                                                 bool* migliaia) const {
  QList<CellaScritta> celle;
  auto scrivi = [&](int r, int c, const QString& valore) {
    if (r >= rowCount() || c >= columnCount() || !Modificabile(r, c)) return;
    celle.push_back({r, c, valore});
  };
  const QList<QStringList> blocco = Blocco(testo);
  const QModelIndexList scelte = selectedIndexes();
  if (blocco.size() == 1 && blocco.front().size() == 1 && scelte.size() > 1) {
    for (const QModelIndex& i : scelte) scrivi(i.row(), i.column(), blocco.front().front());
  } else {
    QModelIndex inizio = currentIndex();
    for (const QModelIndex& i : scelte)
      if (!inizio.isValid() || i.row() < inizio.row() ||
          (i.row() == inizio.row() && i.column() < inizio.column()))
        inizio = i;
    if (!inizio.isValid()) return {};
    for (int r = 0; r < blocco.size(); ++r)
      for (int c = 0; c < blocco[r].size(); ++c)
        scrivi(inizio.row() + r, inizio.column() + c, blocco[r][c]);
  }
  // The block decides how its points read: one decimal comma, or one
  // "1.200" where only whole counts belong, shows an Italian sheet, whose
  // points all separate thousands.
  bool italiano = false;
  for (const CellaScritta& cella : celle) {
    if (!numeriche_.value(cella.colonna)) continue;
    const std::string t = cella.testo.toStdString();
    italiano = italiano ||
               (cella.testo.contains(u',') && (NumeroDigitato(t) || DaFormatoItaliano(t))) ||
               (conteggi_.value(cella.colonna) && ConPuntoDelleMigliaia(t));
  }
  bool cambiate = false, puntiTolti = false;
  for (CellaScritta& cella : celle) {
    if (!numeriche_.value(cella.colonna)) continue;
    if (italiano && cella.testo.contains(u'.'))
      if (const auto letto = DaFormatoItaliano(cella.testo.toStdString())) {
        cambiate = cambiate || cella.testo.contains(u',');
        puntiTolti = true;
        cella.testo = QString::fromStdString(*letto);
        continue;
      }
    cella.testo = ConPunto(cella.testo, &cambiate);
  }
  if (virgole) *virgole = cambiate;
  if (migliaia) *migliaia = puntiTolti;
  return celle;
}

void GrigliaTesti::Copia() { QApplication::clipboard()->setText(BloccoSelezionato()); }

void GrigliaTesti::Incolla() {
  NumeriIncollati numeri;
  const QList<CellaScritta> celle =
      CelleIncollate(QApplication::clipboard()->text(), &numeri.virgole, &numeri.migliaia);
  if (!celle.isEmpty()) emit CelleDaScrivere(celle, QStringLiteral("Incolla"), numeri);
}

void GrigliaTesti::Taglia() {
  Copia();
  QList<CellaScritta> celle;
  for (const QModelIndex& i : selectedIndexes())
    if (Modificabile(i.row(), i.column())) celle.push_back({i.row(), i.column(), QString()});
  if (!celle.isEmpty()) emit CelleDaScrivere(celle, QStringLiteral("Taglia"), {});
}

void GrigliaTesti::Cancella() {
  QList<CellaScritta> celle;
  for (const QModelIndex& i : selectedIndexes())
    if (Modificabile(i.row(), i.column())) celle.push_back({i.row(), i.column(), QString()});
  if (!celle.isEmpty()) emit CelleDaScrivere(celle, QStringLiteral("Cancella"), {});
}

void GrigliaTesti::keyPressEvent(QKeyEvent* evento) {
  if (evento->matches(QKeySequence::Copy)) return Copia();
  if (evento->matches(QKeySequence::Paste)) return Incolla();
  if (evento->matches(QKeySequence::Cut)) return Taglia();
  if (evento->key() == Qt::Key_Delete && evento->modifiers() == Qt::NoModifier) return Cancella();
  if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
      !(evento->modifiers() & ~Qt::KeypadModifier)) {
    // From an open editor the key comes on here too; closing the editor
    // moves down already.
    if (!InModifica()) ScendiDiUna();
    return;
  }
  QTableWidget::keyPressEvent(evento);
}

QModelIndex GrigliaTesti::CellaVicina(bool avanti) const {
  const int colonne = columnCount();
  const QModelIndex attuale = currentIndex();
  int posto = attuale.isValid() ? attuale.row() * colonne + attuale.column() : (avanti ? -1 : 0);
  for (posto += avanti ? 1 : -1; posto >= 0 && posto < rowCount() * colonne;
       posto += avanti ? 1 : -1)
    if (Modificabile(posto / colonne, posto % colonne))
      return model()->index(posto / colonne, posto % colonne);
  return {};
}

bool GrigliaTesti::focusNextPrevChild(bool avanti) {
  // Along the row, then on to the next row; past the last cell the focus
  // moves on to the next control, as from any other box.
  if (hasFocus()) {
    const QModelIndex vicina = CellaVicina(avanti);
    if (vicina.isValid()) {
      setCurrentIndex(vicina);
      return true;
    }
  }
  return QWidget::focusNextPrevChild(avanti);
}

void GrigliaTesti::focusInEvent(QFocusEvent* evento) {
  // Coming in with Tab starts at the first cell to fill, with Shift+Tab at the last.
  if (evento->reason() == Qt::TabFocusReason || evento->reason() == Qt::BacktabFocusReason) {
    const bool avanti = evento->reason() == Qt::TabFocusReason;
    const int r = avanti ? 0 : rowCount() - 1;
    const int c = avanti ? 1 : columnCount() - 1;
    if (Modificabile(r, c)) setCurrentCell(r, c);
  }
  QTableWidget::focusInEvent(evento);
}

void GrigliaTesti::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint suggerimento) {
  switch (suggerimento) {
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::EditPreviousItem: {
      QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
      const QModelIndex vicina = CellaVicina(suggerimento == QAbstractItemDelegate::EditNextItem);
      // Tab commits and moves on, as in a spreadsheet: the next cell is
      // selected, not opened, so that a paste there fills the block.
      if (vicina.isValid()) {
        setCurrentIndex(vicina);
      } else {
        QWidget::focusNextPrevChild(suggerimento == QAbstractItemDelegate::EditNextItem);
      }
      return;
    }
    case QAbstractItemDelegate::SubmitModelCache:
      // Enter in a cell commits it and moves down, as in a spreadsheet.
      QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
      ScendiDiUna();
      return;
    default:
      QTableWidget::closeEditor(editor, suggerimento);
  }
}

bool GrigliaTesti::edit(const QModelIndex& indice, EditTrigger causa, QEvent* evento) {
  const bool aperto = QTableWidget::edit(indice, causa, evento);
  if (aperto)
    if (QWidget* editor = indexWidget(indice)) editor->installEventFilter(this);
  return aperto;
}

bool GrigliaTesti::eventFilter(QObject* oggetto, QEvent* evento) {
  // A block pasted into the cell being edited goes into the grid from that
  // cell, as a spreadsheet does; a single text stays the editor's.
  if (evento->type() == QEvent::KeyPress && InModifica() && oggetto == indexWidget(currentIndex()) &&
      static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste)) {
    const QString testo = QApplication::clipboard()->text();
    if (Blocco(testo).size() > 1 || Blocco(testo).front().size() > 1) {
      QWidget* editor = indexWidget(currentIndex());
      QTableWidget::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
      setFocus(Qt::OtherFocusReason);
      Incolla();
      return true;
    }
  }
  return QTableWidget::eventFilter(oggetto, evento);
}

void GrigliaTesti::ScendiDiUna() {
  const QModelIndex attuale = currentIndex();
  if (attuale.isValid() && attuale.row() + 1 < rowCount())
    setCurrentCell(attuale.row() + 1, attuale.column());
}

}  // namespace strevola
