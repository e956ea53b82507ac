// The analysis window after an edit in the main window: the change
// signalled, the network analysed on the next turn of the event loop, the
// page in front painted. The goal is one frame, 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTemporaryFile>

#include "analisi/finestraanalisi.h"
#include "applicazione/applicazione.h"
#include "applicazione/dialoghi.h"
#include "applicazione/finestra.h"
#include "principale/finestraprincipale.h"
#include "principale/griglia.h"
#include "programma.h"
#include "reti_generate.h"

namespace {

void RidisegnoDopoUnaModifica(benchmark::State& s) {
  strevola::DialoghiQt dialoghi;
  strevola::Applicazione nucleo(dialoghi);
  strevola::Programma programma(nucleo);
  strevola::FinestraPrincipale& principale = programma.Principale();
  strevola::FinestraAnalisi& analisi = programma.Analisi();
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/strevola-XXXXXX.qrv"));
  const std::string byte = ReteGenerate(1, 1).front();
  if (!file.open() || file.write(byte.data(), static_cast<qint64>(byte.size())) < 0) {
    s.SkipWithError("temporary network file");
    return;
  }
  file.close();
  principale.ApriFile(file.fileName());
  auto* dati = principale.findChild<strevola::GrigliaTesti*>(QStringLiteral("Tabella_Dati"));
  analisi.findChild<QTabWidget*>(QStringLiteral("Schede_Analisi"))
      ->setCurrentIndex(static_cast<int>(s.range(0)));
  analisi.show();
  QApplication::processEvents();
  QTableWidgetItem* flusso = dati->item(1, strevola::ColFlusso);
  const QString testi[] = {QStringLiteral("180"), QStringLiteral("240")};
  int i = 0;
  for (auto _ : s) {
    flusso->setText(testi[i++ % 2]);
    QApplication::processEvents();  // the zero-delay recomputation
    analisi.repaint();
  }
}
// 0: the demand chart in front, 1: the cycle chart.
BENCHMARK(RidisegnoDopoUnaModifica)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication applicazione(argc, argv);
  strevola::ImpostaProcesso();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
