// Small helpers shared by the program's windows.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <string_view>

class QEvent;
class QLabel;
class QObject;
class QWidget;

namespace strevola {

/// The engine's UTF-8 text as Qt's.
QString Testo(std::string_view testo);

/// Caption, client size, solid background; the window is centred on the
/// screen so that its first showing is centred.
void PreparaFinestra(QWidget& finestra, const QString& titolo, QSize cliente, QColor sfondo);

/// Solid background of any widget (bands, scroll-box contents).
void ImpostaSfondo(QWidget& widget, QColor colore);

/// Shows `finestra` in front of the others, with the focus.
void PortaAvanti(QWidget& finestra);

/// Where a window whose frame is `finestra` goes so as not to cover
/// `daTenere`, on a screen whose free area is `schermo`: beside it, to the
/// right where there is room, else to the left, at its own height as far as
/// the screen allows. With room on neither side, on the side with more,
/// against the screen's edge, covering as little as it can. A window that
/// covers nothing stays where it is. Returns the frame's new top-left corner.
QPoint PostoAccanto(const QRect& finestra, const QRect& daTenere, const QRect& schermo);

/// A white label named `nome` at `area` of `genitore`.
QLabel* NuovaEtichetta(QWidget* genitore, const QString& nome, const QString& testo, QRect area,
                       Qt::Alignment allineamento);

/// True for a shortcut override of Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z on a line
/// box, or on the results text with no typing of its own to take back: the
/// key then goes to the network's history instead.
bool TastoPerLaStoria(QObject* oggetto, QEvent* evento);

/// Registers the compiled-in pictures; safe to call more than once.
void InizializzaRisorse();

inline constexpr QColor ColoreSfondoScuro{0x1A, 0x1A, 0x1A};

}  // namespace strevola
