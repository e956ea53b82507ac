#include "canvasqt.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QTemporaryDir>
#include <QTransform>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>

#include "diagrammafasi.h"
#include "reteprova.h"

namespace strevola::test {
namespace {

using prova::FasiEsempio;
using prova::Stato;

constexpr ColoreArgb Bianco = 0xFFFFFFFF;
constexpr ColoreArgb Nero = 0xFF000000;

QImage Esempio() {
  CanvasQt canvas;
  DisegnaFasi(Stato(90, FasiEsempio), "Strevola", 720, 157, canvas);
  return canvas.Immagine();
}

// Columns from the leftmost to the rightmost one holding a pixel that is
// not white; -1, -1 for a blank image.
std::pair<int, int> ColonneScritte(const QImage& img) {
  int prima = -1, ultima = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixel(x, y) != Bianco) {
        if (prima < 0) prima = x;
        ultima = x;
        break;
      }
  return {prima, ultima};
}

int RigheScritte(const QImage& img) {
  int prima = -1, ultima = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != Bianco) {
        if (prima < 0) prima = y;
        ultima = y;
        break;
      }
  return prima < 0 ? 0 : ultima - prima + 1;
}

QImage Testo(const std::string& testo, RettangoloF r, Allineamento a, float px) {
  CanvasQt canvas;
  canvas.Dimensiona(700, 80);
  canvas.IniziaPassata();
  canvas.RiempiRettangolo({0, 0, 700, 80}, 0, 0, Bianco);
  canvas.ScriviTesto(r, testo, a, "Times New Roman", px, Nero);
  canvas.FinisciPassata();
  return canvas.Immagine();
}

TEST(CanvasQt, TimesNewRomanSiTrovaInLiberationSerif) {
  EXPECT_EQ(QFontInfo(CanvasQt::Font("Times New Roman")).family(), "Liberation Serif");
}

// Every digit of Liberation Serif advances half an em, so twenty more
// zeros move the text's right end by ten ems: 274 pixels at 27.4, where a
// size rounded to 27 or 28 pixels would give 270 or 280.
class DimensioneFont : public testing::TestWithParam<float> {};

TEST_P(DimensioneFont, DieciEmSonoDieciVolteLaDimensione) {
  const float px = GetParam();
  const RettangoloF r{10, 0, 20, 80};
  const int corto =
      ColonneScritte(Testo(std::string(20, '0'), r, Allineamento::Sinistra, px)).second;
  const int lungo =
      ColonneScritte(Testo(std::string(40, '0'), r, Allineamento::Sinistra, px)).second;
  EXPECT_NEAR(lungo - corto, 10 * px, 1.0);
}

INSTANTIATE_TEST_SUITE_P(CanvasQt, DimensioneFont, testing::Values(27.4f, 22.833f, 16.44f, 13.7f),
                         [](const testing::TestParamInfo<float>& info) {
                           return "px_" + std::to_string(int(info.param * 1000));
                         });

TEST(CanvasQt, TestoPiuLargoDellaCellaSuUnaRigaSola) {
  const QImage img =
      Testo("1,2,3,4,5,6,7,8,9,10,11,12", {300, 20, 340, 60}, Allineamento::Centro, 20);
  const auto [prima, ultima] = ColonneScritte(img);
  EXPECT_LT(prima, 300 - 50);
  EXPECT_GT(ultima, 340 + 50);
  // Centred: as much overflow on either side, give or take a pixel.
  EXPECT_NEAR(300 - prima, ultima - 340, 2);
  EXPECT_LT(RigheScritte(img), 25);
}

TEST(CanvasQt, TestoASinistraPartedalBordo) {
  const auto [prima, ultima] =
      ColonneScritte(Testo("Manovre", {100, 20, 400, 60}, Allineamento::Sinistra, 27.4f));
  EXPECT_GE(prima, 100);
  EXPECT_LT(prima, 103);
  EXPECT_LT(ultima, 250);
}

struct Punto {
  const char* nome;
  int x, y;
  QRgb colore;
};

void PrintTo(const Punto& p, std::ostream* os) { *os << p.nome; }

// Bars are sampled on their middle column, high enough to miss the label.
const Punto Punti[] = {
    {"sfondo_in_alto_a_sinistra", 5, 5, 0xFFFFFFFF},
    {"sfondo_in_basso_a_destra", 715, 152, 0xFFFFFFFF},
    {"tra_verde_e_giallo", 360, 62, 0xFFFFFFFF},
    {"cornice_a_sinistra", 10, 78, 0xFF000000},
    {"fase1_verde", 220, 62, 0xFF008000},
    {"fase1_giallo", 374, 62, 0xFFFFFF00},
    {"fase1_rosso", 549, 62, 0xFFFF0000},
    {"fase2_rosso_di_attesa", 244, 108, 0xFFFF0000},
    {"fase2_verde", 535, 108, 0xFF008000},
    {"fase2_giallo", 675, 108, 0xFFFFFF00},
    {"fase2_rosso", 699, 108, 0xFFFF0000},
};

