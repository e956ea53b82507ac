// The four lane configurations on the intersection picture: a combo box per
// approach and the dashed lines that draw its lanes. Choosing a
// configuration is one step of the document's history.
#pragma once

#include <QObject>
#include <array>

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
  /// Sets the combos to the network's configurations.
  void Mostra();

 private:
  struct Approccio {
    QComboBox* combo = nullptr;
    LineaTratteggiata* linea1 = nullptr;
    LineaTratteggiata* linea2 = nullptr;
  };
  void Cambiate(size_t approccio);

  DocumentoRete& documento_;
  std::array<Approccio, 4> approcci_{};
};

}  // namespace strevola
