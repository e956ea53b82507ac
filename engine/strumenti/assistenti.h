// Timing inputs worked out from the site instead of typed in: yellow and
// all-red from each approach's speed, grade and the distance to clear, and
// the pedestrian minimum green from the crossings. Each suggestion fills a
// parameter the way a typed value would; the method does not change.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace strevola {

/// An input an assistant cannot use. what() is the Italian message for the
/// user, naming the approach or crossing ("Approccio ovest: la velocità deve
/// essere maggiore di zero.").
class ErroreAssistente : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr double TempoPercezione = 1.0;              ///< t, s
inline constexpr double DecelerazioneComoda = 3.0;          ///< a, m/s²
inline constexpr double Gravita = 9.81;                     ///< g, m/s²
inline constexpr double LunghezzaVeicoloPredefinita = 6.0;  ///< L, m
inline constexpr int GialloMinimo = 3;                      ///< s, the least yellow suggested
inline constexpr double VelocitaPedonalePredefinita = 1.0;  ///< m/s
inline constexpr double AvvioPedonalePredefinito = 4.0;     ///< s

/// One approach, as the engineer measures it.
struct ApproccioSgombero {
  std::string nome;     ///< how messages name it ("ovest")
  double velocita = 0;  ///< approach speed, km/h
  double pendenza = 0;  ///< grade in percent, uphill positive
  double distanza = 0;  ///< W: distance to clear the intersection, m
  double lunghezzaVeicolo = LunghezzaVeicoloPredefinita;  ///< L, m
};

/// Yellow and all-red of one approach, in seconds, not rounded.
struct TempiSgombero {
  double giallo = 0;      ///< Y = t + v / (2a + 2gG), v in m/s, G as a fraction
  double tuttoRosso = 0;  ///< AR = (W + L) / v
};

/// The two times of one approach. Throws ErroreAssistente for a speed that
/// is not above zero, a downgrade so steep that 2a + 2gG is not above zero,
/// a negative distance or vehicle length, or a value that is not finite.
TempiSgombero CalcolaSgombero(const ApproccioSgombero& approccio);

/// The times of every approach and the values offered for "Giallo" and "TR".
struct SuggerimentoSgombero {
  std::vector<TempiSgombero> approcci;  ///< in the order given
  int giallo = 0;      ///< the largest yellow rounded up to whole seconds, at least GialloMinimo
  int tuttoRosso = 0;  ///< the largest all-red rounded up to whole seconds
};

/// CalcolaSgombero over `approcci`; throws its error for the first bad
/// approach, or ErroreAssistente when the list is empty or a time is beyond
/// SecondiPerEccesso.
SuggerimentoSgombero SuggerisciSgombero(const std::vector<ApproccioSgombero>& approcci);

/// One pedestrian crossing.
struct Attraversamento {
  std::string nome;                               ///< how messages name it ("nord")
  double lunghezza = 0;                           ///< m
  double velocita = VelocitaPedonalePredefinita;  ///< walking speed, m/s
  double avvio = AvvioPedonalePredefinito;        ///< start-up time, s
};

/// Gp = start-up + length / speed, in seconds, not rounded. Throws
/// ErroreAssistente for a speed that is not above zero, a negative length or
/// start-up time, or a value that is not finite.
double VerdePedonale(const Attraversamento& attraversamento);

/// The green of every crossing and the value offered for "V Min".
struct SuggerimentoVerdePedonale {
  std::vector<double> attraversamenti;  ///< Gp of each, in the order given
  int verdeMinimo = 0;                  ///< the largest Gp rounded up to whole seconds
};

/// VerdePedonale over `attraversamenti`; throws its error for the first bad
/// crossing, or ErroreAssistente when the list is empty or the green is
/// beyond SecondiPerEccesso.
SuggerimentoVerdePedonale SuggerisciVerdePedonale(
    const std::vector<Attraversamento>& attraversamenti);

/// Whole seconds at or above `secondi`. A value a hair above a whole number
/// only through the arithmetic (4 + 10.8 / 1.2 = 13.000000000000002) counts
/// as that number. Throws ErroreAssistente for a time beyond a day, which
/// only mistyped data give.
int SecondiPerEccesso(double secondi);

}  // namespace strevola
