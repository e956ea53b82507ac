#include "fasatura.h"

#include "finestra.h"

namespace strevola {

TFasaturaStrevola::TFasaturaStrevola(QWidget* genitore) : QWidget(genitore) {
  setObjectName(QStringLiteral("FasaturaStrevola"));
  PreparaFinestra(*this, QStringLiteral("Fasatura"), QSize(720, 552), ColoreSfondoScuro);
  // A secondary window: closing it hides it, and it never keeps the program alive.
  setAttribute(Qt::WA_QuitOnClose, false);
}

void TFasaturaStrevola::EseguiComando(DatiRete&) {
  show();
  raise();
  activateWindow();
}

}  // namespace strevola
