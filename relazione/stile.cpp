#include "stile.h"

namespace strevola::relazione {

QFont FontRelazione(qreal punti, bool grassetto) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
  font.setPointSizeF(punti);
  font.setBold(grassetto);
  return font;
}

QString TitoloColonna(const std::string& titolo) {
  QString testo = Q(titolo);
  const qsizetype parentesi = testo.indexOf(QStringLiteral(" ["));
  if (parentesi > 0) testo[parentesi] = QChar::LineSeparator;
  return testo;
}

Qt::Alignment Allineamento(Allinea a) {
  switch (a) {
    case Allinea::Centro:
      return Qt::AlignHCenter;
    case Allinea::Destra:
      return Qt::AlignRight;
    case Allinea::Sinistra:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace strevola::relazione
