// Any bytes as the extension lines after a good network's 24: the reader
// keeps or refuses them, and what it kept reads back the same through a
// save, and saves again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rilettura.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string byte =
      strevola::fuzz::Ventiquattro() + std::string(reinterpret_cast<const char*>(data), size);
  strevola::DatiRete rete;
  try {
    strevola::LeggiReteDaByte(rete, byte);
  } catch (const strevola::ErroreFile&) {
    return 0;
  }
  strevola::fuzz::SiRileggeUguale(rete);
  return 0;
}
