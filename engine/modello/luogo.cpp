#include "modello/luogo.h"

#include "modello/datirete.h"

namespace strevola {

std::string DescriviLuogo(const Luogo& l) {
  switch (l.tipo) {
    case Luogo::Tipo::CellaDati:
      if (l.colonna == ColAccumulo)
        return "Cella " + std::string(DescrizioneDi(CampoRete::Accumulo).etichetta) + ", manovra " +
               std::to_string(l.riga);
      if (l.colonna < 0 || l.colonna >= NumColonneDati) break;
      return "Cella " + std::string(ColonneDati[static_cast<size_t>(l.colonna)].titolo) +
             ", manovra " + std::to_string(l.riga);
    case Luogo::Tipo::CellaFasi:
      return "Tabella fasi: fase " + std::to_string(l.riga) +
             (l.colonna > 0 ? ", manovra " + std::to_string(l.colonna) : std::string());
    case Luogo::Tipo::Parametro:
      if (l.parametro < 0 || l.parametro >= NumParametri) break;
      return "Parametro " + std::string(Parametri[static_cast<size_t>(l.parametro)].etichetta);
    case Luogo::Tipo::RigaFile:
      return "Riga " + std::to_string(l.riga) + " del file" +
             (l.colonna > 0 ? ", campo " + std::to_string(l.colonna) : std::string());
    case Luogo::Tipo::MinimoFase:
      if (l.riga < 1 || l.riga > NumFasiMax) break;
      return std::string(DescrizioneDi(CampoRete::VerdeMinimoFase).etichetta) + " " +
             std::to_string(l.riga);
    case Luogo::Tipo::Approccio:
      if (l.riga < 0 || l.riga >= static_cast<int>(Approcci.size())) break;
      return "Corsie approccio " + std::string(Approcci[static_cast<size_t>(l.riga)].direzione);
    case Luogo::Tipo::Ignoto:
      break;
  }
  return {};
}

}  // namespace strevola
