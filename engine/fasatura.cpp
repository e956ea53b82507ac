#include "fasatura.h"

#include "gruppicorsie.h"
#include "rapporto.h"
#include "saturazione.h"
#include "tempi.h"

namespace strevola {

void FasaStrevola(DatiRete& rete, StatoFasatura& stato, TestoRisultati& risultati,
                  const Segnalazione& segnala) {
  SvuotaGruppi(stato);
  // Written back before anything is read, so it stays even if the run stops.
  NormalizzaNumeroCorsie(rete);
  FormaGruppiCorsie(rete, stato);
  LimitaFattori(stato);
  CalcolaFlussiSaturazione(rete.FSo_TXT, stato);
  const ValoriCiclo valori = TempiDiFase(rete, stato, segnala);
  // Built whole before it replaces the text: nothing is lost unless the run got here.
  risultati = RapportoFasatura(stato, valori);
}

}  // namespace strevola
