#include "analisi/finestraanalisi.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "analisi/graficoanalisi.h"
#include "applicazione/dialoghi.h"
#include "applicazione/documentorete.h"
#include "applicazione/finestra.h"
#include "file/file.h"
#include "file/filerete.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

constexpr QColor Azzurro{0x4F, 0xC3, 0xF7};
constexpr QColor Arancio{0xFF, 0xB7, 0x4D};
constexpr QColor Rosso{0xEF, 0x53, 0x50};
constexpr QColor Verde{0x81, 0xC7, 0x84};
constexpr QColor EvidenzaMigliore{0xC8, 0xE6, 0xC9};
constexpr QColor EvidenzaPeggiore{0xFF, 0xCD, 0xD2};

QString Testo(std::string_view testo) {
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}
QString Numero(double valore, int decimali) { return Testo(Formatta(valore, decimali)); }
QString Fattore(double f) { return Numero(f, 2); }

QPen Penna(QColor colore, qreal spessore, Qt::PenStyle stile = Qt::SolidLine) {
  QPen penna(colore, spessore, stile);
  penna.setCapStyle(Qt::RoundCap);
  return penna;
}

QLabel* NuovaEtichetta(const char* nome, QWidget* genitore) {
  auto* etichetta = new QLabel(genitore);
  etichetta->setObjectName(QString::fromLatin1(nome));
  QPalette tavolozza = etichetta->palette();
  tavolozza.setColor(QPalette::WindowText, Qt::white);
  etichetta->setPalette(tavolozza);
  etichetta->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return etichetta;
}

QPushButton* NuovoPulsante(const char* nome, const QString& testo, QWidget* genitore) {
  auto* pulsante = new QPushButton(testo, genitore);
  pulsante->setObjectName(QString::fromLatin1(nome));
  return pulsante;
}

QTableWidget* NuovaTabella(const char* nome, const QStringList& intestazioni, QWidget* genitore) {
  auto* tabella = new QTableWidget(0, static_cast<int>(intestazioni.size()), genitore);
  tabella->setObjectName(QString::fromLatin1(nome));
  tabella->setHorizontalHeaderLabels(intestazioni);
  tabella->verticalHeader()->hide();
  tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabella->setSelectionMode(QAbstractItemView::SingleSelection);
  tabella->horizontalHeader()->setStretchLastSection(true);
  return tabella;
}

void Cella(QTableWidget& tabella, int riga, int colonna, const QString& testo,
           Qt::Alignment allineamento = Qt::AlignRight | Qt::AlignVCenter) {
  auto* cella = new QTableWidgetItem(testo);
  cella->setTextAlignment(allineamento);
  tabella.setItem(riga, colonna, cella);
}

QDoubleSpinBox* NuovoFattore(const char* nome, double da, double a, double valore,
                             QWidget* genitore) {
  auto* casella = new QDoubleSpinBox(genitore);
  casella->setObjectName(QString::fromLatin1(nome));
  casella->setDecimals(2);
  casella->setSingleStep(0.05);
  casella->setRange(da, a);
  casella->setValue(valore);
  casella->setLocale(QLocale::c());
  return casella;
}

int Centesimi(const QDoubleSpinBox& casella) {
  return static_cast<int>(std::lround(casella.value() * 100));
}

bool Tracciabile(const PuntoAnalisi& p) { return p.completo && std::isfinite(p.ritardoMedio); }

QString XMassimo(const PuntoAnalisi& p) {
  if (p.gruppoXMassimo.empty()) return QStringLiteral("–");
  return Numero(p.xMassimo, 3) + QStringLiteral(" (gruppo ") + Testo(p.gruppoXMassimo) + u')';
}

// What the tooltip of a point says: the figures a CSV row holds.
QString Figure(const PuntoAnalisi& p) {
  return QStringLiteral("ciclo %1 s\nritardo medio %2 s, LoS %3\nx massimo %4")
      .arg(p.ciclo)
      .arg(Numero(p.ritardoMedio, 3), Testo(p.LoSMedio), XMassimo(p));
}

// Runs of consecutive oversaturated factors of the re-timed sweep, as
// bands half a step wide on either side.
std::vector<std::pair<double, double>> Bande(const std::vector<PuntoAnalisi>& punti, double passo) {
  std::vector<std::pair<double, double>> bande;
  bool dentro = false;
  for (const PuntoAnalisi& p : punti) {
    if (!p.sovrasaturo) {
      dentro = false;
      continue;
    }
    if (!dentro) bande.emplace_back(p.valore - passo / 2, p.valore + passo / 2);
    bande.back().second = p.valore + passo / 2;
    dentro = true;
  }
  return bande;
}

}  // namespace

