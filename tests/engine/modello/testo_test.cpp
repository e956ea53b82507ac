#include "modello/testo.h"

#include <gtest/gtest.h>

#include <string>

namespace strevola {
namespace {

struct NomeCaso {
  const char* nome;
  std::string rete;
  std::string mostrato;
};

void PrintTo(const NomeCaso& c, std::ostream* os) { *os << c.nome; }

std::string Ripeti(const std::string& pezzo, size_t volte) {
  std::string testo;
  for (size_t i = 0; i < volte; ++i) testo += pezzo;
  return testo;
}

const NomeCaso kNomi[] = {
    {"Breve", "Piazza Libertà", "Piazza Libertà"},
    {"Vuoto", "", ""},
    {"Di256CaratteriIntero", std::string(256, 'a'), std::string(256, 'a')},
    {"Di257CaratteriAccorciato", std::string(257, 'a'), std::string(255, 'a') + "…"},
    {"DiUnMegabyte", std::string(1'000'000, 'N'), std::string(255, 'N') + "…"},
    // Characters, not bytes: "à" is two bytes and stays whole.
    {"AccentateContateUnaVolta", Ripeti("à", 256), Ripeti("à", 256)},
    {"AccentateAccorciateSenzaSpezzarle", Ripeti("à", 300), Ripeti("à", 255) + "…"},
};

class NomeMostratoCaso : public ::testing::TestWithParam<NomeCaso> {};

TEST_P(NomeMostratoCaso, AccorciatoOltre256Caratteri) {
  EXPECT_EQ(NomeMostrato(GetParam().rete), GetParam().mostrato);
}

INSTANTIATE_TEST_SUITE_P(Testo, NomeMostratoCaso, ::testing::ValuesIn(kNomi),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoCsv {
  const char* nome;
  std::string csv;
  std::string italiano;
};

void PrintTo(const CasoCsv& c, std::ostream* os) { *os << c.nome; }

const CasoCsv kCsv[] = {
    {"DecimaliConLaVirgola", "a,28.644,-0.5,+3.25\n", "a;28,644;-0,5;+3,25\n"},
    {"InteriETestiComeSono", "serie,40,B,,x\n", "serie;40;B;;x\n"},
    {"NonNumeriColPuntoRestano", "1.2.3,v1.2,.5,5.,1e3,nan\n", "1.2.3;v1.2;.5;5.;1e3;nan\n"},
    {"CitatiRestanoCitati", "\"a,b\",\"2.5\",\"x\"\"y\"\n", "\"a,b\";\"2.5\";\"x\"\"y\"\n"},
    {"PuntoEVirgolaCitato", "nota;uno,2.5\n", "\"nota;uno\";2,5\n"},
    {"CrLfEUltimaRigaSenzaFine", "a,1.5\r\nb,2.25", "a;1,5\r\nb;2,25"},
    {"AcapoDentroUnCitato", "\"riga\nsotto\",0.1\n", "\"riga\nsotto\";0,1\n"},
    {"Vuoto", "", ""},
};

class CsvItalianoCaso : public ::testing::TestWithParam<CasoCsv> {};

TEST_P(CsvItalianoCaso, PuntoEVirgolaEVirgolaDecimale) {
  EXPECT_EQ(CsvItaliano(GetParam().csv), GetParam().italiano);
}

INSTANTIATE_TEST_SUITE_P(Testo, CsvItalianoCaso, ::testing::ValuesIn(kCsv),
                         [](const auto& info) { return std::string(info.param.nome); });

// A field a spreadsheet would run as a formula keeps a leading apostrophe;
// numbers, negative ones included, stay numbers.
struct CasoCampo {
  const char* nome;
  std::string testo;
  std::string campo;
};
void PrintTo(const CasoCampo& c, std::ostream* os) { *os << c.nome; }

const CasoCampo kCampi[] = {
    {"Testo", "rete.qrv", "rete.qrv"},
    {"Uguale", "=1+2", "'=1+2"},
    {"Chiocciola", "@SUM(1+1).qrv", "'@SUM(1+1).qrv"},
    {"UgualeConVirgolaEVirgolette", "=HYPERLINK(\"http:evil\"),x.qrv",
     "\"'=HYPERLINK(\"\"http:evil\"\"),x.qrv\""},
    {"PiuNonNumero", "+x", "'+x"},
    {"MenoNonNumero", "-2+3", "'-2+3"},
    {"Tabulazione", "\tx", "'\tx"},
    {"RitornoACapo", "\rx", "\"'\rx\""},
    {"NumeroNegativo", "-3.5", "-3.5"},
    {"NumeroConSegnoEdEsponente", "+1.5e-3", "+1.5e-3"},
    {"InfinitoNegativo", "-INF", "-INF"},
    {"SoloMenoResta", "-", "-"},
    {"MenoEBasta", "--", "'--"},
    {"UgualeInMezzo", "a=1", "a=1"},
    {"Vuoto", "", ""},
};

class CampoCsvCaso : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(CampoCsvCaso, FormuleNeutralizzate) {
  EXPECT_EQ(CampoCsv(GetParam().testo), GetParam().campo);
}

INSTANTIATE_TEST_SUITE_P(Testo, CampoCsvCaso, ::testing::ValuesIn(kCampi),
                         [](const auto& info) { return std::string(info.param.nome); });

// What XML 1.0 cannot hold becomes U+FFFD; the rest stays byte for byte.
struct CasoXml {
  const char* nome;
  std::string testo;
  std::string xml;
};
void PrintTo(const CasoXml& c, std::ostream* os) { *os << c.nome; }

const CasoXml kXml[] = {
    {"Ascii", "Piazza <Libert\xC3\xA0> & co.", "Piazza <Libert\xC3\xA0> & co."},
    {"TabACapoERitornoRestano", "a\tb\nc\rd", "a\tb\nc\rd"},
    {"CaratteriDiControllo", "a\x01" "b\x1b[1m", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD[1m"},
    {"Nul", std::string("a\0b", 3), "a\xEF\xBF\xBD" "b"},
    {"NonCaratteri", "x\xEF\xBF\xBEy\xEF\xBF\xBF", "x\xEF\xBF\xBDy\xEF\xBF\xBD"},
    {"ByteNonUtf8", "a\xE0" "b", "a\xEF\xBF\xBD" "b"},
    {"SurrogatoCodificato", "\xED\xA0\x80", "\xEF\xBF\xBD"},
    {"FuoriDalPianoBase", "\xF0\x9F\x9A\xA6", "\xF0\x9F\x9A\xA6"},
    {"ControlloC1Ammesso", "\xC2\x85", "\xC2\x85"},
};

class TestoPerXmlCaso : public ::testing::TestWithParam<CasoXml> {};

TEST_P(TestoPerXmlCaso, SoloCaratteriAmmessi) {
  EXPECT_EQ(TestoPerXml(GetParam().testo), GetParam().xml);
}

INSTANTIATE_TEST_SUITE_P(Testo, TestoPerXmlCaso, ::testing::ValuesIn(kXml),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace strevola
