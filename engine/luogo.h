// Where in a network an error was met: a cell, a parameter or a line of a
// network file. Errors carry it so that a window can select the place.
#pragma once

#include <string>
#include <string_view>

namespace strevola {

struct Luogo {
  enum class Tipo { Ignoto, CellaDati, CellaFasi, Parametro, RigaFile };
  Tipo tipo = Tipo::Ignoto;
  int riga = 0;       ///< manoeuvre 1..12, phase 1..4, or file line from 1
  int colonna = 0;    ///< table column, or file field from 1 (0: the whole line)
  int parametro = -1; ///< index into Parametri for Tipo::Parametro

  static Luogo CellaDati(int manovra, int colonna) { return {Tipo::CellaDati, manovra, colonna, -1}; }
  static Luogo Parametro(int indice) { return {Tipo::Parametro, 0, 0, indice}; }
  static Luogo RigaFile(int riga, int campo) { return {Tipo::RigaFile, riga, campo, -1}; }
  bool Noto() const { return tipo != Tipo::Ignoto; }
  bool operator==(const Luogo&) const = default;
};

/// The place in Italian, as a user reads it: "Cella Flusso, manovra 4",
/// "Parametro Xc", "Riga 9 del file, campo 3"; empty when unknown.
std::string DescriviLuogo(const Luogo& luogo);

/// Why a value could not be read.
enum class Difetto {
  NonNumero,  ///< a text that does not convert to a number (`testo`)
  Mancante,   ///< a line or a field of a network file that is not there
};

/// What to do about it, in Italian, for a user who has the window or the
/// file in front of him: "usare il punto come separatore decimale",
/// "mancano campi (una cella vuota?)". `testo` is the text that did not
/// convert, for NonNumero. Empty when the place is unknown.
std::string Rimedio(const Luogo& luogo, Difetto difetto, std::string_view testo = {});

/// The place and what to do, as the second part of an error box: "Cella
/// Flusso, manovra 4: usare il punto come separatore decimale", "Riga 9 del
/// file: mancano campi (una cella vuota?)". Empty when the place is unknown.
std::string SpiegaErrore(const Luogo& luogo, Difetto difetto, std::string_view testo = {});

}  // namespace strevola
