// Editing the network in the main window: Ctrl+Z and redo of each kind of
// change, the clipboard and the keys of the grids, errors that point at
// their cell, the marks on cells the command cannot read, the results'
// notice when they no longer match, the tooltips.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>

#include "applicazione/finestra.h"
#include "applicazione/immaginesvg.h"
#include "fixture.h"
#include "principale/disposizione.h"

using namespace strevola;
using prova::BancoFinestre;
using prova::ReteCompleta;

namespace {

using Azione = std::function<void(BancoFinestre&)>;

QString Fixture(const char* nome) {
  return QStringLiteral(STREVOLA_FIXTURES "/") + QString::fromLatin1(nome);
}

// Keys the way a user types them: each to the control that has the focus,
// which changes as a cell editor opens.
void Digita(const QString& testo) {
  for (QChar c : testo) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// The editors commit an Enter once back in the event loop.
void Tasto(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), tasto, modificatori);
  QCoreApplication::processEvents();
}

bool Segnata(const QTableWidgetItem* cella) { return cella->background().style() != Qt::NoBrush; }

}  // namespace

Q_DECLARE_METATYPE(Azione)
Q_DECLARE_METATYPE(QTableWidgetSelectionRange)

class ProvaModifiche : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoFinestre> banco_;
  FinestraPrincipale& Principale() { return *banco_->principale; }
  prova::DialoghiCopione& Dialoghi() { return banco_->fixture.dialoghi; }

  // The window shows exactly the network it holds.
  void MostraLaRete() {
    const DatiRete& rete = Principale().Rete();
    for (int r = 0; r < NumManovre; ++r)
      for (int c = 0; c < NumColonneDati; ++c)
        QCOMPARE(banco_->Dati()->Testo(r, c), QString::fromStdString(rete.tabellaDati[r][c]));
    for (int r = 0; r < NumManovre; ++r)
      QCOMPARE(banco_->Dati()->Testo(r, ColAccumulo), QString::fromStdString(rete.accumulo[r]));
    for (int r = 0; r < NumFasiMax; ++r)
      for (int c = 0; c < NumColonneFasi; ++c)
        QCOMPARE(banco_->Fasi()->Testo(r, c), QString::fromStdString(rete.tabellaFasi[r][c]));
    for (const DescrizioneParametro& p : Parametri)
      QCOMPARE(banco_->Trova<QLineEdit>(QString::fromUtf8(p.nome.data(), p.nome.size()))->text(),
               QString::fromStdString(rete.*p.campo));
    for (const DescrizioneApproccio& a : Approcci)
      QCOMPARE(
          banco_->Trova<QComboBox>(QString::fromUtf8(a.nome.data(), a.nome.size()))->currentIndex(),
          static_cast<int>(rete.*a.campo));
    QCOMPARE(banco_->Trova<QComboBox>(QStringLiteral("Metodo_CMB"))->currentIndex(),
             static_cast<int>(rete.metodo));
    for (int k = 0; k < 4; ++k) {
      const QLineEdit* minimo =
          banco_->Trova<QLineEdit>(QStringLiteral("VerdeMinimoFase%1_TXT").arg(k + 1));
      QCOMPARE(minimo->text(), QString::fromStdString(rete.verdeMinimoFase[k]));
      QCOMPARE(minimo->isEnabled(), rete.metodo == MetodoCalcolo::Hcm2000);
    }
  }

  // A network with marks and every cell filled, opened from its file: no
  // history, nothing to save.
  void ApriCompleta() {
    DatiRete rete = ReteCompleta();
    rete.CaricaEsempioFasi(EsempioFasi::ManovreUnite);
    banco_->Apri(banco_->File("completa.qrv", rete));
  }

  // The example network, from a copy, so that saving it harms nothing.
  void ApriDueFasi() {
    const QString copia = banco_->Percorso("due-fasi.qrv");
    QVERIFY(QFile::copy(Fixture("due-fasi.qrv"), copia));
    banco_->Apri(copia);
  }

  void Fasa() { banco_->Comando("FasaStrevola_IMG"); }

 private slots:
  void init() {
    banco_ = std::make_unique<BancoFinestre>(prova::Finestre{.risultati = true, .esempi = true});
    QVERIFY(banco_->cartella.isValid());
    QVERIFY(banco_->Mostra());
    Principale().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Principale()));
  }

  void cleanup() { banco_.reset(); }

  // Every kind of change is one step: Ctrl+Z takes it back whole, Ctrl+Shift+Z
  // and Ctrl+Y put it back, and the window shows each state.
  void annullaERipeti_data() {
    QTest::addColumn<Azione>("azione");
    QTest::newRow("data cell typed") << Azione([](BancoFinestre& b) {
      b.Dati()->setFocus();
      b.Dati()->setCurrentCell(2, ColFlusso);
      Digita(QStringLiteral("320"));
      Tasto(Qt::Key_Return);
    });
    QTest::newRow("storage typed") << Azione([](BancoFinestre& b) {
      b.Dati()->setFocus();
      b.Dati()->setCurrentCell(0, ColAccumulo);
      Digita(QStringLiteral("45"));
      Tasto(Qt::Key_Return);
    });
    QTest::newRow("storage pasted beside the bus stops") << Azione([](BancoFinestre& b) {
      QApplication::clipboard()->setText(QStringLiteral("1\t60\n2\t35.5\n"));
      b.Dati()->setFocus();
      b.Dati()->setCurrentCell(6, ColFermateBus);
      Tasto(Qt::Key_V, Qt::ControlModifier);
    });
    QTest::newRow("phase cell") << Azione(
        [](BancoFinestre& b) { b.Fasi()->item(1, 5)->setText(QStringLiteral("x")); });
    QTest::newRow("lane configuration")
        << Azione([](BancoFinestre& b) { b.Combo("corsie_est")->setCurrentIndex(2); });
    QTest::newRow("parameter typed") << Azione([](BancoFinestre& b) {
      QLineEdit* fso = b.Casella("FSo_TXT");
      fso->setFocus();
      fso->selectAll();
      Digita(QStringLiteral("1800"));
    });
    QTest::newRow("method") << Azione([](BancoFinestre& b) {
      QComboBox* metodo = b.Trova<QComboBox>(QStringLiteral("Metodo_CMB"));
      QCOMPARE(metodo->itemText(1), QStringLiteral("hcm2000"));
      metodo->setCurrentIndex(1);
    });
    QTest::newRow("fill command") << Azione(
        [](BancoFinestre& b) { b.Trova<QAction>(QStringLiteral("Riempi_Pesanti_0"))->trigger(); });
    QTest::newRow("example plan") << Azione([](BancoFinestre& b) {
      b.esempi->show();
      prova::Clicca(b.esempi->findChild<QWidget*>(QStringLiteral("Image2")));
    });
    QTest::newRow("Nuova rete") << Azione([](BancoFinestre& b) { b.Comando("NuovaRete_IMG"); });
    QTest::newRow("paste") << Azione([](BancoFinestre& b) {
      QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
      b.Dati()->setFocus();
      b.Dati()->setCurrentCell(4, ColFlusso);
      Tasto(Qt::Key_V, Qt::ControlModifier);
    });
    QTest::newRow("Delete on a block") << Azione([](BancoFinestre& b) {
      b.Dati()->setFocus();
      b.Dati()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 3, 4), true);
      Tasto(Qt::Key_Delete);
    });
    QTest::newRow("cut") << Azione([](BancoFinestre& b) {
      b.Fasi()->setFocus();
      b.Fasi()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 12), true);
      Tasto(Qt::Key_X, Qt::ControlModifier);
    });
  }

  void annullaERipeti() {
    QFETCH(Azione, azione);
    ApriCompleta();
    const DatiRete prima = Principale().Rete();
    azione(*banco_);
    const DatiRete dopo = Principale().Rete();
    QVERIFY(!(dopo == prima));
    QCOMPARE(Principale().Documento().Storia().count(), 1);
    MostraLaRete();
    QWidget* finestra = &Principale();
    QTest::keyClick(finestra, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Principale().Rete() == prima);
    MostraLaRete();
    QVERIFY(!Principale().isWindowModified());
    QTest::keyClick(finestra, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Principale().Rete() == dopo);
    MostraLaRete();
    QTest::keyClick(finestra, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(finestra, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(Principale().Rete() == dopo);
  }

  // The phases' minimum greens take input only in the method that reads
  // them; typing one is a step of its own, after the method's.
  void verdeMinimoDellaFase() {
    ApriCompleta();
    QComboBox* metodo = banco_->Trova<QComboBox>(QStringLiteral("Metodo_CMB"));
    QLineEdit* minimo = banco_->Trova<QLineEdit>(QStringLiteral("VerdeMinimoFase2_TXT"));
    QVERIFY(!minimo->isEnabled());
    metodo->setCurrentIndex(1);
    QCOMPARE(Principale().Rete().metodo, MetodoCalcolo::Hcm2000);
    QVERIFY(minimo->isEnabled());
    minimo->setFocus();
    Digita(QStringLiteral("18"));
    QCOMPARE(Principale().Rete().verdeMinimoFase[1], std::string("18"));
    QCOMPARE(Principale().Documento().Storia().count(), 2);
    MostraLaRete();
    QTest::keyClick(&Principale(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Principale().Rete().verdeMinimoFase[1], std::string());
    QCOMPARE(Principale().Rete().metodo, MetodoCalcolo::Hcm2000);
    QTest::keyClick(&Principale(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Principale().Rete().metodo, MetodoCalcolo::Strevola);
    MostraLaRete();
    QVERIFY(!Principale().isWindowModified());
  }

  // Ctrl+Z in a parameter box takes back the network's step, not the box's
  // own typing; leaving the box ends its step.
  void annullaNellaCasella() {
    QLineEdit* giallo = banco_->Casella("Giallo_TXT");
    giallo->setFocus();
    giallo->selectAll();
    Digita(QStringLiteral("5"));
    banco_->Casella("Xc_TXT")->setFocus();
    giallo->setFocus();
    giallo->end(false);
    Digita(QStringLiteral(".5"));
    QCOMPARE(Principale().Rete().giallo, std::string("5.5"));
    QCOMPARE(Principale().Documento().Storia().count(), 2);
    Tasto(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(giallo->text(), QStringLiteral("5"));
    Tasto(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(giallo->text(), QStringLiteral("4"));
    QVERIFY(Principale().Rete() == DatiRete());
  }

  // A 3 × 4 block from an Italian spreadsheet: decimal commas become points,
  // the user is told once, and the block is one step. Copied back, it is
  // the same tab-separated block with points.
  void incollaBloccoConVirgole() {
    ApriCompleta();
    QApplication::clipboard()->setText(
        QStringLiteral("120\t3,5\t1\t2,5\r\n"
                       "130\t3,25\t2\t-1,5\r\n"
                       "140\t3,6\t1\t0\r\n"));
    GrigliaTesti* dati = banco_->Dati();
    dati->setFocus();
    dati->setCurrentCell(3, ColFlusso);
    Dialoghi().AttendiMessaggio();
    Tasto(Qt::Key_V, Qt::ControlModifier);
    const QStringList attese[] = {
        {"120", "3.5", "1", "2.5"}, {"130", "3.25", "2", "-1.5"}, {"140", "3.6", "1", "0"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) {
        QCOMPARE(dati->Testo(3 + r, ColFlusso + c), attese[r][c]);
        QCOMPARE(Principale().Rete().tabellaDati[3 + r][ColFlusso + c], attese[r][c].toStdString());
      }
    QCOMPARE(Dialoghi().messaggi.size(), 1);
    QVERIFY(Dialoghi().messaggi[0].contains(QStringLiteral("3,5 → 3.5")));
    QCOMPARE(Principale().Documento().Storia().count(), 1);

    dati->clearSelection();
    dati->setRangeSelected(QTableWidgetSelectionRange(3, ColFlusso, 5, ColPendenza), true);
    Tasto(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("120\t3.5\t1\t2.5\n130\t3.25\t2\t-1.5\n140\t3.6\t1\t0"));

    // Pasted again elsewhere: the same block, and no second notice.
    dati->clearSelection();
    dati->setCurrentCell(8, ColFlusso);
    QApplication::clipboard()->setText(QStringLiteral("7,5"));
    Tasto(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dati->Testo(8, ColFlusso), QStringLiteral("7.5"));
    QCOMPARE(Dialoghi().messaggi.size(), 1);
    Tasto(Qt::Key_Z, Qt::ControlModifier);
    Tasto(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Principale().Rete() == BancoFinestre::Contenuto(banco_->Percorso("completa.qrv")));
  }

  // "1.200" from an Italian sheet is twelve hundred vehicles, not 1.2: it is
  // written so, the user is told once, and the data check has nothing left
  // to say about it.
  void incollaMigliaia() {
    ApriCompleta();
    QApplication::clipboard()->setText(QStringLiteral("1.200\r\n950\r\n"));
    GrigliaTesti* dati = banco_->Dati();
    dati->setFocus();
    dati->setCurrentCell(0, ColFlusso);
    Dialoghi().AttendiMessaggio();
    Tasto(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Principale().Rete().tabellaDati[0][ColFlusso], std::string("1200"));
    QCOMPARE(Principale().Rete().tabellaDati[1][ColFlusso], std::string("950"));
    QCOMPARE(Dialoghi().messaggi.size(), 1);
    QVERIFY(Dialoghi().messaggi[0].contains(QStringLiteral("1.200 → 1200")));
    QCOMPARE(Principale().Documento().Storia().count(), 1);
    dati->setCurrentCell(2, ColFlusso);
    QApplication::clipboard()->setText(QStringLiteral("2.500"));
    Tasto(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Principale().Rete().tabellaDati[2][ColFlusso], std::string("2500"));
    QCOMPARE(Dialoghi().messaggi.size(), 1);
  }

  // Where a pasted block lands: clipped at the edges, read-only labels
  // skipped, a comma left alone where the column is not a number, one text
  // filling a selection.
  void doveFiniscePasta_data() {
    QTest::addColumn<bool>("fasi");
    QTest::addColumn<QTableWidgetSelectionRange>("selezione");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QStringList>("scritte");  // "riga,colonna=testo"
    QTest::addColumn<bool>("virgole");         // a decimal comma became a point
    QTest::addColumn<bool>("migliaia");        // a thousands point was dropped
    QTest::newRow("clipped at the last row and column")
        << false << QTableWidgetSelectionRange(11, 8, 11, 8) << QStringLiteral("a\tb\tc\nd\te")
        << QStringList{"11,8=a", "11,9=b"} << false << false;
    QTest::newRow("labels of column 0 skipped")
        << false << QTableWidgetSelectionRange(0, 0, 0, 0) << QStringLiteral("9\t250\t3,5")
        << QStringList{"0,1=250", "0,2=3.5"} << true << false;
    QTest::newRow("area type keeps its comma")
        << false << QTableWidgetSelectionRange(1, 5, 1, 5) << QStringLiteral("cda,x")
        << QStringList{"1,5=cda,x"} << false << false;
    QTest::newRow("phase marks keep their comma")
        << true << QTableWidgetSelectionRange(0, 1, 0, 1) << QStringLiteral("1,5\tX")
        << QStringList{"0,1=1,5", "0,2=X"} << false << false;
    QTest::newRow("one text fills the selection")
        << false << QTableWidgetSelectionRange(2, 6, 4, 6) << QStringLiteral("5,5\n")
        << QStringList{"2,6=5.5", "3,6=5.5", "4,6=5.5"} << true << false;
    // An Italian block: "." separates thousands wherever a decimal comma or
    // a "1.200" among the counts shows the format.
    QTest::newRow("thousands and decimal comma")
        << false << QTableWidgetSelectionRange(2, 1, 2, 1) << QStringLiteral("1.234,5")
        << QStringList{"2,1=1234.5"} << true << true;
    QTest::newRow("1.200 in Flusso is twelve hundred")
        << false << QTableWidgetSelectionRange(0, 1, 0, 1) << QStringLiteral("1.200")
        << QStringList{"0,1=1200"} << false << true;
    QTest::newRow("1.200 in Flusso makes the block Italian")
        << false << QTableWidgetSelectionRange(0, 1, 0, 1) << QStringLiteral("1.200\t3.500")
        << QStringList{"0,1=1200", "0,2=3500"} << false << true;
    QTest::newRow("a decimal comma makes the block Italian")
        << false << QTableWidgetSelectionRange(0, 1, 0, 1) << QStringLiteral("2.400\t3,5")
        << QStringList{"0,1=2400", "0,2=3.5"} << true << true;
    QTest::newRow("1.200 in Larghezza alone is a decimal")
        << false << QTableWidgetSelectionRange(0, 2, 0, 2) << QStringLiteral("3.500")
        << QStringList{"0,2=3.500"} << false << false;
    QTest::newRow("a block with decimal points stays")
        << false << QTableWidgetSelectionRange(0, 1, 0, 1) << QStringLiteral("1.5\t3.5")
        << QStringList{"0,1=1.5", "0,2=3.5"} << false << false;
    QTest::newRow("1.2345 is no thousands group")
        << false << QTableWidgetSelectionRange(0, 1, 0, 1) << QStringLiteral("1.2345\t3,5")
        << QStringList{"0,1=1.2345", "0,2=3.5"} << true << false;
    QTest::newRow("phase marks keep their points")
        << true << QTableWidgetSelectionRange(0, 1, 0, 1) << QStringLiteral("1.200\t3,5")
        << QStringList{"0,1=1.200", "0,2=3,5"} << false << false;
  }

  void doveFiniscePasta() {
    QFETCH(bool, fasi);
    QFETCH(QTableWidgetSelectionRange, selezione);
    QFETCH(QString, testo);
    QFETCH(QStringList, scritte);
    QFETCH(bool, virgole);
    QFETCH(bool, migliaia);
    GrigliaTesti* tabella = fasi ? banco_->Fasi() : banco_->Dati();
    tabella->setCurrentCell(selezione.topRow(), selezione.leftColumn());
    tabella->setRangeSelected(selezione, true);
    bool cambiate = false, puntiTolti = false;
    QStringList ottenute;
    for (const CellaScritta& c : tabella->CelleIncollate(testo, &cambiate, &puntiTolti))
      ottenute << QStringLiteral("%1,%2=%3").arg(c.riga).arg(c.colonna).arg(c.testo);
    QCOMPARE(ottenute, scritte);
    QCOMPARE(cambiate, virgole);
    QCOMPARE(puntiTolti, migliaia);
  }

  // Enter goes down; Tab goes along the row, past the labels, and on into
  // the phase table and the parameters; Shift+Tab goes back.
  void tastiDellaTabella() {
    GrigliaTesti* dati = banco_->Dati();
    dati->setFocus();
    dati->setCurrentCell(2, ColNumeroCorsie);
    Tasto(Qt::Key_Return);
    QCOMPARE(dati->currentRow(), 3);
    Digita(QStringLiteral("2"));
    QVERIFY(dati->InModifica());
    Tasto(Qt::Key_Return);
    QVERIFY(!dati->InModifica());
    QCOMPARE(Principale().Rete().tabellaDati[3][ColNumeroCorsie], std::string("2"));
    QCOMPARE(dati->currentRow(), 4);

    dati->setCurrentCell(0, ColAccumulo);
    Tasto(Qt::Key_Tab);
    QCOMPARE(dati->currentRow(), 1);
    QCOMPARE(dati->currentColumn(), ColFlusso);
    Tasto(Qt::Key_Backtab);
    QCOMPARE(dati->currentColumn(), ColAccumulo);

    // Typing, then Tab: the cell is written and the next one opens.
    dati->setCurrentCell(11, ColParcheggi);
    Digita(QStringLiteral("3"));
    Tasto(Qt::Key_Tab);
    QCOMPARE(Principale().Rete().tabellaDati[11][ColParcheggi], std::string("3"));
    QCOMPARE(dati->currentColumn(), ColFermateBus);
    Tasto(Qt::Key_Escape);
    Tasto(Qt::Key_Tab);
    QCOMPARE(dati->currentColumn(), ColAccumulo);
    Tasto(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), banco_->Fasi());
    QCOMPARE(banco_->Fasi()->currentRow(), 0);
    QCOMPARE(banco_->Fasi()->currentColumn(), 1);
    banco_->Fasi()->setCurrentCell(3, 12);
    Tasto(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), banco_->Casella("FSo_TXT"));
    Tasto(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), banco_->Casella("Xc_TXT"));
  }

  // The exact message stays the box's first line; below it the place and
  // what to do; behind the box the window has the cell or box selected.
  void erroreIndicaLaCella_data() {
    QTest::addColumn<Azione>("guasta");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("colonna");
    QTest::newRow("decimal comma in a data cell")
        << Azione([](BancoFinestre& b) {
             b.Dati()->item(3, ColFlusso)->setText(QStringLiteral("3,5"));
           })
        << QStringLiteral(
               "'3,5' is not a valid floating point value\n\n"
               "Cella Flusso, manovra 4: usare il punto come separatore decimale")
        << QStringLiteral("Tabella_Dati") << 3 << int(ColFlusso);
    QTest::newRow("empty width the run needs")
        << Azione([](BancoFinestre& b) { b.Dati()->item(4, ColLarghezza)->setText(QString()); })
        << QStringLiteral(
               "'' is not a valid floating point value\n\n"
               "Cella L corsie, manovra 5: scrivere un numero (la cella è vuota)")
        << QStringLiteral("Tabella_Dati") << 4 << int(ColLarghezza);
    QTest::newRow("parameter T in words")
        << Azione(
               [](BancoFinestre& b) { b.Casella("T_TXT")->setText(QStringLiteral("un quarto")); })
        << QStringLiteral(
               "'un quarto' is not a valid floating point value\n\n"
               "Parametro T: scrivere solo un numero, con il punto come separatore "
               "decimale (per esempio 3.5)")
        << QStringLiteral("T_TXT") << -1 << -1;
  }

  void erroreIndicaLaCella() {
    QFETCH(Azione, guasta);
    QFETCH(QString, testo);
    QFETCH(QString, controllo);
    QFETCH(int, riga);
    QFETCH(int, colonna);
    ApriDueFasi();
    guasta(*banco_);
    banco_->Casella("NomeRete_TXT")->setFocus();
    Dialoghi().AttendiErrore();
    Fasa();
    QCOMPARE(Dialoghi().errori, QStringList{testo});
    QCOMPARE(QApplication::focusWidget()->objectName(), controllo);
    if (riga >= 0) {
      QCOMPARE(banco_->Dati()->currentRow(), riga);
      QCOMPARE(banco_->Dati()->currentColumn(), colonna);
    }
  }

  // The storage lengths are cells of the data table like the others, kept
  // in the network's own list: typed, pasted over a block, cut, each one
  // step; empty is "not given" and unmarked, a text that is not a number is
  // marked as in every numeric column.
  void accumuloNellaTabella_data() {
    QTest::addColumn<Azione>("azione");
    QTest::addColumn<QStringList>("attesi");  // manoeuvres 1..12 after it
    QTest::addColumn<QString>("passo");
    const QStringList vuoti(NumManovre, QString());
    QStringList digitato = vuoti;
    digitato[2] = QStringLiteral("45");
    QTest::newRow("typed") << Azione([](BancoFinestre& b) {
      b.Dati()->setFocus();
      b.Dati()->setCurrentCell(2, ColAccumulo);
      Digita(QStringLiteral("45"));
      Tasto(Qt::Key_Return);
    }) << digitato << QStringLiteral("Cella");
    QStringList incollati = vuoti;
    incollati[4] = QStringLiteral("60");
    incollati[5] = QStringLiteral("1200.5");
    QTest::newRow("pasted from an Italian sheet") << Azione([](BancoFinestre& b) {
      QApplication::clipboard()->setText(QStringLiteral("60\n1.200,5\n"));
      b.Dati()->setFocus();
      b.Dati()->setCurrentCell(4, ColAccumulo);
      b.fixture.dialoghi.AttendiMessaggio();
      Tasto(Qt::Key_V, Qt::ControlModifier);
    }) << incollati << QStringLiteral("Incolla");
    QStringList uno = vuoti;
    uno[0] = uno[1] = uno[2] = QStringLiteral("30");
    QTest::newRow("one text over a selection") << Azione([](BancoFinestre& b) {
      QApplication::clipboard()->setText(QStringLiteral("30"));
      b.Dati()->setFocus();
      b.Dati()->setRangeSelected(QTableWidgetSelectionRange(0, ColAccumulo, 2, ColAccumulo), true);
      Tasto(Qt::Key_V, Qt::ControlModifier);
    }) << uno << QStringLiteral("Incolla");
  }
  void accumuloNellaTabella() {
    QFETCH(Azione, azione);
    QFETCH(QStringList, attesi);
    QFETCH(QString, passo);
    GrigliaTesti* dati = banco_->Dati();
    QCOMPARE(dati->columnCount(), NumColonneDati + 1);
    azione(*banco_);
    for (int k = 0; k < NumManovre; ++k)
      QCOMPARE(QString::fromStdString(Principale().Rete().accumulo[k]), attesi[k]);
    QCOMPARE(Principale().Documento().Storia().count(), 1);
    QCOMPARE(Principale().Documento().Storia().text(0), passo);
    MostraLaRete();
    // The copy of the column gives back what was written.
    dati->clearSelection();
    dati->setRangeSelected(QTableWidgetSelectionRange(0, ColAccumulo, NumManovre - 1, ColAccumulo),
                           true);
    QCOMPARE(dati->BloccoSelezionato(), attesi.join(u'\n'));
    // Cut empties the block, in one step, and Ctrl+Z brings it back.
    dati->setFocus();
    Tasto(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), attesi.join(u'\n'));
    for (const std::string& a : Principale().Rete().accumulo) QVERIFY(a.empty());
    QCOMPARE(Principale().Documento().Storia().count(), 2);
    QTest::keyClick(&Principale(), Qt::Key_Z, Qt::ControlModifier);
    for (int k = 0; k < NumManovre; ++k)
      QCOMPARE(QString::fromStdString(Principale().Rete().accumulo[k]), attesi[k]);
    MostraLaRete();
  }

  void accumuloSegnato() {
    GrigliaTesti* dati = banco_->Dati();
    // Empty: not given, never to be corrected, even where the flow is wanted.
    QVERIFY(Segnata(dati->item(0, ColFlusso)));
    QVERIFY(!Segnata(dati->item(0, ColAccumulo)));
    QCOMPARE(dati->item(0, ColAccumulo)->foreground().style(), Qt::NoBrush);
    dati->item(0, ColAccumulo)->setText(QStringLiteral("40 m"));
    QVERIFY(Segnata(dati->item(0, ColAccumulo)));
    QCOMPARE(dati->item(0, ColAccumulo)->foreground().color(), disposizione::TestoNonNumero);
    dati->item(0, ColAccumulo)->setText(QStringLiteral("40"));
    QVERIFY(!Segnata(dati->item(0, ColAccumulo)));
    QCOMPARE(Principale().Rete().accumulo[0], std::string("40"));
  }

  // Saved with the window's command and opened again: the storage comes
  // back in its column, and the rest of the network with it.
  void accumuloSalvatoERiaperto() {
    ApriDueFasi();
    banco_->Dati()->item(1, ColAccumulo)->setText(QStringLiteral("85"));
    banco_->Dati()->item(7, ColAccumulo)->setText(QStringLiteral("40.5"));
    const DatiRete scritta = Principale().Rete();
    const QString percorso = banco_->Percorso("con-accumulo.qrv");
    Dialoghi().RispondiSalva(percorso);
    banco_->Comando("SalvaRete_IMG");
    QVERIFY(!Principale().isWindowModified());
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\nAccumulo\t\t85\t\t\t\t\t\t40.5\t"));
    file.close();

    banco_->Apri(Fixture("due-fasi.qrv"));
    QVERIFY(Principale().Rete().accumulo[1].empty());
    QVERIFY(banco_->Dati()->Testo(1, ColAccumulo).isEmpty());
    banco_->Apri(percorso);
    QVERIFY(Principale().Rete() == scritta);
    QCOMPARE(banco_->Dati()->Testo(1, ColAccumulo), QStringLiteral("85"));
    QCOMPARE(banco_->Dati()->Testo(7, ColAccumulo), QStringLiteral("40.5"));
    MostraLaRete();
  }

  // An empty numeric cell is marked when the command will read it, like a
  // text that is not a number; one it skips is not.
  void celleVuoteSegnate() {
    GrigliaTesti* dati = banco_->Dati();
    QVERIFY(Segnata(dati->item(0, ColFlusso)));
    QVERIFY(Segnata(dati->item(0, ColLarghezza)));
    QVERIFY(!Segnata(dati->item(0, ColNumeroCorsie)));  // read as one lane
    QVERIFY(!Segnata(dati->item(0, ColTipoArea)));      // not a number
    QVERIFY(Segnata(dati->item(1, ColLarghezza)));
    // One lane for the west: manoeuvre 1 leads, the widths of 2 and 3 are not read.
    banco_->Combo("corsie_ovest")->setCurrentIndex(3);
    QVERIFY(Segnata(dati->item(0, ColLarghezza)));
    QVERIFY(!Segnata(dati->item(1, ColLarghezza)));
    QVERIFY(Segnata(dati->item(1, ColFlusso)));
    dati->item(0, ColLarghezza)->setText(QStringLiteral("3.5"));
    QVERIFY(!Segnata(dati->item(0, ColLarghezza)));
    dati->item(1, ColLarghezza)->setText(QStringLiteral("3,5"));
    QVERIFY(Segnata(dati->item(1, ColLarghezza)));
    // The parking count "0" skips the parking test's cell only when it is exactly "0".
    dati->item(0, ColParcheggi)->setText(QStringLiteral("0"));
    QVERIFY(!Segnata(dati->item(0, ColParcheggi)));
    QLineEdit* xc = banco_->Casella("Xc_TXT");
    const QColor normale = xc->palette().color(QPalette::Base);
    xc->clear();
    QVERIFY(xc->palette().color(QPalette::Base) != normale);
    QLineEdit* nome = banco_->Casella("NomeRete_TXT");
    nome->clear();
    QCOMPARE(nome->palette().color(QPalette::Base), normale);
  }

  // After a change the results say they are out of date, until the network
  // is back to what they were computed from or the command runs again.
  void risultatiNonAggiornati() {
    ApriDueFasi();
    Fasa();
    QVERIFY(banco_->risultati->isVisible());
    QVERIFY(!banco_->risultati->NonAggiornati());
    banco_->Dati()->item(0, ColFlusso)->setText(QStringLiteral("999"));
    QVERIFY(banco_->risultati->NonAggiornati());
    auto* avviso = banco_->risultati->findChild<QLabel*>(QStringLiteral("NonAggiornati_LAB"));
    QVERIFY(avviso && avviso->isVisible());
    QCOMPARE(avviso->text(), QStringLiteral("Risultati non aggiornati: F5 per ricalcolare"));
    Principale().Annulla();
    QVERIFY(!banco_->risultati->NonAggiornati());
    Principale().Ripeti();
    Fasa();
    QVERIFY(!banco_->risultati->NonAggiornati());
  }

  // F5, Ctrl+S and Ctrl+Z act on the network from the results window too;
  // text typed in the results is taken back there first.
  void tastiDaOgniFinestra() {
    ApriDueFasi();
    Fasa();
    FinestraRisultati& risultati = *banco_->risultati;
    risultati.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&risultati));
    auto* memo = risultati.findChild<QPlainTextEdit*>(QStringLiteral("Risultati_TXT"));
    memo->setFocus();

    Principale().ModificaRete(QStringLiteral("prova"),
                              [](DatiRete& r) { r.tabellaDati[0][ColFlusso] = "150"; });
    QVERIFY(risultati.NonAggiornati());
    QTest::keyClick(memo, Qt::Key_F5);
    QVERIFY(!risultati.NonAggiornati());
    QVERIFY(risultati.Risultati() == risultati.Esito().testo);

    QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(BancoFinestre::Contenuto(banco_->Percorso("due-fasi.qrv")).tabellaDati[0][ColFlusso],
             std::string("150"));

    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Principale().Rete().tabellaDati[0][ColFlusso], std::string("0"));

    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Principale().Rete().tabellaDati[0][ColFlusso], std::string("150"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("nota"));
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!memo->toPlainText().endsWith(QStringLiteral("nota")));
    QCOMPARE(Principale().Rete().tabellaDati[0][ColFlusso], std::string("150"));
    // With its typing taken back, Ctrl+Z goes on to the network.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Principale().Rete().tabellaDati[0][ColFlusso], std::string("0"));
  }

  // Ctrl+E from the main window or the examples window exports the report of
  // the network as it stands, running it first when the results window has
  // no run or an old one; in the results window it stays that window's own.
  void esportaDaOgniFinestra() {
    ApriDueFasi();
    FinestraRisultati& risultati = *banco_->risultati;
    const auto esporta = [&](QWidget* finestra, const char* nome) {
      finestra->show();
      finestra->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(finestra));
      Dialoghi().RispondiSalva(banco_->Percorso(nome));
      QTest::keyClick(finestra, Qt::Key_E, Qt::ControlModifier);
      QFile pdf(banco_->Percorso(nome));
      QVERIFY2(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-", nome);
    };

    esporta(&Principale(), "senza-calcolo.pdf");
    QVERIFY(risultati.HaRisultati());
    QVERIFY(!risultati.NonAggiornati());

    Principale().ModificaRete(QStringLiteral("prova"),
                              [](DatiRete& r) { r.tabellaDati[0][ColFlusso] = "150"; });
    QVERIFY(risultati.NonAggiornati());
    esporta(banco_->esempi, "dopo-una-modifica.pdf");
    QVERIFY(!risultati.NonAggiornati());

    // The results window keeps to the run it shows, even an old one.
    Principale().ModificaRete(QStringLiteral("prova"),
                              [](DatiRete& r) { r.tabellaDati[0][ColFlusso] = "160"; });
    esporta(&risultati, "risultati.pdf");
    QVERIFY(risultati.NonAggiornati());
    QCOMPARE(Dialoghi().dialoghiFile.size(), 3);
  }

  // What a value means, its unit and usual range, wherever it is typed.
  void suggerimenti() {
    for (int c = 0; c < NumColonneTabellaDati; ++c)
      QVERIFY2(!banco_->Dati()->horizontalHeaderItem(c)->toolTip().isEmpty(),
               qPrintable(QString::number(c)));
    QCOMPARE(banco_->Dati()->horizontalHeaderItem(ColAccumulo)->text(), QStringLiteral("Accumulo"));
    QCOMPARE(banco_->Dati()->horizontalHeaderItem(ColAccumulo)->toolTip(),
             Testo(DescrizioneDi(CampoRete::Accumulo).suggerimento));
    for (int c = 0; c < NumColonneFasi; ++c)
      QVERIFY(!banco_->Fasi()->horizontalHeaderItem(c)->toolTip().isEmpty());
    QCOMPARE(banco_->Fasi()->model()->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Manovra 4: est, svolta a sinistra. Una X (o qualsiasi testo) nella "
                            "riga di una fase le dà il verde in quella fase"));
    for (QLineEdit* casella : Principale().findChildren<QLineEdit*>())
      if (casella->objectName().endsWith(QLatin1String("_TXT")))
        QVERIFY2(!casella->toolTip().isEmpty(), qPrintable(casella->objectName()));
    QCOMPARE(banco_->Casella("FSo_TXT")->toolTip(),
             QStringLiteral("FSo: flusso di saturazione base, autoveicoli equivalenti per ora di "
                            "verde per corsia; tipico 1800–1900"));
    for (ImmagineSvg* comando : Principale().findChildren<ImmagineSvg*>())
      if (comando->objectName() != QLatin1String("intersezione_IMG"))
        QVERIFY2(comando->toolTip().contains(u':'), qPrintable(comando->objectName()));
  }
};

STREVOLA_QTEST_MAIN(ProvaModifiche)
#include "modifiche_test.moc"
