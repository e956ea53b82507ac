// The PDF report of the example network, as "Esporta relazione PDF…" and
// strevola-cli --relazione make it: the run, the data check, the worksheet,
// the layout and Qt's PDF writer, in memory.
#include <benchmark/benchmark.h>

#include "file/filerete.h"
#include "metodo/comando.h"
#include "relazione.h"

namespace {

void RelazioneEsempio(benchmark::State& st) {
  strevola::DatiRete rete;
  strevola::ApriRete(rete, STREVOLA_ESEMPIO);
  for (auto _ : st) {
    const strevola::EsitoComando esito = strevola::FasaStrevola(rete);
    const QByteArray pdf = strevola::RelazionePdf(rete, esito);
    benchmark::DoNotOptimize(pdf.data());
  }
}
BENCHMARK(RelazioneEsempio)->Unit(benchmark::kMillisecond);

}  // namespace
