// The report's body as a text document: headings, paragraphs, tables and the
// two pictures, in the order a reader goes through them. Pagination,
// headers and footers are the printer's (relazione.cpp).
#pragma once

#include <QDate>
#include <QFont>
#include <QString>
#include <QTextDocument>

#include "relazione.h"

namespace strevola::relazione {

/// Fills the empty `documento` for a device of `puntiPerPollice` and a text
/// `larghezzaMm` wide, in one edit that its layout, already set for the
/// device and the page, lays out once. Its two pictures are objects of the
/// kinds of Figure, sized in device units.
void ComponiRelazione(QTextDocument& documento, const ContenutoRelazione& contenuto,
                      qreal puntiPerPollice, qreal larghezzaMm);

/// The report's sans-serif font at `punti` points.
QFont FontRelazione(qreal punti);

/// "5 marzo 2024".
QString DataItaliana(const QDate& data);

}  // namespace strevola::relazione
