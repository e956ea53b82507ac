#include "rapporto.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "numeri.h"

namespace strevola {
namespace {

constexpr std::array<std::string_view, 13> IntestazioneGruppi = {
    "Manovre", "Fb", "Fi", "Ftp", "Fp", "Fbus", "Fa", "Fu", "Fd", "Fs", "FS", "Q", "Gamma"};
constexpr std::array<std::string_view, 8> IntestazioneFasi = {
    "Fasi", "G.crit", "G.prop", "VE", "VE.gar", "Verde", "Giallo", "Rosso"};

std::string D3(double valore) { return Formatta(valore, 3); }
std::string I(int64_t valore) { return FormattaIntero(valore); }

std::string RigaGruppo(const StatoFasatura& s, size_t i) {
  return UnisciCampi({s.Manovre[i], D3(s.Fattori_Fb[i]), D3(s.Fattori_Fi[i]), D3(s.Fattori_Ftp[i]),
                      D3(s.Fattori_Fp[i]), D3(s.Fattori_Fbus[i]), D3(s.Fattori_Fa[i]),
                      D3(s.Fattori_Fu[i]), D3(s.Fattori_Fd[i]), D3(s.Fattori_Fs[i]), I(s.FS[i]),
                      I(Arrotonda(s.Q[i])), D3(s.Gamma[i])});
}

std::string RigaFase(const StatoFasatura& s, size_t k) {
  return UnisciCampi({s.FasiNomi[k], D3(s.Gamma_critico[k]), D3(s.Gamma_prop[k]), I(s.VE[k]),
                      I(s.VE_garantito[k]), I(s.Verde[k]), I(s.Giallo[k]), I(s.Rosso[k])});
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
  righe.reserve(s.Manovre.size() + static_cast<size_t>(s.Fasi) + 32);  // verification lines too
  righe.push_back(UnisciCampi(IntestazioneGruppi));
  for (size_t i = 0; i < s.Manovre.size(); ++i) righe.push_back(RigaGruppo(s, i));

  if (Saturazione(v.Xc, v.Somma_GammaCritici)) {
    righe.emplace_back();
    righe.push_back(MessaggioSaturazione(v.Xc, v.Somma_GammaCritici));
  }

  righe.emplace_back();
  righe.push_back(UnisciCampi(IntestazioneFasi));
  for (size_t k = 0; k < static_cast<size_t>(s.Fasi); ++k) righe.push_back(RigaFase(s, k));

  righe.emplace_back();
  righe.push_back(UnisciCampi({"Ciclo.minimo", I(v.Ciclo_minimo), "[s]"}));
  righe.push_back(UnisciCampi({"Ciclo.base", I(v.Ciclo_base), "[s]"}));
  righe.push_back(UnisciCampi({"Somma.VE", I(v.Somma_VE), "[s]"}));
  righe.push_back(UnisciCampi({"Somma.G.crit", D3(v.Somma_GammaCritici)}));
  righe.push_back(UnisciCampi({"AggiuntaVerde", I(v.AggiuntaVerde), "[s]"}));
  righe.push_back(UnisciCampi({"Ciclo.reale", I(s.Ciclo_reale), "[s]"}));
  return righe;
}

}  // namespace strevola
