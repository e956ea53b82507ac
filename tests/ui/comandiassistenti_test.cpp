// The three input assistants driven through the main window: where their
// commands are, what each dialog previews, and what "Riempi" and "Annulla"
// leave in the network.
#include "assistenti/comandiassistenti.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "applicazione/documentorete.h"
#include "fixture.h"
#include "modello/lettura.h"
#include "principale/finestraprincipale.h"
#include "principale/griglia.h"

using namespace strevola;

namespace {

const QString kFixture = QStringLiteral(STREVOLA_FIXTURES);

// "Riempi" clicked as the user would: a disabled button confirms nothing.
bool Riempi(QDialog& dialogo) {
  auto* pulsante = dialogo.findChild<QPushButton*>(QStringLiteral("Riempi_BTN"));
  if (!pulsante) return false;
  QTest::mouseClick(pulsante, Qt::LeftButton);
  return dialogo.result() == QDialog::Accepted;
}

bool Annulla(QDialog& dialogo) {
  auto* pulsante = dialogo.findChild<QPushButton*>(QStringLiteral("Annulla_BTN"));
  if (!pulsante) return false;
  QTest::mouseClick(pulsante, Qt::LeftButton);
  return dialogo.result() == QDialog::Accepted;
}

QString Testo(const QDialog& dialogo, const char* etichetta) {
  auto* l = dialogo.findChild<QLabel*>(QString::fromLatin1(etichetta));
  return l ? l->text() : QStringLiteral("<nessuna etichetta %1>").arg(QLatin1String(etichetta));
}

QStringList Colonna(const QTableWidget* tabella, int colonna) {
  QStringList testi;
  for (int r = 0; r < tabella->rowCount(); ++r) testi << tabella->item(r, colonna)->text();
  return testi;
}

QList<qreal> Valori(const QBarSet* insieme) {
  QList<qreal> valori;
  for (int i = 0; i < insieme->count(); ++i) valori << insieme->at(i);
  return valori;
}

// One cell typed into an assistant's table.
struct Cella {
  int riga;
  int colonna;
  QString testo;
};
using Celle = QList<Cella>;

void Scrivi(QDialog& dialogo, const Celle& celle) {
  auto* tabella = dialogo.findChild<QTableWidget*>(QStringLiteral("Tabella_Assistente"));
  QVERIFY(tabella);
  for (const Cella& c : celle) tabella->item(c.riga, c.colonna)->setText(c.testo);
}

// conteggi-due-fasi.csv, worked out by hand: totals 192 233 264 250 218, so
// the peak hour starts at 07:15 with 965 vehicles and 264 in its busiest
// quarter, PHF 965 / 1056 = 0.914. V 27 740 52 / 16 110 20; heavy 36 of 740
// (4.9 %) and 9 of 110 (8.2 %).
const QStringList kFlussiDiPunta = {"30", "810", "57", "0", "0", "0",
                                    "18", "120", "22", "0", "0", "0"};
const QStringList kVolumi = {"27", "740", "52", "0", "0", "0", "16", "110", "20", "0", "0", "0"};
const QStringList kPesanti = {"0.0", "4.9", "0.0", "0.0", "0.0", "0.0",
                              "0.0", "8.2", "0.0", "0.0", "0.0", "0.0"};

}  // namespace

Q_DECLARE_METATYPE(Celle)

