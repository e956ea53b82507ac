#include "gruppi.h"

#include <string_view>

namespace strevola {
namespace {

bool EtichettaContiene(std::string_view etichetta, std::string_view numero) {
  for (;;) {
    const size_t virgola = etichetta.find(',');
    if (etichetta.substr(0, virgola) == numero) return true;
    if (virgola == std::string_view::npos) return false;
    etichetta.remove_prefix(virgola + 1);
  }
}

}  // namespace

int GruppoDellaManovra(const std::vector<std::string>& Manovre, int manovra) {
  const std::string numero = std::to_string(manovra);
  int trovato = -1;
  // No early exit: a later match replaces an earlier one.
  for (size_t i = 0; i < Manovre.size(); ++i) {
    if (EtichettaContiene(Manovre[i], numero)) trovato = static_cast<int>(i);
  }
  return trovato;
}

}  // namespace strevola
