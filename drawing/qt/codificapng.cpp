// The PNG encoder: libpng driven directly, with the row filter and deflate
// settings chosen for the diagram. Qt's own writer has libpng try every
// filter on every row, which took most of its 3 ms for a 720 × 157 diagram,
// and offers no setting for it.
#include <png.h>
#include <zlib.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <csetjmp>

#include "canvasqt.h"

namespace strevola {
namespace {

// Chosen by measurement on the 720 × 157 diagram (CPU time per picture):
// no row filter and deflate level 1, 0.8 ms and 13.3 kB. Flat colours leave
// deflate long repeats to find on their own; "Sub" or "Up" cost 0.1 ms more
// and came out larger, "Paeth" or the search over all five filters (Qt's
// way) 0.5 to 1.2 ms more, run-length deflate larger by up to four times,
// and level 6 twice the time for a 16% smaller file.
constexpr int Filtro = PNG_FILTER_NONE;
constexpr int Livello = 1;
constexpr int Strategia = Z_DEFAULT_STRATEGY;

// A 32-bit image with alpha whose every pixel is opaque.
bool Opaca(const QImage& immagine) {
  if (!immagine.hasAlphaChannel()) return true;
  if (immagine.format() != QImage::Format_ARGB32 &&
      immagine.format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  for (int y = 0; y < immagine.height(); ++y) {
    const auto* riga = reinterpret_cast<const QRgb*>(immagine.constScanLine(y));
    for (int x = 0; x < immagine.width(); ++x)
      if (qAlpha(riga[x]) != 255) return false;
  }
  return true;
}

struct Lavoro {
  const QImage* immagine;  // Format_RGB32 or Format_ARGB32
  bool opaca;
  QByteArray* png;
  char messaggio[256];
};

void Scrivi(png_structp png, png_bytep dati, size_t quanti) {
  auto* lavoro = static_cast<Lavoro*>(png_get_io_ptr(png));
  lavoro->png->append(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti));
}

void Svuota(png_structp) {}

[[noreturn]] void Errore(png_structp png, png_const_charp messaggio) {
  auto* lavoro = static_cast<Lavoro*>(png_get_error_ptr(png));
  qstrncpy(lavoro->messaggio, messaggio, sizeof lavoro->messaggio);
  png_longjmp(png, 1);
}

void Avviso(png_structp, png_const_charp) {}

// Kept free of C++ objects with destructors: libpng leaves by longjmp.
bool Codifica(Lavoro& lavoro) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &lavoro, Errore, Avviso);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const QImage& immagine = *lavoro.immagine;
  png_set_write_fn(png, &lavoro, Scrivi, Svuota);
  png_set_IHDR(png, info, static_cast<png_uint_32>(immagine.width()),
               static_cast<png_uint_32>(immagine.height()), 8,
               lavoro.opaca ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (immagine.dotsPerMeterX() > 0 && immagine.dotsPerMeterY() > 0)
    png_set_pHYs(png, info, static_cast<png_uint_32>(immagine.dotsPerMeterX()),
                 static_cast<png_uint_32>(immagine.dotsPerMeterY()), PNG_RESOLUTION_METER);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, Filtro);
  png_set_compression_level(png, Livello);
  png_set_compression_strategy(png, Strategia);
  png_write_info(png, info);
  // A pixel is a 32-bit word 0xAARRGGBB; libpng reorders its bytes and, for
  // an opaque picture, drops the alpha byte, with no copy of the image.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(png);
  if (lavoro.opaca) png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
  if (lavoro.opaca)
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  else
    png_set_swap_alpha(png);
#endif
  for (int y = 0; y < immagine.height(); ++y) png_write_row(png, immagine.constScanLine(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

QByteArray CodificaPng(const QImage& immagine, QString* errore) {
  if (immagine.isNull()) {
    if (errore) *errore = QStringLiteral("Immagine vuota");
    return {};
  }
  // A picture without transparency is written without its alpha channel:
  // the same pixels, a quarter less to filter and compress.
  const bool opaca = Opaca(immagine);
  const QImage::Format formato = opaca ? QImage::Format_RGB32 : QImage::Format_ARGB32;
  const QImage sorgente =
      immagine.format() == formato ||
              (opaca && immagine.format() == QImage::Format_ARGB32_Premultiplied) ||
              (opaca && immagine.format() == QImage::Format_ARGB32)
          ? immagine
          : immagine.convertToFormat(formato);
  QByteArray png;
  // Flat colours compress to about a tenth of the raw pixels.
  png.reserve(static_cast<qsizetype>(sorgente.sizeInBytes() / 8 + 1024));
  Lavoro lavoro{&sorgente, opaca, &png, {}};
  if (Codifica(lavoro)) return png;
  if (errore) *errore = QString::fromUtf8(lavoro.messaggio);
  return {};
}

}  // namespace strevola
