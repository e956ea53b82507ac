// The files of the SUMO model, written with Qt's XML stream writer: the
// plain network (nodes, edges, connections, and the program with each
// connection's linkIndex, which SUMO honours only there) for netconvert, the
// demand, the detectors and a configuration to open in sumo-gui.
#pragma once

#include <QString>
#include <vector>

#include "modellosumo.h"

namespace strevola::simulazione {

/// The names of the files in the model's folder.
namespace file {
inline const QString Nodi = QStringLiteral("strevola.nod.xml");
inline const QString Archi = QStringLiteral("strevola.edg.xml");
inline const QString Connessioni = QStringLiteral("strevola.con.xml");
inline const QString Semaforo = QStringLiteral("strevola.tll.xml");
inline const QString Rete = QStringLiteral("strevola.net.xml");
inline const QString Domanda = QStringLiteral("strevola.rou.xml");
inline const QString Rilevatori = QStringLiteral("strevola.add.xml");
inline const QString Configurazione = QStringLiteral("strevola.sumocfg");
inline const QString Libero = QStringLiteral("libero.add.xml");
}  // namespace file

/// SUMO's time step, s: shorter than any calibrated headway.
inline const QString PassoSimulazione = QStringLiteral("0.25");

/// Which demand a routes file carries.
enum class TipoDomanda {
  Misura,  ///< every manoeuvre as random arrivals, with buses and parking
  Satura,  ///< one lane group alone, more than it can discharge
  Libera,  ///< a few spaced vehicles per manoeuvre, for the free-flow time loss
};

struct Domanda {
  TipoDomanda tipo = TipoDomanda::Misura;
  double fine = 0.0;        ///< s, when arrivals stop
  int gruppo = -1;          ///< the saturated lane group
  std::vector<double> tau;  ///< per lane group, s
  unsigned seme = 1;        ///< Misura: the seed of the random arrivals
};

/// One vehicle of a measuring run, as the demand offers it.
struct Arrivo {
  QString id;           ///< "m2_a.17", "bus_g3.2"
  double istante = 0;   ///< when it asks to enter, s
  int gruppo = -1;      ///< its lane group
  int manovra = 0;      ///< 1..12
  QString tipo;         ///< its vType
  bool sosta = false;   ///< a bus or a parking vehicle: it stops on the approach
};

/// The arrivals of a measuring run, in time order: random arrivals of
/// every manoeuvre (a stream per lane of its group, a vehicle or none each
/// second), heavy vehicles by their share, buses and parking vehicles,
/// drawn from `d.seme` alone so that the run can be read back.
std::vector<Arrivo> Arrivi(const ModelloSumo& m, const Domanda& d);

/// Writes nodes, edges, connections and program into `cartella`.
/// Returns false with `errore` set when a file cannot be written.
bool ScriviRete(const ModelloSumo& m, const QString& cartella, QString& errore);
/// Writes `domanda` to `percorso`.
bool ScriviDomanda(const ModelloSumo& m, const Domanda& domanda, const QString& percorso,
                   QString& errore);
/// The lane-area detector of every incoming lane, and a loop at its stop
/// line, both reporting once a cycle into "e2.xml" and "e1.xml", and a loop
/// there that records each vehicle's passage into "passaggi.xml".
bool ScriviRilevatori(const ModelloSumo& m, const QString& percorso, QString& errore);
/// A program that keeps every signal green, for the free-flow run.
bool ScriviProgrammaLibero(const ModelloSumo& m, const QString& percorso, QString& errore);
/// The configuration sumo-gui opens: net, demand, detectors, end.
bool ScriviConfigurazione(const QString& cartella, double fine, QString& errore);

/// The detector ids of a lane: "e2_ovest_in_0", "e1_ovest_in_0".
QString IdRilevatore(const char* tipo, const std::string& arco, int corsia);

}  // namespace strevola::simulazione
