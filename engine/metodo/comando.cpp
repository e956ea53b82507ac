#include "metodo/comando.h"

#include "metodo/gruppicorsie.h"
#include "modello/numeri.h"
#include "resoconti/rapporto.h"
#include "metodo/saturazione.h"
#include "metodo/tempi.h"

namespace strevola {

int EsitoComando::GruppoXMassimo() const { return strevola::GruppoXMassimo(verifica); }

EsitoComando FasaStrevola(const DatiRete& rete, const Segnalazione& segnala) {
  EsitoComando e;
  const Segnalazione raccogli = [&](const std::string& messaggio) {
    e.messaggi.push_back(messaggio);
    if (segnala) segnala(messaggio);
  };
  try {
    FormaGruppiCorsie(rete, e.stato);
    LimitaFattori(e.stato.gruppi);
    CalcolaFlussiSaturazione(rete, e.stato.gruppi);
    e.valori = TempiDiFase(rete, e.stato, raccogli);
    e.testo = RapportoFasatura(e.stato, e.valori);
    e.tappa = Tappa::Fasatura;
    e.verifica = VerificaStrevola(rete, e.stato, raccogli);
    TestoRisultati sezione = SezioneVerifica(rete, e.stato, e.verifica);
    e.testo.insert(e.testo.end(), std::make_move_iterator(sezione.begin()),
                   std::make_move_iterator(sezione.end()));
    e.tappa = Tappa::Completa;
  } catch (const ErroreConversione& errore) {
    e.errore = errore.what();
    e.luogoErrore = errore.luogo;
    e.testoErrore = errore.testo;
  }
  return e;
}

}  // namespace strevola
