#include "opzioni.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "diagrammafasi.h"
#include "modello/periodi.h"
#include "strumenti/analisi.h"

namespace strevola::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDescrizione =
    "Uso: strevola-cli [opzioni] RETE.qrv\n"
    "     strevola-cli RETE1.qrv RETE2.qrv ... | CARTELLA\n"
    "\n"
    "Esegue \"Fasa Strevola\" su una rete salvata: gruppi di corsie, flussi di\n"
    "saturazione, ciclo e verdi, verifica di capacita', ritardi e livelli di servizio.\n"
    "\n"
    "Con una sola rete scrive il testo dei risultati sullo standard output, come\n"
    "\"Salva risultati\" (righe separate da CR LF, Windows-1252), e ogni messaggio\n"
    "\"PROBLEMA : \" sullo standard error. Un errore di lettura o di conversione\n"
    "compare sullo standard error e il programma esce con stato 1.\n"
    "\n"
    "Con piu' reti, o con una cartella (tutti i suoi file .qrv), scrive i risultati di\n"
    "ogni rete accanto a essa come NOME.txt e stampa una riga di riepilogo per rete:\n"
    "file, ciclo adottato, ritardo medio e livello di servizio, oppure l'errore.\n"
    "Esce con stato 1 se almeno una rete non e' riuscita.\n"
    "\n"
    "Con --conteggi FILE.csv la rete riceve, prima del calcolo, i flussi dell'ora di\n"
    "punta dei conteggi di 15 minuti in FILE.csv (separatore \";\" o \",\"; intestazione:\n"
    "l'ora di inizio, poi le colonne 1 ... 12 e, se ci sono, pes_1 ... pes_12).\n"
    "\"Flusso\" diventa V/PHF arrotondato ai veicoli interi e, con le colonne dei\n"
    "pesanti, \"Veic. Pes.\" la loro percentuale. Se il file dei conteggi non va,\n"
    "l'errore con la sua riga compare sullo standard error e il programma esce con\n"
    "stato 1 senza scrivere nulla.\n"
    "\n"
    "I file di uscita di una rete si scrivono tutti o nessuno: se uno non si puo'\n"
    "scrivere, gli altri restano come erano. Un file di uscita non puo' essere un file\n"
    "di ingresso ne' un'altra uscita, nemmeno con un altro nome (collegamento o\n"
    "cartella diversa). Con una rete, un collegamento simbolico dato come uscita resta\n"
    "tale e si scrive il file a cui punta, creandolo se manca; nei lotti NOME.txt e\n"
    "NOME.pdf sostituiscono il collegamento. Scrivere su uno di due collegamenti\n"
    "fisici lo separa dall'altro, che tiene il contenuto di prima.\n"
    "\n"
    "Stato di uscita: 0 riuscito; 1 errore di una rete, di un file o di una\n"
    "scrittura (anche sullo standard output); 2 riga di comando sbagliata, nulla\n"
    "fatto; 3 rilievi di --controllo.\n";

// Where the help starts an option's description, and where it wraps it.
constexpr size_t kColonnaDescrizione = 24;

// Options that are no words of the line but facts about it, so that the
// relations below can name them: a batch, and what this build can write.
// Typed by a user, they are unknown options.
const std::string kLotto = "--lotto";
const std::string kDisegnatore = "--disegnatore";
const std::string kRelatore = "--relatore";
const std::string kScrittoreExcel = "--scrittore-excel";

// A relation between the options, with the usage error of a line that
// breaks it. CLI11 enforces them; the first one broken, in this order,
// names the error.
struct Legame {
  std::vector<std::string> opzioni;  // given any of these…
  bool esclude;                      // …none of `altre` may be given; otherwise all must be
  std::vector<std::string> altre;
  std::string errore;
};

