// What the program remembers from one session to the next, through QSettings
// under the organisation and application names set at start (a test points
// them at a folder of its own with QStandardPaths::setTestModeEnabled): the
// folder last used, the recent networks, where each window stood.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace strevola::impostazioni {

/// The folder of the network last opened or saved; empty at first.
QString UltimaCartella();

/// The networks last opened or saved, the latest first.
QStringList RetiRecenti();
/// `percorso` was just opened or saved: it heads the recent networks and
/// its folder becomes the last folder.
void RetiUsata(const QString& percorso);
/// Takes `percorso` off the recent networks (it could not be opened).
void RetiDimentica(const QString& percorso);

inline constexpr int MassimoRecenti = 8;

/// Puts `finestra` where it stood when RicordaPosizione last saw it under
/// `chiave`; nothing when it was never saved, so it keeps its own place.
void RipristinaPosizione(QWidget& finestra, const QString& chiave);
void RicordaPosizione(const QWidget& finestra, const QString& chiave);

}  // namespace strevola::impostazioni
