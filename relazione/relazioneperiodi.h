// The report of every period of a network: a summary chapter (the
// comparison of the periods, existing plan beside project, a chart of the
// mean delay and the largest x per period, the time-of-day schedule), then
// each period's report as the report of one run.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "contenuto.h"
#include "strumenti/periodi.h"
#include "tabelle.h"

namespace strevola::relazione {

/// The comparison: one row per period and plan, as the CSV has them.
Tabella TabellaConfrontoPeriodi(const ConfrontoPeriodi& confronto);

/// The time-of-day schedule: band, period, plan, cycle, phase and its times.
Tabella TabellaOrario(const ConfrontoPeriodi& confronto);

/// The chart of the mean delay (s) and the largest x per period, project
/// against existing plan, painted at `dimensioni` pixels on white.
QImage GraficoPeriodi(const ConfrontoPeriodi& confronto, QSize dimensioni);

}  // namespace strevola::relazione

namespace strevola {

/// The report of `confronto` (ConfrontaPeriodi of `rete`) as the bytes of a
/// PDF file. Needs a QGuiApplication.
QByteArray RelazionePeriodiPdf(const DatiRete& rete, const ConfrontoPeriodi& confronto,
                               const FirmaRelazione& firma = {});

}  // namespace strevola
