// The report's page for a network that uses the intergreen matrix: the
// signal-group diagram, the groups × groups matrix and each change of phase.
#pragma once

#include <QPainter>
#include <QSizeF>
#include <string_view>

#include "modello/matriceinterverdi.h"
#include "modello/statofasatura.h"

namespace strevola::relazione {

/// Draws the page on `pittore` in a body of `corpo` device units, `mm` of
/// them to a millimetre.
void DisegnaPaginaInterverdi(QPainter& pittore, QSizeF corpo, qreal mm, const MatriceInterverdi& m,
                             const StatoFasatura& stato, std::string_view nomeRete);

}  // namespace strevola::relazione
