#include "intersezione.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "modello/lettura.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

// The three manoeuvres' places across the approach, from the centre line:
// the width between line 1 and line 2.
int Larghezza(const SegniApproccio& s) {
  return std::abs((s.linea2.x - s.linea1.x) + (s.linea2.y - s.linea1.y));
}

// The line `offset` pixels from the centre line, as line 1 is one place from it.
ScatolaIntersezione LineaA(const SegniApproccio& s, double offset) {
  const int posto = Larghezza(s);
  const double passo = (offset - posto) / posto;
  ScatolaIntersezione r = s.linea1;
  r.x += static_cast<int>(std::lround(passo * (s.linea2.x - s.linea1.x)));
  r.y += static_cast<int>(std::lround(passo * (s.linea2.y - s.linea1.y)));
  return r;
}

int CorsieDisegnate(const DatiRete& rete, int capofila) {
  const std::optional<double> n = RealeSeNumero(NumeroCorsieLetto(
      rete.tabellaDati[static_cast<size_t>(capofila - 1)][static_cast<size_t>(ColNumeroCorsie)]));
  if (!n || !std::isfinite(*n)) return 1;
  return static_cast<int>(std::clamp(std::lround(*n), 1L, long{CorsieMassimeDisegnate}));
}

}  // namespace

std::vector<ScatolaIntersezione> LineeTraCorsie(const DatiRete& rete, size_t approccio) {
  const DescrizioneApproccio& a = Approcci[approccio];
  const SegniApproccio& segni = SegniApprocci[approccio];
  const int posto = Larghezza(segni);
  std::vector<ScatolaIntersezione> linee;
  for (const GruppoCorsie& g : GruppiDiConfigurazione(a.sinistra, rete.*a.campo)) {
    const int primo = g.sinistra ? 0 : g.diritto ? 1 : 2;
    const int ultimo = g.destra ? 2 : g.diritto ? 1 : 0;
    const double inizio = primo * posto, ampiezza = (ultimo - primo + 1) * posto;
    const int corsie = CorsieDisegnate(rete, g.Capofila());
    for (int j = 1; j < corsie; ++j) linee.push_back(LineaA(segni, inizio + j * ampiezza / corsie));
  }
  return linee;
}

}  // namespace strevola
