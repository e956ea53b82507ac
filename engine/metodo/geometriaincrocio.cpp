#include "metodo/geometriaincrocio.h"

#include <algorithm>
#include <cmath>

#include "modello/interverdi.h"
#include "modello/numeri.h"

namespace strevola {

namespace {

constexpr double CorsiaPredefinita = 3.5;

// Outwards along each arm (ovest, est, nord, sud) and, for a vehicle coming
// in, its right-hand side, where its lanes lie.
constexpr std::array<Punto, 4> Fuori = {{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<Punto, 4> Destra = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

Punto Piu(Punto p, Punto v, double k) { return {p.x + v.x * k, p.y + v.y * k}; }
// sqrt of the squares rather than hypot: the same bits on every library.
double Distanza(Punto a, Punto b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

double Positivo(double v, double altrimenti) { return std::isfinite(v) && v > 0 ? v : altrimenti; }

// Where segments a-b and c-d meet, as fractions along each; none when parallel or apart.
bool Incontro(Punto a, Punto b, Punto c, Punto d, double& t, double& u) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double den = rx * sy - ry * sx;
  if (den == 0) return false;
  const double qx = c.x - a.x, qy = c.y - a.y;
  t = (qx * sy - qy * sx) / den;
  u = (qx * ry - qy * rx) / den;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

}  // namespace

GeometriaIncrocio::GeometriaIncrocio(const DatiRete& rete, const StatoFasatura& stato,
                                     double arretramento)
    : arretramento_(arretramento) {
  std::array<double, 4> larghezza{};  // the incoming half of each arm
  std::array<double, 13> scostamento{};
  for (const GruppoCorsie& g : stato.gruppi) {
    const int arco = ArcoDiOrigine(g.Capofila());
    const double corsia = Positivo(
        RealeSeNumero(rete.tabellaDati[static_cast<size_t>(g.Capofila() - 1)][ColLarghezza])
            .value_or(0.0),
        CorsiaPredefinita);
    const double fascia = Positivo(g.N, 1.0) * corsia;
    for (int m : g.manovre) scostamento[static_cast<size_t>(m)] = larghezza[arco] + fascia / 2;
    larghezza[static_cast<size_t>(arco)] += fascia;
  }
  for (int m = 1; m <= NumManovre; ++m)
    if (stato.gruppoDellaManovra[static_cast<size_t>(m)] < 0)
      scostamento[static_cast<size_t>(m)] = CorsiaPredefinita / 2;
  for (double& l : larghezza)
    if (l == 0) l = CorsiaPredefinita;
  const double mezzoX = std::max(larghezza[2], larghezza[3]);
  const double mezzoY = std::max(larghezza[0], larghezza[1]);
  const std::array<double, 4> bordo = {mezzoX, mezzoX, mezzoY, mezzoY};

  for (int m = 1; m <= NumManovre; ++m) {
    const size_t o = static_cast<size_t>(ArcoDiOrigine(m));
    const size_t d = static_cast<size_t>(ArcoDiDestinazione(m));
    const Punto arresto = Piu(Piu({}, Fuori[o], bordo[o] + arretramento), Destra[o],
                              scostamento[static_cast<size_t>(m)]);
    const Punto uscita = Piu(Piu({}, Fuori[d], bordo[d]), Destra[d], -larghezza[d] / 2);
    std::vector<Punto>& percorso = percorsi_[static_cast<size_t>(m - 1)];
    percorso = {arresto};
    if (TipoManovra(m) != 1) {
      // The corner where the lane coming in meets the lane going out.
      percorso.push_back(Fuori[o].x != 0 ? Punto{uscita.x, arresto.y} : Punto{arresto.x, uscita.y});
    }
    percorso.push_back(uscita);
  }
}

double GeometriaIncrocio::Lunghezza(int manovra) const {
  const std::vector<Punto>& p = Percorso(manovra);
  double l = 0;
  for (size_t i = 1; i < p.size(); ++i) l += Distanza(p[i - 1], p[i]);
  return l;
}

std::array<double, 2> GeometriaIncrocio::DistanzeConflitto(int m1, int m2) const {
  if (ArcoDiDestinazione(m1) == ArcoDiDestinazione(m2)) return {Lunghezza(m1), Lunghezza(m2)};
  const std::vector<Punto>& p = Percorso(m1);
  const std::vector<Punto>& q = Percorso(m2);
  double prima = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    bool trovato = false;
    double tMinimo = 0, lungoQ = 0, dopo = 0;
    for (size_t j = 1; j < q.size(); ++j) {
      double t = 0, u = 0;
      if (Incontro(p[i - 1], p[i], q[j - 1], q[j], t, u) && (!trovato || t < tMinimo)) {
        trovato = true;
        tMinimo = t;
        lungoQ = dopo + u * Distanza(q[j - 1], q[j]);
      }
      dopo += Distanza(q[j - 1], q[j]);
    }
    if (trovato) return {prima + tMinimo * Distanza(p[i - 1], p[i]), lungoQ};
    prima += Distanza(p[i - 1], p[i]);
  }
  return {Lunghezza(m1), 0.0};
}

}  // namespace strevola
