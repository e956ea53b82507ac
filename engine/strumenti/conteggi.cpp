#include "strumenti/conteggi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "file/codifica.h"
#include "modello/citazione.h"
#include "modello/lettura.h"
#include "modello/migliaia.h"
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

// The fields of one line, one at a time: a line of a 16 MiB file may hold
// millions of them, and only the first few dozen are ever kept. A field in
// double quotes may hold the separator; "" inside stands for ".
class Campi {
 public:
  static constexpr size_t CampoMassimo = 1024;

  Campi(std::string_view riga, char separatore) : riga_(riga), separatore_(separatore) {}

  /// The next field, blanks trimmed; false past the last.
  bool Prossimo(std::string& campo) {
    if (finito_) return false;
    campo.clear();
    for (; i_ < riga_.size(); ++i_) {
      const char c = riga_[i_];
      if (tra_ && c == '"' && i_ + 1 < riga_.size() && riga_[i_ + 1] == '"') {
        if (campo.size() < CampoMassimo) campo += '"';
        ++i_;
      } else if (c == '"') {
        tra_ = !tra_;
      } else if (c == separatore_ && !tra_) {
        ++i_;
        campo = Cella(campo);
        return true;
      } else if (campo.size() < CampoMassimo) {
        campo += c;
      } else if (campo.size() == CampoMassimo) {
        // No title or count is this long; the mark keeps it from reading as one.
        campo += "…";
      }
    }
    finito_ = true;
    campo = Cella(campo);
    return true;
  }
  /// After the last field: the line ended inside double quotes.
  bool TraVirgolette() const { return tra_; }

 private:
  std::string_view riga_;
  char separatore_;
  size_t i_ = 0;
  bool tra_ = false;
  bool finito_ = false;
};

// The lines of a text as Righe cuts them, one at a time.
class LettoreRighe {
 public:
  explicit LettoreRighe(std::string_view testo) : testo_(testo) {}
  bool Prossima(std::string_view& riga) {
    if (inizio_ >= testo_.size()) return false;
    size_t fine = inizio_;
    while (fine < testo_.size() && testo_[fine] != '\r' && testo_[fine] != '\n') ++fine;
    riga = testo_.substr(inizio_, fine - inizio_);
    inizio_ = fine == testo_.size() ? fine : fine + (testo_.compare(fine, 2, "\r\n") == 0 ? 2 : 1);
    ++numero_;
    return true;
  }
  int Numero() const { return numero_; }  ///< of the line last given, from 1
  bool Finito() const { return inizio_ >= testo_.size(); }

 private:
  std::string_view testo_;
  size_t inizio_ = 0;
  int numero_ = 0;
};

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

// The line "sep=;" that a spreadsheet writes before a CSV's header names its
// separator: nothing for any other line.
std::optional<char> SeparatoreDichiarato(std::string_view riga) {
  std::string t = Cella(riga);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  if (t.size() != 5 || Minuscolo(t.substr(0, 4)) != "sep=") return std::nullopt;
  return t[4];
}