FinestraAnalisi::FinestraAnalisi(Dialoghi& dialoghi, QWidget* genitore)
    : QWidget(genitore), dialoghi_(dialoghi) {
  setObjectName(QStringLiteral("Analisi"));
  PreparaFinestra(*this, QStringLiteral("Analisi"), QSize(980, 660), ColoreSfondoScuro);
  setAttribute(Qt::WA_QuitOnClose, false);

  schede_ = new QTabWidget(this);
  schede_->setObjectName(QStringLiteral("Schede_Analisi"));
  schede_->addTab(CreaDomanda(), QStringLiteral("Domanda"));
  schede_->addTab(CreaCiclo(), QStringLiteral("Ciclo"));
  schede_->addTab(CreaPianoEsistente(), QStringLiteral("Piano esistente"));
  schede_->addTab(CreaAlternative(), QStringLiteral("Alternative"));
  connect(schede_, &QTabWidget::currentChanged, this, [this] { DisegnaPagina(); });
  auto* riempi = new QVBoxLayout(this);
  riempi->setContentsMargins(6, 6, 6, 6);
  riempi->addWidget(schede_);

  // Edits come one cell at a time (a network opened rewrites a hundred):
  // one analysis after the last of them, before the next frame.
  ricalcolo_ = new QTimer(this);
  ricalcolo_->setSingleShot(true);
  ricalcolo_->setInterval(0);
  connect(ricalcolo_, &QTimer::timeout, this, &FinestraAnalisi::Ricalcola);
}

QWidget* FinestraAnalisi::CreaDomanda() {
  auto* pagina = new QWidget;
  ImpostaSfondo(*pagina, ColoreSfondoScuro);
  graficoDomanda_ = new GraficoAnalisi(QStringLiteral("Fattore di domanda f [-]"), "%.2f",
                                       QStringLiteral("Ritardo medio [s]"),
                                       QStringLiteral("x massimo [-]"), pagina);
  graficoDomanda_->setObjectName(QStringLiteral("Grafico_Domanda"));
  GraficoAnalisi& g = *graficoDomanda_;
  serieDomanda_.bande =
      g.AggiungiBande(QStringLiteral("Ricalcolato sovrasaturo"), QColor(0xEF, 0x53, 0x50, 60));
  serieDomanda_.ricalcolato =
      g.AggiungiLinea(QStringLiteral("Ricalcolato: ritardo"), Penna(Azzurro, 2.2));
  serieDomanda_.attuale = g.AggiungiLinea(QStringLiteral("Attuale: ritardo"), Penna(Arancio, 2.2));
  serieDomanda_.x = g.AggiungiLinea(QStringLiteral("Attuale: x massimo"),
                                    Penna(Arancio, 1.4, Qt::DashLine), true);
  serieDomanda_.saturazione = g.AggiungiVerticale(Penna(Rosso, 1.4, Qt::DotLine));
  serieDomanda_.oggi = g.AggiungiPunto(Qt::white);
  riserva_ = NuovaEtichetta("Riserva_LAB", pagina);
  saturazione_ = NuovaEtichetta("Saturazione_LAB", pagina);
  cambioLoS_ = NuovaEtichetta("CambioLoS_LAB", pagina);

  domandaDa_ = NuovoFattore("DomandaDa_TXT", 0.05, 3.0, opzioni_.domanda.da / 100.0, pagina);
  domandaA_ = NuovoFattore("DomandaA_TXT", 0.05, 3.0, opzioni_.domanda.a / 100.0, pagina);
  domandaPasso_ =
      NuovoFattore("DomandaPasso_TXT", 0.01, 0.5, opzioni_.domanda.passo / 100.0, pagina);
  domandaPasso_->setSingleStep(0.01);
  for (QDoubleSpinBox* casella : {domandaDa_, domandaA_, domandaPasso_})
    connect(casella, &QDoubleSpinBox::valueChanged, this, [this] {
      opzioni_.domanda = {Centesimi(*domandaDa_), Centesimi(*domandaA_), Centesimi(*domandaPasso_)};
      RicalcolaSerie();
    });

  auto* comandi = new QHBoxLayout;
  auto* da = NuovaEtichetta("DomandaDa_LAB", pagina);
  da->setText(QStringLiteral("Fattore di domanda da"));
  comandi->addWidget(da);
  comandi->addWidget(domandaDa_);
  auto* a = NuovaEtichetta("DomandaA_LAB", pagina);
  a->setText(QStringLiteral("a"));
  comandi->addWidget(a);
  comandi->addWidget(domandaA_);
  auto* passo = NuovaEtichetta("DomandaPasso_LAB", pagina);
  passo->setText(QStringLiteral("passo"));
  comandi->addWidget(passo);
  comandi->addWidget(domandaPasso_);
  comandi->addStretch(1);
  auto* grafico =
      NuovoPulsante("EsportaGraficoDomanda_BTN", QStringLiteral("Esporta grafico…"), pagina);
  auto* csv = NuovoPulsante("EsportaCsvDomanda_BTN", QStringLiteral("Esporta CSV…"), pagina);
  connect(grafico, &QPushButton::clicked, this, &FinestraAnalisi::EsportaGraficoDomanda);
  connect(csv, &QPushButton::clicked, this, &FinestraAnalisi::EsportaCsv);
  comandi->addWidget(grafico);
  comandi->addWidget(csv);

  auto* colonna = new QVBoxLayout(pagina);
  colonna->addWidget(graficoDomanda_, 1);
  colonna->addWidget(riserva_);
  colonna->addWidget(saturazione_);
  colonna->addWidget(cambioLoS_);
  colonna->addLayout(comandi);
  return pagina;
}

