// How much memory the network reader holds at its peak (contatore.h): a
// file of 16 MiB of empty lines once took 487 MB, a view per line.
#include <gtest/gtest.h>

#include <string>

#include "contatore.h"
#include "file/filerete.h"

namespace strevola {
namespace {

using memoria::PiccoAmmesso;
using memoria::Ripeti;
using memoria::SediciMiB;

// A network's 24 lines, every cell filled, for the lines after them.
std::string Ventiquattro() {
  DatiRete r;
  for (auto& riga : r.tabellaDati)
    for (size_t c = 1; c < riga.size(); ++c) riga[c] = "1";
  return ScriviReteInByte(r);
}

struct ReteGrande {
  const char* nome;
  std::string (*crea)();
};
void PrintTo(const ReteGrande& r, std::ostream* os) { *os << r.nome; }

const ReteGrande kRetiGrandi[] = {
    {"righe_vuote_lf", [] { return Ripeti("\n", Ventiquattro()); }},
    {"righe_vuote_crlf", [] { return Ripeti("\r\n", Ventiquattro()); }},
    {"righe_sconosciute_brevi", [] { return Ripeti("x\n", Ventiquattro()); }},
    {"righe_sconosciute_con_valori", [] { return Ripeti("Nota\t1\t2\r\n", Ventiquattro()); }},
    {"una_riga_sconosciuta_enorme", [] { return Ripeti("a", Ventiquattro()); }},
    {"righe_accentate", [] { return Ripeti("citt\xE0\n", Ventiquattro()); }},
    {"solo_righe_vuote", [] { return std::string(SediciMiB, '\n'); }},
    {"nome_enorme",
     [] {
       std::string rete = Ventiquattro();
       rete.resize(rete.size() - 2);  // the name's line end
       return Ripeti("N", rete);
     }},
};

class MemoriaRete : public ::testing::TestWithParam<ReteGrande> {};

TEST_P(MemoriaRete, PiccoLimitato) {
  const std::string file = GetParam().crea();
  memoria::Azzera();
  const size_t prima = memoria::Vivi();
  {
    DatiRete rete;
    try {
      LeggiReteDaByte(rete, file);
    } catch (const ErroreFile&) {
      // Refused or not, what matters is what reading took.
    }
  }
  EXPECT_LT(memoria::Picco() - prima, PiccoAmmesso) << "byte al picco oltre il file";
}

INSTANTIATE_TEST_SUITE_P(Rete, MemoriaRete, ::testing::ValuesIn(kRetiGrandi),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace strevola
