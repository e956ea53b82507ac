// What a run records for its readers: each phase's critical lane group and
// length, each lane group's raw factors, largest flow and the phase whose
// green it uses, the cycle's lost time and smallest VE, the sums of the mean
// delay; and one Calcolo that makes its data check and worksheet once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metodo/calcolo.h"
#include "metodo/comando.h"
#include "metodo/verifica.h"
#include "reteprova.h"

namespace strevola {
namespace {

using C = ConfigurazioneCorsie;

// The west approach alone, "3 corsie": lane groups 0 ("1"), 1 ("2"), 2 ("3").
DatiRete Ovest(const std::vector<std::string>& flussi, const std::vector<std::vector<int>>& fasi) {
  DatiRete rete = prova::SoloOvest(C::Corsie3);
  for (size_t j = 0; j < flussi.size(); ++j)
    prova::Cella(rete, static_cast<int>(j) + 1, ColFlusso, flussi[j]);
  for (size_t k = 0; k < fasi.size(); ++k) prova::Marca(rete, static_cast<int>(k) + 1, fasi[k]);
  return rete;
}

struct CasoFasi {
  const char* nome;
  std::vector<std::string> flussi;
  std::vector<std::vector<int>> fasi;
  std::vector<int> critici;    // per phase
  std::vector<int> faseVerde;  // per lane group
};

void PrintTo(const CasoFasi& c, std::ostream* os) { *os << c.nome; }

class FasiEGruppiDelCalcolo : public ::testing::TestWithParam<CasoFasi> {};

TEST_P(FasiEGruppiDelCalcolo, SannoCriticoDurataEFaseDelVerde) {
  const CasoFasi& c = GetParam();
  const EsitoComando e = FasaStrevola(Ovest(c.flussi, c.fasi));
  ASSERT_TRUE(e.Completo()) << e.errore;
  std::vector<int> critici;
  int32_t ciclo = 0;
  for (const Fase& f : e.stato.fasi) {
    critici.push_back(f.gruppoCritico);
    EXPECT_EQ(f.durata, f.verde + f.giallo + f.rosso);
    if (f.gruppoCritico >= 0)
      EXPECT_EQ(f.gammaCritico, e.stato.gruppi[static_cast<size_t>(f.gruppoCritico)].Gamma);
    ciclo += f.durata;
  }
  EXPECT_EQ(critici, c.critici);
  EXPECT_EQ(ciclo, e.stato.cicloReale);
  EXPECT_EQ(prova::Campo(e.stato.gruppi, &GruppoCorsie::faseVerde), c.faseVerde);
}

INSTANTIATE_TEST_SUITE_P(
    Registri, FasiEGruppiDelCalcolo,
    ::testing::Values(
        CasoFasi{"il_Gamma_piu_alto", {"100", "400", "50"}, {{1, 2, 3}}, {1}, {0, 0, 0}},
        CasoFasi{"senza_flusso_nessun_critico", {"0", "0", "0"}, {{1, 2}}, {-1}, {0, 0, -1}},
        CasoFasi{"manovra_senza_gruppo", {"0", "200", "0"}, {{4}, {2}}, {-1, 1}, {-1, 1, -1}},
        CasoFasi{"il_verde_dell_ultima_fase",
                 {"200", "200", "0"},
                 {{1, 2}, {2}, {3}},
                 {0, 1, -1},
                 {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoFattore {
  const char* nome;
  int colonna;
  const char* testo;
  double Fattori::*fattore;
  double grezzo;
  double limitato;
};

void PrintTo(const CasoFattore& c, std::ostream* os) { *os << c.nome; }

class FattoreGrezzo : public ::testing::TestWithParam<CasoFattore> {};

TEST_P(FattoreGrezzo, PrimaDeiLimiti) {
  const CasoFattore& c = GetParam();
  DatiRete rete = Ovest({"300", "0", "0"}, {{1}});
  prova::Cella(rete, 1, c.colonna, c.testo);
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_TRUE(e.Completo()) << e.errore;
  const GruppoCorsie& g = e.stato.gruppi[0];
  EXPECT_DOUBLE_EQ(g.fattoriGrezzi.*c.fattore, c.grezzo);
  EXPECT_EQ(g.fattori.*c.fattore, c.limitato);
}

INSTANTIATE_TEST_SUITE_P(Registri, FattoreGrezzo,
                         ::testing::Values(CasoFattore{"discesa_oltre_1", ColPendenza, "-30",
                                                       &Fattori::Fi, 1.15, 1.0},
                                           CasoFattore{"corsia_larga_oltre_1", ColLarghezza, "6",
                                                       &Fattori::Fb, 1.0 + 2.4 / 9, 1.0},
                                           CasoFattore{"parcheggi_sotto_0_05", ColParcheggi, "200",
                                                       &Fattori::Fp, -0.1, 0.05},
                                           CasoFattore{"nei_limiti_resta", ColLarghezza, "3.3",
                                                       &Fattori::Fb, 1.0 - 0.3 / 9, 1.0 - 0.3 / 9}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(GruppoCorsie, FlussoMassimoFraLeManovre) {
  DatiRete rete = prova::SoloOvest(C::Corsia1);
  prova::Cella(rete, 1, ColFlusso, "100");
  prova::Cella(rete, 2, ColFlusso, "300");
  prova::Cella(rete, 3, ColFlusso, "200");
  prova::Marca(rete, 1, {1, 2, 3});
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_TRUE(e.Completo()) << e.errore;
  EXPECT_EQ(e.stato.gruppi[0].flussoMassimo, 300.0);
}

TEST(ValoriCiclo, TempoPersoVerdeMinimoEScarto) {
  DatiRete rete = Ovest({"300", "500", "100"}, {{1}, {2, 3}});
  rete.perditempo = "4";
  rete.tuttoRosso = "3.4";
  rete.giallo = "4.6";
  rete.verdeMinimo = "9";
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_TRUE(e.Completo()) << e.errore;
  const ValoriCiclo& v = e.valori;
  EXPECT_EQ(v.tempoPerso, 15);  // 2 × (4 + 3.4) = 14.8
  EXPECT_EQ(v.sommaVE, v.cicloBase - v.tempoPerso);
  EXPECT_EQ(v.scartoVerde, -1);  // 4 − 4.6 rounded
  EXPECT_EQ(v.Vmin, 9.0);
  ASSERT_TRUE(v.conVEminimo);
  EXPECT_EQ(v.VEminimo, std::min(e.stato.fasi[0].VE, e.stato.fasi[1].VE));
  for (const Fase& f : e.stato.fasi) EXPECT_EQ(f.verde, f.VEgarantito - 1);
}

TEST(ValoriCiclo, SenzaFasiNessunVerdeMinimo) {
  const EsitoComando e = FasaStrevola(Ovest({"300", "0", "0"}, {}));
  EXPECT_FALSE(e.valori.conVEminimo);
  EXPECT_EQ(e.valori.tempoPerso, 0);
}

TEST(RisultatoVerifica, SommeDelRitardoMedio) {
  const EsitoComando e = FasaStrevola(Ovest({"300", "500", "100"}, {{1}, {2, 3}}));
  ASSERT_TRUE(e.Completo()) << e.errore;
  const RisultatoVerifica& v = e.verifica;
  EXPECT_EQ(v.sommaQ, 900.0);
  double qd = 0.0;
  for (size_t i = 0; i < v.righe.size(); ++i) qd += e.stato.gruppi[i].Q * v.righe[i].d;
  EXPECT_DOUBLE_EQ(v.sommaQd, qd);
  EXPECT_EQ(v.ritardoMedio, v.sommaQd / v.sommaQ);
}

TEST(SoglieLoS, OgniFasciaDaLaSuaLettera) {
  std::string successiva = "F";
  for (size_t i = 0; i < SoglieLoS.size(); ++i) {
    EXPECT_EQ(LivelloDiServizio(SoglieLoS[i].ritardo), SoglieLoS[i].lettera);
    const std::string_view dopo =
        i + 1 < SoglieLoS.size() ? SoglieLoS[i + 1].lettera : std::string_view("F");
    EXPECT_EQ(LivelloDiServizio(SoglieLoS[i].ritardo + 0.001), dopo);
  }
}

// ---- Calcolo ---------------------------------------------------------------

std::vector<std::string> Righe(const std::vector<Rilievo>& rilievi) {
  std::vector<std::string> righe;
  for (const Rilievo& r : rilievi) righe.push_back(r.Riga());
  return righe;
}

DatiRete ReteConRilievi() {
  DatiRete rete = Ovest({"300", "500", "100"}, {{1}, {}, {2, 3}});  // C02: an empty phase row
  rete.xc = "0.3";                                                  // C06
  return rete;
}

TEST(Calcolo, ControlloEFoglioSoloAlPrimoUsoEUnaVolta) {
  const DatiRete rete = ReteConRilievi();
  const Calcolo calcolo(rete);
  EXPECT_FALSE(calcolo.ControlloFatto());
  EXPECT_FALSE(calcolo.DettaglioFatto());

  const std::vector<Rilievo>& rilievi = calcolo.Controllo();
  EXPECT_TRUE(calcolo.ControlloFatto());
  EXPECT_FALSE(calcolo.DettaglioFatto()) << "the worksheet waits for its own first use";
  EXPECT_EQ(&calcolo.Controllo(), &rilievi) << "made once, then kept";
  EXPECT_FALSE(rilievi.empty());
  EXPECT_EQ(Righe(rilievi), Righe(ControlloDati(rete, FasaStrevola(rete))));

  const DettaglioCalcolo& foglio = calcolo.Dettaglio();
  EXPECT_TRUE(calcolo.DettaglioFatto());
  EXPECT_EQ(&calcolo.Dettaglio(), &foglio);
  EXPECT_EQ(DettaglioInTesto(foglio), DettaglioInTesto(Dettaglio(rete, FasaStrevola(rete))));
}

TEST(Calcolo, TieneLaReteComeFuCalcolata) {
  DatiRete rete = ReteConRilievi();
  const Calcolo calcolo(rete);
  const DatiRete prima = rete;
  prova::Cella(rete, 2, ColFlusso, "900");
  EXPECT_EQ(calcolo.Rete(), prima);
  EXPECT_FALSE(calcolo.Rete() == rete);
  EXPECT_EQ(calcolo.Esito().testo, FasaStrevola(prima).testo);
}

TEST(Calcolo, OgniMessaggioAlSegnalatoreENellEsito) {
  DatiRete rete = ReteConRilievi();
  prova::Marca(rete, 1, {4});  // a manoeuvre of an approach without lane groups
  std::vector<std::string> segnalati;
  const Calcolo calcolo(rete, [&](const std::string& m) { segnalati.push_back(m); });
  EXPECT_FALSE(segnalati.empty());
  EXPECT_EQ(segnalati, calcolo.Esito().messaggi);
}

TEST(Calcolo, EsitoGiaCalcolato) {
  const DatiRete rete = ReteConRilievi();
  EsitoComando esito = FasaStrevola(rete);
  esito.testo = {"solo questo"};  // not run again: the outcome given is kept
  const Calcolo calcolo(rete, esito);
  EXPECT_EQ(calcolo.Esito().testo, esito.testo);
  EXPECT_FALSE(calcolo.ControlloFatto());
}

TEST(Calcolo, UnaCorsaFermataHaComunqueControlloEFoglio) {
  DatiRete rete = ReteConRilievi();
  prova::Cella(rete, 1, ColFlusso, "3,5");
  const Calcolo calcolo(rete);
  EXPECT_EQ(calcolo.Esito().tappa, Tappa::Nessuna);
  EXPECT_EQ(Righe(calcolo.Controllo()), Righe(ControlloDati(rete, FasaStrevola(rete))));
  ASSERT_FALSE(calcolo.Dettaglio().empty());
  EXPECT_EQ(calcolo.Dettaglio().back().titolo, "Calcolo interrotto");
}

}  // namespace
}  // namespace strevola
