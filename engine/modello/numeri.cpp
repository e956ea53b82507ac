#include "modello/numeri.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "modello/citazione.h"

namespace strevola {
namespace {

// The text is quoted the way every message quotes a cell: a NUL, an escape
// sequence or a million digits arrive in a terminal or a box as one short line.
[[noreturn]] void Fallisci(std::string_view testo, const char* tipo) {
  ErroreConversione errore("'" + CitaTesto(testo) + "' is not a valid " + tipo + " value");
  errore.testo = testo;
  throw errore;
}

// from_chars reports both overflow and underflow as out of range; only an
// overflow is an error, an underflow reads as zero. A number whose first
// significant digit stands at 10^0 or above cannot underflow.
bool SuperaIlDouble(std::string_view mantissa, std::string_view esponente) {
  long long posizione = 0;
  const size_t punto = mantissa.find('.');
  const std::string_view intera = mantissa.substr(0, punto);
  const size_t primaIntera = intera.find_first_not_of('0');
  if (primaIntera != std::string_view::npos) {
    posizione = static_cast<long long>(intera.size() - primaIntera - 1);
  } else if (punto != std::string_view::npos) {
    const std::string_view frazione = mantissa.substr(punto + 1);
    posizione = -static_cast<long long>(frazione.find_first_not_of('0')) - 1;
  }
  long long esp = 0;
  bool negativo = false;
  for (char c : esponente) {
    if (c == '-') negativo = true;
    if (Cifra(c) && esp < 1'000'000'000) esp = esp * 10 + (c - '0');
  }
  return posizione + (negativo ? -esp : esp) >= 0;
}

}  // namespace

double ConvertiReale(std::string_view testo) {
  const std::optional<double> valore = RealeSeNumero(testo);
  if (!valore) Fallisci(testo, "floating point");
  return *valore;
}

std::optional<double> RealeSeNumero(std::string_view testo) {
  const std::string_view s = SenzaSpazi(testo);
  size_t p = 0;
  bool negativo = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negativo = s[p++] == '-';
  const size_t inizio = p;
  size_t cifre = 0;
  while (p < s.size() && Cifra(s[p])) ++p, ++cifre;
  if (p < s.size() && s[p] == '.') {
    ++p;
    while (p < s.size() && Cifra(s[p])) ++p, ++cifre;
  }
  if (cifre == 0) return std::nullopt;
  const size_t fineMantissa = p;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    size_t cifreEsp = 0;
    while (p < s.size() && Cifra(s[p])) ++p, ++cifreEsp;
    if (cifreEsp == 0) return std::nullopt;
  }
  if (p != s.size()) return std::nullopt;

  double valore = 0.0;
  const auto [fine, errore] = std::from_chars(s.data() + inizio, s.data() + s.size(), valore);
  if (errore == std::errc::result_out_of_range) {
    const std::string_view mantissa = s.substr(inizio, fineMantissa - inizio);
    if (SuperaIlDouble(mantissa, s.substr(fineMantissa))) return std::nullopt;
    valore = 0.0;
  } else if (errore != std::errc() || fine != s.data() + s.size()) {
    return std::nullopt;
  }
  return negativo ? -valore : valore;
}

std::optional<double> NumeroDigitato(std::string_view testo) {
  std::string punto(testo);
  if (punto.find('.') == std::string::npos)
    for (char& c : punto)
      if (c == ',') c = '.';
  return RealeSeNumero(punto);
}

int32_t ConvertiIntero(std::string_view testo) {
  std::string_view s = SenzaSpazi(testo);
  bool negativo = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negativo = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.size() > 12) Fallisci(testo, "integer");
  long long valore = 0;
  for (char c : s) {
    if (!Cifra(c)) Fallisci(testo, "integer");
    valore = valore * 10 + (c - '0');
  }
  if (negativo) valore = -valore;
  if (valore < std::numeric_limits<int32_t>::min() || valore > std::numeric_limits<int32_t>::max())
    Fallisci(testo, "integer");
  return static_cast<int32_t>(valore);
}

