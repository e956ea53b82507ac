#include "finestramatrice.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

#include "applicazione/documentorete.h"
#include "applicazione/finestra.h"
#include "metodo/comando.h"
#include "metodo/interverdi.h"
#include "modello/numeri.h"
#include "resoconti/tabellainterverdi.h"

namespace strevola {
namespace {

constexpr QColor NonAmmesso{0xF4, 0xB6, 0xB6};
constexpr QColor Ammesso{0xFF, 0xEB, 0xA8};
constexpr int ColonneFissePedoni = 2;  // length, flow; then one per phase

// Columns of the pairs table: the last two distances are the overrides.
enum ColonnaCoppia {
  CDa,
  CA,
  CConflitto,
  CSgomberoCalc,
  CIngressoCalc,
  CSgombero,
  CIngresso,
  CInterverde
};
const char* const TitoliCoppie[] = {"Da",
                                    "A",
                                    "Conflitto",
                                    "Sgombero calc. [m]",
                                    "Ingresso calc. [m]",
                                    "Sgombero forzato [m]",
                                    "Ingresso forzato [m]",
                                    "Interverde [s]"};

QTableWidgetItem* Cella(const QString& testo, bool modificabile = false) {
  auto* c = new QTableWidgetItem(testo);
  if (!modificabile) c->setFlags(c->flags() & ~Qt::ItemIsEditable);
  return c;
}

QString Metri(double v) { return Testo(Formatta(v, 2)); }

}  // namespace

FinestraMatrice::FinestraMatrice(DocumentoRete& documento, QWidget* genitore)
    : QWidget(genitore, Qt::Window), documento_(documento) {
  setObjectName(QStringLiteral("MatriceInterverdi"));
  setWindowTitle(QStringLiteral("Matrice interverdi"));
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(900, 720);
  auto* colonna = new QVBoxLayout(this);
  attiva_ = new QCheckBox(
      QStringLiteral("Usa la matrice: controllo dati C18 e C19, tutto rosso di ogni cambio di "
                     "fase nel metodo HCM 2000"),
      this);
  attiva_->setObjectName(QStringLiteral("UsaMatrice_CHK"));
  connect(attiva_, &QCheckBox::toggled, this, [this](bool si) {
    if (!mostrando_)
      Modifica(QStringLiteral("Usa la matrice interverdi"),
               [si](DatiInterverdi& d) { d.attiva = si; });
  });
  colonna->addWidget(attiva_);
  auto* sopra = new QHBoxLayout;
  CreaPedoni();
  CreaParametri();
  auto* riquadroPedoni = new QGroupBox(QStringLiteral("Attraversamenti pedonali"), this);
  (new QVBoxLayout(riquadroPedoni))->addWidget(pedoni_);
  sopra->addWidget(riquadroPedoni, 3);
  auto* riquadroParametri =
      new QGroupBox(QStringLiteral("Parametri (valori RiLSA se vuoti)"), this);
  auto* modulo = new QFormLayout(riquadroParametri);
  for (size_t i = 0; i < parametri_.size(); ++i)
    modulo->addRow(Testo(std::string(ParametriInterverdi[i].nome) + " [" +
                         std::string(ParametriInterverdi[i].unita) + "]"),
                   parametri_[i]);
  sopra->addWidget(riquadroParametri, 2);
  colonna->addLayout(sopra);

  tabella_ = new QTableWidget(this);
  tabella_->setObjectName(QStringLiteral("Matrice_TAB"));
  tabella_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  colonna->addWidget(new QLabel(
      QStringLiteral("Interverdi [s], riga: gruppo che termina, colonna: gruppo che inizia; "
                     "rosso: conflitto non ammesso, giallo: ammesso con precedenza; * distanza "
                     "forzata. Ctrl+C copia la matrice."),
      this));
  colonna->addWidget(tabella_, 3);
  coppie_ = new QTableWidget(this);
  coppie_->setObjectName(QStringLiteral("Coppie_TAB"));
  coppie_->setColumnCount(static_cast<int>(std::size(TitoliCoppie)));
  QStringList titoli;
  for (const char* t : TitoliCoppie) titoli << QString::fromUtf8(t);
  coppie_->setHorizontalHeaderLabels(titoli);
  coppie_->verticalHeader()->hide();
  connect(coppie_, &QTableWidget::itemChanged, this, &FinestraMatrice::ForzaturaScritta);
  colonna->addWidget(coppie_, 3);
  transizioni_ = new QLabel(this);
  transizioni_->setObjectName(QStringLiteral("Transizioni_LAB"));
  transizioni_->setWordWrap(true);
  colonna->addWidget(transizioni_);

  auto* copia = new QShortcut(QKeySequence::Copy, tabella_);
  copia->setContext(Qt::WidgetWithChildrenShortcut);
  connect(copia, &QShortcut::activated, this,
          [this] { QApplication::clipboard()->setText(MatriceTsv()); });
  connect(&documento_, &DocumentoRete::Cambiata, this, &FinestraMatrice::Aggiorna);
  Aggiorna();
}

void FinestraMatrice::CreaPedoni() {
  pedoni_ = new QTableWidget(NumPedoni, ColonneFissePedoni + NumFasiPedoni, this);
  pedoni_->setObjectName(QStringLiteral("Pedoni_TAB"));
  QStringList titoli{QStringLiteral("Lunghezza [m]"), QStringLiteral("Flusso [ped/h]")};
  for (int p = 1; p <= NumFasiPedoni; ++p) titoli << QStringLiteral("Fase %1").arg(p);
  pedoni_->setHorizontalHeaderLabels(titoli);
  QStringList righe;
  for (int a = 0; a < NumPedoni; ++a) righe << Testo(NomePedoni(a));
  pedoni_->setVerticalHeaderLabels(righe);
  pedoni_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(pedoni_, &QTableWidget::itemChanged, this, &FinestraMatrice::PedoneScritto);
}

void FinestraMatrice::CreaParametri() {
  for (size_t i = 0; i < ParametriInterverdi.size(); ++i) {
    auto* casella = new QLineEdit(this);
    casella->setObjectName(QStringLiteral("ParametroInterverdi_%1").arg(i));
    casella->setPlaceholderText(Testo(ParametriInterverdi[i].predefinito));
    connect(casella, &QLineEdit::editingFinished, this, [this, i, casella] {
      const std::string testo = casella->text().trimmed().toStdString();
      Modifica(QStringLiteral("Parametro degli interverdi"),
               [i, testo](DatiInterverdi& d) { d.parametri[i] = testo; });
    });
    parametri_.push_back(casella);
  }
}

void FinestraMatrice::Modifica(const QString& descrizione,
                               const std::function<void(DatiInterverdi&)>& cambia) {
  documento_.Modifica(descrizione, [&cambia](DatiRete& rete) {
    cambia(rete.interverdi);
    // Any edit here is made to use the matrix.
    rete.interverdi.attiva = rete.interverdi.attiva || !(rete.interverdi == DatiInterverdi{});
  });
}

void FinestraMatrice::PedoneScritto(QTableWidgetItem* cella) {
  if (mostrando_) return;
  const int a = cella->row(), c = cella->column();
  const std::string testo = cella->text().trimmed().toStdString();
  Modifica(QStringLiteral("Attraversamento pedonale"), [a, c, testo](DatiInterverdi& d) {
    StrisciaPedonale& s = d.pedoni[static_cast<size_t>(a)];
    if (c == 0)
      s.lunghezza = testo;
    else if (c == 1)
      s.flusso = testo;
    else
      d.fasiPedoni[static_cast<size_t>(c - ColonneFissePedoni)][static_cast<size_t>(a)] = testo;
  });
}

void FinestraMatrice::ForzaturaScritta(QTableWidgetItem* cella) {
  if (mostrando_ || (cella->column() != CSgombero && cella->column() != CIngresso)) return;
  const CoppiaInterverde& c = matrice_.coppie[static_cast<size_t>(cella->row())];
  const std::string da = matrice_.gruppi[static_cast<size_t>(c.da)].nome;
  const std::string a = matrice_.gruppi[static_cast<size_t>(c.a)].nome;
  const std::string sgombero =
      coppie_->item(cella->row(), CSgombero)->text().trimmed().toStdString();
  const std::string ingresso =
      coppie_->item(cella->row(), CIngresso)->text().trimmed().toStdString();
  Modifica(QStringLiteral("Distanza forzata"), [&](DatiInterverdi& d) {
    std::erase_if(d.forzature, [&](const Forzatura& f) { return f.da == da && f.a == a; });
    if (!sgombero.empty() || !ingresso.empty()) d.forzature.push_back({da, a, sgombero, ingresso});
  });
}

void FinestraMatrice::Aggiorna() {
  const DatiRete& rete = documento_.Dati();
  matrice_ = MatriceDelCalcolo(rete, FasaStrevola(rete));
  mostrando_ = true;
  attiva_->setChecked(rete.interverdi.attiva);
  for (int a = 0; a < NumPedoni; ++a) {
    const StrisciaPedonale& s = rete.interverdi.pedoni[static_cast<size_t>(a)];
    pedoni_->setItem(a, 0, Cella(Testo(s.lunghezza), true));
    pedoni_->setItem(a, 1, Cella(Testo(s.flusso), true));
    for (int p = 0; p < NumFasiPedoni; ++p)
      pedoni_->setItem(
          a, ColonneFissePedoni + p,
          Cella(Testo(rete.interverdi.fasiPedoni[static_cast<size_t>(p)][static_cast<size_t>(a)]),
                true));
  }
  for (size_t i = 0; i < parametri_.size(); ++i)
    if (!parametri_[i]->hasFocus()) parametri_[i]->setText(Testo(rete.interverdi.parametri[i]));
  MostraMatrice();
  MostraCoppie();
  QStringList righe;
  for (const auto& r : RigheTransizioni(matrice_))
    righe << QStringLiteral("Fase %1 → %2: interverde %3 s (giallo %4 s + tutto rosso %5 s)%6")
                 .arg(Testo(r[0]), Testo(r[1]), Testo(r[3]), Testo(r[2]), Testo(r[4]),
                      r[7].empty() ? QString()
                                   : QStringLiteral(", da %1 a %2").arg(Testo(r[7]), Testo(r[8])));
  transizioni_->setText(righe.join(u'\n'));
  mostrando_ = false;
}

void FinestraMatrice::MostraMatrice() {
  const int n = static_cast<int>(matrice_.gruppi.size());
  tabella_->clear();
  tabella_->setRowCount(n);
  tabella_->setColumnCount(n);
  QStringList nomi;
  for (const GruppoDiSegnale& g : matrice_.gruppi) nomi << Testo(g.nome);
  tabella_->setHorizontalHeaderLabels(nomi);
  tabella_->setVerticalHeaderLabels(nomi);
  for (const CoppiaInterverde& c : matrice_.coppie) {
    const bool forzata = c.sgomberoForzato || c.ingressoForzato;
    auto* cella =
        Cella(QString::number(c.interverde) + (forzata ? QStringLiteral("*") : QString()));
    cella->setTextAlignment(Qt::AlignCenter);
    cella->setBackground(c.conflitto == Conflitto::NonAmmesso ? NonAmmesso : Ammesso);
    cella->setToolTip(QStringLiteral("%1 → %2, %3: sgombero %4 m (calcolato %5), ingresso %6 m "
                                     "(calcolato %7); %8 + %9 − %10 = %11 s")
                          .arg(nomi[c.da], nomi[c.a], Testo(TestoConflitto(c.conflitto)),
                               Metri(c.sgombero), Metri(c.sgomberoCalcolato), Metri(c.ingresso),
                               Metri(c.ingressoCalcolato), Testo(Formatta(c.tempoPassaggio, 3)),
                               Testo(Formatta(c.tempoSgombero, 3)),
                               Testo(Formatta(c.tempoIngresso, 3)), Testo(Formatta(c.esatto, 3))));
    tabella_->setItem(c.da, c.a, cella);
  }
  tabella_->resizeColumnsToContents();
}

void FinestraMatrice::MostraCoppie() {
  coppie_->setRowCount(static_cast<int>(matrice_.coppie.size()));
  int r = 0;
  for (const CoppiaInterverde& c : matrice_.coppie) {
    const QString da = Testo(matrice_.gruppi[static_cast<size_t>(c.da)].nome);
    const QString a = Testo(matrice_.gruppi[static_cast<size_t>(c.a)].nome);
    coppie_->setItem(r, CDa, Cella(da));
    coppie_->setItem(r, CA, Cella(a));
    auto* conflitto = Cella(Testo(TestoConflitto(c.conflitto)));
    conflitto->setBackground(c.conflitto == Conflitto::NonAmmesso ? NonAmmesso : Ammesso);
    coppie_->setItem(r, CConflitto, conflitto);
    coppie_->setItem(r, CSgomberoCalc, Cella(Metri(c.sgomberoCalcolato)));
    coppie_->setItem(r, CIngressoCalc, Cella(Metri(c.ingressoCalcolato)));
    QString sgombero, ingresso;
    for (const Forzatura& f : documento_.Dati().interverdi.forzature)
      if (Testo(f.da) == da && Testo(f.a) == a) {
        sgombero = Testo(f.sgombero);
        ingresso = Testo(f.ingresso);
      }
    coppie_->setItem(r, CSgombero, Cella(sgombero, true));
    coppie_->setItem(r, CIngresso, Cella(ingresso, true));
    coppie_->setItem(r, CInterverde, Cella(QString::number(c.interverde)));
    ++r;
  }
  coppie_->resizeColumnsToContents();
}

QString FinestraMatrice::MatriceTsv() const {
  QStringList righe;
  QStringList intestazione{QString()};
  for (const GruppoDiSegnale& g : matrice_.gruppi) intestazione << Testo(g.nome);
  righe << intestazione.join(u'\t');
  for (int i = 0; i < static_cast<int>(matrice_.gruppi.size()); ++i) {
    QStringList riga{Testo(matrice_.gruppi[static_cast<size_t>(i)].nome)};
    for (int j = 0; j < static_cast<int>(matrice_.gruppi.size()); ++j) {
      const CoppiaInterverde* c = matrice_.Coppia(i, j);
      riga << (c ? QString::number(c->interverde) +
                       (c->sgomberoForzato || c->ingressoForzato ? QStringLiteral("*") : QString())
                 : QString());
    }
    righe << riga.join(u'\t');
  }
  return righe.join(u'\n') + u'\n';
}

}  // namespace strevola
