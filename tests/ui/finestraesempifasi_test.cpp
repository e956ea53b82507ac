#include "principale/finestraesempifasi.h"

#include <QLabel>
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

  std::unique_ptr<prova::BancoFinestre> banco_;

  GrigliaTesti* Fasi() const { return banco_->Fasi(); }
  Segni SegniMostrati() const {
    Segni segni;
    for (int p = 1; p <= NumFasiMax; ++p)
      for (int k = 1; k <= NumManovre; ++k)
        if (!Fasi()->Testo(p - 1, k).isEmpty()) segni << QPoint(p, k);
    return segni;
  }
  void Clicca(const char* immagine) {
    prova::Clicca(banco_->esempi->findChild<QWidget*>(QString::fromLatin1(immagine)));
  }

 private slots:
  void init() {
    banco_ = std::make_unique<prova::BancoFinestre>(prova::Finestre{.esempi = true});
    QVERIFY(banco_->Mostra());
    banco_->Comando("Esempi_Fasi_IMG");
    QVERIFY(QTest::qWaitForWindowExposed(banco_->esempi));
  }

  void cleanup() { banco_.reset(); }

  void finestra() {
    QCOMPARE(banco_->esempi->windowTitle(), QStringLiteral("Esempi di fasi"));
    QCOMPARE(banco_->esempi->size(), QSize(510, 470));
    QCOMPARE(banco_->esempi->palette().color(QPalette::Window), QColor(0x1A, 0x1A, 0x1A));
    QVERIFY(!banco_->esempi->isModal());
    QVERIFY(banco_->principale->isEnabled());
    auto* contenitore =
        banco_->esempi->findChild<QScrollArea*>(QStringLiteral("Contenitore_Immagini_SCR"));
    QVERIFY(contenitore);
    QCOMPARE(contenitore->geometry(), banco_->esempi->rect());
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
    auto* immagine = banco_->esempi->findChild<ImmagineSvg*>(nome);
    QVERIFY(immagine);
    QCOMPARE(immagine->mapTo(banco_->esempi, QPoint(0, 0)).x(), 0);
    QCOMPARE(immagine->width(), banco_->esempi->width());
    if (sopra.isEmpty()) {
      QCOMPARE(immagine->mapTo(banco_->esempi, QPoint(0, 0)).y(), 0);
    } else {
      auto* precedente = banco_->esempi->findChild<ImmagineSvg*>(sopra);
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

  // Each plan's name under its picture, the name the alternatives give it,
  // all in view without scrolling.
  void nomi_data() {
    QTest::addColumn<QString>("immagine");
    QTest::addColumn<int>("piano");
    QTest::newRow("Image1") << QStringLiteral("Image1") << int(EsempioFasi::ManovreTutte);
    QTest::newRow("Image3") << QStringLiteral("Image3") << int(EsempioFasi::ManovreUnite);
    QTest::newRow("Image2") << QStringLiteral("Image2") << int(EsempioFasi::TreBracci);
  }
  void nomi() {
    QFETCH(QString, immagine);
    QFETCH(int, piano);
    auto* nome = banco_->esempi->findChild<QLabel*>(QStringLiteral("Nome%1_LAB").arg(immagine));
    QVERIFY(nome);
    const std::string_view atteso = NomeEsempioFasi(static_cast<EsempioFasi>(piano));
    QCOMPARE(nome->text(), QString::fromUtf8(atteso.data(), static_cast<qsizetype>(atteso.size())));
    QVERIFY(nome->text().startsWith(QStringLiteral("Esempio: ")));
    auto* figura = banco_->esempi->findChild<ImmagineSvg*>(immagine);
    QVERIFY(figura->geometry().bottom() < nome->geometry().top());
    const QRect inFinestra(nome->mapTo(banco_->esempi, QPoint(0, 0)), nome->size());
    QVERIFY(banco_->esempi->rect().contains(inFinestra));
    QVERIFY(nome->fontMetrics().horizontalAdvance(nome->text()) <= nome->contentsRect().width());
    QVERIFY(nome->fontMetrics().height() <= nome->height());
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
    banco_->principale->findChild<QAction*>(QStringLiteral("Riempi_Pesanti_5"))->trigger();
    DatiRete prima = banco_->principale->Rete();

    Clicca(qPrintable(immagine));

    QCOMPARE(SegniMostrati(), segni);
    for (const QPoint& s : segni) QCOMPARE(Fasi()->Testo(s.x() - 1, s.y()), QStringLiteral("X"));
    for (int p = 0; p < NumFasiMax; ++p) QCOMPARE(Fasi()->Testo(p, 0), QString::number(p + 1));
    QVERIFY(banco_->esempi->isVisible());
    prima.tabellaFasi = banco_->principale->Rete().tabellaFasi;
    QVERIFY(banco_->principale->Rete() == prima);
  }
};

STREVOLA_QTEST_MAIN(ProvaFinestraEsempiFasi)
#include "finestraesempifasi_test.moc"
