#include "modello/interverdi.h"

#include "modello/numeri.h"

namespace strevola {

namespace {

// Arms in Approcci's order: ovest, est, nord, sud.
constexpr int Ovest = 0, Est = 1, Nord = 2, Sud = 3;
constexpr std::array<std::string_view, NumPedoni> NomiArchi = {"ovest", "est", "nord", "sud"};

// The arm of each manoeuvre's approach, and where its left, through and
// right go with traffic on the right (west heads east: left to the north).
constexpr std::array<int, 4> ArcoDelBlocco = {Ovest, Est, Sud,
                                              Nord};  // manoeuvres 1-3, 4-6, 7-9, 10-12
constexpr std::array<std::array<int, 3>, 4> DestinazioniDelBlocco = {{
    {Nord, Est, Sud},    // from the west
    {Sud, Ovest, Nord},  // from the east
    {Ovest, Nord, Est},  // from the south
    {Est, Sud, Ovest},   // from the north
}};

// Each arm's place counterclockwise (east, north, west, south), four steps
// apart on a circle of 16: a vehicle enters one step after its arm and
// leaves one step before, the sides of the road with traffic on the right.
constexpr std::array<int, 4> Quadrante = {2, 0, 1, 3};
int Entrata(int arco) { return (4 * Quadrante[static_cast<size_t>(arco)] + 1) % 16; }
int Uscita(int arco) { return (4 * Quadrante[static_cast<size_t>(arco)] + 15) % 16; }
bool DentroArco(int da, int a, int punto) {
  return (punto - da + 16) % 16 > 0 && (punto - da + 16) % 16 < (a - da + 16) % 16;
}

bool Opposti(int a, int b) { return (a ^ 1) == b; }

bool Positivo(const std::string& testo) {
  const std::optional<double> v = RealeSeNumero(testo);
  return v && *v > 0;
}

}  // namespace

ValoriInterverdi LeggiParametriInterverdi(const DatiInterverdi& d) {
  ValoriInterverdi valori{};
  for (size_t i = 0; i < valori.size(); ++i) {
    const ParametroInterverdi voce = ParametriInterverdi[i].voce;
    const bool zeroAmmesso =
        voce == ParametroInterverdi::TempoPassaggio || voce == ParametroInterverdi::Arretramento;
    const std::optional<double> letto = RealeSeNumero(d.parametri[i]);
    valori[i] = letto && (*letto > 0 || (zeroAmmesso && *letto == 0))
                    ? *letto
                    : ConvertiReale(ParametriInterverdi[i].predefinito);
  }
  return valori;
}

std::string NomePedoni(int arco) {
  return "Pedoni " + std::string(NomiArchi[static_cast<size_t>(arco)]);
}

std::optional<double> LunghezzaAttraversamento(const DatiInterverdi& d, int arco) {
  const std::string& testo = d.pedoni[static_cast<size_t>(arco)].lunghezza;
  if (!Positivo(testo)) return std::nullopt;
  return RealeSeNumero(testo);
}

int ArcoDiOrigine(int movimento) {
  if (movimento >= PrimoPedone) return movimento - PrimoPedone;
  return ArcoDelBlocco[static_cast<size_t>((movimento - 1) / 3)];
}

int ArcoDiDestinazione(int movimento) {
  if (movimento >= PrimoPedone) return movimento - PrimoPedone;
  return DestinazioniDelBlocco[static_cast<size_t>((movimento - 1) / 3)]
                              [static_cast<size_t>((movimento - 1) % 3)];
}

int TipoManovra(int movimento) { return movimento >= PrimoPedone ? -1 : (movimento - 1) % 3; }

Conflitto ConflittoTra(int m1, int m2) {
  const bool pedone1 = m1 >= PrimoPedone, pedone2 = m2 >= PrimoPedone;
  if (pedone1 && pedone2) return Conflitto::Nessuno;
  if (pedone1 || pedone2) {
    const int arco = pedone1 ? ArcoDiOrigine(m1) : ArcoDiOrigine(m2);
    const int veicolo = pedone1 ? m2 : m1;
    if (ArcoDiOrigine(veicolo) == arco) return Conflitto::NonAmmesso;
    if (ArcoDiDestinazione(veicolo) != arco) return Conflitto::Nessuno;
    return TipoManovra(veicolo) == 1 ? Conflitto::NonAmmesso : Conflitto::Ammesso;
  }
  const int o1 = ArcoDiOrigine(m1), o2 = ArcoDiOrigine(m2);
  const int d1 = ArcoDiDestinazione(m1), d2 = ArcoDiDestinazione(m2);
  if (o1 == o2) return Conflitto::Nessuno;
  const bool confluiscono = d1 == d2;
  const bool incrociano = DentroArco(Entrata(o1), Uscita(d1), Entrata(o2)) !=
                          DentroArco(Entrata(o1), Uscita(d1), Uscita(d2));
  if (!confluiscono && !incrociano) return Conflitto::Nessuno;
  // A left turn gives way to what comes from the opposite arm.
  const bool sinistraPermessa = Opposti(o1, o2) && (TipoManovra(m1) == 0) != (TipoManovra(m2) == 0);
  return sinistraPermessa ? Conflitto::Ammesso : Conflitto::NonAmmesso;
}

}  // namespace strevola
