/*
 * Builds a table of text cells whose layout is fixed once constructed: every cell gets an item up
 * front, so Testo and ImpostaTesto find one for any cell in range and return an empty string or do
 * nothing outside it. Headers too wide for their column are drawn condensed, and the first column
 * holds read-only labels shaded in the button colour. ConfermaModifica writes an open cell
 * editor's text into its cell before a command reads the grid.
 */
#include "griglia.h"

#include <QHeaderView>

namespace strevola {
namespace {

// A header wider than its fixed column is condensed just enough to fit;
// drawn at full width it would lose its first and last letters to the
// column's edges.
QFont FontCheEntra(const QFont& base, const QString& testo, int spazio) {
  // Each pass narrows the stretch by one step and measures again, stopping at the first width that
  // fits or at UltraCondensed, which is kept even if the text is still too wide; a header that
  // already fits keeps the base font unchanged.
  QFont font = base;
  for (int stretch = QFont::Unstretched;
       stretch > QFont::UltraCondensed && QFontMetrics(font).horizontalAdvance(testo) > spazio;)
    font.setStretch(--stretch);
  return font;
}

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
  // The header draws its text inside this margin on both sides, so a column of width w leaves w
  // minus twice the margin for the text.
  const int margine = testata->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, testata);
  for (int c = 0; c < columnCount(); ++c) {
    const ColonnaGriglia& colonna = colonne[static_cast<size_t>(c)];
    auto* intestazione = new QTableWidgetItem(QString::fromUtf8(colonna.intestazione));
    intestazione->setData(Qt::UserRole, QString::fromUtf8(colonna.nome));
    const QFont font =
        FontCheEntra(testata->font(), intestazione->text(), colonna.larghezza - 2 * margine);
    // Only a condensed header gets a font of its own; the others keep following the header view's
    // font.
    if (font != testata->font()) intestazione->setFont(font);
    setHorizontalHeaderItem(c, intestazione);
    setColumnWidth(c, colonna.larghezza);
    for (int r = 0; r < righe; ++r) {
      auto* cella = new QTableWidgetItem;
      cella->setTextAlignment(Qt::AlignCenter);
      if (c == 0) {
        // Leaving out ItemIsEditable keeps the label column from being edited, while it can still
        // be selected.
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

void GrigliaTesti::ImpostaTesto(int riga, int colonna, const QString& testo) {
  QTableWidgetItem* cella = item(riga, colonna);
  if (cella && cella->text() != testo) cella->setText(testo);
}

void GrigliaTesti::ConfermaModifica() {
  // With no editor open there is nothing to commit, and the grid is left as it is.
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    // The editor's text is written into the cell first; closing the editor before this step would
    // drop what was typed.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

}  // namespace strevola
