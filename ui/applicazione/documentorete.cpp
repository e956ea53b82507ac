#include "applicazione/documentorete.h"

#include <QUndoCommand>
#include <optional>

namespace strevola {

// A step keeps the whole network before and after it: a network is a few
// kilobytes of short texts, and whole copies make every kind of change,
// from one cell to "Nuova rete", undo the same way.
class PassoRete : public QUndoCommand {
 public:
  PassoRete(DocumentoRete& documento, const QString& descrizione, DatiRete prima, DatiRete dopo,
            int unione, int sessione)
      : QUndoCommand(descrizione),
        documento_(documento),
        prima_(std::move(prima)),
        dopo_(std::move(dopo)),
        unione_(unione),
        sessione_(sessione) {}

  /// For "Nuova rete": the file goes and comes back with the step.
  void ConFile(DocumentoRete::File prima, DocumentoRete::File dopo) {
    filePrima_ = std::move(prima);
    fileDopo_ = std::move(dopo);
  }

  void undo() override { documento_.Imposta(prima_, filePrima_ ? &*filePrima_ : nullptr); }
  void redo() override { documento_.Imposta(dopo_, fileDopo_ ? &*fileDopo_ : nullptr); }
  int id() const override { return unione_; }

  bool mergeWith(const QUndoCommand* altro) override {
    const auto* passo = static_cast<const PassoRete*>(altro);
    if (passo->sessione_ != sessione_ || filePrima_ || passo->filePrima_) return false;
    dopo_ = passo->dopo_;
    // Typing a box back to what it was leaves no step at all.
    setObsolete(prima_ == dopo_);
    return true;
  }

 private:
  DocumentoRete& documento_;
  DatiRete prima_, dopo_;
  std::optional<DocumentoRete::File> filePrima_, fileDopo_;
  int unione_;
  int sessione_;
};

DocumentoRete::DocumentoRete(QObject* genitore) : QObject(genitore) {
  // Bounds the memory of a long session to a few megabytes.
  storia_.setUndoLimit(500);
}

void DocumentoRete::Modifica(const QString& descrizione,
                             const std::function<void(DatiRete&)>& cambia, int unione) {
  DatiRete dopo = dati_;
  cambia(dopo);
  if (dopo == dati_) return;
  storia_.push(new PassoRete(*this, descrizione, dati_, std::move(dopo), unione, sessione_));
}

void DocumentoRete::Nuova() {
  DatiRete dopo = dati_;
  dopo.NuovaRete();
  if (dopo == dati_ && file_.percorso.isEmpty()) return;
  auto* passo = new PassoRete(*this, QStringLiteral("Nuova rete"), dati_, dopo, -1, sessione_);
  passo->ConFile(file_, File{QString(), dopo});
  storia_.push(passo);
}

void DocumentoRete::Apri(const DatiRete& dati, const QString& percorso) {
  storia_.clear();
  ++sessione_;
  File file{percorso, dati};
  Imposta(dati, &file);
}

void DocumentoRete::Salvata(const QString& percorso) {
  file_ = File{percorso, dati_};
  emit StatoCambiato();
}

void DocumentoRete::Imposta(const DatiRete& dati, const File* file) {
  dati_ = dati;
  if (file) file_ = *file;
  emit Cambiata();
  emit StatoCambiato();
}

}  // namespace strevola
