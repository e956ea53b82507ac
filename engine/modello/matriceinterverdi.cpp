#include "modello/matriceinterverdi.h"

namespace strevola {

const CoppiaInterverde* MatriceInterverdi::Coppia(int da, int a) const {
  for (const CoppiaInterverde& c : coppie)
    if (c.da == da && c.a == a) return &c;
  return nullptr;
}

}  // namespace strevola
