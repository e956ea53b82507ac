#include "file/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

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
  EXPECT_EQ(Leggi(percorso), "primo");
  chmod(percorso.c_str(), 0640);
  ScriviFileAtomico(percorso, std::string("sec\0ondo", 8));
  EXPECT_EQ(Leggi(percorso), std::string("sec\0ondo", 8));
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
  EXPECT_EQ(Leggi(percorso), "nuovo");
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
}

TEST(ScriviFileAtomico, AttraversoUnCollegamentoSostituisceIlFileVero) {
  CartellaTemporanea cartella;
  const std::string vero = cartella / "vero.qrv", collegamento = cartella / "link.qrv";
  ScriviByte(vero, "vecchio");
  std::filesystem::create_symlink(vero, collegamento);
  ScriviFileAtomico(collegamento, "nuovo");
  EXPECT_TRUE(std::filesystem::is_symlink(collegamento));
  EXPECT_EQ(Leggi(vero), "nuovo");
}

// The user's link says where the file goes: it stays a link, and the
// file it names is created, through a chain of links as well.
TEST(ScriviFileAtomico, CollegamentoRottoCreaIlSuoBersaglio) {
  CartellaTemporanea cartella;
  std::filesystem::create_directory(cartella / "sotto");
  std::filesystem::create_symlink("sotto/medio", cartella / "link.txt");
  std::filesystem::create_symlink("vero.txt", cartella / "sotto/medio");
  ScriviFileAtomico(cartella / "link.txt", "nuovo");
  EXPECT_TRUE(std::filesystem::is_symlink(cartella / "link.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(cartella / "sotto/medio"));
  EXPECT_EQ(Leggi(cartella / "sotto/vero.txt"), "nuovo");
  EXPECT_EQ(DestinazioneDiScrittura(cartella / "link.txt"), cartella / "sotto/vero.txt");
}

TEST(ScriviFileAtomico, CollegamentoCheGiraInTondoRifiutato) {
  CartellaTemporanea cartella;
  std::filesystem::create_symlink("giro", cartella / "giro");
  AttendiErroreScrittura(cartella / "giro", "Too many levels of symbolic links");
  EXPECT_TRUE(std::filesystem::is_symlink(cartella / "giro"));
}

// Several files as one: a failure of the last leaves the first untouched,
// whatever the order of the failing target among them.
TEST(ScritturaInsieme, UnaScritturaFallitaNonSostituisceNulla) {
  for (const std::string guasto : {"cartella", "/dev/full"}) {
    CartellaTemporanea cartella;
    ScriviByte(cartella / "a.txt", "vecchio a");
    std::filesystem::create_directory(cartella / "cartella");
    const std::string bersaglio = guasto.front() == '/' ? guasto : cartella / guasto;
    ScritturaInsieme scrittura;
    scrittura.Aggiungi(cartella / "a.txt", "nuovo a");
    scrittura.Aggiungi(cartella / "b.txt", "nuovo b");
    scrittura.Aggiungi(bersaglio, "mai");
    const ErroreFile e = ErroreDi([&] { scrittura.Prepara(); });
    EXPECT_EQ(scrittura.Fallito(), 2u) << guasto;
    EXPECT_TRUE(std::string(e.what()).starts_with("Cannot create file \"" + bersaglio)) << guasto;
    EXPECT_EQ(Leggi(cartella / "a.txt"), "vecchio a") << guasto;
    EXPECT_FALSE(std::filesystem::exists(cartella / "b.txt")) << guasto;
    EXPECT_EQ(cartella.NumeroVoci(), 2u) << guasto << ": no temporary file left";
  }
}

TEST(ScritturaInsieme, TuttiScrittiInsieme) {
  CartellaTemporanea cartella;
  ScriviByte(cartella / "a.txt", "vecchio a");
  ScritturaInsieme scrittura;
  scrittura.Aggiungi(cartella / "a.txt", "nuovo a");
  scrittura.Aggiungi(cartella / "b.txt", "nuovo b");
  scrittura.Prepara();
  EXPECT_EQ(Leggi(cartella / "a.txt"), "vecchio a") << "nothing replaced before Sostituisci";
  scrittura.Sostituisci();
  EXPECT_EQ(Leggi(cartella / "a.txt"), "nuovo a");
  EXPECT_EQ(Leggi(cartella / "b.txt"), "nuovo b");
  EXPECT_EQ(cartella.NumeroVoci(), 2u);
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
  EXPECT_EQ(Leggi(cartella / "rete.qrv/dentro"), "x");
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
}

TEST(ScriviFileAtomico, CartellaSolaLettura) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "rete.qrv";
  ScriviByte(percorso, "vecchio");
  chmod(cartella.percorso().c_str(), 0555);
  AttendiErroreScrittura(percorso, "Permission denied");
  EXPECT_EQ(Leggi(percorso), "vecchio");
}

TEST(ScriviFileAtomico, FileSolaLettura) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only files";
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "rete.qrv";
  ScriviByte(percorso, "vecchio");
  chmod(percorso.c_str(), 0444);
  AttendiErroreScrittura(percorso, "Permission denied");
  EXPECT_EQ(Leggi(percorso), "vecchio");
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

// Refused at once, never read: a pipe without a writer used to hang the
// program, and /dev/zero to fill the memory.
TEST(LeggiFile, PipeEDispositiviRifiutatiSubito) {
  CartellaTemporanea cartella;
  const std::string pipe = cartella / "rete.qrv";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& percorso : {pipe, std::string("/dev/zero")}) {
    auto lettura =
        std::async(std::launch::async, [&] { return ErroreDi([&] { LeggiFile(percorso); }); });
    if (lettura.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));  // lets a reader waiting on the pipe go
      ADD_FAILURE() << percorso << " was waited on";
    }
    const ErroreFile e = lettura.get();
    EXPECT_EQ(std::string(e.what()),
              "Impossibile aprire \"" + percorso +
                  "\": non è un file normale (una pipe, un dispositivo o un socket)");
    EXPECT_EQ(e.motivo, "non è un file normale (una pipe, un dispositivo o un socket)");
  }
}

