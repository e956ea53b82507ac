// The PDF report as a reader gets it: its pages read back with poppler's
// pdftotext, one page at a time.
#include "relazione.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "file/filerete.h"
#include "diagrammapagina.h"
#include "modello/numeri.h"
#include "tabelle.h"

namespace strevola {
namespace {

const std::string kEsempio = STREVOLA_ESEMPIO;

// Each page's text, blanks run together, the running header and footer
// (their first and last lines) set apart. Empty when pdftotext is missing.
struct Pagina {
  QStringList corpo;
  QString testata;
  QString piede;
};

QString Esegui(const QString& programma, const QStringList& argomenti) {
  QProcess p;
  p.start(programma, argomenti);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<Pagina> Pagine(const QByteArray& pdf) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("relazione.pdf"));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) return {};
  f.close();
  std::vector<Pagina> pagine;
  const QString testo =
      Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  for (const QString& foglio : testo.split(u'\f', Qt::SkipEmptyParts)) {
    QStringList righe;
    for (QString riga : foglio.split(u'\n')) {
      riga = riga.simplified();
      if (!riga.isEmpty()) righe << riga;
    }
    if (righe.size() < 2) continue;
    pagine.push_back({righe.mid(1, righe.size() - 2), righe.first(), righe.last()});
  }
  return pagine;
}

// The network of the examples and its run.
struct Esempio {
  DatiRete rete;
  EsitoComando esito;
  Esempio() {
    ApriRete(rete, kEsempio);
    esito = FasaStrevola(rete);
  }
};

QByteArray Pdf(const DatiRete& rete, const EsitoComando& esito, const std::vector<Rilievo>& rilievi,
               const DettaglioCalcolo& dettaglio, const FirmaRelazione& firma = {}) {
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter scrittore(&buffer);
    ImpostaPaginaRelazione(scrittore);
    StampaRelazione(scrittore, {rete, esito, rilievi, dettaglio, firma});
  }
  return pdf;
}

class RelazioneLetta : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      GTEST_SKIP() << "pdftotext is not installed";
  }
};

// The report's input tables speak their own words, taken from the field
// table: the report's description where it has one, the window's label,
// and a unit even where the window shows none (T, in hours).
TEST(TabelleIngressi, ParametriEApprocciConLeParoleDellaRelazione) {
  DatiRete rete;
  rete.corsieSud = ConfigurazioneCorsie::Nessuna;
  using Righe = std::vector<std::vector<std::string>>;
  EXPECT_EQ(relazione::TabellaParametri(rete).righe,
            (Righe{{"Flusso di saturazione base", "FSo", "1900", "v/h"},
                   {"Grado di saturazione critico", "Xc", "0.85", ""},
                   {"Giallo", "Giallo", "4", "s"},
                   {"Tutto rosso", "TR", "3", "s"},
                   {"Perditempo per fase", "Perd.T.", "4", "s"},
                   {"Verde minimo", "V Min", "7", "s"},
                   {"Periodo di analisi", "T", "0.25", "h"},
                   {"Ritardo da coda iniziale", "d3", "0", "s"}}));
  EXPECT_EQ(relazione::TabellaConfigurazioni(rete).righe, (Righe{{"Ovest", "1, 2, 3", "3 corsie"},
                                                                 {"Est", "4, 5, 6", "3 corsie"},
                                                                 {"Nord", "10, 11, 12", "3 corsie"},
                                                                 {"Sud", "7, 8, 9", "nessuna"}}));
}

// Every page names the program's version, the date and its number; the
// header names the network.
TEST_F(RelazioneLetta, TestataEPiedeSuOgniPagina) {
  const Esempio e;
  const std::vector<Pagina> pagine =
      Pagine(Pdf(e.rete, e.esito, {}, {}, {.versione = "9.8.7", .data = QDate(2024, 3, 5)}));
  ASSERT_GE(pagine.size(), 3u);
  for (size_t i = 0; i < pagine.size(); ++i) {
    EXPECT_EQ(pagine[i].testata, QStringLiteral("Strevola · Relazione di calcolo ") +
                                     QString::fromStdString(e.rete.nomeRete));
    EXPECT_EQ(pagine[i].piede, QStringLiteral("Strevola 9.8.7 · 5 marzo 2024 Pagina %1 di %2")
                                   .arg(i + 1)
                                   .arg(pagine.size()));
  }
}

