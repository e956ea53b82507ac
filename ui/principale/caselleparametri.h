// The boxes of the eight parameters and of the network's name, with their
// labels and units: typing in a box is one step of the document's history
// until the box is left, and each box shows the network's value, marked
// when the command cannot read it.
#pragma once

#include <QObject>
#include <array>

class QLineEdit;
class QPoint;
class QWidget;

namespace strevola {

class DocumentoRete;

class CaselleParametri : public QObject {
  Q_OBJECT
 public:
  /// Boxes 0 to 7 are the parameters in the engine's order, box 8 the name.
  static constexpr int Numero = 9;

  /// Makes the boxes on `contenuto`; `filtro` sees their events (Ctrl+Z).
  CaselleParametri(DocumentoRete& documento, QWidget& contenuto, QObject& filtro);

  QLineEdit* Casella(int indice) const { return caselle_[static_cast<size_t>(indice)]; }
  /// Writes the network's values into the boxes.
  void Mostra();

 signals:
  /// The context menu of a parameter's box (not the name's).
  void MenuRichiesto(QLineEdit* casella, const QPoint& punto);

 private:
  DocumentoRete& documento_;
  std::array<QLineEdit*, Numero> caselle_{};
};

}  // namespace strevola
