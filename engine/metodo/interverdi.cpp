#include "metodo/interverdi.h"

#include <algorithm>
#include <cmath>

#include "metodo/geometriaincrocio.h"
#include "modello/numeri.h"

namespace strevola {

namespace {

double Parametro(const ValoriInterverdi& v, ParametroInterverdi p) {
  return v[static_cast<size_t>(p)];
}

std::vector<GruppoDiSegnale> GruppiDiSegnale(const DatiRete& rete, const StatoFasatura& stato) {
  std::vector<GruppoDiSegnale> gruppi;
  for (size_t g = 0; g < stato.gruppi.size(); ++g) {
    GruppoDiSegnale s;
    s.nome = stato.gruppi[g].etichetta;
    s.movimenti = stato.gruppi[g].manovre;
    s.gruppoCorsie = static_cast<int>(g);
    for (const Fase& f : stato.fasi) {
      bool segnato = false;
      for (int m : f.manovre)
        segnato =
            segnato || stato.gruppoDellaManovra[static_cast<size_t>(m)] == static_cast<int>(g);
      s.inFase.push_back(segnato);
    }
    gruppi.push_back(std::move(s));
  }
  for (int a = 0; a < NumPedoni; ++a) {
    const std::optional<double> lunghezza = LunghezzaAttraversamento(rete.interverdi, a);
    if (!lunghezza) continue;
    GruppoDiSegnale s;
    s.nome = NomePedoni(a);
    s.movimenti = {PrimoPedone + a};
    s.arco = a;
    s.lunghezza = *lunghezza;
    for (size_t k = 0; k < stato.fasi.size(); ++k)
      s.inFase.push_back(k < NumFasiPedoni &&
                         !rete.interverdi.fasiPedoni[k][static_cast<size_t>(a)].empty());
    gruppi.push_back(std::move(s));
  }
  return gruppi;
}

// tp + (s_c + l) / v_s − s_e / v_i, in this order, and rounded up.
void Tempi(CoppiaInterverde& c) {
  c.tempoSgombero = (c.sgombero + c.lunghezzaVeicolo) / c.velocitaSgombero;
  c.tempoIngresso = c.ingresso / c.velocitaIngresso;
  c.esatto = c.tempoPassaggio + c.tempoSgombero - c.tempoIngresso;
  // A hair above a whole second only through the arithmetic (12 / 1.2)
  // counts as that second, as the assistants round; distances typed without
  // bound must not make the cast undefined.
  const double arrotondato = std::ceil(c.esatto - 1e-9);
  c.interverde =
      std::isfinite(arrotondato) ? static_cast<int32_t>(std::clamp(arrotondato, -1e6, 1e6)) : 0;
}

// One member pair: which stream clears, which enters, over what distances.
CoppiaInterverde CoppiaDiMovimenti(int mi, int mj, const GruppoDiSegnale& gi,
                                   const GeometriaIncrocio& geo, const ValoriInterverdi& v) {
  CoppiaInterverde c;
  c.movimentoDa = mi;
  c.movimentoA = mj;
  c.conflitto = ConflittoTra(mi, mj);
  c.velocitaIngresso = Parametro(v, ParametroInterverdi::Ingresso);
  if (mi >= PrimoPedone) {
    // A pedestrian clears the whole crossing; the vehicle enters from its
    // stop line, on the crosswalk at once when it comes from that arm.
    c.velocitaSgombero = Parametro(v, ParametroInterverdi::SgomberoPedonale);
    c.sgomberoCalcolato = gi.lunghezza;
    c.ingressoCalcolato = ArcoDiOrigine(mj) == ArcoDiOrigine(mi) ? 0.0 : geo.Lunghezza(mj);
  } else {
    c.tempoPassaggio = Parametro(v, ParametroInterverdi::TempoPassaggio);
    c.lunghezzaVeicolo = Parametro(v, ParametroInterverdi::LunghezzaVeicolo);
    c.velocitaSgombero = Parametro(v, TipoManovra(mi) == 1 ? ParametroInterverdi::SgomberoDiritto
                                                           : ParametroInterverdi::SgomberoSvolta);
    if (mj >= PrimoPedone) {
      // Clear of the crosswalk's far edge; pedestrians step on at once.
      c.sgomberoCalcolato = ArcoDiOrigine(mi) == ArcoDiOrigine(mj)
                                ? geo.Arretramento()
                                : geo.Lunghezza(mi) + geo.Arretramento();
      c.velocitaIngresso = Parametro(v, ParametroInterverdi::SgomberoPedonale);
    } else {
      const std::array<double, 2> d = geo.DistanzeConflitto(mi, mj);
      c.sgomberoCalcolato = d[0];
      c.ingressoCalcolato = d[1];
    }
  }
  c.sgombero = c.sgomberoCalcolato;
  c.ingresso = c.ingressoCalcolato;
  Tempi(c);
  return c;
}

void Forza(CoppiaInterverde& c, const std::vector<Forzatura>& forzature, const std::string& da,
           const std::string& a) {
  for (const Forzatura& f : forzature) {
    if (f.da != da || f.a != a) continue;
    if (const std::optional<double> s = RealeSeNumero(f.sgombero); s && *s >= 0) {
      c.sgombero = *s;
      c.sgomberoForzato = true;
    }
    if (const std::optional<double> e = RealeSeNumero(f.ingresso); e && *e >= 0) {
      c.ingresso = *e;
      c.ingressoForzato = true;
    }
  }
  Tempi(c);
}

}  // namespace

MatriceInterverdi CalcolaMatrice(const DatiRete& rete, const StatoFasatura& stato) {
  MatriceInterverdi m;
  m.parametri = LeggiParametriInterverdi(rete.interverdi);
  m.gruppi = GruppiDiSegnale(rete, stato);
  const GeometriaIncrocio geo(rete, stato,
                              Parametro(m.parametri, ParametroInterverdi::Arretramento));
  const int n = static_cast<int>(m.gruppi.size());
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const GruppoDiSegnale& gi = m.gruppi[static_cast<size_t>(i)];
      const GruppoDiSegnale& gj = m.gruppi[static_cast<size_t>(j)];
      bool trovata = false;
      CoppiaInterverde coppia;
      Conflitto peggiore = Conflitto::Nessuno;
      for (int mi : gi.movimenti)
        for (int mj : gj.movimenti) {
          if (i == j || ConflittoTra(mi, mj) == Conflitto::Nessuno) continue;
          CoppiaInterverde c = CoppiaDiMovimenti(mi, mj, gi, geo, m.parametri);
          if (c.conflitto == Conflitto::NonAmmesso) peggiore = Conflitto::NonAmmesso;
          if (c.conflitto == Conflitto::Ammesso && peggiore == Conflitto::Nessuno)
            peggiore = Conflitto::Ammesso;
          if (!trovata || c.esatto > coppia.esatto) coppia = c;
          trovata = true;
        }
      if (!trovata) continue;
      coppia.da = i;
      coppia.a = j;
      coppia.conflitto = peggiore;
      Forza(coppia, rete.interverdi.forzature, gi.nome, gj.nome);
      m.coppie.push_back(coppia);
    }
  const int fasi = static_cast<int>(stato.fasi.size());
  for (int k = 0; k < fasi; ++k) {
    Transizione t;
    t.fase = k;
    t.successiva = (k + 1) % fasi;
    for (int g = 0; g < n; ++g) {
      const std::vector<bool>& in = m.gruppi[static_cast<size_t>(g)].inFase;
      const bool ora = in[static_cast<size_t>(k)], dopo = in[static_cast<size_t>(t.successiva)];
      if (ora && !dopo) t.finiscono.push_back(g);
      if (!ora && dopo) t.iniziano.push_back(g);
    }
    t.giallo = stato.fasi[static_cast<size_t>(k)].giallo;
    t.tuttoRosso = stato.fasi[static_cast<size_t>(k)].rosso;
    t.interverde = t.giallo;
    for (int i : t.finiscono)
      for (int j : t.iniziano)
        for (size_t c = 0; c < m.coppie.size(); ++c) {
          const CoppiaInterverde& p = m.coppie[c];
          if (p.da == i && p.a == j && p.conflitto == Conflitto::NonAmmesso &&
              p.interverde > t.interverde) {
            t.interverde = p.interverde;
            t.coppia = static_cast<int>(c);
          }
        }
    t.tuttoRossoRichiesto = Differenza32(t.interverde, t.giallo);
    m.transizioni.push_back(std::move(t));
  }
  return m;
}

MatriceInterverdi MatriceDelCalcolo(const DatiRete& rete, const EsitoComando& esito) {
  return esito.interverdi ? *esito.interverdi : CalcolaMatrice(rete, esito.stato);
}

}  // namespace strevola