// The input tables come out whole: every row of the data table and of the
// phase plan as typed, cell after cell.
TEST_F(RelazioneLetta, OgniCellaDeiDatiSiLegge) {
  const Esempio e;
  const std::vector<Pagina> pagine = Pagine(Pdf(e.rete, e.esito, {}, {}));
  ASSERT_FALSE(pagine.empty());
  QStringList prima;  // the input's pages
  for (size_t i = 0; i < 2 && i < pagine.size(); ++i) prima << pagine[i].corpo;
  for (const relazione::Tabella& t :
       {relazione::TabellaDati(e.rete), relazione::TabellaPianoFasi(e.rete)})
    for (const std::vector<std::string>& riga : t.righe) {
      QStringList celle;
      for (const std::string& c : riga)
        if (!c.empty()) celle << QString::fromStdString(c);
      EXPECT_TRUE(prima.contains(celle.join(u' '))) << celle.join(u' ').toStdString();
    }
}

// A table whose last row just fits its page stops there: the room under it
// does not carry its heading and column titles on to the next page alone.
// The example's phase plan would end at the foot of page 1 but for one row,
// and opens page 2 whole; no table before the worksheet is long enough to
// run on, so each heading is on one page.
TEST_F(RelazioneLetta, NessunTitoloRipetutoSenzaRighe) {
  const Esempio e;
  const std::vector<Pagina> pagine = Pagine(RelazionePdf(e.rete, e.esito));
  ASSERT_GE(pagine.size(), 3u);
  EXPECT_TRUE(pagine[1].corpo.contains(QStringLiteral("1.3 Piano delle fasi")));
  EXPECT_TRUE(pagine[1].corpo.contains(QStringLiteral("4 X X X")));
  const QRegularExpression titolo(QStringLiteral("^[1-4]\\.\\d+ "));
  QStringList titoli;
  for (size_t i = 0; i < pagine.size(); ++i)
    for (const QString& riga : pagine[i].corpo)
      if (titolo.match(riga).hasMatch()) {
        EXPECT_FALSE(titoli.contains(riga)) << "pagina " << i + 1 << ": " << riga.toStdString();
        titoli << riga;
      }
  EXPECT_TRUE(titoli.contains(QStringLiteral("1.3 Piano delle fasi")));
}

// A worksheet of many sections, one of them longer than a page, as chapter 5
// after the data check and the method: a section's
// heading never closes a page, and every page of the worksheet opens with
// the heading of the section it shows, repeated over a table that runs on.
TEST_F(RelazioneLetta, TitoliMaiSoliInFondoAllaPagina) {
  const Esempio e;
  DettaglioCalcolo dettaglio;
  for (int s = 1; s <= 40; ++s) {
    SezioneDettaglio sezione{.titolo = "Sezione " + std::to_string(s), .righe = {}};
    const int righe = s == 7 ? 120 : 1 + s % 6;
    for (int r = 1; r <= righe; ++r)
      sezione.righe.push_back({"Voce " + std::to_string(s) + "." + std::to_string(r), "x = a + b",
                               "x = 1 + 2", std::to_string(s * 1000 + r), "s"});
    dettaglio.push_back(sezione);
  }
  const std::vector<Pagina> pagine = Pagine(Pdf(e.rete, e.esito, {}, dettaglio));
  const QRegularExpression titolo(QStringLiteral("^5\\.(\\d+) Sezione (\\d+)$"));
  size_t prima = pagine.size();
  for (size_t i = 0; i < pagine.size(); ++i)
    if (pagine[i].corpo.value(0) == QStringLiteral("5 Dettaglio calcolo")) prima = i;
  ASSERT_LT(prima, pagine.size());
  int pagineDellaSettima = 0;
  QStringList valori;
  for (size_t i = prima; i < pagine.size(); ++i) {
    QStringList corpo = pagine[i].corpo;
    if (i == prima) corpo.removeFirst();
    ASSERT_FALSE(corpo.isEmpty());
    EXPECT_TRUE(titolo.match(corpo.first()).hasMatch())
        << "pagina " << i + 1 << ": " << corpo.first().toStdString();
    EXPECT_FALSE(titolo.match(corpo.last()).hasMatch())
        << "pagina " << i + 1 << ": " << corpo.last().toStdString();
    if (corpo.first() == QStringLiteral("5.7 Sezione 7")) ++pagineDellaSettima;
    for (const QString& riga : corpo)
      if (riga.startsWith(QStringLiteral("Voce "))) valori << riga.section(u' ', -2, -2);
  }
  EXPECT_GE(pagineDellaSettima, 2);
  // Every row once, in order: nothing lost or repeated across the breaks.
  QStringList attesi;
  for (const SezioneDettaglio& s : dettaglio)
    for (const RigaDettaglio& r : s.righe) attesi << QString::fromStdString(r.valore);
  EXPECT_EQ(valori, attesi);
}

