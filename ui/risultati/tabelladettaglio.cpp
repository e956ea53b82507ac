#include "risultati/tabelladettaglio.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QtMath>
#include <algorithm>
#include <set>
#include <vector>

namespace strevola {
namespace {

constexpr int Colonne = 5;
// The value beside its description, where the eye looks first; the formulas
// follow, as wide as they need. Copies keep the worksheet's own order.
const char* const Intestazioni[Colonne] = {"Descrizione", "Valore", "Unità", "Formula",
                                           "Con i numeri"};
constexpr int ColonnaValore = 1;
constexpr int ColonnaFormula = 3;
// A column grows to this at most; a longer formula goes on to more lines,
// any other text shows whole in its tooltip.
constexpr int LarghezzaMassima = 360;

QTableWidgetItem* Cella(const std::string& testo) {
  auto* cella = new QTableWidgetItem(QString::fromStdString(testo));
  cella->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return cella;
}

}  // namespace

TabellaDettaglio::TabellaDettaglio(QWidget* genitore) : QTableWidget(0, Colonne, genitore) {
  QStringList intestazioni;
  for (const char* i : Intestazioni) intestazioni << QString::fromUtf8(i);
  setHorizontalHeaderLabels(intestazioni);
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setWordWrap(false);
  horizontalHeader()->setStretchLastSection(true);

  auto* copia = new QAction(QStringLiteral("Copia"), this);
  copia->setObjectName(QStringLiteral("Copia_Dettaglio"));
  copia->setShortcut(QKeySequence::Copy);
  copia->setShortcutContext(Qt::WidgetShortcut);
  connect(copia, &QAction::triggered, this, &TabellaDettaglio::Copia);
  addAction(copia);
  auto* tutto = new QAction(QStringLiteral("Copia tutto il dettaglio"), this);
  tutto->setObjectName(QStringLiteral("CopiaTutto_Dettaglio"));
  connect(tutto, &QAction::triggered, this, &TabellaDettaglio::CopiaTutto);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu_dettaglio"));
  menu->addAction(copia);
  menu->addAction(tutto);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, menu,
          [this, menu](const QPoint& punto) { menu->popup(viewport()->mapToGlobal(punto)); });
}

void TabellaDettaglio::Mostra(const DettaglioCalcolo& dettaglio) {
  clearSpans();
  setRowCount(0);
  righe_.clear();
  tutto_ = QString::fromStdString(DettaglioInTesto(dettaglio));
  QFont grassetto = font();
  grassetto.setBold(true);
  QStringList formule;  // as shown, in the order of their rows
  std::vector<int> aCapo;
  for (const SezioneDettaglio& s : dettaglio) {
    const int titolo = rowCount();
    insertRow(titolo);
    auto* cella = Cella(s.titolo);
    cella->setFont(grassetto);
    cella->setBackground(palette().alternateBase());
    setItem(titolo, 0, cella);
    setSpan(titolo, 0, 1, Colonne);
    righe_ << QString::fromStdString(s.titolo);
    for (const RigaDettaglio& r : s.righe) {
      const int riga = rowCount();
      insertRow(riga);
      const std::string* mostrati[Colonne] = {&r.descrizione, &r.valore, &r.unita, &r.formula,
                                              &r.sostituzione};
      for (int c = 0; c < Colonne; ++c) {
        auto* cella = Cella(*mostrati[c]);
        if (c == ColonnaValore) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c > ColonnaValore + 1) cella->setToolTip(cella->text());
        if (c == ColonnaFormula) {
          const QString testo = FormulaACapo(cella->text());
          if (testo != cella->text()) aCapo.push_back(riga);
          cella->setText(testo);
          formule << testo;
        }
        setItem(riga, c, cella);
      }
      righe_ << QStringList{QString::fromStdString(r.descrizione),
                            QString::fromStdString(r.formula),
                            QString::fromStdString(r.sostituzione),
                            QString::fromStdString(r.valore), QString::fromStdString(r.unita)}
                    .join(u'\t');
    }
  }
  AdattaColonne(dettaglio, formule);
  // Every row but those of a long formula is one line of the same font, so
  // one row's height serves them: measuring each row would cost more than
  // the rest of the run.
  if (rowCount() > 0) verticalHeader()->setDefaultSectionSize(sizeHintForRow(0));
  for (int riga : aCapo) setRowHeight(riga, sizeHintForRow(riga));
}

