#include "modello/arrivo.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "modello/numeri.h"

namespace strevola {

const TipoDiArrivo& TipoDiArrivoDi(int tipo) {
  return TipiDiArrivo[static_cast<std::size_t>(tipo >= 1 && tipo <= 6 ? tipo - 1 : 2)];
}

double RapportoDiPlotone(int tipo) { return TipoDiArrivoDi(tipo).Rp; }

bool TipoArrivoValido(std::string_view testo) {
  return testo.size() == 1 && testo[0] >= '1' && testo[0] <= '6';
}

int TipoArrivoDi(const DatiRete& rete, int manovra) {
  const std::string& testo = rete.tipoArrivo[static_cast<size_t>(IndiceApproccio(ApproccioDiManovra(manovra).sinistra))];
  return TipoArrivoValido(testo) ? testo[0] - '0' : TipoArrivoPredefinito;
}

double CodaInizialeDi(const DatiRete& rete, const GruppoCorsie& g) {
  double Qb = 0.0;
  for (int m : g.manovre) {
    const std::optional<double> v = RealeSeNumero(rete.codaIniziale[static_cast<size_t>(m - 1)]);
    if (v && std::isfinite(*v) && *v > 0.0) Qb = Qb + *v;
  }
  return Qb;
}

bool ConCodaIniziale(const DatiRete& rete) {
  for (const std::string& q : rete.codaIniziale)
    if (!q.empty()) return true;
  return false;
}

}  // namespace strevola
