#include "canvasqt.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include "file/file.h"

namespace strevola {
namespace {

// Qt's font matching rounds every size to whole pixels, whether it is given
// in pixels or in points, so a 27.4 pixel text would come out at 27. Text is
// therefore laid out in a font of PixelBase pixels and scaled down by the
// painter to the size asked, which keeps any fraction.
constexpr int PixelBase = 1000;
// 96 dots per inch, stored in the PNG as well.
constexpr int PuntiPerMetro = 3780;

QRectF Rettangolo(const RettangoloF& r) {
  return QRectF(QPointF(r.sinistra, r.alto), QPointF(r.destra, r.basso));
}

QColor Colore(ColoreArgb c) { return QColor::fromRgba(c); }

QString Testo(std::string_view t) {
  return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

}  // namespace

QFont CanvasPittore::Font(std::string_view famiglia) {
  QFont font(Testo(famiglia));
  font.setStyle(QFont::StyleNormal);
  font.setWeight(QFont::Normal);
  font.setPixelSize(PixelBase);
  // Hinting would bend the outlines towards the pixel grid of the base size.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void CanvasPittore::Dimensiona(int larghezza, int altezza) {
  larghezza_ = larghezza;
  altezza_ = altezza;
}

void CanvasPittore::PreparaPittore() {
  pittore_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  pittore_->setLayoutDirection(Qt::LeftToRight);
  pittore_->setOpacity(1.0);
}

void CanvasPittore::IniziaPassata() {
  if (!pittore_->isActive()) return;
  pittore_->save();
  PreparaPittore();
  // What a bitmap of this size would cut off stays off the page too.
  pittore_->setClipRect(QRectF(0, 0, larghezza_, altezza_), Qt::IntersectClip);
}

void CanvasPittore::FinisciPassata() {
  if (pittore_->isActive()) pittore_->restore();
}

void CanvasQt::Dimensiona(int larghezza, int altezza) {
  CanvasPittore::Dimensiona(larghezza, altezza);
  if (immagine_.width() == larghezza && immagine_.height() == altezza && !immagine_.isNull())
    return;
  immagine_ = QImage(larghezza, altezza, QImage::Format_ARGB32_Premultiplied);
  immagine_.setDotsPerMeterX(PuntiPerMetro);
  immagine_.setDotsPerMeterY(PuntiPerMetro);
}

void CanvasQt::IniziaPassata() {
  // A null image (a zero-sized area) cannot be painted on; every operation
  // then does nothing.
  if (immagine_.isNull() || !pittoreImmagine_.begin(&immagine_)) return;
  PreparaPittore();
}

void CanvasQt::FinisciPassata() {
  if (pittoreImmagine_.isActive()) pittoreImmagine_.end();
}

void CanvasPittore::RiempiRettangolo(const RettangoloF& r, float raggioX, float raggioY,
                                     ColoreArgb colore) {
  if (!pittore_->isActive()) return;
  pittore_->setPen(Qt::NoPen);
  pittore_->setBrush(Colore(colore));
  pittore_->drawRoundedRect(Rettangolo(r), raggioX, raggioY, Qt::AbsoluteSize);
}

void CanvasPittore::TracciaRettangolo(const RettangoloF& r, float raggioX, float raggioY,
                                      ColoreArgb colore, float spessore) {
  if (!pittore_->isActive()) return;
  pittore_->setPen(QPen(Colore(colore), spessore, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  pittore_->setBrush(Qt::NoBrush);
  pittore_->drawRoundedRect(Rettangolo(r), raggioX, raggioY, Qt::AbsoluteSize);
}

void CanvasPittore::TracciaLinea(const PuntoF& da, const PuntoF& a, ColoreArgb colore,
                                 float spessore) {
  if (!pittore_->isActive()) return;
  pittore_->setPen(QPen(Colore(colore), spessore, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  pittore_->drawLine(QPointF(da.x, da.y), QPointF(a.x, a.y));
}

void CanvasPittore::ScriviTesto(const RettangoloF& r, std::string_view testo,
                                Allineamento allineamento, std::string_view famiglia,
                                float dimensionePx, ColoreArgb colore) {
  if (!pittore_->isActive()) return;
  if (!(dimensionePx > 0)) return;
  const double scala = static_cast<double>(dimensionePx) / PixelBase;
  const QRectF cella = Rettangolo(r);
  pittore_->save();
  pittore_->scale(scala, scala);
  pittore_->setFont(Font(famiglia));
  pittore_->setPen(Colore(colore));
  const int orizzontale = allineamento == Allineamento::Sinistra ? Qt::AlignLeft : Qt::AlignHCenter;
  // One line, never wrapped, and a text wider than its cell runs past it.
  pittore_->drawText(QRectF(cella.topLeft() / scala, cella.bottomRight() / scala),
                     orizzontale | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     Testo(testo));
  pittore_->restore();
}

bool SalvaPng(const QImage& immagine, const QString& percorso, QString* errore) {
  const QByteArray png = CodificaPng(immagine, errore);
  if (png.isEmpty()) return false;
  try {
    ScriviFileAtomico(QFile::encodeName(percorso).toStdString(),
                      std::string_view(png.constData(), static_cast<size_t>(png.size())));
  } catch (const ErroreFile& e) {
    // The reason follows "…". in the message: it starts a sentence.
    QString motivo = QString::fromStdString(e.motivo.empty() ? e.what() : e.motivo);
    if (!motivo.isEmpty()) motivo[0] = motivo[0].toUpper();
    if (errore) *errore = motivo;
    return false;
  }
  return true;
}

}  // namespace strevola