class ProvaComandiAssistenti : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::BancoFinestre> banco_;

  void Esegui(const char* azione) {
    auto* a = banco_->Trova<QAction>(QString::fromLatin1(azione));
    QVERIFY2(a, azione);
    a->trigger();
  }
  // Every data cell holds some text, so that one the import must leave shows.
  void DatiDiProva() {
    for (int r = 0; r < NumManovre; ++r)
      for (int c = 1; c < NumColonneDati; ++c)
        banco_->Dati()->item(r, c)->setText(QStringLiteral("v%1").arg(c));
  }
  QStringList MenuDi(QWidget* widget) {
    const QPoint punto = widget->rect().center();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, punto, widget->mapToGlobal(punto));
    QApplication::sendEvent(widget, &evento);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return {};
    QStringList nomi;
    for (QAction* a : menu->actions())
      if (!a->objectName().isEmpty()) nomi << a->objectName() + QLatin1Char('=') + a->text();
    menu->close();
    return nomi;
  }

 private slots:
  void init() {
    banco_ = std::make_unique<prova::BancoFinestre>();
    QVERIFY(banco_->Mostra());
  }

  void cleanup() { banco_.reset(); }

  void menuDeiParametri() {
    const QStringList assistenti = {
        QStringLiteral("CalcolaGialloTuttoRosso=Calcola giallo e tutto rosso…"),
        QStringLiteral("CalcolaVerdePedonale=Calcola verde minimo pedonale…"),
        // The intergreen matrix follows them, the all-red's other source.
        QStringLiteral("MatriceInterverdi_Azione=Matrice interverdi…")};
    for (const DescrizioneParametro& p : Parametri) {
      auto* casella = banco_->Trova<QLineEdit>(QString::fromUtf8(p.nome.data(), p.nome.size()));
      QVERIFY(casella);
      const QStringList menu = MenuDi(casella);
      QVERIFY2(menu.mid(menu.size() - 3) == assistenti, qPrintable(menu.join(QLatin1Char(';'))));
    }
    // The name is no parameter: its box keeps the plain editing menu.
    QVERIFY(!MenuDi(banco_->Casella("NomeRete_TXT"))
                 .join(QLatin1Char(';'))
                 .contains(QStringLiteral("Calcola")));
  }

  void importaConteggi_data() {
    QTest::addColumn<bool>("volumeOrario");
    QTest::addColumn<QStringList>("flussi");
    QTest::newRow("V / PHF, come da predefinito") << false << kFlussiDiPunta;
    QTest::newRow("V scelto") << true << kVolumi;
  }

  void importaConteggi() {
    QFETCH(bool, volumeOrario);
    QFETCH(QStringList, flussi);
    DatiDiProva();
    banco_->fixture.dialoghi.RispondiConteggi(kFixture + QStringLiteral("/conteggi-due-fasi.csv"));
    banco_->fixture.dialoghi.RispondiDialogo([&](QDialog& dialogo) {
      if (QTest::currentTestFailed()) return false;
      [&] {
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Importa conteggi - conteggi-due-fasi.csv"));
        QCOMPARE(Testo(dialogo, "OraDiPunta_LAB"),
                 QStringLiteral("Ora di punta 07:15 – 08:15    V totale 965 veicoli    PHF 0.914"));
        auto* vista = dialogo.findChild<QChartView*>(QStringLiteral("Grafico_Conteggi"));
        QVERIFY(vista);
        auto* serie = qobject_cast<QStackedBarSeries*>(vista->chart()->series().value(0));
        QVERIFY(serie);
        QCOMPARE(serie->count(), 2);
        QCOMPARE(Valori(serie->barSets()[0]), (QList<qreal>{192, 0, 0, 0, 0}));
        QCOMPARE(Valori(serie->barSets()[1]), (QList<qreal>{0, 233, 264, 250, 218}));
        QCOMPARE(serie->barSets()[1]->label(), QStringLiteral("Ora di punta"));
        auto* asse = qobject_cast<QBarCategoryAxis*>(vista->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(asse);
        QCOMPARE(asse->categories(), (QStringList{"07:00", "07:15", "07:30", "07:45", "08:00"}));

        auto* tabella = dialogo.findChild<QTableWidget*>(QStringLiteral("Tabella_Conteggi"));
        QVERIFY(tabella);
        QCOMPARE(Colonna(tabella, 1), kVolumi);
        QCOMPARE(Colonna(tabella, 2), kFlussiDiPunta);
        QCOMPARE(Colonna(tabella, 3), kPesanti);
        auto* punta = dialogo.findChild<QRadioButton*>(QStringLiteral("FlussoDiPunta_RB"));
        auto* orario = dialogo.findChild<QRadioButton*>(QStringLiteral("VolumeOrario_RB"));
        QVERIFY(punta && orario && punta->isChecked());
        if (volumeOrario) QTest::mouseClick(orario, Qt::LeftButton);
        QCOMPARE(Colonna(tabella, 2), flussi);
        // Nothing is written before "Riempi".
        QCOMPARE(banco_->Dati()->Testo(1, ColFlusso), QStringLiteral("v1"));
      }();
      return !QTest::currentTestFailed() && Riempi(dialogo);
    });

    Esegui("ImportaConteggi");

    QCOMPARE(banco_->fixture.dialoghi.dialoghi, QStringList{QStringLiteral("DialogoConteggi")});
    for (int r = 0; r < NumManovre; ++r) {
      QCOMPARE(banco_->Dati()->Testo(r, ColFlusso), flussi[r]);
      QCOMPARE(banco_->Dati()->Testo(r, ColVeicoliPesanti), kPesanti[r]);
      QCOMPARE(banco_->Dati()->Testo(r, ColLarghezza), QStringLiteral("v2"));
      QCOMPARE(QString::fromStdString(banco_->principale->Rete().tabellaDati[r][ColFlusso]),
               flussi[r]);
    }
  }

  // West as "2 corsie A": manoeuvres 1 and 2 share a lane group, whose heavy
  // share the run reads from row 1 only. In the peak hour V1 = 27 with no
  // heavy vehicle and V2 = 740 with 36: the group's 36 / 767 = 4.7 % goes to
  // both rows (alone they would be 0.0 and 4.9), and the preview says so,
  // with the file's fractional counts.
  void importaConteggiPesantiDelGruppoEAvvisi() {
    QTemporaryDir cartella;
    QFile origine(kFixture + QStringLiteral("/conteggi-due-fasi.csv"));
    QVERIFY(origine.open(QIODevice::ReadOnly));
    QByteArray testo = origine.readAll();
    testo.replace("07:45;7;190;14;0;0;0;4;30;5;", "07:45;7;190;14;0;0;0;4.5;30;4.5;");
    QFile file(cartella.filePath(QStringLiteral("frazioni.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(testo);
    file.close();
    auto* ovest = banco_->Trova<QComboBox>(QStringLiteral("corsie_ovest"));
    QVERIFY(ovest);
    ovest->setCurrentIndex(1);
    QCOMPARE(banco_->principale->Rete().corsieOvest, ConfigurazioneCorsie::Corsie2A);

    banco_->fixture.dialoghi.RispondiConteggi(file.fileName());
    QString avvisi;
    QStringList pesanti;
    banco_->fixture.dialoghi.RispondiDialogo([&](QDialog& dialogo) {
      avvisi = Testo(dialogo, "Avvisi_LAB");
      if (auto* tabella = dialogo.findChild<QTableWidget*>(QStringLiteral("Tabella_Conteggi")))
        pesanti = Colonna(tabella, 3);
      return Riempi(dialogo);
    });
    Esegui("ImportaConteggi");
    QCOMPARE(avvisi,
             QStringLiteral("Riga 5 (07:45), colonna 8: il conteggio della manovra 7 non è un "
                            "numero intero (\"4.5\"): è usato così com'è, come un altro conteggio "
                            "non intero del file. I conteggi sono di solito numeri interi: "
                            "controllare il file.\n"
                            "Veic. Pes. dei gruppi di corsie 1,2: ogni riga del gruppo riceve la "
                            "percentuale del gruppo, pesata sui volumi, perché il calcolo legge "
                            "solo la prima riga del gruppo."));
    QCOMPARE(pesanti.mid(0, 3), (QStringList{"4.7", "4.7", "0.0"}));
    QCOMPARE(banco_->principale->Rete().tabellaDati[0][ColVeicoliPesanti], std::string("4.7"));
    QCOMPARE(banco_->principale->Rete().tabellaDati[1][ColVeicoliPesanti], std::string("4.7"));
  }

  void importaConteggiAnnullato() {
    DatiDiProva();
    const DatiRete prima = banco_->principale->Rete();
    banco_->fixture.dialoghi.RispondiConteggi(kFixture + QStringLiteral("/conteggi-due-fasi.csv"));
    banco_->fixture.dialoghi.RispondiDialogo(Annulla);
    Esegui("ImportaConteggi");
    // A file dialog closed without a choice ends the command there.
    banco_->fixture.dialoghi.RispondiConteggi(QString());
    Esegui("ImportaConteggi");
    QCOMPARE(banco_->fixture.dialoghi.dialoghi, QStringList{QStringLiteral("DialogoConteggi")});
    QVERIFY(banco_->principale->Rete() == prima);
    QCOMPARE(banco_->Dati()->Testo(0, ColFlusso), QStringLiteral("v1"));
  }

  void importaConteggiDaUnFileCheNonVa_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("errore");
    QTest::newRow("un conteggio che non è un numero")
        << QStringLiteral("conteggi-sbagliati.csv")
        << QStringLiteral("Riga 4 (07:30): il conteggio della manovra 2 non è un numero: \"2OO\".");
    QTest::newRow("file mancante")
        << QStringLiteral("manca.csv")
        << QStringLiteral("Cannot open file \"%1/manca.csv\". No such file or directory")
               .arg(kFixture);
  }

  void importaConteggiDaUnFileCheNonVa() {
    QFETCH(QString, file);
    QFETCH(QString, errore);
    DatiDiProva();
    const DatiRete prima = banco_->principale->Rete();
    banco_->fixture.dialoghi.RispondiConteggi(kFixture + QLatin1Char('/') + file);
    banco_->fixture.dialoghi.AttendiErrore();
    Esegui("ImportaConteggi");
    QCOMPARE(banco_->fixture.dialoghi.errori, QStringList{errore});
    QVERIFY(banco_->fixture.dialoghi.dialoghi.isEmpty());
    QVERIFY(banco_->principale->Rete() == prima);
  }

  void gialloETuttoRosso_data() {
    QTest::addColumn<Celle>("celle");
    QTest::addColumn<QStringList>("gialli");
    QTest::addColumn<QString>("proposta");
    QTest::addColumn<QString>("errore");
    QTest::addColumn<QString>("giallo");
    QTest::addColumn<QString>("tuttoRosso");
    // Columns: speed, grade, distance, vehicle length; rows west, east, north, south.
    QTest::newRow("nessun approccio")
        << Celle{} << QStringList{"", "", "", ""} << QString()
        << QStringLiteral("Manca almeno un approccio con i suoi dati.") << "4"
        << "3";
    QTest::newRow("ovest in salita, est in piano")
        << Celle{{0, 0, "60"}, {0, 2, "18"}, {1, 0, "50"}, {1, 2, "20"}}
        << QStringList{"3.46", "3.31", "", ""}
        << QStringLiteral("Valori proposti: Giallo 4 s, TR 2 s") << QString() << "4"
        << "2";
    QTest::newRow("virgola decimale e veicolo lungo")
        << Celle{{3, 0, "30"}, {3, 1, "0"}, {3, 2, "12,5"}, {3, 3, "12"}}
        << QStringList{"", "", "", "2.39"} << QStringLiteral("Valori proposti: Giallo 3 s, TR 3 s")
        << QString() << "3"
        << "3";
    QTest::newRow("distanza mancante")
        << Celle{{2, 0, "50"}} << QStringList{"", "", "", ""} << QString()
        << QStringLiteral("Approccio nord: manca la distanza da sgomberare.") << "4"
        << "3";
    QTest::newRow("distanza che non è un numero")
        << Celle{{0, 0, "50"}, {0, 2, "abc"}} << QStringList{"", "", "", ""} << QString()
        << QStringLiteral("Approccio ovest: la distanza da sgomberare non è un numero: \"abc\".")
        << "4"
        << "3";
    QTest::newRow("discesa impossibile")
        << Celle{{1, 0, "50"}, {1, 1, "-40"}, {1, 2, "20"}} << QStringList{"", "", "", ""}
        << QString()
        << QStringLiteral(
               "Approccio est: la discesa è troppo ripida: sotto -30.58 % un veicolo non si ferma.")
        << "4"
        << "3";
  }

  // Where the inputs give no values, "Riempi" stays disabled and the
  // parameters keep theirs.
  void gialloETuttoRosso() {
    QFETCH(Celle, celle);
    QFETCH(QStringList, gialli);
    QFETCH(QString, proposta);
    QFETCH(QString, errore);
    QFETCH(QString, giallo);
    QFETCH(QString, tuttoRosso);
    // The grade of each approach's first manoeuvre is offered; a text that is
    // no number gives 0.
    banco_->Dati()->item(0, ColPendenza)->setText(QStringLiteral("4"));
    banco_->Dati()->item(3, ColPendenza)->setText(QStringLiteral("x"));
    banco_->fixture.dialoghi.RispondiDialogo([&](QDialog& dialogo) {
      [&] {
        QCOMPARE(dialogo.objectName(), QStringLiteral("DialogoSgombero"));
        auto* tabella = dialogo.findChild<QTableWidget*>(QStringLiteral("Tabella_Assistente"));
        QVERIFY(tabella);
        QCOMPARE(Colonna(tabella, 1), (QStringList{"4", "0", "0", "0"}));
        QCOMPARE(Colonna(tabella, 3), (QStringList{"6", "6", "6", "6"}));
        Scrivi(dialogo, celle);
        QCOMPARE(Colonna(tabella, 4), gialli);
        QCOMPARE(Testo(dialogo, "Proposta_LAB"), proposta);
        QCOMPARE(Testo(dialogo, "Errore_LAB"), errore);
      }();
      return !QTest::currentTestFailed() && Riempi(dialogo);
    });
    Esegui("CalcolaGialloTuttoRosso");
    QCOMPARE(banco_->Casella("Giallo_TXT")->text(), giallo);
    QCOMPARE(banco_->Casella("TuttoRosso_TXT")->text(), tuttoRosso);
    QCOMPARE(banco_->principale->Rete().giallo, giallo.toStdString());
    QCOMPARE(banco_->principale->Rete().tuttoRosso, tuttoRosso.toStdString());
  }

  void verdePedonale_data() {
    QTest::addColumn<Celle>("celle");
    QTest::addColumn<QStringList>("verdi");
    QTest::addColumn<QString>("proposta");
    QTest::addColumn<QString>("errore");
    QTest::addColumn<QString>("verdeMinimo");
    // Columns: length, walking speed, start-up.
    QTest::newRow("nessun attraversamento")
        << Celle{} << QStringList{"", "", "", ""} << QString()
        << QStringLiteral("Manca almeno un attraversamento con i suoi dati.") << "7";
    QTest::newRow("il più lungo per eccesso")
        << Celle{{0, 0, "12"}, {2, 0, "15"}, {2, 1, "1,2"}} << QStringList{"16.00", "", "16.50", ""}
        << QStringLiteral("Valore proposto: V Min 17 s") << QString() << "17";
    QTest::newRow("velocità zero")
        << Celle{{1, 0, "10"}, {1, 1, "0"}} << QStringList{"", "", "", ""} << QString()
        << QStringLiteral(
               "Attraversamento est: la velocità dei pedoni deve essere maggiore di zero.")
        << "7";
    QTest::newRow("avvio cancellato")
        << Celle{{3, 0, "10"}, {3, 2, ""}} << QStringList{"", "", "", ""} << QString()
        << QStringLiteral("Attraversamento sud: manca il tempo di avvio.") << "7";
  }

  void verdePedonale() {
    QFETCH(Celle, celle);
    QFETCH(QStringList, verdi);
    QFETCH(QString, proposta);
    QFETCH(QString, errore);
    QFETCH(QString, verdeMinimo);
    banco_->fixture.dialoghi.RispondiDialogo([&](QDialog& dialogo) {
      [&] {
        QCOMPARE(dialogo.objectName(), QStringLiteral("DialogoPedonale"));
        auto* tabella = dialogo.findChild<QTableWidget*>(QStringLiteral("Tabella_Assistente"));
        QVERIFY(tabella);
        QCOMPARE(Colonna(tabella, 1), (QStringList{"1.0", "1.0", "1.0", "1.0"}));
        QCOMPARE(Colonna(tabella, 2), (QStringList{"4", "4", "4", "4"}));
        Scrivi(dialogo, celle);
        QCOMPARE(Colonna(tabella, 3), verdi);
        QCOMPARE(Testo(dialogo, "Proposta_LAB"), proposta);
        QCOMPARE(Testo(dialogo, "Errore_LAB"), errore);
      }();
      return !QTest::currentTestFailed() && Riempi(dialogo);
    });
    Esegui("CalcolaVerdePedonale");
    QCOMPARE(banco_->Casella("VerdeMinimo_TXT")->text(), verdeMinimo);
    QCOMPARE(banco_->principale->Rete().verdeMinimo, verdeMinimo.toStdString());
  }

  // In the hcm2000 method the value may go to one phase's own minimum; in the
  // strevola method the dialog has no such choice.
  void verdePedonaleDiUnaFase() {
    banco_->Apri(kFixture + QStringLiteral("/due-fasi.qrv"));
    for (const bool hcm : {false, true}) {
      if (hcm) banco_->Combo("Metodo_CMB")->setCurrentIndex(1);
      const DatiRete prima = banco_->principale->Rete();
      bool scelta = false;
      banco_->fixture.dialoghi.RispondiDialogo([&](QDialog& dialogo) {
        auto* destinazione = dialogo.findChild<QComboBox*>(QStringLiteral("Destinazione_CMB"));
        scelta = destinazione != nullptr;
        if (destinazione) {
          const int fasi = ContaFasi(prima);
          [&] {
            QCOMPARE(destinazione->count(), fasi + 1);
            QCOMPARE(destinazione->itemText(2),
                     QStringLiteral("imposta come verde minimo della fase 2"));
          }();
          destinazione->setCurrentIndex(2);
        }
        Scrivi(dialogo, Celle{{0, 0, "12"}});
        return !QTest::currentTestFailed() && Riempi(dialogo);
      });
      Esegui("CalcolaVerdePedonale");
      QCOMPARE(scelta, hcm);
      const DatiRete& dopo = banco_->principale->Rete();
      QCOMPARE(dopo.verdeMinimo, hcm ? prima.verdeMinimo : std::string("16"));
      QCOMPARE(dopo.verdeMinimoFase[1], hcm ? std::string("16") : std::string());
      QCOMPARE(banco_->Casella("VerdeMinimoFase2_TXT")->text(),
               QString::fromStdString(dopo.verdeMinimoFase[1]));
    }
  }

  // Each fill is one step of the user's: Ctrl+Z takes all its cells back,
  // Ctrl+Y puts them again.
  void riempimentoInUnPasso_data() {
    QTest::addColumn<QString>("azione");
    QTest::addColumn<QString>("conteggi");
    QTest::addColumn<Celle>("celle");
    QTest::newRow("conteggi") << QStringLiteral("ImportaConteggi")
                              << kFixture + QStringLiteral("/conteggi-due-fasi.csv") << Celle{};
    QTest::newRow("giallo e tutto rosso") << QStringLiteral("CalcolaGialloTuttoRosso") << QString()
                                          << Celle{{0, 0, "90"}, {0, 2, "40"}};
    QTest::newRow("verde pedonale")
        << QStringLiteral("CalcolaVerdePedonale") << QString() << Celle{{0, 0, "30"}};
  }

  void riempimentoInUnPasso() {
    QFETCH(QString, azione);
    QFETCH(QString, conteggi);
    QFETCH(Celle, celle);
    const DatiRete prima = banco_->principale->Rete();
    if (!conteggi.isEmpty()) banco_->fixture.dialoghi.RispondiConteggi(conteggi);
    banco_->fixture.dialoghi.RispondiDialogo([&](QDialog& dialogo) {
      if (!celle.isEmpty()) Scrivi(dialogo, celle);
      return Riempi(dialogo);
    });
    Esegui(qPrintable(azione));
    const DatiRete dopo = banco_->principale->Rete();
    QVERIFY(!(dopo == prima));
    QCOMPARE(banco_->principale->Documento().Storia().count(), 1);
    QTest::keyClick(banco_->principale.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(banco_->principale->Rete() == prima);
    QTest::keyClick(banco_->principale.get(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(banco_->principale->Rete() == dopo);
  }

  void assistentiAnnullati_data() {
    QTest::addColumn<QString>("azione");
    QTest::addColumn<Celle>("celle");
    QTest::newRow("giallo e tutto rosso")
        << QStringLiteral("CalcolaGialloTuttoRosso") << Celle{{0, 0, "90"}, {0, 2, "40"}};
    QTest::newRow("verde pedonale")
        << QStringLiteral("CalcolaVerdePedonale") << Celle{{0, 0, "30"}};
  }

  void assistentiAnnullati() {
    QFETCH(QString, azione);
    QFETCH(Celle, celle);
    const DatiRete prima = banco_->principale->Rete();
    banco_->fixture.dialoghi.RispondiDialogo([&](QDialog& dialogo) {
      Scrivi(dialogo, celle);
      return Annulla(dialogo);
    });
    Esegui(qPrintable(azione));
    QVERIFY(banco_->principale->Rete() == prima);
    QCOMPARE(banco_->Casella("Giallo_TXT")->text(), QStringLiteral("4"));
    QCOMPARE(banco_->Casella("VerdeMinimo_TXT")->text(), QStringLiteral("7"));
  }
};

STREVOLA_QTEST_MAIN(ProvaComandiAssistenti)
#include "comandiassistenti_test.moc"
