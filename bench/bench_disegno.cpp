// The phase diagram of the results window drawn at its initial size and
// encoded as PNG, as "Fasa Strevola" and "Salva il disegno delle fasi" do;
// the goal for drawing and encoding together is 2 ms.
#include <benchmark/benchmark.h>

#include "canvasqt.h"
#include "diagrammafasi.h"

namespace {

strevola::StatoFasatura QuattroFasi() {
  strevola::StatoFasatura s;
  const char* nomi[] = {"2,3,5,6", "1,4", "8,9,11,12", "7,10"};
  const int verdi[] = {32, 9, 27, 8};
  for (int p = 0; p < 4; ++p) {
    strevola::Fase& f = s.fasi.emplace_back();
    f.nomi = nomi[p];
    f.verde = verdi[p];
    f.giallo = 4;
    f.rosso = 3;
    f.durata = strevola::DurataFase(f.verde, f.giallo, f.rosso);
  }
  s.cicloReale = 104;
  return s;
}

void Disegno(benchmark::State& st) {
  const strevola::StatoFasatura s = QuattroFasi();
  for (auto _ : st) {
    strevola::CanvasQt canvas;
    strevola::DisegnaFasi(s, "Piazza Libertà", 720, 157, canvas);
    benchmark::DoNotOptimize(canvas.Immagine().constBits());
  }
}
BENCHMARK(Disegno)->Unit(benchmark::kMillisecond);

void DisegnoEPng(benchmark::State& st) {
  const strevola::StatoFasatura s = QuattroFasi();
  for (auto _ : st) {
    strevola::CanvasQt canvas;
    strevola::DisegnaFasi(s, "Piazza Libertà", 720, 157, canvas);
    const QByteArray png = strevola::CodificaPng(canvas.Immagine());
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(DisegnoEPng)->Unit(benchmark::kMillisecond);

void Png(benchmark::State& st) {
  const strevola::StatoFasatura s = QuattroFasi();
  strevola::CanvasQt canvas;
  strevola::DisegnaFasi(s, "Piazza Libertà", 720, 157, canvas);
  for (auto _ : st) {
    const QByteArray png = strevola::CodificaPng(canvas.Immagine());
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(Png)->Unit(benchmark::kMillisecond);

}  // namespace
