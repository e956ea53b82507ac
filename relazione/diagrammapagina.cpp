#include "diagrammapagina.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "stile.h"

namespace strevola::relazione {
namespace {

constexpr qreal AsseMm = 7;
constexpr qreal RigaMm = 8;
constexpr qreal SottoMm = 1;
constexpr qreal BarraSopraMm = 1;
constexpr qreal BarraMm = 4;
constexpr qreal AttesaMm = 1.4;

constexpr QColor ColoreVerde{0x2E, 0x9E, 0x44};
constexpr QColor ColoreGiallo{0xF2, 0xC1, 0x1D};
constexpr QColor ColoreTuttoRosso{0xC6, 0x28, 0x28};
constexpr QColor ColoreAttesa{0xEF, 0x9A, 0x9A};
constexpr QColor ColoreGriglia{0xD5, 0xDB, 0xE1};

// The report's font at `punti` points, sized in the device's units, so that
// the picture reads the same on any device.
QFont Font(qreal punti, qreal mm, bool grassetto = false) {
  QFont f = FontRelazione(punti, grassetto);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(punti / 72.0 * 25.4 * mm))));
  return f;
}

QString Secondi(double s) { return QString::number(std::lround(s)); }

}  // namespace

qreal AltezzaDiagrammaMm(int fasi) { return AsseMm + RigaMm * std::max(fasi, 1) + SottoMm; }

std::vector<BarraDiagramma> BarreFase(const StatoFasatura& stato, int p) {
  const double ciclo = std::max<double>(stato.cicloReale, 0);
  double inizio = 0;
  for (int q = 0; q < p; ++q) inizio += stato.fasi[static_cast<size_t>(q)].durata;
  const Fase& f = stato.fasi[static_cast<size_t>(p)];
  const std::pair<BarraDiagramma::Tipo, double> pezzi[] = {
      {BarraDiagramma::Attesa, inizio},  {BarraDiagramma::Verde, f.verde},
      {BarraDiagramma::Giallo, f.giallo}, {BarraDiagramma::TuttoRosso, f.rosso},
      {BarraDiagramma::Attesa, ciclo}};
  std::vector<BarraDiagramma> barre;
  double t = 0;
  for (size_t i = 0; i < std::size(pezzi); ++i) {
    const auto [tipo, durata] = pezzi[i];
    // A plan whose times overrun the cycle is drawn as far as the cycle goes.
    const double fine = i + 1 == std::size(pezzi) ? ciclo : std::min(t + std::max(durata, 0.0), ciclo);
    if (fine > t) barre.push_back({tipo, t, fine});
    t = std::max(t, fine);
  }
  return barre;
}

int PassoAsse(double ciclo) {
  for (int passo : {5, 10, 20, 30, 60, 120, 300, 600})
    if (ciclo / passo <= 12) return passo;
  return static_cast<int>(std::ceil(ciclo / 12 / 600) * 600);
}

