// Where strevola-cli writes: standard output, checked write by write, and
// the results files of a run, checked against its inputs and each other.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace strevola::cli {

/// Standard output that remembers its first failed write (a full disk, a
/// closed descriptor), so that the run ends with an error and exit status
/// 1 instead of a silent loss.
class Uscita {
 public:
  explicit Uscita(std::ostream& out) : out_(out) {}
  /// Writes and flushes `testo`.
  void Scrivi(std::string_view testo);
  /// Flushes what is left.
  void Chiudi();
  bool Riuscita() const { return errore_ == 0; }
  /// "Impossibile scrivere sullo standard output: REASON" once a write failed.
  std::string Errore() const;

 private:
  void Controlla();
  std::ostream& out_;
  int errore_ = 0;
};

/// The files a run writes its results to. None may be one of the run's
/// inputs, and no two networks may share one: "x.qrv" and "x.QRV" both give
/// "x.txt".
class NomiRisultati {
 public:
  explicit NomiRisultati(const std::vector<std::string>& ingressi);

  /// Why `percorso` may not take the results of `rete`, or "" when it may;
  /// it is then booked for `rete`. With `segui`, the file a symbolic link
  /// points at counts too (a single run writes through links, a batch
  /// replaces them).
  std::string Prenota(const std::string& percorso, const std::string& rete, bool segui);
  /// `percorso` now holds the results of `rete`: another name for the same
  /// file (a hard link, a case-insensitive file system) is caught as well.
  void Scritto(const std::string& percorso, const std::string& rete);

 private:
  using Identita = std::pair<unsigned long long, unsigned long long>;  // device, inode
  std::set<Identita> ingressi_;
  std::map<std::string, std::string> nomi_;  // results name, as a normal path → network
  std::map<Identita, std::string> scritti_;  // results file → network
};

}  // namespace strevola::cli