// How far the run got decides what the results chapter holds; the network's
// method and report texts, and the chapters chosen, what the others hold.
struct Corsa {
  const char* nome;
  std::function<void(DatiRete&)> guasta;
  std::vector<const char*> presenti;
  std::vector<const char*> assenti;
  SezioniRelazione sezioni = {};
};

void PrintTo(const Corsa& c, std::ostream* os) { *os << c.nome; }

const Corsa kCorse[] = {
    {"Completa",
     [](DatiRete&) {},
     {"2.1 Gruppi di corsie e flussi di saturazione", "2.4 Verifica di capacità", "Ritardo.Medio",
      "2.5 Diagramma delle fasi", "Esito del calcolo completo: fasatura e verifica"},
     {"Il calcolo si è fermato"}},
    {"FermataNellaVerifica",
     [](DatiRete& r) { r.periodoAnalisi = "un quarto"; },
     {"2.1 Gruppi di corsie e flussi di saturazione", "2.5 Diagramma delle fasi",
      "La verifica si è fermata: nessun ritardo calcolato.",
      "Il calcolo si è fermato: 'un quarto' non è un numero valido (Parametro T)"},
     {"Ritardo.Medio", "Ritardo medio"}},
    {"FermataNellaFasatura",
     [](DatiRete& r) { r.tabellaDati[3][ColFlusso] = "3,5"; },
     {"Il calcolo si è fermato nella fasatura: nessun risultato.",
      "Il calcolo si è fermato: '3,5' non è un numero valido (Cella Flusso, manovra 4)",
      "1.2 Dati delle manovre"},
     {"2.1 Gruppi di corsie", "2.5 Diagramma delle fasi", "Ciclo adottato"}},
    {"MetodoEPrimaPagina",
     [](DatiRete&) {},
     {"Metodo di calcolo metodo di Strevola", "4 Metodo di calcolo, ipotesi e riferimenti",
      "4.1 Metodo", "4.2 Opzioni", "4.3 Ipotesi", "4.4 Riferimenti",
      "Grado di saturazione obiettivo Xc 0.9", "Traffic Signal Settings",
      "nota prot. 67906 del 2007", "5 Dettaglio calcolo"},
     {"Progetto", "Committente", "Dove il metodo HCM 2000 si scosta", "HCM 2000 cap. 16"}},
    {"TabelleDelCicloEDellaVerificaConLeUnita",
     [](DatiRete&) {},
     {"Ciclo minimo Ciclo.minimo 47 s",
      "Somma dei rapporti di flusso critici Y Somma.G.crit 0,486 adimensionale",
      "Ciclo adottato Ciclo.reale 72 s", "[v/h] [s] [s] [s] [s]"},
     {"Ciclo.minimo 47 [s]"}},
    {"ProgettoCommittenteAutore",
     [](DatiRete& r) {
       r.relazione = {"Riqualificazione di Piazza Libert\xC3\xA0", "Comune di Sud", "Ing. Rossi"};
     },
     {"Progetto Riqualificazione di Piazza Libertà", "Committente Comune di Sud",
      "Autore Ing. Rossi"},
     {}},
    {"MetodoHcm2000",
     [](DatiRete& r) { r.metodo = MetodoCalcolo::Hcm2000; },
     {"Metodo di calcolo HCM 2000 cap. 16", "4.4 Dove il metodo HCM 2000 si scosta dal metodo di",
      "4.5 Riferimenti", "appendice C", "Metodo di calcolo hcm2000"},
     {"metodo di Strevola (metodo"}},
    {"SenzaMetodoNeDettaglio",
     [](DatiRete&) {},
     {"3 Controllo dati"},
     {"Metodo di calcolo, ipotesi", "Dettaglio calcolo"},
     {.metodo = false, .controllo = true, .dettaglio = false}},
    {"SenzaControllo",
     [](DatiRete&) {},
     {"3 Metodo di calcolo, ipotesi e riferimenti", "4 Dettaglio calcolo"},
     {"3 Controllo dati", "5 Dettaglio calcolo"},
     {.metodo = true, .controllo = false, .dettaglio = true}},
};

