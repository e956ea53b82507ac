#include "file/codifica.h"

#include <gtest/gtest.h>

#include <random>

namespace strevola {
namespace {

struct CasoCodifica {
  const char* nome;
  std::string utf8;
  std::string cp1252;
};
void PrintTo(const CasoCodifica& c, std::ostream* os) { *os << c.nome; }

// Pairs that convert both ways unchanged.
class CodificaReversibile : public ::testing::TestWithParam<CasoCodifica> {};

TEST_P(CodificaReversibile, DaUtf8ECiTorna) {
  EXPECT_EQ(Utf8ACp1252(GetParam().utf8), GetParam().cp1252);
  EXPECT_EQ(Cp1252AUtf8(GetParam().cp1252), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Caratteri, CodificaReversibile,
    ::testing::Values(CasoCodifica{"ascii", "Strevola 1900\t0.85", "Strevola 1900\t0.85"},
                      CasoCodifica{"vuoto", "", ""},
                      CasoCodifica{"accentate", "Citt\xC3\xA0 \xC3\xA8\xC3\xA9\xC3\xB2",
                                   "Citt\xE0 \xE8\xE9\xF2"},
                      CasoCodifica{"euro", "\xE2\x82\xAC", "\x80"},
                      CasoCodifica{"lineetta", "Incrocio Citt\xC3\xA0 \xE2\x80\x93 Nord",
                                   "Incrocio Citt\xE0 \x96 Nord"},
                      CasoCodifica{"oe_e_caron", "\xC5\x92\xC5\xA0\xC5\xBD", "\x8C\x8A\x8E"},
                      CasoCodifica{"y_dieresi", "\xC3\xBF", "\xFF"},
                      CasoCodifica{"nul", std::string("a\0b", 3), std::string("a\0b", 3)},
                      CasoCodifica{"non_assegnati", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
                                   "\x81\x8D\x8F\x90\x9D"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Codifica, OgniByteTornaUguale) {
  std::string tutti;
  for (int b = 0; b < 256; ++b) tutti += static_cast<char>(b);
  EXPECT_EQ(Utf8ACp1252(Cp1252AUtf8(tutti)), tutti);
}

// Characters the code page lacks, and bytes that are not UTF-8 at all.
class CodificaConPerdita : public ::testing::TestWithParam<CasoCodifica> {};

TEST_P(CodificaConPerdita, DiventaPuntoInterrogativo) {
  EXPECT_EQ(Utf8ACp1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(Caratteri, CodificaConPerdita,
                         ::testing::Values(CasoCodifica{"l_barrata",
                                                        "\xC5\x81\xC3\xB3"
                                                        "d\xC5\xBA",
                                                        "?\xF3"
                                                        "d?"},
                                           CasoCodifica{"ideogrammi", "\xE6\x97\xA5\xE6\x9C\xAC",
                                                        "??"},
                                           CasoCodifica{"semaforo",
                                                        "a\xF0\x9F\x9A\xA6"
                                                        "b",
                                                        "a?b"},
                                           CasoCodifica{"byte_ff",
                                                        "a\xFF"
                                                        "b",
                                                        "a?b"},
                                           CasoCodifica{"continuazione_sola", "\x80x", "?x"},
                                           CasoCodifica{"sequenza_tronca", "ab\xC3", "ab?"},
                                           CasoCodifica{"surrogato", "\xED\xA0\x80z", "?z"},
                                           CasoCodifica{"controllo_c1", "\xC2\x80", "?"}),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoFile {
  const char* nome;
  std::string byte;
  std::string atteso;
};
void PrintTo(const CasoFile& c, std::ostream* os) { *os << c.nome; }

class Decodifica : public ::testing::TestWithParam<CasoFile> {};

TEST_P(Decodifica, DaTestoUtf8) { EXPECT_EQ(DecodificaFile(GetParam().byte), GetParam().atteso); }

INSTANTIATE_TEST_SUITE_P(
    Marche, Decodifica,
    ::testing::Values(
        CasoFile{"senza_marca", "Citt\xE0\r\n", "Citt\xC3\xA0\r\n"},
        CasoFile{"utf8",
                 "\xEF\xBB\xBF"
                 "Citt\xC3\xA0",
                 "Citt\xC3\xA0"},
        CasoFile{"utf8_guasto",
                 "\xEF\xBB\xBF"
                 "a\xFF"
                 "b\xC3",
                 "a\xEF\xBF\xBD"
                 "b\xEF\xBF\xBD"},
        CasoFile{"utf8_solo_marca", "\xEF\xBB\xBF", ""},
        CasoFile{"marca_utf8_a_meta", "\xEF\xBB", "\xC3\xAF\xC2\xBB"},
        CasoFile{"utf16le",
                 std::string("\xFF\xFE"
                             "C\0\xE0\0\r\0\n\0",
                             10),
                 "C\xC3\xA0\r\n"},
        CasoFile{"utf16be", std::string("\xFE\xFF\0C\0\xE0\x20\x13", 8), "C\xC3\xA0\xE2\x80\x93"},
        CasoFile{"utf16le_coppia", std::string("\xFF\xFE\x3D\xD8\xA6\xDE", 6), "\xF0\x9F\x9A\xA6"},
        CasoFile{"utf16le_dispari",
                 std::string("\xFF\xFE"
                             "a\0b",
                             5),
                 "a"},
        CasoFile{"utf16be_dispari", std::string("\xFE\xFF\0a\0", 5), "a"},
        CasoFile{"utf16le_surrogato_solo",
                 std::string("\xFF\xFE\x3D\xD8"
                             "a\0",
                             6),
                 "\xEF\xBF\xBD"
                 "a"},
        CasoFile{"utf16le_surrogato_in_fondo",
                 std::string("\xFF\xFE"
                             "a\0\x3D\xD8",
                             6),
                 "a\xEF\xBF\xBD"},
        CasoFile{"utf16le_solo_marca_e_un_byte", "\xFF\xFE\x41", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// A spreadsheet's CSV may come in UTF-8 without a mark or in the code page.
class DecodificaTestoEsterno : public ::testing::TestWithParam<CasoFile> {};

TEST_P(DecodificaTestoEsterno, DaTestoUtf8) {
  EXPECT_EQ(DecodificaTesto(GetParam().byte), GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(
    SenzaMarca, DecodificaTestoEsterno,
    ::testing::Values(CasoFile{"utf8_tenuto", "Citt\xC3\xA0;1", "Citt\xC3\xA0;1"},
                      CasoFile{"cp1252_convertito", "Citt\xE0;1", "Citt\xC3\xA0;1"},
                      CasoFile{"utf8_tronco_e_cp1252", "a\xC3", "a\xC3\x83"},
                      CasoFile{"marca_utf8_tolta", "\xEF\xBB\xBFora;1", "ora;1"},
                      CasoFile{"utf16le",
                               std::string("\xFF\xFE"
                                           "a\0;\0",
                                           6),
                               "a;"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Decodifica, ByteACasoNonFannoDanni) {
  std::mt19937 caso(20240611);
  for (int i = 0; i < 500; ++i) {
    std::string byte(caso() % 300, '\0');
    for (char& b : byte) b = static_cast<char>(caso());
    const std::string prefissi[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    const std::string testo = DecodificaFile(prefissi[i % 4] + byte);
    // Whatever came in, what goes out is valid UTF-8 that the writer can take.
    EXPECT_EQ(DecodificaFile("\xEF\xBB\xBF" + testo), testo);
    Utf8ACp1252(testo);
  }
}

}  // namespace
}  // namespace strevola
