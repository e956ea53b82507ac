#include "risultati/finestrarisultati.h"

#include <sys/resource.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <csignal>
#include <memory>

#include "applicazione/finestra.h"
#include "canvasqt.h"
#include "diagrammafasi.h"
#include "file/filerete.h"
#include "fixture.h"
#include "leggi.h"
#include "modello/datirete.h"
#include "principale/finestraprincipale.h"
#include "principale/griglia.h"
#include "risultati/areadisegno.h"
#include "risultati/avvisoesportazione.h"
#include "simulazione/finestrasimulazione.h"

using namespace strevola;

// Stands in for the desktop's programs: records the addresses handed to it.
class Apritore : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> aperti;
 public slots:
  void Apri(const QUrl& indirizzo) { aperti << indirizzo; }
};

namespace {

QString Fixture(const QString& nome) { return QStringLiteral(STREVOLA_FIXTURES "/") + nome; }

void Scrivi(const QString& percorso, const QByteArray& byte) {
  QFile file(percorso);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(byte);
}

// The text of a PDF file as pdftotext reads it; a null string without the tool.
QString TestoPdf(const QString& percorso) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {percorso, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit ||
      pdftotext.exitCode() != 0)
    return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// A column of the sheet `foglio` of a workbook, one cell a line, as
// openpyxl (Debian's python3-openpyxl, in the system's interpreter) reads
// it; a null string when it cannot.
QString ColonnaExcel(const QString& percorso, const QString& foglio, const QString& colonna) {
  QProcess python;
  python.start(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, openpyxl\n"
                      "for c in openpyxl.load_workbook(sys.argv[1])[sys.argv[2]][sys.argv[3]]:\n"
                      "    print('' if c.value is None else c.value)"),
       percorso, foglio, colonna});
  if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit ||
      python.exitCode() != 0)
    return {};
  return QString::fromUtf8(python.readAllStandardOutput());
}

QByteArray Unite(const TestoRisultati& righe) {
  QByteArrayList elenco;
  for (const std::string& r : righe) elenco << QByteArray::fromStdString(r);
  return elenco.join("\r\n");
}

// The diagram drawn anew from the state the window holds, to compare pixels with.
QImage DisegnoAtteso(const StatoFasatura& stato, const std::string& nome, QSize dimensione) {
  CanvasQt tela;
  DisegnaFasi(stato, nome, dimensione.width(), dimensione.height(), tela);
  return tela.Immagine();
}

// Writes of more than a few bytes fail for as long as it lives, whoever runs
// the test: a failing disk that file permissions could not stand in for.
class DiscoPieno {
 public:
  DiscoPieno() {
    getrlimit(RLIMIT_FSIZE, &prima_);
    segnale_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = prima_;
    limite.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~DiscoPieno() {
    setrlimit(RLIMIT_FSIZE, &prima_);
    std::signal(SIGXFSZ, segnale_);
  }

 private:
  rlimit prima_{};
  void (*segnale_)(int) = nullptr;
};

}  // namespace

