#include "simulatore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThread>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <functional>
#include <tuple>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

#include "cartellasimulazione.h"
#include "modello/lettura.h"
#include "scritturasumo.h"
#include "uscitesumo.h"

namespace strevola::simulazione {
namespace {

// Saturated runs: two cycles to fill the queues, then the cycles counted:
// at least enough for a short green's discharge to be counted to a fraction
// of a vehicle.
constexpr int CicliRiempimento = 2;
constexpr int CicliContatiMinimi = 30;
constexpr int CicliContatiMassimi = 80;
constexpr double VeicoliContati = 240.0;
// A saturated run offers more than the lane takes in: what waits longer than
// this to enter is dropped, so that SUMO does not retry a growing backlog
// every step. The lane stays full all the same.
constexpr const char* AttesaMassimaTaratura = "60";
constexpr int PassiTaratura = 6;
constexpr double TolleranzaTaratura = 0.03;
// A calibration that misses its target by more is reported as failed.
constexpr double ScartoAmmesso = 0.05;
constexpr double TauMinimo = 0.25, TauMassimo = 5.0;
// After the arrivals stop, time for the queues to clear, s.
constexpr double Svuotamento = 900.0;
// Room a vehicle waiting to enter would take on its lane, m.
constexpr double SpazioVeicolo = 7.5;
constexpr double Velocita = 13.89;
// Bump when the model or the calibration changes, so old caches are not read.
constexpr const char* VersioneTaratura = "taratura 7";
// A cache file is a line per lane group: anything longer is not one.
constexpr qint64 CacheMassima = 64 * 1024;

// Beyond these the model is refused before anything is written.
constexpr int CorsieMassime = 8;
constexpr int CicloMassimo = 600;
constexpr double PeriodoMassimo = 4 * 3600.0;
constexpr double VeicoliMassimi = 60000.0;

QString Programma(const char* nome) {
  return QStandardPaths::findExecutable(QString::fromLatin1(nome));
}

QStringList Comuni() {
  // Without SUMO_HOME SUMO would look its schemas up on the web.
  return {QStringLiteral("--xml-validation"), QStringLiteral("never")};
}

// A step shorter than the calibrated headways: with tau below the step,
// Krauss drivers collide and are teleported. The duration log's last lines
// say whether the run reached its end.
QStringList ComuniSumo() {
  return Comuni() + QStringList{QStringLiteral("--step-length"), PassoSimulazione,
                                QStringLiteral("--duration-log.statistics"),
                                QStringLiteral("true")};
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

int CicliContati(const GruppoSumo& g, int ciclo) {
  const double perVerde = g.fsTaratura * g.corsie * g.rv * ciclo / 3600.0;
  if (perVerde <= 0) return CicliContatiMinimi;
  return std::clamp(static_cast<int>(std::ceil(VeicoliContati / perVerde)), CicliContatiMinimi,
                    CicliContatiMassimi);
}

// The headways at the stop line of the vehicles that stood in the queue,
// from the third of each green (the first two start up) to the last that stood, summed per lane
// group: the saturated discharge as it is measured in the field, whatever
// the green's or the queue's length.
struct Intervalli {
  double veicoli = 0.0, secondi = 0.0;
  // Vehicles per hour of green of the whole group, NAN with too few headways.
  double Scarico(int corsie) const {
    return veicoli >= 10 && secondi > 0 ? 3600.0 * veicoli / secondi * corsie : NAN;
  }
};

std::vector<Intervalli> IntervalliInCoda(const ModelloSumo& m, std::vector<Passaggio> passaggi,
                                         const std::function<bool(const Passaggio&)>& inCoda,
                                         double da, double a) {
  const std::map<QString, int> gruppi = GruppiDeiRilevatori(m, "ei");
  std::vector<Intervalli> esito(m.gruppi.size());
  std::sort(passaggi.begin(), passaggi.end(), [](const Passaggio& x, const Passaggio& y) {
    return std::tie(x.rilevatore, x.istante) < std::tie(y.rilevatore, y.istante);
  });
  const double C = m.ciclo;
  for (size_t i = 0; i < passaggi.size();) {
    size_t fine = i;
    while (fine < passaggi.size() && passaggi[fine].rilevatore == passaggi[i].rilevatore) ++fine;
    const auto g = gruppi.find(passaggi[i].rilevatore);
    if (g != gruppi.end()) {
      Intervalli& somma = esito[static_cast<size_t>(g->second)];
      const auto corsia = passaggi.begin() + static_cast<std::ptrdiff_t>(i);
      const auto oltre = passaggi.begin() + static_cast<std::ptrdiff_t>(fine);
      for (long c = static_cast<long>(std::ceil(da / C)); (c + 1) * C <= a; ++c)
        for (const auto& [inizio, termine] : m.Verdi(g->second)) {
          auto p = std::lower_bound(corsia, oltre, c * C + inizio,
                                    [](const Passaggio& x, double t) { return x.istante < t; });
          const double chiusura = c * C + termine + 2.0;
          for (int n = 1; p != oltre && p->istante < chiusura && inCoda(*p); ++p, ++n)
            if (n >= 3) {
              somma.veicoli += 1;
              somma.secondi += p->istante - (p - 1)->istante;
            }
        }
    }
    i = fine;
  }
  return esito;
}

// SUMO's version, once: a calibration is SUMO's as much as the model's.
QByteArray VersioneSumo() {
  static const QByteArray versione = [] {
    QProcess p;
    p.start(Programma("sumo"), {QStringLiteral("--version")});
    if (!p.waitForFinished(10000)) return QByteArray("?");
    return p.readAllStandardOutput().split('\n').value(0);
  }();
  return versione;
}

// Every input of the calibrated model, in one text.
QByteArray TestoDelModello(const ModelloSumo& m) {
  QByteArray t;
  const auto n = [](double x) { return QByteArray::number(x, 'g', 17); };
  t += "metodo " + QByteArray::fromStdString(m.metodo) + "\nlunghezza " + n(m.lunghezza) +
       "\nciclo " + QByteArray::number(m.ciclo) + '\n';
  for (const GruppoSumo& g : m.gruppi) {
    t += "gruppo " + QByteArray::fromStdString(g.etichetta + ' ' + g.arco) + ' ' +
         QByteArray::number(g.primaCorsia) + ' ' + QByteArray::number(g.corsie) + ' ' +
         n(g.fsCorsia) + ' ' + n(g.fsTaratura) + ' ' + n(g.rv) + ' ' + n(g.Q) + ' ' +
         n(g.busOra) + ' ' + n(g.sosteOra) + ' ' + QByteArray::number(g.manovraGuida) + ' ' +
         QByteArray::number(g.conVerde) + QByteArray::number(g.permessa);
    for (double f : g.fattori) t += ' ' + n(f);
    t += '\n';
  }
  for (const ManovraSumo& s : m.manovre)
    t += "manovra " + QByteArray::number(s.manovra) + ' ' + QByteArray::number(s.gruppo) + ' ' +
         n(s.flusso) + ' ' + n(s.pesanti) + '\n';
  for (const ConnessioneSumo& c : m.connessioni)
    t += "connessione " + QByteArray::fromStdString(c.da + ' ' + c.a) + ' ' +
         QByteArray::number(c.corsiaDa) + ' ' + QByteArray::number(c.corsiaA) + ' ' +
         QByteArray::number(c.indice) + '\n';
  for (const StatoSemaforo& s : m.programma)
    t += "fase " + QByteArray::number(s.durata) + ' ' + QByteArray::fromStdString(s.stato) + '\n';
  for (const ApproccioSumo& a : m.approcci)
    t += "braccio " + QByteArray::fromStdString(a.nome) + ' ' +
         QByteArray::number(a.corsieIngresso) + ' ' + QByteArray::number(a.corsieUscita) + '\n';
  return t;
}

// The words a finished sumo prints when it ran to its end.
bool FineRaggiunta(const QByteArray& uscita) {
  return uscita.contains("Reason: The final simulation step has been reached.") ||
         uscita.contains("Reason: All vehicles have left the simulation.");
}

// stderr without SUMO's warnings, which every run prints.
QString Motivo(const QByteArray& errori) {
  QStringList righe;
  for (const QByteArray& riga : errori.split('\n')) {
    const QString r = QString::fromLocal8Bit(riga).trimmed();
    if (!r.isEmpty() && !r.startsWith(QLatin1String("Warning:"))) righe << r;
  }
  return righe.join(QLatin1Char(' ')).right(600);
}

}  // namespace

struct Simulatore::Lavoro {
  QString programma;
  QStringList argomenti;
  int seme = 0;          // a measuring run's seed, for its progress; 0 otherwise
  QString descrizione;   // the progress text while it runs
  bool sumo = false;     // a sumo run: its end must be reached
};

struct Simulatore::Figlio {
  QByteArray uscita, errori;  // the last of its standard output and error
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

QString CartellaTaratura(const Impostazioni& imp) {
  if (!imp.cartellaTaratura.isEmpty()) return imp.cartellaTaratura;
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
         QStringLiteral("/strevola/taratura");
}

Stima StimaSimulazione(const Calcolo& calcolo, const Impostazioni& imp) {
  const StatoFasatura& stato = calcolo.Esito().stato;
  Stima s;
  s.ciclo = stato.cicloReale;
  std::map<std::string, double> corsie;
  for (const GruppoCorsie& g : stato.gruppi) {
    const int guida = g.Capofila();
    const std::string braccio(
        Approcci[static_cast<size_t>(IndiceApproccio(guida - (guida - 1) % 3))].direzione);
    corsie[braccio] += std::max(1.0, std::round(g.N));
  }
  for (const auto& [braccio, n] : corsie)
    if (n > s.corsieMassime) {
      s.corsieMassime = n > 1e9 ? 1000000000 : static_cast<int>(n);
      s.braccio = QString::fromStdString(braccio);
    }
  s.periodo = imp.periodo;
  if (s.periodo <= 0) {
    const double T = RealeDaParametro(calcolo.Rete(), &DatiRete::periodoAnalisi) * 3600.0;
    s.periodo = std::max(900.0, T);
  }
  double flusso = 0.0;
  for (int m = 1; m <= NumManovre; ++m)
    if (stato.gruppoDellaManovra[static_cast<size_t>(m)] >= 0)
      flusso += std::max(0.0, RealeDaCella(calcolo.Rete(), m, ColFlusso));
  s.veicoliSeme = flusso * (imp.riscaldamento + s.periodo) / 3600.0;
  return s;
}

QString LimiteSuperato(const Stima& s) {
  const QString inizio = QStringLiteral("La rete non si simula: ");
  if (s.corsieMassime > CorsieMassime)
    return inizio + QStringLiteral("%1 corsie in ingresso sul braccio %2 (al massimo %3).")
                        .arg(s.corsieMassime)
                        .arg(s.braccio)
                        .arg(CorsieMassime);
  if (s.ciclo > CicloMassimo || s.ciclo <= 0)
    return inizio +
           QStringLiteral("un ciclo di %1 s (da 1 a %2 s).").arg(s.ciclo).arg(CicloMassimo);
  if (!(s.periodo <= PeriodoMassimo))
    return inizio + QStringLiteral("un periodo di analisi di %1 s (al massimo %2 s).")
                        .arg(s.periodo, 0, 'f', 0)
                        .arg(PeriodoMassimo, 0, 'f', 0);
  if (!(s.veicoliSeme <= VeicoliMassimi))
    return inizio + QStringLiteral("%1 veicoli per seme (al massimo %2).")
                        .arg(s.veicoliSeme, 0, 'f', 0)
                        .arg(VeicoliMassimi, 0, 'f', 0);
  return {};
}

Simulatore::Simulatore(QObject* parent) : QObject(parent) {}

Simulatore::~Simulatore() {
  const QSignalBlocker muto(this);
  Annulla();
  Libera();
}

int Simulatore::FigliAttivi() const { return static_cast<int>(attivi_.size()); }

void Simulatore::Libera() {
  if (blocco_ >= 0) ::close(blocco_);
  blocco_ = -1;
}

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
  const Stima stima = StimaSimulazione(calcolo, imp);
  errore = LimiteSuperato(stima);
  if (!errore.isEmpty()) return false;
  imp_ = imp;
  imp_.periodo = stima.periodo;
  imp_.semi = std::max(1, imp_.semi);
  Libera();
  modello_ = CostruisciModello(calcolo);
  blocco_ = PreparaCartella(cartella, imp_.ingressi,
                            NomiDellaCartella(imp_.semi, static_cast<int>(modello_.gruppi.size())),
                            errore);
  if (blocco_ < 0) return false;
  ritardoCalcolato_ = calcolo.Esito().verifica.ritardoMedio;
  cartella_ = cartella;
  fine_ = imp_.riscaldamento + imp_.periodo;
  tau_.assign(modello_.gruppi.size(), 1.0);
  scarico_.assign(modello_.gruppi.size(), 0.0);
  rapporti_.assign(modello_.gruppi.size(), 1.0);
  esiti_.assign(modello_.gruppi.size(), static_cast<int>(EsitoTaratura::Assente));
  daCache_ = false;
  const QDir dir(cartella);
  if (!ScriviRete(modello_, cartella, errore) ||
      !ScriviRilevatori(modello_, dir.filePath(file::Rilevatori), errore)) {
    errore = DiscoPieno(cartella, errore);
    Libera();
    return false;
  }
  chiaveTaratura_ = ChiaveTaratura(modello_);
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
    // A child dies with the program, however the program ends.
    const pid_t genitore = getpid();
    p->setChildProcessModifier([genitore] {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != genitore) _exit(127);
    });
    Figlio* figlio = figli_.emplace(p, std::make_unique<Figlio>()).first->second.get();
    connect(p, &QProcess::readyReadStandardError, this, [p, figlio] {
      figlio->errori = (figlio->errori + p->readAllStandardError()).right(8192);
    });
    connect(p, &QProcess::readyReadStandardOutput, this, [this, p, figlio, seme = lavoro.seme] {
      const QByteArray nuovo = p->readAllStandardOutput();
      figlio->uscita = (figlio->uscita + nuovo).right(8192);
      if (seme <= 0) return;
      static const QRegularExpression passo(QStringLiteral("Step #(\\d+)"));
      auto it = passo.globalMatch(QString::fromLatin1(nuovo));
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
    connect(p, &QProcess::finished, this,
            [this, p, figlio, sumo = lavoro.sumo](int codice, QProcess::ExitStatus stato) {
              attivi_.erase(std::find(attivi_.begin(), attivi_.end(), p));
              p->deleteLater();
              figlio->uscita += p->readAllStandardOutput();
              figlio->errori += p->readAllStandardError();
              const QByteArray uscita = figlio->uscita, errori = figlio->errori;
              figli_.erase(p);
              if (!inCorso_) return;
              const QString nome = QFileInfo(p->program()).fileName();
              QString motivo;
              if (stato != QProcess::NormalExit)
                motivo = QStringLiteral("%1 \u00e8 stato interrotto da un segnale.").arg(nome);
              else if (codice != 0)
                motivo = QStringLiteral("%1 non \u00e8 riuscito (stato di uscita %2).")
                             .arg(nome)
                             .arg(codice);
              else if (sumo && !FineRaggiunta(uscita))
                motivo = QStringLiteral("%1 si \u00e8 fermato prima della fine della simulazione.")
                             .arg(nome);
              if (!motivo.isEmpty()) {
                const QString dettaglio = Motivo(errori);
                Fallisci(DiscoPieno(cartella_, dettaglio.isEmpty() ? motivo
                                                                   : motivo + ' ' + dettaglio));
                return;
              }
              if (--restanti_ == 0) {
                poi_();
                return;
              }
              Avanza();
            });
    attivi_.push_back(p);
    if (!lavoro.descrizione.isEmpty()) emit avanzamento(0, 0, lavoro.descrizione);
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
  Libera();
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
                             QStringLiteral("-o"), file::Rete},
      0,
      {},
      false};
  Esegui({netconvert}, [this] {
    if (LeggiCache()) {
      daCache_ = true;
      Misura();
      return;
    }
    for (size_t gi = 0; gi < tau_.size(); ++gi) {
      // A first guess: the headway FS asks for, less what a car's length
      // and gap take at the approach speed.
      const double fs = modello_.gruppi[gi].fsTaratura;
      tau_[gi] = fs > 0 ? std::clamp(3600.0 / fs - 0.8, 0.3, 4.0) : 1.0;
    }
    tauPrima_ = tau_;
    intervalloPrima_.assign(tau_.size(), 0.0);
    Tara(1);
  });
}

QString ChiaveTaratura(const ModelloSumo& m) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArray(VersioneTaratura) + '\n' + VersioneSumo() + '\n');
  hash.addData(TestoDelModello(m));
  return QString::fromLatin1(hash.result().toHex());
}

