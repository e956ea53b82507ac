#include "verifica.h"

#include <gtest/gtest.h>

#include "numeri.h"

namespace strevola {
namespace {

const std::string Problema = "PROBLEMA : Calcolo Gamma.critici";
const std::string Intestazione = "Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS";

// Phase 1: green 40, yellow 4; phase 2: green 36, yellow 4; cycle 90.
// Lane groups "2" (FS 1800, Q 400), "3" (FS 1500, Q 0), "5" (FS 1700, Q 700).
StatoFasatura StatoEsempio() {
  StatoFasatura s;
  s.Manovre = {"2", "3", "5"};
  s.FS = {1800, 1500, 1700};
  s.Q = {400.0, 0.0, 700.0};
  s.Fasi = 2;
  s.Verde = {40, 36};
  s.Giallo = {4, 4};
  s.Rosso = {3, 3};
  s.Ciclo_reale = 90;
  return s;
}

void Marca(DatiRete& rete, int fase, int manovra, const char* testo = "X") {
  rete.tabellaFasi[fase - 1][manovra] = testo;
}

// 2 and 3 in phase 1, 5 in phase 2; P 4, T 0.25, d3 "0".
DatiRete ReteEsempio() {
  DatiRete rete;
  Marca(rete, 1, 2);
  Marca(rete, 1, 3);
  Marca(rete, 2, 5);
  rete.perditempo = "4";
  rete.periodoAnalisi = "0.25";
  rete.d3 = "0";
  return rete;
}

struct Esito {
  TestoRisultati risultati;
  std::vector<std::string> messaggi;
};

Esito Verifica(const DatiRete& rete, const StatoFasatura& stato, TestoRisultati risultati) {
  Esito e{std::move(risultati), {}};
  VerificaStrevola(rete, stato, e.risultati,
                   [&](const std::string& m) { e.messaggi.push_back(m); });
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

TEST(VerificaStrevola, EsempioSvoltoAccodaLaSezioneRigaPerRiga) {
  const Esito e = Verifica(ReteEsempio(), StatoEsempio(), {"rapporto di fasatura", "ultima riga"});
  const TestoRisultati atteso = {
      "rapporto di fasatura",
      "ultima riga",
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
  EXPECT_EQ(e.risultati, atteso);
  EXPECT_EQ(e.risultati.size(), 2u + 3u + 7u);
  EXPECT_TRUE(e.messaggi.empty());
}

// Green ratio 1 (cycle 44 = 40 + 4 - P with P 0) with x 0.5 makes d1 exactly 0,
// and T 1e300 makes d2 exactly 0, so d is the d3 text's value to the last bit.
void SoloD3(DatiRete& rete, StatoFasatura& s, const char* d3) {
  rete = DatiRete();
  Marca(rete, 1, 2);
  rete.perditempo = "0";
  rete.periodoAnalisi = "1e300";
  rete.d3 = d3;
  s = StatoFasatura();
  s.Manovre = {"2"};
  s.FS = {1000};
  s.Q = {500.0};
  s.Fasi = 1;
  s.Verde = {40};
  s.Giallo = {4};
  s.Rosso = {3};
  s.Ciclo_reale = 44;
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
  const Esito e = Verifica(rete, stato, {});
  const std::string riga =
      std::string("2\t1.000\t1000\t0.500\t0.00\t0.00\t") + c.d3 + "\t" + c.d + "\t" + c.los;
  EXPECT_EQ(e.risultati, SezioneAttesa({riga}, c.medio, c.los));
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

const CasoVerifica CasiVerifica[] = {
    {"nessuna_fase_marcata",
     [](DatiRete& r, StatoFasatura& s) {
       r = DatiRete();
       s.Fasi = 0;
       s.Verde = s.Giallo = s.Rosso = {};
       s.Ciclo_reale = 0;
     },
     {"2\t0.000\t0\t0.000\t0.00\tNAN\t0\tNAN\tF", "3\t0.000\t0\t0.000\t0.00\t0.00\t0\t0.00\t-",
      "5\t0.000\t0\t0.000\t0.00\tNAN\t0\tNAN\tF"},
     "NAN",
     "F",
     0},
    {"ogni_flusso_nullo",
     [](DatiRete&, StatoFasatura& s) {
       s.Q = {0.0, 0.0, 0.0};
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
     [](DatiRete& r, StatoFasatura& s) {
       r = DatiRete();
       Marca(r, 1, 1);
       Marca(r, 2, 2);
       s.Manovre = {"1,2"};
       s.FS = {1800};
       s.Q = {400.0};
     },
     {"1,2\t0.400\t720\t0.556\t20.83\t3.08\t0\t23.91\tC"},
     "23.906",
     "C",
     0},
    {"gruppo_marcato_due_volte_nella_stessa_fase",
     [](DatiRete& r, StatoFasatura& s) {
       r = DatiRete();
       Marca(r, 1, 1);
       Marca(r, 1, 2);
       s.Manovre = {"1,2"};
       s.FS = {1800};
       s.Q = {400.0};
     },
     {"1,2\t0.444\t800\t0.500\t17.86\t2.23\t0\t20.09\tC"},
     "20.085",
     "C",
     0},
    {"capacita_a_meta_va_al_pari",
     [](DatiRete& r, StatoFasatura& s) {
       r = DatiRete();
       Marca(r, 1, 2);
       Marca(r, 1, 3);
       s = StatoFasatura();
       s.Manovre = {"2", "3"};
       s.FS = {1201, 1203};
       s.Q = {300.0, 300.0};
       s.Fasi = 1;
       s.Verde = {40};
       s.Giallo = {4};
       s.Rosso = {3};
       s.Ciclo_reale = 80;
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
     [](DatiRete&, StatoFasatura& s) { s.Q[0] = -100.0; },
     {"2\t0.444\t800\t-0.125\t0.00\t0.00\t0\t0.00\t-", Riga3, Riga5},
     "80.797",
     "F",
     0},
    {"gruppo_con_flusso_mai_marcato",
     [](DatiRete& r, StatoFasatura&) { r.tabellaFasi[1][5].clear(); },
     {Riga2, Riga3, "5\t0.000\t0\t0.000\t45.00\tNAN\t0\tNAN\tF"},
     "NAN",
     "F",
     0},
    {"manovre_senza_gruppo_una_segnalazione_per_cella",
     [](DatiRete& r, StatoFasatura&) {
       Marca(r, 1, 1);
       Marca(r, 2, 4);
       Marca(r, 2, 12);
     },
     {Riga2, Riga3, Riga5},
     "51.375",
     "D",
     3},
    {"qualunque_testo_marca",
     [](DatiRete& r, StatoFasatura&) {
       Marca(r, 1, 2, " ");
       Marca(r, 1, 3, "1");
       Marca(r, 2, 5, "x");
     },
     {Riga2, Riga3, Riga5},
     "51.375",
     "D",
     0},
    {"d3_non_numerico_senza_flusso_passa_nelle_righe",
     [](DatiRete& r, StatoFasatura& s) {
       r.d3 = "2,5";
       s.Q = {0.0, 0.0, 0.0};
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
  const Esito e = Verifica(rete, stato, {});
  EXPECT_EQ(e.risultati, SezioneAttesa(c.righe, c.medio, c.losMedio));
  EXPECT_EQ(e.risultati.size(), stato.Manovre.size() + 7);
  EXPECT_EQ(e.messaggi, std::vector<std::string>(c.messaggi, Problema));
}

INSTANTIATE_TEST_SUITE_P(Casi, VerificaCasi, ::testing::ValuesIn(CasiVerifica),
                         [](const auto& info) { return std::string(info.param.nome); });

// A conversion case: how the example network is changed, the error expected
// (empty: none, and the section is appended) and the messages seen before it.
struct CasoConversione {
  const char* nome;
  void (*prepara)(DatiRete&, StatoFasatura&);
  const char* errore;
  int messaggi;
};

void PrintTo(const CasoConversione& c, std::ostream* os) { *os << c.nome; }

const CasoConversione CasiConversione[] = {
    {"P_non_numerico", [](DatiRete& r, StatoFasatura&) { r.perditempo = "4,0"; },
     "'4,0' is not a valid floating point value", 0},
    {"P_vuoto", [](DatiRete& r, StatoFasatura&) { r.perditempo = ""; },
     "'' is not a valid floating point value", 0},
    {"P_dopo_una_cella_senza_gruppo",
     [](DatiRete& r, StatoFasatura&) {
       r.perditempo = "abc";
       Marca(r, 1, 1);
       Marca(r, 1, 4);
     },
     "'abc' is not a valid floating point value", 1},
    {"P_con_ciclo_nullo_non_letto",
     [](DatiRete& r, StatoFasatura& s) {
       r.perditempo = "abc";
       s.Ciclo_reale = 0;
     },
     "", 0},
    {"P_con_ciclo_negativo_non_letto",
     [](DatiRete& r, StatoFasatura& s) {
       r.perditempo = "abc";
       s.Ciclo_reale = -5;
     },
     "", 0},
    {"P_con_sole_celle_senza_gruppo_non_letto",
     [](DatiRete& r, StatoFasatura&) {
       r = DatiRete();
       r.perditempo = "abc";
       Marca(r, 1, 1);
       Marca(r, 2, 4);
     },
     "", 2},
    {"T_non_numerico", [](DatiRete& r, StatoFasatura&) { r.periodoAnalisi = "0,25"; },
     "'0,25' is not a valid floating point value", 0},
    {"T_non_numerico_senza_flusso_non_letto",
     [](DatiRete& r, StatoFasatura& s) {
       r.periodoAnalisi = "0,25";
       s.Q = {0.0, 0.0, -10.0};
     },
     "", 0},
    {"d3_non_numerico", [](DatiRete& r, StatoFasatura&) { r.d3 = "2,5"; },
     "'2,5' is not a valid floating point value", 0},
    {"P_prima_di_T",
     [](DatiRete& r, StatoFasatura&) {
       r.perditempo = "p";
       r.periodoAnalisi = "t";
     },
     "'p' is not a valid floating point value", 0},
    {"T_prima_di_d3",
     [](DatiRete& r, StatoFasatura&) {
       r.periodoAnalisi = "t";
       r.d3 = "d";
     },
     "'t' is not a valid floating point value", 0},
};

class VerificaConversioni : public ::testing::TestWithParam<CasoConversione> {};

TEST_P(VerificaConversioni, FermaSoloDoveConverte) {
  const CasoConversione& c = GetParam();
  DatiRete rete = ReteEsempio();
  StatoFasatura stato = StatoEsempio();
  c.prepara(rete, stato);
  const TestoRisultati prima = {"rapporto di fasatura"};
  TestoRisultati risultati = prima;
  std::vector<std::string> messaggi;
  const auto segnala = [&](const std::string& m) { messaggi.push_back(m); };
  if (std::string(c.errore).empty()) {
    EXPECT_NO_THROW(VerificaStrevola(rete, stato, risultati, segnala));
    EXPECT_EQ(risultati.size(), prima.size() + stato.Manovre.size() + 7);
  } else {
    try {
      VerificaStrevola(rete, stato, risultati, segnala);
      ADD_FAILURE() << "nessun errore di conversione";
    } catch (const ErroreConversione& e) {
      EXPECT_EQ(std::string(e.what()), c.errore);
    }
    EXPECT_EQ(risultati, prima);
  }
  EXPECT_EQ(messaggi, std::vector<std::string>(c.messaggi, Problema));
}

INSTANTIATE_TEST_SUITE_P(Parametri, VerificaConversioni, ::testing::ValuesIn(CasiConversione),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace strevola
