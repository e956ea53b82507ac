#include "file/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace strevola {
namespace {

ErroreFile ErroreDiSistema(std::string_view modello, const std::string& percorso, int errore) {
  ErroreFile e(std::string(modello) + " \"" + percorso + "\". " + std::strerror(errore));
  e.motivo = std::strerror(errore);
  return e;
}

ErroreFile MessaggioCreazione(const std::string& percorso, int errore) {
  return ErroreDiSistema("Cannot create file", percorso, errore);
}

ErroreFile Rifiuto(std::string_view verbo, const std::string& percorso, std::string motivo) {
  ErroreFile e(TestoRifiuto(verbo, percorso, motivo));
  e.motivo = std::move(motivo);
  return e;
}

std::string Misura(size_t byte) {
  if (byte % (1024 * 1024) == 0) return std::to_string(byte / (1024 * 1024)) + " MiB";
  if (byte % 1024 == 0) return std::to_string(byte / 1024) + " KiB";
  return std::to_string(byte) + " byte";
}

class Descrittore {
 public:
  explicit Descrittore(int fd) : fd_(fd) {}
  ~Descrittore() {
    if (fd_ >= 0) close(fd_);
  }
  Descrittore(const Descrittore&) = delete;
  Descrittore& operator=(const Descrittore&) = delete;
  int fd() const { return fd_; }
  /// Closes now; false (errno set) when the data may not have reached the file.
  bool Chiudi() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

bool ScriviTutto(int fd, std::string_view byte) {
  while (!byte.empty()) {
    const ssize_t scritti = write(fd, byte.data(), byte.size());
    if (scritti < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    byte.remove_prefix(static_cast<size_t>(scritti));
  }
  return true;
}

std::string CartellaDi(const std::string& percorso) {
  const size_t barra = percorso.rfind('/');
  return barra == std::string::npos ? std::string() : percorso.substr(0, barra + 1);
}

// The host is part of a temporary name so that a run on another machine
// sharing the folder never takes a live file of ours for a stale one. A '-'
// would blur the fields of the name.
std::string NomeMacchina() {
  char nome[256] = {};
  std::string host;
  if (gethostname(nome, sizeof nome - 1) == 0) host.assign(nome, strnlen(nome, 64));
  for (char& c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') c = '_';
  return host.empty() ? "_" : host;
}

const std::string& Macchina() {
  static const std::string macchina = NomeMacchina();
  return macchina;
}

// Stale files are looked for before every document is saved, a file
// killed midway may lie beside it from any earlier run; a batch, which
// writes thousands of files into one folder, looks once per folder.
void RimuoviOrfani(const std::string& cartella, bool ogniVolta) {
  static std::mutex guardia;
  static std::set<std::string> fatte;
  {
    const std::lock_guard<std::mutex> chiave(guardia);
    if (!fatte.insert(cartella).second && !ogniVolta) return;
  }
  const int errore = errno;
  interno::RimuoviTemporaneiOrfani(cartella);
  errno = errore;
}

// When the process now holding `pid` started, in seconds since the epoch
// (to a second: the boot time is kept in whole seconds); none without /proc.
std::optional<double> AvvioDelProcesso(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string riga;
  if (!std::getline(stat, riga)) return std::nullopt;
  // The name in parentheses may hold blanks; the fields after it do not.
  const size_t chiusa = riga.rfind(')');
  if (chiusa == std::string::npos) return std::nullopt;
  std::istringstream campi(riga.substr(chiusa + 1));
  std::string campo;
  unsigned long long tic = 0;
  for (int i = 3; i <= 22 && campi >> campo; ++i)
    if (i == 22) tic = std::strtoull(campo.c_str(), nullptr, 10);
  if (tic == 0) return std::nullopt;
  std::ifstream sistema("/proc/stat");
  for (std::string voce; sistema >> voce;)
    if (voce == "btime") {
      double avvio = 0;
      if (!(sistema >> avvio)) break;
      return avvio + static_cast<double>(tic) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
  return std::nullopt;
}

// A temporary file is stale when no process has its pid, or when the one
// that has it now started after the file was last written: the pid was
// given again, and the writer is gone. This process's own files count the
// same way, so that one left by an earlier process of the same pid goes.
bool Orfano(int cartella, const char* nome, pid_t pid) {
  if (kill(pid, 0) != 0 && errno == ESRCH) return true;
  struct stat s;
  if (fstatat(cartella, nome, &s, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(s.st_mode)) return false;
  const std::optional<double> avvio = AvvioDelProcesso(pid);
  const double scritto = static_cast<double>(s.st_mtim.tv_sec) + s.st_mtim.tv_nsec * 1e-9;
  // Two seconds cover the boot time's rounding and the clock's tick.
  return avvio && *avvio > scritto + 2;
}

std::string NuovoNomeTemporaneo() {
  static std::atomic<unsigned> contatore{0};
  return interno::PrefissoTemporanei() + std::to_string(contatore++) + ".tmp";
}

// The new content, first without a name (O_TMPFILE) where the file system
// allows it: a process killed while writing leaves nothing. It gets a name
// only once complete, just before the rename that puts it in place.
class FileTemporaneo {
 public:
  FileTemporaneo(const std::string& destinazione, bool ogniVolta)
      : cartella_(CartellaDi(destinazione)) {
    // A process killed between naming its file and the rename leaves it,
    // even where files are made without a name.
    RimuoviOrfani(cartella_, ogniVolta);
    fd_ = open(cartella_.empty() ? "." : cartella_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return;
    // A short name of its own: one built from a long target name could pass
    // the file-name limit that the target itself keeps.
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
      percorso_ = cartella_ + NuovoNomeTemporaneo();
      fd_ = open(percorso_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) percorso_.clear();
  }
  ~FileTemporaneo() {
    const int errore = errno;
    if (fd_ >= 0) close(fd_);
    if (!percorso_.empty()) unlink(percorso_.c_str());
    errno = errore;
  }
  FileTemporaneo(const FileTemporaneo&) = delete;
  FileTemporaneo& operator=(const FileTemporaneo&) = delete;

  int fd() const { return fd_; }

  /// Gives a file without a name a temporary one; false (errno set) on failure.
  bool Nomina() {
    if (!percorso_.empty()) return true;
    const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
      const std::string nome = cartella_ + NuovoNomeTemporaneo();
      // Without /proc only a privileged process can link a descriptor.
      static const bool conProc = access("/proc/self/fd", F_OK) == 0;
      const bool fatto =
          conProc ? linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, nome.c_str(), AT_SYMLINK_FOLLOW) == 0
                  : linkat(fd_, "", AT_FDCWD, nome.c_str(), AT_EMPTY_PATH) == 0;
      if (fatto) {
        percorso_ = nome;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }
  /// Closes the file; false (errno set) when the data may not have reached it.
  bool Chiudi() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  /// Puts the file in place of `destinazione`; false (errno set) on failure.
  bool Sostituisci(const std::string& destinazione) {
    if (rename(percorso_.c_str(), destinazione.c_str()) != 0) return false;
    percorso_.clear();
    return true;
  }

 private:
  std::string cartella_;
  std::string percorso_;  // empty while the file has no name
  int fd_ = -1;
};

// Replacing a symbolic link would cut it; the file it points at is
// replaced. A dangling link names the file to create: the user made it to
// say where the file goes.
std::string DestinazioneReale(const std::string& percorso) {
  std::string attuale = percorso;
  // The kernel's own limit on a chain of links; past it the stat that
  // follows reports the loop.
  for (int salto = 0; salto < 40; ++salto) {
    struct stat s;
    if (lstat(attuale.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return attuale;
    if (char* reale = realpath(attuale.c_str(), nullptr)) {
      std::string risultato = reale;
      free(reale);
      return risultato;
    }
    std::string bersaglio(PATH_MAX, '\0');
    const ssize_t n = readlink(attuale.c_str(), bersaglio.data(), bersaglio.size());
    if (n <= 0) return attuale;
    bersaglio.resize(static_cast<size_t>(n));
    attuale = bersaglio.front() == '/' ? bersaglio : CartellaDi(attuale) + bersaglio;
  }
  return attuale;
}

// "/dev/stdout" and its kin name a descriptor the process already holds.
// Writing into it keeps the shell's redirection, ">>" included, where
// reopening the path would start again at the beginning of the file, and a
// closed descriptor must not turn the name into a new file. -1 for any
// other name.
int DescrittoreDelNome(const std::string& percorso) {
  if (percorso == "/dev/stdout") return 1;
  if (percorso == "/dev/stderr") return 2;
  for (const std::string_view prefisso : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!percorso.starts_with(prefisso)) continue;
    const std::string_view numero = std::string_view(percorso).substr(prefisso.size());
    int fd = -1;
    const auto [fine, errore] = std::from_chars(numero.data(), numero.data() + numero.size(), fd);
    if (errore == std::errc() && fine == numero.data() + numero.size() && fd >= 0) return fd;
  }
  return -1;
}

void ScriviNelDescrittore(const std::string& percorso, int fd, std::string_view byte) {
  if (fcntl(fd, F_GETFD) < 0 || !ScriviTutto(fd, byte)) throw MessaggioCreazione(percorso, errno);
}

bool PipeODispositivo(const struct stat& s) { return S_ISFIFO(s.st_mode) || S_ISCHR(s.st_mode); }

constexpr const char* NonAdatto = "non è un file, una pipe né un terminale";

// A pipe or a terminal is written into as the shell would: no truncation,
// no rename, and no file left behind.
void ScriviDentro(const std::string& percorso, const std::string& destinazione,
                  std::string_view byte) {
  Descrittore file(open(destinazione.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (file.fd() < 0) throw MessaggioCreazione(percorso, errno);
  struct stat s;
  if (fstat(file.fd(), &s) != 0) throw MessaggioCreazione(percorso, errno);
  // Another kind of file took the name since it was looked at.
  if (!PipeODispositivo(s)) throw Rifiuto("scrivere", percorso, NonAdatto);
  if (!ScriviTutto(file.fd(), byte) || !file.Chiudi()) throw MessaggioCreazione(percorso, errno);
}

// access() lets root write anything; a file without a single write
// permission was made read-only on purpose, and stays so for root too.
bool Scrivibile(const std::string& percorso, const struct stat& s) {
  if (access(percorso.c_str(), W_OK) != 0) return false;
  if (geteuid() == 0 && (s.st_mode & 0222) == 0) {
    errno = EACCES;
    return false;
  }
  return true;
}

}  // namespace

std::string TestoRifiuto(std::string_view verbo, const std::string& percorso,
                         std::string_view motivo) {
  return "Impossibile " + std::string(verbo) + " \"" + percorso + "\": " + std::string(motivo);
}

std::string TestoDisegnoNonSalvato(const std::string& percorso, std::string_view motivo) {
  return "Impossibile salvare il disegno \"" + percorso + "\". " + std::string(motivo);
}

std::string LeggiFile(const std::string& percorso, size_t limite, std::string_view perCosa) {
  const auto errore = [&](int numero) {
    return ErroreDiSistema("Cannot open file", percorso, numero);
  };
  const auto grande = [&] {
    return Rifiuto("aprire", percorso,
                   "supera " + Misura(limite) + ", troppo per " + std::string(perCosa));
  };
  // Opening a pipe would wait for a writer: the kind is looked at first.
  Descrittore file(open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.fd() < 0) throw errore(errno);
  struct stat s;
  if (fstat(file.fd(), &s) != 0) throw errore(errno);
  if (S_ISDIR(s.st_mode)) throw errore(EISDIR);
  if (!S_ISREG(s.st_mode))
    throw Rifiuto("aprire", percorso,
                  "non è un file normale (una pipe, un dispositivo o un socket)");
  if (static_cast<unsigned long long>(s.st_size) > limite) throw grande();
  std::string byte;
  byte.reserve(static_cast<size_t>(s.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t letti = read(file.fd(), buffer, sizeof buffer);
    if (letti == 0) break;
    if (letti < 0) {
      if (errno == EINTR) continue;
      throw errore(errno);
    }
    // The file may grow while it is read.
    if (static_cast<size_t>(letti) > limite - byte.size()) throw grande();
    byte.append(buffer, static_cast<size_t>(letti));
  }
  return byte;
}

// One target of a ScritturaInsieme, from its check to its rename.
struct ScritturaInsieme::Voce {
  std::string percorso;
  std::string byte;
  OpzioniScrittura opzioni;
  std::string destinazione;
  int descrittore = -1;  // the name of a descriptor this process holds: written into it
  bool dentro = false;   // a pipe or a device: written into
  std::unique_ptr<FileTemporaneo> temporaneo;

  // Checks the target and, for a file, writes the temporary one.
  void Prepara() {
    if (percorso.empty()) throw MessaggioCreazione(percorso, ENOENT);
    if (!opzioni.soloFileNormali && !opzioni.soloDocumenti) {
      descrittore = DescrittoreDelNome(percorso);
      if (descrittore >= 0) return;
    }
    destinazione = opzioni.soloFileNormali ? percorso : DestinazioneReale(percorso);
    struct stat vecchio;
    const bool esiste = (opzioni.soloFileNormali ? lstat(destinazione.c_str(), &vecchio)
                                                 : stat(destinazione.c_str(), &vecchio)) == 0;
    if (!esiste && errno != ENOENT) throw MessaggioCreazione(percorso, errno);
    const bool normale = esiste && S_ISREG(vecchio.st_mode);
    if (esiste && !normale) {
      if (S_ISDIR(vecchio.st_mode)) throw MessaggioCreazione(percorso, EISDIR);
      if ((opzioni.soloFileNormali && !S_ISLNK(vecchio.st_mode)) || opzioni.soloDocumenti)
        throw Rifiuto("scrivere", percorso, "esiste e non è un file normale");
      if (!opzioni.soloFileNormali) {
        if (!PipeODispositivo(vecchio)) throw Rifiuto("scrivere", percorso, NonAdatto);
        dentro = true;
        return;
      }
    }
    // rename() would slip past a read-only file; a plain overwrite would not.
    if (normale && !Scrivibile(destinazione, vecchio)) throw MessaggioCreazione(percorso, errno);

    temporaneo = std::make_unique<FileTemporaneo>(destinazione, opzioni.soloDocumenti);
    const int fd = temporaneo->fd();
    if (fd < 0) throw MessaggioCreazione(percorso, errno);
    if (normale) {
      fchmod(fd, vecchio.st_mode & 07777);
      if (geteuid() == 0 && fchown(fd, vecchio.st_uid, vecchio.st_gid) == 0)
        fchmod(fd, vecchio.st_mode & 07777);  // chown clears set-id bits
    }
    // Flushed before the rename makes it the only copy, unless told otherwise.
    if (!ScriviTutto(fd, byte) || (opzioni.suDisco && fsync(fd) != 0) || !temporaneo->Nomina() ||
        !temporaneo->Chiudi())
      throw MessaggioCreazione(percorso, errno);
    std::string().swap(byte);
  }

  // What cannot wait in a temporary file, written last so that a failure
  // before it leaves nothing touched.
  void ScriviDiretto() {
    if (descrittore >= 0) return ScriviNelDescrittore(percorso, descrittore, byte);
    if (dentro) ScriviDentro(percorso, destinazione, byte);
  }

  void Sostituisci() {
    if (temporaneo && !temporaneo->Sostituisci(destinazione))
      throw MessaggioCreazione(percorso, errno);
  }
};

ScritturaInsieme::ScritturaInsieme() = default;
ScritturaInsieme::~ScritturaInsieme() = default;

void ScritturaInsieme::Aggiungi(std::string percorso, std::string byte,
                                const OpzioniScrittura& opzioni) {
  auto voce = std::make_unique<Voce>();
  voce->percorso = std::move(percorso);
  voce->byte = std::move(byte);
  voce->opzioni = opzioni;
  voci_.push_back(std::move(voce));
}

void ScritturaInsieme::Prepara() {
  try {
    for (fallito_ = 0; fallito_ < voci_.size(); ++fallito_) voci_[fallito_]->Prepara();
    for (fallito_ = 0; fallito_ < voci_.size(); ++fallito_) voci_[fallito_]->ScriviDiretto();
  } catch (const ErroreFile&) {
    for (const auto& voce : voci_) voce->temporaneo.reset();  // removed at once, not at the end
    throw;
  }
}

void ScritturaInsieme::Sostituisci() {
  for (fallito_ = 0; fallito_ < voci_.size(); ++fallito_) voci_[fallito_]->Sostituisci();
}

std::string DestinazioneDiScrittura(const std::string& percorso) {
  return DestinazioneReale(percorso);
}

void ScriviFileAtomico(const std::string& percorso, std::string_view byte,
                       const OpzioniScrittura& opzioni) {
  ScritturaInsieme scrittura;
  scrittura.Aggiungi(percorso, std::string(byte), opzioni);
  scrittura.Prepara();
  scrittura.Sostituisci();
}

namespace interno {

std::string PrefissoTemporanei() {
  return ".strevola-" + Macchina() + "-" + std::to_string(getpid()) + "-";
}

void RimuoviTemporaneiOrfani(const std::string& cartella) {
  DIR* voci = opendir(cartella.empty() ? "." : cartella.c_str());
  if (voci == nullptr) return;
  const std::string inizio = ".strevola-" + Macchina() + "-";
  while (const dirent* voce = readdir(voci)) {
    const std::string_view nome = voce->d_name;
    if (!nome.starts_with(inizio) || !nome.ends_with(".tmp")) continue;
    const std::string_view resto = nome.substr(inizio.size());
    pid_t pid = 0;
    const auto [fine, errore] = std::from_chars(resto.data(), resto.data() + resto.size(), pid);
    if (errore != std::errc() || pid <= 0 || fine == resto.data() + resto.size() || *fine != '-')
      continue;
    if (Orfano(dirfd(voci), voce->d_name, pid)) unlinkat(dirfd(voci), voce->d_name, 0);
  }
  closedir(voci);
}

}  // namespace interno
}  // namespace strevola
