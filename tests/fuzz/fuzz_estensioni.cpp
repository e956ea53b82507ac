// Any bytes as the extension lines after a good network's 24: the reader
// keeps or refuses them, and what it kept reads back the same through a
// save, and saves again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "file/filerete.h"

namespace {

// Every cell filled, so the 24 lines always read and the extensions decide.
const std::string& Ventiquattro() {
  static const std::string byte = [] {
    strevola::DatiRete r;
    for (auto& riga : r.tabellaDati)
      for (size_t c = 1; c < riga.size(); ++c) riga[c] = "1";
    return strevola::ScriviReteInByte(r);
  }();
  return byte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string byte = Ventiquattro() + std::string(reinterpret_cast<const char*>(data), size);
  strevola::DatiRete rete;
  try {
    strevola::LeggiReteDaByte(rete, byte);
  } catch (const strevola::ErroreFile&) {
    return 0;
  }
  // Without a mark the file is Windows-1252, which every byte decodes from
  // and encodes back to; what a save cannot carry, the warning names.
  if (!strevola::CelleNonRileggibili(rete).empty()) std::abort();
  const std::string salvata = strevola::ScriviReteInByte(rete);
  strevola::DatiRete riletta;
  strevola::LeggiReteDaByte(riletta, salvata);
  if (!(riletta == rete)) std::abort();
  if (strevola::ScriviReteInByte(riletta) != salvata) std::abort();
  return 0;
}
