// The one fixture of the window tests: the main window with the windows it
// drives, scripted dialogs, and a guard that answers the modal windows a
// test expects and fails it on any other.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

#include "analisi/finestraanalisi.h"
#include "applicazione/applicazione.h"
#include "applicazione/dialoghi.h"
#include "guida/finestrainformazioni.h"
#include "modello/datirete.h"
#include "principale/finestraesempifasi.h"
#include "principale/finestraprincipale.h"
#include "principale/griglia.h"
#include "programma.h"
#include "risultati/finestrarisultati.h"

namespace strevola::prova {

/// Dialogs answered from a script. A box or dialog for which the test
/// scripted no answer is recorded as unexpected.
class DialoghiCopione : public Dialoghi {
 public:
  void RispondiApri(const QString& percorso) { apri_.push_back(percorso); }    ///< "" cancels
  void RispondiSalva(const QString& percorso) { salva_.push_back(percorso); }  ///< "" cancels
  void RispondiConferma(bool salva) { conferme_.push_back(salva); }
  /// Answers the print dialog: prints to a PDF file at `percorso`; "" cancels.
  void RispondiStampa(const QString& percorso) { stampe_.push_back(percorso); }
  void RispondiModifiche(RispostaModifiche risposta) { modifiche_.push_back(risposta); }
  void AttendiMessaggio() { ++messaggiAttesi_; }
  void AttendiErrore() { ++erroriAttesi_; }
  void RispondiConteggi(const QString& percorso) { conteggi_.push_back(percorso); }  ///< "" cancels
  /// The answer to the next dialog run through Conferma: it may look at the
  /// dialog and work its controls, and returns true to confirm it.
  void RispondiDialogo(std::function<bool(QDialog&)> risposta) {
    risposteDialoghi_.push_back(std::move(risposta));
  }

  QString NomeFileApri(QWidget*, const QString& cartella) override;
  QString NomeFileSalva(QWidget*, const QString& proposta) override;
  RispostaModifiche SalvareModifiche(QWidget*, const QString& testo) override;
  void Messaggio(QWidget*, const QString& testo) override;
  void Errore(QWidget*, const QString& testo) override;
  bool ConfermaSalvataggio(QWidget*, const QString& testo) override;
  /// Answered from the same script as NomeFileSalva.
  QString FileDaSalvare(QFileDialog& dialogo) override;
  bool Stampa(QPrinter& stampante, QWidget*) override;
  QString NomeFileConteggi(QWidget*) override;
  bool Conferma(QDialog& dialogo) override;

  QStringList dialoghiFile;        ///< object names of the kept save dialogs shown
  QStringList messaggi;            ///< texts of the plain boxes shown
  QStringList errori;              ///< texts of the error boxes shown
  QStringList conferme;            ///< texts of the save warnings shown
  QStringList domande;             ///< texts of the "save the changes?" boxes shown
  QStringList cartelle;            ///< folders the open dialogs started in
  QStringList proposte;            ///< paths the save dialogs proposed
  QStringList dialoghi;            ///< object names of the dialogs run through Conferma
  QStringList propostiConservati;  ///< the file each kept save dialog showed on opening
  QStringList inattesi;            ///< what appeared with no answer scripted
  /// What the test scripted but nobody asked for.
  QStringList NonUsati() const;

