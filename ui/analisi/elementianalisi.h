// What the pages of the analysis window share: their colours, the way they
// write the engine's numbers and texts, and their labels, buttons and
// tables, made alike on every page.
#pragma once

#include <QColor>
#include <QPen>
#include <QString>
#include <QStringList>
#include <string_view>
#include <utility>

#include "applicazione/finestra.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace strevola {

struct PuntoAnalisi;

namespace elementi {

inline constexpr QColor Azzurro{0x4F, 0xC3, 0xF7};
inline constexpr QColor Arancio{0xFF, 0xB7, 0x4D};
inline constexpr QColor Rosso{0xEF, 0x53, 0x50};
inline constexpr QColor Verde{0x81, 0xC7, 0x84};
inline constexpr QColor EvidenzaMigliore{0xC8, 0xE6, 0xC9};
inline constexpr QColor EvidenzaPeggiore{0xFF, 0xCD, 0xD2};

using strevola::Testo;
QString Numero(double valore, int decimali);
QString Fattore(double f);
QPen Penna(QColor colore, qreal spessore, Qt::PenStyle stile = Qt::SolidLine);

QLabel* NuovaEtichetta(const char* nome, QWidget* genitore);
QPushButton* NuovoPulsante(const char* nome, const QString& testo, QWidget* genitore);
/// "Esporta grafico…" and "Esporta CSV…" added to `comandi`, named
/// EsportaGrafico<pagina>_BTN and EsportaCsv<pagina>_BTN: the chart's export
/// first, the series' second.
std::pair<QPushButton*, QPushButton*> PulsantiEsporta(QHBoxLayout& comandi, const char* pagina,
                                                      QWidget* genitore);
QTableWidget* NuovaTabella(const char* nome, const QStringList& intestazioni, QWidget* genitore);
void Cella(QTableWidget& tabella, int riga, int colonna, const QString& testo,
           Qt::Alignment allineamento = Qt::AlignRight | Qt::AlignVCenter);

/// "La rete non si calcola: " and the engine's error, for a run that stopped.
QString NonSiCalcola(std::string_view errore);
/// A point a chart can draw: its run completed with a delay that is a number.
bool Tracciabile(const PuntoAnalisi& p);
/// The largest x and its lane group, "–" when there is none.
QString XMassimo(const PuntoAnalisi& p);
/// What the tooltip of a point says: the figures a CSV row holds.
QString Figure(const PuntoAnalisi& p);

}  // namespace elementi
}  // namespace strevola
