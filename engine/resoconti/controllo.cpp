#include "resoconti/controllo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "modello/lettura.h"
#include "modello/migliaia.h"
#include "modello/numeri.h"
#include "modello/testo.h"

namespace strevola {
namespace {

std::optional<double> Numero(std::string_view testo) { return RealeSeNumero(testo); }

// The parser skips blanks, so a cell of blanks is as empty as an empty one.
bool Vuota(std::string_view testo) {
  return testo.find_first_not_of(' ') == std::string_view::npos;
}

std::string Titolo(int colonna) {
  return std::string(ColonneDati[static_cast<size_t>(colonna)].titolo);
}

// How a finding names a data cell or a parameter at the start of its sentence.
std::string LaCella(int colonna, int manovra) {
  return "La cella " + Titolo(colonna) + " della manovra " + std::to_string(manovra);
}

std::string IlParametro(size_t indice) {
  return "Il parametro " + std::string(Parametri[indice].etichetta);
}

std::string Elenco(const std::vector<std::string>& voci) {
  std::string testo;
  for (size_t i = 0; i < voci.size(); ++i) {
    if (i > 0) testo += i + 1 == voci.size() ? " e " : ", ";
    testo += voci[i];
  }
  return testo;
}

// A lane group as the data forms it, with the approach it belongs to; the
// same order as a run's lane groups, so index i is the run's lane group i.
struct GruppoDati {
  GruppoCorsie gruppo;
  int approccio = -1;  // index into Approcci
};

std::vector<GruppoDati> GruppiDati(const DatiRete& rete) {
  std::vector<GruppoDati> gruppi;
  for (int sinistra : SinistreInOrdineDiCalcolo) {
    const int a = IndiceApproccio(sinistra);
    for (GruppoCorsie& g :
         GruppiDiConfigurazione(sinistra, rete.*Approcci[static_cast<size_t>(a)].campo))
      gruppi.push_back({std::move(g), a});
  }
  return gruppi;
}

// The lead row's numeric cells, in the table's order.
constexpr int ColonneCapofila[] = {ColLarghezza,      ColNumeroCorsie, ColPendenza,
                                   ColVeicoliPesanti, ColParcheggi,    ColFermateBus};

// What the non-lead rows of a shared lane group may hold differently from
// the lead, in the order the data table shows them.
constexpr int ColonneConfrontate[] = {ColLarghezza,      ColPendenza,  ColTipoArea,
                                      ColVeicoliPesanti, ColParcheggi, ColFermateBus};

struct Intervallo {
  int colonna;
  double minimo, massimo;
  const char* testo;  // the range as the sentence gives it
};
constexpr Intervallo IntervalliCapofila[] = {
    {ColLarghezza, 2.4, 4.8, "2.4–4.8 m"},
    {ColPendenza, -10, 10, "−10…+10 %"},
    {ColVeicoliPesanti, 0, 100, "0–100 %"},
};

class Controllo {
 public:
  Controllo(const DatiRete& rete, const EsitoComando& esito)
      : rete_(rete), esito_(esito), gruppi_(GruppiDati(rete)), fasi_(ContaFasi(rete)) {}

  std::vector<Rilievo> Esegui() {
    C01();
    C02();
    C03();
    C04();
    C05();
    C06();
    C07();
    C08();
    C09();
    C10();
    C11();
    C12();
    C13();
    C14();
    C15();
    C16();
    C20();
    C21();
    return std::move(rilievi_);
  }

 private:
  const std::string& Cella(int manovra, int colonna) const {
    return rete_.tabellaDati[static_cast<size_t>(manovra - 1)][static_cast<size_t>(colonna)];
  }
  // Only the first `fasi_` rows are phases of the run.
  bool InFase(int manovra) const {
    for (int k = 0; k < fasi_; ++k)
      if (!rete_.tabellaFasi[static_cast<size_t>(k)][static_cast<size_t>(manovra)].empty())
        return true;
    return false;
  }
  bool Segnata(int manovra) const {
    for (const auto& riga : rete_.tabellaFasi)
      if (!riga[static_cast<size_t>(manovra)].empty()) return true;
    return false;
  }
  bool Fasato() const { return esito_.tappa != Tappa::Nessuna; }
  bool Completo() const { return esito_.Completo(); }
  void Aggiungi(const char* codice, std::string dove, Luogo luogo, std::string testo) {
    rilievi_.push_back({codice, std::move(dove), luogo, std::move(testo)});
  }
  static std::string Gruppo(const GruppoCorsie& g) { return "gruppo " + g.etichetta; }
  static std::string Manovra(int m) { return "manovra " + std::to_string(m); }
  static std::string Parametro(int indice) {
    return "parametro " + std::string(Parametri[static_cast<size_t>(indice)].etichetta);
  }

