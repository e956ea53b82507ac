#include "tempi.h"

#include "gruppi.h"
#include "numeri.h"

namespace strevola {
namespace {

void Segnala(const Segnalazione& segnala, const std::string& messaggio) {
  if (segnala) segnala(messaggio);
}

bool RigaMarcata(const DatiRete& rete, size_t riga) {
  for (size_t m = 1; m <= NumManovre; ++m)
    if (!rete.Tabella_Fasi[riga][m].empty()) return true;
  return false;
}

int32_t AggiuntaVerde(const DatiRete& rete, const StatoFasatura& s) {
  if (s.VE.empty()) return 0;
  // Read whenever there is a phase, even if no VE ends up below the start.
  const double Vmin = ConvertiReale(rete.VerdeMinimo_TXT);
  constexpr int32_t nessuno = 100000000;
  int32_t minimo = nessuno;
  for (int32_t ve : s.VE)
    if (ve < minimo) minimo = ve;
  if (minimo == nessuno) return 0;
  return Vmin > minimo ? Arrotonda(Vmin - minimo) : 0;
}

}  // namespace

bool Saturazione(double Xc, double S) { return Xc <= S; }

std::string MessaggioSaturazione(double Xc, double S) {
  return "PROBLEMA : Xc (" + Formatta(Xc, 3) +
         ") < Somma.GammaCritici provare ad aumentare il valore di Xc (" + Formatta(S + 0.4, 3) +
         ")";
}

int32_t ContaFasi(const DatiRete& rete) {
  // Counts marked rows wherever they stand; the phases read are the first
  // Fasi rows, so a gap row becomes a phase without manoeuvres.
  int32_t fasi = 0;
  for (size_t riga = 0; riga < NumFasiMax; ++riga)
    if (RigaMarcata(rete, riga)) ++fasi;
  return fasi;
}

void DimensionaFasi(StatoFasatura& s) {
  const auto n = static_cast<size_t>(s.Fasi);
  s.FasiNomi.resize(n);
  s.Gamma_critico.resize(n);
  s.Gamma_prop.resize(n);
  s.VE.resize(n);
  s.VE_garantito.resize(n);
  s.Verde.resize(n);
  s.Giallo.resize(n);
  s.Rosso.resize(n);
}

void CalcolaGammaCritici(const DatiRete& rete, StatoFasatura& s, const Segnalazione& segnala) {
  s.Fasi = 0;
  s.Fasi = ContaFasi(rete);
  DimensionaFasi(s);
  for (size_t k = 0; k < static_cast<size_t>(s.Fasi); ++k) {
    s.Gamma_critico[k] = 0;
    s.FasiNomi[k].clear();
    for (size_t m = 1; m <= NumManovre; ++m) {
      if (rete.Tabella_Fasi[k][m].empty()) continue;
      const int gruppo = GruppoDellaManovra(s.Manovre, static_cast<int>(m));
      if (gruppo < 0) {
        Segnala(segnala, "PROBLEMA : Calcolo Gamma.critici");
        continue;
      }
      if (s.Gamma[static_cast<size_t>(gruppo)] > s.Gamma_critico[k])
        s.Gamma_critico[k] = s.Gamma[static_cast<size_t>(gruppo)];
      if (!s.FasiNomi[k].empty()) s.FasiNomi[k] += ',';
      s.FasiNomi[k] += std::to_string(m);
    }
  }
}

ValoriCiclo CalcolaCiclo(const DatiRete& rete, StatoFasatura& s, const Segnalazione& segnala) {
  ValoriCiclo v;
  const auto fasi = static_cast<size_t>(s.Fasi);
  const double n = s.Fasi;

  double S = 0;
  for (size_t k = 0; k < fasi; ++k) S = S + s.Gamma_critico[k];
  v.Somma_GammaCritici = S;

  // With S = 0 every share is 0/0: not a number, carried on into VE as 0.
  for (size_t k = 0; k < fasi; ++k) s.Gamma_prop[k] = s.Gamma_critico[k] / S;

  const double P = ConvertiReale(rete.Perditempo_TXT);
  const double TR = ConvertiReale(rete.TuttoRosso_TXT);
  v.Ciclo_minimo = Arrotonda(n * (P + TR) / (1 - S));

  const double Xc = ConvertiReale(rete.Xc_TXT);
  v.Xc = Xc;
  if (Saturazione(Xc, S)) Segnala(segnala, MessaggioSaturazione(Xc, S));

  v.Ciclo_base = Arrotonda(((Xc * n) * (P + TR)) / (Xc - S));
  const int32_t L = Arrotonda(n * (P + TR));
  v.Somma_VE = Differenza32(v.Ciclo_base, L);

  for (size_t k = 0; k < fasi; ++k) s.VE[k] = Arrotonda(s.Gamma_prop[k] * v.Somma_VE);

  // The same addition lifts every phase, not only the shortest.
  v.AggiuntaVerde = AggiuntaVerde(rete, s);
  for (size_t k = 0; k < fasi; ++k) s.VE_garantito[k] = Somma32(s.VE[k], v.AggiuntaVerde);

  for (size_t k = 0; k < fasi; ++k) {
    const double Y = ConvertiReale(rete.Giallo_TXT);
    s.Verde[k] = Somma32(s.VE_garantito[k], Arrotonda(P - Y));
    s.Giallo[k] = Arrotonda(Y);
    s.Rosso[k] = Arrotonda(TR);
  }

  s.Ciclo_reale = 0;
  for (size_t k = 0; k < fasi; ++k)
    s.Ciclo_reale = Somma32(s.Ciclo_reale, Somma32(Somma32(s.Verde[k], s.Giallo[k]), s.Rosso[k]));
  return v;
}

ValoriCiclo TempiDiFase(const DatiRete& rete, StatoFasatura& s, const Segnalazione& segnala) {
  CalcolaGammaCritici(rete, s, segnala);
  return CalcolaCiclo(rete, s, segnala);
}

}  // namespace strevola