// A short table never leaves a page with its heading and a row or two: the
// cover's three more lines push the phase plan past page 1, and it starts
// page 2 whole, as does every table of the results.
TEST_F(RelazioneLetta, TabelleCorteTutteSuUnaPagina) {
  Esempio e;
  e.rete.relazione = {"Riqualificazione", "Comune", "Ing. Rossi"};
  const std::vector<Pagina> pagine = Pagine(RelazionePdf(e.rete, e.esito));
  ASSERT_GE(pagine.size(), 3u);
  const auto pagina = [&](const QString& riga) {
    for (size_t i = 0; i < pagine.size(); ++i)
      if (pagine[i].corpo.contains(riga)) return static_cast<int>(i);
    return -1;
  };
  const int titolo = pagina(QStringLiteral("1.3 Piano delle fasi"));
  ASSERT_GE(titolo, 0);
  for (const std::vector<std::string>& riga : relazione::TabellaPianoFasi(e.rete).righe) {
    QStringList celle;
    for (const std::string& c : riga)
      if (!c.empty()) celle << QString::fromStdString(c);
    EXPECT_EQ(pagina(celle.join(u' ')), titolo) << celle.join(u' ').toStdString();
  }
  EXPECT_EQ(pagina(QStringLiteral("Ciclo adottato Ciclo.reale 72 s")),
            pagina(QStringLiteral("2.3 Ciclo")));
}

