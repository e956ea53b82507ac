#include "gruppicorsie.h"

#include <array>
#include <span>
#include <string_view>

#include "numeri.h"
#include "saturazione.h"

namespace strevola {
namespace {

struct Forma {
  bool sinistra, diritto, destra;
};

struct Configurazione {
  std::string_view testo;
  std::vector<Forma> gruppi;
};

// Compared by text, not by enum value: a configuration without one of these
// texts forms nothing, and its cells are never read.
const std::array<Configurazione, 4>& Configurazioni() {
  static const std::array<Configurazione, 4> tabella = {{
      {"3 corsie", {{true, false, false}, {false, true, false}, {false, false, true}}},
      {"2 corsie A", {{true, true, false}, {false, false, true}}},
      {"2 corsie B", {{true, false, false}, {false, true, true}}},
      {"1 corsia", {{true, true, true}}},
  }};
  return tabella;
}

struct Approccio {
  int sinistra;
  ConfigurazioneCorsie DatiRete::*config;
};

constexpr std::array<Approccio, 4> Approcci = {{
    {1, &DatiRete::corsie_ovest},
    {4, &DatiRete::corsie_est},
    {7, &DatiRete::corsie_sud},
    {10, &DatiRete::corsie_nord},
}};

void Allunga(StatoFasatura& s, size_t quanti) {
  const size_t n = s.Manovre.size() + quanti;
  s.Manovre.resize(n);
  for (auto* v : {&s.Q, &s.Fattori_Fb, &s.Fattori_Fi, &s.Fattori_Ftp, &s.Fattori_Fp,
                  &s.Fattori_Fbus, &s.Fattori_Fa, &s.Fattori_Fu, &s.Fattori_Fd, &s.Fattori_Fs})
    v->resize(n, 0.0);
}

}  // namespace

std::vector<GruppoCorsie> GruppiDiConfigurazione(int sinistra, ConfigurazioneCorsie config) {
  const std::string_view testo = TestoConfigurazione(config);
  for (const Configurazione& c : Configurazioni()) {
    if (c.testo != testo) continue;
    std::vector<GruppoCorsie> gruppi;
    for (const Forma& f : c.gruppi) {
      GruppoCorsie g;
      g.sinistra = f.sinistra;
      g.diritto = f.diritto;
      g.destra = f.destra;
      if (f.sinistra) g.manovre.push_back(sinistra);
      if (f.diritto) g.manovre.push_back(sinistra + 1);
      if (f.destra) g.manovre.push_back(sinistra + 2);
      gruppi.push_back(g);
    }
    return gruppi;
  }
  return {};
}

std::string Etichetta(const GruppoCorsie& gruppo) {
  std::string testo;
  for (int m : gruppo.manovre) {
    if (!testo.empty()) testo += ',';
    testo += std::to_string(m);
  }
  return testo;
}

void NormalizzaNumeroCorsie(DatiRete& rete) {
  // Only these two texts: "0.0" or " 0" stay as typed and reach the formulas.
  for (auto& riga : rete.Tabella_Dati) {
    std::string& n = riga[col_numero_corsie];
    if (n.empty() || n == "0") n.assign(1, '1');
  }
}

void SvuotaGruppi(StatoFasatura& s) {
  s.Manovre.clear();
  for (auto* v : {&s.Q, &s.Fattori_Fb, &s.Fattori_Fi, &s.Fattori_Ftp, &s.Fattori_Fp,
                  &s.Fattori_Fbus, &s.Fattori_Fa, &s.Fattori_Fu, &s.Fattori_Fd, &s.Fattori_Fs})
    v->clear();
}

void FormaGruppiCorsie(const DatiRete& rete, StatoFasatura& stato) {
  for (const Approccio& a : Approcci) {
    const std::vector<GruppoCorsie> gruppi = GruppiDiConfigurazione(a.sinistra, rete.*a.config);
    if (gruppi.empty()) continue;
    size_t i = stato.Manovre.size();
    Allunga(stato, gruppi.size());
    for (const GruppoCorsie& g : gruppi) {
      std::array<double, 3> flussi{};
      size_t n = 0;
      for (int m : g.manovre)
        flussi[n++] = ConvertiReale(rete.Tabella_Dati[static_cast<size_t>(m - 1)][col_flusso]);
      // Summed from the first flow, in ascending order: (Q_L + Q_T) + Q_R.
      double q = flussi.front();
      for (size_t j = 1; j < n; ++j) q = q + flussi[j];
      stato.Q[i] = q;
      stato.Manovre[i] = Etichetta(g);
      CalcolaFattori(rete, g, std::span<const double>(flussi.data(), n), i, stato);
      ++i;
    }
  }
}

}  // namespace strevola
