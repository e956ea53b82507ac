#include "analisi/paginaciclo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "analisi/elementianalisi.h"
#include "analisi/graficoanalisi.h"
#include "applicazione/finestra.h"

namespace strevola {

using namespace elementi;

PaginaCiclo::PaginaCiclo(QWidget* genitore) : PaginaGrafico(genitore) {
  ImpostaSfondo(*this, ColoreSfondoScuro);
  grafico_ =
      new GraficoAnalisi(QStringLiteral("Ciclo [s]"), "%.0f", QStringLiteral("Ritardo medio [s]"),
                         QStringLiteral("x massimo [-]"), this);
  grafico_->setObjectName(QStringLiteral("Grafico_Ciclo"));
  GraficoAnalisi& g = *grafico_;
  ritardo_ = g.AggiungiLinea(QStringLiteral("Ritardo medio"), Penna(Azzurro, 2.2));
  x_ = g.AggiungiLinea(QStringLiteral("x massimo"), Penna(Arancio, 1.4, Qt::DashLine), true);
  ritardoCriterioMinimo_ = g.AggiungiLinea(QStringLiteral("Ritardo medio, criterio minimo"),
                                           Penna(Verde, 1.6, Qt::DotLine), false, true);
  ritardoCriterioRitardo_ = g.AggiungiLinea(QStringLiteral("Ritardo medio, criterio ritardo"),
                                            Penna(Verde, 1.6, Qt::DotLine), false, true);
  attuale_ = g.AggiungiVerticale(Penna(Qt::white, 1.2, Qt::DashLine));
  minimo_ = g.AggiungiPunto(Verde);
  cicloAttuale_ = NuovaEtichetta("CicloAttuale_LAB", this);
  cicloMinimo_ = NuovaEtichetta("CicloMinimo_LAB", this);
  cicloSovrasaturo_ = NuovaEtichetta("CicloSovrasaturo_LAB", this);
  auto* comandi = new QHBoxLayout;
  comandi->addStretch(1);
  const auto [grafico, csv] = PulsantiEsporta(*comandi, "Ciclo", this);
  connect(grafico, &QPushButton::clicked, this, &PaginaCiclo::EsportaGrafico);
  connect(csv, &QPushButton::clicked, this, &PaginaCiclo::EsportaCsv);
  auto* colonna = new QVBoxLayout(this);
  colonna->addWidget(grafico_, 1);
  colonna->addWidget(cicloAttuale_);
  colonna->addWidget(cicloMinimo_);
  colonna->addWidget(cicloSovrasaturo_);
  colonna->addLayout(comandi);
}

void PaginaCiclo::Mostra(const RisultatoAnalisi& risultato) {
  const RisultatoAnalisi& r = risultato;
  const bool attuale = r.attuale.Completo();
  cicloAttuale_->setText(
      attuale ? QStringLiteral("Ciclo attuale: %1 s con Xc %2, ritardo medio %3 s (LoS %4)")
                    .arg(r.attuale.stato.cicloReale)
                    .arg(Fattore(r.attuale.valori.Xc), Numero(r.attuale.verifica.ritardoMedio, 3),
                         Testo(r.attuale.verifica.LoSMedio))
              : NonSiCalcola(r.attuale.errore));
  if (r.xcRitardoMinimo >= 0) {
    const PuntoAnalisi& m = r.xc[static_cast<size_t>(r.xcRitardoMinimo)];
    cicloMinimo_->setText(
        QStringLiteral("Ciclo di minimo ritardo: %1 s con Xc %2, ritardo medio %3 s (LoS %4)")
            .arg(m.ciclo)
            .arg(Fattore(m.valore), Numero(m.ritardoMedio, 3), Testo(m.LoSMedio)));
  } else {
    cicloMinimo_->setText(QStringLiteral("Ciclo di minimo ritardo: nessun Xc dà un ciclo"));
  }
  // The oversaturated Xc have no cycle at all: they are named, not drawn.
  const std::optional<std::pair<double, double>> sovrasaturi = XcSovrasaturi(r.xc);
  QString nota;
  nota_.clear();
  if (sovrasaturi) {
    const QString da = Fattore(sovrasaturi->first), a = Fattore(sovrasaturi->second);
    nota = QStringLiteral("Sovrasaturo per Xc da %1 a %2").arg(da, a);
    if (r.attuale.tappa != Tappa::Nessuna)
      nota +=
          QStringLiteral(" (Xc ≤ somma dei Gamma critici %1)").arg(Numero(r.attuale.valori.S, 3));
    nota += QStringLiteral(": nessun ciclo");
    nota_ = QStringLiteral("Xc %1–%2: sovrasaturo, nessun ciclo").arg(da, a);
  }
  cicloSovrasaturo_->setText(nota);
  cicloSovrasaturo_->setVisible(!nota.isEmpty());
  DaDisegnare(risultato);
}

namespace {

// The points of a sweep that have a cycle, ordered by cycle.
std::vector<const PuntoAnalisi*> Validi(const std::vector<PuntoAnalisi>& punti) {
  std::vector<const PuntoAnalisi*> validi;
  for (const PuntoAnalisi& p : punti)
    if (Tracciabile(p) && !p.sovrasaturo) validi.push_back(&p);
  std::stable_sort(validi.begin(), validi.end(), [](const PuntoAnalisi* a, const PuntoAnalisi* b) {
    return a->ciclo < b->ciclo;
  });
  return validi;
}

// Xc values that give the same cycle share its point.
void Linee(const std::vector<const PuntoAnalisi*>& validi, GraficoAnalisi::Tratti& ritardi,
           GraficoAnalisi::Tratti* x, const QString& prima) {
  for (size_t i = 0; i < validi.size();) {
    const PuntoAnalisi& p = *validi[i];
    QStringList xc;
    size_t j = i;
    for (; j < validi.size() && validi[j]->ciclo == p.ciclo; ++j) xc << Fattore(validi[j]->valore);
    std::sort(xc.begin(), xc.end());
    const QString testo =
        prima + QStringLiteral("Xc ") + xc.join(QStringLiteral(", ")) + u'\n' + Figure(p);
    ritardi.back().push_back({{static_cast<double>(p.ciclo), p.ritardoMedio}, testo});
    if (x && !p.gruppoXMassimo.empty())
      x->back().push_back({{static_cast<double>(p.ciclo), p.xMassimo}, testo});
    i = j;
  }
}

}  // namespace

void PaginaCiclo::DisegnaOra(const RisultatoAnalisi& r, GraficoAnalisi& g) {
  const std::vector<const PuntoAnalisi*> validi = Validi(r.xc);
  GraficoAnalisi::Tratti ritardi(1), x(1), altri(1), nessuno;
  Linee(validi, ritardi, &x, QString());
  const bool conRitardo = r.altroCriterio == CriterioCiclo::Ritardo;
  Linee(Validi(r.xcAltroCriterio), altri, nullptr,
        QStringLiteral("Criterio %1, ").arg(Testo(ParolaCriterio(r.altroCriterio))));
  g.ImpostaLinea(ritardoCriterioRitardo_, conRitardo ? altri : nessuno);
  g.ImpostaLinea(ritardoCriterioMinimo_, conRitardo ? nessuno : altri);
  const bool attuale = r.attuale.Completo();
  const double cicloOggi = attuale ? r.attuale.stato.cicloReale : 0.0;
  double cicloDa = 0, cicloA = 100;
  if (!validi.empty()) {
    cicloDa = validi.front()->ciclo;
    cicloA = std::min<double>(validi.back()->ciclo, std::max({180.0, 2 * cicloOggi, cicloDa + 20}));
  }
  if (attuale) {
    cicloDa = std::min(cicloDa, cicloOggi);
    cicloA = std::max(cicloA, cicloOggi);
  }
  double yA = 10;
  for (const GraficoAnalisi::Punto& p : ritardi.back())
    if (p.valore.x() <= cicloA) yA = std::max(yA, p.valore.y() * 1.1);
  if (attuale && std::isfinite(r.attuale.verifica.ritardoMedio))
    yA = std::max(yA, r.attuale.verifica.ritardoMedio * 1.1);
  g.ImpostaIntervalli(cicloDa - 2, cicloA + 2, yA, GraficoAnalisi::CimaDestra(x, cicloA), true);
  g.ImpostaLinea(ritardo_, ritardi);
  g.ImpostaLinea(x_, x);
  g.ImpostaVerticale(
      attuale_,
      attuale ? QStringLiteral("Ciclo attuale %1 s").arg(r.attuale.stato.cicloReale) : QString(),
      attuale ? std::optional<double>(cicloOggi) : std::nullopt);
  std::optional<GraficoAnalisi::Punto> minimo;
  QString nome;
  if (r.xcRitardoMinimo >= 0) {
    const PuntoAnalisi& m = r.xc[static_cast<size_t>(r.xcRitardoMinimo)];
    nome = QStringLiteral("Minimo ritardo: %1 s (Xc %2)").arg(m.ciclo).arg(Fattore(m.valore));
    minimo = {{static_cast<double>(m.ciclo), m.ritardoMedio},
              QStringLiteral("Minimo ritardo, Xc ") + Fattore(m.valore) + u'\n' + Figure(m)};
  }
  g.ImpostaPunto(minimo_, nome, minimo);
  g.ImpostaNota(nota_);
}

}  // namespace strevola
