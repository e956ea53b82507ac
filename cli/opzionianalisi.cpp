#include "opzionianalisi.h"

#include <stdexcept>

#include "modello/numeri.h"
#include "modello/testo.h"
#include "strumenti/analisi.h"

namespace strevola::cli {

bool LeggiVerdi(const std::string& testo, std::vector<int32_t>& verdi) {
  verdi.clear();
  size_t inizio = 0;
  while (true) {
    const size_t fine = testo.find(',', inizio);
    const std::string parte = testo.substr(inizio, fine - inizio);
    // Digits only: no blanks, signs or decimals in a green typed on the command line.
    if (parte.empty() || parte.size() > 6 ||
        parte.find_first_not_of("0123456789") != std::string::npos)
      return false;
    verdi.push_back(static_cast<int32_t>(std::stoi(parte)));
    if (fine == std::string::npos) return true;
    inizio = fine + 1;
  }
}

TestoRisultati EseguiAnalisi(const RichiestaAnalisi& richiesta, const Calcolo& calcolo,
                             const RisultatoAnalisi* analisi, Scritture& scritture) {
  const DatiRete& rete = calcolo.Rete();
  const EsitoComando& comando = calcolo.Esito();
  std::optional<RisultatoPianoEsistente> piano;
  if (richiesta.verdi && comando.Completo())
    piano = ValutaPianoEsistente(rete, comando, *richiesta.verdi);
  if (!richiesta.csv.empty() && analisi) {
    std::string csv = AnalisiInCsv(*analisi, piano ? &*piano : nullptr);
    scritture.Aggiungi(richiesta.csv, richiesta.italiano ? CsvItaliano(csv) : std::move(csv));
  }
  if (!piano) return {};
  if (!piano->Completo()) throw std::runtime_error(piano->errore);
  return SezionePianoEsistente(rete, *piano);
}

}  // namespace strevola::cli
