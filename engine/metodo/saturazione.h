// Saturation flow of each lane group: nine adjustment factors, their bounds,
// the saturation flow FS and the flow ratio Gamma.
#pragma once

#include <span>
#include <vector>

#include "modello/datirete.h"
#include "modello/fattorihcm.h"
#include "modello/statofasatura.h"

namespace strevola {

/// The kinds of lane group of the lane-utilisation defaults (HCM 2000,
/// Exhibit 10-23).
enum class TipoUtilizzo { DirittoOCondiviso, SinistraEsclusiva, DestraEsclusiva };

/// The kind of `gruppo`: its left turn alone, its right turn alone, or else.
TipoUtilizzo TipoUtilizzoDi(const GruppoCorsie& gruppo);

/// The default lane-utilisation factor of a lane group of `tipo` with
/// ceil(N) lanes: 1 for one lane; past the lanes the exhibit lists, its
/// smallest value for that kind.
double UtilizzoPredefinito(TipoUtilizzo tipo, double N);

/// The nine factors of `gruppo` from its lead manoeuvre's row and the
/// members' flows (`flussi`, aligned with `gruppo.manovre`); `gruppo.Q` must
/// already hold their sum. Each factor is written as soon as it is known,
/// then the largest flow (flussoMassimo) and N. In the hcm2000 method Fu is
/// UtilizzoPredefinito, Fs the protected factor of today, Nm is
/// ManovreDiParcheggioContate and Fd's coefficient CoefficienteDestraCondivisa.
/// Converts, in order, "L corsie", "Pendenza", "Veic. Pes.", "N corsie"
/// (empty or "0" read as 1), "N parc." (unless exactly "0") and "N F.bus";
/// throws ErroreConversione at the first that is not a number.
void CalcolaFattori(const DatiRete& rete, std::span<const double> flussi, GruppoCorsie& gruppo);

/// Keeps every lane group's factors as fattoriGrezzi, then clamps each to
/// at most 1 (but for FattoreOltreUno), then to at least 0.05; a factor that
/// is not a number stays so.
void LimitaFattori(std::vector<GruppoCorsie>& gruppi,
                   MetodoCalcolo metodo = MetodoCalcolo::Strevola);

/// FS = FSo × Fb × … × Fs rounded (FSo × N × Fb × … in hcm2000), and
/// Gamma = Q / FS (0 when FS < 1), for every lane group. "FSo" is converted
/// only when there is a lane group, before FS or Gamma change; a bad text
/// throws ErroreConversione.
void CalcolaFlussiSaturazione(const DatiRete& rete, std::vector<GruppoCorsie>& gruppi);

}  // namespace strevola
