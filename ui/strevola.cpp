#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>
#include <memory>

#include "applicazione/applicazione.h"
#include "applicazione/dialoghi.h"
#include "applicazione/impostazioni.h"
#include "guida/finestraguida.h"
#include "principale/finestraprincipale.h"
#include "programma.h"

namespace {

// With STREVOLA_MISURA_AVVIO set the program ends right after the main
// window's first paint: the start-up benchmark times exactly that.
class FinePrimoDisegno : public QObject {
 public:
  explicit FinePrimoDisegno(QWidget* finestra) : finestra_(finestra) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    auto* widget = qobject_cast<QWidget*>(oggetto);
    if (evento->type() == QEvent::Paint && widget && widget->window() == finestra_)
      QTimer::singleShot(0, qApp, &QApplication::quit);
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  QWidget* finestra_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication applicazione(argc, argv);
  strevola::ImpostaProcesso();

  QCommandLineParser argomenti;
  argomenti.setApplicationDescription(QStringLiteral("Fasatura semaforica di un incrocio"));
  argomenti.addHelpOption();
  argomenti.addVersionOption();
  argomenti.addPositionalArgument(QStringLiteral("rete"), QStringLiteral("Rete da aprire (.qrv)"),
                                  QStringLiteral("[rete.qrv]"));
  argomenti.process(applicazione);

  strevola::DialoghiQt dialoghi;
  strevola::Applicazione nucleo(dialoghi);
  strevola::Programma programma(nucleo);
  strevola::FinestraPrincipale& principale = programma.Principale();
  strevola::FinestraGuida guida;
  strevola::AiutoF1 aiuto(guida);
  applicazione.installEventFilter(&aiuto);
  QObject::connect(&principale, &strevola::FinestraPrincipale::GuidaRichiesta, &guida,
                   [&guida] { guida.Mostra(); });
  programma.EsportaAncheDa(guida);

  // Settings that cannot be written are said once, after the action that
  // found it out; at the end of the session there is no one left to tell.
  strevola::impostazioni::QuandoNonSiSalvano([&principale, &dialoghi](const QString& avviso) {
    QTimer::singleShot(0, &principale, [&principale, &dialoghi, avviso] {
      dialoghi.Messaggio(&principale, avviso);
    });
  });
  // Each window opens where the user last left it, and is remembered there.
  QObject::connect(&applicazione, &QCoreApplication::aboutToQuit,
                   [&programma] { programma.RicordaPosizioni(); });

  FinePrimoDisegno misura(&principale);
  if (qEnvironmentVariableIsSet("STREVOLA_MISURA_AVVIO")) applicazione.installEventFilter(&misura);
  principale.show();
  // The icon's SVG engine and its renderings wait until the window is up.
  QTimer::singleShot(0, &applicazione,
                     [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo.svg"))); });
  // Only at start: a second "strevola rete.qrv" starts a program of its own,
  // so a network given on the command line never replaces unsaved work.
  if (!argomenti.positionalArguments().isEmpty())
    principale.ApriFile(argomenti.positionalArguments().constFirst());
  return applicazione.exec();
}
