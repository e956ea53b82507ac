// Capacity, delay and level of service of the timing a phasing run produced.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modello/datirete.h"
#include "modello/statofasatura.h"

namespace strevola {

/// The verification of one lane group, as the report prints it.
struct RigaVerifica {
  double RV = 0.0;       ///< green ratio (green + yellow − lost time) / cycle
  int32_t capacita = 0;  ///< FS × RV, rounded
  double x = 0.0;        ///< degree of saturation Q / capacity
  double d1 = 0.0;       ///< uniform delay, s
  double d2 = 0.0;       ///< incremental delay, s
  double d = 0.0;        ///< d1 + d2 + d3, s; 0 for a lane group without flow
  std::string_view LoS{};  ///< "A" … "F", or "-" for a delay of exactly 0
};

struct RisultatoVerifica {
  std::vector<RigaVerifica> righe{};  ///< one per lane group, in lane-group order
  double ritardoMedio = 0.0;        ///< flow-weighted mean delay, s
  std::string_view LoSMedio{};
};

/// The lane group of the largest degree of saturation, the first of equals;
/// -1 when there is none.
int GruppoXMassimo(const RisultatoVerifica& verifica);

/// The level of service of a delay: "-" for exactly 0, then A to E by their
/// upper thresholds 10, 20, 35, 55, 80 s, "F" above (and for not a number).
std::string_view LivelloDiServizio(double ritardo);

/// Computes the verification from the phasing state of the same run and P,
/// T and d3. "PROBLEMA : Calcolo Gamma.critici" once per marked manoeuvre
/// without a lane group. Throws ErroreConversione at the first bad P, T or d3
/// conversion.
RisultatoVerifica VerificaStrevola(const DatiRete& rete, const StatoFasatura& stato,
                                   const Segnalazione& segnala);

/// Header of the verification table, as the report prints it.
inline constexpr std::array<std::string_view, 9> ColonneRapportoVerifica = {
    "Manovre", "RV", "capac.", "x", "d1", "d2", "d3", "d", "LoS"};
/// One lane group's fields in the verification table; d3 is the parameter's
/// text as typed.
std::array<std::string, 9> CampiVerifica(const DatiRete& rete, const GruppoCorsie& gruppo,
                                         const RigaVerifica& riga);

/// The verification section appended to the results text: an empty line,
/// its title, an empty line, then TabellaVerifica.
TestoRisultati SezioneVerifica(const DatiRete& rete, const StatoFasatura& stato,
                               const RisultatoVerifica& verifica);

/// The lane-group table of a verification (header, one line per lane group),
/// an empty line, then the mean delay and its level of service. The d3
/// column prints the parameter's text as typed.
TestoRisultati TabellaVerifica(const DatiRete& rete, const StatoFasatura& stato,
                               const RisultatoVerifica& verifica);

}  // namespace strevola
