#include "metodo/verifica.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "metodo/progressione.h"
#include "metodo/verdegruppo.h"
#include "modello/arrivo.h"
#include "modello/lettura.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

// A parameter is converted where it is first needed and not before, so a bad
// text stops the command only when the computation actually reaches it.
class ParametroReale {
 public:
  ParametroReale(const DatiRete& rete, std::string DatiRete::*campo) : rete_(rete), campo_(campo) {}
  double operator()() {
    if (!convertito_) {
      valore_ = RealeDaParametro(rete_, campo_);
      convertito_ = true;
    }
    return valore_;
  }

 private:
  const DatiRete& rete_;
  std::string DatiRete::*campo_;
  bool convertito_ = false;
  double valore_ = 0.0;
};

// A lane group served in several phases keeps the ratio of the last one: the
// greens of different phases are never added.
void RapportiDiVerde(const StatoFasatura& stato, ParametroReale& P,
                     std::vector<RigaVerifica>& righe, const Segnalazione& segnala) {
  const double C = static_cast<double>(stato.cicloReale);
  for (const Fase& fase : stato.fasi) {
    for (int m : fase.manovre) {
      const int gruppo = stato.gruppoDellaManovra[static_cast<size_t>(m)];
      if (gruppo < 0) {
        if (segnala) segnala(MessaggioGammaCritici());
        continue;
      }
      if (stato.cicloReale <= 0) continue;
      const double p = P();
      const double verdeGiallo = static_cast<double>(Somma32(fase.verde, fase.giallo));
      righe[static_cast<size_t>(gruppo)].RV = (verdeGiallo - p) / C;
    }
  }
}

// In hcm2000 a lane group's green runs across the consecutive phases that
// serve it; the messages stay those of the loop above, mark by mark.
void RapportiDiVerdeAttraversoLeFasi(const StatoFasatura& stato, ParametroReale& P,
                                     RisultatoVerifica& v, const Segnalazione& segnala) {
  if (segnala)
    for (const Fase& fase : stato.fasi)
      for (int m : fase.manovre)
        if (stato.gruppoDellaManovra[static_cast<size_t>(m)] < 0) segnala(MessaggioGammaCritici());
  const double C = static_cast<double>(stato.cicloReale);
  v.verdi.resize(v.righe.size());
  for (size_t i = 0; i < v.righe.size(); ++i) {
    VerdeDelGruppo& verde = v.verdi[i];
    verde = CorseDelGruppo(stato, static_cast<int>(i));
    if (verde.corse.empty()) continue;
    VerdeEfficace(verde, P());
    v.righe[i].RV = stato.cicloReale > 0 ? verde.g / C : 0.0;
  }
}

void Capacita(const StatoFasatura& stato, std::vector<RigaVerifica>& righe) {
  for (size_t i = 0; i < righe.size(); ++i) {
    RigaVerifica& r = righe[i];
    const GruppoCorsie& g = stato.gruppi[i];
    r.capacita = Arrotonda(static_cast<double>(g.FS) * r.RV);
    r.x = r.capacita > 0 ? g.Q / static_cast<double>(r.capacita) : 0.0;
  }
}

void Ritardi(const DatiRete& rete, const StatoFasatura& stato, ParametroReale& T,
             ParametroReale& d3, RisultatoVerifica& v) {
  std::vector<RigaVerifica>& righe = v.righe;
  const bool hcm = rete.metodo == MetodoCalcolo::Hcm2000;
  const double C = static_cast<double>(stato.cicloReale);
  for (size_t i = 0; i < righe.size(); ++i) {
    RigaVerifica& r = righe[i];
    if (hcm) r.tipoArrivo = TipoArrivoDi(rete, stato.gruppi[i].Capofila());
    if (!(stato.gruppi[i].Q > 0.0)) continue;
    const double m = r.x < 1.0 ? r.x : 1.0;
    r.du = (C * 0.5) * ((1 - r.RV) * (1 - r.RV)) / (1 - m * r.RV);
    if (hcm) r.PF = FattoreDiProgressione(r.tipoArrivo, r.RV);
    r.d1 = r.du * r.PF;
  }
  for (size_t i = 0; i < righe.size(); ++i) {
    RigaVerifica& r = righe[i];
    if (!(stato.gruppi[i].Q > 0.0)) continue;
    const double t = T();
    const double cap = static_cast<double>(r.capacita);
    r.d2 = (t * 900) * (r.x + std::sqrt((r.x - 1) * (r.x - 1) + (r.x * 4) / (cap * t)) - 1);
  }
  // The d3 parameter is read as before even where each group's initial queue
  // replaces it, so that a bad text stops the run at the same place.
  v.d3PerGruppo = hcm && ConCodaIniziale(rete);
  for (size_t i = 0; i < righe.size(); ++i) {
    RigaVerifica& r = righe[i];
    if (!(stato.gruppi[i].Q > 0.0)) continue;
    r.d3 = d3();
    if (v.d3PerGruppo) {
      r.d3 = 0.0;
      r.Qb = CodaInizialeDi(rete, stato.gruppi[i]);
      if (r.Qb > 0.0) {
        const RitardoCodaIniziale q = CodaIniziale(r.Qb, static_cast<double>(r.capacita), r.x, T(),
                                                   C, r.RV, r.du, r.PF);
        r.tQb = q.t;
        r.uQb = q.u;
        r.d1 = q.d1;
        r.d3 = q.d3;
      }
    }
    r.d = (r.d1 + r.d2) + r.d3;
  }
  for (RigaVerifica& r : righe) r.LoS = LivelloDiServizio(r.d);
}

void RitardoMedio(const StatoFasatura& stato, RisultatoVerifica& v) {
  double sommaQ = 0.0;
  double sommaQd = 0.0;
  for (size_t i = 0; i < v.righe.size(); ++i) {
    sommaQ = sommaQ + stato.gruppi[i].Q;
    sommaQd = sommaQd + stato.gruppi[i].Q * v.righe[i].d;
  }
  v.sommaQ = sommaQ;
  v.sommaQd = sommaQd;
  v.ritardoMedio = sommaQ > 0.0 ? sommaQd / sommaQ : 0.0;
}

}  // namespace

// Not-a-number fails every comparison and so falls through to "F".
std::string_view LivelloDiServizio(double ritardo) {
  if (ritardo == 0.0) return "-";
  for (const SogliaLoS& s : SoglieLoS) {
    if (ritardo <= s.ritardo) return s.lettera;
  }
  return "F";
}

RisultatoVerifica VerificaStrevola(const DatiRete& rete, const StatoFasatura& stato,
                                   const Segnalazione& segnala) {
  ParametroReale P(rete, &DatiRete::perditempo), T(rete, &DatiRete::periodoAnalisi),
      d3(rete, &DatiRete::d3);
  RisultatoVerifica v;
  v.righe.resize(stato.gruppi.size());
  if (rete.metodo == MetodoCalcolo::Hcm2000)
    RapportiDiVerdeAttraversoLeFasi(stato, P, v, segnala);
  else
    RapportiDiVerde(stato, P, v.righe, segnala);
  Capacita(stato, v.righe);
  Ritardi(rete, stato, T, d3, v);
  RitardoMedio(stato, v);
  v.LoSMedio = LivelloDiServizio(v.ritardoMedio);
  return v;
}

}  // namespace strevola
