#include "simulatore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

#include "modello/lettura.h"
#include "scritturasumo.h"
#include "uscitesumo.h"

namespace strevola::simulazione {
namespace {

// Saturated runs: two cycles to fill the queues, then the cycles counted.
constexpr int CicliRiempimento = 2;
constexpr int CicliContati = 30;
constexpr int PassiTaratura = 6;
constexpr double TolleranzaTaratura = 0.03;
// After the arrivals stop, time for the queues to clear, s.
constexpr double Svuotamento = 900.0;
// Bump when the model or the calibration changes, so old caches are not read.
constexpr const char* VersioneTaratura = "taratura 5";

QString Programma(const char* nome) {
  return QStandardPaths::findExecutable(QString::fromLatin1(nome));
}

QStringList Comuni() {
  // Without SUMO_HOME SUMO would look its schemas up on the web.
  return {QStringLiteral("--xml-validation"), QStringLiteral("never")};
}

// A step shorter than the calibrated headways: with tau below the step,
// Krauss drivers collide and are teleported.
QStringList ComuniSumo() {
  return Comuni() + QStringList{QStringLiteral("--step-length"), PassoSimulazione};
}

double Media(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

double Scarto(const std::vector<double>& v) {
  if (v.size() < 2) return 0.0;
  const double m = Media(v);
  double s = 0.0;
  for (double x : v) s += (x - m) * (x - m);
  return std::sqrt(s / static_cast<double>(v.size() - 1));
}

double Percentile95(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t rango = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(v.size())));
  return v[std::max<size_t>(rango, 1) - 1];
}

QString CartellaTaratura(const Impostazioni& imp) {
  if (!imp.cartellaTaratura.isEmpty()) return imp.cartellaTaratura;
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
         QStringLiteral("/strevola/taratura");
}

// The lane group of every incoming lane's detector id.
std::map<QString, int> GruppiDeiRilevatori(const ModelloSumo& m, const char* tipo) {
  std::map<QString, int> gruppi;
  for (size_t gi = 0; gi < m.gruppi.size(); ++gi) {
    const GruppoSumo& g = m.gruppi[gi];
    for (int k = 0; k < g.corsie; ++k)
      gruppi[IdRilevatore(tipo, g.arco, g.primaCorsia + k)] = static_cast<int>(gi);
  }
  return gruppi;
}

}  // namespace

struct Simulatore::Lavoro {
  QString programma;
  QStringList argomenti;
  int seme = 0;  // a measuring run's seed, for its progress; 0 otherwise
};

QString MessaggioSumoMancante() {
  return QStringLiteral(
      "La simulazione richiede SUMO, che non \u00e8 installato: installare il pacchetto "
      "Debian \"sumo\" (apt-get install sumo). Il resto del programma funziona anche senza.");
}

bool SumoPresente() { return !Programma("netconvert").isEmpty() && !Programma("sumo").isEmpty(); }

bool ApriInSumoGui(const QString& cartella) {
  const QString gui = Programma("sumo-gui");
  if (gui.isEmpty()) return false;
  return QProcess::startDetached(
      gui, {QStringLiteral("-c"), QDir(cartella).filePath(file::Configurazione)}, cartella);
}

Simulatore::Simulatore(QObject* parent) : QObject(parent) {}

Simulatore::~Simulatore() {
  const QSignalBlocker muto(this);
  Annulla();
}

int Simulatore::FigliAttivi() const { return static_cast<int>(attivi_.size()); }

