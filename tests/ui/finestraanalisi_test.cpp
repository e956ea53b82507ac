#include "analisi/finestraanalisi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXYSeries>
#include <array>
#include <functional>
#include <memory>

#include "analisi/graficoanalisi.h"
#include "analisi/paginaalternative.h"
#include "applicazione/documentorete.h"
#include "file/filerete.h"
#include "fixture.h"
#include "leggi.h"
#include "modello/numeri.h"
#include "modello/testo.h"
#include "principale/finestraprincipale.h"
#include "principale/griglia.h"
#include "principale/modellotabella.h"
#include "resoconti/controllo.h"
#include "risultati/finestrarisultati.h"
#include "strumenti/analisi.h"

using namespace strevola;

namespace {

QString Fixture(const char* nome) {
  return QStringLiteral(STREVOLA_FIXTURES "/") + QLatin1String(nome);
}

QString Testo(std::string_view testo) {
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

// An edit as the user makes it in the main window, by the control's name.
using Modifica = std::function<void(FinestraPrincipale&)>;

Modifica Cella(const char* tabella, int riga, int colonna, const char* testo) {
  return [=](FinestraPrincipale& f) {
    f.findChild<GrigliaTesti*>(QString::fromLatin1(tabella))
        ->item(riga, colonna)
        ->setText(QString::fromLatin1(testo));
  };
}

}  // namespace

Q_DECLARE_METATYPE(Modifica)

class ProvaFinestraAnalisi : public QObject {
  Q_OBJECT

  std::unique_ptr<prova::BancoFinestre> banco_;

  template <class T = QWidget>
  T* Trova(const char* nome) const {
    return banco_->analisi->findChild<T*>(QString::fromLatin1(nome));
  }
  QString Percorso(const char* nome) const { return banco_->Percorso(nome); }
  QString Etichetta(const char* nome) const { return Trova<QLabel>(nome)->text(); }
  QString CellaDi(const char* tabella, int riga, int colonna) const {
    const QTableWidgetItem* cella = Trova<QTableWidget>(tabella)->item(riga, colonna);
    return cella ? cella->text() : QString();
  }
  void Mostra() {
    banco_->analisi->show();
    QVERIFY(QTest::qWaitForWindowExposed(banco_->analisi.get()));
  }
  // What the window shows must be the engine's analysis of the main window's network.
  void VerificaAnalisiDellaRete() {
    const RisultatoAnalisi atteso = strevola::Analizza(banco_->principale->Rete());
    QCOMPARE(QByteArray::fromStdString(AnalisiInCsv(banco_->analisi->Risultato())),
             QByteArray::fromStdString(AnalisiInCsv(atteso)));
  }

 private slots:
  void init() {
    banco_ =
        std::make_unique<prova::BancoFinestre>(prova::Finestre{.risultati = true, .analisi = true});
    QVERIFY(banco_->cartella.isValid());
    QVERIFY(banco_->principale->ApriFile(Fixture("due-fasi.qrv")));
    QVERIFY(banco_->Mostra());
  }

  void cleanup() { banco_.reset(); }

  void finestra() {
    QCOMPARE(banco_->analisi->windowTitle(), QStringLiteral("Analisi"));
    QVERIFY(!banco_->analisi->isVisible());
    const QTabWidget* schede = Trova<QTabWidget>("Schede_Analisi");
    QStringList titoli;
    for (int i = 0; i < schede->count(); ++i) titoli << schede->tabText(i);
    QCOMPARE(titoli,
             (QStringList{QStringLiteral("Domanda"), QStringLiteral("Ciclo"),
                          QStringLiteral("Piano esistente"), QStringLiteral("Alternative")}));
  }

