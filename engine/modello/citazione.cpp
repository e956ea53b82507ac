#include "modello/citazione.h"

#include "modello/testo.h"

namespace strevola {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `t`, or 0 when
// there is none.
size_t Sequenza(std::string_view t) {
  const SequenzaUtf8 s = LeggiSequenzaUtf8(t);
  return s.benFormata ? s.lunghezza : 0;
}

bool Controllo(std::string_view carattere) {
  const auto c = static_cast<unsigned char>(carattere[0]);
  if (carattere.size() == 1) return c < 0x20 || c == 0x7F;
  return carattere.size() == 2 && c == 0xC2 && static_cast<unsigned char>(carattere[1]) < 0xA0;
}

void Escape(std::string& out, std::string_view byte) {
  constexpr char Cifre[] = "0123456789abcdef";
  for (const char b : byte) {
    const auto c = static_cast<unsigned char>(b);
    out += "\\x";
    out += Cifre[c >> 4];
    out += Cifre[c & 0xF];
  }
}

// Appends the characters of `testo`, at most `massimo` of them (a stray byte
// counts as one); returns whether the whole text fitted.
bool Aggiungi(std::string& out, std::string_view testo, size_t massimo) {
  size_t caratteri = 0;
  while (!testo.empty()) {
    if (caratteri == massimo) return false;
    const size_t n = Sequenza(testo);
    const std::string_view carattere = testo.substr(0, n == 0 ? 1 : n);
    if (n == 0 || Controllo(carattere))
      Escape(out, carattere);
    else
      out += carattere;
    testo.remove_prefix(carattere.size());
    ++caratteri;
  }
  return true;
}

}  // namespace

std::string CitaTesto(std::string_view testo) {
  std::string out;
  out.reserve(testo.size() < 4 * CaratteriCitati ? testo.size() : 4 * CaratteriCitati);
  if (!Aggiungi(out, testo, CaratteriCitati)) out += "\u2026";
  return out;
}

std::string TestoVisibile(std::string_view testo) {
  std::string out;
  out.reserve(testo.size());
  Aggiungi(out, testo, testo.size());
  return out;
}

}  // namespace strevola
