#include "impostazioni.h"

#include <QFileInfo>
#include <QSettings>
#include <QWidget>

namespace strevola::impostazioni {
namespace {

const QString ChiaveCartella = QStringLiteral("file/ultimaCartella");
const QString ChiaveRecenti = QStringLiteral("file/retiRecenti");

QString ChiavePosizione(const QString& chiave) { return QStringLiteral("finestre/") + chiave; }

}  // namespace

QString UltimaCartella() { return QSettings().value(ChiaveCartella).toString(); }

QStringList RetiRecenti() { return QSettings().value(ChiaveRecenti).toStringList(); }

void RetiUsata(const QString& percorso) {
  const QString assoluto = QFileInfo(percorso).absoluteFilePath();
  QSettings impostazioni;
  QStringList recenti = impostazioni.value(ChiaveRecenti).toStringList();
  recenti.removeAll(assoluto);
  recenti.prepend(assoluto);
  while (recenti.size() > MassimoRecenti) recenti.removeLast();
  impostazioni.setValue(ChiaveRecenti, recenti);
  impostazioni.setValue(ChiaveCartella, QFileInfo(assoluto).absolutePath());
}

void RetiDimentica(const QString& percorso) {
  QSettings impostazioni;
  QStringList recenti = impostazioni.value(ChiaveRecenti).toStringList();
  if (recenti.removeAll(QFileInfo(percorso).absoluteFilePath()) > 0)
    impostazioni.setValue(ChiaveRecenti, recenti);
}

void RipristinaPosizione(QWidget& finestra, const QString& chiave) {
  const QByteArray geometria = QSettings().value(ChiavePosizione(chiave)).toByteArray();
  if (!geometria.isEmpty()) finestra.restoreGeometry(geometria);
}

void RicordaPosizione(const QWidget& finestra, const QString& chiave) {
  QSettings().setValue(ChiavePosizione(chiave), finestra.saveGeometry());
}

}  // namespace strevola::impostazioni
