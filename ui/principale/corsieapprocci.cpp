#include "principale/corsieapprocci.h"

#include <QComboBox>
#include <cmath>
#include <vector>

#include "applicazione/documentorete.h"
#include "applicazione/finestra.h"
#include "intersezione.h"
#include "principale/lineatratteggiata.h"
#include "principale/suggerimenti.h"

namespace strevola {
namespace {

QRect Rettangolo(const ScatolaIntersezione& s) { return QRect(s.x, s.y, s.larghezza, s.altezza); }

// Where a control stands on the picture at its drawn size of 480 pixels.
constexpr const char* Base = "geometriaBase";

LineaTratteggiata* NuovaLinea(QWidget& immagine, const QString& nome,
                              const ScatolaIntersezione& area) {
  auto* linea = new LineaTratteggiata(Qt::white, 3, &immagine);
  linea->setObjectName(nome);
  linea->setGeometry(Rettangolo(area));
  linea->setProperty(Base, Rettangolo(area));
  return linea;
}

}  // namespace

CorsieApprocci::CorsieApprocci(DocumentoRete& documento, QWidget& immagine)
    : QObject(&immagine), documento_(documento) {
  for (size_t i = 0; i < approcci_.size(); ++i) {
    const SegniApproccio& segni = SegniApprocci[i];
    const QString direzione = Testo(Approcci[i].direzione);
    Approccio& a = approcci_[i];
    a.combo = new QComboBox(&immagine);
    a.combo->setObjectName(Testo(Approcci[i].nome));
    a.combo->setGeometry(Rettangolo(segni.configurazione));
    a.combo->setProperty(Base, Rettangolo(segni.configurazione));
    a.combo->setToolTip(SuggerimentoCorsie(i));
    for (std::string_view testo : TestiConfigurazione) a.combo->addItem(Testo(testo));
    a.linea1 = NuovaLinea(immagine, direzione + QStringLiteral("_1_LIN"), segni.linea1);
    a.linea2 = NuovaLinea(immagine, direzione + QStringLiteral("_2_LIN"), segni.linea2);
    connect(a.combo, &QComboBox::currentIndexChanged, this, [this, i] { Cambiate(i); });
  }
}

void CorsieApprocci::Cambiate(size_t approccio) {
  const Approccio& a = approcci_[approccio];
  // Compared as text, each test on its own: no selection matches none and
  // leaves the lines as they were.
  const QString testo = a.combo->currentText();
  for (size_t i = 0; i < TestiConfigurazione.size(); ++i) {
    if (testo == Testo(TestiConfigurazione[i])) {
      a.linea1->setVisible(LineeDiConfigurazione[i].linea1);
      a.linea2->setVisible(LineeDiConfigurazione[i].linea2);
    }
  }
  // Showing the network makes no step: the document takes no change to what it holds.
  const ConfigurazioneCorsie scelta = ConfigurazioneDaIndice(a.combo->currentIndex());
  documento_.Modifica(QStringLiteral("Corsie"), [approccio, scelta](DatiRete& rete) {
    rete.*Approcci[approccio].campo = scelta;
  });
}

void CorsieApprocci::Mostra() {
  for (size_t i = 0; i < approcci_.size(); ++i)
    approcci_[i].combo->setCurrentIndex(static_cast<int>(documento_.Dati().*Approcci[i].campo));
  MostraCorsie();
}

// The lines between the lanes of each group, as many as "N corsie" asks:
// a left bay and two through-right lanes are three lanes, not two.
void CorsieApprocci::MostraCorsie() {
  QWidget& immagine = *approcci_[0].combo->parentWidget();
  for (size_t i = 0; i < approcci_.size(); ++i) {
    Approccio& a = approcci_[i];
    const std::vector<ScatolaIntersezione> linee = LineeTraCorsie(documento_.Dati(), i);
    while (a.interne.size() < linee.size())
      a.interne.push_back(NuovaLinea(immagine,
                                     Testo(Approcci[i].direzione) +
                                         QStringLiteral("_corsia_%1_LIN").arg(a.interne.size() + 1),
                                     linee[a.interne.size()]));
    for (size_t k = 0; k < a.interne.size(); ++k) {
      if (k < linee.size()) a.interne[k]->setProperty(Base, Rettangolo(linee[k]));
      a.interne[k]->setVisible(k < linee.size());
    }
  }
  Scala(scala_);
}

void CorsieApprocci::Scala(double fattore) {
  scala_ = fattore;
  QWidget& immagine = *approcci_[0].combo->parentWidget();
  for (QWidget* w : immagine.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect base = w->property(Base).toRect();
    if (base.isNull()) continue;
    // Lines keep their thickness; boxes keep their height, so that text fits.
    const bool linea = qobject_cast<LineaTratteggiata*>(w) != nullptr;
    const bool orizzontale = base.width() > base.height();
    const int x = static_cast<int>(std::lround(base.x() * fattore));
    const int y = static_cast<int>(std::lround(base.y() * fattore));
    const int larghezza = linea && !orizzontale ? base.width()
                                                : static_cast<int>(std::lround(base.width() * fattore));
    const int altezza = !linea || orizzontale ? base.height()
                                              : static_cast<int>(std::lround(base.height() * fattore));
    w->setGeometry(x, y, larghezza, altezza);
  }
}

}  // namespace strevola
