#include "diagrammagruppi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace strevola {
namespace {

constexpr double Margine = 10;
constexpr double ColonnaNomi = 96;
constexpr double AltezzaTitolo = 22;
constexpr double AltezzaIntervalli = 14;
constexpr double AltezzaRiga = 18;
constexpr double AltezzaAsse = 20;
constexpr double AltezzaLegenda = 20;
constexpr double Barra = 11;
constexpr std::string_view Famiglia = "Liberation Sans";

constexpr ColoreArgb Bianco = 0xFFFFFFFF;
constexpr ColoreArgb Nero = 0xFF000000;
constexpr ColoreArgb Griglia = 0xFFC8C8C8;

struct Colore {
  Aspetto aspetto;
  ColoreArgb colore;
  std::string_view nome;
};
constexpr std::array<Colore, 5> Colori = {{
    {Aspetto::Verde, 0xFF1E9E3A, "verde"},
    {Aspetto::Giallo, 0xFFF2C200, "giallo"},
    {Aspetto::Rosso, 0xFFD62828, "rosso"},
    {Aspetto::TuttoRosso, 0xFF7A0E0E, "tutto rosso"},
    {Aspetto::SgomberoPedonale, 0xFF3A7BD5, "sgombero pedonale"},
}};

ColoreArgb ColoreDi(Aspetto a) {
  for (const Colore& c : Colori)
    if (c.aspetto == a) return c.colore;
  return Nero;
}

RettangoloF R(double s, double a, double d, double b) {
  return {static_cast<float>(s), static_cast<float>(a), static_cast<float>(d),
          static_cast<float>(b)};
}

void Aggiungi(std::vector<Tratto>& tratti, double da, double a, Aspetto aspetto) {
  if (a <= da) return;
  if (!tratti.empty() && tratti.back().aspetto == aspetto && tratti.back().a == da) {
    tratti.back().a = a;
    return;
  }
  tratti.push_back({da, a, aspetto});
}

}  // namespace

std::vector<Tratto> TrattiDelGruppo(const MatriceInterverdi& m, const StatoFasatura& stato,
                                    size_t g) {
  std::vector<Tratto> tratti;
  const GruppoDiSegnale& gruppo = m.gruppi[g];
  const size_t fasi = stato.fasi.size();
  double t = 0;
  for (size_t k = 0; k < fasi; ++k) {
    const Fase& f = stato.fasi[k];
    const bool ora = gruppo.inFase[k], dopo = gruppo.inFase[(k + 1) % fasi];
    const double verde = std::max(0, f.verde), giallo = std::max(0, f.giallo),
                 rosso = std::max(0, f.rosso);
    Aggiungi(tratti, t, t + verde, ora ? Aspetto::Verde : Aspetto::Rosso);
    if (ora && dopo) {
      Aggiungi(tratti, t + verde, t + verde + giallo + rosso, Aspetto::Verde);
    } else if (ora) {
      Aggiungi(tratti, t + verde, t + verde + giallo,
               gruppo.Pedonale() ? Aspetto::Rosso : Aspetto::Giallo);
      Aggiungi(tratti, t + verde + giallo, t + verde + giallo + rosso, Aspetto::TuttoRosso);
    } else {
      Aggiungi(tratti, t + verde, t + verde + giallo, Aspetto::Rosso);
      Aggiungi(tratti, t + verde + giallo, t + verde + giallo + rosso, Aspetto::TuttoRosso);
    }
    t += verde + giallo + rosso;
  }
  return tratti;
}

double AltezzaDiagrammaGruppi(size_t gruppi) {
  return 2 * Margine + AltezzaTitolo + AltezzaIntervalli +
         AltezzaRiga * static_cast<double>(gruppi) + AltezzaAsse + AltezzaLegenda;
}

