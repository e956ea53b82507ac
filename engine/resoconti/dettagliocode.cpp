#include <array>
#include <string>

#include "modello/numeri.h"
#include "modello/testo.h"
#include "resoconti/dettaglio.h"

namespace strevola {
namespace {

std::string D3(double v) { return Formatta(v, 3); }

// A signed number in a formula goes in brackets.
std::string Arg(std::string t) {
  return !t.empty() && (t.front() == '-' || t.front() == '+') ? "(" + t + ")" : t;
}

// A number put into a formula: up to three decimals without trailing zeros.
std::string N(double v) {
  std::string t = Formatta(v, 3);
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  return Arg(t);
}

std::string Percentile(int p) { return std::to_string(p) + "° percentile"; }

SezioneDettaglio Sezione(const DatiRete& rete, const GruppoCorsie& g, const RigaVerifica& r,
                         const CodaGruppo& c, int32_t ciclo, double spaziatura) {
  SezioneDettaglio s{"Coda, gruppo " + g.etichetta, {}};
  auto riga = [&s](std::string descrizione, std::string formula, std::string sostituzione,
                   std::string valore, std::string unita) {
    s.righe.push_back({std::move(descrizione), std::move(formula), std::move(sostituzione),
                       std::move(valore), std::move(unita)});
  };
  riga("Corsie contate dal metodo",
       rete.metodo == MetodoCalcolo::Strevola ? "N = 1 nel metodo strevola"
                                              : "N = N corsie della capofila",
       "", D3(c.corsie), "");
  if (!(c.corsie > 0)) {
    riga("Coda", "non calcolata: nessuna corsia", "", "", "");
    return s;
  }
  const std::string n = N(c.corsie);
  riga("Flusso per corsia", "vL = Q / N", N(g.Q) + " / " + n, D3(c.flussoCorsia), "v/h");
  riga("Capacità per corsia", "cL = capacità / N", N(r.capacita) + " / " + n, D3(c.capacitaCorsia),
       "v/h");
  riga("Flusso di saturazione per corsia", "sL = FS / N", N(g.FS) + " / " + n,
       D3(c.saturazioneCorsia), "v/h");
  if (!(r.capacita > 0 && ciclo > 0)) {
    riga("Coda", "non calcolata: capacità o ciclo nulli", "", "", "");
    return s;
  }
  const std::string C = N(ciclo), x = N(c.x), cL = N(c.capacitaCorsia);
  // T as typed, as every other formula of the worksheet shows it.
  const std::string t = Arg(Pulito(rete.periodoAnalisi));
  riga("Verde efficace", "g = RV × C", N(r.RV) + " × " + C, D3(c.verde), "s");
  const std::string primo = "(" + N(c.flussoCorsia) + " × " + C + " / 3600) × (1 − " + N(r.RV) +
                            ") / (1 − " + N(c.x < 1.0 ? c.x : 1.0) + " × " + N(r.RV) + ")";
  if (c.PF2 != 1.0) {
    riga("Fattore di progressione della coda",
         "PF2 = (1 − Rp × RV) × (1 − y) / ((1 − RV) × (1 − Rp × y)), tipo di arrivo " +
             std::to_string(r.tipoArrivo),
         "", D3(c.PF2), "");
    riga("Primo termine della coda",
         "Q1 = PF2 × (vL × C / 3600) × (1 − RV) / (1 − min(x, 1) × RV)",
         N(c.PF2) + " × " + primo, D3(c.Q1), "veicoli");
  } else {
    riga("Primo termine della coda", "Q1 = (vL × C / 3600) × (1 − RV) / (1 − min(x, 1) × RV)",
         primo, D3(c.Q1), "veicoli");
  }
  riga("Fattore del secondo termine", "kB = 0.12 × (sL × g / 3600)^0.7",
       "0.12 × (" + N(c.saturazioneCorsia) + " × " + N(c.verde) + " / 3600)^0.7", D3(c.kB), "");
  if (c.QbCorsia > 0.0)
    riga("Secondo termine della coda",
         "Q2 = 0.25 × cL × T × (x − 1 + √((x − 1)² + 8 × kB × x / (cL × T) + 16 × kB × QbL / "
         "(cL × T)²)), QbL = Qb / N",
         "0.25 × " + cL + " × " + t + " × (" + x + " − 1 + √((" + x + " − 1)² + 8 × " +
             N(c.kB) + " × " + x + " / (" + cL + " × " + t + ") + 16 × " + N(c.kB) + " × " +
             N(c.QbCorsia) + " / (" + cL + " × " + t + ")²))",
         D3(c.Q2), "veicoli");
  else
    riga("Secondo termine della coda",
         "Q2 = 0.25 × cL × T × (x − 1 + √((x − 1)² + 8 × kB × x / (cL × T)))",
         "0.25 × " + cL + " × " + t + " × (" + x + " − 1 + √((" + x + " − 1)² + 8 × " + N(c.kB) +
             " × " + x + " / (" + cL + " × " + t + ")))",
         D3(c.Q2), "veicoli");
  riga("Coda media", "Q = Q1 + Q2", N(c.Q1) + " + " + N(c.Q2), D3(c.media), "veicoli");
  const std::array<std::string, 5> p1 = {"1.2", "1.4", "1.5", "1.6", "1.7"};
  const std::array<std::string, 5> p2 = {"0.1", "0.3", "0.5", "1", "1.5"};
  for (size_t i = 0; i < PercentiliCoda.size(); ++i) {
    const std::string q = "Q" + std::to_string(PercentiliCoda[i]);
    riga("Coda al " + Percentile(PercentiliCoda[i]),
         q + " = (" + p1[i] + " + " + p2[i] + " × e^(−Q / 5)) × Q",
         "(" + p1[i] + " + " + p2[i] + " × e^(−" + N(c.media) + " / 5)) × " + N(c.media),
         D3(c.percentili[i]), "veicoli");
  }
  riga("Coda al 95° percentile in metri", "Q95 × spaziatura", N(c.Coda95()) + " × " + N(spaziatura),
       D3(c.coda95m), "m");
  if (c.manovraAccumulo > 0) {
    riga("Accumulo", "il più corto fra quelli dati per le manovre del gruppo",
         "manovra " + std::to_string(c.manovraAccumulo), D3(c.accumulo), "m");
    riga("Rapporto di accumulo", "Q95 in metri / accumulo", N(c.coda95m) + " / " + N(c.accumulo),
         D3(c.rapporto), "");
  } else {
    riga("Accumulo", "non dato", "", "", "m");
  }
  return s;
}

}  // namespace

void AggiungiDettaglioCode(const DatiRete& rete, const EsitoComando& esito,
                           DettaglioCalcolo& dettaglio) {
  if (!esito.Completo() || !esito.code.ConAccumulo()) return;
  const auto& gruppi = esito.stato.gruppi;
  for (size_t i = 0; i < gruppi.size() && i < esito.code.gruppi.size(); ++i)
    dettaglio.push_back(Sezione(rete, gruppi[i], esito.verifica.righe[i], esito.code.gruppi[i],
                                esito.stato.cicloReale, esito.code.spaziatura));
}

}  // namespace strevola
