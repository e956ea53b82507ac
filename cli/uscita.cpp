#include "uscita.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "file/file.h"

namespace strevola::cli {
namespace {

namespace fs = std::filesystem;

// The name itself and, with `segui`, the file a symbolic link points at.
std::vector<std::pair<unsigned long long, unsigned long long>> IdentitaDi(
    const std::string& percorso, bool segui) {
  std::vector<std::pair<unsigned long long, unsigned long long>> identita;
  struct stat s;
  if (lstat(percorso.c_str(), &s) != 0) return identita;
  identita.emplace_back(s.st_dev, s.st_ino);
  if (segui && S_ISLNK(s.st_mode) && stat(percorso.c_str(), &s) == 0)
    identita.emplace_back(s.st_dev, s.st_ino);
  return identita;
}

std::string NomeNormale(const std::string& percorso) {
  std::error_code ec;
  const fs::path assoluto = fs::absolute(percorso, ec);
  return (ec ? fs::path(percorso) : assoluto).lexically_normal().string();
}

std::string Rifiuto(const std::string& percorso, const std::string& motivo) {
  return TestoRifiuto("scrivere", percorso, motivo);
}

std::string GiaRisultatiDi(const std::string& percorso, const std::string& rete) {
  return Rifiuto(percorso, "è anche il file dei risultati di \"" + rete + "\"");
}

}  // namespace

// Every write is flushed at once. Standard error is tied to standard output
// and would otherwise flush it at its next message, where a failure's errno
// is lost; it also keeps each summary line before the messages that follow.
void Uscita::Scrivi(std::string_view testo) {
  if (errore_ != 0 || testo.empty()) return;
  errno = 0;
  out_.write(testo.data(), static_cast<std::streamsize>(testo.size()));
  out_.flush();
  Controlla();
}

void Uscita::Chiudi() {
  if (errore_ != 0) return;
  errno = 0;
  out_.flush();
  Controlla();
}

// errno is read at once, while it still tells why the write failed.
void Uscita::Controlla() {
  if (!out_ && errore_ == 0) errore_ = errno != 0 ? errno : EIO;
}

std::string Uscita::Errore() const {
  return "Impossibile scrivere sullo standard output: " + std::string(std::strerror(errore_));
}

NomiRisultati::NomiRisultati(const std::vector<std::string>& ingressi) {
  for (const std::string& percorso : ingressi)
    for (const Identita& identita : IdentitaDi(percorso, true)) ingressi_.insert(identita);
}

std::string NomiRisultati::Prenota(const std::string& percorso, const std::string& rete,
                                   bool segui) {
  for (const Identita& identita : IdentitaDi(percorso, segui)) {
    if (ingressi_.contains(identita)) return Rifiuto(percorso, "è uno dei file in ingresso");
    if (const auto scritto = scritti_.find(identita); scritto != scritti_.end())
      return GiaRisultatiDi(percorso, scritto->second);
  }
  const auto [voce, nuovo] = nomi_.try_emplace(NomeNormale(percorso), rete);
  if (!nuovo) return GiaRisultatiDi(percorso, voce->second);
  return {};
}

void NomiRisultati::Scritto(const std::string& percorso, const std::string& rete) {
  for (const Identita& identita : IdentitaDi(percorso, false)) scritti_.emplace(identita, rete);
}

}  // namespace strevola::cli
