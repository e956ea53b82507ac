#include "simulazione/finestrasimulazione.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "applicazione/applicazione.h"
#include "applicazione/dialoghi.h"
#include "simulatore.h"

namespace strevola {
namespace {

struct Colonna {
  const char* titolo;
  const char* suggerimento;
};

const Colonna Colonne[] = {
    {"Gruppo", "il gruppo di corsie, come nei risultati"},
    {"Ritardo calcolato (s)", "il ritardo di controllo del metodo della rete"},
    {"Ritardo simulato (s)",
     "media sui semi: tempo perso e ritardo di partenza, meno il tempo "
     "perso a flusso libero"},
    {"Scarto tra i semi (s)", "deviazione standard del ritardo simulato tra i semi"},
    {"Capacità calcolata", "FS × RV, veicoli/ora"},
    {"Capacità simulata", "scarico a saturazione × RV, veicoli/ora"},
    {"Coda media (m)", "coda massima di ogni ciclo, media"},
    {"Coda 95° (m)", "95° percentile della coda massima di ogni ciclo"},
};

QString Num(double x, int decimali) { return QString::number(x, 'f', decimali); }

}  // namespace

FinestraSimulazione::FinestraSimulazione(Applicazione& applicazione, QWidget* genitore)
    : QWidget(genitore, Qt::Window),
      applicazione_(applicazione),
      simulatore_(new simulazione::Simulatore(this)) {
  setObjectName(QStringLiteral("FinestraSimulazione"));
  setWindowTitle(QStringLiteral("Simulazione"));
  metodo_ = new QLabel(this);
  metodo_->setObjectName(QStringLiteral("metodo_simulazione"));
  stato_ = new QLabel(this);
  stato_->setObjectName(QStringLiteral("stato_simulazione"));
  stato_->setWordWrap(true);
  semi_ = new QSpinBox(this);
  semi_->setObjectName(QStringLiteral("semi_simulazione"));
  semi_->setRange(1, 64);
  semi_->setValue(5);
  semi_->setPrefix(QStringLiteral("Semi: "));
  avanzamento_ = new QProgressBar(this);
  avanzamento_->setObjectName(QStringLiteral("avanzamento_simulazione"));
  simula_ = new QPushButton(QStringLiteral("Simula"), this);
  simula_->setObjectName(QStringLiteral("Simula_BTN"));
  annulla_ = new QPushButton(QStringLiteral("Annulla"), this);
  annulla_->setObjectName(QStringLiteral("Annulla_BTN"));
  apri_ = new QPushButton(QStringLiteral("Apri in SUMO"), this);
  apri_->setObjectName(QStringLiteral("ApriSumo_BTN"));
  esporta_ = new QPushButton(QStringLiteral("Esporta modello SUMO…"), this);
  esporta_->setObjectName(QStringLiteral("EsportaSumo_BTN"));
  tabella_ = new QTableWidget(0, static_cast<int>(std::size(Colonne)), this);
  tabella_->setObjectName(QStringLiteral("tabella_simulazione"));
  tabella_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabella_->verticalHeader()->hide();
  for (int c = 0; c < tabella_->columnCount(); ++c) {
    auto* voce = new QTableWidgetItem(QString::fromUtf8(Colonne[c].titolo));
    voce->setToolTip(QString::fromUtf8(Colonne[c].suggerimento));
    tabella_->setHorizontalHeaderItem(c, voce);
  }
  tabella_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grafico_ = new QChartView(this);
  grafico_->setObjectName(QStringLiteral("grafico_simulazione"));
  grafico_->setMinimumHeight(260);
  grafico_->setRenderHint(QPainter::Antialiasing);

  auto* pulsanti = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{semi_, simula_, annulla_, apri_, esporta_})
    pulsanti->addWidget(w);
  pulsanti->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(metodo_);
  layout->addLayout(pulsanti);
  layout->addWidget(avanzamento_);
  layout->addWidget(stato_);
  layout->addWidget(tabella_, 1);
  layout->addWidget(grafico_, 1);
  // Wide enough for every column's title and the last row's label, so that
  // the table needs no horizontal scrolling, and tall enough for the rows of
  // a four-approach network's usual lane groups.
  ensurePolished();
  tabella_->setRowCount(1);
  tabella_->setItem(0, 0, new QTableWidgetItem(QStringLiteral("intersezione")));
  int larghezza = 2 * tabella_->frameWidth() +
                  style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tabella_) +
                  layout->contentsMargins().left() + layout->contentsMargins().right();
  tabella_->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  larghezza += tabella_->horizontalHeader()->length();
  tabella_->setRowCount(0);
  resize(std::max(900, larghezza), 760);

  connect(simula_, &QPushButton::clicked, this, &FinestraSimulazione::Simula);
  connect(annulla_, &QPushButton::clicked, this, &FinestraSimulazione::Annulla);
  connect(apri_, &QPushButton::clicked, this, &FinestraSimulazione::ApriInSumo);
  connect(esporta_, &QPushButton::clicked, this, &FinestraSimulazione::EsportaModello);
  connect(simulatore_, &simulazione::Simulatore::avanzamento, this,
          [this](int fatti, int totale, const QString& descrizione) {
            avanzamento_->setRange(0, totale);
            avanzamento_->setValue(std::min(fatti, totale));
            stato_->setText(descrizione);
          });
  connect(simulatore_, &simulazione::Simulatore::conclusa, this, &FinestraSimulazione::Concluso);
  connect(simulatore_, &simulazione::Simulatore::fallita, this, &FinestraSimulazione::MostraErrore);
  connect(simulatore_, &simulazione::Simulatore::annullata, this, [this] {
    stato_->setText(QStringLiteral("Simulazione annullata."));
    avanzamento_->setRange(0, 1);
    avanzamento_->setValue(0);
    AggiornaPulsanti();
  });
  Aggiorna();
}

