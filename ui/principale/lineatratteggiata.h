// A dashed line drawn corner to corner across its own thin box.
#pragma once

#include <QColor>
#include <QWidget>

namespace strevola {

class LineaTratteggiata : public QWidget {
  Q_OBJECT
 public:
  LineaTratteggiata(QColor colore, qreal spessore, QWidget* genitore);

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QColor colore_;
  qreal spessore_;
};

}  // namespace strevola
