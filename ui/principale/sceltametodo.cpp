#include "principale/sceltametodo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "applicazione/documentorete.h"
#include "applicazione/finestra.h"
#include "modello/campi.h"
#include "modello/lettura.h"
#include "principale/disposizione.h"

namespace strevola {
namespace {

using namespace disposizione;

// The name of each method, by its enum value, as the README and the guide
// give it; the file and strevola-cli keep their words (ParoleMetodo).
constexpr std::string_view NomiMetodo[] = {"Strevola", "HCM 2000 cap. 16"};

// Typing in a phase's box joins one step, never one of a parameter's.
constexpr int UnioneVerdeMinimo = 100;

}  // namespace

SceltaMetodo::SceltaMetodo(DocumentoRete& documento, QWidget& contenuto, QObject& filtro)
    : QObject(&contenuto), documento_(documento) {
  const DescrizioneCampo& campoMetodo = DescrizioneDi(CampoRete::Metodo);
  metodo_ = new QComboBox(&contenuto);
  metodo_->setObjectName(Testo(campoMetodo.nome));
  metodo_->setGeometry(CasellaMetodo.area);
  for (const std::string_view nome : NomiMetodo) metodo_->addItem(Testo(nome));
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
  const bool hcm = rete.metodo == MetodoCalcolo::Hcm2000;
  // A box of a phase the plan no longer has is not read: greyed, and its
  // tooltip says why, so that a value left there is not taken for used.
  const size_t fasi = static_cast<size_t>(std::max(ContaFasi(rete), 0));
  const QString suggerimento = Testo(DescrizioneDi(CampoRete::VerdeMinimoFase).suggerimento);
  for (size_t k = 0; k < minimi_.size(); ++k) {
    const QString testo = QString::fromStdString(rete.verdeMinimoFase[k]);
    if (minimi_[k]->text() != testo) minimi_[k]->setText(testo);
    minimi_[k]->setEnabled(hcm && k < fasi);
    QString spiegazione = QStringLiteral("Fase %1 — %2").arg(k + 1).arg(suggerimento);
    if (hcm && k >= fasi)
      spiegazione = QStringLiteral("La fase %1 non è nel piano delle fasi: %2.")
                        .arg(k + 1)
                        .arg(testo.isEmpty() ? QStringLiteral("la casella non è letta")
                                             : QStringLiteral("il valore %1 non è usato").arg(testo));
    minimi_[k]->setToolTip(spiegazione);
  }
}

}  // namespace strevola