qreal TabellaDettaglio::Larghezza(const QString& testo) const {
  if (const auto trovata = larghezze_.constFind(testo); trovata != larghezze_.cend())
    return *trovata;
  if (larghezze_.size() > 100'000) larghezze_.clear();
  const qreal larghezza = QFontMetricsF(font()).horizontalAdvance(testo);
  larghezze_.insert(testo, larghezza);
  return larghezza;
}

void TabellaDettaglio::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
    larghezze_.clear();
  QTableWidget::changeEvent(evento);
}

QString TabellaDettaglio::FormulaACapo(const QString& formula) const {
  const int margine = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  const qreal larghezza = LarghezzaMassima - margine - (showGrid() ? 1 : 0);
  if (Larghezza(formula) <= larghezza) return formula;
  QStringList righe;
  QString riga;
  for (const QString& parola : formula.split(u' ')) {
    const QString con = riga.isEmpty() ? parola : riga + u' ' + parola;
    if (!riga.isEmpty() && Larghezza(con) > larghezza) {
      righe << riga;
      riga = parola;
    } else {
      riga = con;
    }
  }
  righe << riga;
  return righe.join(u'\n');
}

// As wide as resizeColumnsToContents would make each column (the widest
// text of its rows, spanned titles left out, or its header), measured with
// the font alone: asking the delegate cell by cell cost more than the rest
// of a run.
void TabellaDettaglio::AdattaColonne(const DettaglioCalcolo& dettaglio,
                                     const QStringList& formule) {
  const int margine = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  const int griglia = showGrid() ? 1 : 0;
  qreal larghezze[Colonne] = {};
  for (const SezioneDettaglio& s : dettaglio)
    for (const RigaDettaglio& r : s.righe) {
      const std::string* mostrati[Colonne] = {&r.descrizione, &r.valore, &r.unita, &r.formula,
                                              &r.sostituzione};
      for (int c = 0; c < Colonne; ++c)
        if (c != ColonnaFormula)
          larghezze[c] = std::max(larghezze[c], Larghezza(QString::fromStdString(*mostrati[c])));
    }
  // A formula on several lines is as wide as its widest line.
  for (const QString& formula : formule)
    for (const QString& riga : formula.split(u'\n'))
      larghezze[ColonnaFormula] = std::max(larghezze[ColonnaFormula], Larghezza(riga));
  for (int c = 0; c < Colonne; ++c) {
    const int contenuto = qCeil(larghezze[c]) + margine + griglia;
    const int larghezza = std::max(contenuto, horizontalHeader()->sectionSizeHint(c));
    setColumnWidth(c, std::min(larghezza, LarghezzaMassima));
  }
}

QString TabellaDettaglio::TestoSelezionato() const {
  std::set<int> scelte;
  for (const QModelIndex& i : selectionModel()->selectedIndexes()) scelte.insert(i.row());
  QStringList testo;
  for (int r = 0; r < righe_.size(); ++r)
    if (scelte.count(r)) testo << righe_[r];
  if (testo.isEmpty()) return tutto_;
  return testo.join(u'\n') + u'\n';
}

// The view's own copy takes one cell; whole rows are what a worksheet needs.
void TabellaDettaglio::keyPressEvent(QKeyEvent* evento) {
  if (evento->matches(QKeySequence::Copy)) {
    Copia();
    evento->accept();
    return;
  }
  QTableWidget::keyPressEvent(evento);
}

void TabellaDettaglio::Copia() { QApplication::clipboard()->setText(TestoSelezionato()); }

void TabellaDettaglio::CopiaTutto() { QApplication::clipboard()->setText(tutto_); }

}  // namespace strevola
