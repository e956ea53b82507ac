#include "applicazione/impostazioni.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QMap>
#include <QScreen>
#include <QSettings>
#include <QVariant>
#include <QWidget>
#include <optional>
#include <utility>

namespace strevola::impostazioni {
namespace {

const QString ChiaveCartella = QStringLiteral("file/ultimaCartella");
const QString ChiaveRecenti = QStringLiteral("file/retiRecenti");

QString ChiavePosizione(const QString& chiave) { return QStringLiteral("finestre/") + chiave; }

// The settings of this session once they could not be written: they live
// in memory until the program ends, and the user is told once.
struct Sessione {
  bool soloMemoria = false;
  QMap<QString, QVariant> valori;
  std::function<void(const QString&)> avvisa;
  std::optional<bool> fileBloccante;  // looked at once per session
  QString avvisoInAttesa;             // found before anyone could be told
};

Sessione& Stato() {
  static Sessione sessione;
  return sessione;
}

QString TestoAvviso(const QString& file) {
  return QStringLiteral(
             "Le impostazioni non si possono salvare in \"%1\": valgono solo fino alla chiusura "
             "del programma.")
      .arg(QDir::toNativeSeparators(file));
}

void Avvisa(const QString& avviso) {
  Sessione& s = Stato();
  if (s.avvisa)
    s.avvisa(avviso);
  else
    s.avvisoInAttesa = avviso;
}

// QSettings reads its files as it is made, and a pipe in a file's place
// would hold the program there before its first window. The files are
// looked at first, through a settings object of a name no one uses, which
// says where the real ones lie without opening them.
bool FileBloccante() {
  Sessione& s = Stato();
  if (s.fileBloccante) return *s.fileBloccante;
  const QString org = QCoreApplication::organizationName();
  const QString app = QCoreApplication::applicationName();
  const QString coda = QStringLiteral(".sonda/") + app + QStringLiteral(".conf");
  const QString sonda =
      QSettings(QSettings::NativeFormat, QSettings::UserScope, org + QStringLiteral(".sonda"), app)
          .fileName();
  s.fileBloccante = false;
  if (org.isEmpty() || !sonda.endsWith(coda)) return false;
  const QString base = sonda.chopped(coda.size());
  for (const QString& file :
       {base + QLatin1Char('/') + app + QStringLiteral(".conf"), base + QStringLiteral(".conf")}) {
    struct stat st;
    if (stat(QFile::encodeName(file).constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
        !S_ISDIR(st.st_mode)) {
      s.fileBloccante = true;
      s.soloMemoria = true;
      Avvisa(TestoAvviso(file));
      return true;
    }
  }
  return false;
}

QVariant Valore(const QString& chiave) {
  const Sessione& s = Stato();
  if (const auto v = s.valori.find(chiave); v != s.valori.end()) return *v;
  if (FileBloccante()) return {};
  return QSettings().value(chiave);
}

// QSettings waits without end on its lock file: one left by a process that
// died in a folder where it cannot be removed, or a lock that is a folder,
// would freeze the program. The lock is tried here first, briefly.
bool SiPossonoScrivere(const QSettings& impostazioni) {
  const QFileInfo file(impostazioni.fileName());
  if (!QDir().mkpath(file.absolutePath())) return false;
  QLockFile chiave(impostazioni.fileName() + QStringLiteral(".lock"));
  if (!chiave.tryLock(500)) return false;
  chiave.unlock();
  return true;
}

void Scrivi(const QMap<QString, QVariant>& valori) {
  Sessione& s = Stato();
  if (!s.soloMemoria && !FileBloccante()) {
    QSettings impostazioni;
    if (SiPossonoScrivere(impostazioni)) {
      for (auto v = valori.begin(); v != valori.end(); ++v) impostazioni.setValue(v.key(), *v);
      impostazioni.sync();
      if (impostazioni.status() == QSettings::NoError) return;
    }
    s.soloMemoria = true;
    const QString avviso = TestoAvviso(impostazioni.fileName());
    if (s.avvisa)
      s.avvisa(avviso);
    else
      qWarning("%s", qPrintable(avviso));
  }
  for (auto v = valori.begin(); v != valori.end(); ++v) s.valori.insert(v.key(), *v);
}

// A saved geometry is used only when the window it gives keeps its minimum
// size and stands on a screen: a corrupt one once gave a 68 × 68 window.
bool GeometriaAccettabile(const QWidget* finestra, const QByteArray& geometria) {
  QWidget prova;  // without a minimum size of its own, so it shows the size as saved
  if (!prova.restoreGeometry(geometria)) return false;
  const QRect riquadro = prova.geometry();
  const QSize minima = finestra->minimumSizeHint().expandedTo(finestra->minimumSize());
  if (riquadro.width() < minima.width() || riquadro.height() < minima.height()) return false;
  for (const QScreen* schermo : QGuiApplication::screens())
    if (schermo->availableVirtualGeometry().intersects(riquadro)) return true;
  return false;
}

}  // namespace

void QuandoNonSiSalvano(std::function<void(const QString&)> avvisa) {
  Sessione& s = Stato();
  s.avvisa = std::move(avvisa);
  if (s.avvisa && !s.avvisoInAttesa.isEmpty()) s.avvisa(std::exchange(s.avvisoInAttesa, {}));
}

bool SoloInMemoria() { return Stato().soloMemoria; }

QString UltimaCartella() { return Valore(ChiaveCartella).toString(); }

QStringList RetiRecenti() { return Valore(ChiaveRecenti).toStringList(); }

void RetiUsata(const QString& percorso) {
  const QString assoluto = QFileInfo(percorso).absoluteFilePath();
  QStringList recenti = RetiRecenti();
  recenti.removeAll(assoluto);
  recenti.prepend(assoluto);
  while (recenti.size() > MassimoRecenti) recenti.removeLast();
  Scrivi({{ChiaveRecenti, recenti}, {ChiaveCartella, QFileInfo(assoluto).absolutePath()}});
}

void RetiDimentica(const QString& percorso) {
  QStringList recenti = RetiRecenti();
  if (recenti.removeAll(QFileInfo(percorso).absoluteFilePath()) > 0)
    Scrivi({{ChiaveRecenti, recenti}});
}

void RipristinaPosizioni(const QList<PosizioneFinestra>& finestre) {
  for (const PosizioneFinestra& f : finestre) {
    const QByteArray geometria = Valore(ChiavePosizione(f.chiave)).toByteArray();
    if (!geometria.isEmpty() && GeometriaAccettabile(f.finestra, geometria))
      f.finestra->restoreGeometry(geometria);
  }
}

void RicordaPosizioni(const QList<PosizioneFinestra>& finestre) {
  QMap<QString, QVariant> cambiate;
  for (const PosizioneFinestra& f : finestre) {
    const QByteArray geometria = f.finestra->saveGeometry();
    if (Valore(ChiavePosizione(f.chiave)).toByteArray() != geometria)
      cambiate.insert(ChiavePosizione(f.chiave), geometria);
  }
  if (!cambiate.isEmpty()) Scrivi(cambiate);
}

namespace interno {
void NuovaSessione() {
  Stato().soloMemoria = false;
  Stato().valori.clear();
  Stato().fileBloccante.reset();
  Stato().avvisoInAttesa.clear();
}
}  // namespace interno

}  // namespace strevola::impostazioni
