#include "principale/lineatratteggiata.h"

#include <QPainter>

namespace strevola {

LineaTratteggiata::LineaTratteggiata(QColor colore, qreal spessore, QWidget* genitore)
    : QWidget(genitore), colore_(colore), spessore_(spessore) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineaTratteggiata::paintEvent(QPaintEvent*) {
  QPainter pittore(this);
  pittore.setRenderHint(QPainter::Antialiasing);
  pittore.setPen(QPen(colore_, spessore_, Qt::DashLine, Qt::FlatCap));
  // Inset by half the stroke so that a box as thin as the stroke holds the
  // whole line instead of clipping it.
  const qreal m = spessore_ / 2;
  const QRectF area = QRectF(rect()).adjusted(m, m, -m, -m);
  pittore.drawLine(area.topLeft(), area.bottomRight());
}

}  // namespace strevola