TEST(LeggiFile, OltreIlLimiteRifiutato) {
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "rete.qrv";
  ScriviByte(percorso, std::string(1024, 'a'));
  EXPECT_EQ(LeggiFile(percorso, 1024).size(), 1024u) << "a file of exactly the limit is read";
  const ErroreFile e = ErroreDi([&] { LeggiFile(percorso, 1023); });
  EXPECT_EQ(std::string(e.what()),
            "Impossibile aprire \"" + percorso + "\": supera 1023 byte, troppo per una rete");
  // A sparse file one byte past the default limit: refused before it is read.
  ASSERT_EQ(truncate(percorso.c_str(), static_cast<off_t>(LimiteLettura) + 1), 0);
  EXPECT_EQ(ErroreDi([&] { LeggiFile(percorso); }).motivo, "supera 16 MiB, troppo per una rete");
}

// Kinds of file a save may name, other than a regular file or a new name.
// Device nodes are made in the test's own folder, never /dev's.
enum class Tipo { Pipe, Nulla, Piena, Socket, Cartella };

struct CasoBersaglio {
  const char* nome;
  Tipo tipo;
  bool soloFileNormali;
  std::string errore;  // "" when the data goes into the file as it is; $P is its path
};

void PrintTo(const CasoBersaglio& c, std::ostream* os) { *os << c.nome; }

const CasoBersaglio kBersagli[] = {
    {"PipeRicevei", Tipo::Pipe, false, ""},
    {"DispositivoNulloRiceve", Tipo::Nulla, false, ""},
    {"DispositivoPienoDaLErrore", Tipo::Piena, false,
     "Cannot create file \"$P\". No space left on device"},
    {"SocketRifiutato", Tipo::Socket, false,
     "Impossibile scrivere \"$P\": non è un file, una pipe né un terminale"},
    {"CartellaRifiutata", Tipo::Cartella, false, "Cannot create file \"$P\". Is a directory"},
    {"LottoRifiutaUnaPipe", Tipo::Pipe, true,
     "Impossibile scrivere \"$P\": esiste e non è un file normale"},
    {"LottoRifiutaUnDispositivo", Tipo::Nulla, true,
     "Impossibile scrivere \"$P\": esiste e non è un file normale"},
};

class Bersaglio : public ::testing::TestWithParam<CasoBersaglio> {};

