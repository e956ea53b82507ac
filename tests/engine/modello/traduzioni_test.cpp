#include "modello/traduzioni.h"

#include <gtest/gtest.h>

#include <string>

namespace strevola {
namespace {

struct CasoTraduzione {
  const char* nome;
  std::string inglese;
  std::string italiano;
};

void PrintTo(const CasoTraduzione& c, std::ostream* os) { *os << c.nome; }

class Traduzione : public ::testing::TestWithParam<CasoTraduzione> {};

TEST_P(Traduzione, ComeLaLeggeUnUtenteItaliano) {
  EXPECT_EQ(InItaliano(GetParam().inglese), GetParam().italiano);
}

const CasoTraduzione Casi[] = {
    {"numero_con_la_virgola", "'7,00' is not a valid floating point value",
     "'7,00' non è un numero valido"},
    {"cella_vuota", "'' is not a valid floating point value", "'' non è un numero valido"},
    {"intero", "'x' is not a valid integer value", "'x' non è un numero intero valido"},
    {"riga_mancante", "List index out of bounds (5)",
     "Manca una riga o un campo del file (posizione 5)"},
    {"file_che_non_esiste", "Cannot open file \"/tmp/manca.qrv\". No such file or directory",
     "Impossibile aprire il file \"/tmp/manca.qrv\". Il file o la cartella non esiste"},
    {"disco_pieno", "Cannot create file \"/dev/full\". No space left on device",
     "Impossibile creare il file \"/dev/full\". Spazio esaurito sul disco"},
    {"percorso_con_virgolette_e_punto", "Cannot open file \"a\". b.qrv\". Permission denied",
     "Impossibile aprire il file \"a\". b.qrv\". Permesso negato"},
    {"motivo_sconosciuto_resta", "Cannot open file \"x\". Strange reason",
     "Impossibile aprire il file \"x\". Strange reason"},
    {"testo_citato_con_apice", "''3'' is not a valid floating point value",
     "''3'' non è un numero valido"},
    {"seconda_riga_italiana_resta",
     "List index out of bounds (23)\n\nRiga 23 del file: il file finisce prima di questa riga",
     "Manca una riga o un campo del file (posizione 23)\n\nRiga 23 del file: il file finisce "
     "prima di questa riga"},
    {"messaggio_italiano_resta", "Impossibile aprire \"x\": supera 1 MiB",
     "Impossibile aprire \"x\": supera 1 MiB"},
    {"non_un_numero_fra_parentesi", "List index out of bounds (tanti)",
     "List index out of bounds (tanti)"},
};

INSTANTIATE_TEST_SUITE_P(Messaggi, Traduzione, ::testing::ValuesIn(Casi),
                         [](const auto& info) { return std::string(info.param.nome); });

// Every message of the table has its words changed, and keeps what varies.
TEST(Traduzione, OgniMessaggioDellaTabellaCambia) {
  for (const MessaggioTradotto& m : MessaggiTradotti) {
    std::string esempio(m.originale);
    for (size_t p; (p = esempio.find("%s")) != std::string::npos;) esempio.replace(p, 2, "QUI");
    for (size_t p; (p = esempio.find("%d")) != std::string::npos;) esempio.replace(p, 2, "42");
    const std::string tradotto = InItaliano(esempio);
    EXPECT_NE(tradotto, esempio) << m.originale;
    EXPECT_NE(tradotto.find(esempio.find("42") != std::string::npos ? "42" : "QUI"),
              std::string::npos)
        << tradotto;
  }
}

}  // namespace
}  // namespace strevola
