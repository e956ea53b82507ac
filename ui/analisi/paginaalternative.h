// The page "Alternative" of the analysis window: the network, its example
// phase plans and the networks added from files side by side, the one of
// least mean delay marked, with the buttons that add, take out and use them.
#pragma once

#include <QWidget>
#include <vector>

#include "strumenti/analisi.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace strevola {

class PaginaAlternative : public QWidget {
  Q_OBJECT
 public:
  explicit PaginaAlternative(QWidget* genitore = nullptr);

  /// Shows `righe`, kept by reference, the chosen row kept.
  void Mostra(const std::vector<ConfrontoAlternativa>& righe);
  /// Why a row shows "—" for its mean delay: the tooltip of such a row.
  static QString RitardoNonCalcolato();
  /// A row's note for a strevola-method code C20 or C21 its run raised.
  static QString LimiteMetodo(const std::string& codice);
  /// The row chosen in the table; -1 when none.
  int RigaScelta() const;

 signals:
  void AggiungiRete();
  void TogliRete();
  void UsaPiano();
  /// "Anche l'altro metodo" was ticked or cleared.
  void EntrambiMetodi(bool entrambi);

 private:
  const std::vector<ConfrontoAlternativa>* righe_ = nullptr;
  QTableWidget* tabella_ = nullptr;
  QLabel* migliore_ = nullptr;
  QPushButton* togli_ = nullptr;
  QPushButton* usaPiano_ = nullptr;
};

}  // namespace strevola
