#include "strumenti/assistenti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace strevola {
namespace {

// Y = 1 + v / (6 + 19.62 G), AR = (W + L) / v, v = km/h / 3.6, worked by hand.
struct CasoSgombero {
  const char* nome;
  ApproccioSgombero approccio;
  double giallo;
  double tuttoRosso;
};
void PrintTo(const CasoSgombero& c, std::ostream* os) { *os << c.nome; }

const CasoSgombero kSgomberi[] = {
    // v = 13.889: 1 + 13.889 / 6; 26 / 13.889.
    {"piano_50", {.nome = "x", .velocita = 50, .pendenza = 0, .distanza = 20}, 3.3148, 1.8720},
    // v = 16.667, 6 + 19.62 × 0.04 = 6.7848: 1 + 2.4565; 24 / 16.667.
    {"salita_60", {.nome = "x", .velocita = 60, .pendenza = 4, .distanza = 18}, 3.4565, 1.4400},
    // 6 − 19.62 × 0.05 = 5.019: 1 + 13.889 / 5.019.
    {"discesa_50", {.nome = "x", .velocita = 50, .pendenza = -5, .distanza = 20}, 3.7673, 1.8720},
    // v = 10: 1 + 10 / 6; (14 + 4) / 10.
    {"veicolo_corto",
     {.nome = "x", .velocita = 36, .distanza = 14, .lunghezzaVeicolo = 4},
     2.6667,
     1.8000},
    // Just on the stopping side of the steepest downgrade: 6 − 19.62 × 0.3 = 0.114.
    {"discesa_ripida",
     {.nome = "x", .velocita = 36, .pendenza = -30, .distanza = 0},
     88.7193,
     0.6000},
};

class Sgombero : public ::testing::TestWithParam<CasoSgombero> {};

TEST_P(Sgombero, GialloETuttoRosso) {
  const TempiSgombero t = CalcolaSgombero(GetParam().approccio);
  EXPECT_NEAR(t.giallo, GetParam().giallo, 1e-4);
  EXPECT_NEAR(t.tuttoRosso, GetParam().tuttoRosso, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Assistenti, Sgombero, ::testing::ValuesIn(kSgomberi),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoSuggerimento {
  const char* nome;
  std::vector<ApproccioSgombero> approcci;
  int giallo;
  int tuttoRosso;
};
void PrintTo(const CasoSuggerimento& c, std::ostream* os) { *os << c.nome; }

const CasoSuggerimento kSuggerimenti[] = {
    // Largest yellow 3.4565 (the uphill one), largest all-red 1.872 (the level one).
    {"il_piu_grande_per_eccesso",
     {{.nome = "ovest", .velocita = 50, .distanza = 20},
      {.nome = "est", .velocita = 60, .pendenza = 4, .distanza = 18}},
     4,
     2},
    // Yellow 1.833 is raised to 3 s; all-red 20 / 5 = 4 exactly stays 4.
    {"giallo_almeno_tre", {{.nome = "nord", .velocita = 18, .distanza = 14}}, 3, 4},
    // Yellow 1 + 13.333 / 6 = 3.222; all-red (34 + 6) / 13.333 is 3 exactly,
    // 3.0000000000000004 in doubles.
    {"intero_esatto_resta", {{.nome = "sud", .velocita = 48, .distanza = 34}}, 4, 3},
};

class Suggerimento : public ::testing::TestWithParam<CasoSuggerimento> {};

TEST_P(Suggerimento, SecondiInteri) {
  const SuggerimentoSgombero s = SuggerisciSgombero(GetParam().approcci);
  EXPECT_EQ(s.approcci.size(), GetParam().approcci.size());
  EXPECT_EQ(s.giallo, GetParam().giallo);
  EXPECT_EQ(s.tuttoRosso, GetParam().tuttoRosso);
}

INSTANTIATE_TEST_SUITE_P(Assistenti, Suggerimento, ::testing::ValuesIn(kSuggerimenti),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoPedonale {
  const char* nome;
  std::vector<Attraversamento> attraversamenti;
  double verdeMassimo;
  int verdeMinimo;
};
void PrintTo(const CasoPedonale& c, std::ostream* os) { *os << c.nome; }

const CasoPedonale kPedonali[] = {
    {"predefiniti", {{.nome = "nord", .lunghezza = 12}}, 16.0, 16},
    {"mezzo_secondo_in_su", {{.nome = "est", .lunghezza = 15, .velocita = 1.2}}, 16.5, 17},
    // 4 + 10.8 / 1.2 is 13 exactly, 13.000000000000002 in doubles.
    {"intero_esatto_resta", {{.nome = "ovest", .lunghezza = 10.8, .velocita = 1.2}}, 13.0, 13},
    {"il_piu_lungo",
     {{.nome = "nord", .lunghezza = 12},
      {.nome = "sud", .lunghezza = 15, .velocita = 1.2},
      {.nome = "est", .lunghezza = 8, .velocita = 0.9, .avvio = 3}},
     16.5,
     17},
    {"senza_avvio", {{.nome = "sud", .lunghezza = 7, .velocita = 1.4, .avvio = 0}}, 5.0, 5},
};

class VerdePedonaleMinimo : public ::testing::TestWithParam<CasoPedonale> {};

TEST_P(VerdePedonaleMinimo, IlPiuLungoPerEccesso) {
  const SuggerimentoVerdePedonale s = SuggerisciVerdePedonale(GetParam().attraversamenti);
  ASSERT_EQ(s.attraversamenti.size(), GetParam().attraversamenti.size());
  EXPECT_NEAR(*std::max_element(s.attraversamenti.begin(), s.attraversamenti.end()),
              GetParam().verdeMassimo, 1e-9);
  EXPECT_EQ(s.verdeMinimo, GetParam().verdeMinimo);
}

INSTANTIATE_TEST_SUITE_P(Assistenti, VerdePedonaleMinimo, ::testing::ValuesIn(kPedonali),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(VerdePedonale, OgniAttraversamentoNelSuoOrdine) {
  const SuggerimentoVerdePedonale s = SuggerisciVerdePedonale(
      {{.nome = "a", .lunghezza = 6}, {.nome = "b", .lunghezza = 2, .velocita = 0.5, .avvio = 5}});
  EXPECT_EQ(s.attraversamenti, (std::vector<double>{10.0, 9.0}));
}

// Inputs no site has: the message names the approach or crossing.
struct CasoErrore {
  const char* nome;
  bool pedonale = false;  // the crossings' assistant, not the approaches'
  std::vector<ApproccioSgombero> approcci = {};
  std::vector<Attraversamento> attraversamenti = {};
  std::string messaggio;
};
void PrintTo(const CasoErrore& c, std::ostream* os) { *os << c.nome; }

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const CasoErrore kErrori[] = {
    {.nome = "velocita_zero",
     .approcci = {{.nome = "ovest", .velocita = 50, .distanza = 20},
                  {.nome = "est", .velocita = 0}},
     .messaggio = "Approccio est: la velocità deve essere maggiore di zero."},
    {.nome = "velocita_negativa",
     .approcci = {{.nome = "nord", .velocita = -30}},
     .messaggio = "Approccio nord: la velocità deve essere maggiore di zero."},
    {.nome = "discesa_troppo_ripida",
     .approcci = {{.nome = "sud", .velocita = 50, .pendenza = -31}},
     .messaggio =
         "Approccio sud: la discesa è troppo ripida: sotto -30.58 % un veicolo non si ferma."},
    {.nome = "distanza_negativa",
     .approcci = {{.nome = "ovest", .velocita = 50, .distanza = -1}},
     .messaggio = "Approccio ovest: la distanza da sgomberare non può essere negativa."},
    {.nome = "veicolo_negativo",
     .approcci = {{.nome = "ovest", .velocita = 50, .lunghezzaVeicolo = -6}},
     .messaggio = "Approccio ovest: la lunghezza del veicolo non può essere negativa."},
    {.nome = "non_un_numero",
     .approcci = {{.nome = "est", .velocita = 50, .pendenza = NaN}},
     .messaggio = "Approccio est: ogni dato deve essere un numero."},
    {.nome = "tempo_fuori_misura",
     .approcci = {{.nome = "est", .velocita = 1e-6, .distanza = 10}},
     .messaggio = "Il tempo calcolato (57600000.00 s) è fuori misura: controlla i dati."},
    {.nome = "nessun_approccio", .messaggio = "Manca almeno un approccio con i suoi dati."},
    {.nome = "pedoni_fermi",
     .pedonale = true,
     .attraversamenti = {{.nome = "nord", .lunghezza = 10, .velocita = 0}},
     .messaggio = "Attraversamento nord: la velocità dei pedoni deve essere maggiore di zero."},
    {.nome = "lunghezza_negativa",
     .pedonale = true,
     .attraversamenti = {{.nome = "sud", .lunghezza = -3}},
     .messaggio = "Attraversamento sud: la lunghezza non può essere negativa."},
    {.nome = "avvio_negativo",
     .pedonale = true,
     .attraversamenti = {{.nome = "est", .lunghezza = 3, .avvio = -1}},
     .messaggio = "Attraversamento est: il tempo di avvio non può essere negativo."},
    {.nome = "lunghezza_infinita",
     .pedonale = true,
     .attraversamenti = {{.nome = "est", .lunghezza = INFINITY}},
     .messaggio = "Attraversamento est: ogni dato deve essere un numero."},
    {.nome = "nessun_attraversamento",
     .pedonale = true,
     .messaggio = "Manca almeno un attraversamento con i suoi dati."},
};

class DatiImpossibili : public ::testing::TestWithParam<CasoErrore> {};

TEST_P(DatiImpossibili, MessaggioChiaro) {
  const CasoErrore& c = GetParam();
  try {
    if (c.pedonale)
      SuggerisciVerdePedonale(c.attraversamenti);
    else
      SuggerisciSgombero(c.approcci);
    FAIL() << "nessun errore";
  } catch (const ErroreAssistente& e) {
    EXPECT_EQ(std::string(e.what()), c.messaggio);
  }
}

INSTANTIATE_TEST_SUITE_P(Assistenti, DatiImpossibili, ::testing::ValuesIn(kErrori),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace strevola
