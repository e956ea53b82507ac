// The signal groups of a run, the intergreen of every conflicting pair of
// them and what each change of phase requires, as a run records them for
// the data check, the worksheet, the diagram and the exports to read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modello/interverdi.h"

namespace strevola {

/// One signal head's stream: a lane group as the run formed it, or a crosswalk.
struct GruppoDiSegnale {
  std::string nome;            ///< the lane group's label ("2,3") or "Pedoni ovest"
  std::vector<int> movimenti;  ///< its manoeuvres, or its crosswalk's movement (13..16)
  int gruppoCorsie = -1;       ///< index into StatoFasatura::gruppi; -1 for pedestrians
  int arco = -1;               ///< pedestrians: the arm crossed (index into Approcci)
  double lunghezza = 0.0;      ///< pedestrians: the crossing length, m
  std::vector<bool> inFase;    ///< marked in each phase of the run

  bool Pedonale() const { return gruppoCorsie < 0; }
};

/// The intergreen of group `da` ending and group `a` starting, with every step.
struct CoppiaInterverde {
  int da = -1, a = -1;  ///< indices into MatriceInterverdi::gruppi
  Conflitto conflitto = Conflitto::Nessuno;
  int movimentoDa = 0, movimentoA = 0;  ///< the member pair that governs
  double sgomberoCalcolato = 0.0;       ///< clearing distance of the model, m
  double ingressoCalcolato = 0.0;       ///< entering distance of the model, m
  double sgombero = 0.0;                ///< clearing distance used, m
  double ingresso = 0.0;                ///< entering distance used, m
  bool sgomberoForzato = false, ingressoForzato = false;
  double tempoPassaggio = 0.0;    ///< tp, s (0 for pedestrians)
  double lunghezzaVeicolo = 0.0;  ///< l, m (0 for pedestrians)
  double velocitaSgombero = 0.0;  ///< m/s
  double velocitaIngresso = 0.0;  ///< m/s
  double tempoSgombero = 0.0;     ///< (sgombero + l) / vs, s
  double tempoIngresso = 0.0;     ///< ingresso / vi, s (0 when a pedestrian enters)
  double esatto = 0.0;            ///< tp + tempoSgombero − tempoIngresso, s
  int32_t interverde = 0;         ///< esatto rounded up, s
};

/// A change from phase `fase` to the next.
struct Transizione {
  int fase = 0, successiva = 0;  ///< indices into StatoFasatura::fasi
  std::vector<int> finiscono;    ///< groups that stop
  std::vector<int> iniziano;     ///< groups that start
  int32_t giallo = 0;            ///< the ending phase's yellow, s
  int32_t interverde =
      0;            ///< largest intergreen of their pairs not allowed together, at least giallo
  int coppia = -1;  ///< the pair (index into coppie) behind it; -1: the yellow
  int32_t tuttoRossoRichiesto = 0;  ///< interverde − giallo, s
  int32_t tuttoRosso = 0;           ///< the all-red the run gave the ending phase, s
};

struct MatriceInterverdi {
  std::vector<GruppoDiSegnale> gruppi;   ///< lane groups in the run's order, then crosswalks
  std::vector<CoppiaInterverde> coppie;  ///< conflicting ordered pairs, by da then a
  std::vector<Transizione> transizioni;  ///< one per phase of the run
  ValoriInterverdi parametri{};

  /// The pair of `da` ending and `a` starting, or null when they do not conflict.
  const CoppiaInterverde* Coppia(int da, int a) const;
};

}  // namespace strevola