QByteArray TestoTaratura(const Taratura& t) {
  QByteArray testo;
  for (size_t i = 0; i < t.tau.size(); ++i)
    testo += QByteArray::number(t.tau[i], 'g', 17) + ' ' + QByteArray::number(t.scarico[i], 'g', 17) +
             ' ' + QByteArray::number(t.esiti[i]) + ' ' + QByteArray::number(t.rapporti[i], 'g', 17) +
             '\n';
  return testo;
}

bool LeggiTaratura(const QString& percorso, size_t gruppi, Taratura& t) {
  QByteArray testo;
  if (!LeggiFileLimitato(percorso, CacheMassima, testo)) return false;
  const QList<QByteArray> righe = testo.split('\n');
  // One line per lane group and the empty one after the last line end.
  if (righe.size() != static_cast<qsizetype>(gruppi) + 1 || !righe.back().isEmpty()) return false;
  Taratura letta;
  for (size_t i = 0; i < gruppi; ++i) {
    const QList<QByteArray> v = righe[static_cast<qsizetype>(i)].split(' ');
    if (v.size() != 4) return false;
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    letta.tau.push_back(v[0].toDouble(&ok1));
    letta.scarico.push_back(v[1].toDouble(&ok2));
    letta.esiti.push_back(v[2].toInt(&ok3));
    letta.rapporti.push_back(v[3].toDouble(&ok4));
    if (!ok1 || !ok2 || !ok3 || !ok4 || !(letta.rapporti[i] > 0.2 && letta.rapporti[i] < 5) ||
        !(letta.tau[i] >= TauMinimo && letta.tau[i] <= TauMassimo) ||
        !(letta.scarico[i] >= 0 && letta.scarico[i] < 1e5) || letta.esiti[i] < 0 ||
        letta.esiti[i] > static_cast<int>(EsitoTaratura::Assente))
      return false;
  }
  t = std::move(letta);
  return true;
}

