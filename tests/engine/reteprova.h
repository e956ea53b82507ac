// Networks and a run wrapper shared by the phasing tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "datirete.h"
#include "fasatura.h"
#include "numeri.h"

namespace strevola::prova {

/// Every row neutral (3.6 m, grade 0, no heavy vehicles, one lane, no
/// parking, no buses, "altrove"), every flow 0, every approach "3 corsie".
inline DatiRete ReteNeutra() {
  DatiRete r;
  r.RiempiColonna(ColFlusso, "0");
  r.RiempiColonna(ColLarghezza, "3.6");
  r.RiempiColonna(ColNumeroCorsie, "1");
  r.RiempiColonna(ColPendenza, "0");
  r.RiempiColonna(ColTipoArea, "altrove");
  r.RiempiColonna(ColVeicoliPesanti, "0");
  r.RiempiColonna(ColParcheggi, "0");
  r.RiempiColonna(ColFermateBus, "0");
  return r;
}

/// ReteNeutra with only the west approach configured; the others form nothing.
inline DatiRete SoloOvest(ConfigurazioneCorsie ovest) {
  DatiRete r = ReteNeutra();
  r.corsieOvest = ovest;
  r.corsieEst = r.corsieSud = r.corsieNord = ConfigurazioneCorsie::Nessuna;
  return r;
}

inline void Cella(DatiRete& r, int manovra, int colonna, std::string testo) {
  r.tabellaDati[static_cast<size_t>(manovra - 1)][static_cast<size_t>(colonna)] = std::move(testo);
}

inline void Marca(DatiRete& r, int fase, std::vector<int> manovre, const std::string& segno = "X") {
  for (int m : manovre)
    r.tabellaFasi[static_cast<size_t>(fase - 1)][static_cast<size_t>(m)] = segno;
}

/// What a run showed: its "PROBLEMA : " messages in order, and the
/// conversion error that stopped it (empty when it ran to its end).
struct Esito {
  std::vector<std::string> messaggi;
  std::string errore;
};

inline Esito Esegui(DatiRete& rete, StatoFasatura& stato, TestoRisultati& risultati) {
  Esito e;
  try {
    FasaStrevola(rete, stato, risultati, [&](const std::string& m) { e.messaggi.push_back(m); });
  } catch (const ErroreConversione& err) {
    e.errore = err.what();
  }
  return e;
}

}  // namespace strevola::prova
