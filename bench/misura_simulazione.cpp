// How the window "Simulazione" feels while SUMO runs beside it: the event
// loop's longest wait (a 10 ms timer's late ticks) and how soon a paint
// asked of the progress bar reaches the screen, over a whole run. Usage:
//   misura_simulazione RETE.qrv [SEMI]
// The calibration comes from the user's cache (XDG_CACHE_HOME), so a fresh
// cache also measures the window while the calibration runs. Prints
// "durata S", "ciclo_max MS", "ciclo_p99 MS", "dipinto_mediana MS",
// "dipinto_max MS" and "dipinti N".
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "applicazione/applicazione.h"
#include "applicazione/dialoghi.h"
#include "file/filerete.h"
#include "simulatore.h"
#include "simulazione/finestrasimulazione.h"

namespace {

// Notes when the progress bar finishes a paint asked of it.
class Dipinti : public QObject {
 public:
  Dipinti(QWidget* barra, const QElapsedTimer& orologio) : barra_(barra), orologio_(orologio) {}

  void Chiedi() {
    if (chiesto_ >= 0) return;  // the last request is not painted yet
    chiesto_ = orologio_.nsecsElapsed();
    barra_->update();
  }
  std::vector<double> attese;  // ms from update() to the end of the paint
  int dipinti = 0;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (oggetto != barra_ || evento->type() != QEvent::Paint) return false;
    oggetto->event(evento);
    ++dipinti;
    if (chiesto_ >= 0) {
      attese.push_back(static_cast<double>(orologio_.nsecsElapsed() - chiesto_) / 1e6);
      chiesto_ = -1;
    }
    return true;
  }

 private:
  QWidget* barra_;
  const QElapsedTimer& orologio_;
  qint64 chiesto_ = -1;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication applicazione(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "Uso: %s RETE.qrv [SEMI]\n", argv[0]);
    return 2;
  }
  if (!strevola::simulazione::SumoPresente()) {
    std::fprintf(stderr, "%s\n", qPrintable(strevola::simulazione::MessaggioSumoMancante()));
    return 1;
  }
  strevola::DatiRete rete;
  strevola::ApriRete(rete, argv[1]);
  strevola::DialoghiQt dialoghi;
  strevola::Applicazione nucleo(dialoghi);
  nucleo.Documento().Apri(rete, {});
  strevola::FinestraSimulazione finestra(nucleo);
  finestra.show();
  QElapsedTimer attesa;
  attesa.start();
  while (!(finestra.windowHandle() && finestra.windowHandle()->isExposed()) &&
         attesa.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  if (argc > 2) {
    auto* semi = finestra.findChild<QWidget*>(QStringLiteral("semi_simulazione"));
    semi->setProperty("value", std::atoi(argv[2]));
  }

  QElapsedTimer orologio;
  orologio.start();
  auto* barra = finestra.findChild<QProgressBar*>(QStringLiteral("avanzamento_simulazione"));
  Dipinti dipinti(barra, orologio);
  applicazione.installEventFilter(&dipinti);

  std::vector<double> cicli;
  qint64 ultimo = 0;
  QTimer battito;
  battito.setTimerType(Qt::PreciseTimer);
  QObject::connect(&battito, &QTimer::timeout, [&] {
    const qint64 ora = orologio.nsecsElapsed();
    cicli.push_back(static_cast<double>(ora - ultimo) / 1e6);
    ultimo = ora;
  });
  QTimer richieste;
  QObject::connect(&richieste, &QTimer::timeout, [&] { dipinti.Chiedi(); });

  bool finita = false;
  QObject::connect(&finestra.Simulatore(), &strevola::simulazione::Simulatore::conclusa,
                   [&] { finita = true; });
  QObject::connect(&finestra.Simulatore(), &strevola::simulazione::Simulatore::fallita,
                   [&](const QString& errore) {
                     std::fprintf(stderr, "%s\n", qPrintable(errore));
                     QApplication::exit(1);
                   });
  QObject::connect(&finestra.Simulatore(), &strevola::simulazione::Simulatore::conclusa,
                   [&] { QApplication::quit(); });
  QTimer::singleShot(0, [&] {
    ultimo = orologio.nsecsElapsed();
    battito.start(10);
    richieste.start(100);
    finestra.Simula();
  });
  const int esito = QApplication::exec();
  if (esito != 0 || !finita) return 1;
  // The timer's ticks beyond its 10 ms: how long an input event could wait.
  std::printf("durata %.1f\n", static_cast<double>(orologio.nsecsElapsed()) / 1e9);
  std::printf("ciclo_max %.1f\n", Percentile(cicli, 1.0));
  std::printf("ciclo_p99 %.1f\n", Percentile(cicli, 0.99));
  std::printf("dipinto_mediana %.1f\n", Percentile(dipinti.attese, 0.5));
  std::printf("dipinto_max %.1f\n", Percentile(dipinti.attese, 1.0));
  std::printf("dipinti %d\n", dipinti.dipinti);
  return 0;
}
