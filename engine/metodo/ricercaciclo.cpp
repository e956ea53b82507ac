#include "metodo/ricercaciclo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "metodo/code.h"
#include "metodo/gruppicorsie.h"
#include "metodo/saturazione.h"
#include "metodo/sinistrapermessa.h"
#include "metodo/tempi.h"
#include "metodo/verdegruppo.h"
#include "metodo/verifica.h"
#include "modello/lettura.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

// A minimum green past this many seconds fits no cycle anyway.
constexpr double MinimoMassimo = 1000000.0;

double Limitato(double fattore) {
  if (fattore > 1) fattore = 1;
  if (fattore < 0.05) fattore = 0.05;
  return fattore;
}

// The runs of one lane group: their phases, and what each adds to its
// phases' greens (the change intervals inside it and its last yellow).
struct CorseFisse {
  std::vector<std::vector<int>> fasi;
  std::vector<int64_t> fisso;
  uint32_t maschera = 0;
};

std::vector<CorseFisse> CorseDeiGruppi(const StatoFasatura& s, const RegolaPiano& r) {
  std::vector<CorseFisse> tutte(s.gruppi.size());
  const size_t n = r.minimi.size();
  for (size_t i = 0; i < s.gruppi.size(); ++i) {
    const VerdeDelGruppo v = CorseDelGruppo(s, static_cast<int>(i));
    for (const CorsaDiVerde& c : v.corse) {
      std::vector<int> fasi;
      int64_t fisso = 0;
      for (int h = 0; h < c.fasi; ++h) {
        const size_t k = (static_cast<size_t>(c.prima) + static_cast<size_t>(h)) % n;
        fasi.push_back(static_cast<int>(k));
        tutte[i].maschera |= 1u << k;
        fisso += h + 1 < c.fasi ? static_cast<int64_t>(r.giallo[k]) + r.rosso[k] : r.giallo[k];
      }
      tutte[i].fasi.push_back(std::move(fasi));
      tutte[i].fisso.push_back(fisso);
    }
  }
  return tutte;
}

// The effective green of a lane group under `verdi`, summed run by run as
// the verification sums it.
double VerdeEfficace(const CorseFisse& c, const std::vector<int64_t>& verdi, double P) {
  double g = 0.0;
  for (size_t j = 0; j < c.fasi.size(); ++j) {
    int64_t intero = c.fisso[j];
    for (int k : c.fasi[j]) intero += verdi[static_cast<size_t>(k)];
    g = g + (static_cast<double>(intero) - P);
  }
  return g;
}

std::vector<int> Sequenza(const std::vector<CorseFisse>& corse, const RegolaPiano& regola,
                          const std::vector<double>& y, int64_t secondi) {
  const size_t n = regola.minimi.size();
  std::vector<int> scelte;
  if (n == 0 || secondi <= 0) return scelte;
  scelte.reserve(static_cast<size_t>(secondi));
  std::vector<size_t> considerati;
  for (size_t i = 0; i < corse.size(); ++i)
    if (y[i] > 0 && !corse[i].fasi.empty()) considerati.push_back(i);
  std::vector<int64_t> verdi(regola.minimi.begin(), regola.minimi.end());
  std::vector<double> r(corse.size(), 0.0);
  std::vector<double> massimo(n), a, b;
  a.reserve(considerati.size());
  b.reserve(considerati.size());
  const auto lista = [&](size_t k, std::vector<double>& l) {
    l.clear();
    for (size_t i : considerati)
      if (corse[i].maschera >> k & 1u) l.push_back(r[i]);
    std::sort(l.begin(), l.end(), [](double x, double z) { return x > z; });
  };
  std::vector<bool> cambiato(corse.size(), true);
  for (int64_t passo = 0; passo < secondi; ++passo) {
    for (size_t i : considerati) {
      if (!cambiato[i]) continue;
      const double g = VerdeEfficace(corse[i], verdi, regola.P);
      r[i] = g > 0 ? y[i] / g : std::numeric_limits<double>::infinity();
      cambiato[i] = false;
    }
    // A phase without lane groups ranks below any other: every ratio is above 0.
    for (size_t k = 0; k < n; ++k) {
      massimo[k] = -1.0;
      for (size_t i : considerati)
        if ((corse[i].maschera >> k & 1u) && r[i] > massimo[k]) massimo[k] = r[i];
    }
    size_t migliore = 0;
    for (size_t k = 1; k < n; ++k) {
      // The most saturated groups first, compared one by one, then less
      // green, then the first phase.
      bool prima = massimo[k] > massimo[migliore];
      if (massimo[k] == massimo[migliore]) {
        lista(k, a);
        lista(migliore, b);
        prima = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end()) ||
                (!std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end()) &&
                 verdi[k] < verdi[migliore]);
      }
      if (prima) migliore = k;
    }
    ++verdi[migliore];
    scelte.push_back(static_cast<int>(migliore));
    for (size_t i : considerati)
      if (corse[i].maschera >> migliore & 1u) cambiato[i] = true;
  }
  return scelte;
}

