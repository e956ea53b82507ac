// The back of queue of each lane group, per lane, as a run leaves it for the
// results window, the worksheet, the report, the CLI and the data check.
#pragma once

#include <array>
#include <cmath>
#include <vector>

namespace strevola {

/// The percentiles of the back of queue, in the order every view lists them.
inline constexpr std::array<int, 5> PercentiliCoda = {70, 85, 90, 95, 98};
/// Index of the 95th in PercentiliCoda: the one held against the storage.
inline constexpr size_t IndiceCoda95 = 3;

/// One lane group's queue. A value that does not exist (no capacity, no
/// cycle, no lanes, a term that is not a number) is NAN, and every view
/// leaves its field empty.
struct CodaGruppo {
  double corsie = NAN;             ///< N, the lanes the method counts
  double flussoCorsia = NAN;       ///< vL = Q / N, v/h
  double capacitaCorsia = NAN;     ///< cL = c / N, v/h
  double saturazioneCorsia = NAN;  ///< sL = FS / N, v/h
  double x = NAN;                  ///< degree of saturation, from the verification
  double rapportoVerde = NAN;      ///< g/C, from the verification
  double verde = NAN;              ///< effective green g = g/C × C, s
  double kB = NAN;                 ///< the second term's factor for pretimed control
  double PF2 = 1.0;                ///< hcm2000: the first term's progression factor
  double QbCorsia = 0.0;           ///< hcm2000: the initial queue per lane, veicoli
  double Q1 = NAN;                 ///< first term: the uniform queue, veicoli
  double Q2 = NAN;                 ///< second term: random and overflow, veicoli
  double media = NAN;              ///< Q = Q1 + Q2, veicoli
  /// The percentile queues in PercentiliCoda's order, veicoli.
  std::array<double, PercentiliCoda.size()> percentili = {NAN, NAN, NAN, NAN, NAN};
  double coda95m = NAN;     ///< the 95th percentile in metres: × the spacing
  double accumulo = NAN;    ///< the smallest storage given among its manoeuvres, m; NAN: none
  int manovraAccumulo = 0;  ///< the manoeuvre whose storage that is, 0 when none
  double rapporto = NAN;    ///< coda95m / accumulo

  double Coda95() const { return percentili[IndiceCoda95]; }
  /// Whether the 95th-percentile queue is longer than the storage.
  bool Supera() const { return rapporto > 1.0; }
};

/// The queues of one run, one per lane group in lane-group order.
struct RisultatoCode {
  std::vector<CodaGruppo> gruppi{};
  double spaziatura = NAN;  ///< the spacing used, m

  /// The largest 95th-percentile queue in metres and the largest storage
  /// ratio over the lane groups; values that do not exist are passed over,
  /// NAN when none exists.
  double Coda95MassimaM() const;
  double RapportoMassimo() const;
  /// Whether any storage length was given at all.
  bool ConAccumulo() const;
};

}  // namespace strevola