bool Simulatore::Avvia(const Calcolo& calcolo, const QString& cartella, const Impostazioni& imp,
                       QString& errore) {
  if (inCorso_) return false;
  if (!SumoPresente()) {
    errore = MessaggioSumoMancante();
    return false;
  }
  if (!calcolo.Esito().Completo()) {
    errore = QString::fromStdString(calcolo.Esito().errore);
    return false;
  }
  if (!QDir().mkpath(cartella)) {
    errore = QStringLiteral("Impossibile creare la cartella \"%1\".").arg(cartella);
    return false;
  }
  modello_ = CostruisciModello(calcolo);
  ritardoCalcolato_ = calcolo.Esito().verifica.ritardoMedio;
  imp_ = imp;
  if (imp_.periodo <= 0) {
    const double T = RealeDaParametro(calcolo.Rete(), &DatiRete::periodoAnalisi) * 3600.0;
    imp_.periodo = std::max(900.0, T);
  }
  imp_.semi = std::max(1, imp_.semi);
  cartella_ = cartella;
  fine_ = imp_.riscaldamento + imp_.periodo;
  tau_.assign(modello_.gruppi.size(), 1.0);
  scarico_.assign(modello_.gruppi.size(), 0.0);
  const QDir dir(cartella);
  if (!ScriviRete(modello_, cartella, errore) ||
      !ScriviRilevatori(modello_, dir.filePath(file::Rilevatori), errore) ||
      !ScriviDomanda(modello_, {TipoDomanda::Misura, fine_, -1, tau_}, dir.filePath(file::Domanda),
                     errore))
    return false;
  // The calibration belongs to the network and its demand, not to the tau
  // written above, which are still the starting ones.
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(QByteArray(VersioneTaratura));
  for (const QString& f :
       {file::Nodi, file::Archi, file::Connessioni, file::Semaforo, file::Domanda}) {
    QFile in(dir.filePath(f));
    if (in.open(QIODevice::ReadOnly)) hash.addData(in.readAll());
  }
  chiaveTaratura_ = QString::fromLatin1(hash.result().toHex());
  inCorso_ = true;
  Compila();
  return true;
}

void Simulatore::Esegui(std::vector<Lavoro> lavori, std::function<void()> poi) {
  coda_ = std::move(lavori);
  std::reverse(coda_.begin(), coda_.end());
  restanti_ = coda_.size();
  poi_ = std::move(poi);
  if (restanti_ == 0) {
    poi_();
    return;
  }
  Avanza();
}

void Simulatore::Avanza() {
  const size_t massimo = static_cast<size_t>(std::max(1, QThread::idealThreadCount()));
  while (inCorso_ && !coda_.empty() && attivi_.size() < massimo) {
    const Lavoro lavoro = coda_.back();
    coda_.pop_back();
    auto* p = new QProcess(this);
    p->setWorkingDirectory(cartella_);
    p->setProcessChannelMode(lavoro.seme > 0 ? QProcess::SeparateChannels
                                             : QProcess::MergedChannels);
    if (lavoro.seme > 0) {
      connect(p, &QProcess::readyReadStandardOutput, this, [this, p, seme = lavoro.seme] {
        static const QRegularExpression passo(QStringLiteral("Step #(\\d+)"));
        auto it = passo.globalMatch(QString::fromLatin1(p->readAllStandardOutput()));
        while (it.hasNext()) {
          const int minuto = it.next().captured(1).toInt() / 60;
          minuti_[static_cast<size_t>(seme - 1)] = minuto;
        }
        int fatti = 0;
        for (int m : minuti_) fatti += m;
        const int perSeme = static_cast<int>(std::ceil((fine_ + Svuotamento) / 60.0));
        emit avanzamento(fatti, perSeme * imp_.semi,
                         QStringLiteral("Seme %1 di %2: minuto %3 di %4")
                             .arg(seme)
                             .arg(imp_.semi)
                             .arg(minuti_[static_cast<size_t>(seme - 1)])
                             .arg(perSeme));
      });
    }
    connect(p, &QProcess::finished, this, [this, p](int codice, QProcess::ExitStatus stato) {
      attivi_.erase(std::find(attivi_.begin(), attivi_.end(), p));
      p->deleteLater();
      if (!inCorso_) return;
      if (stato != QProcess::NormalExit || codice != 0) {
        const QString uscita = QString::fromLocal8Bit(p->readAll()).trimmed();
        Fallisci(QStringLiteral("%1 non \u00e8 riuscito: %2")
                     .arg(QFileInfo(p->program()).fileName(), uscita.right(600)));
        return;
      }
      if (--restanti_ == 0) {
        poi_();
        return;
      }
      Avanza();
    });
    attivi_.push_back(p);
    p->start(lavoro.programma, lavoro.argomenti);
  }
}