class ProvaFinestraRisultati : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::BancoFinestre> banco_;

  template <class T = QWidget>
  T* Trova(const QString& nome) const {
    return banco_->risultati->findChild<T*>(nome);
  }
  QPlainTextEdit* Memo() const { return Trova<QPlainTextEdit>(QStringLiteral("Risultati_TXT")); }
  AreaDisegno* Area() const { return Trova<AreaDisegno>(QStringLiteral("areadisegno_IMG")); }
  QTabWidget* Schede() const { return Trova<QTabWidget>(QStringLiteral("Schede")); }
  QListWidget* Rilievi() const { return Trova<QListWidget>(QStringLiteral("ControlloDati_LST")); }
  QTableWidget* Dettaglio() const {
    return Trova<QTableWidget>(QStringLiteral("DettaglioCalcolo_TAB"));
  }
  QTableWidget* Code() const { return Trova<QTableWidget>(QStringLiteral("Code_TAB")); }
  GrigliaTesti* Dati() const { return banco_->Dati(); }
  QString Percorso(const char* nome) const { return banco_->Percorso(nome); }

  void Apri(const char* fixture) {
    QVERIFY(banco_->principale->ApriFile(Fixture(QString::fromLatin1(fixture))));
  }
  void Fasa() { banco_->Comando("FasaStrevola_IMG"); }
  void ApriEFasa(const char* fixture) {
    Apri(fixture);
    Fasa();
  }
  void SalvaRisultati(const QString& percorso) {
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    Trova<QAction>(QStringLiteral("Salva_Risultati"))->trigger();
  }
  void SalvaDisegno(const QString& percorso) {
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    Trova<QAction>(QStringLiteral("Salva_Fasi"))->trigger();
  }
  QImage DisegnoDellaRete() const {
    return DisegnoAtteso(banco_->risultati->Stato(), banco_->principale->Rete().nomeRete,
                         Area()->size());
  }

 private slots:
  void init() {
    banco_ = std::make_unique<prova::BancoFinestre>(prova::Finestre{.risultati = true});
    QVERIFY(banco_->cartella.isValid());
    QVERIFY(banco_->Mostra());
  }

  void cleanup() { banco_.reset(); }

  void finestra() {
    QCOMPARE(banco_->risultati->windowTitle(), QStringLiteral("Fasatura"));
    QCOMPARE(banco_->risultati->size(), QSize(720, 552));
    QCOMPARE(banco_->risultati->palette().color(QPalette::Window), QColor(0x1A, 0x1A, 0x1A));
    QVERIFY(!banco_->risultati->isVisible());
    QVERIFY(!Memo()->isReadOnly());
    QVERIFY(Area()->Bitmap().isNull());
    banco_->risultati->show();
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
    QCOMPARE(banco_->risultati->nextInFocusChain(), Memo());
  }

  // The image area keeps its height along the bottom edge across the whole
  // width; the tabs take the rest, whatever the window's size, and the
  // results text fills its tab from edge to edge down to the image area.
  void areaInBasso_data() {
    QTest::addColumn<QSize>("dimensione");
    QTest::newRow("as it opens") << QSize(720, 552);
    QTest::newRow("larger") << QSize(900, 600);
    QTest::newRow("smaller") << QSize(500, 300);
  }

  void areaInBasso() {
    QFETCH(QSize, dimensione);
    banco_->risultati->show();
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
    banco_->risultati->resize(dimensione);
    QTRY_COMPARE(Area()->width(), dimensione.width());
    const QRect finestra = banco_->risultati->rect();
    QCOMPARE(Area()->height(), 157);
    QCOMPARE(Area()->geometry().bottomLeft(), finestra.bottomLeft());
    QCOMPARE(Schede()->geometry().topLeft(), finestra.topLeft());
    QCOMPARE(Schede()->geometry().bottom() + 1, Area()->geometry().top());
    QVERIFY(Memo()->isVisible());
    const QRect memo(Memo()->mapTo(banco_->risultati.get(), QPoint(0, 0)), Memo()->size());
    QCOMPARE(memo.left(), 0);
    QCOMPARE(memo.width(), finestra.width());
    QCOMPARE(memo.bottom() + 1, Area()->geometry().top());
  }

  void dialoghiDiSalvataggio_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("suffisso");
    QTest::addColumn<QString>("nomeIniziale");
    QTest::newRow("DialogoSalvaDisegno")
        << QStringLiteral("DialogoSalvaDisegno") << QStringLiteral("Salva le fasi del strevola")
        << QStringLiteral("Immagine Portable Network Graphics (*.png)") << QStringLiteral("png")
        << QStringLiteral("Fasi");
    // No title of its own: the toolkit's title for saving.
    QFileDialog proprio;
    proprio.setAcceptMode(QFileDialog::AcceptSave);
    QTest::newRow("Dialogo_Salva")
        << QStringLiteral("Dialogo_Salva") << proprio.windowTitle()
        << QStringLiteral("File di testo semplice (*.txt)") << QStringLiteral("txt") << QString();
    QTest::newRow("DialogoEsportaRelazione")
        << QStringLiteral("DialogoEsportaRelazione") << QStringLiteral("Esporta relazione PDF")
        << QStringLiteral("Documento PDF (*.pdf)") << QStringLiteral("pdf")
        << QStringLiteral("Relazione");
    QTest::newRow("DialogoEsportaExcel")
        << QStringLiteral("DialogoEsportaExcel") << QStringLiteral("Esporta in Excel")
        << QStringLiteral("Cartella di lavoro Excel (*.xlsx)") << QStringLiteral("xlsx")
        << QStringLiteral("Risultati");
  }

  void dialoghiDiSalvataggio() {
    QFETCH(QString, nome);
    QFETCH(QString, titolo);
    QFETCH(QString, filtro);
    QFETCH(QString, suffisso);
    QFETCH(QString, nomeIniziale);
    QFileDialog* dialogo = &banco_->risultati->DialogoEsportaRelazione();
    if (nome == QStringLiteral("Dialogo_Salva"))
      dialogo = &banco_->risultati->DialogoSalvaRisultati();
    if (nome == QStringLiteral("DialogoSalvaDisegno"))
      dialogo = &banco_->risultati->DialogoSalvaDisegno();
    if (nome == QStringLiteral("DialogoEsportaExcel"))
      dialogo = &banco_->risultati->DialogoEsportaExcel();
    QCOMPARE(dialogo->objectName(), nome);
    QVERIFY(dialogo);
    QCOMPARE(dialogo->windowTitle(), titolo);
    QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialogo->nameFilters().value(0), filtro);
    // The diagram also offers a picture large enough to print.
    QCOMPARE(dialogo->nameFilters().size(), nome == QStringLiteral("DialogoSalvaDisegno") ? 2 : 1);
    QCOMPARE(dialogo->defaultSuffix(), suffisso);
    QVERIFY(!dialogo->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialogo->isSizeGripEnabled());
    const QString scelto = dialogo->selectedFiles().value(0);
    if (nomeIniziale.isEmpty())
      QVERIFY2(QFileInfo(scelto).isDir() || scelto.isEmpty(), qPrintable(scelto));
    else
      QCOMPARE(QFileInfo(scelto).completeBaseName(), nomeIniziale);
  }

  void menuContestuali_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QString>("testo");
    QTest::newRow("Risultati_TXT")
        << QStringLiteral("Risultati_TXT") << QStringLiteral("PopupMenu_risultati")
        << QStringLiteral("Salva_Risultati") << QStringLiteral("Salva risultati");
    QTest::newRow("areadisegno_IMG")
        << QStringLiteral("areadisegno_IMG") << QStringLiteral("PopupMenu_disegno")
        << QStringLiteral("Salva_Fasi") << QStringLiteral("Salva il disegno delle fasi");
  }

  void menuContestuali() {
    QFETCH(QString, controllo);
    QFETCH(QString, menu);
    QFETCH(QString, voce);
    QFETCH(QString, testo);
    ApriEFasa("due-fasi.qrv");
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
    auto* menuAtteso = Trova<QMenu>(menu);
    QVERIFY(menuAtteso);
    // Its own command first, then the exports and the report's, shared by both menus.
    QStringList voci;
    for (const QAction* azione : menuAtteso->actions())
      voci << (azione->isSeparator() ? QStringLiteral("-") : azione->objectName());
    QCOMPARE(voci, (QStringList{voce, QStringLiteral("-"), QStringLiteral("Esporta_Relazione"),
                                QStringLiteral("Esporta_Excel"), QStringLiteral("Stampa_Relazione"),
                                QStringLiteral("Imposta_Relazione"), QStringLiteral("-"),
                                QStringLiteral("Simulazione_Azione")}));
    QCOMPARE(menuAtteso->actions()[0]->text(), testo);
    QWidget* bersaglio = Trova(controllo);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(bersaglio)) bersaglio = memo->viewport();
    const QPoint punto(20, 20);
    QContextMenuEvent evento(QContextMenuEvent::Mouse, punto, bersaglio->mapToGlobal(punto));
    QApplication::sendEvent(bersaglio, &evento);
    QTRY_COMPARE(QApplication::activePopupWidget(), menuAtteso);
    menuAtteso->close();
  }

  // The simulation of the plan just computed: F7 in either window, or the
  // item of the results' menus.
  void aperturaSimulazione_data() {
    QTest::addColumn<QString>("come");
    QTest::newRow("F7 in the main window") << QStringLiteral("principale");
    QTest::newRow("F7 in the results window") << QStringLiteral("risultati");
    QTest::newRow("item of the results' menus") << QStringLiteral("menu");
  }

  void aperturaSimulazione() {
    QFETCH(QString, come);
    ApriEFasa("due-fasi.qrv");
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
    QVERIFY(!banco_->principale->findChild<FinestraSimulazione*>());
    if (come == QLatin1String("principale"))
      QTest::keyClick(banco_->principale.get(), Qt::Key_F7);
    else if (come == QLatin1String("risultati"))
      QTest::keyClick(banco_->risultati.get(), Qt::Key_F7);
    else
      Trova<QAction>(QStringLiteral("Simulazione_Azione"))->trigger();
    auto* simulazione = banco_->principale->findChild<FinestraSimulazione*>();
    QVERIFY(simulazione);
    QTRY_VERIFY(simulazione->isVisible());
  }

  // The results text of a known network, with its "PROBLEMA" boxes in the
  // order the run meets them, and the diagram at the image area's size.
  void risultatiNoti_data() {
    QTest::addColumn<QString>("rete");
    QTest::newRow("due-fasi: no problem") << QStringLiteral("due-fasi");
    QTest::newRow("satura: three PROBLEMA boxes") << QStringLiteral("satura");
  }

  void risultatiNoti() {
    QFETCH(QString, rete);
    QVERIFY(banco_->principale->ApriFile(Fixture(rete + QStringLiteral(".qrv"))));
    QStringList attesi = QString::fromUtf8(Leggi(Fixture(rete + QStringLiteral(".err"))))
                             .split(u'\n', Qt::SkipEmptyParts);
    for (int i = 0; i < attesi.size(); ++i) banco_->fixture.dialoghi.AttendiMessaggio();
    Fasa();
    QCOMPARE(banco_->fixture.dialoghi.messaggi, attesi);
    QStringList tenuti;
    for (const std::string& m : banco_->risultati->Esito().messaggi)
      tenuti << QString::fromStdString(m);
    QCOMPARE(tenuti, attesi);
    QVERIFY(banco_->risultati->Esito().Completo());
    QCOMPARE(Unite(banco_->risultati->Risultati()), Leggi(Fixture(rete + QStringLiteral(".txt"))));
    QVERIFY(banco_->risultati->isVisible());
    QVERIFY(!banco_->risultati->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Drawn before the window was ever shown, at the image area's size.
    QCOMPARE(Area()->Bitmap().size(), QSize(720, 157));
    QCOMPARE(Area()->Bitmap(), DisegnoDellaRete());
    QVERIFY(banco_->risultati->Stato().cicloReale > 0);
  }

  // A real box for each message: plain, one OK button; the run goes on
  // once it is closed.
  void problemaInUnaScatolaVera() {
    DialoghiQt dialoghi;
    FinestraRisultati risultati(dialoghi);
    DatiRete rete;
    ApriRete(rete, QFile::encodeName(Fixture(QStringLiteral("satura.qrv"))).toStdString());
    QStringList testi;
    for (int i = 0; i < 3; ++i)
      banco_->fixture.guardia.Attendi([&testi](QWidget* finestra) {
        auto* scatola = qobject_cast<QMessageBox*>(finestra);
        QVERIFY(scatola);
        QCOMPARE(scatola->icon(), QMessageBox::NoIcon);
        QCOMPARE(scatola->buttons().size(), 1);
        QCOMPARE(scatola->standardButton(scatola->buttons()[0]), QMessageBox::Ok);
        testi << scatola->text();
        scatola->buttons()[0]->click();
      });
    risultati.EseguiComando(rete, banco_->principale.get());
    QCOMPARE(testi.size(), 3);
    QVERIFY(testi[1].startsWith(QStringLiteral("PROBLEMA : Xc (0.850)")));
    QVERIFY(risultati.isVisible());
    QCOMPARE(Unite(risultati.Risultati()), Leggi(Fixture(QStringLiteral("satura.txt"))));
  }

  // Four tabs over the diagram; the results text is the first and shown.
  // The other three fill their pages when first shown or filled.
  void schede() {
    QCOMPARE(Schede()->count(), 4);
    QCOMPARE(Schede()->tabText(0), QStringLiteral("Risultati"));
    QCOMPARE(Schede()->tabText(1), QStringLiteral("Controllo dati"));
    QCOMPARE(Schede()->tabText(2), QStringLiteral("Dettaglio calcolo"));
    QCOMPARE(Schede()->tabText(3), QStringLiteral("Code"));
    QCOMPARE(Schede()->widget(0), Memo());
    QCOMPARE(Rilievi(), nullptr);
    Schede()->setCurrentIndex(2);
    QVERIFY(Dettaglio());
    QCOMPARE(Dettaglio()->rowCount(), 0);
    QCOMPARE(Rilievi()->parentWidget(), Schede()->widget(1));
    QCOMPARE(Dettaglio()->parentWidget(), Schede()->widget(2));
    QCOMPARE(Code()->parentWidget(), Schede()->widget(3));
    Schede()->setCurrentIndex(0);
    ApriEFasa("due-fasi.qrv");
    QCOMPARE(Schede()->currentWidget(), Memo());
    QCOMPARE(Schede()->tabText(1), QStringLiteral("Controllo dati"));
    QCOMPARE(Rilievi()->count(), 1);
    QCOMPARE(Rilievi()->item(0)->text(), QStringLiteral("Nessun rilievo sui dati della rete."));
    QVERIFY(Dettaglio()->rowCount() > 100);
  }

  // The queues, one row per lane group, as strevola-cli --code writes them
  // rounded for the eye; the storage ratio over 1 in red, the others not.
  // Vehicles per lane with one decimal, every percentile the CSV has.
  void code() {
    ApriEFasa("due-fasi-accumulo.qrv");
    QCOMPARE(Code()->rowCount(), 12);
    QStringList titoli;
    for (int c = 0; c < Code()->columnCount(); ++c)
      titoli << Code()->horizontalHeaderItem(c)->text().replace(u'\n', u' ');
    QCOMPARE(titoli, (QStringList{"Manovre", "Corsie", "Coda media [v per corsia]",
                                  "Coda media [m]", "Coda 70° [v per corsia]",
                                  "Coda 85° [v per corsia]", "Coda 90° [v per corsia]",
                                  "Coda 95° [v per corsia]", "Coda 98° [v per corsia]",
                                  "Coda 95° [m]", "Accumulo [m]", "Rapporto coda/accumulo"}));
    QCOMPARE(Code()->item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(Code()->item(1, 2)->text(), QStringLiteral("10.2"));
    QCOMPARE(Code()->item(1, 7)->text(), QStringLiteral("17.6"));
    QCOMPARE(Code()->item(1, 9)->text(), QStringLiteral("123.3"));
    QCOMPARE(Code()->item(1, 10)->text(), QStringLiteral("120.0"));
    QCOMPARE(Code()->item(1, 11)->text(), QStringLiteral("1.03"));
    QCOMPARE(Code()->item(1, 11)->foreground().color(), QColor(0xE0, 0, 0));
    QCOMPARE(Code()->item(6, 11)->text(), QStringLiteral("0.00"));
    QVERIFY(Code()->item(6, 11)->foreground().color() != QColor(0xE0, 0, 0));
    QCOMPARE(Code()->item(3, 2)->text(), QString());  // no capacity, no queue
    // The percentiles rise, each with one decimal.
    double prima = 0;
    for (int c = 4; c <= 8; ++c) {
      const QString testo = Code()->item(1, c)->text();
      QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]$")).match(testo).hasMatch(),
               qPrintable(testo));
      QVERIFY(testo.toDouble() >= prima);
      prima = testo.toDouble();
    }
  }

  // The spacing box beside the storage: a step of the network's history,
  // and the queues in metres follow at the next run.
  void spaziaturaDellaCoda() {
    ApriEFasa("due-fasi-accumulo.qrv");
    Schede()->setCurrentIndex(3);
    auto* spaziatura = Trova<QLineEdit>(QStringLiteral("SpaziaturaCoda_TXT"));
    QVERIFY(spaziatura);
    QCOMPARE(spaziatura->text(), QString::fromStdString(banco_->principale->Rete().spaziaturaCoda));
    spaziatura->setText(QStringLiteral("6"));
    emit spaziatura->editingFinished();
    QCOMPARE(banco_->principale->Rete().spaziaturaCoda, std::string("6"));
    QVERIFY(banco_->risultati->NonAggiornati());
    Fasa();
    QCOMPARE(Code()->item(1, 3)->text(), QStringLiteral("61.1"));  // 10.179 × 6
    banco_->principale->Annulla();
    QCOMPARE(banco_->principale->Rete().spaziaturaCoda, std::string("7"));
    QCOMPARE(spaziatura->text(), QStringLiteral("7"));
  }

  // A network's results and diagram are proposed under its file's name,
  // beside it; the diagram also for print, three times as wide.
  void nomiPropostiESalvataggioPerLaStampa() {
    ApriEFasa("due-fasi.qrv");
    SalvaRisultati(QString());
    const QString cartella = QFileInfo(Fixture(QStringLiteral("due-fasi.qrv"))).absolutePath();
    QCOMPARE(Trova<QFileDialog>(QStringLiteral("Dialogo_Salva"))->selectedFiles().value(0),
             cartella + QStringLiteral("/due-fasi.txt"));
    SalvaDisegno(QString());
    QFileDialog* disegno = Trova<QFileDialog>(QStringLiteral("DialogoSalvaDisegno"));
    QCOMPARE(disegno->selectedFiles().value(0), cartella + QStringLiteral("/due-fasi-fasi.png"));
    disegno->selectNameFilter(FinestraRisultati::FiltroDisegnoStampa());
    const QString percorso = Percorso("stampa.png");
    SalvaDisegno(percorso);
    const QImage letta(percorso);
    QCOMPARE(letta.width(), FinestraRisultati::LarghezzaDisegnoStampa);
    QCOMPARE(letta.height(), static_cast<int>(Area()->height() * 3000.0 / Area()->width()));
  }

  // The findings of the network, as strevola-cli --controllo prints them.
  void controlloDati() {
    ApriEFasa("controllo-dati.qrv");
    const QStringList attesi =
        QString::fromUtf8(Leggi(Fixture(QStringLiteral("controllo-dati.controllo"))))
            .split(u'\n', Qt::SkipEmptyParts);
    QStringList righe;
    for (int i = 0; i < Rilievi()->count(); ++i) righe << Rilievi()->item(i)->text();
    QCOMPARE(righe, attesi);
    QCOMPARE(Schede()->tabText(1), QStringLiteral("Controllo dati (%1)").arg(attesi.size()));
  }

  // A click on a finding puts the main window's focus on the place it names.
  void clicSulRilievo_data() {
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("colonna");
    QTest::newRow("C04: N corsie of the lead") << "C04 gruppo 1,2,3"
                                               << "Tabella_Dati" << 0 << 3;
    QTest::newRow("C05: the member's grade") << "C05 manovra 2"
                                             << "Tabella_Dati" << 1 << 4;
    QTest::newRow("C01: its phase-table column") << "C01 manovra 4"
                                                 << "Tabella_Fasi" << 0 << 4;
    QTest::newRow("C02: the empty phase row") << "C02 fase 2"
                                              << "Tabella_Fasi" << 1 << 0;
    QTest::newRow("C03: the lane configuration") << "C03 approccio nord"
                                                 << "corsie_nord" << -1 << -1;
    QTest::newRow("C08: the yellow") << "C08 fase 2"
                                     << "Giallo_TXT" << -1 << -1;
  }

  void clicSulRilievo() {
    QFETCH(QString, inizio);
    QFETCH(QString, controllo);
    QFETCH(int, riga);
    QFETCH(int, colonna);
    ApriEFasa("controllo-dati.qrv");
    Schede()->setCurrentWidget(Rilievi());
    QListWidgetItem* voce = nullptr;
    for (int i = 0; i < Rilievi()->count() && !voce; ++i)
      if (Rilievi()->item(i)->text().startsWith(inizio)) voce = Rilievi()->item(i);
    QVERIFY(voce);
    Rilievi()->scrollToItem(voce);
    QTest::mouseClick(Rilievi()->viewport(), Qt::LeftButton, {},
                      Rilievi()->visualItemRect(voce).center());
    auto* atteso = banco_->principale->findChild<QWidget*>(controllo);
    QVERIFY(atteso);
    QTRY_COMPARE(QApplication::focusWidget(), atteso);
    if (riga < 0) return;
    auto* tabella = qobject_cast<QTableWidget*>(atteso);
    QCOMPARE(tabella->currentRow(), riga);
    QCOMPARE(tabella->currentColumn(), colonna);
    if (colonna == 0) QVERIFY(tabella->selectionModel()->isRowSelected(riga, {}));
  }

  // Seven findings are seven clicks, not seven window switches: the main
  // window leaves the results window's area before it takes the focus.
  void clicSulRilievoLasciaIRisultatiInVista() {
    ApriEFasa("controllo-dati.qrv");
    FinestraPrincipale& principale = *banco_->principale;
    banco_->risultati->move(300, 50);
    principale.move(300, 50);
    QTRY_COMPARE(principale.pos(), banco_->risultati->pos());
    QVERIFY(principale.frameGeometry().intersects(banco_->risultati->frameGeometry()));
    const QPoint atteso =
        PostoAccanto(principale.frameGeometry(), banco_->risultati->frameGeometry(),
                     principale.screen()->availableGeometry());
    QVERIFY(atteso != principale.pos());
    Schede()->setCurrentWidget(Rilievi());
    QListWidgetItem* voce = Rilievi()->item(0);
    QTest::mouseClick(Rilievi()->viewport(), Qt::LeftButton, {},
                      Rilievi()->visualItemRect(voce).center());
    QTRY_COMPARE(principale.pos(), atteso);
    QVERIFY(banco_->risultati->isVisible());
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &principale);
  }

  // Once beside the results, the main window stays where the user puts it,
  // finding after finding.
  void clicSuUnAltroRilievoNonSpostaLaFinestra() {
    ApriEFasa("controllo-dati.qrv");
    FinestraPrincipale& principale = *banco_->principale;
    banco_->risultati->move(300, 50);
    principale.move(300, 50);
    QTRY_COMPARE(principale.pos(), banco_->risultati->pos());
    Schede()->setCurrentWidget(Rilievi());
    const auto clic = [this](int riga) {
      QListWidgetItem* voce = Rilievi()->item(riga);
      QTest::mouseClick(Rilievi()->viewport(), Qt::LeftButton, {},
                        Rilievi()->visualItemRect(voce).center());
    };
    clic(0);
    QTRY_VERIFY(principale.pos() != QPoint(300, 50));
    principale.move(310, 60);  // the user puts it back, over the results
    QTRY_COMPARE(principale.pos(), QPoint(310, 60));
    clic(1);
    QTest::qWait(50);
    QCOMPARE(principale.pos(), QPoint(310, 60));
  }

  // Where a window goes so as not to cover another, on a 1920 × 1080 screen.
  void postoAccanto_data() {
    QTest::addColumn<QRect>("finestra");
    QTest::addColumn<QRect>("daTenere");
    QTest::addColumn<QPoint>("posto");
    QTest::newRow("covering nothing: stays")
        << QRect(1000, 0, 400, 300) << QRect(0, 0, 500, 500) << QPoint(1000, 0);
    QTest::newRow("room on the right")
        << QRect(100, 100, 600, 400) << QRect(0, 0, 800, 600) << QPoint(800, 100);
    QTest::newRow("room only on the left")
        << QRect(1200, 50, 600, 400) << QRect(1000, 0, 920, 600) << QPoint(400, 50);
    QTest::newRow("no room: the wider side, at the edge")
        << QRect(0, 0, 994, 600) << QRect(100, 0, 1000, 600) << QPoint(926, 0);
    QTest::newRow("no room: the left side, at the edge")
        << QRect(900, 0, 994, 600) << QRect(800, 0, 1000, 600) << QPoint(0, 0);
    QTest::newRow("wider than the screen: at its left edge")
        << QRect(300, 0, 2000, 600) << QRect(200, 0, 1000, 600) << QPoint(0, 0);
    QTest::newRow("kept on the screen downwards")
        << QRect(100, 900, 600, 400) << QRect(0, 0, 800, 1080) << QPoint(800, 680);
  }
  void postoAccanto() {
    QFETCH(QRect, finestra);
    QFETCH(QRect, daTenere);
    QFETCH(QPoint, posto);
    QCOMPARE(PostoAccanto(finestra, daTenere, QRect(0, 0, 1920, 1080)), posto);
  }

  // A finding with no cell to point at leaves the main window as it was.
  void rilievoSenzaLuogo() {
    ApriEFasa("controllo-dati.qrv");
    const QList<QListWidgetItem*> voci =
        Rilievi()->findItems(QStringLiteral("C11 intersezione"), Qt::MatchStartsWith);
    QCOMPARE(voci.size(), 1);
    QListWidgetItem* voce = voci.front();
    QSignalSpy scelte(banco_->risultati.get(), &FinestraRisultati::LuogoScelto);
    emit Rilievi()->itemClicked(voce);
    QCOMPARE(scelte.size(), 0);
  }

  // The worksheet in the table, and what the table copies: the whole of it
  // as strevola-cli --dettaglio writes it, or the rows selected.
  // The worksheet's columns and rows are measured from its texts: as wide
  // (up to 360 px) and as high as the view's own measure of every cell
  // would make them.
  void larghezzeDettaglio_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("messaggi");
    QTest::newRow("due fasi") << QStringLiteral("due-fasi.qrv") << 0;
    QTest::newRow("satura, formule lunghe") << QStringLiteral("satura.qrv") << 3;
    QTest::newRow("rilievi") << QStringLiteral("controllo-dati.qrv") << 0;
    QTest::newRow("quattro fasi") << QStringLiteral("piazza_liberta.qrv") << 1;
  }
  void larghezzeDettaglio() {
    QFETCH(QString, fixture);
    QFETCH(int, messaggi);
    for (int i = 0; i < 2 * messaggi; ++i) banco_->fixture.dialoghi.AttendiMessaggio();
    Apri(fixture.toLatin1().constData());
    // Twice, the second time in a larger font: no width measured in the
    // first font serves the second.
    for (int volta = 0; volta < 2; ++volta) {
      if (volta == 1) {
        QFont grande = Dettaglio()->font();
        grande.setPointSizeF(grande.pointSizeF() * 1.5);
        Dettaglio()->setFont(grande);
      }
      Fasa();
      QTableWidget* tabella = Dettaglio();
      QVERIFY(tabella && tabella->rowCount() > 0);
      QList<int> misurate, altezze;
      for (int c = 0; c < tabella->columnCount(); ++c) misurate << tabella->columnWidth(c);
      for (int r = 0; r < tabella->rowCount(); ++r) altezze << tabella->rowHeight(r);
      tabella->resizeColumnsToContents();
      tabella->resizeRowsToContents();
      for (int c = 0; c < tabella->columnCount(); ++c)
        QCOMPARE(misurate[c], std::min(tabella->columnWidth(c), 360));
      for (int r = 0; r < tabella->rowCount(); ++r) QCOMPARE(altezze[r], tabella->rowHeight(r));
    }
  }

  void dettaglioCalcolo() {
    ApriEFasa("due-fasi.qrv");
    const QString atteso = QString::fromUtf8(Leggi(Fixture(QStringLiteral("due-fasi.dettaglio"))));
    Trova<QAction>(QStringLiteral("CopiaTutto_Dettaglio"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), atteso);
    QCOMPARE(Dettaglio()->item(0, 0)->text(), QStringLiteral("Dati della rete"));
    QCOMPARE(Dettaglio()->columnSpan(0, 0), 5);
    QCOMPARE(Dettaglio()->item(1, 1)->text(), QStringLiteral("Esempio due fasi"));
    // Rows 2 and 3: the FSo and Xc lines.
    Dettaglio()->selectRow(2);
    Dettaglio()->selectionModel()->select(Dettaglio()->model()->index(3, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Schede()->setCurrentWidget(Dettaglio());
    Dettaglio()->setFocus();
    QTest::keySequence(Dettaglio(), QKeySequence::Copy);
    const QStringList righe = atteso.split(u'\n');
    QCOMPARE(QApplication::clipboard()->text(), righe[2] + u'\n' + righe[3] + u'\n');
    QVERIFY(Dettaglio()->editTriggers() == QAbstractItemView::NoEditTriggers);
  }

  void secondaCorsaSostituisce() {
    ApriEFasa("due-fasi.qrv");
    const QImage primo = Area()->Bitmap();
    for (int i = 0; i < 3; ++i) banco_->fixture.dialoghi.AttendiMessaggio();
    ApriEFasa("satura.qrv");
    QVERIFY(banco_->risultati->isVisible());
    QCOMPARE(Unite(banco_->risultati->Risultati()), Leggi(Fixture(QStringLiteral("satura.txt"))));
    QCOMPARE(Area()->Bitmap(), DisegnoDellaRete());
    QVERIFY(Area()->Bitmap() != primo);
  }

  // A conversion error in the phasing run: its box, and an open window keeps
  // the previous run's text and diagram; the outcome it holds is the failed
  // run's, with the place of the error.
  void erroreDiConversioneLasciaLaFinestra() {
    ApriEFasa("due-fasi.qrv");
    QVERIFY(banco_->risultati->isVisible());
    QVERIFY(banco_->risultati->Esito().Completo());
    const QImage disegno = Area()->Bitmap();
    Apri("virgola.qrv");
    banco_->fixture.dialoghi.AttendiErrore();
    Fasa();
    QCOMPARE(banco_->fixture.dialoghi.errori,
             QStringList{QStringLiteral("'3,5' is not a valid floating point value\n\n"
                                        "Cella L corsie, manovra 2: usare il punto come "
                                        "separatore decimale")});
    QVERIFY(banco_->risultati->isVisible());
    QCOMPARE(Unite(banco_->risultati->Risultati()), Leggi(Fixture(QStringLiteral("due-fasi.txt"))));
    QCOMPARE(Area()->Bitmap(), disegno);
    QCOMPARE(banco_->risultati->Esito().tappa, Tappa::Nessuna);
    QCOMPARE(banco_->risultati->Esito().errore,
             std::string("'3,5' is not a valid floating point value"));
    QVERIFY(banco_->risultati->Esito().luogoErrore == Luogo::CellaDati(2, ColLarghezza));
  }

  // A phase's own minimum green that is not a number stops the run: the box
  // says where, and the focus goes to the phase's box.
  void erroreNelMinimoDiFase() {
    Apri("hcm2000-corsie.qrv");
    auto* minimo =
        banco_->principale->findChild<QLineEdit*>(QStringLiteral("VerdeMinimoFase2_TXT"));
    QVERIFY(minimo);
    QVERIFY(minimo->isEnabled());
    minimo->setFocus();
    QTest::keyClicks(minimo, QStringLiteral("7,5"));
    QTest::keyClick(minimo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(banco_->principale->Rete().verdeMinimoFase[1], std::string("7,5"));
    banco_->Dati()->setFocus();
    banco_->fixture.dialoghi.AttendiErrore();
    Fasa();
    QCOMPARE(banco_->fixture.dialoghi.errori,
             QStringList{QStringLiteral("'7,5' is not a valid floating point value\n\n"
                                        "V Min fase 2: usare il punto come separatore decimale")});
    QVERIFY(banco_->risultati->Esito().luogoErrore == Luogo::MinimoFase(2));
    QTRY_COMPARE(QApplication::focusWidget(), minimo);
  }

  // Every field starts at its column's stop on every line, however wide
  // the values: "1356.24" in d2 pushes nothing one stop on.
  void colonneAllineate_data() {
    QTest::addColumn<QString>("rete");
    QTest::addColumn<int>("messaggi");
    QTest::newRow("due-fasi") << QStringLiteral("due-fasi") << 0;
    QTest::newRow("satura, with wide delays") << QStringLiteral("satura") << 3;
  }

  void colonneAllineate() {
    QFETCH(QString, rete);
    QFETCH(int, messaggi);
    for (int i = 0; i < messaggi; ++i) banco_->fixture.dialoghi.AttendiMessaggio();
    ApriEFasa(qPrintable(rete + QStringLiteral(".qrv")));
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
    QMap<int, qreal> inizi;  // column -> x where its fields start
    int campi = 0;
    for (QTextBlock riga = Memo()->document()->begin(); riga.isValid(); riga = riga.next()) {
      const QString testo = riga.text();
      QVERIFY(riga.layout() && riga.layout()->lineCount() == 1);
      int colonna = 0;
      for (qsizetype i = testo.indexOf(u'\t'); i >= 0; i = testo.indexOf(u'\t', i + 1)) {
        const qreal x = riga.layout()->lineAt(0).cursorToX(static_cast<int>(i + 1));
        ++colonna;
        ++campi;
        if (!inizi.contains(colonna)) inizi[colonna] = x;
        QVERIFY2(qAbs(inizi[colonna] - x) < 0.5,
                 qPrintable(QStringLiteral("%1, column %2").arg(testo).arg(colonna)));
      }
    }
    QVERIFY(campi > 100);
  }

  void erroreAllaPrimaCorsaNonMostra() {
    Apri("virgola.qrv");
    banco_->fixture.dialoghi.AttendiErrore();
    Fasa();
    QVERIFY(!banco_->risultati->isVisible());
    QVERIFY(Area()->Bitmap().isNull());
    QCOMPARE(Unite(banco_->risultati->Risultati()), QByteArray());
  }

  // The lane counts the run normalised show in the main window's table, even
  // when the run then stops at a bad cell.
  void corsieNormalizzateAncheSeFallisce() {
    Apri("due-fasi.qrv");
    Dati()->item(11, ColNumeroCorsie)->setText(QString());
    Dati()->item(6, ColNumeroCorsie)->setText(QStringLiteral("0"));
    Dati()->item(0, ColFlusso)->setText(QStringLiteral("molti"));
    banco_->fixture.dialoghi.AttendiErrore();
    Fasa();
    QCOMPARE(banco_->fixture.dialoghi.errori,
             QStringList{QStringLiteral("'molti' is not a valid floating point value\n\n"
                                        "Cella Flusso, manovra 1: scrivere solo un numero, con il "
                                        "punto come separatore decimale (per esempio 3.5)")});
    QCOMPARE(Dati()->Testo(11, ColNumeroCorsie), QStringLiteral("1"));
    QCOMPARE(Dati()->Testo(6, ColNumeroCorsie), QStringLiteral("1"));
    QCOMPARE(banco_->principale->Rete().tabellaDati[11][ColNumeroCorsie], std::string("1"));
  }

  // The verification stops at a bad T: the phasing report and the new
  // diagram stay, and the command does not show the window.
  void erroreNellaVerifica() {
    for (int i = 0; i < 3; ++i) banco_->fixture.dialoghi.AttendiMessaggio();
    ApriEFasa("satura.qrv");
    banco_->risultati->close();
    Apri("due-fasi.qrv");
    banco_->principale->findChild<QLineEdit*>(QStringLiteral("T_TXT"))
        ->setText(QStringLiteral("un quarto"));
    banco_->fixture.dialoghi.AttendiErrore();
    Fasa();
    QCOMPARE(banco_->fixture.dialoghi.errori,
             QStringList{QStringLiteral("'un quarto' is not a valid floating point value\n\n"
                                        "Parametro T: scrivere solo un numero, con il punto come "
                                        "separatore decimale (per esempio 3.5)")});
    QVERIFY(!banco_->risultati->isVisible());
    const QByteArray completo = Leggi(Fixture(QStringLiteral("due-fasi.txt")));
    const QByteArray fine = "Ciclo.reale\t40\t[s]";
    QCOMPARE(Unite(banco_->risultati->Risultati()),
             completo.left(completo.indexOf(fine) + fine.size()));
    QCOMPARE(Area()->Bitmap(), DisegnoDellaRete());
    QCOMPARE(banco_->risultati->Stato().cicloReale, 40);
  }

  // Drawn at the image area's size when the command runs, and again at each
  // new size: narrowed, the last phase is not cut off; enlarged, the diagram
  // fills the width. Nothing runs again to do it.
  void disegnoAllaDimensioneDellArea() {
    banco_->risultati->resize(1000, 700);
    ApriEFasa("due-fasi.qrv");
    QCOMPARE(Area()->Bitmap().size(), QSize(1000, 157));
    const QStringList testo = Memo()->toPlainText().split(u'\n');
    banco_->risultati->resize(600, 500);
    QTRY_COMPARE(Area()->width(), 600);
    QCOMPARE(Area()->Bitmap().size(), QSize(600, 157));
    QCOMPARE(Area()->Bitmap(), DisegnoDellaRete());
    banco_->risultati->resize(1100, 500);
    QTRY_COMPARE(Area()->width(), 1100);
    QCOMPARE(Area()->Bitmap().size(), QSize(1100, 157));
    QCOMPARE(Area()->Bitmap(), DisegnoDellaRete());
    QCOMPARE(Memo()->toPlainText().split(u'\n'), testo);
  }

  // On a screen of more pixels per point (the run with QT_SCALE_FACTOR=2)
  // the area paints a copy drawn at the screen's own resolution, pixel for
  // pixel; what is saved stays the bitmap at the area's size.
  void disegnoNitido() {
    ApriEFasa("due-fasi.qrv");
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
    const qreal scala = Area()->devicePixelRatioF();
    QCOMPARE(Area()->Bitmap().size(), QSize(720, 157));
    QCOMPARE(Area()->Visibile().size(), (QSizeF(720, 157) * scala).toSize());
    QImage dipinta = Area()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(dipinta.size(), Area()->Visibile().size());
    dipinta.setDevicePixelRatio(1);
    QCOMPARE(dipinta, Area()->Visibile().convertToFormat(QImage::Format_RGB32));
  }

  void salvaRisultati() {
    ApriEFasa("due-fasi.qrv");
    const QString percorso = Percorso("risultati.txt");
    Scrivi(percorso, QByteArray(5000, 'x'));
    SalvaRisultati(percorso);
    QCOMPARE(banco_->fixture.dialoghi.dialoghiFile, QStringList{QStringLiteral("Dialogo_Salva")});
    QCOMPARE(Leggi(percorso), Leggi(Fixture(QStringLiteral("due-fasi.txt"))));
    // The dialog reopens on the name last accepted in it.
    QCOMPARE(Trova<QFileDialog>(QStringLiteral("Dialogo_Salva"))->selectedFiles(),
             QStringList{percorso});
  }

  void salvaRisultatiAnnullato() {
    ApriEFasa("due-fasi.qrv");
    SalvaRisultati(QString());
    QCOMPARE(QDir(banco_->cartella.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(banco_->fixture.dialoghi.errori, QStringList());
  }

  // What the user typed is saved with the rest; the next run replaces it.
  void modificheDellUtente() {
    ApriEFasa("due-fasi.qrv");
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
    Memo()->setFocus();
    Memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(Memo(), Qt::Key_Return);
    QTest::keyClicks(Memo(), "Nota:\tverificato ");
    QTest::sendKeyEvent(QTest::Click, Memo(), Qt::Key_unknown, QStringLiteral("è"), Qt::NoModifier);
    QTest::keyClicks(Memo(), " ok");
    Memo()->moveCursor(QTextCursor::Start);
    QTest::keyClick(Memo(), Qt::Key_Delete);
    const QString percorso = Percorso("modificato.txt");
    SalvaRisultati(percorso);
    const QByteArray atteso = Leggi(Fixture(QStringLiteral("due-fasi.txt"))).mid(1) +
                              QByteArray("\r\nNota:\tverificato \xE8 ok");
    QCOMPARE(Leggi(percorso), atteso);
    Fasa();
    QCOMPARE(Unite(banco_->risultati->Risultati()), Leggi(Fixture(QStringLiteral("due-fasi.txt"))));
  }

  void salvaDisegno() {
    ApriEFasa("due-fasi.qrv");
    const QString percorso = Percorso("fasi.png");
    SalvaDisegno(percorso);
    QCOMPARE(banco_->fixture.dialoghi.dialoghiFile,
             QStringList{QStringLiteral("DialogoSalvaDisegno")});
    QImageReader lettore(percorso);
    QCOMPARE(lettore.format(), QByteArray("png"));
    const QImage letta = lettore.read();
    QCOMPARE(letta.size(), QSize(720, 157));
    QCOMPARE(letta.convertToFormat(QImage::Format_RGB32),
             Area()->Bitmap().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(Trova<QFileDialog>(QStringLiteral("DialogoSalvaDisegno"))->selectedFiles(),
             QStringList{percorso});
    SalvaDisegno(QString());
    QCOMPARE(QDir(banco_->cartella.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("fasi.png")});
  }

  // The real dialog: it reopens on the name last accepted in it, and saving
  // to the same file again asks first and then replaces the file whole.
  void salvaDueVolteConIlDialogoVero() {
    DialoghiQt dialoghi;
    FinestraRisultati risultati(dialoghi);
    DatiRete rete;
    ApriRete(rete, QFile::encodeName(Fixture(QStringLiteral("due-fasi.qrv"))).toStdString());
    risultati.EseguiComando(rete);
    const QString percorso = Percorso("risultati.txt");
    auto scriviNome = [&percorso](QWidget* finestra) {
      auto* nome = finestra->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(nome);
      nome->setText(percorso);
      QMetaObject::invokeMethod(finestra, "accept");
    };
    banco_->fixture.guardia.Attendi(scriviNome);
    risultati.SalvaRisultati();
    const QByteArray atteso = Leggi(Fixture(QStringLiteral("due-fasi.txt")));
    QCOMPARE(Leggi(percorso), atteso);

    Scrivi(percorso, QByteArray(8000, 'x'));
    QString nomeRiaperto;
    banco_->fixture.guardia.Attendi([&nomeRiaperto](QWidget* finestra) {
      auto* dialogo = qobject_cast<QFileDialog*>(finestra);
      QVERIFY(dialogo);
      QCOMPARE(dialogo->objectName(), QStringLiteral("Dialogo_Salva"));
      nomeRiaperto = dialogo->selectedFiles().value(0);
      QMetaObject::invokeMethod(dialogo, "accept");
    });
    bool chiesto = false;
    banco_->fixture.guardia.Attendi([&chiesto](QWidget* finestra) {
      auto* scatola = qobject_cast<QMessageBox*>(finestra);
      QVERIFY(scatola);
      chiesto = true;
      scatola->button(QMessageBox::Yes)->click();
    });
    risultati.SalvaRisultati();
    QCOMPARE(nomeRiaperto, percorso);
    QVERIFY(chiesto);
    QCOMPARE(Leggi(percorso), atteso);
  }

  // Ctrl+E writes the report of the run the window shows: the network as it
  // was run, not as the main window has it since.
  void esportaRelazione() {
    ApriEFasa("due-fasi.qrv");
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
    banco_->principale->findChild<QLineEdit*>(QStringLiteral("NomeRete_TXT"))
        ->setText(QStringLiteral("Cambiato dopo"));
    const QString percorso = Percorso("relazione.pdf");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    QTest::keyClick(banco_->risultati.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(banco_->fixture.dialoghi.dialoghiFile,
             QStringList{QStringLiteral("DialogoEsportaRelazione")});
    QVERIFY(Leggi(percorso).startsWith("%PDF-"));
    const QString testo = TestoPdf(percorso);
    if (testo.isNull()) QSKIP("pdftotext is not installed");
    QVERIFY2(testo.contains(QStringLiteral("Esempio due fasi")), qPrintable(testo));
    QVERIFY(!testo.contains(QStringLiteral("Cambiato dopo")));
    QCOMPARE(Trova<QFileDialog>(QStringLiteral("DialogoEsportaRelazione"))->selectedFiles(),
             QStringList{percorso});

    banco_->fixture.dialoghi.RispondiSalva(QString());
    QTest::keyClick(banco_->risultati.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(QDir(banco_->cartella.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("relazione.pdf")});
  }

  // After the export the window says where the PDF went; its buttons hand
  // the file or its folder to the desktop, and say so when nothing opens them.
  void doveVaLaRelazione() {
    ApriEFasa("due-fasi.qrv");
    auto* avviso = Trova<AvvisoEsportazione>(QStringLiteral("AvvisoEsportazione"));
    QVERIFY(avviso);
    QVERIFY(avviso->isHidden());
    banco_->fixture.dialoghi.RispondiSalva(QString());
    QTest::keyClick(banco_->risultati.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(avviso->isHidden());

    const QString percorso = Percorso("relazione.pdf");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    QTest::keyClick(banco_->risultati.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(!avviso->isHidden());
    QCOMPARE(Trova<QLabel>(QStringLiteral("AvvisoEsportazione_LAB"))->text(),
             QStringLiteral("Relazione PDF salvata in ") + QDir::toNativeSeparators(percorso));

    Apritore apritore;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &apritore, "Apri");
    Trova<QPushButton>(QStringLiteral("ApriEsportato_BTN"))->click();
    Trova<QPushButton>(QStringLiteral("ApriCartellaEsportato_BTN"))->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(apritore.aperti, (QList<QUrl>{QUrl::fromLocalFile(percorso),
                                           QUrl::fromLocalFile(banco_->cartella.path())}));

    // The offscreen platform has no program for files.
    banco_->fixture.dialoghi.AttendiErrore();
    Trova<QPushButton>(QStringLiteral("ApriEsportato_BTN"))->click();
    QCOMPARE(banco_->fixture.dialoghi.errori,
             QStringList{QStringLiteral("Il sistema non ha un programma che apra ") +
                         QDir::toNativeSeparators(percorso)});
    Trova<QPushButton>(QStringLiteral("ChiudiAvviso_BTN"))->click();
    QVERIFY(avviso->isHidden());
  }

  // The report's dialog: project, client and author go into the network as
  // one undo step, without making the results stale; the chapters left out
  // are left out of the PDF, and a cancelled dialog changes nothing.
  void datiDellaRelazione() {
    ApriEFasa("due-fasi.qrv");
    banco_->fixture.dialoghi.RispondiDialogo([](QDialog& dialogo) {
      dialogo.findChild<QLineEdit*>(QStringLiteral("Progetto_TXT"))
          ->setText(QStringLiteral(" Riqualificazione di via Roma "));
      dialogo.findChild<QLineEdit*>(QStringLiteral("Autore_TXT"))
          ->setText(QStringLiteral("Ing. Bianchi"));
      dialogo.findChild<QCheckBox*>(QStringLiteral("SezioneDettaglio_CHK"))->setChecked(false);
      return true;
    });
    Trova<QAction>(QStringLiteral("Imposta_Relazione"))->trigger();
    QCOMPARE(banco_->fixture.dialoghi.dialoghi,
             QStringList{QStringLiteral("DialogoDatiRelazione")});
    const DatiRete& rete = banco_->principale->Rete();
    QCOMPARE(rete.relazione, (DatiRelazione{"Riqualificazione di via Roma", "", "Ing. Bianchi"}));
    QVERIFY(banco_->principale->Documento().Modificata());
    QVERIFY(!banco_->risultati->NonAggiornati());

    const QString percorso = Percorso("relazione.pdf");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    Trova<QAction>(QStringLiteral("Esporta_Relazione"))->trigger();
    const QString testo = TestoPdf(percorso);
    if (!testo.isNull()) {
      QVERIFY2(testo.contains(QStringLiteral("Riqualificazione di via Roma")), qPrintable(testo));
      QVERIFY(testo.contains(QStringLiteral("Ing. Bianchi")));
      QVERIFY(testo.contains(QStringLiteral("Metodo di calcolo, ipotesi e riferimenti")));
      QVERIFY(!testo.contains(QStringLiteral("Dettaglio calcolo")));
    }

    banco_->fixture.dialoghi.RispondiDialogo([](QDialog& dialogo) {
      dialogo.findChild<QLineEdit*>(QStringLiteral("Autore_TXT"))->setText(QStringLiteral("X"));
      return false;
    });
    Trova<QAction>(QStringLiteral("Imposta_Relazione"))->trigger();
    QCOMPARE(banco_->principale->Rete().relazione.autore, std::string("Ing. Bianchi"));
    banco_->principale->Documento().Storia().undo();
    QCOMPARE(banco_->principale->Rete().relazione, DatiRelazione{});
  }

  // The export proposes the report beside the network's file, under its
  // name; the name chosen then stays until a network of another file runs.
  void relazioneAccantoAllaRete() {
    const QString rete = Percorso("incrocio.qrv");
    QVERIFY(QFile::copy(Fixture(QStringLiteral("due-fasi.qrv")), rete));
    QVERIFY(banco_->principale->ApriFile(rete));
    Fasa();
    const QString scelto = Percorso("scelto.pdf");
    banco_->fixture.dialoghi.RispondiSalva(scelto);
    Trova<QAction>(QStringLiteral("Esporta_Relazione"))->trigger();
    Fasa();
    banco_->fixture.dialoghi.RispondiSalva(QString());
    Trova<QAction>(QStringLiteral("Esporta_Relazione"))->trigger();
    ApriEFasa("controllo-dati.qrv");
    banco_->fixture.dialoghi.RispondiSalva(QString());
    Trova<QAction>(QStringLiteral("Esporta_Relazione"))->trigger();
    QCOMPARE(banco_->fixture.dialoghi.propostiConservati,
             (QStringList{Percorso("incrocio.pdf"), scelto,
                          QDir::cleanPath(Fixture(QStringLiteral("controllo-dati.pdf")))}));
  }

  // Ctrl+P: the print dialog, then the same report on the printer it set up
  // (here one that prints to a PDF file); a cancelled dialog prints nothing.
  void stampaRelazione() {
    ApriEFasa("due-fasi.qrv");
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
    banco_->fixture.dialoghi.RispondiStampa(QString());
    QTest::keyClick(banco_->risultati.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(QDir(banco_->cartella.path()).entryList(QDir::Files), QStringList());
    const QString percorso = Percorso("stampata.pdf");
    banco_->fixture.dialoghi.RispondiStampa(percorso);
    QTest::keyClick(banco_->risultati.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(Leggi(percorso).startsWith("%PDF-"));
    const QString testo = TestoPdf(percorso);
    if (testo.isNull()) QSKIP("pdftotext is not installed");
    QVERIFY2(testo.contains(QStringLiteral("Pagina 1 di ")), qPrintable(testo));
  }

  // "Esporta in Excel…" in both context menus: the save dialog proposes the
  // workbook beside the network's file, the workbook's seven sheets are
  // written there, the bar says where it went; a cancelled dialog writes
  // nothing.
  void esportaExcel() {
    const QString rete = Percorso("incrocio.qrv");
    QVERIFY(QFile::copy(Fixture(QStringLiteral("due-fasi.qrv")), rete));
    QVERIFY(banco_->principale->ApriFile(rete));
    Fasa();
    auto* azione = Trova<QAction>(QStringLiteral("Esporta_Excel"));
    QVERIFY(azione);
    QCOMPARE(azione->text(), QStringLiteral("Esporta in Excel…"));
    banco_->fixture.dialoghi.RispondiSalva(QString());
    azione->trigger();
    QCOMPARE(QDir(banco_->cartella.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("incrocio.qrv")});

    const QString percorso = Percorso("risultati.xlsx");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    azione->trigger();
    QCOMPARE(banco_->fixture.dialoghi.dialoghiFile,
             (QStringList{QStringLiteral("DialogoEsportaExcel"),
                          QStringLiteral("DialogoEsportaExcel")}));
    QCOMPARE(banco_->fixture.dialoghi.propostiConservati.value(0), Percorso("incrocio.xlsx"));
    // A zip whose entries name the seven sheets.
    const QByteArray cartella = Leggi(percorso);
    QVERIFY(cartella.startsWith("PK\x03\x04"));
    for (int foglio = 1; foglio <= 7; ++foglio)
      QVERIFY(cartella.contains("xl/worksheets/sheet" + QByteArray::number(foglio) + ".xml"));
    QVERIFY(!cartella.contains("xl/worksheets/sheet8.xml"));
    QCOMPARE(Trova<QLabel>(QStringLiteral("AvvisoEsportazione_LAB"))->text(),
             QStringLiteral("File Excel salvato in ") + QDir::toNativeSeparators(percorso));
  }

  // The workbook is of the run the window shows, with the existing plan's
  // greens as the network keeps them now: they change no result.
  void excelDellaCorsaMostrata() {
    ApriEFasa("due-fasi.qrv");
    banco_->principale->findChild<QLineEdit*>(QStringLiteral("NomeRete_TXT"))
        ->setText(QStringLiteral("Cambiato dopo"));
    banco_->principale->ModificaRete(QStringLiteral("Piano esistente"), [](DatiRete& rete) {
      rete.pianoEsistente = {"30", "10", "", ""};
    });
    const QString percorso = Percorso("risultati.xlsx");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    Trova<QAction>(QStringLiteral("Esporta_Excel"))->trigger();
    const QString dati = ColonnaExcel(percorso, QStringLiteral("Dati"), QStringLiteral("B"));
    if (dati.isNull()) QSKIP("python3-openpyxl is not installed");
    QVERIFY2(dati.startsWith(QStringLiteral("Esempio due fasi\n")), qPrintable(dati));
    const QString verifica =
        ColonnaExcel(percorso, QStringLiteral("Verifica"), QStringLiteral("A"));
    QVERIFY2(verifica.contains(QStringLiteral("\nPiano esistente\n")), qPrintable(verifica));
    QVERIFY2(verifica.contains(QStringLiteral("\nVerifica del piano esistente\n")),
             qPrintable(verifica));
    const QString analisi = ColonnaExcel(percorso, QStringLiteral("Analisi"), QStringLiteral("A"));
    QVERIFY(analisi.endsWith(QStringLiteral("\npiano_esistente\n")));
  }

  // A run that stopped still has a report: its input and where it stopped.
  void relazioneDiUnaCorsaFallita() {
    Apri("virgola.qrv");
    banco_->fixture.dialoghi.AttendiErrore();
    Fasa();
    const QString percorso = Percorso("fallita.pdf");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    Trova<QAction>(QStringLiteral("Esporta_Relazione"))->trigger();
    const QString testo = TestoPdf(percorso);
    if (testo.isNull()) QSKIP("pdftotext is not installed");
    // The library's English, as every message the user reads, in Italian.
    QVERIFY2(testo.contains(QStringLiteral("'3,5' non è un numero valido")), qPrintable(testo));
    QVERIFY(testo.contains(QStringLiteral("Il calcolo si è fermato")));
  }

  // A save that cannot be written: the error box, the old file whole, the
  // window as it was. The message starts as `inizio`, $F the file chosen;
  // the workbook, made in a temporary file first, fails before it.
  void salvataggioFallito_data() {
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("inizio");
    QTest::newRow("results text") << QStringLiteral("Salva_Risultati")
                                  << QStringLiteral("vecchio.txt")
                                  << QStringLiteral("Cannot create file \"$F");
    QTest::newRow("diagram") << QStringLiteral("Salva_Fasi") << QStringLiteral("vecchio.png")
                             << QStringLiteral("Impossibile salvare il disegno \"$F");
    QTest::newRow("PDF report") << QStringLiteral("Esporta_Relazione")
                                << QStringLiteral("vecchio.pdf")
                                << QStringLiteral("Cannot create file \"$F");
    QTest::newRow("Excel workbook")
        << QStringLiteral("Esporta_Excel") << QStringLiteral("vecchio.xlsx")
        << QStringLiteral("Impossibile scrivere la cartella Excel: ");
  }

  void salvataggioFallito() {
    QFETCH(QString, voce);
    QFETCH(QString, file);
    QFETCH(QString, inizio);
    ApriEFasa("due-fasi.qrv");
    const QString percorso = banco_->cartella.filePath(file);
    const QByteArray vecchio = "il file di prima";
    Scrivi(percorso, vecchio);
    banco_->fixture.dialoghi.AttendiErrore();
    {
      DiscoPieno pieno;
      banco_->fixture.dialoghi.RispondiSalva(percorso);
      Trova<QAction>(voce)->trigger();
    }
    QCOMPARE(banco_->fixture.dialoghi.errori.size(), 1);
    QVERIFY2(banco_->fixture.dialoghi.errori[0].startsWith(inizio.replace("$F", percorso)),
             qPrintable(banco_->fixture.dialoghi.errori[0]));
    QCOMPARE(Leggi(percorso), vecchio);
    QCOMPARE(QDir(banco_->cartella.path()).entryList(QDir::Files),
             QStringList{QFileInfo(percorso).fileName()});
    QCOMPARE(Unite(banco_->risultati->Risultati()), Leggi(Fixture(QStringLiteral("due-fasi.txt"))));
  }
};

STREVOLA_QTEST_MAIN(ProvaFinestraRisultati)
#include "finestrarisultati_test.moc"
