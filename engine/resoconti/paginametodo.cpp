#include "resoconti/paginametodo.h"

#include "modello/arrivo.h"

namespace strevola::relazione {
namespace {

std::string S(std::string_view testo) { return std::string(testo); }

std::string Oppure(const std::string& valore, std::string_view vuoto) {
  return valore.empty() ? S(vuoto) : valore;
}

std::string VerdiMinimiFase(const DatiRete& rete) {
  std::string testo;
  for (size_t p = 0; p < rete.verdeMinimoFase.size(); ++p) {
    const std::string& v = rete.verdeMinimoFase[p];
    if (v.empty() || v == "0") continue;
    if (!testo.empty()) testo += ", ";
    testo += "fase " + std::to_string(p + 1) + " " + v + " s";
  }
  return testo.empty() ? "nessuno (ogni fase usa V Min)" : testo;
}

}  // namespace

std::vector<std::string> CapitoloTralasciato() {
  return {
      "Impianti attuati (appendice B): il programma calcola piani a tempi fissi; i verdi "
      "medi di un impianto attuato vanno stimati fuori e inseriti come piano esistente.",
      "Svolta a destra con il rosso: il capitolo la toglie dal flusso della destra caso per caso, "
      "con dati di campo; si riduce a mano il flusso della manovra.",
      "Fasatura protetta più permessa della svolta a sinistra (appendici C ed E): il gruppo è "
      "calcolato come protetto su entrambe le fasi.",
      "Pedoni e biciclette che ostacolano le svolte (appendice D, fattori fLpb e fRpb): non "
      "ridotti; una svolta con molti pedoni va corretta nel flusso di saturazione di base.",
      "Filtraggio a monte I < 1 e coordinamento tra incroci: I = 1, intersezione isolata; il "
      "coordinamento entra solo attraverso il tipo di arrivo.",
      "Fattore dell'ora di punta e conversione dei volumi in portate: il flusso inserito è già "
      "la portata di progetto.",
      "Analisi di più periodi consecutivi con la coda residua dell'uno nell'altro: un periodo "
      "solo, con la coda iniziale data.",
      "Corsie corte, corsie di sola svolta con coda che blocca la corsia accanto, svolte a "
      "sinistra doppie opposte: rappresentate solo attraverso N e il gruppo di corsie.",
      "Livelli di servizio di pedoni e biciclette (capitoli 18 e 19): fuori dal programma.",
  };
}

std::string NomeMetodo(MetodoCalcolo metodo) {
  return metodo == MetodoCalcolo::Hcm2000 ? "HCM 2000 cap. 16" : "metodo di Strevola";
}

PaginaMetodo ComponiPaginaMetodo(const DatiRete& rete) {
  const bool hcm = rete.metodo == MetodoCalcolo::Hcm2000;
  PaginaMetodo p;
  p.metodo = {
      hcm ? "Analisi operativa delle intersezioni semaforizzate a tempi fissi del capitolo 16 "
            "dell'Highway Capacity Manual 2000 (metodo hcm2000)."
          : "Metodo proprio di Strevola (metodo strevola, predefinito): la forma del capitolo 16 "
            "dell'Highway Capacity Manual 2000, con gli scostamenti elencati nelle ipotesi.",
      "1. Gruppi di corsie dalla configurazione di ogni approccio; i dati di un gruppo vengono "
      "dalla sua manovra capofila, la manovra di numero più basso.",
      "2. Flusso di saturazione FS = FSo × Fb × Fi × Ftp × Fp × Fbus × Fa × Fu × Fd × Fs" +
          S(hcm ? " × N" : "") + ", arrotondato; rapporto di flusso Gamma = Q / FS.",
      "3. Rapporto di flusso critico di ogni fase, il Gamma più alto dei suoi gruppi; Y, la loro "
      "somma.",
      "4. Tempo perso del ciclo L = n × (P + TR); ciclo minimo L / (1 − Y); ciclo di base "
      "Xc × L / (Xc − Y) (Webster); verdi efficaci in proporzione ai rapporti critici, "
      "sollevati fino al verde minimo.",
      "5. Verifica di ogni gruppo: rapporto di verde RV = VE / C, capacità FS × RV, grado di "
      "saturazione x = Q / capacità; ritardo d = d1 + d2 + d3 e livello di servizio; ritardo "
      "medio pesato sui flussi.",
  };
  p.opzioni = {.colonne = {{"Opzione", Allinea::Sinistra, 3.2},
                           {"Simbolo", Allinea::Sinistra, 1.1},
                           {"Valore", Allinea::Sinistra, 2.4}}};
  p.opzioni.righe = {
      {"Metodo di calcolo", "", S(ParolaMetodo(rete.metodo))},
      {"Grado di saturazione obiettivo", "Xc", rete.xc},
      {"Tempo perso per fase", "P", rete.perditempo + " s"},
      {"Tutto rosso", "TR", rete.tuttoRosso + " s"},
      {"Verde minimo", "V Min", rete.verdeMinimo + " s"},
      {"Verdi minimi per fase", "V Min fase", VerdiMinimiFase(rete)},
      {"Periodo di analisi", "T", rete.periodoAnalisi + " h"},
      {"Ritardo da coda iniziale", "d3", Oppure(rete.d3, "0") + " s"},
  };
  p.ipotesi = {
      hcm ? "Controllo a tempi fissi: ritardo d1 moltiplicato per il fattore di progressione PF "
            "del tipo di arrivo di ogni approccio (Exhibit 16-12; tipo 3, arrivi casuali, dove "
            "non è dato); arrivi casuali nel ritardo d2 (k = 0.5, I = 1)."
          : "Controllo a tempi fissi di un'intersezione isolata: arrivi uniformi nel ritardo d1 "
            "(fattore di progressione PF = 1, tipo di arrivo 3) e casuali nel ritardo d2 (k = 0.5, "
            "I = 1).",
      "Il flusso è la portata di progetto del periodo di analisi T, in veicoli all'ora (già "
      "divisa per il fattore dell'ora di punta, se lo si usa), costante per tutto T.",
      hcm && ConCodaIniziale(rete)
          ? "Il ritardo da coda iniziale d3 di ogni gruppo viene dalla sua coda all'inizio di T "
            "(appendice F), che allunga anche d1 e la coda al 95° percentile."
          : "Il ritardo da coda iniziale d3 è un dato, uguale per ogni gruppo con flusso.",
      hcm ? "Ogni fattore correttivo sta tra 0.05 e 1, tranne Fb e Fi, che superano 1 con corsie "
            "larghe e in discesa; Nm conta fra 0 e 180 manovre all'ora."
          : "Ogni fattore correttivo sta tra 0.05 e 1.",
  };
  if (hcm) {
    p.ipotesi.push_back(
        "Svolte a sinistra protette nella loro fase; permesse dove il diritto "
        "opposto ha il verde nella stessa fase (appendice C).");
  } else {
    p.ipotesi.insert(
        p.ipotesi.end(),
        {"Un gruppo di più corsie ha la capacità di una corsia: FS non si moltiplica per N "
         "(segnalazione C13; il metodo hcm2000 conta le corsie).",
         "Svolte a sinistra sempre protette: nessuna riduzione per le correnti opposte.",
         "Un gruppo servito in più fasi prende il rapporto di verde dell'ultima.",
         "Quando la fase più corta è sotto V Min, l'aggiunta di verde va a ogni fase."});
  }
  if (hcm)
    p.differenze = {
        "Il flusso di saturazione conta le N corsie del gruppo, con il fattore di utilizzo "
        "delle corsie predefinito del capitolo per il tipo di gruppo e per N al posto di Fu.",
        "Svolte a sinistra permesse secondo l'appendice C: flusso opposto, sgombero della coda "
        "opposta, veicoli che svoltano a fine verde; il fattore e i tempi si ricalcolano a "
        "vicenda fino a ripetersi (al più 30 giri).",
        "Un gruppo servito in fasi consecutive ha un solo verde, che somma quelle fasi con il "
        "giallo e il tutto rosso tra esse.",
        "Verdi minimi per fase: solo la fase sotto il suo minimo (V Min fase, o V Min) riceve "
        "ciò che le manca, e il ciclo cresce di quella somma.",
        "Fattori dell'Exhibit 16-7: Fb e Fi non limitati a 1, Fd = 1 − 0.135 P_R per la destra "
        "condivisa di un approccio di una corsia, Nm fra 0 e 180.",
        "Tipo di arrivo per approccio: PF nel ritardo d1, PF2 nella coda, Rpo della corrente "
        "opposta alle svolte a sinistra permesse.",
    };
  if (hcm) p.tralasciato = CapitoloTralasciato();
  p.riferimenti = {
      "Transportation Research Board, Highway Capacity Manual 2000, capitolo 16 "
      "(Signalized Intersections) e appendici, Washington D.C., 2000.",
      "F. V. Webster, Traffic Signal Settings, Road Research Technical Paper n. 39, HMSO, "
      "Londra, 1958.",
      "Institute of Transportation Engineers, Determining Vehicle Signal Change and Clearance "
      "Intervals, Washington D.C. (giallo e tutto rosso).",
      "Ministero delle Infrastrutture e dei Trasporti, nota prot. 67906 del 2007 sulla "
      "durata del giallo (3, 4 e 5 s a 50, 60 e 70 km/h).",
  };
  return p;
}

}  // namespace strevola::relazione