const std::vector<Legame>& Legami() {
  static const std::vector<Legame> legami = {
      {{"--risultati", "--disegno"},
       true,
       {kLotto},
       "--risultati e --disegno valgono per una sola rete"},
      {{"--controllo", "--dettaglio"},
       true,
       {kLotto},
       "--controllo e --dettaglio valgono per una sola rete"},
      {{"--controllo"},
       true,
       {"--risultati", "--disegno", "--dettaglio"},
       "--controllo non si usa con --risultati, --disegno o --dettaglio"},
      {{"--analisi", "--piano-esistente"},
       true,
       {kLotto},
       "--analisi e --piano-esistente valgono per una sola rete"},
      {{"--conteggi", "--salva-rete"},
       true,
       {kLotto},
       "--conteggi e --salva-rete valgono per una sola rete"},
      {{"--salva-rete"}, false, {"--conteggi"}, "--salva-rete vale solo con --conteggi"},
      {{"--controllo"}, true, {"--conteggi"}, "--controllo non si usa con --conteggi"},
      {{"--controllo"},
       true,
       {"--analisi", "--piano-esistente", "--dimensioni"},
       "--controllo non si usa con --analisi, --piano-esistente o --dimensioni"},
      {{"--dimensioni"}, true, {kLotto}, "--dimensioni vale per una sola rete"},
      {{"--disegno"}, false, {kDisegnatore}, "questa versione non sa disegnare le fasi"},
      {{"--relazione"},
       true,
       {kLotto},
       "--relazione vale per una sola rete (per piu' reti: --relazioni)"},
      {{"--relazioni"},
       false,
       {kLotto},
       "--relazioni vale con piu' reti o una cartella (per una rete: --relazione)"},
      {{"--controllo"},
       true,
       {"--relazione", "--relazioni"},
       "--controllo non si usa con --relazione o --relazioni"},
      {{"--code"}, true, {kLotto}, "--code vale per una sola rete"},
      {{"--code"}, true, {"--controllo"}, "--code non si usa con --controllo"},
      {{"--excel"}, true, {kLotto}, "--excel vale per una sola rete"},
      {{"--excel"}, true, {"--controllo"}, "--excel non si usa con --controllo"},
      {{"--excel"}, false, {kScrittoreExcel}, "questa versione non sa scrivere la cartella Excel"},
      {{"--relazione", "--relazioni"},
       false,
       {kRelatore},
       "questa versione non sa scrivere la relazione PDF"},
      // The simulation writes its own folder and nothing else.
      {{"--simulazione"}, true, {kLotto}, "--simulazione vale per una sola rete"},
      {{"--simulazione"},
       true,
       {"--risultati", "--disegno", "--relazione", "--dettaglio", "--controllo", "--analisi",
        "--piano-esistente", "--conteggi", "--salva-rete", "--excel"},
       "--simulazione non si usa con le altre opzioni"},
      {{"--semi"}, false, {"--simulazione"}, "--semi vale solo con --simulazione"},
      {{"--confronto-periodi", "--orario", "--piano-unico"},
       false,
       {"--periodo"},
       "--confronto-periodi, --orario e --piano-unico valgono solo con --periodo tutti"},
      {{"--periodo"}, true, {kLotto}, "--periodo vale per una sola rete"},
      {{"--periodo"},
       true,
       {"--controllo", "--conteggi", "--simulazione"},
       "--periodo non si usa con --controllo, --conteggi o --simulazione"},
  };
  return legami;
}

bool Data(const CLI::App& app, const std::string& nome) {
  return app.get_option(nome)->count() > 0;
}

bool Rotto(const CLI::App& app, const Legame& l) {
  bool data = false;
  for (const std::string& nome : l.opzioni) data = data || Data(app, nome);
  if (!data) return false;
  for (const std::string& nome : l.altre)
    if (Data(app, nome) == l.esclude) return true;
  return false;
}

