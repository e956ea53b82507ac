#include "importaconteggi.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "file/file.h"
#include "file/filerete.h"
#include "modello/citazione.h"
#include "strumenti/conteggi.h"

namespace strevola::cli {

std::string ApplicaConteggi(DatiRete& rete, const OpzioniConteggi& o, std::ostream& err) {
  if (o.file.empty()) return {};
  const std::string byte = LeggiFile(o.file, LimiteLettura, FileDiConteggi);
  try {
    const ImportazioneConteggi importazione = ImportaConteggi(byte, FlussoDaConteggi::Punta, &rete);
    for (const std::string& avviso : importazione.conteggi.avvisi)
      err << TestoVisibile(o.file + ": " + avviso) << '\n';
    ScriviConteggi(rete, importazione.celle);
  } catch (const ErroreConteggi& e) {
    throw std::runtime_error(o.file + ": " + e.what());
  }
  if (o.salvaRete.empty()) return {};
  // A cell the file cannot carry would read back shifted or changed: no
  // file is better than one that opens as another network.
  const std::vector<std::string> celle = CelleNonRileggibili(rete);
  if (!celle.empty()) {
    std::string elenco;
    for (const std::string& cella : celle) elenco += (elenco.empty() ? "" : "; ") + cella;
    throw std::runtime_error(
        TestoRifiuto("scrivere", o.salvaRete,
                     "queste celle non si potranno rileggere dal file così come sono: " + elenco));
  }
  return ByteDaSalvare(rete, o.salvaRete);
}

}  // namespace strevola::cli
