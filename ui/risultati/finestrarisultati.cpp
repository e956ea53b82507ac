#include "risultati/finestrarisultati.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QShortcut>
#include <QTabWidget>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>

#include "applicazione/dialoghi.h"
#include "applicazione/finestra.h"
#include "cartellaexcel.h"
#include "diagrammafasi.h"
#include "file/file.h"
#include "modello/lettura.h"
#include "modello/testo.h"
#include "relazione.h"
#include "resoconti/rapporto.h"
#include "risultati/areadisegno.h"
#include "risultati/avvisoesportazione.h"
#include "risultati/dialogodatirelazione.h"
#include "risultati/elencorilievi.h"
#include "risultati/pannellocode.h"
#include "risultati/tabelladettaglio.h"
#include "strumenti/analisi.h"

namespace strevola {
namespace {

constexpr int AltezzaDisegno = 157;

QString TitoloControllo(int rilievi) {
  return rilievi == 0 ? QStringLiteral("Controllo dati")
                      : QStringLiteral("Controllo dati (%1)").arg(rilievi);
}

struct DialogoSalvataggio {
  const char* nome;
  const char* titolo;  // empty: the toolkit's own
  const char* nomeIniziale;
  const char* filtro;
  const char* suffisso;
};

constexpr DialogoSalvataggio DialogoDisegno{"DialogoSalvaDisegno", "Salva le fasi del strevola",
                                            "Fasi", "Immagine Portable Network Graphics (*.png)",
                                            "png"};
constexpr DialogoSalvataggio DialogoRisultati{"Dialogo_Salva", "", "",
                                              "File di testo semplice (*.txt)", "txt"};
constexpr DialogoSalvataggio DialogoRelazione{"DialogoEsportaRelazione", "Esporta relazione PDF",
                                              "Relazione", "Documento PDF (*.pdf)", "pdf"};
constexpr DialogoSalvataggio DialogoExcel{"DialogoEsportaExcel", "Esporta in Excel", "Risultati",
                                          "Cartella di lavoro Excel (*.xlsx)", "xlsx"};

// Characters no file system takes become "_".
QString NomeFileSicuro(QString nome) {
  nome = nome.trimmed();
  for (QChar& c : nome)
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  return nome;
}

// Made on first use, not with the window: a file dialog costs a quarter of
// the program's start-up. It asks before replacing a file (the toolkit's
// default).
QFileDialog* NuovoDialogo(QWidget* finestra, const DialogoSalvataggio& d) {
  auto* dialogo = new QFileDialog(finestra);
  dialogo->setObjectName(QString::fromLatin1(d.nome));
  if (*d.titolo) dialogo->setWindowTitle(QString::fromUtf8(d.titolo));
  dialogo->setAcceptMode(QFileDialog::AcceptSave);
  dialogo->setFileMode(QFileDialog::AnyFile);
  dialogo->setNameFilter(QString::fromUtf8(d.filtro));
  dialogo->setDefaultSuffix(QString::fromLatin1(d.suffisso));
  dialogo->setSizeGripEnabled(true);
  if (*d.nomeIniziale) dialogo->selectFile(QString::fromUtf8(d.nomeIniziale));
  return dialogo;
}

// Each column's stop lies past the widest field of that column among the
// lines of the text, so that a long value ("3401.00") never pushes the rest
// of its line one stop on. Before any text the stops fit the report's usual
// fields: a label as wide as "AggiuntaVerde", then short numbers.
void ImpostaTabulazioni(QPlainTextEdit& memo, const TestoRisultati& testo = {}) {
  const QFontMetricsF metrica(memo.font());
  const qreal spazio = metrica.averageCharWidth();
  QList<qreal> larghezze = {metrica.horizontalAdvance(QStringLiteral("AggiuntaVerde"))};
  const qreal minima = metrica.horizontalAdvance(QStringLiteral("VE.gar"));
  for (const std::string& riga : testo) {
    qsizetype colonna = 0;
    for (size_t inizio = 0, fine; (fine = riga.find('\t', inizio)) != std::string::npos;
         inizio = fine + 1, ++colonna) {
      const qreal larghezza = metrica.horizontalAdvance(
          QString::fromUtf8(riga.data() + inizio, static_cast<qsizetype>(fine - inizio)));
      if (larghezze.size() <= colonna) larghezze.append(minima);
      larghezze[colonna] = std::max(larghezze[colonna], larghezza);
    }
  }
  constexpr int Colonne = 16;
  while (larghezze.size() < Colonne) larghezze.append(minima);
  QList<QTextOption::Tab> fermate;
  qreal x = 0;
  for (qreal larghezza : larghezze) {
    x += larghezza + 1.5 * spazio;
    fermate << QTextOption::Tab(x, QTextOption::LeftTab);
  }
  QTextOption opzioni = memo.document()->defaultTextOption();
  opzioni.setTabs(fermate);
  opzioni.setTabStopDistance(minima + spazio);
  memo.document()->setDefaultTextOption(opzioni);
}

// A tab's page, filled with its panel when that is made.
QWidget* NuovaPagina() {
  auto* pagina = new QWidget;
  auto* impaginazione = new QVBoxLayout(pagina);
  impaginazione->setContentsMargins(0, 0, 0, 0);
  return pagina;
}

QMenu* NuovoMenu(QWidget* finestra, const char* nome, const char* voce, const char* testo) {
  auto* menu = new QMenu(finestra);
  menu->setObjectName(QString::fromLatin1(nome));
  menu->addAction(QString::fromUtf8(testo))->setObjectName(QString::fromLatin1(voce));
  return menu;
}

// The menu opens where the user asked for it; a scroll area reports that
// point in its viewport's coordinates.
void CollegaMenu(QWidget* controllo, QWidget* riferimento, QMenu* menu) {
  controllo->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(
      controllo, &QWidget::customContextMenuRequested, menu,
      [riferimento, menu](const QPoint& punto) { menu->popup(riferimento->mapToGlobal(punto)); });
}

}  // namespace

FinestraRisultati::FinestraRisultati(Dialoghi& dialoghi, QWidget* genitore)
    : QWidget(genitore), dialoghi_(dialoghi) {
  setObjectName(QStringLiteral("FasaturaStrevola"));
  PreparaFinestra(*this, QStringLiteral("Fasatura"), QSize(720, 552), ColoreSfondoScuro);
  // A secondary window: closing it hides it, and it never keeps the program alive.
  setAttribute(Qt::WA_QuitOnClose, false);

  // The results text first, so that it keeps the focus when the window opens.
  testo_ = new QPlainTextEdit(this);
  // Made after the text, which stays first in the focus chain.
  nonAggiornati_ = new QLabel(QStringLiteral("Risultati non aggiornati: F5 per ricalcolare"), this);
  nonAggiornati_->setObjectName(QStringLiteral("NonAggiornati_LAB"));
  nonAggiornati_->setAlignment(Qt::AlignCenter);
  nonAggiornati_->setMargin(4);
  ImpostaSfondo(*nonAggiornati_, QColor(0xFF, 0xD7, 0x00));
  QPalette scritta = nonAggiornati_->palette();
  scritta.setColor(QPalette::WindowText, ColoreSfondoScuro);
  nonAggiornati_->setPalette(scritta);
  nonAggiornati_->hide();
  testo_->setObjectName(QStringLiteral("Risultati_TXT"));
  testo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  ImpostaTabulazioni(*testo_);
  schede_ = new QTabWidget(this);
  schede_->setObjectName(QStringLiteral("Schede"));
  schede_->setDocumentMode(true);  // no frame: the text spans the window's width as before
  schede_->addTab(testo_, QStringLiteral("Risultati"));
  schede_->addTab(NuovaPagina(), TitoloControllo(0));
  schede_->addTab(NuovaPagina(), QStringLiteral("Dettaglio calcolo"));
  schede_->addTab(NuovaPagina(), QStringLiteral("Code"));
  connect(schede_, &QTabWidget::currentChanged, this, [this] { CreaPannelli(); });
  disegno_ = new AreaDisegno(this);
  disegno_->setObjectName(QStringLiteral("areadisegno_IMG"));
  disegno_->setFixedHeight(AltezzaDisegno);
  // A narrower window would cut the last phase off, a wider one leave space.
  connect(disegno_, &AreaDisegno::Ridimensionata, this, [this] {
    if (conTesto_) DisegnaCalcolo(*calcoloDelTesto_);
  });
  auto* impaginazione = new QVBoxLayout(this);
  impaginazione->setContentsMargins(0, 0, 0, 0);
  impaginazione->setSpacing(0);
  impaginazione->addWidget(nonAggiornati_);
  impaginazione->addWidget(schede_, 1);
  impaginazione->addWidget(disegno_);
  esportata_ = new AvvisoEsportazione(this);
  impaginazione->addWidget(esportata_);
  connect(esportata_, &AvvisoEsportazione::Apri, this, [this](const QUrl& indirizzo) {
    if (!QDesktopServices::openUrl(indirizzo))
      dialoghi_.Errore(this, QStringLiteral("Il sistema non ha un programma che apra %1")
                                 .arg(QDir::toNativeSeparators(indirizzo.toLocalFile())));
  });

  menuDisegno_ = NuovoMenu(this, "PopupMenu_disegno", "Salva_Fasi", "Salva il disegno delle fasi");
  menuRisultati_ = NuovoMenu(this, "PopupMenu_risultati", "Salva_Risultati", "Salva risultati");
  CollegaMenu(disegno_, disegno_, menuDisegno_);
  CollegaMenu(testo_, testo_->viewport(), menuRisultati_);
  connect(menuDisegno_->actions().constFirst(), &QAction::triggered, this,
          &FinestraRisultati::SalvaDisegno);
  connect(menuRisultati_->actions().constFirst(), &QAction::triggered, this,
          &FinestraRisultati::SalvaRisultati);
  CreaComandiRelazione();
}

void FinestraRisultati::CreaComandiRelazione() {
  struct Comando {
    const char* nome;
    const char* testo;
    QKeySequence tasti;
    void (FinestraRisultati::*azione)();
  };
  const Comando comandi[] = {
      {"Esporta_Relazione", "Esporta relazione PDF…", QKeySequence(Qt::CTRL | Qt::Key_E),
       &FinestraRisultati::EsportaRelazione},
      {"Esporta_Excel", "Esporta in Excel…", QKeySequence(), &FinestraRisultati::EsportaExcel},
      {"Stampa_Relazione", "Stampa…", QKeySequence(Qt::CTRL | Qt::Key_P),
       &FinestraRisultati::StampaRelazione},
      {"Imposta_Relazione", "Dati della relazione…", QKeySequence(),
       &FinestraRisultati::ImpostaRelazione},
  };
  menuRisultati_->addSeparator();
  menuDisegno_->addSeparator();
  for (const Comando& c : comandi) {
    auto* azione = new QAction(QString::fromUtf8(c.testo), this);
    azione->setObjectName(QString::fromLatin1(c.nome));
    azione->setShortcut(c.tasti);
    connect(azione, &QAction::triggered, this, c.azione);
    addAction(azione);
    menuRisultati_->addAction(azione);
    menuDisegno_->addAction(azione);
  }
  // The plan just computed is the one an engineer wants to see run.
  auto* simula = new QAction(QStringLiteral("Simulazione…"), this);
  simula->setObjectName(QStringLiteral("Simulazione_Azione"));
  simula->setShortcut(QKeySequence(Qt::Key_F7));
  connect(simula, &QAction::triggered, this, &FinestraRisultati::SimulazioneRichiesta);
  addAction(simula);
  for (QMenu* menu : {menuRisultati_, menuDisegno_}) {
    menu->addSeparator();
    menu->addAction(simula);
  }
  connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
          &FinestraRisultati::AnalisiRichiesta);
}

