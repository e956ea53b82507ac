// The method of calculation, the phases' own minimum greens and the hcm2000
// search's longest cycle and criterion, beside the parameters: a choice is
// one step of the history, and typing in a box is one step until the box is
// left, as for a parameter.
#pragma once

#include <QObject>
#include <array>

class QComboBox;
class QLineEdit;
class QWidget;

namespace strevola {

class DocumentoRete;

class SceltaMetodo : public QObject {
  Q_OBJECT
 public:
  /// Makes the controls on `contenuto`; `filtro` sees their events (Ctrl+Z).
  SceltaMetodo(DocumentoRete& documento, QWidget& contenuto, QObject& filtro);

  QComboBox* Metodo() const { return metodo_; }
  /// The box of phase `fase` (0..3).
  QLineEdit* VerdeMinimo(int fase) const { return minimi_[static_cast<size_t>(fase)]; }
  QLineEdit* CicloMassimo() const { return cicloMassimo_; }
  QComboBox* Criterio() const { return criterio_; }
  /// Shows the network's method and minimum greens; the boxes take input
  /// only in the method that reads them.
  void Mostra();

 private:
  DocumentoRete& documento_;
  QComboBox* metodo_ = nullptr;
  std::array<QLineEdit*, 4> minimi_{};
  QLineEdit* cicloMassimo_ = nullptr;
  QComboBox* criterio_ = nullptr;
};

}  // namespace strevola
