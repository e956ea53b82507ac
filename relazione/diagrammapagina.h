// The phase diagram as the report prints it: the page's width, the report's
// font, a time axis in seconds, and yellow and all-red times written beside
// bars too narrow to hold them. The results window and strevola-cli keep
// their own picture (DisegnaFasi).
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "modello/statofasatura.h"

class QPainter;

namespace strevola::relazione {

/// The diagram's height, in millimetres, for `fasi` phases.
qreal AltezzaDiagrammaMm(int fasi);

/// One bar of a phase's band: its times in seconds from the cycle's start.
struct BarraDiagramma {
  enum Tipo { Attesa, Verde, Giallo, TuttoRosso };
  Tipo tipo;
  double da, a;
};

/// The bars of phase `p` (from 0): waiting red, green, yellow, all-red,
/// then waiting red to the cycle's end, each within 0..cicloReale; empty
/// bars are left out.
std::vector<BarraDiagramma> BarreFase(const StatoFasatura& stato, int p);

/// The seconds between two ticks of the time axis for a cycle of `ciclo` s:
/// 5, 10, 20, 30, 60 … so that at most 12 steps fill the axis.
int PassoAsse(double ciclo);

/// Draws the diagram of `stato` in `area` (device units), `mm` device
/// units to the millimetre.
void DisegnaDiagrammaPagina(QPainter& pittore, const QRectF& area, qreal mm,
                            const StatoFasatura& stato);

}  // namespace strevola::relazione
