#include "applicazione/finestra.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// The pictures live in a static library: without an explicit reference the
// linker would drop their registration.
static void RegistraRisorse() { Q_INIT_RESOURCE(strevola); }

namespace strevola {
namespace {

enum class Storia { Nessuna, Annulla, Ripeti };

Storia TastoDellaStoria(const QKeyEvent* tasto) {
  const auto modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
  if (tasto->key() == Qt::Key_Z && modificatori == Qt::ControlModifier) return Storia::Annulla;
  if ((tasto->key() == Qt::Key_Z && modificatori == (Qt::ControlModifier | Qt::ShiftModifier)) ||
      (tasto->key() == Qt::Key_Y && modificatori == Qt::ControlModifier))
    return Storia::Ripeti;
  return Storia::Nessuna;
}

}  // namespace

bool TastoPerLaStoria(QObject* oggetto, QEvent* evento) {
  if (evento->type() != QEvent::ShortcutOverride) return false;
  const Storia tasto = TastoDellaStoria(static_cast<QKeyEvent*>(evento));
  if (tasto == Storia::Nessuna) return false;
  if (qobject_cast<QLineEdit*>(oggetto)) return true;
  const auto* memo = qobject_cast<QPlainTextEdit*>(oggetto);
  if (!memo) return false;
  const bool delTesto = tasto == Storia::Annulla ? memo->document()->isUndoAvailable()
                                                 : memo->document()->isRedoAvailable();
  return !delTesto;
}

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

QPoint PostoAccanto(const QRect& finestra, const QRect& daTenere, const QRect& schermo) {
  if (!finestra.intersects(daTenere)) return finestra.topLeft();
  const int destra = schermo.right() - daTenere.right();  // room right of daTenere
  const int sinistra = daTenere.left() - schermo.left();  // room left of it
  int x;
  if (destra >= finestra.width())
    x = daTenere.right() + 1;
  else if (sinistra >= finestra.width())
    x = daTenere.left() - finestra.width();
  else if (destra >= sinistra)
    x = std::max(schermo.left(), schermo.right() + 1 - finestra.width());
  else
    x = schermo.left();
  const int y = std::clamp(finestra.top(), schermo.top(),
                           std::max(schermo.top(), schermo.bottom() + 1 - finestra.height()));
  return {x, y};
}

}  // namespace strevola
