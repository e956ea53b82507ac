// Any text through the parser, and any double through the formatter and
// back: the value must return to within the pattern's precision.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "modello/numeri.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view testo(reinterpret_cast<const char*>(data), size);
  try {
    if (!std::isfinite(strevola::ConvertiReale(testo))) std::abort();
  } catch (const strevola::ErroreConversione&) {
  }
  try {
    strevola::ConvertiIntero(testo);
  } catch (const strevola::ErroreConversione&) {
  }
  if (size < sizeof(double)) return 0;
  double valore;
  std::memcpy(&valore, data, sizeof valore);
  for (int decimali : {2, 3}) {
    const std::string s = strevola::Formatta(valore, decimali);
    if (std::isnan(valore)) {
      if (s != "NAN") std::abort();
      continue;
    }
    if (std::isinf(valore)) {
      if (s != (valore < 0 ? "-INF" : "INF")) std::abort();
      continue;
    }
    const double riletto = strevola::ConvertiReale(s);
    // The pattern's half unit, the 18-digit step, and the parser's own
    // rounding of the written text back to a double.
    const double tolleranza = 0.5 * std::pow(10.0, -decimali) * (1 + 1e-9) +
                              std::fabs(valore) * 4e-17 +
                              std::fabs(std::nextafter(valore, 2 * valore + 1) - valore);
    if (!(std::fabs(riletto - valore) <= tolleranza)) std::abort();
  }
  if (std::fabs(valore) < 2147483647.0 && std::isfinite(valore) &&
      strevola::Arrotonda(valore) != static_cast<int32_t>(std::nearbyint(valore)))
    std::abort();
  return 0;
}
