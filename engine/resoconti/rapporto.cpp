#include "resoconti/rapporto.h"

#include <array>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "file/codifica.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

std::string D3(double valore) { return Formatta(valore, 3); }
std::string I(int64_t valore) { return FormattaIntero(valore); }

template <size_t N>
std::string Riga(const std::array<std::string, N>& campi) {
  std::array<std::string_view, N> viste;
  for (size_t i = 0; i < N; ++i) viste[i] = campi[i];
  return UnisciCampi(viste);
}

}  // namespace

std::array<std::string, 13> CampiGruppo(const GruppoCorsie& g) {
  std::array<std::string, 13> campi;
  campi[0] = g.etichetta;
  for (size_t f = 0; f < ElencoFattori.size(); ++f) campi[f + 1] = D3(g.fattori.*ElencoFattori[f]);
  campi[10] = I(g.FS);
  campi[11] = I(Arrotonda(g.Q));
  campi[12] = D3(g.Gamma);
  return campi;
}

std::array<std::string, 8> CampiFase(const Fase& f) {
  return {f.nomi,           D3(f.gammaCritico), D3(f.gammaProp), I(f.VE),
          I(f.VEgarantito), I(f.verde),         I(f.giallo),     I(f.rosso)};
}

std::array<VoceRiepilogo, 6> RiepilogoCiclo(const StatoFasatura& s, const ValoriCiclo& v) {
  return {{{"Ciclo.minimo", I(v.cicloMinimo), "[s]", "Ciclo minimo"},
           {"Ciclo.base", I(v.cicloBase), "[s]", "Ciclo di base"},
           {"Somma.VE", I(v.sommaVE), "[s]", "Somma dei verdi efficaci"},
           {"Somma.G.crit", D3(v.S), "", "Somma dei rapporti di flusso critici Y"},
           {"AggiuntaVerde", I(v.aggiuntaVerde), "[s]", "Aggiunta per il verde minimo"},
           {"Ciclo.reale", I(s.cicloReale), "[s]", "Ciclo adottato"}}};
}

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
  righe.push_back(UnisciCampi(ColonneRapportoGruppi));
  for (const GruppoCorsie& g : s.gruppi) righe.push_back(Riga(CampiGruppo(g)));

  if (Saturazione(v.Xc, v.S)) {
    righe.emplace_back();
    righe.push_back(MessaggioSaturazione(v.Xc, v.S));
  }

  righe.emplace_back();
  righe.push_back(UnisciCampi(ColonneRapportoFasi));
  for (const Fase& f : s.fasi) righe.push_back(Riga(CampiFase(f)));

  righe.emplace_back();
  for (const VoceRiepilogo& voce : RiepilogoCiclo(s, v))
    righe.push_back(voce.unita.empty() ? UnisciCampi({voce.nome, voce.valore})
                                       : UnisciCampi({voce.nome, voce.valore, voce.unita}));
  return righe;
}

std::array<std::string, 9> CampiVerifica(const DatiRete& rete, const GruppoCorsie& gruppo,
                                         const RigaVerifica& r, bool d3PerGruppo) {
  return {gruppo.etichetta,
          Formatta(r.RV, 3),
          FormattaIntero(r.capacita),
          Formatta(r.x, 3),
          Formatta(r.d1, 2),
          Formatta(r.d2, 2),
          d3PerGruppo ? Formatta(r.d3, 2) : rete.d3,
          Formatta(r.d, 2),
          std::string(r.LoS)};
}

TestoRisultati SezioneVerifica(const DatiRete& rete, const StatoFasatura& stato,
                               const RisultatoVerifica& v) {
  TestoRisultati sezione = {"", "-----VERIFICA INTERSEZIONE--------------------", ""};
  TestoRisultati tabella = TestoTabellaVerifica(rete, stato, v);
  sezione.insert(sezione.end(), std::make_move_iterator(tabella.begin()),
                 std::make_move_iterator(tabella.end()));
  if (rete.metodo == MetodoCalcolo::Hcm2000) sezione.emplace_back(RigaMetodoHcm2000);
  return sezione;
}

TestoRisultati TestoTabellaVerifica(const DatiRete& rete, const StatoFasatura& stato,
                                    const RisultatoVerifica& v) {
  TestoRisultati tabella = {UnisciCampi(ColonneRapportoVerifica)};
  tabella.reserve(v.righe.size() + 4);
  for (size_t i = 0; i < v.righe.size(); ++i)
    tabella.push_back(Riga(CampiVerifica(rete, stato.gruppi[i], v.righe[i], v.d3PerGruppo)));
  tabella.push_back("");
  tabella.push_back(UnisciCampi({"Ritardo.Medio", Formatta(v.ritardoMedio, 3), "[s]"}));
  tabella.push_back(UnisciCampi({"LoS.Medio", v.LoSMedio}));
  return tabella;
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
