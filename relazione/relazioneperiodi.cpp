#include "relazioneperiodi.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "modello/numeri.h"
#include "stile.h"

namespace strevola::relazione {
namespace {

std::string Unite(const std::vector<int32_t>& verdi) {
  std::string testo;
  for (int32_t v : verdi) testo += (testo.empty() ? "" : " / ") + FormattaIntero(v);
  return testo;
}

std::string Fascia(const std::string& da, const std::string& a) {
  return da.empty() && a.empty() ? std::string() : da + "–" + a;
}

// Mean delay and largest x of a period under its project and its existing
// plan; NAN where there is none.
struct Barre {
  std::string periodo;
  std::array<double, 2> ritardo = {NAN, NAN};
  std::array<double, 2> x = {NAN, NAN};
};

std::vector<Barre> BarreDelConfronto(const ConfrontoPeriodi& c) {
  std::vector<Barre> barre;
  for (const RigaConfrontoPeriodi& r : c.righe) {
    if (barre.empty() || barre.back().periodo != r.periodo) barre.push_back({r.periodo});
    if (!r.Valutata()) continue;
    const size_t i = r.piano == PianoDellaRiga::Progetto ? 0 : 1;
    barre.back().ritardo[i] = r.ritardoMedio;
    barre.back().x[i] = r.xMassimo;
  }
  return barre;
}

double Massimo(const std::vector<Barre>& barre, std::array<double, 2> Barre::*serie, double minimo) {
  double m = minimo;
  for (const Barre& b : barre)
    for (int i = 0; i < 2; ++i)
      if (std::isfinite((b.*serie)[i])) m = std::max(m, (b.*serie)[i]);
  return m;
}

// A round top for an axis: 1, 2 or 5 times a power of ten.
double Tetto(double valore) {
  const double potenza = std::pow(10.0, std::floor(std::log10(valore)));
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * potenza >= valore) return f * potenza;
  return 10 * potenza;
}

const QColor Progetto{0x1F, 0x3A, 0x5F};
const QColor StatoDiFatto{0xC0, 0x7A, 0x2B};

// One panel: a bar pair per period on a scale from 0 to its top.
void Pannello(QPainter& p, const QRectF& area, const std::vector<Barre>& barre,
              std::array<double, 2> Barre::*serie, const QString& titolo, double minimo, int decimali,
              double soglia) {
  const qreal u = area.height() / 40;
  QFont font = FontRelazione(10);
  font.setPixelSize(static_cast<int>(u * 1.6));
  p.setFont(font);
  p.setPen(Inchiostro);
  p.drawText(QRectF(area.left(), area.top(), area.width(), 3 * u), Qt::AlignLeft | Qt::AlignVCenter,
             titolo);
  const QRectF grafico(area.left() + 7 * u, area.top() + 4 * u, area.width() - 8 * u,
                       area.height() - 9 * u);
  const double tetto = Tetto(Massimo(barre, serie, minimo));
  p.setPen(QPen(Bordo, u * 0.1));
  for (int k = 0; k <= 4; ++k) {
    const qreal y = grafico.bottom() - grafico.height() * k / 4;
    p.drawLine(QPointF(grafico.left(), y), QPointF(grafico.right(), y));
    p.setPen(Grigio);
    p.drawText(QRectF(area.left(), y - u, 6.5 * u, 2 * u), Qt::AlignRight | Qt::AlignVCenter,
               Q(Formatta(tetto * k / 4, decimali)));
    p.setPen(QPen(Bordo, u * 0.1));
  }
  if (soglia > 0 && soglia <= tetto) {
    const qreal y = grafico.bottom() - grafico.height() * soglia / tetto;
    p.setPen(QPen(Qt::red, u * 0.15, Qt::DashLine));
    p.drawLine(QPointF(grafico.left(), y), QPointF(grafico.right(), y));
  }
  const qreal passo = grafico.width() / static_cast<qreal>(std::max<size_t>(barre.size(), 1));
  for (size_t i = 0; i < barre.size(); ++i) {
    const qreal x0 = grafico.left() + passo * static_cast<qreal>(i);
    const qreal larghezza = passo * 0.32;
    for (int s = 0; s < 2; ++s) {
      const double v = (barre[i].*serie)[s];
      if (!std::isfinite(v)) continue;
      const qreal altezza = grafico.height() * std::min(v, tetto) / tetto;
      const QRectF barra(x0 + passo * 0.16 + larghezza * s, grafico.bottom() - altezza, larghezza,
                         altezza);
      p.fillRect(barra, s == 0 ? Progetto : StatoDiFatto);
      p.setPen(Inchiostro);
      p.drawText(QRectF(barra.left() - larghezza, barra.top() - 2 * u, 3 * larghezza, 2 * u),
                 Qt::AlignCenter, Q(Formatta(v, decimali)));
    }
    p.setPen(Inchiostro);
    p.drawText(QRectF(x0, grafico.bottom() + 0.5 * u, passo, 2.5 * u), Qt::AlignCenter,
               Q(barre[i].periodo));
  }
}

}  // namespace

