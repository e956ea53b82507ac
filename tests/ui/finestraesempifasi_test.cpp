#include "principale/finestraesempifasi.h"

#include <QScrollArea>
#include <memory>

#include "applicazione/immaginesvg.h"
#include "fixture.h"
#include "modello/datirete.h"
#include "principale/finestraprincipale.h"
#include "principale/griglia.h"

using namespace strevola;

using Segni = QList<QPoint>;  // (phase, manoeuvre), both from 1

class ProvaFinestraEsempiFasi : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::FixtureFinestre> fixture_;
  std::unique_ptr<FinestraEsempiFasi> esempi_;
  std::unique_ptr<FinestraPrincipale> principale_;

  GrigliaTesti* Fasi() const {
    return principale_->findChild<GrigliaTesti*>(QStringLiteral("Tabella_Fasi"));
  }
  Segni SegniMostrati() const {
    Segni segni;
    for (int p = 1; p <= NumFasiMax; ++p)
      for (int k = 1; k <= NumManovre; ++k)
        if (!Fasi()->Testo(p - 1, k).isEmpty()) segni << QPoint(p, k);
    return segni;
  }
  void Clicca(const char* immagine) {
    prova::Clicca(esempi_->findChild<QWidget*>(QString::fromLatin1(immagine)));
  }

 private slots:
  void init() {
    fixture_ = std::make_unique<prova::FixtureFinestre>();
    principale_ = std::make_unique<FinestraPrincipale>(fixture_->dialoghi);
    esempi_ = std::make_unique<FinestraEsempiFasi>();
    principale_->Collega(nullptr, esempi_.get(), nullptr);
    principale_->show();
    prova::Clicca(principale_->findChild<QWidget*>(QStringLiteral("Esempi_Fasi_IMG")));
    QVERIFY(QTest::qWaitForWindowExposed(esempi_.get()));
  }

  void cleanup() {
    // Gone before the others close: a test's edits are not to be asked about.
    principale_.reset();
    QApplication::closeAllWindows();
    fixture_->Verifica();
    esempi_.reset();
    fixture_.reset();
  }

  void finestra() {
    QCOMPARE(esempi_->windowTitle(), QStringLiteral("Esempi di fasi"));
    QCOMPARE(esempi_->size(), QSize(510, 410));
    QCOMPARE(esempi_->palette().color(QPalette::Window), QColor(0x1A, 0x1A, 0x1A));
    QVERIFY(!esempi_->isModal());
    QVERIFY(principale_->isEnabled());
    auto* contenitore =
        esempi_->findChild<QScrollArea*>(QStringLiteral("Contenitore_Immagini_SCR"));
    QVERIFY(contenitore);
    QCOMPARE(contenitore->geometry(), esempi_->rect());
  }

  // The three pictures one under the other in this order, each as wide as
  // the window, each the drawing of its plan, drawn for the frame it is
  // shown in: nothing is stretched more one way than the other.
  void immagini_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("sopra");  // the picture just above, if any
    QTest::addColumn<QSize>("risorsa");
    QTest::newRow("Image1") << QStringLiteral("Image1") << QString() << QSize(1054, 290);
    QTest::newRow("Image3") << QStringLiteral("Image3") << QStringLiteral("Image1")
                            << QSize(1054, 290);
    QTest::newRow("Image2") << QStringLiteral("Image2") << QStringLiteral("Image3")
                            << QSize(510, 120);
  }

  void immagini() {
    QFETCH(QString, nome);
    QFETCH(QString, sopra);
    QFETCH(QSize, risorsa);
    auto* immagine = esempi_->findChild<ImmagineSvg*>(nome);
    QVERIFY(immagine);
    QCOMPARE(immagine->mapTo(esempi_.get(), QPoint(0, 0)).x(), 0);
    QCOMPARE(immagine->width(), esempi_->width());
    if (sopra.isEmpty()) {
      QCOMPARE(immagine->mapTo(esempi_.get(), QPoint(0, 0)).y(), 0);
    } else {
      auto* precedente = esempi_->findChild<ImmagineSvg*>(sopra);
      QVERIFY(precedente);
      QVERIFY(precedente->geometry().bottom() < immagine->geometry().top());
    }
    QCOMPARE(immagine->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(immagine->Valida());
    QCOMPARE(immagine->findChild<QObject*>(), nullptr);
    QCOMPARE(immagine->DimensioneRisorsa(), risorsa);
    const double proporzioni = double(risorsa.width()) / risorsa.height();
    const double cornice = double(immagine->width()) / immagine->height();
    QVERIFY2(qAbs(proporzioni / cornice - 1) < 0.01,
             qPrintable(QStringLiteral("%1 in %2").arg(proporzioni).arg(cornice)));
  }

  void piano_data() {
    QTest::addColumn<QString>("immagine");
    QTest::addColumn<Segni>("segni");
    QTest::newRow("Image1 manovre_tutte")
        << QStringLiteral("Image1") << Segni{{1, 2}, {1, 3}, {1, 5},  {1, 6},  {2, 1}, {2, 4},
                                             {3, 8}, {3, 9}, {3, 11}, {3, 12}, {4, 7}, {4, 10}};
    QTest::newRow("Image3 manovre_unite")
        << QStringLiteral("Image3") << Segni{{1, 1}, {1, 2}, {1, 3}, {2, 4},  {2, 5},  {2, 6},
                                             {3, 7}, {3, 8}, {3, 9}, {4, 10}, {4, 11}, {4, 12}};
    QTest::newRow("Image2 tre_bracci")
        << QStringLiteral("Image2") << Segni{{1, 2}, {1, 3}, {1, 5}, {2, 4}, {3, 7}, {3, 9}};
  }

  // Whatever was there before, a click leaves exactly its plan's marks, in
  // the window at once; nothing else of the network changes.
  void piano() {
    QFETCH(QString, immagine);
    QFETCH(Segni, segni);
    Clicca("Image1");
    Fasi()->item(3, 12)->setText(QStringLiteral("x"));
    Fasi()->item(3, 6)->setText(QStringLiteral("x"));
    principale_->findChild<QAction*>(QStringLiteral("Riempi_Pesanti_5"))->trigger();
    DatiRete prima = principale_->Rete();

    Clicca(qPrintable(immagine));

    QCOMPARE(SegniMostrati(), segni);
    for (const QPoint& s : segni) QCOMPARE(Fasi()->Testo(s.x() - 1, s.y()), QStringLiteral("X"));
    for (int p = 0; p < NumFasiMax; ++p) QCOMPARE(Fasi()->Testo(p, 0), QString::number(p + 1));
    QVERIFY(esempi_->isVisible());
    prima.tabellaFasi = principale_->Rete().tabellaFasi;
    QVERIFY(principale_->Rete() == prima);
  }
};

STREVOLA_QTEST_MAIN(ProvaFinestraEsempiFasi)
#include "finestraesempifasi_test.moc"