QWidget* FinestraAnalisi::CreaCiclo() {
  auto* pagina = new QWidget;
  ImpostaSfondo(*pagina, ColoreSfondoScuro);
  graficoCiclo_ =
      new GraficoAnalisi(QStringLiteral("Ciclo [s]"), "%.0f", QStringLiteral("Ritardo medio [s]"),
                         QStringLiteral("x massimo [-]"), pagina);
  graficoCiclo_->setObjectName(QStringLiteral("Grafico_Ciclo"));
  GraficoAnalisi& g = *graficoCiclo_;
  serieCiclo_.ritardo = g.AggiungiLinea(QStringLiteral("Ritardo medio"), Penna(Azzurro, 2.2));
  serieCiclo_.x =
      g.AggiungiLinea(QStringLiteral("x massimo"), Penna(Arancio, 1.4, Qt::DashLine), true);
  serieCiclo_.attuale = g.AggiungiVerticale(Penna(Qt::white, 1.2, Qt::DashLine));
  serieCiclo_.minimo = g.AggiungiPunto(Verde);
  cicloAttuale_ = NuovaEtichetta("CicloAttuale_LAB", pagina);
  cicloMinimo_ = NuovaEtichetta("CicloMinimo_LAB", pagina);
  cicloSovrasaturo_ = NuovaEtichetta("CicloSovrasaturo_LAB", pagina);
  auto* comandi = new QHBoxLayout;
  comandi->addStretch(1);
  auto* grafico =
      NuovoPulsante("EsportaGraficoCiclo_BTN", QStringLiteral("Esporta grafico…"), pagina);
  auto* csv = NuovoPulsante("EsportaCsvCiclo_BTN", QStringLiteral("Esporta CSV…"), pagina);
  connect(grafico, &QPushButton::clicked, this, &FinestraAnalisi::EsportaGraficoCiclo);
  connect(csv, &QPushButton::clicked, this, &FinestraAnalisi::EsportaCsv);
  comandi->addWidget(grafico);
  comandi->addWidget(csv);
  auto* colonna = new QVBoxLayout(pagina);
  colonna->addWidget(graficoCiclo_, 1);
  colonna->addWidget(cicloAttuale_);
  colonna->addWidget(cicloMinimo_);
  colonna->addWidget(cicloSovrasaturo_);
  colonna->addLayout(comandi);
  return pagina;
}

QWidget* FinestraAnalisi::CreaPianoEsistente() {
  auto* pagina = new QWidget;
  ImpostaSfondo(*pagina, ColoreSfondoScuro);
  auto* titoloVerdi = NuovaEtichetta("Verdi_LAB", pagina);
  titoloVerdi->setText(QStringLiteral("Verdi del piano in campo"));
  tabellaVerdi_ = NuovaTabella(
      "Tabella_Verdi",
      {QStringLiteral("Fase"), QStringLiteral("Manovre"), QStringLiteral("Verde [s]")}, pagina);
  tabellaVerdi_->setSelectionMode(QAbstractItemView::NoSelection);
  tabellaVerdi_->setFixedWidth(250);
  notaPiano_ = NuovaEtichetta("NotaPiano_LAB", pagina);
  notaPiano_->setWordWrap(true);
  notaPiano_->setFixedWidth(250);
  notaPiano_->setText(QStringLiteral(
      "Giallo e tutto rosso dai parametri; il ciclo è la somma di verde, giallo e rosso di ogni "
      "fase. Il piano esistente si salva con l'esportazione CSV, non nella rete."));

  riepilogoPiani_ = NuovaTabella(
      "Tabella_Riepilogo",
      {QString(), QStringLiteral("Piano calcolato"), QStringLiteral("Piano esistente")}, pagina);
  riepilogoPiani_->setRowCount(3);
  riepilogoPiani_->setSelectionMode(QAbstractItemView::NoSelection);
  const QStringList voci = {QStringLiteral("Ciclo [s]"), QStringLiteral("Ritardo medio [s]"),
                            QStringLiteral("LoS medio")};
  for (int r = 0; r < 3; ++r)
    Cella(*riepilogoPiani_, r, 0, voci[r], Qt::AlignLeft | Qt::AlignVCenter);
  riepilogoPiani_->setColumnWidth(0, 150);
  riepilogoPiani_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  riepilogoPiani_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  riepilogoPiani_->setFixedHeight(riepilogoPiani_->horizontalHeader()->sizeHint().height() +
                                  3 * riepilogoPiani_->verticalHeader()->defaultSectionSize() + 4);
  confrontoPiani_ = NuovaTabella(
      "Tabella_Confronto",
      {QStringLiteral("Manovre"), QStringLiteral("capac. calc."), QStringLiteral("x calc."),
       QStringLiteral("d calc. [s]"), QStringLiteral("LoS calc."), QStringLiteral("capac. esist."),
       QStringLiteral("x esist."), QStringLiteral("d esist. [s]"), QStringLiteral("LoS esist.")},
      pagina);
  confrontoPiani_->horizontalHeader()->setStretchLastSection(false);

  auto* sinistra = new QVBoxLayout;
  sinistra->addWidget(titoloVerdi);
  sinistra->addWidget(tabellaVerdi_, 1);
  sinistra->addWidget(notaPiano_);
  auto* destra = new QVBoxLayout;
  destra->addWidget(riepilogoPiani_);
  destra->addWidget(confrontoPiani_, 1);
  auto* righe = new QHBoxLayout(pagina);
  righe->addLayout(sinistra);
  righe->addLayout(destra, 1);
  return pagina;
}

