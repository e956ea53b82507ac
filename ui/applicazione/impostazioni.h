// What the program remembers from one session to the next, through QSettings
// under the organisation and application names set at start (a test points
// them at a folder of its own with QStandardPaths::setTestModeEnabled): the
// folder last used, the recent networks, where each window stood.
#pragma once

#include <QList>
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

/// A window and the name its place is kept under.
struct PosizioneFinestra {
  QWidget* finestra;
  QString chiave;
};

/// Puts each window where it stood when RicordaPosizioni last saw it; one
/// never saved keeps its own place.
void RipristinaPosizioni(const QList<PosizioneFinestra>& finestre);
/// Keeps where each window stands. Only places that changed are written,
/// so a session that moved nothing costs no write at its end.
void RicordaPosizioni(const QList<PosizioneFinestra>& finestre);

}  // namespace strevola::impostazioni