void Simulatore::Ferma() {
  inCorso_ = false;
  coda_.clear();
  for (QProcess* p : std::vector<QProcess*>(attivi_)) {
    p->kill();
    p->waitForFinished(3000);
  }
}

void Simulatore::Fallisci(const QString& errore) {
  Ferma();
  emit fallita(errore);
}

void Simulatore::Annulla() {
  if (!inCorso_) return;
  Ferma();
  emit annullata();
}

void Simulatore::Compila() {
  emit avanzamento(0, 0, QStringLiteral("Conversione della rete con netconvert"));
  Lavoro netconvert{
      Programma("netconvert"),
      Comuni() + QStringList{QStringLiteral("--node-files"), file::Nodi,
                             QStringLiteral("--edge-files"), file::Archi,
                             QStringLiteral("--connection-files"), file::Connessioni,
                             QStringLiteral("--tllogic-files"), file::Semaforo,
                             QStringLiteral("--no-turnarounds"), QStringLiteral("true"),
                             QStringLiteral("-o"), file::Rete}};
  Esegui({netconvert}, [this] {
    QFile cache(QDir(CartellaTaratura(imp_)).filePath(chiaveTaratura_));
    if (cache.open(QIODevice::ReadOnly | QIODevice::Text)) {
      const QStringList righe = QString::fromUtf8(cache.readAll()).split('\n', Qt::SkipEmptyParts);
      if (righe.size() == static_cast<qsizetype>(tau_.size())) {
        for (qsizetype i = 0; i < righe.size(); ++i) {
          const QStringList v = righe[i].split(' ');
          tau_[static_cast<size_t>(i)] = v.value(0).toDouble();
          scarico_[static_cast<size_t>(i)] = v.value(1).toDouble();
        }
        Misura();
        return;
      }
    }
    for (size_t gi = 0; gi < tau_.size(); ++gi) {
      // A first guess: the headway FS asks for, less what a car's length
      // and gap take at the approach speed.
      const double fs = modello_.gruppi[gi].fsCorsia;
      tau_[gi] = fs > 0 ? std::clamp(3600.0 / fs - 0.8, 0.3, 4.0) : 1.0;
    }
    tauPrima_ = tau_;
    intervalloPrima_.assign(tau_.size(), 0.0);
    Tara(1);
  });
}

