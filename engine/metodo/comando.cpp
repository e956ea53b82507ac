#include "metodo/comando.h"

#include <iterator>
#include <string>
#include <vector>

#include "metodo/code.h"
#include "metodo/gruppicorsie.h"
#include "metodo/interverdi.h"
#include "metodo/iterazione.h"
#include "metodo/saturazione.h"
#include "metodo/tempi.h"
#include "modello/numeri.h"
#include "resoconti/rapporto.h"

namespace strevola {
namespace {

void Completa(const DatiRete& rete, EsitoComando& e, const Segnalazione& raccogli) {
  if (rete.interverdi.attiva) e.interverdi = CalcolaMatrice(rete, e.stato);
  e.testo = RapportoFasatura(e.stato, e.valori);
  e.tappa = Tappa::Fasatura;
  e.verifica = VerificaStrevola(rete, e.stato, raccogli);
  TestoRisultati sezione = SezioneVerifica(rete, e.stato, e.verifica);
  e.testo.insert(e.testo.end(), std::make_move_iterator(sezione.begin()),
                 std::make_move_iterator(sezione.end()));
  e.tappa = Tappa::Completa;
  e.code = CodeDiRitorno(rete, e.stato, e.verifica);
}

void Interrotta(const ErroreConversione& errore, EsitoComando& e) {
  e.errore = errore.what();
  e.luogoErrore = errore.luogo;
  e.testoErrore = errore.testo;
}

}  // namespace

EsitoComando FasaHcm2000(const DatiRete& rete, const Segnalazione& segnala) {
  EsitoComando e;
  // The phasing's messages are those of the round that stands, so each
  // round's wait here until the rounds end; the verification's go straight.
  std::vector<std::string> delGiro;
  bool diretti = false;
  const auto consegna = [&](const std::string& messaggio) {
    e.messaggi.push_back(messaggio);
    if (segnala) segnala(messaggio);
  };
  const Segnalazione raccogli = [&](const std::string& messaggio) {
    if (diretti)
      consegna(messaggio);
    else
      delGiro.push_back(messaggio);
  };
  const auto consegnaGiro = [&] {
    diretti = true;
    for (const std::string& m : delGiro) consegna(m);
    delGiro.clear();
  };
  try {
    FormaGruppiCorsie(rete, e.stato);
    LimitaFattori(e.stato.gruppi);
    CalcolaFlussiSaturazione(rete, e.stato.gruppi);
    e.valori = TempiDiFase(rete, e.stato, raccogli);
    e.sinistre = IteraSinistrePermesse(rete, e.stato, e.valori, delGiro);
    consegnaGiro();
    Completa(rete, e, raccogli);
  } catch (const ErroreConversione& errore) {
    if (!diretti) consegnaGiro();
    Interrotta(errore, e);
  }
  return e;
}

EsitoComando FasaStrevola(const DatiRete& rete, const Segnalazione& segnala) {
  if (rete.metodo == MetodoCalcolo::Hcm2000) return FasaHcm2000(rete, segnala);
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
    Completa(rete, e, raccogli);
  } catch (const ErroreConversione& errore) {
    Interrotta(errore, e);
  }
  return e;
}

}  // namespace strevola
