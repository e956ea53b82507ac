#include "metodo/gruppicorsie.h"

#include <gtest/gtest.h>

#include <array>

#include "metodo/comando.h"
#include "reteprova.h"

namespace strevola {
namespace {

using prova::Cella;
using prova::Etichette;
using prova::ReteNeutra;
using C = ConfigurazioneCorsie;

struct CasoGruppi {
  const char* nome;
  C ovest, est, sud, nord;
  std::vector<std::string> etichette;
};

void PrintTo(const CasoGruppi& c, std::ostream* os) { *os << c.nome; }

class FormazioneGruppi : public ::testing::TestWithParam<CasoGruppi> {};

TEST_P(FormazioneGruppi, EtichetteInOrdineDiApproccio) {
  const CasoGruppi& c = GetParam();
  DatiRete rete = ReteNeutra();
  rete.corsieOvest = c.ovest;
  rete.corsieEst = c.est;
  rete.corsieSud = c.sud;
  rete.corsieNord = c.nord;
  StatoFasatura stato;
  FormaGruppiCorsie(rete, stato);
  EXPECT_EQ(Etichette(stato), c.etichette);
  // The map names, for every manoeuvre, the one lane group that holds it.
  std::array<int, 13> mappa;
  mappa.fill(-1);
  for (size_t g = 0; g < stato.gruppi.size(); ++g)
    for (int m : stato.gruppi[g].manovre) {
      EXPECT_EQ(mappa[static_cast<size_t>(m)], -1) << "manovra " << m << " in due gruppi";
      mappa[static_cast<size_t>(m)] = static_cast<int>(g);
    }
  EXPECT_EQ(stato.gruppoDellaManovra, mappa);
}

INSTANTIATE_TEST_SUITE_P(
    Configurazioni, FormazioneGruppi,
    ::testing::Values(
        CasoGruppi{"tutte_3_corsie",
                   C::Corsie3,
                   C::Corsie3,
                   C::Corsie3,
                   C::Corsie3,
                   {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        CasoGruppi{"tutte_1_corsia",
                   C::Corsia1,
                   C::Corsia1,
                   C::Corsia1,
                   C::Corsia1,
                   {"1,2,3", "4,5,6", "7,8,9", "10,11,12"}},
        CasoGruppi{"misto_2A_2B_1_3",
                   C::Corsie2A,
                   C::Corsie2B,
                   C::Corsia1,
                   C::Corsie3,
                   {"1,2", "3", "4", "5,6", "7,8,9", "10", "11", "12"}},
        CasoGruppi{"tutte_2_corsie_A",
                   C::Corsie2A,
                   C::Corsie2A,
                   C::Corsie2A,
                   C::Corsie2A,
                   {"1,2", "3", "4,5", "6", "7,8", "9", "10,11", "12"}},
        CasoGruppi{"tutte_2_corsie_B",
                   C::Corsie2B,
                   C::Corsie2B,
                   C::Corsie2B,
                   C::Corsie2B,
                   {"1", "2,3", "4", "5,6", "7", "8,9", "10", "11,12"}},
        CasoGruppi{"sud_prima_di_nord",
                   C::Nessuna,
                   C::Nessuna,
                   C::Corsie2A,
                   C::Corsia1,
                   {"7,8", "9", "10,11,12"}},
        CasoGruppi{"est_senza_configurazione",
                   C::Corsie3,
                   C::Nessuna,
                   C::Corsie2B,
                   C::Corsie2A,
                   {"1", "2", "3", "7", "8,9", "10,11", "12"}},
        CasoGruppi{"nessuna_configurazione", C::Nessuna, C::Nessuna, C::Nessuna, C::Nessuna, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(GruppiDiConfigurazione, TipiDiGruppoPerOgniConfigurazione) {
  const auto tre = GruppiDiConfigurazione(4, C::Corsie3);
  ASSERT_EQ(tre.size(), 3u);
  EXPECT_TRUE(tre[0].sinistra && !tre[0].diritto && !tre[0].destra);
  EXPECT_TRUE(!tre[2].sinistra && !tre[2].diritto && tre[2].destra);
  EXPECT_FALSE(tre[1].Condiviso());

  const auto a = GruppiDiConfigurazione(7, C::Corsie2A);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].manovre, (std::vector<int>{7, 8}));
  EXPECT_TRUE(a[0].sinistra && a[0].diritto && !a[0].destra && a[0].Condiviso());
  EXPECT_EQ(a[0].Capofila(), 7);

  const auto b = GruppiDiConfigurazione(10, C::Corsie2B);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1].manovre, (std::vector<int>{11, 12}));
  EXPECT_EQ(b[1].Capofila(), 11);
  EXPECT_EQ(b[1].etichetta, "11,12");

  const auto uno = GruppiDiConfigurazione(10, C::Corsia1);
  ASSERT_EQ(uno.size(), 1u);
  EXPECT_EQ(uno[0].etichetta, "10,11,12");
  EXPECT_TRUE(uno[0].sinistra && uno[0].diritto && uno[0].destra);

  EXPECT_TRUE(GruppiDiConfigurazione(1, C::Nessuna).empty());
  EXPECT_TRUE(GruppiDiConfigurazione(1, static_cast<C>(7)).empty());
}

TEST(Etichetta, NumeriUnitiDaVirgolaSenzaSpazi) {
  EXPECT_EQ(Etichetta({7}), "7");
  EXPECT_EQ(Etichetta({2, 3}), "2,3");
  EXPECT_EQ(Etichetta({10, 11, 12}), "10,11,12");
  EXPECT_EQ(Etichetta({}), "");
}

TEST(FlussoDelGruppo, SommaDeiFlussiInOrdineCrescente) {
  DatiRete rete = ReteNeutra();
  rete.corsieOvest = C::Corsie2A;
  rete.corsieEst = C::Corsia1;
  Cella(rete, 1, ColFlusso, "100");
  Cella(rete, 2, ColFlusso, "300");
  Cella(rete, 3, ColFlusso, "50");
  // (Q_L + Q_T) + Q_R: each 1 is lost against 1e16, which it would not be
  // if the two small flows were added first.
  Cella(rete, 4, ColFlusso, "1e16");
  Cella(rete, 5, ColFlusso, "1");
  Cella(rete, 6, ColFlusso, "1");
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_EQ(e.errore, "");
  ASSERT_EQ(Etichette(e.stato),
            (std::vector<std::string>{"1,2", "3", "4,5,6", "7", "8", "9", "10", "11", "12"}));
  EXPECT_EQ(e.stato.gruppi[0].Q, 400.0);
  EXPECT_EQ(e.stato.gruppi[1].Q, 50.0);
  EXPECT_EQ(e.stato.gruppi[2].Q, 1e16);
}

TEST(RigaCapofila, SoloLaManovraPiuBassaFornisceGliAltriDati) {
  DatiRete rete = prova::SoloOvest(C::Corsie2A);
  Cella(rete, 1, ColFlusso, "100");
  Cella(rete, 2, ColFlusso, "300");
  const EsitoComando base = FasaStrevola(rete);
  ASSERT_EQ(base.errore, "");

  DatiRete seconda = rete;
  Cella(seconda, 2, ColPendenza, "8");
  Cella(seconda, 2, ColLarghezza, "non letto");
  const EsitoComando e2 = FasaStrevola(seconda);
  ASSERT_EQ(e2.errore, "");
  EXPECT_EQ(prova::Fattore(e2.stato, &Fattori::Fi), prova::Fattore(base.stato, &Fattori::Fi));
  EXPECT_EQ(prova::Campo(e2.stato.gruppi, &GruppoCorsie::FS),
            prova::Campo(base.stato.gruppi, &GruppoCorsie::FS));

  DatiRete capofila = rete;
  Cella(capofila, 1, ColPendenza, "8");
  const EsitoComando e1 = FasaStrevola(capofila);
  ASSERT_EQ(e1.errore, "");
  EXPECT_DOUBLE_EQ(e1.stato.gruppi[0].fattori.Fi, 0.96);
  EXPECT_NE(e1.stato.gruppi[0].FS, base.stato.gruppi[0].FS);
}

// The cells a window marks as needed are exactly those where a bad text
// stops the run: each numeric cell is spoiled in turn and the run must stop
// there if and only if CelleLette names it.
struct CasoCelleLette {
  const char* nome;
  C ovest, est, sud, nord;
  const char* parcheggi;  // the parking text of every row, "0" skips the cell
  int lette;              // cells read, counted by hand
};

void PrintTo(const CasoCelleLette& c, std::ostream* os) { *os << c.nome; }

class CelleLetteDalComando : public ::testing::TestWithParam<CasoCelleLette> {};

TEST_P(CelleLetteDalComando, SonoQuelleCheFermanoIlComando) {
  const CasoCelleLette& c = GetParam();
  DatiRete rete = ReteNeutra();
  rete.corsieOvest = c.ovest;
  rete.corsieEst = c.est;
  rete.corsieSud = c.sud;
  rete.corsieNord = c.nord;
  rete.RiempiColonna(ColParcheggi, c.parcheggi);
  int lette = 0;
  for (const auto& riga : CelleLette(rete))
    for (bool letta : riga) lette += letta;
  EXPECT_EQ(lette, c.lette);
  for (int m = 1; m <= NumManovre; ++m)
    for (int col = 1; col < NumColonneDati; ++col) {
      if (!ColonneDati[static_cast<size_t>(col)].numerica) continue;
      DatiRete guasta = rete;
      Cella(guasta, m, col, "");
      const bool letta = CelleLette(guasta)[static_cast<size_t>(m - 1)][static_cast<size_t>(col)];
      const EsitoComando e = FasaStrevola(guasta);
      // An empty lane count reads as one lane: spoiled with a letter instead.
      if (col == ColNumeroCorsie) {
        Cella(guasta, m, col, "x");
        const EsitoComando x = FasaStrevola(guasta);
        EXPECT_EQ(x.luogoErrore == Luogo::CellaDati(m, col), letta)
            << DescriviLuogo(Luogo::CellaDati(m, col));
        EXPECT_EQ(e.errore, "");
      } else {
        EXPECT_EQ(e.luogoErrore == Luogo::CellaDati(m, col), letta)
            << DescriviLuogo(Luogo::CellaDati(m, col)) << ": " << e.errore;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Configurazioni, CelleLetteDalComando,
    ::testing::Values(CasoCelleLette{"tutte_3_corsie", C::Corsie3, C::Corsie3, C::Corsie3,
                                     C::Corsie3, "0", 72},
                      CasoCelleLette{"tutte_1_corsia_con_parcheggi", C::Corsia1, C::Corsia1,
                                     C::Corsia1, C::Corsia1, "10", 36},
                      CasoCelleLette{"miste_e_una_senza", C::Corsie2A, C::Corsie2B, C::Nessuna,
                                     C::Corsia1, "0", 34},
                      CasoCelleLette{"nessuna_configurazione", C::Nessuna, C::Nessuna, C::Nessuna,
                                     C::Nessuna, "5", 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(NormalizzaNumeroCorsie, VuotoEZeroDiventanoUno) {
  DatiRete rete = ReteNeutra();
  rete.corsieNord = C::Nessuna;
  Cella(rete, 1, ColNumeroCorsie, "");
  Cella(rete, 2, ColNumeroCorsie, "0");
  Cella(rete, 3, ColNumeroCorsie, "0.0");
  Cella(rete, 4, ColNumeroCorsie, "00");
  Cella(rete, 5, ColNumeroCorsie, " 0");
  Cella(rete, 6, ColNumeroCorsie, "2");
  Cella(rete, 11, ColNumeroCorsie, "");  // approach without lane groups
  Cella(rete, 12, ColNumeroCorsie, "0");
  EXPECT_TRUE(NormalizzaNumeroCorsie(rete));
  const char* attesi[] = {"1", "1", "0.0", "00", " 0", "2", "1", "1", "1", "1", "1", "1"};
  for (int m = 1; m <= NumManovre; ++m)
    EXPECT_EQ(rete.tabellaDati[static_cast<size_t>(m - 1)][ColNumeroCorsie], attesi[m - 1])
        << "manovra " << m;
  EXPECT_FALSE(NormalizzaNumeroCorsie(rete)) << "nothing left to change";
}

TEST(NumeroCorsieLetto, SoloVuotoEZeroSonoUno) {
  for (const std::string uno : {"", "0"})
    EXPECT_EQ(NumeroCorsieLetto(uno), "1") << '"' << uno << '"';
  for (const std::string tale : {"1", "2", "0.0", "00", " 0", "0 ", "x"})
    EXPECT_EQ(NumeroCorsieLetto(tale), tale) << '"' << tale << '"';
}

}  // namespace
}  // namespace strevola
