#include "file/righeinterverdi.h"

#include <gtest/gtest.h>

#include <string>

#include "file/file.h"
#include "file/filerete.h"
#include "reteprova.h"

namespace strevola {
namespace {

DatiRete Rete() {
  DatiRete r = prova::ReteNeutra();
  return r;
}

std::string Righe(const DatiRete& r) {
  const std::string byte = ScriviReteInByte(r);
  std::string dopo;
  size_t riga = 0, inizio = 0;
  for (size_t i = 0; i < byte.size(); ++i)
    if (byte[i] == '\n') {
      if (++riga > 24) dopo += byte.substr(inizio, i + 1 - inizio);
      inizio = i + 1;
    }
  return dopo;
}

TEST(RigheInterverdi, AlPredefinitoNessunaRiga) { EXPECT_EQ(Righe(Rete()), ""); }

struct CasoRiga {
  const char* nome;
  void (*modifica)(DatiInterverdi&);
  const char* righe;  // what the save writes after the 24
};

void PrintTo(const CasoRiga& c, std::ostream* os) { *os << c.nome; }

class RigaInterverdiScritta : public ::testing::TestWithParam<CasoRiga> {};

TEST_P(RigaInterverdiScritta, SiScriveESiRilegge) {
  DatiRete r = Rete();
  GetParam().modifica(r.interverdi);
  EXPECT_EQ(Righe(r), GetParam().righe);
  DatiRete letta;
  LeggiReteDaByte(letta, ScriviReteInByte(r));
  EXPECT_TRUE(letta.interverdi.attiva);
  EXPECT_EQ(letta.interverdi, r.interverdi);
}

INSTANTIATE_TEST_SUITE_P(
    Righe, RigaInterverdiScritta,
    ::testing::Values(
        CasoRiga{"solo_accesa", [](DatiInterverdi& d) { d.attiva = true; }, "Interverdi\r\n"},
        CasoRiga{"un_attraversamento",
                 [](DatiInterverdi& d) {
                   d.attiva = true;
                   d.pedoni[2] = {"14.5", "300"};
                   d.fasiPedoni[1][2] = "X";
                 },
                 "Pedoni\t\t\t\t\t14.5\t300\t\t\r\n"
                 "FasiPedoni\t\t\t\t\t\t\tX\t\t\t\t\t\t\t\t\t\r\n"
                 "Interverdi\r\n"},
        CasoRiga{"parametro_e_forzature",
                 [](DatiInterverdi& d) {
                   d.attiva = true;
                   d.parametri[4] = "5";
                   d.forzature = {{"2,3", "8", "25", ""}, {"Pedoni nord", "1", "", "3.5"}};
                 },
                 "ParametriInterverdi\t\t\t\t\t5\t\t\r\n"
                 "Interverdi\t2,3\t8\t25\t\tPedoni nord\t1\t\t3.5\r\n"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(RigheInterverdi, UnaRigaQualsiasiAccendeLaMatrice) {
  DatiRete r = Rete();
  std::string byte = ScriviReteInByte(r) + "Pedoni\t10\t\t\t\t\t\t\t\r\n";
  DatiRete letta;
  LeggiReteDaByte(letta, byte);
  EXPECT_TRUE(letta.interverdi.attiva);
  EXPECT_EQ(letta.interverdi.pedoni[0].lunghezza, "10");
}

TEST(RigheInterverdi, ChiaveRipetutaRifiutata) {
  DatiRete r = Rete();
  std::string byte = ScriviReteInByte(r) + "Interverdi\r\nInterverdi\t1\t5\t\t\r\n";
  DatiRete letta;
  EXPECT_THROW(LeggiReteDaByte(letta, byte), ErroreFile);
}

}  // namespace
}  // namespace strevola
