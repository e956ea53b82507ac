#include "saturazione.h"

#include <array>
#include <vector>

#include "numeri.h"

namespace strevola {
namespace {

constexpr double ET = 2.0;  // passenger-car equivalent of a heavy vehicle

using Fattori = std::array<std::vector<double>*, 9>;

Fattori FattoriDi(StatoFasatura& s) {
  return {&s.Fattori_Fb, &s.Fattori_Fi, &s.Fattori_Ftp, &s.Fattori_Fp, &s.Fattori_Fbus,
          &s.Fattori_Fa, &s.Fattori_Fu, &s.Fattori_Fd,  &s.Fattori_Fs};
}

struct Flussi {
  double sinistra = 0.0, destra = 0.0, somma = 0.0, massimo = 0.0;
};

Flussi FlussiDi(const GruppoCorsie& g, std::span<const double> flussi, double somma) {
  Flussi f;
  f.sinistra = g.sinistra ? flussi.front() : 0.0;
  f.destra = g.destra ? flussi.back() : 0.0;
  f.somma = somma;
  f.massimo = flussi.front();
  for (double q : flussi)
    if (q > f.massimo) f.massimo = q;
  return f;
}

// The guards below test only for a positive denominator: zero or negative
// flows give 0, which the bounds later lift to 0.05.
double Utilizzo(const GruppoCorsie& g, const Flussi& f, double N) {
  if (!g.Condiviso()) return 1.0;
  return f.massimo > 0 ? f.somma / (N * f.massimo) : 0.0;
}

double SvoltaDestra(const GruppoCorsie& g, const Flussi& f) {
  if (!g.destra) return 1.0;
  if (!g.Condiviso()) return 0.85;
  return f.somma > 0 ? 1 - (f.destra / f.somma) * 0.15 : 0.0;
}

double SvoltaSinistra(const GruppoCorsie& g, const Flussi& f) {
  if (!g.sinistra) return 1.0;
  if (!g.Condiviso()) return 0.95;
  return f.somma > 0 ? 1 / ((f.sinistra / f.somma) * 0.05 + 1) : 0.0;
}

}  // namespace

void CalcolaFattori(const DatiRete& rete, const GruppoCorsie& gruppo,
                    std::span<const double> flussi, size_t i, StatoFasatura& s) {
  const auto& riga = rete.Tabella_Dati[static_cast<size_t>(gruppo.Capofila() - 1)];

  const double W = ConvertiReale(riga[col_larghezza_corsia]);
  s.Fattori_Fb[i] = (W - 3.6) / 9 + 1;

  const double G = ConvertiReale(riga[col_pendenza]);
  s.Fattori_Fi[i] = 1 - G / 200;

  const double HV = ConvertiReale(riga[col_veicoli_pesanti]);
  s.Fattori_Ftp[i] = 100 / (HV * (ET - 1) + 100);

  // The parking test is on the text: "0.0" or "00" still go through the formula.
  const double N = ConvertiReale(riga[col_numero_corsie]);
  const std::string& parcheggi = riga[col_numero_manovre_parcheggio];
  if (parcheggi == "0") {
    s.Fattori_Fp[i] = 1;
  } else {
    const double Nm = ConvertiReale(parcheggi);
    s.Fattori_Fp[i] = ((N - (Nm * 18) / 3600) - 0.1) / N;
  }

  const double NB = ConvertiReale(riga[col_numero_fermate_bus]);
  s.Fattori_Fbus[i] = (N - (NB * 14.4) / 3600) / N;

  // Exact, case-sensitive: "CDA" or "cda " count as elsewhere.
  s.Fattori_Fa[i] = riga[col_tipo_area] == "cda" ? 0.9 : 1;

  const Flussi f = FlussiDi(gruppo, flussi, s.Q[i]);
  s.Fattori_Fu[i] = Utilizzo(gruppo, f, N);
  s.Fattori_Fd[i] = SvoltaDestra(gruppo, f);
  s.Fattori_Fs[i] = SvoltaSinistra(gruppo, f);
}

void LimitaFattori(StatoFasatura& s) {
  // Two passes, upper bound first: infinities land on 1 or 0.05, and a
  // factor that is not a number fails both tests and stays so.
  const Fattori fattori = FattoriDi(s);
  for (size_t i = 0; i < s.Manovre.size(); ++i)
    for (std::vector<double>* f : fattori)
      if ((*f)[i] > 1) (*f)[i] = 1;
  for (size_t i = 0; i < s.Manovre.size(); ++i)
    for (std::vector<double>* f : fattori)
      if ((*f)[i] < 0.05) (*f)[i] = 0.05;
}

void CalcolaFlussiSaturazione(const std::string& FSo_TXT, StatoFasatura& s) {
  const size_t L = s.Manovre.size();
  // Read before FS changes, so that a bad text leaves FS as the last run left it.
  const double FSo = L > 0 ? ConvertiReale(FSo_TXT) : 0.0;
  s.FS.resize(L);
  for (size_t i = 0; i < L; ++i) {
    double prodotto = FSo;
    for (std::vector<double>* f : FattoriDi(s)) prodotto = prodotto * (*f)[i];
    s.FS[i] = Arrotonda(prodotto);
  }
  s.Gamma.resize(L);
  for (size_t i = 0; i < L; ++i) s.Gamma[i] = s.FS[i] >= 1 ? s.Q[i] / s.FS[i] : 0.0;
}

}  // namespace strevola
