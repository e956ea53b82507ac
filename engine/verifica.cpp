#include "verifica.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

#include "gruppi.h"
#include "numeri.h"
#include "rapporto.h"

namespace strevola {
namespace {

// A parameter is converted where it is first needed and not before, so a bad
// text stops the command only when the computation actually reaches it.
class ParametroReale {
 public:
  explicit ParametroReale(const std::string& testo) : testo_(testo) {}
  double operator()() {
    if (!convertito_) {
      valore_ = ConvertiReale(testo_);
      convertito_ = true;
    }
    return valore_;
  }

 private:
  const std::string& testo_;
  bool convertito_ = false;
  double valore_ = 0.0;
};

struct RigaVerifica {
  double RV = 0.0;
  int32_t capacita = 0;
  double x = 0.0, d1 = 0.0, d2 = 0.0, d = 0.0;
  std::string_view LoS;
};

struct Soglia {
  double ritardo;
  std::string_view lettera;
};
constexpr std::array<Soglia, 5> SoglieLoS = {
    {{10.0, "A"}, {20.0, "B"}, {35.0, "C"}, {55.0, "D"}, {80.0, "E"}}};

// Not-a-number fails every comparison and so falls through to "F".
std::string_view LivelloDiServizio(double ritardo) {
  if (ritardo == 0.0) return "-";
  for (const Soglia& s : SoglieLoS) {
    if (ritardo <= s.ritardo) return s.lettera;
  }
  return "F";
}

// A lane group served in several phases keeps the ratio of the last one: the
// greens of different phases are never added.
void RapportiDiVerde(const DatiRete& rete, const StatoFasatura& stato, ParametroReale& P,
                     std::vector<RigaVerifica>& righe, const Segnalazione& segnala) {
  const int fasi = std::min<int>(stato.Fasi, NumFasiMax);
  const double C = static_cast<double>(stato.Ciclo_reale);
  for (int k = 0; k < fasi; ++k) {
    for (int m = 1; m <= NumManovre; ++m) {
      if (rete.Tabella_Fasi[k][m].empty()) continue;
      const int gruppo = GruppoDellaManovra(stato.Manovre, m);
      if (gruppo < 0) {
        segnala("PROBLEMA : Calcolo Gamma.critici");
        continue;
      }
      if (stato.Ciclo_reale <= 0) continue;
      const double p = P();
      const double verdeGiallo = static_cast<double>(Somma32(stato.Verde[k], stato.Giallo[k]));
      righe[gruppo].RV = (verdeGiallo - p) / C;
    }
  }
}

void Capacita(const StatoFasatura& stato, std::vector<RigaVerifica>& righe) {
  for (size_t i = 0; i < righe.size(); ++i) {
    RigaVerifica& r = righe[i];
    r.capacita = Arrotonda(static_cast<double>(stato.FS[i]) * r.RV);
    r.x = r.capacita > 0 ? stato.Q[i] / static_cast<double>(r.capacita) : 0.0;
  }
}

void Ritardi(const StatoFasatura& stato, ParametroReale& T, ParametroReale& d3,
             std::vector<RigaVerifica>& righe) {
  const double C = static_cast<double>(stato.Ciclo_reale);
  for (size_t i = 0; i < righe.size(); ++i) {
    RigaVerifica& r = righe[i];
    if (!(stato.Q[i] > 0.0)) continue;
    const double m = r.x < 1.0 ? r.x : 1.0;
    r.d1 = (C * 0.5) * ((1 - r.RV) * (1 - r.RV)) / (1 - m * r.RV);
  }
  for (size_t i = 0; i < righe.size(); ++i) {
    RigaVerifica& r = righe[i];
    if (!(stato.Q[i] > 0.0)) continue;
    const double t = T();
    const double cap = static_cast<double>(r.capacita);
    r.d2 = (t * 900) * (r.x + std::sqrt((r.x - 1) * (r.x - 1) + (r.x * 4) / (cap * t)) - 1);
  }
  for (size_t i = 0; i < righe.size(); ++i) {
    RigaVerifica& r = righe[i];
    if (!(stato.Q[i] > 0.0)) continue;
    r.d = (r.d1 + r.d2) + d3();
  }
  for (RigaVerifica& r : righe) r.LoS = LivelloDiServizio(r.d);
}

double RitardoMedio(const StatoFasatura& stato, const std::vector<RigaVerifica>& righe) {
  double sommaQ = 0.0;
  double sommaQd = 0.0;
  for (size_t i = 0; i < righe.size(); ++i) {
    sommaQ = sommaQ + stato.Q[i];
    sommaQd = sommaQd + stato.Q[i] * righe[i].d;
  }
  return sommaQ > 0.0 ? sommaQd / sommaQ : 0.0;
}

TestoRisultati Sezione(const StatoFasatura& stato, const std::string& testoD3,
                       const std::vector<RigaVerifica>& righe, double ritardoMedio) {
  TestoRisultati sezione = {
      "", "-----VERIFICA INTERSEZIONE--------------------", "",
      UnisciCampi({"Manovre", "RV", "capac.", "x", "d1", "d2", "d3", "d", "LoS"})};
  sezione.reserve(righe.size() + 7);
  for (size_t i = 0; i < righe.size(); ++i) {
    const RigaVerifica& r = righe[i];
    sezione.push_back(UnisciCampi({stato.Manovre[i], Formatta(r.RV, 3), FormattaIntero(r.capacita),
                                   Formatta(r.x, 3), Formatta(r.d1, 2), Formatta(r.d2, 2), testoD3,
                                   Formatta(r.d, 2), r.LoS}));
  }
  sezione.push_back("");
  sezione.push_back(UnisciCampi({"Ritardo.Medio", Formatta(ritardoMedio, 3), "[s]"}));
  sezione.push_back(UnisciCampi({"LoS.Medio", LivelloDiServizio(ritardoMedio)}));
  return sezione;
}

}  // namespace

void VerificaStrevola(const DatiRete& rete, const StatoFasatura& stato, TestoRisultati& risultati,
                      const Segnalazione& segnala) {
  ParametroReale P(rete.Perditempo_TXT), T(rete.T_TXT), d3(rete.d3_TXT);
  std::vector<RigaVerifica> righe(stato.Manovre.size());
  RapportiDiVerde(rete, stato, P, righe, segnala);
  Capacita(stato, righe);
  Ritardi(stato, T, d3, righe);
  const double medio = RitardoMedio(stato, righe);
  // Built whole before anything is appended: a conversion error above leaves
  // the results text as it was.
  TestoRisultati sezione = Sezione(stato, rete.d3_TXT, righe, medio);
  risultati.insert(risultati.end(), std::make_move_iterator(sezione.begin()),
                   std::make_move_iterator(sezione.end()));
}

}  // namespace strevola