void DisegnaDiagrammaPagina(QPainter& p, const QRectF& area, qreal mm, const StatoFasatura& stato) {
  p.save();
  p.translate(area.topLeft());
  const qreal larghezza = area.width();
  const int fasi = static_cast<int>(stato.fasi.size());
  const QFont etichette = Font(8, mm);

  // The label column is as wide as the longest phase name, within a third
  // of the width; a name still too long is set smaller, then cut.
  qreal colonna = QFontMetricsF(etichette, p.device()).horizontalAdvance(QStringLiteral("Manovre"));
  for (const Fase& f : stato.fasi)
    colonna = std::max(colonna, QFontMetricsF(etichette, p.device())
                                    .horizontalAdvance(QString::fromStdString(f.nomi)));
  colonna = std::clamp(colonna + 4 * mm, 18 * mm, larghezza / 3);
  const qreal inizioAsse = colonna;
  const qreal fineAsse = larghezza - mm;
  const qreal basso = AsseMm * mm + RigaMm * mm * std::max(fasi, 1);

  p.setFont(Font(8, mm, true));
  p.setPen(Inchiostro);
  p.drawText(QRectF(2 * mm, 0, colonna - 2 * mm, AsseMm * mm), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Manovre"));

  for (int k = 0; k < fasi; ++k) {
    // Level with the band's bar, not with the room for the times under it.
    const QRectF riga(2 * mm, AsseMm * mm + k * RigaMm * mm, colonna - 4 * mm,
                      (2 * BarraSopraMm + BarraMm) * mm);
    const QString nome = QString::fromStdString(stato.fasi[static_cast<size_t>(k)].nomi);
    QFont f = etichette;
    for (qreal punti = 8; punti > 5 && QFontMetricsF(f, p.device()).horizontalAdvance(nome) >
                                           riga.width();
         punti -= 0.5)
      f = Font(punti - 0.5, mm);
    p.setFont(f);
    p.drawText(riga, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(f, p.device()).elidedText(nome, Qt::ElideRight, riga.width()));
  }

  const double ciclo = stato.cicloReale;
  if (!(ciclo > 0)) {
    p.setFont(Font(8, mm));
    p.setPen(Grigio);
    p.drawText(QRectF(inizioAsse, AsseMm * mm, fineAsse - inizioAsse, basso - AsseMm * mm),
               Qt::AlignCenter, QStringLiteral("Nessun ciclo: il calcolo non ha dato tempi."));
    p.restore();
    return;
  }
  const qreal perSecondo = (fineAsse - inizioAsse) / ciclo;
  const auto X = [&](double t) { return inizioAsse + t * perSecondo; };

  // The time axis: a tick and a line every step, the cycle's end in bold.
  const int passo = PassoAsse(ciclo);
  p.setFont(Font(7, mm));
  for (int t = 0; t < ciclo - passo * 0.4; t += passo) {
    p.setPen(QPen(ColoreGriglia, 0.2 * mm));
    p.drawLine(QPointF(X(t), AsseMm * mm - mm), QPointF(X(t), basso));
    p.setPen(Grigio);
    p.drawText(QRectF(X(t) - 6 * mm, 0, 12 * mm, AsseMm * mm - mm), Qt::AlignCenter,
               QString::number(t));
  }
  p.setPen(QPen(ColoreGriglia, 0.2 * mm));
  p.drawLine(QPointF(X(ciclo), AsseMm * mm - mm), QPointF(X(ciclo), basso));
  p.setFont(Font(7, mm, true));
  p.setPen(Inchiostro);
  p.drawText(QRectF(X(ciclo) - 14 * mm, 0, 14 * mm + mm, AsseMm * mm - mm),
             Qt::AlignRight | Qt::AlignVCenter, Secondi(ciclo) + QStringLiteral(" s"));

  for (int k = 0; k < fasi; ++k) {
    const qreal alto = AsseMm * mm + k * RigaMm * mm + BarraSopraMm * mm;
    const qreal centro = alto + BarraMm * mm / 2;
    qreal liberoDa = -1e9;  // where the last label written under the bar ends
    for (const BarraDiagramma& b : BarreFase(stato, k)) {
      const QRectF barra =
          b.tipo == BarraDiagramma::Attesa
              ? QRectF(X(b.da), centro - AttesaMm * mm / 2, X(b.a) - X(b.da), AttesaMm * mm)
              : QRectF(X(b.da), alto, X(b.a) - X(b.da), BarraMm * mm);
      const QColor colore = b.tipo == BarraDiagramma::Verde        ? ColoreVerde
                            : b.tipo == BarraDiagramma::Giallo     ? ColoreGiallo
                            : b.tipo == BarraDiagramma::TuttoRosso ? ColoreTuttoRosso
                                                                   : ColoreAttesa;
      p.fillRect(barra, colore);
      if (b.tipo == BarraDiagramma::Attesa) continue;
      // Each green, yellow and all-red says its seconds: inside its bar when
      // it fits, else under it, never over the label before.
      const QString testo = Secondi(b.a - b.da);
      const QFont f = Font(7, mm, b.tipo == BarraDiagramma::Verde);
      const qreal serve = QFontMetricsF(f, p.device()).horizontalAdvance(testo) + mm;
      p.setFont(f);
      if (serve <= barra.width()) {
        p.setPen(b.tipo == BarraDiagramma::Giallo ? Inchiostro : QColor(Qt::white));
        p.drawText(barra, Qt::AlignCenter, testo);
      } else {
        const qreal x = std::max(barra.center().x() - serve / 2, liberoDa);
        p.setFont(Font(6, mm));
        p.setPen(b.tipo == BarraDiagramma::Giallo ? QColor(0x8A, 0x6D, 0x00) : ColoreTuttoRosso);
        p.drawText(QRectF(x, alto + BarraMm * mm, serve, (RigaMm - BarraMm - BarraSopraMm) * mm),
                   Qt::AlignCenter, testo);
        liberoDa = x + serve;
      }
    }
  }
  p.setPen(QPen(Bordo, 0.25 * mm));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0, AsseMm * mm - mm, larghezza, basso - AsseMm * mm + mm));
  p.drawLine(QPointF(inizioAsse, AsseMm * mm - mm), QPointF(inizioAsse, basso));
  p.restore();
}

}  // namespace strevola::relazione
