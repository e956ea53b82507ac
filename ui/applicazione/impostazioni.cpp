#include "applicazione/impostazioni.h"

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

void RipristinaPosizioni(const QList<PosizioneFinestra>& finestre) {
  const QSettings impostazioni;
  for (const PosizioneFinestra& f : finestre) {
    const QByteArray geometria = impostazioni.value(ChiavePosizione(f.chiave)).toByteArray();
    if (!geometria.isEmpty()) f.finestra->restoreGeometry(geometria);
  }
}

void RicordaPosizioni(const QList<PosizioneFinestra>& finestre) {
  QSettings impostazioni;
  for (const PosizioneFinestra& f : finestre) {
    const QByteArray geometria = f.finestra->saveGeometry();
    if (impostazioni.value(ChiavePosizione(f.chiave)).toByteArray() != geometria)
      impostazioni.setValue(ChiavePosizione(f.chiave), geometria);
  }
}

}  // namespace strevola::impostazioni
