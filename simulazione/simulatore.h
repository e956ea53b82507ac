// Runs the SUMO model of a computed network: netconvert compiles the plain
// files, short saturated runs calibrate each lane group's headway (tau) to
// its saturation flow, then K seeds run in parallel beside one free-flow
// run, and their outputs become a Confronto. Every step is a QProcess
// driven from the event loop, so a window stays responsive; Annulla kills
// and reaps every child before it returns, and a child dies with the
// program however the program ends. The folder is the run's alone: locked,
// owned by the user, its names never links, none of them an input.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "confronto.h"
#include "metodo/calcolo.h"
#include "modellosumo.h"

class QProcess;

namespace strevola::simulazione {

/// "La simulazione richiede SUMO, che non e' installato: installare il
/// pacchetto Debian \"sumo\" ..." — the same words in the window and the CLI.
QString MessaggioSumoMancante();
/// Whether netconvert and sumo are on the PATH.
bool SumoPresente();
/// Starts sumo-gui on the model in `cartella`; false when it cannot.
bool ApriInSumoGui(const QString& cartella);

struct Impostazioni {
  int semi = 5;
  double riscaldamento = 600.0;  ///< s before the analysis period
  /// The analysis period, s; 0 takes the network's T, at least 15 minutes.
  double periodo = 0.0;
  /// Where calibrations are kept between runs; empty: the user's cache.
  QString cartellaTaratura;
  /// Files the run reads (the network): none of the folder's files may be one.
  QStringList ingressi;
};

/// What a simulation would build and run, known before any file is written.
struct Stima {
  int corsieMassime = 0;     ///< the most incoming lanes of one approach
  QString braccio;           ///< that approach
  int ciclo = 0;             ///< s
  double periodo = 0.0;      ///< the analysis period simulated, s
  double veicoliSeme = 0.0;  ///< vehicles one seed offers
};

/// The model's size and simulated time, from `calcolo` (complete) and `imp`.
Stima StimaSimulazione(const Calcolo& calcolo, const Impostazioni& imp);
/// Why a simulation of that size is refused, naming the limit; "" when it is not.
QString LimiteSuperato(const Stima& stima);

/// Where calibrations are kept: `imp`'s folder or the user's cache.
QString CartellaTaratura(const Impostazioni& imp);

/// A calibration as the cache keeps it, a line per lane group.
struct Taratura {
  std::vector<double> tau, scarico;
  std::vector<int> esiti;  ///< EsitoTaratura
  /// The discharge per hour of effective green over the saturated headways' rate.
  std::vector<double> rapporti;
};
/// The cache file's name of `m`: a digest of every input of the calibrated
/// model (saturation flows and their factors, flows, lanes, plan, method)
/// and of SUMO's version.
QString ChiaveTaratura(const ModelloSumo& m);
/// The cache file's bytes: every value exact.
QByteArray TestoTaratura(const Taratura& t);
/// The calibration of `gruppi` lane groups in `percorso`; false, and
/// nothing changed, unless it is a regular small file of as many lines, each
/// within the calibration's range.
bool LeggiTaratura(const QString& percorso, size_t gruppi, Taratura& t);

class Simulatore : public QObject {
  Q_OBJECT
 public:
  explicit Simulatore(QObject* parent = nullptr);
  ~Simulatore() override;

  /// Writes the model of `calcolo` (complete) into `cartella` and starts.
  /// False, with `errore`, when it cannot start (SUMO missing, a file).
  bool Avvia(const Calcolo& calcolo, const QString& cartella, const Impostazioni& imp,
             QString& errore);
  /// Stops every process it started and waits for them; emits annullata.
  void Annulla();
  bool InCorso() const { return inCorso_; }
  /// The processes running now.
  int FigliAttivi() const;

 signals:
  /// `fatti` of `totale` simulated minutes over the seeds (totale 0 while
  /// the model is compiled and calibrated), and what is running, in Italian.
  void avanzamento(int fatti, int totale, const QString& descrizione);
  void conclusa(const strevola::simulazione::Confronto& confronto);
  void fallita(const QString& errore);
  void annullata();

 private:
  struct Lavoro;
  struct Figlio;
  void Esegui(std::vector<Lavoro> lavori, std::function<void()> poi);
  void Avanza();
  /// Stops the run: nothing more starts, and every child is killed and reaped.
  void Ferma();
  void Fallisci(const QString& errore);
  void Compila();
  void Tara(int passo);
  void Misura();
  void Concludi();
  bool LeggiCache();
  void ScriviCache();
  void Libera();

  ModelloSumo modello_;
  Impostazioni imp_;
  QString cartella_;
  QString chiaveTaratura_;
  std::vector<double> tau_, scarico_, rapporti_;
  std::vector<int> esiti_;  // EsitoTaratura of each lane group
  bool daCache_ = false;
  int blocco_ = -1;  // the folder's lock file, held while the run lasts
  std::vector<double> tauPrima_, intervalloPrima_;  // the previous calibration pass
  bool inCorso_ = false;
  std::vector<Lavoro> coda_;
  std::vector<QProcess*> attivi_;
  std::map<QProcess*, std::unique_ptr<Figlio>> figli_;
  std::function<void()> poi_;
  size_t restanti_ = 0;
  std::vector<int> minuti_;
  double fine_ = 0.0;
  double ritardoCalcolato_ = 0.0;
};

/// Runs a Simulatore to its end in a local event loop (a Qt application
/// must exist), passing its progress to `avanza`. Throws std::runtime_error
/// with the Italian message when it fails.
Confronto SimulaEAttendi(const Calcolo& calcolo, const QString& cartella, const Impostazioni& imp,
                         const std::function<void(int, int, const QString&)>& avanza = {});

}  // namespace strevola::simulazione
