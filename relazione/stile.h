// The report's look, shared by the text document and the worksheet's pages:
// colours, type sizes and the spacing of tables.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QtGlobal>
#include <string_view>

#include "resoconti/tabelle.h"

namespace strevola::relazione {

inline constexpr QColor Inchiostro{0x1B, 0x1F, 0x24};
inline constexpr QColor Blu{0x1F, 0x3A, 0x5F};
inline constexpr QColor Grigio{0x5F, 0x6B, 0x7A};
inline constexpr QColor SfondoTestata{0xE3, 0xE9, 0xF0};
inline constexpr QColor SfondoAlterno{0xF6, 0xF8, 0xFA};
inline constexpr QColor SfondoAvviso{0xFF, 0xF4, 0xE0};
inline constexpr QColor Bordo{0xB4, 0xBE, 0xC8};

/// Type sizes, in points.
inline constexpr qreal FontTesto = 9.5;
inline constexpr qreal FontTabella = 8.5;
inline constexpr qreal FontDettaglio = 8;
inline constexpr qreal FontCapitolo = 14;
inline constexpr qreal FontSezione = 10.5;

/// Spacing, in points: a cell's padding, the rules of a table, the room
/// above and below a heading.
inline constexpr qreal PaddingOrizzontale = 3;
inline constexpr qreal PaddingVerticale = 1.5;
inline constexpr qreal FilettoTabella = 0.9;
inline constexpr qreal SopraCapitolo = 14;
inline constexpr qreal SottoCapitolo = 5;
inline constexpr qreal SopraSezione = 9;
inline constexpr qreal SottoSezione = 3;
inline constexpr qreal SottoTabella = 4;

/// The report's sans-serif font at `punti` points.
QFont FontRelazione(qreal punti, bool grassetto = false);

inline QString Q(std::string_view testo) {
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

/// A column title as a header shows it: a unit in brackets on a line of its
/// own, since "Flusso [v/h]" would otherwise break inside the brackets in a
/// narrow column.
QString TitoloColonna(const std::string& titolo);

Qt::Alignment Allineamento(Allinea allinea);

}  // namespace strevola::relazione
