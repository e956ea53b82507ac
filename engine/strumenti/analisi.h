// The analysis of a network ("Analisi"): how the plan behaves as demand and
// the target degree of saturation change, how a plan timed in the field
// performs, and which phase plan or scenario is best.
//
// Every run here is an ordinary run of the command (FasaStrevola) on a
// modified copy of the network, written into the copy as the user would
// type it; the method and the results text do not change. Fixed-timing
// figures re-run only the verification on a copy of the phasing state.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metodo/calcolo.h"
#include "metodo/comando.h"
#include "metodo/verifica.h"
#include "modello/datirete.h"
#include "modello/statofasatura.h"

namespace strevola {

/// The figures of one run that a sweep plots and exports.
struct PuntoAnalisi {
  double valore = 0.0;           ///< demand factor f, or Xc
  bool completo = false;         ///< the run reached its mean delay
  int32_t ciclo = 0;             ///< cycle of the timing verified, s
  double ritardoMedio = 0.0;     ///< s
  std::string_view LoSMedio{};   ///< "A" … "F", "-"
  double xMassimo = 0.0;         ///< largest degree of saturation
  std::string gruppoXMassimo{};  ///< its lane group's label; empty when there is none
  bool sovrasaturo = false;      ///< see the series for what it means there
  std::string nota{};            ///< empty, the reason it is oversaturated, or the error text
  /// The largest 95th-percentile queue over its storage; NAN when no lane
  /// group has both.
  double rapportoAccumuloMax = NAN;
};

/// A range of values in hundredths: da, da + passo, … up to a (both included).
struct IntervalloCentesimi {
  int da = 0;
  int a = 0;
  int passo = 1;
  /// The values k / 100 (double division); empty for a step below 1 or da > a.
  std::vector<double> Valori() const;
};

struct OpzioniAnalisi {
  IntervalloCentesimi domanda{50, 150, 5};  ///< demand factors
  IntervalloCentesimi xc{50, 98, 1};        ///< target degrees of saturation
};

/// Note of a re-timed point whose Xc ≤ S (the run's saturation message).
inline constexpr std::string_view NotaXcSovrasaturo = "sovrasaturo: Xc <= Somma.GammaCritici";
/// Note of a fixed-timing point whose largest x is above 1.
inline constexpr std::string_view NotaXSovrasaturo = "sovrasaturo: x > 1";

/// The shortest text that converts back to exactly `valore` ("760",
/// "1234.5", "1e+22"), as a user could type it.
std::string TestoEsatto(double valore);

/// A copy of `rete` whose every "Flusso" that is a number holds that number
/// × `fattore` (double precision), written with TestoEsatto. A text that is
/// not a number stays, so a run meets the same error there.
DatiRete ReteConDomanda(const DatiRete& rete, double fattore);

/// A copy of `rete` whose Xc holds `xc` written with two decimals ("0.85").
DatiRete ReteConXc(const DatiRete& rete, double xc);

/// The phasing state of `attuale` (a completed run of `rete`) with each lane
/// group's Q replaced by its members' flows × `fattore`, summed in the same
/// order as the run sums them: saturation flows, greens and cycle unchanged.
/// Throws ErroreConversione if a flow of a lane group is not a number.
StatoFasatura StatoConDomanda(const DatiRete& rete, const StatoFasatura& attuale, double fattore);

/// The figures of a run of the command. Oversaturated when Xc ≤ S.
PuntoAnalisi PuntoDelComando(double valore, const EsitoComando& esito);

/// The figures of a verification of `stato`. Oversaturated when x > 1.
PuntoAnalisi PuntoDellaVerifica(double valore, const StatoFasatura& stato,
                                const RisultatoVerifica& verifica);

/// Everything the window shows and strevola-cli --analisi exports.
struct RisultatoAnalisi {
  EsitoComando attuale;  ///< the command on the network as it stands
  /// The network re-timed at each demand factor.
  std::vector<PuntoAnalisi> domanda;
  /// Today's timing kept, each demand factor verified on it.
  std::vector<PuntoAnalisi> domandaPianoAttuale;
  /// The network re-timed at each Xc.
  std::vector<PuntoAnalisi> xc;

