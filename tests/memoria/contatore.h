// The memory a reader holds at its peak, counted by replacing the global
// operator new (contatore.cpp): a reader that keeps a string per field or a
// view per line fails here, whatever the machine's speed.
#pragma once

#include <cstddef>
#include <string>

namespace strevola::memoria {

/// Bytes allocated and not yet freed.
size_t Vivi();
/// The most Vivi() has been since the last Azzera().
size_t Picco();
/// Starts a new peak from what is allocated now.
void Azzera();

inline constexpr size_t SediciMiB = 16 * 1024 * 1024;
/// The whole program may take 64 MB for a file of 16 MiB; the caller
/// already holds the file itself.
inline constexpr size_t PiccoAmmesso = 64'000'000 - SediciMiB;

/// `pezzo` repeated after `testa` up to 16 MiB.
std::string Ripeti(const std::string& pezzo, const std::string& testa = {});

}  // namespace strevola::memoria
