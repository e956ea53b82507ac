// One chart of the analysis window, on Qt Charts: a bottom axis and two
// value axes with Italian titles and units, lines that break where a sweep
// has no value, marks and bands, a tooltip with the figures of the point
// under the mouse, and export as PNG or SVG.
#pragma once

#include <QChartView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

class QCategoryAxis;
class QAbstractSeries;
class QAreaSeries;
class QGraphicsSimpleTextItem;
class QLineSeries;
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

  /// `punti` as runs of the points `valido` accepts, each made by `punto`:
  /// the line breaks over the points it refuses.
  template <typename Elenco, typename Valido, typename FaPunto>
  static Tratti Spezza(const Elenco& punti, Valido valido, FaPunto punto) {
    Tratti tratti(1);
    for (const auto& p : punti) {
      if (!valido(p)) {
        if (!tratti.back().empty()) tratti.emplace_back();
        continue;
      }
      tratti.back().push_back(punto(p));
    }
    return tratti;
  }
  /// Runs of consecutive points that `dentro` accepts, as bands from half a
  /// `passo` before the first run's `x` to half a `passo` after its last,
  /// cut to the bottom axis's range `xDa`–`xA`.
  template <typename Elenco, typename Dentro, typename Ascissa>
  static std::vector<std::pair<double, double>> Bande(const Elenco& punti, Dentro dentro, Ascissa x,
                                                      double passo, double xDa, double xA) {
    std::vector<std::pair<double, double>> bande;
    bool aperta = false;
    for (const auto& p : punti) {
      if (!dentro(p)) {
        aperta = false;
        continue;
      }
      if (!aperta) bande.emplace_back(x(p) - passo / 2, x(p) + passo / 2);
      bande.back().second = x(p) + passo / 2;
      aperta = true;
    }
    for (auto& [inizio, fine] : bande) {
      inizio = std::max(inizio, xDa);
      fine = std::min(fine, xA);
    }
    return bande;
  }
  /// The top of the left axis for `tratti`: 10 % above the highest point,
  /// at least `minimo`. Points above `tetto` are left for the plot area to
  /// clip, so that the rest of the curve keeps its shape.
  static double Cima(const std::vector<const Tratti*>& tratti, double tetto, double minimo);
  /// The top of the right axis, a degree of saturation: the highest point
  /// up to `xFino` on the bottom axis, from 1.2 to 2.
  static double CimaDestra(const Tratti& tratti,
                           double xFino = std::numeric_limits<double>::infinity());

  /// The left axis is a delay in seconds: beside it a scale of the levels
  /// of service, A to F, marks their thresholds. `formatoX` is the bottom
  /// axis's label format ("%.2f").
  GraficoAnalisi(const QString& titoloX, const char* formatoX, const QString& titoloY,
                 const QString& titoloY2, QWidget* genitore = nullptr);

  // Lines, marks and bands are made once and then given new values, which
  // keeps a redraw after an edit well within a frame. The order they are
  // made in is the order they are drawn in.

  /// A line on the left axis, or on the right one with `destra`; one legend
  /// entry, which a `facoltativa` line shows only while it has points.
  int AggiungiLinea(const QString& nome, const QPen& penna, bool destra = false,
                    bool facoltativa = false);
  void ImpostaLinea(int linea, const Tratti& tratti);
  /// One marked point on the left axis; hidden, legend entry included, when `punto` is empty.
  int AggiungiPunto(const QColor& colore);
  void ImpostaPunto(int punto, const QString& nome, const std::optional<Punto>& valore);
  /// A vertical line across the left axis's range; hidden when `x` is empty.
  int AggiungiVerticale(const QPen& penna);
  void ImpostaVerticale(int verticale, const QString& nome, std::optional<double> x);
  /// Shaded bands across the left axis's full height, from .first to .second
  /// on the bottom axis; hidden when there are none.
  int AggiungiBande(const QString& nome, const QColor& colore);
  void ImpostaBande(int bande, const std::vector<std::pair<double, double>>& intervalli);
  /// Ranges of the three axes; `arrotondaX` widens the bottom one to round ticks.
  void ImpostaIntervalli(double xDa, double xA, double yA, double y2A, bool arrotondaX = false);
  /// A line of text at the top left of the plot area; empty hides it.
  void ImpostaNota(const QString& testo);
  QString Nota() const;

  /// The tooltip of the point of `serie` nearest to `vicino` (x first, then y).
  QString Suggerimento(const QXYSeries* serie, QPointF vicino) const;

  /// The chart as image bytes for print, SVG when `svg`, otherwise PNG: on
  /// a light background, `titolo` above it.
  QByteArray Immagine(bool svg, const QString& titolo);

 private:
  struct Linea {
    QString nome;
    QPen penna;
    bool destra = false;
    bool facoltativa = false;
    std::vector<QLineSeries*> tratti;
  };

  void Suggerisci(const QXYSeries* serie, QPointF punto, bool sopra);
  void Collega(QAbstractSeries* serie, bool destra);
  void MostraSerie(QAbstractSeries* serie, bool visibile, bool inLegenda);
  void NuovoTratto(Linea& linea);
  void PosizionaNota();
  /// The window's dark colours, or with `chiari` the light ones of print.
  void ImpostaColori(bool chiari);
  QByteArray Disegno(bool svg);

  std::vector<Linea> linee_;
  std::vector<QXYSeries*> serie_;  // marks and vertical lines, by their number
  std::vector<std::pair<int, QPen>> verticali_;  // vertical lines and their pens on screen
  std::vector<QAreaSeries*> bande_;

  QValueAxis* asseX_ = nullptr;
  QValueAxis* asseY_ = nullptr;
  QValueAxis* asseY2_ = nullptr;
  QCategoryAxis* asseLoS_ = nullptr;
  QGraphicsSimpleTextItem* nota_ = nullptr;
  QHash<const QXYSeries*, QStringList> suggerimenti_;
};

}  // namespace strevola