  void C01() {
    for (const GruppoDati& gd : gruppi_) {
      const GruppoCorsie& g = gd.gruppo;
      for (int m : g.manovre) {
        const std::optional<double> q = Numero(Cella(m, ColFlusso));
        if (!q || !(*q > 0) || InFase(m)) continue;
        bool servito = false;
        for (int altra : g.manovre) servito = servito || InFase(altra);
        std::string testo = "La manovra " + std::to_string(m) + " ha flusso " +
                            Pulito(Cella(m, ColFlusso)) +
                            " v/h ma non è segnata in nessuna fase del calcolo: ";
        if (servito)
          testo += "il gruppo " + g.etichetta +
                   " riceve il verde dalle altre sue manovre, ma questa non compare nei nomi "
                   "delle fasi; segnarla nelle fasi del suo gruppo.";
        else
          testo += "il gruppo " + g.etichetta +
                   " resta senza verde e con capacità 0; segnarla nella tabella delle fasi.";
        Aggiungi("C01", Manovra(m), Luogo::CellaFasi(1, m), std::move(testo));
      }
    }
  }

  void C02() {
    std::vector<std::string> perse;
    for (int k = fasi_; k < NumFasiMax; ++k)
      if (RigaSegnata(k)) perse.push_back(std::to_string(k + 1));
    if (perse.empty()) return;
    const std::string n = std::to_string(fasi_);
    const std::string quali = perse.size() == 1
                                  ? "la riga " + perse.front() + " non viene letta"
                                  : "le righe " + Elenco(perse) + " non vengono lette";
    for (int k = 0; k < fasi_; ++k) {
      if (RigaSegnata(k)) continue;
      Aggiungi("C02", "fase " + std::to_string(k + 1), Luogo::CellaFasi(k + 1, 0),
               "La riga " + std::to_string(k + 1) +
                   " della tabella delle fasi è vuota ma sotto ci sono righe segnate: il calcolo "
                   "conta " +
                   n + " fasi e legge le prime " + n +
                   " righe, quindi questa diventa una fase senza manovre e " + quali +
                   "; spostare le fasi in alto senza righe vuote.");
    }
  }
  bool RigaSegnata(int k) const {
    for (int m = 1; m <= NumManovre; ++m)
      if (!rete_.tabellaFasi[static_cast<size_t>(k)][static_cast<size_t>(m)].empty()) return true;
    return false;
  }

  void C03() {
    for (int sinistra : SinistreInOrdineDiCalcolo) {
      const int a = IndiceApproccio(sinistra);
      if (!GruppiDiConfigurazione(sinistra, rete_.*Approcci[static_cast<size_t>(a)].campo).empty())
        continue;
      bool usata = false;
      for (int m = sinistra; m < sinistra + 3; ++m) {
        const std::optional<double> q = Numero(Cella(m, ColFlusso));
        usata = usata || (q && *q > 0) || Segnata(m);
      }
      if (!usata) continue;
      const std::string direzione(Approcci[static_cast<size_t>(a)].direzione);
      Aggiungi("C03", "approccio " + direzione, Luogo::Approccio(a),
               "L'approccio " + direzione +
                   " non ha una configurazione delle corsie ma le sue manovre " +
                   std::to_string(sinistra) + ", " + std::to_string(sinistra + 1) + ", " +
                   std::to_string(sinistra + 2) +
                   " hanno flusso o sono segnate in fase: non formano gruppi, i loro dati non "
                   "sono letti e ogni manovra segnata dà \"" +
                   MessaggioGammaCritici() + "\"; scegliere una configurazione.");
    }
  }

  bool MetodoStrevola() const { return rete_.metodo == MetodoCalcolo::Strevola; }
  // "N corsie" of the lead row as a run reads it, when it is a number.
  std::optional<double> CorsieLette(const GruppoCorsie& g) const {
    return Numero(NumeroCorsieLetto(Cella(g.Capofila(), ColNumeroCorsie)));
  }

