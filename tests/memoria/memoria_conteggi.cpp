// How much memory the count reader holds at its peak (contatore.h). Its own
// executable, so that no other test pays for the counting.
#include <gtest/gtest.h>

#include <string>

#include "contatore.h"
#include "strumenti/conteggi.h"

namespace strevola {
namespace {

using memoria::PiccoAmmesso;
using memoria::Ripeti;
using memoria::SediciMiB;

struct FileGrande {
  const char* nome;
  std::string (*crea)();
};
void PrintTo(const FileGrande& f, std::ostream* os) { *os << f.nome; }

const FileGrande kFileGrandi[] = {
    {"solo_punti_e_virgola", [] { return std::string(SediciMiB, ';'); }},
    {"solo_a_capo", [] { return std::string(SediciMiB, '\n'); }},
    {"un_campo_per_carattere", [] { return Ripeti("a;"); }},
    {"intestazione_poi_punti_e_virgola",
     [] { return Ripeti(";", "ora;1;2;3;4;5;6;7;8;9;10;11;12\n07:00"); }},
    {"intestazione_lunga_poi_righe",
     [] {
       return Ripeti("07:00;1;2;3;4;5;6;7;8;9;10;11;12\n",
                     "ora" + std::string(1'000'000, ';') + "1;2;3;4;5;6;7;8;9;10;11;12\n");
     }},
    {"un_solo_campo_enorme", [] { return std::string(SediciMiB, 'a'); }},
    {"righe_vuote_di_campi", [] { return Ripeti(";;;;;;;;\n", "ora;1;2;3;4;5;6;7;8;9;10;11;12\n"); }},
};

class MemoriaConteggi : public ::testing::TestWithParam<FileGrande> {};

TEST_P(MemoriaConteggi, PiccoLimitato) {
  const std::string file = GetParam().crea();
  memoria::Azzera();
  const size_t prima = memoria::Vivi();
  try {
    LeggiConteggi(file);
  } catch (const ErroreConteggi&) {
    // Most of these files are refused; what matters is what reading them took.
  }
  EXPECT_LT(memoria::Picco() - prima, PiccoAmmesso) << "byte al picco oltre il file";
}

INSTANTIATE_TEST_SUITE_P(Conteggi, MemoriaConteggi, ::testing::ValuesIn(kFileGrandi),
                         [](const auto& info) { return std::string(info.param.nome); });

// The counting itself must see allocations, or every bound above holds.
TEST(MemoriaConteggi, IlConteggioVedeLeAllocazioni) {
  memoria::Azzera();
  const size_t prima = memoria::Vivi();
  { const std::string grande(1'000'000, 'x'); }
  EXPECT_GE(memoria::Picco() - prima, 1'000'000u);
}

}  // namespace
}  // namespace strevola
