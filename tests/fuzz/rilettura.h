// What the extension lines' targets share: a good network's 24 lines to put
// the fuzzed lines after, and the promise that whatever the reader took
// saves and reads back the same.
#pragma once

#include <cstdlib>
#include <string>

#include "file/filerete.h"

namespace strevola::fuzz {

// Every cell filled, so the 24 lines always read and the extensions decide.
inline const std::string& Ventiquattro() {
  static const std::string byte = [] {
    DatiRete r;
    for (auto& riga : r.tabellaDati)
      for (size_t c = 1; c < riga.size(); ++c) riga[c] = "1";
    return ScriviReteInByte(r);
  }();
  return byte;
}

// Without a mark the file is Windows-1252, which every byte decodes from
// and encodes back to; what a save cannot carry, the warning names.
inline void SiRileggeUguale(const DatiRete& rete) {
  if (!CelleNonRileggibili(rete).empty()) std::abort();
  const std::string salvata = ScriviReteInByte(rete);
  DatiRete riletta;
  LeggiReteDaByte(riletta, salvata);
  if (!(riletta == rete)) std::abort();
  if (ScriviReteInByte(riletta) != salvata) std::abort();
}

}  // namespace strevola::fuzz
