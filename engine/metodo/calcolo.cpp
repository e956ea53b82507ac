#include "metodo/calcolo.h"

#include <utility>

namespace strevola {

Calcolo::Calcolo(DatiRete rete, const Segnalazione& segnala)
    : rete_(std::move(rete)), esito_(FasaStrevola(rete_, segnala)) {}

Calcolo::Calcolo(DatiRete rete, EsitoComando esito)
    : rete_(std::move(rete)), esito_(std::move(esito)) {}

const std::vector<Rilievo>& Calcolo::Controllo() const {
  if (!controllo_) controllo_ = ControlloDati(rete_, esito_);
  return *controllo_;
}

const DettaglioCalcolo& Calcolo::Dettaglio() const {
  if (!dettaglio_) dettaglio_ = strevola::Dettaglio(rete_, esito_);
  return *dettaglio_;
}

std::vector<Rilievo> ControlloDati(const DatiRete& rete) {
  return ControlloDati(rete, FasaStrevola(rete));
}

}  // namespace strevola
