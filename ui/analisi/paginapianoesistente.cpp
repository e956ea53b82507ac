#include "analisi/paginapianoesistente.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "analisi/elementianalisi.h"
#include "applicazione/finestra.h"

namespace strevola {

using namespace elementi;

PaginaPianoEsistente::PaginaPianoEsistente(QWidget* genitore) : QWidget(genitore) {
  ImpostaSfondo(*this, ColoreSfondoScuro);
  auto* titoloVerdi = NuovaEtichetta("Verdi_LAB", this);
  titoloVerdi->setText(QStringLiteral("Verdi del piano in campo"));
  tabellaVerdi_ = NuovaTabella(
      "Tabella_Verdi",
      {QStringLiteral("Fase"), QStringLiteral("Manovre"), QStringLiteral("Verde [s]")}, this);
  tabellaVerdi_->setSelectionMode(QAbstractItemView::NoSelection);
  tabellaVerdi_->setFixedWidth(250);
  nota_ = NuovaEtichetta("NotaPiano_LAB", this);
  nota_->setWordWrap(true);
  nota_->setFixedWidth(250);
  AvvisaPianoIlleggibile(false);

  riepilogo_ = NuovaTabella(
      "Tabella_Riepilogo",
      {QString(), QStringLiteral("Piano calcolato"), QStringLiteral("Piano esistente")}, this);
  riepilogo_->setRowCount(3);
  riepilogo_->setSelectionMode(QAbstractItemView::NoSelection);
  const QStringList voci = {QStringLiteral("Ciclo [s]"), QStringLiteral("Ritardo medio [s]"),
                            QStringLiteral("LoS medio")};
  for (int r = 0; r < 3; ++r) Cella(*riepilogo_, r, 0, voci[r], Qt::AlignLeft | Qt::AlignVCenter);
  riepilogo_->setColumnWidth(0, 150);
  riepilogo_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  riepilogo_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  riepilogo_->setFixedHeight(riepilogo_->horizontalHeader()->sizeHint().height() +
                             3 * riepilogo_->verticalHeader()->defaultSectionSize() + 4);
  confronto_ = NuovaTabella(
      "Tabella_Confronto",
      {QStringLiteral("Manovre"), QStringLiteral("capac. calc."), QStringLiteral("x calc."),
       QStringLiteral("d calc. [s]"), QStringLiteral("LoS calc."), QStringLiteral("capac. esist."),
       QStringLiteral("x esist."), QStringLiteral("d esist. [s]"), QStringLiteral("LoS esist.")},
      this);
  confronto_->horizontalHeader()->setStretchLastSection(false);

  auto* sinistra = new QVBoxLayout;
  sinistra->addWidget(titoloVerdi);
  sinistra->addWidget(tabellaVerdi_, 1);
  sinistra->addWidget(nota_);
  auto* destra = new QVBoxLayout;
  destra->addWidget(riepilogo_);
  destra->addWidget(confronto_, 1);
  auto* righe = new QHBoxLayout(this);
  righe->addLayout(sinistra);
  righe->addLayout(destra, 1);
}

void PaginaPianoEsistente::MostraVerdi(const std::vector<Fase>& fasi,
                                       const std::vector<int32_t>& verdi) {
  tabellaVerdi_->setRowCount(static_cast<int>(fasi.size()));
  for (int k = 0; k < static_cast<int>(fasi.size()); ++k) {
    Cella(*tabellaVerdi_, k, 0, QString::number(k + 1), Qt::AlignCenter);
    Cella(*tabellaVerdi_, k, 1, Testo(fasi[static_cast<size_t>(k)].nomi),
          Qt::AlignLeft | Qt::AlignVCenter);
    // A box made once per row and kept: each edit would otherwise build them anew.
    auto* verde = qobject_cast<QSpinBox*>(tabellaVerdi_->cellWidget(k, 2));
    if (!verde) {
      verde = new QSpinBox;
      verde->setObjectName(QStringLiteral("Verde_%1").arg(k + 1));
      verde->setRange(0, 999);
      connect(verde, &QSpinBox::valueChanged, this,
              [this, k](int valore) { emit VerdeDigitato(k, valore); });
      connect(verde, &QSpinBox::editingFinished, this, &PaginaPianoEsistente::VerdeConfermato);
      tabellaVerdi_->setCellWidget(k, 2, verde);
    }
    const QSignalBlocker fermo(verde);
    verde->setValue(verdi[static_cast<size_t>(k)]);
  }
  tabellaVerdi_->resizeColumnToContents(0);
  tabellaVerdi_->setColumnWidth(1, 110);
}

void PaginaPianoEsistente::ImpostaVerdi(const std::vector<int32_t>& verdi) {
  for (size_t k = 0; k < verdi.size(); ++k)
    if (auto* casella = qobject_cast<QSpinBox*>(tabellaVerdi_->cellWidget(static_cast<int>(k), 2)))
      casella->setValue(verdi[k]);
}

void PaginaPianoEsistente::MostraPiano(const EsitoComando& calcolato,
                                       const RisultatoPianoEsistente& piano) {
  const bool fatto = calcolato.Completo() && piano.Completo();
  auto colonna = [this](int c, const QString& ciclo, const QString& ritardo, const QString& los) {
    Cella(*riepilogo_, 0, c, ciclo);
    Cella(*riepilogo_, 1, c, ritardo);
    Cella(*riepilogo_, 2, c, los);
  };
  if (calcolato.Completo())
    colonna(1, QString::number(calcolato.stato.cicloReale),
            Numero(calcolato.verifica.ritardoMedio, 3), Testo(calcolato.verifica.LoSMedio));
  else
    colonna(1, QStringLiteral("–"), QStringLiteral("–"), QStringLiteral("–"));
  if (fatto)
    colonna(2, QString::number(piano.stato.cicloReale), Numero(piano.verifica.ritardoMedio, 3),
            Testo(piano.verifica.LoSMedio));
  else
    colonna(2, QStringLiteral("–"), QStringLiteral("–"), QStringLiteral("–"));
  riepilogo_->setToolTip(fatto ? QString() : Testo(piano.errore));

  const std::vector<GruppoCorsie>& gruppi = calcolato.stato.gruppi;
  confronto_->setRowCount(fatto ? static_cast<int>(gruppi.size()) : 0);
  if (!fatto) return;
  for (int i = 0; i < static_cast<int>(gruppi.size()); ++i) {
    Cella(*confronto_, i, 0, Testo(gruppi[static_cast<size_t>(i)].etichetta),
          Qt::AlignLeft | Qt::AlignVCenter);
    int c = 1;
    for (const RisultatoVerifica* v : {&calcolato.verifica, &piano.verifica}) {
      const RigaVerifica& riga = v->righe[static_cast<size_t>(i)];
      Cella(*confronto_, i, c++, QString::number(riga.capacita));
      Cella(*confronto_, i, c++, Numero(riga.x, 3));
      Cella(*confronto_, i, c++, Numero(riga.d, 2));
      Cella(*confronto_, i, c++, Testo(riga.LoS), Qt::AlignCenter);
    }
    // The existing plan's delay tinted where it is better or worse.
    const double prima = calcolato.verifica.righe[static_cast<size_t>(i)].d;
    const double dopo = piano.verifica.righe[static_cast<size_t>(i)].d;
    if (dopo < prima) confronto_->item(i, 7)->setBackground(EvidenzaMigliore);
    if (dopo > prima) confronto_->item(i, 7)->setBackground(EvidenzaPeggiore);
  }
  confronto_->resizeColumnsToContents();
}

void PaginaPianoEsistente::AvvisaPianoIlleggibile(bool illeggibile) {
  const QString nota = QStringLiteral(
      "Giallo e tutto rosso dai parametri; il ciclo è la somma di verde, giallo e rosso di ogni "
      "fase. I verdi del piano esistente si salvano con la rete.");
  nota_->setText(illeggibile ? QStringLiteral("I verdi del piano esistente salvati con la rete non "
                                              "si leggono: qui ci sono i verdi calcolati. ") +
                                   nota
                             : nota);
}

}  // namespace strevola
