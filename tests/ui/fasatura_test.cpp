#include "fasatura.h"

#include <memory>

#include "datirete.h"
#include "fixture.h"
#include "menugen.h"

using namespace strevola;

class ProvaFasatura : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::FixtureFinestre> fixture_;
  std::unique_ptr<TFasaturaStrevola> fasatura_;
  std::unique_ptr<TMenuGEN> menu_;

 private slots:
  void init() {
    fixture_ = std::make_unique<prova::FixtureFinestre>();
    menu_ = std::make_unique<TMenuGEN>(fixture_->dialoghi);
    fasatura_ = std::make_unique<TFasaturaStrevola>();
    menu_->Collega(fasatura_.get(), nullptr, nullptr);
    menu_->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu_.get()));
  }

  void cleanup() {
    QApplication::closeAllWindows();
    fixture_->Verifica();
    menu_.reset();
    fasatura_.reset();
    fixture_.reset();
  }

  void finestra() {
    QCOMPARE(fasatura_->windowTitle(), QStringLiteral("Fasatura"));
    QCOMPARE(fasatura_->size(), QSize(720, 552));
    QCOMPARE(fasatura_->palette().color(QPalette::Window), QColor(0x1A, 0x1A, 0x1A));
    QVERIFY(!fasatura_->isVisible());
  }

  // Shown without waiting: the main window stays usable; closing only hides it.
  void comandoMostraLaFinestra() {
    prova::Clicca(menu_->findChild<QWidget*>(QStringLiteral("FasaStrevola_IMG")));
    QVERIFY(fasatura_->isVisible());
    QVERIFY(!fasatura_->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    fasatura_->close();
    QVERIFY(!fasatura_->isVisible());
    QVERIFY(menu_->isVisible());
  }
};

STREVOLA_QTEST_MAIN(ProvaFasatura)
#include "fasatura_test.moc"
