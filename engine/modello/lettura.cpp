#include "modello/lettura.h"

#include <cmath>
#include <optional>

#include "modello/numeri.h"
#include "modello/testo.h"

namespace strevola {
namespace {

struct Forma {
  bool sinistra, diritto, destra;
};

struct Configurazione {
  ConfigurazioneCorsie valore;
  std::vector<Forma> gruppi;
};

// A configuration not in this table (Nessuna, or any value outside the enum)
// forms nothing, and its cells are never read.
const std::array<Configurazione, 4>& Configurazioni() {
  static const std::array<Configurazione, 4> tabella = {{
      {ConfigurazioneCorsie::Corsie3,
       {{true, false, false}, {false, true, false}, {false, false, true}}},
      {ConfigurazioneCorsie::Corsie2A, {{true, true, false}, {false, false, true}}},
      {ConfigurazioneCorsie::Corsie2B, {{true, false, false}, {false, true, true}}},
      {ConfigurazioneCorsie::Corsia1, {{true, true, true}}},
  }};
  return tabella;
}

bool RigaMarcata(const DatiRete& rete, size_t riga) {
  for (size_t m = 1; m <= NumManovre; ++m)
    if (!rete.tabellaFasi[riga][m].empty()) return true;
  return false;
}

bool Converte(std::string_view testo) { return RealeSeNumero(testo).has_value(); }

std::string Massimo(CampoRete campo) {
  const DescrizioneCampo& d = DescrizioneDi(campo);
  return Formatta(d.massimo, 0) + " " + std::string(d.unita);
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
    case Luogo::Tipo::MinimoFase:
      if (FuoriIntervallo(testo, CampoRete::VerdeMinimoFase))
        return "scrivere al massimo " + Massimo(CampoRete::VerdeMinimoFase);
      return RimedioNumero(testo, "la casella");
    case Luogo::Tipo::Parametro:
      return RimedioNumero(testo, "la casella");
    case Luogo::Tipo::RigaFile:
      // The reader never misses a line past the 24: an error on an extension
      // line says what is wrong in its own message.
      if (l.riga > DescrizioneDi(CampoRete::NomeRete).file.riga + 1) return {};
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

bool FuoriIntervallo(std::string_view testo, CampoRete campo) {
  const double massimo = DescrizioneDi(campo).massimo;
  const std::optional<double> valore = RealeSeNumero(testo);
  return massimo > 0 && valore && !(std::fabs(*valore) <= massimo);
}

std::string TestoFuoriIntervallo(std::string_view nome, std::string_view testo, CampoRete campo) {
  return std::string(nome) + ": " + Pulito(testo) + " fuori intervallo (al massimo " +
         Massimo(campo) + ")";
}

std::string SpiegaErrore(const Luogo& l, Difetto difetto, std::string_view testo) {
  const std::string rimedio = Rimedio(l, difetto, testo);
  if (rimedio.empty()) return {};
  const std::string luogo = l.tipo == Luogo::Tipo::RigaFile && difetto == Difetto::Mancante
                                ? DescriviLuogo(Luogo::RigaFile(l.riga, 0))
                                : DescriviLuogo(l);
  return luogo.empty() ? std::string() : luogo + ": " + rimedio;
}

std::vector<GruppoCorsie> GruppiDiConfigurazione(int sinistra, ConfigurazioneCorsie config) {
  for (const Configurazione& c : Configurazioni()) {
    if (c.valore != config) continue;
    std::vector<GruppoCorsie> gruppi;
    for (const Forma& f : c.gruppi) {
      GruppoCorsie g;
      g.sinistra = f.sinistra;
      g.diritto = f.diritto;
      g.destra = f.destra;
      if (f.sinistra) g.manovre.push_back(sinistra);
      if (f.diritto) g.manovre.push_back(sinistra + 1);
      if (f.destra) g.manovre.push_back(sinistra + 2);
      g.etichetta = Etichetta(g.manovre);
      gruppi.push_back(std::move(g));
    }
    return gruppi;
  }
  return {};
}

std::string Etichetta(const std::vector<int>& manovre) {
  std::string testo;
  for (int m : manovre) {
    if (!testo.empty()) testo += ',';
    testo += std::to_string(m);
  }
  return testo;
}

std::string_view NumeroCorsieLetto(const std::string& cella) {
  // Only these two texts: "0.0" or " 0" stay as typed and reach the formulas.
  return cella.empty() || cella == "0" ? std::string_view("1") : std::string_view(cella);
}

bool NormalizzaNumeroCorsie(DatiRete& rete) {
  bool cambiata = false;
  for (auto& riga : rete.tabellaDati) {
    std::string& n = riga[ColNumeroCorsie];
    if (NumeroCorsieLetto(n) != n) {
      n.assign(1, '1');
      cambiata = true;
    }
  }
  return cambiata;
}

CelleDati CelleLette(const DatiRete& rete) {
  CelleDati lette{};
  for (const DescrizioneApproccio& a : Approcci)
    for (const GruppoCorsie& g : GruppiDiConfigurazione(a.sinistra, rete.*a.campo)) {
      for (int m : g.manovre) lette[static_cast<size_t>(m - 1)][ColFlusso] = true;
      auto& capofila = lette[static_cast<size_t>(g.Capofila() - 1)];
      for (int c : {ColLarghezza, ColPendenza, ColVeicoliPesanti, ColNumeroCorsie, ColFermateBus})
        capofila[static_cast<size_t>(c)] = true;
      capofila[ColParcheggi] =
          rete.tabellaDati[static_cast<size_t>(g.Capofila() - 1)][ColParcheggi] != "0";
    }
  return lette;
}

int32_t ContaFasi(const DatiRete& rete) {
  // Counts marked rows wherever they stand; the phases read are the first
  // rows, so a gap row becomes a phase without manoeuvres.
  int32_t fasi = 0;
  for (size_t riga = 0; riga < NumFasiMax; ++riga)
    if (RigaMarcata(rete, riga)) ++fasi;
  return fasi;
}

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
