#include "assistenti/dialogoassistente.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "modello/datirete.h"
#include "modello/numeri.h"

namespace strevola {

QDialogButtonBox* PulsantiRiempi(QDialog* dialogo) {
  auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialogo);
  pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Riempi"));
  pulsanti->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Riempi_BTN"));
  pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
  pulsanti->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Annulla_BTN"));
  QObject::connect(pulsanti, &QDialogButtonBox::accepted, dialogo, &QDialog::accept);
  QObject::connect(pulsanti, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
  return pulsanti;
}

QString DialogoAssistente::Direzione(int riga) {
  const std::string_view nome = Approcci[static_cast<size_t>(riga)].direzione;
  return QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()));
}

DialogoAssistente::DialogoAssistente(const QString& titolo, const QStringList& righe,
                                     std::span<const Ingresso> ingressi, const QStringList& uscite,
                                     const QString& formula, QWidget* genitore)
    : QDialog(genitore), ingressi_(ingressi) {
  setWindowTitle(titolo);
  const int colonne = static_cast<int>(ingressi.size()) + static_cast<int>(uscite.size());
  tabella_ = new QTableWidget(static_cast<int>(righe.size()), colonne, this);
  tabella_->setObjectName(QStringLiteral("Tabella_Assistente"));
  tabella_->setVerticalHeaderLabels(righe);
  QStringList intestazioni;
  for (const Ingresso& i : ingressi) intestazioni << QString::fromUtf8(i.intestazione);
  tabella_->setHorizontalHeaderLabels(intestazioni + uscite);
  tabella_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tabella_->horizontalHeader()->setMinimumSectionSize(80);
  tabella_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  tabella_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabella_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int r = 0; r < tabella_->rowCount(); ++r)
    for (int c = 0; c < colonne; ++c) {
      auto* cella = new QTableWidgetItem;
      cella->setTextAlignment(Qt::AlignCenter);
      if (c >= static_cast<int>(ingressi.size())) cella->setFlags(Qt::ItemIsEnabled);
      tabella_->setItem(r, c, cella);
    }

  auto* spiegazione = new QLabel(formula, this);
  spiegazione->setObjectName(QStringLiteral("Formula_LAB"));
  spiegazione->setWordWrap(true);
  // The texts wrap to the table's width instead of widening the dialog.
  const QSizePolicy segueLaTabella(QSizePolicy::Ignored, QSizePolicy::Preferred);
  spiegazione->setSizePolicy(segueLaTabella);
  proposta_ = new QLabel(this);
  proposta_->setObjectName(QStringLiteral("Proposta_LAB"));
  QFont grassetto = proposta_->font();
  grassetto.setBold(true);
  proposta_->setFont(grassetto);
  errore_ = new QLabel(this);
  errore_->setObjectName(QStringLiteral("Errore_LAB"));
  errore_->setWordWrap(true);
  errore_->setSizePolicy(segueLaTabella);
  QPalette tavolozza = errore_->palette();
  tavolozza.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
  errore_->setPalette(tavolozza);

  pulsanti_ = PulsantiRiempi(this);

  auto* colonna = new QVBoxLayout(this);
  colonna->addWidget(tabella_);
  colonna->addWidget(spiegazione);
  colonna->addWidget(proposta_);
  colonna->addWidget(errore_);
  colonna->addWidget(pulsanti_);
  colonna->setSizeConstraint(QLayout::SetFixedSize);

  // Only edits of the inputs; the results written back signal too.
  connect(tabella_, &QTableWidget::cellChanged, this, [this](int, int colonna) {
    if (colonna < static_cast<int>(ingressi_.size())) Ricalcola();
  });
}

int DialogoAssistente::Righe() const { return tabella_->rowCount(); }

int DialogoAssistente::Uscite() const {
  return tabella_->columnCount() - static_cast<int>(ingressi_.size());
}

void DialogoAssistente::ImpostaIngresso(int riga, int colonna, const QString& testo) {
  tabella_->item(riga, colonna)->setText(testo);
}

bool DialogoAssistente::RigaUsata(int riga) const {
  return !tabella_->item(riga, 0)->text().trimmed().isEmpty();
}

std::optional<double> DialogoAssistente::Numero(int riga, int colonna, const QString& chi,
                                                QString& errore) const {
  const QString testo = tabella_->item(riga, colonna)->text().trimmed();
  const QString valore = QString::fromUtf8(ingressi_[static_cast<size_t>(colonna)].valore);
  if (testo.isEmpty()) {
    errore = chi + QStringLiteral(": manca ") + valore + QStringLiteral(".");
    return std::nullopt;
  }
  const std::optional<double> numero = NumeroDigitato(testo.toStdString());
  if (!numero)
    errore = chi + QStringLiteral(": ") + valore + QStringLiteral(" non è un numero: \"") + testo +
             QStringLiteral("\".");
  return numero;
}

void DialogoAssistente::ImpostaUscita(int riga, int uscita, const QString& testo) {
  tabella_->item(riga, static_cast<int>(ingressi_.size()) + uscita)->setText(testo);
}

void DialogoAssistente::MostraProposta(const QString& proposta) {
  proposta_->setText(proposta);
  errore_->clear();
  pulsanti_->button(QDialogButtonBox::Ok)->setEnabled(true);
}

void DialogoAssistente::MostraErrore(const QString& errore) {
  proposta_->clear();
  errore_->setText(errore);
  pulsanti_->button(QDialogButtonBox::Ok)->setEnabled(false);
}

}  // namespace strevola
