// The diagram's canvas on a QPainter over a QImage, and the PNG writer.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include "canvas.h"

namespace strevola {

/// Draws the canvas's shapes and text with a QPainter on whatever device it
/// paints: the same calls give a bitmap, a PDF page or a printed page, and
/// on a vector device they stay vectors. A font of n pixels is n units of
/// the painter's coordinates, fractions included.
class CanvasPittore : public Canvas {
 public:
  /// Draws with `pittore`, begun on its device by the caller and active
  /// while the canvas draws. The caller places and scales the area with the
  /// painter's transform; a pass is clipped to the size Dimensiona gave, and
  /// leaves the painter's state as it found it.
  explicit CanvasPittore(QPainter& pittore) : pittore_(&pittore) {}

  void Dimensiona(int larghezza, int altezza) override;
  void IniziaPassata() override;
  void FinisciPassata() override;
  void RiempiRettangolo(const RettangoloF& r, float raggioX, float raggioY,
                        ColoreArgb colore) override;
  void TracciaRettangolo(const RettangoloF& r, float raggioX, float raggioY, ColoreArgb colore,
                         float spessore) override;
  void TracciaLinea(const PuntoF& da, const PuntoF& a, ColoreArgb colore, float spessore) override;
  void ScriviTesto(const RettangoloF& r, std::string_view testo, Allineamento allineamento,
                   std::string_view famiglia, float dimensionePx, ColoreArgb colore) override;

  /// The font ScriviTesto lays text out in before scaling it to size.
  static QFont Font(std::string_view famiglia);

 protected:
  QPainter& Pittore() { return *pittore_; }
  /// Rendering hints and a plain state at the start of each pass.
  void PreparaPittore();

 private:
  QPainter* pittore_;
  int larghezza_ = 0;
  int altezza_ = 0;
};

/// The canvas on a 32-bit ARGB image of 96 dots per inch, which it owns:
/// the diagram of the results window and of the PNG files.
class CanvasQt final : public CanvasPittore {
 public:
  CanvasQt() : CanvasPittore(pittoreImmagine_) {}
  void Dimensiona(int larghezza, int altezza) override;
  void IniziaPassata() override;
  void FinisciPassata() override;

  /// The bitmap as drawn so far; a null image until Dimensiona gives it a
  /// size of at least one pixel each way.
  const QImage& Immagine() const { return immagine_; }

 private:
  QImage immagine_;
  // Only bound by the base before it is made; the base uses it once a pass begins.
  QPainter pittoreImmagine_;
};

/// `immagine` as PNG bytes (codificapng.cpp): 8-bit RGB when every pixel is
/// opaque, otherwise RGBA, with the image's resolution; empty on failure,
/// with the encoder's reason in `errore` when given.
QByteArray CodificaPng(const QImage& immagine, QString* errore = nullptr);

/// Writes `immagine` to `percorso` as PNG, whatever the file name's
/// extension, through ScriviFileAtomico (file.h). On failure returns false
/// and, when `errore` is given, the reason.
bool SalvaPng(const QImage& immagine, const QString& percorso, QString* errore = nullptr);

}  // namespace strevola
