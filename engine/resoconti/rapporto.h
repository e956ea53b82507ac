// The results text: the phasing report (tab-separated lines of lane groups,
// phases and cycle) and the verification section that follows it.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modello/datirete.h"
#include "modello/esito.h"
#include "modello/statofasatura.h"

namespace strevola {

/// Headers of the lane-group and phase tables, as the report prints them.
inline constexpr std::array<std::string_view, 13> ColonneRapportoGruppi = {
    "Manovre",      NomiFattori[0], NomiFattori[1], NomiFattori[2], NomiFattori[3], NomiFattori[4],
    NomiFattori[5], NomiFattori[6], NomiFattori[7], NomiFattori[8], "FS",           "Q",
    "Gamma"};
inline constexpr std::array<std::string_view, 8> ColonneRapportoFasi = {
    "Fasi", "G.crit", "G.prop", "VE", "VE.gar", "Verde", "Giallo", "Rosso"};

/// One lane group's fields in the report: label, nine factors, FS, Q, Gamma.
std::array<std::string, 13> CampiGruppo(const GruppoCorsie& gruppo);
/// One phase's fields in the report.
std::array<std::string, 8> CampiFase(const Fase& fase);

/// One summary line of the report: name, value, unit ("[s]", or empty).
struct VoceRiepilogo {
  std::string_view nome;  ///< its label in the results text ("Ciclo.minimo")
  std::string valore;
  std::string_view unita;        ///< as the results text writes it ("[s]"), or empty
  std::string_view descrizione;  ///< what it is, in words ("Ciclo minimo")
};
/// The six summary lines that close the phasing report, in its order.
std::array<VoceRiepilogo, 6> RiepilogoCiclo(const StatoFasatura& stato, const ValoriCiclo& valori);

/// The whole phasing report of a run, from its state and run values: the
/// lane-group table, the saturation message when Xc ≤ S (between two empty
/// lines), the phase table and the six summary lines.
TestoRisultati RapportoFasatura(const StatoFasatura& stato, const ValoriCiclo& valori);

/// Header of the verification table, as the report prints it.
inline constexpr std::array<std::string_view, 9> ColonneRapportoVerifica = {
    "Manovre", "RV", "capac.", "x", "d1", "d2", "d3", "d", "LoS"};
/// One lane group's fields in the verification table; d3 is the parameter's
/// text as typed, or the group's own d3 with `d3PerGruppo`
/// (RisultatoVerifica::d3PerGruppo).
std::array<std::string, 9> CampiVerifica(const DatiRete& rete, const GruppoCorsie& gruppo,
                                         const RigaVerifica& riga, bool d3PerGruppo = false);

/// The last line of the results text in the hcm2000 method.
inline constexpr std::string_view RigaMetodoHcm2000 = "Metodo\tHCM 2000 cap. 16";

/// The verification section appended to the results text: an empty line,
/// its title, an empty line, then TestoTabellaVerifica; in the hcm2000
/// method RigaMetodoHcm2000 after it.
TestoRisultati SezioneVerifica(const DatiRete& rete, const StatoFasatura& stato,
                               const RisultatoVerifica& verifica);

/// The lane-group table of a verification (header, one line per lane group),
/// an empty line, then the mean delay and its level of service. The d3
/// column prints the parameter's text as typed.
TestoRisultati TestoTabellaVerifica(const DatiRete& rete, const StatoFasatura& stato,
                                    const RisultatoVerifica& verifica);

/// Lines joined by CR LF with no break after the last, in Windows-1252: the
/// bytes of a saved results text.
std::string TestoRisultatiInByte(const TestoRisultati& righe);

/// One line of the results text: the fields joined by single tabs.
std::string UnisciCampi(std::span<const std::string_view> campi);
inline std::string UnisciCampi(std::initializer_list<std::string_view> campi) {
  return UnisciCampi(std::span<const std::string_view>(campi.begin(), campi.size()));
}

}  // namespace strevola
