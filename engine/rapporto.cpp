#include "rapporto.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "codifica.h"
#include "numeri.h"
#include "tempi.h"

namespace strevola {
namespace {

constexpr std::array<std::string_view, 13> IntestazioneGruppi = {
    "Manovre", NomiFattori[0], NomiFattori[1], NomiFattori[2], NomiFattori[3], NomiFattori[4],
    NomiFattori[5], NomiFattori[6], NomiFattori[7], NomiFattori[8], "FS", "Q", "Gamma"};
constexpr std::array<std::string_view, 8> IntestazioneFasi = {
    "Fasi", "G.crit", "G.prop", "VE", "VE.gar", "Verde", "Giallo", "Rosso"};

std::string D3(double valore) { return Formatta(valore, 3); }
std::string I(int64_t valore) { return FormattaIntero(valore); }

std::string RigaGruppo(const GruppoCorsie& g) {
  std::array<std::string, 13> campi;
  campi[0] = g.etichetta;
  for (size_t f = 0; f < ElencoFattori.size(); ++f) campi[f + 1] = D3(g.fattori.*ElencoFattori[f]);
  campi[10] = I(g.FS);
  campi[11] = I(Arrotonda(g.Q));
  campi[12] = D3(g.Gamma);
  std::array<std::string_view, 13> viste;
  for (size_t i = 0; i < campi.size(); ++i) viste[i] = campi[i];
  return UnisciCampi(viste);
}

std::string RigaFase(const Fase& f) {
  return UnisciCampi({f.nomi, D3(f.gammaCritico), D3(f.gammaProp), I(f.VE), I(f.VEgarantito),
                      I(f.verde), I(f.giallo), I(f.rosso)});
}

}  // namespace

std::string UnisciCampi(std::span<const std::string_view> campi) {
  std::string riga;
  riga.reserve(96);
  for (size_t i = 0; i < campi.size(); ++i) {
    if (i > 0) riga += '\t';
    riga += campi[i];
  }
  return riga;
}

TestoRisultati RapportoFasatura(const StatoFasatura& s, const ValoriCiclo& v) {
  TestoRisultati righe;
  righe.reserve(s.gruppi.size() + s.fasi.size() + 32);  // verification lines too
  righe.push_back(UnisciCampi(IntestazioneGruppi));
  for (const GruppoCorsie& g : s.gruppi) righe.push_back(RigaGruppo(g));

  if (Saturazione(v.Xc, v.S)) {
    righe.emplace_back();
    righe.push_back(MessaggioSaturazione(v.Xc, v.S));
  }

  righe.emplace_back();
  righe.push_back(UnisciCampi(IntestazioneFasi));
  for (const Fase& f : s.fasi) righe.push_back(RigaFase(f));

  righe.emplace_back();
  righe.push_back(UnisciCampi({"Ciclo.minimo", I(v.cicloMinimo), "[s]"}));
  righe.push_back(UnisciCampi({"Ciclo.base", I(v.cicloBase), "[s]"}));
  righe.push_back(UnisciCampi({"Somma.VE", I(v.sommaVE), "[s]"}));
  righe.push_back(UnisciCampi({"Somma.G.crit", D3(v.S)}));
  righe.push_back(UnisciCampi({"AggiuntaVerde", I(v.aggiuntaVerde), "[s]"}));
  righe.push_back(UnisciCampi({"Ciclo.reale", I(s.cicloReale), "[s]"}));
  return righe;
}

std::string TestoRisultatiInByte(const TestoRisultati& righe) {
  size_t lunghezza = 0;
  for (const std::string& riga : righe) lunghezza += riga.size() + 2;
  std::string testo;
  testo.reserve(lunghezza);
  for (size_t i = 0; i < righe.size(); ++i) {
    if (i > 0) testo += "\r\n";
    testo += righe[i];
  }
  return Utf8ACp1252(testo);
}

}  // namespace strevola
