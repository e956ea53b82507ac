// The modal boxes and file dialogs the windows show, behind one interface so
// that tests can answer them without driving real modal dialogs.
#pragma once

#include <QString>

class QDialog;
class QFileDialog;
class QWidget;

namespace strevola {

class Dialoghi {
 public:
  virtual ~Dialoghi() = default;
  /// The open dialog for network files; empty when cancelled.
  virtual QString NomeFileApri(QWidget* genitore) = 0;
  /// The save dialog for network files (asks before replacing); empty when cancelled.
  virtual QString NomeFileSalva(QWidget* genitore) = 0;
  /// The plain modal message box with one OK button.
  virtual void Messaggio(QWidget* genitore, const QString& testo) = 0;
  /// The system's error box for an error that ended a command.
  virtual void Errore(QWidget* genitore, const QString& testo) = 0;
  /// Asks whether to save a network some of whose cells will not read back;
  /// true means save anyway.
  virtual bool ConfermaSalvataggio(QWidget* genitore, const QString& testo) = 0;
  /// Runs modally a save dialog that a window keeps set up; the chosen file,
  /// empty when cancelled.
  virtual QString FileDaSalvare(QFileDialog& dialogo) = 0;
  /// The open dialog for a file of 15-minute counts; empty when cancelled.
  virtual QString NomeFileConteggi(QWidget* genitore) = 0;
  /// Runs modally a dialog a window has set up (an assistant with its
  /// preview); true when the user confirmed it.
  virtual bool Conferma(QDialog& dialogo) = 0;
};

/// The real boxes and dialogs of the toolkit.
class DialoghiQt : public Dialoghi {
 public:
  QString NomeFileApri(QWidget* genitore) override;
  QString NomeFileSalva(QWidget* genitore) override;
  void Messaggio(QWidget* genitore, const QString& testo) override;
  void Errore(QWidget* genitore, const QString& testo) override;
  bool ConfermaSalvataggio(QWidget* genitore, const QString& testo) override;
  QString FileDaSalvare(QFileDialog& dialogo) override;
  QString NomeFileConteggi(QWidget* genitore) override;
  bool Conferma(QDialog& dialogo) override;
};

}  // namespace strevola
