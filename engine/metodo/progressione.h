// Arrivals in platoons and a queue left from before (hcm2000, HCM 2000
// chapter 16): the platoon ratio and progression factors of each arrival
// type (Exhibits 16-11 and 16-12, Appendix G's PF2) and the delay of an
// initial queue (Appendix F).
#pragma once

#include "modello/arrivo.h"

namespace strevola {

/// PF = (1 − P) fPA / (1 − g/C), P = Rp g/C at most 1, and PF at most 1 for
/// types 3 to 6. Exactly 1 for type 3 and when g/C is not below 1.
double FattoreDiProgressione(int tipo, double gC);

/// The back of queue's PF2 = (1 − Rp g/C)(1 − y) / ((1 − g/C)(1 − Rp y)),
/// y = v/s of the lane group, at least 0. Exactly 1 for type 3 and when
/// g/C is not below 1.
double FattoreDiProgressioneCoda(int tipo, double gC, double y);

/// The uniform delay and d3 of a lane group with an initial queue.
struct RitardoCodaIniziale {
  double t = 0.0;   ///< hours of the period while the initial queue lasts, at most T
  double u = 0.0;   ///< delay parameter: 0 when the queue clears within T
  double d1 = 0.0;  ///< ds t/T + du PF (T − t)/T, s
  double d3 = 0.0;  ///< 1800 Qb (1 + u) t / (c T), s
};

/// Appendix F with initial queue `Qb` (veh, above 0), capacity `c`, degree
/// of saturation `x`, period `T` (h), cycle `C`, green ratio `gC`, the
/// uniform delay `du` and its progression factor `PF`.
RitardoCodaIniziale CodaIniziale(double Qb, double c, double x, double T, double C, double gC,
                                 double du, double PF);

}  // namespace strevola
