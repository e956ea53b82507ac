// The SUMO model of a computed network: where each lane group's lanes lie on
// its approach, which connection each manoeuvre uses and the index of its
// signal, and the fixed-time program of the plan. Built from a Calcolo
// alone (lane counts, saturation flows and times as the run left them), so
// that both methods are simulated as they computed. scrittura.h writes it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "metodo/calcolo.h"

namespace strevola::simulazione {

/// How a manoeuvre leaves its approach.
enum class Svolta { Sinistra, Diritto, Destra };

/// One manoeuvre as SUMO runs it.
struct ManovraSumo {
  int manovra = 0;  ///< 1..12
  int gruppo = -1;  ///< its lane group (index into the run's lane groups)
  Svolta svolta = Svolta::Diritto;
  std::string da, a;     ///< the edges it enters and leaves by ("ovest_in", "nord_out")
  double flusso = 0.0;   ///< veh/h, from the data table
  double pesanti = 0.0;  ///< heavy-vehicle share of its row, %
};

/// One lane group on its approach.
struct GruppoSumo {
  std::string etichetta;  ///< as the results text labels it ("2,3")
  std::string arco;       ///< its approach's incoming edge
  int primaCorsia = 0;    ///< SUMO index of its rightmost lane (0 is the edge's rightmost)
  int corsie = 1;         ///< its lanes
  double fsCorsia = 0.0;  ///< saturation flow per lane, veh/h of green
  /// What the calibration aims at, per lane, veh/h of green: fsCorsia, or for
  /// a permitted left its flow with the protected-turn factor, since the
  /// opposing traffic of the measuring runs does the rest.
  double fsTaratura = 0.0;
  bool permessa = false;  ///< its left turn is permitted: fsTaratura leaves out fLT
  std::array<double, 9> fattori{};  ///< the nine factors as the run bounded them
  double rv = 0.0;        ///< green ratio of the plan
  int capacita = 0;       ///< computed capacity, veh/h
  double ritardo = 0.0;   ///< computed control delay, s
  double Q = 0.0;         ///< flow, veh/h
  double busOra = 0.0;    ///< stopping buses per hour ("N F.bus")
  double sosteOra = 0.0;  ///< parking manoeuvres per hour ("N parc.")
  int manovraGuida = 0;   ///< the manoeuvre its buses and parking vehicles take
  bool conVerde = false;  ///< a phase gives it green
  /// A phase gives one of its manoeuvres a green that must yield ('g').
  bool cede = false;
};

/// One connection, with the index of its signal in the program's states.
struct ConnessioneSumo {
  std::string da, a;
  int corsiaDa = 0, corsiaA = 0;
  int manovra = 0;
  int indice = 0;  ///< linkIndex
};

/// One state of the fixed-time program.
struct StatoSemaforo {
  int durata = 0;     ///< s
  std::string stato;  ///< one character per connection, by linkIndex
};

/// An approach of the model, in the order of Approcci.
struct ApproccioSumo {
  std::string nome;        ///< "ovest", "est", "nord", "sud"
  int corsieIngresso = 0;  ///< 0: the approach forms no lane group
  int corsieUscita = 1;
  double x = 0.0, y = 0.0;  ///< its far node, m
};

struct ModelloSumo {
  std::string metodo;        ///< the word of the network's method ("strevola", "hcm2000")
  double lunghezza = 300.0;  ///< of every approach, m
  int ciclo = 0;             ///< s
  std::vector<ApproccioSumo> approcci;
  std::vector<GruppoSumo> gruppi;
  std::vector<ManovraSumo> manovre;  ///< those with a lane group and an approach
  std::vector<ConnessioneSumo> connessioni;
  std::vector<StatoSemaforo> programma;

  /// The intervals of a cycle, from its start, in which lane group `g`
  /// shows green or yellow, s: one per green, a green across the cycle's
  /// end split in two.
  std::vector<std::pair<int, int>> Verdi(int g) const;
};

/// The model of `calcolo`, which must be complete. Lanes from the lane
/// groups' N, the program from the phase table and the phases' times: G for
/// a manoeuvre no conflicting green outranks, g for one that must yield
/// (through before right before left), y for the yellow of a manoeuvre the
/// next phase stops, r otherwise.
ModelloSumo CostruisciModello(const Calcolo& calcolo);

/// Whether manoeuvres `a` and `b` (1..12) cross or merge in the junction.
bool InConflitto(int a, int b);

}  // namespace strevola::simulazione
