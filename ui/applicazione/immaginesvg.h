// A picture drawn from an SVG resource; as a command it takes clicks, shows
// a hand cursor and can glow while the pointer is over it.
#pragma once

#include <QColor>
#include <QSvgRenderer>
#include <QWidget>

class QGraphicsDropShadowEffect;

namespace strevola {

class ImmagineSvg : public QWidget {
  Q_OBJECT
 public:
  enum class Adatta { Stira, Proporzioni };

  ImmagineSvg(const QString& risorsa, QWidget* genitore, Adatta modo = Adatta::Stira);

  /// Hand cursor; a left click inside emits Clic().
  void RendiComando();
  /// A glow of this colour around the drawing, on only while the pointer is over it.
  void ImpostaBagliore(QColor colore);
  /// The glow effect, null when none was set.
  QGraphicsDropShadowEffect* Bagliore() const { return bagliore_; }
  bool Valida() const { return Disegno().isValid(); }
  /// The drawing's own size, as the resource declares it.
  QSize DimensioneRisorsa() const { return Disegno().defaultSize(); }

 signals:
  void Clic();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void enterEvent(QEnterEvent* evento) override;
  void leaveEvent(QEvent* evento) override;

 private:
  QSvgRenderer& Disegno() const;

  QString risorsa_;
  mutable QSvgRenderer disegno_;
  mutable bool caricato_ = false;
  Adatta modo_;
  bool comando_ = false;
  bool premuto_ = false;
  QGraphicsDropShadowEffect* bagliore_ = nullptr;
};

}  // namespace strevola
