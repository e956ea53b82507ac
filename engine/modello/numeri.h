// Number rules shared by every reader and writer of numbers: the parser,
// rounding to a 32-bit integer, and the report formatter. None of them looks
// at the C or C++ locale, so a decimal-comma system gives the same results.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "modello/luogo.h"

namespace strevola {

/// A decimal digit, whatever the C locale says.
inline bool Cifra(char c) { return c >= '0' && c <= '9'; }

/// The text without the blanks around it; other white space is the
/// text's own.
inline std::string_view SenzaSpazi(std::string_view testo) {
  while (!testo.empty() && testo.front() == ' ') testo.remove_prefix(1);
  while (!testo.empty() && testo.back() == ' ') testo.remove_suffix(1);
  return testo;
}

/// A text that is not a number. what() is the exact message shown to the
/// user, e.g. "'3,5' is not a valid floating point value"; the text is
/// quoted by CitaTesto (citazione.h), so a long or odd cell stays one short line.
/// `luogo` is filled in by the reader that knows which cell or parameter it
/// was converting.
class ErroreConversione : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  Luogo luogo;
  std::string testo;  ///< the text that did not convert, as given
};

/// Text to double: blanks, optional sign, digits with an optional "." and
/// fraction (".5" and "5." are accepted), optional exponent, blanks.
/// Throws ErroreConversione "'%s' is not a valid floating point value" for
/// anything else, including an empty text and a value too large for a double.
double ConvertiReale(std::string_view testo);

/// ConvertiReale's value, or nothing where it would throw: for the readers
/// that only ask whether a text is a number, at no cost of an exception.
std::optional<double> RealeSeNumero(std::string_view testo);

/// A number as a person types it into an assistant or a spreadsheet writes
/// it: ConvertiReale's grammar with "," or "." as the decimal mark ("3,5",
/// "3.5"); nothing for anything else, including a text holding both marks.
std::optional<double> NumeroDigitato(std::string_view testo);

/// Whole decimal number in the 32-bit range (blanks around, optional sign).
/// Throws ErroreConversione "'%s' is not a valid integer value".
int32_t ConvertiIntero(std::string_view testo);

/// Nearest integer, ties to even (32.5 -> 32, 33.5 -> 34). Not-a-number,
/// infinities and magnitudes from 2^63 up give 0; otherwise the low 32 bits
/// of the 64-bit integer.
int32_t Arrotonda(double valore);

/// The patterns "0.000" (decimali = 3), "0.00" (decimali = 2) and "0.0"
/// (decimali = 1, the heavy-vehicle share of a count import): the value
/// taken to 18 significant digits, then rounded half away from zero
/// (0.125 -> "0.13"); no sign on a value that rounds to zero; "NAN", "INF",
/// "-INF".
std::string Formatta(double valore, int decimali);

namespace interno {
/// Formatta without its fast path, digit by digit: for the tests that hold
/// the two to the same results.
std::string FormattaCifreEsatte(double valore, int decimali);
}  // namespace interno

/// Sums and differences of the 32-bit whole-second values: they wrap like
/// the rounded values they come from, never undefined behaviour.
inline int32_t Somma32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Differenza32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

/// Integers in plain decimal, "-" before a negative value.
std::string FormattaIntero(int64_t valore);

}  // namespace strevola
