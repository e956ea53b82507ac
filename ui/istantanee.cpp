// Renders the main window, the phase examples window, the information window,
// the guide and, when a network is given, the results window after "Fasa
// Strevola" on it, and when a count file is given too, the preview of its
// import, to PNG files for the documentation. Usage:
//   strevola-istantanee CARTELLA [RETE.qrv [CONTEGGI.csv]]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QWindow>
#include <cstdio>

#include "conteggi.h"
#include "dialoghi.h"
#include "dialogoconteggi.h"
#include "file.h"
#include "finestra.h"
#include "finestraesempifasi.h"
#include "finestraguida.h"
#include "finestrainformazioni.h"
#include "finestraprincipale.h"
#include "finestrarisultati.h"

namespace {

void AttendiEsposte(std::initializer_list<QWidget*> finestre) {
  QElapsedTimer orologio;
  orologio.start();
  auto esposte = [&] {
    for (QWidget* f : finestre)
      if (!f->windowHandle() || !f->windowHandle()->isExposed()) return false;
    return true;
  };
  while (!esposte() && orologio.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  // A few more rounds so that every pending paint has happened.
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// No one is there to close a box: each one is written to standard error and
// the pictures are not taken, so that a sample network that raises a
// message or an error is noticed.
class DialoghiMuti : public strevola::DialoghiQt {
 public:
  void Messaggio(QWidget*, const QString& testo) override { Annota(testo); }
  void Errore(QWidget*, const QString& testo) override { Annota(testo); }
  bool Silenziosi() const { return silenziosi_; }

 private:
  void Annota(const QString& testo) {
    std::fprintf(stderr, "%s\n", qPrintable(testo));
    silenziosi_ = false;
  }
  bool silenziosi_ = true;
};

bool Salva(QWidget& finestra, const QDir& cartella, const char* nome) {
  const QString percorso = cartella.filePath(QString::fromLatin1(nome));
  if (finestra.grab().save(percorso)) return true;
  std::fprintf(stderr, "Impossibile scrivere %s\n", qPrintable(percorso));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication applicazione(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Strevola"));
  if (argc < 2) {
    std::fprintf(stderr, "Uso: %s CARTELLA [RETE.qrv [CONTEGGI.csv]]\n", argv[0]);
    return 2;
  }
  const QDir cartella(QString::fromLocal8Bit(argv[1]));
  DialoghiMuti dialoghi;
  strevola::FinestraPrincipale principale(dialoghi);
  strevola::FinestraRisultati risultati(dialoghi);
  strevola::FinestraEsempiFasi esempi;
  strevola::FinestraInformazioni informazioni;
  principale.Collega(&risultati, &esempi, &informazioni);
  const bool conRete = argc > 2;
  if (conRete && !principale.ApriFile(QString::fromLocal8Bit(argv[2]))) return 1;

  strevola::FinestraGuida guida;
  principale.show();
  esempi.show();
  informazioni.show();
  guida.Mostra(QStringLiteral("04-metodo.md#i-nove-fattori"));
  AttendiEsposte({&principale, &esempi, &informazioni, &guida});
  if (conRete) {
    principale.FasaStrevola();
    if (!dialoghi.Silenziosi()) return 1;
    AttendiEsposte({&risultati});
  }
  const bool riuscito = Salva(principale, cartella, "finestra-principale.png") &&
                        Salva(esempi, cartella, "esempi-fasi.png") &&
                        Salva(informazioni, cartella, "informazioni.png") &&
                        Salva(guida, cartella, "guida.png") &&
                        (!conRete || Salva(risultati, cartella, "risultati.png"));
  if (!riuscito || argc < 4) return riuscito ? 0 : 1;

  const QString conteggi = QString::fromLocal8Bit(argv[3]);
  strevola::ImportazioneConteggi importazione;
  try {
    importazione = strevola::ImportaConteggi(
        strevola::LeggiFile(QFile::encodeName(conteggi).toStdString()));
  } catch (const std::exception& errore) {
    std::fprintf(stderr, "%s\n", errore.what());
    return 1;
  }
  strevola::DialogoConteggi anteprima(std::move(importazione), QFileInfo(conteggi).fileName());
  anteprima.show();
  AttendiEsposte({&anteprima});
  return Salva(anteprima, cartella, "importa-conteggi.png") ? 0 : 1;
}