void Lega(CLI::App& app) {
  for (const Legame& l : Legami())
    for (const std::string& nome : l.opzioni)
      for (const std::string& altra : l.altre) {
        CLI::Option* opzione = app.get_option(nome);
        if (l.esclude)
          opzione->excludes(app.get_option(altra));
        else
          opzione->needs(app.get_option(altra));
      }
}

// "0.50": a sweep's bound as the analysis reads it.
std::string Centesimi(int centesimi) {
  const std::string decimi = std::to_string(centesimi % 100);
  return std::to_string(centesimi / 100) + '.' + (decimi.size() < 2 ? "0" : "") + decimi;
}

std::string EsempioDimensioni() {
  return std::to_string(LarghezzaDiagrammaPredefinita) + 'x' +
         std::to_string(AltezzaDiagrammaPredefinita);
}

bool LeggiDimensioni(const std::string& testo, int& larghezza, int& altezza) {
  const size_t x = testo.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t fine = 0;
    larghezza = std::stoi(testo.substr(0, x), &fine);
    if (fine != x) return false;
    altezza = std::stoi(testo.substr(x + 1), &fine);
    if (fine != testo.size() - x - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return larghezza > 0 && altezza > 0;
}

struct ErroreUso : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An option is only ever a whole word: "--risultati=FILE", "-hh", "--" or
// "-5" are unknown options, where CLI11 alone would split, group or skip
// them. Such words reach the parser behind this prefix, as long names it
// does not know; taken as an option's value they lose it again.
const std::string kPrefissoSconosciuta = "--\x01";

std::string SenzaPrefisso(std::string parola) {
  if (parola.starts_with(kPrefissoSconosciuta)) parola.erase(0, kPrefissoSconosciuta.size());
  return parola;
}

// The microsimulation's two options, kept together.
template <typename File, typename Funzione>
void DichiaraSimulazione(Opzioni& o, const File& file, const Funzione& funzione) {
  file("--simulazione", o.simulazione, "CARTELLA",
       "scrive in CARTELLA il modello SUMO della rete, lo simula e\n"
       "scrive CARTELLA/confronto.csv (valori calcolati e simulati);\n"
       "richiede il pacchetto Debian \"sumo\"");
  funzione(
      "--semi", "K",
      [&o](const std::string& testo) {
        size_t fine = 0;
        int semi = 0;
        try {
          semi = std::stoi(testo, &fine);
        } catch (const std::exception&) {
          fine = 0;
        }
        if (fine != testo.size() || semi < 1 || semi > 64)
          throw ErroreUso("semi non validi: " + testo + " (da 1 a 64)");
        o.semi = semi;
      },
      "con --simulazione, quanti semi casuali (predefiniti 5)");
}

// The options of the line, each with its help, bound to `o`; the callbacks
// outlive this function. Help and values that are not valid are handled as
// they are read, so that the
// first fault in the line is the one reported: an unknown word does not
// stop CLI11, a wrong size or a missing value does.
void Dichiara(CLI::App& app, Opzioni& o) {
  const auto ultimo = CLI::MultiOptionPolicy::TakeLast;
  const auto file = [&](const std::string& nome, std::string& valore, const std::string& tipo,
                        const std::string& descrizione) {
    return app.add_option(nome, valore, descrizione)
        ->type_name(tipo)
        ->transform(SenzaPrefisso)
        ->multi_option_policy(ultimo);
  };
  const auto funzione = [&](const std::string& nome, const std::string& tipo,
                            const std::function<void(const std::string&)>& leggi,
                            const std::string& descrizione) {
    return app.add_option_function<std::string>(nome, leggi, descrizione)
        ->type_name(tipo)
        ->transform(SenzaPrefisso)
        ->trigger_on_parse();
  };
  const OpzioniAnalisi analisi;

  app.option_defaults()->group("Opzioni (solo con una rete)");
  file("--risultati", o.risultati, "FILE", "scrive il testo dei risultati in FILE");
  file("--disegno", o.disegno, "FILE.png", "scrive anche il disegno delle fasi come immagine PNG");
  funzione(
      "--dimensioni", "LxA",
      [&](const std::string& testo) {
        if (!LeggiDimensioni(testo, o.larghezza, o.altezza))
          throw ErroreUso("dimensioni non valide: " + testo + " (esempio: " + EsempioDimensioni() +
                          ")");
      },
      "dimensioni del disegno in pixel (predefinite " + EsempioDimensioni() + ",\nal massimo " +
          std::to_string(LatoMassimo) + " per lato)");
  file("--relazione", o.relazione, "FILE.pdf", "scrive anche la relazione di calcolo in PDF");
  file("--dettaglio", o.dettaglio, "FILE",
       "scrive anche il dettaglio del calcolo (ogni formula con i\n"
       "suoi numeri) in FILE, come testo UTF-8");
  file("--code", o.code, "FILE.csv",
       "scrive anche le code di ogni gruppo (HCM 2000, media e\n"
       "percentili 70-98, in veicoli per corsia e in metri, con\n"
       "l'accumulo) in FILE.csv");
  file("--excel", o.excel, "FILE.xlsx",
       "scrive anche la cartella Excel in FILE.xlsx: un foglio\n"
       "per dati, gruppi e fasi, verifica, dettaglio del calcolo,\n"
       "controllo dati, serie dell'analisi e code, i numeri come\n"
       "numeri con le unita' nelle intestazioni");
  app.add_flag("--controllo", o.controllo,
               "controlla i dati invece di scrivere i risultati: una riga\n"
               "per rilievo (\"C04 gruppo 2,3: ...\"); esce con stato 0\n"
               "senza rilievi, 3 con rilievi, 1 per un errore di lettura\n"
               "o di conversione");
  file("--analisi", o.analisi.csv, "FILE.csv",
       "scrive in FILE.csv le serie dell'analisi: domanda da " + Centesimi(analisi.domanda.da) +
           "\na " + Centesimi(analisi.domanda.a) + " (rete ricalcolata e piano attuale) e Xc da " +
           Centesimi(analisi.xc.da) + " a\n" + Centesimi(analisi.xc.a) +
           "; lo scrive anche se la rete non si calcola");
  app.add_flag("--csv-excel", o.analisi.italiano,
               "scrive i CSV di --analisi e --formato csv per i fogli\n"
               "di calcolo in italiano: \";\" tra i campi e \",\" come\n"
               "separatore decimale");
  funzione(
      "--piano-esistente", "V1,V2,...",
      [&](const std::string& testo) {
        std::vector<int32_t> verdi;
        if (!LeggiVerdi(testo, verdi))
          throw ErroreUso("verdi non validi: " + testo + " (esempio: 30,25,20)");
        o.analisi.verdi = std::move(verdi);
      },
      "aggiunge ai risultati la verifica del piano esistente con\n"
      "questi verdi in secondi, uno per fase");
  file("--conteggi", o.conteggi.file, "FILE.csv",
       "riempie i flussi dai conteggi di 15 minuti in FILE.csv");
  file("--salva-rete", o.conteggi.salvaRete, "OUT.qrv",
       "con --conteggi, scrive anche la rete cosi' riempita in\n"
       "OUT.qrv (mai sopra un file di ingresso), prima del calcolo");
  DichiaraSimulazione(o, file, funzione);
  file("--periodo", o.periodo, "NOME",
       "calcola il periodo NOME della rete invece di quello\n"
       "mostrato; \"tutti\" li calcola tutti e scrive sullo\n"
       "standard output la tabella di confronto (una riga per\n"
       "periodo, e una per il piano esistente dove c'e')");
  file("--confronto-periodi", o.confrontoPeriodi, "FILE.csv",
       "con --periodo tutti, scrive la tabella di confronto dei\n"
       "periodi in FILE.csv");
  file("--orario", o.orario, "FILE.csv",
       "con --periodo tutti, scrive in FILE.csv l'orario dei piani:\n"
       "per fascia oraria, il piano con verde, giallo e tutto\n"
       "rosso di ogni fase");
  file("--piano-unico", o.pianoUnico, "NOME",
       "con --periodo tutti, valuta ogni periodo con il piano\n"
       "calcolato per il periodo NOME (un piano per tutte le fasce)");
  app.add_flag_callback(
         "-h,--help", [&o, &app] { o.aiuto = o.aiuto || app.remaining().empty(); },
         "mostra questo aiuto")
      ->trigger_on_parse();

  app.option_defaults()->group(
      "Opzione del riepilogo (anche con una sola rete, che scrive allora NOME.txt)");
  funzione(
      "--formato", "F",
      [&](const std::string& testo) {
        Formato f;
        if (!FormatoDaNome(testo, f))
          throw ErroreUso("formato non valido: " + testo + " (testo, csv o jsonl)");
        o.formato = f;
      },
      "testo (predefinito), csv o jsonl");

  app.option_defaults()->group("Opzione per una rete o per tutte");
  funzione(
      "--metodo", "M",
      [&](const std::string& testo) {
        for (size_t i = 0; i < ParoleMetodo.size(); ++i)
          if (testo == ParoleMetodo[i]) {
            o.metodo = static_cast<MetodoCalcolo>(i);
            return;
          }
        throw ErroreUso("metodo non valido: " + testo + " (strevola o hcm2000)");
      },
      "strevola o hcm2000 (HCM 2000 cap. 16): calcola con questo\n"
      "metodo invece di quello scritto nella rete, senza cambiarla");

  app.option_defaults()->group("Opzione con piu' reti, una cartella o --formato");
  app.add_flag("--relazioni", o.relazioni,
               "scrive anche la relazione PDF di ogni rete accanto a essa,\n"
               "come NOME.pdf");

  app.option_defaults()->group("Opzioni della relazione PDF (con --relazione o --relazioni)");
  for (const auto& [nome, campo] : {std::pair{"--progetto", &o.perRelazione.progetto},
                                    {"--committente", &o.perRelazione.committente},
                                    {"--autore", &o.perRelazione.autore}})
    funzione(
        nome, "TESTO", [campo](const std::string& testo) { *campo = testo; },
        std::string(nome + 2) + " scritto sul frontespizio, al posto di quello\ndel file");
  funzione(
      "--senza", "SEZIONI",
      [&o](const std::string& testo) {
        OpzioniRelazione& r = o.perRelazione;
        for (size_t inizio = 0; inizio <= testo.size();) {
          const size_t fine = std::min(testo.find(',', inizio), testo.size());
          const std::string parola = testo.substr(inizio, fine - inizio);
          if (parola == "metodo")
            r.senzaMetodo = true;
          else if (parola == "controllo")
            r.senzaControllo = true;
          else if (parola == "dettaglio")
            r.senzaDettaglio = true;
          else
            throw ErroreUso("sezione non valida: " + parola + " (metodo, controllo o dettaglio)");
          inizio = fine + 1;
        }
      },
      "lascia fuori dalla relazione le sezioni elencate:\nmetodo, controllo, dettaglio "
      "(per esempio dettaglio)");

  app.option_defaults()->group("");
  CLI::Option* lotto = app.add_flag(kLotto);
  app.add_flag(kDisegnatore);
  app.add_flag(kRelatore);
  app.add_flag(kScrittoreExcel);
  app.add_option_function<std::vector<std::string>>(
      "reti", [&o, lotto](const std::vector<std::string>& reti) {
        o.reti = reti;
        std::error_code ec;
        o.lotto = o.formato || reti.size() > 1 || fs::is_directory(reti.front(), ec);
        if (o.lotto) lotto->add_result("true");
      });
  Lega(app);
}

}  // namespace

