// Signal groups and the intergreen matrix as the network holds them: the
// four pedestrian crossings, the parameters of the intergreen formula with
// their defaults, the distances the user overrides; and the fixed table of
// which movements of a four-arm junction conflict. Standard headers only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strevola {

inline constexpr int NumPedoni = 4;
inline constexpr int NumFasiPedoni = 4;  // the phase table's rows

/// One arm's crosswalk as typed: a crossing length that is not a positive
/// number means the arm has none.
struct StrisciaPedonale {
  std::string lunghezza;  ///< m
  std::string flusso;     ///< ped/h

  bool operator==(const StrisciaPedonale&) const = default;
};

/// A distance of one pair of signal groups put in place of the computed one;
/// an empty or unreadable text keeps the computed distance.
struct Forzatura {
  std::string da;        ///< label of the group that ends ("2,3", "Pedoni ovest")
  std::string a;         ///< label of the group that starts
  std::string sgombero;  ///< clearing distance, m
  std::string ingresso;  ///< entering distance, m

  bool operator==(const Forzatura&) const = default;
};

/// The intergreen formula's parameters, in the order of their file line.
enum class ParametroInterverdi : int {
  TempoPassaggio,    ///< t_p, s
  SgomberoDiritto,   ///< v_s of a through movement, m/s
  SgomberoSvolta,    ///< v_s of a turning movement, m/s
  Ingresso,          ///< v_i of an entering vehicle, m/s
  LunghezzaVeicolo,  ///< l, m
  SgomberoPedonale,  ///< v_p of a pedestrian clearing the crossing, m/s
  Arretramento,      ///< stop line behind the junction's edge (the crosswalk's band), m
};
inline constexpr int NumParametriInterverdi = 7;

struct DescrizioneParametroInterverdi {
  ParametroInterverdi voce;
  std::string_view simbolo;  ///< as the worksheet and the guide write it
  std::string_view nome;     ///< Italian, as the matrix window labels it
  std::string_view unita;
  std::string_view predefinito;  ///< its text; the value a run uses when none is typed
};

/// Defaults of the German guideline RiLSA (FGSV), the usual source of Italian
/// practice; the set-back is the geometric model's own.
inline constexpr std::array<DescrizioneParametroInterverdi, NumParametriInterverdi>
    ParametriInterverdi = {{
        {ParametroInterverdi::TempoPassaggio, "tp", "Tempo di passaggio", "s", "3"},
        {ParametroInterverdi::SgomberoDiritto, "vs,d", "Velocità di sgombero, diritto", "m/s",
         "10"},
        {ParametroInterverdi::SgomberoSvolta, "vs,s", "Velocità di sgombero, svolta", "m/s", "7"},
        {ParametroInterverdi::Ingresso, "vi", "Velocità di ingresso", "m/s", "11.1"},
        {ParametroInterverdi::LunghezzaVeicolo, "l", "Lunghezza del veicolo", "m", "6"},
        {ParametroInterverdi::SgomberoPedonale, "vp", "Velocità di sgombero pedonale", "m/s",
         "1.2"},
        {ParametroInterverdi::Arretramento, "b", "Arretramento della linea di arresto", "m", "4"},
    }};

/// What the network says about signal groups and intergreens.
struct DatiInterverdi {
  /// The network uses the matrix: the data check looks at it (C18, C19) and
  /// the hcm2000 method times each change of phase by it.
  bool attiva = false;
  /// pedoni[a]: the crosswalk across arm a, in Approcci's order (ovest, est, nord, sud).
  std::array<StrisciaPedonale, NumPedoni> pedoni{};
  /// fasiPedoni[p][a]: any text marks crosswalk a in phase p, as a phase cell does.
  std::array<std::array<std::string, NumPedoni>, NumFasiPedoni> fasiPedoni{};
  /// parametri[i]: as typed; empty: the default.
  std::array<std::string, NumParametriInterverdi> parametri{};
  std::vector<Forzatura> forzature{};

  bool operator==(const DatiInterverdi&) const = default;
};

/// The parameters as numbers: a text that is not a positive number (zero
/// allowed for the passing time and the set-back) counts as the default.
using ValoriInterverdi = std::array<double, NumParametriInterverdi>;
ValoriInterverdi LeggiParametriInterverdi(const DatiInterverdi& d);

/// "Pedoni ovest", … for arm a in Approcci's order.
std::string NomePedoni(int arco);

/// The crossing length of arm a when it has a crosswalk.
std::optional<double> LunghezzaAttraversamento(const DatiInterverdi& d, int arco);

/// Movements: manoeuvres 1..12 as the data table numbers them, and the
/// crosswalks 13..16 in Approcci's order.
inline constexpr int PrimoPedone = 13;
inline constexpr int NumMovimenti = 16;

/// How two movements meet when both have green.
enum class Conflitto {
  Nessuno,     ///< they never meet
  Ammesso,     ///< they meet, one yielding: a permitted left, a turn across a crosswalk
  NonAmmesso,  ///< crossing or merging streams that must not run together
};

/// The fixed table of a four-arm junction with traffic on the right.
Conflitto ConflittoTra(int movimento1, int movimento2);

/// The arm (index into Approcci) a movement comes from, and the one a
/// vehicle manoeuvre leaves by (for a crosswalk, its own arm).
int ArcoDiOrigine(int movimento);
int ArcoDiDestinazione(int movimento);
/// 0 left turn, 1 through, 2 right turn; -1 for a crosswalk.
int TipoManovra(int movimento);

}  // namespace strevola