Intestazione LeggiIntestazione(std::string_view riga, int numero, std::optional<char> separatore,
                               bool altreRighe) {
  Intestazione i;
  const auto quanti = [riga](char c) { return std::count(riga.begin(), riga.end(), c); };
  i.separatore = separatore ? *separatore : quanti(',') > quanti(';') ? ',' : ';';
  const std::string riga1 = "Riga " + std::to_string(numero) + ": ";
  constexpr size_t Nessuno = 0;  // field 0 is the start time, never a count
  std::array<size_t, NumManovre> veicoli{}, pesanti{};
  Campi titoli(riga, i.separatore);
  std::string titoloLetto;
  for (size_t c = 0; titoli.Prossimo(titoloLetto); ++c) {
    i.campi = c + 1;
    if (c == 0 || titoloLetto.empty())
      continue;  // an untitled column left over at the end of a sheet
    if (titoli.TraVirgolette() && altreRighe)
      throw ErroreConteggi(numero, riga1 + "il titolo " + Citato(titoloLetto) +
                                       " apre le virgolette e va a capo: l'intestazione deve "
                                       "stare su una sola riga, con i titoli da 1 a 12 senza "
                                       "ritorni a capo.");
    const std::string titolo = Minuscolo(titoloLetto);
    const bool pesante = titolo.starts_with("pes_");
    const std::string numeroManovra = pesante ? titolo.substr(4) : titolo;
    int k = 0;
    for (int m = 1; m <= NumManovre; ++m)
      if (numeroManovra == std::to_string(m)) k = m;
    if (k == 0)
      throw ErroreConteggi(numero, riga1 + "la colonna " + Citato(titoloLetto) +
                                       " non è prevista: " + ColonnePreviste());
    size_t& posto = (pesante ? pesanti : veicoli)[static_cast<size_t>(k - 1)];
    if (posto != Nessuno)
      throw ErroreConteggi(numero,
                           riga1 + "la colonna " + Citato(titoloLetto) + " compare due volte.");
    posto = c;
  }
  if (titoli.TraVirgolette() && altreRighe)
    throw ErroreConteggi(numero, riga1 +
                                     "un titolo apre le virgolette e va a capo: l'intestazione "
                                     "deve stare su una sola riga, con i titoli da 1 a 12 senza "
                                     "ritorni a capo.");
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

// The fields of a data row that the reader uses: the start time and the
// count columns; the rest is only looked at, never kept.
struct RigaDati {
  std::string inizio;
  std::array<std::string, NumManovre> veicoli, pesanti;
  bool vuota = true;   ///< no field holds anything
  bool oltre = false;  ///< a field past the header's columns holds something
};

RigaDati LeggiRigaDati(std::string_view riga, const Intestazione& in) {
  RigaDati dati;
  // Field index → where it goes; at most 25 entries, looked up in order.
  std::vector<std::pair<size_t, std::string*>> posti;
  posti.reserve(1 + 2 * NumManovre);
  for (size_t k = 0; k < NumManovre; ++k) {
    posti.emplace_back(in.veicoli[k], &dati.veicoli[k]);
    if (in.conPesanti) posti.emplace_back(in.pesanti[k], &dati.pesanti[k]);
  }
  std::sort(posti.begin(), posti.end());
  Campi campi(riga, in.separatore);
  std::string campo;
  size_t prossimo = 0;
  for (size_t c = 0; campi.Prossimo(campo); ++c) {
    if (campo.empty()) continue;
    dati.vuota = false;
    if (c == 0) dati.inizio = campo;
    if (c >= in.campi) dati.oltre = true;
    while (prossimo < posti.size() && posti[prossimo].first < c) ++prossimo;
    if (prossimo < posti.size() && posti[prossimo].first == c) *posti[prossimo].second = campo;
  }
  return dati;
}

std::string Intervalli(size_t n) {
  return n == 1 ? "un solo intervallo" : std::to_string(n) + " intervalli";
}

// Counts that are not whole, taken as they are: the first one is named.
struct NonInteri {
  std::string primo;
  size_t quanti = 0;
};

class LettoreRiga {
 public:
  LettoreRiga(const RigaDati& dati, int numero)
      : dati_(dati), numero_(numero), luogo_("Riga " + std::to_string(numero)) {}

  void Orario(IntervalloConteggi& intervallo) {
    intervallo.riga = numero_;
    intervallo.inizio = dati_.inizio;
    if (intervallo.inizio.empty()) Errore("manca l'ora di inizio.");
    const std::optional<int> secondi = Ora(intervallo.inizio);
    if (!secondi)
      Errore(Citato(intervallo.inizio) + " non è un'ora di inizio (si scrive per esempio 07:45).");
    intervallo.secondi = *secondi;
    luogo_ += " (" + intervallo.inizio + ")";
  }

  double Conteggio(const std::string& testo, size_t campo, const std::string& cosa,
                   NonInteri& nonInteri) {
    if (testo.empty()) Errore("manca " + cosa + ".");
    const std::string colonna = luogo_ + ", colonna " + std::to_string(campo + 1) + ": ";
    // "1.234" read as a decimal would be a thousandth of the count meant.
    if (ConPuntoDelleMigliaia(testo)) {
      const std::string letto = *DaFormatoItaliano(testo);
      throw ErroreConteggi(numero_, colonna + cosa + " " + Citato(testo) +
                                        " ha il punto delle migliaia: probabilmente vale " + letto +
                                        ". I conteggi sono numeri interi: scriverlo senza "
                                        "punto (" +
                                        letto + ").");
    }
    const std::optional<double> valore = NumeroDigitato(testo);
    const std::string detto = ": " + Citato(testo) + ".";
    if (!valore) Errore(cosa + " non è un numero" + detto);
    if (*valore < 0) Errore(cosa + " è negativo" + detto);
    if (*valore > ConteggioMassimo) Errore(cosa + " è troppo grande" + detto);
    if (*valore != std::floor(*valore) && nonInteri.quanti++ == 0)
      nonInteri.primo = colonna + cosa + " non è un numero intero (" + Citato(testo) + ")";
    return *valore;
  }

  [[noreturn]] void Errore(const std::string& testo) const {
    throw ErroreConteggi(numero_, luogo_ + ": " + testo);
  }

 private:
  const RigaDati& dati_;
  int numero_;
  std::string luogo_;
};

std::string AvvisoNonInteri(const NonInteri& n) {
  if (n.quanti == 0) return {};
  const std::string altri = n.quanti == 2 ? "come un altro conteggio non intero del file"
                                          : "come altri " + std::to_string(n.quanti - 1) +
                                                " conteggi non interi del file";
  return n.primo + ": è usato così com'è" + (n.quanti > 1 ? ", " + altri : "") +
         ". I conteggi sono di solito numeri interi: controllare il file.";
}

}  // namespace

