// The settings: a saved window place that makes no sense is not used, and
// settings that cannot be written (a lock left behind, a read-only folder)
// neither stop the program nor get lost during the session.
#include "applicazione/impostazioni.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "fixture.h"

namespace strevola::prova {
namespace {

namespace imp = strevola::impostazioni;

// A window whose layout asks for at least 400 × 300 pixels, not shown yet,
// as the program's windows are when their places are restored.
struct FinestraConMinimo {
  QWidget finestra;
  FinestraConMinimo() {
    auto* disposizione = new QVBoxLayout(&finestra);
    auto* contenuto = new QLabel(QStringLiteral("contenuto"));
    contenuto->setMinimumSize(400, 300);
    disposizione->addWidget(contenuto);
    finestra.setGeometry(40, 40, 600, 450);
  }
};

QByteArray GeometriaDi(const QRect& riquadro) {
  QWidget w;
  w.setGeometry(riquadro);
  return w.saveGeometry();
}

}  // namespace

class ProvaImpostazioni : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(cartella_.emplace().isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella_->path());
    imp::interno::NuovaSessione();
    avvisi_.clear();
    imp::QuandoNonSiSalvano([this](const QString& avviso) { avvisi_ << avviso; });
  }
  void cleanup() {
    chmod(QFile::encodeName(QFileInfo(QSettings().fileName()).absolutePath()).constData(), 0700);
    cartella_.reset();
  }

  void geometriaSalvata_data() {
    QTest::addColumn<QByteArray>("geometria");
    QTest::addColumn<QSize>("attesa");
    QTest::newRow("500x400 restored") << GeometriaDi({20, 30, 500, 400}) << QSize(500, 400);
    QTest::newRow("68x68 below the minimum ignored")
        << GeometriaDi({20, 30, 68, 68}) << QSize(600, 450);
    QTest::newRow("random bytes ignored")
        << QByteArray("\x01\xd9\xd0\xcb\x00\x03garbage", 15) << QSize(600, 450);
  }
  void geometriaSalvata() {
    QFETCH(QByteArray, geometria);
    QFETCH(QSize, attesa);
    QSettings().setValue(QStringLiteral("finestre/prova"), geometria);
    FinestraConMinimo f;
    imp::RipristinaPosizioni({{&f.finestra, QStringLiteral("prova")}});
    QCOMPARE(f.finestra.size(), attesa);
  }

  // Each way the settings file cannot be written: the program goes on, the
  // settings of the session are kept, and the user hears it once.
  void impostazioniNonScrivibili_data() {
    QTest::addColumn<QString>("guasto");
    QTest::newRow("lock that is a folder") << QStringLiteral("lock-cartella");
    QTest::newRow("stale lock in a read-only folder") << QStringLiteral("lock-sola-lettura");
    QTest::newRow("settings file that is a folder") << QStringLiteral("file-cartella");
    // Reading one would wait for a writer before the first window.
    QTest::newRow("settings file that is a pipe") << QStringLiteral("file-pipe");
  }
  void impostazioniNonScrivibili() {
    QFETCH(QString, guasto);
    const QString file = QSettings().fileName();
    const QString cartella = QFileInfo(file).absolutePath();
    QVERIFY(QDir().mkpath(cartella));
    if (guasto == QStringLiteral("lock-cartella")) {
      QVERIFY(QDir().mkdir(file + QStringLiteral(".lock")));
    } else if (guasto == QStringLiteral("file-cartella")) {
      QVERIFY(QDir().mkdir(file));
    } else if (guasto == QStringLiteral("file-pipe")) {
      QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else {
      if (geteuid() == 0) QSKIP("root writes into read-only folders");
      QFile lock(file + QStringLiteral(".lock"));
      QVERIFY(lock.open(QIODevice::WriteOnly));
      lock.write("999999999\nStrevola\naltrove\n");  // a process of another machine
      lock.close();
      QVERIFY(chmod(QFile::encodeName(cartella).constData(), 0555) == 0);
    }

    // What a start reads first.
    QCOMPARE(imp::UltimaCartella(), QString());
    const QString rete = cartella_->filePath(QStringLiteral("rete.qrv"));
    imp::RetiUsata(rete);
    imp::RetiUsata(cartella_->filePath(QStringLiteral("altra.qrv")));
    QWidget finestra;
    finestra.setGeometry(10, 10, 300, 200);
    imp::RicordaPosizioni({{&finestra, QStringLiteral("prova")}});

    QVERIFY(imp::SoloInMemoria());
    QCOMPARE(imp::RetiRecenti(),
             (QStringList{cartella_->filePath(QStringLiteral("altra.qrv")), rete}));
    QCOMPARE(imp::UltimaCartella(), cartella_->path());
    QCOMPARE(avvisi_.size(), 1);
    QVERIFY(avvisi_.front().startsWith(QStringLiteral("Le impostazioni non si possono salvare")));
    if (guasto == QStringLiteral("file-pipe")) QVERIFY(QFile::remove(file));
  }

  // Writable settings are written and say nothing.
  void impostazioniScrivibili() {
    const QString rete = cartella_->filePath(QStringLiteral("rete.qrv"));
    imp::RetiUsata(rete);
    QVERIFY(!imp::SoloInMemoria());
    QCOMPARE(QSettings().value(QStringLiteral("file/retiRecenti")).toStringList(),
             QStringList{rete});
    QCOMPARE(avvisi_, QStringList());
  }

 private:
  std::optional<QTemporaryDir> cartella_;
  QStringList avvisi_;
};

}  // namespace strevola::prova

STREVOLA_QTEST_MAIN(strevola::prova::ProvaImpostazioni)
#include "impostazioni_test.moc"
