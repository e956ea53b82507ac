// Any bytes as a network file: the reader reads what it can or reports an
// error, and a record it read whole comes back unchanged through a save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "file/filerete.h"
#include "modello/numeri.h"

namespace {

bool SoloAsciiStampabile(std::string_view s) {
  if (!s.empty() && s.front() == '"') return false;  // a leading quote opens a quoted field
  for (unsigned char c : s)
    if (c < 32 || c > 126) return false;
  return true;
}

bool Rileggibile(const strevola::DatiRete& r) {
  if (!strevola::CelleNonRileggibili(r).empty()) return false;
  for (const auto& riga : r.tabellaDati)
    for (const auto& c : riga)
      if (!SoloAsciiStampabile(c)) return false;
  for (const auto& riga : r.tabellaFasi)
    for (const auto& c : riga)
      if (!SoloAsciiStampabile(c) || c == "0") return false;
  for (const std::string* p : {&r.fso, &r.xc, &r.giallo, &r.tuttoRosso, &r.perditempo,
                               &r.verdeMinimo, &r.periodoAnalisi, &r.d3})
    if (!SoloAsciiStampabile(*p)) return false;
  for (unsigned char c : r.nomeRete)
    if (c < 32 || c > 126) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  strevola::DatiRete rete;
  try {
    strevola::LeggiReteDaByte(rete, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!Rileggibile(rete)) return 0;
  strevola::DatiRete riletta;
  strevola::LeggiReteDaByte(riletta, strevola::ScriviReteInByte(rete));
  if (!(riletta == rete)) std::abort();
  return 0;
}
