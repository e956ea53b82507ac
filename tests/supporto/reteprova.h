// What the engine and diagram tests share: small networks, phasing states
// written by hand, and the few tools that read a run's records.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "modello/datirete.h"
#include "modello/luogo.h"
#include "modello/numeri.h"
#include "modello/statofasatura.h"

namespace strevola {

// Readable failures for the places errors carry.
inline void PrintTo(const Luogo& l, std::ostream* os) {
  *os << "{tipo " << static_cast<int>(l.tipo) << ", riga " << l.riga << ", colonna " << l.colonna
      << ", parametro " << l.parametro << "} \"" << DescriviLuogo(l) << '"';
}

}  // namespace strevola

namespace strevola::prova {

inline const std::string CalcoloGammaCritici = "PROBLEMA : Calcolo Gamma.critici";

/// The message of a text that is not a real number.
inline std::string NonValido(const std::string& testo) {
  return "'" + testo + "' is not a valid floating point value";
}

/// The message of a text that is not a whole number.
inline std::string NonIntero(const std::string& testo) {
  return "'" + testo + "' is not a valid integer value";
}

/// What a call threw as a conversion error: the exact message and the place.
/// The message is empty when it threw nothing.
struct Errore {
  std::string messaggio;
  Luogo luogo;
};

template <typename Chiamata>
Errore ErroreDiConversione(Chiamata&& chiamata) {
  try {
    chiamata();
  } catch (const ErroreConversione& e) {
    return {e.what(), e.luogo};
  }
  return {};
}

/// A case name as GoogleTest takes it: anything but letters and digits becomes "_".
inline std::string NomeTest(std::string nome) {
  for (char& c : nome)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return nome;
}

/// The pieces of `testo` between the separators: one more than there are separators.
inline std::vector<std::string> Dividi(const std::string& testo, const std::string& separatore) {
  std::vector<std::string> parti;
  size_t inizio = 0;
  for (size_t fine; (fine = testo.find(separatore, inizio)) != std::string::npos;
       inizio = fine + separatore.size())
    parti.push_back(testo.substr(inizio, fine - inizio));
  parti.push_back(testo.substr(inizio));
  return parti;
}

// ---- Networks ----------------------------------------------------------------

/// Every row neutral (3.6 m, grade 0, no heavy vehicles, one lane, no
/// parking, no buses, "altrove"), every flow 0, every approach "3 corsie".
inline DatiRete ReteNeutra() {
  DatiRete r;
  r.RiempiColonna(ColFlusso, "0");
  r.RiempiColonna(ColLarghezza, "3.6");
  r.RiempiColonna(ColNumeroCorsie, "1");
  r.RiempiColonna(ColPendenza, "0");
  r.RiempiColonna(ColTipoArea, "altrove");
  r.RiempiColonna(ColVeicoliPesanti, "0");
  r.RiempiColonna(ColParcheggi, "0");
  r.RiempiColonna(ColFermateBus, "0");
  return r;
}

/// ReteNeutra with only the west approach configured; the others form nothing.
inline DatiRete SoloOvest(ConfigurazioneCorsie ovest) {
  DatiRete r = ReteNeutra();
  r.corsieOvest = ovest;
  r.corsieEst = r.corsieSud = r.corsieNord = ConfigurazioneCorsie::Nessuna;
  return r;
}

inline void Cella(DatiRete& r, int manovra, int colonna, std::string testo) {
  r.tabellaDati[static_cast<size_t>(manovra - 1)][static_cast<size_t>(colonna)] = std::move(testo);
}

inline void Marca(DatiRete& r, int fase, const std::vector<int>& manovre,
                  const std::string& segno = "X") {
  for (int m : manovre)
    r.tabellaFasi[static_cast<size_t>(fase - 1)][static_cast<size_t>(m)] = segno;
}

/// Empties every phase mark, keeping the row labels.
inline void TogliMarche(DatiRete& r) {
  for (auto& riga : r.tabellaFasi)
    for (size_t c = 1; c < riga.size(); ++c) riga[c].clear();
}

/// Where an error in the parameter `campo` must point: its row of Parametri.
inline Luogo LuogoParametro(std::string DatiRete::*campo) {
  for (size_t i = 0; i < Parametri.size(); ++i)
    if (Parametri[i].campo == campo) return Luogo::Parametro(static_cast<int>(i));
  return {};
}

/// Plausible and odd networks, every text a number, so that each run completes.
class GeneratoreReti {
 public:
  explicit GeneratoreReti(unsigned seme) : caso_(seme) {}

