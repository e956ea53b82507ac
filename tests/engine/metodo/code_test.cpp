#include "metodo/code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "metodo/comando.h"
#include "resoconti/controllo.h"
#include "resoconti/tabellacode.h"
#include "reteprova.h"

namespace strevola {
namespace {

// One lane group of manoeuvre 1 with the records a run would leave: its
// flow and saturation flow, the cycle, and the verification's green ratio
// and capacity, so the queue reads exactly these numbers.
struct Dati {
  double Q = 540;
  int32_t FS = 1800;
  double RV = 0.4;
  int32_t ciclo = 90;
  int32_t capacita = 720;
  std::string corsie = "1";
  MetodoCalcolo metodo = MetodoCalcolo::Strevola;
  std::string T = "0.25";
  std::string accumulo = "";
  std::string spaziatura = "7.5";
};

RisultatoCode Code(const Dati& d) {
  DatiRete rete = prova::ReteNeutra();
  prova::Cella(rete, 1, ColNumeroCorsie, d.corsie);
  rete.metodo = d.metodo;
  rete.periodoAnalisi = d.T;
  rete.accumulo[0] = d.accumulo;
  rete.spaziaturaCoda = d.spaziatura;
  StatoFasatura stato;
  GruppoCorsie g;
  g.manovre = {1};
  g.etichetta = "1";
  g.Q = d.Q;
  g.FS = d.FS;
  stato.gruppi = {g};
  stato.cicloReale = d.ciclo;
  RisultatoVerifica v;
  RigaVerifica r;
  r.RV = d.RV;
  r.capacita = d.capacita;
  r.x = d.capacita > 0 ? d.Q / d.capacita : 0.0;
  v.righe = {r};
  return CodeDiRitorno(rete, stato, v);
}

// A hand-worked case from the published equations of the Highway Capacity
// Manual 2000, chapter 16, Appendix G (back of queue), pretimed control,
// isolated arrivals, no initial queue. No worked example of the appendix
// could be reached, so each step is worked here:
//   v = 540 v/h, s = 1800 v/h, C = 90 s, g/C = 0.4 (g = 36 s), c = s g/C =
//   720 v/h, X = v/c = 0.75, T = 0.25 h, one lane.
//   PF2 = 1 (arrival type 3, isolated: Rp = 1 makes numerator and
//   denominator of PF2 equal); I = 1 (isolated intersection).
//   Q1 = PF2 (v C/3600)(1 − g/C)/(1 − min(1, X) g/C)
//      = (540 × 90/3600)(0.6)/(1 − 0.75 × 0.4) = 13.5 × 0.6/0.7 = 11.571
//   kB = 0.12 I (s g/3600)^0.7 (pretimed) = 0.12 × 18^0.7 = 0.12 × 7.563 = 0.9075
//   Q2 = 0.25 c T [(X − 1) + √((X − 1)² + 8 kB X/(c T) + 16 kB Qb/(c T)²)], Qb = 0
//      = 45 [−0.25 + √(0.0625 + 5.4452/180)] = 45 × 0.05455 = 2.455
//   Q  = Q1 + Q2 = 14.026
//   fB95 = p1 + p2 e^(−Q/p3) with the appendix's pretimed 95th-percentile
//   parameters p1 = 1.6, p2 = 1.0, p3 = 5: 1.6 + e^(−2.805) = 1.6605
//   Q95 = 1.6605 × 14.026 = 23.29; in metres at 7.5 m a vehicle: 174.68.
TEST(CodeHcm2000, CasoSvoltoAManoDallAppendiceG) {
  const CodaGruppo c = Code({}).gruppi.at(0);
  EXPECT_NEAR(c.Q1, 11.571, 0.1);
  EXPECT_NEAR(c.kB, 0.9075, 0.001);
  EXPECT_NEAR(c.Q2, 2.455, 0.1);
  EXPECT_NEAR(c.media, 14.026, 0.1);
  EXPECT_NEAR(c.percentili[0], 1.2060 * 14.026, 0.1);  // 70th: 1.2 + 0.1 e^(−Q/5)
  EXPECT_NEAR(c.Coda95(), 23.29, 0.1);
  EXPECT_NEAR(c.percentili[4], 1.7907 * 14.026, 0.1);  // 98th: 1.7 + 1.5 e^(−Q/5)
  EXPECT_NEAR(c.coda95m, 174.68, 0.75);
}

struct Caso {
  const char* nome;
  Dati dati;
  // Expected, per lane; NAN where the value does not exist.
  double corsie, flussoCorsia, x, Q1, Q2, Q95;
};

// Each row's figures come from the equations above worked on its numbers.
const Caso Casi[] = {
    {"x_ben_sotto_1", {.Q = 200}, 1, 200, 0.2778, 3.375, 0.3472, 7.7236},
    {"x_vicino_a_1", {.Q = 700}, 1, 700, 0.9722, 17.1818, 7.7485, 40.0589},
    {"x_oltre_1", {.Q = 900}, 1, 900, 1.25, 22.5, 26.3716, 78.1973},
    // The strevola method's saturation flow is the group's: one lane counted.
    {"due_corsie_strevola",
     {.Q = 1080, .FS = 3600, .capacita = 1440, .corsie = "2"},
     1,
     1080,
     0.75,
     23.1429,
     4.0572,
     43.6381},
    // hcm2000 counts the lead row's N: the same group split over two lanes.
    {"due_corsie_hcm2000",
     {.Q = 1080, .FS = 3600, .capacita = 1440, .corsie = "2", .metodo = MetodoCalcolo::Hcm2000},
     2,
     540,
     0.75,
     11.5714,
     2.4548,
     23.2905},
    {"flusso_zero", {.Q = 0}, 1, 0, 0, 0, 0, 0},
    // T = 0 gives c T = 0: Q2 is not a number, and neither is any queue.
    {"T_zero_NAN", {.T = "0"}, 1, 540, 0.75, 11.5714, NAN, NAN},
    {"senza_capacita", {.capacita = 0}, 1, 540, 0, NAN, NAN, NAN},
};

class CasiCode : public testing::TestWithParam<Caso> {};

void Vicino(double atteso, double ottenuto, const char* cosa) {
  if (std::isnan(atteso))
    EXPECT_TRUE(std::isnan(ottenuto)) << cosa << " = " << ottenuto;
  else
    EXPECT_NEAR(ottenuto, atteso, 1e-3) << cosa;
}

TEST_P(CasiCode, ValoriPerCorsia) {
  const Caso& k = GetParam();
  const CodaGruppo c = Code(k.dati).gruppi.at(0);
  Vicino(k.corsie, c.corsie, "corsie");
  Vicino(k.flussoCorsia, c.flussoCorsia, "flusso per corsia");
  Vicino(k.x, c.x, "x");
  Vicino(k.Q1, c.Q1, "Q1");
  Vicino(k.Q2, c.Q2, "Q2");
  Vicino(k.Q95, c.Coda95(), "Q95");
  Vicino(std::isnan(k.Q95) ? NAN : k.Q95 * 7.5, c.coda95m, "Q95 in metri");
}

INSTANTIATE_TEST_SUITE_P(Casi, CasiCode, testing::ValuesIn(Casi),
                         [](const auto& info) { return std::string(info.param.nome); });

// A value that does not exist leaves its CSV field empty, and the row is
// still written whole.
TEST(CodeCsv, UnValoreCheNonEsisteRestaVuoto) {
  EsitoComando e;
  GruppoCorsie g;
  g.etichetta = "2,3";
  e.stato.gruppi = {g};
  CodaGruppo c;
  c.corsie = 1;
  c.flussoCorsia = 540;
  c.Q1 = 11.571428;
  e.code.gruppi = {c};
  EXPECT_EQ(CodeInCsv(e),
            "gruppo,corsie,flusso_corsia,capacita_corsia,x,q1,q2,coda_media,coda_70,coda_85,"
            "coda_90,coda_95,coda_98,coda_95_m,accumulo_m,rapporto_accumulo\n"
            "\"2,3\",1.000,540.000,,,11.571,,,,,,,,,,\n");
}

// The storage: the smallest given among the group's manoeuvres; empty, 0,
// negative and words are not given; the spacing falls back to its default.
TEST(CodeHcm2000, AccumuloPiuCortoFraQuelliDati) {
  DatiRete rete = prova::ReteNeutra();
  rete.accumulo = {"abc", "80", "60", "0", "-5", "", "", "", "", "", "", ""};
  rete.spaziaturaCoda = "zero";
  StatoFasatura stato;
  GruppoCorsie g;
  g.manovre = {1, 2, 3};
  g.Q = 540;
  g.FS = 1800;
  stato.gruppi = {g};
  stato.cicloReale = 90;
  RisultatoVerifica v;
  v.righe = {RigaVerifica{.RV = 0.4, .capacita = 720, .x = 0.75}};
  const RisultatoCode code = CodeDiRitorno(rete, stato, v);
  EXPECT_EQ(code.spaziatura, 7.5);
  const CodaGruppo& c = code.gruppi.at(0);
  EXPECT_EQ(c.accumulo, 60);
  EXPECT_EQ(c.manovraAccumulo, 3);
  EXPECT_NEAR(c.rapporto, c.coda95m / 60, 1e-12);
  EXPECT_TRUE(c.Supera());
  EXPECT_TRUE(code.ConAccumulo());
  EXPECT_NEAR(code.RapportoMassimo(), c.rapporto, 1e-12);
}

// ---- The whole run and the data check --------------------------------------

DatiRete ReteConFlussi() {
  DatiRete r = prova::ReteNeutra();
  r.RiempiColonna(ColFlusso, "300");
  r.CaricaEsempioFasi(EsempioFasi::ManovreUnite);
  return r;
}

struct CasoC15 {
  const char* nome;
  std::string accumulo;  // manoeuvre 2's storage
  bool rilievo;
};

class RilievoC15 : public testing::TestWithParam<CasoC15> {};

TEST_P(RilievoC15, SoloQuandoLaCodaSuperaLAccumulo) {
  DatiRete r = ReteConFlussi();
  r.accumulo[1] = GetParam().accumulo;
  const EsitoComando e = FasaStrevola(r);
  ASSERT_TRUE(e.Completo());
  const int gruppo = e.stato.gruppoDellaManovra[2];
  ASSERT_GE(gruppo, 0);
  const CodaGruppo& c = e.code.gruppi.at(static_cast<size_t>(gruppo));
  ASSERT_GT(c.coda95m, 5.0);
  int trovati = 0;
  for (const Rilievo& k : ControlloDati(r, e))
    if (k.codice == "C15") {
      ++trovati;
      EXPECT_EQ(k.dove, "gruppo 2");
      EXPECT_EQ(k.luogo, Luogo::CellaDati(2, ColAccumulo));
      EXPECT_NE(k.testo.find("manovra 2 (" + Formatta(c.accumulo, 1) + " m)"), std::string::npos)
          << k.testo;
      EXPECT_NE(k.testo.find(Formatta(c.coda95m, 1) + " m"), std::string::npos) << k.testo;
    }
  EXPECT_EQ(trovati, GetParam().rilievo ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Casi, RilievoC15,
                         testing::Values(CasoC15{"accumulo_corto", "5", true},
                                         CasoC15{"accumulo_lungo", "1000", false},
                                         CasoC15{"accumulo_non_dato", "", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A network without storage runs as before: the queues are there, the
// results text does not mention them.
TEST(CodeHcm2000, IlTestoDeiRisultatiNonCambia) {
  DatiRete r = ReteConFlussi();
  const EsitoComando senza = FasaStrevola(r);
  r.accumulo.fill("20");
  r.spaziaturaCoda = "6";
  const EsitoComando con = FasaStrevola(r);
  EXPECT_EQ(senza.testo, con.testo);
  EXPECT_EQ(con.code.gruppi.size(), con.stato.gruppi.size());
  EXPECT_FALSE(senza.code.ConAccumulo());
  EXPECT_TRUE(con.code.ConAccumulo());
}

}  // namespace
}  // namespace strevola
