// How long the command feels: from the F5 key event, as the window system
// delivers it, to the end of the first paint of both the results text and
// the diagram. The first time the results window is shown by the command;
// then it is already open. Usage:
//   misura_f5 RETE.qrv [VOLTE]
// prints "primo MS" and one "aperta MS" line per further run.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "applicazione/applicazione.h"
#include "applicazione/dialoghi.h"
#include "principale/finestraprincipale.h"
#include "programma.h"
#include "risultati/areadisegno.h"
#include "risultati/finestrarisultati.h"

namespace {

// Paints the two widgets itself, so that it knows when each paint ends.
class FineDisegni : public QObject {
 public:
  FineDisegni(QWidget* testo, QWidget* disegno) : testo_(testo), disegno_(disegno) {}

  void Inizia() {
    dipintoTesto_ = dipintoDisegno_ = false;
    orologio_.start();
  }
  bool Finito() const { return dipintoTesto_ && dipintoDisegno_; }
  double Millisecondi() const { return fine_ / 1e6; }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() != QEvent::Paint || (oggetto != testo_ && oggetto != disegno_)) return false;
    oggetto->event(evento);
    (oggetto == testo_ ? dipintoTesto_ : dipintoDisegno_) = true;
    fine_ = orologio_.nsecsElapsed();
    return true;
  }

 private:
  QWidget* testo_;
  QWidget* disegno_;
  QElapsedTimer orologio_;
  bool dipintoTesto_ = false, dipintoDisegno_ = false;
  qint64 fine_ = 0;
};

class DialoghiMuti : public strevola::DialoghiQt {
 public:
  void Messaggio(QWidget*, const QString& testo) override {
    std::fprintf(stderr, "%s\n", qPrintable(testo));
  }
  void Errore(QWidget*, const QString& testo) override {
    std::fprintf(stderr, "%s\n", qPrintable(testo));
  }
};

bool Attendi(const std::function<bool()>& fatto) {
  QElapsedTimer orologio;
  orologio.start();
  while (!fatto() && orologio.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  return fatto();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication applicazione(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  if (argc < 2) {
    std::fprintf(stderr, "Uso: %s RETE.qrv [VOLTE]\n", argv[0]);
    return 2;
  }
  const int volte = argc > 2 ? std::atoi(argv[2]) : 20;
  strevola::ImpostaProcesso();
  DialoghiMuti dialoghi;
  strevola::Applicazione nucleo(dialoghi);
  strevola::Programma programma(nucleo);
  strevola::FinestraPrincipale& principale = programma.Principale();
  // Made beforehand, as the program made it at start before windows were
  // made on first use: the first F5 then times the same work as ever.
  strevola::FinestraRisultati& risultati = programma.Risultati();
  if (!principale.ApriFile(QString::fromLocal8Bit(argv[1]))) return 1;
  principale.show();
  if (!Attendi([&] { return principale.windowHandle() && principale.windowHandle()->isExposed(); }))
    return 1;
  principale.activateWindow();
  Attendi([&] { return principale.isActiveWindow(); });

  auto* memo = risultati.findChild<QPlainTextEdit*>(QStringLiteral("Risultati_TXT"));
  auto* area = risultati.findChild<strevola::AreaDisegno*>(QStringLiteral("areadisegno_IMG"));
  FineDisegni fine(memo->viewport(), area);
  applicazione.installEventFilter(&fine);

  for (int i = 0; i <= volte; ++i) {
    // Each run computes a different network, as after an edit.
    if (i > 0)
      principale.ModificaRete(QStringLiteral("misura"), [i](strevola::DatiRete& rete) {
        rete.tabellaDati[1][strevola::ColFlusso] = std::to_string(200 + i);
      });
    QWindow* finestra =
        QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : principale.windowHandle();
    fine.Inizia();
    QTest::keyClick(finestra, Qt::Key_F5);
    if (!Attendi([&] { return fine.Finito(); })) {
      std::fprintf(stderr, "Nessun disegno dopo F5\n");
      return 1;
    }
    std::printf("%s %.2f\n", i == 0 ? "primo" : "aperta", fine.Millisecondi());
  }
  return 0;
}
