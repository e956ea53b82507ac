// The network the main window edits, with its history and its file. Every
// change is one step of the history, so that Ctrl+Z takes back exactly one
// user action; the window shows what this holds and never writes the
// network itself.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

#include "modello/datirete.h"

namespace strevola {

class DocumentoRete : public QObject {
  Q_OBJECT
 public:
  explicit DocumentoRete(QObject* genitore = nullptr);

  const DatiRete& Dati() const { return dati_; }
  QUndoStack& Storia() { return storia_; }

  /// One user action: `cambia` edits a copy of the network, which then
  /// becomes the network as one step named `descrizione`. A copy equal to
  /// the network makes no step. Steps with the same `unione` (>= 0) in a row
  /// become one, as typing in one box does, until ChiudiUnione.
  void Modifica(const QString& descrizione, const std::function<void(DatiRete&)>& cambia,
                int unione = -1);
  /// The next step does not join the one before, even with the same `unione`.
  void ChiudiUnione() { ++sessione_; }

  /// "Nuova rete" as one step. The new network has no file yet; undoing the
  /// step brings back the old network together with its file.
  void Nuova();
  /// A network just read from `percorso` (empty: none): the history starts
  /// again, and this is what "modified" compares with.
  void Apri(const DatiRete& dati, const QString& percorso);
  /// The network was just written to `percorso`.
  void Salvata(const QString& percorso);

  /// The file last opened or saved; empty for a network never saved.
  const QString& Percorso() const { return file_.percorso; }
  /// Whether the network differs from what was last opened or saved.
  bool Modificata() const { return !(dati_ == file_.salvata); }

  /// The network, its file and its saved state as a step leaves them.
  struct File {
    QString percorso;
    DatiRete salvata;
  };

 signals:
  /// The network changed, by a step, an undo or a redo, or by opening.
  void Cambiata();
  /// The file, or whether the network differs from it, may have changed.
  void StatoCambiato();

 private:
  friend class PassoRete;
  void Imposta(const DatiRete& dati, const File* file);

  DatiRete dati_;
  File file_;
  QUndoStack storia_;
  int sessione_ = 0;
};

}  // namespace strevola
