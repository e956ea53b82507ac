// What one run of the command leaves: how far it got, its records, the
// verification, the results text, the messages and the error that stopped
// it. The stages in metodo/ fill it; the results text, worksheet and data
// check in resoconti/ only read it.
#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modello/coda.h"
#include "modello/luogo.h"
#include "modello/matriceinterverdi.h"
#include "modello/statofasatura.h"

namespace strevola {

/// How far a run got.
enum class Tappa {
  Nessuna,   ///< stopped in the phasing: no report
  Fasatura,  ///< phasing report written, stopped in the verification
  Completa,  ///< phasing and verification both done
};

/// The verification of one lane group, as the report prints it.
struct RigaVerifica {
  double RV = 0.0;         ///< green ratio (green + yellow − lost time) / cycle
  int32_t capacita = 0;    ///< FS × RV, rounded
  double x = 0.0;          ///< degree of saturation Q / capacity
  double d1 = 0.0;         ///< uniform delay, s
  double d2 = 0.0;         ///< incremental delay, s
  double d = 0.0;          ///< d1 + d2 + d3, s; 0 for a lane group without flow
  std::string_view LoS{};  ///< "A" … "F", or "-" for a delay of exactly 0
};

struct RisultatoVerifica {
  std::vector<RigaVerifica> righe{};  ///< one per lane group, in lane-group order
  /// hcm2000: each lane group's green across the phases that serve it,
  /// which gives its RV = g / C; empty in the strevola method.
  std::vector<VerdeDelGruppo> verdi{};
  double sommaQ = 0.0;        ///< ΣQ over the lane groups, in their order
  double sommaQd = 0.0;       ///< Σ(Q × d), in the same order
  double ritardoMedio = 0.0;  ///< flow-weighted mean delay Σ(Q × d) / ΣQ, 0 when ΣQ ≤ 0, s
  std::string_view LoSMedio{};

