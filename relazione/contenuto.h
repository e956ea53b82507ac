// What one report lays out: the run, its data check and worksheet, and what
// the pages carry besides (version and date). Shared by the report's entry
// points (relazione.h) and its composition (documento.h).
#pragma once

#include <QDate>
#include <string>
#include <vector>

#include "modello/datirete.h"
#include "modello/esito.h"
#include "resoconti/controllo.h"
#include "resoconti/dettaglio.h"

namespace strevola {

/// This build's version, as "2.1.0".
std::string VersioneProgramma();

/// The report's chapters that a reader may leave out; all in by default.
struct SezioniRelazione {
  bool metodo = true;     ///< method, its options, assumptions and references
  bool controllo = true;  ///< the data check's findings
  bool dettaglio = true;  ///< the calculation worksheet
};

/// What the report's pages carry besides the network, and which chapters.
struct FirmaRelazione {
  std::string versione = VersioneProgramma();
  QDate data = QDate::currentDate();
  SezioniRelazione sezioni{};
};

/// Everything one report lays out. The references must outlive the call.
struct ContenutoRelazione {
  const DatiRete& rete;       ///< the input of the run, as typed
  const EsitoComando& esito;  ///< the run, complete or stopped
  const std::vector<Rilievo>& rilievi;
  const DettaglioCalcolo& dettaglio;
  FirmaRelazione firma{};
};

}  // namespace strevola
