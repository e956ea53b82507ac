// Lane groups: which manoeuvres of an approach share lanes, and how a run
// forms them from the lane configurations of DatiRete.
#pragma once

#include <string>
#include <vector>

#include "datirete.h"
#include "fasatura.h"

namespace strevola {

/// One lane group: one, two or three manoeuvres of one approach.
struct GruppoCorsie {
  std::vector<int> manovre;  ///< manoeuvre numbers, ascending; the first is the lead
  bool sinistra = false;     ///< holds the approach's left turn
  bool diritto = false;      ///< holds the through manoeuvre
  bool destra = false;       ///< holds the right turn

  bool Condiviso() const { return manovre.size() > 1; }
  int Capofila() const { return manovre.front(); }
};

/// The lane groups an approach appends, in order, for its configuration.
/// `sinistra` is the number of the approach's left turn (1, 4, 7 or 10).
/// The configuration's text is compared exactly with the four texts, so
/// Nessuna (or any other value) gives no lane group.
std::vector<GruppoCorsie> GruppiDiConfigurazione(int sinistra, ConfigurazioneCorsie config);

/// "1", "2,3", "10,11,12": the numbers joined by "," with no blanks.
std::string Etichetta(const GruppoCorsie& gruppo);

/// Every "N corsie" cell that is empty or exactly "0" becomes "1".
void NormalizzaNumeroCorsie(DatiRete& rete);

/// Empties the eleven per-lane-group arrays (not FS and Gamma).
void SvuotaGruppi(StatoFasatura& stato);

/// Forms the lane groups of the west, east, south and north approaches and
/// computes the nine unbounded factors of each. Throws ErroreConversione at
/// the first bad cell; the approach in progress then keeps its lengthened
/// arrays with 0.0 and empty labels where nothing was written yet.
void FormaGruppiCorsie(const DatiRete& rete, StatoFasatura& stato);

}  // namespace strevola
