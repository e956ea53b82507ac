// SUMO's outputs, read back with Qt's XML stream reader: the trips, the
// detectors' intervals and the run's statistics.
#pragma once

#include <QString>
#include <vector>

namespace strevola::simulazione {

/// One vehicle's trip ("tripinfo").
struct Viaggio {
  QString id;                    ///< "m2_0_a.17": flow id, then the vehicle's number
  double partenza = 0.0;         ///< depart, s
  double ritardoPartenza = 0.0;  ///< departDelay, s
  double tempoPerso = 0.0;       ///< timeLoss, s
  double arrivo = -1.0;          ///< arrival, s; -1 while still on its way at the end
  double posizionePartenza = 0.0;  ///< departPos, m
  double fattoreVelocita = 1.0;    ///< speedFactor
};

/// A vehicle passing a stop-line loop ("instantOut", entering).
struct Passaggio {
  QString rilevatore;
  QString veicolo;
  double istante = 0.0;  ///< s
};

/// One reporting interval of one detector.
struct Intervallo {
  QString id;
  double inizio = 0.0, fine = 0.0;
  double veicoli = 0.0;      ///< E1: nVehContrib
  double codaMassima = 0.0;  ///< E2: maxJamLengthInMeters
};

/// The trips in `percorso`; false with `errore` set when it cannot be read.
bool LeggiViaggi(const QString& percorso, std::vector<Viaggio>& viaggi, QString& errore);
/// The intervals of every detector in `percorso`.
bool LeggiIntervalli(const QString& percorso, std::vector<Intervallo>& intervalli, QString& errore);
/// Every vehicle entering a loop in `percorso`.
bool LeggiPassaggi(const QString& percorso, std::vector<Passaggio>& passaggi, QString& errore);
/// The vehicles teleported, from a statistics file; -1 when it cannot be read.
int LeggiTeletrasporti(const QString& percorso);

/// The manoeuvre of a trip's flow ("m11_0_p.3" → 11); 0 for buses and
/// parking vehicles.
int ManovraDelViaggio(const QString& id);

}  // namespace strevola::simulazione