QWidget* FinestraAnalisi::CreaAlternative() {
  auto* pagina = new QWidget;
  ImpostaSfondo(*pagina, ColoreSfondoScuro);
  tabellaAlternative_ = NuovaTabella(
      "Tabella_Alternative",
      {QStringLiteral("Rete o piano"), QStringLiteral("Ciclo [s]"),
       QStringLiteral("Ritardo medio [s]"), QStringLiteral("LoS medio"),
       QStringLiteral("x massimo"), QStringLiteral("Gruppo"), QStringLiteral("Rilievi")},
      pagina);
  migliore_ = NuovaEtichetta("Migliore_LAB", pagina);
  auto* aggiungi = NuovoPulsante("AggiungiRete_BTN", QStringLiteral("Aggiungi rete…"), pagina);
  togli_ = NuovoPulsante("TogliRete_BTN", QStringLiteral("Togli rete"), pagina);
  usaPiano_ = NuovoPulsante("UsaPiano_BTN", QStringLiteral("Usa questo piano"), pagina);
  usaPiano_->setToolTip(
      QStringLiteral("Copia le fasi della riga scelta nella finestra principale"));
  connect(aggiungi, &QPushButton::clicked, this, &FinestraAnalisi::AggiungiRete);
  connect(togli_, &QPushButton::clicked, this, &FinestraAnalisi::TogliRete);
  connect(usaPiano_, &QPushButton::clicked, this, &FinestraAnalisi::UsaPiano);
  connect(tabellaAlternative_, &QTableWidget::itemSelectionChanged, this, [this] {
    const ConfrontoAlternativa* riga = RigaScelta();
    usaPiano_->setEnabled(riga && riga->origine != OrigineAlternativa::Rete);
    togli_->setEnabled(riga && riga->origine == OrigineAlternativa::File);
  });
  usaPiano_->setEnabled(false);
  togli_->setEnabled(false);
  auto* comandi = new QHBoxLayout;
  comandi->addWidget(aggiungi);
  comandi->addWidget(togli_);
  comandi->addStretch(1);
  comandi->addWidget(usaPiano_);
  auto* colonna = new QVBoxLayout(pagina);
  colonna->addWidget(tabellaAlternative_, 1);
  colonna->addWidget(migliore_);
  colonna->addLayout(comandi);
  return pagina;
}

void FinestraAnalisi::Segui(DocumentoRete& documento) {
  documento_ = &documento;
  daRifare_ = true;
  connect(documento_, &DocumentoRete::Cambiata, this, [this] {
    daRifare_ = true;
    ricalcolo_->start();
  });
  ricalcolo_->start();
}

void FinestraAnalisi::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  Ricalcola();
}

void FinestraAnalisi::Ricalcola() {
  // Hidden, it only notes that it is behind; showing it catches up.
  if (!documento_ || !isVisible() || !daRifare_) return;
  Analizza(documento_->Dati());
}

void FinestraAnalisi::Analizza(const DatiRete& rete) {
  daRifare_ = false;
  analizzata_ = true;
  // The network's own rows anew, the added files kept.
  std::vector<Alternativa> alternative = AlternativeDellaRete(rete);
  for (Alternativa& a : alternative_)
    if (a.origine == OrigineAlternativa::File) alternative.push_back(std::move(a));
  alternative_ = std::move(alternative);
  risultato_ = strevola::Analizza(rete, opzioni_);
  // Greens typed for a plan of as many phases stay; otherwise the computed ones.
  const size_t fasi = risultato_.attuale.stato.fasi.size();
  if (!verdiDigitati_ || verdi_.size() != fasi) {
    verdiDigitati_ = false;
    verdi_.clear();
    for (const Fase& f : risultato_.attuale.stato.fasi) verdi_.push_back(f.verde);
  }
  ValutaPiano();
  ConfrontaAlternative();
  MostraDomanda();
  MostraCiclo();
  MostraVerdi();
  MostraPiano();
  MostraAlternative();
  emit Analizzata();
}

void FinestraAnalisi::RicalcolaSerie() {
  if (!analizzata_) return;
  risultato_ = strevola::Analizza(alternative_.front().rete, opzioni_);
  MostraDomanda();
  MostraCiclo();
  emit Analizzata();
}

void FinestraAnalisi::ValutaPiano() {
  piano_ = ValutaPianoEsistente(alternative_.front().rete, risultato_.attuale, verdi_);
}

void FinestraAnalisi::ConfrontaAlternative() {
  confronto_ = strevola::ConfrontaAlternative(alternative_);
}

void FinestraAnalisi::MostraDomanda() {
  const RisultatoAnalisi& r = risultato_;
  const double a = opzioni_.domanda.a / 100.0;
  riserva_->setText(QStringLiteral("Riserva di capacità del piano attuale: ") +
                    (r.riservaCapacita
                         ? QString::number(*r.riservaCapacita, 'f', 1) + QStringLiteral(" %")
                         : QStringLiteral("–")));
  saturazione_->setText(
      r.fattoreSaturazione
          ? QStringLiteral("Il primo gruppo a x = 1 con il piano attuale: %1, con la domanda × %2")
                .arg(Testo(r.gruppoSaturazione), Fattore(*r.fattoreSaturazione))
          : QStringLiteral("Nessun gruppo con flusso: la domanda non porta a x = 1"));
  if (!r.attuale.Completo())
    cambioLoS_->setText(QStringLiteral("LoS medio: –"));
  else if (r.fattoreCambioLoS)
    cambioLoS_->setText(QStringLiteral("Il LoS medio passa da %1 a %2 con la domanda × %3")
                            .arg(Testo(r.attuale.verifica.LoSMedio), Testo(r.LoSDopoCambio),
                                 Fattore(*r.fattoreCambioLoS)));
  else
    cambioLoS_->setText(QStringLiteral("Il LoS medio resta %1 fino alla domanda × %2")
                            .arg(Testo(r.attuale.verifica.LoSMedio), Fattore(a)));
  domandaDaDisegnare_ = true;
  DisegnaPagina();
}