void DisegnaGruppiDiSegnale(const MatriceInterverdi& m, const StatoFasatura& stato,
                            std::string_view nomeRete, double larghezza, double altezza,
                            Canvas& canvas) {
  const int w = std::max(0, static_cast<int>(larghezza));
  const int h = std::max(0, static_cast<int>(altezza));
  canvas.Dimensiona(w, h);
  canvas.IniziaPassata();
  canvas.RiempiRettangolo(R(0, 0, w, h), 0, 0, Bianco);
  canvas.ScriviTesto(R(Margine, Margine, w - Margine, Margine + AltezzaTitolo),
                     "Diagramma dei gruppi di segnale - " + std::string(nomeRete),
                     Allineamento::Sinistra, Famiglia, 13, Nero);
  double ciclo = 0;
  for (const Fase& f : stato.fasi)
    ciclo += std::max(0, f.verde) + std::max(0, f.giallo) + std::max(0, f.rosso);
  const double x0 = Margine + ColonnaNomi, x1 = w - Margine;
  const double y0 = Margine + AltezzaTitolo + AltezzaIntervalli;
  const double scala = ciclo > 0 && x1 > x0 ? (x1 - x0) / ciclo : 0;
  const auto X = [&](double s) { return x0 + s * scala; };

  for (size_t g = 0; g < m.gruppi.size(); ++g) {
    const double y = y0 + AltezzaRiga * static_cast<double>(g);
    canvas.ScriviTesto(R(Margine, y, x0 - 4, y + AltezzaRiga), m.gruppi[g].nome,
                       Allineamento::Sinistra, Famiglia, 10, Nero);
    if (scala <= 0) continue;
    const double alto = y + (AltezzaRiga - Barra) / 2, basso = alto + Barra;
    const std::vector<Tratto> tratti = TrattiDelGruppo(m, stato, g);
    for (const Tratto& t : tratti)
      canvas.RiempiRettangolo(R(X(t.da), alto, X(t.a), basso), 0, 0, ColoreDi(t.aspetto));
    // A crosswalk's clearance runs from the end of each green, as a band
    // over its red; a green that wraps into the next cycle has not ended.
    const GruppoDiSegnale& gruppo = m.gruppi[g];
    if (!gruppo.Pedonale()) continue;
    const double sgombero =
        gruppo.lunghezza / m.parametri[static_cast<size_t>(ParametroInterverdi::SgomberoPedonale)];
    for (const Tratto& t : tratti) {
      if (t.aspetto != Aspetto::Verde) continue;
      if (t.a >= ciclo && tratti.front().aspetto == Aspetto::Verde) continue;
      canvas.RiempiRettangolo(
          R(X(t.a), alto + Barra / 3, X(std::min(ciclo, t.a + sgombero)), basso - Barra / 3), 0, 0,
          ColoreDi(Aspetto::SgomberoPedonale));
    }
  }
  const double yAsse = y0 + AltezzaRiga * static_cast<double>(m.gruppi.size());
  if (scala > 0) {
    // The intergreen each change requires, above its stretch.
    double t = 0;
    for (size_t k = 0; k < stato.fasi.size() && k < m.transizioni.size(); ++k) {
      const Fase& f = stato.fasi[k];
      t += std::max(0, f.verde);
      const double fine = t + std::max(0, f.giallo) + std::max(0, f.rosso);
      canvas.ScriviTesto(R(X(t) - 20, y0 - AltezzaIntervalli, X(fine) + 20, y0),
                         "IV " + std::to_string(m.transizioni[k].interverde) + " s",
                         Allineamento::Centro, Famiglia, 9, Nero);
      canvas.TracciaLinea({static_cast<float>(X(t)), static_cast<float>(y0)},
                          {static_cast<float>(X(t)), static_cast<float>(yAsse)}, Griglia, 1);
      t = fine;
    }
    canvas.TracciaLinea({static_cast<float>(x0), static_cast<float>(yAsse)},
                        {static_cast<float>(x1), static_cast<float>(yAsse)}, Nero, 1);
    const int passo = ciclo > 120 ? 20 : ciclo > 40 ? 10 : 5;
    for (int s = 0; s <= static_cast<int>(ciclo); s += passo) {
      const float x = static_cast<float>(X(s));
      canvas.TracciaLinea({x, static_cast<float>(yAsse)}, {x, static_cast<float>(yAsse + 4)}, Nero,
                          1);
      canvas.ScriviTesto(R(X(s) - 15, yAsse + 4, X(s) + 15, yAsse + AltezzaAsse), std::to_string(s),
                         Allineamento::Centro, Famiglia, 9, Nero);
    }
    canvas.ScriviTesto(R(Margine, yAsse + 4, x0 - 4, yAsse + AltezzaAsse), "t [s]",
                       Allineamento::Sinistra, Famiglia, 9, Nero);
  }
  double x = Margine;
  const double yLeg = yAsse + AltezzaAsse;
  for (const Colore& c : Colori) {
    canvas.RiempiRettangolo(R(x, yLeg + 5, x + 14, yLeg + 15), 0, 0, c.colore);
    canvas.ScriviTesto(R(x + 18, yLeg, x + 130, yLeg + AltezzaLegenda), c.nome,
                       Allineamento::Sinistra, Famiglia, 9, Nero);
    x += 28 + 7.0 * static_cast<double>(c.nome.size());
  }
  canvas.FinisciPassata();
}

}  // namespace strevola
