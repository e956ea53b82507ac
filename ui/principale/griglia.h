// A string grid: fixed column widths and headers, the first column holding
// read-only row labels, every cell an item from the start. It takes the
// keys a spreadsheet user expects: Ctrl+C copies the selected block as
// tab-separated text, Ctrl+V pastes one (also from a cell being edited),
// Delete clears, Enter moves down, Tab moves along the row without opening
// the next cell and then out of the grid. Pasting and clearing
// change no cell themselves: the grid says what to write, and its owner
// writes it as one step.
#pragma once

#include <QList>
#include <QTableWidget>
#include <span>

namespace strevola {

struct ColonnaGriglia {
  const char* intestazione;
  int larghezza;
  const char* nome;        ///< col_ name, kept as the header item's user data
  bool numerica = false;   ///< a pasted decimal comma becomes a point
  bool conteggio = false;  ///< counts things: a pasted "1.200" marks its block as Italian
};

/// What a paste changed in the numbers it wrote, to be told once.
struct NumeriIncollati {
  bool virgole = false;   ///< a decimal comma became a point ("3,5" → "3.5")
  bool migliaia = false;  ///< thousands points were dropped ("1.200" → "1200")
};

/// A cell to be written by a paste or a clear.
struct CellaScritta {
  int riga;
  int colonna;
  QString testo;
};

class GrigliaTesti : public QTableWidget {
  Q_OBJECT
 public:
  GrigliaTesti(int righe, std::span<const ColonnaGriglia> colonne, QWidget* genitore);
  using QTableWidget::edit;

  /// Shows `modello`: each cell's text and colours are read from it, and a
  /// cell written (by its editor or by setText) is written to it. The grid
  /// keeps its own look: alignment, the read-only first column.
  void Mostra(QAbstractItemModel& modello);

  QString Testo(int riga, int colonna) const;
  /// Commits and closes an open cell editor, so that a command sees what was typed.
  void ConfermaModifica();
  /// True while a cell editor is open.
  bool InModifica() const { return state() == QAbstractItemView::EditingState; }

  /// The selected block as tab-separated lines; unselected cells inside it are empty.
  QString BloccoSelezionato() const;
  /// The cells a paste of `testo` at the current cell would write: one text
  /// fills a larger selection, a block starts at the selection's top-left
  /// cell; cells past the edge and read-only cells are left out. In numeric
  /// columns "3,5" becomes "3.5", and `virgole` (if given) says whether any did.
  /// A block in the Italian format (a decimal comma in a numeric cell, or a
  /// "1.200" in a counting column) has "." between thousands in all its
  /// numeric cells: "1.200" becomes "1200" and "1.234,5" "1234.5", and
  /// `migliaia` says whether any did.
  QList<CellaScritta> CelleIncollate(const QString& testo, bool* virgole = nullptr,
                                     bool* migliaia = nullptr) const;

 public slots:
  void Copia();
  void Incolla();
  void Taglia();
  void Cancella();

 signals:
  /// A paste, a cut or a clear: the cells to write, as one user action
  /// named `azione`, with what a paste changed in its numbers.
  void CelleDaScrivere(const QList<strevola::CellaScritta>& celle, const QString& azione,
                       strevola::NumeriIncollati numeri);

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  bool focusNextPrevChild(bool avanti) override;
  void focusInEvent(QFocusEvent* evento) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint suggerimento) override;
  bool edit(const QModelIndex& indice, EditTrigger causa, QEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  bool Modificabile(int riga, int colonna) const;
  /// The editable cell after (or before) the current one, row by row;
  /// invalid at either end of the grid.
  QModelIndex CellaVicina(bool avanti) const;
  void ScendiDiUna();

  QList<bool> numeriche_;
  QList<bool> conteggi_;
};

}  // namespace strevola
