// The whole computation of one network, from file bytes to results bytes.
#include <benchmark/benchmark.h>

#include "file/filerete.h"
#include "metodo/comando.h"
#include "modello/datirete.h"
#include "resoconti/rapporto.h"
#include "reti_generate.h"

namespace {

std::string Calcola(const std::string& byte) {
  strevola::DatiRete rete;
  strevola::LeggiReteDaByte(rete, byte);
  return strevola::TestoRisultatiInByte(strevola::FasaStrevola(rete).testo);
}

void UnaRete(benchmark::State& s) {
  const std::string rete = ReteGenerate(1, 1).front();
  for (auto _ : s) benchmark::DoNotOptimize(Calcola(rete));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(UnaRete);

void Lotto(benchmark::State& s) {
  const std::vector<std::string> reti = ReteGenerate(static_cast<int>(s.range(0)), 2);
  for (auto _ : s)
    for (const std::string& r : reti) benchmark::DoNotOptimize(Calcola(r));
  s.SetItemsProcessed(s.iterations() * s.range(0));
}
BENCHMARK(Lotto)->Arg(1000)->Unit(benchmark::kMillisecond);

// One hcm2000 network whose four left turns are all permitted, every cycle
// from the search's lower bound to 150 s tried (criterion ritardo), each
// planned twice and its factors worked on the plan.
void UnaReteHcm2000RicercaFinoA150(benchmark::State& s) {
  strevola::DatiRete rete;
  strevola::ApriRete(rete, STREVOLA_FIXTURES "/hcm2000-sinistre-permesse.qrv");
  rete.criterioCiclo = strevola::CriterioCiclo::Ritardo;
  for (auto _ : s) benchmark::DoNotOptimize(strevola::FasaStrevola(rete));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(UnaReteHcm2000RicercaFinoA150)->Unit(benchmark::kMicrosecond);

// The same networks in the HCM 2000 method: lanes, permitted left turns,
// greens across phases, the cycle searched.
void LottoHcm2000(benchmark::State& s) {
  const std::vector<std::string> reti =
      ReteGenerate(static_cast<int>(s.range(0)), 2, strevola::MetodoCalcolo::Hcm2000);
  for (auto _ : s)
    for (const std::string& r : reti) benchmark::DoNotOptimize(Calcola(r));
  s.SetItemsProcessed(s.iterations() * s.range(0));
}
BENCHMARK(LottoHcm2000)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