  /// Reserve capacity of today's plan, (1 / largest x − 1) × 100 %; none
  /// when the run failed or no lane group has x > 0.
  std::optional<double> riservaCapacita;
  /// Demand factor at which the first lane group reaches x = 1 under
  /// today's timing (1 / largest x), and that lane group.
  std::optional<double> fattoreSaturazione;
  std::string gruppoSaturazione;
  /// First factor above 1 of domandaPianoAttuale whose mean level of
  /// service differs from today's, and that level.
  std::optional<double> fattoreCambioLoS;
  /// First factor of domandaPianoAttuale whose largest storage ratio is
  /// above 1: where a queue first spills out of its storage.
  std::optional<double> fattoreAccumuloSuperato;
  std::string_view LoSDopoCambio{};
  /// Index into xc of the least mean delay among the points that are
  /// neither oversaturated nor failed; -1 when there is none.
  int xcRitardoMinimo = -1;
};

/// The three sweeps of `rete` and their figures.
RisultatoAnalisi Analizza(const DatiRete& rete, const OpzioniAnalisi& opzioni = {});

/// Existing plan ("Piano esistente"): the greens shown in the field.
struct RisultatoPianoEsistente {
  /// The network's lane groups and phases with the typed greens, yellow
  /// and all-red from the parameters, cycle their sum.
  StatoFasatura stato;
  RisultatoVerifica verifica;
  std::vector<int32_t> verdi;
  RisultatoCode code;  ///< the queues under those greens
  std::string errore;  ///< why it could not be evaluated; empty when done
  bool Completo() const { return errore.empty(); }
};

/// Verifies the greens `verdi` (one per phase of `attuale`, a run of `rete`)
/// with the network's lane groups and flows. Fails with the run's own error,
/// or when the number of greens is not the number of phases.
RisultatoPianoEsistente ValutaPianoEsistente(const DatiRete& rete, const EsitoComando& attuale,
                                             const std::vector<int32_t>& verdi);

/// The existing plan as a section of the results text: its phases with
/// green, yellow and all-red, its cycle, then the verification table and
/// mean delay in the report's own format.
TestoRisultati SezionePianoEsistente(const DatiRete& rete, const RisultatoPianoEsistente& piano);

/// The columns of the sweeps' CSV, in order.
inline constexpr std::array<std::string_view, 8> ColonneAnalisiCsv = {
    "serie", "valore", "ciclo", "ritardo_medio", "los_medio", "x_max", "rapporto_accumulo_max",
    "nota"};
/// One point of the sweeps, its fields in ColonneAnalisiCsv's order, unquoted.
using RigaAnalisi = std::array<std::string, ColonneAnalisiCsv.size()>;

/// The points of the sweeps as their CSV lines write them: the series
/// domanda, domanda_piano_attuale, xc; then one piano_esistente line when
/// `piano` is given and complete, its note the greens ("verdi 30 10").
/// Numbers as the report writes them (valore two decimals, ritardo_medio,
/// x_max and the storage ratio three; the ratio empty where it does not
/// exist); a failed point has only its series, value and note.
std::vector<RigaAnalisi> RigheAnalisi(const RisultatoAnalisi& analisi,
                                      const RisultatoPianoEsistente* piano = nullptr);

/// The sweeps as CSV, "\n" after every line: the header ColonneAnalisiCsv,
/// then RigheAnalisi. A field holding a comma or a quote is quoted.
std::string AnalisiInCsv(const RisultatoAnalisi& analisi,
                         const RisultatoPianoEsistente* piano = nullptr);

/// Where a row of the alternatives table comes from: the network itself
/// has no other plan to use, and only a network added from a file may be
/// taken out again.
enum class OrigineAlternativa { Rete, PianoDiEsempio, File };

/// One row of the alternatives table.
struct Alternativa {
  std::string nome;  ///< "Rete attuale", an example plan's name, or a file's name
  DatiRete rete;
  OrigineAlternativa origine = OrigineAlternativa::File;
};

struct ConfrontoAlternativa {
  std::string nome;
  PuntoAnalisi esito;
  std::optional<int> rilievi;  ///< count of data-check findings, when known
  OrigineAlternativa origine = OrigineAlternativa::File;
  /// A C14 finding: a shared lane would follow two signals, so the plan
  /// cannot be built however short its delay.
  bool segnaliDiversi = false;
  /// The strevola method's C20 and C21 codes the run raised, in code order:
  /// its delay would differ in the hcm2000 method, and the row says so.
  std::vector<std::string> limitiMetodo{};
};

/// The current network, then the same network with each example phase plan.
/// With `entrambiMetodi`, each is followed by itself in the other method,
/// named with NomeNelMetodo.
std::vector<Alternativa> AlternativeDellaRete(const DatiRete& rete, bool entrambiMetodi = false);

/// "Rete attuale (metodo hcm2000)": a row's name in the method it is run in.
std::string NomeNelMetodo(const std::string& nome, MetodoCalcolo metodo);

/// Runs the command on each alternative.
std::vector<ConfrontoAlternativa> ConfrontaAlternative(const std::vector<Alternativa>& alternative);

/// The row of least mean delay among completed runs whose plan can be built
/// (no segnaliDiversi; the first of equals); -1 when there is none.
int MiglioreAlternativa(const std::vector<ConfrontoAlternativa>& righe);

/// Writes the phase marks of `origine` into `destinazione`, labels kept.
void CopiaMarcheFasi(const DatiRete& origine, DatiRete& destinazione);

/// The green of each phase as the run `esito` timed it; empty when it made none.
std::vector<int32_t> VerdiDelComando(const EsitoComando& esito);
/// The existing plan saved with `rete` (DatiRete::pianoEsistente), one green
/// per phase of `esito` (a run of it): present when the saved greens are
/// whole numbers of seconds for exactly the run's phases.
std::optional<std::vector<int32_t>> PianoEsistenteSalvato(const DatiRete& rete,
                                                          const EsitoComando& esito);
/// The existing plan's greens of `rete`: the saved ones when there are, else
/// the computed ones.
std::vector<int32_t> VerdiPianoEsistente(const DatiRete& rete, const EsitoComando& esito);

/// The first and the last oversaturated point of the sweep `xc`, as their
/// Xc in the sweep's order; none when no point is oversaturated.
std::optional<std::pair<double, double>> XcSovrasaturi(const std::vector<PuntoAnalisi>& xc);

/// The rows of `rete` anew (AlternativeDellaRete), then the networks added
/// from files among `precedenti`, in their order.
std::vector<Alternativa> RinnovaAlternative(const DatiRete& rete,
                                            std::vector<Alternativa> precedenti,
                                            bool entrambiMetodi = false);

}  // namespace strevola