bool Simulatore::LeggiCache() {
  Taratura t;
  if (!LeggiTaratura(QDir(CartellaTaratura(imp_)).filePath(chiaveTaratura_), tau_.size(), t))
    return false;
  tau_ = t.tau;
  scarico_ = t.scarico;
  esiti_ = t.esiti;
  rapporti_ = t.rapporti;
  return true;
}

void Simulatore::ScriviCache() {
  // A cache that cannot be written costs the next run its time, nothing else.
  ScriviFileNellaCache(CartellaTaratura(imp_), chiaveTaratura_,
                       TestoTaratura({tau_, scarico_, esiti_, rapporti_}));
}

void Simulatore::Tara(int passo) {
  const QDir dir(cartella_);
  std::vector<Lavoro> lavori;
  std::vector<int> gruppi;
  int daTarare = 0;
  for (const GruppoSumo& g : modello_.gruppi)
    daTarare += g.conVerde && g.fsTaratura > 0 && g.rv > 0;
  for (size_t gi = 0; gi < modello_.gruppi.size(); ++gi) {
    const GruppoSumo& g = modello_.gruppi[gi];
    if (!g.conVerde || g.fsTaratura <= 0 || g.rv <= 0) continue;
    const double durata = (CicliRiempimento + CicliContati(g, modello_.ciclo)) * modello_.ciclo;
    const QString rou = QStringLiteral("taratura_%1.rou.xml").arg(gi);
    QString errore;
    if (!ScriviDomanda(modello_, {TipoDomanda::Satura, durata, static_cast<int>(gi), tau_},
                       dir.filePath(rou), errore)) {
      Fallisci(DiscoPieno(cartella_, errore));
      return;
    }
    gruppi.push_back(static_cast<int>(gi));
    QString descrizione = QStringLiteral("Taratura del gruppo %1 (%2 di %3)")
                              .arg(QString::fromStdString(g.etichetta))
                              .arg(gruppi.size())
                              .arg(daTarare);
    if (passo > 1) descrizione += QStringLiteral(", passo %1").arg(passo);
    lavori.push_back(
        {Programma("sumo"),
         ComuniSumo() +
             QStringList{QStringLiteral("-n"), file::Rete, QStringLiteral("-r"), rou,
                         QStringLiteral("-a"), file::Rilevatori, QStringLiteral("--output-prefix"),
                         QStringLiteral("taratura_%1_").arg(gi), QStringLiteral("--seed"),
                         QStringLiteral("1"), QStringLiteral("--end"), QString::number(durata),
                         QStringLiteral("--time-to-teleport"), QStringLiteral("-1"),
                         QStringLiteral("--max-depart-delay"),
                         QString::fromLatin1(AttesaMassimaTaratura),
                         QStringLiteral("--no-step-log"), QStringLiteral("true")},
         0, descrizione, true});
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
        Fallisci(DiscoPieno(cartella_, errore));
        return;
      }
      GruppoSumo& g = modello_.gruppi[static_cast<size_t>(gi)];
      const int contati = CicliContati(g, modello_.ciclo);
      double veicoli = 0.0;
      for (const Intervallo& i : intervalli) {
        const auto r = rilevatori.find(i.id);
        if (r != rilevatori.end() && r->second == gi && i.inizio >= CicliRiempimento * ciclo - 0.5)
          veicoli += i.veicoli;
      }
      const size_t i = static_cast<size_t>(gi);
      const double scarico = veicoli / contati * 3600.0 / (g.rv * ciclo);
      scarico_[i] = scarico;
      // The seeds measure headways: what turns them into this discharge per
      // hour of the plan's effective green (the start-up, the yellow).
      std::vector<Passaggio> passaggi;
      if (!LeggiPassaggi(
              QDir(cartella_).filePath(QStringLiteral("taratura_%1_passaggi.xml").arg(gi)),
              passaggi, errore)) {
        Fallisci(DiscoPieno(cartella_, errore));
        return;
      }
      const double sature =
          IntervalliInCoda(modello_, passaggi, [](const Passaggio&) { return true; },
                           CicliRiempimento * ciclo, (CicliRiempimento + contati) * ciclo)[i]
              .Scarico(g.corsie);
      rapporti_[i] = std::isfinite(sature) && sature > 0 ? scarico / sature : 1.0;
      const double obiettivo = g.fsTaratura * g.corsie;
      const bool alLimite = tau_[i] <= TauMinimo + 1e-9 || tau_[i] >= TauMassimo - 1e-9;
      esiti_[i] = static_cast<int>(
          alLimite ? EsitoTaratura::Limite
          : std::abs(scarico - obiettivo) > ScartoAmmesso * obiettivo ? EsitoTaratura::Scarto
                                                                       : EsitoTaratura::Riuscita);
      // The last pass measures without moving tau again, so that the
      // discharge kept is the one of the tau kept.
      if (std::abs(scarico - obiettivo) <= TolleranzaTaratura * obiettivo || scarico <= 0 ||
          passo == PassiTaratura)
        continue;
      tarati = false;
      // Secant steps on the headway 3600 × N / discharge: tau shifts it one
      // for one in a long green, less where the start-up of a short green
      // weighs, and the slope seen between two passes says how much.
      const double intervallo = 3600.0 * g.corsie / scarico;
      double pendenza = 1.0;
      if (passo > 1 && std::abs(tau_[i] - tauPrima_[i]) > 1e-6)
        pendenza =
            std::clamp((intervallo - intervalloPrima_[i]) / (tau_[i] - tauPrima_[i]), 0.2, 2.0);
      tauPrima_[i] = tau_[i];
      intervalloPrima_[i] = intervallo;
      tau_[i] = std::clamp(tau_[i] + (3600.0 * g.corsie / obiettivo - intervallo) / pendenza,
                           TauMinimo, TauMassimo);
    }
    if (!tarati && passo < PassiTaratura) {
      Tara(passo + 1);
      return;
    }
    ScriviCache();
    Misura();
  });
}

