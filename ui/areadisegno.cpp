#include "areadisegno.h"

#include <QPainter>

namespace strevola {

AreaDisegno::AreaDisegno(QWidget* genitore) : QWidget(genitore) {}

void AreaDisegno::paintEvent(QPaintEvent*) {
  if (Bitmap().isNull()) return;
  // The bitmap keeps the size it was drawn at: a resized window shows it
  // unscaled until the next command draws it again.
  QPainter pittore(this);
  pittore.drawImage(QPoint(0, 0), Bitmap());
}

}  // namespace strevola