  // "Analisi" in the command row, F6 there and F6 in the results window.
  void apertura_data() {
    QTest::addColumn<QString>("come");
    QTest::newRow("comando Analisi") << QStringLiteral("comando");
    QTest::newRow("F6 nella finestra principale") << QStringLiteral("principale");
    QTest::newRow("F6 nella finestra dei risultati") << QStringLiteral("risultati");
  }
  void apertura() {
    QFETCH(QString, come);
    if (come == QLatin1String("comando")) {
      prova::Clicca(banco_->principale->findChild<QWidget*>(QStringLiteral("Analisi_IMG")));
    } else if (come == QLatin1String("principale")) {
      QTest::keyClick(banco_->principale.get(), Qt::Key_F6);
    } else {
      banco_->risultati->show();
      QVERIFY(QTest::qWaitForWindowExposed(banco_->risultati.get()));
      QTest::keyClick(banco_->risultati.get(), Qt::Key_F6);
    }
    QVERIFY(banco_->analisi->isVisible());
    QCOMPARE(banco_->analisi->Risultato().attuale.stato.cicloReale, 40);
    VerificaAnalisiDellaRete();
  }

  // The program makes the window when it is first asked for, once, and it
  // then follows the network like one made at start.
  void finestraFattaAlPrimoUso() {
    auto principale = std::make_unique<FinestraPrincipale>(banco_->fixture.dialoghi);
    std::unique_ptr<FinestraAnalisi> fatta;
    int volte = 0;
    principale->CollegaAnalisi([&] {
      ++volte;
      fatta = std::make_unique<FinestraAnalisi>(banco_->fixture.dialoghi);
      return fatta.get();
    });
    QVERIFY(principale->ApriFile(Fixture("due-fasi.qrv")));
    QCOMPARE(volte, 0);
    principale->MostraAnalisi();
    principale->MostraAnalisi();
    QCOMPARE(volte, 1);
    QVERIFY(fatta->isVisible());
    QCOMPARE(fatta->Risultato().attuale.stato.cicloReale, 40);
    principale->ModificaRete(QStringLiteral("prova"),
                             [](DatiRete& r) { r.tabellaDati[1][ColFlusso] = "900"; });
    QSignalSpy analizzata(fatta.get(), &FinestraAnalisi::Analizzata);
    QVERIFY(analizzata.wait(2000));
    QCOMPARE(QByteArray::fromStdString(AnalisiInCsv(fatta->Risultato())),
             QByteArray::fromStdString(AnalisiInCsv(strevola::Analizza(principale->Rete()))));
    principale.reset();
  }