void Simulatore::Misura() {
  const QDir dir(cartella_);
  QString errore;
  bool scritti = ScriviDomanda(modello_, {TipoDomanda::Libera, 600.0, -1, tau_},
                               dir.filePath(QStringLiteral("libero.rou.xml")), errore) &&
                 ScriviProgrammaLibero(modello_, dir.filePath(file::Libero), errore) &&
                 ScriviConfigurazione(cartella_, fine_ + Svuotamento, errore);
  for (int s = 1; scritti && s <= imp_.semi; ++s)
    scritti = ScriviDomanda(modello_,
                            {TipoDomanda::Misura, fine_, -1, tau_, static_cast<unsigned>(s)},
                            dir.filePath(FileDomanda(s)), errore);
  if (!scritti) {
    Fallisci(DiscoPieno(cartella_, errore));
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
                                    FileDomanda(s),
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
         s, {}, true});
  lavori.push_back(
      {Programma("sumo"),
       ComuniSumo() + QStringList{QStringLiteral("-n"), file::Rete, QStringLiteral("-r"),
                                  QStringLiteral("libero.rou.xml"), QStringLiteral("-a"),
                                  file::Libero, QStringLiteral("--seed"), QStringLiteral("1"),
                                  QStringLiteral("--output-prefix"), QStringLiteral("libero_"),
                                  QStringLiteral("--tripinfo-output"), QStringLiteral("viaggi.xml"),
                                  QStringLiteral("--no-step-log"), QStringLiteral("true")},
       0, {}, true});
  Esegui(std::move(lavori), [this] { Concludi(); });
}