void FinestraRisultati::EseguiComando(const DatiRete& rete, QWidget* origine,
                                      const QString& fileRete) {
  origine_ = origine ? origine : this;
  fileDellaRelazione_ = fileRete;
  datiRelazione_.reset();
  calcolo_ = std::make_shared<const Calcolo>(
      rete, [this](const std::string& messaggio) { Segnala(messaggio); });
  const EsitoComando& esito = calcolo_->Esito();
  // What the stages before an error wrote stays: the phasing report and its
  // diagram when only the verification stopped.
  if (esito.tappa != Tappa::Nessuna) {
    MostraRisultati(esito.testo);
    DisegnaFasi(rete);
    MostraControllo();
    calcoloDelTesto_ = calcolo_;
    conTesto_ = true;
  }
  DocumentoCambiato(rete);
  if (!esito.Completo()) {
    emit ErroreIn(esito.luogoErrore);
    dialoghi_.Errore(origine_,
                     TestoErrore(esito.errore, SpiegaErrore(esito.luogoErrore, Difetto::NonNumero,
                                                            esito.testoErrore)));
    return;
  }
  show();
  raise();
  activateWindow();
}

void FinestraRisultati::DisegnaFasi(const DatiRete& rete) {
  // A window that was never shown has not placed its controls yet.
  layout()->activate();
  strevola::DisegnaFasi(Stato(), rete.nomeRete, disegno_->width(), disegno_->height(),
                        disegno_->Tela());
  disegno_->Aggiorna();
}