  // In the HCM 2000 method a shared group of several lanes is what it says.
  void C04() {
    if (!MetodoStrevola()) return;
    for (const GruppoDati& gd : gruppi_) {
      const GruppoCorsie& g = gd.gruppo;
      if (!g.Condiviso()) continue;
      const std::string_view testoN = NumeroCorsieLetto(Cella(g.Capofila(), ColNumeroCorsie));
      const std::optional<double> N = Numero(testoN);
      if (!N || !(*N > 1)) continue;
      Aggiungi("C04", Gruppo(g), Luogo::CellaDati(g.Capofila(), ColNumeroCorsie),
               "Il gruppo condiviso ha N corsie = " + Pulito(testoN) + " (manovra " +
                   std::to_string(g.Capofila()) +
                   "): il metodo non moltiplica il flusso di saturazione per il numero di corsie "
                   "e Fu = S / (N × M) diminuisce al crescere di N, quindi più corsie danno meno "
                   "capacità; per una corsia condivisa mettere N corsie = 1, più corsie condivise "
                   "questo metodo non le rappresenta.");
    }
  }

  void C05() {
    for (const GruppoDati& gd : gruppi_) {
      const GruppoCorsie& g = gd.gruppo;
      const int capo = g.Capofila();
      for (size_t j = 1; j < g.manovre.size(); ++j) {
        const int m = g.manovre[j];
        for (int c : ColonneConfrontate) {
          if (!Diverse(capo, m, c)) continue;
          Aggiungi("C05", Manovra(m), Luogo::CellaDati(m, c),
                   LaCella(c, m) + " (\"" + Pulito(Cella(m, c)) +
                       "\") differisce da quella della manovra " + std::to_string(capo) + " (\"" +
                       Pulito(Cella(capo, c)) + "\"), capofila del gruppo " + g.etichetta +
                       ": il metodo legge solo la riga della capofila, quindi questo valore non ha "
                       "effetto; se vale per il gruppo, scriverlo nella riga della manovra " +
                       std::to_string(capo) + ".");
        }
      }
    }
  }
  // Cells that a run would read differently, were the member the lead; a
  // member cell that is not a number is never read and so says nothing.
  bool Diverse(int capo, int manovra, int colonna) const {
    const std::string& a = Cella(capo, colonna);
    const std::string& b = Cella(manovra, colonna);
    if (colonna == ColTipoArea) return (a == "cda") != (b == "cda");
    if (colonna == ColParcheggi && (a == "0" || b == "0")) {
      if (a == b) return false;
      return Numero(a) && Numero(b);
    }
    const std::optional<double> va = Numero(a), vb = Numero(b);
    return va && vb && *va != *vb;
  }

  void C06() {
    if (!Fasato()) return;
    const ValoriCiclo& v = esito_.valori;
    if (Saturazione(v.Xc, v.S))
      Aggiungi("C06", Parametro(IndiceParametro(&DatiRete::xc)),
               Luogo::Parametro(IndiceParametro(&DatiRete::xc)),
               "La somma dei rapporti critici (S = " + Formatta(v.S, 3) + ") non è minore di Xc (" +
                   Formatta(v.Xc, 3) + "): il calcolo lo segnala e prosegue, ma Ciclo.base (" +
                   FormattaIntero(v.cicloBase) +
                   " s) non ha senso e i verdi vengono dal verde minimo; aumentare Xc (il calcolo "
                   "suggerisce " +
                   Formatta(v.S + 0.4, 3) + ") o ridurre i rapporti critici.");
    if (v.S >= 1)
      Aggiungi("C06", "fasi", Luogo{},
               "La somma dei rapporti critici è S = " + Formatta(v.S, 3) +
                   ", non minore di 1: nessun ciclo può servire la domanda (Ciclo.minimo = " +
                   FormattaIntero(v.cicloMinimo) +
                   " s) e il piano mostrato non è realizzabile; ridurre i flussi o rivedere fasi e "
                   "corsie.");
  }

  void C07() {
    if (!Fasato() || esito_.stato.cicloReale <= 150) return;
    Aggiungi("C07", "ciclo", Luogo{},
             "Il ciclo adottato è di " + FormattaIntero(esito_.stato.cicloReale) +
                 " s, oltre 150 s: ritardi e code crescono molto; controllare i rapporti critici "
                 "(S = " +
                 Formatta(esito_.valori.S, 3) + ") e Xc, o rivedere il piano delle fasi.");
  }