void FinestraAnalisi::DisegnaDomanda() {
  const RisultatoAnalisi& r = risultato_;
  GraficoAnalisi& g = *graficoDomanda_;
  const auto punto = [](const char* piano) {
    return [piano](const PuntoAnalisi& p) {
      return GraficoAnalisi::Punto{
          {p.valore, p.ritardoMedio},
          QStringLiteral("f %1, %2\n").arg(Fattore(p.valore), QLatin1String(piano)) + Figure(p)};
    };
  };
  const auto ricalcolato = GraficoAnalisi::Spezza(
      r.domanda, [](const PuntoAnalisi& p) { return Tracciabile(p) && !p.sovrasaturo; },
      punto("piano ricalcolato"));
  const auto attuale =
      GraficoAnalisi::Spezza(r.domandaPianoAttuale, Tracciabile, punto("piano attuale"));
  const auto x = GraficoAnalisi::Spezza(
      r.domandaPianoAttuale,
      [](const PuntoAnalisi& p) { return p.completo && !p.gruppoXMassimo.empty(); },
      [](const PuntoAnalisi& p) {
        return GraficoAnalisi::Punto{{p.valore, p.xMassimo},
                                     QStringLiteral("f %1, piano attuale\nx massimo %2")
                                         .arg(Fattore(p.valore), XMassimo(p))};
      });
  const double oggi = r.attuale.Completo() ? r.attuale.verifica.ritardoMedio : 0.0;
  const double tetto = std::max(60.0, 3 * (std::isfinite(oggi) ? oggi : 0.0));
  const double da = opzioni_.domanda.da / 100.0, a = opzioni_.domanda.a / 100.0;
  g.ImpostaIntervalli(da, a, GraficoAnalisi::Cima({&ricalcolato, &attuale}, tetto, 10),
                      GraficoAnalisi::CimaDestra(x));
  std::vector<std::pair<double, double>> bande;
  for (const auto& [inizio, fine] : Bande(r.domanda, opzioni_.domanda.passo / 100.0))
    bande.emplace_back(std::max(inizio, da), std::min(fine, a));
  g.ImpostaBande(serieDomanda_.bande, bande);
  g.ImpostaLinea(serieDomanda_.ricalcolato, ricalcolato);
  g.ImpostaLinea(serieDomanda_.attuale, attuale);
  g.ImpostaLinea(serieDomanda_.x, x);
  const std::optional<double> f = r.fattoreSaturazione;
  const bool saturazione = f && *f >= da && *f <= a;
  g.ImpostaVerticale(serieDomanda_.saturazione,
                     saturazione ? QStringLiteral("x = 1 a f %1").arg(Fattore(*f)) : QString(),
                     saturazione ? f : std::nullopt);
  std::optional<GraficoAnalisi::Punto> adesso;
  if (r.attuale.Completo() && std::isfinite(oggi))
    adesso = {{1.0, oggi}, QStringLiteral("Oggi\n") + Figure(PuntoDelComando(1.0, r.attuale))};
  g.ImpostaPunto(serieDomanda_.oggi, QStringLiteral("Oggi"), adesso);
  g.ImpostaNota(r.attuale.Completo()
                    ? QString()
                    : QStringLiteral("La rete non si calcola: ") + Testo(r.attuale.errore));
}

void FinestraAnalisi::MostraCiclo() {
  const RisultatoAnalisi& r = risultato_;
  const bool attuale = r.attuale.Completo();
  cicloAttuale_->setText(
      attuale ? QStringLiteral("Ciclo attuale: %1 s con Xc %2, ritardo medio %3 s (LoS %4)")
                    .arg(r.attuale.stato.cicloReale)
                    .arg(Fattore(r.attuale.valori.Xc), Numero(r.attuale.verifica.ritardoMedio, 3),
                         Testo(r.attuale.verifica.LoSMedio))
              : QStringLiteral("La rete non si calcola: ") + Testo(r.attuale.errore));
  if (r.xcRitardoMinimo >= 0) {
    const PuntoAnalisi& m = r.xc[static_cast<size_t>(r.xcRitardoMinimo)];
    cicloMinimo_->setText(
        QStringLiteral("Ciclo di minimo ritardo: %1 s con Xc %2, ritardo medio %3 s (LoS %4)")
            .arg(m.ciclo)
            .arg(Fattore(m.valore), Numero(m.ritardoMedio, 3), Testo(m.LoSMedio)));
  } else {
    cicloMinimo_->setText(QStringLiteral("Ciclo di minimo ritardo: nessun Xc dà un ciclo"));
  }
  // The oversaturated Xc have no cycle at all: they are named, not drawn.
  QStringList sovrasaturi;
  for (const PuntoAnalisi& p : r.xc)
    if (p.sovrasaturo) sovrasaturi << Fattore(p.valore);
  QString nota;
  if (!sovrasaturi.isEmpty()) {
    nota = QStringLiteral("Sovrasaturo per Xc da %1 a %2")
               .arg(sovrasaturi.front(), sovrasaturi.back());
    if (r.attuale.tappa != Tappa::Nessuna)
      nota +=
          QStringLiteral(" (Xc ≤ somma dei Gamma critici %1)").arg(Numero(r.attuale.valori.S, 3));
    nota += QStringLiteral(": nessun ciclo");
  }
  cicloSovrasaturo_->setText(nota);
  cicloSovrasaturo_->setVisible(!nota.isEmpty());
  notaCiclo_ = sovrasaturi.isEmpty() ? QString()
                                     : QStringLiteral("Xc %1–%2: sovrasaturo, nessun ciclo")
                                           .arg(sovrasaturi.front(), sovrasaturi.back());
  cicloDaDisegnare_ = true;
  DisegnaPagina();
}

