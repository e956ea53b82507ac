// Any bytes as the values of one extension line whose key the program
// knows, the report data first: the reader takes the line or refuses it;
// what it took saves to bytes that read back the same, and wherever the
// report data goes out (a page, an XML part, a CSV field) it arrives as
// that place can hold it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "modello/testo.h"
#include "rilettura.h"

namespace {

// The keys whose values are fuzzed, chosen by the input's first byte. The
// lines of the periods of the day join this table when the program reads
// them.
constexpr std::string_view Chiavi[] = {"Relazione",      "Metodo",   "VerdeMinimoFase",
                                       "PianoEsistente", "Accumulo", "SpaziaturaCoda"};

size_t Caratteri(std::string_view s) {
  size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

void Controlla(const std::string& testo) {
  if (Caratteri(strevola::NomeMostrato(testo)) > strevola::CaratteriNomeMostrato) std::abort();
  const std::string xml = strevola::TestoPerXml(testo);
  if (strevola::TestoPerXml(xml) != xml) std::abort();
  if (strevola::FormulaPerFoglio(strevola::CampoCsv(testo))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view chiave = Chiavi[data[0] % std::size(Chiavi)];
  const std::string valori(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string byte = strevola::fuzz::Ventiquattro() + std::string(chiave) + '\t' + valori;
  strevola::DatiRete rete;
  try {
    strevola::LeggiReteDaByte(rete, byte);
  } catch (const strevola::ErroreFile&) {
    return 0;
  }
  strevola::fuzz::SiRileggeUguale(rete);
  for (const std::string* testo :
       {&rete.relazione.progetto, &rete.relazione.committente, &rete.relazione.autore})
    Controlla(*testo);
  return 0;
}
