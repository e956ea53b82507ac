#include "applicazione/dialoghi.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTranslator>
#include <QTreeView>

#include "modello/traduzioni.h"

namespace strevola {
namespace {

// The file list's size, type and date columns as an Italian desktop shows
// them. The toolkit formats them with the system's locale and its own type
// names, and the program keeps the C locale for its numbers; the sorting
// stays the toolkit's, on the real values.
class ElencoInItaliano : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& indice, int ruolo) const override {
    const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (ruolo != Qt::DisplayRole || indice.column() == 0 || !file)
      return QIdentityProxyModel::data(indice, ruolo);
    const QFileInfo info = file->fileInfo(mapToSource(indice));
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    switch (indice.column()) {
      case 1:
        return info.isDir() ? QString() : italiano.formattedDataSize(info.size());
      case 2:
        if (info.isDir()) return QStringLiteral("Cartella");
        return info.suffix().isEmpty() ? QStringLiteral("File")
                                       : QStringLiteral("File %1").arg(info.suffix().toUpper());
      case 3:
        return italiano.toString(info.lastModified(), QLocale::ShortFormat);
      default:
        return QIdentityProxyModel::data(indice, ruolo);
    }
  }
};

QString ChiediFile(QWidget* genitore, QFileDialog::AcceptMode modo, const QString& iniziale) {
  TraduzioniItaliane();
  QFileDialog dialogo(genitore);
  ElencoFileInItaliano(dialogo);
  dialogo.setAcceptMode(modo);
  dialogo.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  dialogo.setNameFilter(QStringLiteral("Impianto strevolico (*.qrv)"));
  dialogo.setDefaultSuffix(QStringLiteral("qrv"));
  dialogo.setSizeGripEnabled(true);
  // Room for the list's columns: the toolkit's own widths cut the size and
  // the date short.
  dialogo.resize(dialogo.sizeHint().expandedTo(QSize(760, 480)));
  if (auto* elenco = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    const int larghezze[] = {270, 90, 120, 150};
    for (int c = 0; c < 4; ++c) elenco->header()->resizeSection(c, larghezze[c]);
  }
  const QFileInfo info(iniziale);
  if (!iniziale.isEmpty()) {
    if (info.isDir()) {
      dialogo.setDirectory(iniziale);
    } else {
      dialogo.setDirectory(info.absolutePath());
      dialogo.selectFile(info.fileName());
    }
  }
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().constFirst();
}

}  // namespace

QString DomandaSalvareModifiche(const QString& nome) {
  return QStringLiteral("Salvare le modifiche a %1?").arg(nome);
}

QString TestoErrore(const std::string& messaggio, const std::string& spiegazione) {
  QString testo = QString::fromStdString(messaggio);
  if (!spiegazione.empty()) testo += QStringLiteral("\n\n") + QString::fromStdString(spiegazione);
  return testo;
}

void ElencoFileInItaliano(QFileDialog& dialogo) {
  if (!dialogo.proxyModel()) dialogo.setProxyModel(new ElencoInItaliano(&dialogo));
}

void TraduzioniItaliane() {
  static QTranslator* traduttore = [] {
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(t);
    return t;
  }();
  (void)traduttore;
}

QString DialoghiQt::NomeFileApri(QWidget* genitore, const QString& cartella) {
  return ChiediFile(genitore, QFileDialog::AcceptOpen, cartella);
}

QString DialoghiQt::NomeFileSalva(QWidget* genitore, const QString& proposta) {
  return ChiediFile(genitore, QFileDialog::AcceptSave, proposta);
}

RispostaModifiche DialoghiQt::SalvareModifiche(QWidget* genitore, const QString& testo) {
  TraduzioniItaliane();
  QMessageBox scatola(QMessageBox::Warning, QCoreApplication::applicationName(), testo,
                      QMessageBox::NoButton, genitore);
  scatola.setObjectName(QStringLiteral("SalvareModifiche"));
  QPushButton* salva = scatola.addButton(QStringLiteral("Salva"), QMessageBox::AcceptRole);
  QPushButton* scarta =
      scatola.addButton(QStringLiteral("Non salvare"), QMessageBox::DestructiveRole);
  QPushButton* annulla = scatola.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
  salva->setObjectName(QStringLiteral("Salva_BTN"));
  scarta->setObjectName(QStringLiteral("NonSalvare_BTN"));
  annulla->setObjectName(QStringLiteral("Annulla_BTN"));
  scatola.setDefaultButton(salva);
  scatola.setEscapeButton(annulla);
  scatola.exec();
  if (scatola.clickedButton() == salva) return RispostaModifiche::Salva;
  if (scatola.clickedButton() == scarta) return RispostaModifiche::NonSalvare;
  return RispostaModifiche::Annulla;
}

void DialoghiQt::Messaggio(QWidget* genitore, const QString& testo) {
  TraduzioniItaliane();
  QMessageBox scatola(QMessageBox::NoIcon, QCoreApplication::applicationName(), testo,
                      QMessageBox::Ok, genitore);
  scatola.exec();
}

void DialoghiQt::Errore(QWidget* genitore, const QString& testo) {
  TraduzioniItaliane();
  // The engine keeps the library's English words; the user reads Italian.
  QMessageBox::critical(genitore, QCoreApplication::applicationName(),
                        QString::fromStdString(InItaliano(testo.toStdString())));
}

bool DialoghiQt::ConfermaSalvataggio(QWidget* genitore, const QString& testo) {
  TraduzioniItaliane();
  QMessageBox scatola(QMessageBox::Warning, QCoreApplication::applicationName(), testo,
                      QMessageBox::NoButton, genitore);
  QPushButton* salva = scatola.addButton(QStringLiteral("Salva comunque"), QMessageBox::AcceptRole);
  QPushButton* annulla = scatola.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
  scatola.setDefaultButton(annulla);
  scatola.exec();
  return scatola.clickedButton() == salva;
}

QString DialoghiQt::FileDaSalvare(QFileDialog& dialogo) {
  TraduzioniItaliane();
  ElencoFileInItaliano(dialogo);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().constFirst();
}

bool DialoghiQt::Stampa(QPrinter& stampante, QWidget* genitore) {
  TraduzioniItaliane();
  QPrintDialog dialogo(&stampante, genitore);
  return dialogo.exec() == QDialog::Accepted;
}

QString DialoghiQt::NomeFileConteggi(QWidget* genitore) {
  TraduzioniItaliane();
  QFileDialog dialogo(genitore);
  ElencoFileInItaliano(dialogo);
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  dialogo.setFileMode(QFileDialog::ExistingFile);
  dialogo.setNameFilters(
      {QStringLiteral("Conteggi di 15 minuti (*.csv *.txt)"), QStringLiteral("Tutti i file (*)")});
  dialogo.setSizeGripEnabled(true);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().constFirst();
}

bool DialoghiQt::Conferma(QDialog& dialogo) {
  TraduzioniItaliane();
  return dialogo.exec() == QDialog::Accepted;
}

}  // namespace strevola
