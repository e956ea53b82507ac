#include "metodo/progressione.h"

namespace strevola {

// Type 3 and a green as long as the cycle return 1 without the formula, so
// that random arrivals keep every delay to the last bit.
double FattoreDiProgressione(int tipo, double gC) {
  const TipoDiArrivo& a = TipoDiArrivoDi(tipo);
  if (a.tipo == 3 || !(gC < 1.0)) return 1.0;
  double P = a.Rp * gC;
  if (P > 1.0) P = 1.0;
  double PF = ((1.0 - P) * a.fPA) / (1.0 - gC);
  if (a.tipo >= 3 && PF > 1.0) PF = 1.0;
  return PF;
}

double FattoreDiProgressioneCoda(int tipo, double gC, double y) {
  const TipoDiArrivo& a = TipoDiArrivoDi(tipo);
  if (a.tipo == 3 || !(gC < 1.0)) return 1.0;
  const double numeratore = (1.0 - a.Rp * gC) * (1.0 - y);
  const double denominatore = (1.0 - gC) * (1.0 - a.Rp * y);
  // Past saturation of the platoon the ratio loses its meaning: no uniform queue.
  if (!(numeratore > 0.0) || !(denominatore > 0.0)) return 0.0;
  return numeratore / denominatore;
}

RitardoCodaIniziale CodaIniziale(double Qb, double c, double x, double T, double C, double gC,
                                 double du, double PF) {
  RitardoCodaIniziale r;
  const double xMin = x < 1.0 ? x : 1.0;
  const double smaltimento = c * (1.0 - xMin);
  // Past capacity the initial queue never clears: it lasts all of T.
  r.t = smaltimento > 0.0 ? Qb / smaltimento : T;
  if (r.t > T) r.t = T;
  r.u = r.t < T ? 0.0 : 1.0 - ((c * T) / Qb) * (1.0 - xMin);
  const double ds = (C * 0.5) * (1.0 - gC);
  r.d1 = ds * (r.t / T) + (du * PF) * ((T - r.t) / T);
  r.d3 = (((1800.0 * Qb) * (1.0 + r.u)) * r.t) / (c * T);
  return r;
}

}  // namespace strevola
