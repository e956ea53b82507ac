// The command "Fasa Strevola" on the logic side.
//
//   DatiRete ──FasaStrevola──▶ StatoFasatura + phasing report (results text)
//                                   │
//                 DisegnaFasi ◀─────┤ (drawing/, reads the state and the name)
//                 VerificaStrevola ◀┘ (appends the verification section)
//
// The main window owns the one DatiRete; the results window owns one
// StatoFasatura and the results text. Every stage runs to its end on the
// caller's thread. "PROBLEMA : " messages go to the caller's callback and the
// run goes on; a text that is not a number throws ErroreConversione (numeri.h)
// and ends the command where it is met.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datirete.h"

namespace strevola {

/// Receives each "PROBLEMA : " message, in the order a user would see them.
using Segnalazione = std::function<void(const std::string& messaggio)>;

/// The results text: one entry per line, fields separated by one tab.
using TestoRisultati = std::vector<std::string>;

/// What one phasing run leaves for the report, the diagram and the
/// verification. Per-lane-group vectors share one length L, per-phase
/// vectors have length Fasi.
struct StatoFasatura {
  std::vector<std::string> Manovre;  ///< lane-group labels, "1", "2,3", "10,11,12"
  std::vector<double> Fattori_Fb, Fattori_Fi, Fattori_Ftp, Fattori_Fp, Fattori_Fbus,
      Fattori_Fa, Fattori_Fu, Fattori_Fd, Fattori_Fs;
  std::vector<double> Gamma;        ///< flow ratio Q / FS
  std::vector<double> Q;            ///< lane-group flow
  std::vector<std::string> FasiNomi;///< per phase: manoeuvre numbers joined by ","
  std::vector<int32_t> FS;          ///< saturation flow
  std::vector<double> Gamma_critico, Gamma_prop;
  std::vector<int32_t> VE, VE_garantito, Verde, Giallo, Rosso;
  int32_t Fasi = 0;
  int32_t Ciclo_reale = 0;
};

/// The phasing run: normalises "N corsie" in `rete`, forms the lane groups,
/// computes factors, saturation flows, flow ratios, phases, cycle and greens,
/// then replaces `risultati` with the phasing report.
/// Throws ErroreConversione at the first text that is not a number; the
/// state is then as far as the run got, `risultati` untouched.
void FasaStrevola(DatiRete& rete, StatoFasatura& stato, TestoRisultati& risultati,
                  const Segnalazione& segnala);

}  // namespace strevola
