#include "reti_generate.h"

#include <random>

#include "datirete.h"
#include "filerete.h"

std::vector<std::string> ReteGenerate(int quante, unsigned seme) {
  std::mt19937 caso(seme);
  auto intero = [&caso](int da, int a) { return std::uniform_int_distribution<int>(da, a)(caso); };
  std::vector<std::string> reti;
  for (int i = 0; i < quante; ++i) {
    strevola::DatiRete r;
    for (auto& riga : r.Tabella_Dati) {
      riga[strevola::col_flusso] = std::to_string(intero(20, 300));
      riga[strevola::col_larghezza_corsia] = intero(0, 1) ? "3.5" : "3.25";
      riga[strevola::col_numero_corsie] = std::to_string(intero(1, 2));
      riga[strevola::col_pendenza] = std::to_string(intero(-3, 4));
      riga[strevola::col_tipo_area] = intero(0, 1) ? "cda" : "altrove";
      riga[strevola::col_veicoli_pesanti] = std::to_string(intero(0, 10));
      riga[strevola::col_numero_manovre_parcheggio] = std::to_string(intero(0, 1) * 20);
      riga[strevola::col_numero_fermate_bus] = std::to_string(intero(0, 6));
    }
    r.corsie_ovest = strevola::ConfigurazioneDaIndice(intero(0, 3));
    r.corsie_est = strevola::ConfigurazioneDaIndice(intero(0, 3));
    r.corsie_sud = strevola::ConfigurazioneDaIndice(intero(0, 3));
    r.corsie_nord = strevola::ConfigurazioneDaIndice(intero(0, 3));
    r.CaricaEsempioFasi(static_cast<strevola::EsempioFasi>(intero(0, 2)));
    r.NomeRete_TXT = "Rete " + std::to_string(i);
    reti.push_back(strevola::ScriviReteInByte(r));
  }
  return reti;
}
