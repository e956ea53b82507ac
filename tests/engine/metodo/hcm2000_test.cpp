// The hcm2000 method through the command: lanes in the saturation flow with
// the default lane utilisation, each phase's own minimum green, the results
// text's last line, and the strevola method left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "metodo/comando.h"
#include "metodo/gruppicorsie.h"
#include "metodo/progressione.h"
#include "metodo/saturazione.h"
#include "metodo/tempi.h"
#include "metodo/verifica.h"
#include "reteprova.h"

namespace strevola {
namespace {

using C = ConfigurazioneCorsie;

// West alone, neutral rows, manoeuvre 2 at 500 v/h; one phase for each manoeuvre.
DatiRete Ovest500(const char* N, MetodoCalcolo metodo) {
  DatiRete rete = prova::SoloOvest(C::Corsie3);
  rete.metodo = metodo;
  prova::Cella(rete, 1, ColFlusso, "100");
  prova::Cella(rete, 2, ColFlusso, "500");
  prova::Cella(rete, 3, ColFlusso, "100");
  for (int m = 1; m <= 3; ++m) prova::Cella(rete, m, ColNumeroCorsie, N);
  prova::Marca(rete, 1, {1});
  prova::Marca(rete, 2, {2});
  prova::Marca(rete, 3, {3});
  return rete;
}

TEST(Hcm2000Corsie, ConFattoriUgualiDueCorsieDoppianoFlussoDiSaturazioneECapacita) {
  std::vector<GruppoCorsie> gruppi[2];
  for (int n = 0; n < 2; ++n) {
    StatoFasatura stato;
    FormaGruppiCorsie(Ovest500(n == 0 ? "1" : "2", MetodoCalcolo::Hcm2000), stato);
    LimitaFattori(stato.gruppi);
    gruppi[n] = stato.gruppi;
  }
  // The same nine factors for both, so that only N differs.
  gruppi[1][1].fattori = gruppi[0][1].fattori;
  DatiRete hcm = Ovest500("1", MetodoCalcolo::Hcm2000);
  CalcolaFlussiSaturazione(hcm, gruppi[0]);
  CalcolaFlussiSaturazione(hcm, gruppi[1]);
  EXPECT_EQ(gruppi[0][1].FS, 1900);
  EXPECT_EQ(gruppi[1][1].FS, 3800);

  // The same timing for both: capacity = FS × RV doubles too.
  const auto capacita = [&](int32_t FS) {
    // RV = 40 / 95, so that 1900 × RV is whole and rounding keeps the ratio.
    const StatoFasatura s =
        prova::Stato(95, {{"2", 40, 4, 3, {2}}, {"", 41, 4, 3}}, {{{2}, FS, 500.0, 0.0}});
    return VerificaStrevola(hcm, s, {}).righe[0].capacita;
  };
  EXPECT_EQ(capacita(gruppi[0][1].FS) * 2, capacita(gruppi[1][1].FS));
}

struct CasoCorsie {
  const char* nome;
  const char* N;
  size_t gruppo;  // 0 left alone, 1 through alone, 2 right alone
  double Fu;
  int32_t FS;
};

void PrintTo(const CasoCorsie& c, std::ostream* os) { *os << c.nome; }

class Hcm2000UtilizzoCorsie : public ::testing::TestWithParam<CasoCorsie> {};

TEST_P(Hcm2000UtilizzoCorsie, FuPredefinitoEFlussoPerNCorsie) {
  const CasoCorsie& c = GetParam();
  const EsitoComando e = FasaStrevola(Ovest500(c.N, MetodoCalcolo::Hcm2000));
  ASSERT_TRUE(e.Completo()) << e.errore;
  const GruppoCorsie& g = e.stato.gruppi[c.gruppo];
  EXPECT_EQ(g.fattori.Fu, c.Fu);
  EXPECT_EQ(g.FS, c.FS);
}

// HCM 2000 Exhibit 10-23: through or shared 1.000 / 0.952 / 0.908, exclusive
// left 1.000 / 0.971, exclusive right 1.000 / 0.885; FS = 1900 × N × factors.
INSTANTIATE_TEST_SUITE_P(
    Hcm2000, Hcm2000UtilizzoCorsie,
    ::testing::Values(CasoCorsie{"diritto_1_corsia", "1", 1, 1.0, 1900},
                      CasoCorsie{"diritto_2_corsie", "2", 1, 0.952, 3618},         // 3617.6
                      CasoCorsie{"diritto_3_corsie", "3", 1, 0.908, 5176},         // 5175.6
                      CasoCorsie{"diritto_5_corsie_come_3", "5", 1, 0.908, 8626},  // 8626
                      CasoCorsie{"diritto_1_5_corsie_tabella_a_2", "1.5", 1, 0.952, 2713},
                      CasoCorsie{"sinistra_2_corsie", "2", 0, 0.971, 3505},  // × Fs 0.95
                      CasoCorsie{"destra_2_corsie", "2", 2, 0.885, 2859},    // × Fd 0.85
                      CasoCorsie{"vuota_letta_1", "", 1, 1.0, 1900}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Hcm2000Corsie, NelMetodoStrevolaLeCorsieNonCambianoNulla) {
  const EsitoComando uno = FasaStrevola(Ovest500("1", MetodoCalcolo::Strevola));
  const EsitoComando due = FasaStrevola(Ovest500("2", MetodoCalcolo::Strevola));
  ASSERT_TRUE(uno.Completo());
  EXPECT_EQ(uno.stato.gruppi[1].FS, due.stato.gruppi[1].FS);
  EXPECT_EQ(uno.stato.cicloReale, due.stato.cicloReale);
  EXPECT_EQ(uno.verifica.ritardoMedio, due.verifica.ritardoMedio);

  const EsitoComando hcm = FasaStrevola(Ovest500("2", MetodoCalcolo::Hcm2000));
  ASSERT_TRUE(hcm.Completo());
  EXPECT_LT(hcm.stato.cicloReale, due.stato.cicloReale);
}

TEST(Hcm2000Rapporto, UltimaRigaIlMetodoSoloInHcm2000) {
  const EsitoComando strevola = FasaStrevola(Ovest500("1", MetodoCalcolo::Strevola));
  const EsitoComando hcm = FasaStrevola(Ovest500("1", MetodoCalcolo::Hcm2000));
  ASSERT_TRUE(hcm.Completo());
  EXPECT_EQ(hcm.testo.back(), "Metodo\tHCM 2000 cap. 16");
  EXPECT_EQ(hcm.testo[hcm.testo.size() - 2].rfind("LoS.Medio\t", 0), 0u);
  EXPECT_EQ(strevola.testo.back().rfind("LoS.Medio\t", 0), 0u);
  // One line more, and the lines before it as the strevola method writes
  // them for a network where the two agree (one lane each).
  EXPECT_EQ(hcm.testo.size(), strevola.testo.size() + 1);
}

// ---- Each phase's own minimum green --------------------------------------------

struct CasoMinimi {
  const char* nome;
  MetodoCalcolo metodo;
  std::vector<std::string> minimi;  // V Min fase 1, 2
  std::vector<int32_t> aggiunte;
  int32_t aggiuntaVerde;
  std::vector<int32_t> VEgarantito;
  int32_t cicloReale;
  std::string errore = "";
};

void PrintTo(const CasoMinimi& c, std::ostream* os) { *os << c.nome; }

class MinimiDiFase : public ::testing::TestWithParam<CasoMinimi> {};

// Critical ratios 0.4 and 0.05, Xc 0.85, P 4, TR 3, Y 4, V Min 7: VE 14 and 2.
TEST_P(MinimiDiFase, SoloLaFaseSottoIlSuoMinimoCresce) {
  const CasoMinimi& c = GetParam();
  DatiRete rete;
  rete.metodo = c.metodo;
  for (size_t k = 0; k < c.minimi.size(); ++k) rete.verdeMinimoFase[k] = c.minimi[k];
  StatoFasatura s;
  for (double g : {0.4, 0.05}) {
    Fase f;
    f.gammaCritico = g;
    s.fasi.push_back(f);
  }
  const prova::Errore errore = prova::ErroreDiConversione([&] {
    const ValoriCiclo v = CalcolaCiclo(rete, s, nullptr);
    EXPECT_EQ(prova::Campo(s.fasi, &Fase::VE), (std::vector<int32_t>{14, 2}));
    EXPECT_EQ(v.aggiuntaVerde, c.aggiuntaVerde);
  });
  EXPECT_EQ(errore.messaggio, c.errore);
  if (!c.errore.empty()) return;
  if (c.metodo == MetodoCalcolo::Hcm2000) {
    EXPECT_EQ(prova::Campo(s.fasi, &Fase::aggiunta), c.aggiunte);
  }
  EXPECT_EQ(prova::Campo(s.fasi, &Fase::VEgarantito), c.VEgarantito);
  EXPECT_EQ(s.cicloReale, c.cicloReale);
}

constexpr MetodoCalcolo H = MetodoCalcolo::Hcm2000;

INSTANTIATE_TEST_SUITE_P(
    Hcm2000, MinimiDiFase,
    ::testing::Values(
        CasoMinimi{"strevola_la_stessa_aggiunta_a_ogni_fase",
                   MetodoCalcolo::Strevola,
                   {"", "20"},
                   {},
                   5,
                   {19, 7},
                   40},
        CasoMinimi{
            "solo_la_seconda_fase_fino_al_suo_minimo", H, {"", "20"}, {0, 18}, 18, {14, 20}, 48},
        CasoMinimi{"senza_minimi_di_fase_V_Min", H, {"", ""}, {0, 5}, 5, {14, 7}, 35},
        CasoMinimi{"zero_vale_V_Min", H, {"0", "0"}, {0, 5}, 5, {14, 7}, 35},
        CasoMinimi{"minimi_sotto_il_VE_nessuna_aggiunta", H, {"10", "1"}, {0, 0}, 0, {14, 2}, 30},
        CasoMinimi{"ogni_fase_sotto_il_suo_minimo", H, {"20", "9"}, {6, 7}, 13, {20, 9}, 43},
        CasoMinimi{"aggiunta_arrotondata_al_pari", H, {"", "6.5"}, {0, 4}, 4, {14, 6}, 34},
        CasoMinimi{"testo_non_numero", H, {"abc", ""}, {}, 0, {}, 0, prova::NonValido("abc")}),
    [](const auto& info) { return std::string(info.param.nome); });

// The factors the chapter bounds its own way, against the strevola method's,
// on west's through group (manoeuvre 2, 500 v/h) of Ovest500.
struct CasoFattoreCapitolo {
  const char* nome;
  C config;
  std::vector<std::pair<int, std::string>> celle;  // column of manoeuvre 2 (and 3 for flows)
  double Fattori::*fattore;
  double hcm, strevola;
};

void PrintTo(const CasoFattoreCapitolo& c, std::ostream* os) { *os << c.nome; }

class Hcm2000FattoriDelCapitolo : public ::testing::TestWithParam<CasoFattoreCapitolo> {};

TEST_P(Hcm2000FattoriDelCapitolo, ComeLExhibit16_7) {
  const CasoFattoreCapitolo& c = GetParam();
  for (MetodoCalcolo metodo : {MetodoCalcolo::Hcm2000, MetodoCalcolo::Strevola}) {
    DatiRete rete = Ovest500("1", metodo);
    rete.corsieOvest = c.config;
    for (const auto& [colonna, testo] : c.celle) prova::Cella(rete, 2, colonna, testo);
    const EsitoComando e = FasaStrevola(rete);
    ASSERT_TRUE(e.Completo()) << e.errore;
    const int gruppo = e.stato.gruppoDellaManovra[2];
    ASSERT_GE(gruppo, 0);
    const double atteso = metodo == MetodoCalcolo::Hcm2000 ? c.hcm : c.strevola;
    EXPECT_NEAR(e.stato.gruppi[static_cast<size_t>(gruppo)].fattori.*c.fattore, atteso, 5e-7)
        << ParolaMetodo(metodo);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hcm2000, Hcm2000FattoriDelCapitolo,
    ::testing::Values(
        CasoFattoreCapitolo{"corsia_di_3_9_m", C::Corsie3, {{ColLarghezza, "3.9"}}, &Fattori::Fb,
                            1 + 0.3 / 9, 1.0},
        CasoFattoreCapitolo{"discesa_del_6_per_cento", C::Corsie3, {{ColPendenza, "-6"}},
                            &Fattori::Fi, 1.03, 1.0},
        CasoFattoreCapitolo{"salita_resta_sotto_1", C::Corsie3, {{ColPendenza, "4"}},
                            &Fattori::Fi, 0.98, 0.98},
        // N = 2 so that Fp stays above its 0.05 bound: (2 − 0.1 − 18 × Nm / 3600) / 2.
        CasoFattoreCapitolo{"200_manovre_di_parcheggio_contano_180",
                            C::Corsie3,
                            {{ColParcheggi, "200"}, {ColNumeroCorsie, "2"}},
                            &Fattori::Fp,
                            (2 - 0.1 - 0.9) / 2,
                            (2 - 0.1 - 1.0) / 2},
        CasoFattoreCapitolo{"manovre_negative_contano_0",
                            C::Corsie3,
                            {{ColParcheggi, "-20"}, {ColNumeroCorsie, "2"}},
                            &Fattori::Fp,
                            (2 - 0.1) / 2,
                            1.0},
        // Single-lane approach: the group 1,2,3 holds 100 + 500 + 100, P_R = 1/7.
        CasoFattoreCapitolo{"destra_condivisa_in_una_corsia_sola", C::Corsia1, {}, &Fattori::Fd,
                            1 - 0.135 / 7, 1 - 0.15 / 7},
        CasoFattoreCapitolo{"destra_condivisa_in_due_corsie", C::Corsie2B, {}, &Fattori::Fd,
                            1 - 0.15 * 100 / 600, 1 - 0.15 * 100 / 600}),
    [](const auto& info) { return std::string(info.param.nome); });

// Arrival types and initial queues belong to the hcm2000 method: a strevola
// network that carries them gives today's text, byte for byte.
TEST(Hcm2000ArriviECodaIniziale, IlMetodoStrevolaNonLiLegge) {
  DatiRete rete = Ovest500("1", MetodoCalcolo::Strevola);
  const EsitoComando senza = FasaStrevola(rete);
  rete.tipoArrivo = {"1", "5", "6", "2"};
  rete.codaIniziale[1] = "10";
  const EsitoComando con = FasaStrevola(rete);
  ASSERT_TRUE(con.Completo());
  EXPECT_EQ(con.testo, senza.testo);
  EXPECT_EQ(con.code.gruppi[1].Q1, senza.code.gruppi[1].Q1);
  EXPECT_EQ(con.code.gruppi[1].Q2, senza.code.gruppi[1].Q2);
}

// In hcm2000 a platoon arriving on green shortens d1 and the uniform queue;
// one arriving on red lengthens them; the timing stays.
TEST(Hcm2000ArriviECodaIniziale, IlTipoDiArrivoCambiaD1ELaCodaNonITempi) {
  std::array<EsitoComando, 3> e;
  const std::array<const char*, 3> tipi = {"1", "3", "5"};
  for (size_t i = 0; i < tipi.size(); ++i) {
    DatiRete rete = Ovest500("1", MetodoCalcolo::Hcm2000);
    rete.xc = "0.7";  // below saturation, where platoons shorten or lengthen the queue
    rete.tipoArrivo[0] = tipi[i];
    e[i] = FasaStrevola(rete);
    ASSERT_TRUE(e[i].Completo());
  }
  EXPECT_EQ(e[0].stato.cicloReale, e[1].stato.cicloReale);
  EXPECT_EQ(e[2].stato.cicloReale, e[1].stato.cicloReale);
  const RigaVerifica &r1 = e[0].verifica.righe[1], &r3 = e[1].verifica.righe[1],
                     &r5 = e[2].verifica.righe[1];
  EXPECT_EQ(r3.PF, 1.0);
  EXPECT_EQ(r3.d1, r3.du);
  EXPECT_NEAR(r1.d1, r1.du * FattoreDiProgressione(1, r1.RV), 1e-12);
  EXPECT_GT(r1.d1, r3.d1);
  EXPECT_LT(r5.d1, r3.d1);
  EXPECT_GT(e[0].code.gruppi[1].Q1, e[1].code.gruppi[1].Q1);
  EXPECT_LT(e[2].code.gruppi[1].Q1, e[1].code.gruppi[1].Q1);
  EXPECT_EQ(e[0].verifica.righe[1].d2, r3.d2);
}

// With a CodaIniziale line the d3 parameter gives way to each group's own.
TEST(Hcm2000ArriviECodaIniziale, LaCodaInizialeSostituisceIlParametroD3) {
  DatiRete rete = Ovest500("1", MetodoCalcolo::Hcm2000);
  rete.xc = "0.7";  // the queue clears within T: d1 between ds and du
  rete.d3 = "2";
  const EsitoComando senza = FasaStrevola(rete);
  ASSERT_TRUE(senza.Completo());
  EXPECT_EQ(senza.verifica.righe[1].d3, 2.0);
  rete.codaIniziale[1] = "10";
  const EsitoComando con = FasaStrevola(rete);
  ASSERT_TRUE(con.Completo());
  const RigaVerifica& r = con.verifica.righe[1];
  EXPECT_EQ(r.Qb, 10.0);
  EXPECT_GT(r.d3, 0.0);
  EXPECT_GT(r.d1, r.du);
  EXPECT_EQ(con.verifica.righe[0].d3, 0.0);
  EXPECT_GT(con.code.gruppi[1].Q2, senza.code.gruppi[1].Q2);
  // The results text prints each group's d3.
  EXPECT_NE(std::find(con.testo.begin(), con.testo.end(),
                      "2\t" + Formatta(r.RV, 3) + "\t" + std::to_string(r.capacita) + "\t" +
                          Formatta(r.x, 3) + "\t" + Formatta(r.d1, 2) + "\t" + Formatta(r.d2, 2) +
                          "\t" + Formatta(r.d3, 2) + "\t" + Formatta(r.d, 2) + "\t" +
                          std::string(r.LoS)),
            con.testo.end());
}

}  // namespace
}  // namespace strevola
