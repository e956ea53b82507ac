#include "modello/migliaia.h"

#include <algorithm>

#include "modello/numeri.h"

namespace strevola {

bool ConPuntoDelleMigliaia(std::string_view testo) {
  const std::string_view s = SenzaSpazi(testo);
  const size_t punto = s.find('.');
  if (punto == std::string_view::npos || punto == 0 || punto > 3 || s.front() == '0') return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool alPunto = i >= punto && (i - punto) % 4 == 0;
    if (alPunto ? s[i] != '.' : !Cifra(s[i])) return false;
  }
  return (s.size() - punto) % 4 == 0;
}

std::optional<std::string> DaFormatoItaliano(std::string_view testo) {
  std::string_view s = SenzaSpazi(testo);
  std::string segno;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    segno = s.front();
    s.remove_prefix(1);
  }
  const size_t virgola = s.find(',');
  const std::string_view intera = s.substr(0, virgola);
  const std::string_view decimali =
      virgola == std::string_view::npos ? std::string_view() : s.substr(virgola + 1);
  const auto soloCifre = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return Cifra(c); });
  };
  if (intera.empty() || !soloCifre(decimali) ||
      (virgola != std::string_view::npos && decimali.empty()))
    return std::nullopt;
  if (intera.find('.') != std::string_view::npos ? !ConPuntoDelleMigliaia(intera)
                                                 : !soloCifre(intera))
    return std::nullopt;
  std::string risultato = segno;
  for (char c : intera)
    if (c != '.') risultato += c;
  if (!decimali.empty()) risultato += "." + std::string(decimali);
  return risultato;
}

}  // namespace strevola
