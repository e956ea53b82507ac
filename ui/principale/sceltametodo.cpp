#include "principale/sceltametodo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "applicazione/documentorete.h"
#include "applicazione/finestra.h"
#include "modello/campi.h"
#include "principale/disposizione.h"

namespace strevola {
namespace {

using namespace disposizione;

// Typing in a phase's box joins one step, never one of a parameter's.
constexpr int UnioneVerdeMinimo = 100;

}  // namespace

SceltaMetodo::SceltaMetodo(DocumentoRete& documento, QWidget& contenuto, QObject& filtro)
    : QObject(&contenuto), documento_(documento) {
  const DescrizioneCampo& campoMetodo = DescrizioneDi(CampoRete::Metodo);
  metodo_ = new QComboBox(&contenuto);
  metodo_->setObjectName(Testo(campoMetodo.nome));
  metodo_->setGeometry(CasellaMetodo.area);
  // The file's words, as the guide and strevola-cli name the methods.
  for (const std::string_view parola : ParoleMetodo) metodo_->addItem(Testo(parola));
  metodo_->setToolTip(Testo(campoMetodo.suggerimento));
  metodo_->installEventFilter(&filtro);
  NuovaEtichetta(&contenuto, QStringLiteral("Metodo_LAB"), Testo(campoMetodo.etichetta),
                 QRect(CasellaMetodo.area.x() - CasellaMetodo.larghezzaEtichetta,
                       CasellaMetodo.area.y(), CasellaMetodo.larghezzaEtichetta, 22),
                 Qt::AlignLeft | Qt::AlignVCenter)
      ->setToolTip(metodo_->toolTip());
  // Only the user's choice makes a step: showing the network sets the index
  // with its signals blocked.
  connect(metodo_, &QComboBox::currentIndexChanged, this, [this](int indice) {
    if (indice < 0) return;
    documento_.Modifica(QStringLiteral("Metodo"), [indice](DatiRete& rete) {
      rete.metodo = static_cast<MetodoCalcolo>(indice);
    });
  });

  const DescrizioneCampo& campoMinimo = DescrizioneDi(CampoRete::VerdeMinimoFase);
  auto* gruppo = new QWidget(&contenuto);
  gruppo->setObjectName(Testo(campoMinimo.nome));
  gruppo->setGeometry(CaselleVerdeMinimoFase);
  gruppo->setToolTip(Testo(campoMinimo.suggerimento));
  NuovaEtichetta(&contenuto, QStringLiteral("VerdeMinimoFase_LAB"), Testo(campoMinimo.etichetta),
                 QRect(CaselleVerdeMinimoFase.x() - LarghezzaEtichettaVerdeMinimoFase,
                       CaselleVerdeMinimoFase.y(), LarghezzaEtichettaVerdeMinimoFase, 22),
                 Qt::AlignLeft | Qt::AlignVCenter)
      ->setToolTip(Testo(campoMinimo.suggerimento));
  const int lato = CaselleVerdeMinimoFase.width() / static_cast<int>(minimi_.size());
  for (size_t k = 0; k < minimi_.size(); ++k) {
    auto* casella = new QLineEdit(gruppo);
    casella->setMaxLength(std::numeric_limits<int>::max());  // never cut what the file holds
    casella->setObjectName(QStringLiteral("VerdeMinimoFase%1_TXT").arg(k + 1));
    casella->setGeometry(static_cast<int>(k) * lato, 0, lato - 2, CaselleVerdeMinimoFase.height());
    casella->setAlignment(Qt::AlignCenter);
    casella->setAcceptDrops(false);
    casella->setPlaceholderText(QString::number(k + 1));
    QPalette tavolozza = casella->palette();
    tavolozza.setColor(QPalette::Text, TestoCasella);
    casella->setPalette(tavolozza);
    casella->setToolTip(
        QStringLiteral("Fase %1 — %2").arg(k + 1).arg(Testo(campoMinimo.suggerimento)));
    casella->installEventFilter(&filtro);
    connect(casella, &QLineEdit::textChanged, this, [this, k](const QString& testo) {
      documento_.Modifica(
          QStringLiteral("Verde minimo della fase"),
          [&](DatiRete& rete) { rete.verdeMinimoFase[k] = testo.toStdString(); },
          UnioneVerdeMinimo + static_cast<int>(k));
    });
    connect(casella, &QLineEdit::editingFinished, &documento_, &DocumentoRete::ChiudiUnione);
    minimi_[k] = casella;
  }
}

void SceltaMetodo::Mostra() {
  const DatiRete& rete = documento_.Dati();
  const int indice = static_cast<int>(rete.metodo);
  if (metodo_->currentIndex() != indice) {
    const QSignalBlocker muto(metodo_);
    metodo_->setCurrentIndex(indice);
  }
  const bool letti = rete.metodo == MetodoCalcolo::Hcm2000;
  for (size_t k = 0; k < minimi_.size(); ++k) {
    const QString testo = QString::fromStdString(rete.verdeMinimoFase[k]);
    if (minimi_[k]->text() != testo) minimi_[k]->setText(testo);
    minimi_[k]->setEnabled(letti);
  }
}

}  // namespace strevola
