// strevola-cli end to end: the real binary on small networks, checking the
// bytes of standard output, standard error and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Uscita {
  int stato = -1;
  std::string out;
  std::string err;
};

std::string Leggi(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

fs::path Fixture(const std::string& nome) { return fs::path(STREVOLA_FIXTURES) / nome; }

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("strevola-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Uscita Avvia(const std::string& argomenti) {
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string comando = std::string("'") + STREVOLA_CLI + "' " + argomenti + " >'" +
                                out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int s = std::system(comando.c_str());
    return {WIFEXITED(s) ? WEXITSTATUS(s) : -1, Leggi(out), Leggi(err)};
  }

  fs::path Copia(const std::string& nome) {
    fs::copy_file(Fixture(nome), dir_ / nome, fs::copy_options::overwrite_existing);
    return dir_ / nome;
  }

  fs::path dir_;
};

TEST_F(Cli, UnaReteScriveIlTestoDeiRisultati) {
  const Uscita u = Avvia("'" + Fixture("due-fasi.qrv").string() + "'");
  EXPECT_EQ(u.stato, 0);
  EXPECT_EQ(u.err, "");
  EXPECT_EQ(u.out, Leggi(Fixture("due-fasi.txt")));
}

TEST_F(Cli, RisultatiInUnFile) {
  const fs::path dest = dir_ / "risultati.txt";
  const Uscita u = Avvia("--risultati '" + dest.string() + "' '" + Fixture("due-fasi.qrv").string() + "'");
  EXPECT_EQ(u.stato, 0);
  EXPECT_EQ(u.out, "");
  EXPECT_EQ(Leggi(dest), Leggi(Fixture("due-fasi.txt")));
}

TEST_F(Cli, IProblemiVannoSulloStandardErrorNellOrdine) {
  const Uscita u = Avvia("'" + Fixture("satura.qrv").string() + "'");
  EXPECT_EQ(u.stato, 0);
  EXPECT_EQ(u.err, Leggi(Fixture("satura.err")));
  EXPECT_EQ(u.out, Leggi(Fixture("satura.txt")));
}

TEST_F(Cli, ErroreDiConversione) {
  const Uscita u = Avvia("'" + Fixture("virgola.qrv").string() + "'");
  EXPECT_EQ(u.stato, 1);
  EXPECT_EQ(u.out, "");
  EXPECT_EQ(u.err, "'3,5' is not a valid floating point value\n");
}

TEST_F(Cli, FileMancante) {
  const std::string percorso = (dir_ / "manca.qrv").string();
  const Uscita u = Avvia("'" + percorso + "'");
  EXPECT_EQ(u.stato, 1);
  EXPECT_EQ(u.out, "");
  EXPECT_EQ(u.err, "Cannot open file \"" + percorso + "\". No such file or directory\n");
}

TEST_F(Cli, PiuRetiScrivonoIRisultatiAccantoEUnRiepilogo) {
  const fs::path a = Copia("due-fasi.qrv"), b = Copia("virgola.qrv");
  const Uscita u = Avvia("'" + a.string() + "' '" + b.string() + "'");
  EXPECT_EQ(u.stato, 1);
  EXPECT_EQ(Leggi(dir_ / "due-fasi.txt"), Leggi(Fixture("due-fasi.txt")));
  EXPECT_FALSE(fs::exists(dir_ / "virgola.txt"));
  EXPECT_EQ(u.out, a.string() + "\tCiclo.reale\t40\t[s]\tRitardo.Medio\t18.381\t[s]\tLoS.Medio\tB\n" +
                       b.string() +
                       "\tERRORE\t'3,5' is not a valid floating point value\n");
  EXPECT_EQ(u.err, "2 reti, 1 con errori\n");
}

TEST_F(Cli, UnaCartellaEUnLotto) {
  Copia("due-fasi.qrv");
  const Uscita u = Avvia("'" + dir_.string() + "'");
  EXPECT_EQ(u.stato, 0);
  EXPECT_TRUE(fs::exists(dir_ / "due-fasi.txt"));
  EXPECT_EQ(u.err, "1 reti, 0 con errori\n");
}

// Width and height from a PNG's header chunk.
std::pair<int, int> DimensioniPng(const std::string& png) {
  auto intero = [&png](size_t i) {
    return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
           (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
  };
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {intero(16), intero(20)};
}

TEST_F(Cli, DisegnoDelleFasiInPng) {
#ifndef STREVOLA_CLI_DISEGNO
  GTEST_SKIP() << "strevola-cli built without Qt draws nothing";
#endif
  const fs::path png = dir_ / "fasi.png", grande = dir_ / "grande.png";
  const std::string rete = "'" + Fixture("due-fasi.qrv").string() + "'";
  const Uscita u = Avvia("--disegno '" + png.string() + "' " + rete);
  EXPECT_EQ(u.stato, 0);
  EXPECT_EQ(u.err, "");
  EXPECT_EQ(u.out, Leggi(Fixture("due-fasi.txt")));
  EXPECT_EQ(DimensioniPng(Leggi(png)), std::make_pair(720, 157));
  EXPECT_EQ(Avvia("--disegno '" + grande.string() + "' --dimensioni 1000x300 " + rete).stato, 0);
  EXPECT_EQ(DimensioniPng(Leggi(grande)), std::make_pair(1000, 300));
  EXPECT_EQ(Avvia("--dimensioni 0x5 --disegno x.png " + rete).stato, 2);
}

TEST_F(Cli, AiutoEOpzioniSbagliate) {
  const Uscita aiuto = Avvia("--help");
  EXPECT_EQ(aiuto.stato, 0);
  EXPECT_NE(aiuto.out.find("Uso: strevola-cli"), std::string::npos);
  const Uscita sbagliata = Avvia("--boh x.qrv");
  EXPECT_EQ(sbagliata.stato, 2);
  EXPECT_EQ(sbagliata.out, "");
  EXPECT_NE(sbagliata.err.find("opzione sconosciuta: --boh"), std::string::npos);
  EXPECT_EQ(Avvia("").stato, 2);
}

}  // namespace
