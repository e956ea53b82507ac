// The page "Domanda" of the analysis window: delay and largest x as demand
// grows, for the plan re-timed at each factor and for today's plan, with
// the factor at which today's plan saturates and where its level of
// service changes.
#pragma once

#include <QWidget>

#include "strumenti/analisi.h"

class QDoubleSpinBox;
class QLabel;

namespace strevola {

class GraficoAnalisi;

class PaginaDomanda : public QWidget {
  Q_OBJECT
 public:
  explicit PaginaDomanda(const IntervalloCentesimi& domanda, QWidget* genitore = nullptr);

  /// The demand factors as typed.
  IntervalloCentesimi Intervallo() const;
  /// Shows `risultato`, the sweep over `domanda`, kept by reference; its
  /// chart waits for Disegna.
  void Mostra(const RisultatoAnalisi& risultato, const IntervalloCentesimi& domanda);
  /// Draws the chart when Mostra gave it figures it has not drawn yet.
  void Disegna();
  GraficoAnalisi& Grafico() { return *grafico_; }

 signals:
  void IntervalloCambiato();
  void EsportaGrafico();
  void EsportaCsv();

 private:
  void DisegnaOra();

  const RisultatoAnalisi* risultato_ = nullptr;
  IntervalloCentesimi domanda_;  // the factors risultato_ swept
  bool daDisegnare_ = false;
  // The lines and marks of the chart, made once.
  int bande_ = 0, ricalcolato_ = 0, attuale_ = 0, x_ = 0, saturazione_ = 0, oggi_ = 0;

  GraficoAnalisi* grafico_ = nullptr;
  QDoubleSpinBox* da_ = nullptr;
  QDoubleSpinBox* a_ = nullptr;
  QDoubleSpinBox* passo_ = nullptr;
  QLabel* riserva_ = nullptr;
  QLabel* etichettaSaturazione_ = nullptr;
  QLabel* cambioLoS_ = nullptr;
};

}  // namespace strevola
