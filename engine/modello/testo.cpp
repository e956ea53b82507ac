#include "modello/testo.h"

#include <algorithm>

namespace strevola {

std::string Pulito(std::string_view testo, std::string_view bianchi) {
  const size_t inizio = testo.find_first_not_of(bianchi);
  if (inizio == std::string_view::npos) return {};
  return std::string(testo.substr(inizio, testo.find_last_not_of(bianchi) - inizio + 1));
}

std::vector<std::string_view> Righe(std::string_view testo) {
  std::vector<std::string_view> righe;
  righe.reserve(26);  // a network file's lines
  size_t inizio = 0;
  while (inizio < testo.size()) {
    // A plain loop: find_first_of runs a memchr for every character.
    size_t fine = inizio;
    while (fine < testo.size() && testo[fine] != '\r' && testo[fine] != '\n') ++fine;
    righe.push_back(testo.substr(inizio, fine - inizio));
    if (fine == testo.size()) break;
    inizio = fine + (testo.compare(fine, 2, "\r\n") == 0 ? 2 : 1);
  }
  return righe;
}

namespace {

// A number as the program writes one, sign and exponent included, or its
// texts for what is not a number: a spreadsheet reads them as values.
bool NumeroScritto(std::string_view t) {
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
  if (t == "INF" || t == "NAN") return true;
  size_t i = 0;
  size_t cifre = 0;
  const auto leggiCifre = [&] {
    const size_t inizio = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - inizio;
  };
  cifre += leggiCifre();
  if (i < t.size() && t[i] == '.') {
    ++i;
    cifre += leggiCifre();
  }
  if (cifre == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    if (leggiCifre() == 0) return false;
  }
  return i == t.size();
}

}  // namespace

bool FormulaPerFoglio(std::string_view testo) {
  // A lone "-" is how a summary says "no level of service": no spreadsheet
  // runs it.
  if (testo.empty() || testo == "-") return false;
  const char c = testo.front();
  return (c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r') &&
         !NumeroScritto(testo);
}

std::string CampoCsv(std::string_view testo) {
  // A spreadsheet runs a field that starts like a formula: a file named
  // "=HYPERLINK(...).qrv" must stay a name. The apostrophe keeps it text.
  if (FormulaPerFoglio(testo)) return CampoCsv("'" + std::string(testo));
  if (testo.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(testo);
  std::string campo = "\"";
  for (const char c : testo) {
    if (c == '"') campo += '"';
    campo += c;
  }
  return campo + '"';
}

namespace {

// Digits, one ".", digits, with a sign in front or not: a decimal number as
// the program writes one, and nothing else ("1.2.3", "v1.2" stay).
bool NumeroDecimale(std::string_view campo) {
  if (!campo.empty() && (campo[0] == '-' || campo[0] == '+')) campo.remove_prefix(1);
  const size_t punto = campo.find('.');
  if (punto == std::string_view::npos || punto == 0 || punto + 1 == campo.size()) return false;
  const auto cifre = [](std::string_view t) {
    return t.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return cifre(campo.substr(0, punto)) && cifre(campo.substr(punto + 1));
}

std::string CampoItaliano(std::string_view campo) {
  if (campo.starts_with('"')) return std::string(campo);
  std::string fuori(campo);
  if (NumeroDecimale(campo)) fuori[fuori.find('.')] = ',';
  if (fuori.find(';') == std::string::npos) return fuori;
  std::string citato = "\"";
  for (const char c : fuori) {
    if (c == '"') citato += '"';
    citato += c;
  }
  return citato + '"';
}

}  // namespace

std::string CsvItaliano(std::string_view csv) {
  std::string fuori;
  fuori.reserve(csv.size());
  size_t inizio = 0;
  bool tra = false;  // inside a quoted field
  for (size_t i = 0; i <= csv.size(); ++i) {
    const char c = i < csv.size() ? csv[i] : '\n';
    if (c == '"') tra = !tra;
    if (tra || (c != ',' && c != '\n' && c != '\r')) continue;
    fuori += CampoItaliano(csv.substr(inizio, i - inizio));
    if (i == csv.size()) break;
    fuori += c == ',' ? ';' : c;
    inizio = i + 1;
  }
  return fuori;
}

SequenzaUtf8 LeggiSequenzaUtf8(std::string_view s) {
  constexpr SequenzaUtf8 Nessuna{.lunghezza = 1, .punto = 0xFFFD, .benFormata = false};
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  const size_t lunghezza = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
  if (lunghezza == 0 || lunghezza > s.size()) return Nessuna;
  char32_t punto = lunghezza == 1 ? c : c & (0x7F >> lunghezza);
  for (size_t i = 1; i < lunghezza; ++i) {
    if ((b(i) & 0xC0) != 0x80) return Nessuna;
    punto = (punto << 6) | (b(i) & 0x3F);
  }
  // The smallest code point each length may carry: anything less is overlong.
  constexpr char32_t Minimo[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool benFormata = (lunghezza == 1 || punto >= Minimo[lunghezza]) &&
                          !(punto >= 0xD800 && punto <= 0xDFFF) && punto <= 0x10FFFF;
  return {.lunghezza = lunghezza, .punto = punto, .benFormata = benFormata};
}

std::string NomeMostrato(std::string_view nome) {
  size_t fine = 0;
  for (size_t caratteri = 0; fine < nome.size(); ++caratteri) {
    if (caratteri == CaratteriNomeMostrato - 1) {
      // Cut here only when more than one character is left.
      size_t resto = fine;
      resto += LeggiSequenzaUtf8(nome.substr(resto)).lunghezza;
      if (resto >= nome.size()) return std::string(nome);
      return std::string(nome.substr(0, fine)) + "…";
    }
    fine += LeggiSequenzaUtf8(nome.substr(fine)).lunghezza;
  }
  return std::string(nome);
}

std::string TestoPerXml(std::string_view testo) {
  const auto ammesso = [](unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; };
  // Nearly every text is plain ASCII without controls, and goes through as it is.
  if (std::all_of(testo.begin(), testo.end(), [&](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x80 && ammesso(b);
      }))
    return std::string(testo);
  std::string sicuro;
  sicuro.reserve(testo.size());
  while (!testo.empty()) {
    const SequenzaUtf8 s = LeggiSequenzaUtf8(testo);
    const char32_t p = s.punto;
    const bool tenuto = s.benFormata && (p >= 0x80 ? p != 0xFFFE && p != 0xFFFF
                                                   : ammesso(static_cast<unsigned char>(p)));
    if (tenuto)
      sicuro.append(testo.substr(0, s.lunghezza));
    else
      sicuro += "\xEF\xBF\xBD";
    testo.remove_prefix(s.lunghezza);
  }
  return sicuro;
}

}  // namespace strevola
