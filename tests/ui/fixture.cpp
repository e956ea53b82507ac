#include "fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include "file/filerete.h"

namespace strevola::prova {

QString DialoghiCopione::NomeFileApri(QWidget*, const QString& cartella) {
  cartelle << cartella;
  if (apri_.empty()) {
    inattesi << QStringLiteral("open dialog");
    return {};
  }
  QString risposta = apri_.front();
  apri_.pop_front();
  return risposta;
}

QString DialoghiCopione::NomeFileSalva(QWidget*, const QString& proposta) {
  proposte << proposta;
  if (salva_.empty()) {
    inattesi << QStringLiteral("save dialog");
    return {};
  }
  QString risposta = salva_.front();
  salva_.pop_front();
  return risposta;
}

RispostaModifiche DialoghiCopione::SalvareModifiche(QWidget*, const QString& testo) {
  domande << testo;
  if (modifiche_.empty()) {
    inattesi << QStringLiteral("save changes: ") + testo;
    return RispostaModifiche::Annulla;
  }
  const RispostaModifiche risposta = modifiche_.front();
  modifiche_.pop_front();
  return risposta;
}

QString DialoghiCopione::FileDaSalvare(QFileDialog& dialogo) {
  dialoghiFile << dialogo.objectName();
  propostiConservati << dialogo.selectedFiles().value(0);
  if (salva_.empty()) {
    inattesi << QStringLiteral("save dialog ") + dialogo.objectName();
    return {};
  }
  QString risposta = salva_.front();
  salva_.pop_front();
  return risposta;
}

bool DialoghiCopione::Stampa(QPrinter& stampante, QWidget*) {
  if (stampe_.empty()) {
    inattesi << QStringLiteral("print dialog");
    return false;
  }
  const QString percorso = stampe_.front();
  stampe_.pop_front();
  if (percorso.isEmpty()) return false;
  stampante.setOutputFormat(QPrinter::PdfFormat);
  stampante.setOutputFileName(percorso);
  return true;
}

QString DialoghiCopione::NomeFileConteggi(QWidget*) {
  if (conteggi_.empty()) {
    inattesi << QStringLiteral("count file dialog");
    return {};
  }
  QString risposta = conteggi_.front();
  conteggi_.pop_front();
  return risposta;
}

bool DialoghiCopione::Conferma(QDialog& dialogo) {
  dialoghi << dialogo.objectName();
  if (risposteDialoghi_.empty()) {
    inattesi << QStringLiteral("dialog ") + dialogo.objectName();
    return false;
  }
  const auto risposta = std::move(risposteDialoghi_.front());
  risposteDialoghi_.pop_front();
  return risposta(dialogo);
}

void DialoghiCopione::Messaggio(QWidget*, const QString& testo) {
  messaggi << testo;
  if (messaggiAttesi_ == 0)
    inattesi << QStringLiteral("message: ") + testo;
  else
    --messaggiAttesi_;
}

void DialoghiCopione::Errore(QWidget*, const QString& testo) {
  errori << testo;
  if (erroriAttesi_ == 0)
    inattesi << QStringLiteral("error: ") + testo;
  else
    --erroriAttesi_;
}

bool DialoghiCopione::ConfermaSalvataggio(QWidget*, const QString& testo) {
  conferme << testo;
  if (conferme_.empty()) {
    inattesi << QStringLiteral("save warning: ") + testo;
    return false;
  }
  const bool risposta = conferme_.front();
  conferme_.pop_front();
  return risposta;
}

QStringList DialoghiCopione::NonUsati() const {
  QStringList elenco;
  for (const QString& p : apri_) elenco << QStringLiteral("open answer ") + p;
  for (const QString& p : salva_) elenco << QStringLiteral("save answer ") + p;
  for (const QString& p : stampe_) elenco << QStringLiteral("print answer ") + p;
  for (const QString& p : conteggi_) elenco << QStringLiteral("count file answer ") + p;
  if (!risposteDialoghi_.empty()) elenco << QStringLiteral("dialog answer");
  if (!conferme_.empty()) elenco << QStringLiteral("save warning answer");
  if (!modifiche_.empty()) elenco << QStringLiteral("save changes answer");
  if (messaggiAttesi_ > 0) elenco << QStringLiteral("expected message");
  if (erroriAttesi_ > 0) elenco << QStringLiteral("expected error box");
  return elenco;
}

GuardiaModali::GuardiaModali() { qApp->installEventFilter(this); }
GuardiaModali::~GuardiaModali() { qApp->removeEventFilter(this); }

bool GuardiaModali::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() != QEvent::Show || !oggetto->isWidgetType()) return false;
  auto* finestra = static_cast<QWidget*>(oggetto);
  if (!finestra->isWindow() || !(finestra->isModal() || qobject_cast<QDialog*>(finestra)))
    return false;
  if (!risposte_.empty()) {
    auto risposta = std::move(risposte_.front());
    risposte_.pop_front();
    // Answered once the window's own modal loop runs.
    QTimer::singleShot(0, finestra, [finestra, risposta] { risposta(finestra); });
    return false;
  }
  QString descrizione = QString::fromLatin1(finestra->metaObject()->className());
  if (auto* scatola = qobject_cast<QMessageBox*>(finestra))
    descrizione += QStringLiteral(": ") + scatola->text();
  inattesi << descrizione;
  QTimer::singleShot(0, finestra, [finestra] {
    if (auto* dialogo = qobject_cast<QDialog*>(finestra))
      dialogo->reject();
    else
      finestra->close();
  });
  return false;
}

