// Text encodings at the edges: the engine and the windows hold UTF-8; files
// are written in Windows-1252, the ANSI code page on this platform.
#pragma once

#include <string>
#include <string_view>

namespace strevola {

/// UTF-8 to Windows-1252; a character the code page lacks becomes "?".
std::string Utf8ACp1252(std::string_view utf8);
/// Windows-1252 to UTF-8; the five unassigned bytes map to U+0081 … U+009D.
std::string Cp1252AUtf8(std::string_view cp1252);
/// Whether `byte` starts with a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark.
bool ConMarca(std::string_view byte);
/// A file's bytes to UTF-8: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark
/// selects that encoding (the mark dropped), anything else is Windows-1252.
/// Never fails: undecodable input is replaced, an odd UTF-16 tail dropped.
std::string DecodificaFile(std::string_view byte);
/// A text file some other program wrote (a spreadsheet's CSV): a byte-order
/// mark decides as in DecodificaFile; without one, well-formed UTF-8 is kept
/// and anything else is read as Windows-1252.
std::string DecodificaTesto(std::string_view byte);

/// The same, keeping the string when it is plain ASCII (most results texts).
std::string Utf8ACp1252(std::string&& utf8);

}  // namespace strevola
