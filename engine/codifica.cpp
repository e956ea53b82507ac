#include "codifica.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace strevola {
namespace {

// Called where iconv stops on a sequence it cannot take: appends a stand-in
// to `uscita` and returns how many bytes of `resto` (never empty) to skip.
using Riparazione = std::function<size_t(std::string_view resto, std::string& uscita)>;

class Convertitore {
 public:
  Convertitore(const char* da, const char* a) : cd_(iconv_open(a, da)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + da + " to " + a);
  }
  ~Convertitore() { iconv_close(cd_); }
  Convertitore(const Convertitore&) = delete;
  Convertitore& operator=(const Convertitore&) = delete;

  std::string Converti(std::string_view ingresso, const Riparazione& ripara) {
    std::string uscita;
    char buffer[4096];
    while (!ingresso.empty()) {
      char* in = const_cast<char*>(ingresso.data());
      size_t restoIn = ingresso.size();
      char* out = buffer;
      size_t restoOut = sizeof buffer;
      const size_t esito = iconv(cd_, &in, &restoIn, &out, &restoOut);
      const int errore = errno;
      uscita.append(buffer, static_cast<size_t>(out - buffer));
      ingresso.remove_prefix(ingresso.size() - restoIn);
      if (esito != static_cast<size_t>(-1) || errore == E2BIG || ingresso.empty()) continue;
      // EILSEQ (bad or unmappable) and EINVAL (cut short at the end) alike.
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      ingresso.remove_prefix(std::min(ingresso.size(), ripara(ingresso, uscita)));
    }
    return uscita;
  }

 private:
  iconv_t cd_;
};

constexpr std::string_view Sostituto = "\xEF\xBF\xBD";  // U+FFFD

// The length of the UTF-8 sequence at the front of `s` and its code point;
// 1 and U+FFFD when the bytes are not a well-formed sequence.
size_t SequenzaUtf8(std::string_view s, char32_t& punto) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  const size_t lunghezza = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
  if (lunghezza == 0 || lunghezza > s.size()) return punto = 0xFFFD, 1;
  punto = lunghezza == 1 ? c : c & (0x7F >> lunghezza);
  for (size_t i = 1; i < lunghezza; ++i) {
    if ((b(i) & 0xC0) != 0x80) return punto = 0xFFFD, 1;
    punto = (punto << 6) | (b(i) & 0x3F);
  }
  return lunghezza;
}

// Windows-1252 and UTF-8 agree on ASCII, which is all a results text and
// nearly every network file hold: no conversion needed.
bool SoloAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool ByteNonAssegnato(unsigned int b) {
  return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

std::string DaUtf16(std::string_view byte, const char* codifica) {
  byte.remove_suffix(byte.size() % 2);
  return Convertitore(codifica, "UTF-8").Converti(byte, [](std::string_view resto, std::string& u) {
    u += Sostituto;
    return resto.size() < 2 ? resto.size() : size_t{2};
  });
}

std::string Utf8Valido(std::string_view byte) {
  return Convertitore("UTF-8", "UTF-8").Converti(byte, [](std::string_view, std::string& u) {
    u += Sostituto;
    return size_t{1};
  });
}

std::string MessaggioCreazione(const std::string& percorso, int errore) {
  return "Cannot create file \"" + percorso + "\". " + std::strerror(errore);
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

std::string Utf8ACp1252(std::string_view utf8) {
  if (SoloAscii(utf8)) return std::string(utf8);
  return Convertitore("UTF-8", "WINDOWS-1252")
      .Converti(utf8, [](std::string_view resto, std::string& u) {
        char32_t punto = 0;
        const size_t lunghezza = SequenzaUtf8(resto, punto);
        // The five bytes the code page leaves unassigned come back from U+0081 …
        // so that any byte read from a file is written again unchanged.
        u += ByteNonAssegnato(punto) ? static_cast<char>(punto) : '?';
        return lunghezza;
      });
}

std::string Cp1252AUtf8(std::string_view cp1252) {
  if (SoloAscii(cp1252)) return std::string(cp1252);
  return Convertitore("WINDOWS-1252", "UTF-8")
      .Converti(cp1252, [](std::string_view resto, std::string& u) {
        const auto b = static_cast<unsigned char>(resto.front());
        u += static_cast<char>(0xC0 | (b >> 6));
        u += static_cast<char>(0x80 | (b & 0x3F));
        return size_t{1};
      });
}

std::string DecodificaFile(std::string_view byte) {
  if (byte.starts_with("\xEF\xBB\xBF")) return Utf8Valido(byte.substr(3));
  if (byte.starts_with("\xFF\xFE")) return DaUtf16(byte.substr(2), "UTF-16LE");
  if (byte.starts_with("\xFE\xFF")) return DaUtf16(byte.substr(2), "UTF-16BE");
  return Cp1252AUtf8(byte);
}

std::string TestoRisultatiInByte(const std::vector<std::string>& righe) {
  size_t lunghezza = 0;
  for (const std::string& riga : righe) lunghezza += riga.size() + 2;
  std::string testo;
  testo.reserve(lunghezza);
  for (size_t i = 0; i < righe.size(); ++i) {
    if (i > 0) testo += "\r\n";
    testo += righe[i];
  }
  return SoloAscii(testo) ? testo : Utf8ACp1252(testo);
}

void ScriviFileSicuro(const std::string& percorso, std::string_view byte, bool suDisco) {
  const std::string destinazione = DestinazioneReale(percorso);
  struct stat vecchio;
  const bool esiste = stat(destinazione.c_str(), &vecchio) == 0;
  // rename() would slip past a read-only file; a plain overwrite would not.
  if (esiste && S_ISREG(vecchio.st_mode) && access(destinazione.c_str(), W_OK) != 0)
    throw std::runtime_error(MessaggioCreazione(percorso, errno));

  FileTemporaneo temporaneo(destinazione);
  if (temporaneo.fd() < 0) throw std::runtime_error(MessaggioCreazione(percorso, errno));
  if (esiste && S_ISREG(vecchio.st_mode)) fchmod(temporaneo.fd(), vecchio.st_mode & 07777);
  // Flushed before the rename makes it the only copy, unless told otherwise.
  if (!ScriviTutto(temporaneo.fd(), byte) || (suDisco && fsync(temporaneo.fd()) != 0) ||
      !temporaneo.Chiudi() ||
      rename(temporaneo.percorso().c_str(), destinazione.c_str()) != 0)
    throw std::runtime_error(MessaggioCreazione(percorso, errno));
  temporaneo.Consegnato();
}

}  // namespace strevola