int32_t Arrotonda(double valore) {
  if (!std::isfinite(valore) || std::fabs(valore) >= 9223372036854775808.0) return 0;
  const auto intero = static_cast<int64_t>(std::nearbyint(valore));
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(intero)));
}

std::string Formatta(double valore, int decimali) {
  if (std::isnan(valore)) return "NAN";
  if (std::isinf(valore)) return valore < 0 ? "-INF" : "INF";
  // Reports format a few hundred numbers per run; nearly all lie well away
  // from a rounding tie, where plain double arithmetic already decides the
  // last digit. Scaling by 10^decimali and the 18-digit step each move the
  // value by less than 1e-15 of itself, so a fraction further than that
  // from one half rounds as the exact digits would.
  const double scalato = std::fabs(valore) * (decimali == 2   ? 100.0
                                              : decimali == 3 ? 1000.0
                                                              : std::pow(10.0, decimali));
  if (decimali >= 0 && decimali <= 9 && scalato < 1e15) {
    const double intera = std::floor(scalato);
    const double frazione = scalato - intera;
    if (std::fabs(frazione - 0.5) > scalato * 1e-15) {
      const auto unita = static_cast<uint64_t>(intera) + (frazione > 0.5 ? 1 : 0);
      // Digits written from the right: decimals, ".", at least one integer digit.
      char testo[48];
      char* p = testo + sizeof testo;
      uint64_t resto = unita;
      for (int i = 0; i < decimali; ++i, resto /= 10) *--p = static_cast<char>('0' + resto % 10);
      if (decimali > 0) *--p = '.';
      do {
        *--p = static_cast<char>('0' + resto % 10);
        resto /= 10;
      } while (resto != 0);
      if (valore < 0 && unita != 0) *--p = '-';
      return std::string(p, testo + sizeof testo);
    }
  }
  return interno::FormattaCifreEsatte(valore, decimali);
}

namespace interno {

std::string FormattaCifreEsatte(double valore, int decimali) {
  // 18 significant digits, d.ddddddddddddddddde±x, independent of the locale.
  char testo[64];
  const auto risultato =
      std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::scientific, 17);
  const std::string_view s(testo, static_cast<size_t>(risultato.ptr - testo));
  const bool negativo = s.front() == '-';
  const size_t inizio = negativo ? 1 : 0;
  std::string cifre;
  cifre += s[inizio];
  cifre += s.substr(inizio + 2, 17);
  int esponente = 0;
  std::from_chars(s.data() + s.find('e') + 1 + (s[s.find('e') + 1] == '+'), s.data() + s.size(),
                  esponente);

  // Digit i weighs 10^(esponente - i); keep those down to 10^-decimali.
  const int tenute = esponente + decimali + 1;
  std::string unita;  // the value in units of 10^-decimali, as digits
  if (tenute <= 0) {
    unita = (tenute == 0 && cifre[0] >= '5') ? "1" : "0";
  } else if (tenute >= static_cast<int>(cifre.size())) {
    unita = cifre + std::string(static_cast<size_t>(tenute) - cifre.size(), '0');
  } else {
    unita = cifre.substr(0, static_cast<size_t>(tenute));
    if (cifre[static_cast<size_t>(tenute)] >= '5') {
      int i = static_cast<int>(unita.size()) - 1;
      while (i >= 0 && unita[static_cast<size_t>(i)] == '9') unita[static_cast<size_t>(i--)] = '0';
      if (i < 0)
        unita.insert(unita.begin(), '1');
      else
        ++unita[static_cast<size_t>(i)];
    }
  }
  const size_t primaUtile = unita.find_first_not_of('0');
  const bool zero = primaUtile == std::string::npos;
  unita = zero ? std::string() : unita.substr(primaUtile);
  if (unita.size() < static_cast<size_t>(decimali) + 1)
    unita.insert(0, static_cast<size_t>(decimali) + 1 - unita.size(), '0');
  if (decimali > 0) unita.insert(unita.size() - static_cast<size_t>(decimali), ".");
  return (negativo && !zero) ? "-" + unita : unita;
}

}  // namespace interno

std::string FormattaIntero(int64_t valore) { return std::to_string(valore); }

}  // namespace strevola
