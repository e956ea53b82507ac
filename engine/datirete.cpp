#include "datirete.h"

#include <initializer_list>

namespace strevola {
namespace {

void ParametriPredefiniti(DatiRete& r) {
  r.FSo_TXT = "1900";
  r.Xc_TXT = "0.85";
  r.Giallo_TXT = "4";
  r.TuttoRosso_TXT = "3";
  r.Perditempo_TXT = "4";
  r.VerdeMinimo_TXT = "7";
  r.T_TXT = "0.25";
  r.d3_TXT = "0";
}

using Piano = std::array<std::initializer_list<int>, NumFasiMax>;

const Piano& PianoDi(EsempioFasi e) {
  static const Piano tutte = {{{2, 3, 5, 6}, {1, 4}, {8, 9, 11, 12}, {7, 10}}};
  static const Piano unite = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}};
  static const Piano treBracci = {{{2, 3, 5}, {4}, {7, 9}, {}}};
  switch (e) {
    case EsempioFasi::manovre_tutte: return tutte;
    case EsempioFasi::manovre_unite: return unite;
    case EsempioFasi::tre_bracci: break;
  }
  return treBracci;
}

}  // namespace

const std::array<ComandoRiempi, 10> ComandiRiempi = {{
    {"Riempi_LarghezzaCorsie_35", "Riempi Larghezza corsie = 3.5 m", col_larghezza_corsia, "3.5"},
    {"Riempi_LarghezzaCorsie_36", "Riempi Larghezza corsie = 3.6 m", col_larghezza_corsia, "3.6"},
    {"Riempi_NumeroCorsie", "Riempi Numero corsie = 1", col_numero_corsie, "1"},
    {"Riempi_Pendenza", "Riempi Pendenza = 0 %", col_pendenza, "0"},
    {"Riempi_TipoArea_CDA", "Riempi Tipo area = centro affari", col_tipo_area, "cda"},
    {"Riempi_TipoArea_Altrove", "Riempi Tipo area = altrove", col_tipo_area, "altrove"},
    {"Riempi_Pesanti_0", "Riempi Veicoli pesanti = 0 %", col_veicoli_pesanti, "0"},
    {"Riempi_Pesanti_5", "Riempi Veicoli pesanti = 5 %", col_veicoli_pesanti, "5"},
    {"Riempi_NumeroParcheggi", "Riempi Numero parcheggi = 0", col_numero_manovre_parcheggio, "0"},
    {"Riempi_NumeroFermateBus", "Riempi Numero fermate bus = 0", col_numero_fermate_bus, "0"},
}};

std::string_view TestoConfigurazione(ConfigurazioneCorsie c) {
  const int i = static_cast<int>(c);
  return (i >= 0 && i < 4) ? TestiConfigurazione[static_cast<size_t>(i)] : std::string_view();
}

ConfigurazioneCorsie ConfigurazioneDaIndice(int indice) {
  return (indice >= 0 && indice < 4) ? static_cast<ConfigurazioneCorsie>(indice)
                                     : ConfigurazioneCorsie::Nessuna;
}

DatiRete::DatiRete() {
  for (int k = 0; k < NumManovre; ++k) Tabella_Dati[k][0] = std::to_string(k + 1);
  for (int p = 0; p < NumFasiMax; ++p) Tabella_Fasi[p][0] = std::to_string(p + 1);
  ParametriPredefiniti(*this);
}

void DatiRete::NuovaRete() {
  for (auto& riga : Tabella_Dati)
    for (size_t c = 1; c < riga.size(); ++c) riga[c].clear();
  for (auto& riga : Tabella_Fasi)
    for (size_t c = 1; c < riga.size(); ++c) riga[c].clear();
  ParametriPredefiniti(*this);
  corsie_ovest = corsie_est = corsie_nord = corsie_sud = ConfigurazioneCorsie::Corsie3;
}

void DatiRete::RiempiColonna(int colonna, std::string_view testo) {
  if (colonna < 0 || colonna >= NumColonneDati) return;
  for (auto& riga : Tabella_Dati) riga[static_cast<size_t>(colonna)] = testo;
}

void DatiRete::CaricaEsempioFasi(EsempioFasi piano) {
  for (auto& riga : Tabella_Fasi)
    for (size_t c = 1; c < riga.size(); ++c) riga[c].clear();
  const Piano& fasi = PianoDi(piano);
  for (size_t p = 0; p < fasi.size(); ++p)
    for (int k : fasi[p]) Tabella_Fasi[p][static_cast<size_t>(k)] = "X";
}

}  // namespace strevola