  // Every kind of edit is analysed on the next turn of the event loop, once.
  void ricalcoloDopoUnaModifica_data() {
    QTest::addColumn<Modifica>("modifica");
    QTest::newRow("flusso") << Cella("Tabella_Dati", 1, ColFlusso, "900");
    QTest::newRow("marca di fase") << Cella("Tabella_Fasi", 0, 2, "");
    QTest::newRow("parametro Xc") << Modifica([](FinestraPrincipale& f) {
      f.findChild<QLineEdit*>(QStringLiteral("Xc_TXT"))->setText(QStringLiteral("0.8"));
    });
    QTest::newRow("corsie") << Modifica([](FinestraPrincipale& f) {
      f.findChild<QComboBox*>(QStringLiteral("corsie_ovest"))->setCurrentIndex(3);
    });
    QTest::newRow("apri rete") << Modifica(
        [](FinestraPrincipale& f) { QVERIFY(f.ApriFile(Fixture("satura.qrv"))); });
  }
  void ricalcoloDopoUnaModifica() {
    QFETCH(Modifica, modifica);
    // Every manoeuvre with flow, so that every kind of edit changes a figure.
    QVERIFY(banco_->principale->ApriFile(Fixture("piazza_liberta.qrv")));
    Mostra();
    const QByteArray prima = QByteArray::fromStdString(AnalisiInCsv(banco_->analisi->Risultato()));
    QSignalSpy analizzata(banco_->analisi.get(), &FinestraAnalisi::Analizzata);
    modifica(*banco_->principale);
    QCOMPARE(analizzata.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(analizzata.count(), 1);
    QVERIFY(QByteArray::fromStdString(AnalisiInCsv(banco_->analisi->Risultato())) != prima);
    VerificaAnalisiDellaRete();
  }

  // Hidden, it keeps still; shown again, it catches up.
  void nascostaRecuperaAllaRiapertura() {
    Mostra();
    banco_->analisi->hide();
    QSignalSpy analizzata(banco_->analisi.get(), &FinestraAnalisi::Analizzata);
    Cella("Tabella_Dati", 1, ColFlusso, "900")(*banco_->principale);
    QCoreApplication::processEvents();
    QCOMPARE(analizzata.count(), 0);
    Mostra();
    QCOMPARE(analizzata.count(), 1);
    VerificaAnalisiDellaRete();
  }

  void cifreDellaDomanda() {
    Mostra();
    // Lane group "2": capacity 902 for 760 v/h; the mean LoS is B today.
    QCOMPARE(Etichetta("Riserva_LAB"),
             QStringLiteral("Riserva di capacità del piano attuale: 18.7 %"));
    QCOMPARE(
        Etichetta("Saturazione_LAB"),
        QStringLiteral("Il primo gruppo a x = 1 con il piano attuale: 2, con la domanda × 1.19"));
    const RisultatoAnalisi& r = banco_->analisi->Risultato();
    QVERIFY(r.fattoreCambioLoS.has_value());
    QCOMPARE(Etichetta("CambioLoS_LAB"),
             QStringLiteral("Il LoS medio passa da B a %1 con la domanda × %2")
                 .arg(Testo(r.LoSDopoCambio), Testo(Formatta(*r.fattoreCambioLoS, 2))));
    // A narrower range of factors is swept again.
    Trova<QDoubleSpinBox>("DomandaA_TXT")->setValue(1.2);
    QCOMPARE(banco_->analisi->Risultato().domanda.size(), size_t{15});
    QCOMPARE(banco_->analisi->Risultato().domanda.back().valore, 1.2);
  }

  // A storage length in the main window's table adds the largest storage
  // ratio of today's plan to the chart, and where it is first exceeded to
  // the line about x = 1; without one both stay as they were.
  void accumuloNellaDomanda() {
    Mostra();
    auto* grafico = Trova<GraficoAnalisi>("Grafico_Domanda");
    const auto linea = [grafico]() -> QLineSeries* {
      for (QAbstractSeries* s : grafico->chart()->series())
        if (s->name() == QLatin1String("Attuale: coda/accumulo massimo"))
          return qobject_cast<QLineSeries*>(s);
      return nullptr;
    };
    const auto inLegenda = [grafico](QLineSeries* serie) {
      const QList<QLegendMarker*> marche = grafico->chart()->legend()->markers(serie);
      return !marche.isEmpty() && marche.front()->isVisible();
    };
    const QString saturazione =
        QStringLiteral("Il primo gruppo a x = 1 con il piano attuale: 2, con la domanda × 1.19");
    QCOMPARE(Etichetta("Saturazione_LAB"), saturazione);
    QVERIFY(linea());
    QVERIFY(!linea()->isVisible());
    QVERIFY(!inLegenda(linea()));

    Cella("Tabella_Dati", 1, ColAccumulo, "60")(*banco_->principale);
    QCoreApplication::processEvents();
    VerificaAnalisiDellaRete();
    const RisultatoAnalisi& r = banco_->analisi->Risultato();
    QVERIFY(r.fattoreAccumuloSuperato.has_value());
    QCOMPARE(Etichetta("Saturazione_LAB"),
             saturazione + QStringLiteral("; il primo accumulo superato a f = ") +
                 Testo(Formatta(*r.fattoreAccumuloSuperato, 2)));
    QVERIFY(linea()->isVisible());
    QVERIFY(inLegenda(linea()));
    QCOMPARE(linea()->count(), static_cast<int>(r.domandaPianoAttuale.size()));
    const QPointF oggi = linea()->at(static_cast<int>(r.domandaPianoAttuale.size() / 2));
    QCOMPARE(oggi.x(), 1.0);
    QCOMPARE(oggi.y(), r.attuale.code.RapportoMassimo());
  }

  // Each point tells its figures on hover.
  void suggerimenti() {
    Mostra();
    auto* grafico = Trova<GraficoAnalisi>("Grafico_Domanda");
    const QLineSeries* ricalcolato = nullptr;
    for (QAbstractSeries* s : grafico->chart()->series())
      if (s->name() == QLatin1String("Ricalcolato: ritardo"))
        ricalcolato = qobject_cast<QLineSeries*>(s);
    QVERIFY(ricalcolato);
    QCOMPARE(grafico->Suggerimento(ricalcolato, QPointF(1.01, 18)),
             QStringLiteral("f 1.00, piano ricalcolato\nciclo 40 s\nritardo medio 18.381 s, LoS B\n"
                            "x massimo 0.843 (gruppo 2)"));
  }

  // Xc at or below the sum of the critical ratios has no cycle: named in the
  // chart and below it, never drawn.
  void sovrasaturoSenzaCiclo() {
    QVERIFY(banco_->principale->ApriFile(Fixture("satura.qrv")));
    Mostra();
    const QString atteso = QStringLiteral(
        "Sovrasaturo per Xc da 0.50 a 0.90 (Xc ≤ somma dei Gamma critici 0.900): nessun ciclo");
    QCOMPARE(Etichetta("CicloSovrasaturo_LAB"), atteso);
    // The chart is drawn when its page comes to the front.
    auto* grafico = Trova<GraficoAnalisi>("Grafico_Ciclo");
    QCOMPARE(grafico->Nota(), QString());
    Trova<QTabWidget>("Schede_Analisi")->setCurrentIndex(1);
    QCOMPARE(grafico->Nota(), QStringLiteral("Xc 0.50–0.90: sovrasaturo, nessun ciclo"));
    int punti = 0;
    for (QAbstractSeries* s : grafico->chart()->series())
      if (s->name() == QLatin1String("Ritardo medio"))
        punti += static_cast<int>(qobject_cast<QLineSeries*>(s)->count());
    int validi = 0;
    for (const PuntoAnalisi& p : banco_->analisi->Risultato().xc)
      validi += p.completo && !p.sovrasaturo;
    QVERIFY(validi > 0);
    QVERIFY(punti <= validi);
  }

  void pianoEsistente() {
    Mostra();
    QCOMPARE(banco_->analisi->Verdi(), (std::vector<int32_t>{19, 7}));
    Trova<QSpinBox>("Verde_1")->setValue(30);
    Trova<QSpinBox>("Verde_2")->setValue(10);
    const RisultatoPianoEsistente atteso = ValutaPianoEsistente(
        banco_->principale->Rete(), FasaStrevola(banco_->principale->Rete()), {30, 10});
    QCOMPARE(banco_->analisi->PianoEsistente().verifica.ritardoMedio, atteso.verifica.ritardoMedio);
    QCOMPARE(CellaDi("Tabella_Riepilogo", 0, 1), QStringLiteral("40"));
    QCOMPARE(CellaDi("Tabella_Riepilogo", 0, 2), QStringLiteral("54"));
    QCOMPARE(CellaDi("Tabella_Riepilogo", 1, 2), Testo(Formatta(atteso.verifica.ritardoMedio, 3)));
    QCOMPARE(CellaDi("Tabella_Confronto", 1, 0), QStringLiteral("2"));
    QCOMPARE(CellaDi("Tabella_Confronto", 1, 1), QStringLiteral("902"));
    QCOMPARE(CellaDi("Tabella_Confronto", 1, 5), QStringLiteral("1056"));

    // Typed greens outlive an edit that keeps the phases, not one that changes them.
    Cella("Tabella_Dati", 1, ColFlusso, "800")(*banco_->principale);
    QCoreApplication::processEvents();
    QCOMPARE(banco_->analisi->Verdi(), (std::vector<int32_t>{30, 10}));
    Cella("Tabella_Fasi", 2, 5, "X")(*banco_->principale);
    QCoreApplication::processEvents();
    QCOMPARE(banco_->analisi->Verdi().size(), size_t{3});
    QCOMPARE(banco_->analisi->Verdi()[0], banco_->analisi->Risultato().attuale.stato.fasi[0].verde);
  }

  // The greens typed are the network's: a step per box typed into, taken
  // back by undo, asked about on close, saved in the file and shown again
  // when it opens.
  void pianoEsistenteNellaRete() {
    banco_->principale->FasaStrevola();
    Mostra();
    DocumentoRete& documento = banco_->principale->Documento();
    const int passi = documento.Storia().count();
    auto* verde1 = Trova<QSpinBox>("Verde_1");
    verde1->setValue(3);
    verde1->setValue(30);
    emit verde1->editingFinished();
    Trova<QSpinBox>("Verde_2")->setValue(10);
    QCOMPARE(documento.Storia().count(), passi + 2);
    using Piano = std::array<std::string, NumFasiMax>;
    QCOMPARE(banco_->principale->Rete().pianoEsistente, (Piano{"30", "10", "", ""}));
    QVERIFY(documento.Modificata());
    // The results do not depend on it.
    QVERIFY(!banco_->risultati->NonAggiornati());

    documento.Storia().undo();
    QCoreApplication::processEvents();
    QCOMPARE(banco_->principale->Rete().pianoEsistente, (Piano{"30", "7", "", ""}));
    QCOMPARE(Trova<QSpinBox>("Verde_2")->value(), 7);
    QCOMPARE(banco_->analisi->Verdi(), (std::vector<int32_t>{30, 7}));
    documento.Storia().redo();

    const QString percorso = Percorso("con-piano.qrv");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    banco_->principale->SalvaRete();
    QVERIFY(!documento.Modificata());
    QVERIFY(Leggi(percorso).endsWith("PianoEsistente\t30\t10\t\t\r\n"));

    QVERIFY(banco_->principale->ApriFile(Fixture("due-fasi.qrv")));
    QCoreApplication::processEvents();
    QCOMPARE(banco_->analisi->Verdi(), (std::vector<int32_t>{19, 7}));
    QVERIFY(banco_->principale->ApriFile(percorso));
    QCoreApplication::processEvents();
    QCOMPARE(banco_->analisi->Verdi(), (std::vector<int32_t>{30, 10}));
    QCOMPARE(Trova<QSpinBox>("Verde_1")->value(), 30);

    Trova<QSpinBox>("Verde_2")->setValue(12);
    banco_->fixture.dialoghi.RispondiModifiche(RispostaModifiche::NonSalvare);
    banco_->principale->close();
    QCOMPARE(banco_->fixture.dialoghi.domande.size(), 1);
  }

  void esporta_data() {
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("dialogo");
    QTest::newRow("grafico della domanda, PNG") << "EsportaGraficoDomanda_BTN"
                                                << "domanda.png"
                                                << "DialogoEsportaGrafico";
    QTest::newRow("grafico del ciclo, SVG") << "EsportaGraficoCiclo_BTN"
                                            << "ciclo.svg"
                                            << "DialogoEsportaGrafico";
    QTest::newRow("serie in CSV") << "EsportaCsvCiclo_BTN"
                                  << "analisi.csv"
                                  << "DialogoEsportaCsv";
  }
  void esporta() {
    QFETCH(QString, pulsante);
    QFETCH(QString, file);
    QFETCH(QString, dialogo);
    Mostra();
    banco_->analisi->ImpostaVerdi({30, 10});
    const QString percorso = banco_->cartella.filePath(file);
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    Trova<QPushButton>(pulsante.toLatin1().constData())->click();
    QCOMPARE(banco_->fixture.dialoghi.dialoghiFile, QStringList{dialogo});
    const QByteArray byte = Leggi(percorso);
    if (file.endsWith(QLatin1String(".png"))) {
      const QImage immagine = QImage::fromData(byte, "PNG");
      QCOMPARE(immagine.size(), Trova<GraficoAnalisi>("Grafico_Domanda")->size());
    } else if (file.endsWith(QLatin1String(".svg"))) {
      QVERIFY(byte.contains("<svg"));
      QVERIFY(byte.contains("Ciclo [s]"));
      QVERIFY(byte.contains("Ritardo medio [s]"));
      // The dashed "Ciclo attuale" line is drawn, and not white on the white page.
      const QRegularExpression tratteggio(QStringLiteral("<g [^>]*stroke-dasharray[^>]*>"));
      int tratteggiate = 0;
      for (const QRegularExpressionMatch& m : tratteggio.globalMatch(QString::fromUtf8(byte))) {
        ++tratteggiate;
        QVERIFY2(!m.captured().contains(QStringLiteral("stroke=\"#ffffff\"")),
                 qPrintable(m.captured()));
      }
      QVERIFY(tratteggiate > 0);
    } else {
      // The existing plan goes with the sweeps too.
      const RisultatoPianoEsistente piano = ValutaPianoEsistente(
          banco_->principale->Rete(), FasaStrevola(banco_->principale->Rete()), {30, 10});
      QCOMPARE(byte, QByteArray::fromStdString(
                         AnalisiInCsv(strevola::Analizza(banco_->principale->Rete()), &piano)));
      QVERIFY(byte.endsWith("piano_esistente,,54,13.968,B,0.720,,verdi 30 10\n"));
    }
  }

  // A chart exported is for print: light, titled with the network, its
  // method and the chart, its file name proposed; the window stays dark.
  void graficoPerLaStampa_data() {
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("grafico");
    QTest::addColumn<QString>("proposta");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("domanda, PNG")
        << "EsportaGraficoDomanda_BTN"
        << "Grafico_Domanda"
        << "due fasi-domanda.png"
        << "due fasi – metodo strevola – ritardo medio e x massimo al variare della domanda";
    QTest::newRow("ciclo, SVG")
        << "EsportaGraficoCiclo_BTN"
        << "Grafico_Ciclo"
        << "due fasi-ciclo.svg"
        << "due fasi – metodo strevola – ritardo medio e x massimo al variare del ciclo";
  }
  void graficoPerLaStampa() {
    QFETCH(QString, pulsante);
    QFETCH(QString, grafico);
    QFETCH(QString, proposta);
    QFETCH(QString, titolo);
    banco_->principale->ModificaRete(QStringLiteral("nome"),
                                     [](DatiRete& r) { r.nomeRete = "due fasi"; });
    Mostra();
    const bool svg = proposta.endsWith(QLatin1String(".svg"));
    if (svg) {
      // As the user picks the SVG filter.
      QFileDialog& dialogo = banco_->analisi->DialogoEsportaGrafico();
      dialogo.selectNameFilter(QStringLiteral("Immagine SVG (*.svg)"));
      emit dialogo.filterSelected(QStringLiteral("Immagine SVG (*.svg)"));
    }
    auto* vista = Trova<GraficoAnalisi>(grafico.toLatin1().constData());
    Trova<QTabWidget>("Schede_Analisi")->setCurrentWidget(vista->parentWidget());
    vista->parentWidget()->layout()->activate();
    const QImage prima = vista->grab().toImage();
    const QString percorso = Percorso(svg ? "esportato.svg" : "esportato.png");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    Trova<QPushButton>(pulsante.toLatin1().constData())->click();
    QCOMPARE(QFileInfo(banco_->fixture.dialoghi.propostiConservati.value(0)).fileName(), proposta);
    const QByteArray byte = Leggi(percorso);
    if (svg) {
      QVERIFY(byte.contains("<title>" + titolo.toUtf8() + "</title>"));
      QVERIFY(byte.contains(titolo.toUtf8() + "</text>"));
    } else {
      const QImage immagine = QImage::fromData(byte, "PNG");
      QCOMPARE(immagine.size(), vista->size());
      QCOMPARE(immagine.pixelColor(2, 2), QColor(Qt::white));
    }
    // The window keeps its own dark look.
    const QImage dopo = vista->grab().toImage();
    QCOMPARE(dopo.pixelColor(2, 2), prima.pixelColor(2, 2));
    QCOMPARE(dopo.pixelColor(dopo.width() / 2, 2), prima.pixelColor(prima.width() / 2, 2));
    QCOMPARE(vista->chart()->backgroundBrush().color(), QColor(0x23, 0x23, 0x23));
    QCOMPARE(vista->chart()->title(), QString());
  }

  // The two "Attuale" lines share a colour: their legend marks are strokes
  // of each line, solid and dashed.
  void marcheDellaLegenda() {
    Mostra();
    QChart* grafico = Trova<GraficoAnalisi>("Grafico_Domanda")->chart();
    QHash<QString, QLegendMarker*> marche;
    for (QLegendMarker* m : grafico->legend()->markers())
      if (m->isVisible()) marche.insert(m->label(), m);
    QLegendMarker* ritardo = marche.value(QStringLiteral("Attuale: ritardo"));
    QLegendMarker* x = marche.value(QStringLiteral("Attuale: x massimo"));
    QVERIFY(ritardo && x);
    QCOMPARE(ritardo->shape(), QLegend::MarkerShapeFromSeries);
    QCOMPARE(x->shape(), QLegend::MarkerShapeFromSeries);
    // A mark of this shape strokes its series' own pen.
    QCOMPARE(qobject_cast<QXYSeries*>(ritardo->series())->pen().style(), Qt::SolidLine);
    QCOMPARE(qobject_cast<QXYSeries*>(x->series())->pen().style(), Qt::DashLine);
  }

  // The CSV dialog offers the Italian spreadsheet's format beside today's,
  // which stays the first choice.
  void csvPerExcel_data() {
    QTest::addColumn<bool>("italiano");
    QTest::newRow("virgole, predefinito") << false;
    QTest::newRow("per Excel in italiano") << true;
  }
  void csvPerExcel() {
    QFETCH(bool, italiano);
    Mostra();
    QFileDialog& dialogo = banco_->analisi->DialogoEsportaCsv();
    QCOMPARE(dialogo.nameFilters().size(), 2);
    QCOMPARE(dialogo.selectedNameFilter(), dialogo.nameFilters().constFirst());
    if (italiano) dialogo.selectNameFilter(FiltroCsvItaliano());
    const QString percorso = Percorso("analisi.csv");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    Trova<QPushButton>("EsportaCsvDomanda_BTN")->click();
    const std::string csv = AnalisiInCsv(strevola::Analizza(banco_->principale->Rete()),
                                         &banco_->analisi->PianoEsistente());
    const QByteArray byte = Leggi(percorso);
    QCOMPARE(byte, QByteArray::fromStdString(italiano ? CsvItaliano(csv) : csv));
    QCOMPARE(byte.startsWith("serie;valore;"), italiano);
    QCOMPARE(byte.contains("domanda;1,00;40;18,381;B;0,843;;\n"), italiano);
  }

  void esportazioneNonRiuscita() {
    Mostra();
    const QString percorso = Percorso("manca/analisi.csv");
    banco_->fixture.dialoghi.RispondiSalva(percorso);
    banco_->fixture.dialoghi.AttendiErrore();
    Trova<QPushButton>("EsportaCsvDomanda_BTN")->click();
    QCOMPARE(
        banco_->fixture.dialoghi.errori,
        QStringList{
            QStringLiteral("Cannot create file \"%1\". No such file or directory").arg(percorso)});
  }

  void alternative() {
    Mostra();
    QTableWidget* tabella = Trova<QTableWidget>("Tabella_Alternative");
    QCOMPARE(tabella->rowCount(), 4);
    QCOMPARE(tabella->item(0, 0)->text(), QStringLiteral("Rete attuale"));
    QCOMPARE(tabella->item(0, 2)->text(), QStringLiteral("18.381"));
    const int migliore = MiglioreAlternativa(banco_->analisi->Alternative());
    QVERIFY(migliore >= 0);
    for (int r = 0; r < tabella->rowCount(); ++r)
      QCOMPARE(tabella->item(r, 0)->font().bold(), r == migliore);
    // The data check's findings of each plan, counted as the check counts them.
    QCOMPARE(tabella->item(0, 6)->text(),
             QString::number(ControlloDati(banco_->principale->Rete()).size()));

    banco_->fixture.dialoghi.RispondiApri(Fixture("satura.qrv"));
    Trova<QPushButton>("AggiungiRete_BTN")->click();
    QCOMPARE(tabella->rowCount(), 5);
    QCOMPARE(tabella->item(4, 0)->text(), QStringLiteral("satura"));
    QCOMPARE(tabella->item(4, 1)->text(), QStringLiteral("56"));
    QCOMPARE(tabella->item(4, 2)->text(), QStringLiteral("771.167"));

    banco_->fixture.dialoghi.RispondiApri(Percorso("manca.qrv"));
    banco_->fixture.dialoghi.AttendiErrore();
    Trova<QPushButton>("AggiungiRete_BTN")->click();
    QCOMPARE(tabella->rowCount(), 5);
    QCOMPARE(banco_->fixture.dialoghi.errori.size(), 1);

    // A network whose mean delay is not a number: "—" and why, not NAN and F;
    // no column gets narrower for it.
    QList<int> larghezze;
    for (int c = 0; c < tabella->columnCount(); ++c) larghezze << tabella->columnWidth(c);
    banco_->fixture.dialoghi.RispondiApri(Fixture("controllo-dati.qrv"));
    Trova<QPushButton>("AggiungiRete_BTN")->click();
    QCOMPARE(tabella->rowCount(), 6);
    QCOMPARE(tabella->item(5, 2)->text(), QStringLiteral("—"));
    QCOMPARE(tabella->item(5, 3)->text(), QStringLiteral("—"));
    QVERIFY(tabella->item(5, 2)->toolTip().startsWith(PaginaAlternative::RitardoNonCalcolato()));
    for (int c = 0; c < tabella->columnCount(); ++c)
      QVERIFY2(tabella->columnWidth(c) >= larghezze[c], qPrintable(QString::number(c)));
    tabella->selectRow(5);
    Trova<QPushButton>("TogliRete_BTN")->click();
    QCOMPARE(tabella->rowCount(), 5);
    for (int c = 0; c < tabella->columnCount(); ++c)
      QVERIFY2(tabella->columnWidth(c) >= larghezze[c], qPrintable(QString::number(c)));

    auto* togli = Trova<QPushButton>("TogliRete_BTN");
    tabella->selectRow(3);
    QVERIFY(!togli->isEnabled());
    tabella->selectRow(4);
    QVERIFY(togli->isEnabled());
    togli->click();
    QCOMPARE(tabella->rowCount(), 4);
  }

  // Ticking "Anche l'altro metodo" puts each row of the network beside itself
  // in the other method; a plan with C14 is never marked best, and says why.
  void alternativeNeiDueMetodi() {
    Mostra();
    QTableWidget* tabella = Trova<QTableWidget>("Tabella_Alternative");
    const int righe = tabella->rowCount();
    auto* entrambi = Trova<QCheckBox>("EntrambiMetodi_CHK");
    entrambi->setChecked(true);
    QCOMPARE(tabella->rowCount(), 2 * righe);
    QCOMPARE(tabella->item(1, 0)->text(), QStringLiteral("Rete attuale (metodo hcm2000)"));
    entrambi->setChecked(false);
    QCOMPARE(tabella->rowCount(), righe);

    DatiRete dueSegnali = banco_->principale->Rete();
    dueSegnali.corsieOvest = ConfigurazioneCorsie::Corsia1;
    for (auto& riga : dueSegnali.tabellaFasi) riga[1].clear();
    dueSegnali.tabellaFasi[1][1] = "X";
    SalvaRete(dueSegnali, QFile::encodeName(Percorso("due segnali.qrv")).toStdString());
    banco_->fixture.dialoghi.RispondiApri(Percorso("due segnali.qrv"));
    Trova<QPushButton>("AggiungiRete_BTN")->click();
    const int ultima = tabella->rowCount() - 1;
    QCOMPARE(tabella->item(ultima, 0)->text(), QStringLiteral("due segnali"));
    QVERIFY(!tabella->item(ultima, 0)->font().bold());
    QVERIFY(tabella->item(ultima, 0)->toolTip().contains(QStringLiteral("C14")));
    QVERIFY(Trova<QLabel>("Migliore_LAB")->text().endsWith(QStringLiteral("(C14): due segnali")));
  }

  // The plan of the chosen row goes into the main window's phase table, and
  // the analysis follows it.
  void usaQuestoPiano() {
    Mostra();
    QTableWidget* tabella = Trova<QTableWidget>("Tabella_Alternative");
    auto* usa = Trova<QPushButton>("UsaPiano_BTN");
    tabella->selectRow(0);
    QVERIFY(!usa->isEnabled());
    const QString ritardo = tabella->item(2, 2)->text();
    tabella->selectRow(2);
    QVERIFY(usa->isEnabled());
    usa->click();
    DatiRete atteso = banco_->principale->Rete();
    atteso.CaricaEsempioFasi(EsempioFasi::ManovreUnite);
    QCOMPARE(banco_->principale->Rete().tabellaFasi, atteso.tabellaFasi);
    const auto* fasi = banco_->principale->findChild<GrigliaTesti*>(QStringLiteral("Tabella_Fasi"));
    QCOMPARE(fasi->Testo(1, 4), QStringLiteral("X"));
    QCOMPARE(fasi->Testo(1, 7), QString());
    QCoreApplication::processEvents();
    QCOMPARE(tabella->item(0, 2)->text(), ritardo);
    VerificaAnalisiDellaRete();
  }
};

STREVOLA_QTEST_MAIN(ProvaFinestraAnalisi)
#include "finestraanalisi_test.moc"
