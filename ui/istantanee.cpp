// Renders the main window, the phase examples window, the information window,
// the guide and, when a network is given, the results window after "Fasa
// Strevola" on it (each of its four tabs), each page of the analysis window,
// the results out of date after a change, the question before unsaved changes
// are left and the save dialog, and when a count file is given too, the
// preview of its import, to PNG files for the documentation. Usage:
//   strevola-istantanee CARTELLA [RETE.qrv [CONTEGGI.csv]]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <utility>

#include "analisi/finestraanalisi.h"
#include "applicazione/dialoghi.h"
#include "applicazione/finestra.h"
#include "assistenti/dialogoconteggi.h"
#include "file/file.h"
#include "guida/finestraguida.h"
#include "guida/finestrainformazioni.h"
#include "interverdi/finestramatrice.h"
#include "principale/finestraesempifasi.h"
#include "principale/finestraprincipale.h"
#include "risultati/finestrarisultati.h"
#include "strumenti/conteggi.h"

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
  /// The next kept save dialog answers `percorso` without showing itself.
  void RispondiSalva(const QString& percorso) { salva_ = percorso; }
  QString FileDaSalvare(QFileDialog& dialogo) override {
    if (salva_.isEmpty()) return strevola::DialoghiQt::FileDaSalvare(dialogo);
    return std::exchange(salva_, QString());
  }

 private:
  QString salva_;
  void Annota(const QString& testo) {
    std::fprintf(stderr, "%s\n", qPrintable(testo));
    silenziosi_ = false;
  }
  bool silenziosi_ = true;
};

bool Salva(QWidget& finestra, const QDir& cartella, const char* nome) {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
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
    std::fprintf(stderr, "Uso: %s CARTELLA [RETE.qrv [CONTEGGI.csv]]\n", argv[0]);
    return 2;
  }
  const QDir cartella(QString::fromLocal8Bit(argv[1]));
  DialoghiMuti dialoghi;
  strevola::FinestraPrincipale principale(dialoghi);
  strevola::FinestraRisultati risultati(dialoghi);
  strevola::FinestraEsempiFasi esempi;
  strevola::FinestraInformazioni informazioni;
  strevola::FinestraAnalisi analisi(dialoghi);
  principale.Collega(&risultati, &esempi, &informazioni);
  principale.CollegaAnalisi(&analisi);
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
  bool riuscito = Salva(principale, cartella, "finestra-principale.png") &&
                  Salva(esempi, cartella, "esempi-fasi.png") &&
                  Salva(informazioni, cartella, "informazioni.png") &&
                  Salva(guida, cartella, "guida.png");
  if (conRete) {
    using Scheda = strevola::FinestraRisultati::Scheda;
    riuscito = riuscito && Salva(risultati, cartella, "risultati.png");
    risultati.MostraScheda(Scheda::ControlloDati);
    riuscito = riuscito && Salva(risultati, cartella, "controllo-dati.png");
    // The worksheet widened as a user would, at a shared lane group's factors
    // down to its saturation flow, whose formula goes on to a second line.
    risultati.MostraScheda(Scheda::DettaglioCalcolo);
    const QSize dimensione = risultati.size();
    risultati.resize(1100, dimensione.height());
    if (auto* tabella =
            risultati.findChild<QTableWidget*>(QStringLiteral("DettaglioCalcolo_TAB"))) {
      const auto condiviso =
          tabella->findItems(QStringLiteral("Gruppo *,* — *"), Qt::MatchWildcard);
      if (!condiviso.isEmpty()) {
        const int gruppo = condiviso.constFirst()->row();
        for (QTableWidgetItem* fs :
             tabella->findItems(QStringLiteral("Flusso di saturazione"), Qt::MatchExactly))
          if (fs->row() > gruppo) {
            tabella->scrollToItem(fs, QAbstractItemView::PositionAtBottom);
            break;
          }
      }
    }
    riuscito = riuscito && Salva(risultati, cartella, "dettaglio-calcolo.png");
    risultati.resize(dimensione);
    risultati.MostraScheda(Scheda::Code);
    riuscito = riuscito && Salva(risultati, cartella, "code.png");
    risultati.MostraScheda(Scheda::GruppiDiSegnale);
    riuscito = riuscito && Salva(risultati, cartella, "gruppi-di-segnale.png");
    risultati.MostraScheda(Scheda::Risultati);
    principale.MostraMatrice();
    if (auto* matrice = principale.findChild<strevola::FinestraMatrice*>()) {
      AttendiEsposte({matrice});
      riuscito = riuscito && Salva(*matrice, cartella, "matrice-interverdi.png");
      matrice->close();
    }
  }
  if (conRete && riuscito) {
    analisi.show();
    AttendiEsposte({&analisi});
    // A field plan a little longer than the computed one, to compare with.
    std::vector<int32_t> verdi = analisi.Verdi();
    for (int32_t& v : verdi) v += 6;
    analisi.ImpostaVerdi(verdi);
    auto* schede = analisi.findChild<QTabWidget*>(QStringLiteral("Schede_Analisi"));
    const char* pagine[] = {"analisi-domanda.png", "analisi-ciclo.png",
                            "analisi-piano-esistente.png", "analisi-alternative.png"};
    for (int i = 0; i < schede->count() && riuscito; ++i) {
      schede->setCurrentIndex(i);
      AttendiEsposte({&analisi});
      riuscito = Salva(analisi, cartella, pagine[i]);
    }
    // The demand chart as exported for print.
    const QString stampa = cartella.filePath(QStringLiteral("grafico-domanda-stampa.png"));
    dialoghi.RispondiSalva(stampa);
    schede->setCurrentIndex(0);
    AttendiEsposte({&analisi});
    analisi.EsportaGraficoDomanda();
    riuscito = riuscito && dialoghi.Silenziosi() && QFileInfo::exists(stampa);
  }
  if (!riuscito || !conRete) return riuscito ? 0 : 1;

  if (argc >= 4) {
    const QString conteggi = QString::fromLocal8Bit(argv[3]);
    strevola::ImportazioneConteggi importazione;
    try {
      // As the command does: the shared lane groups of the network shown.
      importazione = strevola::ImportaConteggi(
          strevola::LeggiFile(QFile::encodeName(conteggi).toStdString(), strevola::LimiteLettura,
                              strevola::FileDiConteggi),
          strevola::FlussoDaConteggi::Punta, &principale.Rete());
    } catch (const std::exception& errore) {
      std::fprintf(stderr, "%s\n", errore.what());
      return 1;
    }
    strevola::DialogoConteggi anteprima(std::move(importazione), QFileInfo(conteggi).fileName());
    anteprima.show();
    AttendiEsposte({&anteprima});
    if (!Salva(anteprima, cartella, "importa-conteggi.png")) return 1;
  }

  // A change after the run: the results say they are out of date.
  principale.ModificaRete(QStringLiteral("Flusso"), [](strevola::DatiRete& rete) {
    rete.tabellaDati[1][strevola::ColFlusso] = "320";
  });
  AttendiEsposte({&risultati});
  riuscito = Salva(risultati, cartella, "risultati-non-aggiornati.png");

  const QString nome = QFileInfo(QString::fromLocal8Bit(argv[2])).fileName();
  ScattoModale domanda(cartella, "salvare-modifiche.png");
  dialoghi.SalvareModifiche(&principale, strevola::DomandaSalvareModifiche(nome));
  ScattoModale dialogo(cartella, "dialogo-salva.png");
  dialoghi.NomeFileSalva(&principale,
                         QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
  return riuscito && domanda.Riuscito() && dialogo.Riuscito() ? 0 : 1;
}
