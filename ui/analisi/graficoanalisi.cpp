#include "analisi/graficoanalisi.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace strevola {
namespace {

// The window's dark colours, and the light ones of a chart exported for print.
struct Colori {
  QColor sfondo, griglia, testo, nota;
};
constexpr Colori Scuri{
    {0x23, 0x23, 0x23}, {0x44, 0x44, 0x44}, {0xE8, 0xE8, 0xE8}, {0xFF, 0x9E, 0x80}};
constexpr Colori Chiari{
    {0xFF, 0xFF, 0xFF}, {0xD0, 0xD0, 0xD0}, {0x20, 0x20, 0x20}, {0xC6, 0x28, 0x28}};
constexpr QColor Testo = Scuri.testo;

// The upper thresholds of the levels of service A to E, in seconds.
constexpr std::pair<double, const char*> SoglieLoS[] = {
    {10, "A"}, {20, "B"}, {35, "C"}, {55, "D"}, {80, "E"}};

QValueAxis* NuovoAsse(const QString& titolo, const char* formato) {
  auto* asse = new QValueAxis;
  asse->setTitleText(titolo);
  asse->setLabelFormat(QString::fromLatin1(formato));
  asse->setMinorGridLineVisible(false);
  QFont carattere = asse->titleFont();
  carattere.setPointSizeF(9);
  asse->setTitleFont(carattere);
  return asse;
}

}  // namespace

GraficoAnalisi::GraficoAnalisi(const QString& titoloX, const char* formatoX, const QString& titoloY,
                               const QString& titoloY2, QWidget* genitore)
    : QChartView(genitore) {
  auto* grafico = new QChart;
  grafico->setBackgroundRoundness(0);
  grafico->setMargins(QMargins(4, 4, 4, 4));
  grafico->legend()->setAlignment(Qt::AlignBottom);
  // Redrawn whole after each edit: no animation to wait for.
  grafico->setAnimationOptions(QChart::NoAnimation);
  asseX_ = NuovoAsse(titoloX, formatoX);
  asseY_ = NuovoAsse(titoloY, "%.0f");
  asseY2_ = NuovoAsse(titoloY2, "%.1f");
  // One grid: the delay's thresholds of the levels of service, and the
  // bottom axis's ticks.
  asseY_->setGridLineVisible(false);
  asseY2_->setGridLineVisible(false);
  asseLoS_ = new QCategoryAxis;
  asseLoS_->setTitleText(QStringLiteral("LoS"));
  asseLoS_->setTitleFont(asseY_->titleFont());
  asseLoS_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
  grafico->addAxis(asseX_, Qt::AlignBottom);
  grafico->addAxis(asseLoS_, Qt::AlignLeft);
  grafico->addAxis(asseY_, Qt::AlignLeft);
  grafico->addAxis(asseY2_, Qt::AlignRight);
  setChart(grafico);
  setRenderHint(QPainter::Antialiasing);
  nota_ = new QGraphicsSimpleTextItem(grafico);
  nota_->setZValue(10);
  ImpostaColori(false);
  connect(grafico, &QChart::plotAreaChanged, this, [this] { PosizionaNota(); });
}

void GraficoAnalisi::ImpostaColori(bool chiari) {
  const Colori& c = chiari ? Chiari : Scuri;
  // The view's margin around the chart: the window's own colour on screen.
  setBackgroundBrush(chiari ? QBrush(c.sfondo) : QBrush());
  chart()->setBackgroundBrush(c.sfondo);
  chart()->legend()->setLabelColor(c.testo);
  chart()->setTitleBrush(c.testo);
  for (QAbstractAxis* asse :
       {static_cast<QAbstractAxis*>(asseX_), static_cast<QAbstractAxis*>(asseY_),
        static_cast<QAbstractAxis*>(asseY2_), static_cast<QAbstractAxis*>(asseLoS_)}) {
    asse->setTitleBrush(c.testo);
    asse->setLabelsBrush(c.testo);
    asse->setGridLineColor(c.griglia);
    asse->setLinePenColor(c.griglia);
  }
  nota_->setBrush(c.nota);
  for (QXYSeries* serie : serie_)
    if (auto* punto = qobject_cast<QScatterSeries*>(serie)) punto->setBorderColor(c.testo);
  // A vertical line drawn in the text's colour on screen (white) would vanish
  // on the white of print: it takes the light text's colour there.
  for (const auto& [indice, penna] : verticali_) {
    QPen p = penna;
    if (chiari) p.setColor(c.testo);
    serie_[static_cast<size_t>(indice)]->setPen(p);
  }
}

void GraficoAnalisi::Collega(QAbstractSeries* serie, bool destra) {
  chart()->addSeries(serie);
  serie->attachAxis(asseX_);
  serie->attachAxis(destra ? asseY2_ : asseY_);
  if (auto* xy = qobject_cast<QXYSeries*>(serie))
    connect(xy, &QXYSeries::hovered, this,
            [this, xy](const QPointF& punto, bool sopra) { Suggerisci(xy, punto, sopra); });
}

