// The window "Simulazione": runs the computed plan of the application's
// network in SUMO (simulazione/simulatore.h) and shows the comparison. The
// plan is the application's computation, never one of the window's own. The simulator's
// processes run beside the event loop, so the window keeps painting; Annulla
// stops them all.
#pragma once

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "confronto.h"
#include "metodo/calcolo.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

class QChartView;

namespace strevola {

class Applicazione;

namespace simulazione {
class Simulatore;
}

class FinestraSimulazione : public QWidget {
  Q_OBJECT
 public:
  /// `applicazione` must outlive the window.
  explicit FinestraSimulazione(Applicazione& applicazione, QWidget* genitore = nullptr);
  ~FinestraSimulazione() override;

  /// F7: the next run simulates the application's computation of the
  /// network as it stands now; the comparison names its method.
  void Aggiorna();
  /// The computation the next run simulates.
  const std::shared_ptr<const Calcolo>& CalcoloSimulato() const { return calcolo_; }
  simulazione::Simulatore& Simulatore() { return *simulatore_; }
  const simulazione::Confronto& Confronto() const { return confronto_; }

 public slots:
  void Simula();
  void Annulla();
  void ApriInSumo();
  /// Copies the model's folder where the user chooses.
  void EsportaModello();

 private:
  void Concluso(const simulazione::Confronto& c);
  void MostraErrore(const QString& errore);
  void AggiornaPulsanti();
  void RiempiTabella();
  void RiempiGrafico();

  Applicazione& applicazione_;
  std::shared_ptr<const Calcolo> calcolo_;
  std::unique_ptr<QTemporaryDir> cartella_;
  simulazione::Simulatore* simulatore_;
  simulazione::Confronto confronto_;
  bool conModello_ = false;
  QLabel* metodo_;
  QLabel* stato_;
  QSpinBox* semi_;
  QProgressBar* avanzamento_;
  QPushButton* simula_;
  QPushButton* annulla_;
  QPushButton* apri_;
  QPushButton* esporta_;
  QTableWidget* tabella_;
  QChartView* grafico_;
};

}  // namespace strevola
