// The bar the results window shows after it wrote the PDF report or the
// Excel workbook: where the file went, with buttons that open it or its folder in the desktop's
// programs. It stays until closed or the next export replaces it.
#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;

namespace strevola {

class AvvisoEsportazione : public QWidget {
  Q_OBJECT
 public:
  explicit AvvisoEsportazione(QWidget* genitore = nullptr);

  /// Shows the bar for the file just written at `percorso`; `testo` says
  /// what it is, with %1 for where it went.
  void Mostra(const QString& percorso,
              const QString& testo = QStringLiteral("Relazione PDF salvata in %1"));
  /// The file, or with `cartella` its folder, as the buttons open it.
  QUrl Indirizzo(bool cartella) const;

 signals:
  /// "Apri" or "Apri cartella": `indirizzo` is to be opened.
  void Apri(const QUrl& indirizzo);

 private:
  QLabel* testo_ = nullptr;
  QString percorso_;
};

}  // namespace strevola
