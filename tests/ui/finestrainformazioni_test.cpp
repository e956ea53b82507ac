#include "guida/finestrainformazioni.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "applicazione/immaginesvg.h"
#include "fixture.h"
#include "modello/datirete.h"
#include "principale/finestraprincipale.h"

using namespace strevola;

// Stands in for the browser: records the addresses handed to the system.
class Browser : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> aperti;
 public slots:
  void Apri(const QUrl& indirizzo) { aperti << indirizzo; }
};

class ProvaFinestraInformazioni : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::BancoFinestre> banco_;

  template <class T = QWidget>
  T* Trova(const char* nome) const {
    return banco_->informazioni->findChild<T*>(QString::fromLatin1(nome));
  }

 private slots:
  void init() {
    banco_ = std::make_unique<prova::BancoFinestre>(prova::Finestre{.informazioni = true});
    QVERIFY(banco_->Mostra());
  }

  void cleanup() { banco_.reset(); }

  void finestra() {
    QCOMPARE(banco_->informazioni->windowTitle(), QStringLiteral("informazioni"));
    QCOMPARE(banco_->informazioni->size(), QSize(384, 574));
    QCOMPARE(banco_->informazioni->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(!banco_->informazioni->isVisible());
  }

  void elementi_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("dimensione");
    QTest::addColumn<QColor>("colore");
    const QColor banda(0x70, 0x92, 0x29), gialloVerde(0x9A, 0xCD, 0x32);
    QTest::newRow("Titolo_REC") << QStringLiteral("Titolo_REC") << QString() << 0 << banda;
    QTest::newRow("Titolo_LAB") << QStringLiteral("Titolo_LAB") << QStringLiteral("Strevola") << 36
                                << QColor(Qt::white);
    QTest::newRow("logo_IMG") << QStringLiteral("logo_IMG") << QString() << 0 << QColor();
    QTest::newRow("Descrizione_LAB")
        << QStringLiteral("Descrizione_LAB") << QStringLiteral("Strevola") << 38 << gialloVerde;
    QTest::newRow("Label2") << QStringLiteral("Label2") << QStringLiteral("versione 2.1.0") << 28
                            << gialloVerde;
    QTest::newRow("Label1") << QStringLiteral("Label1") << QStringLiteral("© 2019–2026 Ardenvix")
                            << 20 << gialloVerde;
    QTest::newRow("Label3") << QStringLiteral("Label3") << QStringLiteral("Ing. Tolmarin") << 20
                            << gialloVerde;
    QTest::newRow("Pulsanti_REC") << QStringLiteral("Pulsanti_REC") << QString() << 0 << banda;
  }

  void elementi() {
    QFETCH(QString, nome);
    QFETCH(QString, testo);
    QFETCH(int, dimensione);
    QFETCH(QColor, colore);
    QWidget* elemento = banco_->informazioni->findChild<QWidget*>(nome);
    QVERIFY(elemento);
    QCOMPARE(elemento->width(), banco_->informazioni->width());
    if (auto* etichetta = qobject_cast<QLabel*>(elemento)) {
      QCOMPARE(etichetta->text(), testo);
      QCOMPARE(etichetta->font().pixelSize(), dimensione);
      QCOMPARE(etichetta->palette().color(QPalette::WindowText), colore);
      QCOMPARE(etichetta->alignment(), Qt::AlignCenter);
    } else if (colore.isValid()) {
      QVERIFY(elemento->autoFillBackground());
      QCOMPARE(elemento->palette().color(QPalette::Window), colore);
    }
    if (auto* logo = qobject_cast<ImmagineSvg*>(elemento)) {
      QVERIFY(logo->Valida());
      QCOMPARE(logo->DimensioneRisorsa(), QSize(512, 512));
    }
  }

  // The one button, on the bottom band, which stays at the window's foot.
  void annulla() {
    auto* pulsante = Trova<QToolButton>("Annulla_BTN");
    QVERIFY(pulsante);
    QCOMPARE(pulsante->text(), QStringLiteral("Annulla"));
    QWidget* banda = pulsante->parentWidget();
    QCOMPARE(banda->objectName(), QStringLiteral("Pulsanti_REC"));
    QCOMPARE(banda->geometry().bottom(), banco_->informazioni->rect().bottom());
    QCOMPARE(pulsante->height(), banda->height());
    QCOMPARE(pulsante->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(pulsante->palette().color(QPalette::ButtonText), QColor(Qt::white));
  }

  // Modal while shown: the main window takes no input; "Annulla" or the close
  // box ends it, and each showing is the same window again.
  void modale_data() {
    QTest::addColumn<bool>("conAnnulla");
    QTest::newRow("Annulla") << true;
    QTest::newRow("close box") << false;
  }

  void modale() {
    QFETCH(bool, conAnnulla);
    QWidget* nuovaRete = banco_->principale->findChild<QWidget*>(QStringLiteral("NuovaRete_IMG"));
    auto* giallo = banco_->principale->findChild<QLineEdit*>(QStringLiteral("Giallo_TXT"));
    for (int volta = 0; volta < 2; ++volta) {
      giallo->setText(QStringLiteral("5"));
      bool vista = false;
      banco_->fixture.guardia.Attendi([&](QWidget* finestra) {
        vista = finestra == banco_->informazioni && QApplication::activeModalWidget() == finestra &&
                finestra->windowModality() == Qt::ApplicationModal;
        prova::ClicDiSistema(nuovaRete);
        vista = vista && giallo->text() == QLatin1String("5");
        if (conAnnulla)
          prova::Premi(finestra, "Annulla_BTN");
        else
          finestra->close();
      });
      prova::Clicca(banco_->principale->findChild<QWidget*>(QStringLiteral("Informazioni_IMG")));
      QVERIFY(vista);
      QVERIFY(!banco_->informazioni->isVisible());
      QCOMPARE(QApplication::activeModalWidget(), nullptr);
      banco_->fixture.dialoghi.RispondiModifiche(RispostaModifiche::NonSalvare);
      prova::ClicDiSistema(nuovaRete);
      QCOMPARE(giallo->text(), QStringLiteral("4"));
    }
  }

  // Until a video guide is published the command opens the program's own
  // guide: from the build tree, the source tree's copy, never a web search.
  void videoGuida() {
    Browser browser;
    for (const char* schema : {"file", "http", "https"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(schema), &browser, "Apri");
    prova::Clicca(banco_->principale->findChild<QWidget*>(QStringLiteral("VideoGuide_IMG")));
    for (const char* schema : {"file", "http", "https"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
    QCOMPARE(browser.aperti, QList<QUrl>{IndirizzoVideoGuida()});
    const QUrl& indirizzo = browser.aperti[0];
    QVERIFY2(indirizzo.isLocalFile(), qPrintable(indirizzo.toString()));
    const QFileInfo indice(indirizzo.toLocalFile());
    QVERIFY2(indice.isFile(), qPrintable(indice.filePath()));
    QCOMPARE(indice.fileName(), QStringLiteral("indice.md"));
    QCOMPARE(indice.dir().dirName(), QStringLiteral("guida"));
    QVERIFY(banco_->principale->Rete() == DatiRete());
  }

  // With no program on the system for the guide's files (the offscreen
  // platform has none), the guide window opens instead, and the user is told.
  void videoGuidaSenzaProgramma() {
    QSignalSpy guida(&*banco_->principale, &FinestraPrincipale::GuidaRichiesta);
    banco_->fixture.dialoghi.AttendiMessaggio();
    prova::Clicca(banco_->principale->findChild<QWidget*>(QStringLiteral("VideoGuide_IMG")));
    QCOMPARE(guida.size(), 1);
    QCOMPARE(banco_->fixture.dialoghi.messaggi,
             QStringList{QStringLiteral("Il sistema non ha un programma che apra la video guida: "
                                        "è aperta al suo posto la guida del programma.")});
  }
};

STREVOLA_QTEST_MAIN(ProvaFinestraInformazioni)
#include "finestrainformazioni_test.moc"
