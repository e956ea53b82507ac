#include "file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

class FileTemporaneo {
 public:
  explicit FileTemporaneo(const std::string& destinazione) {
    static std::atomic<unsigned> contatore{0};
    const size_t barra = destinazione.rfind('/');
    const std::string cartella =
        barra == std::string::npos ? "" : destinazione.substr(0, barra + 1);
    // A short name of its own: one built from a long target name could pass the
    // file-name limit that the target itself keeps.
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
      percorso_ = cartella + ".strevola-" + std::to_string(getpid()) + "-" +
                  std::to_string(contatore++) + ".tmp";
      fd_ = open(percorso_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) percorso_.clear();
  }
  ~FileTemporaneo() {
    if (fd_ >= 0) close(fd_);
    if (!percorso_.empty()) unlink(percorso_.c_str());
  }
  FileTemporaneo(const FileTemporaneo&) = delete;
  FileTemporaneo& operator=(const FileTemporaneo&) = delete;

  int fd() const { return fd_; }
  const std::string& percorso() const { return percorso_; }
  /// Closes the file; false (errno set) when the data may not have reached it.
  bool Chiudi() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  /// The file now lives under another name: nothing left to remove.
  void Consegnato() { percorso_.clear(); }

 private:
  int fd_ = -1;
  std::string percorso_;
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

// Replacing a symbolic link would cut it; the file it points at is replaced.
std::string DestinazioneReale(const std::string& percorso) {
  struct stat s;
  if (lstat(percorso.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return percorso;
  char* reale = realpath(percorso.c_str(), nullptr);
  if (reale == nullptr) return percorso;
  std::string risultato = reale;
  free(reale);
  return risultato;
}

}  // namespace

std::string LeggiFile(const std::string& percorso) {
  const auto errore = [&] { return ErroreDiSistema("Cannot open file", percorso, errno); };
  const int fd = open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw errore();
  std::string byte;
  char buffer[65536];
  for (;;) {
    const ssize_t letti = read(fd, buffer, sizeof buffer);
    if (letti == 0) break;
    if (letti < 0) {
      if (errno == EINTR) continue;
      const ErroreFile e = errore();
      close(fd);
      throw e;
    }
    byte.append(buffer, static_cast<size_t>(letti));
  }
  close(fd);
  return byte;
}

void ScriviFileAtomico(const std::string& percorso, std::string_view byte, bool suDisco) {
  const std::string destinazione = DestinazioneReale(percorso);
  struct stat vecchio;
  const bool esiste = stat(destinazione.c_str(), &vecchio) == 0;
  // rename() would slip past a read-only file; a plain overwrite would not.
  if (esiste && S_ISREG(vecchio.st_mode) && access(destinazione.c_str(), W_OK) != 0)
    throw MessaggioCreazione(percorso, errno);

  FileTemporaneo temporaneo(destinazione);
  if (temporaneo.fd() < 0) throw MessaggioCreazione(percorso, errno);
  if (esiste && S_ISREG(vecchio.st_mode)) fchmod(temporaneo.fd(), vecchio.st_mode & 07777);
  // Flushed before the rename makes it the only copy, unless told otherwise.
  if (!ScriviTutto(temporaneo.fd(), byte) || (suDisco && fsync(temporaneo.fd()) != 0) ||
      !temporaneo.Chiudi() ||
      rename(temporaneo.percorso().c_str(), destinazione.c_str()) != 0)
    throw MessaggioCreazione(percorso, errno);
  temporaneo.Consegnato();
}

}  // namespace strevola
