// What the main window builds from its layout tables and reads from its
// keys: the data grid's columns, a command of the bottom row, and the undo
// keys that belong to the network's history.
#pragma once

#include <array>

#include "modello/datirete.h"
#include "principale/disposizione.h"
#include "principale/griglia.h"

class QEvent;
class QObject;
class QWidget;

namespace strevola {

class ImmagineSvg;

/// The data grid's columns: the field table's titles and names, the
/// layout's widths.
std::array<ColonnaGriglia, NumColonneTabellaDati> ColonneGrigliaDati();

/// A command's picture with its caption below, in `riga`; its tooltip names
/// the keys and says what the command does.
ImmagineSvg* NuovoComando(QWidget* riga, const disposizione::Comando& comando);

/// The caption: the file's name with the modified mark's place, then the
/// program's; never saved, the caption exactly as ever, with no mark.
QString TitoloFinestra(const QString& percorso);

}  // namespace strevola
