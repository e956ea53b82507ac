// Runs the SUMO model of a computed network: netconvert compiles the plain
// files, short saturated runs calibrate each lane group's headway (tau) to
// its saturation flow, then K seeds run in parallel beside one free-flow
// run, and their outputs become a Confronto. Every step is a QProcess
// driven from the event loop, so a window stays responsive; Annulla kills
// and reaps every child before it returns.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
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
};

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
  void Esegui(std::vector<Lavoro> lavori, std::function<void()> poi);
  void Avanza();
  /// Stops the run: nothing more starts, and every child is killed and reaped.
  void Ferma();
  void Fallisci(const QString& errore);
  void Compila();
  void Tara(int passo);
  void Misura();
  void Concludi();

  ModelloSumo modello_;
  Impostazioni imp_;
  QString cartella_;
  QString chiaveTaratura_;
  std::vector<double> tau_, scarico_;
  std::vector<double> tauPrima_, intervalloPrima_;  // the previous calibration pass
  bool inCorso_ = false;
  std::vector<Lavoro> coda_;
  std::vector<QProcess*> attivi_;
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