std::string TestoAiuto() {
  Opzioni o;
  CLI::App app(kDescrizione);
  app.set_help_flag();
  Dichiara(app, o);
  std::string testo = app.get_description();
  std::string gruppo;
  for (const CLI::Option* opzione : app.get_options()) {
    if (opzione->get_group().empty()) continue;
    if (opzione->get_group() != gruppo) {
      gruppo = opzione->get_group();
      testo += '\n' + gruppo + ":\n";
    }
    std::string riga = "  " + opzione->get_name();
    if (const std::string tipo = opzione->get_type_name(); !tipo.empty()) riga += ' ' + tipo;
    riga += riga.size() < kColonnaDescrizione ? std::string(kColonnaDescrizione - riga.size(), ' ')
                                              : '\n' + std::string(kColonnaDescrizione, ' ');
    for (const char c : opzione->get_description())
      riga += c == '\n' ? '\n' + std::string(kColonnaDescrizione, ' ') : std::string(1, c);
    testo += riga + '\n';
  }
  return testo;
}

std::string LeggiOpzioni(const std::vector<std::string>& argomenti, const Capacita& puo,
                         Opzioni& o) {
  o.larghezza = LarghezzaDiagrammaPredefinita;
  o.altezza = AltezzaDiagrammaPredefinita;
  CLI::App app;
  app.set_help_flag();
  app.allow_extras();  // unknown words are collected in order and reported below
  Dichiara(app, o);

  std::vector<std::string> parole;  // CLI11 reads them from the back
  for (auto a = argomenti.rbegin(); a != argomenti.rend(); ++a) {
    const CLI::Option* nota = app.get_option_no_throw(*a);
    const bool sconosciuta =
        a->size() > 1 && (*a)[0] == '-' && (nota == nullptr || nota->get_group().empty());
    parole.push_back(sconosciuta ? kPrefissoSconosciuta + *a : *a);
  }
  if (puo.disegno) parole.push_back(kDisegnatore);
  if (puo.relazione) parole.push_back(kRelatore);
  if (puo.excel) parole.push_back(kScrittoreExcel);

  std::string problema;
  bool slegate = false;  // a relation between the options is broken
  try {
    app.parse(parole);
  } catch (const ErroreUso& e) {
    problema = e.what();
  } catch (const CLI::ArgumentMismatch&) {
    problema = "manca il valore di " + argomenti.back();  // only the last word can lack it
  } catch (const CLI::ExcludesError&) {
    slegate = true;
  } catch (const CLI::RequiresError&) {
    slegate = true;
  }
  if (!app.remaining().empty())
    return "opzione sconosciuta: " + SenzaPrefisso(app.remaining().front());
  // An empty name would otherwise read as an option not given.
  for (const auto& [nome, valore] : {std::pair{"--risultati", &o.risultati},
                                     {"--disegno", &o.disegno},
                                     {"--relazione", &o.relazione},
                                     {"--conteggi", &o.conteggi.file},
                                     {"--salva-rete", &o.conteggi.salvaRete},
                                     {"--dettaglio", &o.dettaglio},
                                     {"--analisi", &o.analisi.csv},
                                     {"--code", &o.code},
                                     {"--excel", &o.excel},
                                     {"--simulazione", &o.simulazione},
                                     {"--periodo", &o.periodo},
                                     {"--confronto-periodi", &o.confrontoPeriodi},
                                     {"--orario", &o.orario},
                                     {"--piano-unico", &o.pianoUnico}})
    if (problema.empty() && Data(app, nome) && valore->empty())
      problema = std::string("nome di file vuoto per ") + nome;
  if (!problema.empty() || o.aiuto || o.reti.empty()) return problema;
  if (!slegate && o.periodo != TuttiIPeriodi &&
      !(o.confrontoPeriodi.empty() && o.orario.empty() && o.pianoUnico.empty()))
    return Legami()[Legami().size() - 3].errore;
  if (!slegate) return problema;
  for (const Legame& l : Legami())
    if (Rotto(app, l)) return l.errore;
  return {};
}

}  // namespace strevola::cli