FinestraSimulazione::~FinestraSimulazione() { simulatore_->Annulla(); }

void FinestraSimulazione::Aggiorna() {
  calcolo_ = applicazione_.CalcoloDellaRete();
  const DatiRete& rete = calcolo_->Rete();
  metodo_->setText(QStringLiteral("Confronto con il metodo %1 della rete \"%2\"")
                       .arg(QString::fromUtf8(ParolaMetodo(rete.metodo)),
                            QString::fromStdString(rete.nomeRete)));
  if (!simulazione::SumoPresente()) stato_->setText(simulazione::MessaggioSumoMancante());
  AggiornaPulsanti();
}

void FinestraSimulazione::AggiornaPulsanti() {
  const bool sumo = simulazione::SumoPresente();
  const bool inCorso = simulatore_->InCorso();
  simula_->setEnabled(sumo && !inCorso);
  semi_->setEnabled(!inCorso);
  annulla_->setEnabled(inCorso);
  apri_->setEnabled(sumo && conModello_ && !inCorso);
  esporta_->setEnabled(conModello_ && !inCorso);
}

void FinestraSimulazione::Simula() {
  const Calcolo& calcolo = *calcolo_;
  if (!calcolo.Esito().Completo()) {
    MostraErrore(QString::fromStdString(calcolo.Esito().errore));
    return;
  }
  cartella_ = std::make_unique<QTemporaryDir>();
  conModello_ = false;
  QString errore;
  if (!simulatore_->Avvia(calcolo, cartella_->path(),
                          {.semi = semi_->value(), .cartellaTaratura = {}}, errore)) {
    MostraErrore(errore);
    return;
  }
  conModello_ = true;
  AggiornaPulsanti();
}

void FinestraSimulazione::Annulla() { simulatore_->Annulla(); }

void FinestraSimulazione::Concluso(const simulazione::Confronto& c) {
  confronto_ = c;
  avanzamento_->setRange(0, 1);
  avanzamento_->setValue(1);
  stato_->setText(QStringLiteral("Simulati %1 semi; veicoli teletrasportati: %2.")
                      .arg(c.semi)
                      .arg(c.teletrasporti));
  RiempiTabella();
  RiempiGrafico();
  AggiornaPulsanti();
}

