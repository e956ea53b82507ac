#include "applicazione/applicazione.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

#include "applicazione/dialoghi.h"
#include "applicazione/finestra.h"
#include "cartellaexcel.h"
#include "file/file.h"
#include "metodo/gruppicorsie.h"
#include "modello/lettura.h"
#include "relazione.h"

namespace strevola {

bool StessoCalcolo(const DatiRete& a, const DatiRete& b) {
  DatiRete confronto = a;
  confronto.relazione = b.relazione;
  confronto.pianoEsistente = b.pianoEsistente;
  return confronto == b;
}

void ImpostaProcesso() {
  QApplication::setApplicationName(QStringLiteral("Strevola"));
  QApplication::setApplicationVersion(QStringLiteral(STREVOLA_VERSIONE));
  QApplication::setOrganizationName(QStringLiteral("Ardenvix"));
  QApplication::setDesktopFileName(QStringLiteral("it.ardenvix.Strevola"));
  // Number texts never follow the system's regional settings.
  QLocale::setDefault(QLocale::c());
  InizializzaRisorse();
}

Applicazione::Applicazione(Dialoghi& dialoghi, QObject* genitore)
    : QObject(genitore),
      dialoghi_(dialoghi),
      calcolo_(std::make_shared<const Calcolo>(DatiRete{}, EsitoComando{})) {
  connect(&documento_, &DocumentoRete::Cambiata, this, [this] {
    if (calcoloSilenzioso_ && !StessoCalcolo(Rete(), calcoloSilenzioso_->Rete()))
      calcoloSilenzioso_.reset();
    emit DatiCambiati();
  });
}

bool Applicazione::Calcola(QWidget* origine) {
  // The run reads an empty or "0" lane count as 1; the table shows it so,
  // as a step of its own.
  DatiRete normalizzata = Rete();
  if (NormalizzaNumeroCorsie(normalizzata))
    documento_.Modifica(QStringLiteral("Numero di corsie"),
                        [&normalizzata](DatiRete& rete) { rete = normalizzata; });
  fileDelCalcolo_ = documento_.Percorso();
  datiRelazione_.reset();
  calcolo_ = std::make_shared<const Calcolo>(Rete(), [this, origine](const std::string& messaggio) {
    dialoghi_.Messaggio(origine, QString::fromStdString(messaggio));
  });
  eseguito_ = true;
  emit CalcoloCambiato();
  const EsitoComando& esito = calcolo_->Esito();
  if (!esito.Completo()) {
    emit ErroreIn(esito.luogoErrore);
    dialoghi_.Errore(origine,
                     TestoErrore(esito.errore, SpiegaErrore(esito.luogoErrore, Difetto::NonNumero,
                                                            esito.testoErrore)));
    return false;
  }
  emit Concluso();
  return true;
}

std::shared_ptr<const Calcolo> Applicazione::CalcoloDellaRete() {
  if (CalcoloAggiornato()) return calcolo_;
  if (!calcoloSilenzioso_) calcoloSilenzioso_ = std::make_shared<const Calcolo>(Rete());
  return calcoloSilenzioso_;
}

DatiRelazione Applicazione::DatiRelazioneDelCalcolo() const {
  return datiRelazione_.value_or(calcolo_->Rete().relazione);
}

void Applicazione::ImpostaDatiRelazione(const DatiRelazione& dati) {
  if (dati == DatiRelazioneDelCalcolo()) return;
  datiRelazione_ = dati;
  emit DatiRelazioneCambiati();
  documento_.Modifica(QStringLiteral("Dati della relazione"),
                      [&dati](DatiRete& rete) { rete.relazione = dati; });
}

void Applicazione::AnalisiMostrata(const DatiRete& rete, const RisultatoAnalisi& analisi) {
  reteAnalizzata_ = rete;
  analisi_ = std::make_shared<const RisultatoAnalisi>(analisi);
}

DatiRete Applicazione::ReteDelleEsportazioni() const {
  DatiRete rete = calcolo_->Rete();
  rete.relazione = DatiRelazioneDelCalcolo();
  // The existing plan's greens change no result: the workbook takes them
  // as the network keeps them now.
  rete.pianoEsistente = Rete().pianoEsistente;
  return rete;
}

void Applicazione::EsportaRelazione(const QString& percorso) const {
  const DatiRete rete = ReteDelleEsportazioni();
  SalvaRelazionePdf(QFile::encodeName(percorso).toStdString(),
                    {rete, calcolo_->Esito(), calcolo_->Controllo(), calcolo_->Dettaglio(),
                     FirmaRelazione{.sezioni = sezioni_}});
}

int Applicazione::StampaRelazione(QPagedPaintDevice& dispositivo) const {
  const DatiRete rete = ReteDelleEsportazioni();
  return strevola::StampaRelazione(
      dispositivo, {rete, calcolo_->Esito(), calcolo_->Controllo(), calcolo_->Dettaglio(),
                    FirmaRelazione{.sezioni = sezioni_}});
}

void Applicazione::EsportaExcel(const QString& percorso) const {
  const DatiRete rete = ReteDelleEsportazioni();
  // What the analysis window shows when it shows this network; otherwise
  // the default sweeps, and the sheet says so if the window shows another.
  std::shared_ptr<const RisultatoAnalisi> analisi;
  if (analisi_ && StessoCalcolo(*reteAnalizzata_, rete)) analisi = analisi_;
  const bool predefinita = !analisi && analisi_;
  if (!analisi) analisi = std::make_shared<const RisultatoAnalisi>(Analizza(rete));
  std::optional<RisultatoPianoEsistente> piano;
  if (const auto verdi = PianoEsistenteSalvato(rete, calcolo_->Esito()))
    piano = ValutaPianoEsistente(rete, calcolo_->Esito(), *verdi);
  ScriviFileAtomico(QFile::encodeName(percorso).toStdString(),
                    CartellaExcel({.rete = rete,
                                   .esito = calcolo_->Esito(),
                                   .rilievi = calcolo_->Controllo(),
                                   .dettaglio = calcolo_->Dettaglio(),
                                   .analisi = *analisi,
                                   .piano = piano ? &*piano : nullptr,
                                   .analisiPredefinita = predefinita}));
}

}  // namespace strevola
