#include "metodo/tempi.h"

#include <algorithm>

#include "modello/lettura.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

void Segnala(const Segnalazione& segnala, const std::string& messaggio) {
  if (segnala) segnala(messaggio);
}

int32_t AggiuntaVerde(const DatiRete& rete, const StatoFasatura& s, ValoriCiclo& v) {
  if (s.fasi.empty()) return 0;
  // Read whenever there is a phase, even if no VE ends up below the start.
  v.Vmin = RealeDaParametro(rete, &DatiRete::verdeMinimo);
  constexpr int32_t nessuno = 100000000;
  int32_t minimo = nessuno;
  for (const Fase& f : s.fasi)
    if (f.VE < minimo) minimo = f.VE;
  if (minimo == nessuno) return 0;
  v.conVEminimo = true;
  v.VEminimo = minimo;
  return v.Vmin > minimo ? Arrotonda(v.Vmin - minimo) : 0;
}

// Each phase against its own minimum: a phase below it gets what it lacks,
// and the others keep their greens.
int32_t AggiunteDiFase(const DatiRete& rete, StatoFasatura& s, ValoriCiclo& v) {
  if (s.fasi.empty()) return 0;
  v.Vmin = RealeDaParametro(rete, &DatiRete::verdeMinimo);
  int32_t somma = 0;
  for (size_t k = 0; k < s.fasi.size(); ++k) {
    Fase& f = s.fasi[k];
    const std::string& proprio = rete.verdeMinimoFase[k];
    f.verdeMinimo = v.Vmin;
    f.minimoDiFase = false;
    if (!proprio.empty()) {
      const Luogo luogo = Luogo::MinimoFase(static_cast<int>(k + 1));
      const double valore = RealeIn(proprio, luogo);
      // A green of 1e308 s would wrap to nothing in the cycle's whole seconds.
      if (FuoriIntervallo(proprio, CampoRete::VerdeMinimoFase)) {
        ErroreConversione e(TestoFuoriIntervallo(DescriviLuogo(luogo), proprio,
                                                 CampoRete::VerdeMinimoFase));
        e.luogo = luogo;
        e.testo = proprio;
        throw e;
      }
      if (valore > 0) {
        f.verdeMinimo = valore;
        f.minimoDiFase = true;
      }
    }
    const double VE = static_cast<double>(f.VE);
    f.aggiunta = f.verdeMinimo > VE ? Arrotonda(f.verdeMinimo - VE) : 0;
    somma = Somma32(somma, f.aggiunta);
  }
  return somma;
}

}  // namespace

void CalcolaGammaCritici(const DatiRete& rete, StatoFasatura& s, const Segnalazione& segnala) {
  s.fasi.assign(static_cast<size_t>(ContaFasi(rete)), Fase{});
  for (size_t k = 0; k < s.fasi.size(); ++k) {
    Fase& fase = s.fasi[k];
    for (int m = 1; m <= NumManovre; ++m) {
      if (rete.tabellaFasi[k][static_cast<size_t>(m)].empty()) continue;
      fase.manovre.push_back(m);
      const int gruppo = s.gruppoDellaManovra[static_cast<size_t>(m)];
      if (gruppo < 0) {
        Segnala(segnala, MessaggioGammaCritici());
        continue;
      }
      if (std::find(fase.gruppi.begin(), fase.gruppi.end(), gruppo) == fase.gruppi.end())
        fase.gruppi.push_back(gruppo);
      GruppoCorsie& g = s.gruppi[static_cast<size_t>(gruppo)];
      g.faseVerde = static_cast<int>(k);
      if (g.Gamma > fase.gammaCritico) {
        fase.gammaCritico = g.Gamma;
        fase.gruppoCritico = gruppo;
      }
      if (!fase.nomi.empty()) fase.nomi += ',';
      fase.nomi += std::to_string(m);
    }
  }
}

ValoriCiclo CalcolaCiclo(const DatiRete& rete, StatoFasatura& s, const Segnalazione& segnala) {
  ValoriCiclo v;
  const double n = static_cast<double>(s.fasi.size());

  double S = 0;
  for (const Fase& f : s.fasi) S = S + f.gammaCritico;
  v.S = S;

  // With S = 0 every share is 0/0: not a number, carried on into VE as 0.
  for (Fase& f : s.fasi) f.gammaProp = f.gammaCritico / S;

  const double P = RealeDaParametro(rete, &DatiRete::perditempo);
  const double TR = RealeDaParametro(rete, &DatiRete::tuttoRosso);
  v.cicloMinimo = Arrotonda(n * (P + TR) / (1 - S));

  const double Xc = RealeDaParametro(rete, &DatiRete::xc);
  v.Xc = Xc;
  if (Saturazione(Xc, S)) Segnala(segnala, MessaggioSaturazione(Xc, S));

  v.cicloBase = Arrotonda(((Xc * n) * (P + TR)) / (Xc - S));
  v.tempoPerso = Arrotonda(n * (P + TR));
  v.sommaVE = Differenza32(v.cicloBase, v.tempoPerso);

  for (Fase& f : s.fasi) f.VE = Arrotonda(f.gammaProp * v.sommaVE);

  // The same addition lifts every phase, not only the shortest; in hcm2000
  // each phase gets its own.
  if (rete.metodo == MetodoCalcolo::Hcm2000) {
    v.aggiuntaVerde = AggiunteDiFase(rete, s, v);
    for (Fase& f : s.fasi) f.VEgarantito = Somma32(f.VE, f.aggiunta);
  } else {
    v.aggiuntaVerde = AggiuntaVerde(rete, s, v);
    for (Fase& f : s.fasi) f.VEgarantito = Somma32(f.VE, v.aggiuntaVerde);
  }

  for (Fase& f : s.fasi) {
    const double Y = RealeDaParametro(rete, &DatiRete::giallo);
    v.scartoVerde = Arrotonda(P - Y);
    f.verde = Somma32(f.VEgarantito, v.scartoVerde);
    f.giallo = Arrotonda(Y);
    f.rosso = Arrotonda(TR);
    f.durata = DurataFase(f.verde, f.giallo, f.rosso);
  }

  s.cicloReale = 0;
  for (const Fase& f : s.fasi) s.cicloReale = Somma32(s.cicloReale, f.durata);
  return v;
}

ValoriCiclo TempiDiFase(const DatiRete& rete, StatoFasatura& s, const Segnalazione& segnala) {
  CalcolaGammaCritici(rete, s, segnala);
  return CalcolaCiclo(rete, s, segnala);
}

}  // namespace strevola
