#include "applicazione/finestra.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

// The pictures live in a static library: without an explicit reference the
// linker would drop their registration.
static void RegistraRisorse() { Q_INIT_RESOURCE(strevola); }

namespace strevola {

void ImpostaSfondo(QWidget& widget, QColor colore) {
  QPalette tavolozza = widget.palette();
  tavolozza.setColor(QPalette::Window, colore);
  widget.setPalette(tavolozza);
  widget.setAutoFillBackground(true);
}

void PreparaFinestra(QWidget& finestra, const QString& titolo, QSize cliente, QColor sfondo) {
  finestra.setWindowTitle(titolo);
  finestra.resize(cliente);
  ImpostaSfondo(finestra, sfondo);
  if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
    const QRect area = schermo->availableGeometry();
    finestra.move(area.center() - QPoint(cliente.width() / 2, cliente.height() / 2));
  }
}

void InizializzaRisorse() {
  static const bool fatto = (RegistraRisorse(), true);
  (void)fatto;
}

}  // namespace strevola