void Simulatore::Tara(int passo) {
  emit avanzamento(0, 0, QStringLiteral("Taratura dei gruppi di corsie (passo %1)").arg(passo));
  const QDir dir(cartella_);
  const double durata = (CicliRiempimento + CicliContati) * modello_.ciclo;
  std::vector<Lavoro> lavori;
  std::vector<int> gruppi;
  for (size_t gi = 0; gi < modello_.gruppi.size(); ++gi) {
    const GruppoSumo& g = modello_.gruppi[gi];
    if (!g.conVerde || g.fsCorsia <= 0 || g.rv <= 0) continue;
    const QString rou = QStringLiteral("taratura_%1.rou.xml").arg(gi);
    QString errore;
    if (!ScriviDomanda(modello_, {TipoDomanda::Satura, durata, static_cast<int>(gi), tau_},
                       dir.filePath(rou), errore)) {
      Fallisci(errore);
      return;
    }
    gruppi.push_back(static_cast<int>(gi));
    lavori.push_back(
        {Programma("sumo"),
         ComuniSumo() +
             QStringList{QStringLiteral("-n"), file::Rete, QStringLiteral("-r"), rou,
                         QStringLiteral("-a"), file::Rilevatori, QStringLiteral("--output-prefix"),
                         QStringLiteral("taratura_%1_").arg(gi), QStringLiteral("--seed"),
                         QStringLiteral("1"), QStringLiteral("--end"), QString::number(durata),
                         QStringLiteral("--time-to-teleport"), QStringLiteral("-1"),
                         QStringLiteral("--no-step-log"), QStringLiteral("true")}});
  }
  Esegui(std::move(lavori), [this, passo, gruppi] {
    const std::map<QString, int> rilevatori = GruppiDeiRilevatori(modello_, "e1");
    bool tarati = true;
    const double ciclo = modello_.ciclo;
    for (int gi : gruppi) {
      std::vector<Intervallo> intervalli;
      QString errore;
      if (!LeggiIntervalli(QDir(cartella_).filePath(QStringLiteral("taratura_%1_e1.xml").arg(gi)),
                           intervalli, errore)) {
        Fallisci(errore);
        return;
      }
      double veicoli = 0.0;
      for (const Intervallo& i : intervalli) {
        const auto r = rilevatori.find(i.id);
        if (r != rilevatori.end() && r->second == gi && i.inizio >= CicliRiempimento * ciclo - 0.5)
          veicoli += i.veicoli;
      }
      GruppoSumo& g = modello_.gruppi[static_cast<size_t>(gi)];
      const double scarico = veicoli / CicliContati * 3600.0 / (g.rv * ciclo);
      scarico_[static_cast<size_t>(gi)] = scarico;
      const double obiettivo = g.fsCorsia * g.corsie;
      // The last pass measures without moving tau again, so that the
      // discharge kept is the one of the tau kept.
      if (std::abs(scarico - obiettivo) <= TolleranzaTaratura * obiettivo || scarico <= 0 ||
          passo == PassiTaratura)
        continue;
      tarati = false;
      // Secant steps on the headway 3600 × N / discharge: tau shifts it one
      // for one in a long green, less where the start-up of a short green
      // weighs, and the slope seen between two passes says how much.
      const size_t i = static_cast<size_t>(gi);
      const double intervallo = 3600.0 * g.corsie / scarico;
      double pendenza = 1.0;
      if (passo > 1 && std::abs(tau_[i] - tauPrima_[i]) > 1e-6)
        pendenza =
            std::clamp((intervallo - intervalloPrima_[i]) / (tau_[i] - tauPrima_[i]), 0.2, 2.0);
      tauPrima_[i] = tau_[i];
      intervalloPrima_[i] = intervallo;
      tau_[i] =
          std::clamp(tau_[i] + (3600.0 * g.corsie / obiettivo - intervallo) / pendenza, 0.25, 5.0);
    }
    if (!tarati && passo < PassiTaratura) {
      Tara(passo + 1);
      return;
    }
    const QString cartella = CartellaTaratura(imp_);
    QDir().mkpath(cartella);
    QFile cache(QDir(cartella).filePath(chiaveTaratura_));
    if (cache.open(QIODevice::WriteOnly | QIODevice::Text))
      for (size_t i = 0; i < tau_.size(); ++i)
        cache.write(
            QStringLiteral("%1 %2\n").arg(tau_[i], 0, 'f', 4).arg(scarico_[i], 0, 'f', 3).toUtf8());
    Misura();
  });
}