void FinestraRisultati::DisegnaCalcolo(const Calcolo& calcolo) {
  strevola::DisegnaFasi(calcolo.Esito().stato, calcolo.Rete().nomeRete, disegno_->width(),
                        disegno_->height(), disegno_->Tela());
  disegno_->Aggiorna();
}

void FinestraRisultati::Segnala(const std::string& messaggio) {
  dialoghi_.Messaggio(origine_, QString::fromStdString(messaggio));
}

void FinestraRisultati::MostraRisultati(const TestoRisultati& testo) {
  QStringList righe;
  righe.reserve(static_cast<qsizetype>(testo.size()));
  for (const std::string& riga : testo) righe << QString::fromStdString(riga);
  ImpostaTabulazioni(*testo_, testo);
  testo_->setPlainText(righe.join(u'\n'));
}

// The findings list and the worksheet table are made when first shown or
// filled, not with the window: together they cost a sixth of the start-up.
void FinestraRisultati::CreaPannelli() {
  if (rilievi_) return;
  rilievi_ = new ElencoRilievi;
  rilievi_->setObjectName(QStringLiteral("ControlloDati_LST"));
  connect(rilievi_, &ElencoRilievi::LuogoScelto, this, &FinestraRisultati::LuogoScelto);
  schede_->widget(static_cast<int>(Scheda::ControlloDati))->layout()->addWidget(rilievi_);
  dettaglio_ = new TabellaDettaglio;
  dettaglio_->setObjectName(QStringLiteral("DettaglioCalcolo_TAB"));
  schede_->widget(static_cast<int>(Scheda::DettaglioCalcolo))->layout()->addWidget(dettaglio_);
  code_ = new PannelloCode;
  code_->setObjectName(QStringLiteral("Code_TAB"));
  QWidget* paginaCode = schede_->widget(static_cast<int>(Scheda::Code));
  paginaCode->layout()->addWidget(CreaSpaziatura());
  paginaCode->layout()->addWidget(code_);
}

