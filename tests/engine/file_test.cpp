#include "file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "cartella_temporanea.h"

namespace strevola {
namespace {

// The error a file call threw; fails the test when it threw none.
ErroreFile ErroreDi(const std::function<void()>& chiamata) {
  try {
    chiamata();
  } catch (const ErroreFile& e) {
    return e;
  }
  ADD_FAILURE() << "no error";
  return ErroreFile("");
}

void AttendiErroreScrittura(const std::string& percorso, const std::string& motivo) {
  const ErroreFile e = ErroreDi([&] { ScriviFileAtomico(percorso, "dati"); });
  EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + percorso + "\". " + motivo);
  EXPECT_EQ(e.motivo, motivo);
  EXPECT_FALSE(e.luogo.Noto()) << "a system error has no place in a network";
}

TEST(ScriviFileAtomico, CreaESostituisceSenzaLasciareTemporanei) {
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "rete.qrv";
  ScriviFileAtomico(percorso, "primo");
  EXPECT_EQ(LeggiByte(percorso), "primo");
  chmod(percorso.c_str(), 0640);
  ScriviFileAtomico(percorso, std::string("sec\0ondo", 8));
  EXPECT_EQ(LeggiByte(percorso), std::string("sec\0ondo", 8));
  struct stat s;
  ASSERT_EQ(stat(percorso.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0640u) << "permissions of the replaced file are kept";
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
}

TEST(ScriviFileAtomico, SenzaPassareDalDiscoScriveLoStesso) {
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "Risultati.txt";
  ScriviFileAtomico(percorso, "vecchio");
  ScriviFileAtomico(percorso, "nuovo", false);
  EXPECT_EQ(LeggiByte(percorso), "nuovo");
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
}

TEST(ScriviFileAtomico, AttraversoUnCollegamentoSostituisceIlFileVero) {
  CartellaTemporanea cartella;
  const std::string vero = cartella / "vero.qrv", collegamento = cartella / "link.qrv";
  ScriviByte(vero, "vecchio");
  std::filesystem::create_symlink(vero, collegamento);
  ScriviFileAtomico(collegamento, "nuovo");
  EXPECT_TRUE(std::filesystem::is_symlink(collegamento));
  EXPECT_EQ(LeggiByte(vero), "nuovo");
}

TEST(ScriviFileAtomico, CartellaMancante) {
  CartellaTemporanea cartella;
  AttendiErroreScrittura(cartella / "manca/rete.qrv", "No such file or directory");
  EXPECT_EQ(cartella.NumeroVoci(), 0u);
}

TEST(ScriviFileAtomico, DestinazioneCartellaRestaIntatta) {
  CartellaTemporanea cartella;
  std::filesystem::create_directory(cartella / "rete.qrv");
  ScriviByte(cartella / "rete.qrv/dentro", "x");
  AttendiErroreScrittura(cartella / "rete.qrv", "Is a directory");
  EXPECT_EQ(LeggiByte(cartella / "rete.qrv/dentro"), "x");
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
}

TEST(ScriviFileAtomico, CartellaSolaLettura) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "rete.qrv";
  ScriviByte(percorso, "vecchio");
  chmod(cartella.percorso().c_str(), 0555);
  AttendiErroreScrittura(percorso, "Permission denied");
  EXPECT_EQ(LeggiByte(percorso), "vecchio");
}

TEST(ScriviFileAtomico, FileSolaLettura) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only files";
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "rete.qrv";
  ScriviByte(percorso, "vecchio");
  chmod(percorso.c_str(), 0444);
  AttendiErroreScrittura(percorso, "Permission denied");
  EXPECT_EQ(LeggiByte(percorso), "vecchio");
}

TEST(LeggiFile, TuttoIlContenutoByteAByte) {
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "rete.qrv";
  std::string byte(200'000, 'a');  // more than one read
  for (size_t i = 0; i < byte.size(); i += 97) byte[i] = static_cast<char>(i % 256);
  ScriviByte(percorso, byte);
  EXPECT_EQ(LeggiFile(percorso), byte);
  ScriviByte(percorso, "");
  EXPECT_EQ(LeggiFile(percorso), "");
}

TEST(LeggiFile, FileMancanteOCartella) {
  CartellaTemporanea cartella;
  const std::string manca = cartella / "manca.qrv";
  ErroreFile e = ErroreDi([&] { LeggiFile(manca); });
  EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + manca + "\". No such file or directory");
  EXPECT_EQ(e.motivo, "No such file or directory");
  EXPECT_FALSE(e.luogo.Noto());

  const std::string dir = cartella.percorso().string();
  e = ErroreDi([&] { LeggiFile(dir); });
  EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + dir + "\". Is a directory");
  EXPECT_EQ(e.motivo, "Is a directory");
}

}  // namespace
}  // namespace strevola