  void C08() {
    // With a phase, a run that got this far has read V Min, P and Giallo.
    if (!Fasato() || esito_.stato.fasi.empty()) return;
    const double Vmin = esito_.valori.Vmin;
    const int32_t differenza = esito_.valori.scartoVerde;
    // In the HCM 2000 method each phase has its own minimum: its V Min fase or V Min.
    const bool diFase = rete_.metodo == MetodoCalcolo::Hcm2000;
    for (size_t k = 0; k < esito_.stato.fasi.size(); ++k) {
      const Fase& f = esito_.stato.fasi[k];
      if (!(f.verde < (diFase ? f.verdeMinimo : Vmin))) continue;
      const bool giallo = differenza < 0;
      const int indice = IndiceParametro(giallo ? &DatiRete::giallo : &DatiRete::verdeMinimo);
      const std::string minimo =
          diFase && f.minimoDiFase ? "V Min fase " + std::to_string(k + 1) : std::string("V Min");
      const std::string valore =
          Pulito(diFase && f.minimoDiFase ? rete_.verdeMinimoFase[k] : rete_.verdeMinimo);
      std::string testo =
          "Il verde mostrato della fase " + std::to_string(k + 1) + " è " +
          FormattaIntero(f.verde) + " s, meno di " + minimo + " (" + valore +
          " s): il minimo vale per il verde efficace (VE garantito " +
          FormattaIntero(f.VEgarantito) +
          " s) e il verde mostrato è VE garantito più l'arrotondamento di Perd.T. − Giallo (" +
          FormattaIntero(differenza) + " s); ";
      testo +=
          giallo ? "con il Giallo maggiore del Perd.T. il verde scende sotto il minimo: "
                   "rivedere Giallo e Perd.T. o alzare " +
                       minimo + "."
                 : "la differenza viene dagli arrotondamenti: alzare " + minimo + " di un secondo.";
      Aggiungi("C08", "fase " + std::to_string(k + 1), Luogo::Parametro(indice), std::move(testo));
    }
  }

  void C09() {
    if (!Completo()) return;
    const auto& gruppi = esito_.stato.gruppi;
    for (size_t i = 0; i < gruppi.size(); ++i) {
      const RigaVerifica& r = esito_.verifica.righe[i];
      if (!(r.x > 1)) continue;
      Aggiungi("C09", Gruppo(gruppi[i]), Luogo::CellaDati(gruppi[i].Capofila(), ColFlusso),
               "Il grado di saturazione del gruppo è x = " + Formatta(r.x, 3) +
                   ", oltre 1: la domanda supera la capacità (" + FormattaIntero(r.capacita) +
                   " v/h) e il ritardo d2 cresce rapidamente; dare più verde alle sue fasi, "
                   "abbassare Xc per allungare il ciclo o rivedere le corsie.");
    }
  }

  // The storage a queue spills out of: the engineer sizes the bay on this.
  void C15() {
    if (!Completo()) return;
    const auto& gruppi = esito_.stato.gruppi;
    for (size_t i = 0; i < gruppi.size() && i < esito_.code.gruppi.size(); ++i) {
      const CodaGruppo& c = esito_.code.gruppi[i];
      if (!c.Supera()) continue;
      const int m = c.manovraAccumulo;
      Aggiungi("C15", Gruppo(gruppi[i]), Luogo::CellaDati(m, ColAccumulo),
               "La coda al 95° percentile del gruppo è lunga " + Formatta(c.coda95m, 1) + " m (" +
                   Formatta(c.Coda95(), 1) +
                   " veicoli per corsia), più dell'accumulo della manovra " + std::to_string(m) +
                   " (" + Formatta(c.accumulo, 1) +
                   " m): la coda invade la corsia accanto o l'incrocio precedente; allungare "
                   "la corsia di accumulo, dare più verde alle sue fasi o cambiare il piano "
                   "delle fasi.");
    }
  }

