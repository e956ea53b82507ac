// The four lane configurations on the intersection picture: a combo box per
// approach and the dashed lines that draw its lanes. Choosing a
// configuration is one step of the document's history.
#pragma once

#include <QObject>
#include <array>
#include <vector>

class QComboBox;
class QWidget;

namespace strevola {

class DocumentoRete;
class LineaTratteggiata;

class CorsieApprocci : public QObject {
  Q_OBJECT
 public:
  /// Makes the combos and lines on `immagine`, in the order of Approcci.
  CorsieApprocci(DocumentoRete& documento, QWidget& immagine);

  QComboBox* Combo(size_t approccio) const { return approcci_[approccio].combo; }
  /// Sets the combos to the network's configurations, and draws the lines
  /// between the lanes of each lane group.
  void Mostra();
  /// Places the combos and lines for the picture drawn `fattore` times its
  /// own size of 480 pixels.
  void Scala(double fattore);

 private:
  struct Approccio {
    QComboBox* combo = nullptr;
    LineaTratteggiata* linea1 = nullptr;
    LineaTratteggiata* linea2 = nullptr;
    std::vector<LineaTratteggiata*> interne{};  // between lanes of one group, made when needed
  };
  void Cambiate(size_t approccio);
  void MostraCorsie();

  DocumentoRete& documento_;
  std::array<Approccio, 4> approcci_{};
  double scala_ = 1;
};

}  // namespace strevola
