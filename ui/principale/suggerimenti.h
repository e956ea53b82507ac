// The main window's tooltips: the phase table's columns, which no field of
// the engine's table describes, and the lane configurations and the
// network's name, read from it (modello/campi.h) like the data columns and
// parameters.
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
