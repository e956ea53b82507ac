// The files of a simulation's folder and of the calibration cache, kept
// safe: the folder is the user's own and locked for one run, none of its
// names may be an input or a link when a run writes them, and the cache is
// read only from a regular file of bounded size and written atomically.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace strevola::simulazione {

/// The demand file of seed `seme` (1..): the first is the one sumo-gui opens.
QString FileDomanda(int seme);

/// Every name a run of `semi` seeds on `gruppi` lane groups may write in its folder.
QStringList NomiDellaCartella(int semi, int gruppi);

/// Makes `cartella` ready for a run and locks it: created (mode 0700) when
/// missing; refused when it is a link, not a folder, or not the user's; when
/// another run holds its lock; when one of `nomi` in it is one of the files
/// `ingressi` (compared by device and inode, links followed). Every
/// existing `nomi` is removed, so that no write goes through a link planted
/// there. Returns the lock's descriptor, or -1 with `errore` set.
int PreparaCartella(const QString& cartella, const QStringList& ingressi, const QStringList& nomi,
                    QString& errore);

/// `errore`, or what it means when the disk of `cartella` is full.
QString DiscoPieno(const QString& cartella, const QString& errore);

/// The bytes of `percorso` when it is a regular file (no link followed, a
/// FIFO or device not waited on) of at most `massimo` bytes; false otherwise.
bool LeggiFileLimitato(const QString& percorso, qint64 massimo, QByteArray& testo);

/// Writes `testo` as `cartella`/`nome` through a temporary file renamed over
/// it, never through a link; false, with `errore` when given, when it could not.
bool ScriviSostituendo(const QString& cartella, const QString& nome, const QByteArray& testo,
                       QString* errore);
/// ScriviSostituendo into the calibration cache: `cartella` is created (0700) and must be the
/// user's own folder. False when it could not.
bool ScriviFileNellaCache(const QString& cartella, const QString& nome, const QByteArray& testo);

}  // namespace strevola::simulazione
