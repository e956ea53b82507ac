#include "metodo/gruppicorsie.h"

#include <array>
#include <span>

#include "metodo/saturazione.h"
#include "modello/lettura.h"

namespace strevola {
void FormaGruppiCorsie(const DatiRete& rete, StatoFasatura& stato) {
  for (size_t i : ApprocciInOrdineDiCalcolo) {
    const DescrizioneApproccio& a = Approcci[i];
    for (GruppoCorsie& g : GruppiDiConfigurazione(a.sinistra, rete.*a.campo)) {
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
