#include "metodo/saturazione.h"

#include <array>
#include <cmath>
#include <vector>

#include "modello/lettura.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

constexpr double ET = 2.0;  // passenger-car equivalent of a heavy vehicle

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

double SvoltaDestra(const GruppoCorsie& g, const Flussi& f, double coefficiente) {
  if (!g.destra) return 1.0;
  if (!g.Condiviso()) return 0.85;
  return f.somma > 0 ? 1 - (f.destra / f.somma) * coefficiente : 0.0;
}

double SvoltaSinistra(const GruppoCorsie& g, const Flussi& f) {
  if (!g.sinistra) return 1.0;
  if (!g.Condiviso()) return 0.95;
  return f.somma > 0 ? 1 / ((f.sinistra / f.somma) * 0.05 + 1) : 0.0;
}

}  // namespace

TipoUtilizzo TipoUtilizzoDi(const GruppoCorsie& g) {
  if (g.Condiviso()) return TipoUtilizzo::DirittoOCondiviso;
  if (g.sinistra) return TipoUtilizzo::SinistraEsclusiva;
  return g.destra ? TipoUtilizzo::DestraEsclusiva : TipoUtilizzo::DirittoOCondiviso;
}

double UtilizzoPredefinito(TipoUtilizzo tipo, double N) {
  const double corsie = std::ceil(N);
  if (corsie <= 1.0) return 1.0;
  switch (tipo) {
    case TipoUtilizzo::SinistraEsclusiva:
      return 0.971;
    case TipoUtilizzo::DestraEsclusiva:
      return 0.885;
    case TipoUtilizzo::DirittoOCondiviso:
      break;
  }
  return corsie <= 2.0 ? 0.952 : 0.908;
}

void CalcolaFattori(const DatiRete& rete, std::span<const double> flussi, GruppoCorsie& g) {
  const int capofila = g.Capofila();
  const auto& riga = rete.tabellaDati[static_cast<size_t>(capofila - 1)];
  Fattori& f = g.fattori;
  const bool hcm = rete.metodo == MetodoCalcolo::Hcm2000;

  const double W = RealeDaCella(rete, capofila, ColLarghezza);
  f.Fb = (W - 3.6) / 9 + 1;

  const double G = RealeDaCella(rete, capofila, ColPendenza);
  f.Fi = 1 - G / 200;

  const double HV = RealeDaCella(rete, capofila, ColVeicoliPesanti);
  f.Ftp = 100 / (HV * (ET - 1) + 100);

  const double N = RealeIn(NumeroCorsieLetto(riga[ColNumeroCorsie]),
                           Luogo::CellaDati(capofila, ColNumeroCorsie));
  // The parking test is on the text: "0.0" or "00" still go through the formula.
  if (riga[ColParcheggi] == "0") {
    f.Fp = 1;
  } else {
    double Nm = RealeDaCella(rete, capofila, ColParcheggi);
    if (hcm) Nm = ManovreDiParcheggioContate(Nm);
    f.Fp = ((N - (Nm * 18) / 3600) - 0.1) / N;
  }

  const double NB = RealeDaCella(rete, capofila, ColFermateBus);
  f.Fbus = (N - (NB * 14.4) / 3600) / N;

  // Exact, case-sensitive: "CDA" or "cda " count as elsewhere.
  f.Fa = riga[ColTipoArea] == "cda" ? 0.9 : 1;

  const Flussi q = FlussiDi(g, flussi, g.Q);
  f.Fu = hcm ? UtilizzoPredefinito(TipoUtilizzoDi(g), N) : Utilizzo(g, q, N);
  f.Fd = SvoltaDestra(g, q, CoefficienteDestraCondivisa(rete, g.Capofila(), N));
  f.Fs = SvoltaSinistra(g, q);
  g.flussoMassimo = q.massimo;
  g.N = N;
}

void LimitaFattori(std::vector<GruppoCorsie>& gruppi, MetodoCalcolo metodo) {
  // Two passes, upper bound first: infinities land on 1 or 0.05, and a
  // factor that is not a number fails both tests and stays so.
  for (GruppoCorsie& g : gruppi) g.fattoriGrezzi = g.fattori;
  for (GruppoCorsie& g : gruppi)
    for (size_t i = 0; i < ElencoFattori.size(); ++i)
      if (!FattoreOltreUno(metodo, i) && g.fattori.*ElencoFattori[i] > 1)
        g.fattori.*ElencoFattori[i] = 1;
  for (GruppoCorsie& g : gruppi)
    for (double Fattori::*f : ElencoFattori)
      if (g.fattori.*f < 0.05) g.fattori.*f = 0.05;
}

void CalcolaFlussiSaturazione(const DatiRete& rete, std::vector<GruppoCorsie>& gruppi) {
  if (gruppi.empty()) return;
  // Read before FS changes, so that a bad text leaves FS as it was.
  const double FSo = RealeDaParametro(rete, &DatiRete::fso);
  const bool perCorsie = rete.metodo == MetodoCalcolo::Hcm2000;
  for (GruppoCorsie& g : gruppi) {
    double prodotto = FSo;
    if (perCorsie) prodotto = prodotto * g.N;
    for (double Fattori::*f : ElencoFattori) prodotto = prodotto * g.fattori.*f;
    g.FS = Arrotonda(prodotto);
  }
  for (GruppoCorsie& g : gruppi) g.Gamma = g.FS >= 1 ? g.Q / g.FS : 0.0;
}

}  // namespace strevola
