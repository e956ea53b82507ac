// The few operations the phase diagram needs of a 2-D canvas. Any bitmap
// canvas offering them reproduces the picture; the drawing code itself
// stays free of any toolkit.
#pragma once

#include <cstdint>
#include <string_view>

namespace strevola {

/// Colour as 0xAARRGGBB, alpha first.
using ColoreArgb = uint32_t;

/// A point in pixels, origin top-left, y growing downward.
struct PuntoF {
  float x = 0;
  float y = 0;
};

/// A rectangle by its edges, in pixels.
struct RettangoloF {
  float sinistra = 0;
  float alto = 0;
  float destra = 0;
  float basso = 0;
};

/// Horizontal placement of a text in its rectangle; vertically a text is
/// always centred.
enum class Allineamento { Sinistra, Centro };

/// A bitmap canvas. Shapes and texts are drawn fully opaque between
/// IniziaPassata and FinisciPassata, each covering what was drawn before.
class Canvas {
 public:
  virtual ~Canvas() = default;

  /// Gives the bitmap `larghezza` × `altezza` pixels (0 or more each),
  /// creating it or resizing an existing one; its content is then undefined.
  virtual void Dimensiona(int larghezza, int altezza) = 0;

  /// Opens a drawing pass on the bitmap.
  virtual void IniziaPassata() = 0;
  /// Closes the pass opened last.
  virtual void FinisciPassata() = 0;

  /// Fills `r` with rounded corners of radii `raggioX`, `raggioY` (0: square).
  virtual void RiempiRettangolo(const RettangoloF& r, float raggioX, float raggioY,
                                ColoreArgb colore) = 0;

  /// Strokes the outline of `r`, rounded as in RiempiRettangolo, with a line
  /// `spessore` pixels wide.
  virtual void TracciaRettangolo(const RettangoloF& r, float raggioX, float raggioY,
                                 ColoreArgb colore, float spessore) = 0;

  /// Strokes a straight line from `da` to `a`.
  virtual void TracciaLinea(const PuntoF& da, const PuntoF& a, ColoreArgb colore,
                            float spessore) = 0;

  /// Draws `testo` (UTF-8) on one line, left to right, never wrapped: placed
  /// in `r` by `allineamento` and centred vertically, in the font `famiglia`
  /// (regular style) at an em size of `dimensionePx` pixels. A text wider
  /// than `r` runs past its edges.
  virtual void ScriviTesto(const RettangoloF& r, std::string_view testo, Allineamento allineamento,
                           std::string_view famiglia, float dimensionePx, ColoreArgb colore) = 0;
};

}  // namespace strevola
