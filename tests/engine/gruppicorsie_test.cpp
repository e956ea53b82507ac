#include "gruppicorsie.h"

#include <gtest/gtest.h>

#include "reteprova.h"

namespace strevola {
namespace {

using prova::Cella;
using prova::Esegui;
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
  TestoRisultati risultati;
  EXPECT_EQ(Esegui(rete, stato, risultati).errore, "");
  EXPECT_EQ(stato.Manovre, c.etichette);
  const size_t L = c.etichette.size();
  for (const auto* v : {&stato.Q, &stato.Fattori_Fb, &stato.Fattori_Fi, &stato.Fattori_Ftp,
                        &stato.Fattori_Fp, &stato.Fattori_Fbus, &stato.Fattori_Fa,
                        &stato.Fattori_Fu, &stato.Fattori_Fd, &stato.Fattori_Fs, &stato.Gamma})
    EXPECT_EQ(v->size(), L);
  EXPECT_EQ(stato.FS.size(), L);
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
  EXPECT_EQ(Etichetta(b[1]), "11,12");

  const auto uno = GruppiDiConfigurazione(10, C::Corsia1);
  ASSERT_EQ(uno.size(), 1u);
  EXPECT_EQ(Etichetta(uno[0]), "10,11,12");

  EXPECT_TRUE(GruppiDiConfigurazione(1, C::Nessuna).empty());
  EXPECT_TRUE(GruppiDiConfigurazione(1, static_cast<C>(7)).empty());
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
  StatoFasatura stato;
  TestoRisultati risultati;
  ASSERT_EQ(Esegui(rete, stato, risultati).errore, "");
  ASSERT_EQ(stato.Manovre,
            (std::vector<std::string>{"1,2", "3", "4,5,6", "7", "8", "9", "10", "11", "12"}));
  EXPECT_EQ(stato.Q[0], 400.0);
  EXPECT_EQ(stato.Q[1], 50.0);
  EXPECT_EQ(stato.Q[2], 1e16);
}

TEST(RigaCapofila, SoloLaManovraPiuBassaFornisceGliAltriDati) {
  DatiRete rete = prova::SoloOvest(C::Corsie2A);
  Cella(rete, 1, ColFlusso, "100");
  Cella(rete, 2, ColFlusso, "300");
  StatoFasatura base;
  TestoRisultati risultati;
  ASSERT_EQ(Esegui(rete, base, risultati).errore, "");

  DatiRete seconda = rete;
  Cella(seconda, 2, ColPendenza, "8");
  Cella(seconda, 2, ColLarghezza, "non letto");
  StatoFasatura s2;
  ASSERT_EQ(Esegui(seconda, s2, risultati).errore, "");
  EXPECT_EQ(s2.Fattori_Fi, base.Fattori_Fi);
  EXPECT_EQ(s2.FS, base.FS);

  DatiRete capofila = rete;
  Cella(capofila, 1, ColPendenza, "8");
  StatoFasatura s1;
  ASSERT_EQ(Esegui(capofila, s1, risultati).errore, "");
  EXPECT_DOUBLE_EQ(s1.Fattori_Fi[0], 0.96);
  EXPECT_NE(s1.FS[0], base.FS[0]);
}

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
  NormalizzaNumeroCorsie(rete);
  const char* attesi[] = {"1", "1", "0.0", "00", " 0", "2", "1", "1", "1", "1", "1", "1"};
  for (int m = 1; m <= NumManovre; ++m)
    EXPECT_EQ(rete.tabellaDati[static_cast<size_t>(m - 1)][ColNumeroCorsie], attesi[m - 1])
        << "manovra " << m;
}

TEST(NormalizzaNumeroCorsie, RestaNellaReteDopoLaCorsa) {
  DatiRete rete = prova::SoloOvest(C::Corsie3);
  Cella(rete, 2, ColNumeroCorsie, "");
  Cella(rete, 10, ColNumeroCorsie, "0");
  StatoFasatura stato;
  TestoRisultati risultati;
  ASSERT_EQ(Esegui(rete, stato, risultati).errore, "");
  EXPECT_EQ(rete.tabellaDati[1][ColNumeroCorsie], "1");
  EXPECT_EQ(rete.tabellaDati[9][ColNumeroCorsie], "1");
}

}  // namespace
}  // namespace strevola