void FinestraAnalisi::DisegnaCiclo() {
  const RisultatoAnalisi& r = risultato_;
  GraficoAnalisi& g = *graficoCiclo_;
  // Ordered by cycle; Xc values that give the same cycle share its point.
  std::vector<const PuntoAnalisi*> validi;
  for (const PuntoAnalisi& p : r.xc)
    if (Tracciabile(p) && !p.sovrasaturo) validi.push_back(&p);
  std::stable_sort(validi.begin(), validi.end(), [](const PuntoAnalisi* a, const PuntoAnalisi* b) {
    return a->ciclo < b->ciclo;
  });
  GraficoAnalisi::Tratti ritardi(1), x(1);
  for (size_t i = 0; i < validi.size();) {
    const PuntoAnalisi& p = *validi[i];
    QStringList xc;
    size_t j = i;
    for (; j < validi.size() && validi[j]->ciclo == p.ciclo; ++j) xc << Fattore(validi[j]->valore);
    std::sort(xc.begin(), xc.end());
    const QString testo = QStringLiteral("Xc ") + xc.join(QStringLiteral(", ")) + u'\n' + Figure(p);
    ritardi.back().push_back({{static_cast<double>(p.ciclo), p.ritardoMedio}, testo});
    if (!p.gruppoXMassimo.empty())
      x.back().push_back({{static_cast<double>(p.ciclo), p.xMassimo}, testo});
    i = j;
  }
  const bool attuale = r.attuale.Completo();
  const double cicloOggi = attuale ? r.attuale.stato.cicloReale : 0.0;
  double cicloDa = 0, cicloA = 100;
  if (!validi.empty()) {
    cicloDa = validi.front()->ciclo;
    cicloA = std::min<double>(validi.back()->ciclo, std::max({180.0, 2 * cicloOggi, cicloDa + 20}));
  }
  if (attuale) {
    cicloDa = std::min(cicloDa, cicloOggi);
    cicloA = std::max(cicloA, cicloOggi);
  }
  double yA = 10;
  for (const GraficoAnalisi::Punto& p : ritardi.back())
    if (p.valore.x() <= cicloA) yA = std::max(yA, p.valore.y() * 1.1);
  if (attuale && std::isfinite(r.attuale.verifica.ritardoMedio))
    yA = std::max(yA, r.attuale.verifica.ritardoMedio * 1.1);
  g.ImpostaIntervalli(cicloDa - 2, cicloA + 2, yA, GraficoAnalisi::CimaDestra(x, cicloA), true);
  g.ImpostaLinea(serieCiclo_.ritardo, ritardi);
  g.ImpostaLinea(serieCiclo_.x, x);
  g.ImpostaVerticale(
      serieCiclo_.attuale,
      attuale ? QStringLiteral("Ciclo attuale %1 s").arg(r.attuale.stato.cicloReale) : QString(),
      attuale ? std::optional<double>(cicloOggi) : std::nullopt);
  std::optional<GraficoAnalisi::Punto> minimo;
  QString nome;
  if (r.xcRitardoMinimo >= 0) {
    const PuntoAnalisi& m = r.xc[static_cast<size_t>(r.xcRitardoMinimo)];
    nome = QStringLiteral("Minimo ritardo: %1 s (Xc %2)").arg(m.ciclo).arg(Fattore(m.valore));
    minimo = {{static_cast<double>(m.ciclo), m.ritardoMedio},
              QStringLiteral("Minimo ritardo, Xc ") + Fattore(m.valore) + u'\n' + Figure(m)};
  }
  g.ImpostaPunto(serieCiclo_.minimo, nome, minimo);
  g.ImpostaNota(notaCiclo_);
}

void FinestraAnalisi::DisegnaPagina() {
  // Only the chart in front is drawn; the other catches up when it is shown.
  QWidget* pagina = schede_->currentWidget();
  if (domandaDaDisegnare_ && pagina == graficoDomanda_->parentWidget()) {
    domandaDaDisegnare_ = false;
    DisegnaDomanda();
  }
  if (cicloDaDisegnare_ && pagina == graficoCiclo_->parentWidget()) {
    cicloDaDisegnare_ = false;
    DisegnaCiclo();
  }
}

void FinestraAnalisi::MostraVerdi() {
  const std::vector<Fase>& fasi = risultato_.attuale.stato.fasi;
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
      connect(verde, &QSpinBox::valueChanged, this, [this, k](int valore) {
        verdi_[static_cast<size_t>(k)] = valore;
        verdiDigitati_ = true;
        ValutaPiano();
        MostraPiano();
      });
      tabellaVerdi_->setCellWidget(k, 2, verde);
    }
    const QSignalBlocker fermo(verde);
    verde->setValue(verdi_[static_cast<size_t>(k)]);
  }
  tabellaVerdi_->resizeColumnToContents(0);
  tabellaVerdi_->setColumnWidth(1, 110);
}

