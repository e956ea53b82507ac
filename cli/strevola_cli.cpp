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

#include "cartellaexcel.h"
#include "esecuzione.h"
#include "scrittori.h"

namespace {

// The workbook needs no Qt: no application object is made for it.
std::string Cartellista(const strevola::Calcolo& calcolo, const strevola::RisultatoAnalisi& analisi,
                        const std::optional<std::vector<int32_t>>& verdi) {
  return strevola::CartellaExcel(calcolo, analisi, verdi);
}

}  // namespace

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
  const strevola::cli::Scrittori scrittori = strevola::cli::ScrittoriDellaVersione();
  return strevola::cli::Esegui(argomenti, std::cout, std::cerr, scrittori.disegno, terminale,
                               scrittori.relazione, scrittori.simulazione, Cartellista);
}
