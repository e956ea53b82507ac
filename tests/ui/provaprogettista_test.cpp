// The main window as a signal designer uses it: moving through and pasting
// into the data table, its menu, the phases' minimum greens, the method's
// names, a window made larger and the lanes drawn on the picture.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "fixture.h"
#include "modello/datirete.h"
#include "principale/finestraprincipale.h"
#include "principale/griglia.h"

using namespace strevola;

class ProvaProgettista : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::BancoFinestre> banco_;

  QMenu* MenuDati() {
    auto* tabella = banco_->Dati();
    const QPoint punto = tabella->viewport()->rect().center();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, punto,
                             tabella->viewport()->mapToGlobal(punto));
    QApplication::sendEvent(tabella->viewport(), &evento);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  QWidget* Linea(const QString& nome) { return banco_->Trova<QWidget>(nome); }

 private slots:
  void init() {
    banco_ = std::make_unique<prova::BancoFinestre>(prova::Finestre{.risultati = true});
    QVERIFY(banco_->Mostra());
  }
  void cleanup() { banco_.reset(); }

  // Tab past a row's last cell commits it and selects the next row's first
  // cell without opening it: Ctrl+V there then pastes a block.
  void tabSpostaSenzaAprire() {
    GrigliaTesti* dati = banco_->Dati();
    dati->setFocus();
    dati->setCurrentCell(0, dati->columnCount() - 1);
    QTest::keyClick(dati, Qt::Key_5);
    QVERIFY(dati->InModifica());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(dati->Testo(0, dati->columnCount() - 1), QStringLiteral("5"));
    QCOMPARE(dati->currentRow(), 1);
    QCOMPARE(dati->currentColumn(), 1);
    QVERIFY(!dati->InModifica());
  }

  // A block pasted into a cell being edited fills the grid from that cell;
  // one text stays the editor's, as typing would.
  void incollaInUnaCellaInModifica_data() {
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QStringList>("attese");  // cells (1,1), (1,2), (2,1), (2,2)
    QTest::addColumn<bool>("inModifica");
    QTest::newRow("block") << QStringLiteral("11\t12\n21\t22\n")
                           << QStringList{"11", "12", "21", "22"} << false;
    QTest::newRow("one row") << QStringLiteral("11\t12")
                             << QStringList{"11", "12", "", ""} << false;
    QTest::newRow("one text") << QStringLiteral("7") << QStringList{"", "", "", ""} << true;
  }
  void incollaInUnaCellaInModifica() {
    QFETCH(QString, appunti);
    QFETCH(QStringList, attese);
    QFETCH(bool, inModifica);
    GrigliaTesti* dati = banco_->Dati();
    for (int r = 1; r <= 2; ++r)
      for (int c = 1; c <= 2; ++c) dati->item(r, c)->setText(QString());
    dati->setFocus();
    dati->setCurrentCell(1, 1);
    dati->editItem(dati->item(1, 1));
    QVERIFY(dati->InModifica());
    QApplication::clipboard()->setText(appunti);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dati->InModifica(), inModifica);
    if (inModifica) {
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      QCOMPARE(editor->text(), QStringLiteral("7"));
      QTest::keyClick(editor, Qt::Key_Escape);
    }
    QCOMPARE((QStringList{dati->Testo(1, 1), dati->Testo(1, 2), dati->Testo(2, 1),
                          dati->Testo(2, 2)}),
             attese);
  }

  // The data table's menu opens with a spreadsheet's editing commands.
  void menuDelleCelle() {
    GrigliaTesti* dati = banco_->Dati();
    dati->item(0, 1)->setText(QStringLiteral("321"));
    dati->setCurrentCell(0, 1);
    QMenu* menu = MenuDati();
    QVERIFY(menu);
    const QList<QAction*> voci = menu->actions();
    QCOMPARE((QStringList{voci[0]->text(), voci[1]->text(), voci[2]->text()}),
             (QStringList{"Copia", "Incolla", "Annulla"}));
    QVERIFY(voci[3]->isSeparator());
    voci[0]->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("321"));
    menu->close();
    dati->setCurrentCell(0, 2);
    MenuDati()->actions()[1]->trigger();
    QCOMPARE(dati->Testo(0, 2), QStringLiteral("321"));
    QMenu* ultimo = MenuDati();
    QVERIFY(ultimo->actions()[2]->isEnabled());
    ultimo->actions()[2]->trigger();
    QCOMPARE(dati->Testo(0, 2), QString());
    QCOMPARE(dati->Testo(0, 1), QStringLiteral("321"));
  }

  // The method box shows the names the guide uses.
  void nomiDeiMetodi() {
    QComboBox* metodo = banco_->Combo("Metodo_CMB");
    QCOMPARE(metodo->count(), 2);
    QCOMPARE(metodo->itemText(0), QStringLiteral("Strevola"));
    QCOMPARE(metodo->itemText(1), QStringLiteral("HCM 2000 cap. 16"));
  }

  // From four phases to three: the fourth box is not read, and says so.
  void verdeMinimoDiUnaFaseCheNonCe() {
    banco_->Combo("Metodo_CMB")->setCurrentIndex(1);
    GrigliaTesti* fasi = banco_->Fasi();
    for (int k = 0; k < 4; ++k) fasi->item(k, k + 1)->setText(QStringLiteral("X"));
    QLineEdit* quarta = banco_->Casella("VerdeMinimoFase4_TXT");
    QVERIFY(quarta->isEnabled());
    quarta->setText(QStringLiteral("20"));
    fasi->item(3, 4)->setText(QString());
    QVERIFY(!quarta->isEnabled());
    QVERIFY2(quarta->toolTip().contains(QStringLiteral("non è nel piano")),
             qPrintable(quarta->toolTip()));
    QVERIFY(quarta->toolTip().contains(QStringLiteral("20")));
    QVERIFY(banco_->Casella("VerdeMinimoFase3_TXT")->isEnabled());
    banco_->Combo("Metodo_CMB")->setCurrentIndex(0);
    QVERIFY(!banco_->Casella("VerdeMinimoFase1_TXT")->isEnabled());
  }

  // Made larger, the window gives the room to the data table and the picture.
  void laFinestraSiAllarga() {
    FinestraPrincipale& finestra = *banco_->principale;
    GrigliaTesti* dati = banco_->Dati();
    auto* immagine = banco_->Trova<QWidget>(QStringLiteral("intersezione_IMG"));
    const QRect datiPrima = dati->geometry();
    const QRect immaginePrima = immagine->geometry();
    const QRect lineaPrima = Linea(QStringLiteral("ovest_1_LIN"))->geometry();
    finestra.resize(1600, 960);
    QTRY_COMPARE(finestra.size(), QSize(1600, 960));
    QTRY_VERIFY(dati->width() > datiPrima.width() + 200);
    QVERIFY(dati->height() > datiPrima.height() + 200);
    QVERIFY(immagine->width() > immaginePrima.width() + 200);
    QCOMPARE(immagine->width(), immagine->height());
    QVERIFY(!immagine->geometry().intersects(dati->geometry()));
    QVERIFY(dati->geometry().right() < finestra.width());
    // The picture's lines and boxes follow the picture.
    const double k = static_cast<double>(immagine->width()) / immaginePrima.width();
    QCOMPARE(Linea(QStringLiteral("ovest_1_LIN"))->y(), qRound(lineaPrima.y() * k));
    int colonne = 0;
    for (int c = 0; c < dati->columnCount(); ++c) colonne += dati->columnWidth(c);
    QVERIFY(colonne > dati->width() - 30 && colonne <= dati->width());
    auto* fasi = banco_->Fasi();
    QVERIFY(fasi->geometry().top() > dati->geometry().bottom());
    for (QWidget* w : {static_cast<QWidget*>(fasi), static_cast<QWidget*>(banco_->Casella("Xc_TXT"))})
      QVERIFY2(finestra.rect().contains(w->geometry()), qPrintable(w->objectName()));
    finestra.resize(994, 575);
    QTRY_COMPARE(dati->geometry(), datiPrima);
    QCOMPARE(immagine->geometry(), immaginePrima);
  }

  // The picture draws the lanes "N corsie" gives each lane group.
  void corsieDisegnate_data() {
    QTest::addColumn<int>("configurazione");  // index in the west combo
    QTest::addColumn<int>("manovra");         // the lead whose "N corsie" is set
    QTest::addColumn<QString>("corsie");
    QTest::addColumn<int>("lineeInterne");
    QTest::newRow("left bay and two through-right lanes") << 2 << 2 << "2" << 1;
    QTest::newRow("one lane each") << 0 << 2 << "1" << 0;
    QTest::newRow("one shared lane of three") << 3 << 1 << "3" << 2;
    QTest::newRow("not a number is one lane") << 2 << 2 << "due" << 0;
  }
  void corsieDisegnate() {
    QFETCH(int, configurazione);
    QFETCH(int, manovra);
    QFETCH(QString, corsie);
    QFETCH(int, lineeInterne);
    banco_->Combo("corsie_ovest")->setCurrentIndex(configurazione);
    banco_->Dati()->item(manovra - 1, ColNumeroCorsie)->setText(corsie);
    int visibili = 0;
    for (int k = 1; k <= 4; ++k)
      if (QWidget* l = Linea(QStringLiteral("ovest_corsia_%1_LIN").arg(k)); l && l->isVisible())
        ++visibili;
    QCOMPARE(visibili, lineeInterne);
  }
};

STREVOLA_QTEST_MAIN(ProvaProgettista)
#include "provaprogettista_test.moc"