// The spacing turns vehicles into metres: it belongs to the network, so a
// change is a step of the main window's history, and the queues follow at
// the next run.
QWidget* FinestraRisultati::CreaSpaziatura() {
  const DescrizioneCampo& d = DescrizioneDi(CampoRete::SpaziaturaCoda);
  auto* riga = new QWidget;
  auto* impaginazione = new QHBoxLayout(riga);
  impaginazione->setContentsMargins(4, 4, 4, 2);
  impaginazione->addStretch();
  auto* etichetta = new QLabel(Testo(d.descrizione) + QStringLiteral(" (") + Testo(d.etichetta) +
                               QStringLiteral(")"));
  spaziatura_ = new QLineEdit(QString::fromStdString(spaziaturaRete_));
  spaziatura_->setObjectName(Testo(d.nome));
  spaziatura_->setAlignment(Qt::AlignCenter);
  spaziatura_->setFixedWidth(60);
  const QString suggerimento = Testo(d.suggerimento);
  spaziatura_->setToolTip(suggerimento);
  etichetta->setToolTip(suggerimento);
  etichetta->setBuddy(spaziatura_);
  auto* unita = new QLabel(Testo(d.unita));
  // Light on the window's dark ground, as every label of the program.
  for (QLabel* l : {etichetta, unita}) {
    QPalette tavolozza = l->palette();
    tavolozza.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(tavolozza);
  }
  impaginazione->addWidget(etichetta);
  impaginazione->addWidget(spaziatura_);
  impaginazione->addWidget(unita);
  connect(spaziatura_, &QLineEdit::editingFinished, this, [this] {
    const std::string testo = spaziatura_->text().toStdString();
    if (testo != spaziaturaRete_) emit SpaziaturaCambiata(spaziatura_->text());
  });
  return riga;
}

void FinestraRisultati::MostraControllo() {
  CreaPannelli();
  rilievi_->Mostra(calcolo_->Controllo());
  schede_->setTabText(static_cast<int>(Scheda::ControlloDati),
                      TitoloControllo(rilievi_->Rilievi()));
  dettaglio_->Mostra(calcolo_->Dettaglio());
  code_->Mostra(calcolo_->Esito());
}

