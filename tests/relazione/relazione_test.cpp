// The PDF report as a reader gets it: its pages read back with poppler's
// pdftotext, one page at a time.
#include "relazione.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "file/filerete.h"
#include "relazioneperiodi.h"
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
  const QStringList& prima = pagine.front().corpo;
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
// The example's phase plan ends at the foot of page 1, and no table before
// the worksheet is long enough to run on, so each heading is on one page.
TEST_F(RelazioneLetta, NessunTitoloRipetutoSenzaRighe) {
  const Esempio e;
  const std::vector<Pagina> pagine = Pagine(RelazionePdf(e.rete, e.esito));
  ASSERT_GE(pagine.size(), 3u);
  EXPECT_TRUE(pagine[0].corpo.contains(QStringLiteral("4 X X X")));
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
      "Il calcolo si è fermato: 'un quarto' is not a valid floating point value (Parametro T)"},
     {"Ritardo.Medio", "Ritardo medio"}},
    {"FermataNellaFasatura",
     [](DatiRete& r) { r.tabellaDati[3][ColFlusso] = "3,5"; },
     {"Il calcolo si è fermato nella fasatura: nessun risultato.",
      "Il calcolo si è fermato: '3,5' is not a valid floating point value (Cella Flusso, "
      "manovra 4)",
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
      "Somma dei rapporti di flusso critici Y Somma.G.crit 0.486 adimensionale",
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

namespace strevola {
namespace {

// The report of three periods with an existing plan: the summary first
// (the comparison with "Stato di fatto" under each "Progetto", the chart's
// title, the schedule), then each period's report naming the period, pages
// numbered across them all.
TEST_F(RelazioneLetta, TrePeriodiConLoStatoDiFatto) {
  DatiRete rete;
  ApriRete(rete, std::string(STREVOLA_FIXTURES) + "/periodi/tre-periodi.qrv");
  const ConfrontoPeriodi confronto = ConfrontaPeriodi(rete);
  const std::vector<Pagina> pagine = Pagine(
      RelazionePeriodiPdf(rete, confronto, {.versione = "1", .data = QDate(2024, 3, 5)}));
  ASSERT_GE(pagine.size(), 4u);
  const QString prima = pagine[0].corpo.join(u'\n');
  for (const char* testo : {"Periodi e stato di fatto", "Confronto dei periodi",
                            "Ritardo medio e x massimo per periodo", "Orario dei piani"})
    EXPECT_TRUE(prima.contains(QString::fromUtf8(testo))) << testo;
  EXPECT_EQ(prima.count(QStringLiteral("Stato di fatto")), 3);
  EXPECT_EQ(prima.count(QStringLiteral("Progetto")), 3);
  std::vector<QString> periodi;
  const QString rete_ = QStringLiteral("Tre periodi · ");
  for (size_t i = 0; i < pagine.size(); ++i) {
    EXPECT_TRUE(pagine[i].piede.endsWith(
        QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(pagine.size())));
    const QString& testata = pagine[i].testata;
    const qsizetype dove = testata.indexOf(rete_);
    if (dove < 0) continue;
    const QString periodo = testata.mid(dove + rete_.size());
    if (periodi.empty() || periodi.back() != periodo) periodi.push_back(periodo);
  }
  EXPECT_EQ(periodi, (std::vector<QString>{QStringLiteral("Punta mattina"),
                                           QStringLiteral("Morbida"), QStringLiteral("Punta sera")}));
}

}  // namespace
}  // namespace strevola
