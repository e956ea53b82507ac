#include "relazione.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include "documento.h"
#include "figure.h"
#include "file/file.h"
#include "modello/testo.h"
#include "paginedettaglio.h"
#include "stile.h"

namespace strevola {
namespace {

constexpr QColor Grigio{0x5F, 0x6B, 0x7A};
constexpr QColor Filetto{0x9A, 0xA6, 0xB2};

// Bands of the printable area that hold the running header and footer.
constexpr qreal TestataMm = 11;
constexpr qreal PiedeMm = 10;

struct Pagina {
  QRectF area;   // the printable area, in device units
  qreal mm = 1;  // device units in a millimetre
  qreal testata = 0;
  qreal piede = 0;
  QSizeF Corpo() const { return {area.width(), area.height() - testata - piede}; }
};

void TestataEPiede(QPainter& p, const Pagina& g, const ContenutoRelazione& c, int numero,
                   int totale) {
  p.save();
  p.setFont(relazione::FontRelazione(7.5));
  const qreal riga = g.mm * 4.5;
  const QRectF alto(0, 0, g.area.width(), riga);
  p.setPen(Grigio);
  p.drawText(alto, Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Strevola · Relazione di calcolo"));
  p.drawText(alto, Qt::AlignRight | Qt::AlignVCenter, relazione::Q(NomeMostrato(c.rete.nomeRete)));
  p.setPen(QPen(Filetto, g.mm * 0.25));
  p.drawLine(QPointF(0, riga + g.mm), QPointF(g.area.width(), riga + g.mm));

  const qreal fondo = g.area.height();
  p.drawLine(QPointF(0, fondo - riga - g.mm), QPointF(g.area.width(), fondo - riga - g.mm));
  const QRectF basso(0, fondo - riga, g.area.width(), riga);
  p.setPen(Grigio);
  const QString data = relazione::DataItaliana(c.firma.data);
  p.drawText(basso, Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Strevola %1 · %2").arg(relazione::Q(c.firma.versione), data));
  p.drawText(basso, Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("Pagina %1 di %2").arg(numero).arg(totale));
  p.restore();
}

}  // namespace

std::string VersioneProgramma() { return STREVOLA_VERSIONE; }

void ImpostaPaginaRelazione(QPagedPaintDevice& dispositivo) {
  dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(18, 12, 18, 12), QPageLayout::Millimeter));
}

int StampaRelazione(QPagedPaintDevice& dispositivo, const ContenutoRelazione& contenuto) {
  QPainter pittore;
  if (!pittore.begin(&dispositivo)) return 0;
  Pagina g;
  g.area = QRectF(0, 0, dispositivo.width(), dispositivo.height());
  g.mm = dispositivo.logicalDpiY() / 25.4;
  g.testata = TestataMm * g.mm;
  g.piede = PiedeMm * g.mm;
  const QSizeF corpo = g.Corpo();

  // The layout is set for the device and the page before the document is
  // written, which then lays it out once (see ComponiRelazione).
  QTextDocument documento;
  documento.setUndoRedoEnabled(false);
  QAbstractTextDocumentLayout* impaginazione = documento.documentLayout();
  impaginazione->setPaintDevice(&dispositivo);
  documento.setPageSize(corpo);
  relazione::Figure figure(contenuto.rete, contenuto.esito.stato);
  figure.Registra(documento);
  relazione::ComponiRelazione(documento, contenuto, dispositivo.logicalDpiX(),
                              corpo.width() / g.mm);
  relazione::TieniUniteLeTabelle(documento);

  relazione::PagineDettaglio foglio(dispositivo, corpo);
  relazione::ComponiDettaglio(foglio, contenuto);

  const int pagineDocumento = documento.pageCount();
  const int pagine = pagineDocumento + foglio.Pagine();
  for (int i = 0; i < pagine; ++i) {
    if (i > 0) dispositivo.newPage();
    TestataEPiede(pittore, g, contenuto, i + 1, pagine);
    pittore.save();
    pittore.translate(0, g.testata);
    pittore.setClipRect(QRectF(QPointF(0, 0), corpo));
    if (i < pagineDocumento) {
      pittore.translate(0, -i * corpo.height());
      QAbstractTextDocumentLayout::PaintContext contesto;
      contesto.clip = QRectF(QPointF(0, i * corpo.height()), corpo);
      impaginazione->draw(&pittore, contesto);
    } else {
      foglio.DisegnaPagina(pittore, i - pagineDocumento);
    }
    pittore.restore();
  }
  pittore.end();
  return pagine;
}

int StampaRelazione(QPagedPaintDevice& dispositivo, const Calcolo& calcolo,
                    const FirmaRelazione& firma) {
  return StampaRelazione(dispositivo, {calcolo.Rete(), calcolo.Esito(), calcolo.Controllo(),
                                       calcolo.Dettaglio(), firma});
}

QByteArray RelazionePdf(const Calcolo& calcolo, const FirmaRelazione& firma) {
  const DatiRete& rete = calcolo.Rete();
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter scrittore(&buffer);
    ImpostaPaginaRelazione(scrittore);
    scrittore.setTitle(
        QStringLiteral("Relazione di calcolo - %1").arg(relazione::Q(NomeMostrato(rete.nomeRete))));
    scrittore.setCreator(QStringLiteral("Strevola %1").arg(relazione::Q(firma.versione)));
    StampaRelazione(scrittore, calcolo, firma);
  }
  return pdf;
}

QByteArray RelazionePdf(const DatiRete& rete, const EsitoComando& esito,
                        const FirmaRelazione& firma) {
  return RelazionePdf(Calcolo(rete, esito), firma);
}

void SalvaRelazionePdf(const std::string& percorso, const Calcolo& calcolo,
                       const FirmaRelazione& firma) {
  const QByteArray pdf = RelazionePdf(calcolo, firma);
  ScriviFileAtomico(percorso, std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
}

}  // namespace strevola
