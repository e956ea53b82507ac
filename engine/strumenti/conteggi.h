// Flows from 15-minute turning-movement counts: the count file as a
// spreadsheet exports it, its peak hour and peak-hour factor, and the data
// cells they fill. Nothing here touches a network until ScriviConteggi.
//
//   CSV bytes ──LeggiConteggi──▶ Conteggi ──TrovaOraDiPunta──▶ OraDiPunta
//                                    └────────ValoriDaConteggi──▶ cells to write
//
// ImportaConteggi does the three steps at once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modello/datirete.h"

namespace strevola {

/// A count file that cannot be used. what() is the Italian message for the
/// user, naming the file row ("Riga 5 (07:45): manca il conteggio della
/// manovra 3."); nothing has been written anywhere.
class ErroreConteggi : public std::runtime_error {
 public:
  ErroreConteggi(int riga, const std::string& messaggio)
      : std::runtime_error(messaggio), riga(riga) {}
  int riga;  ///< file row from 1 (the header is row 1), 0 for the file as a whole
};

/// The length of one count interval.
inline constexpr int SecondiIntervallo = 15 * 60;

/// One 15-minute interval: one row of the file.
struct IntervalloConteggi {
  int riga = 0;                              ///< file row, from 1
  std::string inizio;                        ///< start time as written ("07:45")
  int secondi = 0;                           ///< start time in seconds after midnight
  std::array<double, NumManovre> veicoli{};  ///< vehicles counted, manoeuvre 1 first
  std::array<double, NumManovre> pesanti{};  ///< of which heavy; zeros without those columns
  double totale = 0;  ///< the vehicles of all twelve manoeuvres, summed from manoeuvre 1
};

/// A count file, rows in file order.
struct Conteggi {
  std::vector<IntervalloConteggi> intervalli;
  bool conPesanti = false;  ///< the file has the columns pes_1 … pes_12
  /// Italian sentences about what was read but looks wrong: counts that are
  /// not whole numbers, taken as they are.
  std::vector<std::string> avvisi;
};

/// Reads a CSV of 15-minute counts. The separator is ";" or "," (whichever
/// the header uses more), a number may use "." or "," as its decimal mark
/// (a field holding "," is quoted when "," also separates), and the text may
/// be UTF-8 or Windows-1252. A first row "sep=;" or "sep=," (as a spreadsheet
/// writes it) names the separator. The first other non-blank row is the header: the start
/// time under any title, then the columns "1" … "12" in any order, and either
/// all of "pes_1" … "pes_12" or none. Each later row is one interval: a start
/// time "HH:MM", "HH:MM:SS" or "HH.MM", then a count, zero or more, in every
/// column; rows with nothing in them are skipped. Start times must increase
/// by at least 15 minutes from row to row; a larger step is a break in the
/// counting. Throws ErroreConteggi for a missing or unknown column, a missing,
/// negative or non-numeric count, a count with a thousands mark ("1.234",
/// named with the reading it likely means), more heavy vehicles than
/// vehicles, a bad or out-of-order time, a header split by a quoted line
/// break, or fewer than four intervals. A count that is not whole is taken
/// with a sentence in `avvisi`. Memory stays within a small multiple of the
/// file's size whatever it holds: a line's fields are looked at one by one.
Conteggi LeggiConteggi(std::string_view byte);

/// The busiest hour of a count file.
struct OraDiPunta {
  size_t primo = 0;                         ///< index in Conteggi::intervalli of its first interval
  std::array<double, NumManovre> volume{};  ///< V, vehicles per manoeuvre in the hour
  std::array<double, NumManovre> pesanti{};  ///< heavy vehicles per manoeuvre in the hour
  double volumeTotale = 0;                   ///< the twelve V summed from manoeuvre 1
  double quartoMassimo = 0;                  ///< the largest interval total within the hour
  double phf = 0;  ///< peak-hour factor: volumeTotale / (4 × quartoMassimo)
};

/// The busiest hour, as TrovaOraDiPunta finds it, among those that start at
/// `da` or later and end by `a` (seconds after midnight); none when there is
/// no such hour. Its phf stays 0 when it counted no vehicle.
std::optional<OraDiPunta> OraPiuCaricaTra(const Conteggi& conteggi, int da, int a);

/// The four intervals back to back (each starting 15 minutes after the one
/// before) with the largest total, the earliest of equal ones. Throws
/// ErroreConteggi when there are no four such intervals or the hour counted
/// no vehicle (its factor would be 0 / 0).
OraDiPunta TrovaOraDiPunta(const Conteggi& conteggi);

/// What "Flusso" receives.
enum class FlussoDaConteggi {
  Punta,   ///< V / PHF, the flow rate of the peak 15 minutes (the default)
  Orario,  ///< V, the hour's volume
};

/// The texts to write into the data table, manoeuvre 1 first.
struct CelleDaConteggi {
  std::array<std::string, NumManovre> flusso;  ///< whole vehicles, rounded half to even
  /// The heavy share of V in percent with one decimal ("0.0" when V is 0);
  /// empty texts when the file has no heavy columns.
  std::array<std::string, NumManovre> veicoliPesanti;
  /// The shared lane groups ("10,11,12") whose rows all got the group's
  /// share, by PesantiPerGruppo.
  std::vector<std::string> gruppiPesanti;
};

/// The cells for `punta` of a file with or without heavy columns.
CelleDaConteggi ValoriDaConteggi(const OraDiPunta& punta, bool conPesanti, FlussoDaConteggi flusso);

/// A run reads the heavy share of a shared lane group from its lead row
/// only: every row of each lane group of `rete`'s lane configurations with
/// more than one manoeuvre gets the group's share, 100 × ΣHV / ΣV over its
/// manoeuvres (the shares weighted by V), written as ValoriDaConteggi writes
/// one, and the group is listed in `gruppiPesanti`. Nothing changes for a
/// file without heavy columns.
void PesantiPerGruppo(CelleDaConteggi& celle, const OraDiPunta& punta, bool conPesanti,
                      const DatiRete& rete);

/// Writes "Flusso", and "Veic. Pes." when there are heavy columns, of all
/// twelve manoeuvres; no other cell changes.
void ScriviConteggi(DatiRete& rete, const CelleDaConteggi& celle);

/// LeggiFile's `perCosa` for a count file, which is a few KB.
inline constexpr std::string_view FileDiConteggi = "un file di conteggi (di solito pochi KB)";

/// A count file read, its peak hour and the cells they give.
struct ImportazioneConteggi {
  Conteggi conteggi;
  OraDiPunta punta;
  CelleDaConteggi celle;
};

/// LeggiConteggi, TrovaOraDiPunta and ValoriDaConteggi in turn, then
/// PesantiPerGruppo for `rete` (the network the cells will go to) when one is
/// given; throws their ErroreConteggi.
ImportazioneConteggi ImportaConteggi(std::string_view byte,
                                     FlussoDaConteggi flusso = FlussoDaConteggi::Punta,
                                     const DatiRete* rete = nullptr);

}  // namespace strevola
