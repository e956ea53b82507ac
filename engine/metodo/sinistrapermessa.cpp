#include "metodo/sinistrapermessa.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "metodo/progressione.h"
#include "metodo/saturazione.h"
#include "metodo/verdegruppo.h"
#include "modello/arrivo.h"
#include "modello/lettura.h"

namespace strevola {
namespace {

bool Contiene(const std::vector<int>& manovre, int m) {
  return std::find(manovre.begin(), manovre.end(), m) != manovre.end();
}

// West faces east, south faces north: the left turn of the opposing approach.
int SinistraOpposta(int sinistra) {
  switch (sinistra) {
    case 1:
      return 4;
    case 4:
      return 1;
    case 7:
      return 10;
    default:
      return 7;
  }
}

double Tra0E1(double valore) { return std::min(std::max(valore, 0.0), 1.0); }

bool UnaCorsia(const DatiRete& rete, int sinistra, const GruppoCorsie& g) {
  return rete.*ApproccioDiManovra(sinistra).campo == ConfigurazioneCorsie::Corsia1 && g.N == 1.0;
}

double VerdeEfficaceDi(const StatoFasatura& s, int gruppo, double P, double* visto = nullptr) {
  VerdeDelGruppo v = CorseDelGruppo(s, gruppo);
  VerdeEfficace(v, P);
  if (visto) *visto = v.G;
  return v.g;
}

// The opposing flow and lanes: the opposing groups that hold its through or
// right turn, and the opposing left turn when it shares their lanes.
void Opposti(const DatiRete& rete, const StatoFasatura& s, int sinistraOpposta,
             ProceduraSinistra& p) {
  for (size_t j = 0; j < s.gruppi.size(); ++j) {
    const std::vector<int>& m = s.gruppi[j].manovre;
    if (Contiene(m, sinistraOpposta + 1) || Contiene(m, sinistraOpposta + 2))
      p.gruppiOpposti.push_back(static_cast<int>(j));
  }
  double vo = 0.0, No = 0.0;
  for (int j : p.gruppiOpposti) vo = vo + s.gruppi[static_cast<size_t>(j)].Q;
  for (int j : p.gruppiOpposti)
    if (Contiene(s.gruppi[static_cast<size_t>(j)].manovre, sinistraOpposta))
      p.vLTo = RealeDaCella(rete, sinistraOpposta, ColFlusso);
  for (int j : p.gruppiOpposti) No = No + s.gruppi[static_cast<size_t>(j)].N;
  p.vo = vo;
  p.PLTo = Tra0E1(vo > 0 ? p.vLTo / vo : 0.0);
  p.No = No;
  p.fLUo = UtilizzoPredefinito(TipoUtilizzo::DirittoOCondiviso, No);
  p.gruppoDirittoOpposto = s.gruppoDellaManovra[static_cast<size_t>(sinistraOpposta + 1)];
  p.monocorsiaOpposta =
      p.gruppoDirittoOpposto >= 0 &&
      UnaCorsia(rete, sinistraOpposta, s.gruppi[static_cast<size_t>(p.gruppoDirittoOpposto)]);
}

// The green lost before the first left turn blocks a shared lane, and the
// green the clearing opposing queue takes.
void VerdiBloccati(ProceduraSinistra& p) {
  if (p.esclusiva) {
    p.gf = 0.0;
  } else {
    const double c1 = p.monocorsia ? 0.860 : 0.882, c2 = p.monocorsia ? 0.629 : 0.717;
    double e = std::pow(p.LTC, c2);
    e = -c1 * e;
    p.gf = p.G * std::exp(e) - p.tL;
  }
  p.gf = std::min(std::max(p.gf, 0.0), p.g);

  p.qro = std::max(1.0 - (p.Rpo * (p.go / p.C)), 0.0);
  if (p.monocorsiaOpposta) {
    p.gq = ((4.943 * std::pow(p.volc, 0.762)) * std::pow(p.qro, 1.061)) - p.tL;
  } else {
    const double t = p.go > 0 ? (p.volc * (1.0 - p.qro)) / p.go : 0.0;
    const double d = 0.5 - t;
    // A queue that never clears blocks the whole green.
    p.gq = d > 0 ? ((p.volc * p.qro) / d) - p.tL : p.g;
  }
  p.gq = std::min(std::max(p.gq, 0.0), p.g);
  p.gu = p.gq >= p.gf ? p.g - p.gq : p.g - p.gf;
  p.n = std::max((p.gq - p.gf) / 2.0, 0.0);
}

void FattoreMedio(ProceduraSinistra& p) {
  p.PTHo = 1.0 - p.PLTo;
  p.EL1 = EquivalenteEL1(p.esclusiva, p.vo / p.fLUo);
  p.PL = p.esclusiva
             ? 1.0
             : std::min(p.PLT * (1.0 + (((p.Nf - 1.0) * p.g) / ((p.gf + (p.gu / p.EL1)) + 4.24))),
                        1.0);
  p.fmin = (2.0 * (1.0 + p.PL)) / p.g;
  const double libero = (p.gu / p.g) * (1.0 / (1.0 + (p.PL * (p.EL1 - 1.0))));
  if (p.monocorsiaOpposta) {
    p.EL2 = p.PLTo > 0 ? (1.0 - std::pow(p.PTHo, p.n)) / p.PLTo : p.n;
    p.EL2 = std::max(p.EL2, 1.0);
    const double gdiff = std::max(p.gq - p.gf, 0.0);
    p.fmCalcolato =
        ((p.gf / p.g) + ((gdiff / p.g) * (1.0 / (1.0 + (p.PL * (p.EL2 - 1.0)))))) + libero;
  } else {
    p.fmCalcolato = (p.gf / p.g) + libero;
  }
  // The sneakers' minimum first, so that 1 wins when it lies above 1.
  p.fm = std::min(std::max(p.fmCalcolato, p.fmin), 1.0);
}

}  // namespace

std::vector<int> ClassificaSinistre(StatoFasatura& s) {
  std::vector<int> permesse;
  for (size_t i = 0; i < s.gruppi.size(); ++i) {
    GruppoCorsie& g = s.gruppi[i];
    if (!g.sinistra) {
      g.servizio = ServizioSinistra::Nessuna;
      continue;
    }
    const int sinistra = g.Capofila();
    const int dirittoOpposto = SinistraOpposta(sinistra) + 1;
    bool conDiritto = false, senzaDiritto = false;
    for (const Fase& f : s.fasi) {
      if (!Contiene(f.manovre, sinistra)) continue;
      (Contiene(f.manovre, dirittoOpposto) ? conDiritto : senzaDiritto) = true;
    }
    g.servizio = !conDiritto
                     ? (senzaDiritto ? ServizioSinistra::Protetta : ServizioSinistra::NonServita)
                 : senzaDiritto ? ServizioSinistra::ProtettaEPermessa
                                : ServizioSinistra::Permessa;
    if (g.servizio == ServizioSinistra::Permessa) permesse.push_back(static_cast<int>(i));
  }
  return permesse;
}

double EquivalenteEL1(bool esclusiva, double x) {
  static constexpr std::array<double, 7> X = {1.0, 200.0, 400.0, 600.0, 800.0, 1000.0, 1200.0};
  static constexpr std::array<double, 7> condivisa = {1.4, 1.7, 2.1, 2.5, 3.1, 3.7, 4.5};
  static constexpr std::array<double, 7> esclusivo = {1.3, 1.6, 1.9, 2.3, 2.8, 3.3, 4.0};
  const std::array<double, 7>& Y = esclusiva ? esclusivo : condivisa;
  if (x <= X[0]) return Y[0];
  if (x >= X[6]) return Y[6];
  size_t i = 0;
  while (i < 5 && !(x < X[i + 1])) ++i;
  return Y[i] + ((Y[i + 1] - Y[i]) * ((x - X[i]) / (X[i + 1] - X[i])));
}

ProceduraSinistra ProceduraSinistraPermessa(const DatiRete& rete, const StatoFasatura& s,
                                            int gruppo, double P) {
  ProceduraSinistra p;
  p.gruppo = gruppo;
  const GruppoCorsie& g = s.gruppi[static_cast<size_t>(gruppo)];
  const int sinistra = g.Capofila();
  p.esclusiva = !g.Condiviso();
  p.monocorsia = UnaCorsia(rete, sinistra, g);
  p.vLT = RealeDaCella(rete, sinistra, ColFlusso);
  p.v = g.Q;
  p.PLT = Tra0E1(p.v > 0 ? p.vLT / p.v : 0.0);
  Opposti(rete, s, SinistraOpposta(sinistra), p);
  p.Nf = g.N >= 1.0 ? g.N : 1.0;
  p.C = static_cast<double>(s.cicloReale);
  p.g = VerdeEfficaceDi(s, gruppo, P, &p.G);
  p.go = p.gruppoDirittoOpposto >= 0 ? VerdeEfficaceDi(s, p.gruppoDirittoOpposto, P) : 0.0;
  p.tL = P;

  if (p.C <= 0 || p.g <= 0) {
    p.degenere = true;
    p.fmCalcolato = p.fm = 1.0;
  } else {
    p.LTC = std::max((p.vLT * p.C) / 3600.0, 0.0);
    const double den = (3600.0 * p.No) * p.fLUo;
    p.volc = std::max(den > 0 ? (p.vo * p.C) / den : 0.0, 0.0);
    p.Rpo = RapportoDiPlotone(TipoArrivoDi(rete, SinistraOpposta(sinistra)));
    VerdiBloccati(p);
    FattoreMedio(p);
  }
  p.fLT = p.esclusiva ? p.fm : ((p.fm + (0.91 * (p.Nf - 1.0))) / p.Nf);
  return p;
}

}  // namespace strevola
