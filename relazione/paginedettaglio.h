// The worksheet's pages: hundreds of short rows of five cells, laid out and
// paginated here line by line with the page's own text layout, since a text
// document spends most of a report's time on the bookkeeping of so many
// table cells. They look like the document's tables and follow its pages.
#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "resoconti/tabelle.h"

class QPainter;
class QPaintDevice;

namespace strevola::relazione {

/// Headings and tables placed on pages of `corpo` device units, in order.
/// A table's heading never closes a page; a table that runs on repeats its
/// heading and column titles at the top of the next page.
class PagineDettaglio {
 public:
  /// Lays text out for `dispositivo`, which must outlive the pages.
  PagineDettaglio(QPaintDevice& dispositivo, QSizeF corpo);
  ~PagineDettaglio();

  /// A chapter's heading, on a page of its own from the first.
  void Capitolo(const QString& testo);
  /// A section's heading over its table, in type of `punti` points.
  void Tabella(const QString& titolo, const relazione::Tabella& tabella, qreal punti);
  /// A line of plain text.
  void Paragrafo(const QString& testo);

  int Pagine() const { return pagine_; }
  /// Paints page `pagina` (from 0) with its top left corner at the origin.
  void DisegnaPagina(QPainter& pittore, int pagina) const;

 private:
  struct Testo;  // a laid-out text
  struct Cella;  // a text in a table cell
  struct Riga;   // a row of cells, its fill and rule
  struct Pezzo;  // what one page shows at a height

  std::shared_ptr<Riga> Titolo(const QString& testo, qreal punti, qreal sopra, qreal sotto) const;
  std::shared_ptr<Riga> RigaDiCelle(const relazione::Tabella& tabella,
                                    const std::vector<QString>& testi, const QFont& font,
                                    const QColor& colore) const;
  void NuovaPagina();
  void Metti(const std::shared_ptr<const Riga>& riga);
  qreal Pt(qreal punti) const { return punti * puntiPerPollice_ / 72.0; }

  QPaintDevice& dispositivo_;
  QSizeF corpo_;
  qreal puntiPerPollice_;
  int pagine_ = 0;
  qreal y_ = 0;  // where the next thing goes on the last page
  std::vector<Pezzo> pezzi_;
};

}  // namespace strevola::relazione
