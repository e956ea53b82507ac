#include <QDir>
#include <QGuiApplication>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "canvasqt.h"
#include "confronto.h"
#include "diagrammafasi.h"
#include "file/file.h"
#include "relazione.h"
#include "scrittori.h"
#include "simulatore.h"

namespace strevola::cli {
namespace {

// Qt needs an application object for fonts; it is made only when a diagram
// or a report is asked for, so plain runs and batches start as fast as the
// engine. It lives with the writers, in main's scope: Qt must not be torn
// down by exit handlers.
class ApplicazioneQt {
 public:
  void Assicura() {
    if (app_) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries only the program's own messages.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
      if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::cerr << testo.toStdString() << '\n';
    });
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char nome_[13] = "strevola-cli";
  char* argv_[2] = {nome_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace

Scrittori ScrittoriDellaVersione() {
  auto qt = std::make_shared<ApplicazioneQt>();
  Scrittori s;
  s.disegno = [qt](const Calcolo& calcolo, int larghezza, int altezza,
                   const std::string& percorso) -> std::string {
    qt->Assicura();
    CanvasQt canvas;
    DisegnaFasi(calcolo.Esito().stato, calcolo.Rete().nomeRete, larghezza, altezza, canvas);
    QString errore;
    const QByteArray png = CodificaPng(canvas.Immagine(), &errore);
    if (png.isEmpty())
      throw std::runtime_error(TestoDisegnoNonSalvato(percorso, errore.toStdString()));
    return {png.constData(), static_cast<size_t>(png.size())};
  };
  s.relazione = [qt](const Calcolo& calcolo, const DatiRelazione& dati,
                     const OpzioniRelazione& scelta) -> std::string {
    qt->Assicura();
    FirmaRelazione firma;
    firma.sezioni = {.metodo = !scelta.senzaMetodo,
                     .controllo = !scelta.senzaControllo,
                     .dettaglio = !scelta.senzaDettaglio};
    // The report names the options' texts; the run is the one computation.
    DatiRete rete = calcolo.Rete();
    rete.relazione = dati;
    const QByteArray pdf =
        RelazionePdf({rete, calcolo.Esito(), calcolo.Controllo(), calcolo.Dettaglio(), firma});
    return {pdf.constData(), static_cast<size_t>(pdf.size())};
  };
  s.simulazione = [qt](const Calcolo& calcolo, const std::string& cartella,
                       int semi) -> std::string {
    namespace sim = simulazione;
    if (!sim::SumoPresente()) throw std::runtime_error(sim::MessaggioSumoMancante().toStdString());
    qt->Assicura();
    const QString dove = QString::fromStdString(cartella);
    const sim::Confronto c =
        sim::SimulaEAttendi(calcolo, dove, {.semi = semi, .cartellaTaratura = {}});
    const std::string csv = sim::ConfrontoCsv(c);
    const std::string percorso = QDir(dove).filePath(QStringLiteral("confronto.csv")).toStdString();
    ScriviFileAtomico(percorso, csv);
    return sim::RiassuntoConfronto(c);
  };
  return s;
}

}  // namespace strevola::cli
