// The queues in the results window: a read-only table, one row per lane
// group, with the lanes, the mean and every percentile back of queue per
// lane in vehicles, the mean and 95th in metres, the storage and the
// storage ratio (red above 1).
#pragma once

#include <QTableWidget>

#include "modello/esito.h"

namespace strevola {

class PannelloCode : public QTableWidget {
  Q_OBJECT
 public:
  explicit PannelloCode(QWidget* genitore = nullptr);

  /// The queues of `esito`; empty for a run that did not complete.
  void Mostra(const EsitoComando& esito);
  /// The storage column's index, which the spacing box stands beside.
  static int ColonnaAccumulo();
};

}  // namespace strevola
