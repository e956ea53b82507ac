#include "interverdi/finestramatrice.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

#include "applicazione/documentorete.h"
#include "modello/datirete.h"
#include "reteprova.h"

using namespace strevola;

class ProvaFinestraMatrice : public QObject {
  Q_OBJECT

  // West and east in phase 1, south and north in phase 2, a crosswalk on
  // the west arm in phase 2.
  static DatiRete Rete() {
    DatiRete r = prova::ReteNeutra();
    r.RiempiColonna(ColFlusso, "100");
    prova::Marca(r, 1, {1, 2, 3, 4, 5, 6});
    prova::Marca(r, 2, {7, 8, 9, 10, 11, 12});
    r.interverdi.pedoni[0].lunghezza = "14";
    r.interverdi.fasiPedoni[1][0] = "X";
    r.interverdi.attiva = true;
    return r;
  }

  static int Riga(const QTableWidget& t, const QString& nome) {
    for (int i = 0; i < t.rowCount(); ++i)
      if (t.verticalHeaderItem(i)->text() == nome) return i;
    return -1;
  }

 private slots:
  // Twelve lane groups and one crosswalk; a pair not allowed together is
  // red, an allowed one yellow, no conflict empty.
  void matrice() {
    DocumentoRete documento;
    documento.Apri(Rete(), QString());
    FinestraMatrice finestra(documento);
    auto* t = finestra.findChild<QTableWidget*>(QStringLiteral("Matrice_TAB"));
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 13);
    QCOMPARE(t->columnCount(), 13);
    const int due = Riga(*t, QStringLiteral("2")), otto = Riga(*t, QStringLiteral("8"));
    const int uno = Riga(*t, QStringLiteral("1")), cinque = Riga(*t, QStringLiteral("5"));
    const int quattro = Riga(*t, QStringLiteral("4"));
    QVERIFY(t->item(due, otto));
    QCOMPARE(t->item(due, otto)->background().color(), QColor(0xF4, 0xB6, 0xB6));
    QCOMPARE(t->item(uno, cinque)->background().color(), QColor(0xFF, 0xEB, 0xA8));
    QVERIFY(!t->item(uno, quattro));
    QVERIFY(t->item(due, otto)->toolTip().contains(QStringLiteral("sgombero")));
    QCOMPARE(t->item(due, otto)->text(),
             QString::number(finestra.Matrice().Coppia(due, otto)->interverde));
  }

  // A distance typed in the pairs table is one step: the value gets its
  // mark, the file keeps it, Ctrl+Z takes it back.
  void forzaturaEAnnulla() {
    DocumentoRete documento;
    documento.Apri(Rete(), QString());
    FinestraMatrice finestra(documento);
    auto* coppie = finestra.findChild<QTableWidget*>(QStringLiteral("Coppie_TAB"));
    int r = -1;
    for (int i = 0; i < coppie->rowCount() && r < 0; ++i)
      if (coppie->item(i, 0)->text() == QStringLiteral("2") &&
          coppie->item(i, 1)->text() == QStringLiteral("8"))
        r = i;
    QVERIFY(r >= 0);
    coppie->item(r, 5)->setText(QStringLiteral("40"));
    QCOMPARE(documento.Dati().interverdi.forzature.size(), size_t{1});
    QCOMPARE(documento.Dati().interverdi.forzature[0].sgombero, std::string("40"));
    auto* t = finestra.findChild<QTableWidget*>(QStringLiteral("Matrice_TAB"));
    QVERIFY(t->item(Riga(*t, QStringLiteral("2")), Riga(*t, QStringLiteral("8")))
                ->text()
                .endsWith(u'*'));
    documento.Storia().undo();
    QVERIFY(documento.Dati().interverdi.forzature.empty());
    QVERIFY(!t->item(Riga(*t, QStringLiteral("2")), Riga(*t, QStringLiteral("8")))
                 ->text()
                 .endsWith(u'*'));
  }

  // The copy is the matrix as a spreadsheet reads it: groups across and down.
  void copiaTsv() {
    DocumentoRete documento;
    documento.Apri(Rete(), QString());
    FinestraMatrice finestra(documento);
    const QStringList righe = finestra.MatriceTsv().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(righe.size(), 14);
    QVERIFY(righe[0].startsWith(QStringLiteral("\t1\t2\t3")));
    QVERIFY(righe[0].endsWith(QStringLiteral("Pedoni ovest")));
    QCOMPARE(righe[1].count(u'\t'), 13);
  }

  void usaLaMatrice() {
    DocumentoRete documento;
    DatiRete r = Rete();
    r.interverdi = DatiInterverdi{};
    documento.Apri(r, QString());
    FinestraMatrice finestra(documento);
    auto* casella = finestra.findChild<QCheckBox*>(QStringLiteral("UsaMatrice_CHK"));
    QVERIFY(!casella->isChecked());
    casella->setChecked(true);
    QVERIFY(documento.Dati().interverdi.attiva);
    documento.Storia().undo();
    QVERIFY(!documento.Dati().interverdi.attiva);
    QVERIFY(!casella->isChecked());
  }
};

QTEST_MAIN(ProvaFinestraMatrice)
#include "finestramatrice_test.moc"
