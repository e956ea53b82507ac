#include "strumenti/assistenti.h"

#include <algorithm>
#include <cmath>

#include "modello/numeri.h"

namespace strevola {
namespace {

// Far below any meaningful fraction of a second, far above the error of the
// few operations behind a time.
constexpr double Tolleranza = 1e-9;
// A day: no signal time comes near it, and a whole number of seconds fits.
constexpr double TempoMassimo = 86400;

void Controlla(bool buono, const std::string& chi, const std::string& problema) {
  if (!buono) throw ErroreAssistente(chi + ": " + problema);
}

bool Finiti(std::initializer_list<double> valori) {
  return std::all_of(valori.begin(), valori.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

int SecondiPerEccesso(double secondi) {
  if (!(secondi <= TempoMassimo))
    throw ErroreAssistente("Il tempo calcolato (" + Formatta(secondi, 2) +
                           " s) è fuori misura: controlla i dati.");
  return static_cast<int>(std::ceil(secondi - Tolleranza));
}

TempiSgombero CalcolaSgombero(const ApproccioSgombero& a) {
  const std::string chi = "Approccio " + a.nome;
  Controlla(Finiti({a.velocita, a.pendenza, a.distanza, a.lunghezzaVeicolo}), chi,
            "ogni dato deve essere un numero.");
  Controlla(a.velocita > 0, chi, "la velocità deve essere maggiore di zero.");
  Controlla(a.distanza >= 0, chi, "la distanza da sgomberare non può essere negativa.");
  Controlla(a.lunghezzaVeicolo >= 0, chi, "la lunghezza del veicolo non può essere negativa.");
  const double frenata = 2 * DecelerazioneComoda + 2 * Gravita * (a.pendenza / 100);
  Controlla(frenata > 0, chi,
            "la discesa è troppo ripida: sotto " +
                Formatta(-100 * DecelerazioneComoda / Gravita, 2) + " % un veicolo non si ferma.");
  const double v = a.velocita / 3.6;
  return {.giallo = TempoPercezione + v / frenata,
          .tuttoRosso = (a.distanza + a.lunghezzaVeicolo) / v};
}

SuggerimentoSgombero SuggerisciSgombero(const std::vector<ApproccioSgombero>& approcci) {
  if (approcci.empty()) throw ErroreAssistente("Manca almeno un approccio con i suoi dati.");
  SuggerimentoSgombero s;
  double giallo = 0, tuttoRosso = 0;
  for (const ApproccioSgombero& a : approcci) {
    s.approcci.push_back(CalcolaSgombero(a));
    giallo = std::max(giallo, s.approcci.back().giallo);
    tuttoRosso = std::max(tuttoRosso, s.approcci.back().tuttoRosso);
  }
  s.giallo = std::max(GialloMinimo, SecondiPerEccesso(giallo));
  s.tuttoRosso = SecondiPerEccesso(tuttoRosso);
  return s;
}

double VerdePedonale(const Attraversamento& a) {
  const std::string chi = "Attraversamento " + a.nome;
  Controlla(Finiti({a.lunghezza, a.velocita, a.avvio}), chi, "ogni dato deve essere un numero.");
  Controlla(a.velocita > 0, chi, "la velocità dei pedoni deve essere maggiore di zero.");
  Controlla(a.lunghezza >= 0, chi, "la lunghezza non può essere negativa.");
  Controlla(a.avvio >= 0, chi, "il tempo di avvio non può essere negativo.");
  return a.avvio + a.lunghezza / a.velocita;
}

SuggerimentoVerdePedonale SuggerisciVerdePedonale(
    const std::vector<Attraversamento>& attraversamenti) {
  if (attraversamenti.empty())
    throw ErroreAssistente("Manca almeno un attraversamento con i suoi dati.");
  SuggerimentoVerdePedonale s;
  double massimo = 0;
  for (const Attraversamento& a : attraversamenti) {
    s.attraversamenti.push_back(VerdePedonale(a));
    massimo = std::max(massimo, s.attraversamenti.back());
  }
  s.verdeMinimo = SecondiPerEccesso(massimo);
  return s;
}

}  // namespace strevola
