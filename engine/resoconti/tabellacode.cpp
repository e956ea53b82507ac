#include "resoconti/tabellacode.h"

#include <cmath>

#include "modello/numeri.h"
#include "modello/testo.h"

namespace strevola {

std::string ValoreCoda(double valore, int decimali) {
  return std::isfinite(valore) ? Formatta(valore, decimali) : std::string();
}

std::vector<std::array<std::string, ColonneCodeCsv.size()>> RigheCode(const EsitoComando& esito) {
  std::vector<std::array<std::string, ColonneCodeCsv.size()>> righe;
  const auto& gruppi = esito.stato.gruppi;
  for (size_t i = 0; i < esito.code.gruppi.size() && i < gruppi.size(); ++i) {
    const CodaGruppo& c = esito.code.gruppi[i];
    const auto& p = c.percentili;
    righe.push_back({gruppi[i].etichetta, ValoreCoda(c.corsie), ValoreCoda(c.flussoCorsia),
                     ValoreCoda(c.capacitaCorsia), ValoreCoda(c.x), ValoreCoda(c.Q1),
                     ValoreCoda(c.Q2), ValoreCoda(c.media), ValoreCoda(p[0]), ValoreCoda(p[1]),
                     ValoreCoda(p[2]), ValoreCoda(p[3]), ValoreCoda(p[4]), ValoreCoda(c.coda95m),
                     ValoreCoda(c.accumulo), ValoreCoda(c.rapporto)});
  }
  return righe;
}

std::string CodeInCsv(const EsitoComando& esito) {
  std::string testo;
  AggiungiRigaCsv(testo, ColonneCodeCsv);
  for (const auto& r : RigheCode(esito)) AggiungiRigaCsv(testo, r);
  return testo;
}

}  // namespace strevola
