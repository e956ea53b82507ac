// The writers of the outputs that need Qt (the phase diagram as PNG, the PDF
// report, the SUMO simulation), as this build has them: the build compiles
// scrittoriqt.cpp with the Qt parts and scrittorisenzaqt.cpp without, so
// that no line of the runner depends on which.
#pragma once

#include "esecuzione.h"

namespace strevola::cli {

struct Scrittori {
  FaiDisegno disegno;
  FaiRelazione relazione;
  FaiSimulazione simulazione;
};

/// The writers this build has; one it lacks is empty, and its options are
/// usage errors. Qt's application object, made by the first writer that
/// needs it, lives as long as the writers returned.
Scrittori ScrittoriDellaVersione();

}  // namespace strevola::cli
