#include "strumenti/conteggi.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "file/codifica.h"
#include "modello/citazione.h"
#include "modello/numeri.h"
#include "modello/testo.h"

namespace strevola {
namespace {

// Far beyond any real 15-minute count, and small enough that no sum of a
// file's counts can overflow.
constexpr double ConteggioMassimo = 1e6;

// A count file's cell: spreadsheets pad with tabs as well as blanks.
std::string Cella(std::string_view testo) { return Pulito(testo, " \t"); }

// A cell's text inside a message, quoted as every message quotes one.
std::string Citato(std::string_view testo) { return "\"" + CitaTesto(testo) + "\""; }

// A field in double quotes may hold the separator; "" inside stands for ".
std::vector<std::string> Campi(std::string_view riga, char separatore) {
  std::vector<std::string> campi;
  std::string campo;
  bool tra = false;
  for (size_t i = 0; i < riga.size(); ++i) {
    const char c = riga[i];
    if (tra && c == '"' && i + 1 < riga.size() && riga[i + 1] == '"') {
      campo += '"';
      ++i;
    } else if (c == '"') {
      tra = !tra;
    } else if (c == separatore && !tra) {
      campi.push_back(Cella(campo));
      campo.clear();
    } else {
      campo += c;
    }
  }
  campi.push_back(Cella(campo));
  return campi;
}

bool Vuota(const std::vector<std::string>& campi) {
  return std::all_of(campi.begin(), campi.end(), [](const std::string& c) { return c.empty(); });
}

std::string Minuscolo(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "H:MM", "HH:MM", "HH:MM:SS" or "HH.MM", as a spreadsheet writes a time.
std::optional<int> Ora(std::string_view t) {
  const auto cifre = [&t](size_t da, size_t quante) -> std::optional<int> {
    if (da + quante > t.size()) return std::nullopt;
    int valore = 0;
    for (size_t i = da; i < da + quante; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
      valore = valore * 10 + (t[i] - '0');
    }
    return valore;
  };
  const size_t punto = t.find_first_of(":.");
  if (punto != 1 && punto != 2) return std::nullopt;
  const auto ore = cifre(0, punto);
  const auto minuti = cifre(punto + 1, 2);
  std::optional<int> secondi = 0;
  size_t fine = punto + 3;
  if (t[punto] == ':' && fine < t.size() && t[fine] == ':') {
    secondi = cifre(fine + 1, 2);
    fine += 3;
  }
  if (!ore || !minuti || !secondi || fine != t.size() || *ore > 23 || *minuti > 59 || *secondi > 59)
    return std::nullopt;
  return (*ore * 60 + *minuti) * 60 + *secondi;
}

struct Intestazione {
  char separatore = ';';
  std::array<size_t, NumManovre> veicoli{};  ///< field index of each manoeuvre's column
  std::array<size_t, NumManovre> pesanti{};  ///< field index of each heavy column
  bool conPesanti = false;
  size_t campi = 0;
};

std::string ColonnePreviste() {
  return "dopo l'ora di inizio vengono le colonne da 1 a 12, una per manovra, e se servono "
         "quelle da pes_1 a pes_12 per i veicoli pesanti.";
}

Intestazione LeggiIntestazione(std::string_view riga, int numero) {
  Intestazione i;
  const auto quanti = [riga](char c) { return std::count(riga.begin(), riga.end(), c); };
  i.separatore = quanti(',') > quanti(';') ? ',' : ';';
  const std::vector<std::string> titoli = Campi(riga, i.separatore);
  i.campi = titoli.size();
  const std::string riga1 = "Riga " + std::to_string(numero) + ": ";
  constexpr size_t Nessuno = 0;  // field 0 is the start time, never a count
  std::array<size_t, NumManovre> veicoli{}, pesanti{};
  for (size_t c = 1; c < titoli.size(); ++c) {
    if (titoli[c].empty()) continue;  // an untitled column left over at the end of a sheet
    const std::string titolo = Minuscolo(titoli[c]);
    const bool pesante = titolo.starts_with("pes_");
    const std::string numeroManovra = pesante ? titolo.substr(4) : titolo;
    int k = 0;
    for (int m = 1; m <= NumManovre; ++m)
      if (numeroManovra == std::to_string(m)) k = m;
    if (k == 0)
      throw ErroreConteggi(numero, riga1 + "la colonna " + Citato(titoli[c]) +
                                       " non è prevista: " + ColonnePreviste());
    size_t& posto = (pesante ? pesanti : veicoli)[static_cast<size_t>(k - 1)];
    if (posto != Nessuno)
      throw ErroreConteggi(numero,
                           riga1 + "la colonna " + Citato(titoli[c]) + " compare due volte.");
    posto = c;
  }
  for (int k = 1; k <= NumManovre; ++k)
    if (veicoli[static_cast<size_t>(k - 1)] == Nessuno)
      throw ErroreConteggi(numero, riga1 + "manca la colonna della manovra " + std::to_string(k) +
                                       ": " + ColonnePreviste());
  i.conPesanti = std::any_of(pesanti.begin(), pesanti.end(), [](size_t p) { return p != Nessuno; });
  for (int k = 1; i.conPesanti && k <= NumManovre; ++k)
    if (pesanti[static_cast<size_t>(k - 1)] == Nessuno)
      throw ErroreConteggi(numero, riga1 + "manca la colonna pes_" + std::to_string(k) +
                                       ": le colonne dei veicoli pesanti ci sono tutte o nessuna.");
  i.veicoli = veicoli;
  i.pesanti = pesanti;
  return i;
}

std::string Intervalli(size_t n) {
  return n == 1 ? "un solo intervallo" : std::to_string(n) + " intervalli";
}

class LettoreRiga {
 public:
  LettoreRiga(const std::vector<std::string>& campi, int numero)
      : campi_(campi), numero_(numero), luogo_("Riga " + std::to_string(numero)) {}

  void Orario(IntervalloConteggi& intervallo) {
    intervallo.riga = numero_;
    intervallo.inizio = campi_.front();
    if (intervallo.inizio.empty()) Errore("manca l'ora di inizio.");
    const std::optional<int> secondi = Ora(intervallo.inizio);
    if (!secondi)
      Errore(Citato(intervallo.inizio) + " non è un'ora di inizio (si scrive per esempio 07:45).");
    intervallo.secondi = *secondi;
    luogo_ += " (" + intervallo.inizio + ")";
  }

  double Conteggio(size_t campo, const std::string& cosa) {
    const std::string testo = campo < campi_.size() ? campi_[campo] : std::string();
    if (testo.empty()) Errore("manca " + cosa + ".");
    const std::optional<double> valore = NumeroDigitato(testo);
    const std::string detto = ": " + Citato(testo) + ".";
    if (!valore) Errore(cosa + " non è un numero" + detto);
    if (*valore < 0) Errore(cosa + " è negativo" + detto);
    if (*valore > ConteggioMassimo) Errore(cosa + " è troppo grande" + detto);
    return *valore;
  }

  [[noreturn]] void Errore(const std::string& testo) const {
    throw ErroreConteggi(numero_, luogo_ + ": " + testo);
  }

 private:
  const std::vector<std::string>& campi_;
  int numero_;
  std::string luogo_;
};

}  // namespace

Conteggi LeggiConteggi(std::string_view byte) {
  const std::string testo = DecodificaTesto(byte);
  const std::vector<std::string_view> righe = Righe(testo);
  size_t r = 0;
  while (r < righe.size() && Cella(righe[r]).empty()) ++r;
  if (r == righe.size()) throw ErroreConteggi(0, "Il file dei conteggi è vuoto.");
  const Intestazione intestazione = LeggiIntestazione(righe[r], static_cast<int>(r + 1));

  Conteggi conteggi;
  conteggi.conPesanti = intestazione.conPesanti;
  for (++r; r < righe.size(); ++r) {
    const std::vector<std::string> campi = Campi(righe[r], intestazione.separatore);
    if (Vuota(campi)) continue;
    LettoreRiga lettore(campi, static_cast<int>(r + 1));
    IntervalloConteggi intervallo;
    lettore.Orario(intervallo);
    if (!conteggi.intervalli.empty()) {
      const IntervalloConteggi& prima = conteggi.intervalli.back();
      const std::string precedente =
          " della riga " + std::to_string(prima.riga) + " (" + prima.inizio + ").";
      if (intervallo.secondi <= prima.secondi)
        lettore.Errore("l'ora di inizio non viene dopo quella" + precedente);
      if (intervallo.secondi - prima.secondi < SecondiIntervallo)
        lettore.Errore("l'intervallo comincia meno di 15 minuti dopo quello" + precedente);
    }
    for (size_t c = intestazione.campi; c < campi.size(); ++c)
      if (!campi[c].empty()) lettore.Errore("ci sono più valori che colonne nell'intestazione.");
    for (size_t k = 0; k < NumManovre; ++k) {
      const std::string manovra = " della manovra " + std::to_string(k + 1);
      intervallo.veicoli[k] = lettore.Conteggio(intestazione.veicoli[k], "il conteggio" + manovra);
      if (!intestazione.conPesanti) continue;
      intervallo.pesanti[k] =
          lettore.Conteggio(intestazione.pesanti[k], "il numero di veicoli pesanti" + manovra);
      if (intervallo.pesanti[k] > intervallo.veicoli[k])
        lettore.Errore("i veicoli pesanti" + manovra + " (" + campi[intestazione.pesanti[k]] +
                       ") sono più dei veicoli contati (" + campi[intestazione.veicoli[k]] + ").");
    }
    for (double v : intervallo.veicoli) intervallo.totale += v;
    conteggi.intervalli.push_back(std::move(intervallo));
  }
  if (conteggi.intervalli.size() < 4)
    throw ErroreConteggi(0, "Il file ha " + Intervalli(conteggi.intervalli.size()) +
                                " di 15 minuti: per l'ora di punta ne servono almeno quattro.");
  return conteggi;
}

OraDiPunta TrovaOraDiPunta(const Conteggi& conteggi) {
  const std::vector<IntervalloConteggi>& in = conteggi.intervalli;
  std::optional<size_t> migliore;
  double massimo = 0;
  for (size_t i = 0; i + 3 < in.size(); ++i) {
    bool diSeguito = true;
    for (size_t j = i + 1; j < i + 4; ++j)
      diSeguito = diSeguito && in[j].secondi - in[j - 1].secondi == SecondiIntervallo;
    if (!diSeguito) continue;
    const double totale = in[i].totale + in[i + 1].totale + in[i + 2].totale + in[i + 3].totale;
    if (!migliore || totale > massimo) {
      migliore = i;
      massimo = totale;
    }
  }
  if (!migliore)
    throw ErroreConteggi(0,
                         "Nel file non ci sono quattro intervalli di 15 minuti uno dopo "
                         "l'altro: l'ora di punta non si può trovare.");
  OraDiPunta punta;
  punta.primo = *migliore;
  for (size_t i = punta.primo; i < punta.primo + 4; ++i) {
    for (size_t k = 0; k < NumManovre; ++k) {
      punta.volume[k] += in[i].veicoli[k];
      punta.pesanti[k] += in[i].pesanti[k];
    }
    punta.quartoMassimo = std::max(punta.quartoMassimo, in[i].totale);
  }
  for (double v : punta.volume) punta.volumeTotale += v;
  if (punta.quartoMassimo == 0)
    throw ErroreConteggi(0,
                         "Nell'ora di punta non è stato contato alcun veicolo: il fattore "
                         "dell'ora di punta non si può calcolare.");
  punta.phf = punta.volumeTotale / (4.0 * punta.quartoMassimo);
  return punta;
}

CelleDaConteggi ValoriDaConteggi(const OraDiPunta& punta, bool conPesanti,
                                 FlussoDaConteggi flusso) {
  CelleDaConteggi celle;
  for (size_t k = 0; k < NumManovre; ++k) {
    const double v = punta.volume[k];
    celle.flusso[k] =
        FormattaIntero(Arrotonda(flusso == FlussoDaConteggi::Punta ? v / punta.phf : v));
    if (conPesanti)
      celle.veicoliPesanti[k] = v == 0 ? "0.0" : Formatta(100.0 * punta.pesanti[k] / v, 1);
  }
  return celle;
}

void ScriviConteggi(DatiRete& rete, const CelleDaConteggi& celle) {
  for (size_t k = 0; k < NumManovre; ++k) {
    rete.tabellaDati[k][ColFlusso] = celle.flusso[k];
    if (!celle.veicoliPesanti[k].empty())
      rete.tabellaDati[k][ColVeicoliPesanti] = celle.veicoliPesanti[k];
  }
}

ImportazioneConteggi ImportaConteggi(std::string_view byte, FlussoDaConteggi flusso) {
  ImportazioneConteggi importazione;
  importazione.conteggi = LeggiConteggi(byte);
  importazione.punta = TrovaOraDiPunta(importazione.conteggi);
  importazione.celle =
      ValoriDaConteggi(importazione.punta, importazione.conteggi.conPesanti, flusso);
  return importazione;
}

}  // namespace strevola