Conteggi LeggiConteggi(std::string_view byte) {
  const std::string testo = DecodificaTesto(byte);
  LettoreRighe righe(testo);
  std::string_view riga;
  bool trovata = false;
  while (!trovata && righe.Prossima(riga)) trovata = !Cella(riga).empty();
  if (!trovata) throw ErroreConteggi(0, "Il file dei conteggi è vuoto.");
  std::optional<char> separatore = SeparatoreDichiarato(riga);
  if (separatore) {
    const int numeroSep = righe.Numero();
    if (*separatore != ';' && *separatore != ',')
      throw ErroreConteggi(numeroSep, "Riga " + std::to_string(numeroSep) + ": il separatore " +
                                          Citato(std::string(1, *separatore)) +
                                          " non è previsto: i campi si separano con \";\" o "
                                          "con \",\".");
    trovata = false;
    while (!trovata && righe.Prossima(riga)) trovata = !Cella(riga).empty();
    if (!trovata) throw ErroreConteggi(0, "Il file dei conteggi è vuoto.");
  }
  const Intestazione intestazione =
      LeggiIntestazione(riga, righe.Numero(), separatore, !righe.Finito());

  Conteggi conteggi;
  conteggi.conPesanti = intestazione.conPesanti;
  NonInteri nonInteri;
  while (righe.Prossima(riga)) {
    const RigaDati dati = LeggiRigaDati(riga, intestazione);
    if (dati.vuota) continue;
    LettoreRiga lettore(dati, righe.Numero());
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
    if (dati.oltre) lettore.Errore("ci sono più valori che colonne nell'intestazione.");
    for (size_t k = 0; k < NumManovre; ++k) {
      const std::string manovra = " della manovra " + std::to_string(k + 1);
      intervallo.veicoli[k] = lettore.Conteggio(dati.veicoli[k], intestazione.veicoli[k],
                                                "il conteggio" + manovra, nonInteri);
      if (!intestazione.conPesanti) continue;
      intervallo.pesanti[k] =
          lettore.Conteggio(dati.pesanti[k], intestazione.pesanti[k],
                            "il numero di veicoli pesanti" + manovra, nonInteri);
      if (intervallo.pesanti[k] > intervallo.veicoli[k])
        lettore.Errore("i veicoli pesanti" + manovra + " (" + dati.pesanti[k] +
                       ") sono più dei veicoli contati (" + dati.veicoli[k] + ").");
    }
    for (double v : intervallo.veicoli) intervallo.totale += v;
    conteggi.intervalli.push_back(std::move(intervallo));
  }
  if (conteggi.intervalli.size() < 4)
    throw ErroreConteggi(0, "Il file ha " + Intervalli(conteggi.intervalli.size()) +
                                " di 15 minuti: per l'ora di punta ne servono almeno quattro.");
  if (const std::string avviso = AvvisoNonInteri(nonInteri); !avviso.empty())
    conteggi.avvisi.push_back(avviso);
  return conteggi;
}

