// The SUMO model and its runs: netconvert accepts the files of every lane
// configuration and of a permitted left turn with the program and link
// indices as meant; the written model of one fixture matches its golden
// files; without SUMO the Italian message; cancelling leaves no child; the
// comparison's CSV; and on the example the simulation agrees with the
// computation. The tests that run SUMO are skipped where it is missing.
#include <dirent.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <tuple>

#include "confronto.h"
#include "file/filerete.h"
#include "metodo/calcolo.h"
#include "modellosumo.h"
#include "scritturasumo.h"
#include "simulatore.h"

namespace strevola::simulazione {
namespace {

DatiRete Apri(const char* percorso) {
  DatiRete rete;
  ApriRete(rete, percorso);
  return rete;
}

QString LeggiTesto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs netconvert on the plain files in `cartella`; its output on failure.
QString Compila(const QString& cartella) {
  QProcess p;
  p.setWorkingDirectory(cartella);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("netconvert"),
          {QStringLiteral("--xml-validation"), QStringLiteral("never"),
           QStringLiteral("--node-files"), file::Nodi, QStringLiteral("--edge-files"), file::Archi,
           QStringLiteral("--connection-files"), file::Connessioni,
           QStringLiteral("--tllogic-files"), file::Semaforo, QStringLiteral("--no-turnarounds"),
           QStringLiteral("true"), QStringLiteral("-o"), file::Rete});
  p.waitForFinished(60000);
  return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAll());
}

// What netconvert built: the program's states, each tls connection's
// index, the lanes of each incoming edge, and whether any internal
// junction (a waiting position inside the junction) was made.
struct ReteCompilata {
  std::vector<std::pair<int, std::string>> fasi;
  std::map<std::tuple<std::string, std::string, int, int>, int> indici;
  std::map<std::string, int> corsie;
  bool attesaInterna = false;
};

ReteCompilata LeggiRete(const QString& percorso) {
  ReteCompilata r;
  QFile f(percorso);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QXmlStreamReader x(&f);
  std::string arco;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = x.attributes();
    const auto testo = [&](const char* n) {
      return a.value(QLatin1String(n)).toString().toStdString();
    };
    if (x.name() == u"edge") {
      arco = a.value(QLatin1String("function")).isEmpty() ? testo("id") : std::string();
    } else if (x.name() == u"lane" && !arco.empty()) {
      ++r.corsie[arco];
    } else if (x.name() == u"phase") {
      r.fasi.emplace_back(a.value(QLatin1String("duration")).toInt(), testo("state"));
    } else if (x.name() == u"connection" && a.hasAttribute(QLatin1String("linkIndex"))) {
      r.indici[{testo("from"), testo("to"), a.value(QLatin1String("fromLane")).toInt(),
                a.value(QLatin1String("toLane")).toInt()}] =
          a.value(QLatin1String("linkIndex")).toInt();
    } else if (x.name() == u"junction" && a.value(QLatin1String("type")) == u"internal") {
      r.attesaInterna = true;
    }
  }
  return r;
}

struct CasoModello {
  const char* nome;
  ConfigurazioneCorsie corsie;
  int corsieDiritto;       // "N corsie" of every through lead row
  bool sinistraPermessa;   // one phase per axis, left turns with the opposing through
  int corsiePerApproccio;  // lanes each incoming edge must have
};

const CasoModello CasiModello[] = {
    {"tre_corsie", ConfigurazioneCorsie::Corsie3, 1, false, 3},
    {"due_corsie_A", ConfigurazioneCorsie::Corsie2A, 1, false, 2},
    {"due_corsie_B", ConfigurazioneCorsie::Corsie2B, 1, false, 2},
    {"una_corsia", ConfigurazioneCorsie::Corsia1, 1, false, 1},
    {"tre_corsie_diritto_su_due", ConfigurazioneCorsie::Corsie3, 2, false, 4},
    {"sinistra_permessa", ConfigurazioneCorsie::Corsia1, 1, true, 1},
};

class ModelloPerConfigurazione : public ::testing::TestWithParam<CasoModello> {};