void FinestraSimulazione::MostraErrore(const QString& errore) {
  stato_->setText(errore);
  AggiornaPulsanti();
}

void FinestraSimulazione::RiempiTabella() {
  tabella_->setRowCount(static_cast<int>(confronto_.righe.size()));
  for (int r = 0; r < tabella_->rowCount(); ++r) {
    const simulazione::RigaConfronto& riga = confronto_.righe[static_cast<size_t>(r)];
    const QStringList testi = {
        QString::fromStdString(riga.gruppo),
        Num(riga.ritardoCalcolato, 1),
        Num(riga.ritardoSimulato, 1),
        QStringLiteral("± ") + Num(riga.ritardoSimulatoDs, 1),
        riga.conCapacita ? QString::number(riga.capacitaCalcolata) : QString(),
        riga.conCapacita ? Num(riga.capacitaSimulata, 0) : QString(),
        riga.conCapacita ? Num(riga.codaMedia, 1) : QString(),
        riga.conCapacita ? Num(riga.coda95, 1) : QString()};
    for (int c = 0; c < testi.size(); ++c) tabella_->setItem(r, c, new QTableWidgetItem(testi[c]));
  }
}

void FinestraSimulazione::RiempiGrafico() {
  auto* calcolato = new QBarSet(QStringLiteral("Ritardo calcolato (s)"));
  auto* simulato = new QBarSet(QStringLiteral("Ritardo simulato (s)"));
  QStringList gruppi;
  double massimo = 10.0;
  for (const simulazione::RigaConfronto& r : confronto_.righe) {
    *calcolato << r.ritardoCalcolato;
    *simulato << r.ritardoSimulato;
    gruppi << QString::fromStdString(r.gruppo);
    massimo = std::max({massimo, r.ritardoCalcolato, r.ritardoSimulato});
  }
  auto* serie = new QBarSeries;
  serie->append(calcolato);
  serie->append(simulato);
  auto* chart = new QChart;
  chart->addSeries(serie);
  chart->setTitle(QStringLiteral("Ritardo calcolato e simulato per gruppo di corsie"));
  auto* asseX = new QBarCategoryAxis;
  asseX->append(gruppi);
  auto* asseY = new QValueAxis;
  asseY->setRange(0, std::ceil(massimo / 10.0) * 10.0);
  asseY->setTitleText(QStringLiteral("s"));
  chart->addAxis(asseX, Qt::AlignBottom);
  chart->addAxis(asseY, Qt::AlignLeft);
  serie->attachAxis(asseX);
  serie->attachAxis(asseY);
  QChart* vecchio = grafico_->chart();
  grafico_->setChart(chart);
  delete vecchio;
}

void FinestraSimulazione::ApriInSumo() {
  if (!cartella_ || !simulazione::ApriInSumoGui(cartella_->path()))
    stato_->setText(simulazione::SumoPresente() ? QStringLiteral("Impossibile avviare sumo-gui.")
                                                : simulazione::MessaggioSumoMancante());
}

void FinestraSimulazione::EsportaModello() {
  if (!cartella_) return;
  QFileDialog dialogo(this, QStringLiteral("Esporta modello SUMO"), QDir::homePath());
  dialogo.setObjectName(QStringLiteral("DialogoEsportaModello"));
  dialogo.setFileMode(QFileDialog::Directory);
  dialogo.setOption(QFileDialog::ShowDirsOnly);
  TraduzioniItaliane();
  ElencoFileInItaliano(dialogo);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
  const QString dove = dialogo.selectedFiles().constFirst();
  const QDir da(cartella_->path());
  int falliti = 0;
  for (const QString& nome : da.entryList(QDir::Files)) {
    QFile::remove(QDir(dove).filePath(nome));
    if (!QFile::copy(da.filePath(nome), QDir(dove).filePath(nome))) ++falliti;
  }
  stato_->setText(falliti == 0
                      ? QStringLiteral("Modello SUMO esportato in \"%1\".").arg(dove)
                      : QStringLiteral("%1 file non esportati in \"%2\".").arg(falliti).arg(dove));
}

}  // namespace strevola
