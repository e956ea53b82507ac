#include "modellosumo.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "modello/lettura.h"

namespace strevola::simulazione {
namespace {

// The approaches counter-clockwise from the west, so that a left turn from
// position i leaves at i + 3, a through at i + 2 and a right at i + 1.
constexpr std::array<int, 4> SinistraInPosizione = {1, 7, 4, 10};
constexpr std::array<std::array<double, 2>, 4> Verso = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

int Posizione(int manovra) {
  const int sinistra = manovra - (manovra - 1) % 3;
  for (int i = 0; i < 4; ++i)
    if (SinistraInPosizione[static_cast<size_t>(i)] == sinistra) return i;
  return 0;
}

Svolta SvoltaDi(int manovra) { return static_cast<Svolta>((manovra - 1) % 3); }

int Uscita(int manovra) {
  const int scarto = SvoltaDi(manovra) == Svolta::Sinistra  ? 3
                     : SvoltaDi(manovra) == Svolta::Diritto ? 2
                                                            : 1;
  return (Posizione(manovra) + scarto) % 4;
}

// Through before right before left, as the yield rules of a junction.
int Rango(int manovra) {
  switch (SvoltaDi(manovra)) {
    case Svolta::Diritto:
      return 3;
    case Svolta::Destra:
      return 2;
    case Svolta::Sinistra:
      break;
  }
  return 1;
}

std::string Nome(int posizione) {
  const int i = IndiceApproccio(SinistraInPosizione[static_cast<size_t>(posizione)]);
  return std::string(Approcci[static_cast<size_t>(i)].direzione);
}

// A queue of twice the arrivals of a cycle per lane, of 7.5 m cars, and
// room for the detectors and the insertion behind it.
double LunghezzaApproccio(const StatoFasatura& stato) {
  double piu = 0.0;
  for (const GruppoCorsie& g : stato.gruppi) {
    const double corsie = std::max(1.0, std::round(g.N));
    const double perCiclo = g.Q / corsie * stato.cicloReale / 3600.0;
    piu = std::max(piu, 2.0 * perCiclo * 7.5 + 100.0);
  }
  return std::max(300.0, std::ceil(piu / 50.0) * 50.0);
}

// The manoeuvres green in each phase that has a length, by phase.
std::vector<std::vector<int>> VerdiDelleFasi(const StatoFasatura& stato) {
  std::vector<std::vector<int>> verdi;
  for (const Fase& f : stato.fasi) {
    std::vector<int> v;
    for (int m : f.manovre)
      if (stato.gruppoDellaManovra[static_cast<size_t>(m)] >= 0) v.push_back(m);
    verdi.push_back(v);
  }
  return verdi;
}

char Verde(int manovra, const std::vector<int>& verdi) {
  for (int altra : verdi)
    if (altra != manovra && InConflitto(manovra, altra) && Rango(altra) >= Rango(manovra))
      return 'g';
  return 'G';
}

bool Contiene(const std::vector<int>& v, int m) {
  return std::find(v.begin(), v.end(), m) != v.end();
}

}  // namespace

bool InConflitto(int a, int b) {
  const int pa = Posizione(a), pb = Posizione(b);
  if (pa == pb) return false;
  if (Uscita(a) == Uscita(b)) return true;
  const bool sa = SvoltaDi(a) == Svolta::Sinistra, sb = SvoltaDi(b) == Svolta::Sinistra;
  if ((pa + 2) % 4 == pb) return sa != sb;
  return SvoltaDi(a) != Svolta::Destra && SvoltaDi(b) != Svolta::Destra;
}

ModelloSumo CostruisciModello(const Calcolo& calcolo) {
  const DatiRete& rete = calcolo.Rete();
  const EsitoComando& esito = calcolo.Esito();
  const StatoFasatura& stato = esito.stato;
  ModelloSumo m;
  m.metodo = std::string(ParolaMetodo(rete.metodo));
  m.ciclo = stato.cicloReale;
  m.lunghezza = LunghezzaApproccio(stato);

  std::array<int, 4> uscita = {1, 1, 1, 1};
  for (int p = 0; p < 4; ++p) {
    ApproccioSumo a;
    a.nome = Nome(p);
    a.x = Verso[static_cast<size_t>(p)][0] * m.lunghezza;
    a.y = Verso[static_cast<size_t>(p)][1] * m.lunghezza;
    m.approcci.push_back(a);
  }
  for (size_t gi = 0; gi < stato.gruppi.size(); ++gi) {
    const GruppoCorsie& g = stato.gruppi[gi];
    GruppoSumo s;
    s.etichetta = g.etichetta;
    s.corsie = std::max(1, static_cast<int>(std::lround(g.N)));
    // hcm2000 counts the lanes in a lane group's FS; this method gives it per lane.
    const double perCorsia = rete.metodo == MetodoCalcolo::Hcm2000 ? std::max(1.0, g.N) : 1.0;
    s.fsCorsia = g.FS / perCorsia;
    s.fsTaratura = s.fsCorsia;
    const IterazioneSinistre& sinistre = esito.sinistre;
    for (size_t k = 0; k < sinistre.gruppi.size(); ++k)
      if (sinistre.gruppi[k] == static_cast<int>(gi) && !sinistre.giri.empty() &&
          k < sinistre.giri.front().FS.size()) {
        // Round 0 keeps the protected-turn factor.
        s.fsTaratura = sinistre.giri.front().FS[k] / perCorsia;
        s.permessa = true;
      }
    for (size_t f = 0; f < ElencoFattori.size(); ++f) s.fattori[f] = g.fattori.*ElencoFattori[f];
    if (gi < esito.verifica.righe.size()) {
      s.rv = esito.verifica.righe[gi].RV;
      s.capacita = esito.verifica.righe[gi].capacita;
      s.ritardo = esito.verifica.righe[gi].d;
    }
    s.Q = g.Q;
    s.conVerde = g.faseVerde >= 0;
    const int guida = g.Capofila();
    s.manovraGuida = g.diritto ? guida + (g.sinistra ? 1 : 0) : guida;
    s.busOra = RealeDaCella(rete, guida, ColFermateBus);
    const std::string& parcheggi = rete.tabellaDati[static_cast<size_t>(guida - 1)][ColParcheggi];
    s.sosteOra = parcheggi == "0" ? 0.0 : RealeDaCella(rete, guida, ColParcheggi);
    s.arco = Nome(Posizione(guida)) + "_in";
    m.gruppi.push_back(s);
  }
  // Lanes from the right: the groups of an approach are listed from its left.
  for (int p = 0; p < 4; ++p) {
    int corsia = 0;
    for (size_t gi = m.gruppi.size(); gi-- > 0;) {
      if (Posizione(stato.gruppi[gi].Capofila()) != p) continue;
      m.gruppi[gi].primaCorsia = corsia;
      corsia += m.gruppi[gi].corsie;
    }
    m.approcci[static_cast<size_t>(p)].corsieIngresso = corsia;
  }
  for (int manovra = 1; manovra <= NumManovre; ++manovra) {
    const int gi = stato.gruppoDellaManovra[static_cast<size_t>(manovra)];
    if (gi < 0) continue;
    ManovraSumo s;
    s.manovra = manovra;
    s.gruppo = gi;
    s.svolta = SvoltaDi(manovra);
    s.da = Nome(Posizione(manovra)) + "_in";
    s.a = Nome(Uscita(manovra)) + "_out";
    s.flusso = RealeDaCella(rete, manovra, ColFlusso);
    s.pesanti = RealeDaCella(rete, manovra, ColVeicoliPesanti);
    m.manovre.push_back(s);
    int& u = uscita[static_cast<size_t>(Uscita(manovra))];
    u = std::max(u, m.gruppi[static_cast<size_t>(gi)].corsie);
  }
  for (int p = 0; p < 4; ++p) m.approcci[static_cast<size_t>(p)].corsieUscita = uscita[p];
  for (const ManovraSumo& s : m.manovre) {
    const GruppoSumo& g = m.gruppi[static_cast<size_t>(s.gruppo)];
    const int fuori = uscita[static_cast<size_t>(Uscita(s.manovra))];
    for (int k = 0; k < g.corsie; ++k)
      m.connessioni.push_back({s.da, s.a, g.primaCorsia + k, std::min(k, fuori - 1), s.manovra,
                               static_cast<int>(m.connessioni.size())});
  }

  const std::vector<std::vector<int>> verdi = VerdiDelleFasi(stato);
  for (size_t f = 0; f < stato.fasi.size(); ++f) {
    const std::vector<int>& ora = verdi[f];
    const std::vector<int>& dopo = verdi[(f + 1) % verdi.size()];
    std::string verde, giallo, rosso;
    for (const ConnessioneSumo& c : m.connessioni) {
      const bool acceso = Contiene(ora, c.manovra);
      const char v = acceso ? Verde(c.manovra, ora) : 'r';
      const bool resta = acceso && Contiene(dopo, c.manovra);
      verde += v;
      giallo += resta ? v : acceso ? 'y' : 'r';
      rosso += resta ? v : 'r';
    }
    for (const ConnessioneSumo& c : m.connessioni)
      if (verde[static_cast<size_t>(c.indice)] == 'g')
        m.gruppi[static_cast<size_t>(stato.gruppoDellaManovra[static_cast<size_t>(c.manovra)])]
            .cede = true;
    const Fase& fase = stato.fasi[f];
    for (const StatoSemaforo& s :
         {StatoSemaforo{fase.verde, verde}, StatoSemaforo{fase.giallo, giallo},
          StatoSemaforo{fase.rosso, rosso}})
      if (s.durata > 0) m.programma.push_back(s);
  }
  return m;
}

std::vector<std::pair<int, int>> ModelloSumo::Verdi(int g) const {
  // The lead member's signal: a lane group's members share their lanes and so their green.
  int indice = -1;
  for (const ConnessioneSumo& c : connessioni)
    for (const ManovraSumo& s : manovre)
      if (indice < 0 && s.manovra == c.manovra && s.gruppo == g) indice = c.indice;
  std::vector<std::pair<int, int>> verdi;
  if (indice < 0) return verdi;
  int t = 0;
  for (const StatoSemaforo& s : programma) {
    const char c = s.stato[static_cast<size_t>(indice)];
    if (c == 'G' || c == 'g' || c == 'y') {
      if (!verdi.empty() && verdi.back().second == t)
        verdi.back().second = t + s.durata;
      else
        verdi.emplace_back(t, t + s.durata);
    }
    t += s.durata;
  }
  return verdi;
}

}  // namespace strevola::simulazione