std::vector<int32_t> Piano(const RegolaPiano& regola, const std::vector<int>& scelte,
                           int64_t libero) {
  std::vector<int32_t> verdi = regola.minimi;
  for (int64_t j = 0; j < libero && j < static_cast<int64_t>(scelte.size()); ++j)
    ++verdi[static_cast<size_t>(scelte[static_cast<size_t>(j)])];
  return verdi;
}

int64_t SommaMinimi(const RegolaPiano& r) {
  int64_t somma = 0;
  for (int32_t m : r.minimi) somma += m;
  return somma;
}

// The whole run of the hcm2000 timing, searched or on the greens given.
class Tempi {
 public:
  Tempi(const DatiRete& rete, StatoFasatura& s, ValoriCiclo& v) : rete_(rete), s_(s), v_(v) {}

  RicercaCiclo Esegui(const Segnalazione& segnala, const std::vector<int32_t>* dati) {
    Leggi();
    r_.criterio = rete_.criterioCiclo;
    r_.sinistre = ClassificaSinistre(s_);
    corse_ = CorseDeiGruppi(s_, regola_);
    protetti_ = s_.gruppi;
    const size_t n = s_.fasi.size();
    const int64_t fissi = regola_.Interverdi() + SommaMinimi(regola_);
    r_.interverdi = static_cast<int32_t>(regola_.Interverdi());
    r_.partenza = static_cast<int32_t>(std::max<int64_t>(1, fissi));
    r_.cicloMassimo = std::max(r_.partenza, rete_.cicloMassimo);
    r_.inizio = n > 0 ? r_.partenza : 0;
    CicloProvato scelto;
    if (dati) {
      int32_t C = 0;
      for (size_t k = 0; k < n; ++k)
        C = Somma32(C, DurataFase((*dati)[k], regola_.giallo[k], regola_.rosso[k]));
      scelto.ciclo = C;
      scelto.verdi = *dati;
      scelto.tieneXc = true;
      if (!r_.sinistre.empty()) {
        Imposta(scelto.verdi, C);
        scelto.procedure = Procedure();
      }
      r_.scelta = SceltaCiclo::PianoDato;
    } else if (n > 0) {
      Cerca(fissi);
      scelto = r_.provati[static_cast<size_t>(r_.scelto)];
    }
    Adotta(scelto);
    Riepilogo(segnala);
    return std::move(r_);
  }

 private:
  void Leggi() {
    const size_t n = s_.fasi.size();
    P_ = RealeDaParametro(rete_, &DatiRete::perditempo);
    const double TR = RealeDaParametro(rete_, &DatiRete::tuttoRosso);
    Xc_ = RealeDaParametro(rete_, &DatiRete::xc);
    v_ = ValoriCiclo{};
    v_.Xc = Xc_;
    regola_.P = P_;
    if (n == 0) return;
    v_.Vmin = RealeDaParametro(rete_, &DatiRete::verdeMinimo);
    for (size_t k = 0; k < n; ++k) {
      Fase& f = s_.fasi[k];
      const std::string& proprio = rete_.verdeMinimoFase[k];
      f.verdeMinimo = v_.Vmin;
      f.minimoDiFase = false;
      if (!proprio.empty()) {
        const double valore = RealeIn(proprio, Luogo::MinimoFase(static_cast<int>(k + 1)));
        if (valore > 0) {
          f.verdeMinimo = valore;
          f.minimoDiFase = true;
        }
      }
      r_.minimi.push_back(f.verdeMinimo);
      regola_.minimi.push_back(
          f.verdeMinimo > 0
              ? static_cast<int32_t>(std::min(std::ceil(f.verdeMinimo), MinimoMassimo))
              : 0);
    }
    r_.minimiInteri = regola_.minimi;
    const double Y = RealeDaParametro(rete_, &DatiRete::giallo);
    regola_.giallo.assign(n, Arrotonda(Y));
    regola_.rosso.assign(n, Arrotonda(TR));
    v_.scartoVerde = Arrotonda(P_ - Y);
  }

