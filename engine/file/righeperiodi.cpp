#include "file/righeperiodi.h"

#include "file/rigaestensione.h"
#include "modello/citazione.h"
#include "modello/periodi.h"

namespace strevola {
namespace {

// Every value of a period in its line's order, as pointers into it.
std::vector<std::string*> CampiDi(Periodo& p) {
  std::vector<std::string*> campi = {&p.nome, &p.da, &p.a, &p.phf, &p.periodoAnalisi};
  for (std::string& v : p.flussi) campi.push_back(&v);
  for (std::string& v : p.pesanti) campi.push_back(&v);
  for (std::string& v : p.pianoEsistente) campi.push_back(&v);
  return campi;
}

}  // namespace

bool ChiaveDiPeriodi(std::string_view chiave) {
  return chiave == ChiavePeriodo || chiave == ChiavePeriodoMostrato;
}

Periodo LeggiRigaPeriodo(std::string_view riga, size_t numero) {
  std::vector<std::string> valori = ValoriEstensione(riga, ValoriPeriodo, numero);
  Periodo p;
  const std::vector<std::string*> campi = CampiDi(p);
  for (size_t i = 0; i < campi.size(); ++i) *campi[i] = std::move(valori[i]);
  if (p.nome.empty()) throw RigaRifiutata(numero, 2, "il periodo non ha nome");
  return p;
}

void LeggiPeriodi(PeriodiRete& periodi, const std::vector<std::string_view>& righe,
                  const std::vector<size_t>& numeri) {
  periodi = {};
  std::string mostrato;
  size_t rigaMostrato = 0;
  bool conMostrato = false;
  for (size_t i = 0; i < righe.size(); ++i) {
    const size_t numero = numeri[i];
    if (ChiaveDiRiga(righe[i]) == ChiavePeriodo) {
      Periodo p = LeggiRigaPeriodo(righe[i], numero);
      if (IndicePeriodo(periodi, p.nome) >= 0)
        throw RigaRifiutata(numero, 2, "periodo \"" + CitaTesto(p.nome) + "\" ripetuto");
      periodi.elenco.push_back(std::move(p));
      continue;
    }
    if (conMostrato)
      throw RigaRifiutata(numero, 0,
                          "chiave " + std::string(ChiavePeriodoMostrato) +
                              " ripetuta (già alla riga " + std::to_string(rigaMostrato + 1) + ")");
    conMostrato = true;
    rigaMostrato = numero;
    mostrato = ValoriEstensione(righe[i], 1, numero).front();
  }
  if (!conMostrato) return;
  if (periodi.elenco.empty())
    throw RigaRifiutata(rigaMostrato, 0,
                        std::string(ChiavePeriodoMostrato) + " senza righe " +
                            std::string(ChiavePeriodo));
  const int i = IndicePeriodo(periodi, mostrato);
  if (i < 0)
    throw RigaRifiutata(rigaMostrato, 2,
                        "periodo mostrato \"" + CitaTesto(mostrato) + "\" che non c'è");
  periodi.mostrato = static_cast<size_t>(i);
  for (std::string& v : periodi.elenco[periodi.mostrato].flussi) v.clear();
  for (std::string& v : periodi.elenco[periodi.mostrato].pesanti) v.clear();
}

std::vector<std::string> RighePeriodi(const DatiRete& rete) {
  std::vector<std::string> righe;
  if (rete.periodi.Vuoti()) return righe;
  for (size_t i = 0; i < rete.periodi.elenco.size(); ++i) {
    Periodo p = PeriodoCompleto(rete, i);
    std::string riga(ChiavePeriodo);
    for (const std::string* v : CampiDi(p)) riga += '\t' + *v;
    righe.push_back(std::move(riga));
  }
  righe.push_back(std::string(ChiavePeriodoMostrato) + '\t' +
                  rete.periodi.elenco[rete.periodi.mostrato].nome);
  return righe;
}

std::vector<std::string> PeriodiNonRileggibili(const DatiRete& rete) {
  std::vector<std::string> celle;
  for (size_t i = 0; i < rete.periodi.elenco.size(); ++i) {
    Periodo p = PeriodoCompleto(rete, i);
    for (const std::string* v : CampiDi(p))
      if (!ValoreRileggibile(*v)) {
        celle.push_back("Periodo \"" + CitaTesto(p.nome) + "\": \"" + CitaTesto(*v) + "\"");
        break;
      }
  }
  return celle;
}

}  // namespace strevola