void FinestraRisultati::MostraScheda(Scheda scheda) {
  schede_->setCurrentIndex(static_cast<int>(scheda));
}
void FinestraRisultati::DocumentoCambiato(const DatiRete& attuale) {
  pianoEsistente_ = attuale.pianoEsistente;
  spaziaturaRete_ = attuale.spaziaturaCoda;
  if (spaziatura_ && spaziatura_->text().toStdString() != spaziaturaRete_)
    spaziatura_->setText(QString::fromStdString(spaziaturaRete_));
  // The report's texts and the existing plan's greens change no result.
  DatiRete confronto = attuale;
  confronto.relazione = calcoloDelTesto_->Rete().relazione;
  confronto.pianoEsistente = calcoloDelTesto_->Rete().pianoEsistente;
  nonAggiornati_->setVisible(conTesto_ && !(confronto == calcoloDelTesto_->Rete()));
}

bool FinestraRisultati::NonAggiornati() const { return !nonAggiornati_->isHidden(); }

TestoRisultati FinestraRisultati::Risultati() const {
  // The raw text keeps every character as typed; a line break typed with
  // Shift+Enter starts a line of its own, as any other break does.
  QString testo = testo_->document()->toRawText();
  testo.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  TestoRisultati righe;
  for (const QString& riga : testo.split(u'\n')) righe.push_back(riga.toStdString());
  return righe;
}

QFileDialog& FinestraRisultati::DialogoSalvaDisegno() {
  if (!dialogoDisegno_) {
    dialogoDisegno_ = NuovoDialogo(this, DialogoDisegno);
    dialogoDisegno_->setNameFilters(
        {QString::fromUtf8(DialogoDisegno.filtro), FiltroDisegnoStampa()});
  }
  return *dialogoDisegno_;
}

QString FinestraRisultati::FiltroDisegnoStampa() {
  return QStringLiteral("Immagine PNG per la stampa, %1 pixel di larghezza (*.png)")
      .arg(LarghezzaDisegnoStampa);
}

QFileDialog& FinestraRisultati::DialogoSalvaRisultati() {
  if (!dialogoRisultati_) dialogoRisultati_ = NuovoDialogo(this, DialogoRisultati);
  return *dialogoRisultati_;
}

QFileDialog& FinestraRisultati::DialogoEsportaRelazione() {
  if (!dialogoRelazione_) dialogoRelazione_ = NuovoDialogo(this, DialogoRelazione);
  return *dialogoRelazione_;
}

QFileDialog& FinestraRisultati::DialogoEsportaExcel() {
  if (!dialogoExcel_) dialogoExcel_ = NuovoDialogo(this, DialogoExcel);
  return *dialogoExcel_;
}

void FinestraRisultati::SalvaRisultati() {
  const QString percorso =
      FileAccantoAllaRete(DialogoSalvaRisultati(), filePropostoRisultati_, QStringLiteral("txt"),
                          {}, true);
  if (percorso.isEmpty()) return;
  try {
    ScriviFileAtomico(QFile::encodeName(percorso).toStdString(), TestoRisultatiInByte(Risultati()));
  } catch (const std::exception& errore) {
    dialoghi_.Errore(this, QString::fromStdString(errore.what()));
  }
}

void FinestraRisultati::SalvaDisegno() {
  const QString percorso = FileAccantoAllaRete(DialogoSalvaDisegno(), filePropostoDisegno_,
                                               QStringLiteral("png"), QStringLiteral("-fasi"), true);
  if (percorso.isEmpty()) return;
  QString motivo;
  // For print, the window's diagram drawn again at three times its size, so
  // that bands, texts and lines keep their proportions.
  CanvasQt stampa;
  const bool perStampa = DialogoSalvaDisegno().selectedNameFilter() == FiltroDisegnoStampa();
  if (perStampa) {
    const double fattore = static_cast<double>(LarghezzaDisegnoStampa) / std::max(1, disegno_->width());
    strevola::DisegnaFasi(calcoloDelTesto_->Esito().stato, calcoloDelTesto_->Rete().nomeRete,
                          LarghezzaDisegnoStampa, disegno_->height() * fattore, stampa);
  }
  if (!SalvaPng(perStampa ? stampa.Immagine() : disegno_->Bitmap(), percorso, &motivo))
    dialoghi_.Errore(this,
                     QString::fromStdString(TestoDisegnoNonSalvato(
                         QDir::toNativeSeparators(percorso).toStdString(), motivo.toStdString())));
}