void FinestraAnalisi::MostraPiano() {
  const EsitoComando& calcolato = risultato_.attuale;
  const bool fatto = calcolato.Completo() && piano_.Completo();
  auto colonna = [this](int c, const QString& ciclo, const QString& ritardo, const QString& los) {
    Cella(*riepilogoPiani_, 0, c, ciclo);
    Cella(*riepilogoPiani_, 1, c, ritardo);
    Cella(*riepilogoPiani_, 2, c, los);
  };
  if (calcolato.Completo())
    colonna(1, QString::number(calcolato.stato.cicloReale),
            Numero(calcolato.verifica.ritardoMedio, 3), Testo(calcolato.verifica.LoSMedio));
  else
    colonna(1, QStringLiteral("–"), QStringLiteral("–"), QStringLiteral("–"));
  if (fatto)
    colonna(2, QString::number(piano_.stato.cicloReale), Numero(piano_.verifica.ritardoMedio, 3),
            Testo(piano_.verifica.LoSMedio));
  else
    colonna(2, QStringLiteral("–"), QStringLiteral("–"), QStringLiteral("–"));
  riepilogoPiani_->setToolTip(fatto ? QString() : Testo(piano_.errore));

  const std::vector<GruppoCorsie>& gruppi = calcolato.stato.gruppi;
  confrontoPiani_->setRowCount(fatto ? static_cast<int>(gruppi.size()) : 0);
  if (!fatto) return;
  for (int i = 0; i < static_cast<int>(gruppi.size()); ++i) {
    Cella(*confrontoPiani_, i, 0, Testo(gruppi[static_cast<size_t>(i)].etichetta),
          Qt::AlignLeft | Qt::AlignVCenter);
    int c = 1;
    for (const RisultatoVerifica* v : {&calcolato.verifica, &std::as_const(piano_).verifica}) {
      const RigaVerifica& riga = v->righe[static_cast<size_t>(i)];
      Cella(*confrontoPiani_, i, c++, QString::number(riga.capacita));
      Cella(*confrontoPiani_, i, c++, Numero(riga.x, 3));
      Cella(*confrontoPiani_, i, c++, Numero(riga.d, 2));
      Cella(*confrontoPiani_, i, c++, Testo(riga.LoS), Qt::AlignCenter);
    }
    // The existing plan's delay tinted where it is better or worse.
    const double prima = calcolato.verifica.righe[static_cast<size_t>(i)].d;
    const double dopo = piano_.verifica.righe[static_cast<size_t>(i)].d;
    if (dopo < prima) confrontoPiani_->item(i, 7)->setBackground(EvidenzaMigliore);
    if (dopo > prima) confrontoPiani_->item(i, 7)->setBackground(EvidenzaPeggiore);
  }
  confrontoPiani_->resizeColumnsToContents();
}

void FinestraAnalisi::MostraAlternative() {
  const int scelta = tabellaAlternative_->currentRow();
  const int migliore = MiglioreAlternativa(confronto_);
  QTableWidget& t = *tabellaAlternative_;
  t.setRowCount(static_cast<int>(confronto_.size()));
  for (int i = 0; i < t.rowCount(); ++i) {
    const ConfrontoAlternativa& a = confronto_[static_cast<size_t>(i)];
    const PuntoAnalisi& p = a.esito;
    const QString vuoto = QStringLiteral("–");
    Cella(t, i, 0, Testo(a.nome), Qt::AlignLeft | Qt::AlignVCenter);
    Cella(t, i, 1, p.completo ? QString::number(p.ciclo) : vuoto);
    Cella(t, i, 2, p.completo ? Numero(p.ritardoMedio, 3) : vuoto);
    Cella(t, i, 3, p.completo ? Testo(p.LoSMedio) : vuoto, Qt::AlignCenter);
    Cella(t, i, 4, p.completo && !p.gruppoXMassimo.empty() ? Numero(p.xMassimo, 3) : vuoto);
    Cella(t, i, 5, p.completo ? Testo(p.gruppoXMassimo) : vuoto, Qt::AlignLeft | Qt::AlignVCenter);
    Cella(t, i, 6, a.rilievi ? QString::number(*a.rilievi) : vuoto, Qt::AlignCenter);
    for (int c = 0; c < t.columnCount(); ++c) {
      QTableWidgetItem* cella = t.item(i, c);
      cella->setToolTip(Testo(p.nota));
      if (i != migliore) continue;
      cella->setBackground(EvidenzaMigliore);
      QFont grassetto = cella->font();
      grassetto.setBold(true);
      cella->setFont(grassetto);
    }
  }
  t.resizeColumnsToContents();
  if (scelta >= 0 && scelta < t.rowCount()) t.selectRow(scelta);
  migliore_->setText(
      migliore < 0
          ? QStringLiteral("Nessuna alternativa si calcola")
          : QStringLiteral("Minimo ritardo medio: %1, %2 s (LoS %3)")
                .arg(Testo(confronto_[static_cast<size_t>(migliore)].nome),
                     Numero(confronto_[static_cast<size_t>(migliore)].esito.ritardoMedio, 3),
                     Testo(confronto_[static_cast<size_t>(migliore)].esito.LoSMedio)));
}

