// A canvas that only writes down what it is asked to draw, so that a picture
// can be checked call by call to the thousandth of a pixel.
#pragma once

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "canvas.h"

namespace strevola::test {

enum class Operazione { Dimensiona, Inizia, Fine, Riempi, Traccia, Linea, Testo };

/// One canvas call. Lines keep their two points in r (sinistra, alto) and
/// (destra, basso); Dimensiona keeps its size in r.destra and r.basso.
struct Chiamata {
  Operazione op = Operazione::Inizia;
  RettangoloF r{};
  float raggio = 0;
  float spessore = 0;
  ColoreArgb colore = 0;
  std::string testo;
  Allineamento allineamento = Allineamento::Sinistra;
  std::string famiglia;
  float font = 0;
};

inline Chiamata Nuova(Operazione op, RettangoloF r = {}, ColoreArgb colore = 0) {
  Chiamata c;
  c.op = op;
  c.r = r;
  c.colore = colore;
  return c;
}
inline Chiamata Dimensiona(int w, int h) {
  return Nuova(Operazione::Dimensiona, {0, 0, float(w), float(h)});
}
inline Chiamata Inizia() { return Nuova(Operazione::Inizia); }
inline Chiamata Fine() { return Nuova(Operazione::Fine); }
inline Chiamata Riempi(RettangoloF r, float raggio, ColoreArgb c) {
  Chiamata ch = Nuova(Operazione::Riempi, r, c);
  ch.raggio = raggio;
  return ch;
}
inline Chiamata Traccia(RettangoloF r, float raggio, ColoreArgb c, float spessore) {
  Chiamata ch = Nuova(Operazione::Traccia, r, c);
  ch.raggio = raggio;
  ch.spessore = spessore;
  return ch;
}
inline Chiamata Linea(float x1, float y1, float x2, float y2, ColoreArgb c, float spessore) {
  Chiamata ch = Nuova(Operazione::Linea, {x1, y1, x2, y2}, c);
  ch.spessore = spessore;
  return ch;
}
inline Chiamata Testo(RettangoloF r, std::string testo, Allineamento a, float font, ColoreArgb c) {
  Chiamata ch = Nuova(Operazione::Testo, r, c);
  ch.testo = std::move(testo);
  ch.allineamento = a;
  ch.famiglia = "Times New Roman";
  ch.font = font;
  return ch;
}

class CanvasRegistratore : public Canvas {
 public:
  std::vector<Chiamata> chiamate;

  void Dimensiona(int w, int h) override { chiamate.push_back(test::Dimensiona(w, h)); }
  void IniziaPassata() override { chiamate.push_back(Inizia()); }
  void FinisciPassata() override { chiamate.push_back(Fine()); }
  void RiempiRettangolo(const RettangoloF& r, float rx, float ry, ColoreArgb c) override {
    chiamate.push_back(Riempi(r, rx, c));
    raggiDiversi |= rx != ry;
  }
  void TracciaRettangolo(const RettangoloF& r, float rx, float ry, ColoreArgb c,
                         float spessore) override {
    chiamate.push_back(Traccia(r, rx, c, spessore));
    raggiDiversi |= rx != ry;
  }
  void TracciaLinea(const PuntoF& da, const PuntoF& a, ColoreArgb c, float spessore) override {
    chiamate.push_back(Linea(da.x, da.y, a.x, a.y, c, spessore));
  }
  void ScriviTesto(const RettangoloF& r, std::string_view testo, Allineamento a,
                   std::string_view famiglia, float font, ColoreArgb c) override {
    Chiamata ch = Testo(r, std::string(testo), a, font, c);
    ch.famiglia = std::string(famiglia);
    chiamate.push_back(ch);
  }

  /// Set when a rounded rectangle was asked with two different radii.
  bool raggiDiversi = false;
};

inline bool Vicini(float a, float b) { return std::fabs(a - b) <= 0.001f; }

inline bool operator==(const Chiamata& a, const Chiamata& b) {
  return a.op == b.op && Vicini(a.r.sinistra, b.r.sinistra) && Vicini(a.r.alto, b.r.alto) &&
         Vicini(a.r.destra, b.r.destra) && Vicini(a.r.basso, b.r.basso) &&
         Vicini(a.raggio, b.raggio) && Vicini(a.spessore, b.spessore) && a.colore == b.colore &&
         a.testo == b.testo && a.allineamento == b.allineamento && a.famiglia == b.famiglia &&
         Vicini(a.font, b.font);
}

inline void PrintTo(const Chiamata& c, std::ostream* os) {
  static const char* const nomi[] = {"Dimensiona", "Inizia", "Fine", "Riempi",
                                     "Traccia",    "Linea",  "Testo"};
  *os << nomi[static_cast<int>(c.op)] << "(" << c.r.sinistra << ", " << c.r.alto << ", "
      << c.r.destra << ", " << c.r.basso << ")";
  if (c.raggio != 0) *os << " raggio " << c.raggio;
  if (c.spessore != 0) *os << " spessore " << c.spessore;
  if (c.colore != 0) *os << " colore " << std::hex << std::uppercase << c.colore << std::dec;
  if (c.op == Operazione::Testo)
    *os << " \"" << c.testo << "\" "
        << (c.allineamento == Allineamento::Sinistra ? "sinistra" : "centro") << " " << c.famiglia
        << " " << c.font;
}

}  // namespace strevola::test
