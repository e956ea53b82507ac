// The analysis of one network: the three sweeps (21 + 21 + 49 points, 71
// runs of the command and 21 verifications) and the alternatives.
#include <benchmark/benchmark.h>

#include "file/filerete.h"
#include "reti_generate.h"
#include "strumenti/analisi.h"

namespace {

strevola::DatiRete Rete(unsigned seme) {
  strevola::DatiRete rete;
  strevola::LeggiReteDaByte(rete, ReteGenerate(1, seme).front());
  return rete;
}

void TreSerie(benchmark::State& s) {
  const strevola::DatiRete rete = Rete(1);
  for (auto _ : s) benchmark::DoNotOptimize(strevola::Analizza(rete));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(TreSerie)->Unit(benchmark::kMillisecond);

// The same sweeps of a network in the hcm2000 method: every point a search.
void TreSerieHcm2000(benchmark::State& s) {
  strevola::DatiRete rete = Rete(1);
  rete.metodo = strevola::MetodoCalcolo::Hcm2000;
  for (auto _ : s) benchmark::DoNotOptimize(strevola::Analizza(rete));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(TreSerieHcm2000)->Unit(benchmark::kMillisecond);

void TreSerieInCsv(benchmark::State& s) {
  const strevola::DatiRete rete = Rete(3);
  for (auto _ : s) benchmark::DoNotOptimize(strevola::AnalisiInCsv(strevola::Analizza(rete)));
}
BENCHMARK(TreSerieInCsv)->Unit(benchmark::kMillisecond);

void Alternative(benchmark::State& s) {
  const strevola::DatiRete rete = Rete(2);
  for (auto _ : s)
    benchmark::DoNotOptimize(strevola::ConfrontaAlternative(strevola::AlternativeDellaRete(rete)));
}
BENCHMARK(Alternative)->Unit(benchmark::kMillisecond);

}  // namespace