// The target keeps its kind whatever happens; nothing else is left behind.
TEST_P(Bersaglio, ScrittoDentroORifiutatoMaiSostituito) {
  const CasoBersaglio& c = GetParam();
  if ((c.tipo == Tipo::Nulla || c.tipo == Tipo::Piena) && geteuid() != 0)
    GTEST_SKIP() << "device nodes need root";
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "risultati.txt";
  int sock = -1;
  switch (c.tipo) {
    case Tipo::Pipe:
      ASSERT_EQ(mkfifo(percorso.c_str(), 0600), 0);
      break;
    case Tipo::Nulla:
      ASSERT_EQ(mknod(percorso.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
      break;
    case Tipo::Piena:
      ASSERT_EQ(mknod(percorso.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
      break;
    case Tipo::Cartella:
      ASSERT_TRUE(std::filesystem::create_directory(percorso));
      break;
    case Tipo::Socket: {
      sock = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un indirizzo{};
      indirizzo.sun_family = AF_UNIX;
      percorso.copy(indirizzo.sun_path, sizeof indirizzo.sun_path - 1);
      ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo), 0);
      break;
    }
  }
  struct stat prima;
  ASSERT_EQ(lstat(percorso.c_str(), &prima), 0);
  // A pipe's reader, which also unblocks a writer that opens it.
  std::future<std::string> letto;
  const bool lettore = c.tipo == Tipo::Pipe && !c.soloFileNormali;
  if (lettore)
    letto = std::async(std::launch::async, [&] {
      const int fd = open(percorso.c_str(), O_RDONLY | O_NONBLOCK);
      std::string byte;
      char buffer[256];
      for (int giri = 0; giri < 200 && byte.size() < 4; ++giri) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
          byte.append(buffer, static_cast<size_t>(n));
        else
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      close(fd);
      return byte;
    });
  std::string errore;
  try {
    ScriviFileAtomico(percorso, "dati", {.suDisco = true, .soloFileNormali = c.soloFileNormali});
  } catch (const ErroreFile& e) {
    errore = e.what();
  }
  if (lettore) {
    EXPECT_EQ(letto.get(), "dati");
  }
  std::string atteso = c.errore;
  if (const size_t p = atteso.find("$P"); p != std::string::npos) atteso.replace(p, 2, percorso);
  EXPECT_EQ(errore, atteso);
  struct stat dopo;
  ASSERT_EQ(lstat(percorso.c_str(), &dopo), 0);
  EXPECT_EQ(dopo.st_mode, prima.st_mode) << "kind and permissions stay";
  EXPECT_EQ(dopo.st_ino, prima.st_ino) << "the same file, not a new one";
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
  if (sock >= 0) close(sock);
}

INSTANTIATE_TEST_SUITE_P(ScriviFileAtomico, Bersaglio, ::testing::ValuesIn(kBersagli),
                         [](const auto& info) { return std::string(info.param.nome); });

// "/dev/fd/N" (and /dev/stdout, fd 1) writes where the descriptor points, as
// the shell set it up: ">>" appends, and a closed one is an error.
TEST(ScriviFileAtomico, DescrittoreDelProcessoMantieneLaRedirezione) {
  CartellaTemporanea cartella;
  const std::string registro = cartella / "registro.txt";
  ScriviByte(registro, "prima\n");
  const int fd = open(registro.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ScriviFileAtomico("/dev/fd/" + std::to_string(fd), "dopo\n");
  EXPECT_EQ(Leggi(registro), "prima\ndopo\n");
  close(fd);
  const std::string chiuso = "/dev/fd/" + std::to_string(fd);
  EXPECT_EQ(ErroreDi([&] { ScriviFileAtomico(chiuso, "x"); }).motivo, "Bad file descriptor");
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
}

// Nobody may write it, so it was made read-only on purpose: root included.
TEST(ScriviFileAtomico, FileSenzaPermessiDiScritturaRifiutatoAncheARoot) {
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "Fasi.png";
  ScriviByte(percorso, "vecchio");
  chmod(percorso.c_str(), 0444);
  AttendiErroreScrittura(percorso, "Permission denied");
  EXPECT_EQ(Leggi(percorso), "vecchio");
  struct stat s;
  ASSERT_EQ(stat(percorso.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0444u);
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
}

// A batch writes beside its networks: a link there must not carry the
// results to a file elsewhere.
TEST(ScriviFileAtomico, SoloFileNormaliSostituisceIlCollegamento) {
  CartellaTemporanea cartella, fuori;
  const std::string vero = fuori / "importante.txt", collegamento = cartella / "rete.txt";
  ScriviByte(vero, "da non toccare");
  std::filesystem::create_symlink(vero, collegamento);
  ScriviFileAtomico(collegamento, "risultati", {.suDisco = false, .soloFileNormali = true});
  EXPECT_FALSE(std::filesystem::is_symlink(collegamento));
  EXPECT_EQ(Leggi(collegamento), "risultati");
  EXPECT_EQ(Leggi(vero), "da non toccare");
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
}

// A process killed while it writes (here by the file-size limit, SIGXFSZ)
// leaves no temporary file: it had no name yet.
TEST(ScriviFileAtomico, ProcessoUccisoAMetaScritturaNonLasciaNulla) {
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "Fasi.png";
  const pid_t figlio = fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit senzaCore{0, 0}, limite{4096, 4096};
    setrlimit(RLIMIT_CORE, &senzaCore);
    setrlimit(RLIMIT_FSIZE, &limite);
    try {
      ScriviFileAtomico(percorso, std::string(65536, 'x'));
    } catch (...) {
    }
    _exit(0);
  }
  int stato = 0;
  ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
  ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGXFSZ) << "status " << stato;
  EXPECT_EQ(cartella.NumeroVoci(), 0u);
}

// Where files cannot be made without a name, a later run removes the named
// ones that processes of this machine left when they died, and no other.
// A pid no process has: a child's, once it has ended.
pid_t PidMorto() {
  const pid_t morto = fork();
  if (morto == 0) _exit(0);
  waitpid(morto, nullptr, 0);
  return morto;
}

// ".strevola-HOST-": how every temporary name of this machine starts.
std::string InizioTemporanei() {
  const std::string mio = interno::PrefissoTemporanei();
  return mio.substr(0, mio.rfind('-', mio.size() - 2) + 1);
}

TEST(ScriviFileAtomico, TemporaneiOrfaniRimossi) {
  CartellaTemporanea cartella;
  const pid_t morto = PidMorto();
  ASSERT_GT(morto, 0);
  const std::string mio = interno::PrefissoTemporanei();
  const std::string inizio = InizioTemporanei();
  const std::string orfano = inizio + std::to_string(morto) + "-0.tmp";
  const std::string vivi[] = {mio + "0.tmp", inizio + "1-0.tmp" /* init runs */,
                              ".strevola-altra_macchina-" + std::to_string(morto) + "-0.tmp",
                              "rete.qrv", inizio + std::to_string(morto) + "-0.qrv"};
  ScriviByte(cartella / orfano, "");
  for (const std::string& nome : vivi) ScriviByte(cartella / nome, "");
  interno::RimuoviTemporaneiOrfani(cartella.percorso().string() + "/");
  EXPECT_FALSE(std::filesystem::exists(cartella / orfano));
  for (const std::string& nome : vivi)
    EXPECT_TRUE(std::filesystem::exists(cartella / nome)) << nome;
}

// A process killed between naming its file and the rename leaves it even
// where files are made without a name: every save of a document sweeps the
// folder, and a pid given again to a younger process does not keep it.
TEST(ScriviFileAtomico, OgniSalvataggioRimuoveITemporaneiLasciati) {
  CartellaTemporanea cartella;
  const pid_t morto = PidMorto();
  ASSERT_GT(morto, 0);
  const std::string mio = interno::PrefissoTemporanei();
  const std::string inizio = InizioTemporanei();
  const std::string morti[] = {inizio + std::to_string(morto) + "-0.tmp",
                               inizio + "1-7.tmp" /* older than init, which runs */,
                               mio + "8.tmp" /* older than this very process */};
  const std::string vivi[] = {inizio + "1-9.tmp", mio + "9.tmp"};
  for (const std::string& nome : morti) ScriviByte(cartella / nome, "copia");
  for (const std::string& nome : vivi) ScriviByte(cartella / nome, "");
  // Written in 1970, long before any process of this machine started.
  const struct timespec antico[2] = {{1000, 0}, {1000, 0}};
  for (const std::string& nome : {morti[1], morti[2]})
    ASSERT_EQ(utimensat(AT_FDCWD, (cartella / nome).c_str(), antico, 0), 0);
  for (int volta = 0; volta < 2; ++volta) {
    ScriviFileAtomico(cartella / "rete.qrv", "rete", {.soloDocumenti = true});
    for (const std::string& nome : morti)
      EXPECT_FALSE(std::filesystem::exists(cartella / nome)) << nome;
    for (const std::string& nome : vivi)
      EXPECT_TRUE(std::filesystem::exists(cartella / nome)) << nome;
    // The second save finds one more, left after the first.
    ScriviByte(cartella / morti[0], "copia");
  }
}

TEST(ScriviFileAtomico, NomeVuotoRifiutato) {
  EXPECT_EQ(ErroreDi([] { ScriviFileAtomico("", "x"); }).motivo, "No such file or directory");
}

}  // namespace
}  // namespace strevola
