// "Calcola verde minimo pedonale…": the green the longest pedestrian
// crossing needs, worked out by the engine.
#pragma once

#include <optional>

#include "assistenti/dialogoassistente.h"
#include "strumenti/assistenti.h"

namespace strevola {

class DialogoPedonale : public DialogoAssistente {
  Q_OBJECT
 public:
  explicit DialogoPedonale(QWidget* genitore = nullptr);

  /// The value offered, while the inputs give one.
  const std::optional<SuggerimentoVerdePedonale>& Suggerimento() const { return suggerimento_; }

 private:
  void Ricalcola() override;

  std::optional<SuggerimentoVerdePedonale> suggerimento_;
};

}  // namespace strevola
