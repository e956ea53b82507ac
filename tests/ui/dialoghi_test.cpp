#include "applicazione/dialoghi.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

#include "fixture.h"

using namespace strevola;

namespace {

// A non-native file dialog takes a typed name reliably; selectFile() races.
void ScriviNome(QWidget* finestra, const QString& percorso) {
  auto* dialogo = qobject_cast<QFileDialog*>(finestra);
  QVERIFY(dialogo);
  auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(nome);
  nome->setText(percorso);
  QMetaObject::invokeMethod(dialogo, "accept");
}

// The rows of a dialog either answered or cancelled.
void SceltoOAnnullato() {
  QTest::addColumn<bool>("annulla");
  QTest::newRow("chosen") << false;
  QTest::newRow("cancelled") << true;
}

}  // namespace

// The real boxes and dialogs, each answered through the fixture's guard.
class ProvaDialoghi : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::FixtureFinestre> fixture_;
  DialoghiQt dialoghi_;
  QTemporaryDir cartella_;

  // An empty file of the test's folder, for an open dialog to pick.
  QString FileVuoto(const char* nome) {
    const QString percorso = cartella_.filePath(QString::fromLatin1(nome));
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) return {};
    return percorso;
  }

 private slots:
  void init() { fixture_ = std::make_unique<prova::FixtureFinestre>(); }
  void cleanup() {
    fixture_->Verifica();
    fixture_.reset();
  }

  void fileDaAprire_data() { SceltoOAnnullato(); }

  void fileDaAprire() {
    QFETCH(bool, annulla);
    const QString percorso = FileVuoto("rete.qrv");
    QVERIFY(!percorso.isEmpty());
    fixture_->guardia.Attendi([&](QWidget* finestra) {
      auto* dialogo = qobject_cast<QFileDialog*>(finestra);
      QVERIFY(dialogo);
      QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptOpen);
      QCOMPARE(dialogo->nameFilters(), QStringList{QStringLiteral("Impianto strevolico (*.qrv)")});
      QCOMPARE(dialogo->defaultSuffix(), QStringLiteral("qrv"));
      if (annulla)
        dialogo->reject();
      else
        ScriviNome(finestra, percorso);
    });
    QCOMPARE(dialoghi_.NomeFileApri(nullptr, QString()), annulla ? QString() : percorso);
  }

  void fileDaSalvare() {
    const QString percorso = cartella_.filePath(QStringLiteral("nuova.qrv"));
    fixture_->guardia.Attendi([&](QWidget* finestra) {
      auto* dialogo = qobject_cast<QFileDialog*>(finestra);
      QVERIFY(dialogo);
      QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptSave);
      QVERIFY(!dialogo->testOption(QFileDialog::DontConfirmOverwrite));
      QCOMPARE(dialogo->defaultSuffix(), QStringLiteral("qrv"));
      ScriviNome(finestra, percorso);
    });
    QCOMPARE(dialoghi_.NomeFileSalva(nullptr, QString()), percorso);
  }

  // Saving a network that has a file: its folder, its name ready to accept.
  void salvaSulFileAttuale() {
    const QString percorso = cartella_.filePath(QStringLiteral("incrocio.qrv"));
    fixture_->guardia.Attendi([&](QWidget* finestra) {
      auto* dialogo = qobject_cast<QFileDialog*>(finestra);
      QVERIFY(dialogo);
      QCOMPARE(dialogo->directory().absolutePath(), QDir(cartella_.path()).absolutePath());
      auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(nome);
      QCOMPARE(nome->text(), QStringLiteral("incrocio.qrv"));
      QMetaObject::invokeMethod(dialogo, "accept");
    });
    QCOMPARE(dialoghi_.NomeFileSalva(nullptr, percorso), percorso);
  }

  // The toolkit's own words in Italian: the file dialog's labels and
  // buttons, and the standard buttons of the boxes.
  void dialoghiInItaliano() {
    fixture_->guardia.Attendi([](QWidget* finestra) {
      auto* dialogo = qobject_cast<QFileDialog*>(finestra);
      QVERIFY(dialogo);
      QStringList testi;
      for (const QAbstractButton* b : dialogo->findChildren<QAbstractButton*>()) testi << b->text();
      for (const QLabel* l : dialogo->findChildren<QLabel*>()) testi << l->text();
      const QString tutti = testi.join(u'|');
      QVERIFY2(testi.contains(QStringLiteral("Annulla")), qPrintable(tutti));
      QVERIFY2(testi.contains(QStringLiteral("&Salva")) || testi.contains(QStringLiteral("Salva")),
               qPrintable(tutti));
      QVERIFY2(
          !tutti.contains(QStringLiteral("Cancel")) && !tutti.contains(QStringLiteral("Look in")),
          qPrintable(tutti));
      dialogo->reject();
    });
    dialoghi_.NomeFileSalva(nullptr, QString());
    fixture_->guardia.Attendi([](QWidget* finestra) {
      auto* scatola = qobject_cast<QMessageBox*>(finestra);
      QVERIFY(scatola);
      QCOMPARE(scatola->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
      scatola->accept();
    });
    dialoghi_.Messaggio(nullptr, QStringLiteral("prova"));
  }

  // Every file dialog lists sizes, types and dates as an Italian desktop
  // does, whichever way it was opened.
  void elencoInItaliano_data() {
    QTest::addColumn<int>("come");
    QTest::newRow("open") << 0;
    QTest::newRow("save") << 1;
    QTest::newRow("kept by a window") << 2;
    QTest::newRow("counts") << 3;
  }

  void elencoInItaliano() {
    QFETCH(int, come);
    QTemporaryDir cartella;
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("rilievi")));
    for (const auto& [nome, byte] : {std::pair{"incrocio.qrv", 5000}, std::pair{"nota", 6}}) {
      QFile file(cartella.filePath(QString::fromLatin1(nome)));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(byte, 'x'));
    }
    QMap<QString, QStringList> righe;
    fixture_->guardia.Attendi([&](QWidget* finestra) {
      auto* dialogo = qobject_cast<QFileDialog*>(finestra);
      QVERIFY(dialogo);
      dialogo->setNameFilter(QStringLiteral("Tutti i file (*)"));
      dialogo->setDirectory(cartella.path());
      auto* elenco = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
      QVERIFY(elenco);
      QTRY_COMPARE(elenco->model()->rowCount(elenco->rootIndex()), 3);
      for (int r = 0; r < 3; ++r) {
        QStringList colonne;
        for (int c = 0; c < 4; ++c)
          colonne << elenco->model()->index(r, c, elenco->rootIndex()).data().toString();
        righe.insert(colonne.takeFirst(), colonne);
      }
      dialogo->reject();
    });
    QFileDialog conservato;
    switch (come) {
      case 0:
        dialoghi_.NomeFileApri(nullptr, cartella.path());
        break;
      case 1:
        dialoghi_.NomeFileSalva(nullptr, cartella.filePath(QStringLiteral("x.qrv")));
        break;
      case 2:
        dialoghi_.FileDaSalvare(conservato);
        break;
      default:
        dialoghi_.NomeFileConteggi(nullptr);
    }
    QCOMPARE(righe.value(QStringLiteral("rilievi")).mid(0, 2),
             (QStringList{QString(), QStringLiteral("Cartella")}));
    QCOMPARE(righe.value(QStringLiteral("incrocio.qrv")).mid(0, 2),
             (QStringList{QStringLiteral("4,88 KiB"), QStringLiteral("File QRV")}));
    QCOMPARE(righe.value(QStringLiteral("nota")).mid(0, 2),
             (QStringList{QStringLiteral("6 byte"), QStringLiteral("File")}));
    const QRegularExpression data(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$"));
    for (const QStringList& colonne : righe)
      QVERIFY2(data.match(colonne.value(2)).hasMatch(), qPrintable(colonne.join(u'|')));
  }

  void salvareModifiche_data() {
    QTest::addColumn<QString>("pulsante");  // empty: the Escape key
    QTest::addColumn<int>("risposta");
    QTest::newRow("Salva") << QStringLiteral("Salva") << int(RispostaModifiche::Salva);
    QTest::newRow("Non salvare") << QStringLiteral("Non salvare")
                                 << int(RispostaModifiche::NonSalvare);
    QTest::newRow("Annulla") << QStringLiteral("Annulla") << int(RispostaModifiche::Annulla);
    QTest::newRow("Esc") << QString() << int(RispostaModifiche::Annulla);
  }

  void salvareModifiche() {
    QFETCH(QString, pulsante);
    QFETCH(int, risposta);
    fixture_->guardia.Attendi([&](QWidget* finestra) {
      auto* scatola = qobject_cast<QMessageBox*>(finestra);
      QVERIFY(scatola);
      QCOMPARE(scatola->text(), QStringLiteral("Salvare le modifiche a incrocio.qrv?"));
      QStringList testi;
      for (QAbstractButton* b : scatola->buttons()) testi << b->text();
      testi.sort();
      QCOMPARE(testi, (QStringList{"Annulla", "Non salvare", "Salva"}));
      QCOMPARE(scatola->defaultButton()->text(), QStringLiteral("Salva"));
      if (pulsante.isEmpty())
        QTest::keyClick(scatola, Qt::Key_Escape);
      else
        for (QAbstractButton* b : scatola->buttons())
          if (b->text() == pulsante) b->click();
    });
    QCOMPARE(int(dialoghi_.SalvareModifiche(
                 nullptr, QStringLiteral("Salvare le modifiche a incrocio.qrv?"))),
             risposta);
  }

  // A dialog a window keeps: run as it is set up, its answer returned.
  void dialogoConservato_data() { SceltoOAnnullato(); }

  void dialogoConservato() {
    QFETCH(bool, annulla);
    QFileDialog dialogo;
    dialogo.setObjectName(QStringLiteral("Dialogo_Salva"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    const QString percorso = cartella_.filePath(QStringLiteral("risultati"));
    fixture_->guardia.Attendi([&](QWidget* finestra) {
      QCOMPARE(finestra, &dialogo);
      if (annulla)
        dialogo.reject();
      else
        ScriviNome(finestra, percorso);
    });
    QCOMPARE(dialoghi_.FileDaSalvare(dialogo),
             annulla ? QString() : percorso + QStringLiteral(".txt"));
  }

  void fileDiConteggi() {
    const QString percorso = FileVuoto("conteggi.csv");
    QVERIFY(!percorso.isEmpty());
    fixture_->guardia.Attendi([&](QWidget* finestra) {
      auto* dialogo = qobject_cast<QFileDialog*>(finestra);
      QVERIFY(dialogo);
      QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptOpen);
      QCOMPARE(dialogo->fileMode(), QFileDialog::ExistingFile);
      QCOMPARE(dialogo->nameFilters(),
               (QStringList{QStringLiteral("Conteggi di 15 minuti (*.csv *.txt)"),
                            QStringLiteral("Tutti i file (*)")}));
      ScriviNome(finestra, percorso);
    });
    QCOMPARE(dialoghi_.NomeFileConteggi(nullptr), percorso);
  }

  // An assistant's dialog: run modally, confirmed only by its accept.
  void dialogoDaConfermare_data() {
    QTest::addColumn<bool>("accetta");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
  }

  void dialogoDaConfermare() {
    QFETCH(bool, accetta);
    QDialog dialogo;
    fixture_->guardia.Attendi([&](QWidget* finestra) {
      QCOMPARE(finestra, &dialogo);
      QVERIFY(dialogo.isModal());
      accetta ? dialogo.accept() : dialogo.reject();
    });
    QCOMPARE(dialoghi_.Conferma(dialogo), accetta);
  }

  void messaggio() {
    fixture_->guardia.Attendi([](QWidget* finestra) {
      auto* scatola = qobject_cast<QMessageBox*>(finestra);
      QVERIFY(scatola);
      QCOMPARE(scatola->text(), QStringLiteral("Devi selezionare un file"));
      QCOMPARE(scatola->icon(), QMessageBox::NoIcon);
      QCOMPARE(scatola->buttons().size(), 1);
      QCOMPARE(scatola->standardButton(scatola->buttons()[0]), QMessageBox::Ok);
      scatola->buttons()[0]->click();
    });
    dialoghi_.Messaggio(nullptr, QStringLiteral("Devi selezionare un file"));
  }

  // The library's English reaches the user in Italian; the rest of the box
  // stays as written.
  void errore_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("mostrato");
    QTest::newRow("damaged file")
        << QStringLiteral("List index out of bounds (23)\n\nRiga 23 del file: il file finisce "
                          "prima di questa riga (è troncato?)")
        << QStringLiteral("Manca una riga o un campo del file (posizione 23)\n\nRiga 23 del "
                          "file: il file finisce prima di questa riga (è troncato?)");
    QTest::newRow("missing file")
        << QStringLiteral("Cannot open file \"/tmp/x.qrv\". No such file or directory")
        << QStringLiteral("Impossibile aprire il file \"/tmp/x.qrv\". Il file o la cartella non "
                          "esiste");
    QTest::newRow("decimal comma")
        << QStringLiteral("'7,00' is not a valid floating point value")
        << QStringLiteral("'7,00' non è un numero valido");
    QTest::newRow("Italian already") << QStringLiteral("Impossibile salvare")
                                     << QStringLiteral("Impossibile salvare");
  }
  void errore() {
    QFETCH(QString, testo);
    QFETCH(QString, mostrato);
    fixture_->guardia.Attendi([mostrato](QWidget* finestra) {
      auto* scatola = qobject_cast<QMessageBox*>(finestra);
      QVERIFY(scatola);
      QCOMPARE(scatola->icon(), QMessageBox::Critical);
      QCOMPARE(scatola->text(), mostrato);
      scatola->accept();
    });
    dialoghi_.Errore(nullptr, testo);
  }

  void conferma_data() {
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<bool>("risposta");
    QTest::newRow("Salva comunque") << QStringLiteral("Salva comunque") << true;
    QTest::newRow("Annulla") << QStringLiteral("Annulla") << false;
  }

  void conferma() {
    QFETCH(QString, pulsante);
    QFETCH(bool, risposta);
    fixture_->guardia.Attendi([&](QWidget* finestra) {
      auto* scatola = qobject_cast<QMessageBox*>(finestra);
      QVERIFY(scatola);
      QCOMPARE(scatola->buttons().size(), 2);
      for (QAbstractButton* b : scatola->buttons())
        if (b->text() == pulsante) b->click();
    });
    QCOMPARE(dialoghi_.ConfermaSalvataggio(nullptr, QStringLiteral("celle")), risposta);
  }

  // A box nobody expected is closed, so the test goes on, and recorded, so
  // that cleanup() fails the test; here the record is checked and cleared.
  void boxInattesoRegistrato() {
    dialoghi_.Messaggio(nullptr, QStringLiteral("sorpresa"));
    QCOMPARE(fixture_->guardia.inattesi, QStringList{QStringLiteral("QMessageBox: sorpresa")});
    fixture_->guardia.inattesi.clear();
  }
};

STREVOLA_QTEST_MAIN(ProvaDialoghi)
#include "dialoghi_test.moc"
