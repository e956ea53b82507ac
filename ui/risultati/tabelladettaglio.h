// The calculation worksheet in the results window: a read-only table, one
// row per value under its section's title, whose rows copy as text.
#pragma once

#include <QHash>
#include <QTableWidget>

#include "resoconti/dettaglio.h"

namespace strevola {

class TabellaDettaglio : public QTableWidget {
  Q_OBJECT
 public:
  explicit TabellaDettaglio(QWidget* genitore = nullptr);

  void Mostra(const DettaglioCalcolo& dettaglio);
  /// The selected rows as the worksheet's text file writes them (titles
  /// alone, other rows as tab-separated fields); the whole worksheet when
  /// nothing is selected.
  QString TestoSelezionato() const;

 public slots:
  /// Copies TestoSelezionato() to the clipboard.
  void Copia();
  /// Copies the whole worksheet to the clipboard.
  void CopiaTutto();

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private:
  void AdattaColonne(const DettaglioCalcolo& dettaglio, const QStringList& formule);
  /// `formula` broken at its spaces into lines no wider than the Formula
  /// column may grow.
  QString FormulaACapo(const QString& formula) const;
  /// The text's width in the table's font.
  qreal Larghezza(const QString& testo) const;

  QStringList righe_;  // each table row as text, for copying
  QString tutto_;      // the worksheet as its text file writes it
  // Widths already measured. A new run of the same network repeats nearly
  // every text of the last one, and shaping them again was most of an F5.
  mutable QHash<QString, qreal> larghezze_;
};

}  // namespace strevola
