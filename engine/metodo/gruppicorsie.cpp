#include "metodo/gruppicorsie.h"

#include <array>
#include <span>
#include <string_view>

#include "modello/lettura.h"
#include "metodo/saturazione.h"

namespace strevola {
namespace {

struct Forma {
  bool sinistra, diritto, destra;
};

struct Configurazione {
  ConfigurazioneCorsie valore;
  std::vector<Forma> gruppi;
};

// A configuration not in this table (Nessuna) forms nothing, and its cells
// are never read.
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

// The order in which a run forms the approaches: west, east, south, north.
constexpr std::array<ConfigurazioneCorsie DatiRete::*, 4> OrdineFormazione = {
    &DatiRete::corsieOvest, &DatiRete::corsieEst, &DatiRete::corsieSud, &DatiRete::corsieNord};

int SinistraDi(ConfigurazioneCorsie DatiRete::*campo) {
  for (const DescrizioneApproccio& a : Approcci)
    if (a.campo == campo) return a.sinistra;
  return 0;
}

}  // namespace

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

void FormaGruppiCorsie(const DatiRete& rete, StatoFasatura& stato) {
  for (ConfigurazioneCorsie DatiRete::*campo : OrdineFormazione) {
    for (GruppoCorsie& g : GruppiDiConfigurazione(SinistraDi(campo), rete.*campo)) {
      std::array<double, 3> flussi{};
      size_t n = 0;
      for (int m : g.manovre) flussi[n++] = RealeDaCella(rete, m, ColFlusso);
      // Summed from the first flow, in ascending order: (Q_L + Q_T) + Q_R.
      double q = flussi.front();
      for (size_t j = 1; j < n; ++j) q = q + flussi[j];
      g.Q = q;
      CalcolaFattori(rete, std::span<const double>(flussi.data(), n), g);
      const int indice = static_cast<int>(stato.gruppi.size());
      for (int m : g.manovre) stato.gruppoDellaManovra[static_cast<size_t>(m)] = indice;
      stato.gruppi.push_back(std::move(g));
    }
  }
}

}  // namespace strevola