  void C10() {
    for (const GruppoDati& gd : gruppi_) {
      const GruppoCorsie& g = gd.gruppo;
      for (int m : g.manovre) {
        const std::optional<double> q = Numero(Cella(m, ColFlusso));
        if (q && *q < 0)
          Aggiungi("C10", Manovra(m), Luogo::CellaDati(m, ColFlusso),
                   "Il flusso della manovra " + std::to_string(m) + " è negativo (" +
                       Pulito(Cella(m, ColFlusso)) + "): correggere il dato.");
        if (m != g.Capofila()) continue;
        for (const Intervallo& i : IntervalliCapofila) {
          const std::optional<double> v = Numero(Cella(m, i.colonna));
          if (!v || (*v >= i.minimo && *v <= i.massimo)) continue;
          Aggiungi("C10", Manovra(m), Luogo::CellaDati(m, i.colonna),
                   LaCella(i.colonna, m) + " vale " + Pulito(Cella(m, i.colonna)) +
                       ", fuori dall'intervallo plausibile " + i.testo + ": controllare il dato.");
        }
      }
    }
    ParametroFuori(
        &DatiRete::fso, [](double v) { return v < 1000 || v > 2500; },
        "fuori dall'intervallo plausibile 1000–2500 v/h");
    ParametroFuori(
        &DatiRete::xc, [](double v) { return v < 0.5 || v > 1; },
        "fuori dall'intervallo plausibile 0.5–1");
    ParametroFuori(
        &DatiRete::giallo, [](double v) { return v < 3; }, "meno di 3 s");
    ParametroFuori(
        &DatiRete::periodoAnalisi, [](double v) { return v <= 0; },
        "ma il periodo di analisi deve essere maggiore di 0 (in ore, per esempio 0.25)");
  }
  template <typename Fuori>
  void ParametroFuori(std::string DatiRete::*campo, Fuori fuori, const char* perche) {
    const std::optional<double> v = Numero(rete_.*campo);
    if (!v || !fuori(*v)) return;
    const int indice = IndiceParametro(campo);
    Aggiungi("C10", Parametro(indice), Luogo::Parametro(indice),
             IlParametro(static_cast<size_t>(indice)) + " vale " + Pulito(rete_.*campo) + ", " +
                 perche + ": controllare il dato.");
  }

  void C11() {
    if (!Fasato()) return;
    const StatoFasatura& s = esito_.stato;
    std::vector<std::string> senzaRitardo;
    for (size_t i = 0; i < s.gruppi.size(); ++i) {
      const GruppoCorsie& g = s.gruppi[i];
      std::vector<std::string> nomi;
      bool fattore = false;
      for (size_t f = 0; f < ElencoFattori.size(); ++f)
        if (!std::isfinite(g.fattori.*ElencoFattori[f])) {
          nomi.emplace_back(NomiFattori[f]);
          fattore = true;
        }
      const RigaVerifica* r = Completo() ? &esito_.verifica.righe[i] : nullptr;
      if (r) {
        if (!std::isfinite(r->d1)) nomi.emplace_back("d1");
        if (!std::isfinite(r->d2)) nomi.emplace_back("d2");
        if (!std::isfinite(r->d)) {
          nomi.emplace_back("d");
          senzaRitardo.push_back(g.etichetta);
        }
      }
      if (nomi.empty()) continue;
      auto [causa, luogo] = Causa(i, fattore, r);
      Aggiungi("C11", Gruppo(g), luogo,
               "Nel gruppo " + Elenco(nomi) +
                   (nomi.size() == 1 ? " non è un numero: " : " non sono numeri: ") + causa);
    }
    if (!s.fasi.empty() && esito_.valori.S == 0)
      Aggiungi("C11", "fasi", Luogo{},
               "G.prop non è un numero in nessuna fase perché la somma dei rapporti critici è 0 "
               "(le fasi non hanno flusso): ogni VE è 0 e i verdi vengono dal solo verde minimo; "
               "controllare flussi e fasi.");
    if (Completo() && !std::isfinite(esito_.verifica.ritardoMedio) && !senzaRitardo.empty())
      Aggiungi("C11", "intersezione", Luogo{},
               "Il Ritardo.Medio non è un numero perché non lo è il ritardo d " +
                   std::string(senzaRitardo.size() == 1 ? "del gruppo " : "dei gruppi ") +
                   Elenco(senzaRitardo) + ": correggere prima quei gruppi.");
  }
  // Why the values are missing, and the place to put it right.
  std::pair<std::string, Luogo> Causa(size_t i, bool fattore, const RigaVerifica* r) const {
    const GruppoCorsie& g = esito_.stato.gruppi[i];
    const int capo = g.Capofila();
    if (fattore)
      return {"N corsie della manovra " + std::to_string(capo) + " vale 0 (\"" +
                  Pulito(Cella(capo, ColNumeroCorsie)) +
                  "\") e i fattori dividono per N, quindi FS = 0; scrivere il numero di corsie.",
              Luogo::CellaDati(capo, ColNumeroCorsie)};
    if (r && g.Q > 0 && r->capacita <= 0) {
      if (g.faseVerde < 0)
        return {
            "il gruppo ha flusso ma nessuna delle sue manovre è segnata in una fase, quindi "
            "capacità 0 e d2 = 0/0; segnarlo in una fase.",
            Luogo::CellaFasi(1, capo)};
      return {"il gruppo ha flusso ma capacità 0 (FS " + FormattaIntero(g.FS) + " v/h × RV " +
                  Formatta(r->RV, 3) +
                  " arrotondato), quindi d2 = 0/0; controllare i dati del gruppo.",
              Luogo::CellaDati(capo, ColFlusso)};
    }
    const std::optional<double> T = Numero(rete_.periodoAnalisi);
    if (r && T && *T == 0)
      return {
          "il parametro T vale 0 e d2 = T × 900 × … non è definito; scrivere il periodo di "
          "analisi in ore.",
          Luogo::Parametro(IndiceParametro(&DatiRete::periodoAnalisi))};
    return {"controllare i dati del gruppo e i parametri.", Luogo::CellaDati(capo, ColFlusso)};
  }

