#include "relazione.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <vector>

#include "documento.h"
#include "figure.h"
#include "file/file.h"
#include "modello/testo.h"
#include "paginedettaglio.h"
#include "relazioneperiodi.h"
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

void TestataEPiede(QPainter& p, const Pagina& g, const QString& nome, const FirmaRelazione& firma,
                   int numero, int totale) {
  p.save();
  p.setFont(relazione::FontRelazione(7.5));
  const qreal riga = g.mm * 4.5;
  const QRectF alto(0, 0, g.area.width(), riga);
  p.setPen(Grigio);
  p.drawText(alto, Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Strevola · Relazione di calcolo"));
  p.drawText(alto, Qt::AlignRight | Qt::AlignVCenter, nome);
  p.setPen(QPen(Filetto, g.mm * 0.25));
  p.drawLine(QPointF(0, riga + g.mm), QPointF(g.area.width(), riga + g.mm));

  const qreal fondo = g.area.height();
  p.drawLine(QPointF(0, fondo - riga - g.mm), QPointF(g.area.width(), fondo - riga - g.mm));
  const QRectF basso(0, fondo - riga, g.area.width(), riga);
  p.setPen(Grigio);
  const QString data = relazione::DataItaliana(firma.data);
  p.drawText(basso, Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Strevola %1 · %2").arg(relazione::Q(firma.versione), data));
  p.drawText(basso, Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("Pagina %1 di %2").arg(numero).arg(totale));
  p.restore();
}

Pagina PaginaDi(const QPagedPaintDevice& dispositivo) {
  Pagina g;
  g.area = QRectF(0, 0, dispositivo.width(), dispositivo.height());
  g.mm = dispositivo.logicalDpiY() / 25.4;
  g.testata = TestataMm * g.mm;
  g.piede = PiedeMm * g.mm;
  return g;
}

// One part of the pages: a text document laid out for the device, then,
// for a run's report, the worksheet's pages; each page under its header.
struct Parte {
  QString nome;  // the header's right-hand text
  QTextDocument documento;
  std::unique_ptr<relazione::Figure> figure;
  std::unique_ptr<relazione::PagineDettaglio> foglio;

  int PagineDocumento() const { return documento.pageCount(); }
  int Pagine() const { return PagineDocumento() + (foglio ? foglio->Pagine() : 0); }
};

// The layout is set for the device and the page before the document is
// written, which then lays it out once (see ComponiRelazione).
void PreparaDocumento(QTextDocument& documento, QPagedPaintDevice& dispositivo, QSizeF corpo) {
  documento.setUndoRedoEnabled(false);
  documento.documentLayout()->setPaintDevice(&dispositivo);
  documento.setPageSize(corpo);
}

std::unique_ptr<Parte> ParteDellaRelazione(QPagedPaintDevice& dispositivo, const Pagina& g,
                                           const ContenutoRelazione& contenuto) {
  auto parte = std::make_unique<Parte>();
  parte->nome = relazione::Q(NomeMostrato(contenuto.rete.nomeRete));
  const QSizeF corpo = g.Corpo();
  PreparaDocumento(parte->documento, dispositivo, corpo);
  parte->figure = std::make_unique<relazione::Figure>(contenuto.rete, contenuto.esito.stato);
  parte->figure->Registra(parte->documento);
  relazione::ComponiRelazione(parte->documento, contenuto, dispositivo.logicalDpiX(),
                              corpo.width() / g.mm);
  parte->foglio = std::make_unique<relazione::PagineDettaglio>(dispositivo, corpo);
  relazione::ComponiDettaglio(*parte->foglio, contenuto);
  return parte;
}

// Paints the parts one after the other, pages numbered across all of them.
int DisegnaParti(QPagedPaintDevice& dispositivo, const Pagina& g, const FirmaRelazione& firma,
                 const std::vector<std::unique_ptr<Parte>>& parti) {
  QPainter pittore;
  if (!pittore.begin(&dispositivo)) return 0;
  const QSizeF corpo = g.Corpo();
  int pagine = 0;
  for (const auto& parte : parti) pagine += parte->Pagine();
  int numero = 0;
  for (const auto& parte : parti) {
    QAbstractTextDocumentLayout* impaginazione = parte->documento.documentLayout();
    const int pagineDocumento = parte->PagineDocumento();
    for (int i = 0; i < parte->Pagine(); ++i) {
      if (numero > 0) dispositivo.newPage();
      TestataEPiede(pittore, g, parte->nome, firma, ++numero, pagine);
      pittore.save();
      pittore.translate(0, g.testata);
      pittore.setClipRect(QRectF(QPointF(0, 0), corpo));
      if (i < pagineDocumento) {
        pittore.translate(0, -i * corpo.height());
        QAbstractTextDocumentLayout::PaintContext contesto;
        contesto.clip = QRectF(QPointF(0, i * corpo.height()), corpo);
        impaginazione->draw(&pittore, contesto);
      } else {
        parte->foglio->DisegnaPagina(pittore, i - pagineDocumento);
      }
      pittore.restore();
    }
  }
  pittore.end();
  return pagine;
}

QByteArray InPdf(const QString& titolo, const FirmaRelazione& firma,
                 const std::function<void(QPdfWriter&)>& stampa) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter scrittore(&buffer);
    ImpostaPaginaRelazione(scrittore);
    scrittore.setTitle(titolo);
    scrittore.setCreator(QStringLiteral("Strevola %1").arg(relazione::Q(firma.versione)));
    stampa(scrittore);
  }
  return pdf;
}

}  // namespace

