// The junction as the intergreen matrix sees it: a rectangle whose sides are
// the widths of the arms, each arm's lanes side by side from the centre
// line, the stop line set back behind the crosswalk, and each vehicle
// manoeuvre a path from its stop line to the middle of the arm it leaves by
// (a straight line for a through, two legs at a right angle for a turn).
#pragma once

#include <array>
#include <vector>

#include "modello/datirete.h"
#include "modello/statofasatura.h"

namespace strevola {

struct Punto {
  double x = 0.0, y = 0.0;  ///< m, east and north of the junction's centre
};

class GeometriaIncrocio {
 public:
  /// Lanes from the run's lane groups: N lanes of the lead row's width each
  /// (3.5 m where it is not a positive number); an arm without lane groups
  /// has one lane each way. `arretramento`: stop line behind the edge, m.
  GeometriaIncrocio(const DatiRete& rete, const StatoFasatura& stato, double arretramento);

  /// The path of manoeuvre 1..12 from its stop line.
  const std::vector<Punto>& Percorso(int manovra) const { return percorsi_[manovra - 1]; }
  double Lunghezza(int manovra) const;
  /// Distances along the two manoeuvres' paths to where they meet: the first
  /// crossing along m1's path, or the end of both when they leave by the
  /// same arm; the whole of m1's path and none of m2's when the lines do not meet.
  std::array<double, 2> DistanzeConflitto(int m1, int m2) const;
  double Arretramento() const { return arretramento_; }

 private:
  std::array<std::vector<Punto>, 12> percorsi_;
  double arretramento_;
};

}  // namespace strevola
