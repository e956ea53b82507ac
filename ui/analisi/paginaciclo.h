// The page "Ciclo" of the analysis window: delay and largest x of the plan
// re-timed at each target degree of saturation Xc, by the cycle it gives,
// beside today's cycle and the cycle of least delay.
#pragma once

#include <QWidget>

#include "strumenti/analisi.h"

class QLabel;

namespace strevola {

class GraficoAnalisi;

class PaginaCiclo : public QWidget {
  Q_OBJECT
 public:
  explicit PaginaCiclo(QWidget* genitore = nullptr);

  /// Shows `risultato`'s figures, kept by reference; its chart waits for Disegna.
  void Mostra(const RisultatoAnalisi& risultato);
  /// Draws the chart when Mostra gave it figures it has not drawn yet.
  void Disegna();
  GraficoAnalisi& Grafico() { return *grafico_; }

 signals:
  void EsportaGrafico();
  void EsportaCsv();

 private:
  void DisegnaOra();

  const RisultatoAnalisi* risultato_ = nullptr;
  bool daDisegnare_ = false;
  QString nota_;  // the chart's own line on the oversaturated Xc
  // The lines and marks of the chart, made once.
  int ritardo_ = 0, x_ = 0, attuale_ = 0, minimo_ = 0;

  GraficoAnalisi* grafico_ = nullptr;
  QLabel* cicloAttuale_ = nullptr;
  QLabel* cicloMinimo_ = nullptr;
  QLabel* cicloSovrasaturo_ = nullptr;
};

}  // namespace strevola