void GraficoAnalisi::MostraSerie(QAbstractSeries* serie, bool visibile, bool inLegenda) {
  serie->setVisible(visibile);
  for (QLegendMarker* m : chart()->legend()->markers(serie)) m->setVisible(visibile && inLegenda);
}

int GraficoAnalisi::AggiungiLinea(const QString& nome, const QPen& penna, bool destra,
                                  bool facoltativa) {
  linee_.push_back({nome, penna, destra, facoltativa, {}});
  ImpostaLinea(static_cast<int>(linee_.size()) - 1, {});
  return static_cast<int>(linee_.size()) - 1;
}

void GraficoAnalisi::NuovoTratto(Linea& linea) {
  auto* serie = new QLineSeries;
  serie->setName(linea.nome);
  serie->setPen(linea.penna);
  serie->setPointsVisible(true);
  Collega(serie, linea.destra);
  // A stroke of the line itself, dashes included: two lines of one colour
  // then differ in the legend as they do in the plot.
  for (QLegendMarker* m : chart()->legend()->markers(serie))
    m->setShape(QLegend::MarkerShapeFromSeries);
  linea.tratti.push_back(serie);
}

void GraficoAnalisi::ImpostaLinea(int indice, const Tratti& tratti) {
  Linea& linea = linee_[static_cast<size_t>(indice)];
  size_t usati = 0;
  for (const std::vector<Punto>& tratto : tratti) {
    if (tratto.empty()) continue;
    if (usati == linea.tratti.size()) NuovoTratto(linea);
    QLineSeries* serie = linea.tratti[usati];
    QList<QPointF> punti;
    QStringList suggerimenti;
    for (const Punto& p : tratto) {
      punti << p.valore;
      suggerimenti << p.suggerimento;
    }
    serie->replace(punti);
    suggerimenti_.insert(serie, suggerimenti);
    // One legend entry however many times the line breaks.
    MostraSerie(serie, true, usati == 0);
    ++usati;
  }
  if (linea.tratti.empty()) NuovoTratto(linea);
  for (size_t t = usati; t < linea.tratti.size(); ++t) {
    linea.tratti[t]->clear();
    suggerimenti_.remove(linea.tratti[t]);
    // An empty line keeps its legend entry, so the legend does not jump;
    // one that most networks never fill leaves the legend as it was.
    const bool resta = t == 0 && !linea.facoltativa;
    MostraSerie(linea.tratti[t], resta, resta);
  }
}

int GraficoAnalisi::AggiungiPunto(const QColor& colore) {
  auto* serie = new QScatterSeries;
  serie->setColor(colore);
  serie->setBorderColor(Testo);
  serie->setMarkerSize(13);
  Collega(serie, false);
  MostraSerie(serie, false, false);
  serie_.push_back(serie);
  return static_cast<int>(serie_.size()) - 1;
}

void GraficoAnalisi::ImpostaPunto(int indice, const QString& nome,
                                  const std::optional<Punto>& valore) {
  QXYSeries* serie = serie_[static_cast<size_t>(indice)];
  serie->setName(nome);
  if (valore) {
    serie->replace(QList<QPointF>{valore->valore});
    suggerimenti_.insert(serie, {valore->suggerimento});
  } else {
    serie->clear();
    suggerimenti_.remove(serie);
  }
  MostraSerie(serie, valore.has_value(), true);
}

int GraficoAnalisi::AggiungiVerticale(const QPen& penna) {
  auto* serie = new QLineSeries;
  serie->setPen(penna);
  Collega(serie, false);
  MostraSerie(serie, false, false);
  serie_.push_back(serie);
  const int indice = static_cast<int>(serie_.size()) - 1;
  verticali_.emplace_back(indice, penna);
  return indice;
}

void GraficoAnalisi::ImpostaVerticale(int indice, const QString& nome, std::optional<double> x) {
  QXYSeries* serie = serie_[static_cast<size_t>(indice)];
  serie->setName(nome);
  if (x)
    serie->replace(QList<QPointF>{{*x, asseY_->min()}, {*x, asseY_->max()}});
  else
    serie->clear();
  MostraSerie(serie, x.has_value(), true);
}

int GraficoAnalisi::AggiungiBande(const QString& nome, const QColor& colore) {
  auto* banda = new QAreaSeries(new QLineSeries, new QLineSeries);
  banda->setName(nome);
  banda->setColor(colore);
  banda->setBorderColor(Qt::transparent);
  Collega(banda, false);
  MostraSerie(banda, false, false);
  bande_.push_back(banda);
  return static_cast<int>(bande_.size()) - 1;
}

