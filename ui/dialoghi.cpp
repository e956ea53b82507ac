/*
 * Wraps the toolkit's file dialogs and message boxes for the windows, each run modally on the
 * stack and closed before its result is returned. Every file dialog reports cancel, or a dialog
 * closed with nothing selected, as an empty string. The two open dialogs accept only an existing
 * file. The save dialog adds the network extension to a name typed without one. Dialogs a window
 * builds itself are only executed here, so the window keeps their setup between calls.
 */
#include "dialoghi.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace strevola {
namespace {

// The mode picks the file rule: open accepts only an existing file, save accepts any name and lets
// the dialog itself ask before replacing one.
QString ChiediFile(QWidget* genitore, QFileDialog::AcceptMode modo) {
  QFileDialog dialogo(genitore);
  dialogo.setAcceptMode(modo);
  dialogo.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  dialogo.setNameFilter(QStringLiteral("Impianto strevolico (*.qrv)"));
  // A name typed without an extension gets ".qrv" added, so a saved network always matches the
  // filter of the open dialog.
  dialogo.setDefaultSuffix(QStringLiteral("qrv"));
  dialogo.setSizeGripEnabled(true);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().constFirst();
}

}  // namespace

QString DialoghiQt::NomeFileApri(QWidget* genitore) {
  return ChiediFile(genitore, QFileDialog::AcceptOpen);
}

QString DialoghiQt::NomeFileSalva(QWidget* genitore) {
  return ChiediFile(genitore, QFileDialog::AcceptSave);
}

void DialoghiQt::Messaggio(QWidget* genitore, const QString& testo) {
  // No icon and the program's name as title, unlike Errore, which uses the system's critical box.
  QMessageBox scatola(QMessageBox::NoIcon, QCoreApplication::applicationName(), testo,
                      QMessageBox::Ok, genitore);
  scatola.exec();
}

void DialoghiQt::Errore(QWidget* genitore, const QString& testo) {
  QMessageBox::critical(genitore, QCoreApplication::applicationName(), testo);
}

bool DialoghiQt::ConfermaSalvataggio(QWidget* genitore, const QString& testo) {
  QMessageBox scatola(QMessageBox::Warning, QCoreApplication::applicationName(), testo,
                      QMessageBox::NoButton, genitore);
  QPushButton* salva = scatola.addButton(QStringLiteral("Salva comunque"), QMessageBox::AcceptRole);
  QPushButton* annulla = scatola.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
  // Cancel is the default, so pressing Enter does not save by mistake.
  scatola.setDefaultButton(annulla);
  scatola.exec();
  // Only the save button gives true; Escape, closing the box or Cancel all give false.
  return scatola.clickedButton() == salva;
}

QString DialoghiQt::FileDaSalvare(QFileDialog& dialogo) {
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().constFirst();
}

QString DialoghiQt::NomeFileConteggi(QWidget* genitore) {
  QFileDialog dialogo(genitore);
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  dialogo.setFileMode(QFileDialog::ExistingFile);
  // The counts filter comes first and is the active one; the second lets the user pick a file with
  // any extension.
  dialogo.setNameFilters({QStringLiteral("Conteggi di 15 minuti (*.csv *.txt)"),
                          QStringLiteral("Tutti i file (*)")});
  dialogo.setSizeGripEnabled(true);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().constFirst();
}

// The caller keeps ownership of the dialog and reads its inputs after this returns.
bool DialoghiQt::Conferma(QDialog& dialogo) { return dialogo.exec() == QDialog::Accepted; }

}  // namespace strevola