TEST_P(ModelloPerConfigurazione, NetconvertLoAccettaConFasiEIndiciVoluti) {
  if (!SumoPresente()) GTEST_SKIP() << "SUMO non installato";
  const CasoModello& c = GetParam();
  DatiRete rete = Apri(STREVOLA_ESEMPIO);
  for (const DescrizioneApproccio& a : Approcci) {
    rete.*a.campo = c.corsie;
    rete.tabellaDati[static_cast<size_t>(a.sinistra)][ColNumeroCorsie] =
        std::to_string(c.corsieDiritto);
  }
  if (c.sinistraPermessa) {
    for (auto& riga : rete.tabellaFasi)
      for (size_t m = 1; m < riga.size(); ++m) riga[m].clear();
    for (int m = 1; m <= 12; ++m) rete.tabellaFasi[m <= 6 ? 0 : 1][static_cast<size_t>(m)] = "X";
  }
  const Calcolo calcolo(rete);
  ASSERT_TRUE(calcolo.Esito().Completo()) << calcolo.Esito().errore;
  const ModelloSumo m = CostruisciModello(calcolo);
  QTemporaryDir dir;
  QString errore;
  ASSERT_TRUE(ScriviRete(m, dir.path(), errore)) << errore.toStdString();
  const QString uscita = Compila(dir.path());
  ASSERT_TRUE(uscita.isEmpty()) << uscita.toStdString();
  const ReteCompilata r = LeggiRete(QDir(dir.path()).filePath(file::Rete));

  ASSERT_EQ(r.fasi.size(), m.programma.size());
  for (size_t i = 0; i < m.programma.size(); ++i) {
    EXPECT_EQ(r.fasi[i].first, m.programma[i].durata) << i;
    EXPECT_EQ(r.fasi[i].second, m.programma[i].stato) << i;
  }
  ASSERT_EQ(r.indici.size(), m.connessioni.size());
  for (const ConnessioneSumo& k : m.connessioni)
    EXPECT_EQ((r.indici.at({k.da, k.a, k.corsiaDa, k.corsiaA})), k.indice) << k.manovra;
  for (const ApproccioSumo& a : m.approcci)
    EXPECT_EQ(r.corsie.at(a.nome + "_in"), c.corsiePerApproccio) << a.nome;

  // In the first phase a left turn yields exactly when the opposing through runs with it.
  const std::string& verde = m.programma.front().stato;
  for (const ConnessioneSumo& k : m.connessioni) {
    if (verde[static_cast<size_t>(k.indice)] == 'r') continue;
    const bool sinistra = (k.manovra - 1) % 3 == 0;
    EXPECT_EQ(verde[static_cast<size_t>(k.indice)], sinistra && c.sinistraPermessa ? 'g' : 'G')
        << k.manovra;
  }
  if (c.sinistraPermessa) {
    EXPECT_TRUE(r.attesaInterna);
  }
}

INSTANTIATE_TEST_SUITE_P(Configurazioni, ModelloPerConfigurazione, ::testing::ValuesIn(CasiModello),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Conflitti, SvolteOppostePassanoSinistraEDirittoOppostoSiIncrociano) {
  EXPECT_FALSE(InConflitto(1, 4));  // opposing left turns pass each other
  EXPECT_TRUE(InConflitto(1, 5));   // west left, east through
  EXPECT_TRUE(InConflitto(1, 6));   // west left, east right: same exit
  EXPECT_FALSE(InConflitto(2, 5));  // opposing throughs
  EXPECT_TRUE(InConflitto(2, 8));   // crossing throughs
  EXPECT_FALSE(InConflitto(3, 8));  // west right, south through
  EXPECT_FALSE(InConflitto(2, 3));  // same approach
}

// The model of one fixture, file by file. To write the golden files again
// after a deliberate change: STREVOLA_RISCRIVI_MODELLO=1.
TEST(ModelloScritto, ComeIFileDiRiferimento) {
  const Calcolo calcolo(Apri(STREVOLA_FIXTURES "/due-fasi.qrv"));
  ASSERT_TRUE(calcolo.Esito().Completo());
  const ModelloSumo m = CostruisciModello(calcolo);
  QTemporaryDir dir;
  const QDir d(dir.path());
  QString errore;
  const std::vector<double> tau(m.gruppi.size(), 1.25);
  ASSERT_TRUE(ScriviRete(m, dir.path(), errore));
  ASSERT_TRUE(ScriviRilevatori(m, d.filePath(file::Rilevatori), errore));
  ASSERT_TRUE(
      ScriviDomanda(m, {TipoDomanda::Misura, 300.0, -1, tau}, d.filePath(file::Domanda), errore));
  ASSERT_TRUE(ScriviConfigurazione(dir.path(), 2400.0, errore));
  const QDir riferimento(QStringLiteral(STREVOLA_MODELLO_DUE_FASI));
  const bool riscrivi = qEnvironmentVariableIsSet("STREVOLA_RISCRIVI_MODELLO");
  for (const QString& nome : {file::Nodi, file::Archi, file::Connessioni, file::Semaforo,
                              file::Domanda, file::Rilevatori, file::Configurazione}) {
    if (riscrivi) {
      QFile::remove(riferimento.filePath(nome));
      QFile::copy(d.filePath(nome), riferimento.filePath(nome));
    }
    EXPECT_EQ(LeggiTesto(d.filePath(nome)).toStdString(),
              LeggiTesto(riferimento.filePath(nome)).toStdString())
        << nome.toStdString();
  }
}

