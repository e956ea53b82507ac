// Small text helpers every layer of the engine shares: a cell without its
// blanks, the lines of a text, a CSV field, the UTF-8 sequence at a point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace strevola {

/// `testo` without the characters of `bianchi` at either end ("  7 " → "7").
std::string Pulito(std::string_view testo, std::string_view bianchi = " ");

/// The lines of `testo`, ended by CR LF, LF or a lone CR. A final line break
/// ends the last line and opens no empty one; an empty text has no lines.
std::vector<std::string_view> Righe(std::string_view testo);

/// Whether a spreadsheet would take `testo` for a formula: it starts with
/// "=", "+", "-", "@", a tab or a carriage return and is neither a number
/// nor a lone "-".
bool FormulaPerFoglio(std::string_view testo);

/// `testo` as one CSV field (RFC 4180): in double quotes, with each quote
/// doubled, only when it holds a comma, a quote or a line break; a text a
/// spreadsheet would take for a formula gets a leading "'" first (numbers,
/// "-3.5" or "-INF", stay as they are).
std::string CampoCsv(std::string_view testo);

/// A header's or a row's fields (texts) appended to `csv` as one CSV line.
template <class Campi>
void AggiungiRigaCsv(std::string& csv, const Campi& campi) {
  bool primo = true;
  for (const auto& campo : campi) {
    if (!primo) csv += ',';
    primo = false;
    csv += CampoCsv(campo);
  }
  csv += '\n';
}

/// `csv` (fields separated by commas, "." as the decimal mark, quotes as in
/// RFC 4180) as a spreadsheet set to Italian reads it: ";" between fields,
/// "," as the decimal mark of every field that is a decimal number
/// ("28.644" → "28,644"). Quoted fields stay as written; an unquoted one
/// that holds ";" is quoted. Line ends stay.
std::string CsvItaliano(std::string_view csv);

/// The most characters of a network's name that a picture or a page shows.
inline constexpr size_t CaratteriNomeMostrato = 256;

/// `nome` as pictures and pages show it: unchanged up to 256 characters,
/// otherwise its first 255 followed by "…". Laying out a name of a megabyte
/// took minutes; the file and the texts keep it whole.
std::string NomeMostrato(std::string_view nome);

/// `testo` (UTF-8) with every character XML 1.0 cannot hold (a control
/// character other than tab, line feed and carriage return, U+FFFE, U+FFFF,
/// a byte that is no UTF-8) replaced by U+FFFD, for any XML the program
/// writes: a name with an escape character must not make a workbook or a
/// picture unreadable.
std::string TestoPerXml(std::string_view testo);

/// The UTF-8 sequence at the front of a text.
struct SequenzaUtf8 {
  size_t lunghezza = 1;     ///< its bytes; 1 where the bytes are no sequence
  char32_t punto = 0;       ///< its code point; U+FFFD where the bytes are no sequence
  bool benFormata = false;  ///< no overlong form, no surrogate, nothing past U+10FFFF
};

/// The sequence at the front of `s` (not empty). A lead byte, its count of
/// continuation bytes and the text's end decide the length; a sequence cut
/// short or with a byte that does not continue it is one byte of U+FFFD.
SequenzaUtf8 LeggiSequenzaUtf8(std::string_view s);

}  // namespace strevola