// A document of a network from another file is proposed beside that file,
// under its name; for the same file the dialog keeps the name last chosen.
QString FinestraRisultati::FileAccantoAllaRete(QFileDialog& dialogo, QString& proposto,
                                               const QString& suffisso, const QString& coda,
                                               bool ancheSenzaFile) {
  if (!fileDellaRelazione_.isEmpty() && fileDellaRelazione_ != proposto) {
    const QFileInfo rete(fileDellaRelazione_);
    dialogo.setDirectory(rete.absolutePath());
    dialogo.selectFile(rete.completeBaseName() + coda + u'.' + suffisso);
    proposto = fileDellaRelazione_;
  } else if (fileDellaRelazione_.isEmpty() && ancheSenzaFile) {
    // A network never saved is proposed under its name, in the dialog's folder.
    const QString nome = NomeFileSicuro(QString::fromStdString(calcoloDelTesto_->Rete().nomeRete));
    const QString chiave = QStringLiteral("nome:") + nome;
    if (!nome.isEmpty() && chiave != proposto) {
      dialogo.selectFile(nome + coda + u'.' + suffisso);
      proposto = chiave;
    }
  }
  const QString percorso = dialoghi_.FileDaSalvare(dialogo);
  if (!percorso.isEmpty()) dialogo.selectFile(percorso);
  return percorso;
}

void FinestraRisultati::EsportaRelazione() {
  const QString percorso =
      FileAccantoAllaRete(DialogoEsportaRelazione(), fileProposto_, QStringLiteral("pdf"));
  if (percorso.isEmpty()) return;
  try {
    SalvaRelazionePdf(QFile::encodeName(percorso).toStdString(), *CalcoloDellaRelazione(), Firma());
    esportata_->Mostra(percorso);
  } catch (const std::exception& errore) {
    dialoghi_.Errore(this, QString::fromStdString(errore.what()));
  }
}

void FinestraRisultati::EsportaExcel() {
  const QString percorso =
      FileAccantoAllaRete(DialogoEsportaExcel(), filePropostoExcel_, QStringLiteral("xlsx"));
  if (percorso.isEmpty()) return;
  try {
    const std::shared_ptr<const Calcolo> ultimo = CalcoloDellaRelazione();
    DatiRete rete = ultimo->Rete();
    rete.pianoEsistente = pianoEsistente_;
    const Calcolo calcolo(std::move(rete), ultimo->Esito());
    ScriviFileAtomico(
        QFile::encodeName(percorso).toStdString(),
        CartellaExcel(calcolo, PianoEsistenteSalvato(calcolo.Rete(), calcolo.Esito())));
    esportata_->Mostra(percorso, QStringLiteral("File Excel salvato in %1"));
  } catch (const std::exception& errore) {
    dialoghi_.Errore(this, QString::fromStdString(errore.what()));
  }
}

void FinestraRisultati::StampaRelazione() {
  QPrinter stampante(QPrinter::HighResolution);
  ImpostaPaginaRelazione(stampante);
  stampante.setDocName(QStringLiteral("Relazione - %1")
                           .arg(QString::fromStdString(NomeMostrato(calcolo_->Rete().nomeRete))));
  if (!dialoghi_.Stampa(stampante, this)) return;
  if (strevola::StampaRelazione(stampante, *CalcoloDellaRelazione(), Firma()) == 0)
    dialoghi_.Errore(this, QStringLiteral("Impossibile stampare la relazione."));
}

std::shared_ptr<const Calcolo> FinestraRisultati::CalcoloDellaRelazione() const {
  if (!datiRelazione_) return calcolo_;
  DatiRete rete = calcolo_->Rete();
  rete.relazione = *datiRelazione_;
  return std::make_shared<const Calcolo>(std::move(rete), calcolo_->Esito());
}

FirmaRelazione FinestraRisultati::Firma() const {
  FirmaRelazione firma;
  firma.sezioni = sezioni_;
  return firma;
}

void FinestraRisultati::ImpostaRelazione() {
  DialogoDatiRelazione dialogo(this);
  const DatiRelazione prima = datiRelazione_.value_or(calcolo_->Rete().relazione);
  dialogo.Imposta(prima, sezioni_);
  if (!dialoghi_.Conferma(dialogo)) return;
  sezioni_ = dialogo.Sezioni();
  const DatiRelazione dati = dialogo.Dati();
  if (dati == prima) return;
  datiRelazione_ = dati;
  emit DatiRelazioneCambiati(dati);
}

}  // namespace strevola