// A saturated lane takes in only what it discharges, so the calibration's
// runs must offer the stopping vehicles so that they still reach the lane at
// the hourly rate its saturation flow assumes: the example's buses of "5,6"
// (12 an hour) and parking manoeuvres of "7,8" (20 an hour).
struct CasoSoste {
  const char* gruppo;
  const char* tipo;  // the vehicles' id prefix
  double perOra;
};

void PrintTo(const CasoSoste& c, std::ostream* os) { *os << c.gruppo << ' ' << c.tipo; }

class SosteInTaratura : public ::testing::TestWithParam<CasoSoste> {};

TEST_P(SosteInTaratura, ArrivanoAlRitmoOrarioAncheInCoda) {
  if (!SumoPresente()) GTEST_SKIP() << "SUMO non installato";
  const CasoSoste& c = GetParam();
  const Calcolo calcolo(Apri(STREVOLA_ESEMPIO));
  const ModelloSumo m = CostruisciModello(calcolo);
  int gruppo = -1;
  for (size_t g = 0; g < m.gruppi.size(); ++g)
    if (m.gruppi[g].etichetta == c.gruppo) gruppo = static_cast<int>(g);
  ASSERT_GE(gruppo, 0);
  QTemporaryDir dir;
  const QDir d(dir.path());
  QString errore;
  ASSERT_TRUE(ScriviRete(m, dir.path(), errore));
  ASSERT_EQ(Compila(dir.path()), QString());
  const double durata = 32.0 * m.ciclo;
  const std::vector<double> tau(m.gruppi.size(), 1.0);
  ASSERT_TRUE(ScriviDomanda(m, {TipoDomanda::Satura, durata, gruppo, tau},
                            d.filePath(QStringLiteral("satura.rou.xml")), errore));
  QProcess sumo;
  sumo.setWorkingDirectory(dir.path());
  sumo.start(QStringLiteral("sumo"),
             {QStringLiteral("--xml-validation"), QStringLiteral("never"),
              QStringLiteral("--step-length"), PassoSimulazione, QStringLiteral("-n"), file::Rete,
              QStringLiteral("-r"), QStringLiteral("satura.rou.xml"), QStringLiteral("--end"),
              QString::number(durata), QStringLiteral("--stop-output"), QStringLiteral("soste.xml"),
              QStringLiteral("--tripinfo-output"), QStringLiteral("viaggi.xml"),
              QStringLiteral("--no-step-log"), QStringLiteral("true")});
  ASSERT_TRUE(sumo.waitForFinished(120000));
  ASSERT_EQ(sumo.exitCode(), 0) << sumo.readAllStandardError().toStdString();
  const QString soste = LeggiTesto(d.filePath(QStringLiteral("soste.xml")));
  const int fatte = static_cast<int>(soste.count(QStringLiteral("<stopinfo id=\"%1").arg(c.tipo)));
  const int passati = static_cast<int>(
      LeggiTesto(d.filePath(QStringLiteral("viaggi.xml"))).count(QStringLiteral("<tripinfo ")));
  // In an hour the group lets FS × N × RV vehicles through, and c.perOra of
  // them stop: the same share among those that got through here, whatever
  // the headway.
  const GruppoSumo& g = m.gruppi[static_cast<size_t>(gruppo)];
  const double attese = passati * c.perOra / (g.fsCorsia * g.corsie * g.rv);
  EXPECT_GT(passati, 100);
  EXPECT_NEAR(fatte, attese, std::max(2.0, 0.2 * attese)) << passati;
}

