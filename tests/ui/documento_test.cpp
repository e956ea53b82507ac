// The network and its file: the question before unsaved work is left, the
// caption, Ctrl+S and the save dialog's folder, what is remembered between
// sessions.
#include <malloc.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QUrl>
#include <QWindow>

#include "applicazione/impostazioni.h"
#include "fixture.h"

using namespace strevola;
using prova::BancoFinestre;
using prova::ReteCompleta;

namespace {

const QString Titolo = QStringLiteral("Ardenvix Strevola - ing. Tolmarin");

enum class Azione { Chiudi, Nuova, Apri, Trascina };

}  // namespace

Q_DECLARE_METATYPE(Azione)
Q_DECLARE_METATYPE(RispostaModifiche)

class ProvaDocumento : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoFinestre> banco_;
  prova::DialoghiCopione& Dialoghi() { return banco_->fixture.dialoghi; }

  // Does what a row names; `altra` is the network an open or a drop reads.
  void Esegui(Azione azione, const QString& altra) {
    FinestraPrincipale& p = *banco_->principale;
    switch (azione) {
      case Azione::Chiudi:
        p.close();
        break;
      case Azione::Nuova:
        banco_->Comando("NuovaRete_IMG");
        break;
      case Azione::Apri:
        banco_->Comando("ApriRete_IMG");
        break;
      case Azione::Trascina: {
        QMimeData dati;
        dati.setUrls({QUrl::fromLocalFile(altra)});
        QDragEnterEvent entra(QPoint(200, 200), Qt::CopyAction, &dati, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&p, &entra);
        QDropEvent lascia(QPointF(200, 200), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&p, &lascia);
        QCoreApplication::processEvents();
        break;
      }
    }
  }

  // Whether the action happened: the window closed, the network emptied,
  // the other network read.
  bool Eseguita(Azione azione) const {
    const FinestraPrincipale& p = *banco_->principale;
    switch (azione) {
      case Azione::Chiudi:
        return !p.isVisible();
      case Azione::Nuova:
        return p.Rete().tabellaDati[0][ColFlusso].empty();
      case Azione::Apri:
      case Azione::Trascina:
        return p.Rete().nomeRete == "Altra";
    }
    return false;
  }

 private slots:
  void init() {
    QSettings().clear();
    banco_ = std::make_unique<BancoFinestre>(prova::Finestre{.risultati = true, .esempi = true});
    QVERIFY(banco_->cartella.isValid());
    QVERIFY(banco_->Mostra());
  }

  void cleanup() { banco_.reset(); }

  // Each way of leaving a changed network, with each answer: "Salva" writes
  // the network to its file and goes on, "Non salvare" goes on and leaves
  // the file, "Annulla" stays with the network as it is.
  void domandaPrimaDiLasciare_data() {
    QTest::addColumn<Azione>("azione");
    QTest::addColumn<RispostaModifiche>("risposta");
    const std::pair<const char*, Azione> azioni[] = {{"close", Azione::Chiudi},
                                                     {"new", Azione::Nuova},
                                                     {"open", Azione::Apri},
                                                     {"drop", Azione::Trascina}};
    const std::pair<const char*, RispostaModifiche> risposte[] = {
        {"save", RispostaModifiche::Salva},
        {"don't save", RispostaModifiche::NonSalvare},
        {"cancel", RispostaModifiche::Annulla}};
    for (const auto& [nomeAzione, azione] : azioni)
      for (const auto& [nomeRisposta, risposta] : risposte)
        QTest::addRow("%s, %s", nomeAzione, nomeRisposta) << azione << risposta;
  }

  void domandaPrimaDiLasciare() {
    QFETCH(Azione, azione);
    QFETCH(RispostaModifiche, risposta);
    const QString percorso = banco_->File("incrocio.qrv", ReteCompleta());
    DatiRete altra = ReteCompleta();
    altra.nomeRete = "Altra";
    const QString percorsoAltra = banco_->File("altra.qrv", altra);
    banco_->Apri(percorso);
    banco_->Dati()->item(0, ColFlusso)->setText(QStringLiteral("640"));
    const DatiRete modificata = banco_->principale->Rete();

    Dialoghi().RispondiModifiche(risposta);
    if (azione == Azione::Apri && risposta != RispostaModifiche::Annulla)
      Dialoghi().RispondiApri(percorsoAltra);
    Esegui(azione, percorsoAltra);

    QCOMPARE(Dialoghi().domande,
             QStringList{QStringLiteral("Salvare le modifiche a incrocio.qrv?")});
    const bool salvata = risposta == RispostaModifiche::Salva;
    QVERIFY(BancoFinestre::Contenuto(percorso) == (salvata ? modificata : ReteCompleta()));
    QCOMPARE(Eseguita(azione), risposta != RispostaModifiche::Annulla);
    if (risposta == RispostaModifiche::Annulla) {
      QVERIFY(banco_->principale->Rete() == modificata);
      QVERIFY(banco_->principale->isWindowModified());
    }
  }

  // A network that was never saved asks for a file name on "Salva"; when
  // that dialog is cancelled, nothing is left.
  void salvaSenzaFile_data() {
    QTest::addColumn<bool>("nomeScelto");
    QTest::newRow("name chosen: closes") << true;
    QTest::newRow("dialog cancelled: stays") << false;
  }

  void salvaSenzaFile() {
    banco_->principale->ModificaRete(QStringLiteral("prova"),
                                     [](DatiRete& r) { r = ReteCompleta(); });
    const QString percorso = banco_->Percorso("nuova.qrv");
    Dialoghi().RispondiModifiche(RispostaModifiche::Salva);
    QFETCH(bool, nomeScelto);
    Dialoghi().RispondiSalva(nomeScelto ? percorso : QString());
    banco_->principale->close();
    QCOMPARE(Dialoghi().domande, QStringList{QStringLiteral("Salvare le modifiche a Strevola?")});
    QCOMPARE(banco_->principale->isVisible(), !nomeScelto);
    QCOMPARE(QFile::exists(percorso), nomeScelto);
  }

  // Nothing to ask when the network is what its file holds, also after
  // changes that were taken back.
  void nessunaDomandaSenzaModifiche_data() {
    QTest::addColumn<Azione>("azione");
    QTest::addColumn<bool>("modificaEAnnulla");
    for (bool annulla : {false, true})
      for (const auto& [nome, azione] :
           {std::pair{"close", Azione::Chiudi}, std::pair{"new", Azione::Nuova},
            std::pair{"open", Azione::Apri}, std::pair{"drop", Azione::Trascina}})
        QTest::addRow("%s%s", nome, annulla ? ", after a change undone" : "") << azione << annulla;
  }

  void nessunaDomandaSenzaModifiche() {
    QFETCH(Azione, azione);
    QFETCH(bool, modificaEAnnulla);
    banco_->Apri(banco_->File("incrocio.qrv", ReteCompleta()));
    if (modificaEAnnulla) {
      banco_->Casella("Giallo_TXT")->setText(QStringLiteral("5"));
      QVERIFY(banco_->principale->isWindowModified());
      banco_->principale->Annulla();
    }
    DatiRete altra = ReteCompleta();
    altra.nomeRete = "Altra";
    const QString percorsoAltra = banco_->File("altra.qrv", altra);
    if (azione == Azione::Apri) Dialoghi().RispondiApri(percorsoAltra);
    Esegui(azione, percorsoAltra);
    QCOMPARE(Dialoghi().domande, QStringList());
    QVERIFY(Eseguita(azione));
  }

  void titolo() {
    FinestraPrincipale& p = *banco_->principale;
    QCOMPARE(p.windowTitle(), Titolo);
    banco_->Casella("Xc_TXT")->setText(QStringLiteral("0.9"));
    // Never saved: the caption stays as it is, with no mark.
    QCOMPARE(p.windowTitle(), Titolo);
    QCOMPARE(p.windowHandle()->title(), Titolo);

    p.ModificaRete(QStringLiteral("prova"), [](DatiRete& r) { r = ReteCompleta(); });
    Dialoghi().RispondiSalva(banco_->Percorso("piazza.qrv"));
    banco_->Comando("SalvaRete_IMG");
    QCOMPARE(p.windowTitle(), QStringLiteral("piazza.qrv[*] - ") + Titolo);
    QVERIFY(!p.isWindowModified());
    QCOMPARE(p.windowHandle()->title(), QStringLiteral("piazza.qrv - ") + Titolo);

    banco_->Casella("Xc_TXT")->setText(QStringLiteral("0.95"));
    QVERIFY(p.isWindowModified());
    QCOMPARE(p.windowHandle()->title(), QStringLiteral("piazza.qrv* - ") + Titolo);
    p.Annulla();
    QVERIFY(!p.isWindowModified());

    // "Nuova rete" leaves the file behind; undoing it brings the file back.
    banco_->Casella("Xc_TXT")->setText(QStringLiteral("0.95"));
    Dialoghi().RispondiModifiche(RispostaModifiche::NonSalvare);
    banco_->Comando("NuovaRete_IMG");
    QCOMPARE(p.windowTitle(), Titolo);
    p.Annulla();
    QCOMPARE(p.windowTitle(), QStringLiteral("piazza.qrv[*] - ") + Titolo);
    QVERIFY(p.isWindowModified());
    QCOMPARE(p.Rete().xc, std::string("0.95"));
  }

  // Ctrl+S writes to the network's file without a dialog; the button (and
  // Ctrl+Shift+S) opens the dialog on that file, and the first Ctrl+S of a
  // network without one opens it in the last folder used.
  void salvaNelFileAttuale() {
    FinestraPrincipale& p = *banco_->principale;
    p.ModificaRete(QStringLiteral("prova"), [](DatiRete& r) { r = ReteCompleta(); });
    p.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    const QString percorso = banco_->Percorso("rete.qrv");
    Dialoghi().RispondiSalva(percorso);
    QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Dialoghi().proposte, QStringList{QString()});

    banco_->Casella("FSo_TXT")->setText(QStringLiteral("1800"));
    QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Dialoghi().proposte.size(), 1);
    QCOMPARE(BancoFinestre::Contenuto(percorso).fso, std::string("1800"));
    QVERIFY(!p.isWindowModified());

    const QString copia = banco_->Percorso("copia.qrv");
    Dialoghi().RispondiSalva(copia);
    QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Dialoghi().RispondiSalva(QString());
    banco_->Comando("SalvaRete_IMG");
    QCOMPARE(Dialoghi().proposte, (QStringList{QString(), percorso, copia}));
    QVERIFY(p.windowTitle().startsWith(QStringLiteral("copia.qrv[*]")));

    // A new network has no file: the open dialog starts in the folder last used.
    banco_->Comando("NuovaRete_IMG");
    Dialoghi().RispondiApri(QString());
    Dialoghi().AttendiMessaggio();
    banco_->Comando("ApriRete_IMG");
    QCOMPARE(Dialoghi().cartelle, QStringList{banco_->cartella.path()});
  }

  // A name longer than a box's default 32,767 characters opens unchanged
  // (no "*"), and Ctrl+S writes it whole.
  void nomeLunghissimoIntero() {
    FinestraPrincipale& p = *banco_->principale;
    DatiRete rete = ReteCompleta();
    rete.nomeRete = std::string(100'000, 'N');
    const QString percorso = banco_->File("lunga.qrv", rete);
    banco_->Apri(percorso);
    QVERIFY(!p.isWindowModified());
    QCOMPARE(p.Rete().nomeRete.size(), size_t{100'000});
    banco_->Casella("FSo_TXT")->setText(QStringLiteral("1800"));
    p.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(BancoFinestre::Contenuto(percorso).nomeRete, rete.nomeRete);
  }

  // The history shares what its steps did not change: sixty edits of a
  // network with a long name and a hundred thousand unknown lines hold a
  // few copies of the file at most, not two per step.
  void storiaCondivideCioCheNonCambia() {
    FinestraPrincipale& p = *banco_->principale;
    DatiRete rete = ReteCompleta();
    rete.nomeRete = std::string(300'000, 'N');
    for (int i = 0; i < 100'000; ++i) rete.estensioniSconosciute.push_back("Nota\t" + std::to_string(i));
    const QString percorso = banco_->File("righe.qrv", rete);
    const qint64 dimensione = QFileInfo(percorso).size();
    banco_->Apri(percorso);
    const size_t prima = mallinfo2().uordblks;
    for (int i = 0; i < 60; ++i)
      p.ModificaRete(QStringLiteral("prova"), [i](DatiRete& r) {
        r.tabellaDati[0][ColFlusso] = std::to_string(100 + i);
      });
    const size_t dopo = mallinfo2().uordblks;
    QVERIFY2(dopo < prima + 2 * static_cast<size_t>(dimensione),
             qPrintable(QString::number(static_cast<double>(dopo - prima) / 1e6) + " MB"));
    for (int i = 0; i < 60; ++i) p.Documento().Storia().undo();
    QVERIFY(p.Rete() == BancoFinestre::Contenuto(percorso));
  }

  // A pipe would hold the window in open() until a reader came, and then
  // become the network's file: only a regular file takes a network.
  void salvaSuUnaPipeRifiutato() {
    FinestraPrincipale& p = *banco_->principale;
    p.ModificaRete(QStringLiteral("prova"), [](DatiRete& r) { r = ReteCompleta(); });
    const QString pipe = banco_->Percorso("pipe.qrv");
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Dialoghi().RispondiSalva(pipe);
    Dialoghi().AttendiErrore();
    banco_->Comando("SalvaRete_IMG");
    QCOMPARE(Dialoghi().errori, QStringList{QStringLiteral("Impossibile scrivere \"") + pipe +
                                            QStringLiteral("\": esiste e non è un file normale")});
    QCOMPARE(p.windowTitle(), Titolo);
    QVERIFY(QFileInfo(pipe).isFile() == false);
  }

  // The recent networks, latest first, on a right click of "Apri rete";
  // one of them opens like any other file.
  void retiRecenti() {
    DatiRete prima = ReteCompleta(), seconda = ReteCompleta();
    prima.nomeRete = "Prima";
    seconda.nomeRete = "Seconda";
    banco_->Apri(banco_->File("prima.qrv", prima));
    banco_->Apri(banco_->File("seconda.qrv", seconda));
    auto* apri = banco_->Trova(QStringLiteral("ApriRete_IMG"));
    QContextMenuEvent destro(QContextMenuEvent::Mouse, apri->rect().center(),
                             apri->mapToGlobal(apri->rect().center()));
    QApplication::sendEvent(apri, &destro);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("MenuRetiRecenti"));
    QStringList voci;
    for (QAction* a : menu->actions()) voci << a->text();
    QCOMPARE(voci, (QStringList{"&1 seconda.qrv", "&2 prima.qrv"}));
    menu->actions()[1]->trigger();
    menu->close();
    QCOMPARE(banco_->principale->Rete().nomeRete, std::string("Prima"));
    QCOMPARE(impostazioni::RetiRecenti().first(),
             QFileInfo(banco_->Percorso("prima.qrv")).absoluteFilePath());
  }

  // A window's place outlives the program.
  void posizioneRicordata() {
    FinestraPrincipale& p = *banco_->principale;
    p.setGeometry(QRect(120, 90, 1010, 620));
    impostazioni::RicordaPosizioni({{&p, QStringLiteral("principale")}});
    QWidget altra, mai;
    altra.resize(300, 200);
    mai.resize(300, 200);
    impostazioni::RipristinaPosizioni(
        {{&altra, QStringLiteral("principale")}, {&mai, QStringLiteral("mai vista")}});
    QCOMPARE(altra.size(), QSize(1010, 620));
    QCOMPARE(mai.size(), QSize(300, 200));
  }
};

STREVOLA_QTEST_MAIN(ProvaDocumento)
#include "documento_test.moc"
