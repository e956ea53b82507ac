// "Matrice interverdi": the network's crosswalks and their phases, the
// intergreen parameters, the groups × groups matrix with the distances
// behind each value, and the distances the user overrides. Every edit is one
// step of the document; the matrix is the engine's, shown as it comes.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "modello/matriceinterverdi.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

namespace strevola {

class DocumentoRete;

class FinestraMatrice : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraMatrice(DocumentoRete& documento, QWidget* genitore = nullptr);

  /// The matrix as tab-separated text: a header of the groups, then one
  /// row per ending group; overridden values marked "*", no conflict empty.
  QString MatriceTsv() const;
  const MatriceInterverdi& Matrice() const { return matrice_; }

 public slots:
  /// Shows the document's network again.
  void Aggiorna();

 private:
  void CreaPedoni();
  void CreaParametri();
  void MostraMatrice();
  void MostraCoppie();
  void PedoneScritto(QTableWidgetItem* cella);
  void ForzaturaScritta(QTableWidgetItem* cella);
  void Modifica(const QString& descrizione, const std::function<void(DatiInterverdi&)>& cambia);

  DocumentoRete& documento_;
  MatriceInterverdi matrice_;
  QCheckBox* attiva_ = nullptr;
  QTableWidget* pedoni_ = nullptr;
  std::vector<QLineEdit*> parametri_;
  QTableWidget* tabella_ = nullptr;
  QTableWidget* coppie_ = nullptr;
  QLabel* transizioni_ = nullptr;
  bool mostrando_ = false;
};

}  // namespace strevola
