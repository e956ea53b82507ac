#include "confronto.h"

#include <QString>
#include <array>
#include <cmath>

#include "modello/testo.h"

namespace strevola::simulazione {
namespace {

std::string Num(double x, int decimali) { return QString::number(x, 'f', decimali).toStdString(); }

// Student's t at 97.5 % for 1..30 degrees of freedom.
constexpr std::array<double, 30> T975 = {
    12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
    2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
    2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};

}  // namespace

const char* ParolaTaratura(EsitoTaratura e) {
  switch (e) {
    case EsitoTaratura::Riuscita:
      return "ok";
    case EsitoTaratura::Scarto:
      return "scarto";
    case EsitoTaratura::Limite:
      return "limite";
    case EsitoTaratura::Assente:
      break;
  }
  return "";
}

double SemiampiezzaIc95(double ds, int n) {
  if (n < 2) return 0.0;
  const double t = n - 1 <= static_cast<int>(T975.size()) ? T975[static_cast<size_t>(n - 2)] : 1.96;
  return t * ds / std::sqrt(static_cast<double>(n));
}

std::string IntestazioneConfronto() {
  return "gruppo,ritardo_calcolato,ritardo_simulato,ritardo_simulato_ds,ritardo_ic95_min,"
         "ritardo_ic95_max,capacita_calcolata,capacita_obiettivo,capacita_simulata,"
         "capacita_simulata_ds,coda_media_simulata_m,coda95_simulata_m,veicoli_non_serviti,"
         "taratura\n";
}

std::string ConfrontoCsv(const Confronto& c) {
  std::string csv = IntestazioneConfronto();
  for (const RigaConfronto& r : c.righe) {
    std::string riga = CampoCsv(r.gruppo) + ',' + Num(r.ritardoCalcolato, 3) + ',' +
                       Num(r.ritardoSimulato, 3) + ',' + Num(r.ritardoSimulatoDs, 3) + ',' +
                       Num(r.ritardoSimulato - r.ic95, 3) + ',' +
                       Num(r.ritardoSimulato + r.ic95, 3) + ',';
    if (r.conCapacita) {
      const bool misurata = std::isfinite(r.capacitaSimulata);
      riga += std::to_string(r.capacitaCalcolata) + ',' + Num(r.capacitaObiettivo, 1) + ',' +
              (misurata ? Num(r.capacitaSimulata, 1) : std::string()) + ',' +
              (misurata ? Num(r.capacitaSimulataDs, 1) : std::string()) + ',' +
              Num(r.codaMedia, 1) + ',' + Num(r.coda95, 1) + ',';
    } else {
      riga += ",,,,,,";
    }
    riga += Num(r.nonServiti, 1) + ',' + ParolaTaratura(r.taratura) + '\n';
    csv += riga;
  }
  return csv;
}

std::string PosizioneNellIntervallo(const RigaConfronto& r) {
  if (r.ritardoCalcolato > r.ritardoSimulato + r.ic95) return "sopra";
  if (r.ritardoCalcolato < r.ritardoSimulato - r.ic95) return "sotto";
  return "dentro";
}

std::string RiassuntoConfronto(const Confronto& c) {
  std::string testo =
      "Confronto con il metodo " + c.metodo + ", " + std::to_string(c.semi) + " semi\n";
  double nonServiti = 0.0;
  if (!c.righe.empty()) {
    const RigaConfronto& r = c.righe.back();
    testo += r.gruppo + ": ritardo calcolato " + Num(r.ritardoCalcolato, 3) + " s, simulato " +
             Num(r.ritardoSimulato, 3) + " s (ds " + Num(r.ritardoSimulatoDs, 3) + " s)\n";
    nonServiti = r.nonServiti;
  }
  testo += "Veicoli teletrasportati: " + std::to_string(c.teletrasporti) + '\n';
  if (nonServiti > 0) testo += "Veicoli mai entrati (media per seme): " + Num(nonServiti, 1) + '\n';
  for (const RigaConfronto& r : c.righe) {
    if (r.taratura == EsitoTaratura::Scarto)
      testo += "Taratura non riuscita per il gruppo " + r.gruppo + ": scarico " +
               Num(r.scarico, 0) + " veic/h di verde contro " + Num(r.obiettivo, 0) + '\n';
    else if (r.taratura == EsitoTaratura::Limite)
      testo += "Taratura non riuscita per il gruppo " + r.gruppo + ": tau al limite (" +
               Num(r.tau, 2) + " s), scarico " + Num(r.scarico, 0) + " veic/h di verde contro " +
               Num(r.obiettivo, 0) + '\n';
  }
  return testo;
}

}  // namespace strevola::simulazione
