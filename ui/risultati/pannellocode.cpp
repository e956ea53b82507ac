#include "risultati/pannellocode.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <functional>
#include <iterator>

#include "resoconti/tabellacode.h"

namespace strevola {
namespace {

// Queues in vehicles are per lane, with one decimal: a tenth of a vehicle is
// already more than the method can tell.
struct ColonnaCode {
  const char* titolo;
  std::function<std::string(const CodaGruppo&, double spaziatura)> valore;
};

const ColonnaCode Colonne[] = {
    {"Corsie", [](const CodaGruppo& c, double) { return ValoreCoda(c.corsie, 1); }},
    {"Coda media\n[v per corsia]", [](const CodaGruppo& c, double) { return ValoreCoda(c.media, 1); }},
    {"Coda media\n[m]",
     [](const CodaGruppo& c, double s) { return ValoreCoda(c.media * s, 1); }},
    {"Coda 70°\n[v per corsia]",
     [](const CodaGruppo& c, double) { return ValoreCoda(c.percentili[0], 1); }},
    {"Coda 85°\n[v per corsia]",
     [](const CodaGruppo& c, double) { return ValoreCoda(c.percentili[1], 1); }},
    {"Coda 90°\n[v per corsia]",
     [](const CodaGruppo& c, double) { return ValoreCoda(c.percentili[2], 1); }},
    {"Coda 95°\n[v per corsia]",
     [](const CodaGruppo& c, double) { return ValoreCoda(c.Coda95(), 1); }},
    {"Coda 98°\n[v per corsia]",
     [](const CodaGruppo& c, double) { return ValoreCoda(c.percentili[4], 1); }},
    {"Coda 95°\n[m]", [](const CodaGruppo& c, double) { return ValoreCoda(c.coda95m, 1); }},
    {"Accumulo\n[m]", [](const CodaGruppo& c, double) { return ValoreCoda(c.accumulo, 1); }},
    {"Rapporto\ncoda/accumulo",
     [](const CodaGruppo& c, double) { return ValoreCoda(c.rapporto, 2); }},
};

}  // namespace

PannelloCode::PannelloCode(QWidget* genitore) : QTableWidget(genitore) {
  setColumnCount(static_cast<int>(std::size(Colonne)) + 1);
  QStringList titoli = {QStringLiteral("Manovre")};
  for (const ColonnaCode& c : Colonne) titoli << QString::fromUtf8(c.titolo);
  setHorizontalHeaderLabels(titoli);
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

int PannelloCode::ColonnaAccumulo() {
  for (size_t k = 0; k < std::size(Colonne); ++k)
    if (QString::fromUtf8(Colonne[k].titolo).startsWith(QStringLiteral("Accumulo")))
      return static_cast<int>(k) + 1;
  return -1;
}

void PannelloCode::Mostra(const EsitoComando& esito) {
  clearContents();
  const size_t gruppi = esito.Completo() ? esito.code.gruppi.size() : 0;
  setRowCount(static_cast<int>(gruppi));
  for (size_t i = 0; i < gruppi && i < esito.stato.gruppi.size(); ++i) {
    const CodaGruppo& c = esito.code.gruppi[i];
    for (int k = 0; k < columnCount(); ++k) {
      const std::string testo =
          k == 0 ? esito.stato.gruppi[i].etichetta
                 : Colonne[static_cast<size_t>(k - 1)].valore(c, esito.code.spaziatura);
      auto* cella = new QTableWidgetItem(QString::fromStdString(testo));
      cella->setTextAlignment(k == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                     : Qt::AlignRight | Qt::AlignVCenter);
      // A queue that spills out of its storage stands out, as C15 reports it.
      if (k == columnCount() - 1 && c.Supera()) cella->setForeground(QBrush(QColor(0xE0, 0, 0)));
      setItem(static_cast<int>(i), k, cella);
    }
  }
}

}  // namespace strevola
