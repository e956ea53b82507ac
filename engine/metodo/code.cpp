#include "metodo/code.h"

#include <cmath>
#include <optional>

#include "metodo/progressione.h"
#include "modello/lettura.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

std::optional<double> Reale(std::string_view testo) { return RealeSeNumero(testo); }

bool Positivo(double v) { return std::isfinite(v) && v > 0.0; }

void Accumulo(const DatiRete& rete, const GruppoCorsie& g, CodaGruppo& c) {
  for (int m : g.manovre) {
    const double a = AccumuloDi(rete, m);
    if (Positivo(a) && !(a >= c.accumulo)) {
      c.accumulo = a;
      c.manovraAccumulo = m;
    }
  }
}

// PF2 and the initial queue per lane, Qb / N: 1 and 0 outside hcm2000.
CodaGruppo CodaDi(const GruppoCorsie& g, const RigaVerifica& r, double N, double C, double T,
                  double spaziatura, double PF2, double Qb) {
  CodaGruppo c;
  c.corsie = N;
  if (!(N > 0.0)) return c;
  c.flussoCorsia = g.Q / N;
  c.capacitaCorsia = static_cast<double>(r.capacita) / N;
  c.saturazioneCorsia = static_cast<double>(g.FS) / N;
  c.x = r.x;
  c.rapportoVerde = r.RV;
  if (!(r.capacita > 0 && C > 0.0)) return c;
  c.verde = r.RV * C;
  const double xMin = c.x < 1.0 ? c.x : 1.0;
  c.PF2 = PF2;
  c.Q1 = ((c.flussoCorsia * C / 3600.0) * (1.0 - r.RV) / (1.0 - xMin * r.RV)) * PF2;
  c.kB = KB * std::pow(c.saturazioneCorsia * c.verde / 3600.0, EsponenteKB);
  const double cT = c.capacitaCorsia * T;
  double radicando = (c.x - 1.0) * (c.x - 1.0) + 8.0 * c.kB * c.x / cT;
  if (Qb > 0.0) {
    c.QbCorsia = Qb / N;
    radicando = radicando + 16.0 * c.kB * c.QbCorsia / (cT * cT);
  }
  c.Q2 = 0.25 * cT * ((c.x - 1.0) + std::sqrt(radicando));
  c.media = c.Q1 + c.Q2;
  for (size_t i = 0; i < FattoriPercentile.size(); ++i) {
    const FattorePercentile& f = FattoriPercentile[i];
    c.percentili[i] = (f.p1 + f.p2 * std::exp(-c.media / f.p3)) * c.media;
  }
  c.coda95m = c.Coda95() * spaziatura;
  return c;
}

}  // namespace

double CorsieContate(const DatiRete& rete, const GruppoCorsie& g) {
  if (rete.metodo == MetodoCalcolo::Strevola) return 1.0;
  const std::string& cella =
      rete.tabellaDati[static_cast<size_t>(g.Capofila() - 1)][ColNumeroCorsie];
  return Reale(NumeroCorsieLetto(cella)).value_or(NAN);
}

double AccumuloDi(const DatiRete& rete, int manovra) {
  const double a = Reale(rete.accumulo[static_cast<size_t>(manovra - 1)]).value_or(NAN);
  return Positivo(a) ? a : NAN;
}

double SpaziaturaUsata(const DatiRete& rete) {
  const double s = Reale(rete.spaziaturaCoda).value_or(NAN);
  if (Positivo(s)) return s;
  return ConvertiReale(DescrizioneDi(CampoRete::SpaziaturaCoda).predefinito);
}

RisultatoCode CodeDiRitorno(const DatiRete& rete, const StatoFasatura& stato,
                            const RisultatoVerifica& verifica) {
  RisultatoCode code;
  code.spaziatura = SpaziaturaUsata(rete);
  const double T = Reale(rete.periodoAnalisi).value_or(NAN);
  const double C = static_cast<double>(stato.cicloReale);
  for (size_t i = 0; i < stato.gruppi.size() && i < verifica.righe.size(); ++i) {
    const GruppoCorsie& g = stato.gruppi[i];
    const RigaVerifica& r = verifica.righe[i];
    double PF2 = 1.0;
    if (rete.metodo == MetodoCalcolo::Hcm2000)
      PF2 = FattoreDiProgressioneCoda(r.tipoArrivo, r.RV, g.Gamma);
    CodaGruppo c =
        CodaDi(g, r, CorsieContate(rete, g), C, T, code.spaziatura, PF2, r.Qb);
    Accumulo(rete, g, c);
    if (std::isfinite(c.accumulo)) c.rapporto = c.coda95m / c.accumulo;
    code.gruppi.push_back(c);
  }
  return code;
}

}  // namespace strevola