namespace {

// What one seed's outputs say of each lane group.
struct Seme {
  std::vector<double> ritardo;     // mean delay per group, NAN without vehicles
  double ritardoIncrocio = 0.0;
  std::vector<double> scarico;     // measured saturated discharge, veh/h of green; NAN
  std::vector<int> campioni;
  std::vector<std::vector<double>> code;  // back of queue per cycle, m
  std::vector<int> nonServiti;
  int nonServitiTutti = 0;
};

}  // namespace

void Simulatore::Concludi() {
  const QDir dir(cartella_);
  QString errore;
  // The free-flow time loss of each manoeuvre: turning and accelerating,
  // which no signal causes.
  std::vector<Viaggio> liberi;
  if (!LeggiViaggi(dir.filePath(QStringLiteral("libero_viaggi.xml")), liberi, errore)) {
    Fallisci(DiscoPieno(cartella_, errore));
    return;
  }
  std::array<std::vector<double>, NumManovre + 1> perdite;
  for (const Viaggio& v : liberi)
    perdite[static_cast<size_t>(ManovraDelViaggio(v.id))].push_back(v.tempoPerso);
  std::array<double, NumManovre + 1> libero{};
  for (size_t m = 0; m < perdite.size(); ++m) libero[m] = Media(perdite[m]);

  const size_t n = modello_.gruppi.size();
  const std::map<QString, int> e2 = GruppiDeiRilevatori(modello_, "e2");
  const double da = imp_.riscaldamento, a = imp_.riscaldamento + imp_.periodo;
  const double fineSim = fine_ + Svuotamento;
  const double C = modello_.ciclo;
  std::vector<Seme> semi;
  int teletrasporti = 0;
  for (int s = 1; s <= imp_.semi; ++s) {
    std::vector<Viaggio> viaggi;
    std::vector<Intervallo> intervalli;
    std::vector<Passaggio> passaggi;
    const QString prefisso = QStringLiteral("seme%1_").arg(s);
    if (!LeggiViaggi(dir.filePath(prefisso + QStringLiteral("viaggi.xml")), viaggi, errore) ||
        !LeggiIntervalli(dir.filePath(prefisso + QStringLiteral("e2.xml")), intervalli, errore) ||
        !LeggiPassaggi(dir.filePath(prefisso + QStringLiteral("passaggi.xml")), passaggi,
                       errore)) {
      Fallisci(DiscoPieno(cartella_, errore));
      return;
    }
    teletrasporti +=
        std::max(0, LeggiTeletrasporti(dir.filePath(prefisso + QStringLiteral("statistiche.xml"))));
    const std::vector<Arrivo> arrivi =
        Arrivi(modello_, {TipoDomanda::Misura, fine_, -1, tau_, static_cast<unsigned>(s)});
    std::map<QString, const Viaggio*> viaggioDi;
    for (const Viaggio& v : viaggi) viaggioDi[v.id] = &v;

    Seme seme;
    seme.ritardo.assign(n, NAN);
    seme.scarico.assign(n, NAN);
    seme.campioni.assign(n, 0);
    seme.code.assign(n, {});
    seme.nonServiti.assign(n, 0);
    std::vector<double> somma(n, 0.0), conta(n, 0.0);
    double sommaTutti = 0.0, contaTutti = 0.0;
    // Vehicles waiting to enter, per lane group: +1 when one asks, -1 when it is in.
    std::vector<std::vector<std::pair<double, int>>> attese(n);
    std::map<QString, double> liberoAllaLinea;  // when it would have reached the stop line
    for (const Arrivo& ar : arrivi) {
      const size_t g = static_cast<size_t>(ar.gruppo);
      const auto it = viaggioDi.find(ar.id);
      const Viaggio* v = it == viaggioDi.end() ? nullptr : it->second;
      attese[g].emplace_back(ar.istante, +1);
      if (v) {
        attese[g].emplace_back(v->partenza, -1);
        liberoAllaLinea[ar.id] =
            ar.istante + std::max(0.0, modello_.lunghezza - v->posizionePartenza) /
                             (Velocita * std::max(0.1, v->fattoreVelocita));
      }
      if (ar.sosta || ar.istante < da || ar.istante >= a) continue;
      // A vehicle never let in waited from its arrival to the end.
      const double d = v ? v->tempoPerso + v->ritardoPartenza - libero[static_cast<size_t>(ar.manovra)]
                         : fineSim - ar.istante;
      if (!v) {
        ++seme.nonServiti[g];
        ++seme.nonServitiTutti;
      }
      somma[g] += d;
      conta[g] += 1;
      sommaTutti += d;
      contaTutti += 1;
    }
    for (size_t g = 0; g < n; ++g)
      if (conta[g] > 0) seme.ritardo[g] = somma[g] / conta[g];
    seme.ritardoIncrocio = contaTutti > 0 ? sommaTutti / contaTutti : 0.0;

    // The back of queue of a cycle: the longest of its lanes, and behind it
    // the vehicles still waiting to enter, spread over the group's lanes.
    std::map<std::pair<int, long>, double> perCiclo;
    for (const Intervallo& i : intervalli) {
      const auto r = e2.find(i.id);
      if (r == e2.end() || i.inizio < da - 0.5 || i.fine > a + 0.5) continue;
      double& q = perCiclo[{r->second, std::lround(i.inizio / C)}];
      q = std::max(q, i.codaMassima);
    }
    for (size_t g = 0; g < n; ++g) {
      std::sort(attese[g].begin(), attese[g].end());
      std::map<long, int> massimo;
      int fuori = 0;
      for (const auto& [t, d] : attese[g]) {
        fuori += d;
        if (t >= da && t < a) {
          int& m = massimo[static_cast<long>(std::floor(t / C))];
          m = std::max(m, fuori);
        }
      }
      for (const auto& [ciclo, fuoriMassimo] : massimo) {
        const auto q = perCiclo.find({static_cast<int>(g), ciclo});
        if (q != perCiclo.end())
          q->second += fuoriMassimo * SpazioVeicolo / modello_.gruppi[g].corsie;
      }
    }
    for (const auto& [chiave, q] : perCiclo) seme.code[static_cast<size_t>(chiave.first)].push_back(q);

    // The saturated discharge: the headways of the vehicles that stood in
    // the queue, those that crossed the stop line later than they would have
    // reached it freely.
    const std::vector<Intervalli> intervalliInCoda = IntervalliInCoda(
        modello_, passaggi,
        [&](const Passaggio& p) {
          const auto l = liberoAllaLinea.find(p.veicolo);
          return l != liberoAllaLinea.end() && l->second < p.istante - 2.0;
        },
        da, a);
    for (size_t g = 0; g < n; ++g) {
      seme.campioni[g] = static_cast<int>(intervalliInCoda[g].veicoli);
      seme.scarico[g] = intervalliInCoda[g].Scarico(modello_.gruppi[g].corsie) * rapporti_[g];
    }
    semi.push_back(std::move(seme));
  }

  Confronto c;
  c.metodo = modello_.metodo;
  c.semi = imp_.semi;
  c.tau = tau_;
  c.teletrasporti = teletrasporti;
  c.daCache = daCache_;
  std::vector<double> nonServitiTutti, ritardiIncrocio;
  for (const Seme& s : semi) {
    nonServitiTutti.push_back(s.nonServitiTutti);
    ritardiIncrocio.push_back(s.ritardoIncrocio);
  }
  for (size_t g = 0; g < n; ++g) {
    const GruppoSumo& gs = modello_.gruppi[g];
    std::vector<double> ritardi, scarichi, code, nonServiti;
    RigaConfronto r;
    for (const Seme& s : semi) {
      if (!std::isnan(s.ritardo[g])) ritardi.push_back(s.ritardo[g]);
      if (!std::isnan(s.scarico[g])) scarichi.push_back(s.scarico[g] * gs.rv);
      r.campioni += s.campioni[g];
      code.push_back(Media(s.code[g]));
      nonServiti.push_back(s.nonServiti[g]);
    }
    std::vector<double> tutteLeCode;
    for (const Seme& s : semi) tutteLeCode.insert(tutteLeCode.end(), s.code[g].begin(), s.code[g].end());
    r.gruppo = gs.etichetta;
    r.ritardoCalcolato = gs.ritardo;
    r.ritardoSimulato = Media(ritardi);
    r.ritardoSimulatoDs = Scarto(ritardi);
    r.ic95 = SemiampiezzaIc95(r.ritardoSimulatoDs, static_cast<int>(ritardi.size()));
    r.conCapacita = true;
    r.capacitaCalcolata = gs.capacita;
    r.obiettivo = gs.fsTaratura * gs.corsie;
    r.capacitaObiettivo = r.obiettivo * gs.rv;
    r.scarico = scarico_[g];
    r.capacitaSimulata = scarichi.empty() ? NAN : Media(scarichi);
    r.capacitaSimulataDs = Scarto(scarichi);
    r.fsCorsie = gs.fsCorsia * gs.corsie;
    r.cede = gs.cede;
    r.taratura = static_cast<EsitoTaratura>(esiti_[g]);
    r.tau = tau_[g];
    r.codaMedia = Media(code);
    r.coda95 = Percentile95(tutteLeCode);
    r.nonServiti = Media(nonServiti);
    c.righe.push_back(r);
  }
  RigaConfronto incrocio;
  incrocio.gruppo = "intersezione";
  incrocio.ritardoCalcolato = ritardoCalcolato_;
  incrocio.ritardoSimulato = Media(ritardiIncrocio);
  incrocio.ritardoSimulatoDs = Scarto(ritardiIncrocio);
  incrocio.ic95 = SemiampiezzaIc95(incrocio.ritardoSimulatoDs, static_cast<int>(semi.size()));
  incrocio.nonServiti = Media(nonServitiTutti);
  c.righe.push_back(incrocio);
  // Written while the folder is still locked.
  if (!ScriviSostituendo(cartella_, QStringLiteral("confronto.csv"),
                         QByteArray::fromStdString(ConfrontoCsv(c)), &errore)) {
    Fallisci(DiscoPieno(cartella_, errore));
    return;
  }
  inCorso_ = false;
  Libera();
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