INSTANTIATE_TEST_SUITE_P(Esempio, SosteInTaratura,
                         ::testing::Values(CasoSoste{"5,6", "bus", 12.0},
                                           CasoSoste{"7,8", "sosta", 20.0}),
                         [](const auto& info) { return std::string(info.param.tipo); });

TEST(SumoMancante, IlMessaggioItalianoNellaSimulazioneENellaRigaDiComando) {
  const QByteArray percorso = qgetenv("PATH");
  QTemporaryDir vuota;
  qputenv("PATH", vuota.path().toLocal8Bit());
  Simulatore s;
  QString errore;
  const Calcolo calcolo(Apri(STREVOLA_ESEMPIO));
  const bool avviata = s.Avvia(calcolo, vuota.filePath(QStringLiteral("modello")), {}, errore);
  const bool presente = SumoPresente();
  qputenv("PATH", percorso);
  EXPECT_FALSE(avviata);
  EXPECT_FALSE(presente);
  EXPECT_EQ(errore, MessaggioSumoMancante());
  EXPECT_TRUE(MessaggioSumoMancante().contains(QStringLiteral("\"sumo\"")));

  QProcess cli;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PATH"), vuota.path());
  cli.setProcessEnvironment(env);
  cli.start(QStringLiteral(STREVOLA_CLI),
            {QStringLiteral("--simulazione"), vuota.filePath(QStringLiteral("cli")),
             QStringLiteral(STREVOLA_ESEMPIO)});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()), MessaggioSumoMancante() + '\n');
  EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
}

// The children of this process that are still running (or not yet reaped).
int FigliInVita() {
  int figli = 0;
  DIR* proc = opendir("/proc");
  while (dirent* voce = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + voce->d_name + "/stat");
    std::string pid, nome, stato;
    long genitore = 0;
    if (stat >> pid >> nome >> stato >> genitore && genitore == getpid()) ++figli;
  }
  closedir(proc);
  return figli;
}

