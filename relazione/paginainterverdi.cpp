#include "paginainterverdi.h"

#include <algorithm>

#include "canvasqt.h"
#include "diagrammagruppi.h"
#include "stile.h"

namespace strevola::relazione {

void DisegnaPaginaInterverdi(QPainter& p, QSizeF corpo, qreal mm, const MatriceInterverdi& m,
                             const StatoFasatura& stato, std::string_view nomeRete) {
  p.save();
  p.setPen(Qt::black);
  p.setFont(FontRelazione(12));
  const qreal riga = 6 * mm;
  p.drawText(QRectF(0, 0, corpo.width(), riga), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Gruppi di segnale e interverdi"));
  qreal y = riga + 2 * mm;
  // The diagram keeps its proportions across the page's width.
  const double altezza = AltezzaDiagrammaGruppi(m.gruppi.size());
  const qreal scala = corpo.width() / LarghezzaDiagrammaGruppi;
  p.save();
  p.translate(0, y);
  p.scale(scala, scala);
  CanvasPittore tela(p);
  DisegnaGruppiDiSegnale(m, stato, nomeRete, LarghezzaDiagrammaGruppi, altezza, tela);
  p.restore();
  y += altezza * scala + 4 * mm;

  const int n = static_cast<int>(m.gruppi.size());
  p.setFont(FontRelazione(8));
  p.drawText(QRectF(0, y, corpo.width(), 9 * mm), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Matrice degli interverdi [s]: riga il gruppo che termina, colonna "
                            "quello che inizia; grigio scuro non ammesso, chiaro ammesso con "
                            "precedenza; * distanza forzata. Interverde = tp + (s_s + l) / v_s − "
                            "s_i / v_i, per eccesso (RiLSA)."));
  y += 10 * mm;
  const qreal nomi = 24 * mm;
  const qreal cella = std::min<qreal>(9 * mm, (corpo.width() - nomi) / std::max(1, n));
  p.setFont(FontRelazione(6.5));
  for (int j = 0; j < n; ++j)
    p.drawText(QRectF(nomi + j * cella, y, cella, 5 * mm), Qt::AlignCenter,
               Q(m.gruppi[static_cast<size_t>(j)].nome)
                   .replace(QStringLiteral("Pedoni "), QStringLiteral("P.")));
  y += 5 * mm;
  for (int i = 0; i < n; ++i) {
    p.drawText(QRectF(0, y + i * 4.5 * mm, nomi, 4.5 * mm), Qt::AlignLeft | Qt::AlignVCenter,
               Q(m.gruppi[static_cast<size_t>(i)].nome));
    for (int j = 0; j < n; ++j) {
      const QRectF r(nomi + j * cella, y + i * 4.5 * mm, cella, 4.5 * mm);
      if (const CoppiaInterverde* c = m.Coppia(i, j)) {
        p.fillRect(r, c->conflitto == Conflitto::NonAmmesso ? QColor(0xC8, 0xC8, 0xC8)
                                                            : QColor(0xEC, 0xEC, 0xEC));
        p.drawText(
            r, Qt::AlignCenter,
            QString::number(c->interverde) +
                (c->sgomberoForzato || c->ingressoForzato ? QStringLiteral("*") : QString()));
      }
      p.setPen(QPen(QColor(0x9A, 0xA6, 0xB2), mm * 0.15));
      p.drawRect(r);
      p.setPen(Qt::black);
    }
  }
  y += n * 4.5 * mm + 5 * mm;
  p.setFont(FontRelazione(8));
  for (const Transizione& t : m.transizioni) {
    QString testo = QStringLiteral(
                        "Fase %1 → %2: interverde %3 s, tutto rosso richiesto %4 s, "
                        "dato %5 s")
                        .arg(t.fase + 1)
                        .arg(t.successiva + 1)
                        .arg(t.interverde)
                        .arg(t.tuttoRossoRichiesto)
                        .arg(t.tuttoRosso);
    if (t.coppia >= 0) {
      const CoppiaInterverde& c = m.coppie[static_cast<size_t>(t.coppia)];
      testo += QStringLiteral(" (da %1 a %2)")
                   .arg(Q(m.gruppi[static_cast<size_t>(c.da)].nome),
                        Q(m.gruppi[static_cast<size_t>(c.a)].nome));
    }
    p.drawText(QRectF(0, y, corpo.width(), 4.5 * mm), Qt::AlignLeft | Qt::AlignVCenter, testo);
    y += 4.5 * mm;
  }
  p.restore();
}

}  // namespace strevola::relazione