std::string VersioneProgramma() { return STREVOLA_VERSIONE; }

void ImpostaPaginaRelazione(QPagedPaintDevice& dispositivo) {
  dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(18, 12, 18, 12), QPageLayout::Millimeter));
}

int StampaRelazione(QPagedPaintDevice& dispositivo, const ContenutoRelazione& contenuto) {
  const Pagina g = PaginaDi(dispositivo);
  std::vector<std::unique_ptr<Parte>> parti;
  parti.push_back(ParteDellaRelazione(dispositivo, g, contenuto));
  return DisegnaParti(dispositivo, g, contenuto.firma, parti);
}

int StampaRelazione(QPagedPaintDevice& dispositivo, const Calcolo& calcolo,
                    const FirmaRelazione& firma) {
  return StampaRelazione(dispositivo, {calcolo.Rete(), calcolo.Esito(), calcolo.Controllo(),
                                       calcolo.Dettaglio(), firma});
}

QByteArray RelazionePdf(const Calcolo& calcolo, const FirmaRelazione& firma) {
  return InPdf(QStringLiteral("Relazione di calcolo - %1")
                   .arg(relazione::Q(NomeMostrato(calcolo.Rete().nomeRete))),
               firma,
               [&](QPdfWriter& scrittore) { StampaRelazione(scrittore, calcolo, firma); });
}

QByteArray RelazionePeriodiPdf(const DatiRete& rete, const ConfrontoPeriodi& confronto,
                               const FirmaRelazione& firma) {
  const QString nome = relazione::Q(NomeMostrato(rete.nomeRete));
  return InPdf(QStringLiteral("Relazione di calcolo - %1").arg(nome), firma,
               [&](QPdfWriter& scrittore) {
    const Pagina g = PaginaDi(scrittore);
    const QSizeF corpo = g.Corpo();
    std::vector<std::unique_ptr<Parte>> parti;
    auto sintesi = std::make_unique<Parte>();
    sintesi->nome = nome;
    PreparaDocumento(sintesi->documento, scrittore, corpo);
    // Drawn at 300 dots per inch of its printed width, so that it reads in print.
    const qreal larghezzaMm = corpo.width() / g.mm;
    const int pixel = static_cast<int>(larghezzaMm / 25.4 * 300);
    relazione::ComponiSintesiPeriodi(
        sintesi->documento, rete, confronto,
        relazione::GraficoPeriodi(confronto, QSize(pixel, pixel * 2 / 5)),
        scrittore.logicalDpiX(), larghezzaMm);
    parti.push_back(std::move(sintesi));
    // Each period's report names the period with the network.
    std::vector<DatiRete> reti;
    for (const EsitoPeriodo& e : confronto.periodi) {
      reti.push_back(e.rete);
      reti.back().nomeRete = rete.nomeRete + " · " + e.periodo.nome;
    }
    std::vector<std::unique_ptr<Calcolo>> calcoli;
    for (size_t i = 0; i < reti.size(); ++i) {
      calcoli.push_back(std::make_unique<Calcolo>(reti[i], confronto.periodi[i].comando));
      const Calcolo& c = *calcoli.back();
      parti.push_back(ParteDellaRelazione(
          scrittore, g, {c.Rete(), c.Esito(), c.Controllo(), c.Dettaglio(), firma}));
    }
    DisegnaParti(scrittore, g, firma, parti);
  });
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
