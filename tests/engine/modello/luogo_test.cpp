#include "modello/luogo.h"

#include <gtest/gtest.h>

#include "modello/datirete.h"
#include "modello/lettura.h"
#include "reteprova.h"

namespace strevola {
namespace {

struct CasoLuogo {
  const char* nome;
  Luogo luogo;
  std::string testo;
};

void PrintTo(const CasoLuogo& c, std::ostream* os) { *os << c.nome; }

class Descrizione : public ::testing::TestWithParam<CasoLuogo> {};

TEST_P(Descrizione, ComeLaLeggeLUtente) {
  EXPECT_EQ(DescriviLuogo(GetParam().luogo), GetParam().testo);
}

INSTANTIATE_TEST_SUITE_P(
    Luoghi, Descrizione,
    ::testing::Values(
        CasoLuogo{"cella_flusso", Luogo::CellaDati(4, ColFlusso), "Cella Flusso, manovra 4"},
        CasoLuogo{"cella_larghezza", Luogo::CellaDati(2, ColLarghezza),
                  "Cella L corsie, manovra 2"},
        CasoLuogo{"cella_bus", Luogo::CellaDati(12, ColFermateBus), "Cella N F.bus, manovra 12"},
        CasoLuogo{"cella_accumulo", Luogo::CellaDati(5, ColAccumulo), "Cella Accumulo, manovra 5"},
        CasoLuogo{"cella_fuori_tabella", Luogo::CellaDati(1, ColAccumulo + 1), ""},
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
        CasoLuogo{"minimo_di_fase", Luogo::MinimoFase(4), "V Min fase 4"},
        CasoLuogo{"minimo_di_fase_fuori_tabella", Luogo::MinimoFase(5), ""},
        CasoLuogo{"ignoto", Luogo{}, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// The second part of an error box: the place, then what to do about it.
struct CasoSpiegazione {
  const char* nome;
  Luogo luogo;
  Difetto difetto;
  std::string testo;
  std::string spiegazione;
};

void PrintTo(const CasoSpiegazione& c, std::ostream* os) { *os << c.nome; }

class Spiegazione : public ::testing::TestWithParam<CasoSpiegazione> {};

TEST_P(Spiegazione, LuogoECosaFare) {
  const CasoSpiegazione& c = GetParam();
  EXPECT_EQ(SpiegaErrore(c.luogo, c.difetto, c.testo), c.spiegazione);
}

INSTANTIATE_TEST_SUITE_P(
    Errori, Spiegazione,
    ::testing::Values(
        CasoSpiegazione{"virgola_decimale", Luogo::CellaDati(4, ColFlusso), Difetto::NonNumero,
                        "3,5", "Cella Flusso, manovra 4: usare il punto come separatore decimale"},
        CasoSpiegazione{"virgola_con_spazi_e_segno", Luogo::CellaDati(2, ColPendenza),
                        Difetto::NonNumero, " -2,5 ",
                        "Cella Pendenza, manovra 2: usare il punto come separatore decimale"},
        CasoSpiegazione{"cella_vuota", Luogo::CellaDati(7, ColLarghezza), Difetto::NonNumero, "",
                        "Cella L corsie, manovra 7: scrivere un numero (la cella è vuota)"},
        CasoSpiegazione{"cella_di_spazi", Luogo::CellaDati(7, ColLarghezza), Difetto::NonNumero,
                        "   ", "Cella L corsie, manovra 7: scrivere un numero (la cella è vuota)"},
        CasoSpiegazione{"due_virgole_non_sono_un_numero", Luogo::CellaDati(1, ColFlusso),
                        Difetto::NonNumero, "1,2,3",
                        "Cella Flusso, manovra 1: scrivere solo un numero, con il punto come "
                        "separatore decimale (per esempio 3.5)"},
        CasoSpiegazione{"parola", Luogo::CellaDati(1, ColVeicoliPesanti), Difetto::NonNumero,
                        "cinque",
                        "Cella Veic. Pes., manovra 1: scrivere solo un numero, con il punto come "
                        "separatore decimale (per esempio 3.5)"},
        CasoSpiegazione{"parametro_vuoto", prova::LuogoParametro(&DatiRete::xc), Difetto::NonNumero,
                        "", "Parametro Xc: scrivere un numero (la casella è vuota)"},
        CasoSpiegazione{"parametro_con_virgola", prova::LuogoParametro(&DatiRete::periodoAnalisi),
                        Difetto::NonNumero, "0,25",
                        "Parametro T: usare il punto come separatore decimale"},
        CasoSpiegazione{"accumulo_con_virgola", Luogo::CellaDati(3, ColAccumulo),
                        Difetto::NonNumero, "40,5",
                        "Cella Accumulo, manovra 3: usare il punto come separatore decimale"},
        CasoSpiegazione{"minimo_di_fase_con_virgola", Luogo::MinimoFase(2), Difetto::NonNumero,
                        "7,5", "V Min fase 2: usare il punto come separatore decimale"},
        CasoSpiegazione{"campo_mancante", Luogo::RigaFile(9, 9), Difetto::Mancante, "",
                        "Riga 9 del file: mancano campi (una cella vuota?)"},
        CasoSpiegazione{"riga_mancante", Luogo::RigaFile(24, 0), Difetto::Mancante, "",
                        "Riga 24 del file: il file finisce prima di questa riga (è troncato?)"},
        CasoSpiegazione{"configurazione_non_intera", Luogo::RigaFile(22, 2), Difetto::NonNumero,
                        "x",
                        "Riga 22 del file, campo 2: serve un numero intero da 0 a 3 (la "
                        "configurazione delle corsie)"},
        CasoSpiegazione{"luogo_ignoto", Luogo{}, Difetto::NonNumero, "3,5", ""},
        CasoSpiegazione{"colonna_fuori_tabella", Luogo::CellaDati(1, ColAccumulo + 1),
                        Difetto::NonNumero, "3,5", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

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
