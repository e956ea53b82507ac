#include "principale/finestraprincipale.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGraphicsEffect>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <thread>

#include "applicazione/immaginesvg.h"
#include "file/filerete.h"
#include "fixture.h"
#include "guida/finestrainformazioni.h"
#include "modello/datirete.h"
#include "principale/disposizione.h"
#include "principale/finestraesempifasi.h"
#include "principale/griglia.h"
#include "risultati/finestrarisultati.h"

using namespace strevola;
using strevola::prova::Clicca;
using strevola::prova::ReteCompleta;

namespace {

QString TestoDi(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return {};
}

bool Rosso(const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }

QByteArray FileConRiga(const DatiRete& rete, int numeroRiga, const QByteArray& testo) {
  QList<QByteArray> righe = QByteArray::fromStdString(ScriviReteInByte(rete)).split('\n');
  righe[numeroRiga - 1] = testo + "\r";
  return righe.join('\n');
}

}  // namespace

class ProvaFinestraPrincipale : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::BancoFinestre> banco_;

  void Scrivi(const QString& percorso, const QByteArray& byte) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(byte);
  }
  void CliccaComando(const char* nome) { banco_->Comando(nome); }
  // Fills every data cell, so that a save needs no warning.
  void DatiCompleti() {
    for (const ComandoRiempi& c : ComandiRiempi)
      banco_->principale->findChild<QAction*>(QString::fromUtf8(c.nome.data(), c.nome.size()))
          ->trigger();
    for (int r = 0; r < NumManovre; ++r)
      banco_->Dati()->item(r, ColFlusso)->setText(QString::number(100 + r));
  }

 private slots:
  void init() {
    banco_ = std::make_unique<prova::BancoFinestre>(
        prova::Finestre{.risultati = true, .esempi = true, .informazioni = true});
    QVERIFY(banco_->cartella.isValid());
    QVERIFY(banco_->Mostra());
  }

  void cleanup() { banco_.reset(); }

  void finestra() {
    QCOMPARE(banco_->principale->windowTitle(),
             QStringLiteral("Ardenvix Strevola - ing. Tolmarin"));
    QCOMPARE(banco_->principale->size(), QSize(994, 575));
    QCOMPARE(banco_->principale->palette().color(QPalette::Window), QColor(0x1A, 0x1A, 0x1A));
    auto* contenitore = banco_->Trova<QScrollArea>(QStringLiteral("contenitore_form"));
    QVERIFY(contenitore);
    QCOMPARE(contenitore->geometry(), banco_->principale->rect());
    QVERIFY(!banco_->risultati->isVisible());
    QVERIFY(!banco_->esempi->isVisible());
    QVERIFY(!banco_->informazioni->isVisible());
  }

  // The command row and the shortcuts name the slot they call as text: a
  // misspelt name would leave the command doing nothing, with no error.
  void gestoriDeiComandi_data() {
    QTest::addColumn<QByteArray>("gestore");
    for (const disposizione::Comando& c : disposizione::Comandi)
      QTest::newRow(c.nome) << QByteArray(c.gestore);
    for (const disposizione::Scorciatoia& s : disposizione::Scorciatoie)
      QTest::newRow(qPrintable(QKeySequence(s.tasto).toString())) << QByteArray(s.gestore);
  }

  void gestoriDeiComandi() {
    QFETCH(QByteArray, gestore);
    const QByteArray firma = QMetaObject::normalizedSignature(gestore + "()");
    QVERIFY2(FinestraPrincipale::staticMetaObject.indexOfMethod(firma) >= 0, firma.constData());
  }

  // Every control there from the start with its text; where each stands is
  // the layout test's concern.
  void controlliAllAvvio_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("testo");
    struct Riga {
      const char* nome;
      const char* testo;
    };
    const Riga righe[] = {
        {"intersezione_IMG", ""},
        {"corsie_ovest", "3 corsie"},
        {"corsie_est", "3 corsie"},
        {"corsie_nord", "3 corsie"},
        {"corsie_sud", "3 corsie"},
        {"ovest_1_LIN", ""},
        {"ovest_2_LIN", ""},
        {"est_1_LIN", ""},
        {"est_2_LIN", ""},
        {"nord_1_LIN", ""},
        {"nord_2_LIN", ""},
        {"sud_1_LIN", ""},
        {"sud_2_LIN", ""},
        {"Tabella_Dati", ""},
        {"Tabella_Fasi", ""},
        {"FSo_TXT", "1900"},
        {"FSo_LAB", "FSo"},
        {"FSo_UNT", "v/h"},
        {"Xc_TXT", "0.85"},
        {"Xc_LAB", "Xc"},
        {"Giallo_TXT", "4"},
        {"Giallo_LAB", "Giallo"},
        {"Giallo_UNT", "s"},
        {"TuttoRosso_TXT", "3"},
        {"TuttoRosso_LAB", "TR"},
        {"TuttoRosso_UNT", "s"},
        {"Perditempo_TXT", "4"},
        {"Perditempo_LAB", "Perd.T."},
        {"Perditempo_UNT", "s"},
        {"VerdeMinimo_TXT", "7"},
        {"VerdeMinimo_LAB", "V Min"},
        {"VerdeMinimo_UNT", "s"},
        {"d3_TXT", "0"},
        {"d3_LAB", "d3"},
        {"d3_UNT", "s"},
        {"T_TXT", "0.25"},
        {"T_LAB", "T"},
        {"NomeRete_TXT", "Strevola"},
        {"NomeRete_LAB", "Nome rete"},
        {"Layout_Pulsanti", ""},
        {"NuovaRete_IMG", ""},
        {"NuovaRete_LAB", "Nuova rete"},
        {"ApriRete_IMG", ""},
        {"ApriRete_LAB", "Apri rete"},
        {"SalvaRete_IMG", ""},
        {"SalvaRete_LAB", "Salva rete"},
        {"Esempi_Fasi_IMG", ""},
        {"Esempi_Fasi_LAB", "Esempi di fasi"},
        {"FasaStrevola_IMG", ""},
        {"FasaStrevola_LAB", "Fasa Strevola"},
        {"Analisi_IMG", ""},
        {"Analisi_LAB", "Analisi"},
        {"VideoGuide_IMG", ""},
        {"VideoGuide_LAB", "Video Guide"},
        {"Informazioni_IMG", ""},
        {"Informazioni_LAB", "Informazioni"},
    };
    for (const Riga& r : righe)
      QTest::newRow(r.nome) << QString::fromLatin1(r.nome) << QString::fromUtf8(r.testo);
  }

  void controlliAllAvvio() {
    QFETCH(QString, nome);
    QFETCH(QString, testo);
    QWidget* controllo = banco_->Trova(nome);
    QVERIFY(controllo);
    QCOMPARE(TestoDi(controllo), testo);
    QVERIFY(controllo->isVisible());
    if (auto* etichetta = qobject_cast<QLabel*>(controllo))
      QCOMPARE(etichetta->palette().color(QPalette::WindowText), QColor(Qt::white));
    if (auto* casella = qobject_cast<QLineEdit*>(controllo)) {
      QCOMPARE(casella->alignment(), Qt::AlignCenter);
      QCOMPARE(casella->palette().color(QPalette::Text), QColor(0x1A, 0x1A, 0x1A));
    }
    if (auto* immagine = qobject_cast<ImmagineSvg*>(controllo)) QVERIFY(immagine->Valida());
  }

  void tabelleAllAvvio_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("intestazioni");
    QTest::newRow("Tabella_Dati") << QStringLiteral("Tabella_Dati")
                                  << QStringList{"Man.",     "Flusso",    "L corsie",   "N corsie",
                                                 "Pendenza", "Tipo Area", "Veic. Pes.", "N parc.",
                                                 "N F.bus",  "Accumulo"};
    QTest::newRow("Tabella_Fasi")
        << QStringLiteral("Tabella_Fasi")
        << QStringList{"Fase/Manovra", "1",  "2", "3", "4", "5", "6", "7", "8", "9",
                       "10",           "11", "12"};
  }

  void tabelleAllAvvio() {
    QFETCH(QString, nome);
    QFETCH(QStringList, intestazioni);
    auto* tabella = banco_->Trova<GrigliaTesti>(nome);
    QVERIFY(tabella);
    QCOMPARE(tabella->columnCount(), intestazioni.size());
    for (int c = 0; c < tabella->columnCount(); ++c)
      QCOMPARE(tabella->horizontalHeaderItem(c)->text(), intestazioni[c]);
    // Only the labels of column 0; every other cell empty.
    for (int r = 0; r < tabella->rowCount(); ++r)
      for (int c = 0; c < tabella->columnCount(); ++c)
        QCOMPARE(tabella->Testo(r, c), c == 0 ? QString::number(r + 1) : QString());
    QCOMPARE(tabella->rowCount(), nome == QLatin1String("Tabella_Dati") ? 12 : 4);
    QVERIFY(banco_->principale->Rete() == DatiRete());
  }

  void primaColonnaSolaLettura_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("Tabella_Dati") << QStringLiteral("Tabella_Dati");
    QTest::newRow("Tabella_Fasi") << QStringLiteral("Tabella_Fasi");
  }

  void primaColonnaSolaLettura() {
    QFETCH(QString, nome);
    auto* tabella = banco_->Trova<GrigliaTesti>(nome);
    for (int r = 0; r < tabella->rowCount(); ++r) {
      QVERIFY(!(tabella->item(r, 0)->flags() & Qt::ItemIsEditable));
      tabella->edit(tabella->model()->index(r, 0));
      QVERIFY(!tabella->InModifica());
    }
    tabella->edit(tabella->model()->index(1, 1));
    QVERIFY(tabella->InModifica());
  }

  void lineeCorsie_data() {
    QTest::addColumn<QString>("approccio");
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("linea1");
    QTest::addColumn<bool>("linea2");
    const char* approcci[] = {"ovest", "est", "nord", "sud"};
    const bool linee[4][2] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const char* a : approcci)
      for (int i = 0; i < 4; ++i) {
        const std::string_view testo = TestiConfigurazione[static_cast<size_t>(i)];
        const QString riga = QStringLiteral("%1 %2").arg(
            QLatin1String(a), QString::fromUtf8(testo.data(), testo.size()));
        QTest::newRow(qPrintable(riga))
            << QString::fromLatin1(a) << i << linee[i][0] << linee[i][1];
      }
  }

  void lineeCorsie() {
    QFETCH(QString, approccio);
    QFETCH(int, indice);
    QFETCH(bool, linea1);
    QFETCH(bool, linea2);
    // Start from the other end, so that every row changes the selection.
    auto* combo = banco_->Trova<QComboBox>(QStringLiteral("corsie_") + approccio);
    combo->setCurrentIndex(indice == 3 ? 0 : 3);
    combo->setCurrentIndex(indice);
    QCOMPARE(banco_->Trova(approccio + QStringLiteral("_1_LIN"))->isVisible(), linea1);
    QCOMPARE(banco_->Trova(approccio + QStringLiteral("_2_LIN"))->isVisible(), linea2);
    const DatiRete& rete = banco_->principale->Rete();
    const ConfigurazioneCorsie configurazioni[] = {rete.corsieOvest, rete.corsieEst,
                                                   rete.corsieNord, rete.corsieSud};
    const int a = QStringList{"ovest", "est", "nord", "sud"}.indexOf(approccio);
    QCOMPARE(static_cast<int>(configurazioni[a]), indice);
  }

  void estDueCorsieAPoiTre() {
    auto* combo = banco_->Trova<QComboBox>(QStringLiteral("corsie_est"));
    combo->setCurrentIndex(1);
    QVERIFY(!banco_->Trova(QStringLiteral("est_1_LIN"))->isVisible());
    QVERIFY(banco_->Trova(QStringLiteral("est_2_LIN"))->isVisible());
    combo->setCurrentIndex(0);
    QVERIFY(banco_->Trova(QStringLiteral("est_1_LIN"))->isVisible());
    QVERIFY(banco_->Trova(QStringLiteral("est_2_LIN"))->isVisible());
  }

  void fileConCorsie3002() {
    const QString percorso = banco_->Percorso("corsie.qrv");
    Scrivi(percorso, FileConRiga(ReteCompleta(), 22, "3\t0\t0\t2"));
    banco_->fixture.dialoghi.RispondiApri(percorso);
    CliccaComando("ApriRete_IMG");
    QVERIFY(!banco_->Trova(QStringLiteral("ovest_1_LIN"))->isVisible());
    QVERIFY(!banco_->Trova(QStringLiteral("ovest_2_LIN"))->isVisible());
    QVERIFY(banco_->Trova(QStringLiteral("est_1_LIN"))->isVisible());
    QVERIFY(banco_->Trova(QStringLiteral("est_2_LIN"))->isVisible());
    QVERIFY(banco_->Trova(QStringLiteral("nord_1_LIN"))->isVisible());
    QVERIFY(banco_->Trova(QStringLiteral("nord_2_LIN"))->isVisible());
    QVERIFY(banco_->Trova(QStringLiteral("sud_1_LIN"))->isVisible());
    QVERIFY(!banco_->Trova(QStringLiteral("sud_2_LIN"))->isVisible());
    QCOMPARE(banco_->Trova<QComboBox>(QStringLiteral("corsie_ovest"))->currentText(),
             QStringLiteral("1 corsia"));
    QCOMPARE(banco_->Trova<QComboBox>(QStringLiteral("corsie_sud"))->currentText(),
             QStringLiteral("2 corsie B"));
  }

  // An index outside 0 to 3 means no configuration chosen: the combo box
  // shows no selection, and the lines stay as the last choice left them.
  void fileConCorsiaFuoriIntervallo() {
    banco_->Trova<QComboBox>(QStringLiteral("corsie_ovest"))->setCurrentIndex(1);
    const QString percorso = banco_->Percorso("fuori.qrv");
    Scrivi(percorso, FileConRiga(ReteCompleta(), 22, "7\t0\t0\t0"));
    banco_->fixture.dialoghi.RispondiModifiche(RispostaModifiche::NonSalvare);
    banco_->fixture.dialoghi.RispondiApri(percorso);
    CliccaComando("ApriRete_IMG");
    auto* combo = banco_->Trova<QComboBox>(QStringLiteral("corsie_ovest"));
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(banco_->principale->Rete().corsieOvest, ConfigurazioneCorsie::Nessuna);
    QVERIFY(!banco_->Trova(QStringLiteral("ovest_1_LIN"))->isVisible());
    QVERIFY(banco_->Trova(QStringLiteral("ovest_2_LIN"))->isVisible());
    CliccaComando("NuovaRete_IMG");
    QCOMPARE(combo->currentText(), QStringLiteral("3 corsie"));
    QVERIFY(banco_->Trova(QStringLiteral("ovest_1_LIN"))->isVisible());
  }

  void nuovaReteDaNordUnaCorsia() {
    banco_->Trova<QComboBox>(QStringLiteral("corsie_nord"))->setCurrentIndex(3);
    QVERIFY(!banco_->Trova(QStringLiteral("nord_1_LIN"))->isVisible());
    auto* nome = banco_->Trova<QLineEdit>(QStringLiteral("NomeRete_TXT"));
    nome->clear();
    QTest::keyClicks(nome, QStringLiteral("Via Roma"));
    banco_->Trova<QLineEdit>(QStringLiteral("Giallo_TXT"))->setText(QStringLiteral("5"));
    banco_->Dati()->item(3, ColFlusso)->setText(QStringLiteral("400"));
    banco_->Fasi()->item(0, 2)->setText(QStringLiteral("X"));

    banco_->fixture.dialoghi.RispondiModifiche(RispostaModifiche::NonSalvare);
    CliccaComando("NuovaRete_IMG");

    QVERIFY(banco_->Trova(QStringLiteral("nord_1_LIN"))->isVisible());
    QVERIFY(banco_->Trova(QStringLiteral("nord_2_LIN"))->isVisible());
    QCOMPARE(banco_->Trova<QComboBox>(QStringLiteral("corsie_nord"))->currentText(),
             QStringLiteral("3 corsie"));
    QCOMPARE(nome->text(), QStringLiteral("Via Roma"));
    QCOMPARE(banco_->Trova<QLineEdit>(QStringLiteral("Giallo_TXT"))->text(), QStringLiteral("4"));
    QCOMPARE(banco_->Dati()->Testo(3, ColFlusso), QString());
    QCOMPARE(banco_->Dati()->Testo(3, 0), QStringLiteral("4"));
    QCOMPARE(banco_->Fasi()->Testo(0, 2), QString());
    DatiRete attesa;
    attesa.nomeRete = "Via Roma";
    QVERIFY(banco_->principale->Rete() == attesa);
  }

  void riempi_data() {
    QTest::addColumn<QString>("voce");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("testo");
    for (const ComandoRiempi& c : ComandiRiempi) {
      const QString nome = QString::fromUtf8(c.nome.data(), c.nome.size());
      QTest::newRow(qPrintable(nome))
          << nome << c.colonna << QString::fromUtf8(c.testo.data(), c.testo.size());
    }
  }

  void riempi() {
    QFETCH(QString, voce);
    QFETCH(int, colonna);
    QFETCH(QString, testo);
    const int vicina = colonna == ColFermateBus ? colonna - 1 : colonna + 1;
    for (int r = 0; r < NumManovre; ++r) {
      banco_->Dati()->item(r, colonna)->setText(QStringLiteral("vecchio"));
      banco_->Dati()->item(r, vicina)->setText(QStringLiteral("altro"));
    }
    auto* azione = banco_->Trova<QAction>(voce);
    QVERIFY(azione);
    azione->trigger();
    for (int r = 0; r < NumManovre; ++r) {
      QCOMPARE(banco_->Dati()->Testo(r, colonna), testo);
      QCOMPARE(banco_->Dati()->Testo(r, vicina), QStringLiteral("altro"));
      QCOMPARE(QString::fromStdString(banco_->principale->Rete().tabellaDati[r][colonna]), testo);
    }
  }

  void menuSullaTabellaDati() {
    auto* tabella = banco_->Dati();
    const QPoint punto = tabella->viewport()->rect().center();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, punto,
                             tabella->viewport()->mapToGlobal(punto));
    QApplication::sendEvent(tabella->viewport(), &evento);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList nomi, didascalie;
    for (QAction* a : menu->actions()) nomi << a->objectName(), didascalie << a->text();
    // First a spreadsheet's editing commands, then the fills.
    QStringList attesi = {"Copia", "Incolla", "Annulla", ""},
                didascalieAttese = {"Copia", "Incolla", "Annulla", ""};
    for (const ComandoRiempi& c : ComandiRiempi) {
      attesi << QString::fromUtf8(c.nome.data(), c.nome.size());
      didascalieAttese << QString::fromUtf8(c.didascalia.data(), c.didascalia.size());
    }
    // Below a separator, the count import that fills the same table.
    attesi << QString() << QStringLiteral("ImportaConteggi");
    didascalieAttese << QString() << QStringLiteral("Importa conteggi…");
    QCOMPARE(nomi, attesi);
    QCOMPARE(didascalie, didascalieAttese);
    menu->close();
  }

  void nessunMenuSullaTabellaFasi() {
    auto* tabella = banco_->Fasi();
    QCOMPARE(tabella->contextMenuPolicy(), Qt::NoContextMenu);
    const QPoint punto = tabella->viewport()->rect().center();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, punto,
                             tabella->viewport()->mapToGlobal(punto));
    QApplication::sendEvent(tabella->viewport(), &evento);
    QVERIFY(!QApplication::activePopupWidget());
  }

  void cellaInModificaVistaDalComando() {
    DatiCompleti();
    auto* tabella = banco_->Dati();
    tabella->setFocus();
    tabella->setCurrentCell(0, ColFlusso);
    tabella->editItem(tabella->item(0, ColFlusso));
    QVERIFY(tabella->InModifica());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("420"));
    CliccaComando("FasaStrevola_IMG");
    QCOMPARE(banco_->principale->Rete().tabellaDati[0][ColFlusso], std::string("420"));
    QCOMPARE(tabella->Testo(0, ColFlusso), QStringLiteral("420"));
    QVERIFY(banco_->risultati->isVisible());
  }

  void salvaERiapri() {
    DatiCompleti();
    banco_->Trova<QLineEdit>(QStringLiteral("NomeRete_TXT"))
        ->setText(QStringLiteral("Piazza Dante"));
    banco_->Trova<QLineEdit>(QStringLiteral("Xc_TXT"))->setText(QStringLiteral("0.9"));
    banco_->Trova<QComboBox>(QStringLiteral("corsie_est"))->setCurrentIndex(2);
    banco_->Fasi()->item(1, 4)->setText(QStringLiteral("X"));
    const DatiRete salvata = banco_->principale->Rete();
    const QString percorso = banco_->Percorso("salvata.qrv");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    CliccaComando("SalvaRete_IMG");
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromStdString(ScriviReteInByte(salvata)));

    CliccaComando("NuovaRete_IMG");
    banco_->Trova<QLineEdit>(QStringLiteral("NomeRete_TXT"))->setText(QStringLiteral("altro"));
    QVERIFY(!(banco_->principale->Rete() == salvata));
    banco_->fixture.dialoghi.RispondiModifiche(RispostaModifiche::NonSalvare);
    banco_->fixture.dialoghi.RispondiApri(percorso);
    CliccaComando("ApriRete_IMG");
    QVERIFY(banco_->principale->Rete() == salvata);
    QCOMPARE(banco_->Trova<QLineEdit>(QStringLiteral("NomeRete_TXT"))->text(),
             QStringLiteral("Piazza Dante"));
    QCOMPARE(banco_->Trova<QLineEdit>(QStringLiteral("Xc_TXT"))->text(), QStringLiteral("0.9"));
    QCOMPARE(banco_->Trova<QComboBox>(QStringLiteral("corsie_est"))->currentText(),
             QStringLiteral("2 corsie B"));
    QCOMPARE(banco_->Fasi()->Testo(1, 4), QStringLiteral("X"));
    QCOMPARE(banco_->Dati()->Testo(11, ColFlusso), QStringLiteral("111"));
  }

  void salvataggioAnnullato() {
    DatiCompleti();
    const QStringList prima = QDir(banco_->cartella.path()).entryList(QDir::Files);
    banco_->fixture.dialoghi.RispondiSalva(QString());
    CliccaComando("SalvaRete_IMG");
    QCOMPARE(QDir(banco_->cartella.path()).entryList(QDir::Files), prima);
  }

  void celleNonRileggibili_data() {
    QTest::addColumn<bool>("salvaComunque");
    QTest::newRow("save anyway") << true;
    QTest::newRow("cancel") << false;
  }

  void celleNonRileggibili() {
    QFETCH(bool, salvaComunque);
    DatiCompleti();
    banco_->Dati()->item(2, ColPendenza)->setText(QString());
    const std::vector<std::string> celle = CelleNonRileggibili(banco_->principale->Rete());
    QVERIFY(!celle.empty());
    const QString percorso = banco_->Percorso("incompleta.qrv");
    QFile::remove(percorso);
    banco_->fixture.dialoghi.RispondiConferma(salvaComunque);
    if (salvaComunque) banco_->fixture.dialoghi.RispondiSalva(percorso);
    CliccaComando("SalvaRete_IMG");
    QCOMPARE(banco_->fixture.dialoghi.conferme.size(), 1);
    for (const std::string& cella : celle)
      QVERIFY(banco_->fixture.dialoghi.conferme[0].contains(QString::fromStdString(cella)));
    QVERIFY(!banco_->fixture.dialoghi.conferme[0].contains(QStringLiteral("altre")));
    QCOMPARE(QFile::exists(percorso), salvaComunque);
  }

  void molteCelleNonRileggibili() {
    const std::vector<std::string> celle = CelleNonRileggibili(banco_->principale->Rete());
    QVERIFY(celle.size() > 12);
    banco_->fixture.dialoghi.RispondiConferma(false);
    CliccaComando("SalvaRete_IMG");
    const QString testo = banco_->fixture.dialoghi.conferme.value(0);
    QVERIFY(testo.contains(QString::fromStdString(celle[0])));
    QVERIFY(testo.contains(QString::fromStdString(celle[11])));
    QVERIFY(!testo.contains(QString::fromStdString(celle[12]) + QLatin1Char('\n')));
    QVERIFY(testo.contains(QStringLiteral("altre %1").arg(celle.size() - 12)));
  }

  void aperturaAnnullata() {
    banco_->Trova<QLineEdit>(QStringLiteral("FSo_TXT"))->setText(QStringLiteral("1800"));
    const DatiRete prima = banco_->principale->Rete();
    banco_->fixture.dialoghi.RispondiModifiche(RispostaModifiche::NonSalvare);
    banco_->fixture.dialoghi.RispondiApri(QString());
    banco_->fixture.dialoghi.AttendiMessaggio();
    CliccaComando("ApriRete_IMG");
    QCOMPARE(banco_->fixture.dialoghi.messaggi,
             QStringList{QStringLiteral("Devi selezionare un file")});
    QVERIFY(banco_->principale->Rete() == prima);
  }

  // Opening is all or nothing: a file that fails anywhere leaves the
  // window's network, its lane lines and its caption exactly as they were,
  // and the box says the exact message, then where and what to do.
  void erroreInApertura_data() {
    QTest::addColumn<QByteArray>("contenuto");  // empty: no file at all
    QTest::addColumn<QString>("messaggio");     // the first line; a prefix for a missing file
    QTest::addColumn<QString>("spiegazione");   // below it; empty: none
    DatiRete rete = ReteCompleta();
    rete.corsieOvest = ConfigurazioneCorsie::Corsia1;
    const QByteArray intero = QByteArray::fromStdString(ScriviReteInByte(rete));
    QByteArray ventitre = intero;
    ventitre.chop(QByteArrayLiteral("Strevola\r\n").size());
    const QByteArray otto = intero.first(intero.indexOf("\r\n8\t") + 2);
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("Cannot open file \"")
                                  << QString();
    QTest::newRow("cut after 8 lines")
        << otto << QStringLiteral("List index out of bounds (8)")
        << QStringLiteral("Riga 9 del file: il file finisce prima di questa riga (è troncato?)");
    QTest::newRow("23 lines")
        << ventitre << QStringLiteral("List index out of bounds (23)")
        << QStringLiteral("Riga 24 del file: il file finisce prima di questa riga (è troncato?)");
    QTest::newRow("line 9 with an empty cell")
        << FileConRiga(rete, 9, "8\t108\t3.5\t\t0\taltrove\t0\t0\t0")
        << QStringLiteral("List index out of bounds (8)")
        << QStringLiteral("Riga 9 del file: mancano campi (una cella vuota?)");
    QTest::newRow("line 22 not a whole number")
        << FileConRiga(rete, 22, "0\tx\t0\t0") << QStringLiteral("'x' is not a valid integer value")
        << QStringLiteral(
               "Riga 22 del file, campo 2: serve un numero intero da 0 a 3 (la "
               "configurazione delle corsie)");
  }

  void erroreInApertura() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, messaggio);
    QFETCH(QString, spiegazione);
    banco_->Dati()->item(0, ColFlusso)->setText(QStringLiteral("250"));
    banco_->Trova<QComboBox>(QStringLiteral("corsie_ovest"))->setCurrentIndex(1);
    banco_->Trova<QLineEdit>(QStringLiteral("Xc_TXT"))->setText(QStringLiteral("0.9"));
    const DatiRete prima = banco_->principale->Rete();
    const QString percorso = banco_->Percorso("errata.qrv");
    QFile::remove(percorso);
    if (!contenuto.isEmpty()) Scrivi(percorso, contenuto);
    banco_->fixture.dialoghi.RispondiModifiche(RispostaModifiche::NonSalvare);
    banco_->fixture.dialoghi.RispondiApri(percorso);
    banco_->fixture.dialoghi.AttendiErrore();
    CliccaComando("ApriRete_IMG");
    QCOMPARE(banco_->fixture.dialoghi.errori.size(), 1);
    const QStringList parti = banco_->fixture.dialoghi.errori[0].split(QStringLiteral("\n\n"));
    QVERIFY2(parti[0].startsWith(messaggio), qPrintable(parti[0]));
    if (!messaggio.endsWith(u'"')) QCOMPARE(parti[0], messaggio);
    QCOMPARE(parti.value(1), spiegazione);
    QVERIFY(banco_->principale->Rete() == prima);
    QCOMPARE(banco_->Dati()->Testo(0, ColFlusso), QStringLiteral("250"));
    QCOMPARE(banco_->Trova<QComboBox>(QStringLiteral("corsie_ovest"))->currentText(),
             QStringLiteral("2 corsie A"));
    QVERIFY(!banco_->Trova(QStringLiteral("ovest_1_LIN"))->isVisible());
    QCOMPARE(banco_->principale->windowTitle(),
             QStringLiteral("Ardenvix Strevola - ing. Tolmarin"));
    QVERIFY(banco_->principale->Documento().Modificata());
    // Saving now writes the network the window shows, not a mix of two.
    DatiCompleti();
    const DatiRete attesa = banco_->principale->Rete();
    banco_->fixture.dialoghi.RispondiSalva(banco_->Percorso("dopo.qrv"));
    CliccaComando("SalvaRete_IMG");
    QFile salvato(banco_->Percorso("dopo.qrv"));
    QVERIFY(salvato.open(QIODevice::ReadOnly));
    QCOMPARE(salvato.readAll(), QByteArray::fromStdString(ScriviReteInByte(attesa)));
  }

  // What cannot be a network is refused before a byte is read: a pipe used
  // to freeze the window, /dev/zero to take all the memory. A long cell
  // reaches the box shortened, as on the command line.
  void aperturaRifiutata_data() {
    // The file is made in the test's own folder, whose path the message
    // names where it says %PERCORSO%.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("pipe") << QStringLiteral("pipe.qrv")
                          << QStringLiteral(
                                 "Impossibile aprire \"%PERCORSO%\": non è un file normale (una "
                                 "pipe, un dispositivo o un socket)");
    QTest::newRow("over 16 MiB")
        << QStringLiteral("enorme.qrv")
        << QStringLiteral("Impossibile aprire \"%PERCORSO%\": supera 16 MiB, troppo per una rete");
    QTest::newRow("long index on line 22")
        << QStringLiteral("lunga.qrv")
        << QStringLiteral("'x%1…' is not a valid integer value").arg(QString(199, u'7'));
  }

  void aperturaRifiutata() {
    QFETCH(QString, file);
    QFETCH(QString, messaggio);
    const QString percorso = banco_->Percorso(qPrintable(file));
    messaggio.replace(QLatin1String("%PERCORSO%"), percorso);
    const QByteArray nome = QFile::encodeName(percorso);
    QFile::remove(percorso);
    if (percorso.endsWith(QLatin1String("pipe.qrv"))) {
      QCOMPARE(mkfifo(nome.constData(), 0600), 0);
    } else if (percorso.endsWith(QLatin1String("enorme.qrv"))) {
      Scrivi(percorso, QByteArray::fromStdString(ScriviReteInByte(ReteCompleta())));
      QCOMPARE(truncate(nome.constData(), 16 * 1024 * 1024 + 1), 0);
    } else if (percorso.endsWith(QLatin1String("lunga.qrv"))) {
      Scrivi(percorso,
             FileConRiga(ReteCompleta(), 22, "x" + QByteArray(100'000, '7') + "\t0\t0\t0"));
    }
    const DatiRete prima = banco_->principale->Rete();
    // Should the window wait on the pipe after all, a writer that opens and
    // closes it lets the test fail instead of hanging.
    const std::jthread sblocca([nome](std::stop_token basta) {
      for (int i = 0; i < 50 && !basta.stop_requested(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const int fd = open(nome.constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
    });
    banco_->fixture.dialoghi.RispondiApri(percorso);
    banco_->fixture.dialoghi.AttendiErrore();
    CliccaComando("ApriRete_IMG");
    QCOMPARE(banco_->fixture.dialoghi.errori.size(), 1);
    // The exact message first; where and what to do follow below it.
    QCOMPARE(banco_->fixture.dialoghi.errori.constFirst().section(u'\n', 0, 0), messaggio);
    if (!percorso.endsWith(QLatin1String("lunga.qrv")))
      QVERIFY(banco_->principale->Rete() == prima);
  }

  void erroreInSalvataggio() {
    DatiCompleti();
    banco_->fixture.dialoghi.RispondiSalva(banco_->Percorso("manca/rete.qrv"));
    banco_->fixture.dialoghi.AttendiErrore();
    CliccaComando("SalvaRete_IMG");
    QCOMPARE(banco_->fixture.dialoghi.errori.size(), 1);
    QVERIFY2(banco_->fixture.dialoghi.errori[0].startsWith(QStringLiteral("Cannot create file \"")),
             qPrintable(banco_->fixture.dialoghi.errori[0]));
  }

  void celleNonNumeriche_data() {
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("rosso");
    QTest::newRow("flow with a comma") << int(ColFlusso) << QStringLiteral("3,5") << true;
    QTest::newRow("width with blanks around")
        << int(ColLarghezza) << QStringLiteral(" 3.5 ") << false;
    QTest::newRow("lanes empty") << int(ColNumeroCorsie) << QString() << false;
    QTest::newRow("grade of blanks only") << int(ColPendenza) << QStringLiteral("  ") << true;
    QTest::newRow("area type is text") << int(ColTipoArea) << QStringLiteral("cda") << false;
    QTest::newRow("heavy vehicles word")
        << int(ColVeicoliPesanti) << QStringLiteral("cinque") << true;
    QTest::newRow("parking with exponent") << int(ColParcheggi) << QStringLiteral("1e1") << false;
    QTest::newRow("buses with a letter") << int(ColFermateBus) << QStringLiteral("2a") << true;
  }

  void celleNonNumeriche() {
    QFETCH(int, colonna);
    QFETCH(QString, testo);
    QFETCH(bool, rosso);
    QTableWidgetItem* cella = banco_->Dati()->item(5, colonna);
    cella->setText(QStringLiteral("zz"));
    cella->setText(testo);
    QCOMPARE(cella->text(), testo);
    QCOMPARE(QString::fromStdString(banco_->principale->Rete().tabellaDati[5][colonna]), testo);
    QCOMPARE(Rosso(cella->foreground().color()) && cella->foreground().style() != Qt::NoBrush,
             rosso);
    QVERIFY(banco_->Dati()->item(4, colonna)->foreground().style() == Qt::NoBrush);
  }

  void parametriNonNumerici_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("rosso");
    QTest::newRow("FSo with letters O")
        << QStringLiteral("FSo_TXT") << QStringLiteral("19OO") << true;
    QTest::newRow("T with a comma") << QStringLiteral("T_TXT") << QStringLiteral("0,25") << true;
    QTest::newRow("d3 a number") << QStringLiteral("d3_TXT") << QStringLiteral("2.5") << false;
    QTest::newRow("Xc empty") << QStringLiteral("Xc_TXT") << QString() << false;
    QTest::newRow("name is text") << QStringLiteral("NomeRete_TXT") << QStringLiteral("abc")
                                  << false;
  }

  void parametriNonNumerici() {
    QFETCH(QString, nome);
    QFETCH(QString, testo);
    QFETCH(bool, rosso);
    auto* casella = banco_->Trova<QLineEdit>(nome);
    casella->setText(testo);
    QCOMPARE(casella->text(), testo);
    QCOMPARE(Rosso(casella->palette().color(QPalette::Text)), rosso);
    casella->setText(QStringLiteral("1"));
    QCOMPARE(casella->palette().color(QPalette::Text), QColor(0x1A, 0x1A, 0x1A));
  }

  void comandi_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tasto");
    QTest::newRow("NuovaRete_IMG") << QStringLiteral("NuovaRete_IMG") << QStringLiteral("Ctrl+N");
    QTest::newRow("ApriRete_IMG") << QStringLiteral("ApriRete_IMG") << QStringLiteral("Ctrl+O");
    QTest::newRow("SalvaRete_IMG") << QStringLiteral("SalvaRete_IMG") << QStringLiteral("Ctrl+S");
    QTest::newRow("Esempi_Fasi_IMG") << QStringLiteral("Esempi_Fasi_IMG") << QString();
    QTest::newRow("FasaStrevola_IMG") << QStringLiteral("FasaStrevola_IMG") << QStringLiteral("F5");
    QTest::newRow("VideoGuide_IMG") << QStringLiteral("VideoGuide_IMG") << QString();
    QTest::newRow("Informazioni_IMG") << QStringLiteral("Informazioni_IMG") << QString();
  }

  void comandi() {
    QFETCH(QString, nome);
    QFETCH(QString, tasto);
    auto* immagine = banco_->Trova<ImmagineSvg>(nome);
    QVERIFY(immagine);
    QCOMPARE(immagine->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(immagine->toolTip().contains(tasto), true);
    QVERIFY(immagine->toolTip().startsWith(
        banco_->Trova<QLabel>(nome.chopped(4) + QStringLiteral("_LAB"))->text()));
    auto* bagliore = qobject_cast<QGraphicsDropShadowEffect*>(immagine->graphicsEffect());
    QVERIFY(bagliore);
    QCOMPARE(bagliore->color(), QColor(0xFF, 0xD7, 0x00));
    QVERIFY(!bagliore->isEnabled());
    const QPointF centro = QPointF(immagine->rect().center());
    QEnterEvent entra(centro, immagine->mapTo(banco_->principale.get(), centro),
                      immagine->mapToGlobal(centro));
    QApplication::sendEvent(immagine, &entra);
    QVERIFY(bagliore->isEnabled());
    QEvent esce(QEvent::Leave);
    QApplication::sendEvent(immagine, &esce);
    QVERIFY(!bagliore->isEnabled());
  }

  void scorciatoie() {
    banco_->principale->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(banco_->principale.get()));
    banco_->Dati()->item(0, ColFlusso)->setText(QStringLiteral("300"));
    banco_->fixture.dialoghi.RispondiModifiche(RispostaModifiche::NonSalvare);
    QTest::keyClick(banco_->principale.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(banco_->Dati()->Testo(0, ColFlusso), QString());
    banco_->fixture.dialoghi.RispondiApri(QString());
    banco_->fixture.dialoghi.AttendiMessaggio();
    QTest::keyClick(banco_->principale.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(banco_->fixture.dialoghi.messaggi.size(), 1);
    banco_->fixture.dialoghi.RispondiConferma(false);
    QTest::keyClick(banco_->principale.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(banco_->fixture.dialoghi.conferme.size(), 1);
    // The new network's empty cells stop the command at its first conversion.
    banco_->fixture.dialoghi.AttendiErrore();
    QTest::keyClick(banco_->principale.get(), Qt::Key_F5);
    QCOMPARE(banco_->fixture.dialoghi.errori,
             QStringList{QStringLiteral("'' is not a valid floating point value\n\n"
                                        "Cella Flusso, manovra 1: scrivere un numero (la cella è "
                                        "vuota)")});
  }

  void fileTrascinato_data() {
    QTest::addColumn<QString>("nomeFile");
    QTest::addColumn<bool>("aperto");
    QTest::newRow(".qrv file opens") << QStringLiteral("trascinata.qrv") << true;
    QTest::newRow("other file ignored") << QStringLiteral("trascinata.txt") << false;
  }

  void fileTrascinato() {
    QFETCH(QString, nomeFile);
    QFETCH(bool, aperto);
    DatiRete rete = ReteCompleta();
    rete.nomeRete = "Trascinata";
    const QString percorso = banco_->cartella.filePath(nomeFile);
    Scrivi(percorso, QByteArray::fromStdString(ScriviReteInByte(rete)));
    QMimeData dati;
    dati.setUrls({QUrl::fromLocalFile(percorso)});
    const QPointF punto(200, 200);
    QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(banco_->principale.get(), &entra);
    QCOMPARE(entra.isAccepted(), aperto);
    if (aperto) {
      QDropEvent lascia(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(banco_->principale.get(), &lascia);
    }
    // Opened once the drop is over, not inside it.
    QCoreApplication::processEvents();
    QCOMPARE(banco_->Trova<QLineEdit>(QStringLiteral("NomeRete_TXT"))->text(),
             aperto ? QStringLiteral("Trascinata") : QStringLiteral("Strevola"));
  }

  // A larger window keeps the command row along its bottom, full width, and
  // gives the data table the room (laFinestraSiAllarga has the rest); a
  // smaller one scrolls its content and moves nothing else.
  void rigaComandiInBasso_data() {
    QTest::addColumn<QSize>("finestra");
    QTest::addColumn<QRect>("riga");
    QTest::addColumn<bool>("scorre");
    QTest::newRow("larger") << QSize(1200, 700) << QRect(0, 630, 1200, 70) << false;
    QTest::newRow("smaller") << QSize(600, 400) << QRect(0, 505, 994, 70) << true;
  }

  void rigaComandiInBasso() {
    QFETCH(QSize, finestra);
    QFETCH(QRect, riga);
    QFETCH(bool, scorre);
    const QRect tabella = banco_->Trova(QStringLiteral("Tabella_Dati"))->geometry();
    banco_->principale->resize(finestra);
    QApplication::processEvents();
    QCOMPARE(banco_->Trova(QStringLiteral("Layout_Pulsanti"))->geometry(), riga);
    const QRect dopo = banco_->Trova(QStringLiteral("Tabella_Dati"))->geometry();
    if (scorre)
      QCOMPARE(dopo, tabella);
    else
      QVERIFY(dopo.width() > tabella.width() && dopo.height() > tabella.height());
    auto* contenitore = banco_->Trova<QScrollArea>(QStringLiteral("contenitore_form"));
    QCOMPARE(contenitore->horizontalScrollBar()->maximum() > 0, scorre);
  }

  void finestreSecondarieSiNascondono() {
    CliccaComando("Esempi_Fasi_IMG");
    QVERIFY(banco_->esempi->isVisible());
    QVERIFY(!banco_->esempi->isModal());
    banco_->esempi->close();
    QVERIFY(!banco_->esempi->isVisible());
    CliccaComando("Esempi_Fasi_IMG");
    QVERIFY(banco_->esempi->isVisible());
    QVERIFY(!banco_->risultati->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!banco_->informazioni->testAttribute(Qt::WA_QuitOnClose));
  }

  // With a secondary window still open, closing the main window ends the
  // program's event loop. (The toolkit decides this only inside its loop.)
  void chiusuraPrincipaleTermina() {
    CliccaComando("Esempi_Fasi_IMG");
    QVERIFY(QTest::qWaitForWindowExposed(banco_->esempi.get()));
    bool finitoDaSolo = true;
    QTimer::singleShot(0, banco_->principale.get(), [this] { banco_->principale->close(); });
    QTimer::singleShot(20000, qApp, [&finitoDaSolo] {
      finitoDaSolo = false;
      QApplication::quit();
    });
    QApplication::exec();
    QVERIFY(finitoDaSolo);
    // Ending the program closes the other windows with it.
    QVERIFY(!banco_->esempi->isVisible());
  }
};

STREVOLA_QTEST_MAIN(ProvaFinestraPrincipale)
#include "finestraprincipale_test.moc"
