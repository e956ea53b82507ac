#include "modello/citazione.h"

#include <gtest/gtest.h>

#include <string>

#include "modello/numeri.h"

namespace strevola {
namespace {

struct Citazione {
  const char* nome;
  std::string cella;
  std::string citata;  // as a conversion message quotes it
};

void PrintTo(const Citazione& c, std::ostream* os) { *os << c.nome; }

const std::string kDuecento = "x" + std::string(199, '9');

const Citazione kCitazioni[] = {
    {"Ordinaria", "3,5", "3,5"},
    {"AccentiInUtf8", "città", "città"},
    {"Tab", "\t3", "\\x093"},
    {"NulNonTaglia", std::string("1\0002", 3), "1\\x002"},
    {"SequenzeDiEscape", "\x1b[2J\x1b]0;x\x07", "\\x1b[2J\\x1b]0;x\\x07"},
    {"Canc", "a\x7f", "a\\x7f"},
    {"ControlloC1",
     "a\xc2\x9b"
     "31m",
     "a\\xc2\\x9b31m"},
    {"ByteNonUtf8", "a\xff\xc3", "a\\xff\\xc3"},
    {"SurrogatoNonUtf8", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"DuecentoCaratteriInteri", kDuecento, kDuecento},
    {"UnMilioneDiCifreTagliate", kDuecento + std::string(1'000'000, '9'), kDuecento + "…"},
};

class CitazioneNelMessaggio : public ::testing::TestWithParam<Citazione> {};

// The conversion message is where a cell's text reaches a terminal or a box.
TEST_P(CitazioneNelMessaggio, MessaggioDiConversione) {
  const Citazione& c = GetParam();
  EXPECT_EQ(CitaTesto(c.cella), c.citata);
  try {
    ConvertiReale(c.cella);
    FAIL() << "no error";
  } catch (const ErroreConversione& e) {
    EXPECT_EQ(std::string(e.what()), "'" + c.citata + "' is not a valid floating point value");
  }
}

INSTANTIATE_TEST_SUITE_P(Celle, CitazioneNelMessaggio, ::testing::ValuesIn(kCitazioni),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(CitaTesto, ContaICaratteriNonIByte) {
  std::string lettere, attese;
  for (int i = 0; i < 250; ++i) lettere += "è";
  for (int i = 0; i < 200; ++i) attese += "è";
  EXPECT_EQ(CitaTesto(lettere), attese + "…");
  std::string escapate;
  for (int i = 0; i < 200; ++i) escapate += "\\x01";
  EXPECT_EQ(CitaTesto(std::string(250, '\x01')), escapate + "…")
      << "an escaped character still counts as one";
}

TEST(TestoVisibile, NonTagliaEdEIdempotente) {
  const std::string lungo(5000, 'a');
  EXPECT_EQ(TestoVisibile(lungo), lungo);
  const std::string percorso = "/tmp/a\nb\x1b.qrv";
  EXPECT_EQ(TestoVisibile(percorso), "/tmp/a\\x0ab\\x1b.qrv");
  EXPECT_EQ(TestoVisibile(TestoVisibile(percorso)), TestoVisibile(percorso))
      << "a message quoted once is shown as it is";
}

}  // namespace
}  // namespace strevola
