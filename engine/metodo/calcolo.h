// One computation per state of the network: the network as it was run, the
// outcome of the command, and the data check and the worksheet made from
// them when first asked for. The results window, the report and the CLI all
// read one Calcolo instead of running the command or its readers again.
#pragma once

#include <optional>
#include <vector>

#include "metodo/comando.h"
#include "modello/datirete.h"
#include "modello/esito.h"
#include "resoconti/controllo.h"
#include "resoconti/dettaglio.h"

namespace strevola {

/// One run of the command on one state of a network, and what its readers
/// make of it. The data check and the worksheet are each made on the first
/// call that asks for them, then kept; a Calcolo is not meant to be read
/// from two threads at once.
class Calcolo {
 public:
  /// Runs FasaStrevola on `rete`; each "PROBLEMA : " message goes to
  /// `segnala` as it arises.
  explicit Calcolo(DatiRete rete, const Segnalazione& segnala = {});
  /// An outcome already computed on `rete`.
  Calcolo(DatiRete rete, EsitoComando esito);

  /// The network as it was run.
  const DatiRete& Rete() const { return rete_; }
  const EsitoComando& Esito() const { return esito_; }
  /// ControlloDati of the run, made on the first call.
  const std::vector<Rilievo>& Controllo() const;
  /// Dettaglio of the run, made on the first call.
  const DettaglioCalcolo& Dettaglio() const;
  /// Whether the data check, the worksheet, has been made yet.
  bool ControlloFatto() const { return controllo_.has_value(); }
  bool DettaglioFatto() const { return dettaglio_.has_value(); }

 private:
  DatiRete rete_;
  EsitoComando esito_;
  mutable std::optional<std::vector<Rilievo>> controllo_;
  mutable std::optional<DettaglioCalcolo> dettaglio_;
};

/// The findings for `rete`, running the command first (without messages).
std::vector<Rilievo> ControlloDati(const DatiRete& rete);

}  // namespace strevola
