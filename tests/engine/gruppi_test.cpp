#include "gruppi.h"

#include <gtest/gtest.h>

namespace strevola {
namespace {

struct CasoGruppo {
  const char* nome;
  std::vector<std::string> Manovre;
  int manovra;
  int atteso;
};

void PrintTo(const CasoGruppo& c, std::ostream* os) { *os << c.nome; }

class GruppoDellaManovraTest : public ::testing::TestWithParam<CasoGruppo> {};

TEST_P(GruppoDellaManovraTest, TrovaIlGruppo) {
  EXPECT_EQ(GruppoDellaManovra(GetParam().Manovre, GetParam().manovra), GetParam().atteso);
}

const CasoGruppo CasiGruppo[] = {
    {"esclusiva", {"1", "2", "3"}, 2, 1},
    {"condivisa_in_mezzo", {"1", "2,3"}, 3, 1},
    {"tre_manovre", {"10,11,12"}, 11, 0},
    {"vince_l_ultima", {"1,2", "2"}, 2, 1},
    {"nessun_prefisso", {"12", "11"}, 1, -1},
    {"nessun_suffisso", {"1,12"}, 2, -1},
    {"spazio_non_coincide", {" 1", "2 "}, 1, -1},
    {"virgola_finale", {"1,"}, 1, 0},
    {"etichetta_vuota", {""}, 1, -1},
    {"nessun_gruppo", {}, 1, -1},
};

INSTANTIATE_TEST_SUITE_P(Etichette, GruppoDellaManovraTest, ::testing::ValuesIn(CasiGruppo),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace strevola
