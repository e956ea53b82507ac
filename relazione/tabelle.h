// The report's tables as plain texts, built from the network, the outcome of
// its run, the data check and the worksheet. The layout only places them;
// every number comes formatted as the results text prints it.
#pragma once

#include <string>
#include <vector>

#include "metodo/comando.h"
#include "modello/datirete.h"
#include "resoconti/controllo.h"
#include "resoconti/dettaglio.h"

namespace strevola::relazione {

/// How a column sets its texts.
enum class Allinea { Sinistra, Centro, Destra };

struct ColonnaTabella {
  std::string titolo;
  Allinea allinea = Allinea::Sinistra;
  double peso = 1;  ///< share of the table's width, relative to the other columns
};

struct Tabella {
  std::vector<ColonnaTabella> colonne{};
  std::vector<std::vector<std::string>> righe{};  ///< each as many cells as there are columns
  bool rigaFinaleDiSintesi = false;               ///< the last row sums up the others (set apart)
};

/// How far the run got, in words: "completo: fasatura e verifica", …
std::string EsitoDelCalcolo(const EsitoComando& esito);

/// The eight parameters: description, symbol as the window labels it, value
/// as typed, unit.
Tabella TabellaParametri(const DatiRete& rete);

/// The four approaches: their manoeuvres and chosen lane configuration.
Tabella TabellaConfigurazioni(const DatiRete& rete);

/// The data table as typed, one row per manoeuvre; units in the headers.
Tabella TabellaDati(const DatiRete& rete);

/// The phase plan: each phase's marks as typed under manoeuvres 1 to 12.
Tabella TabellaPianoFasi(const DatiRete& rete);

/// Lane groups: the nine factors, FS, Q and Gamma, as the results text has them.
Tabella TabellaGruppi(const EsitoComando& esito);

/// Phases: critical ratios and times, as the results text has them.
Tabella TabellaFasi(const EsitoComando& esito);

/// The six summary values of the cycle.
Tabella TabellaCiclo(const EsitoComando& esito);

/// The verification of each lane group, then a row of the flow-weighted
/// mean delay and its level of service.
Tabella TabellaVerifica(const DatiRete& rete, const EsitoComando& esito);

/// The back of queue of each lane group per lane: the lanes counted, the
/// mean and 95th-percentile queue in vehicles, the 95th in metres, the
/// storage and the ratio; a value that does not exist is empty.
Tabella TabellaCode(const EsitoComando& esito);

/// One row per finding: code, place, meaning.
Tabella TabellaRilievi(const std::vector<Rilievo>& rilievi);

/// One section of the worksheet.
Tabella TabellaDettaglio(const SezioneDettaglio& sezione);

}  // namespace strevola::relazione
