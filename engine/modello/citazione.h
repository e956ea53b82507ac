// Texts from a network or a file name as messages show them. A quoted cell
// can hold any character, so a message must neither drive the terminal it is
// printed on nor fill it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace strevola {

/// The most characters of a cell that a message quotes.
inline constexpr size_t CaratteriCitati = 200;

/// `testo` as TestoVisibile shows it, cut after its first 200 characters
/// with "…" when it is longer. An ordinary cell comes back unchanged.
std::string CitaTesto(std::string_view testo);

/// `testo` with each byte of a control character (codes 0 to 31, 127 and
/// U+0080 to U+009F) and each byte that is not part of UTF-8 written as
/// "\xNN" in lowercase hex; everything else unchanged. The result is valid
/// UTF-8 and holds no line break or tab, so it fits on one line of a summary.
std::string TestoVisibile(std::string_view testo);

}  // namespace strevola
