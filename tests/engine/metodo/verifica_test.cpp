#include "metodo/verifica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "resoconti/rapporto.h"
#include "reteprova.h"

namespace strevola {
namespace {

using prova::FaseProva;
using prova::GruppoProva;
using prova::NonValido;

const std::string& Problema = prova::CalcoloGammaCritici;
const std::string Intestazione = "Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS";

// Lane groups "2" (FS 1800, Q 400), "3" (FS 1500, Q 0), "5" (FS 1700, Q 700);
// phase 1 (2 and 3): green 40, yellow 4; phase 2 (5): green 36, yellow 4; cycle 90.
StatoFasatura StatoEsempio() {
  return prova::Stato(90, {{"2,3", 40, 4, 3, {2, 3}}, {"5", 36, 4, 3, {5}}},
                      {{.manovre = {2}, .FS = 1800, .Q = 400.0},
                       {.manovre = {3}, .FS = 1500, .Q = 0.0},
                       {.manovre = {5}, .FS = 1700, .Q = 700.0}});
}

// P 4, T 0.25, d3 "0"; the phase table is not read.
DatiRete ReteEsempio() { return DatiRete(); }

struct Esito {
  RisultatoVerifica verifica;
  TestoRisultati sezione;
  std::vector<std::string> messaggi;
};

Esito Verifica(const DatiRete& rete, const StatoFasatura& stato) {
  prova::Raccolta r;
  Esito e;
  e.verifica = VerificaStrevola(rete, stato, r.Segnala());
  e.sezione = SezioneVerifica(rete, stato, e.verifica);
  e.messaggi = r.messaggi;
  return e;
}

TestoRisultati SezioneAttesa(const std::vector<std::string>& righe, const std::string& medio,
                             const std::string& losMedio) {
  TestoRisultati t = {"", "-----VERIFICA INTERSEZIONE--------------------", "", Intestazione};
  t.insert(t.end(), righe.begin(), righe.end());
  t.push_back("");
  t.push_back("Ritardo.Medio\t" + medio + "\t[s]");
  t.push_back("LoS.Medio\t" + losMedio);
  return t;
}

TEST(VerificaStrevola, EsempioSvoltoRigaPerRiga) {
  const Esito e = Verifica(ReteEsempio(), StatoEsempio());
  const TestoRisultati atteso = {
      "",
      "-----VERIFICA INTERSEZIONE--------------------",
      "",
      "Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS",
      "2\t0.444\t800\t0.500\t17.86\t2.23\t0\t20.09\tC",
      "3\t0.444\t667\t0.000\t0.00\t0.00\t0\t0.00\t-",
      "5\t0.400\t680\t1.029\t27.00\t42.25\t0\t69.25\tE",
      "",
      "Ritardo.Medio\t51.375\t[s]",
      "LoS.Medio\tD",
  };
  EXPECT_EQ(e.sezione, atteso);
  EXPECT_TRUE(e.messaggi.empty());
  // The records hold the unrounded values behind the text.
  ASSERT_EQ(e.verifica.righe.size(), 3u);
  EXPECT_EQ(e.verifica.righe[0].RV, 40.0 / 90);
  EXPECT_EQ(e.verifica.righe[0].capacita, 800);
  EXPECT_EQ(e.verifica.righe[0].x, 0.5);
  EXPECT_EQ(e.verifica.righe[2].RV, 36.0 / 90);
  EXPECT_EQ(e.verifica.righe[1].d, 0.0);
  EXPECT_EQ(e.verifica.righe[1].LoS, "-");
  EXPECT_EQ(e.verifica.LoSMedio, "D");
}

// Green ratio 1 (cycle 44 = 40 + 4 - P with P 0) with x 0.5 makes d1 exactly 0,
// and T 1e300 makes d2 exactly 0, so d is the d3 text's value to the last bit.
void SoloD3(DatiRete& rete, StatoFasatura& s, const char* d3) {
  rete = DatiRete();
  rete.perditempo = "0";
  rete.periodoAnalisi = "1e300";
  rete.d3 = d3;
  s = prova::Stato(44, {{"2", 40, 4, 3, {2}}}, {{.manovre = {2}, .FS = 1000, .Q = 500.0}});
}

struct CasoSoglia {
  const char* nome;
  const char* d3;
  const char* d;
  const char* medio;
  const char* los;
};

void PrintTo(const CasoSoglia& c, std::ostream* os) { *os << c.nome; }

const CasoSoglia CasiSoglia[] = {
    {"dieci_da_A", "10", "10.00", "10.000", "A"},
    {"venti_da_B", "20", "20.00", "20.000", "B"},
    {"trentacinque_da_C", "35", "35.00", "35.000", "C"},
    {"cinquantacinque_da_D", "55", "55.00", "55.000", "D"},
    {"ottanta_da_E", "80", "80.00", "80.000", "E"},
    {"oltre_ottanta_da_F", "80.001", "80.00", "80.001", "F"},
    {"zero_da_trattino", "0", "0.00", "0.000", "-"},
    {"d3_negativo_da_A", "-3", "-3.00", "-3.000", "A"},
};

class LivelloDiServizioSoglie : public ::testing::TestWithParam<CasoSoglia> {};

TEST_P(LivelloDiServizioSoglie, IlConfineVaAllaLetteraMigliore) {
  const CasoSoglia& c = GetParam();
  DatiRete rete;
  StatoFasatura stato;
  SoloD3(rete, stato, c.d3);
  const Esito e = Verifica(rete, stato);
  const std::string riga =
      std::string("2\t1.000\t1000\t0.500\t0.00\t0.00\t") + c.d3 + "\t" + c.d + "\t" + c.los;
  EXPECT_EQ(e.sezione, SezioneAttesa({riga}, c.medio, c.los));
}

INSTANTIATE_TEST_SUITE_P(Ritardi, LivelloDiServizioSoglie, ::testing::ValuesIn(CasiSoglia),
                         [](const auto& info) { return std::string(info.param.nome); });

// One case: how the example network is changed, and the rows, mean delay,
// mean letter and number of messages that must result.
struct CasoVerifica {
  const char* nome;
  void (*prepara)(DatiRete&, StatoFasatura&);
  std::vector<std::string> righe;
  const char* medio;
  const char* losMedio;
  int messaggi;
};

void PrintTo(const CasoVerifica& c, std::ostream* os) { *os << c.nome; }

const std::string Riga2 = "2\t0.444\t800\t0.500\t17.86\t2.23\t0\t20.09\tC";
const std::string Riga3 = "3\t0.444\t667\t0.000\t0.00\t0.00\t0\t0.00\t-";
const std::string Riga5 = "5\t0.400\t680\t1.029\t27.00\t42.25\t0\t69.25\tE";

StatoFasatura UnGruppoDi1e2(const std::vector<FaseProva>& fasi) {
  return prova::Stato(90, fasi, {{.manovre = {1, 2}, .FS = 1800, .Q = 400.0}});
}

const CasoVerifica CasiVerifica[] = {
    {"nessuna_fase",
     [](DatiRete&, StatoFasatura& s) {
       s.fasi.clear();
       s.cicloReale = 0;
     },
     {"2\t0.000\t0\t0.000\t0.00\tNAN\t0\tNAN\tF", "3\t0.000\t0\t0.000\t0.00\t0.00\t0\t0.00\t-",
      "5\t0.000\t0\t0.000\t0.00\tNAN\t0\tNAN\tF"},
     "NAN",
     "F",
     0},
    {"ogni_flusso_nullo",
     [](DatiRete&, StatoFasatura& s) {
       for (GruppoCorsie& g : s.gruppi) g.Q = 0.0;
     },
     {"2\t0.444\t800\t0.000\t0.00\t0.00\t0\t0.00\t-", Riga3,
      "5\t0.400\t680\t0.000\t0.00\t0.00\t0\t0.00\t-"},
     "0.000",
     "-",
     0},
    {"T_nullo",
     [](DatiRete& r, StatoFasatura&) { r.periodoAnalisi = "0"; },
     {"2\t0.444\t800\t0.500\t17.86\tNAN\t0\tNAN\tF", Riga3,
      "5\t0.400\t680\t1.029\t27.00\tNAN\t0\tNAN\tF"},
     "NAN",
     "F",
     0},
    {"gruppo_in_due_fasi_prende_l_ultima",
     [](DatiRete&, StatoFasatura& s) {
       s = UnGruppoDi1e2({{"1", 40, 4, 3, {1}}, {"2", 36, 4, 3, {2}}});
     },
     {"1,2\t0.400\t720\t0.556\t20.83\t3.08\t0\t23.91\tC"},
     "23.906",
     "C",
     0},
    {"gruppo_marcato_due_volte_nella_stessa_fase",
     [](DatiRete&, StatoFasatura& s) {
       s = UnGruppoDi1e2({{"1,2", 40, 4, 3, {1, 2}}, {"", 36, 4, 3, {}}});
     },
     {"1,2\t0.444\t800\t0.500\t17.86\t2.23\t0\t20.09\tC"},
     "20.085",
     "C",
     0},
    {"capacita_a_meta_va_al_pari",
     [](DatiRete&, StatoFasatura& s) {
       s = prova::Stato(
           80, {{"2,3", 40, 4, 3, {2, 3}}},
           {{.manovre = {2}, .FS = 1201, .Q = 300.0}, {.manovre = {3}, .FS = 1203, .Q = 300.0}});
     },
     {"2\t0.500\t600\t0.500\t13.33\t2.96\t0\t16.29\tB",
      "3\t0.500\t602\t0.498\t13.32\t2.93\t0\t16.25\tB"},
     "16.273",
     "B",
     0},
    {"d3_5_si_aggiunge_a_d",
     [](DatiRete& r, StatoFasatura&) { r.d3 = "5"; },
     {"2\t0.444\t800\t0.500\t17.86\t2.23\t5\t25.09\tC",
      "3\t0.444\t667\t0.000\t0.00\t0.00\t5\t0.00\t-",
      "5\t0.400\t680\t1.029\t27.00\t42.25\t5\t74.25\tE"},
     "56.375",
     "E",
     0},
    {"flusso_negativo",
     [](DatiRete&, StatoFasatura& s) { s.gruppi[0].Q = -100.0; },
     {"2\t0.444\t800\t-0.125\t0.00\t0.00\t0\t0.00\t-", Riga3, Riga5},
     "80.797",
     "F",
     0},
    {"gruppo_con_flusso_in_nessuna_fase",
     [](DatiRete&, StatoFasatura& s) {
       s.fasi[1].manovre.clear();
       s.fasi[1].gruppi.clear();
     },
     {Riga2, Riga3, "5\t0.000\t0\t0.000\t45.00\tNAN\t0\tNAN\tF"},
     "NAN",
     "F",
     0},
    {"manovre_senza_gruppo_una_segnalazione_per_manovra",
     [](DatiRete&, StatoFasatura& s) {
       s.fasi[0].manovre = {1, 2, 3};
       s.fasi[1].manovre = {4, 5, 12};
     },
     {Riga2, Riga3, Riga5},
     "51.375",
     "D",
     3},
    // The phases come from the state: marks in the table change nothing.
    {"tabella_fasi_non_letta",
     [](DatiRete& r, StatoFasatura&) {
       for (int fase = 1; fase <= NumFasiMax; ++fase)
         prova::Marca(r, fase, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
     },
     {Riga2, Riga3, Riga5},
     "51.375",
     "D",
     0},
    {"d3_non_numerico_senza_flusso_passa_nelle_righe",
     [](DatiRete& r, StatoFasatura& s) {
       r.d3 = "2,5";
       for (GruppoCorsie& g : s.gruppi) g.Q = 0.0;
     },
     {"2\t0.444\t800\t0.000\t0.00\t0.00\t2,5\t0.00\t-",
      "3\t0.444\t667\t0.000\t0.00\t0.00\t2,5\t0.00\t-",
      "5\t0.400\t680\t0.000\t0.00\t0.00\t2,5\t0.00\t-"},
     "0.000",
     "-",
     0},
};

class VerificaCasi : public ::testing::TestWithParam<CasoVerifica> {};

TEST_P(VerificaCasi, SezioneESegnalazioni) {
  const CasoVerifica& c = GetParam();
  DatiRete rete = ReteEsempio();
  StatoFasatura stato = StatoEsempio();
  c.prepara(rete, stato);
  const Esito e = Verifica(rete, stato);
  EXPECT_EQ(e.sezione, SezioneAttesa(c.righe, c.medio, c.losMedio));
  EXPECT_EQ(e.verifica.righe.size(), stato.gruppi.size());
  EXPECT_EQ(e.messaggi, std::vector<std::string>(c.messaggi, Problema));
}

INSTANTIATE_TEST_SUITE_P(Casi, VerificaCasi, ::testing::ValuesIn(CasiVerifica),
                         [](const auto& info) { return std::string(info.param.nome); });

// A conversion case: how the example is changed, the error expected (empty:
// none) with its place, and the messages signalled before it.
struct CasoConversione {
  const char* nome = "";
  void (*prepara)(DatiRete&, StatoFasatura&) = nullptr;
  std::string errore = {};
  Luogo luogo = {};
  int messaggi = 0;
};

void PrintTo(const CasoConversione& c, std::ostream* os) { *os << c.nome; }

const Luogo LuogoP = prova::LuogoParametro(&DatiRete::perditempo);
const Luogo LuogoT = prova::LuogoParametro(&DatiRete::periodoAnalisi);
const Luogo LuogoD3 = prova::LuogoParametro(&DatiRete::d3);

const CasoConversione CasiConversione[] = {
    {.nome = "P_non_numerico",
     .prepara = [](DatiRete& r, StatoFasatura&) { r.perditempo = "4,0"; },
     .errore = NonValido("4,0"),
     .luogo = LuogoP},
    {.nome = "P_vuoto",
     .prepara = [](DatiRete& r, StatoFasatura&) { r.perditempo = ""; },
     .errore = NonValido(""),
     .luogo = LuogoP},
    {.nome = "P_dopo_una_manovra_senza_gruppo",
     .prepara =
         [](DatiRete& r, StatoFasatura& s) {
           r.perditempo = "abc";
           s.fasi[0].manovre = {1, 2, 3, 4};
         },
     .errore = NonValido("abc"),
     .luogo = LuogoP,
     .messaggi = 1},
    {.nome = "P_con_ciclo_nullo_non_letto",
     .prepara =
         [](DatiRete& r, StatoFasatura& s) {
           r.perditempo = "abc";
           s.cicloReale = 0;
         }},
    {.nome = "P_con_ciclo_negativo_non_letto",
     .prepara =
         [](DatiRete& r, StatoFasatura& s) {
           r.perditempo = "abc";
           s.cicloReale = -5;
         }},
    {.nome = "P_con_sole_manovre_senza_gruppo_non_letto",
     .prepara =
         [](DatiRete& r, StatoFasatura& s) {
           r.perditempo = "abc";
           s.fasi[0].manovre = {1};
           s.fasi[1].manovre = {4};
         },
     .messaggi = 2},
    {.nome = "T_non_numerico",
     .prepara = [](DatiRete& r, StatoFasatura&) { r.periodoAnalisi = "0,25"; },
     .errore = NonValido("0,25"),
     .luogo = LuogoT},
    {.nome = "T_non_numerico_senza_flusso_non_letto",
     .prepara =
         [](DatiRete& r, StatoFasatura& s) {
           r.periodoAnalisi = "0,25";
           s.gruppi[2].Q = -10.0;
           s.gruppi[0].Q = 0.0;
         }},
    {.nome = "d3_non_numerico",
     .prepara = [](DatiRete& r, StatoFasatura&) { r.d3 = "2,5"; },
     .errore = NonValido("2,5"),
     .luogo = LuogoD3},
    {.nome = "P_prima_di_T",
     .prepara =
         [](DatiRete& r, StatoFasatura&) {
           r.perditempo = "p";
           r.periodoAnalisi = "t";
         },
     .errore = NonValido("p"),
     .luogo = LuogoP},
    {.nome = "T_prima_di_d3",
     .prepara =
         [](DatiRete& r, StatoFasatura&) {
           r.periodoAnalisi = "t";
           r.d3 = "d";
         },
     .errore = NonValido("t"),
     .luogo = LuogoT},
};

class VerificaConversioni : public ::testing::TestWithParam<CasoConversione> {};

TEST_P(VerificaConversioni, FermaSoloDoveConverte) {
  const CasoConversione& c = GetParam();
  DatiRete rete = ReteEsempio();
  StatoFasatura stato = StatoEsempio();
  c.prepara(rete, stato);
  prova::Raccolta r;
  const prova::Errore e =
      prova::ErroreDiConversione([&] { VerificaStrevola(rete, stato, r.Segnala()); });
  EXPECT_EQ(e.messaggio, c.errore);
  EXPECT_EQ(e.luogo, c.luogo);
  EXPECT_EQ(r.messaggi, std::vector<std::string>(c.messaggi, Problema));
}

INSTANTIATE_TEST_SUITE_P(Parametri, VerificaConversioni, ::testing::ValuesIn(CasiConversione),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(LivelloDiServizio, SoglieComprese) {
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  const std::pair<double, std::string_view> casi[] = {
      {0.0, "-"}, {-0.0, "-"}, {-3, "A"}, {10, "A"},     {10.000001, "B"}, {20, "B"},
      {35, "C"},  {55, "D"},   {80, "E"}, {80.001, "F"}, {1e300, "F"},     {NaN, "F"}};
  for (const auto& [ritardo, lettera] : casi)
    EXPECT_EQ(LivelloDiServizio(ritardo), lettera) << ritardo;
}

}  // namespace
}  // namespace strevola
