// Whole files in and out: read at once, written atomically. Every file the
// program writes goes through here, so a failed write leaves the old file whole.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modello/luogo.h"

namespace strevola {

/// A file that cannot be opened, created or read through. what() is the
/// exact message: "Cannot open file "%s". %s", "Cannot create file "%s". %s",
/// one of the Italian refusals below, or the network reader's "List index
/// out of bounds (%d)", whose `luogo` names the file line and field.
class ErroreFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  Luogo luogo;
  std::string motivo;  ///< the reason alone (the system's, or the refusal's)
};

/// One of our own refusals, for what the system itself would have gone
/// along with: "Impossibile VERBO "PERCORSO": MOTIVO".
std::string TestoRifiuto(std::string_view verbo, const std::string& percorso,
                         std::string_view motivo);

/// "Impossibile salvare il disegno "PERCORSO". MOTIVO", for a PNG that could
/// not be written.
std::string TestoDisegnoNonSalvato(const std::string& percorso, std::string_view motivo);

/// The largest file LeggiFile reads: a network is about 2 KB, and a file
/// that is not one must not take the memory with it.
inline constexpr size_t LimiteLettura = 16 * 1024 * 1024;

/// The whole content of the regular file `percorso`, opened without waiting
/// (a pipe or a device is refused at once, never read). Throws ErroreFile:
/// "Cannot open file "%s". %s" with the system's reason; "Impossibile aprire
/// "%s": non è un file normale (una pipe, un dispositivo o un socket)";
/// "Impossibile aprire "%s": supera 16 MiB, troppo per una rete" past `limite`,
/// where `perCosa` names what the file should have been.
std::string LeggiFile(const std::string& percorso, size_t limite = LimiteLettura,
                      std::string_view perCosa = "una rete");

struct OpzioniScrittura {
  /// Flush the data to the disk before the rename, so that a system crash
  /// cannot leave an empty file either; a batch that can simply run again
  /// skips it.
  bool suDisco = true;
  /// For the results a batch writes beside its networks: the name itself is
  /// replaced, a symbolic link included, so nothing outside the folder is
  /// written through it; any other kind of file already there is refused.
  /// Otherwise (a save the user chose) a link is followed and the file it
  /// points at replaced, or created when the link dangles (the link itself
  /// stays), and a pipe, terminal or character device is
  /// written into as it is.
  bool soloFileNormali = false;
  /// For a document the user saves: links are followed as above, but only a
  /// regular file or a new name is written; a pipe or a device is refused
  /// ("esiste e non è un file normale"), since opening a pipe would wait
  /// for a reader, and the document would then belong to it.
  bool soloDocumenti = false;
};

/// Writes `byte` to `percorso`. A new name or a regular file is written
/// through a temporary file in the same folder renamed over the target, so
/// a failed write leaves the old file whole; the temporary file has no name
/// until it is complete where the file system allows it, so a process killed
/// midway leaves nothing behind. A replaced file keeps its permissions (and,
/// for root, its owner); a file that nobody may write is refused even to
/// root. "/dev/stdout", "/dev/stderr" and "/dev/fd/N" write into the
/// process's own descriptor, keeping its redirection. A folder, block
/// device or socket is refused. Throws ErroreFile "Cannot create file "%s".
/// %s", or "Impossibile scrivere "%s": …" for a kind of file refused.
void ScriviFileAtomico(const std::string& percorso, std::string_view byte,
                       const OpzioniScrittura& opzioni);
inline void ScriviFileAtomico(const std::string& percorso, std::string_view byte,
                              bool suDisco = true) {
  ScriviFileAtomico(percorso, byte, OpzioniScrittura{.suDisco = suDisco});
}

/// Several files written as one: each is checked and written to a
/// temporary file beside its target (or, for a pipe, a device or a
/// descriptor's name, written into) before any target is replaced, so that
/// a failure leaves every old file whole. Each file follows the rules of
/// ScriviFileAtomico; temporary files not put in place are removed.
class ScritturaInsieme {
 public:
  ScritturaInsieme();
  ~ScritturaInsieme();
  ScritturaInsieme(const ScritturaInsieme&) = delete;
  ScritturaInsieme& operator=(const ScritturaInsieme&) = delete;

  /// Books `byte` for `percorso`; nothing is written yet.
  void Aggiungi(std::string percorso, std::string byte, const OpzioniScrittura& opzioni = {});
  /// Writes every file to its temporary file, in the order they were added,
  /// then into the pipes and devices. Throws the ErroreFile of the first
  /// that fails, whose index is then Fallito(); no target is replaced.
  void Prepara();
  /// Puts the prepared files in place. Throws ErroreFile when a rename fails.
  void Sostituisci();
  size_t Fallito() const { return fallito_; }

 private:
  struct Voce;
  std::vector<std::unique_ptr<Voce>> voci_;
  size_t fallito_ = 0;
};

/// The file a save to `percorso` writes when links are followed: the name
/// itself, or the file at the end of its chain of symbolic links, even one
/// that does not exist yet (a dangling link then gets its target created).
std::string DestinazioneDiScrittura(const std::string& percorso);

namespace interno {
/// The prefix of the named temporary files of this process, in a folder
/// where files without a name cannot be made: ".strevola-HOST-PID-".
std::string PrefissoTemporanei();
/// Removes from `cartella` the temporary files left by processes of this
/// machine that no longer run (no process has the pid in the name, or the
/// one that has it started after the file was written); ScriviFileAtomico
/// does it before every save of a document, and once per folder for other
/// files.
void RimuoviTemporaneiOrfani(const std::string& cartella);
}  // namespace interno

}  // namespace strevola
