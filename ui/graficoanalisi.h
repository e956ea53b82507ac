// One chart of the analysis window, on Qt Charts: a bottom axis and two
// value axes with Italian titles and units, lines that break where a sweep
// has no value, marks and bands, a tooltip with the figures of the point
// under the mouse, and export as PNG or SVG.
#pragma once

#include <QChartView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QValueAxis;
class QXYSeries;

namespace strevola {

class GraficoAnalisi : public QChartView {
  Q_OBJECT
 public:
  /// A point of a line and what its tooltip says.
  struct Punto {
    QPointF valore;
    QString suggerimento;
  };
  /// Runs of consecutive points; the line breaks between runs.
  using Tratti = std::vector<std::vector<Punto>>;

  /// The left axis is a delay in seconds: beside it a scale of the levels
  /// of service, A to F, marks their thresholds. `formatoX` is the bottom
  /// axis's label format ("%.2f").
  GraficoAnalisi(const QString& titoloX, const char* formatoX, const QString& titoloY,
                 const QString& titoloY2, QWidget* genitore = nullptr);

  /// Removes every line, mark and band, and the note.
  void Svuota();
  /// A line on the left axis, or on the right one with `destra`; one legend entry.
  void AggiungiLinea(const QString& nome, const Tratti& tratti, const QPen& penna,
                     bool destra = false);
  /// One marked point on the left axis.
  void AggiungiPunto(const QString& nome, const Punto& punto, const QColor& colore);
  /// A vertical line across the left axis's range at `x`.
  void AggiungiVerticale(const QString& nome, double x, const QPen& penna);
  /// A shaded band from `da` to `a` on the bottom axis, the left axis's full height.
  void AggiungiBanda(const QString& nome, double da, double a, const QColor& colore);
  /// Ranges of the three axes; `arrotondaX` widens the bottom one to round ticks.
  void ImpostaIntervalli(double xDa, double xA, double yA, double y2A, bool arrotondaX = false);
  /// A line of text at the top left of the plot area; empty hides it.
  void ImpostaNota(const QString& testo);
  QString Nota() const;

  /// The tooltip of the point of `serie` nearest to `vicino` (x first, then y).
  QString Suggerimento(const QXYSeries* serie, QPointF vicino) const;

  /// The chart as image bytes: SVG when `svg`, otherwise PNG.
  QByteArray Immagine(bool svg);

 private:
  void Suggerisci(const QXYSeries* serie, QPointF punto, bool sopra);
  void Collega(QXYSeries* serie, bool destra, const QStringList& suggerimenti, bool inLegenda);
  void PosizionaNota();

  QValueAxis* asseX_ = nullptr;
  QValueAxis* asseY_ = nullptr;
  QValueAxis* asseY2_ = nullptr;
  QCategoryAxis* asseLoS_ = nullptr;
  QGraphicsSimpleTextItem* nota_ = nullptr;
  QHash<const QXYSeries*, QStringList> suggerimenti_;
};

}  // namespace strevola
