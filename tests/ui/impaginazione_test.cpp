// The layout of every window at its normal size, checked for what can go
// wrong rather than position by position: a control outside its window, two
// controls on top of each other, a caption or header cut off.
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>

#include "analisi/finestraanalisi.h"
#include "fixture.h"
#include "guida/finestrainformazioni.h"
#include "principale/finestraesempifasi.h"
#include "principale/finestraprincipale.h"
#include "risultati/finestrarisultati.h"

using namespace strevola;

namespace {

// Our own controls carry a name; the toolkit's inner parts (scroll bars,
// viewports, header views) carry none or one starting with "qt_".
bool Nostro(const QWidget* w) {
  return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

QList<QWidget*> Controlli(QWidget* finestra) {
  QList<QWidget*> controlli;
  for (QWidget* w : finestra->findChildren<QWidget*>())
    if (w->window() == finestra && Nostro(w) && w->isVisibleTo(finestra)) controlli << w;
  return controlli;
}

QString Descrivi(const QWidget* w) {
  const QRect r = w->geometry();
  return QStringLiteral("%1 (%2,%3 %4x%5)")
      .arg(w->objectName())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height());
}

// Every manoeuvre with flow, one approach a phase: every table of the
// analysis window has rows.
DatiRete ReteConFlussi() {
  DatiRete r;
  const std::pair<int, const char*> colonne[] = {{ColFlusso, "300"},       {ColLarghezza, "3.5"},
                                                 {ColNumeroCorsie, "1"},   {ColPendenza, "0"},
                                                 {ColTipoArea, "altrove"}, {ColVeicoliPesanti, "5"},
                                                 {ColParcheggi, "0"},      {ColFermateBus, "0"}};
  for (const auto& [colonna, testo] : colonne) r.RiempiColonna(colonna, testo);
  r.CaricaEsempioFasi(EsempioFasi::ManovreUnite);
  return r;
}

// The header of a column, whichever font the grid gives it.
QFont FontIntestazione(const QTableWidget& tabella, int colonna) {
  const QVariant font = tabella.model()->headerData(colonna, Qt::Horizontal, Qt::FontRole);
  return font.canConvert<QFont>() ? font.value<QFont>() : tabella.horizontalHeader()->font();
}

}  // namespace

