// The window "Simulazione": without SUMO it says so and offers nothing to
// run; Annulla stops the run with no process left; a finished run fills the
// table and the chart.
#include "simulazione/finestrasimulazione.h"

#include <QApplication>
#include <QChartView>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "applicazione/applicazione.h"
#include "applicazione/dialoghi.h"
#include "file/filerete.h"
#include "scritturasumo.h"
#include "simulatore.h"

namespace strevola {

class ProvaFinestraSimulazione : public QObject {
  Q_OBJECT

 private:
  static DatiRete Rete(const char* percorso) {
    DatiRete rete;
    ApriRete(rete, percorso);
    return rete;
  }
  template <typename T>
  static T* Figlio(QWidget& w, const char* nome) {
    return w.findChild<T*>(QString::fromLatin1(nome));
  }

 private slots:
  void initTestCase() { qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit()); }

  void senzaSumoLoDiceENonSimula() {
    const QByteArray percorso = qgetenv("PATH");
    QTemporaryDir vuota;
    qputenv("PATH", vuota.path().toLocal8Bit());
    DialoghiQt dialoghi;
    Applicazione applicazione(dialoghi);
    applicazione.Documento().Apri(Rete(STREVOLA_FIXTURES "/due-fasi.qrv"), {});
    FinestraSimulazione f(applicazione);
    const QString stato = Figlio<QLabel>(f, "stato_simulazione")->text();
    const bool simula = Figlio<QPushButton>(f, "Simula_BTN")->isEnabled();
    const bool apri = Figlio<QPushButton>(f, "ApriSumo_BTN")->isEnabled();
    qputenv("PATH", percorso);
    QCOMPARE(stato, simulazione::MessaggioSumoMancante());
    QVERIFY(!simula);
    QVERIFY(!apri);
    QVERIFY(Figlio<QLabel>(f, "metodo_simulazione")->text().contains(QStringLiteral("strevola")));
  }

  void annullaNonLasciaProcessi() {
    if (!simulazione::SumoPresente()) QSKIP("SUMO non installato");
    DialoghiQt dialoghi;
    Applicazione applicazione(dialoghi);
    applicazione.Documento().Apri(Rete(STREVOLA_FIXTURES "/due-fasi.qrv"), {});
    FinestraSimulazione f(applicazione);
    f.show();
    QTest::mouseClick(Figlio<QPushButton>(f, "Simula_BTN"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f.Simulatore().FigliAttivi() > 0, 60000);
    QVERIFY(Figlio<QPushButton>(f, "Annulla_BTN")->isEnabled());
    QTest::mouseClick(Figlio<QPushButton>(f, "Annulla_BTN"), Qt::LeftButton);
    QCOMPARE(f.Simulatore().FigliAttivi(), 0);
    QVERIFY(!f.Simulatore().InCorso());
    QCOMPARE(Figlio<QLabel>(f, "stato_simulazione")->text(),
             QStringLiteral("Simulazione annullata."));
    QVERIFY(Figlio<QPushButton>(f, "Simula_BTN")->isEnabled());
  }

  void unaSimulazioneRiempieTabellaEGrafico() {
    if (!simulazione::SumoPresente()) QSKIP("SUMO non installato");
    DialoghiQt dialoghi;
    Applicazione applicazione(dialoghi);
    applicazione.Documento().Apri(Rete(STREVOLA_FIXTURES "/due-fasi.qrv"), {});
    FinestraSimulazione f(applicazione);
    f.show();
    Figlio<QSpinBox>(f, "semi_simulazione")->setValue(2);
    QSignalSpy fine(&f.Simulatore(), &simulazione::Simulatore::conclusa);
    QTest::mouseClick(Figlio<QPushButton>(f, "Simula_BTN"), Qt::LeftButton);
    QVERIFY(fine.wait(600000));
    auto* tabella = Figlio<QTableWidget>(f, "tabella_simulazione");
    QCOMPARE(tabella->rowCount(), static_cast<int>(f.Confronto().righe.size()));
    QCOMPARE(tabella->item(tabella->rowCount() - 1, 0)->text(), QStringLiteral("intersezione"));
    // At the window's own size every column shows whole, as it is painted.
    const QPixmap istantanea = f.grab();
    QVERIFY(tabella->horizontalHeader()->length() > 0);
    QCOMPARE_LE(tabella->horizontalHeader()->length(), tabella->viewport()->width());
    QVERIFY(!tabella->horizontalScrollBar()->isVisible());
    QVERIFY(Figlio<QChartView>(f, "grafico_simulazione")->chart()->series().size() == 1);
    QVERIFY(Figlio<QPushButton>(f, "ApriSumo_BTN")->isEnabled());
    QVERIFY(Figlio<QPushButton>(f, "EsportaSumo_BTN")->isEnabled());
    if (const QByteArray dove = qgetenv("STREVOLA_ISTANTANEA_SIMULAZIONE"); !dove.isEmpty())
      istantanea.save(QString::fromLocal8Bit(dove));

    // "Esporta modello SUMO…": a folder chosen in the program's Italian file
    // dialog receives every file of the model.
    QTemporaryDir destinazione;
    bool italiano = false;
    QTimer::singleShot(0, &f, [&] {
      auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      italiano = dialogo->proxyModel() != nullptr;
      if (auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nome->setText(destinazione.path());
      QMetaObject::invokeMethod(dialogo, "accept");
    });
    QTest::mouseClick(Figlio<QPushButton>(f, "EsportaSumo_BTN"), Qt::LeftButton);
    QVERIFY(italiano);
    const QStringList esportati = QDir(destinazione.path()).entryList(QDir::Files);
    for (const QString& file : {simulazione::file::Rete, simulazione::file::Configurazione})
      QVERIFY2(esportati.contains(file), qPrintable(esportati.join(u' ')));
    QCOMPARE(Figlio<QLabel>(f, "stato_simulazione")->text(),
             QStringLiteral("Modello SUMO esportato in \"%1\".").arg(destinazione.path()));
  }

 private:
  QTemporaryDir cache_;
};

}  // namespace strevola

QTEST_MAIN(strevola::ProvaFinestraSimulazione)
#include "finestrasimulazione_test.moc"
