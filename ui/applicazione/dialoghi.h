// The modal boxes and file dialogs the windows show, behind one interface so
// that tests can answer them without driving real modal dialogs.
#pragma once

#include <QString>
#include <string>

class QDialog;
class QFileDialog;
class QPrinter;
class QWidget;

namespace strevola {

/// The answers to "Salvare le modifiche a NOME?".
enum class RispostaModifiche { Salva, NonSalvare, Annulla };

class Dialoghi {
 public:
  virtual ~Dialoghi() = default;
  /// The open dialog for network files, showing the folder `cartella`
  /// (empty: the toolkit's choice); empty when cancelled.
  virtual QString NomeFileApri(QWidget* genitore, const QString& cartella) = 0;
  /// The save dialog for network files (asks before replacing), showing
  /// `proposta`'s folder with its name selected; empty when cancelled.
  virtual QString NomeFileSalva(QWidget* genitore, const QString& proposta) = 0;
  /// Asks, with Salva / Non salvare / Annulla, whether to save the changes.
  virtual RispostaModifiche SalvareModifiche(QWidget* genitore, const QString& testo) = 0;
  /// The plain modal message box with one OK button.
  virtual void Messaggio(QWidget* genitore, const QString& testo) = 0;
  /// The system's error box for an error that ended a command; the real one
  /// shows the library's English messages in Italian (InItaliano).
  virtual void Errore(QWidget* genitore, const QString& testo) = 0;
  /// Asks whether to save a network some of whose cells will not read back;
  /// true means save anyway.
  virtual bool ConfermaSalvataggio(QWidget* genitore, const QString& testo) = 0;
  /// Runs modally a save dialog that a window keeps set up; the chosen file,
  /// empty when cancelled.
  virtual QString FileDaSalvare(QFileDialog& dialogo) = 0;
  /// The platform's print dialog on `stampante`, which it sets up as the
  /// user chooses; true when the user asked to print.
  virtual bool Stampa(QPrinter& stampante, QWidget* genitore) = 0;
  /// The open dialog for a file of 15-minute counts; empty when cancelled.
  virtual QString NomeFileConteggi(QWidget* genitore) = 0;
  /// Runs modally a dialog a window has set up (an assistant with its
  /// preview); true when the user confirmed it.
  virtual bool Conferma(QDialog& dialogo) = 0;
};

/// The real boxes and dialogs of the toolkit.
class DialoghiQt : public Dialoghi {
 public:
  QString NomeFileApri(QWidget* genitore, const QString& cartella) override;
  QString NomeFileSalva(QWidget* genitore, const QString& proposta) override;
  RispostaModifiche SalvareModifiche(QWidget* genitore, const QString& testo) override;
  void Messaggio(QWidget* genitore, const QString& testo) override;
  void Errore(QWidget* genitore, const QString& testo) override;
  bool ConfermaSalvataggio(QWidget* genitore, const QString& testo) override;
  QString FileDaSalvare(QFileDialog& dialogo) override;
  bool Stampa(QPrinter& stampante, QWidget* genitore) override;
  QString NomeFileConteggi(QWidget* genitore) override;
  bool Conferma(QDialog& dialogo) override;
};

/// The question before unsaved changes are dropped: "Salvare le modifiche a NOME?".
QString DomandaSalvareModifiche(const QString& nome);

/// An error box's text: the exact message first, then, when the place is
/// known, where the error is and what to do.
QString TestoErrore(const std::string& messaggio, const std::string& spiegazione);

/// Shows the file list's sizes, types and dates in Italian ("Cartella",
/// "4,88 KiB", "13/12/26 10:30"); once per dialog, before it is shown.
void ElencoFileInItaliano(QFileDialog& dialogo);

/// The toolkit's own Italian texts (file dialogs, standard buttons), loaded
/// on the first call: the first paint of the program does not need them.
void TraduzioniItaliane();

}  // namespace strevola
