#include "strumenti/giornata.h"

#include "modello/numeri.h"
#include "modello/periodi.h"

namespace strevola {
namespace {

struct Finestra {
  const char* nome;
  int FinestreGiornata::*da;
  int FinestreGiornata::*a;
};
constexpr Finestra Finestre[] = {
    {"Punta mattina", &FinestreGiornata::mattinaDa, &FinestreGiornata::mattinaA},
    {"Morbida", &FinestreGiornata::morbidaDa, &FinestreGiornata::morbidaA},
    {"Punta sera", &FinestreGiornata::seraDa, &FinestreGiornata::seraA},
};

}  // namespace

std::string OraDelGiorno(int secondi) {
  const int minuti = secondi / 60;
  const std::string ore = std::to_string(minuti / 60), resto = std::to_string(minuti % 60);
  return (ore.size() < 2 ? "0" : "") + ore + ":" + (resto.size() < 2 ? "0" : "") + resto;
}

std::vector<PeriodoProposto> ProponiPeriodi(const Conteggi& conteggi, FlussoDaConteggi flusso,
                                            const FinestreGiornata& finestre,
                                            const DatiRete* rete) {
  std::vector<PeriodoProposto> proposti;
  for (const Finestra& f : Finestre) {
    const std::optional<OraDiPunta> ora = OraPiuCaricaTra(conteggi, finestre.*f.da, finestre.*f.a);
    if (!ora || ora->quartoMassimo == 0) continue;
    PeriodoProposto p{f.nome, *ora, ValoriDaConteggi(*ora, conteggi.conPesanti, flusso), 0, {}};
    if (rete) PesantiPerGruppo(p.celle, p.ora, conteggi.conPesanti, *rete);
    double pesanti = 0;
    for (double h : ora->pesanti) pesanti += h;
    p.quotaPesanti = 100.0 * pesanti / ora->volumeTotale;
    const int inizio = conteggi.intervalli[ora->primo].secondi;
    p.periodo.nome = f.nome;
    p.periodo.da = OraDelGiorno(inizio);
    p.periodo.a = OraDelGiorno(inizio + 4 * SecondiIntervallo);
    p.periodo.phf = Formatta(ora->phf, 2);
    p.periodo.flussi = p.celle.flusso;
    p.periodo.pesanti = p.celle.veicoliPesanti;
    proposti.push_back(std::move(p));
  }
  return proposti;
}

std::vector<std::pair<int, double>> ProfiloGiornata(const Conteggi& conteggi) {
  std::vector<std::pair<int, double>> profilo;
  for (const IntervalloConteggi& i : conteggi.intervalli) profilo.emplace_back(i.secondi, i.totale);
  return profilo;
}

void AggiungiPeriodiProposti(DatiRete& rete, const std::vector<PeriodoProposto>& proposti) {
  std::optional<size_t> primo;
  for (const PeriodoProposto& p : proposti) {
    std::string nome = p.periodo.nome;
    for (int n = 2; IndicePeriodo(rete.periodi, nome) >= 0; ++n)
      nome = p.periodo.nome + " " + std::to_string(n);
    // A network without periods becomes the first proposal itself.
    if (rete.periodi.Vuoti()) {
      rete.periodi.elenco.emplace_back().nome = nome;
      rete.periodi.mostrato = 0;
    } else {
      AggiungiPeriodo(rete, nome, false);
    }
    // The new period is shown: its flows go into the 24 lines.
    Periodo& nuovo = rete.periodi.elenco.back();
    const Periodo& dati = p.periodo;
    nuovo.da = dati.da;
    nuovo.a = dati.a;
    nuovo.phf = dati.phf;
    for (size_t k = 0; k < NumManovre; ++k) {
      rete.tabellaDati[k][ColFlusso] = dati.flussi[k];
      if (!dati.pesanti[k].empty()) rete.tabellaDati[k][ColVeicoliPesanti] = dati.pesanti[k];
    }
    if (!primo) primo = rete.periodi.elenco.size() - 1;
  }
  if (primo) MostraPeriodo(rete, *primo);
}

}  // namespace strevola