// The inputs say everything the run read: the storage beside the data, each
// phase's own minimum green beside the plan in the hcm2000 method; the
// phase tables name the all-red; the cover reads as Italian numbers do.
TEST_F(RelazioneLetta, IngressiCompletiERossoChiaro) {
  Esempio e;
  e.rete.accumulo[1] = "85";
  e.rete.metodo = MetodoCalcolo::Hcm2000;
  e.rete.verdeMinimoFase[2] = "12";
  const EsitoComando esito = FasaStrevola(e.rete);
  ASSERT_TRUE(esito.Completo());
  QStringList righe;
  for (const Pagina& p : Pagine(RelazionePdf(e.rete, esito))) righe << p.corpo;
  const QString testo = righe.join(u'\n');
  EXPECT_TRUE(righe.contains(QStringLiteral("2 250 3.50 1 0 altrove 5 0 0 85"))) << testo.toStdString();
  EXPECT_TRUE(righe.contains(QStringLiteral("3 X X X 12"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Accumulo")));
  EXPECT_TRUE(testo.contains(QStringLiteral("V Min fase")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Giallo Tutto rosso")));
  const QRegularExpression ritardo(
      QStringLiteral("Ritardo medio (\\d+),(\\d) s, livello di servizio [A-F]"));
  const QRegularExpressionMatch m = ritardo.match(testo);
  ASSERT_TRUE(m.hasMatch()) << testo.toStdString();
  EXPECT_EQ(m.captured(1) + u'.' + m.captured(2),
            QString::fromStdString(Formatta(esito.verifica.ritardoMedio, 1)));
}

// The diagram has a time axis in seconds across the page, every phase's
// manoeuvres however long, and the yellow and all-red times written.
TEST_F(RelazioneLetta, DiagrammaConAsseDeiTempi) {
  Esempio e;
  const EsitoComando esito = FasaStrevola(e.rete);
  ASSERT_EQ(esito.stato.cicloReale, 72);
  QStringList righe;
  for (const Pagina& p : Pagine(RelazionePdf(e.rete, esito))) righe << p.corpo;
  const qsizetype inizio = righe.indexOf(QStringLiteral("2.5 Diagramma delle fasi"));
  ASSERT_GE(inizio, 0);
  const QString diagramma = righe.mid(inizio, 8).join(u'\n');
  EXPECT_TRUE(diagramma.contains(QStringLiteral("0 10 20 30 40 50 60 72 s")))
      << diagramma.toStdString();
  for (const Fase& f : esito.stato.fasi)
    EXPECT_TRUE(diagramma.contains(QString::fromStdString(f.nomi))) << f.nomi;
}

TEST(DiagrammaRelazione, BarreDiUnaFase) {
  StatoFasatura s;
  s.cicloReale = 60;
  for (int k = 0; k < 2; ++k) {
    Fase f;
    f.verde = 20;
    f.giallo = 4;
    f.rosso = 2;
    f.durata = 26;
    s.fasi.push_back(f);
  }
  s.cicloReale = 60;
  using B = relazione::BarraDiagramma;
  const auto barre = relazione::BarreFase(s, 1);
  ASSERT_EQ(barre.size(), 5u);
  const B::Tipo tipi[] = {B::Attesa, B::Verde, B::Giallo, B::TuttoRosso, B::Attesa};
  const double da[] = {0, 26, 46, 50, 52}, a[] = {26, 46, 50, 52, 60};
  for (size_t i = 0; i < barre.size(); ++i) {
    EXPECT_EQ(barre[i].tipo, tipi[i]) << i;
    EXPECT_EQ(barre[i].da, da[i]) << i;
    EXPECT_EQ(barre[i].a, a[i]) << i;
  }
  // Times past the cycle stop at its end; the first phase waits for nothing.
  s.cicloReale = 30;
  const auto corte = relazione::BarreFase(s, 1);
  ASSERT_EQ(corte.size(), 2u);
  EXPECT_EQ(corte.back().a, 30);
  EXPECT_EQ(relazione::BarreFase(s, 0).front().tipo, B::Verde);
}

TEST(DiagrammaRelazione, PassoDellAsse) {
  const std::pair<double, int> casi[] = {{40, 5}, {60, 5}, {72, 10}, {120, 10}, {150, 20},
                                         {400, 60}, {900, 120}};
  for (const auto& [ciclo, passo] : casi) EXPECT_EQ(relazione::PassoAsse(ciclo), passo) << ciclo;
}

// The picture at the page's width: a name of six manoeuvres stays inside
// its column, and a 2 s all-red is drawn in its own colour.
TEST(DiagrammaRelazione, EtichetteDentroETuttoRossoVisibile) {
  StatoFasatura s;
  s.cicloReale = 120;
  Fase f;
  f.nomi = "7,8,9,10,11,12";
  f.verde = 100;
  f.giallo = 4;
  f.rosso = 2;
  f.durata = 106;
  s.fasi.push_back(f);
  const qreal mm = 8;  // pixels
  QImage immagine(qRound(170 * mm), qRound(relazione::AltezzaDiagrammaMm(1) * mm),
                  QImage::Format_RGB32);
  immagine.fill(Qt::white);
  {
    QPainter p(&immagine);
    relazione::DisegnaDiagrammaPagina(p, QRectF(QPointF(0, 0), immagine.size()), mm, s);
  }
  // The all-red: a run of its colour about 2 s wide on the band's middle line.
  const int y = qRound((7 + 1 + 0.4) * mm);
  int rossi = 0, primoVerde = -1;
  for (int x = 0; x < immagine.width(); ++x) {
    const QColor c = immagine.pixelColor(x, y);
    if (c.red() > 180 && c.green() < 60 && c.blue() < 60) ++rossi;
    if (primoVerde < 0 && c.green() > 130 && c.red() < 80) primoVerde = x;
  }
  const double perSecondo = (immagine.width() - primoVerde - mm) / 120.0;
  EXPECT_NEAR(rossi, 2 * perSecondo, 4);
  // Nothing dark between the label column's text and the first bar.
  ASSERT_GT(primoVerde, 0);
  for (int x = primoVerde - qRound(1.5 * mm); x < primoVerde - 2; ++x)
    for (int yy = qRound(7 * mm); yy < qRound(15 * mm); ++yy)
      ASSERT_GT(qGray(immagine.pixel(x, yy)), 120) << x << "," << yy;
}

class Capitoli : public RelazioneLetta, public ::testing::WithParamInterface<Corsa> {};

TEST_P(Capitoli, SecondoLaTappa) {
  const Corsa& c = GetParam();
  Esempio e;
  c.guasta(e.rete);
  const EsitoComando esito = FasaStrevola(e.rete);
  QStringList righe;
  FirmaRelazione firma;
  firma.sezioni = c.sezioni;
  for (const Pagina& p : Pagine(RelazionePdf(e.rete, esito, firma))) righe << p.corpo;
  // A sentence may wrap: lines joined as the words were.
  const QString testo = righe.join(u' ');
  for (const char* p : c.presenti) EXPECT_TRUE(testo.contains(QString::fromUtf8(p))) << p;
  for (const char* a : c.assenti) EXPECT_FALSE(testo.contains(QString::fromUtf8(a))) << a;
}

INSTANTIATE_TEST_SUITE_P(Relazione, Capitoli, ::testing::ValuesIn(kCorse),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace strevola

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