  void C12() {
    for (const GruppoDati& gd : gruppi_) {
      const GruppoCorsie& g = gd.gruppo;
      for (int m : g.manovre) {
        CellaVuota(m, ColFlusso);
        if (m != g.Capofila()) continue;
        for (int c : ColonneCapofila)
          if (c != ColParcheggi || Cella(m, c) != "0") CellaVuota(m, c);
      }
    }
    bool conFlusso = false;
    for (const GruppoDati& gd : gruppi_) {
      double q = 0;
      bool letti = true;
      for (size_t j = 0; j < gd.gruppo.manovre.size(); ++j) {
        const std::optional<double> v = Numero(Cella(gd.gruppo.manovre[j], ColFlusso));
        letti = letti && v.has_value();
        if (v) q = j == 0 ? *v : q + *v;
      }
      conFlusso = conFlusso || (letti && q > 0);
    }
    for (size_t i = 0; i < Parametri.size(); ++i) {
      const auto campo = Parametri[i].campo;
      bool letto = true;
      if (campo == &DatiRete::fso) letto = !gruppi_.empty();
      if (campo == &DatiRete::verdeMinimo || campo == &DatiRete::giallo) letto = fasi_ > 0;
      if (campo == &DatiRete::periodoAnalisi || campo == &DatiRete::d3) letto = conFlusso;
      if (!letto || !Vuota(rete_.*campo)) continue;
      const int indice = static_cast<int>(i);
      Aggiungi("C12", Parametro(indice), Luogo::Parametro(indice),
               IlParametro(i) +
                   " è vuoto ma il calcolo lo legge e si ferma; scrivere un valore (quello "
                   "predefinito è " +
                   std::string(Parametri[i].predefinito) + ").");
    }
  }
  void C13() {
    if (!MetodoStrevola()) return;
    for (const GruppoDati& gd : gruppi_) {
      const GruppoCorsie& g = gd.gruppo;
      const std::optional<double> N = CorsieLette(g);
      if (!N || !(*N > 1)) continue;
      const std::string testoN = Pulito(NumeroCorsieLetto(Cella(g.Capofila(), ColNumeroCorsie)));
      Aggiungi("C13", Gruppo(g), Luogo::CellaDati(g.Capofila(), ColNumeroCorsie),
               "Il gruppo ha N corsie = " + testoN + " (manovra " + std::to_string(g.Capofila()) +
                   "), ma nel metodo strevola il flusso di saturazione è quello di una corsia: "
                   "la capacità confronta il flusso di tutte le corsie con quella di una sola, "
                   "quindi x, ritardi e ciclo risultano circa " +
                   testoN +
                   " volte troppo alti; per un gruppo di più corsie scegliere il metodo hcm2000, "
                   "che moltiplica FS per N.");
    }
  }

