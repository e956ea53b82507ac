// The page "Ciclo" of the analysis window: delay and largest x of the plan
// re-timed at each target degree of saturation Xc, by the cycle it gives,
// beside today's cycle and the cycle of least delay.
#pragma once

#include "analisi/paginagrafico.h"

class QLabel;

namespace strevola {

class PaginaCiclo : public PaginaGrafico {
  Q_OBJECT
 public:
  explicit PaginaCiclo(QWidget* genitore = nullptr);

  /// Shows `risultato`'s figures, kept by reference; its chart waits for Disegna.
  void Mostra(const RisultatoAnalisi& risultato);

 signals:
  void EsportaGrafico();
  void EsportaCsv();

 private:
  void DisegnaOra(const RisultatoAnalisi& r, GraficoAnalisi& g) override;

  QString nota_;  // the chart's own line on the oversaturated Xc
  // The lines and marks of the chart, made once.
  int ritardo_ = 0, x_ = 0, attuale_ = 0, minimo_ = 0;
  /// hcm2000: the delay of the same sweep by the other criterion of the cycle.
  int ritardoCriterioMinimo_ = 0, ritardoCriterioRitardo_ = 0;

  QLabel* cicloAttuale_ = nullptr;
  QLabel* cicloMinimo_ = nullptr;
  QLabel* cicloSovrasaturo_ = nullptr;
};

}  // namespace strevola
