#include "importaconteggi.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "strumenti/conteggi.h"
#include "file/file.h"
#include "file/filerete.h"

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
  if (o.salvaRete.empty()) return;
  // A cell the file cannot carry would read back shifted or changed: no
  // file is better than one that opens as another network.
  const std::vector<std::string> celle = CelleNonRileggibili(rete);
  if (!celle.empty()) {
    std::string elenco;
    for (const std::string& cella : celle) elenco += (elenco.empty() ? "" : "; ") + cella;
    throw std::runtime_error("Impossibile scrivere \"" + o.salvaRete +
                             "\": queste celle non si potranno rileggere dal file così come sono: " +
                             elenco);
  }
  SalvaRete(rete, o.salvaRete);
}

}  // namespace strevola::cli
