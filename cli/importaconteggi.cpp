#include "importaconteggi.h"

#include <stdexcept>

#include "conteggi.h"
#include "file.h"
#include "filerete.h"

namespace strevola::cli {

std::string ProblemaConteggi(const OpzioniConteggi& o, bool piuReti) {
  if (o.file.empty() && o.salvaRete.empty()) return {};
  if (piuReti) return "--conteggi e --salva-rete valgono per una sola rete";
  if (o.file.empty()) return "--salva-rete vale solo con --conteggi";
  return {};
}

void ApplicaConteggi(DatiRete& rete, const OpzioniConteggi& o) {
  if (o.file.empty()) return;
  const std::string byte = LeggiFile(o.file);
  try {
    ScriviConteggi(rete, ImportaConteggi(byte).celle);
  } catch (const ErroreConteggi& e) {
    throw std::runtime_error(o.file + ": " + e.what());
  }
  if (!o.salvaRete.empty()) SalvaRete(rete, o.salvaRete);
}

}  // namespace strevola::cli
