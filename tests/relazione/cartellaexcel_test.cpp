// The workbook writer's own cases: what the read-back test through
// strevola-cli cannot reach (a run that stopped, a failing library).
#include "cartellaexcel.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "file/filerete.h"

namespace {

std::string Cartella(const std::string& rete) {
  strevola::DatiRete dati;
  strevola::ApriRete(dati, rete);
  return strevola::CartellaExcel(strevola::Calcolo(dati));
}

// A run stopped by a cell that is no number still has its workbook: the
// input and the data check are what the engineer needs then.
TEST(CartellaExcel, CorsaFermata) {
  const std::string byte = Cartella(STREVOLA_FIXTURES "/virgola.qrv");
  EXPECT_TRUE(byte.starts_with("PK\x03\x04"));
  EXPECT_NE(byte.find("xl/worksheets/sheet7.xml"), std::string::npos);
}

// The library cannot write its file: the message says so, and nothing is
// returned half made.
TEST(CartellaExcel, CartellaTemporaneaMancante) {
  const char* prima = getenv("TMPDIR");
  const std::string vecchia = prima ? prima : "";
  setenv("TMPDIR", "/nessuna/cartella/strevola", 1);
  try {
    Cartella(STREVOLA_FIXTURES "/due-fasi.qrv");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Impossibile scrivere la cartella Excel: cartella temporanea non creata (No such "
              "file or directory)");
  }
  if (prima)
    setenv("TMPDIR", vecchia.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace

namespace {

// Every period gets the seven sheets of a run after the summary sheet.
TEST(CartellaExcel, UnGruppoDiFogliPerPeriodo) {
  strevola::DatiRete rete;
  strevola::ApriRete(rete, STREVOLA_FIXTURES "/periodi/tre-periodi.qrv");
  const std::string byte =
      strevola::CartellaExcelPeriodi(rete, strevola::ConfrontaPeriodi(rete));
  const size_t fogli = 1 + 3 * strevola::FogliCartella.size();
  EXPECT_NE(byte.find("xl/worksheets/sheet" + std::to_string(fogli) + ".xml"), std::string::npos);
  EXPECT_EQ(byte.find("xl/worksheets/sheet" + std::to_string(fogli + 1) + ".xml"),
            std::string::npos);
}

}  // namespace
