#include "resoconti/controllointerverdi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "metodo/calcolo.h"
#include "reteprova.h"
#include "strumenti/analisi.h"

namespace strevola {
namespace {

using prova::Marca;
using prova::TogliMarche;

// West and east in phase 1, south and north in phase 2, the matrix on, no
// crosswalk: an all-red of 6 s covers every change.
DatiRete ReteConMatrice() {
  DatiRete r = prova::ReteNeutra();
  r.RiempiColonna(ColFlusso, "100");
  Marca(r, 1, {1, 2, 3, 4, 5, 6});
  Marca(r, 2, {7, 8, 9, 10, 11, 12});
  r.tuttoRosso = "6";
  r.interverdi.attiva = true;
  return r;
}

struct CasoMatrice {
  const char* nome;
  std::function<void(DatiRete&)> modifica;
  const char* codice;
  const char* dove;
  bool atteso;
};

void PrintTo(const CasoMatrice& c, std::ostream* os) { *os << c.nome; }

class RilievoMatrice : public ::testing::TestWithParam<CasoMatrice> {};

TEST_P(RilievoMatrice, SollevatoSoloNelSuoCaso) {
  const CasoMatrice& c = GetParam();
  for (MetodoCalcolo metodo : {MetodoCalcolo::Strevola, MetodoCalcolo::Hcm2000}) {
    DatiRete r = ReteConMatrice();
    r.metodo = metodo;
    c.modifica(r);
    const std::vector<Rilievo> rilievi = ControlloDati(r);
    std::string elenco;
    bool trovato = false;
    for (const Rilievo& x : rilievi) {
      elenco += "\n  " + x.Riga();
      if (x.codice == c.codice && x.dove == c.dove) {
        trovato = true;
        EXPECT_EQ(x.testo.back(), '.');
      }
    }
    EXPECT_EQ(trovato, c.atteso) << ParolaMetodo(metodo) << elenco;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codici, RilievoMatrice,
    ::testing::Values(
        CasoMatrice{"piano_senza_conflitti", [](DatiRete&) {}, "C19", "fase 1", false},
        CasoMatrice{"diritti_incrociati_insieme", [](DatiRete& r) { Marca(r, 1, {8}); }, "C19",
                    "fase 1", true},
        CasoMatrice{"diritti_incrociati_senza_matrice",
                    [](DatiRete& r) {
                      Marca(r, 1, {8});
                      r.interverdi.attiva = false;
                    },
                    "C19", "fase 1", false},
        CasoMatrice{"sinistra_permessa_ammessa",
                    [](DatiRete& r) {
                      TogliMarche(r);
                      Marca(r, 1, {1, 2, 4, 5});
                      Marca(r, 2, {7, 8, 10, 11});
                    },
                    "C19", "fase 1", false},
        CasoMatrice{"pedoni_col_diritto_che_li_attraversa",
                    [](DatiRete& r) {
                      r.interverdi.pedoni[0].lunghezza = "12";
                      r.interverdi.fasiPedoni[0][0] = "X";
                    },
                    "C19", "fase 1", true},
        CasoMatrice{"tutto_rosso_sufficiente", [](DatiRete&) {}, "C18", "fase 1", false},
        CasoMatrice{"tutto_rosso_corto", [](DatiRete& r) { r.tuttoRosso = "0"; }, "C18", "fase 1",
                    true},
        CasoMatrice{"tutto_rosso_corto_senza_matrice",
                    [](DatiRete& r) {
                      r.tuttoRosso = "0";
                      r.interverdi.attiva = false;
                    },
                    "C18", "fase 1", false},
        CasoMatrice{"pedoni_lunghi_dopo_la_fase_2",
                    [](DatiRete& r) {
                      r.interverdi.pedoni[0].lunghezza = "30";
                      r.interverdi.fasiPedoni[1][0] = "X";
                    },
                    "C18", "fase 2", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// The finding names the pair and the seconds missing, from the matrix itself.
TEST(RilievoMatrice, C18NominaLaCoppiaEQuantoManca) {
  DatiRete r = ReteConMatrice();
  r.tuttoRosso = "0";
  const Calcolo calcolo(r);
  const MatriceInterverdi& m = *calcolo.Esito().interverdi;
  const Transizione& t = m.transizioni[0];
  ASSERT_GE(t.coppia, 0);
  const CoppiaInterverde& c = m.coppie[static_cast<size_t>(t.coppia)];
  bool trovato = false;
  for (const Rilievo& x : calcolo.Controllo()) {
    if (x.codice != "C18" || x.dove != "fase 1") continue;
    trovato = true;
    EXPECT_NE(x.testo.find("da " + m.gruppi[static_cast<size_t>(c.da)].nome + " a " +
                           m.gruppi[static_cast<size_t>(c.a)].nome),
              std::string::npos)
        << x.testo;
    EXPECT_NE(x.testo.find("mancano " + std::to_string(t.tuttoRossoRichiesto) + " s"),
              std::string::npos)
        << x.testo;
  }
  EXPECT_TRUE(trovato);
}

// Crossing throughs in one phase give the shortest cycle here, yet the plan
// is never the best: it cannot be built safely.
TEST(RilievoMatrice, AlternativaConC19MaiLaMigliore) {
  DatiRete sicura = ReteConMatrice();
  DatiRete incrociata = ReteConMatrice();
  TogliMarche(incrociata);
  Marca(incrociata, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  const std::vector<ConfrontoAlternativa> righe =
      ConfrontaAlternative({{"incrociata", incrociata, OrigineAlternativa::File},
                            {"sicura", sicura, OrigineAlternativa::File}});
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_TRUE(righe[0].conflittiNonAmmessi);
  EXPECT_FALSE(righe[1].conflittiNonAmmessi);
  ASSERT_TRUE(righe[0].esito.completo);
  EXPECT_LT(righe[0].esito.ritardoMedio, righe[1].esito.ritardoMedio) << "the case shows nothing";
  EXPECT_EQ(MiglioreAlternativa(righe), 1);
}

}  // namespace
}  // namespace strevola
