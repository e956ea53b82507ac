#include "guida/finestraguida.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <set>

#include "analisi/finestraanalisi.h"
#include "file/filerete.h"
#include "fixture.h"
#include "guida/finestrainformazioni.h"
#include "metodo/comando.h"
#include "principale/finestraprincipale.h"
#include "principale/modellotabella.h"
#include "resoconti/controllo.h"
#include "risultati/finestrarisultati.h"

using namespace strevola;

namespace {

// Every anchor of every chapter, as "file#anchor", and every chapter alone.
std::set<QString> Indirizzi(const std::vector<CapitoloGuida>& capitoli) {
  std::set<QString> indirizzi;
  for (const CapitoloGuida& c : capitoli) {
    indirizzi.insert(c.file);
    for (const CapitoloGuida::Sezione& s : c.sezioni)
      indirizzi.insert(c.file + QLatin1Char('#') + s.ancora);
  }
  return indirizzi;
}

const CapitoloGuida* Capitolo(const std::vector<CapitoloGuida>& capitoli, const QString& file) {
  for (const CapitoloGuida& c : capitoli)
    if (c.file == file) return &c;
  return nullptr;
}

// A name has an entry when a heading reads it, or a table row starts with it
// in code type ("| `Fb` | …").
bool HaVoce(const CapitoloGuida& capitolo, const QString& nome) {
  for (const CapitoloGuida::Sezione& s : capitolo.sezioni)
    if (s.titolo == nome || s.titolo.startsWith(nome + QLatin1Char(' '))) return true;
  const QString riga = QStringLiteral("\n| `%1` |").arg(nome);
  return capitolo.testo.contains(riga);
}

// The heading block of the page shown whose text is `titolo`, or an invalid block.
QTextBlock Titolo(const QTextBrowser& testo, const QString& titolo) {
  for (QTextBlock b = testo.document()->begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() > 0 && b.text() == titolo) return b;
  return {};
}

bool Visibile(const QTextBrowser& testo, const QTextBlock& blocco) {
  const QRect riga = testo.cursorRect(QTextCursor(blocco));
  return testo.viewport()->rect().contains(riga);
}

}  // namespace

