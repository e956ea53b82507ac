// The desktop program and strevola-cli give the same bytes for the same
// network: every sample network that opens, run through the main window and
// saved from the results window, against the command-line runner's output.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "file/filerete.h"
#include "fixture.h"
#include "leggi.h"
#include "modello/datirete.h"
#include "principale/finestraprincipale.h"
#include "risultati/finestrarisultati.h"

using namespace strevola;

namespace {

bool SiApre(const QString& percorso) {
  DatiRete rete;
  try {
    ApriRete(rete, QFile::encodeName(percorso).toStdString());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

class ProvaConfrontoCli : public QObject {
  Q_OBJECT

  QTemporaryDir cartella_;

 private slots:
  void stessiRisultati_data() {
    QTest::addColumn<QString>("rete");
    int righe = 0;
    for (const char* cartella : {STREVOLA_FIXTURES, STREVOLA_ESEMPI}) {
      const QDir dir(QString::fromUtf8(cartella));
      for (const QFileInfo& file :
           dir.entryInfoList({QStringLiteral("*.qrv")}, QDir::Files, QDir::Name)) {
        if (!SiApre(file.filePath())) continue;
        QTest::newRow(qPrintable(dir.dirName() + u'/' + file.fileName())) << file.filePath();
        ++righe;
      }
    }
    QVERIFY(righe >= 5);
  }

  void stessiRisultati() {
    QFETCH(QString, rete);
    QProcess cli;
    cli.start(QStringLiteral(STREVOLA_CLI), {rete});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    const QByteArray uscita = cli.readAllStandardOutput();
    const QStringList righeErrore =
        QString::fromUtf8(cli.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    const bool fallita = cli.exitCode() != 0;
    // The shipped examples run without a message or an error.
    if (rete.startsWith(QStringLiteral(STREVOLA_ESEMPI))) QCOMPARE(righeErrore, QStringList());

    prova::FixtureFinestre fixture;
    Applicazione applicazione(fixture.dialoghi);
    Programma programma(applicazione);
    FinestraPrincipale& principale = programma.Principale();
    FinestraRisultati& risultati = programma.Risultati();
    QVERIFY(principale.ApriFile(rete));
    // Every line strevola-cli wrote to standard error is a box here: the
    // messages, then the error that ended the run, if any.
    for (qsizetype i = 0; i < righeErrore.size() - (fallita ? 1 : 0); ++i)
      fixture.dialoghi.AttendiMessaggio();
    if (fallita) fixture.dialoghi.AttendiErrore();
    principale.FasaStrevola();
    // An error box adds, below the exact message, where and what to do.
    QStringList primeRighe;
    for (const QString& errore : fixture.dialoghi.errori)
      primeRighe << errore.section(QStringLiteral("\n\n"), 0, 0);
    QCOMPARE(fixture.dialoghi.messaggi + primeRighe, righeErrore);
    QCOMPARE(risultati.isVisible(), !fallita);
    if (!fallita) {
      const QString salvato = cartella_.filePath(QFileInfo(rete).completeBaseName() + ".txt");
      fixture.dialoghi.RispondiSalva(salvato);
      risultati.SalvaRisultati();
      QCOMPARE(Leggi(salvato), uscita);
      QVERIFY(!uscita.isEmpty());
    }
    risultati.close();
    fixture.Verifica();
  }
};

STREVOLA_QTEST_MAIN(ProvaConfrontoCli)
#include "confronto_cli_test.moc"
