#include "modello/fattorihcm.h"

#include "modello/statofasatura.h"

namespace strevola {

double ManovreDiParcheggioContate(double Nm) {
  if (Nm < ManovreDiParcheggioMinime) Nm = ManovreDiParcheggioMinime;
  if (Nm > ManovreDiParcheggioMassime) Nm = ManovreDiParcheggioMassime;
  return Nm;
}

double CoefficienteDestraCondivisa(const DatiRete& rete, int capofila, double N) {
  if (rete.metodo != MetodoCalcolo::Hcm2000) return 0.15;
  const bool monocorsia =
      rete.*ApproccioDiManovra(capofila).campo == ConfigurazioneCorsie::Corsia1 && N == 1.0;
  return monocorsia ? 0.135 : 0.15;
}

bool FattoreOltreUno(MetodoCalcolo metodo, size_t indice) {
  return metodo == MetodoCalcolo::Hcm2000 &&
         (ElencoFattori[indice] == &Fattori::Fb || ElencoFattori[indice] == &Fattori::Fi);
}

}  // namespace strevola