class PngEsempio : public testing::TestWithParam<Punto> {
 protected:
  static void SetUpTestSuite() {
    cartella_ = new QTemporaryDir;
    const QString file = cartella_->filePath("Fasi.png");
    QString errore;
    ASSERT_TRUE(SalvaPng(Esempio(), file, &errore)) << errore.toStdString();
    QImageReader lettore(file);
    formato_ = new QByteArray(lettore.format());
    letta_ = new QImage(lettore.read());
  }
  static void TearDownTestSuite() {
    delete letta_;
    delete formato_;
    delete cartella_;
  }
  static inline QTemporaryDir* cartella_ = nullptr;
  static inline QByteArray* formato_ = nullptr;
  static inline QImage* letta_ = nullptr;
};

TEST_P(PngEsempio, Colore) {
  ASSERT_EQ(*formato_, "png");
  ASSERT_EQ(letta_->size(), QSize(720, 157));
  const Punto& p = GetParam();
  EXPECT_EQ(letta_->pixel(p.x, p.y), p.colore)
      << std::hex << "got " << letta_->pixel(p.x, p.y) << " want " << p.colore;
}

INSTANTIATE_TEST_SUITE_P(CanvasQt, PngEsempio, testing::ValuesIn(Punti),
                         [](const testing::TestParamInfo<Punto>& info) { return info.param.nome; });

// Pictures the encoder must carry unchanged, pixel for pixel.
struct Immagine {
  const char* nome;
  std::function<QImage()> crea;
  bool alfa;  // written with its alpha channel
};

void PrintTo(const Immagine& i, std::ostream* os) { *os << i.nome; }

QImage Sfumata(QImage::Format formato, int larghezza, int altezza) {
  QImage img(larghezza, altezza, formato);
  for (int y = 0; y < altezza; ++y)
    for (int x = 0; x < larghezza; ++x)
      img.setPixel(x, y, qRgba((x * 7) & 255, (y * 13) & 255, (x * y) & 255, (x + 3 * y) & 255));
  return img;
}

const Immagine Immagini[] = {
    {"diagramma_dell_esempio", Esempio, false},
    {"diagramma_largo_e_dispari",
     [] {
       CanvasQt canvas;
       DisegnaFasi(Stato(90, FasiEsempio), "Piazza Libertà", 1001, 77, canvas);
       return canvas.Immagine();
     },
     false},
    {"trasparenza_premoltiplicata",
     [] {
       return Sfumata(QImage::Format_ARGB32, 33, 17)
           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
     },
     true},
    {"trasparenza_diretta", [] { return Sfumata(QImage::Format_ARGB32, 33, 17); }, true},
    {"rgb_a_24_bit", [] { return Sfumata(QImage::Format_RGB888, 5, 3); }, false},
    {"un_pixel", [] { return Sfumata(QImage::Format_ARGB32, 1, 1); }, true},
};

class CodificaPngPixel : public testing::TestWithParam<Immagine> {};

