#include "programma.h"

#include <QKeySequence>
#include <QShortcut>

#include "analisi/finestraanalisi.h"
#include "applicazione/applicazione.h"
#include "applicazione/finestra.h"
#include "guida/finestrainformazioni.h"
#include "principale/finestraesempifasi.h"
#include "principale/finestraprincipale.h"
#include "risultati/finestrarisultati.h"
#include "simulazione/finestrasimulazione.h"

namespace strevola {

Programma::Programma(Applicazione& applicazione)
    : applicazione_(applicazione), principale_(std::make_unique<FinestraPrincipale>(applicazione)) {
  FinestraPrincipale& p = *principale_;
  Posiziona(p, "principale");
  EsportaAncheDa(p);
  connect(&p, &FinestraPrincipale::EsempiRichiesti, this, [this] { PortaAvanti(Esempi()); });
  connect(&p, &FinestraPrincipale::AnalisiRichiesta, this, &Programma::MostraAnalisi);
  connect(&p, &FinestraPrincipale::SimulazioneRichiesta, this, &Programma::MostraSimulazione);
  connect(&p, &FinestraPrincipale::InformazioniRichieste, this, [this] { Informazioni().exec(); });
  // The results window is made by the first run that has something to show.
  connect(&applicazione_, &Applicazione::CalcoloCambiato, this, [this] { Risultati(); });
}

Programma::~Programma() {
  principale_.reset();
  simulazione_ = nullptr;
}

void Programma::Posiziona(QWidget& finestra, const char* chiave) {
  const impostazioni::PosizioneFinestra posizione{&finestra, QString::fromLatin1(chiave)};
  impostazioni::RipristinaPosizioni({posizione});
  posizioni_.append(posizione);
}

void Programma::RicordaPosizioni() const { impostazioni::RicordaPosizioni(posizioni_); }

FinestraRisultati& Programma::Risultati() {
  if (risultati_) return *risultati_;
  risultati_ = std::make_unique<FinestraRisultati>(applicazione_);
  FinestraRisultati& r = *risultati_;
  Posiziona(r, "risultati");
  connect(&r, &FinestraRisultati::LuogoScelto, principale_.get(),
          [this](const Luogo& luogo) { principale_->SelezionaAccanto(luogo, *risultati_); });
  connect(&r, &FinestraRisultati::AnalisiRichiesta, this, &Programma::MostraAnalisi);
  connect(&r, &FinestraRisultati::SimulazioneRichiesta, this, &Programma::MostraSimulazione);
  return r;
}

FinestraEsempiFasi& Programma::Esempi() {
  if (esempi_) return *esempi_;
  esempi_ = std::make_unique<FinestraEsempiFasi>();
  Posiziona(*esempi_, "esempi");
  connect(esempi_.get(), &FinestraEsempiFasi::EsempioScelto, principale_.get(),
          &FinestraPrincipale::CaricaEsempio);
  EsportaAncheDa(*esempi_);
  return *esempi_;
}

FinestraInformazioni& Programma::Informazioni() {
  if (!informazioni_) informazioni_ = std::make_unique<FinestraInformazioni>();
  return *informazioni_;
}

FinestraAnalisi& Programma::Analisi() {
  if (analisi_) return *analisi_;
  analisi_ = std::make_unique<FinestraAnalisi>(applicazione_.Scatole());
  analisi_->Segui(applicazione_);
  connect(analisi_.get(), &FinestraAnalisi::PianoScelto, principale_.get(),
          &FinestraPrincipale::UsaMarcheFasi);
  EsportaAncheDa(*analisi_);
  return *analisi_;
}

FinestraSimulazione& Programma::Simulazione() {
  // A child of the main window: it closes with it.
  if (!simulazione_) simulazione_ = new FinestraSimulazione(applicazione_, principale_.get());
  return *simulazione_;
}

void Programma::MostraAnalisi() {
  principale_->ConfermaModifiche();
  PortaAvanti(Analisi());
}

void Programma::MostraSimulazione() {
  principale_->ConfermaModifiche();
  FinestraSimulazione& s = Simulazione();
  s.Aggiorna();
  PortaAvanti(s);
}

void Programma::EsportaAncheDa(QWidget& finestra) {
  // One key per window, not one for the whole program: that would clash
  // with the results window's own Ctrl+E and neither would fire there.
  auto* tasto = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), &finestra);
  connect(tasto, &QShortcut::activated, this, &Programma::EsportaRelazione);
}

void Programma::EsportaRelazione() {
  principale_->ConfermaModifiche();
  FinestraRisultati& r = Risultati();
  if (!r.HaRisultati() || r.NonAggiornati()) principale_->FasaStrevola();
  r.EsportaRelazione();
}

}  // namespace strevola
