#include "applicazione/finestra.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

// The pictures live in a static library: without an explicit reference the
// linker would drop their registration.
static void RegistraRisorse() { Q_INIT_RESOURCE(strevola); }

namespace strevola {

QString Testo(std::string_view testo) {
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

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

void PortaAvanti(QWidget& finestra) {
  finestra.show();
  finestra.raise();
  finestra.activateWindow();
}

QLabel* NuovaEtichetta(QWidget* genitore, const QString& nome, const QString& testo, QRect area,
                       Qt::Alignment allineamento) {
  auto* etichetta = new QLabel(testo, genitore);
  etichetta->setObjectName(nome);
  etichetta->setGeometry(area);
  etichetta->setAlignment(allineamento);
  QPalette tavolozza = etichetta->palette();
  tavolozza.setColor(QPalette::WindowText, Qt::white);
  etichetta->setPalette(tavolozza);
  return etichetta;
}

void InizializzaRisorse() {
  static const bool fatto = (RegistraRisorse(), true);
  (void)fatto;
}

}  // namespace strevola
