#include "modello/lettura.h"

#include "modello/numeri.h"

namespace strevola {

double RealeIn(std::string_view testo, const Luogo& luogo) {
  try {
    return ConvertiReale(testo);
  } catch (ErroreConversione& e) {
    e.luogo = luogo;
    throw;
  }
}

double RealeDaCella(const DatiRete& rete, int manovra, int colonna) {
  return RealeIn(rete.tabellaDati[static_cast<size_t>(manovra - 1)][static_cast<size_t>(colonna)],
                 Luogo::CellaDati(manovra, colonna));
}

double RealeDaParametro(const DatiRete& rete, std::string DatiRete::*campo) {
  const int indice = IndiceParametro(campo);
  if (indice >= 0) return RealeIn(rete.*campo, Luogo::Parametro(indice));
  return ConvertiReale(rete.*campo);
}

}  // namespace strevola
