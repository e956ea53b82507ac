// The main window's tooltips that no field of the engine's tables holds:
// the phase table's columns, the lane configurations and the network's
// name. The data columns and parameters read theirs from modello/datirete.h.
#pragma once

#include <QString>
#include <cstddef>

namespace strevola {

/// The phase table's first column.
QString SuggerimentoFasi();
/// The phase table's column of manoeuvre `manovra` (1..12).
QString SuggerimentoManovra(int manovra);
/// The lane configuration of approach `approccio`, an index into Approcci.
QString SuggerimentoCorsie(size_t approccio);
/// The box "Nome rete".
QString SuggerimentoNome();

}  // namespace strevola