  // The phases (rows of the run, from 1) that mark manoeuvre `m`.
  std::vector<int> FasiDi(int m) const {
    std::vector<int> fasi;
    for (int k = 0; k < fasi_; ++k)
      if (!rete_.tabellaFasi[static_cast<size_t>(k)][static_cast<size_t>(m)].empty())
        fasi.push_back(k + 1);
    return fasi;
  }
  static std::string ElencoFasi(const std::vector<int>& fasi) {
    std::vector<std::string> voci;
    for (int k : fasi) voci.push_back(std::to_string(k));
    return (fasi.size() == 1 ? "fase " : "fasi ") + Elenco(voci);
  }

  // Members without a mark are C01's; among the marked ones, the first that
  // differs from the first marked member is named, at the first phase where
  // the two part.
  void C14() {
    for (const GruppoDati& gd : gruppi_) {
      const GruppoCorsie& g = gd.gruppo;
      if (!g.Condiviso()) continue;
      int primo = 0;
      std::vector<int> fasiPrimo;
      for (int m : g.manovre) {
        std::vector<int> fasi = FasiDi(m);
        if (fasi.empty()) continue;
        if (primo == 0) {
          primo = m;
          fasiPrimo = std::move(fasi);
          continue;
        }
        if (fasi == fasiPrimo) continue;
        int dove = 0;
        for (int k = 1; k <= fasi_ && dove == 0; ++k) {
          const bool a = std::find(fasiPrimo.begin(), fasiPrimo.end(), k) != fasiPrimo.end();
          const bool b = std::find(fasi.begin(), fasi.end(), k) != fasi.end();
          if (a != b) dove = k;
        }
        const int manovra = std::find(fasi.begin(), fasi.end(), dove) != fasi.end() ? m : primo;
        Aggiungi("C14", Gruppo(g), Luogo::CellaFasi(dove, manovra),
                 "Le manovre " + std::to_string(primo) + " e " + std::to_string(m) +
                     " del gruppo condiviso sono segnate in fasi diverse (" +
                     std::to_string(primo) + ": " + ElencoFasi(fasiPrimo) + "; " +
                     std::to_string(m) + ": " + ElencoFasi(fasi) +
                     "): una corsia sola non può seguire due segnali; segnare tutte le manovre "
                     "del gruppo nelle stesse fasi, o separarle con un'altra configurazione delle "
                     "corsie.");
        break;
      }
    }
  }

  // The strevola method has no permitted left turn: one that runs against
  // the opposing through keeps a protected turn's saturation flow, where the
  // hcm2000 method gives it a far lower one, even with no opposing flow.
  void C20() {
    if (!MetodoStrevola()) return;
    for (const GruppoDati& gd : gruppi_) {
      const GruppoCorsie& g = gd.gruppo;
      const int sinistra = Approcci[static_cast<size_t>(gd.approccio)].sinistra;
      if (g.Capofila() != sinistra || !ConFlusso(g)) continue;
      const int diritta = SinistraDiFronte(sinistra) + 1, destra = diritta + 1;
      std::vector<int> insieme;
      for (int k : FasiDi(sinistra)) {
        const std::vector<int> fd = FasiDi(diritta);
        if (std::find(fd.begin(), fd.end(), k) != fd.end()) insieme.push_back(k);
      }
      if (insieme.empty()) continue;
      double opposto = 0;
      for (int m : {diritta, destra})
        if (const std::optional<double> v = Numero(Cella(m, ColFlusso))) opposto += *v;
      Aggiungi("C20", Manovra(sinistra), Luogo::CellaFasi(insieme.front(), sinistra),
               "svolta a sinistra nella fase della diritta opposta calcolata come protetta (" +
                   ElencoFasi(insieme) + ", con la diritta opposta " + std::to_string(diritta) +
                   "; flusso opposto " + Formatta(opposto, 0) + " v/h dalle manovre " +
                   std::to_string(diritta) + " e " + std::to_string(destra) +
                   "): il metodo strevola non riduce il flusso di saturazione della svolta per il "
                   "flusso opposto, quindi capacità e ritardi sono quelli di una svolta protetta; "
                   "per calcolarla come permessa scegliere il metodo hcm2000.");
    }
  }
  // A member's flow is a number above 0: the group carries traffic.
  bool ConFlusso(const GruppoCorsie& g) const {
    for (int m : g.manovre) {
      const std::optional<double> q = Numero(Cella(m, ColFlusso));
      if (q && *q > 0) return true;
    }
    return false;
  }
  // West faces east, south faces north.
  static int SinistraDiFronte(int sinistra) {
    return sinistra == 1 ? 4 : sinistra == 4 ? 1 : sinistra == 7 ? 10 : 7;
  }

