// The page "Piano esistente" of the analysis window: the greens of the plan
// in the field, typed one per phase, and that plan beside the computed one,
// in total and lane group by lane group.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "strumenti/analisi.h"

class QLabel;
class QTableWidget;

namespace strevola {

class PaginaPianoEsistente : public QWidget {
  Q_OBJECT
 public:
  explicit PaginaPianoEsistente(QWidget* genitore = nullptr);

  /// One row per phase of `fasi`, its box holding `verdi` (one per phase).
  void MostraVerdi(const std::vector<Fase>& fasi, const std::vector<int32_t>& verdi);
  /// Types `verdi` into the boxes, as the user would.
  void ImpostaVerdi(const std::vector<int32_t>& verdi);
  /// Says, above the usual note, that the network's saved plan cannot be
  /// read and the boxes hold the computed greens.
  void AvvisaPianoIlleggibile(bool illeggibile);
  /// The computed plan `calcolato` beside the existing `piano`.
  void MostraPiano(const EsitoComando& calcolato, const RisultatoPianoEsistente& piano);

 signals:
  /// The user typed `verde` for the phase `fase` (from 0).
  void VerdeDigitato(int fase, int verde);
  /// The user left a box or pressed Enter: the next green is a new edit.
  void VerdeConfermato();

 private:
  QTableWidget* tabellaVerdi_ = nullptr;
  QTableWidget* riepilogo_ = nullptr;
  QTableWidget* confronto_ = nullptr;
  QLabel* nota_ = nullptr;
};

}  // namespace strevola