std::optional<OraDiPunta> OraPiuCaricaTra(const Conteggi& conteggi, int da, int a) {
  const std::vector<IntervalloConteggi>& in = conteggi.intervalli;
  std::optional<size_t> migliore;
  double massimo = 0;
  for (size_t i = 0; i + 3 < in.size(); ++i) {
    if (in[i].secondi < da || in[i + 3].secondi + SecondiIntervallo > a) continue;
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
  if (!migliore) return std::nullopt;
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
  if (punta.quartoMassimo > 0) punta.phf = punta.volumeTotale / (4.0 * punta.quartoMassimo);
  return punta;
}

OraDiPunta TrovaOraDiPunta(const Conteggi& conteggi) {
  const std::optional<OraDiPunta> punta =
      OraPiuCaricaTra(conteggi, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!punta)
    throw ErroreConteggi(0,
                         "Nel file non ci sono quattro intervalli di 15 minuti uno dopo "
                         "l'altro: l'ora di punta non si può trovare.");
  if (punta->quartoMassimo == 0)
    throw ErroreConteggi(0,
                         "Nell'ora di punta non è stato contato alcun veicolo: il fattore "
                         "dell'ora di punta non si può calcolare.");
  return *punta;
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

void PesantiPerGruppo(CelleDaConteggi& celle, const OraDiPunta& punta, bool conPesanti,
                      const DatiRete& rete) {
  if (!conPesanti) return;
  for (int sinistra : SinistreInOrdineDiCalcolo) {
    const ConfigurazioneCorsie config =
        rete.*Approcci[static_cast<size_t>(IndiceApproccio(sinistra))].campo;
    for (const GruppoCorsie& g : GruppiDiConfigurazione(sinistra, config)) {
      if (g.manovre.size() < 2) continue;
      double volume = 0, pesanti = 0;
      for (int m : g.manovre) {
        volume += punta.volume[static_cast<size_t>(m - 1)];
        pesanti += punta.pesanti[static_cast<size_t>(m - 1)];
      }
      const std::string quota = volume == 0 ? "0.0" : Formatta(100.0 * pesanti / volume, 1);
      for (int m : g.manovre) celle.veicoliPesanti[static_cast<size_t>(m - 1)] = quota;
      celle.gruppiPesanti.push_back(g.etichetta);
    }
  }
}

void ScriviConteggi(DatiRete& rete, const CelleDaConteggi& celle) {
  for (size_t k = 0; k < NumManovre; ++k) {
    rete.tabellaDati[k][ColFlusso] = celle.flusso[k];
    if (!celle.veicoliPesanti[k].empty())
      rete.tabellaDati[k][ColVeicoliPesanti] = celle.veicoliPesanti[k];
  }
}

ImportazioneConteggi ImportaConteggi(std::string_view byte, FlussoDaConteggi flusso,
                                     const DatiRete* rete) {
  ImportazioneConteggi importazione;
  importazione.conteggi = LeggiConteggi(byte);
  importazione.punta = TrovaOraDiPunta(importazione.conteggi);
  importazione.celle =
      ValoriDaConteggi(importazione.punta, importazione.conteggi.conPesanti, flusso);
  if (rete)
    PesantiPerGruppo(importazione.celle, importazione.punta, importazione.conteggi.conPesanti,
                     *rete);
  return importazione;
}

}  // namespace strevola