  /// The lane group (index) of the largest degree of saturation, the first
  /// of equals; -1 when there is none.
  int GruppoXMassimo() const;
};

/// One band of the level of service: delays up to `ritardo` seconds.
struct SogliaLoS {
  double ritardo;
  std::string_view lettera;
};
/// A to E by their upper delays; above the last is "F", and a delay of
/// exactly 0 is "-".
inline constexpr std::array<SogliaLoS, 5> SoglieLoS = {
    {{10.0, "A"}, {20.0, "B"}, {35.0, "C"}, {55.0, "D"}, {80.0, "E"}}};

/// The permitted-left factor of one lane group in one round (hcm2000; HCM
/// 2000 chapter 16, Appendix C), worked from the previous round's timing.
/// Each value is as the procedure leaves it, after its own bounds.
struct ProceduraSinistra {
  int gruppo = -1;                   ///< the left turn's lane group (index)
  bool esclusiva = false;            ///< the left turn is a lane group alone
  bool monocorsia = false;           ///< its approach is "1 corsia" with N = 1
  bool monocorsiaOpposta = false;    ///< the opposing approach is "1 corsia" with N = 1
  std::vector<int> gruppiOpposti{};  ///< opposing lane groups holding its through or right turn
  int gruppoDirittoOpposto = -1;     ///< the one of them holding the opposing through, or -1
  double vLT = 0.0;                  ///< the left turn's flow, v/h
  double v = 0.0;                    ///< its lane group's Q, v/h
  double PLT = 0.0;                  ///< vLT / v, within 0..1
  double vo = 0.0;                   ///< opposing flow: Σ Q of gruppiOpposti, v/h
  double vLTo = 0.0;      ///< the opposing left turn's flow when it shares their lanes, v/h
  double PLTo = 0.0;      ///< vLTo / vo, within 0..1
  double No = 0.0;        ///< opposing lanes: Σ N of gruppiOpposti
  double fLUo = 0.0;      ///< opposing lane utilisation at ceil(No)
  double Nf = 0.0;        ///< N of the left turn's lane group, at least 1
  double C = 0.0;         ///< cycle, s
  double G = 0.0;         ///< displayed green of the left turn's lane group, s
  double g = 0.0;         ///< its effective green, s
  double go = 0.0;        ///< effective green of the opposing through, s
  double tL = 0.0;        ///< lost time P, s
  bool degenere = false;  ///< C ≤ 0 or g ≤ 0: fm = 1 without the steps between
  double LTC = 0.0;       ///< left turns per cycle
  double volc = 0.0;      ///< opposing flow per lane per cycle
  double gf = 0.0;        ///< green before the first left turn blocks its lane, s
  double Rpo = 0.0;       ///< opposing platoon ratio (arrival type 3)
  double qro = 0.0;       ///< opposing queue ratio
  double gq = 0.0;        ///< green while the opposing queue clears, s
  double gu = 0.0;        ///< green of the unsaturated opposing flow, s
  double n = 0.0;         ///< left turns that leave between gf and gq
  double PTHo = 0.0;      ///< 1 − PLTo
  double EL1 = 0.0;       ///< through-car equivalent of a left turn, at vo / fLUo
  double PL = 0.0;        ///< share of left turns in the lane they use
  double fmin = 0.0;      ///< the sneakers' minimum of fm
  double EL2 = 0.0;       ///< equivalent while the single opposing lane clears (monocorsiaOpposta)
  double fmCalcolato = 0.0;  ///< fm by its formula, before fmin and 1
  double fm = 0.0;           ///< fm within fmin and 1
  double fLT = 0.0;          ///< the factor: fm, or spread over Nf lanes when shared
};

/// One round of the permitted-left iteration (hcm2000).
struct GiroSinistre {
  /// The procedure of each permitted left turn (IterazioneSinistre::gruppi);
  /// empty in round 0, which keeps the protected factors.
  std::vector<ProceduraSinistra> procedure{};
  std::vector<double> Fs{};      ///< each one's bounded Fs in this round
  std::vector<int32_t> FS{};     ///< each one's saturation flow in this round
  int32_t ciclo = 0;             ///< the cycle the round timed, s
  std::vector<int32_t> verdi{};  ///< each phase's Verde, s
  bool ripetuto = false;  ///< cycle and greens equal the previous round's: the iteration settled
};

/// The rounds a hcm2000 run made: none when no left turn is permitted.
struct IterazioneSinistre {
  std::vector<int> gruppi{};         ///< lane groups (index) whose left turn is permitted
  std::vector<GiroSinistre> giri{};  ///< round 0, 1, …; the last stands
  bool assestata = true;             ///< false when round 30 still changed the timing

  static constexpr int GiriMassimi = 30;
};

struct EsitoComando {
  StatoFasatura stato;         ///< as far as the run got
  ValoriCiclo valori;          ///< set once the phase timing has run
  RisultatoVerifica verifica;  ///< set when the run is complete
  RisultatoCode code;          ///< the back of queue, set when the run is complete
  TestoRisultati testo;        ///< the phasing report, plus the verification section when complete
  std::vector<std::string> messaggi;  ///< every "PROBLEMA : " message, in order
  Tappa tappa = Tappa::Nessuna;
  std::string errore;           ///< the exact text of the error that stopped the run, or empty
  Luogo luogoErrore;            ///< where that error was met
  std::string testoErrore;      ///< the text there that did not convert
  IterazioneSinistre sinistre;  ///< hcm2000: the permitted-left rounds
  /// The intergreen matrix, when the network uses it and the phasing ran.
  std::optional<MatriceInterverdi> interverdi;

  bool Completo() const { return tappa == Tappa::Completa; }
  /// RisultatoVerifica::GruppoXMassimo of the verification.
  int GruppoXMassimo() const { return verifica.GruppoXMassimo(); }
};

}  // namespace strevola
