// Renders the main window, the phase examples window, the information window
// and, when a network is given, the results window after "Fasa Strevola" on
// it, the same with its results out of date after a change, the question
// before unsaved changes are left and the save dialog, to PNG files for the
// documentation. Usage:
//   strevola-istantanee CARTELLA [RETE.qrv]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "dialoghi.h"
#include "finestra.h"
#include "finestraesempifasi.h"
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

// A modal box or dialog, taken once it shows and then closed: the call that
// opens it returns as if the user had cancelled.
class ScattoModale {
 public:
  ScattoModale(const QDir& cartella, const char* nome) : cartella_(cartella), nome_(nome) {
    QTimer::singleShot(100, [this] { Scatta(); });
  }
  bool Riuscito() const { return riuscito_; }

 private:
  void Scatta() {
    QWidget* modale = QApplication::activeModalWidget();
    if (!modale) {
      QTimer::singleShot(50, [this] { Scatta(); });
      return;
    }
    AttendiEsposte({modale});
    riuscito_ = Salva(*modale, cartella_, nome_);
    modale->close();
  }

  QDir cartella_;
  const char* nome_;
  bool riuscito_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication applicazione(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Strevola"));
  // The networks it opens are not the user's recent ones.
  QStandardPaths::setTestModeEnabled(true);
  if (argc < 2) {
    std::fprintf(stderr, "Uso: %s CARTELLA [RETE.qrv]\n", argv[0]);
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

  principale.show();
  esempi.show();
  informazioni.show();
  AttendiEsposte({&principale, &esempi, &informazioni});
  if (conRete) {
    principale.FasaStrevola();
    if (!dialoghi.Silenziosi()) return 1;
    AttendiEsposte({&risultati});
  }
  bool riuscito = Salva(principale, cartella, "finestra-principale.png") &&
                  Salva(esempi, cartella, "esempi-fasi.png") &&
                  Salva(informazioni, cartella, "informazioni.png") &&
                  (!conRete || Salva(risultati, cartella, "risultati.png"));
  if (!riuscito || !conRete) return riuscito ? 0 : 1;

  // A change after the run: the results say they are out of date.
  principale.ModificaRete(QStringLiteral("Flusso"), [](strevola::DatiRete& rete) {
    rete.tabellaDati[1][strevola::ColFlusso] = "320";
  });
  AttendiEsposte({&risultati});
  riuscito = Salva(risultati, cartella, "risultati-non-aggiornati.png");

  const QString nome = QFileInfo(QString::fromLocal8Bit(argv[2])).fileName();
  ScattoModale domanda(cartella, "salvare-modifiche.png");
  dialoghi.SalvareModifiche(&principale, QStringLiteral("Salvare le modifiche a %1?").arg(nome));
  ScattoModale dialogo(cartella, "dialogo-salva.png");
  dialoghi.NomeFileSalva(&principale,
                         QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
  return riuscito && domanda.Riuscito() && dialogo.Riuscito() ? 0 : 1;
}
