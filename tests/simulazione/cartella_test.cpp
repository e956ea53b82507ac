// What the simulation may read and write, without running SUMO: the
// calibration cache (its key, its exact values, and every file that is not
// a calibration), the folder (links, inputs, owner, lock), the bounds, the
// permitted left's calibration target, and the confidence interval.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>

#include "cartellasimulazione.h"
#include "confronto.h"
#include "file/filerete.h"
#include "metodo/calcolo.h"
#include "modellosumo.h"
#include "scritturasumo.h"
#include "simulatore.h"

namespace strevola::simulazione {
namespace {

DatiRete Esempio() {
  DatiRete rete;
  ApriRete(rete, STREVOLA_ESEMPIO);
  return rete;
}

bool Scrivi(const QString& percorso, const QByteArray& byte) {
  QFile f(percorso);
  return f.open(QIODevice::WriteOnly) && f.write(byte) == byte.size();
}

// ---- The cache's key: every input of the calibrated model counts. ----

struct CasoChiave {
  const char* nome;
  std::function<void(DatiRete&)> cambia;
};

class ChiaveDellaTaratura : public ::testing::TestWithParam<CasoChiave> {};

TEST_P(ChiaveDellaTaratura, CambiaConOgniIngressoDelModello) {
  DatiRete rete = Esempio();
  const Calcolo prima(rete);
  ASSERT_TRUE(prima.Esito().Completo());
  GetParam().cambia(rete);
  const Calcolo dopo(rete);
  ASSERT_TRUE(dopo.Esito().Completo()) << dopo.Esito().errore;
  EXPECT_NE(ChiaveTaratura(CostruisciModello(prima)), ChiaveTaratura(CostruisciModello(dopo)));
  EXPECT_EQ(ChiaveTaratura(CostruisciModello(prima)), ChiaveTaratura(CostruisciModello(Calcolo(Esempio()))));
}

INSTANTIATE_TEST_SUITE_P(
    Esempio, ChiaveDellaTaratura,
    ::testing::Values(
        CasoChiave{"metodo", [](DatiRete& r) { r.metodo = MetodoCalcolo::Hcm2000; }},
        // A grade that changes FS a little and leaves the plan alone.
        CasoChiave{"pendenza", [](DatiRete& r) { r.tabellaDati[1][ColPendenza] = "1"; }},
        CasoChiave{"flusso", [](DatiRete& r) { r.tabellaDati[1][ColFlusso] = "401"; }}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- The cache's values: exact, and nothing else is taken for them. ----

TEST(CacheTaratura, ValoriRilettiEsatti) {
  QTemporaryDir dir;
  const Taratura t{{1.2345678901234567, 0.25, 5.0}, {1733.3333333333333, 0.0, 99.5}, {0, 1, 2},
                  {1.0123456789012345, 0.9, 1.1}};
  ASSERT_TRUE(ScriviFileNellaCache(dir.filePath(QStringLiteral("cache")), QStringLiteral("k"),
                                   TestoTaratura(t)));
  Taratura letta;
  ASSERT_TRUE(LeggiTaratura(dir.filePath(QStringLiteral("cache/k")), 3, letta));
  EXPECT_EQ(letta.tau, t.tau);
  EXPECT_EQ(letta.scarico, t.scarico);
  EXPECT_EQ(letta.esiti, t.esiti);
  EXPECT_EQ(letta.rapporti, t.rapporti);
}

struct CasoCache {
  const char* nome;
  // Makes the cache entry at the path given (its folder exists).
  std::function<void(const QString&)> prepara;
};

class CacheNonValida : public ::testing::TestWithParam<CasoCache> {};

TEST_P(CacheNonValida, SiIgnoraESiRitara) {
  QTemporaryDir dir;
  const QString percorso = dir.filePath(QStringLiteral("k"));
  GetParam().prepara(percorso);
  Taratura t{{9.0}, {9.0}, {0}, {1.0}};
  EXPECT_FALSE(LeggiTaratura(percorso, 2, t));
  EXPECT_EQ(t.tau, std::vector<double>{9.0});
}

INSTANTIATE_TEST_SUITE_P(
    Voci, CacheNonValida,
    ::testing::Values(
        CasoCache{"tagliata", [](const QString& p) { Scrivi(p, "1.2 1700 0 1\n1.3 17"); }},
        CasoCache{"una_riga_di_meno", [](const QString& p) { Scrivi(p, "1.2 1700 0 1\n"); }},
        CasoCache{"vuota", [](const QString& p) { Scrivi(p, ""); }},
        CasoCache{"nan", [](const QString& p) { Scrivi(p, "nan 1700 0 1\n1.3 1700 0 1\n"); }},
        CasoCache{"negativa", [](const QString& p) { Scrivi(p, "-1 1700 0 1\n1.3 1700 0 1\n"); }},
        CasoCache{"assurda", [](const QString& p) { Scrivi(p, "1e300 1700 0 1\n1.3 1700 0 1\n"); }},
        CasoCache{"sotto_il_limite", [](const QString& p) { Scrivi(p, "0.1 1700 0 1\n1.3 1700 0 1\n"); }},
        CasoCache{"scarico_infinito", [](const QString& p) { Scrivi(p, "1.2 inf 0 1\n1.3 1700 0 1\n"); }},
        CasoCache{"rapporto_assurdo", [](const QString& p) { Scrivi(p, "1.2 1700 0 90\n1.3 1700 0 1\n"); }},
        CasoCache{"esito_ignoto", [](const QString& p) { Scrivi(p, "1.2 1700 7 1\n1.3 1700 0 1\n"); }},
        CasoCache{"testo", [](const QString& p) { Scrivi(p, "uno due tre\n1.3 1700 0 1\n"); }},
        CasoCache{"fifo",
                  [](const QString& p) { mkfifo(QFile::encodeName(p).constData(), 0600); }},
        CasoCache{"collegamento_a_dev_zero",
                  [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); }},
        CasoCache{"collegamento_a_un_file_buono",
                  [](const QString& p) {
                    Scrivi(p + QStringLiteral(".vero"), "1.2 1700 0 1\n1.3 1700 0 1\n");
                    QFile::link(p + QStringLiteral(".vero"), p);
                  }},
        CasoCache{"un_giga", [](const QString& p) {
                    QFile f(p);
                    if (f.open(QIODevice::WriteOnly)) f.resize(1024LL * 1024 * 1024);
                  }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CacheTaratura, LaScritturaNonPassaPerUnCollegamento) {
  QTemporaryDir dir;
  const QString cache = dir.filePath(QStringLiteral("cache"));
  ASSERT_TRUE(QDir().mkpath(cache));
  const QString bersaglio = dir.filePath(QStringLiteral("bersaglio"));
  ASSERT_TRUE(Scrivi(bersaglio, "intatto"));
  ASSERT_TRUE(QFile::link(bersaglio, QDir(cache).filePath(QStringLiteral("k"))));
  ASSERT_TRUE(ScriviFileNellaCache(cache, QStringLiteral("k"), "1 2 0 1\n"));
  QFile f(bersaglio);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "intatto");
  EXPECT_FALSE(QFileInfo(QDir(cache).filePath(QStringLiteral("k"))).isSymLink());
}

// ---- The folder. ----

TEST(Cartella, UnCollegamentoPiantatoSiRimuoveEIlSuoBersaglioResta) {
  QTemporaryDir dir;
  const QString cartella = dir.filePath(QStringLiteral("modello"));
  ASSERT_TRUE(QDir().mkpath(cartella));
  const QString bersaglio = dir.filePath(QStringLiteral("bersaglio"));
  ASSERT_TRUE(Scrivi(bersaglio, "intatto"));
  for (const QString& nome : {file::Nodi, QStringLiteral("seme1_viaggi.xml"),
                              QStringLiteral("confronto.csv")})
    ASSERT_TRUE(QFile::link(bersaglio, QDir(cartella).filePath(nome)));
  QString errore;
  const int blocco = PreparaCartella(cartella, {}, NomiDellaCartella(1, 4), errore);
  ASSERT_GE(blocco, 0) << errore.toStdString();
  const ModelloSumo m = CostruisciModello(Calcolo(Esempio()));
  ASSERT_TRUE(ScriviRete(m, cartella, errore));
  ::close(blocco);
  QFile f(bersaglio);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "intatto");
  EXPECT_FALSE(QFileInfo(QDir(cartella).filePath(file::Nodi)).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(QDir(cartella).filePath(QStringLiteral("confronto.csv"))));
}

struct CasoIngresso {
  const char* nome;
  const char* file;  // the input network's name inside the folder
  bool collegamento;  // the folder's name is a link to the input outside it
};

class IngressoNellaCartella : public ::testing::TestWithParam<CasoIngresso> {};

TEST_P(IngressoNellaCartella, SiRifiutaENonSiTocca) {
  QTemporaryDir dir;
  const QString cartella = dir.filePath(QStringLiteral("modello"));
  ASSERT_TRUE(QDir().mkpath(cartella));
  const QString nome = QDir(cartella).filePath(QLatin1String(GetParam().file));
  QString ingresso = nome;
  if (GetParam().collegamento) {
    ingresso = dir.filePath(QStringLiteral("rete.qrv"));
    ASSERT_TRUE(Scrivi(ingresso, "rete"));
    ASSERT_TRUE(QFile::link(ingresso, nome));
  } else {
    ASSERT_TRUE(Scrivi(ingresso, "rete"));
  }
  QString errore;
  EXPECT_EQ(PreparaCartella(cartella, {ingresso}, NomiDellaCartella(5, 8), errore), -1);
  EXPECT_EQ(errore, QStringLiteral("Impossibile scrivere \"%1\": \u00e8 uno dei file in ingresso.")
                        .arg(nome));
  QFile f(ingresso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "rete");
}

INSTANTIATE_TEST_SUITE_P(
    Nomi, IngressoNellaCartella,
    ::testing::Values(CasoIngresso{"confronto", "confronto.csv", false},
                      CasoIngresso{"configurazione", "strevola.sumocfg", false},
                      CasoIngresso{"domanda_di_un_seme", "seme3.rou.xml", false},
                      CasoIngresso{"collegamento_alla_rete", "strevola.nod.xml", true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Cartella, UnaSecondaSimulazioneNellaStessaCartellaSiRifiuta) {
  QTemporaryDir dir;
  const QString cartella = dir.filePath(QStringLiteral("modello"));
  QString errore;
  const int prima = PreparaCartella(cartella, {}, NomiDellaCartella(1, 1), errore);
  ASSERT_GE(prima, 0) << errore.toStdString();
  EXPECT_EQ(PreparaCartella(cartella, {}, NomiDellaCartella(1, 1), errore), -1);
  EXPECT_EQ(errore, QStringLiteral("La cartella \"%1\" \u00e8 gi\u00e0 usata da un'altra "
                                   "simulazione: attenderne la fine o sceglierne un'altra.")
                        .arg(cartella));
  ::close(prima);
  const int dopo = PreparaCartella(cartella, {}, NomiDellaCartella(1, 1), errore);
  EXPECT_GE(dopo, 0) << errore.toStdString();
  ::close(dopo);
}

struct CasoCartella {
  const char* nome;
  std::function<QString(const QTemporaryDir&)> prepara;  // the folder to give
  const char* inizio;                                    // the message's start
};

class CartellaRifiutata : public ::testing::TestWithParam<CasoCartella> {};

TEST_P(CartellaRifiutata, ConIlSuoMessaggio) {
  QTemporaryDir dir;
  const QString cartella = GetParam().prepara(dir);
  if (cartella.isEmpty()) GTEST_SKIP() << "richiede i permessi di root";
  QString errore;
  EXPECT_EQ(PreparaCartella(cartella, {}, NomiDellaCartella(1, 1), errore), -1);
  EXPECT_TRUE(errore.startsWith(QString::fromUtf8(GetParam().inizio))) << errore.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casi, CartellaRifiutata,
    ::testing::Values(
        CasoCartella{"collegamento",
                     [](const QTemporaryDir& d) {
                       QDir().mkpath(d.filePath(QStringLiteral("vera")));
                       QFile::link(d.filePath(QStringLiteral("vera")),
                                   d.filePath(QStringLiteral("finta")));
                       return d.filePath(QStringLiteral("finta"));
                     },
                     "La cartella"},
        CasoCartella{"file",
                     [](const QTemporaryDir& d) {
                       Scrivi(d.filePath(QStringLiteral("f")), "x");
                       return d.filePath(QStringLiteral("f"));
                     },
                     "\""},
        CasoCartella{"di_un_altro_utente",
                     [](const QTemporaryDir& d) {
                       const QString c = d.filePath(QStringLiteral("altrui"));
                       QDir().mkpath(c);
                       if (geteuid() != 0) return QString();
                       if (chown(QFile::encodeName(c).constData(), 65534, 65534) != 0) return QString();
                       return c;
                     },
                     "La cartella"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Cartella, DiscoPienoDettoComeTale) {
  EXPECT_EQ(DiscoPieno(QStringLiteral("/tmp"), QStringLiteral("Impossibile scrivere \"x\": ") +
                                                   QString::fromLocal8Bit(std::strerror(ENOSPC))),
            QStringLiteral("Il disco della cartella \"/tmp\" \u00e8 pieno: liberare spazio e ripetere."));
  EXPECT_EQ(DiscoPieno(QStringLiteral("/tmp"), QStringLiteral("altro")), QStringLiteral("altro"));
}

// ---- Bounds, before anything is written. ----

struct CasoLimite {
  const char* nome;
  std::function<void(DatiRete&)> cambia;
  const char* messaggio;  // "" for a network within bounds
};

class Limiti : public ::testing::TestWithParam<CasoLimite> {};

TEST_P(Limiti, LaStimaDiceQualeLimiteSupera) {
  DatiRete rete = Esempio();
  GetParam().cambia(rete);
  const Calcolo calcolo(rete);
  ASSERT_TRUE(calcolo.Esito().Completo()) << calcolo.Esito().errore;
  Impostazioni imp;
  EXPECT_EQ(LimiteSuperato(StimaSimulazione(calcolo, imp)).toStdString(), GetParam().messaggio);
  if (*GetParam().messaggio == '\0') return;
  // Refused before the folder is made.
  QTemporaryDir dir;
  Simulatore s;
  QString errore;
  if (!SumoPresente()) return;
  EXPECT_FALSE(s.Avvia(calcolo, dir.filePath(QStringLiteral("m")), imp, errore));
  EXPECT_EQ(errore.toStdString(), GetParam().messaggio);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("m"))));
}

INSTANTIATE_TEST_SUITE_P(
    Esempio, Limiti,
    ::testing::Values(
        CasoLimite{"esempio", [](DatiRete&) {}, ""},
        CasoLimite{"centomila_corsie",
                   [](DatiRete& r) { r.tabellaDati[1][ColNumeroCorsie] = "100000"; },
                   "La rete non si simula: 100002 corsie in ingresso sul braccio ovest (al "
                   "massimo 8)."},
        CasoLimite{"periodo_di_un_giorno", [](DatiRete& r) { r.periodoAnalisi = "24"; },
                   "La rete non si simula: un periodo di analisi di 86400 s (al massimo 14400 s)."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Limiti, CicloEVeicoli) {
  Stima s{.corsieMassime = 3, .braccio = QStringLiteral("ovest"), .ciclo = 14424, .periodo = 900,
          .veicoliSeme = 100};
  EXPECT_EQ(LimiteSuperato(s), QStringLiteral("La rete non si simula: un ciclo di 14424 s (da 1 a 600 s)."));
  s.ciclo = 90;
  s.veicoliSeme = 1e6;
  EXPECT_EQ(LimiteSuperato(s),
            QStringLiteral("La rete non si simula: 1000000 veicoli per seme (al massimo 60000)."));
}

// ---- A permitted left is calibrated without the permitted-left factor. ----

DatiRete ConSinistrePermesse() {
  DatiRete rete = Esempio();
  rete.metodo = MetodoCalcolo::Hcm2000;
  for (auto& riga : rete.tabellaFasi)
    for (size_t m = 1; m < riga.size(); ++m) riga[m].clear();
  for (int m = 1; m <= 12; ++m) rete.tabellaFasi[m <= 6 ? 0 : 1][static_cast<size_t>(m)] = "X";
  return rete;
}

TEST(SinistraPermessa, SiTaraAlFlussoConIlFattoreProtettoEConLaSuaDomanda) {
  const Calcolo calcolo(ConSinistrePermesse());
  ASSERT_TRUE(calcolo.Esito().Completo()) << calcolo.Esito().errore;
  const IterazioneSinistre& sinistre = calcolo.Esito().sinistre;
  ASSERT_FALSE(sinistre.gruppi.empty());
  const ModelloSumo m = CostruisciModello(calcolo);
  QTemporaryDir dir;
  for (size_t k = 0; k < sinistre.gruppi.size(); ++k) {
    const size_t gi = static_cast<size_t>(sinistre.gruppi[k]);
    const GruppoCorsie& g = calcolo.Esito().stato.gruppi[gi];
    const GruppoSumo& s = m.gruppi[gi];
    ASSERT_TRUE(s.permessa);
    EXPECT_TRUE(s.cede);
    // The run's FS holds fLT; the target has the protected-turn factor instead.
    const double protetto = sinistre.giri.front().FS[k];
    EXPECT_LT(g.FS, protetto) << g.etichetta;
    EXPECT_DOUBLE_EQ(s.fsTaratura * s.corsie, protetto) << g.etichetta;
    // The saturated run offers twice that target, whatever fLT.
    QString errore;
    const QString rou = dir.filePath(QStringLiteral("t%1.rou.xml").arg(gi));
    ASSERT_TRUE(ScriviDomanda(m, {TipoDomanda::Satura, 3600.0, static_cast<int>(gi), {}}, rou,
                              errore));
    QFile f(rou);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&f);
    double offerti = 0.0;
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"flow" &&
          x.attributes().value(QLatin1String("id")).startsWith(QLatin1Char('m')))
        offerti += 3600.0 / x.attributes().value(QLatin1String("period")).toDouble();
    EXPECT_NEAR(offerti, 2.0 * protetto, 0.01 * protetto) << g.etichetta;
  }
  // The groups that are not permitted lefts aim at their own FS.
  for (size_t gi = 0; gi < m.gruppi.size(); ++gi)
    if (!m.gruppi[gi].permessa) {
      EXPECT_DOUBLE_EQ(m.gruppi[gi].fsTaratura, m.gruppi[gi].fsCorsia);
    }
}

// ---- Lanes as drivers use them, and the measuring demand. ----

TEST(Domanda, IVeicoliScelgonoLaCorsiaECambianoCorsia) {
  const ModelloSumo m = CostruisciModello(Calcolo(Esempio()));
  QTemporaryDir dir;
  QString errore;
  const QString rou = dir.filePath(QStringLiteral("d.rou.xml"));
  ASSERT_TRUE(ScriviDomanda(m, {TipoDomanda::Misura, 900.0, -1, {}, 3}, rou, errore));
  QFile f(rou);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QXmlStreamReader x(&f);
  int auto_ = 0, migliore = 0;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = x.attributes();
    if (x.name() == u"vType") {
      EXPECT_FALSE(a.hasAttribute(QLatin1String("lcStrategic")));
    }
    if (x.name() == u"vehicle" && a.value(QLatin1String("id")).startsWith(QLatin1Char('m'))) {
      ++auto_;
      migliore += a.value(QLatin1String("departLane")) == u"best";
    }
  }
  EXPECT_GT(auto_, 100);
  EXPECT_EQ(migliore, auto_);
  // The same seed, the same arrivals; another seed, others.
  const auto a = Arrivi(m, {TipoDomanda::Misura, 900.0, -1, {}, 3});
  const auto b = Arrivi(m, {TipoDomanda::Misura, 900.0, -1, {}, 3});
  const auto c = Arrivi(m, {TipoDomanda::Misura, 900.0, -1, {}, 4});
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].istante, b[i].istante);
  EXPECT_NE(a.front().istante, c.front().istante);
}

TEST(Confronto, IntervalloDiConfidenzaDiStudent) {
  EXPECT_NEAR(SemiampiezzaIc95(2.0, 5), 2.776 * 2.0 / std::sqrt(5.0), 1e-12);
  EXPECT_EQ(SemiampiezzaIc95(2.0, 1), 0.0);
  RigaConfronto r;
  r.ritardoSimulato = 40.0;
  r.ic95 = 3.0;
  r.ritardoCalcolato = 42.0;
  EXPECT_EQ(PosizioneNellIntervallo(r), "dentro");
  r.ritardoCalcolato = 44.0;
  EXPECT_EQ(PosizioneNellIntervallo(r), "sopra");
  r.ritardoCalcolato = 36.0;
  EXPECT_EQ(PosizioneNellIntervallo(r), "sotto");
}

}  // namespace
}  // namespace strevola::simulazione
