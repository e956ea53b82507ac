// The image area of the results window: shows the phase diagram's bitmap at
// its own pixel size from the top-left corner, whatever the area's size.
#pragma once

#include <QWidget>

#include "canvasqt.h"

namespace strevola {

class AreaDisegno : public QWidget {
  Q_OBJECT
 public:
  explicit AreaDisegno(QWidget* genitore = nullptr);

  /// The canvas that draws the bitmap; call Aggiorna() once drawn.
  Canvas& Tela() { return tela_; }
  /// Shows the bitmap as drawn.
  void Aggiorna() { update(); }
  /// The bitmap; a null image until the first drawing.
  const QImage& Bitmap() const { return tela_.Immagine(); }

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  CanvasQt tela_;
};

}  // namespace strevola
