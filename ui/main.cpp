#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "dialoghi.h"
#include "esempifasi.h"
#include "fasatura.h"
#include "finestra.h"
#include "informazioni.h"
#include "menugen.h"

int main(int argc, char* argv[]) {
  QApplication applicazione(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Strevola"));
  QApplication::setApplicationVersion(QStringLiteral(STREVOLA_VERSIONE));
  QApplication::setOrganizationName(QStringLiteral("Ardenvix"));
  QApplication::setDesktopFileName(QStringLiteral("it.ardenvix.Strevola"));
  strevola::InizializzaRisorse();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo.svg")));

  QCommandLineParser argomenti;
  argomenti.setApplicationDescription(QStringLiteral("Fasatura semaforica di un incrocio"));
  argomenti.addHelpOption();
  argomenti.addVersionOption();
  argomenti.addPositionalArgument(QStringLiteral("rete"), QStringLiteral("Rete da aprire (.qrv)"),
                                  QStringLiteral("[rete.qrv]"));
  argomenti.process(applicazione);

  strevola::DialoghiQt dialoghi;
  strevola::TMenuGEN menu(dialoghi);
  strevola::TFasaturaStrevola fasatura(dialoghi);
  strevola::TEsempiFasi esempi;
  strevola::Tinformazioni informazioni;
  menu.Collega(&fasatura, &esempi, &informazioni);

  menu.show();
  if (!argomenti.positionalArguments().isEmpty())
    menu.ApriFile(argomenti.positionalArguments().constFirst());
  return applicazione.exec();
}
