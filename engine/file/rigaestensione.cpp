#include "file/rigaestensione.h"

#include "file/codifica.h"
#include "modello/luogo.h"
#include "modello/testo.h"

namespace strevola {

std::string_view ChiaveDiRiga(std::string_view riga) { return riga.substr(0, riga.find('\t')); }

ErroreFile RigaRifiutata(size_t riga, size_t campo, const std::string& motivo) {
  const Luogo luogo = Luogo::RigaFile(static_cast<int>(riga + 1), static_cast<int>(campo));
  ErroreFile e(DescriviLuogo(luogo) + ": " + motivo);
  e.luogo = luogo;
  e.motivo = motivo;
  return e;
}

// A value past the last that is not blank is refused rather than dropped;
// blank ones carry nothing.
std::vector<std::string> ValoriEstensione(std::string_view riga, size_t quanti, size_t numero) {
  std::vector<std::string> valori;
  valori.reserve(quanti);
  size_t campo = 1;
  for (size_t i = riga.find('\t'); i != std::string_view::npos; ++campo) {
    const size_t fine = riga.find('\t', i + 1);
    const std::string_view valore =
        riga.substr(i + 1, fine == riga.npos ? riga.npos : fine - i - 1);
    if (valori.size() < quanti) {
      valori.push_back(Pulito(valore));
    } else if (valore.find_first_not_of(' ') != std::string_view::npos) {
      throw RigaRifiutata(numero, campo + 1,
                          std::string(ChiaveDiRiga(riga)) + " ha " +
                              (quanti == 1 ? std::string("un solo valore")
                                           : "al massimo " + std::to_string(quanti) + " valori"));
    }
    i = fine;
  }
  valori.resize(quanti);
  return valori;
}

bool ValoreRileggibile(const std::string& valore) {
  return valore.find_first_of("\t\r\n") == std::string::npos && Pulito(valore) == valore &&
         Cp1252AUtf8(Utf8ACp1252(valore)) == valore;
}

}  // namespace strevola
