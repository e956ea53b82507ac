#include "modello/luogo.h"

#include "modello/datirete.h"
#include "modello/numeri.h"

namespace strevola {

std::string DescriviLuogo(const Luogo& l) {
  switch (l.tipo) {
    case Luogo::Tipo::CellaDati:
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
    case Luogo::Tipo::Approccio:
      if (l.riga < 0 || l.riga >= static_cast<int>(Approcci.size())) break;
      return "Corsie approccio " + std::string(Approcci[static_cast<size_t>(l.riga)].direzione);
    case Luogo::Tipo::Ignoto: break;
  }
  return {};
}

namespace {

bool Converte(std::string_view testo) {
  try {
    ConvertiReale(testo);
    return true;
  } catch (const ErroreConversione&) {
    return false;
  }
}

// What a text that is not a number needs, looked at the way a user typed it.
std::string RimedioNumero(std::string_view testo, const char* contenitore) {
  if (testo.find_first_not_of(" \t") == std::string_view::npos)
    return std::string("scrivere un numero (") + contenitore + " è vuota)";
  std::string conPunto(testo);
  for (char& c : conPunto)
    if (c == ',') c = '.';
  if (conPunto != testo && Converte(conPunto)) return "usare il punto come separatore decimale";
  return "scrivere solo un numero, con il punto come separatore decimale (per esempio 3.5)";
}

}  // namespace

std::string Rimedio(const Luogo& l, Difetto difetto, std::string_view testo) {
  switch (l.tipo) {
    case Luogo::Tipo::CellaDati:
    case Luogo::Tipo::CellaFasi:
      return RimedioNumero(testo, "la cella");
    case Luogo::Tipo::Parametro:
      return RimedioNumero(testo, "la casella");
    case Luogo::Tipo::RigaFile:
      if (difetto == Difetto::NonNumero)
        return "serve un numero intero da 0 a 3 (la configurazione delle corsie)";
      // Fields are split at blanks, so an empty cell shifts the rest of its
      // line: the field that is missing is not where the fault lies.
      return l.colonna > 0 ? "mancano campi (una cella vuota?)"
                           : "il file finisce prima di questa riga (è troncato?)";
    case Luogo::Tipo::Approccio:
    case Luogo::Tipo::Ignoto:
      break;
  }
  return {};
}

std::string SpiegaErrore(const Luogo& l, Difetto difetto, std::string_view testo) {
  const std::string rimedio = Rimedio(l, difetto, testo);
  if (rimedio.empty()) return {};
  const std::string luogo = l.tipo == Luogo::Tipo::RigaFile && difetto == Difetto::Mancante
                                ? DescriviLuogo(Luogo::RigaFile(l.riga, 0))
                                : DescriviLuogo(l);
  return luogo.empty() ? std::string() : luogo + ": " + rimedio;
}

}  // namespace strevola