  // The strevola method gives a lane group the green of the last phase that
  // marks it, however many do.
  void C21() {
    if (!MetodoStrevola()) return;
    for (const GruppoDati& gd : gruppi_) {
      const GruppoCorsie& g = gd.gruppo;
      std::vector<int> fasi;
      for (int m : g.manovre)
        for (int k : FasiDi(m))
          if (std::find(fasi.begin(), fasi.end(), k) == fasi.end()) fasi.push_back(k);
      if (!ConFlusso(g) || fasi.size() < 2) continue;
      std::sort(fasi.begin(), fasi.end());
      const int ultima = fasi.back();
      int manovra = g.Capofila();
      for (int m : g.manovre) {
        const std::vector<int> fm = FasiDi(m);
        if (std::find(fm.begin(), fm.end(), ultima) != fm.end()) {
          manovra = m;
          break;
        }
      }
      Aggiungi("C21", Gruppo(g), Luogo::CellaFasi(ultima, manovra),
               "gruppo servito da più fasi: conta il verde dell'ultima (" + ElencoFasi(fasi) +
                   "): il metodo strevola dà al gruppo il solo verde della fase " +
                   std::to_string(ultima) +
                   " e ignora quello delle altre, quindi la sua capacità risulta minore e il suo "
                   "ritardo maggiore del vero; il metodo hcm2000 dà un verde unico attraverso "
                   "fasi consecutive.");
    }
  }

  void CellaVuota(int m, int c) {
    const std::string& t = Cella(m, c);
    if (!Vuota(t)) return;
    std::string testo = LaCella(c, m) + " è vuota";
    if (c == ColNumeroCorsie && t.empty())
      testo +=
          ": il calcolo la legge come 1 e ve lo scrive; se il gruppo ha più corsie, indicarlo.";
    else
      testo += " ma il calcolo la legge e si ferma; scrivere un numero.";
    Aggiungi("C12", Manovra(m), Luogo::CellaDati(m, c), std::move(testo));
  }

  const DatiRete& rete_;
  const EsitoComando& esito_;
  std::vector<GruppoDati> gruppi_;
  int fasi_;
  std::vector<Rilievo> rilievi_;

  // "1.200" pasted or typed as a thousands mark reads as 1.2: a count with
  // a fraction is most likely that, and the run would use it silently.
  void C16() {
    for (int m = 1; m <= NumManovre; ++m)
      for (int c : ColonneDiConteggi) {
        const std::optional<double> v = Numero(Cella(m, c));
        if (!v || !std::isfinite(*v) || *v == std::floor(*v)) continue;
        const std::string scritto = Pulito(Cella(m, c));
        std::string testo = LaCella(c, m) + " vale " + scritto + ", che non è un numero intero: ";
        // "1.2" as a truncated "1.200": one to three digits, a point, one
        // to three decimals, as a spreadsheet drops a thousands group's zeros.
        const size_t punto = scritto.find('.');
        const std::string_view intera = std::string_view(scritto).substr(0, punto);
        const std::string_view decimali = punto == std::string::npos
                                              ? std::string_view()
                                              : std::string_view(scritto).substr(punto + 1);
        const auto cifre = [](std::string_view t, size_t massimo) {
          return !t.empty() && t.size() <= massimo &&
                 t.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (cifre(intera, 3) && intera.front() != '0' && cifre(decimali, 3)) {
          const std::string gruppo = std::string(decimali) + std::string(3 - decimali.size(), '0');
          testo += "se era " + std::string(intera) + "." + gruppo +
                   " con il punto delle migliaia, scrivere " + std::string(intera) + gruppo +
                   " senza punto.";
        } else {
          testo += "un conteggio è intero, controllare il dato.";
        }
        Aggiungi("C16", Manovra(m), Luogo::CellaDati(m, c), std::move(testo));
      }
  }
};

}  // namespace

std::string Rilievo::Riga() const { return codice + " " + dove + ": " + testo; }

std::vector<Rilievo> ControlloDati(const DatiRete& rete, const EsitoComando& esito) {
  return Controllo(rete, esito).Esegui();
}

}  // namespace strevola
