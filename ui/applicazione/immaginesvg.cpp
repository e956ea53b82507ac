#include "applicazione/immaginesvg.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>

#include "applicazione/finestra.h"

namespace strevola {

ImmagineSvg::ImmagineSvg(const QString& risorsa, QWidget* genitore, Adatta modo)
    : QWidget(genitore), risorsa_(risorsa), modo_(modo) {
  InizializzaRisorse();
}

// Parsed on first need: three of the four windows start hidden, and their
// pictures need not cost anything until they are shown.
QSvgRenderer& ImmagineSvg::Disegno() const {
  if (!caricato_) {
    caricato_ = true;
    disegno_.load(risorsa_);
    disegno_.setAspectRatioMode(modo_ == Adatta::Proporzioni ? Qt::KeepAspectRatio
                                                             : Qt::IgnoreAspectRatio);
  }
  return disegno_;
}

void ImmagineSvg::RendiComando() {
  comando_ = true;
  setCursor(Qt::PointingHandCursor);
}

void ImmagineSvg::ImpostaBagliore(QColor colore) {
  // A shadow without offset reads as a halo around the white line art.
  bagliore_ = new QGraphicsDropShadowEffect(this);
  bagliore_->setOffset(0, 0);
  bagliore_->setBlurRadius(16);
  bagliore_->setColor(colore);
  bagliore_->setEnabled(false);
  setGraphicsEffect(bagliore_);
}

void ImmagineSvg::paintEvent(QPaintEvent*) {
  QPainter pittore(this);
  Disegno().render(&pittore, rect());
}

void ImmagineSvg::mousePressEvent(QMouseEvent* evento) {
  premuto_ = comando_ && evento->button() == Qt::LeftButton;
  QWidget::mousePressEvent(evento);
}

void ImmagineSvg::mouseReleaseEvent(QMouseEvent* evento) {
  const bool clic = premuto_ && evento->button() == Qt::LeftButton &&
                    rect().contains(evento->position().toPoint());
  premuto_ = false;
  if (clic) emit Clic();
}

void ImmagineSvg::enterEvent(QEnterEvent* evento) {
  if (bagliore_) bagliore_->setEnabled(true);
  QWidget::enterEvent(evento);
}

void ImmagineSvg::leaveEvent(QEvent* evento) {
  if (bagliore_) bagliore_->setEnabled(false);
  QWidget::leaveEvent(evento);
}

}  // namespace strevola