const ConfrontoAlternativa* FinestraAnalisi::RigaScelta() const {
  const int riga = tabellaAlternative_->currentRow();
  if (riga < 0 || riga >= static_cast<int>(confronto_.size())) return nullptr;
  return &confronto_[static_cast<size_t>(riga)];
}

std::vector<int32_t> FinestraAnalisi::Verdi() const { return verdi_; }

void FinestraAnalisi::ImpostaVerdi(const std::vector<int32_t>& verdi) {
  for (size_t k = 0; k < verdi.size(); ++k)
    if (auto* casella = qobject_cast<QSpinBox*>(tabellaVerdi_->cellWidget(static_cast<int>(k), 2)))
      casella->setValue(verdi[k]);
}

bool FinestraAnalisi::AggiungiFile(const QString& percorso) {
  Alternativa a{QFileInfo(percorso).completeBaseName().toStdString(), DatiRete{}};
  try {
    ApriRete(a.rete, QFile::encodeName(percorso).toStdString());
  } catch (const std::exception& errore) {
    dialoghi_.Errore(this, QString::fromStdString(errore.what()));
    return false;
  }
  alternative_.push_back(std::move(a));
  if (analizzata_) {
    ConfrontaAlternative();
    MostraAlternative();
  }
  return true;
}

void FinestraAnalisi::AggiungiRete() {
  const QString percorso = dialoghi_.NomeFileApri(this, QString());
  if (!percorso.isEmpty()) AggiungiFile(percorso);
}

void FinestraAnalisi::TogliRete() {
  const ConfrontoAlternativa* riga = RigaScelta();
  if (!riga || riga->origine != OrigineAlternativa::File) return;
  alternative_.erase(alternative_.begin() + (riga - confronto_.data()));
  ConfrontaAlternative();
  MostraAlternative();
}

void FinestraAnalisi::UsaPiano() {
  const ConfrontoAlternativa* riga = RigaScelta();
  if (!riga || riga->origine == OrigineAlternativa::Rete) return;
  emit PianoScelto(alternative_[static_cast<size_t>(riga - confronto_.data())].rete);
}

QFileDialog& FinestraAnalisi::DialogoEsportaGrafico() {
  if (!dialogoGrafico_) {
    dialogoGrafico_ = new QFileDialog(this, QStringLiteral("Esporta il grafico"));
    dialogoGrafico_->setObjectName(QStringLiteral("DialogoEsportaGrafico"));
    dialogoGrafico_->setAcceptMode(QFileDialog::AcceptSave);
    dialogoGrafico_->setNameFilters(
        {QStringLiteral("Immagine PNG (*.png)"), QStringLiteral("Immagine SVG (*.svg)")});
    dialogoGrafico_->setDefaultSuffix(QStringLiteral("png"));
    connect(dialogoGrafico_, &QFileDialog::filterSelected, dialogoGrafico_,
            [this](const QString& f) {
              dialogoGrafico_->setDefaultSuffix(
                  f.contains(QLatin1String("svg")) ? QStringLiteral("svg") : QStringLiteral("png"));
            });
  }
  return *dialogoGrafico_;
}

QFileDialog& FinestraAnalisi::DialogoEsportaCsv() {
  if (!dialogoCsv_) {
    dialogoCsv_ = new QFileDialog(this, QStringLiteral("Esporta le serie"));
    dialogoCsv_->setObjectName(QStringLiteral("DialogoEsportaCsv"));
    dialogoCsv_->setAcceptMode(QFileDialog::AcceptSave);
    dialogoCsv_->setNameFilter(QStringLiteral("Valori separati da virgole (*.csv)"));
    dialogoCsv_->setDefaultSuffix(QStringLiteral("csv"));
    dialogoCsv_->selectFile(QStringLiteral("analisi.csv"));
  }
  return *dialogoCsv_;
}

void FinestraAnalisi::Scrivi(const QString& percorso, const QByteArray& byte) {
  try {
    ScriviFileAtomico(QFile::encodeName(percorso).toStdString(),
                      std::string_view(byte.constData(), static_cast<size_t>(byte.size())));
  } catch (const std::exception& errore) {
    dialoghi_.Errore(this, QString::fromStdString(errore.what()));
  }
}

void FinestraAnalisi::EsportaGrafico(GraficoAnalisi& grafico) {
  const QString percorso = dialoghi_.FileDaSalvare(DialogoEsportaGrafico());
  if (percorso.isEmpty()) return;
  // The chart as its page shows it, even when another page is in front.
  schede_->setCurrentWidget(grafico.parentWidget());
  grafico.parentWidget()->layout()->activate();
  DisegnaPagina();
  Scrivi(percorso, grafico.Immagine(percorso.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)));
}

void FinestraAnalisi::EsportaGraficoDomanda() { EsportaGrafico(*graficoDomanda_); }
void FinestraAnalisi::EsportaGraficoCiclo() { EsportaGrafico(*graficoCiclo_); }

void FinestraAnalisi::EsportaCsv() {
  const QString percorso = dialoghi_.FileDaSalvare(DialogoEsportaCsv());
  if (percorso.isEmpty()) return;
  Scrivi(percorso, QByteArray::fromStdString(AnalisiInCsv(risultato_, &piano_)));
}

}  // namespace strevola
