#include "importaconteggi.h"

#include <filesystem>
#include <stdexcept>

#include "conteggi.h"
#include "file.h"
#include "filerete.h"

namespace strevola::cli {

std::string ProblemaConteggi(const OpzioniConteggi& o, const std::vector<std::string>& reti,
                             bool piuReti) {
  if (o.file.empty() && o.salvaRete.empty()) return {};
  if (piuReti) return "--conteggi e --salva-rete valgono per una sola rete";
  if (o.file.empty()) return "--salva-rete vale solo con --conteggi";
  if (o.salvaRete.empty()) return {};
  std::vector<std::string> ingressi = reti;
  ingressi.push_back(o.file);
  for (const std::string& ingresso : ingressi) {
    std::error_code ec;
    if (ingresso == o.salvaRete || std::filesystem::equivalent(ingresso, o.salvaRete, ec))
      return "--salva-rete non puo' scrivere sopra un file di ingresso: " + o.salvaRete;
  }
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
