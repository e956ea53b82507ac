#include "file/codifica.h"

#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "modello/testo.h"

namespace strevola {
namespace {

// Called where iconv stops on a sequence it cannot take: appends a stand-in
// to `uscita` and returns how many bytes of `resto` (never empty) to skip.
using Riparazione = std::function<size_t(std::string_view resto, std::string& uscita)>;

class Convertitore {
 public:
  Convertitore(const char* da, const char* a) : cd_(iconv_open(a, da)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + da + " to " + a);
  }
  ~Convertitore() { iconv_close(cd_); }
  Convertitore(const Convertitore&) = delete;
  Convertitore& operator=(const Convertitore&) = delete;

  std::string Converti(std::string_view ingresso, const Riparazione& ripara) {
    std::string uscita;
    char buffer[4096];
    while (!ingresso.empty()) {
      char* in = const_cast<char*>(ingresso.data());
      size_t restoIn = ingresso.size();
      char* out = buffer;
      size_t restoOut = sizeof buffer;
      const size_t esito = iconv(cd_, &in, &restoIn, &out, &restoOut);
      const int errore = errno;
      uscita.append(buffer, static_cast<size_t>(out - buffer));
      ingresso.remove_prefix(ingresso.size() - restoIn);
      if (esito != static_cast<size_t>(-1) || errore == E2BIG || ingresso.empty()) continue;
      // EILSEQ (bad or unmappable) and EINVAL (cut short at the end) alike.
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      ingresso.remove_prefix(std::min(ingresso.size(), ripara(ingresso, uscita)));
    }
    return uscita;
  }

 private:
  iconv_t cd_;
};

constexpr std::string_view Sostituto = "\xEF\xBF\xBD";  // U+FFFD

// Windows-1252 and UTF-8 agree on ASCII, which is all a results text and
// nearly every network file hold: no conversion needed.
bool SoloAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool ByteNonAssegnato(unsigned int b) {
  return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

std::string DaUtf16(std::string_view byte, const char* codifica) {
  byte.remove_suffix(byte.size() % 2);
  return Convertitore(codifica, "UTF-8").Converti(byte, [](std::string_view resto, std::string& u) {
    u += Sostituto;
    return resto.size() < 2 ? resto.size() : size_t{2};
  });
}

std::string Utf8Valido(std::string_view byte) {
  return Convertitore("UTF-8", "UTF-8").Converti(byte, [](std::string_view, std::string& u) {
    u += Sostituto;
    return size_t{1};
  });
}

bool Utf8BenFormato(std::string_view s) {
  while (!s.empty()) {
    const size_t lunghezza = LeggiSequenzaUtf8(s).lunghezza;
    if (lunghezza == 1 && static_cast<unsigned char>(s.front()) >= 0x80) return false;
    s.remove_prefix(lunghezza);
  }
  return true;
}

}  // namespace

std::string Utf8ACp1252(std::string_view utf8) {
  if (SoloAscii(utf8)) return std::string(utf8);
  return Convertitore("UTF-8", "WINDOWS-1252")
      .Converti(utf8, [](std::string_view resto, std::string& u) {
        const SequenzaUtf8 sequenza = LeggiSequenzaUtf8(resto);
        // The five bytes the code page leaves unassigned come back from U+0081 …
        // so that any byte read from a file is written again unchanged.
        u += ByteNonAssegnato(sequenza.punto) ? static_cast<char>(sequenza.punto) : '?';
        return sequenza.lunghezza;
      });
}

std::string Cp1252AUtf8(std::string_view cp1252) {
  if (SoloAscii(cp1252)) return std::string(cp1252);
  return Convertitore("WINDOWS-1252", "UTF-8")
      .Converti(cp1252, [](std::string_view resto, std::string& u) {
        const auto b = static_cast<unsigned char>(resto.front());
        u += static_cast<char>(0xC0 | (b >> 6));
        u += static_cast<char>(0x80 | (b & 0x3F));
        return size_t{1};
      });
}

std::string DecodificaFile(std::string_view byte) {
  if (byte.starts_with("\xEF\xBB\xBF")) return Utf8Valido(byte.substr(3));
  if (byte.starts_with("\xFF\xFE")) return DaUtf16(byte.substr(2), "UTF-16LE");
  if (byte.starts_with("\xFE\xFF")) return DaUtf16(byte.substr(2), "UTF-16BE");
  return Cp1252AUtf8(byte);
}

bool ConMarca(std::string_view byte) {
  return byte.starts_with("\xEF\xBB\xBF") || byte.starts_with("\xFF\xFE") ||
         byte.starts_with("\xFE\xFF");
}

std::string DecodificaTesto(std::string_view byte) {
  if (!ConMarca(byte) && Utf8BenFormato(byte)) return std::string(byte);
  return DecodificaFile(byte);
}

std::string Utf8ACp1252(std::string&& utf8) {
  if (SoloAscii(utf8)) return std::move(utf8);
  return Utf8ACp1252(std::string_view(utf8));
}

}  // namespace strevola
