// Where in a network an error or a finding of the data check lies: a cell, a
// phase-table row, a parameter, a phase's own minimum green, an approach's
// lane configuration or a line of a network file. They carry it so that a window can select the
// place.
#pragma once

#include <string>

namespace strevola {

struct Luogo {
  enum class Tipo { Ignoto, CellaDati, CellaFasi, Parametro, RigaFile, Approccio, MinimoFase };
  Tipo tipo = Tipo::Ignoto;
  int riga = 0;        ///< manoeuvre 1..12, phase 1..4, file line from 1, or index into Approcci
  int colonna = 0;     ///< data-table column; phase-table manoeuvre (0: the whole row); or file
                       ///< field from 1 (0: the whole line)
  int parametro = -1;  ///< index into Parametri for Tipo::Parametro

  static Luogo CellaDati(int manovra, int colonna) {
    return {Tipo::CellaDati, manovra, colonna, -1};
  }
  static Luogo CellaFasi(int fase, int manovra) { return {Tipo::CellaFasi, fase, manovra, -1}; }
  static Luogo Approccio(int indice) { return {Tipo::Approccio, indice, 0, -1}; }
  static Luogo Parametro(int indice) { return {Tipo::Parametro, 0, 0, indice}; }
  static Luogo RigaFile(int riga, int campo) { return {Tipo::RigaFile, riga, campo, -1}; }
  /// The "V Min fase" box of phase `fase` (1..4).
  static Luogo MinimoFase(int fase) { return {Tipo::MinimoFase, fase, 0, -1}; }
  bool Noto() const { return tipo != Tipo::Ignoto; }
  bool operator==(const Luogo&) const = default;
};

/// The place in Italian, as a user reads it: "Cella Flusso, manovra 4",
/// "Tabella fasi: fase 2", "Parametro Xc", "Corsie approccio ovest",
/// "Riga 9 del file, campo 3"; empty when unknown.
std::string DescriviLuogo(const Luogo& luogo);

}  // namespace strevola
