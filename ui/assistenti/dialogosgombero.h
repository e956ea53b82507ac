// "Calcola giallo e tutto rosso…": yellow and all-red from each approach's
// speed, grade and distance to clear, worked out by the engine.
#pragma once

#include <optional>

#include "assistenti/dialogoassistente.h"
#include "modello/datirete.h"
#include "strumenti/assistenti.h"

namespace strevola {

class DialogoSgombero : public DialogoAssistente {
  Q_OBJECT
 public:
  /// The rows start from `rete`: each approach's grade is that of its first
  /// manoeuvre, when it is a number.
  explicit DialogoSgombero(const DatiRete& rete, QWidget* genitore = nullptr);

  /// The values offered, while the inputs give some.
  const std::optional<SuggerimentoSgombero>& Suggerimento() const { return suggerimento_; }

 private:
  void Ricalcola() override;

  std::optional<SuggerimentoSgombero> suggerimento_;
};

}  // namespace strevola
