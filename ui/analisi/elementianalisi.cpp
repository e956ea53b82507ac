#include "analisi/elementianalisi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "modello/numeri.h"
#include "strumenti/analisi.h"

namespace strevola::elementi {

QString Numero(double valore, int decimali) { return Testo(Formatta(valore, decimali)); }
QString Fattore(double f) { return Numero(f, 2); }

QString NonSiCalcola(std::string_view errore) {
  return QStringLiteral("La rete non si calcola: ") + Testo(errore);
}

QPen Penna(QColor colore, qreal spessore, Qt::PenStyle stile) {
  QPen penna(colore, spessore, stile);
  penna.setCapStyle(Qt::RoundCap);
  return penna;
}

QLabel* NuovaEtichetta(const char* nome, QWidget* genitore) {
  auto* etichetta = new QLabel(genitore);
  etichetta->setObjectName(QString::fromLatin1(nome));
  QPalette tavolozza = etichetta->palette();
  tavolozza.setColor(QPalette::WindowText, Qt::white);
  etichetta->setPalette(tavolozza);
  etichetta->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return etichetta;
}

QPushButton* NuovoPulsante(const char* nome, const QString& testo, QWidget* genitore) {
  auto* pulsante = new QPushButton(testo, genitore);
  pulsante->setObjectName(QString::fromLatin1(nome));
  return pulsante;
}

std::pair<QPushButton*, QPushButton*> PulsantiEsporta(QHBoxLayout& comandi, const char* pagina,
                                                      QWidget* genitore) {
  const QByteArray nomeGrafico = "EsportaGrafico" + QByteArray(pagina) + "_BTN";
  const QByteArray nomeCsv = "EsportaCsv" + QByteArray(pagina) + "_BTN";
  auto* grafico =
      NuovoPulsante(nomeGrafico.constData(), QStringLiteral("Esporta grafico…"), genitore);
  auto* csv = NuovoPulsante(nomeCsv.constData(), QStringLiteral("Esporta CSV…"), genitore);
  comandi.addWidget(grafico);
  comandi.addWidget(csv);
  return {grafico, csv};
}

QTableWidget* NuovaTabella(const char* nome, const QStringList& intestazioni, QWidget* genitore) {
  auto* tabella = new QTableWidget(0, static_cast<int>(intestazioni.size()), genitore);
  tabella->setObjectName(QString::fromLatin1(nome));
  tabella->setHorizontalHeaderLabels(intestazioni);
  tabella->verticalHeader()->hide();
  tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabella->setSelectionMode(QAbstractItemView::SingleSelection);
  tabella->horizontalHeader()->setStretchLastSection(true);
  return tabella;
}

void Cella(QTableWidget& tabella, int riga, int colonna, const QString& testo,
           Qt::Alignment allineamento) {
  auto* cella = new QTableWidgetItem(testo);
  cella->setTextAlignment(allineamento);
  tabella.setItem(riga, colonna, cella);
}

bool Tracciabile(const PuntoAnalisi& p) { return p.completo && std::isfinite(p.ritardoMedio); }

QString XMassimo(const PuntoAnalisi& p) {
  if (p.gruppoXMassimo.empty()) return QStringLiteral("–");
  return Numero(p.xMassimo, 3) + QStringLiteral(" (gruppo ") + Testo(p.gruppoXMassimo) + u')';
}

QString Figure(const PuntoAnalisi& p) {
  return QStringLiteral("ciclo %1 s\nritardo medio %2 s, LoS %3\nx massimo %4")
      .arg(p.ciclo)
      .arg(Numero(p.ritardoMedio, 3), Testo(p.LoSMedio), XMassimo(p));
}

}  // namespace strevola::elementi
