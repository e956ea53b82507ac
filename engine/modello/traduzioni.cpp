#include "modello/traduzioni.h"

#include <optional>

namespace strevola {
namespace {

// The texts standing for `%s` and `%d` when `riga` is `modello`; the last
// `%s` takes the rest, the others the shortest text that lets the rest match
// from their end (a quoted text may hold the quote itself).
std::optional<std::array<std::string_view, 2>> Corrisponde(std::string_view riga,
                                                           std::string_view modello) {
  const size_t primo = modello.find('%');
  if (primo == std::string_view::npos) return std::nullopt;
  const std::string_view prima = modello.substr(0, primo);
  const size_t secondo = modello.find('%', primo + 2);
  const std::string_view mezzo =
      modello.substr(primo + 2, (secondo == std::string_view::npos ? modello.size() : secondo) -
                                    primo - 2);
  if (!riga.starts_with(prima)) return std::nullopt;
  riga.remove_prefix(prima.size());
  if (secondo == std::string_view::npos) {
    if (!riga.ends_with(mezzo) || riga.size() < mezzo.size()) return std::nullopt;
    const std::string_view valore = riga.substr(0, riga.size() - mezzo.size());
    if (modello[primo + 1] == 'd' &&
        (valore.empty() || valore.find_first_not_of("-0123456789") != std::string_view::npos))
      return std::nullopt;
    return std::array<std::string_view, 2>{valore, {}};
  }
  if (secondo + 2 != modello.size()) return std::nullopt;
  const size_t fine = riga.rfind(mezzo);
  if (fine == std::string_view::npos) return std::nullopt;
  return std::array<std::string_view, 2>{riga.substr(0, fine), riga.substr(fine + mezzo.size())};
}

std::string Riempi(std::string_view modello, const std::array<std::string_view, 2>& valori) {
  std::string testo;
  size_t usati = 0;
  for (size_t i = 0; i < modello.size(); ++i) {
    if (modello[i] == '%' && i + 1 < modello.size() && usati < valori.size()) {
      testo += valori[usati++];
      ++i;
    } else {
      testo += modello[i];
    }
  }
  return testo;
}

std::string Motivo(std::string_view motivo) {
  for (const MessaggioTradotto& m : MotiviTradotti)
    if (motivo == m.originale) return std::string(m.italiano);
  return std::string(motivo);
}

std::string Riga(std::string_view riga) {
  for (const MessaggioTradotto& m : MessaggiTradotti) {
    std::optional<std::array<std::string_view, 2>> valori = Corrisponde(riga, m.originale);
    if (!valori) continue;
    const std::string motivo = Motivo((*valori)[1]);
    if (!(*valori)[1].empty()) (*valori)[1] = motivo;
    return Riempi(m.italiano, *valori);
  }
  return std::string(riga);
}

}  // namespace

std::string InItaliano(std::string_view testo) {
  std::string risultato;
  size_t inizio = 0;
  while (true) {
    const size_t fine = testo.find('\n', inizio);
    risultato += Riga(testo.substr(inizio, fine == std::string_view::npos ? testo.npos
                                                                           : fine - inizio));
    if (fine == std::string_view::npos) break;
    risultato += '\n';
    inizio = fine + 1;
  }
  return risultato;
}

}  // namespace strevola
