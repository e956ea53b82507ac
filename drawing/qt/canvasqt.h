// The diagram's canvas on a QPainter over a QImage, and the PNG writer.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include "canvas.h"

namespace strevola {

/// Draws antialiased shapes and text on a 32-bit ARGB image of 96 dots per
/// inch. A font of n pixels is exactly n pixels, fractions included, on any
/// screen.
class CanvasQt final : public Canvas {
 public:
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

  /// The bitmap as drawn so far; a null image until Dimensiona gives it a
  /// size of at least one pixel each way.
  const QImage& Immagine() const { return immagine_; }

  /// The font ScriviTesto lays text out in before scaling it to size.
  static QFont Font(std::string_view famiglia);

 private:
  QImage immagine_;
  QPainter pittore_;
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
