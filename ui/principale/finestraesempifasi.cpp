#include "principale/finestraesempifasi.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "applicazione/finestra.h"
#include "applicazione/immaginesvg.h"

namespace strevola {
namespace {

struct Esempio {
  const char* nome;
  const char* risorsa;
  int altezza;
  EsempioFasi piano;
};

}  // namespace

FinestraEsempiFasi::FinestraEsempiFasi(QWidget* genitore) : QWidget(genitore) {
  setObjectName(QStringLiteral("EsempiFasi"));
  PreparaFinestra(*this, QStringLiteral("Esempi di fasi"), QSize(510, 410), ColoreSfondoScuro);
  setAttribute(Qt::WA_QuitOnClose, false);

  static const Esempio esempi[] = {
      {"Image1", ":/esempi/manovre_tutte.svg", 140, EsempioFasi::ManovreTutte},
      {"Image3", ":/esempi/manovre_unite.svg", 140, EsempioFasi::ManovreUnite},
      {"Image2", ":/esempi/tre_bracci.svg", 120, EsempioFasi::TreBracci},
  };

  auto* scorrimento = new QScrollArea(this);
  scorrimento->setObjectName(QStringLiteral("Contenitore_Immagini_SCR"));
  scorrimento->setFrameShape(QFrame::NoFrame);
  scorrimento->setWidgetResizable(true);
  auto* contenuto = new QWidget;
  ImpostaSfondo(*contenuto, ColoreSfondoScuro);
  contenuto->setMinimumSize(510, 410);
  auto* colonna = new QVBoxLayout(contenuto);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(5);
  for (const Esempio& e : esempi) {
    auto* immagine = new ImmagineSvg(QString::fromLatin1(e.risorsa), contenuto);
    immagine->setObjectName(QString::fromLatin1(e.nome));
    immagine->setFixedHeight(e.altezza);
    immagine->RendiComando();
    connect(immagine, &ImmagineSvg::Clic, this,
            [this, piano = e.piano] { emit EsempioScelto(piano); });
    colonna->addWidget(immagine);
  }
  colonna->addStretch(1);
  scorrimento->setWidget(contenuto);
  auto* riempi = new QVBoxLayout(this);
  riempi->setContentsMargins(0, 0, 0, 0);
  riempi->addWidget(scorrimento);
}

}  // namespace strevola