void Simulatore::Misura() {
  const QDir dir(cartella_);
  QString errore;
  if (!ScriviDomanda(modello_, {TipoDomanda::Misura, fine_, -1, tau_}, dir.filePath(file::Domanda),
                     errore) ||
      !ScriviDomanda(modello_, {TipoDomanda::Libera, 600.0, -1, tau_},
                     dir.filePath(QStringLiteral("libero.rou.xml")), errore) ||
      !ScriviProgrammaLibero(modello_, dir.filePath(file::Libero), errore) ||
      !ScriviConfigurazione(cartella_, fine_ + Svuotamento, errore)) {
    Fallisci(errore);
    return;
  }
  minuti_.assign(static_cast<size_t>(imp_.semi), 0);
  std::vector<Lavoro> lavori;
  const QString fine = QString::number(fine_ + Svuotamento);
  for (int s = 1; s <= imp_.semi; ++s)
    lavori.push_back(
        {Programma("sumo"),
         ComuniSumo() + QStringList{QStringLiteral("-n"),
                                    file::Rete,
                                    QStringLiteral("-r"),
                                    file::Domanda,
                                    QStringLiteral("-a"),
                                    file::Rilevatori,
                                    QStringLiteral("--seed"),
                                    QString::number(s),
                                    QStringLiteral("--output-prefix"),
                                    QStringLiteral("seme%1_").arg(s),
                                    QStringLiteral("--tripinfo-output"),
                                    QStringLiteral("viaggi.xml"),
                                    QStringLiteral("--tripinfo-output.write-unfinished"),
                                    QStringLiteral("true"),
                                    QStringLiteral("--statistic-output"),
                                    QStringLiteral("statistiche.xml"),
                                    QStringLiteral("--end"),
                                    fine,
                                    QStringLiteral("--step-log.period"),
                                    QStringLiteral("60")},
         s});
  lavori.push_back(
      {Programma("sumo"),
       ComuniSumo() + QStringList{QStringLiteral("-n"), file::Rete, QStringLiteral("-r"),
                                  QStringLiteral("libero.rou.xml"), QStringLiteral("-a"),
                                  file::Libero, QStringLiteral("--seed"), QStringLiteral("1"),
                                  QStringLiteral("--output-prefix"), QStringLiteral("libero_"),
                                  QStringLiteral("--tripinfo-output"), QStringLiteral("viaggi.xml"),
                                  QStringLiteral("--no-step-log"), QStringLiteral("true")}});
  Esegui(std::move(lavori), [this] { Concludi(); });
}

