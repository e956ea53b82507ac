#include "metodo/gruppicorsie.h"

#include <array>
#include <span>

#include "metodo/saturazione.h"
#include "modello/lettura.h"

namespace strevola {
namespace {

// The order in which a run forms the approaches: west, east, south, north.
constexpr std::array<ConfigurazioneCorsie DatiRete::*, 4> OrdineFormazione = {
    &DatiRete::corsieOvest, &DatiRete::corsieEst, &DatiRete::corsieSud, &DatiRete::corsieNord};

int SinistraDi(ConfigurazioneCorsie DatiRete::*campo) {
  for (const DescrizioneApproccio& a : Approcci)
    if (a.campo == campo) return a.sinistra;
  return 0;
}

}  // namespace

void FormaGruppiCorsie(const DatiRete& rete, StatoFasatura& stato) {
  for (ConfigurazioneCorsie DatiRete::*campo : OrdineFormazione) {
    for (GruppoCorsie& g : GruppiDiConfigurazione(SinistraDi(campo), rete.*campo)) {
      std::array<double, 3> flussi{};
      size_t n = 0;
      for (int m : g.manovre) flussi[n++] = RealeDaCella(rete, m, ColFlusso);
      // Summed from the first flow, in ascending order: (Q_L + Q_T) + Q_R.
      double q = flussi.front();
      for (size_t j = 1; j < n; ++j) q = q + flussi[j];
      g.Q = q;
      CalcolaFattori(rete, std::span<const double>(flussi.data(), n), g);
      const int indice = static_cast<int>(stato.gruppi.size());
      for (int m : g.manovre) stato.gruppoDellaManovra[static_cast<size_t>(m)] = indice;
      stato.gruppi.push_back(std::move(g));
    }
  }
}

}  // namespace strevola