void FixtureFinestre::Verifica() {
  QVERIFY2(dialoghi.inattesi.isEmpty(), qPrintable(dialoghi.inattesi.join(QStringLiteral("; "))));
  QVERIFY2(guardia.inattesi.isEmpty(), qPrintable(guardia.inattesi.join(QStringLiteral("; "))));
  QVERIFY2(dialoghi.NonUsati().isEmpty(),
           qPrintable(dialoghi.NonUsati().join(QStringLiteral("; "))));
  QCOMPARE(guardia.NonUsate(), 0);
}

BancoFinestre::BancoFinestre(Finestre finestre)
    : applicazione(std::make_unique<Applicazione>(fixture.dialoghi)),
      programma(std::make_unique<Programma>(*applicazione)),
      principale(&programma->Principale()) {
  if (finestre.risultati) risultati = &programma->Risultati();
  if (finestre.esempi) esempi = &programma->Esempi();
  if (finestre.informazioni) informazioni = &programma->Informazioni();
  if (finestre.analisi) analisi = &programma->Analisi();
}

BancoFinestre::~BancoFinestre() {
  // Destroyed, not closed: closing would ask to save the test's edits.
  programma.reset();
  QApplication::closeAllWindows();
  applicazione.reset();
  fixture.Verifica();
}

bool BancoFinestre::Mostra() {
  principale->show();
  return QTest::qWaitForWindowExposed(principale);
}

void BancoFinestre::Comando(const char* nome) const { Clicca(Trova(QString::fromLatin1(nome))); }

QString BancoFinestre::File(const char* nome, const DatiRete& rete) const {
  const QString percorso = Percorso(nome);
  SalvaRete(rete, QFile::encodeName(percorso).toStdString());
  return percorso;
}

DatiRete BancoFinestre::Contenuto(const QString& percorso) {
  DatiRete rete;
  ApriRete(rete, QFile::encodeName(percorso).toStdString());
  return rete;
}

void BancoFinestre::Apri(const QString& percorso) {
  fixture.dialoghi.RispondiApri(percorso);
  Comando("ApriRete_IMG");
}

DatiRete ReteCompleta() {
  DatiRete rete;
  for (const ComandoRiempi& c : ComandiRiempi) rete.RiempiColonna(c.colonna, c.testo);
  for (int r = 0; r < NumManovre; ++r) rete.tabellaDati[r][ColFlusso] = std::to_string(100 + r);
  return rete;
}

void ImpostazioniDiProva() {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("Ardenvix"));
  QSettings().clear();
}

void Premi(QWidget* finestra, const char* nome) {
  auto* pulsante = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
  QVERIFY2(pulsante, nome);
  QTest::mouseClick(pulsante, Qt::LeftButton);
}

void Clicca(QWidget* widget) {
  QVERIFY(widget);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void ClicDiSistema(QWidget* widget) {
  QVERIFY(widget && widget->window()->windowHandle());
  const QPoint punto = widget->mapTo(widget->window(), widget->rect().center());
  QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, punto);
}

}  // namespace strevola::prova
