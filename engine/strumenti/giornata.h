// From a day of 15-minute counts to periods of the day: the morning and
// evening peak hours and an off-peak hour, each with its flows, heavy
// shares, PHF and time band, ready to become periods of a network.
#pragma once

#include <string>
#include <vector>

#include "modello/datirete.h"
#include "strumenti/conteggi.h"

namespace strevola {

/// Where each proposed hour is looked for, in seconds after midnight: the
/// busiest hour lying wholly within its window.
struct FinestreGiornata {
  int mattinaDa = 0, mattinaA = 12 * 3600;
  int seraDa = 12 * 3600, seraA = 24 * 3600;
  int morbidaDa = 10 * 3600, morbidaA = 16 * 3600;  ///< the quiet window chosen
};

/// One hour proposed as a period.
struct PeriodoProposto {
  std::string nome;  ///< "Punta mattina", "Punta sera" or "Morbida"
  OraDiPunta ora;
  CelleDaConteggi celle;  ///< as ValoriDaConteggi (and PesantiPerGruppo) give them
  double quotaPesanti = 0;  ///< heavy vehicles of the hour over its vehicles, %
  Periodo periodo;  ///< name, band "HH:MM"–"HH:MM", flows, heavy shares, PHF ("0.92")
};

/// The hours of `conteggi` to propose, in the order morning peak, off-peak,
/// evening peak; a window without a whole hour of counts, or whose busiest
/// hour counted no vehicle, proposes none. `rete`, when given, is the
/// network the heavy shares of shared lane groups are made for.
std::vector<PeriodoProposto> ProponiPeriodi(const Conteggi& conteggi,
                                            FlussoDaConteggi flusso = FlussoDaConteggi::Punta,
                                            const FinestreGiornata& finestre = {},
                                            const DatiRete* rete = nullptr);

/// The total vehicles of each interval, for the day's chart: pairs of start
/// (seconds after midnight) and vehicles, in the file's order.
std::vector<std::pair<int, double>> ProfiloGiornata(const Conteggi& conteggi);

/// "07:45" for 27900 seconds after midnight ("24:00" at the day's end).
std::string OraDelGiorno(int secondi);

/// Adds each proposal to `rete` as a period (renamed "NOME 2" … when the
/// name is taken; a network without periods becomes the first) and shows
/// the first added.
void AggiungiPeriodiProposti(DatiRete& rete, const std::vector<PeriodoProposto>& proposti);

}  // namespace strevola
