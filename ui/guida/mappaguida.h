// F1's map: which section of the guide explains a control. The network's
// fields take their sections from their table (modello/campi.h); the other
// controls and the windows are listed here.
#pragma once

#include <QString>
#include <span>
#include <string_view>

class QWidget;

namespace strevola {

/// Which section of the guide explains a control.
struct VoceGuida {
  std::string_view oggetto;    ///< objectName of the control, or col_ name of a table column
  std::string_view indirizzo;  ///< chapter file and anchor: "03-dati.md#flusso"
};
std::span<const VoceGuida> VociGuida();

/// The guide's address for a widget: the entry of the current column when
/// the widget is in a table, else of the widget itself or of its nearest
/// ancestor that has one; empty when none has.
QString IndirizzoGuidaPer(const QWidget* widget);

}  // namespace strevola
