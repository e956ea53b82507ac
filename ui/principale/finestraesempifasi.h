// The phase examples window: three ready-made phase plans as pictures.
#pragma once

#include <QWidget>

#include "modello/datirete.h"

namespace strevola {

class FinestraEsempiFasi : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraEsempiFasi(QWidget* genitore = nullptr);

 signals:
  /// A picture was clicked: its plan is to replace the phase marks.
  void EsempioScelto(strevola::EsempioFasi piano);
};

}  // namespace strevola