TEST(Annulla, NessunProcessoResta) {
  if (!SumoPresente()) GTEST_SKIP() << "SUMO non installato";
  QTemporaryDir dir;
  Simulatore s;
  bool annullata = false;
  QObject::connect(&s, &Simulatore::annullata, [&] { annullata = true; });
  QString errore;
  const Calcolo calcolo(Apri(STREVOLA_ESEMPIO));
  ASSERT_TRUE(s.Avvia(calcolo, dir.filePath(QStringLiteral("modello")),
                      {.semi = 2, .cartellaTaratura = dir.filePath(QStringLiteral("cache")), .ingressi = {}},
                      errore));
  QElapsedTimer attesa;
  attesa.start();
  while (s.FigliAttivi() == 0 && attesa.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_GT(s.FigliAttivi(), 0);
  ASSERT_GT(FigliInVita(), 0);
  s.Annulla();
  EXPECT_TRUE(annullata);
  EXPECT_FALSE(s.InCorso());
  EXPECT_EQ(s.FigliAttivi(), 0);
  EXPECT_EQ(FigliInVita(), 0);
}

TEST(Confronto, IntestazioneERighe) {
  EXPECT_EQ(IntestazioneConfronto(),
            "gruppo,ritardo_calcolato,ritardo_simulato,ritardo_simulato_ds,ritardo_ic95_min,"
            "ritardo_ic95_max,capacita_calcolata,capacita_obiettivo,capacita_simulata,"
            "capacita_simulata_ds,coda_media_simulata_m,coda95_simulata_m,veicoli_non_serviti,"
            "taratura\n");
  Confronto c;
  RigaConfronto g;
  g.gruppo = "2,3";
  g.ritardoCalcolato = 35.4584;
  g.ritardoSimulato = 34.3;
  g.ritardoSimulatoDs = 6.4651;
  g.ic95 = 8.0274;
  g.conCapacita = true;
  g.capacitaCalcolata = 373;
  g.capacitaObiettivo = 372.96;
  g.capacitaSimulata = 380.04;
  g.capacitaSimulataDs = 12.34;
  g.codaMedia = 43.46;
  g.coda95 = 72.5;
  g.taratura = EsitoTaratura::Riuscita;
  RigaConfronto s = g;
  s.gruppo = "5,6";
  s.capacitaSimulata = NAN;
  s.nonServiti = 2.4;
  s.taratura = EsitoTaratura::Limite;
  RigaConfronto i;
  i.gruppo = "intersezione";
  i.ritardoCalcolato = 40.743;
  i.ritardoSimulato = 41.9;
  i.nonServiti = 2.4;
  c.righe = {g, s, i};
  EXPECT_EQ(ConfrontoCsv(c), IntestazioneConfronto() +
                                 "\"2,3\",35.458,34.300,6.465,26.273,42.327,373,373.0,380.0,12.3,"
                                 "43.5,72.5,0.0,ok\n"
                                 "\"5,6\",35.458,34.300,6.465,26.273,42.327,373,373.0,,,43.5,72.5,"
                                 "2.4,limite\n"
                                 "intersezione,40.743,41.900,0.000,41.900,41.900,,,,,,,2.4,\n");
  const std::string riassunto = RiassuntoConfronto(c);
  EXPECT_NE(riassunto.find("Veicoli mai entrati (media per seme): 2.4\n"), std::string::npos);
  EXPECT_NE(riassunto.find("Taratura non riuscita per il gruppo 5,6: tau al limite"),
            std::string::npos);
  EXPECT_EQ(riassunto.find("gruppo 2,3"), std::string::npos);
}

// A folder of stand-in programs: the real netconvert, and a sumo that
// behaves as `corpo` says, so that every way a child can end is tried.
struct CasoFiglio {
  const char* nome;
  const char* corpo;     // the shell script's body
  const char* messaggio;  // what the error must say
};

class FiglioCheFinisceMale : public ::testing::TestWithParam<CasoFiglio> {};

TEST_P(FiglioCheFinisceMale, EUnErroreCheLoDice) {
  if (!SumoPresente()) GTEST_SKIP() << "SUMO non installato";
  QTemporaryDir dir;
  const QDir d(dir.path());
  ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(QStringLiteral("netconvert")),
                          d.filePath(QStringLiteral("netconvert"))));
  {
    QFile sumo(d.filePath(QStringLiteral("sumo")));
    ASSERT_TRUE(sumo.open(QIODevice::WriteOnly));
    sumo.write(QByteArray("#!/bin/sh\n") + GetParam().corpo + '\n');
    sumo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray percorso = qgetenv("PATH");
  qputenv("PATH", (dir.path() + QStringLiteral(":/bin:/usr/bin")).toLocal8Bit());
  Simulatore s;
  QString errore;
  bool fallita = false;
  QObject::connect(&s, &Simulatore::fallita, [&](const QString& e) {
    errore = e;
    fallita = true;
  });
  const bool avviata =
      s.Avvia(Calcolo(Apri(STREVOLA_FIXTURES "/due-fasi.qrv")), d.filePath(QStringLiteral("m")),
              {.semi = 1, .cartellaTaratura = d.filePath(QStringLiteral("cache")), .ingressi = {}}, errore);
  QElapsedTimer attesa;
  attesa.start();
  while (avviata && !fallita && attesa.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  qputenv("PATH", percorso);
  ASSERT_TRUE(avviata) << errore.toStdString();
  EXPECT_TRUE(fallita);
  EXPECT_TRUE(errore.contains(QString::fromUtf8(GetParam().messaggio))) << errore.toStdString();
  EXPECT_EQ(s.FigliAttivi(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, FiglioCheFinisceMale,
    ::testing::Values(
        CasoFiglio{"errore_su_stderr", "echo 'Warning: nulla' >&2; echo 'Error: rete rotta' >&2; exit 1",
                   "sumo non \u00e8 riuscito (stato di uscita 1). Error: rete rotta"},
        CasoFiglio{"ucciso_da_un_segnale", "kill -KILL $$",
                   "sumo \u00e8 stato interrotto da un segnale."},
        CasoFiglio{"interrotto_con_sigterm",
                   "echo 'Simulation ended at time: 12.00'; echo 'Reason: Interrupted.'; exit 0",
                   "sumo si \u00e8 fermato prima della fine della simulazione."},
        CasoFiglio{"disco_pieno", "echo 'Error: No space left on device' >&2; exit 1",
                   "\u00e8 pieno"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The processes of the system whose parent is `genitore`, with their names.
std::vector<std::pair<int, std::string>> FigliDi(int genitore) {
  std::vector<std::pair<int, std::string>> figli;
  DIR* proc = opendir("/proc");
  while (dirent* voce = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + voce->d_name + "/stat");
    std::string pid, nome, stato;
    long padre = 0;
    if (stat >> pid >> nome >> stato >> padre && padre == genitore)
      figli.emplace_back(std::stoi(pid), nome);
  }
  closedir(proc);
  return figli;
}

// Whether process `pid` still runs (a zombie waiting for its reaper does not).
bool Vivo(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string p, nome, stato;
  return static_cast<bool>(stat >> p >> nome >> stato) && stato != "Z";
}

class FigliDellaRigaDiComando : public ::testing::TestWithParam<int> {};

TEST_P(FigliDellaRigaDiComando, MuoionoConLei) {
  if (!SumoPresente()) GTEST_SKIP() << "SUMO non installato";
  QTemporaryDir dir;
  QProcess cli;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A cache of its own: the run calibrates, and the children run for a while.
  env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
  cli.setProcessEnvironment(env);
  cli.start(QStringLiteral(STREVOLA_CLI), {QStringLiteral("--simulazione"),
                                           dir.filePath(QStringLiteral("modello")),
                                           QStringLiteral(STREVOLA_ESEMPIO)});
  ASSERT_TRUE(cli.waitForStarted());
  std::vector<int> sumo;
  QElapsedTimer attesa;
  attesa.start();
  while (sumo.empty() && attesa.elapsed() < 60000) {
    QThread::msleep(50);
    for (const auto& [pid, nome] : FigliDi(static_cast<int>(cli.processId())))
      if (nome == "(sumo)") sumo.push_back(pid);
  }
  ASSERT_FALSE(sumo.empty());
  kill(static_cast<pid_t>(cli.processId()), GetParam());
  ASSERT_TRUE(cli.waitForFinished(10000));
  attesa.restart();
  const auto vivi = [&] {
    return std::count_if(sumo.begin(), sumo.end(), [](int pid) { return Vivo(pid); });
  };
  while (vivi() > 0 && attesa.elapsed() < 5000) QThread::msleep(50);
  EXPECT_EQ(vivi(), 0);
}

INSTANTIATE_TEST_SUITE_P(Segnali, FigliDellaRigaDiComando, ::testing::Values(SIGKILL, SIGTERM),
                         [](const auto& info) {
                           return std::string(info.param == SIGKILL ? "SIGKILL" : "SIGTERM");
                         });

// The example, on a short analysis period (scripts/bench runs the full
// hour): every lane group discharges within 5 % of FS × lanes under
// saturation and no vehicle is teleported.
class Esempio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!SumoPresente()) return;
    cartella_ = new QTemporaryDir;
    calcolo_ = new Calcolo(Apri(STREVOLA_ESEMPIO));
    confronto_ = new Confronto(
        SimulaEAttendi(*calcolo_, cartella_->filePath(QStringLiteral("modello")),
                       {.semi = 5,
                        .periodo = 900.0,
                        .cartellaTaratura = QStringLiteral(STREVOLA_CACHE_PROVE),
                        .ingressi = {}}));
  }
  static void TearDownTestSuite() {
    delete confronto_;
    delete calcolo_;
    delete cartella_;
  }
  void SetUp() override {
    if (!SumoPresente()) GTEST_SKIP() << "SUMO non installato";
  }
  static inline QTemporaryDir* cartella_ = nullptr;
  static inline Calcolo* calcolo_ = nullptr;
  static inline Confronto* confronto_ = nullptr;
};

TEST_F(Esempio, OgniGruppoScaricaComeFsPerLeCorsieSenzaTeletrasporti) {
  const Confronto& c = *confronto_;
  EXPECT_EQ(c.metodo, "strevola");
  EXPECT_EQ(c.teletrasporti, 0);
  ASSERT_EQ(c.righe.size(), calcolo_->Esito().stato.gruppi.size() + 1);
  for (size_t g = 0; g + 1 < c.righe.size(); ++g) {
    const RigaConfronto& r = c.righe[g];
    EXPECT_EQ(r.gruppo, calcolo_->Esito().stato.gruppi[g].etichetta);
    EXPECT_NEAR(r.scarico, r.fsCorsie, 0.05 * r.fsCorsie) << r.gruppo;
    EXPECT_EQ(r.taratura, EsitoTaratura::Riuscita) << r.gruppo;
  }
  EXPECT_EQ(c.righe.back().gruppo, "intersezione");
}

// The capacity is measured in the seeds, at the stop line, in the greens
// whose queue lasted to their end: where there are enough of them it is
// within 5 % of the calibration's target for a group that yields to no one,
// and it varies from seed to seed as a measurement does.
TEST_F(Esempio, LaCapacitaSimulataEMisurataNeiSemi) {
  int misurati = 0;
  bool varia = false;
  for (size_t g = 0; g + 1 < confronto_->righe.size(); ++g) {
    const RigaConfronto& r = confronto_->righe[g];
    if (r.cede || r.campioni < 50) continue;
    ++misurati;
    EXPECT_NEAR(r.capacitaSimulata, r.capacitaObiettivo, 0.05 * r.capacitaObiettivo)
        << r.gruppo << ", intervalli misurati " << r.campioni;
    varia = varia || r.capacitaSimulataDs > 0;
  }
  EXPECT_GT(misurati, 0);
  EXPECT_TRUE(varia);
}

// Over 5 seeds the mean delay is within 20 % of the computed one; "5,6",
// whose 12 buses an hour each block what is left of a green, is the group
// that strays most.
TEST_F(Esempio, IlRitardoMedioSimulatoEntroIl20PerCentoDelCalcolato) {
  const RigaConfronto& incrocio = confronto_->righe.back();
  EXPECT_NEAR(incrocio.ritardoSimulato, incrocio.ritardoCalcolato,
              0.20 * incrocio.ritardoCalcolato);
}

// More than the plan can serve: the queue fills the approach and the
// vehicles that never got in are counted, their wait in the delay.
TEST(Sovrasaturo, CodaSulTuttoIlBraccioEVeicoliMaiEntrati) {
  if (!SumoPresente()) GTEST_SKIP() << "SUMO non installato";
  DatiRete rete = Apri(STREVOLA_FIXTURES "/due-fasi.qrv");
  const Calcolo normale(rete);
  ASSERT_TRUE(normale.Esito().Completo());
  // The plan stays the computed one; only the demand grows.
  ModelloSumo m = CostruisciModello(normale);
  for (auto& riga : rete.tabellaDati)
    if (riga[ColFlusso] != "0") riga[ColFlusso] = std::to_string(std::stod(riga[ColFlusso]) * 2.2);
  const Calcolo carico(rete, normale.Esito());
  QTemporaryDir dir;
  const Confronto c = SimulaEAttendi(carico, dir.filePath(QStringLiteral("m")),
                                     {.semi = 1, .periodo = 900.0,
                                      .cartellaTaratura = QStringLiteral(STREVOLA_CACHE_PROVE),
                                      .ingressi = {}});
  const RigaConfronto& incrocio = c.righe.back();
  EXPECT_GT(incrocio.nonServiti, 0.0);
  double codaMassima = 0.0;
  for (const RigaConfronto& r : c.righe) codaMassima = std::max(codaMassima, r.coda95);
  EXPECT_GT(codaMassima, m.lunghezza);
}

TEST(RigaDiComando, ScriveConfrontoCsvConUnaRigaPerGruppo) {
  if (!SumoPresente()) GTEST_SKIP() << "SUMO non installato";
  QTemporaryDir dir;
  QProcess cli;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
  cli.setProcessEnvironment(env);
  const QString cartella = dir.filePath(QStringLiteral("modello"));
  cli.start(QStringLiteral(STREVOLA_CLI),
            {QStringLiteral("--simulazione"), cartella, QStringLiteral("--semi"),
             QStringLiteral("1"), QStringLiteral(STREVOLA_FIXTURES "/due-fasi.qrv")});
  ASSERT_TRUE(cli.waitForFinished(600000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_TRUE(cli.readAllStandardOutput().startsWith("Confronto con il metodo strevola, 1 semi\n"));
  const QStringList righe =
      LeggiTesto(QDir(cartella).filePath(QStringLiteral("confronto.csv"))).split('\n');
  const Calcolo calcolo(Apri(STREVOLA_FIXTURES "/due-fasi.qrv"));
  ASSERT_EQ(righe.size(), static_cast<qsizetype>(calcolo.Esito().stato.gruppi.size()) + 3);
  EXPECT_EQ(righe.front() + '\n', QString::fromStdString(IntestazioneConfronto()));
  EXPECT_TRUE(righe[righe.size() - 2].startsWith(QStringLiteral("intersezione,")));
  EXPECT_TRUE(QFile::exists(QDir(cartella).filePath(file::Configurazione)));
}

}  // namespace
}  // namespace strevola::simulazione

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
