#include "metodo/interverdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "metodo/comando.h"
#include "reteprova.h"

namespace strevola {
namespace {

using prova::Marca;

// Crosswalks are movements 13..16: ovest, est, nord, sud.
constexpr int PedOvest = 13, PedEst = 14, PedNord = 15, PedSud = 16;

struct CasoConflitto {
  const char* nome;
  int m1, m2;
  Conflitto atteso;
};

void PrintTo(const CasoConflitto& c, std::ostream* os) { *os << c.nome; }

class TabellaConflitti : public ::testing::TestWithParam<CasoConflitto> {};

TEST_P(TabellaConflitti, ComeLaTabellaFissa) {
  const CasoConflitto& c = GetParam();
  EXPECT_EQ(ConflittoTra(c.m1, c.m2), c.atteso);
  EXPECT_EQ(ConflittoTra(c.m2, c.m1), c.atteso) << "the table is symmetric";
}

INSTANTIATE_TEST_SUITE_P(
    Incrocio, TabellaConflitti,
    ::testing::Values(
        CasoConflitto{"diritti_che_si_incrociano", 2, 8, Conflitto::NonAmmesso},
        CasoConflitto{"diritti_opposti", 2, 5, Conflitto::Nessuno},
        CasoConflitto{"sinistra_contro_diritto_opposto", 1, 5, Conflitto::Ammesso},
        CasoConflitto{"sinistra_contro_destra_opposta", 1, 6, Conflitto::Ammesso},
        CasoConflitto{"sinistre_opposte", 1, 4, Conflitto::Nessuno},
        CasoConflitto{"sinistra_contro_diritto_laterale", 1, 8, Conflitto::NonAmmesso},
        CasoConflitto{"sinistre_laterali", 1, 7, Conflitto::NonAmmesso},
        CasoConflitto{"diritto_e_destra_che_confluiscono", 2, 9, Conflitto::NonAmmesso},
        CasoConflitto{"stesso_approccio", 1, 3, Conflitto::Nessuno},
        CasoConflitto{"destra_e_diritto_senza_incontro", 3, 8, Conflitto::Nessuno},
        CasoConflitto{"pedoni_del_proprio_braccio", 2, PedOvest, Conflitto::NonAmmesso},
        CasoConflitto{"diritto_verso_i_pedoni", 2, PedEst, Conflitto::NonAmmesso},
        CasoConflitto{"destra_sui_pedoni_paralleli", 3, PedSud, Conflitto::Ammesso},
        CasoConflitto{"sinistra_sui_pedoni_paralleli", 1, PedNord, Conflitto::Ammesso},
        CasoConflitto{"diritto_lontano_dai_pedoni", 2, PedNord, Conflitto::Nessuno},
        CasoConflitto{"pedoni_fra_loro", PedOvest, PedEst, Conflitto::Nessuno}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TabellaConflitti, OgniCoppiaSimmetricaEMaiConSeStessa) {
  for (int a = 1; a <= NumMovimenti; ++a) {
    EXPECT_EQ(ConflittoTra(a, a), Conflitto::Nessuno) << a;
    for (int b = 1; b <= NumMovimenti; ++b) EXPECT_EQ(ConflittoTra(a, b), ConflittoTra(b, a));
  }
}

// The hand-worked junction: four arms of "3 corsie", lanes 3.5 m, one lane
// each, a crosswalk of 21 m on every arm, the guideline's defaults (tp 3 s,
// vs 10 m/s through and 7 m/s turning, vi 11.1 m/s, l 6 m, vp 1.2 m/s) and a
// stop line 4 m behind the edge.
//
// Each arm's incoming half is 3 × 3.5 = 10.5 m, so the junction is 21 × 21 m
// around its centre, and a lane's middle lies 1.75 (left), 5.25 (through) or
// 8.75 m (right) from the centre line. Stop lines are 10.5 + 4 = 14.5 m out.
DatiRete IncrocioCalcolatoAMano() {
  DatiRete r = prova::ReteNeutra();
  r.RiempiColonna(ColFlusso, "100");
  r.RiempiColonna(ColLarghezza, "3.5");
  Marca(r, 1, {1, 2, 3, 4, 5, 6});
  Marca(r, 2, {7, 8, 9, 10, 11, 12});
  r.interverdi.attiva = true;
  for (StrisciaPedonale& a : r.interverdi.pedoni) a.lunghezza = "21";
  r.interverdi.fasiPedoni[0][2] = r.interverdi.fasiPedoni[0][3] = "X";  // nord, sud with W-E
  r.interverdi.fasiPedoni[1][0] = r.interverdi.fasiPedoni[1][1] = "X";  // ovest, est with S-N
  return r;
}

int Gruppo(const MatriceInterverdi& m, const std::string& nome) {
  for (size_t i = 0; i < m.gruppi.size(); ++i)
    if (m.gruppi[i].nome == nome) return static_cast<int>(i);
  ADD_FAILURE() << "no group " << nome;
  return -1;
}

struct CasoCoppia {
  const char* nome;
  const char* da;
  const char* a;
  Conflitto conflitto;
  double sgombero, ingresso;  // m
  double esatto;              // tp + (sc + l) / vs − se / vi, s
  int32_t interverde;
};

void PrintTo(const CasoCoppia& c, std::ostream* os) { *os << c.nome; }

class IncrocioAMano : public ::testing::TestWithParam<CasoCoppia> {};

TEST_P(IncrocioAMano, DistanzeETempiPassoPasso) {
  const CasoCoppia& c = GetParam();
  const DatiRete r = IncrocioCalcolatoAMano();
  const EsitoComando e = FasaStrevola(r);
  ASSERT_TRUE(e.interverdi.has_value());
  const MatriceInterverdi& m = *e.interverdi;
  const CoppiaInterverde* p = m.Coppia(Gruppo(m, c.da), Gruppo(m, c.a));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->conflitto, c.conflitto);
  EXPECT_DOUBLE_EQ(p->sgombero, c.sgombero);
  EXPECT_DOUBLE_EQ(p->ingresso, c.ingresso);
  EXPECT_NEAR(p->esatto, c.esatto, 1e-9);
  EXPECT_EQ(p->interverde, c.interverde);
}

INSTANTIATE_TEST_SUITE_P(
    Passi, IncrocioAMano,
    ::testing::Values(
        // West through (y = −5.25 from x = −14.5) meets south through
        // (x = 5.25 from y = −14.5) at (5.25, −5.25): 19.75 m and 9.25 m.
        // 3 + (19.75 + 6) / 10 − 9.25 / 11.1 = 4.742 → 5 s.
        CasoCoppia{"diritti_incrociati", "2", "8", Conflitto::NonAmmesso, 19.75, 9.25,
                   3 + 25.75 / 10 - 9.25 / 11.1, 5},
        // West left: 19.75 m east to x = 5.25 (the north exit's middle),
        // then north; the east through (y = 5.25) is met 7 m up that leg:
        // 26.75 m, and 14.5 − 5.25 = 9.25 m for the entering through.
        // 3 + (26.75 + 6) / 7 − 9.25 / 11.1 = 6.845 → 7 s.
        CasoCoppia{"sinistra_permessa", "1", "5", Conflitto::Ammesso, 26.75, 9.25,
                   3 + 32.75 / 7 - 9.25 / 11.1, 7},
        // Clear of its own crosswalk's far edge, the set-back: 3 + 10 / 10 = 4 s.
        CasoCoppia{"diritto_sui_propri_pedoni", "2", "Pedoni ovest", Conflitto::NonAmmesso, 4, 0, 4,
                   4},
        // The whole path (25 m to the east edge) and the crosswalk there:
        // 3 + (29 + 6) / 10 = 6.5 → 7 s.
        CasoCoppia{"diritto_sui_pedoni_di_uscita", "2", "Pedoni est", Conflitto::NonAmmesso, 29, 0,
                   6.5, 7},
        // 21 m at 1.2 m/s against the south left's 19.75 + 12.25 = 32 m to
        // the west edge: 17.5 − 32 / 11.1 = 14.617 → 15 s.
        CasoCoppia{"pedoni_contro_svolta", "Pedoni ovest", "7", Conflitto::Ammesso, 21, 32,
                   17.5 - 32 / 11.1, 15}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(IncrocioAMano, UnaDistanzaForzataCambiaSoloLaSuaCoppia) {
  DatiRete r = IncrocioCalcolatoAMano();
  r.interverdi.forzature.push_back({"2", "8", "25", ""});
  const MatriceInterverdi m = *FasaStrevola(r).interverdi;
  const CoppiaInterverde* p = m.Coppia(Gruppo(m, "2"), Gruppo(m, "8"));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->sgomberoForzato);
  EXPECT_FALSE(p->ingressoForzato);
  EXPECT_DOUBLE_EQ(p->sgomberoCalcolato, 19.75);
  EXPECT_DOUBLE_EQ(p->sgombero, 25);
  // 3 + (25 + 6) / 10 − 9.25 / 11.1 = 5.267 → 6 s.
  EXPECT_EQ(p->interverde, 6);
  const CoppiaInterverde* inversa = m.Coppia(Gruppo(m, "8"), Gruppo(m, "2"));
  EXPECT_FALSE(inversa->sgomberoForzato);
}

// Each change of phase takes the largest intergreen of its pairs that may
// not run together, never less than the yellow.
TEST(IncrocioAMano, TransizioniDallaMatrice) {
  const MatriceInterverdi m = *FasaStrevola(IncrocioCalcolatoAMano()).interverdi;
  ASSERT_EQ(m.transizioni.size(), 2u);
  for (const Transizione& t : m.transizioni) {
    int32_t atteso = t.giallo;
    for (int i : t.finiscono)
      for (int j : t.iniziano)
        if (const CoppiaInterverde* p = m.Coppia(i, j); p && p->conflitto == Conflitto::NonAmmesso)
          atteso = std::max(atteso, p->interverde);
    EXPECT_EQ(t.interverde, atteso);
    EXPECT_EQ(t.tuttoRossoRichiesto, t.interverde - t.giallo);
    EXPECT_EQ(t.finiscono.size(), 8u) << "three lane groups on each of two arms, two crosswalks";
  }
  // Pedestrians ovest stop at the end of phase 2 and the west through
  // starts: 21 / 1.2 = 17.5 → 18 s, the largest of that change.
  const Transizione& t = m.transizioni[1];
  ASSERT_GE(t.coppia, 0);
  EXPECT_EQ(m.gruppi[static_cast<size_t>(m.coppie[static_cast<size_t>(t.coppia)].da)].nome.rfind(
                "Pedoni", 0),
            0u);
  EXPECT_EQ(t.interverde, 18);
}

TEST(IncrocioAMano, SenzaMatriceNienteDaCalcolare) {
  DatiRete r = IncrocioCalcolatoAMano();
  r.interverdi = DatiInterverdi{};
  EXPECT_FALSE(FasaStrevola(r).interverdi.has_value());
}

}  // namespace
}  // namespace strevola
