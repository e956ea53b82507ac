// The hcm2000 timing: the plan at a cycle, the cycle searched by each
// criterion, C17 when no cycle serves, and a given plan on its own timing.
#include "metodo/ricercaciclo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "file/filerete.h"
#include "metodo/comando.h"
#include "metodo/sinistrapermessa.h"
#include "resoconti/controllo.h"
#include "resoconti/dettaglio.h"
#include "reteprova.h"

namespace strevola {
namespace {

// The lead-lag plan of the fixture: 2,3 served in phases 1-2, 5,6 in 2-3.
DatiRete FasiSovrapposte() {
  DatiRete r;
  ApriRete(r, std::string(STREVOLA_FIXTURES) + "/hcm2000-fasi-sovrapposte.qrv");
  return r;
}

bool HaRilievo(const std::vector<Rilievo>& rilievi, const std::string& codice) {
  return std::any_of(rilievi.begin(), rilievi.end(),
                     [&](const Rilievo& r) { return r.codice == codice; });
}

// Every x at most Xc, or C17 and the message, never both.
void TieneOC17(const DatiRete& rete, const EsitoComando& e, const std::string& dove) {
  ASSERT_TRUE(e.Completo()) << dove << ": " << e.errore;
  bool tutti = true;
  for (const RigaVerifica& r : e.verifica.righe) tutti = tutti && r.x <= e.valori.Xc;
  const bool c17 = HaRilievo(ControlloDati(rete, e), "C17");
  EXPECT_NE(tutti, c17) << dove;
  const bool messaggio = std::any_of(e.messaggi.begin(), e.messaggi.end(), [](const std::string& m) {
    return m.rfind("PROBLEMA : nessun ciclo fino a ", 0) == 0;
  });
  EXPECT_EQ(messaggio, c17) << dove;
}

TEST(FasiSovrapposte, OgniGruppoContatoUnaVoltaOgniXSottoXc) {
  const DatiRete rete = FasiSovrapposte();
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_TRUE(e.Completo()) << e.errore;
  for (size_t i = 0; i < e.verifica.righe.size(); ++i)
    EXPECT_LE(e.verifica.righe[i].x, 0.90) << e.stato.gruppi[i].etichetta;
  EXPECT_FALSE(HaRilievo(ControlloDati(rete, e), "C17"));
  EXPECT_EQ(e.ricerca.scelta, SceltaCiclo::PrimoCheTiene);
  EXPECT_EQ(e.stato.cicloReale, e.valori.cicloBase);
  // The critical path: 1 with 5,6 or 2,3 with 4, then the larger of phase 4.
  const auto gamma = [&](const char* etichetta) {
    for (const GruppoCorsie& g : e.stato.gruppi)
      if (g.etichetta == etichetta) return g.Gamma;
    return -1.0;
  };
  const double atteso = std::max(gamma("1") + gamma("5,6"), gamma("2,3") + gamma("4")) +
                        std::max(gamma("7,8,9"), gamma("10,11,12"));
  EXPECT_NEAR(e.valori.S, atteso, 1e-12);
  EXPECT_EQ(e.ricerca.percorsoCritico.size(), 3u);
  // The worksheet shows the path, its sum and the cycles tried.
  const DettaglioCalcolo foglio = Dettaglio(rete, e);
  const auto sezione = [&](const std::string& titolo) {
    return std::find_if(foglio.begin(), foglio.end(),
                        [&](const SezioneDettaglio& s) { return s.titolo == titolo; });
  };
  ASSERT_NE(sezione("Percorso critico"), foglio.end());
  EXPECT_EQ(sezione("Percorso critico")->righe.size(), 3u + 2u);
  ASSERT_NE(sezione("Cicli provati"), foglio.end());
  EXPECT_EQ(sezione("Cicli provati")->righe.size(), e.ricerca.provati.size());
  EXPECT_EQ(e.ricerca.provati.back().ciclo, e.stato.cicloReale);
  for (size_t j = 0; j + 1 < e.ricerca.provati.size(); ++j)
    EXPECT_FALSE(e.ricerca.provati[j].tieneXc) << e.ricerca.provati[j].ciclo;
}

struct CasoPiano {
  const char* nome;
  std::vector<int32_t> minimi, giallo, rosso;
  int32_t C;
};
void PrintTo(const CasoPiano& c, std::ostream* os) { *os << c.nome; }

class PianoAlCicloT : public ::testing::TestWithParam<CasoPiano> {};

// Whole seconds, each at least its minimum, the change intervals of each
// phase as given, the cycle exactly C; nothing when C is too short.
TEST_P(PianoAlCicloT, SecondiInteriSopraIMinimi) {
  const CasoPiano& c = GetParam();
  const DatiRete rete = FasiSovrapposte();
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_TRUE(e.Completo()) << e.errore;
  const RegolaPiano regola{c.minimi, c.giallo, c.rosso, 4.0};
  std::vector<double> y;
  for (const GruppoCorsie& g : e.stato.gruppi) y.push_back(g.Gamma);
  const std::vector<int32_t> verdi = PianoAlCiclo(e.stato, regola, y, c.C);
  const int64_t fissi = regola.Interverdi() + std::accumulate(c.minimi.begin(), c.minimi.end(), 0);
  if (c.C < fissi) {
    EXPECT_TRUE(verdi.empty());
    return;
  }
  ASSERT_EQ(verdi.size(), c.minimi.size());
  for (size_t k = 0; k < verdi.size(); ++k) EXPECT_GE(verdi[k], c.minimi[k]) << k;
  EXPECT_EQ(std::accumulate(verdi.begin(), verdi.end(), int64_t{0}) + regola.Interverdi(), c.C);
  // One second more changes one phase by one second.
  const std::vector<int32_t> dopo = PianoAlCiclo(e.stato, regola, y, c.C + 1);
  int cambiate = 0;
  for (size_t k = 0; k < verdi.size(); ++k) {
    EXPECT_GE(dopo[k], verdi[k]);
    cambiate += dopo[k] != verdi[k];
  }
  EXPECT_EQ(cambiate, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hcm2000, PianoAlCicloT,
    ::testing::Values(CasoPiano{"uguali", {7, 7, 7, 7}, {4, 4, 4, 4}, {2, 2, 2, 2}, 100},
                      CasoPiano{"interverdi_per_fase", {7, 7, 7, 7}, {3, 4, 5, 4}, {1, 2, 3, 0}, 90},
                      CasoPiano{"minimi_diversi", {5, 30, 7, 12}, {4, 4, 4, 4}, {2, 2, 2, 2}, 120},
                      CasoPiano{"ciclo_troppo_corto", {20, 20, 20, 20}, {4, 4, 4, 4}, {2, 2, 2, 2},
                                90}),
    [](const auto& info) { return std::string(info.param.nome); });

// ritardo: never more mean delay than minimo, never a shorter cycle.
TEST(CriterioCiclo, RitardoNonPeggioDelMinimo) {
  prova::GeneratoreReti generatore(3203);
  int piuLunghi = 0;
  for (int n = 0; n < 150; ++n) {
    DatiRete rete = generatore.Rete();
    rete.metodo = MetodoCalcolo::Hcm2000;
    const EsitoComando minimo = FasaStrevola(rete);
    rete.criterioCiclo = CriterioCiclo::Ritardo;
    const EsitoComando ritardo = FasaStrevola(rete);
    ASSERT_TRUE(minimo.Completo() && ritardo.Completo()) << n;
    TieneOC17(rete, ritardo, "rete " + std::to_string(n));
    if (ritardo.ricerca.scelta != SceltaCiclo::RitardoMinimo ||
        std::isnan(minimo.verifica.ritardoMedio))
      continue;
    EXPECT_GE(ritardo.stato.cicloReale, minimo.stato.cicloReale) << n;
    EXPECT_LE(ritardo.verifica.ritardoMedio, minimo.verifica.ritardoMedio) << n;
    piuLunghi += ritardo.stato.cicloReale > minimo.stato.cicloReale;
  }
  EXPECT_GT(piuLunghi, 0);
}

// No cycle up to CicloMassimo serves: the least largest x, its message and C17.
TEST(NessunCiclo, IlXMassimoPiuBassoConC17) {
  DatiRete rete = FasiSovrapposte();
  rete.cicloMassimo = 60;
  const EsitoComando e = FasaStrevola(rete);
  TieneOC17(rete, e, "CicloMassimo 60");
  EXPECT_EQ(e.ricerca.scelta, SceltaCiclo::XMinimo);
  EXPECT_EQ(e.valori.cicloBase, 0);
  double minimo = 1e300;
  for (const CicloProvato& p : e.ricerca.provati) minimo = std::min(minimo, p.xMassimo);
  const CicloProvato& scelto = *e.ricerca.Scelto();
  EXPECT_EQ(scelto.xMassimo, minimo);
  EXPECT_EQ(e.stato.cicloReale, scelto.ciclo);
  EXPECT_LE(scelto.ciclo, 60);
  const std::vector<Rilievo> rilievi = ControlloDati(rete, e);
  const auto c17 = std::find_if(rilievi.begin(), rilievi.end(),
                                [](const Rilievo& r) { return r.codice == "C17"; });
  ASSERT_NE(c17, rilievi.end());
  const std::string& limite = e.stato.gruppi[static_cast<size_t>(scelto.gruppoLimite)].etichetta;
  EXPECT_EQ(c17->dove, "gruppo " + limite);
  EXPECT_EQ(c17->testo.rfind("nessun ciclo fino a CicloMassimo tiene x ≤ Xc", 0), 0u);
  EXPECT_NE(c17->testo.find(Formatta(scelto.xMassimo - 0.9, 3) + " sopra Xc"), std::string::npos);
  EXPECT_FALSE(HaRilievo(rilievi, "C06"));
}

// Over generated networks: each printed plan keeps x <= Xc or raises C17,
// also with a phase's minimum raised.
TEST(RicercaCiclo, OgniPianoTieneXcOppureC17) {
  prova::GeneratoreReti generatore(3207);
  for (int n = 0; n < 200; ++n) {
    DatiRete rete = generatore.Rete();
    rete.metodo = MetodoCalcolo::Hcm2000;
    rete.cicloMassimo = n % 3 == 0 ? 90 : 150;
    TieneOC17(rete, FasaStrevola(rete), "rete " + std::to_string(n));
    rete.verdeMinimoFase = {"", "25", "", ""};
    TieneOC17(rete, FasaStrevola(rete), "rete " + std::to_string(n) + " con un minimo alzato");
  }
}

// The existing plan's permitted left turns worked on its own greens.
TEST(PianoDato, FattoriSulleSueStesseVerdi) {
  const DatiRete rete = FasiSovrapposte();
  const EsitoComando proposto = FasaStrevola(rete);
  ASSERT_TRUE(proposto.Completo()) << proposto.errore;
  const std::vector<int32_t> verdi = {18, 10, 20, 32};
  const EsitoComando dato = ValutaPianoDato(rete, verdi);
  ASSERT_TRUE(dato.Completo()) << dato.errore;
  EXPECT_EQ(dato.stato.cicloReale, 18 + 10 + 20 + 32 + 4 * 6);
  ASSERT_FALSE(dato.ricerca.sinistre.empty());
  for (int i : dato.ricerca.sinistre) {
    const ProceduraSinistra p = ProceduraSinistraPermessa(rete, dato.stato, i, 4.0);
    const GruppoCorsie& g = dato.stato.gruppi[static_cast<size_t>(i)];
    EXPECT_EQ(g.fattoriGrezzi.Fs, p.fLT) << g.etichetta;
    EXPECT_EQ(p.C, static_cast<double>(dato.stato.cicloReale));
    EXPECT_NE(g.fattori.Fs, proposto.stato.gruppi[static_cast<size_t>(i)].fattori.Fs)
        << g.etichetta << ": not the proposed plan's factor";
  }
  for (size_t k = 0; k < verdi.size(); ++k) EXPECT_EQ(dato.stato.fasi[k].verde, verdi[k]);
  // A wrong number of greens is refused with the reason.
  EXPECT_FALSE(ValutaPianoDato(rete, {30, 20}).errore.empty());
}

// The extension lines: written only when changed, read back, bad values refused.
TEST(RigheCiclo, ScritteSoloSeCambiateERilette) {
  DatiRete rete = FasiSovrapposte();
  const std::string base = ScriviReteInByte(rete);
  EXPECT_EQ(base.find("CicloMassimo"), std::string::npos);
  EXPECT_EQ(base.find("CriterioCiclo"), std::string::npos);
  rete.cicloMassimo = 180;
  rete.criterioCiclo = CriterioCiclo::Ritardo;
  const std::string byte = ScriviReteInByte(rete);
  EXPECT_NE(byte.find("\r\nCicloMassimo\t180\r\n"), std::string::npos);
  EXPECT_NE(byte.find("\r\nCriterioCiclo\tritardo\r\n"), std::string::npos);
  DatiRete letta;
  LeggiReteDaByte(letta, byte);
  EXPECT_EQ(letta, rete);
  for (const char* riga : {"CicloMassimo\t0", "CicloMassimo\t12.5", "CicloMassimo\t4000",
                           "CriterioCiclo\tbreve"}) {
    DatiRete r;
    EXPECT_THROW(LeggiReteDaByte(r, base + riga + "\r\n"), ErroreFile) << riga;
  }
}

}  // namespace
}  // namespace strevola