  void Imposta(const std::vector<int32_t>& verdi, int32_t C) {
    for (size_t k = 0; k < s_.fasi.size(); ++k) {
      Fase& f = s_.fasi[k];
      f.verde = verdi[k];
      f.giallo = regola_.giallo[k];
      f.rosso = regola_.rosso[k];
      f.durata = DurataFase(f.verde, f.giallo, f.rosso);
    }
    s_.cicloReale = C;
  }

  // Every permitted left turn's procedure on the timing in s_, before any
  // lane group changes.
  std::vector<ProceduraSinistra> Procedure() const {
    std::vector<ProceduraSinistra> procedure;
    procedure.reserve(r_.sinistre.size());
    for (int i : r_.sinistre) procedure.push_back(ProceduraSinistraPermessa(rete_, s_, i, P_));
    return procedure;
  }

  // The protected factors, then those of `procedure`, and FS and Gamma anew.
  void ConFattori(const std::vector<ProceduraSinistra>& procedure) {
    for (const ProceduraSinistra& p : procedure) {
      GruppoCorsie& g = s_.gruppi[static_cast<size_t>(p.gruppo)];
      g.fattoriGrezzi.Fs = p.fLT;
      g.fattori.Fs = Limitato(p.fLT);
    }
    if (!procedure.empty()) CalcolaFlussiSaturazione(rete_, s_.gruppi);
  }

  std::vector<double> Rapporti() const {
    std::vector<double> y;
    y.reserve(s_.gruppi.size());
    for (const GruppoCorsie& g : s_.gruppi) y.push_back(g.Gamma);
    return y;
  }

  CicloProvato Valuta(int32_t C) {
    const int64_t libero = static_cast<int64_t>(C) - regola_.Interverdi() - SommaMinimi(regola_);
    CicloProvato p;
    p.ciclo = C;
    p.verdi = Piano(regola_, scelte_, libero);
    if (!r_.sinistre.empty()) {
      s_.gruppi = protetti_;
      Imposta(p.verdi, C);
      ConFattori(Procedure());
      p.verdi = Piano(regola_, Sequenza(corse_, regola_, Rapporti(), libero), libero);
      s_.gruppi = protetti_;
      Imposta(p.verdi, C);
      p.procedure = Procedure();
      ConFattori(p.procedure);
    }
    std::vector<int64_t> verdi(p.verdi.begin(), p.verdi.end());
    p.tieneXc = true;
    for (size_t i = 0; i < s_.gruppi.size(); ++i) {
      const GruppoCorsie& g = s_.gruppi[i];
      const double RV = corse_[i].fasi.empty()
                            ? 0.0
                            : VerdeEfficace(corse_[i], verdi, P_) / static_cast<double>(C);
      const int32_t capacita = Arrotonda(static_cast<double>(g.FS) * RV);
      const double x = capacita > 0 ? g.Q / static_cast<double>(capacita) : 0.0;
      if (p.gruppoLimite < 0 || x > p.xMassimo) {
        p.gruppoLimite = static_cast<int>(i);
        p.xMassimo = x;
      }
      if (!(x <= Xc_)) p.tieneXc = false;
    }
    Imposta(p.verdi, C);
    if (rete_.criterioCiclo == CriterioCiclo::Ritardo) {
      p.ritardoMedio = VerificaStrevola(rete_, s_, {}).ritardoMedio;
    } else {
      // Only for the worksheet's table: a T that is no number leaves it empty.
      try {
        p.ritardoMedio = VerificaStrevola(rete_, s_, {}).ritardoMedio;
      } catch (const ErroreConversione&) {
        p.ritardoMedio = NAN;
      }
    }
    return p;
  }

