#include "analisi/finestraanalisi.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "analisi/graficoanalisi.h"
#include "analisi/paginaalternative.h"
#include "analisi/paginaciclo.h"
#include "analisi/paginadomanda.h"
#include "analisi/paginapianoesistente.h"
#include "applicazione/applicazione.h"
#include "applicazione/dialoghi.h"
#include "applicazione/finestra.h"
#include "file/file.h"
#include "file/filerete.h"
#include "modello/testo.h"

namespace strevola {

namespace {
// Typing into one phase's box is one step, as in the main window's boxes.
constexpr int UnioneVerde = 200;
}  // namespace

QString FiltroCsvItaliano() {
  return QStringLiteral("Per Excel in italiano, \";\" e virgola decimale (*.csv)");
}

FinestraAnalisi::FinestraAnalisi(Dialoghi& dialoghi, QWidget* genitore)
    : QWidget(genitore), dialoghi_(dialoghi) {
  setObjectName(QStringLiteral("Analisi"));
  PreparaFinestra(*this, QStringLiteral("Analisi"), QSize(980, 660), ColoreSfondoScuro);
  setAttribute(Qt::WA_QuitOnClose, false);

  domanda_ = new PaginaDomanda(opzioni_.domanda);
  ciclo_ = new PaginaCiclo;
  pianoEsistente_ = new PaginaPianoEsistente;
  paginaAlternative_ = new PaginaAlternative;
  schede_ = new QTabWidget(this);
  schede_->setObjectName(QStringLiteral("Schede_Analisi"));
  schede_->addTab(domanda_, QStringLiteral("Domanda"));
  schede_->addTab(ciclo_, QStringLiteral("Ciclo"));
  schede_->addTab(pianoEsistente_, QStringLiteral("Piano esistente"));
  schede_->addTab(paginaAlternative_, QStringLiteral("Alternative"));
  connect(schede_, &QTabWidget::currentChanged, this, [this] { DisegnaPagina(); });
  auto* riempi = new QVBoxLayout(this);
  riempi->setContentsMargins(6, 6, 6, 6);
  riempi->addWidget(schede_);

  connect(domanda_, &PaginaDomanda::IntervalloCambiato, this, [this] {
    opzioni_.domanda = domanda_->Intervallo();
    RicalcolaSerie();
  });
  connect(domanda_, &PaginaDomanda::EsportaGrafico, this, &FinestraAnalisi::EsportaGraficoDomanda);
  connect(domanda_, &PaginaDomanda::EsportaCsv, this, &FinestraAnalisi::EsportaCsv);
  connect(ciclo_, &PaginaCiclo::EsportaGrafico, this, &FinestraAnalisi::EsportaGraficoCiclo);
  connect(ciclo_, &PaginaCiclo::EsportaCsv, this, &FinestraAnalisi::EsportaCsv);
  connect(pianoEsistente_, &PaginaPianoEsistente::VerdeDigitato, this,
          &FinestraAnalisi::VerdeDigitato);
  connect(pianoEsistente_, &PaginaPianoEsistente::VerdeConfermato, this, [this] {
    if (applicazione_) applicazione_->Documento().ChiudiUnione();
  });
  connect(paginaAlternative_, &PaginaAlternative::AggiungiRete, this,
          &FinestraAnalisi::AggiungiRete);
  connect(paginaAlternative_, &PaginaAlternative::TogliRete, this, &FinestraAnalisi::TogliRete);
  connect(paginaAlternative_, &PaginaAlternative::UsaPiano, this, &FinestraAnalisi::UsaPiano);
  connect(paginaAlternative_, &PaginaAlternative::EntrambiMetodi, this, [this](bool entrambi) {
    entrambiMetodi_ = entrambi;
    if (!analizzata_) return;
    const DatiRete rete = alternative_.front().rete;
    alternative_ = RinnovaAlternative(rete, std::move(alternative_), entrambiMetodi_);
    ConfrontaAlternative();
    paginaAlternative_->Mostra(confronto_);
  });

  // Edits come one cell at a time (a network opened rewrites a hundred):
  // one analysis after the last of them, before the next frame.
  ricalcolo_ = new QTimer(this);
  ricalcolo_->setSingleShot(true);
  ricalcolo_->setInterval(0);
  connect(ricalcolo_, &QTimer::timeout, this, &FinestraAnalisi::Ricalcola);
}

void FinestraAnalisi::Segui(Applicazione& applicazione) {
  applicazione_ = &applicazione;
  daRifare_ = true;
  connect(applicazione_, &Applicazione::DatiCambiati, this, [this] {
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
  if (!applicazione_ || !isVisible() || !daRifare_) return;
  Analizza(applicazione_->Rete());
}

void FinestraAnalisi::Analizza(const DatiRete& rete) {
  daRifare_ = false;
  analizzata_ = true;
  alternative_ = RinnovaAlternative(rete, std::move(alternative_), entrambiMetodi_);
  risultato_ = strevola::Analizza(rete, opzioni_);
  verdi_ = VerdiPianoEsistente(rete, risultato_.attuale);
  ValutaPiano();
  ConfrontaAlternative();
  MostraSerie();
  pianoEsistente_->MostraVerdi(risultato_.attuale.stato.fasi, verdi_);
  pianoEsistente_->MostraPiano(risultato_.attuale, piano_);
  paginaAlternative_->Mostra(confronto_);
  if (applicazione_) applicazione_->AnalisiMostrata(rete, risultato_);
  emit Analizzata();
}

void FinestraAnalisi::VerdeDigitato(int fase, int verde) {
  verdi_[static_cast<size_t>(fase)] = verde;
  ValutaPiano();
  pianoEsistente_->MostraPiano(risultato_.attuale, piano_);
  // The whole plan is written, one green per phase of today's run, so that
  // it is read back only while the phases stay those.
  std::array<std::string, NumFasiMax> piano;
  for (size_t k = 0; k < verdi_.size() && k < piano.size(); ++k)
    piano[k] = std::to_string(verdi_[k]);
  alternative_.front().rete.pianoEsistente = piano;
  if (!applicazione_) return;
  applicazione_->Documento().Modifica(
      QStringLiteral("Verde del piano esistente"),
      [&piano](DatiRete& rete) { rete.pianoEsistente = piano; }, UnioneVerde + fase);
}

void FinestraAnalisi::RicalcolaSerie() {
  if (!analizzata_) return;
  risultato_ = strevola::Analizza(alternative_.front().rete, opzioni_);
  MostraSerie();
  if (applicazione_) applicazione_->AnalisiMostrata(alternative_.front().rete, risultato_);
  emit Analizzata();
}

void FinestraAnalisi::ValutaPiano() {
  piano_ = ValutaPianoEsistente(alternative_.front().rete, risultato_.attuale, verdi_);
}

void FinestraAnalisi::ConfrontaAlternative() {
  confronto_ = strevola::ConfrontaAlternative(alternative_);
}

void FinestraAnalisi::MostraSerie() {
  domanda_->Mostra(risultato_, opzioni_.domanda);
  ciclo_->Mostra(risultato_);
  DisegnaPagina();
}

void FinestraAnalisi::DisegnaPagina() {
  // Only the chart in front is drawn; the other catches up when it is shown.
  QWidget* pagina = schede_->currentWidget();
  if (pagina == domanda_) domanda_->Disegna();
  if (pagina == ciclo_) ciclo_->Disegna();
}

const ConfrontoAlternativa* FinestraAnalisi::RigaScelta() const {
  const int riga = paginaAlternative_->RigaScelta();
  if (riga < 0 || riga >= static_cast<int>(confronto_.size())) return nullptr;
  return &confronto_[static_cast<size_t>(riga)];
}

std::vector<int32_t> FinestraAnalisi::Verdi() const { return verdi_; }

void FinestraAnalisi::ImpostaVerdi(const std::vector<int32_t>& verdi) {
  pianoEsistente_->ImpostaVerdi(verdi);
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
    paginaAlternative_->Mostra(confronto_);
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
  paginaAlternative_->Mostra(confronto_);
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
    // Today's format first; the other is for a spreadsheet set to Italian,
    // which would read "28.644" as 28644.
    dialogoCsv_->setNameFilters(
        {QStringLiteral("Valori separati da virgole (*.csv)"), FiltroCsvItaliano()});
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

void FinestraAnalisi::EsportaGrafico(GraficoAnalisi& grafico, const QString& file,
                                     const QString& cosa) {
  const DatiRete rete = alternative_.empty() ? DatiRete{} : alternative_.front().rete;
  const QString nome = QString::fromStdString(rete.nomeRete);
  QFileDialog& dialogo = DialogoEsportaGrafico();
  dialogo.selectFile(NomeFileProposto(nome, file) + QLatin1Char('.') + dialogo.defaultSuffix());
  const QString percorso = dialoghi_.FileDaSalvare(dialogo);
  if (percorso.isEmpty()) return;
  // The chart as its page shows it, even when another page is in front.
  schede_->setCurrentWidget(grafico.parentWidget());
  grafico.parentWidget()->layout()->activate();
  DisegnaPagina();
  const std::string_view metodo = ParolaMetodo(rete.metodo);
  const QString titolo =
      QStringLiteral("%1 – metodo %2 – %3")
          .arg(nome, QString::fromLatin1(metodo.data(), static_cast<qsizetype>(metodo.size())),
               cosa);
  Scrivi(percorso,
         grafico.Immagine(percorso.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive), titolo));
}

QString NomeFileProposto(const QString& nomeRete, const QString& grafico) {
  // Characters no file system takes become "_"; a network without a name
  // still proposes the chart's.
  QString nome = nomeRete.trimmed();
  for (QChar& c : nome)
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  return nome.isEmpty() ? grafico : nome + QLatin1Char('-') + grafico;
}

void FinestraAnalisi::EsportaGraficoDomanda() {
  EsportaGrafico(domanda_->Grafico(), QStringLiteral("domanda"),
                 QStringLiteral("ritardo medio e x massimo al variare della domanda"));
}
void FinestraAnalisi::EsportaGraficoCiclo() {
  EsportaGrafico(ciclo_->Grafico(), QStringLiteral("ciclo"),
                 QStringLiteral("ritardo medio e x massimo al variare del ciclo"));
}

void FinestraAnalisi::EsportaCsv() {
  const QString percorso = dialoghi_.FileDaSalvare(DialogoEsportaCsv());
  if (percorso.isEmpty()) return;
  std::string csv = AnalisiInCsv(risultato_, &piano_);
  if (DialogoEsportaCsv().selectedNameFilter() == FiltroCsvItaliano()) csv = CsvItaliano(csv);
  Scrivi(percorso, QByteArray::fromStdString(csv));
}

}  // namespace strevola