  DatiRete Rete() {
    DatiRete r;
    for (auto& riga : r.tabellaDati) {
      riga[ColFlusso] = Uno({"0", "20", "50", "90", "160", "380.5"});
      riga[ColLarghezza] = Uno({"3.6", "3.25", "2.8", "4.5"});
      riga[ColNumeroCorsie] = Uno({"1", "2", "3", "0", ""});
      riga[ColPendenza] = Uno({"0", "-3", "4", "2.5"});
      riga[ColTipoArea] = Uno({"cda", "altrove"});
      riga[ColVeicoliPesanti] = Uno({"0", "5", "12"});
      riga[ColParcheggi] = Uno({"0", "20", "0.0"});
      riga[ColFermateBus] = Uno({"0", "4", "10"});
    }
    for (const DescrizioneApproccio& a : Approcci)
      r.*a.campo = ConfigurazioneDaIndice(static_cast<int>(caso_() % 5) - 1);
    for (auto& riga : r.tabellaFasi)
      for (size_t m = 1; m < riga.size(); ++m)
        if (caso_() % 4 == 0) riga[m] = "X";
    r.fso = Uno({"1900", "1800", "2000"});
    r.xc = Uno({"0.85", "0.9", "0.5", "0.95"});
    r.giallo = Uno({"4", "3", "3.5"});
    r.tuttoRosso = Uno({"3", "2", "0"});
    r.perditempo = Uno({"4", "3", "5.5"});
    r.verdeMinimo = Uno({"7", "10", "0"});
    r.periodoAnalisi = Uno({"0.25", "1", "0.5"});
    r.d3 = Uno({"0", "5", "2.50"});
    return r;
  }

 private:
  std::string Uno(std::initializer_list<const char*> scelte) {
    return *(scelte.begin() + caso_() % scelte.size());
  }
  std::mt19937 caso_;
};

// ---- Reading a run's records -------------------------------------------------

/// Gathers the "PROBLEMA : " messages a stage signals.
struct Raccolta {
  std::vector<std::string> messaggi;
  Segnalazione Segnala() {
    return [this](const std::string& m) { messaggi.push_back(m); };
  }
};

/// One member of every record, in order: Campo(stato.gruppi, &GruppoCorsie::Q).
template <typename Record, typename T>
std::vector<T> Campo(const std::vector<Record>& records, T Record::*membro) {
  std::vector<T> valori;
  valori.reserve(records.size());
  for (const Record& r : records) valori.push_back(r.*membro);
  return valori;
}

inline std::vector<std::string> Etichette(const StatoFasatura& s) {
  return Campo(s.gruppi, &GruppoCorsie::etichetta);
}

inline std::vector<double> Fattore(const StatoFasatura& s, double Fattori::*fattore) {
  std::vector<double> valori;
  for (const GruppoCorsie& g : s.gruppi) valori.push_back(g.fattori.*fattore);
  return valori;
}

// ---- States written by hand --------------------------------------------------

struct GruppoProva {
  std::vector<int> manovre;
  int32_t FS = 0;
  double Q = 0.0;
  double Gamma = 0.0;
};

/// A phase as the diagram and the verification read it. `manovre` are its
/// marked manoeuvres; the lane groups serving them follow from those.
struct FaseProva {
  std::string nomi;
  int32_t verde = 0, giallo = 0, rosso = 0;
  std::vector<int> manovre = {};
};

/// The state a run would leave with these lane groups (labels and the
/// manoeuvre map filled in), these phases and this cycle.
inline StatoFasatura Stato(int32_t ciclo, const std::vector<FaseProva>& fasi,
                           const std::vector<GruppoProva>& gruppi = {}) {
  StatoFasatura s;
  for (const GruppoProva& g : gruppi) {
    GruppoCorsie r;
    r.manovre = g.manovre;
    for (int m : g.manovre) {
      if (!r.etichetta.empty()) r.etichetta += ',';
      r.etichetta += std::to_string(m);
      s.gruppoDellaManovra[static_cast<size_t>(m)] = static_cast<int>(s.gruppi.size());
    }
    r.FS = g.FS;
    r.Q = g.Q;
    r.Gamma = g.Gamma;
    s.gruppi.push_back(std::move(r));
  }
  for (const FaseProva& f : fasi) {
    Fase r;
    r.nomi = f.nomi;
    r.verde = f.verde;
    r.giallo = f.giallo;
    r.rosso = f.rosso;
    r.durata = DurataFase(f.verde, f.giallo, f.rosso);
    r.manovre = f.manovre;
    for (int m : f.manovre) {
      const int g = s.gruppoDellaManovra[static_cast<size_t>(m)];
      if (g >= 0 && std::find(r.gruppi.begin(), r.gruppi.end(), g) == r.gruppi.end())
        r.gruppi.push_back(g);
    }
    s.fasi.push_back(std::move(r));
  }
  s.cicloReale = ciclo;
  return s;
}

/// Two phases, 40 + 4 + 3 and 36 + 4 + 3 seconds: a cycle of 90.
inline const std::vector<FaseProva> FasiEsempio = {{"1,2,3,7,8,9", 40, 4, 3},
                                                   {"4,5,6,10,11,12", 36, 4, 3}};

}  // namespace strevola::prova
