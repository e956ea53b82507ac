#include "modello/periodi.h"

#include <algorithm>
#include <cctype>

namespace strevola {
namespace {

void CopiaDalleRighe(const DatiRete& rete, Periodo& p) {
  for (size_t k = 0; k < NumManovre; ++k) {
    p.flussi[k] = rete.tabellaDati[k][ColFlusso];
    p.pesanti[k] = rete.tabellaDati[k][ColVeicoliPesanti];
  }
}

void CopiaNelleRighe(const Periodo& p, DatiRete& rete) {
  for (size_t k = 0; k < NumManovre; ++k) {
    rete.tabellaDati[k][ColFlusso] = p.flussi[k];
    rete.tabellaDati[k][ColVeicoliPesanti] = p.pesanti[k];
  }
}

void SvuotaValori(Periodo& p) {
  for (std::string& v : p.flussi) v.clear();
  for (std::string& v : p.pesanti) v.clear();
}

bool UgualeSenzaMaiuscole(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

int IndicePeriodo(const PeriodiRete& periodi, std::string_view nome) {
  for (size_t i = 0; i < periodi.elenco.size(); ++i)
    if (periodi.elenco[i].nome == nome) return static_cast<int>(i);
  return -1;
}

Periodo PeriodoCompleto(const DatiRete& rete, size_t i) {
  Periodo p = rete.periodi.elenco[i];
  if (i == rete.periodi.mostrato) CopiaDalleRighe(rete, p);
  return p;
}

void MostraPeriodo(DatiRete& rete, size_t i) {
  PeriodiRete& periodi = rete.periodi;
  if (i == periodi.mostrato) return;
  CopiaDalleRighe(rete, periodi.elenco[periodi.mostrato]);
  CopiaNelleRighe(periodi.elenco[i], rete);
  SvuotaValori(periodi.elenco[i]);
  periodi.mostrato = i;
}

DatiRete ReteDelPeriodo(const DatiRete& rete, size_t i) {
  const Periodo p = PeriodoCompleto(rete, i);
  DatiRete sola = rete;
  sola.periodi = {};
  CopiaNelleRighe(p, sola);
  if (!p.periodoAnalisi.empty()) sola.periodoAnalisi = p.periodoAnalisi;
  if (std::any_of(p.pianoEsistente.begin(), p.pianoEsistente.end(),
                  [](const std::string& v) { return !v.empty(); }))
    sola.pianoEsistente = p.pianoEsistente;
  return sola;
}

std::string NomePeriodoNonValido(const PeriodiRete& periodi, const std::string& nome,
                                 int escluso) {
  if (nome.empty()) return "il nome del periodo è vuoto";
  if (nome.find_first_of("\t\r\n") != std::string::npos)
    return "il nome del periodo non può contenere tabulazioni o a capo";
  if (nome.front() == ' ' || nome.back() == ' ')
    return "il nome del periodo non può cominciare o finire con uno spazio";
  if (UgualeSenzaMaiuscole(nome, TuttiIPeriodi))
    return "\"tutti\" indica tutti i periodi: scegliere un altro nome";
  const int gia = IndicePeriodo(periodi, nome);
  if (gia >= 0 && gia != escluso) return "c'è già un periodo \"" + nome + "\"";
  return {};
}

std::string NomeNuovoPeriodo(const PeriodiRete& periodi) {
  for (int n = static_cast<int>(periodi.elenco.size()) + 1;; ++n) {
    std::string nome = "Periodo " + std::to_string(n);
    if (IndicePeriodo(periodi, nome) < 0) return nome;
  }
}

void AggiungiPeriodo(DatiRete& rete, const std::string& nome, bool copiaTutto,
                     const std::string& primo) {
  PeriodiRete& periodi = rete.periodi;
  if (periodi.elenco.empty()) {
    periodi.elenco.push_back(Periodo{.nome = primo});
    periodi.mostrato = 0;
  }
  Periodo nuovo = copiaTutto ? periodi.elenco[periodi.mostrato] : Periodo{};
  nuovo.nome = nome;
  CopiaDalleRighe(rete, periodi.elenco[periodi.mostrato]);
  // The new one is shown with the same values, which stay in the 24 lines.
  SvuotaValori(nuovo);
  periodi.elenco.push_back(std::move(nuovo));
  periodi.mostrato = periodi.elenco.size() - 1;
}

void EliminaPeriodo(DatiRete& rete, size_t i) {
  PeriodiRete& periodi = rete.periodi;
  if (i == periodi.mostrato && periodi.elenco.size() > 1)
    MostraPeriodo(rete, i > 0 ? i - 1 : 1);
  periodi.elenco.erase(periodi.elenco.begin() + static_cast<std::ptrdiff_t>(i));
  if (periodi.elenco.empty()) {
    periodi.mostrato = 0;
    return;
  }
  if (periodi.mostrato > i) --periodi.mostrato;
}

}  // namespace strevola
