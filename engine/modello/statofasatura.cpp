#include "modello/statofasatura.h"

namespace strevola {

std::string MessaggioSaturazione(double Xc, double S) {
  return "PROBLEMA : Xc (" + Formatta(Xc, 3) +
         ") < Somma.GammaCritici provare ad aumentare il valore di Xc (" + Formatta(S + 0.4, 3) +
         ")";
}

std::string MessaggioGammaCritici() { return "PROBLEMA : Calcolo Gamma.critici"; }

}  // namespace strevola
