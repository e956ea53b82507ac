#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "esecuzione.h"

#ifdef STREVOLA_CLI_DISEGNO
#include <QGuiApplication>

#include "canvasqt.h"
#include "diagrammafasi.h"

namespace {

// Qt needs an application object for fonts; it is made only when a diagram
// is asked for, so plain runs and batches start as fast as the engine.
void ScriviDisegnoPng(const strevola::StatoFasatura& stato, const std::string& nome, int larghezza,
                      int altezza, const std::string& percorso) {
  static std::unique_ptr<QGuiApplication> app;
  if (!app) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nomeProgramma[] = "strevola-cli";
    static char* argv[] = {nomeProgramma, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  strevola::CanvasQt canvas;
  strevola::DisegnaFasi(stato, nome, larghezza, altezza, canvas);
  QString errore;
  if (!strevola::SalvaPng(canvas.Immagine(), QString::fromStdString(percorso), &errore))
    throw std::runtime_error("Impossibile salvare il disegno \"" + percorso + "\". " + errore.toStdString());
}

}  // namespace
#endif

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> argomenti(argv + 1, argv + argc);
#ifdef STREVOLA_CLI_DISEGNO
  return strevola::cli::Esegui(argomenti, std::cout, std::cerr, ScriviDisegnoPng);
#else
  return strevola::cli::Esegui(argomenti, std::cout, std::cerr);
#endif
}