void GraficoAnalisi::ImpostaBande(int indice,
                                  const std::vector<std::pair<double, double>>& intervalli) {
  // One area for all the bands: its upper edge drops to the floor between them.
  QAreaSeries* banda = bande_[static_cast<size_t>(indice)];
  const double basso = asseY_->min(), alto = asseY_->max();
  QList<QPointF> sopra, sotto;
  for (const auto& [da, a] : intervalli) {
    sopra << QPointF(da, basso) << QPointF(da, alto) << QPointF(a, alto) << QPointF(a, basso);
    sotto << QPointF(da, basso) << QPointF(da, basso) << QPointF(a, basso) << QPointF(a, basso);
  }
  banda->upperSeries()->replace(sopra);
  banda->lowerSeries()->replace(sotto);
  MostraSerie(banda, !intervalli.empty(), true);
}

void GraficoAnalisi::ImpostaIntervalli(double xDa, double xA, double yA, double y2A,
                                       bool arrotondaX) {
  asseX_->setRange(xDa, xA);
  if (arrotondaX) asseX_->applyNiceNumbers();
  asseY_->setRange(0, yA);
  asseY2_->setRange(0, y2A);
  asseY_->applyNiceNumbers();
  asseY2_->applyNiceNumbers();
  for (const QString& etichetta : asseLoS_->categoriesLabels()) asseLoS_->remove(etichetta);
  const double massimo = asseY_->max();
  for (const auto& [soglia, lettera] : SoglieLoS) {
    asseLoS_->append(QString::fromLatin1(lettera), std::min(soglia, massimo));
    if (soglia >= massimo) break;
  }
  if (massimo > SoglieLoS[std::size(SoglieLoS) - 1].first)
    asseLoS_->append(QStringLiteral("F"), massimo);
  asseLoS_->setRange(0, massimo);
}

double GraficoAnalisi::Cima(const std::vector<const Tratti*>& tratti, double tetto, double minimo) {
  double massimo = minimo;
  for (const Tratti* t : tratti)
    for (const auto& tratto : *t)
      for (const Punto& p : tratto)
        if (p.valore.y() <= tetto) massimo = std::max(massimo, p.valore.y());
  return std::min(massimo * 1.1, std::max(tetto, minimo));
}

double GraficoAnalisi::CimaDestra(const Tratti& tratti, double xFino) {
  double cima = 1.2;
  for (const auto& tratto : tratti)
    for (const Punto& p : tratto)
      if (p.valore.x() <= xFino) cima = std::max(cima, std::min(p.valore.y(), 2.0));
  return cima;
}

void GraficoAnalisi::ImpostaNota(const QString& testo) {
  nota_->setText(testo);
  nota_->setVisible(!testo.isEmpty());
  PosizionaNota();
}

QString GraficoAnalisi::Nota() const { return nota_->isVisible() ? nota_->text() : QString(); }

void GraficoAnalisi::PosizionaNota() {
  nota_->setPos(chart()->plotArea().topLeft() + QPointF(8, 4));
}

QString GraficoAnalisi::Suggerimento(const QXYSeries* serie, QPointF vicino) const {
  const auto trovato = suggerimenti_.constFind(serie);
  if (trovato == suggerimenti_.cend()) return {};
  // Nearest in screen terms: the axes have very different scales.
  const QPointF mouse = chart()->mapToPosition(vicino, const_cast<QXYSeries*>(serie));
  qsizetype migliore = -1;
  double distanza = std::numeric_limits<double>::infinity();
  for (qsizetype i = 0; i < serie->count() && i < trovato->size(); ++i) {
    const QPointF p = chart()->mapToPosition(serie->at(i), const_cast<QXYSeries*>(serie));
    const double d = std::hypot(p.x() - mouse.x(), p.y() - mouse.y());
    if (d < distanza) {
      distanza = d;
      migliore = i;
    }
  }
  return migliore < 0 ? QString() : trovato->at(migliore);
}

void GraficoAnalisi::Suggerisci(const QXYSeries* serie, QPointF punto, bool sopra) {
  if (!sopra) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(QCursor::pos(), Suggerimento(serie, punto), this);
}

QByteArray GraficoAnalisi::Immagine(bool svg, const QString& titolo) {
  // For print: light, with a title; the window keeps its own look after.
  ImpostaColori(true);
  chart()->setTitle(titolo);
  chart()->layout()->activate();
  const QByteArray byte = Disegno(svg);
  chart()->setTitle(QString());
  ImpostaColori(false);
  chart()->layout()->activate();
  return byte;
}

QByteArray GraficoAnalisi::Disegno(bool svg) {
  QByteArray byte;
  QBuffer buffer(&byte);
  buffer.open(QIODevice::WriteOnly);
  if (svg) {
    QSvgGenerator generatore;
    generatore.setOutputDevice(&buffer);
    generatore.setSize(size());
    generatore.setViewBox(rect());
    generatore.setTitle(chart()->title());
    QPainter pittore(&generatore);
    render(&pittore);
  } else {
    grab().save(&buffer, "PNG");
  }
  return byte;
}

}  // namespace strevola
