// Works out the matrix of a run: its signal groups, the intergreen of every
// conflicting pair and what each change of phase requires. Distances come
// from the geometric model of the junction (geometriaincrocio.h); an
// override in the network replaces a pair's distance, never the formula.
#pragma once

#include "modello/datirete.h"
#include "modello/esito.h"
#include "modello/matriceinterverdi.h"
#include "modello/statofasatura.h"

namespace strevola {

/// The matrix of `rete` for the groups and phases of a run that got through
/// the phasing; with no lane groups it holds the crosswalks alone.
MatriceInterverdi CalcolaMatrice(const DatiRete& rete, const StatoFasatura& stato);

/// The run's own matrix when it made one, else the matrix its groups and
/// phases would have: the exports show it for any network.
MatriceInterverdi MatriceDelCalcolo(const DatiRete& rete, const EsitoComando& esito);

}  // namespace strevola
