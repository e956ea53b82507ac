// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "leggi.h"

namespace strevola {

class CartellaTemporanea {
 public:
  CartellaTemporanea() {
    std::string modello = (std::filesystem::temp_directory_path() / "strevola-XXXXXX").string();
    if (mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp");
    cartella_ = modello;
  }
  ~CartellaTemporanea() {
    std::error_code ignorato;
    std::filesystem::permissions(cartella_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignorato);
    std::filesystem::remove_all(cartella_, ignorato);
  }
  CartellaTemporanea(const CartellaTemporanea&) = delete;
  CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

  std::string operator/(const std::string& nome) const { return (cartella_ / nome).string(); }
  const std::filesystem::path& percorso() const { return cartella_; }
  /// Names in the folder, to show that no temporary file was left behind.
  size_t NumeroVoci() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(cartella_),
                                             std::filesystem::directory_iterator()));
  }

 private:
  std::filesystem::path cartella_;
};

inline void ScriviByte(const std::string& percorso, const std::string& byte) {
  std::ofstream(percorso, std::ios::binary) << byte;
}

}  // namespace strevola
