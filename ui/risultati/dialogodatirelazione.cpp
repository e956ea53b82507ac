#include "risultati/dialogodatirelazione.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace strevola {
namespace {

QLineEdit* Casella(QWidget* genitore, const char* nome) {
  auto* casella = new QLineEdit(genitore);
  casella->setObjectName(QString::fromLatin1(nome));
  casella->setMinimumWidth(320);
  // OK without an edit must give back the texts as they were, however long.
  casella->setMaxLength(std::numeric_limits<int>::max());
  return casella;
}

QCheckBox* Scelta(QWidget* genitore, const char* nome, const char* testo) {
  auto* scelta = new QCheckBox(QString::fromUtf8(testo), genitore);
  scelta->setObjectName(QString::fromLatin1(nome));
  return scelta;
}

std::string Testo(const QLineEdit* casella) { return casella->text().trimmed().toStdString(); }

}  // namespace

DialogoDatiRelazione::DialogoDatiRelazione(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("DialogoDatiRelazione"));
  setWindowTitle(QStringLiteral("Dati della relazione"));
  progetto_ = Casella(this, "Progetto_TXT");
  committente_ = Casella(this, "Committente_TXT");
  autore_ = Casella(this, "Autore_TXT");
  auto* campi = new QFormLayout;
  campi->addRow(QStringLiteral("Progetto"), progetto_);
  campi->addRow(QStringLiteral("Committente"), committente_);
  campi->addRow(QStringLiteral("Autore"), autore_);

  auto* sezioni = new QGroupBox(QStringLiteral("Sezioni della relazione"), this);
  metodo_ = Scelta(sezioni, "SezioneMetodo_CHK", "Metodo, ipotesi e riferimenti");
  controllo_ = Scelta(sezioni, "SezioneControllo_CHK", "Controllo dati");
  dettaglio_ = Scelta(sezioni, "SezioneDettaglio_CHK", "Dettaglio calcolo");
  auto* elenco = new QVBoxLayout(sezioni);
  for (QCheckBox* c : {metodo_, controllo_, dettaglio_}) elenco->addWidget(c);

  auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
  connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* colonna = new QVBoxLayout(this);
  colonna->addLayout(campi);
  colonna->addWidget(sezioni);
  colonna->addWidget(pulsanti);
}

void DialogoDatiRelazione::Imposta(const DatiRelazione& dati, const SezioniRelazione& sezioni) {
  progetto_->setText(QString::fromStdString(dati.progetto));
  committente_->setText(QString::fromStdString(dati.committente));
  autore_->setText(QString::fromStdString(dati.autore));
  metodo_->setChecked(sezioni.metodo);
  controllo_->setChecked(sezioni.controllo);
  dettaglio_->setChecked(sezioni.dettaglio);
}

DatiRelazione DialogoDatiRelazione::Dati() const {
  return {Testo(progetto_), Testo(committente_), Testo(autore_)};
}

SezioniRelazione DialogoDatiRelazione::Sezioni() const {
  return {.metodo = metodo_->isChecked(),
          .controllo = controllo_->isChecked(),
          .dettaglio = dettaglio_->isChecked()};
}

}  // namespace strevola
