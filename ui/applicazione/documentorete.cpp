#include "applicazione/documentorete.h"

#include <QUndoCommand>
#include <optional>
#include <string>
#include <vector>

namespace strevola {

// A step keeps the network before and after it, less the texts the two
// share: those are taken, when the step is undone or redone, from the
// network as it stands then, which is the step's other side. Whole copies
// made a step of a network with a name of a megabyte hold it twice; the
// unknown extension lines are shared by the copies themselves.
class PassoRete : public QUndoCommand {
 public:
  PassoRete(DocumentoRete& documento, const QString& descrizione, DatiRete prima, DatiRete dopo,
            int unione, int sessione)
      : QUndoCommand(descrizione),
        documento_(documento),
        prima_(std::move(prima)),
        dopo_(std::move(dopo)),
        unione_(unione),
        sessione_(sessione) {
    Svuota();
  }

  /// For "Nuova rete": the file goes and comes back with the step.
  void ConFile(DocumentoRete::File prima, DocumentoRete::File dopo) {
    filePrima_ = std::move(prima);
    fileDopo_ = std::move(dopo);
  }

  void undo() override {
    documento_.Imposta(Intero(prima_, documento_.Dati()), filePrima_ ? &*filePrima_ : nullptr);
  }
  void redo() override {
    documento_.Imposta(Intero(dopo_, documento_.Dati()), fileDopo_ ? &*fileDopo_ : nullptr);
  }
  int id() const override { return unione_; }

  bool mergeWith(const QUndoCommand* altro) override {
    const auto* passo = static_cast<const PassoRete*>(altro);
    if (passo->sessione_ != sessione_ || filePrima_ || passo->filePrima_) return false;
    // The other step was just done: the network is its after, and its
    // before is this step's after.
    const DatiRete& adesso = documento_.Dati();
    prima_ = Intero(prima_, passo->Intero(passo->prima_, adesso));
    dopo_ = adesso;
    Svuota();
    // Typing a box back to what it was leaves no step at all.
    setObsolete(prima_ == dopo_);
    return true;
  }

 private:
  // Empties in both sides the texts they share.
  void Svuota() {
    const std::vector<std::string*> prima = TestiDellaRete(prima_);
    const std::vector<std::string*> dopo = TestiDellaRete(dopo_);
    comuni_.assign(prima.size(), false);
    for (size_t i = 0; i < prima.size(); ++i) {
      if (*prima[i] != *dopo[i]) continue;
      comuni_[i] = true;
      std::string().swap(*prima[i]);
      std::string().swap(*dopo[i]);
    }
  }
  // One side whole again, its shared texts taken from `altro`.
  DatiRete Intero(const DatiRete& lato, const DatiRete& altro) const {
    DatiRete intero = lato;
    const std::vector<std::string*> testi = TestiDellaRete(intero);
    const std::vector<const std::string*> altri = TestiDellaRete(altro);
    for (size_t i = 0; i < testi.size(); ++i)
      if (comuni_[i]) *testi[i] = *altri[i];
    return intero;
  }

  DocumentoRete& documento_;
  DatiRete prima_, dopo_;
  std::vector<bool> comuni_;  // by TestiDellaRete's order: the text is the same on both sides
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