class ProvaFinestraGuida : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::BancoFinestre> banco_;
  std::unique_ptr<FinestraGuida> guida_;
  std::unique_ptr<AiutoF1> aiuto_;

  QTextBrowser* Testo() const {
    return guida_->findChild<QTextBrowser*>(QStringLiteral("Testo_Guida"));
  }

 private slots:
  void init() {
    banco_ = std::make_unique<prova::BancoFinestre>(prova::Finestre{.risultati = true});
    guida_ = std::make_unique<FinestraGuida>();
    aiuto_ = std::make_unique<AiutoF1>(*guida_);
    qApp->installEventFilter(aiuto_.get());
    QVERIFY(banco_->Mostra());
  }

  void cleanup() {
    qApp->removeEventFilter(aiuto_.get());
    banco_.reset();
    aiuto_.reset();
    guida_.reset();
  }

  // F1 on a field opens the guide at the section that explains it, scrolled
  // so that its heading is in view.
  void f1SulCampo_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("Flusso, manovra 4")
        << "Tabella_Dati" << 3 << int(ColFlusso) << "03-dati.md#flusso"
        << "Flusso";
    QTest::newRow("N parc., manovra 7")
        << "Tabella_Dati" << 6 << int(ColParcheggi) << "03-dati.md#n-parc"
        << "N parc.";
    QTest::newRow("N F.bus, manovra 12")
        << "Tabella_Dati" << 11 << int(ColFermateBus) << "03-dati.md#n-fbus"
        << "N F.bus";
    QTest::newRow("Tipo Area, manovra 1")
        << "Tabella_Dati" << 0 << int(ColTipoArea) << "03-dati.md#tipo-area"
        << "Tipo Area";
    QTest::newRow("Accumulo, manovra 10")
        << "Tabella_Dati" << 9 << int(ColAccumulo) << "03-dati.md#accumulo"
        << "Accumulo";
    QTest::newRow("fase 2, manovra 5")
        << "Tabella_Fasi" << 1 << 5 << "03-dati.md#la-tabella-delle-fasi"
        << "La tabella delle fasi";
    QTest::newRow("Perd.T.") << "Perditempo_TXT" << -1 << -1 << "03-dati.md#perdt"
                             << "Perd.T.";
    QTest::newRow("V Min") << "VerdeMinimo_TXT" << -1 << -1 << "03-dati.md#v-min"
                           << "V Min";
    QTest::newRow("d3") << "d3_TXT" << -1 << -1 << "03-dati.md#d3"
                        << "d3";
    QTest::newRow("combo del braccio est")
        << "corsie_est" << -1 << -1 << "03-dati.md#le-configurazioni-delle-corsie"
        << "Le configurazioni delle corsie";
  }

  void f1SulCampo() {
    QFETCH(QString, controllo);
    QFETCH(int, riga);
    QFETCH(int, colonna);
    QFETCH(QString, indirizzo);
    QFETCH(QString, titolo);
    auto* widget = banco_->principale->findChild<QWidget*>(controllo);
    QVERIFY(widget);
    if (auto* tabella = qobject_cast<QTableWidget*>(widget)) tabella->setCurrentCell(riga, colonna);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F1);

    QVERIFY(guida_->isVisible());
    QCOMPARE(guida_->Indirizzo(), indirizzo);
    const QTextBlock blocco = Titolo(*Testo(), titolo);
    QVERIFY2(blocco.isValid(), qPrintable(titolo));
    QTRY_VERIFY(Visibile(*Testo(), blocco));
    // A search from here starts at the section, not at the top of the chapter.
    QCOMPARE(Testo()->textCursor().block(), blocco);
  }

  // F1 in a cell being edited asks about that cell's column, and F1 in a
  // window with no closer entry opens the window's chapter.
  void f1DuranteLaModifica() {
    banco_->principale->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(banco_->principale));
    auto* tabella = banco_->principale->findChild<QTableWidget*>(QStringLiteral("Tabella_Dati"));
    tabella->setCurrentCell(2, ColLarghezza);
    tabella->editItem(tabella->item(2, ColLarghezza));
    QWidget* editore = QApplication::focusWidget();
    QVERIFY(editore && editore != tabella && tabella->isAncestorOf(editore));
    QTest::keyClick(editore, Qt::Key_F1);
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("03-dati.md#l-corsie"));
    // F1 is the guide's, not a key for the cell editor.
    QVERIFY(tabella->item(2, ColLarghezza)->text().isEmpty());
  }

  void f1NelleAltreFinestre() {
    QVERIFY(banco_->principale->ApriFile(QStringLiteral(STREVOLA_ESEMPI "/piazza-liberta.qrv")));
    banco_->principale->FasaStrevola();
    QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati));
    QTest::keyClick(banco_->risultati->findChild<QWidget*>(QStringLiteral("Risultati_TXT")),
                    Qt::Key_F1);
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("05-risultati.md#il-testo-dei-risultati"));
    QTest::keyClick(banco_->risultati->findChild<QWidget*>(QStringLiteral("areadisegno_IMG")),
                    Qt::Key_F1);
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("05-risultati.md#il-diagramma-delle-fasi"));
    // A label has no section of its own: its window's chapter opens.
    QTest::keyClick(banco_->principale->findChild<QWidget*>(QStringLiteral("FSo_LAB")), Qt::Key_F1);
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("01-primi-passi.md"));
  }

  // F1 on a finding of the data check opens its code's section; the list
  // and the worksheet have theirs.
  void f1SuUnRilievo() {
    DatiRete rete;
    ApriRete(rete, STREVOLA_ESEMPI "/piazza-liberta.qrv");
    rete.tabellaDati[6][ColNumeroCorsie].assign(1, '2');  // 7 leads the shared group 7,8
    banco_->applicazione->Documento().Apri(rete, {});
    banco_->applicazione->Calcola(banco_->risultati);
    banco_->risultati->MostraScheda(FinestraRisultati::Scheda::ControlloDati);
    auto* elenco = banco_->risultati->findChild<QListWidget*>(QStringLiteral("ControlloDati_LST"));
    QVERIFY(elenco);
    const QList<QListWidgetItem*> c04 =
        elenco->findItems(QStringLiteral("C04 gruppo 7,8:"), Qt::MatchStartsWith);
    QCOMPARE(c04.size(), 1);
    elenco->setCurrentItem(c04.front());
    QTest::keyClick(elenco, Qt::Key_F1);
    QCOMPARE(guida_->Indirizzo(),
             QStringLiteral("06-controllo.md#c04-gruppo-condiviso-con-più-di-una-corsia"));
    QTRY_VERIFY(Visibile(
        *Testo(), Titolo(*Testo(), QStringLiteral("C04 Gruppo condiviso con più di una corsia"))));

    banco_->risultati->MostraScheda(FinestraRisultati::Scheda::DettaglioCalcolo);
    QTest::keyClick(banco_->risultati->findChild<QWidget*>(QStringLiteral("DettaglioCalcolo_TAB")),
                    Qt::Key_F1);
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("06-controllo.md#il-dettaglio-del-calcolo"));
  }

  // F1 on a chart or table of the Analisi window opens the section about it.
  void f1NellAnalisi_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("indirizzo");
    QTest::newRow("grafico della domanda") << "Grafico_Domanda"
                                           << "07-analisi.md#domanda-crescente";
    QTest::newRow("grafico del ciclo") << "Grafico_Ciclo"
                                       << "07-analisi.md#ciclo-al-variare-di-xc";
    QTest::newRow("verdi del piano esistente") << "Tabella_Verdi"
                                               << "07-analisi.md#piano-esistente";
    QTest::newRow("alternative") << "Tabella_Alternative"
                                 << "07-analisi.md#alternative-a-confronto";
  }

  void f1NellAnalisi() {
    QFETCH(QString, controllo);
    QFETCH(QString, indirizzo);
    FinestraAnalisi analisi(banco_->fixture.dialoghi);
    analisi.Segui(*banco_->applicazione);
    analisi.show();
    QVERIFY(QTest::qWaitForWindowExposed(&analisi));
    auto* widget = analisi.findChild<QWidget*>(controllo);
    QVERIFY(widget);
    QTest::keyClick(widget, Qt::Key_F1);
    QCOMPARE(guida_->Indirizzo(), indirizzo);
  }

  // Over a modal window the guide opens modal too, so that it can be read
  // and closed; closed, it is an ordinary window again.
  void f1InUnaFinestraModale() {
    FinestraInformazioni informazioni;
    bool guidaModale = false;
    banco_->fixture.guardia.Attendi([&](QWidget* finestra) {
      banco_->fixture.guardia.Attendi([&](QWidget* guida) {
        guidaModale = guida == guida_.get() && guida->isVisible() &&
                      guida->windowModality() == Qt::ApplicationModal &&
                      QApplication::activeModalWidget() == guida;
        guida->close();
        informazioni.reject();
      });
      QTest::keyClick(finestra->findChild<QWidget*>(QStringLiteral("Annulla_BTN")), Qt::Key_F1);
      // Should the guide not open modal, nobody would close the box.
      QTimer::singleShot(5000, &informazioni, &QDialog::reject);
    });
    informazioni.exec();
    QVERIFY(guidaModale);
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("indice.md"));
    QCOMPARE(guida_->windowModality(), Qt::NonModal);
    guida_->Mostra();
    QVERIFY(!guida_->isModal());
  }

  // Every control of the main window that holds a value or runs a command
  // has a section, and every entry of the table leads to one that exists.
  void ogniCampoHaLaSuaSezione() {
    const std::set<QString> indirizzi = Indirizzi(guida_->Capitoli());
    for (const VoceGuida& v : VociGuida()) {
      const QString indirizzo =
          QString::fromUtf8(v.indirizzo.data(), qsizetype(v.indirizzo.size()));
      QVERIFY2(indirizzi.count(indirizzo), qPrintable(indirizzo));
    }
    const QString finestra = IndirizzoGuidaPer(banco_->principale);
    QVERIFY(!finestra.isEmpty());
    QStringList campi;
    for (auto* tabella : banco_->principale->findChildren<QTableWidget*>())
      for (int c = 0; c < tabella->columnCount(); ++c) {
        tabella->setCurrentCell(0, c);
        const QString nome =
            tabella->objectName() + QLatin1Char('/') + tabella->horizontalHeaderItem(c)->text();
        const QString indirizzo = IndirizzoGuidaPer(tabella);
        QVERIFY2(indirizzi.count(indirizzo), qPrintable(nome + QStringLiteral(": ") + indirizzo));
        campi << nome;
      }
    QList<QWidget*> controlli;
    for (auto* casella : banco_->principale->findChildren<QLineEdit*>()) controlli << casella;
    for (auto* combo : banco_->principale->findChildren<QComboBox*>()) controlli << combo;
    for (auto* comando : banco_->principale->findChild<QWidget*>(QStringLiteral("Layout_Pulsanti"))
                             ->findChildren<QWidget*>(QRegularExpression(QStringLiteral("_IMG$"))))
      controlli << comando;
    for (const QWidget* w : controlli) {
      const QString indirizzo = IndirizzoGuidaPer(w);
      QVERIFY2(indirizzo != finestra && indirizzi.count(indirizzo),
               qPrintable(w->objectName() + QStringLiteral(": ") + indirizzo));
      campi << w->objectName();
    }
    // Nine columns, thirteen phase columns, nine boxes, four combos, the commands.
    QVERIFY2(campi.size() >= 9 + 13 + 9 + 4 + 8, qPrintable(campi.join(u' ')));
    // The engine's tables, which the window is built from, all reach a section too.
    for (const DescrizioneColonna& c : ColonneDati) {
      bool trovata = false;
      for (const VoceGuida& v : VociGuida()) trovata = trovata || v.oggetto == c.nome;
      QVERIFY2(trovata, c.nome.data());
    }
    for (const DescrizioneParametro& p : Parametri) {
      bool trovato = false;
      for (const VoceGuida& v : VociGuida()) trovato = trovato || v.oggetto == p.nome;
      QVERIFY2(trovato, p.nome.data());
    }
  }

  // Each field of the network's table: its control shows the table's tooltip,
  // F1 on it opens the table's section, and that section exists.
  void ilCampoSegueLaSuaDescrizione_data() {
    QTest::addColumn<int>("campo");
    for (const DescrizioneCampo& d : CampiRete)
      QTest::newRow(std::string(d.nome).c_str()) << static_cast<int>(d.campo);
  }
  void ilCampoSegueLaSuaDescrizione() {
    QFETCH(int, campo);
    const DescrizioneCampo& d = DescrizioneDi(static_cast<CampoRete>(campo));
    const auto testo = [](std::string_view t) {
      return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    };
    const QString ancora = testo(d.ancora);
    QVERIFY(Indirizzi(guida_->Capitoli()).count(ancora));
    // The extension lines' fields are read and written before the window
    // shows them: until it does, their section alone is checked.
    if (d.file.estensione && !banco_->principale->findChild<QWidget*>(testo(d.nome))) return;
    QString suggerimento, indirizzo;
    if (d.nome.starts_with("col_")) {
      auto* tabella = banco_->principale->findChild<QTableWidget*>(QStringLiteral("Tabella_Dati"));
      QVERIFY(tabella);
      int colonna = -1;
      for (int c = 0; c < tabella->columnCount(); ++c)
        if (tabella->model()->headerData(c, Qt::Horizontal, Qt::UserRole).toString() ==
            testo(d.nome))
          colonna = c;
      QVERIFY(colonna >= 0);
      suggerimento = tabella->horizontalHeaderItem(colonna)->toolTip();
      tabella->setCurrentCell(0, colonna);
      indirizzo = IndirizzoGuidaPer(tabella);
    } else {
      auto* controllo = banco_->principale->findChild<QWidget*>(testo(d.nome));
      QVERIFY(controllo);
      suggerimento = controllo->toolTip();
      indirizzo = IndirizzoGuidaPer(controllo);
    }
    QCOMPARE(suggerimento, testo(d.suggerimento));
    QCOMPARE(indirizzo, ancora);
  }

  // Every link between sections leads to a chapter and a heading that exist,
  // and every picture is compiled in.
  void collegamentiEImmagini() {
    const std::vector<CapitoloGuida>& capitoli = guida_->Capitoli();
    QVERIFY(capitoli.size() >= 10);
    QCOMPARE(capitoli.front().file, QStringLiteral("indice.md"));
    const std::set<QString> indirizzi = Indirizzi(capitoli);
    int collegamenti = 0, immagini = 0;
    for (const CapitoloGuida& c : capitoli) {
      QTextDocument documento;
      documento.setMarkdown(c.testo);
      for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        for (auto parte = b.begin(); !parte.atEnd(); ++parte) {
          const QTextCharFormat formato = parte.fragment().charFormat();
          if (formato.isImageFormat()) {
            const QString nome = formato.toImageFormat().name();
            QVERIFY2(QFile::exists(QStringLiteral(":/guida/") + nome),
                     qPrintable(c.file + ": " + nome));
            ++immagini;
          }
          if (!formato.isAnchor() || formato.anchorHref().isEmpty()) continue;
          const QUrl url(formato.anchorHref());
          if (url.scheme().startsWith(QLatin1String("http"))) continue;
          const QString file = url.path().isEmpty() ? c.file : url.path();
          const QString ancora = url.fragment(QUrl::FullyDecoded);
          const QString indirizzo = ancora.isEmpty() ? file : file + QLatin1Char('#') + ancora;
          QVERIFY2(indirizzi.count(indirizzo), qPrintable(c.file + ": " + formato.anchorHref()));
          ++collegamenti;
        }
    }
    QVERIFY(collegamenti > 100);
    QVERIFY(immagini >= 4);
  }

  // A link, the table of contents and the history all move the page.
  void navigazione() {
    guida_->Mostra();
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("indice.md"));
    emit Testo()->anchorClicked(QUrl(QStringLiteral("04-metodo.md#fu-utilizzo-delle-corsie")));
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("04-metodo.md#fu-utilizzo-delle-corsie"));
    QTRY_VERIFY(Visibile(*Testo(), Titolo(*Testo(), QStringLiteral("Fu, utilizzo delle corsie"))));
    // A link within the chapter, with an accented anchor as Markdown writes it.
    emit Testo()->anchorClicked(QUrl(QStringLiteral("#capacit%C3%A0-e-grado-di-saturazione")));
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("04-metodo.md#capacità-e-grado-di-saturazione"));

    auto* indice = guida_->findChild<QTreeWidget*>(QStringLiteral("Indice_Guida"));
    QTreeWidgetItem* cli = nullptr;
    for (int i = 0; i < indice->topLevelItemCount(); ++i)
      if (indice->topLevelItem(i)->text(0) == QLatin1String("strevola-cli"))
        cli = indice->topLevelItem(i);
    QVERIFY(cli && cli->childCount() > 3);
    emit indice->itemClicked(cli->child(1), 0);
    QVERIFY(guida_->Indirizzo().startsWith(QLatin1String("11-strevola-cli.md#")));
    QCOMPARE(indice->currentItem(), cli->child(1));

    guida_->Indietro();
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("04-metodo.md#capacità-e-grado-di-saturazione"));
    guida_->Indietro();
    guida_->Indietro();
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("indice.md"));
    guida_->Indietro();
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("indice.md"));
    guida_->Avanti();
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("04-metodo.md#fu-utilizzo-delle-corsie"));
  }

  // The search goes on from the cursor, then through the following chapters.
  void ricerca() {
    guida_->Mostra(QStringLiteral("03-dati.md#flusso"));
    QVERIFY(guida_->TrovaSuccessivo(QStringLiteral("parallel")));
    QCOMPARE(guida_->Indirizzo(), QStringLiteral("11-strevola-cli.md"));
    QCOMPARE(Testo()->textCursor().selectedText().toLower(), QStringLiteral("parallel"));
    const int prima = Testo()->textCursor().position();
    QVERIFY(guida_->TrovaSuccessivo(QStringLiteral("parallel")));
    QVERIFY(Testo()->textCursor().position() > prima);
    auto* esito = guida_->findChild<QLabel*>(QStringLiteral("Esito_Guida"));
    QVERIFY(!guida_->TrovaSuccessivo(QStringLiteral("zqxjw")));
    QVERIFY(esito->text().contains(QLatin1String("Nessun risultato")));

    // Typed in the box and confirmed with Enter, as a user does.
    auto* cerca = guida_->findChild<QLineEdit*>(QStringLiteral("Cerca_Guida"));
    cerca->setText(QStringLiteral("Ritardo.Medio"));
    QTest::keyClick(cerca, Qt::Key_Return);
    QCOMPARE(Testo()->textCursor().selectedText(), QStringLiteral("Ritardo.Medio"));
  }

  void comandoGuida() {
    QSignalSpy richieste(banco_->principale, &FinestraPrincipale::GuidaRichiesta);
    prova::Clicca(banco_->principale->findChild<QWidget*>(QStringLiteral("Guida_IMG")));
    QCOMPARE(richieste.count(), 1);
  }

  // Every data-check code has its section, "C04 …": the twelve the check
  // has, and any other that a network of the fixtures raises.
  void codiciDelControllo() {
    QStringList codici;
    for (int codice = 1; codice <= 12; ++codice)
      codici << QStringLiteral("C%1").arg(codice, 2, 10, QLatin1Char('0'));
    const QDir fixtures(QStringLiteral(STREVOLA_FIXTURES));
    const QStringList reti = fixtures.entryList({QStringLiteral("*.qrv")}, QDir::Files);
    QVERIFY(!reti.isEmpty());
    for (const QString& nome : reti) {
      DatiRete rete;
      try {
        ApriRete(rete, QFile::encodeName(fixtures.filePath(nome)).toStdString());
      } catch (const std::exception&) {
        continue;  // the fixtures hold damaged files on purpose
      }
      for (const Rilievo& r : ControlloDati(rete)) codici << QString::fromStdString(r.codice);
    }
    codici.removeDuplicates();
    const CapitoloGuida* controllo =
        Capitolo(guida_->Capitoli(), QStringLiteral("06-controllo.md"));
    QVERIFY(controllo);
    for (const QString& codice : codici) QVERIFY2(HaVoce(*controllo, codice), qPrintable(codice));
  }

  // Every column and line name of the results text has an entry. The names
  // are read from a real run's text, so a new column fails here until it is
  // written up.
  void colonneDeiRisultati() {
    DatiRete rete;
    ApriRete(rete, STREVOLA_ESEMPI "/piazza-liberta.qrv");
    const EsitoComando esito = FasaStrevola(rete);
    QVERIFY(esito.Completo());
    QStringList nomi;
    for (const std::string& riga : esito.testo) {
      const QStringList campi = QString::fromStdString(riga).split(QLatin1Char('\t'));
      const QString& primo = campi.front();
      if (primo.isEmpty() || !primo.front().isLetter()) continue;
      if (primo == QLatin1String("Manovre") || primo == QLatin1String("Fasi"))
        nomi << campi;
      else
        nomi << primo;
    }
    nomi.removeDuplicates();
    QVERIFY2(nomi.size() >= 37, qPrintable(nomi.join(u' ')));
    const CapitoloGuida* risultati =
        Capitolo(guida_->Capitoli(), QStringLiteral("05-risultati.md"));
    QVERIFY(risultati);
    for (const QString& nome : nomi) QVERIFY2(HaVoce(*risultati, nome), qPrintable(nome));
  }

  // Every option that strevola-cli --help lists has its section, "### --opzione".
  void opzioniDellaCli() {
    QProcess cli;
    cli.start(QStringLiteral(STREVOLA_CLI), {QStringLiteral("--help")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QString aiuto = QString::fromUtf8(cli.readAllStandardOutput());
    QStringList opzioni;
    const QRegularExpression opzione(QStringLiteral("(?<![\\w-])--[a-z][a-z0-9-]*"));
    for (auto m = opzione.globalMatch(aiuto); m.hasNext();) opzioni << m.next().captured();
    opzioni.removeDuplicates();
    QVERIFY2(opzioni.size() >= 4, qPrintable(aiuto));
    const CapitoloGuida* capitolo =
        Capitolo(guida_->Capitoli(), QStringLiteral("11-strevola-cli.md"));
    QVERIFY(capitolo);
    for (const QString& o : opzioni) QVERIFY2(HaVoce(*capitolo, o), qPrintable(o));
  }
};

STREVOLA_QTEST_MAIN(ProvaFinestraGuida)
#include "finestraguida_test.moc"
