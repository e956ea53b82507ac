#include "modello/esito.h"

namespace strevola {

int RisultatoVerifica::GruppoXMassimo() const {
  int massimo = -1;
  for (size_t i = 0; i < righe.size(); ++i)
    if (massimo < 0 || righe[i].x > righe[static_cast<size_t>(massimo)].x)
      massimo = static_cast<int>(i);
  return massimo;
}

}  // namespace strevola