class ProvaImpaginazione : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::BancoFinestre> banco_;

  // The window a row names, shown at the size it opens with.
  QWidget* Mostra(const QString& nome) {
    QWidget* finestra = nullptr;
    if (nome == QLatin1String("principale")) finestra = banco_->principale;
    if (nome == QLatin1String("risultati")) finestra = banco_->risultati;
    if (nome == QLatin1String("esempi di fasi")) finestra = banco_->esempi;
    if (nome.startsWith(QLatin1String("analisi"))) {
      // One row per page: "analisi 2" shows the third.
      banco_->analisi->Analizza(ReteConFlussi());
      banco_->analisi->findChild<QTabWidget*>(QStringLiteral("Schede_Analisi"))
          ->setCurrentIndex(nome.section(u' ', 1).toInt());
      finestra = banco_->analisi;
    }
    if (nome == QLatin1String("informazioni")) {
      // Modal: shown here without its own loop, and left open.
      banco_->fixture.guardia.Attendi([](QWidget*) {});
      finestra = banco_->informazioni;
    }
    if (!finestra) return nullptr;
    finestra->show();
    if (!QTest::qWaitForWindowExposed(finestra)) return nullptr;
    return finestra;
  }

  static void Finestre() {
    QTest::addColumn<QString>("finestra");
    for (const char* nome : {"principale", "risultati", "esempi di fasi", "informazioni",
                             "analisi 0", "analisi 1", "analisi 2", "analisi 3"})
      QTest::newRow(nome) << QString::fromLatin1(nome);
  }

 private slots:
  void init() {
    // Each window shows what its row gives it, as it opens.
    banco_ = std::make_unique<prova::BancoFinestre>(
        prova::Finestre{.risultati = true, .esempi = true, .informazioni = true, .analisi = true});
  }

  void cleanup() { banco_.reset(); }

  // Inside its parent, and so inside the window: nothing needs scrolling to
  // be seen at the normal size.
  void dentroLaFinestra_data() { Finestre(); }
  void dentroLaFinestra() {
    QFETCH(QString, finestra);
    QWidget* f = Mostra(finestra);
    QVERIFY(f);
    const QList<QWidget*> controlli = Controlli(f);
    QVERIFY(controlli.size() >= 2);
    for (const QWidget* w : controlli) {
      QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(Descrivi(w)));
      const QRect nellaFinestra(w->mapTo(f, QPoint(0, 0)), w->size());
      QVERIFY2(f->rect().contains(nellaFinestra), qPrintable(Descrivi(w)));
    }
  }

  // The lane combos and lines lie on the intersection picture because they
  // are its children, not its siblings. What does overlap by design is
  // named in the row.
  void nessunaSovrapposizione_data() {
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QStringList>("volute");  // "A+B": A may lie on B
    QStringList didascalie;
    // Each command's caption starts on its picture's last row of pixels.
    for (const char* comando : {"NuovaRete", "ApriRete", "SalvaRete", "Esempi_Fasi", "FasaStrevola",
                                "Analisi", "Guida", "VideoGuide", "Informazioni"})
      didascalie << QStringLiteral("%1_LAB+%1_IMG").arg(QLatin1String(comando));
    QTest::newRow("principale") << QStringLiteral("principale") << didascalie;
    QTest::newRow("risultati") << QStringLiteral("risultati") << QStringList();
    QTest::newRow("esempi di fasi") << QStringLiteral("esempi di fasi") << QStringList();
    QTest::newRow("informazioni") << QStringLiteral("informazioni")
                                  << QStringList{QStringLiteral("Titolo_LAB+Titolo_REC")};
    for (const char* pagina : {"analisi 0", "analisi 1", "analisi 2", "analisi 3"})
      QTest::newRow(pagina) << QString::fromLatin1(pagina) << QStringList();
  }

  void nessunaSovrapposizione() {
    QFETCH(QString, finestra);
    QFETCH(QStringList, volute);
    QWidget* f = Mostra(finestra);
    QVERIFY(f);
    const QList<QWidget*> controlli = Controlli(f);
    QStringList usate;
    for (qsizetype i = 0; i < controlli.size(); ++i)
      for (qsizetype j = i + 1; j < controlli.size(); ++j) {
        const QWidget* a = controlli[i];
        const QWidget* b = controlli[j];
        if (a->parentWidget() != b->parentWidget() || !a->geometry().intersects(b->geometry()))
          continue;
        const QString ab = a->objectName() + u'+' + b->objectName();
        const QString ba = b->objectName() + u'+' + a->objectName();
        const QString coppia = volute.contains(ab) ? ab : ba;
        QVERIFY2(volute.contains(coppia),
                 qPrintable(Descrivi(a) + QStringLiteral(" on ") + Descrivi(b)));
        usate << coppia;
      }
    // An allowance that no longer overlaps is out of date.
    usate.sort();
    volute.sort();
    QCOMPARE(usate, volute);
  }

  // Every caption, header and combo item whole: its text no wider than the
  // room the style leaves it, and its line no taller. The other two windows
  // show only pictures, the results text and the diagram.
  void testiInteri_data() {
    QTest::addColumn<QString>("finestra");
    QTest::newRow("principale") << QStringLiteral("principale");
    QTest::newRow("informazioni") << QStringLiteral("informazioni");
    for (const char* pagina : {"analisi 0", "analisi 1", "analisi 2", "analisi 3"})
      QTest::newRow(pagina) << QString::fromLatin1(pagina);
  }
  void testiInteri() {
    QFETCH(QString, finestra);
    QWidget* f = Mostra(finestra);
    QVERIFY(f);
    int testi = 0;
    for (const QLabel* etichetta : f->findChildren<QLabel*>()) {
      if (etichetta->window() != f || !etichetta->isVisibleTo(f)) continue;
      const QFontMetrics metrica(etichetta->font());
      const QRect spazio = etichetta->contentsRect();
      const QString dove = Descrivi(etichetta) + QStringLiteral(": ") + etichetta->text();
      if (etichetta->wordWrap()) {
        // Its lines as the label breaks them, all of them in its height.
        const QRect righe = metrica.boundingRect(spazio, Qt::TextWordWrap, etichetta->text());
        QVERIFY2(righe.height() <= spazio.height(), qPrintable(dove));
        ++testi;
        continue;
      }
      QVERIFY2(metrica.horizontalAdvance(etichetta->text()) <= spazio.width(), qPrintable(dove));
      QVERIFY2(metrica.height() <= spazio.height(), qPrintable(dove));
      ++testi;
    }
    for (const QTableWidget* tabella : f->findChildren<QTableWidget*>()) {
      const QHeaderView* testata = tabella->horizontalHeader();
      const int margine = testata->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, testata);
      for (int c = 0; c < tabella->columnCount(); ++c) {
        const QString testo = tabella->horizontalHeaderItem(c)->text();
        const QFontMetrics metrica(FontIntestazione(*tabella, c));
        QVERIFY2(metrica.horizontalAdvance(testo) <= testata->sectionSize(c) - 2 * margine,
                 qPrintable(tabella->objectName() + QStringLiteral(": ") + testo));
        QVERIFY2(metrica.height() <= testata->height() - 2 * margine, qPrintable(testo));
        ++testi;
      }
    }
    for (const QComboBox* combo : f->findChildren<QComboBox*>()) {
      QStyleOptionComboBox opzioni;
      opzioni.initFrom(combo);
      opzioni.frame = combo->hasFrame();
      const QRect campo = combo->style()->subControlRect(QStyle::CC_ComboBox, &opzioni,
                                                         QStyle::SC_ComboBoxEditField, combo);
      for (int i = 0; i < combo->count(); ++i)
        QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) <= campo.width(),
                 qPrintable(combo->objectName() + QStringLiteral(": ") + combo->itemText(i)));
      testi += combo->count();
    }
    // A button's icon and text side by side, the text whole: the buttons shown,
    // as a page of tabs has its buttons laid out only when it is in front.
    for (const QAbstractButton* pulsante : f->findChildren<QAbstractButton*>()) {
      if (pulsante->window() != f || !Nostro(pulsante) || !pulsante->isVisibleTo(f)) continue;
      const QFontMetrics metrica(pulsante->font());
      const int icona = pulsante->icon().isNull() ? 0 : pulsante->iconSize().width();
      const int larghezza = icona + metrica.horizontalAdvance(pulsante->text());
      QVERIFY2(larghezza <= pulsante->width(), qPrintable(Descrivi(pulsante)));
      QVERIFY2(metrica.height() <= pulsante->height(), qPrintable(Descrivi(pulsante)));
      ++testi;
    }
    QVERIFY(testi > 0);
  }
};

STREVOLA_QTEST_MAIN(ProvaImpaginazione)
#include "impaginazione_test.moc"
