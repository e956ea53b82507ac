// The report's body: a text document of headings, paragraphs, tables and the
// two pictures, in the order a reader goes through them, then the worksheet
// on pages of its own. Headers and footers are the printer's (relazione.cpp).
#pragma once

#include <QDate>
#include <QFont>
#include <QString>
#include <QTextDocument>

#include <QImage>

#include "contenuto.h"
#include "strumenti/periodi.h"

namespace strevola::relazione {

/// Fills the empty `documento` for a device of `puntiPerPollice` and a text
/// `larghezzaMm` wide, in one edit that its layout, already set for the
/// device and the page, lays out once. Its two pictures are objects of the
/// kinds of Figure, sized in device units.
void ComponiRelazione(QTextDocument& documento, const ContenutoRelazione& contenuto,
                      qreal puntiPerPollice, qreal larghezzaMm);

class PagineDettaglio;

/// The worksheet chapter, on pages of its own after the document's.
void ComponiDettaglio(PagineDettaglio& foglio, const ContenutoRelazione& contenuto);

/// The summary chapter of a report of every period: the comparison table,
/// the chart (the image `grafico`, `larghezzaGraficoMm` wide) and the
/// time-of-day schedule.
void ComponiSintesiPeriodi(QTextDocument& documento, const DatiRete& rete,
                           const ConfrontoPeriodi& confronto, const QImage& grafico,
                           qreal puntiPerPollice, qreal larghezzaMm);

/// "5 marzo 2024".
QString DataItaliana(const QDate& data);

}  // namespace strevola::relazione
