#include "analisi/paginaalternative.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analisi/elementianalisi.h"
#include "applicazione/finestra.h"

namespace strevola {

using namespace elementi;

QString PaginaAlternative::RitardoNonCalcolato() {
  return QStringLiteral(
      "Ritardo medio non calcolato: il ritardo di almeno un gruppo di corsie non è un numero "
      "(di solito un gruppo con flusso ma senza fase); il Controllo dati (C11) dice quale.");
}

QString PaginaAlternative::LimiteMetodo(const std::string& codice) {
  return codice == "C20"
             ? QStringLiteral("Metodo strevola: una svolta a sinistra nella fase della diritta "
                              "opposta è calcolata come protetta (C20); il metodo hcm2000 la "
                              "calcola come permessa.")
             : QStringLiteral("Metodo strevola: un gruppo servito da più fasi ha il verde della "
                              "sola ultima (C21); il metodo hcm2000 somma le fasi consecutive.");
}

PaginaAlternative::PaginaAlternative(QWidget* genitore) : QWidget(genitore) {
  ImpostaSfondo(*this, ColoreSfondoScuro);
  tabella_ = NuovaTabella(
      "Tabella_Alternative",
      {QStringLiteral("Rete o piano"), QStringLiteral("Ciclo [s]"),
       QStringLiteral("Ritardo medio [s]"), QStringLiteral("LoS medio"),
       QStringLiteral("x massimo"), QStringLiteral("Gruppo"), QStringLiteral("Rilievi")},
      this);
  migliore_ = NuovaEtichetta("Migliore_LAB", this);
  auto* aggiungi = NuovoPulsante("AggiungiRete_BTN", QStringLiteral("Aggiungi rete…"), this);
  togli_ = NuovoPulsante("TogliRete_BTN", QStringLiteral("Togli rete"), this);
  usaPiano_ = NuovoPulsante("UsaPiano_BTN", QStringLiteral("Usa questo piano"), this);
  usaPiano_->setToolTip(
      QStringLiteral("Copia le fasi della riga scelta nella finestra principale"));
  auto* entrambi = new QCheckBox(QStringLiteral("Anche l'altro metodo"), this);
  entrambi->setObjectName(QStringLiteral("EntrambiMetodi_CHK"));
  entrambi->setToolTip(
      QStringLiteral("Calcola ogni riga della rete anche con l'altro metodo (strevola o hcm2000) "
                     "e la mostra subito sotto"));
  QPalette chiaro = entrambi->palette();
  chiaro.setColor(QPalette::WindowText, Qt::white);
  entrambi->setPalette(chiaro);
  connect(entrambi, &QCheckBox::toggled, this, &PaginaAlternative::EntrambiMetodi);
  connect(aggiungi, &QPushButton::clicked, this, &PaginaAlternative::AggiungiRete);
  connect(togli_, &QPushButton::clicked, this, &PaginaAlternative::TogliRete);
  connect(usaPiano_, &QPushButton::clicked, this, &PaginaAlternative::UsaPiano);
  connect(tabella_, &QTableWidget::itemSelectionChanged, this, [this] {
    const int riga = RigaScelta();
    const auto origine =
        riga < 0 ? OrigineAlternativa::Rete : (*righe_)[static_cast<size_t>(riga)].origine;
    usaPiano_->setEnabled(riga >= 0 && origine != OrigineAlternativa::Rete);
    togli_->setEnabled(riga >= 0 && origine == OrigineAlternativa::File);
  });
  usaPiano_->setEnabled(false);
  togli_->setEnabled(false);
  auto* comandi = new QHBoxLayout;
  comandi->addWidget(aggiungi);
  comandi->addWidget(togli_);
  comandi->addWidget(entrambi);
  comandi->addStretch(1);
  comandi->addWidget(usaPiano_);
  auto* colonna = new QVBoxLayout(this);
  colonna->addWidget(tabella_, 1);
  colonna->addWidget(migliore_);
  colonna->addLayout(comandi);
}

int PaginaAlternative::RigaScelta() const {
  const int riga = tabella_->currentRow();
  if (!righe_ || riga < 0 || riga >= static_cast<int>(righe_->size())) return -1;
  return riga;
}

void PaginaAlternative::Mostra(const std::vector<ConfrontoAlternativa>& righe) {
  righe_ = &righe;
  const int scelta = tabella_->currentRow();
  const int migliore = MiglioreAlternativa(righe);
  QTableWidget& t = *tabella_;
  t.setRowCount(static_cast<int>(righe.size()));
  for (int i = 0; i < t.rowCount(); ++i) {
    const ConfrontoAlternativa& a = righe[static_cast<size_t>(i)];
    const PuntoAnalisi& p = a.esito;
    const QString vuoto = QStringLiteral("–");
    // A lane group without a delay leaves the mean without one: its LoS F
    // would say "very slow" where the truth is "not computed".
    const bool senzaRitardo = p.completo && std::isnan(p.ritardoMedio);
    const QString nonCalcolato = QStringLiteral("—");
    Cella(t, i, 0, Testo(a.nome), Qt::AlignLeft | Qt::AlignVCenter);
    Cella(t, i, 1, p.completo ? QString::number(p.ciclo) : vuoto);
    Cella(t, i, 2, !p.completo ? vuoto : senzaRitardo ? nonCalcolato : Numero(p.ritardoMedio, 3));
    Cella(t, i, 3,
          !p.completo    ? vuoto
          : senzaRitardo ? nonCalcolato
                         : Testo(p.LoSMedio),
          Qt::AlignCenter);
    Cella(t, i, 4, p.completo && !p.gruppoXMassimo.empty() ? Numero(p.xMassimo, 3) : vuoto);
    Cella(t, i, 5, p.completo ? Testo(p.gruppoXMassimo) : vuoto, Qt::AlignLeft | Qt::AlignVCenter);
    Cella(t, i, 6, a.rilievi ? QString::number(*a.rilievi) : vuoto, Qt::AlignCenter);
    QString nota =
        a.segnaliDiversi ? QStringLiteral(
                               "Esclusa dal confronto: una corsia condivisa seguirebbe due segnali "
                               "(C14)")
        : senzaRitardo
            ? RitardoNonCalcolato() + (p.nota.empty() ? QString() : u'\n' + Testo(p.nota))
            : Testo(p.nota);
    // Two methods apart by a factor of two on one junction never say nothing.
    for (const std::string& codice : a.limitiMetodo)
      nota += (nota.isEmpty() ? QString() : QStringLiteral("\n")) + LimiteMetodo(codice);
    for (int c = 0; c < t.columnCount(); ++c) {
      QTableWidgetItem* cella = t.item(i, c);
      cella->setToolTip(nota);
      if (i != migliore) continue;
      cella->setBackground(EvidenzaMigliore);
      QFont grassetto = cella->font();
      grassetto.setBold(true);
      cella->setFont(grassetto);
    }
  }
  // Columns only widen: a network added or taken away does not make the
  // others jump.
  std::vector<int> prima(static_cast<size_t>(t.columnCount()));
  for (int c = 0; c < t.columnCount(); ++c) prima[static_cast<size_t>(c)] = t.columnWidth(c);
  t.resizeColumnsToContents();
  for (int c = 0; c < t.columnCount(); ++c)
    t.setColumnWidth(c, std::max(t.columnWidth(c), prima[static_cast<size_t>(c)]));
  if (scelta >= 0 && scelta < t.rowCount()) t.selectRow(scelta);
  QStringList escluse;
  for (const ConfrontoAlternativa& a : righe)
    if (a.segnaliDiversi) escluse << Testo(a.nome);
  QString testo = migliore < 0
                      ? QStringLiteral("Nessuna alternativa si calcola")
                      : QStringLiteral("Minimo ritardo medio: %1, %2 s (LoS %3)")
                            .arg(Testo(righe[static_cast<size_t>(migliore)].nome),
                                 Numero(righe[static_cast<size_t>(migliore)].esito.ritardoMedio, 3),
                                 Testo(righe[static_cast<size_t>(migliore)].esito.LoSMedio));
  if (!escluse.isEmpty())
    testo +=
        QStringLiteral(" — escluse perché una corsia condivisa seguirebbe due segnali (C14): ") +
        escluse.join(QStringLiteral(", "));
  migliore_->setText(testo);
}

}  // namespace strevola