 private:
  std::deque<QString> apri_, salva_, stampe_, conteggi_;
  std::deque<std::function<bool(QDialog&)>> risposteDialoghi_;
  std::deque<bool> conferme_;
  std::deque<RispostaModifiche> modifiche_;
  int messaggiAttesi_ = 0;
  int erroriAttesi_ = 0;
};

/// Watches every window that opens modally. The next one is handed to the
/// answer given to Attendi once its modal loop runs; any other is recorded
/// and closed, so that a test never hangs on a box nobody expected.
class GuardiaModali : public QObject {
  Q_OBJECT
 public:
  GuardiaModali();
  ~GuardiaModali() override;
  void Attendi(std::function<void(QWidget*)> risposta) { risposte_.push_back(std::move(risposta)); }
  QStringList inattesi;
  int NonUsate() const { return static_cast<int>(risposte_.size()); }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  std::deque<std::function<void(QWidget*)>> risposte_;
};

struct FixtureFinestre {
  DialoghiCopione dialoghi;
  GuardiaModali guardia;
  /// For cleanup(): fails the running test on an unexpected box or an unused answer.
  void Verifica();
};

/// The windows a test makes at once beside the main one; the others are
/// made when first asked for, as in the program.
struct Finestre {
  bool risultati = false;
  bool esempi = false;
  bool informazioni = false;
  bool analisi = false;
};

/// The application with its main window and the windows around it, made
/// as the program makes them, for one test, in a folder of its own. Gone in
/// the order that asks nothing: the main window first, so that closing the
/// rest cannot ask to save a test's edits; then every window closes and the
/// fixture's record is checked, so that an unexpected box or an unused
/// answer fails the test that ends.
class BancoFinestre {
 public:
  explicit BancoFinestre(Finestre finestre = {});
  ~BancoFinestre();
  BancoFinestre(const BancoFinestre&) = delete;
  BancoFinestre& operator=(const BancoFinestre&) = delete;

  /// Shows the main window; false when it never reached the screen.
  [[nodiscard]] bool Mostra();

  template <class T = QWidget>
  T* Trova(const QString& nome) const {
    return principale->findChild<T*>(nome);
  }
  GrigliaTesti* Dati() const { return Trova<GrigliaTesti>(QStringLiteral("Tabella_Dati")); }
  GrigliaTesti* Fasi() const { return Trova<GrigliaTesti>(QStringLiteral("Tabella_Fasi")); }
  QLineEdit* Casella(const char* nome) const { return Trova<QLineEdit>(QString::fromLatin1(nome)); }
  QComboBox* Combo(const char* nome) const { return Trova<QComboBox>(QString::fromLatin1(nome)); }
  /// Clicks the command `nome` of the bottom row.
  void Comando(const char* nome) const;

  QString Percorso(const char* nome) const { return cartella.filePath(QString::fromLatin1(nome)); }
  /// Writes `rete` to a file of the test's folder and returns its path.
  QString File(const char* nome, const DatiRete& rete) const;
  /// The network a file holds now.
  static DatiRete Contenuto(const QString& percorso);
  /// Opens `percorso` through the window, as the user would from the open dialog.
  void Apri(const QString& percorso);

  FixtureFinestre fixture;
  QTemporaryDir cartella;
  std::unique_ptr<Applicazione> applicazione;
  std::unique_ptr<Programma> programma;
  FinestraPrincipale* principale = nullptr;
  /// Those asked for in Finestre; null otherwise.
  FinestraRisultati* risultati = nullptr;
  FinestraEsempiFasi* esempi = nullptr;
  FinestraInformazioni* informazioni = nullptr;
  FinestraAnalisi* analisi = nullptr;
};

/// A network whose file reads back exactly: every data cell filled.
DatiRete ReteCompleta();

/// Clicks the child button `nome` of a window.
void Premi(QWidget* finestra, const char* nome);
/// Clicks the middle of a widget with the left button.
void Clicca(QWidget* widget);
/// Clicks the middle of a widget the way the window system does, through its
/// top-level window, so that a modal window in front blocks the click.
void ClicDiSistema(QWidget* widget);

/// What every window test starts from: settings in a folder of the test's
/// own, emptied, so that no test reads or writes the user's.
void ImpostazioniDiProva();

}  // namespace strevola::prova

// Like QTEST_MAIN, but headless even when run by hand.
#define STREVOLA_QTEST_MAIN(Classe)                                                              \
  int main(int argc, char** argv) {                                                              \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    QApplication applicazione(argc, argv);                                                       \
    applicazione.setAttribute(Qt::AA_Use96Dpi, true);                                            \
    strevola::ImpostaProcesso();                                                                 \
    strevola::prova::ImpostazioniDiProva();                                                      \
    Classe prova;                                                                                \
    QTEST_SET_MAIN_SOURCE_PATH                                                                   \
    return QTest::qExec(&prova, argc, argv);                                                     \
  }
