#include "figure.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPen>
#include <QTextDocument>

#include "diagrammapagina.h"
#include "intersezione.h"
#include "stile.h"

// The pictures live in a static library: without an explicit reference the
// linker would drop their registration. Registering twice is harmless.
static void RegistraRisorse() { Q_INIT_RESOURCE(strevola); }

namespace strevola::relazione {
namespace {

constexpr int Larghezza = 1;
constexpr int Altezza = 2;

QRectF Rettangolo(const ScatolaIntersezione& s) { return QRectF(s.x, s.y, s.larghezza, s.altezza); }

// As the window's dashed line: inset by half the stroke, corner to corner.
void LineaTratteggiata(QPainter& pittore, const ScatolaIntersezione& scatola) {
  constexpr qreal Spessore = 3;
  const QRectF area =
      Rettangolo(scatola).adjusted(Spessore / 2, Spessore / 2, -Spessore / 2, -Spessore / 2);
  pittore.setPen(QPen(Qt::white, Spessore, Qt::DashLine, Qt::FlatCap));
  pittore.drawLine(area.topLeft(), area.bottomRight());
}

// Where the window has a combo box, the report prints the choice it holds.
void EtichettaConfigurazione(QPainter& pittore, const ScatolaIntersezione& scatola,
                             ConfigurazioneCorsie configurazione) {
  const std::string_view testo = TestoConfigurazione(configurazione);
  const QRectF r = Rettangolo(scatola);
  pittore.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
  pittore.setBrush(Qt::white);
  pittore.drawRoundedRect(r, 3, 3);
  QFont font = FontRelazione(10);
  font.setPixelSize(13);
  pittore.setFont(font);
  pittore.setPen(Qt::black);
  pittore.drawText(r, Qt::AlignCenter,
                   testo.empty()
                       ? QStringLiteral("nessuna")
                       : QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())));
}

}  // namespace

Figure::Figure(const DatiRete& rete, const StatoFasatura& stato, QObject* genitore)
    : QObject(genitore), rete_(rete), stato_(stato) {
  static const bool registrate = (RegistraRisorse(), true);
  (void)registrate;
  intersezione_.load(QStringLiteral(":/intersezione.svg"));
}

void Figure::Registra(QTextDocument& documento) {
  documento.documentLayout()->registerHandler(Diagramma, this);
  documento.documentLayout()->registerHandler(Intersezione, this);
}

QTextCharFormat Figure::Formato(Tipo tipo, qreal larghezza, qreal altezza) {
  QTextCharFormat formato;
  formato.setObjectType(tipo);
  formato.setProperty(QTextFormat::UserProperty + Larghezza, larghezza);
  formato.setProperty(QTextFormat::UserProperty + Altezza, altezza);
  return formato;
}

QSizeF Figure::intrinsicSize(QTextDocument*, int, const QTextFormat& formato) {
  return {formato.doubleProperty(QTextFormat::UserProperty + Larghezza),
          formato.doubleProperty(QTextFormat::UserProperty + Altezza)};
}

void Figure::drawObject(QPainter* pittore, const QRectF& rettangolo, QTextDocument*, int,
                        const QTextFormat& formato) {
  pittore->save();
  pittore->setRenderHint(QPainter::Antialiasing);
  if (formato.objectType() == Diagramma)
    DisegnaDiagramma(*pittore, rettangolo);
  else
    DisegnaIntersezione(*pittore, rettangolo);
  pittore->restore();
}

QSizeF Figure::BoxDiagramma(int fasi, qreal larghezza) {
  return {larghezza, AltezzaDiagrammaMm(fasi)};
}

void Figure::DisegnaDiagramma(QPainter& pittore, const QRectF& r) {
  const qreal mm = r.height() / AltezzaDiagrammaMm(static_cast<int>(stato_.fasi.size()));
  DisegnaDiagrammaPagina(pittore, r, mm, stato_);
}

void Figure::DisegnaIntersezione(QPainter& pittore, const QRectF& r) {
  intersezione_.render(&pittore, r);
  pittore.translate(r.topLeft());
  pittore.scale(r.width() / LatoIntersezione, r.height() / LatoIntersezione);
  pittore.setClipRect(QRectF(0, 0, LatoIntersezione, LatoIntersezione), Qt::IntersectClip);
  for (size_t i = 0; i < Approcci.size(); ++i) {
    const ConfigurazioneCorsie c = rete_.*Approcci[i].campo;
    const int indice = static_cast<int>(c);
    // No configuration forms no lane group: no lanes to mark.
    if (indice >= 0 && indice < static_cast<int>(LineeDiConfigurazione.size())) {
      const LineeVisibili linee = LineeDiConfigurazione[static_cast<size_t>(indice)];
      if (linee.linea1) LineaTratteggiata(pittore, SegniApprocci[i].linea1);
      if (linee.linea2) LineaTratteggiata(pittore, SegniApprocci[i].linea2);
    }
    for (const ScatolaIntersezione& linea : LineeTraCorsie(rete_, i)) LineaTratteggiata(pittore, linea);
    EtichettaConfigurazione(pittore, SegniApprocci[i].configurazione, c);
  }
}

}  // namespace strevola::relazione
