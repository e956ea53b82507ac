// The results window's "Gruppi di segnale" tab: the signal-group diagram of
// the run shown, with its PNG and SVG exports in the context menu.
#pragma once

#include <QImage>
#include <QWidget>

#include "modello/datirete.h"
#include "modello/esito.h"
#include "modello/matriceinterverdi.h"

class QLabel;

namespace strevola {

class Dialoghi;

class PannelloGruppi : public QWidget {
  Q_OBJECT
 public:
  PannelloGruppi(Dialoghi& dialoghi, QWidget* genitore = nullptr);

  /// Draws the diagram of the run of `rete` whose outcome is `esito`.
  void Mostra(const DatiRete& rete, const EsitoComando& esito);
  const QImage& Immagine() const { return immagine_; }
  /// The diagram as SVG, vectors and texts.
  QByteArray Svg() const;

 private:
  void Salva(bool svg);

  Dialoghi& dialoghi_;
  QLabel* figura_ = nullptr;
  QImage immagine_;
  MatriceInterverdi matrice_;
  StatoFasatura stato_;
  std::string nome_;
};

}  // namespace strevola
