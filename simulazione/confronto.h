// The computed values of a run beside the simulated ones, per lane group and
// for the intersection, and the CSV that strevola-cli writes of them.
#pragma once

#include <string>
#include <vector>

namespace strevola::simulazione {

/// How a lane group's calibration ended.
enum class EsitoTaratura {
  Riuscita,  ///< its discharge within 5 % of the target
  Scarto,    ///< its discharge misses the target by more than 5 %
  Limite,    ///< tau reached a bound of its range
  Assente,   ///< no green or no saturation flow: nothing to calibrate
};

/// The word of the CSV's column "taratura": "ok", "scarto", "limite", "".
const char* ParolaTaratura(EsitoTaratura e);

/// One lane group, or the intersection (the last row).
struct RigaConfronto {
  std::string gruppo;              ///< as the results text labels it, or "intersezione"
  double ritardoCalcolato = 0.0;   ///< s
  double ritardoSimulato = 0.0;    ///< mean over the seeds, s
  double ritardoSimulatoDs = 0.0;  ///< standard deviation over the seeds, s
  double ic95 = 0.0;               ///< half width of the mean's 95 % confidence interval, s
  bool conCapacita = false;        ///< a lane group's row: capacities and queues apply
  int capacitaCalcolata = 0;       ///< veh/h
  /// What the calibration aimed at: its target discharge × the plan's green ratio, veh/h.
  double capacitaObiettivo = 0.0;
  /// Measured in the seeds: the saturated discharge at the stop line (the
  /// headways of the vehicles that stood in the queue) × the green ratio,
  /// mean over the seeds, veh/h; NAN where too few vehicles queued.
  double capacitaSimulata = 0.0;
  double capacitaSimulataDs = 0.0;  ///< its standard deviation over the seeds
  int campioni = 0;              ///< the headways it was measured on, over every seed
  double scarico = 0.0;             ///< the calibration's discharge, veh/h of green
  double obiettivo = 0.0;           ///< the calibration's target, veh/h of green
  double fsCorsie = 0.0;            ///< the computed FS of all its lanes, veh/h of green
  bool cede = false;                ///< it yields to opposing traffic in the simulation
  EsitoTaratura taratura = EsitoTaratura::Assente;
  double tau = 0.0;                 ///< the calibrated headway, s
  double codaMedia = 0.0;           ///< mean back of queue per cycle, m
  double coda95 = 0.0;              ///< its 95th percentile over cycles and seeds, m
  double nonServiti = 0.0;          ///< vehicles never inserted by the end, mean per seed
};

struct Confronto {
  std::string metodo;  ///< the word of the method compared ("strevola", "hcm2000")
  int semi = 0;
  int teletrasporti = 0;    ///< over every seed
  std::vector<double> tau;  ///< the calibrated headway of each lane group, s
  std::vector<RigaConfronto> righe;
  bool daCache = false;     ///< the calibration was read from the cache
};

/// The half width of the 95 % confidence interval of a mean of `n`
/// values with standard deviation `ds` (Student's t); 0 below two values.
double SemiampiezzaIc95(double ds, int n);

/// "gruppo,ritardo_calcolato,...\n".
std::string IntestazioneConfronto();
/// The header, then one line per row; "." decimals, "\n" line ends, a
/// label with a comma quoted, an empty field where a value does not apply.
std::string ConfrontoCsv(const Confronto& c);

/// Lines for a terminal: the method compared and the seeds, the
/// intersection's delays, the vehicles teleported and never served, and
/// each lane group whose calibration failed.
std::string RiassuntoConfronto(const Confronto& c);

/// Where the computed delay lies against the simulated one's interval:
/// "dentro", "sopra", "sotto".
std::string PosizioneNellIntervallo(const RigaConfronto& r);

}  // namespace strevola::simulazione
