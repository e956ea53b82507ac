// The PDF report ("Relazione") of one run: the network's input with the
// intersection picture, the results as tables, the phase diagram as vectors,
// the data check's findings and the calculation worksheet, on numbered A4
// pages that name the program's version and the date. The engine makes every
// number; this only lays them out, on any paged device: Qt's PDF writer, or
// a printer chosen in the platform's dialog. Needs a QGuiApplication.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <string>
#include <vector>

#include "contenuto.h"
#include "metodo/calcolo.h"
#include "modello/datirete.h"
#include "modello/esito.h"
#include "resoconti/controllo.h"
#include "resoconti/dettaglio.h"

class QPagedPaintDevice;

namespace strevola {

/// A4 portrait with the report's margins: for a PDF writer, and for a
/// printer before its dialog (where the user may still change them).
void ImpostaPaginaRelazione(QPagedPaintDevice& dispositivo);

/// Lays the report out on the device's pages as they are set and paints
/// them. Returns the number of pages; 0 when the device cannot be painted.
int StampaRelazione(QPagedPaintDevice& dispositivo, const ContenutoRelazione& contenuto);

/// The same for one computation, with its data check and worksheet (made
/// there if no one has asked for them yet).
int StampaRelazione(QPagedPaintDevice& dispositivo, const Calcolo& calcolo,
                    const FirmaRelazione& firma = {});

/// The report as the bytes of a PDF file, from Qt's own writer.
QByteArray RelazionePdf(const ContenutoRelazione& contenuto);
QByteArray RelazionePdf(const Calcolo& calcolo, const FirmaRelazione& firma = {});
/// The same for the run `esito` on `rete`, for a caller that holds no Calcolo.
QByteArray RelazionePdf(const DatiRete& rete, const EsitoComando& esito,
                        const FirmaRelazione& firma = {});

/// Writes RelazionePdf to `percorso`, replacing it whole or not at all.
/// Throws ErroreFile on failure.
void SalvaRelazionePdf(const std::string& percorso, const Calcolo& calcolo,
                       const FirmaRelazione& firma = {});
void SalvaRelazionePdf(const std::string& percorso, const ContenutoRelazione& contenuto);

}  // namespace strevola
