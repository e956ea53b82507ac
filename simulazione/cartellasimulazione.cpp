#include "cartellasimulazione.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "scritturasumo.h"

namespace strevola::simulazione {
namespace {

const QString Blocco = QStringLiteral(".strevola.lock");

QByteArray Nativo(const QString& percorso) { return QFile::encodeName(percorso); }

// A folder that is the user's own, made when missing; "" or why not.
QString CartellaPropria(const QString& cartella) {
  const QByteArray nome = Nativo(cartella);
  struct stat s;
  if (lstat(nome.constData(), &s) != 0) {
    if (errno != ENOENT)
      return QStringLiteral("Impossibile usare la cartella \"%1\": %2")
          .arg(cartella, QString::fromLocal8Bit(std::strerror(errno)));
    QDir().mkpath(QFileInfo(cartella).absolutePath());
    if (mkdir(nome.constData(), 0700) != 0 && errno != EEXIST)
      return QStringLiteral("Impossibile creare la cartella \"%1\": %2")
          .arg(cartella, QString::fromLocal8Bit(std::strerror(errno)));
    if (lstat(nome.constData(), &s) != 0)
      return QStringLiteral("Impossibile creare la cartella \"%1\".").arg(cartella);
  }
  if (S_ISLNK(s.st_mode))
    return QStringLiteral("La cartella \"%1\" \u00e8 un collegamento: indicare la cartella vera.")
        .arg(cartella);
  if (!S_ISDIR(s.st_mode))
    return QStringLiteral("\"%1\" non \u00e8 una cartella.").arg(cartella);
  if (s.st_uid != geteuid())
    return QStringLiteral("La cartella \"%1\" appartiene a un altro utente: sceglierne una propria.")
        .arg(cartella);
  return {};
}

}  // namespace

QString FileDomanda(int seme) {
  return seme == 1 ? file::Domanda : QStringLiteral("seme%1.rou.xml").arg(seme);
}

QStringList NomiDellaCartella(int semi, int gruppi) {
  QStringList nomi = {file::Nodi,     file::Archi,       file::Connessioni,
                      file::Semaforo, file::Rete,        file::Rilevatori,
                      file::Configurazione, file::Libero,
                      QStringLiteral("libero.rou.xml"),  QStringLiteral("libero_viaggi.xml"),
                      QStringLiteral("confronto.csv")};
  for (int s = 1; s <= semi; ++s) {
    nomi << FileDomanda(s);
    for (const char* uscita : {"viaggi", "statistiche", "e1", "e2", "passaggi"})
      nomi << QStringLiteral("seme%1_%2.xml").arg(s).arg(QLatin1String(uscita));
  }
  for (int g = 0; g < gruppi; ++g) {
    nomi << QStringLiteral("taratura_%1.rou.xml").arg(g);
    for (const char* uscita : {"e1", "e2", "passaggi"})
      nomi << QStringLiteral("taratura_%1_%2.xml").arg(g).arg(QLatin1String(uscita));
  }
  return nomi;
}

int PreparaCartella(const QString& cartella, const QStringList& ingressi, const QStringList& nomi,
                    QString& errore) {
  errore = CartellaPropria(cartella);
  if (!errore.isEmpty()) return -1;
  const QDir dir(cartella);
  const int blocco = ::open(Nativo(dir.filePath(Blocco)).constData(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (blocco < 0) {
    errore = QStringLiteral("Impossibile bloccare la cartella \"%1\": %2")
                 .arg(cartella, QString::fromLocal8Bit(std::strerror(errno)));
    return -1;
  }
  if (flock(blocco, LOCK_EX | LOCK_NB) != 0) {
    ::close(blocco);
    errore = QStringLiteral(
                 "La cartella \"%1\" \u00e8 gi\u00e0 usata da un'altra simulazione: attenderne la "
                 "fine o sceglierne un'altra.")
                 .arg(cartella);
    return -1;
  }
  std::set<std::pair<dev_t, ino_t>> letti;
  for (const QString& ingresso : ingressi) {
    struct stat s;
    if (stat(Nativo(ingresso).constData(), &s) == 0) letti.emplace(s.st_dev, s.st_ino);
  }
  for (const QString& nome : nomi) {
    const QByteArray percorso = Nativo(dir.filePath(nome));
    struct stat s;
    if (lstat(percorso.constData(), &s) != 0) continue;
    struct stat t = s;
    const bool uguale = letti.contains({s.st_dev, s.st_ino}) ||
                        (stat(percorso.constData(), &t) == 0 && letti.contains({t.st_dev, t.st_ino}));
    if (uguale) {
      errore = QStringLiteral("Impossibile scrivere \"%1\": \u00e8 uno dei file in ingresso.")
                   .arg(dir.filePath(nome));
    } else if (S_ISDIR(s.st_mode)) {
      errore = QStringLiteral("Impossibile scrivere \"%1\": \u00e8 una cartella.")
                   .arg(dir.filePath(nome));
    } else if (unlink(percorso.constData()) != 0) {
      errore = QStringLiteral("Impossibile scrivere \"%1\": %2")
                   .arg(dir.filePath(nome), QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!errore.isEmpty()) {
      ::close(blocco);
      return -1;
    }
  }
  return blocco;
}

QString DiscoPieno(const QString& cartella, const QString& errore) {
  const QStorageInfo disco(cartella);
  const bool pieno = errore.contains(QLatin1String("No space left")) ||
                     errore.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))) ||
                     (disco.isValid() && disco.bytesAvailable() < 64 * 1024);
  if (!pieno) return errore;
  return QStringLiteral("Il disco della cartella \"%1\" \u00e8 pieno: liberare spazio e ripetere.")
      .arg(cartella);
}

bool LeggiFileLimitato(const QString& percorso, qint64 massimo, QByteArray& testo) {
  const int fd =
      ::open(Nativo(percorso).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat s;
  if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) || s.st_size > massimo) {
    ::close(fd);
    return false;
  }
  testo.resize(static_cast<qsizetype>(massimo) + 1);
  qsizetype letti = 0;
  for (;;) {
    const ssize_t n = ::read(fd, testo.data() + letti, static_cast<size_t>(testo.size() - letti));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    letti += n;
    if (letti == testo.size()) break;
  }
  ::close(fd);
  if (letti > massimo) return false;
  testo.truncate(letti);
  return true;
}

