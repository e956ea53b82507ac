#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "esecuzione.h"
#include "file/file.h"

#ifdef STREVOLA_CLI_DISEGNO
#include <QGuiApplication>

#include "canvasqt.h"
#include "cartellaexcel.h"
#include "diagrammafasi.h"
#include "relazioneperiodi.h"
#include "relazione.h"
#ifdef STREVOLA_CLI_SIMULAZIONE
#include <QDir>

#include "confronto.h"
#include "file/file.h"
#include "simulatore.h"
#endif

namespace {

// Qt needs an application object for fonts; it is made only when a diagram
// or a report is asked for, so plain runs and batches start as fast as the
// engine. It lives in main's scope: Qt must not be torn down by exit handlers.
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

class Disegnatore {
 public:
  explicit Disegnatore(ApplicazioneQt& qt) : qt_(qt) {}
  std::string operator()(const strevola::StatoFasatura& stato, const std::string& nome,
                         int larghezza, int altezza, const std::string& percorso) {
    qt_.Assicura();
    strevola::CanvasQt canvas;
    strevola::DisegnaFasi(stato, nome, larghezza, altezza, canvas);
    QString errore;
    const QByteArray png = strevola::CodificaPng(canvas.Immagine(), &errore);
    if (png.isEmpty())
      throw std::runtime_error(strevola::TestoDisegnoNonSalvato(percorso, errore.toStdString()));
    return {png.constData(), static_cast<size_t>(png.size())};
  }

 private:
  ApplicazioneQt& qt_;
};

strevola::FirmaRelazione FirmaDi(const strevola::cli::OpzioniRelazione& scelta) {
  strevola::FirmaRelazione firma;
  firma.sezioni = {.metodo = !scelta.senzaMetodo,
                   .controllo = !scelta.senzaControllo,
                   .dettaglio = !scelta.senzaDettaglio};
  return firma;
}

class Relatore {
 public:
  explicit Relatore(ApplicazioneQt& qt) : qt_(qt) {}
  std::string operator()(const strevola::DatiRete& rete, const strevola::EsitoComando& esito,
                         const strevola::cli::OpzioniRelazione& scelta) {
    qt_.Assicura();
    const QByteArray pdf = strevola::RelazionePdf(rete, esito, FirmaDi(scelta));
    return {pdf.constData(), static_cast<size_t>(pdf.size())};
  }

 private:
  ApplicazioneQt& qt_;
};

class RelatorePeriodi {
 public:
  explicit RelatorePeriodi(ApplicazioneQt& qt) : qt_(qt) {}
  std::string operator()(const strevola::DatiRete& rete,
                         const strevola::ConfrontoPeriodi& confronto,
                         const strevola::cli::OpzioniRelazione& scelta) {
    qt_.Assicura();
    const QByteArray pdf = strevola::RelazionePeriodiPdf(rete, confronto, FirmaDi(scelta));
    return {pdf.constData(), static_cast<size_t>(pdf.size())};
  }

 private:
  ApplicazioneQt& qt_;
};

// The workbook needs no Qt: no application object is made for it.
std::string Cartellista(const strevola::DatiRete& rete, const strevola::EsitoComando& esito,
                        const std::optional<std::vector<int32_t>>& verdi) {
  return strevola::CartellaExcel(strevola::Calcolo(rete, esito), verdi);
}

std::string CartellistaPeriodi(const strevola::DatiRete& rete,
                               const strevola::ConfrontoPeriodi& confronto) {
  return strevola::CartellaExcelPeriodi(rete, confronto);
}

#ifdef STREVOLA_CLI_SIMULAZIONE
class Simulatore {
 public:
  explicit Simulatore(ApplicazioneQt& qt) : qt_(qt) {}
  std::string operator()(const strevola::DatiRete& rete, const strevola::EsitoComando& esito,
                         const std::string& cartella, int semi) {
    namespace sim = strevola::simulazione;
    if (!sim::SumoPresente()) throw std::runtime_error(sim::MessaggioSumoMancante().toStdString());
    qt_.Assicura();
    const strevola::Calcolo calcolo(rete, esito);
    const QString dove = QString::fromStdString(cartella);
    const sim::Confronto c =
        sim::SimulaEAttendi(calcolo, dove, {.semi = semi, .cartellaTaratura = {}});
    const std::string csv = sim::ConfrontoCsv(c);
    const std::string percorso = QDir(dove).filePath(QStringLiteral("confronto.csv")).toStdString();
    strevola::ScriviFileAtomico(percorso, csv);
    return sim::RiassuntoConfronto(c);
  }

 private:
  ApplicazioneQt& qt_;
};
#endif

}  // namespace
#endif

// A standard descriptor left closed by the caller would be handed to the
// next file opened, and the results or the summary would land in it. It is
// taken by /dev/null opened for reading only: writes to it still fail, as
// they must, and are reported.
void OccupaDescrittoriChiusi() {
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) < 0) {
      const int nuovo = open("/dev/null", O_RDONLY);
      if (nuovo >= 0 && nuovo != fd) {
        dup2(nuovo, fd);
        close(nuovo);
      }
    }
}

int main(int argc, char** argv) {
  OccupaDescrittoriChiusi();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> argomenti(argv + 1, argv + argc);
  const bool terminale = isatty(STDERR_FILENO) == 1;
#ifdef STREVOLA_CLI_DISEGNO
  ApplicazioneQt qt;
  Disegnatore disegnatore(qt);
  Relatore relatore(qt);
  RelatorePeriodi relatorePeriodi(qt);
#ifdef STREVOLA_CLI_SIMULAZIONE
  Simulatore simulatore(qt);
  return strevola::cli::Esegui(argomenti, std::cout, std::cerr, std::ref(disegnatore), terminale,
                               std::ref(relatore), std::ref(simulatore), Cartellista,
                               std::ref(relatorePeriodi), CartellistaPeriodi);
#else
  return strevola::cli::Esegui(argomenti, std::cout, std::cerr, std::ref(disegnatore), terminale,
                               std::ref(relatore), {}, Cartellista, std::ref(relatorePeriodi),
                               CartellistaPeriodi);
#endif
#else
  return strevola::cli::Esegui(argomenti, std::cout, std::cerr, {}, terminale);
#endif
}
