// What the chart pages of the analysis window share: the result they show,
// kept by reference, and a chart drawn only once the page is seen.
#pragma once

#include <QWidget>

#include "strumenti/analisi.h"

namespace strevola {

class GraficoAnalisi;

class PaginaGrafico : public QWidget {
 public:
  /// Draws the chart when Mostra gave it figures it has not drawn yet.
  void Disegna() {
    if (!daDisegnare_ || !risultato_) return;
    daDisegnare_ = false;
    DisegnaOra(*risultato_, *grafico_);
  }
  GraficoAnalisi& Grafico() { return *grafico_; }

 protected:
  using QWidget::QWidget;
  /// Keeps `risultato` for the next Disegna.
  void DaDisegnare(const RisultatoAnalisi& risultato) {
    risultato_ = &risultato;
    daDisegnare_ = true;
  }
  virtual void DisegnaOra(const RisultatoAnalisi& r, GraficoAnalisi& g) = 0;

  GraficoAnalisi* grafico_ = nullptr;

 private:
  const RisultatoAnalisi* risultato_ = nullptr;
  bool daDisegnare_ = false;
};

}  // namespace strevola
