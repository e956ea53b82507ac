#include "modello/datirete.h"

#include <initializer_list>

namespace strevola {
namespace {

void ParametriPredefiniti(DatiRete& r) {
  for (const DescrizioneParametro& p : Parametri) r.*p.campo = p.predefinito;
}

using Piano = std::array<std::initializer_list<int>, NumFasiMax>;

const Piano& PianoDi(EsempioFasi e) {
  static const Piano tutte = {{{2, 3, 5, 6}, {1, 4}, {8, 9, 11, 12}, {7, 10}}};
  static const Piano unite = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}};
  static const Piano treBracci = {{{2, 3, 5}, {4}, {7, 9}, {}}};
  switch (e) {
    case EsempioFasi::ManovreTutte:
      return tutte;
    case EsempioFasi::ManovreUnite:
      return unite;
    case EsempioFasi::TreBracci:
      break;
  }
  return treBracci;
}

}  // namespace

const std::array<ComandoRiempi, 10> ComandiRiempi = {{
    {"Riempi_LarghezzaCorsie_35", "Riempi Larghezza corsie = 3.5 m", ColLarghezza, "3.5"},
    {"Riempi_LarghezzaCorsie_36", "Riempi Larghezza corsie = 3.6 m", ColLarghezza, "3.6"},
    {"Riempi_NumeroCorsie", "Riempi Numero corsie = 1", ColNumeroCorsie, "1"},
    {"Riempi_Pendenza", "Riempi Pendenza = 0 %", ColPendenza, "0"},
    {"Riempi_TipoArea_CDA", "Riempi Tipo area = centro affari", ColTipoArea, "cda"},
    {"Riempi_TipoArea_Altrove", "Riempi Tipo area = altrove", ColTipoArea, "altrove"},
    {"Riempi_Pesanti_0", "Riempi Veicoli pesanti = 0 %", ColVeicoliPesanti, "0"},
    {"Riempi_Pesanti_5", "Riempi Veicoli pesanti = 5 %", ColVeicoliPesanti, "5"},
    {"Riempi_NumeroParcheggi", "Riempi Numero parcheggi = 0", ColParcheggi, "0"},
    {"Riempi_NumeroFermateBus", "Riempi Numero fermate bus = 0", ColFermateBus, "0"},
}};

const DescrizioneParametro& ParametroDi(std::string DatiRete::*campo) {
  const int indice = IndiceParametro(campo);
  return Parametri[indice < 0 ? 0 : static_cast<size_t>(indice)];
}

int IndiceParametro(std::string DatiRete::*campo) {
  for (size_t i = 0; i < Parametri.size(); ++i)
    if (Parametri[i].campo == campo) return static_cast<int>(i);
  return -1;
}

int IndiceApproccio(int sinistra) {
  for (size_t i = 0; i < Approcci.size(); ++i)
    if (Approcci[i].sinistra == sinistra) return static_cast<int>(i);
  return -1;
}

const DescrizioneApproccio& ApproccioDiManovra(int manovra) {
  return Approcci[static_cast<size_t>(IndiceApproccio(manovra - (manovra - 1) % 3))];
}

DatiRete::DatiRete() {
  for (int k = 0; k < NumManovre; ++k) tabellaDati[k][0] = std::to_string(k + 1);
  for (int p = 0; p < NumFasiMax; ++p) tabellaFasi[p][0] = std::to_string(p + 1);
  ParametriPredefiniti(*this);
}

void DatiRete::NuovaRete() {
  for (auto& riga : tabellaDati)
    for (size_t c = 1; c < riga.size(); ++c) riga[c].clear();
  for (auto& riga : tabellaFasi)
    for (size_t c = 1; c < riga.size(); ++c) riga[c].clear();
  ParametriPredefiniti(*this);
  corsieOvest = corsieEst = corsieNord = corsieSud = ConfigurazioneCorsie::Corsie3;
  metodo = MetodoCalcolo::Strevola;
  for (std::string& v : verdeMinimoFase) v.clear();
  for (std::string& v : pianoEsistente) v.clear();
  for (std::string& a : accumulo) a.clear();
  spaziaturaCoda = DescrizioneDi(CampoRete::SpaziaturaCoda).predefinito;
  periodi = {};
  estensioniSconosciute.clear();
}

void DatiRete::RiempiColonna(int colonna, std::string_view testo) {
  if (colonna < 0 || colonna >= NumColonneDati) return;
  for (auto& riga : tabellaDati) riga[static_cast<size_t>(colonna)] = testo;
}

void DatiRete::CaricaEsempioFasi(EsempioFasi piano) {
  for (auto& riga : tabellaFasi)
    for (size_t c = 1; c < riga.size(); ++c) riga[c].clear();
  const Piano& fasi = PianoDi(piano);
  for (size_t p = 0; p < fasi.size(); ++p)
    for (int k : fasi[p]) tabellaFasi[p][static_cast<size_t>(k)] = "X";
}

}  // namespace strevola
