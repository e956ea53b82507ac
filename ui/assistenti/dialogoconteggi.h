// "Importa conteggi…": the preview of a count file's import. A plot of the
// vehicles per interval with the peak hour marked, the peak hour and its
// factor, and the cells that "Riempi" will write; nothing is written here.
#pragma once

#include <QDialog>

#include "strumenti/conteggi.h"

class QChartView;
class QRadioButton;
class QTableWidget;

namespace strevola {

class DialogoConteggi : public QDialog {
  Q_OBJECT
 public:
  /// `importazione` as ImportaConteggi returned it; `nomeFile` names the
  /// file in the caption.
  DialogoConteggi(ImportazioneConteggi importazione, const QString& nomeFile,
                  QWidget* genitore = nullptr);

  /// The cells for the choice the dialog shows.
  const CelleDaConteggi& Celle() const { return importazione_.celle; }

  /// "07:30 – 08:30": the peak hour as the preview names it.
  static QString DescriviOra(const Conteggi& conteggi, const OraDiPunta& punta);

 private:
  QChartView* CreaGrafico();
  QTableWidget* CreaTabella();
  void SceltaCambiata();

  ImportazioneConteggi importazione_;
  QRadioButton* punta_ = nullptr;
  QTableWidget* tabella_ = nullptr;
};

}  // namespace strevola