void Simulatore::Concludi() {
  const QDir dir(cartella_);
  QString errore;
  // The free-flow time loss of each manoeuvre: turning and accelerating,
  // which no signal causes.
  std::vector<Viaggio> liberi;
  if (!LeggiViaggi(dir.filePath(QStringLiteral("libero_viaggi.xml")), liberi, errore)) {
    Fallisci(errore);
    return;
  }
  std::array<std::vector<double>, NumManovre + 1> perdite;
  for (const Viaggio& v : liberi)
    perdite[static_cast<size_t>(ManovraDelViaggio(v.id))].push_back(v.tempoPerso);
  std::array<double, NumManovre + 1> libero{};
  for (size_t m = 0; m < perdite.size(); ++m) libero[m] = Media(perdite[m]);

  std::array<int, NumManovre + 1> gruppoDi{};
  gruppoDi.fill(-1);
  for (const ManovraSumo& s : modello_.manovre) gruppoDi[static_cast<size_t>(s.manovra)] = s.gruppo;

  const size_t n = modello_.gruppi.size();
  std::vector<std::vector<double>> ritardi(n), code(n);
  std::vector<double> ritardiIncrocio, code95Tutte;
  std::vector<std::vector<double>> code95(n);
  const std::map<QString, int> e2 = GruppiDeiRilevatori(modello_, "e2");
  const double da = imp_.riscaldamento, a = imp_.riscaldamento + imp_.periodo;
  Confronto c;
  c.metodo = modello_.metodo;
  c.semi = imp_.semi;
  c.tau = tau_;
  for (int s = 1; s <= imp_.semi; ++s) {
    std::vector<Viaggio> viaggi;
    std::vector<Intervallo> intervalli;
    const QString prefisso = QStringLiteral("seme%1_").arg(s);
    if (!LeggiViaggi(dir.filePath(prefisso + QStringLiteral("viaggi.xml")), viaggi, errore) ||
        !LeggiIntervalli(dir.filePath(prefisso + QStringLiteral("e2.xml")), intervalli, errore)) {
      Fallisci(errore);
      return;
    }
    c.teletrasporti +=
        std::max(0, LeggiTeletrasporti(dir.filePath(prefisso + QStringLiteral("statistiche.xml"))));
    std::vector<double> somma(n, 0.0), conta(n, 0.0);
    double sommaTutti = 0.0, contaTutti = 0.0;
    for (const Viaggio& v : viaggi) {
      const int m = ManovraDelViaggio(v.id);
      const double previsto = v.partenza - v.ritardoPartenza;
      if (m == 0 || gruppoDi[static_cast<size_t>(m)] < 0 || previsto < da || previsto >= a)
        continue;
      const double d = v.tempoPerso + v.ritardoPartenza - libero[static_cast<size_t>(m)];
      const size_t g = static_cast<size_t>(gruppoDi[static_cast<size_t>(m)]);
      somma[g] += d;
      conta[g] += 1;
      sommaTutti += d;
      contaTutti += 1;
    }
    for (size_t g = 0; g < n; ++g)
      if (conta[g] > 0) ritardi[g].push_back(somma[g] / conta[g]);
    ritardiIncrocio.push_back(contaTutti > 0 ? sommaTutti / contaTutti : 0.0);
    // The back of queue of a cycle: the longest of its lanes.
    std::map<std::pair<int, double>, double> perCiclo;
    for (const Intervallo& i : intervalli) {
      const auto r = e2.find(i.id);
      if (r == e2.end() || i.inizio < da - 0.5 || i.fine > a + 0.5) continue;
      double& q = perCiclo[{r->second, i.inizio}];
      q = std::max(q, i.codaMassima);
    }
    std::vector<std::vector<double>> seme(n);
    for (const auto& [chiave, q] : perCiclo) {
      seme[static_cast<size_t>(chiave.first)].push_back(q);
      code95[static_cast<size_t>(chiave.first)].push_back(q);
    }
    for (size_t g = 0; g < n; ++g) code[g].push_back(Media(seme[g]));
  }
  for (size_t g = 0; g < n; ++g) {
    const GruppoSumo& gs = modello_.gruppi[g];
    RigaConfronto r;
    r.gruppo = gs.etichetta;
    r.ritardoCalcolato = gs.ritardo;
    r.ritardoSimulato = Media(ritardi[g]);
    r.ritardoSimulatoDs = Scarto(ritardi[g]);
    r.conCapacita = true;
    r.capacitaCalcolata = gs.capacita;
    r.scarico = scarico_[g];
    r.capacitaSimulata = scarico_[g] * gs.rv;
    r.fsCorsie = gs.fsCorsia * gs.corsie;
    r.codaMedia = Media(code[g]);
    r.coda95 = Percentile95(code95[g]);
    c.righe.push_back(r);
  }
  RigaConfronto incrocio;
  incrocio.gruppo = "intersezione";
  incrocio.ritardoCalcolato = ritardoCalcolato_;
  incrocio.ritardoSimulato = Media(ritardiIncrocio);
  incrocio.ritardoSimulatoDs = Scarto(ritardiIncrocio);
  c.righe.push_back(incrocio);
  inCorso_ = false;
  emit conclusa(c);
}

Confronto SimulaEAttendi(const Calcolo& calcolo, const QString& cartella, const Impostazioni& imp,
                         const std::function<void(int, int, const QString&)>& avanza) {
  Simulatore s;
  QEventLoop ciclo;
  Confronto esito;
  QString errore;
  QObject::connect(&s, &Simulatore::avanzamento, &s, [&](int fatti, int totale, const QString& d) {
    if (avanza) avanza(fatti, totale, d);
  });
  QObject::connect(&s, &Simulatore::conclusa, &ciclo, [&](const Confronto& c) {
    esito = c;
    ciclo.quit();
  });
  QObject::connect(&s, &Simulatore::fallita, &ciclo, [&](const QString& e) {
    errore = e;
    ciclo.quit();
  });
  if (!s.Avvia(calcolo, cartella, imp, errore)) throw std::runtime_error(errore.toStdString());
  ciclo.exec();
  if (!errore.isEmpty()) throw std::runtime_error(errore.toStdString());
  return esito;
}

}  // namespace strevola::simulazione