Tabella TabellaConfrontoPeriodi(const ConfrontoPeriodi& confronto) {
  Tabella t{.colonne = {{"Periodo", Allinea::Sinistra, 1.5},
                        {"Fascia", Allinea::Centro, 1.5},
                        {"Piano", Allinea::Sinistra, 1.3},
                        {"Ciclo [s]", Allinea::Destra, 0.8},
                        {"Verdi [s]", Allinea::Centro, 1.3},
                        {"Y", Allinea::Destra, 0.7},
                        {"x max", Allinea::Destra, 0.7},
                        {"Gruppo", Allinea::Centro, 0.9},
                        {"Ritardo [s]", Allinea::Destra, 0.9},
                        {"LoS", Allinea::Centro, 0.6},
                        {"Coda 95° / accumulo [m]", Allinea::Centro, 1.4},
                        {"Rilievi", Allinea::Sinistra, 1.0}}};
  for (const RigaConfrontoPeriodi& r : confronto.righe) {
    std::vector<std::string> riga = {r.periodo, Fascia(r.da, r.a),
                                     std::string(NomePianoDellaRiga(r.piano))};
    if (!r.Valutata()) {
      riga.push_back(r.errore);
      riga.resize(t.colonne.size());
      t.righe.push_back(std::move(riga));
      continue;
    }
    std::string coda = std::isfinite(r.coda95MassimaM) ? Formatta(r.coda95MassimaM, 1) : "";
    if (!coda.empty())
      coda += std::isfinite(r.accumuloCoda) ? " / " + Formatta(r.accumuloCoda, 1) : " / –";
    std::string rilievi;
    for (const std::string& codice : r.rilievi) rilievi += (rilievi.empty() ? "" : " ") + codice;
    riga.insert(riga.end(),
                {FormattaIntero(r.ciclo), Unite(r.verdi), Formatta(r.Y, 3),
                 r.gruppoXMassimo.empty() ? "" : Formatta(r.xMassimo, 3), r.gruppoXMassimo,
                 Formatta(r.ritardoMedio, 1), std::string(r.LoSMedio), coda, rilievi});
    t.righe.push_back(std::move(riga));
  }
  return t;
}

Tabella TabellaOrario(const ConfrontoPeriodi& confronto) {
  Tabella t{.colonne = {{"Fascia", Allinea::Centro, 1.2},
                        {"Periodo", Allinea::Sinistra, 1.5},
                        {"Piano", Allinea::Sinistra, 1.5},
                        {"Ciclo [s]", Allinea::Destra, 0.8},
                        {"Fase", Allinea::Sinistra, 1.5},
                        {"Verde [s]", Allinea::Destra, 0.8},
                        {"Giallo [s]", Allinea::Destra, 0.8},
                        {"Tutto rosso [s]", Allinea::Destra, 0.9}}};
  for (const RigaOrario& r : OrarioDeiPiani(confronto))
    t.righe.push_back({Fascia(r.da, r.a), r.periodo, r.piano, FormattaIntero(r.ciclo), r.fase,
                       FormattaIntero(r.verde), FormattaIntero(r.giallo),
                       FormattaIntero(r.tuttoRosso)});
  return t;
}

QImage GraficoPeriodi(const ConfrontoPeriodi& confronto, QSize dimensioni) {
  QImage immagine(dimensioni, QImage::Format_RGB32);
  immagine.fill(Qt::white);
  QPainter p(&immagine);
  p.setRenderHint(QPainter::Antialiasing);
  const std::vector<Barre> barre = BarreDelConfronto(confronto);
  const qreal w = dimensioni.width(), h = dimensioni.height();
  const qreal legenda = h * 0.08;
  Pannello(p, QRectF(0, 0, w / 2 - w * 0.01, h - legenda), barre, &Barre::ritardo,
           QStringLiteral("Ritardo medio [s]"), 10, 1, 0);
  Pannello(p, QRectF(w / 2 + w * 0.01, 0, w / 2 - w * 0.01, h - legenda), barre, &Barre::x,
           QStringLiteral("x massimo"), 1, 2, 1.0);
  QFont font = FontRelazione(10);
  font.setPixelSize(static_cast<int>(legenda * 0.45));
  p.setFont(font);
  qreal x = w * 0.3;
  for (const auto& [colore, nome] : {std::pair{Progetto, QStringLiteral("Progetto")},
                                     std::pair{StatoDiFatto, QStringLiteral("Stato di fatto")}}) {
    p.fillRect(QRectF(x, h - legenda * 0.75, legenda * 0.5, legenda * 0.5), colore);
    p.setPen(Inchiostro);
    p.drawText(QRectF(x + legenda * 0.7, h - legenda, w * 0.2, legenda),
               Qt::AlignLeft | Qt::AlignVCenter, nome);
    x += w * 0.25;
  }
  return immagine;
}

}  // namespace strevola::relazione