  // Whether cycle C may keep every lane group whose factors do not depend
  // on the timing at x <= Xc, alone and along their critical path, when
  // all the green the other phases' minimums leave is theirs. The capacity
  // is rounded to whole vehicles, so half a vehicle is conceded.
  bool Possibile(int32_t C) const {
    if (!(Xc_ > 0)) return true;
    const int64_t T = static_cast<int64_t>(C) - regola_.Interverdi();
    const auto prova = [&](const std::vector<int>& insieme) {
      uint32_t usate = 0;
      for (int i : insieme) usate |= corse_[static_cast<size_t>(i)].maschera;
      int64_t fuori = 0;
      for (size_t k = 0; k < regola_.minimi.size(); ++k)
        if (!(usate >> k & 1u)) fuori += regola_.minimi[k];
      double bisogno = 0.0;
      double disponibile = static_cast<double>(T - fuori);
      for (int i : insieme) {
        const GruppoCorsie& g = protetti_[static_cast<size_t>(i)];
        bisogno = bisogno + ((g.Q / Xc_ - 0.5) * static_cast<double>(C)) / static_cast<double>(g.FS);
        disponibile = disponibile + extra_[static_cast<size_t>(i)];
      }
      return !(bisogno > disponibile + 1e-6);
    };
    for (int i : fissi_)
      if (!prova({i})) return false;
    return r_.percorsoLimite.empty() || prova(r_.percorsoLimite);
  }

  void Cerca(int64_t fissi) {
    const std::vector<double> y = Rapporti();
    scelte_ = Sequenza(corse_, regola_, y, r_.cicloMassimo - fissi);
    for (size_t i = 0; i < s_.gruppi.size(); ++i) {
      const bool permessa =
          std::find(r_.sinistre.begin(), r_.sinistre.end(), static_cast<int>(i)) != r_.sinistre.end();
      if (y[i] > 0 && !corse_[i].fasi.empty() && !permessa) fissi_.push_back(static_cast<int>(i));
    }
    extra_.assign(s_.gruppi.size(), 0.0);
    for (int i : fissi_) {
      const CorseFisse& c = corse_[static_cast<size_t>(i)];
      double e = 0.0;
      for (size_t j = 0; j < c.fasi.size(); ++j) e = e + (static_cast<double>(c.fisso[j]) - P_);
      extra_[static_cast<size_t>(i)] = e;
    }
    r_.percorsoLimite = PercorsoCritico(s_, fissi_, y);
    while (r_.inizio <= r_.cicloMassimo && !Possibile(r_.inizio)) ++r_.inizio;
    const bool minimo = rete_.criterioCiclo == CriterioCiclo::Minimo;
    for (int32_t C = r_.inizio; C <= r_.cicloMassimo; ++C) {
      r_.provati.push_back(Valuta(C));
      if (minimo && r_.provati.back().tieneXc) break;
    }
    for (size_t j = 0; j < r_.provati.size(); ++j) {
      const CicloProvato& p = r_.provati[j];
      if (!p.tieneXc) continue;
      if (r_.scelto < 0) {
        r_.scelto = static_cast<int>(j);
        if (minimo) break;
        continue;
      }
      const double d = r_.provati[static_cast<size_t>(r_.scelto)].ritardoMedio;
      if (p.ritardoMedio < d || (std::isnan(d) && !std::isnan(p.ritardoMedio)))
        r_.scelto = static_cast<int>(j);
    }
    if (r_.scelto >= 0) {
      r_.scelta = minimo ? SceltaCiclo::PrimoCheTiene : SceltaCiclo::RitardoMinimo;
      return;
    }
    // No cycle keeps x <= Xc: those below the bound are tried too, for the least largest x.
    std::vector<CicloProvato> prima;
    for (int32_t C = r_.partenza; C < r_.inizio && C <= r_.cicloMassimo; ++C)
      prima.push_back(Valuta(C));
    r_.provati.insert(r_.provati.begin(), std::make_move_iterator(prima.begin()),
                      std::make_move_iterator(prima.end()));
    for (size_t j = 0; j < r_.provati.size(); ++j)
      if (r_.scelto < 0 ||
          r_.provati[j].xMassimo < r_.provati[static_cast<size_t>(r_.scelto)].xMassimo)
        r_.scelto = static_cast<int>(j);
    r_.scelta = SceltaCiclo::XMinimo;
  }

