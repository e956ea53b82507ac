// A string grid: fixed column widths and headers, the first column holding
// read-only row labels, every cell an item from the start.
#pragma once

#include <QTableWidget>
#include <span>

namespace strevola {

struct ColonnaGriglia {
  const char* intestazione;
  int larghezza;
  const char* nome;  ///< col_ name, kept as the header item's user data
};

class GrigliaTesti : public QTableWidget {
  Q_OBJECT
 public:
  GrigliaTesti(int righe, std::span<const ColonnaGriglia> colonne, QWidget* genitore);

  QString Testo(int riga, int colonna) const;
  /// Sets a cell's text only when it differs, so that no change is signalled for nothing.
  void ImpostaTesto(int riga, int colonna, const QString& testo);
  /// Commits and closes an open cell editor, so that a command sees what was typed.
  void ConfermaModifica();
  /// True while a cell editor is open.
  bool InModifica() const { return state() == QAbstractItemView::EditingState; }
};

}  // namespace strevola
