/*
 * Checks the text a user sees for each kind of location and when a location counts as known. Each
 * CasoLuogo pairs a location built by one of Luogo's factories with the exact string DescriviLuogo
 * must return. An index past its table, or a default Luogo, yields an empty string. A second test
 * checks Noto and that locations differing only in a row or a field compare unequal.
 */
#include "luogo.h"

#include <gtest/gtest.h>

#include "datirete.h"
#include "reteprova.h"

namespace strevola {
namespace {

// One row of the description table: the gtest name, the location under test and the string
// DescriviLuogo must return for it.
struct CasoLuogo {
  const char* nome;
  Luogo luogo;
  std::string testo;
};

// Lets gtest print a failing case by its name rather than as raw bytes of the struct.
void PrintTo(const CasoLuogo& c, std::ostream* os) { *os << c.nome; }

class Descrizione : public ::testing::TestWithParam<CasoLuogo> {};

TEST_P(Descrizione, ComeLaLeggeLUtente) {
  EXPECT_EQ(DescriviLuogo(GetParam().luogo), GetParam().testo);
}

// A zero second index drops its part of the text: CellaFasi(2, 0) reads "Tabella fasi: fase 2",
// and RigaFile(10, 0) has no "campo". Approccio(3) is the fourth approach, south, and Approccio(4)
// is already out of the table. The last lambda turns each nome into the test's name, so every nome
// must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Luoghi, Descrizione,
    ::testing::Values(
        CasoLuogo{"cella_flusso", Luogo::CellaDati(4, ColFlusso), "Cella Flusso, manovra 4"},
        CasoLuogo{"cella_larghezza", Luogo::CellaDati(2, ColLarghezza),
                  "Cella L corsie, manovra 2"},
        CasoLuogo{"cella_bus", Luogo::CellaDati(12, ColFermateBus), "Cella N F.bus, manovra 12"},
        CasoLuogo{"cella_fuori_tabella", Luogo::CellaDati(1, NumColonneDati), ""},
        CasoLuogo{"cella_fasi", Luogo{Luogo::Tipo::CellaFasi, 3, 7, -1},
                  "Tabella fasi: fase 3, manovra 7"},
        CasoLuogo{"riga_fasi", Luogo::CellaFasi(2, 0), "Tabella fasi: fase 2"},
        CasoLuogo{"approccio_sud", Luogo::Approccio(3), "Corsie approccio sud"},
        CasoLuogo{"approccio_fuori_tabella", Luogo::Approccio(4), ""},
        CasoLuogo{"parametro_Xc", prova::LuogoParametro(&DatiRete::xc), "Parametro Xc"},
        CasoLuogo{"parametro_P", prova::LuogoParametro(&DatiRete::perditempo), "Parametro Perd.T."},
        CasoLuogo{"parametro_d3", prova::LuogoParametro(&DatiRete::d3), "Parametro d3"},
        CasoLuogo{"parametro_fuori_tabella", Luogo::Parametro(NumParametri), ""},
        CasoLuogo{"riga_intera", Luogo::RigaFile(10, 0), "Riga 10 del file"},
        CasoLuogo{"riga_e_campo", Luogo::RigaFile(22, 3), "Riga 22 del file, campo 3"},
        CasoLuogo{"ignoto", Luogo{}, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// Only a default Luogo is unknown; any factory-built location is known, even with index 0.
TEST(Luogo, NotoSoloConUnTipo) {
  EXPECT_FALSE(Luogo{}.Noto());
  EXPECT_TRUE(Luogo::CellaDati(1, ColFlusso).Noto());
  EXPECT_TRUE(Luogo::Parametro(0).Noto());
  EXPECT_TRUE(Luogo::RigaFile(1, 0).Noto());
  EXPECT_NE(Luogo::CellaDati(1, ColFlusso), Luogo::CellaDati(2, ColFlusso));
  EXPECT_NE(Luogo::RigaFile(22, 1), Luogo::RigaFile(22, 2));
}

}  // namespace
}  // namespace strevola