  // The plan adopted into the state, with the values of the results text.
  void Adotta(const CicloProvato& scelto) {
    s_.gruppi = protetti_;
    Imposta(scelto.verdi, scelto.ciclo);
    ConFattori(scelto.procedure);
    std::vector<int> considerati;
    for (size_t i = 0; i < s_.gruppi.size(); ++i)
      if (s_.gruppi[i].Gamma > 0 && !corse_[i].fasi.empty())
        considerati.push_back(static_cast<int>(i));
    r_.percorsoCritico = PercorsoCritico(s_, considerati, Rapporti(), &v_.S);
    v_.cicloMinimo = r_.inizio;
    for (const CicloProvato& p : r_.provati)
      if (p.tieneXc) {
        v_.cicloBase = p.ciclo;
        break;
      }
    for (size_t k = 0; k < s_.fasi.size(); ++k) {
      Fase& f = s_.fasi[k];
      f.gammaCritico = 0.0;
      f.gruppoCritico = -1;
      for (int j : f.gruppi) {
        const double gamma = s_.gruppi[static_cast<size_t>(j)].Gamma;
        if (gamma > f.gammaCritico) {
          f.gammaCritico = gamma;
          f.gruppoCritico = j;
        }
      }
      f.VE = Arrotonda(static_cast<double>(static_cast<int64_t>(f.verde) + f.giallo) - P_);
      f.VEgarantito = regola_.minimi[k];
      f.aggiunta = f.verde - regola_.minimi[k];
      v_.sommaVE = Somma32(v_.sommaVE, f.VE);
      v_.aggiuntaVerde = Somma32(v_.aggiuntaVerde, f.aggiunta);
    }
    for (Fase& f : s_.fasi)
      f.gammaProp = v_.sommaVE != 0
                        ? static_cast<double>(f.VE) / static_cast<double>(v_.sommaVE)
                        : 0.0;
    v_.tempoPerso = r_.interverdi;
  }

  void Riepilogo(const Segnalazione& segnala) {
    if (Saturazione(v_.Xc, v_.S) && segnala) segnala(MessaggioSaturazione(v_.Xc, v_.S));
    const CicloProvato* scelto = r_.Scelto();
    if (scelto && !scelto->tieneXc && segnala)
      segnala(MessaggioNessunCiclo(rete_, s_, v_, *scelto));
  }

  const DatiRete& rete_;
  StatoFasatura& s_;
  ValoriCiclo& v_;
  RicercaCiclo r_;
  RegolaPiano regola_;
  double P_ = 0.0, Xc_ = 0.0;
  std::vector<CorseFisse> corse_;
  std::vector<GruppoCorsie> protetti_;  ///< the lane groups with their protected factors
  std::vector<int> scelte_;             ///< the free seconds' phases on the protected ratios
  std::vector<int> fissi_;              ///< lane groups the lower bound counts
  std::vector<double> extra_;           ///< each one's green besides its phases' greens
};

}  // namespace

int64_t RegolaPiano::Interverdi() const {
  int64_t somma = 0;
  for (size_t k = 0; k < giallo.size(); ++k) somma += static_cast<int64_t>(giallo[k]) + rosso[k];
  return somma;
}

std::vector<int> SequenzaVerdi(const StatoFasatura& stato, const RegolaPiano& regola,
                               const std::vector<double>& y, int64_t secondi) {
  return Sequenza(CorseDeiGruppi(stato, regola), regola, y, secondi);
}

std::vector<int32_t> PianoAlCiclo(const StatoFasatura& stato, const RegolaPiano& regola,
                                  const std::vector<double>& y, int32_t C) {
  const int64_t libero = static_cast<int64_t>(C) - regola.Interverdi() - SommaMinimi(regola);
  if (libero < 0) return {};
  return Piano(regola, SequenzaVerdi(stato, regola, y, libero), libero);
}

