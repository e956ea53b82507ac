// Any bytes as a count file: the import gives a peak hour and cells that
// make sense, or one of its own messages; nothing else may come out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "modello/numeri.h"
#include "strumenti/conteggi.h"

namespace {

void Controlla(bool buono) {
  if (!buono) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view byte(reinterpret_cast<const char*>(data), size);
  strevola::ImportazioneConteggi i;
  try {
    i = strevola::ImportaConteggi(byte);
  } catch (const strevola::ErroreConteggi& e) {
    Controlla(e.riga >= 0 && std::string_view(e.what()).size() > 10);
    return 0;
  }
  const strevola::OraDiPunta& p = i.punta;
  Controlla(i.conteggi.intervalli.size() >= 4 && p.primo + 4 <= i.conteggi.intervalli.size());
  // Four quarters never add up to more than four times the largest.
  Controlla(p.phf >= 0.25 - 1e-12 && p.phf <= 1 + 1e-12);
  for (size_t k = 0; k < strevola::NumManovre; ++k) {
    Controlla(strevola::ConvertiReale(i.celle.flusso[k]) >= 0);
    if (!i.conteggi.conPesanti) {
      Controlla(i.celle.veicoliPesanti[k].empty());
      continue;
    }
    const double quota = strevola::ConvertiReale(i.celle.veicoliPesanti[k]);
    Controlla(quota >= 0 && quota <= 100);
  }
  return 0;
}