TEST_P(CodificaPngPixel, QtLeggeGliStessiPixel) {
  const QImage origine = GetParam().crea();
  QString errore;
  const QByteArray png = CodificaPng(origine, &errore);
  ASSERT_FALSE(png.isEmpty()) << errore.toStdString();
  QImage letta;
  ASSERT_TRUE(letta.loadFromData(png, "PNG"));
  EXPECT_EQ(letta.hasAlphaChannel(), GetParam().alfa);
  EXPECT_EQ(letta.dotsPerMeterX(), origine.dotsPerMeterX());
  EXPECT_EQ(letta.dotsPerMeterY(), origine.dotsPerMeterY());
  // Premultiplied pixels are compared as the straight ones they stand for.
  const QImage attesa = origine.convertToFormat(QImage::Format_ARGB32);
  letta = letta.convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(letta.size(), attesa.size());
  int diversi = 0;
  for (int y = 0; y < attesa.height(); ++y)
    for (int x = 0; x < attesa.width(); ++x)
      if (letta.pixel(x, y) != attesa.pixel(x, y) && diversi++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << letta.pixel(x, y)
                      << " instead of " << attesa.pixel(x, y);
  EXPECT_EQ(diversi, 0);
}

INSTANTIATE_TEST_SUITE_P(CodificaPng, CodificaPngPixel, testing::ValuesIn(Immagini),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(CodificaPng, ImmagineVuotaDaUnErrore) {
  QString errore;
  EXPECT_TRUE(CodificaPng(QImage(), &errore).isEmpty());
  EXPECT_FALSE(errore.isEmpty());
}

TEST(SalvaPng, PngAncheConUnAltraEstensione) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath("Fasi.txt");
  ASSERT_TRUE(SalvaPng(Esempio(), file));
  QFile letto(file);
  ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
  EXPECT_EQ(letto.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
}

TEST(SalvaPng, CartellaInesistenteDaUnErrore) {
  QTemporaryDir cartella;
  QString errore;
  EXPECT_FALSE(SalvaPng(Esempio(), cartella.filePath("manca/Fasi.png"), &errore));
  EXPECT_FALSE(errore.isEmpty());
}

// A disk that takes only the first bytes: the picture is not half-written
// over the old one, and the failure is reported. (The limit stands in for a
// full disk; file permissions would not stop a test run as root.)
TEST(SalvaPng, ScritturaInterrottaLasciaIlVecchioFile) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath("Fasi.png");
  {
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("il disegno di prima");
  }
  rlimit prima{};
  getrlimit(RLIMIT_FSIZE, &prima);
  const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limite = prima;
  limite.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &limite);
  QString errore;
  const bool salvato = SalvaPng(Esempio(), file, &errore);
  setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, segnale);
  EXPECT_FALSE(salvato);
  EXPECT_FALSE(errore.isEmpty());
  QFile letto(file);
  ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
  EXPECT_EQ(letto.readAll(), QByteArray("il disegno di prima"));
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"Fasi.png"});
}

TEST(CanvasQt, AreaSottoUnPixelNonDisegnaNulla) {
  CanvasQt canvas;
  DisegnaFasi(Stato(90, FasiEsempio), "Strevola", 0.5, 157, canvas);
  EXPECT_TRUE(canvas.Immagine().isNull());
  EXPECT_FALSE(SalvaPng(canvas.Immagine(), QTemporaryDir().filePath("Fasi.png")));
}

// The same diagram through a painter someone else owns (a PDF page, a
// printer): on an image it gives the bitmap canvas's very pixels.
TEST(CanvasPittore, GliStessiPixelDelCanvasSuImmagine) {
  const QImage atteso = Esempio();
  QImage immagine(atteso.size(), QImage::Format_ARGB32_Premultiplied);
  immagine.setDotsPerMeterX(atteso.dotsPerMeterX());
  immagine.setDotsPerMeterY(atteso.dotsPerMeterY());
  QPainter pittore(&immagine);
  CanvasPittore canvas(pittore);
  DisegnaFasi(Stato(90, FasiEsempio), "Strevola", 720, 157, canvas);
  pittore.end();
  EXPECT_EQ(immagine, atteso);
}

// Placed by the painter's transform, kept inside the size it was given, and
// the painter handed back as it came: no clip, pen or transform left behind.
TEST(CanvasPittore, DentroLAreaEPittoreIntatto) {
  QImage immagine(900, 300, QImage::Format_ARGB32_Premultiplied);
  immagine.fill(Qt::magenta);
  QPainter pittore(&immagine);
  const QPen penna(Qt::blue, 3);
  pittore.setPen(penna);
  pittore.translate(40, 60);
  CanvasPittore canvas(pittore);
  // A text wider than its cell runs past it on a bitmap's edge; here it
  // stops at the area's.
  DisegnaFasi(Stato(90, FasiEsempio), std::string(80, 'W'), 720, 157, canvas);
  EXPECT_FALSE(pittore.hasClipping());
  EXPECT_EQ(pittore.pen(), penna);
  EXPECT_EQ(pittore.transform(), QTransform::fromTranslate(40, 60));
  pittore.end();
  for (int y = 0; y < immagine.height(); ++y)
    for (int x = 0; x < immagine.width(); ++x) {
      const bool dentro = x >= 40 && x < 40 + 720 && y >= 60 && y < 60 + 157;
      if (!dentro) {
        ASSERT_EQ(immagine.pixel(x, y), 0xFFFF00FFu) << x << ", " << y;
      }
    }
  EXPECT_EQ(immagine.pixel(40, 60), Bianco);
}

// Writes the worked example where STREVOLA_DIAGRAMMA_PNG points, for the
// picture in docs/.
TEST(CanvasQt, EsempioSuRichiesta) {
  const QString file = qEnvironmentVariable("STREVOLA_DIAGRAMMA_PNG");
  if (file.isEmpty()) GTEST_SKIP() << "STREVOLA_DIAGRAMMA_PNG not set";
  ASSERT_TRUE(SalvaPng(Esempio(), file));
}

}  // namespace
}  // namespace strevola::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
