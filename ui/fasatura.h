// The results window of the command "Fasa Strevola".
#pragma once

#include <QWidget>

#include "datirete.h"

namespace strevola {

class TFasaturaStrevola : public QWidget {
  Q_OBJECT
 public:
  explicit TFasaturaStrevola(QWidget* genitore = nullptr);

  /// Runs the command on the main window's network and shows the results
  /// without waiting; for now it only shows the window.
  void EseguiComando(DatiRete& rete);
};

}  // namespace strevola
