#include "resoconti/controllointerverdi.h"

#include <string>

namespace strevola {

namespace {

std::string Secondi(int32_t s) { return std::to_string(s) + " s"; }

// The phase cell a window selects: the first marked manoeuvre of the group,
// or the phase's first cell for a crosswalk.
Luogo CellaDelGruppo(const GruppoDiSegnale& g, int fase) {
  return Luogo::CellaFasi(fase + 1, g.Pedonale() ? 1 : g.movimenti.front());
}

}  // namespace

std::vector<RilievoInterverdi> RilieviInterverdi(const DatiRete& rete,
                                                 const EsitoComando& esito) {
  std::vector<RilievoInterverdi> rilievi;
  if (!rete.interverdi.attiva || !esito.interverdi) return rilievi;
  const MatriceInterverdi& m = *esito.interverdi;
  for (const Transizione& t : m.transizioni) {
    if (t.coppia < 0 || t.tuttoRosso >= t.tuttoRossoRichiesto) continue;
    const CoppiaInterverde& c = m.coppie[static_cast<size_t>(t.coppia)];
    const GruppoDiSegnale& da = m.gruppi[static_cast<size_t>(c.da)];
    const GruppoDiSegnale& a = m.gruppi[static_cast<size_t>(c.a)];
    rilievi.push_back(
        {"C18", "fase " + std::to_string(t.fase + 1), CellaDelGruppo(da, t.fase),
         "Nel passaggio dalla fase " + std::to_string(t.fase + 1) + " alla fase " +
             std::to_string(t.successiva + 1) + " il tutto rosso è di " + Secondi(t.tuttoRosso) +
             ", ma l'interverde da " + da.nome + " a " + a.nome + " è di " + Secondi(c.interverde) +
             " (giallo " + Secondi(t.giallo) + " più tutto rosso " +
             Secondi(t.tuttoRossoRichiesto) + "): mancano " +
             Secondi(t.tuttoRossoRichiesto - t.tuttoRosso) +
             "; allungare il tutto rosso o rivedere le distanze nella matrice degli interverdi."});
  }
  for (size_t k = 0; k < esito.stato.fasi.size(); ++k)
    for (const CoppiaInterverde& c : m.coppie) {
      if (c.da > c.a || c.conflitto != Conflitto::NonAmmesso) continue;
      const GruppoDiSegnale& g1 = m.gruppi[static_cast<size_t>(c.da)];
      const GruppoDiSegnale& g2 = m.gruppi[static_cast<size_t>(c.a)];
      if (!g1.inFase[k] || !g2.inFase[k]) continue;
      rilievi.push_back(
          {"C19", "fase " + std::to_string(k + 1), CellaDelGruppo(g2, static_cast<int>(k)),
           "I gruppi " + g1.nome + " e " + g2.nome +
               " hanno il verde insieme, ma le loro correnti si incrociano o confluiscono senza "
               "precedenza ammessa: segnarli in fasi diverse."});
    }
  return rilievi;
}

}  // namespace strevola
