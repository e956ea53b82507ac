// The report's two pictures as objects of its text document, drawn with the
// page's own painter: on a PDF page they stay vectors.
#pragma once

#include <QObject>
#include <QSvgRenderer>
#include <QTextObjectInterface>
#include <string>

#include "modello/datirete.h"
#include "modello/statofasatura.h"

class QTextDocument;

namespace strevola::relazione {

/// The phase diagram (DisegnaDiagrammaPagina) and the intersection picture with the lane lines and the configuration
/// of each approach.
class Figure : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  enum Tipo { Diagramma = QTextFormat::UserObject + 1, Intersezione };

  /// Draws from `rete` and `stato`, which must outlive the document.
  Figure(const DatiRete& rete, const StatoFasatura& stato, QObject* genitore = nullptr);

  /// Makes `documento` draw its objects of both kinds with this handler.
  void Registra(QTextDocument& documento);

  /// The character format of a picture of `tipo` that takes `larghezza` ×
  /// `altezza` units of the document's layout.
  static QTextCharFormat Formato(Tipo tipo, qreal larghezza, qreal altezza);

  QSizeF intrinsicSize(QTextDocument* documento, int posizione,
                       const QTextFormat& formato) override;
  void drawObject(QPainter* pittore, const QRectF& rettangolo, QTextDocument* documento,
                  int posizione, const QTextFormat& formato) override;

  /// The box, in millimetres, of the diagram of `fasi` phases, `larghezza` wide.
  static QSizeF BoxDiagramma(int fasi, qreal larghezza);

 private:
  void DisegnaIntersezione(QPainter& pittore, const QRectF& rettangolo);
  void DisegnaDiagramma(QPainter& pittore, const QRectF& rettangolo);

  const DatiRete& rete_;
  const StatoFasatura& stato_;
  QSvgRenderer intersezione_;
};

}  // namespace strevola::relazione