bool ScriviSostituendo(const QString& cartella, const QString& nome, const QByteArray& testo,
                       QString* errore) {
  QByteArray modello = Nativo(QDir(cartella).filePath(nome + QStringLiteral(".XXXXXX")));
  const int fd = mkstemp(modello.data());
  int numero = fd < 0 ? errno : 0;
  bool ok = fd >= 0;
  for (qsizetype scritti = 0; ok && scritti < testo.size();) {
    const ssize_t n =
        ::write(fd, testo.constData() + scritti, static_cast<size_t>(testo.size() - scritti));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) numero = n < 0 ? errno : EIO;
    ok = n > 0;
    scritti += std::max<ssize_t>(n, 0);
  }
  if (fd >= 0) {
    if (ok && ::fsync(fd) != 0) ok = false, numero = errno;
    if (::close(fd) != 0 && ok) ok = false, numero = errno;
  }
  // rename replaces a link at the name itself, never what it points at.
  if (ok && ::rename(modello.constData(), Nativo(QDir(cartella).filePath(nome)).constData()) != 0)
    ok = false, numero = errno;
  if (!ok && fd >= 0) ::unlink(modello.constData());
  if (!ok && errore)
    *errore = QStringLiteral("Impossibile scrivere \"%1\": %2")
                  .arg(QDir(cartella).filePath(nome), QString::fromLocal8Bit(std::strerror(numero)));
  return ok;
}

bool ScriviFileNellaCache(const QString& cartella, const QString& nome, const QByteArray& testo) {
  QDir().mkpath(QFileInfo(cartella).absolutePath());
  mkdir(Nativo(cartella).constData(), 0700);
  if (!CartellaPropria(cartella).isEmpty()) return false;
  return ScriviSostituendo(cartella, nome, testo, nullptr);
}

}  // namespace strevola::simulazione