std::vector<int> PercorsoCritico(const StatoFasatura& stato, const std::vector<int>& candidati,
                                 const std::vector<double>& y, double* somma) {
  std::vector<uint32_t> maschere(stato.gruppi.size(), 0);
  for (size_t i = 0; i < stato.gruppi.size(); ++i)
    for (const CorsaDiVerde& c : CorseDelGruppo(stato, static_cast<int>(i)).corse)
      for (int h = 0; h < c.fasi; ++h)
        maschere[i] |= 1u << ((static_cast<size_t>(c.prima) + static_cast<size_t>(h)) %
                              stato.fasi.size());
  std::vector<int> perMaschera;
  for (int i : candidati) {
    const auto stessa = std::find_if(perMaschera.begin(), perMaschera.end(), [&](int altro) {
      return maschere[static_cast<size_t>(altro)] == maschere[static_cast<size_t>(i)];
    });
    if (stessa == perMaschera.end())
      perMaschera.push_back(i);
    else if (y[static_cast<size_t>(i)] > y[static_cast<size_t>(*stessa)])
      *stessa = i;
  }
  std::vector<int> migliore, scelti;
  double sommaMigliore = 0.0;
  const size_t m = std::min<size_t>(perMaschera.size(), 20);
  for (uint32_t insieme = 1; insieme < (1u << m); ++insieme) {
    scelti.clear();
    for (size_t j = 0; j < m; ++j)
      if (insieme >> j & 1u) scelti.push_back(perMaschera[j]);
    std::sort(scelti.begin(), scelti.end());
    uint32_t usate = 0;
    bool libero = true;
    for (int i : scelti) {
      if (usate & maschere[static_cast<size_t>(i)]) {
        libero = false;
        break;
      }
      usate |= maschere[static_cast<size_t>(i)];
    }
    if (!libero) continue;
    double s = 0.0;
    for (int i : scelti) s = s + y[static_cast<size_t>(i)];
    if (s > sommaMigliore) {
      sommaMigliore = s;
      migliore = scelti;
    }
  }
  if (somma) *somma = sommaMigliore;
  return migliore;
}

RicercaCiclo CercaCiclo(const DatiRete& rete, StatoFasatura& stato, ValoriCiclo& valori,
                        const Segnalazione& segnala) {
  return Tempi(rete, stato, valori).Esegui(segnala, nullptr);
}

std::string MessaggioNessunCiclo(const DatiRete& rete, const StatoFasatura& stato,
                                 const ValoriCiclo& valori, const CicloProvato& scelto) {
  return "PROBLEMA : nessun ciclo fino a " + std::to_string(rete.cicloMassimo) +
         " s tiene x <= Xc (" + Formatta(valori.Xc, 3) + "): il gruppo " +
         stato.gruppi[static_cast<size_t>(scelto.gruppoLimite)].etichetta + " resta a x " +
         Formatta(scelto.xMassimo, 3) + " con il ciclo di " + FormattaIntero(scelto.ciclo) + " s";
}

EsitoComando ValutaPianoDato(const DatiRete& rete, const std::vector<int32_t>& verdi) {
  EsitoComando e;
  FormaGruppiCorsie(rete, e.stato);
  LimitaFattori(e.stato.gruppi);
  CalcolaFlussiSaturazione(rete, e.stato.gruppi);
  CalcolaGammaCritici(rete, e.stato, {});
  if (verdi.size() != e.stato.fasi.size()) {
    e.errore = "Verdi del piano esistente: " + std::to_string(verdi.size()) +
               "; fasi della rete: " + std::to_string(e.stato.fasi.size());
    return e;
  }
  e.ricerca = Tempi(rete, e.stato, e.valori).Esegui({}, &verdi);
  e.tappa = Tappa::Fasatura;
  e.verifica = VerificaStrevola(rete, e.stato, {});
  e.tappa = Tappa::Completa;
  e.code = CodeDiRitorno(rete, e.stato, e.verifica);
  return e;
}

}  // namespace strevola
