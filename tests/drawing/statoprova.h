// Phasing states for the diagram tests, written as a traffic engineer
// would list the phases.
#pragma once

#include <string>
#include <vector>

#include "fasatura.h"

namespace strevola::test {

struct Fase {
  std::string nome;
  int32_t verde, giallo, rosso;
};

inline StatoFasatura Stato(int32_t ciclo, const std::vector<Fase>& fasi) {
  StatoFasatura s;
  s.Fasi = static_cast<int32_t>(fasi.size());
  s.Ciclo_reale = ciclo;
  for (const Fase& f : fasi) {
    s.FasiNomi.push_back(f.nome);
    s.Verde.push_back(f.verde);
    s.Giallo.push_back(f.giallo);
    s.Rosso.push_back(f.rosso);
  }
  return s;
}

/// Two phases, 40 + 4 + 3 and 36 + 4 + 3 seconds: a cycle of 90.
inline const std::vector<Fase> FasiEsempio = {{"1,2,3,7,8,9", 40, 4, 3},
                                              {"4,5,6,10,11,12", 36, 4, 3}};

}  // namespace strevola::test
