// The data check's findings in the results window: one line each, the code
// and place first; a click on one asks the main window to select its cell.
#pragma once

#include <QListWidget>
#include <vector>

#include "modello/luogo.h"
#include "resoconti/controllo.h"

namespace strevola {

class ElencoRilievi : public QListWidget {
  Q_OBJECT
 public:
  explicit ElencoRilievi(QWidget* genitore = nullptr);

  /// Replaces the list; with no finding, one line says so.
  void Mostra(const std::vector<Rilievo>& rilievi);
  /// How many findings the list holds.
  int Rilievi() const { return static_cast<int>(luoghi_.size()); }

 signals:
  /// A finding with a place was clicked or activated.
  void LuogoScelto(const strevola::Luogo& luogo);

 private:
  void Scelto(QListWidgetItem* voce);

  std::vector<Luogo> luoghi_;
};

}  // namespace strevola
