#include "esecuzione.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "modello/citazione.h"
#include "controllodettaglio.h"
#include "metodo/comando.h"
#include "file/filerete.h"
#include "importaconteggi.h"
#include "modello/numeri.h"
#include "opzionianalisi.h"
#include "resoconti/rapporto.h"
#include "riepilogo.h"
#include "uscita.h"

namespace strevola::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAiuto =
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
    "Opzioni (solo con una rete):\n"
    "  --risultati FILE      scrive il testo dei risultati in FILE\n"
    "  --disegno FILE.png    scrive anche il disegno delle fasi come immagine PNG\n"
    "  --dimensioni LxA      dimensioni del disegno in pixel (predefinite 720x157,\n"
    "                        al massimo 8192 per lato)\n"
    "  --relazione FILE.pdf  scrive anche la relazione di calcolo in PDF\n"
    "  --dettaglio FILE      scrive anche il dettaglio del calcolo (ogni formula con i\n"
    "                        suoi numeri) in FILE, come testo UTF-8\n"
    "  --controllo           controlla i dati invece di scrivere i risultati: una riga\n"
    "                        per rilievo (\"C04 gruppo 2,3: ...\"); esce con stato 0\n"
    "                        senza rilievi, 2 con rilievi, 1 per un errore di lettura\n"
    "                        o di conversione\n"
    "  --analisi FILE.csv    scrive in FILE.csv le serie dell'analisi: domanda da 0.50\n"
    "                        a 1.50 (rete ricalcolata e piano attuale) e Xc da 0.50 a\n"
    "                        0.98; lo scrive anche se la rete non si calcola\n"
    "  --piano-esistente V1,V2,...\n"
    "                        aggiunge ai risultati la verifica del piano esistente con\n"
    "                        questi verdi in secondi, uno per fase\n"
    "  --conteggi FILE.csv   riempie i flussi dai conteggi di 15 minuti in FILE.csv\n"
    "  --salva-rete OUT.qrv  con --conteggi, scrive anche la rete cosi' riempita in\n"
    "                        OUT.qrv (mai sopra un file di ingresso), prima del calcolo\n"
    "  --help                mostra questo aiuto\n"
    "\n"
    "Opzione del riepilogo (anche con una sola rete, che scrive allora NOME.txt):\n"
    "  --formato F           testo (predefinito), csv o jsonl\n"
    "\n"
    "Opzione con piu' reti, una cartella o --formato:\n"
    "  --relazioni           scrive anche la relazione PDF di ogni rete accanto a essa,\n"
    "                        come NOME.pdf\n";

// A picture of 20000 × 20000 pixels takes 3 GB; 8192 a side is beyond any
// screen or page the diagram is meant for.
constexpr int LatoMassimo = 8192;

struct Opzioni {
  std::vector<std::string> reti;
  std::string risultati;
  std::string disegno;
  std::string relazione;
  bool relazioni = false;
  int larghezza = 720;
  int altezza = 157;
  RichiestaAnalisi analisi;
  OpzioniConteggi conteggi;
  bool aiuto = false;
  std::optional<Formato> formato;  // given: a batch summary, even for one network
  std::string dettaglio;
  bool controllo = false;
};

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
// them. Such words reach the parser behind this mark, as long names it does
// not know; taken as an option's value they lose it again.
const std::string kMarca = "--\x01";

std::string SenzaMarca(std::string parola) {
  if (parola.starts_with(kMarca)) parola.erase(0, kMarca.size());
  return parola;
}

// Returns an empty string on success, otherwise the usage error. The first
// fault in the line is the one reported, and --help counts only before it:
// an unknown word does not stop CLI11, a wrong size or a missing value does.
std::string LeggiOpzioni(const std::vector<std::string>& argomenti, Opzioni& o) {
  CLI::App app;
  app.set_help_flag();
  app.allow_extras();  // unknown words are collected in order and reported below
  const auto dopoUnaSconosciuta = [&app] { return !app.remaining().empty(); };
  const auto aiuto = [&] {
    if (!dopoUnaSconosciuta()) o.aiuto = true;
  };
  const auto dimensioni = [&](const std::string& testo) {
    if (!LeggiDimensioni(testo, o.larghezza, o.altezza))
      throw ErroreUso("dimensioni non valide: " + testo + " (esempio: 720x157)");
  };
  const auto formato = [&](const std::string& testo) {
    Formato f;
    if (!FormatoDaNome(testo, f))
      throw ErroreUso("formato non valido: " + testo + " (testo, csv o jsonl)");
    o.formato = f;
  };
  const auto ultimo = CLI::MultiOptionPolicy::TakeLast;
  app.add_flag_callback("-h,--help", aiuto)->trigger_on_parse();
  auto* risultati =
      app.add_option("--risultati", o.risultati)->transform(SenzaMarca)->multi_option_policy(ultimo);
  auto* disegno =
      app.add_option("--disegno", o.disegno)->transform(SenzaMarca)->multi_option_policy(ultimo);
  auto* relazione =
      app.add_option("--relazione", o.relazione)->transform(SenzaMarca)->multi_option_policy(ultimo);
  app.add_flag("--relazioni", o.relazioni);
  app.add_option_function<std::string>("--dimensioni", dimensioni)
      ->transform(SenzaMarca)
      ->trigger_on_parse();
  app.add_option_function<std::string>("--formato", formato)
      ->transform(SenzaMarca)
      ->trigger_on_parse();
  app.add_option("--dettaglio", o.dettaglio)->transform(SenzaMarca)->multi_option_policy(ultimo);
  app.add_flag("--controllo", o.controllo);
  app.add_option("--analisi", o.analisi.csv)->transform(SenzaMarca)->multi_option_policy(ultimo);
  app.add_option_function<std::string>("--piano-esistente", [&](const std::string& testo) {
       std::vector<int32_t> verdi;
       if (!LeggiVerdi(testo, verdi))
         throw ErroreUso("verdi non validi: " + testo + " (esempio: 30,25,20)");
       o.analisi.verdi = std::move(verdi);
     })->transform(SenzaMarca)->trigger_on_parse();
  auto* conteggi = app.add_option("--conteggi", o.conteggi.file)
                       ->transform(SenzaMarca)
                       ->multi_option_policy(ultimo);
  auto* salvaRete = app.add_option("--salva-rete", o.conteggi.salvaRete)
                        ->transform(SenzaMarca)
                        ->multi_option_policy(ultimo);
  app.add_option("reti", o.reti);

  std::vector<std::string> parole;  // CLI11 reads them from the back
  for (auto a = argomenti.rbegin(); a != argomenti.rend(); ++a) {
    const bool opzione = a->size() > 1 && (*a)[0] == '-';
    parole.push_back(opzione && app.get_option_no_throw(*a) == nullptr ? kMarca + *a : *a);
  }
  std::string problema;
  try {
    app.parse(parole);
  } catch (const ErroreUso& e) {
    problema = e.what();
  } catch (const CLI::ArgumentMismatch&) {
    problema = "manca il valore di " + argomenti.back();  // only the last word can lack it
  }
  if (dopoUnaSconosciuta()) return "opzione sconosciuta: " + SenzaMarca(app.remaining().front());
  // An empty name would otherwise read as an option not given.
  for (const auto& [opzione, valore] :
       {std::pair{risultati, &o.risultati}, {disegno, &o.disegno}, {relazione, &o.relazione},
        {conteggi, &o.conteggi.file}, {salvaRete, &o.conteggi.salvaRete}})
    if (problema.empty() && opzione->count() > 0 && valore->empty())
      problema = "nome di file vuoto per " + opzione->get_name();
  return problema;
}

struct Esito {
  DatiRete rete;
  EsitoComando comando;
};

// The command as the desktop program runs it; throws the first file or
// conversion error.
void Fasa(const std::string& percorso, Esito& e, const Segnalazione& segnala) {
  ApriRete(e.rete, percorso);
  e.comando = FasaStrevola(e.rete, segnala);
  if (!e.comando.Completo()) throw ErroreConversione(e.comando.errore);
}

// A message from a file reaches a terminal: control characters escaped.
void Errore(std::ostream& err, const std::string& messaggio) {
  err << TestoVisibile(messaggio) << '\n';
}

int UnaRete(const Opzioni& o, std::ostream& out, std::ostream& err, const ScriviDisegno& disegno,
            const FaiRelazione& relazione) {
  const std::string& rete = o.reti.front();
  NomiRisultati nomi(o.conteggi.file.empty() ? std::vector{rete}
                                             : std::vector{rete, o.conteggi.file});
  Uscita uscita(out);
  Esito e;
  try {
    for (const std::string* nome :
         {&o.risultati, &o.disegno, &o.relazione, &o.dettaglio, &o.analisi.csv,
          &o.conteggi.salvaRete})
      if (!nome->empty())
        if (const std::string motivo = nomi.Prenota(*nome, rete, true); !motivo.empty())
          throw std::runtime_error(motivo);
    ApriRete(e.rete, rete);
    ApplicaConteggi(e.rete, o.conteggi);
    e.comando = FasaStrevola(e.rete, [&err](const std::string& m) { err << m << '\n'; });
    const TestoRisultati aggiunta = EseguiAnalisi(o.analisi, e.rete, e.comando);
    if (!e.comando.Completo()) throw ErroreConversione(e.comando.errore);
    TestoRisultati testo = e.comando.testo;
    testo.insert(testo.end(), aggiunta.begin(), aggiunta.end());
    const std::string byte = TestoRisultatiInByte(testo);
    if (!o.disegno.empty())
      disegno(e.comando.stato, e.rete.nomeRete, o.larghezza, o.altezza, o.disegno);
    if (!o.relazione.empty()) ScriviFileAtomico(o.relazione, relazione(e.rete, e.comando));
    if (!o.dettaglio.empty()) ScriviDettaglio(e.rete, e.comando, o.dettaglio);
    if (o.risultati.empty()) {
      uscita.Scrivi(byte);
      uscita.Chiudi();
    } else {
      ScriviFileAtomico(o.risultati, byte);
    }
  } catch (const std::exception& ex) {
    Errore(err, ex.what());
    return 1;
  }
  if (uscita.Riuscita()) return 0;
  Errore(err, uscita.Errore());
  return 1;
}

std::string NomeRisultati(const std::string& rete, const char* estensione = ".txt") {
  return fs::path(rete).replace_extension(estensione).string();
}

// A network of a batch, or a folder that could not be read.
struct Voce {
  std::string percorso;
  std::string errore;
};

bool EstensioneRete(const fs::path& p) {
  std::string estensione = p.extension().string();
  std::transform(estensione.begin(), estensione.end(), estensione.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return estensione == ".qrv";
}

// Every .qrv name of a folder that is not itself a folder: a dangling or
// looping link, a pipe, get their error line rather than vanish.
void VociDellaCartella(const std::string& nome, std::vector<Voce>& voci) {
  std::vector<Voce> cartella;
  std::error_code ec;
  fs::directory_iterator voce(nome, ec), fine;
  for (; !ec && voce != fine; voce.increment(ec)) {
    std::error_code ignorato;  // the folder's own type, fetched only for a link
    if (EstensioneRete(voce->path()) && !voce->is_directory(ignorato))
      cartella.push_back({voce->path().string(), {}});
  }
  std::sort(cartella.begin(), cartella.end(),
            [](const Voce& a, const Voce& b) { return a.percorso < b.percorso; });
  voci.insert(voci.end(), cartella.begin(), cartella.end());
  if (ec) voci.push_back({nome, "Impossibile leggere la cartella \"" + nome + "\". " + ec.message()});
}

std::vector<Voce> VociDelleReti(const std::vector<std::string>& nomi) {
  std::vector<Voce> voci;
  for (const std::string& nome : nomi) {
    std::error_code ec;
    if (fs::is_directory(nome, ec))
      VociDellaCartella(nome, voci);
    else
      voci.push_back({nome, {}});
  }
  return voci;
}

int PiuReti(const Opzioni& o, std::ostream& out, std::ostream& err, bool terminale,
            const FaiRelazione& relazione) {
  const std::vector<Voce> voci = VociDelleReti(o.reti);
  std::vector<std::string> ingressi;
  for (const Voce& v : voci)
    if (v.errore.empty()) ingressi.push_back(v.percorso);
  NomiRisultati nomi(ingressi);
  const Formato formato = o.formato.value_or(Formato::Testo);
  Uscita uscita(out);
  uscita.Scrivi(IntestazioneRiepilogo(formato));
  const char* cancellaRiga = terminale ? "\r\033[K" : "";
  int falliti = 0;
  for (size_t i = 0; i < voci.size(); ++i) {
    const std::string& percorso = voci[i].percorso;
    const std::string visibile = TestoVisibile(percorso);
    if (terminale)
      err << cancellaRiga << '[' << i + 1 << '/' << voci.size() << "] " << visibile << std::flush;
    Esito e;
    std::string errore = voci[i].errore;
    if (errore.empty()) try {
        const std::string risultati = NomeRisultati(percorso);
        const std::string pdf = o.relazioni ? NomeRisultati(percorso, ".pdf") : std::string();
        for (const std::string* nome : {&risultati, &pdf})
          if (!nome->empty())
            if (const std::string motivo = nomi.Prenota(*nome, percorso, false); !motivo.empty())
              throw std::runtime_error(motivo);
        Fasa(percorso, e, [&](const std::string& m) {
          err << (cancellaRiga + visibile + ": " + m + '\n');  // one write per message
        });
        // Results a batch can write again need not wait for the disk; a link
        // in the folder is replaced, never written through.
        const OpzioniScrittura lotto{.suDisco = false, .soloFileNormali = true};
        ScriviFileAtomico(risultati, TestoRisultatiInByte(e.comando.testo), lotto);
        nomi.Scritto(risultati, percorso);
        if (!pdf.empty()) {
          ScriviFileAtomico(pdf, relazione(e.rete, e.comando), lotto);
          nomi.Scritto(pdf, percorso);
        }
      } catch (const std::exception& ex) {
        errore = ex.what();
      }
    if (!errore.empty()) ++falliti;
    uscita.Scrivi(RigaRiepilogo(formato, percorso, e.comando, errore));
  }
  uscita.Chiudi();
  if (terminale) err << cancellaRiga;
  if (!uscita.Riuscita()) Errore(err, uscita.Errore());
  err << voci.size() << " reti, " << falliti << " con errori\n";
  return falliti == 0 && uscita.Riuscita() ? 0 : 1;
}

// The first report option that does not fit the networks given or this
// build, or an empty string.
std::string ProblemaDiRelazione(const Opzioni& o, bool batch, bool puoScrivere) {
  if (batch && !o.relazione.empty())
    return "--relazione vale per una sola rete (per piu' reti: --relazioni)";
  if (!batch && o.relazioni)
    return "--relazioni vale con piu' reti o una cartella (per una rete: --relazione)";
  if (o.controllo && (o.relazioni || !o.relazione.empty()))
    return "--controllo non si usa con --relazione o --relazioni";
  if ((o.relazioni || !o.relazione.empty()) && !puoScrivere)
    return "questa versione non sa scrivere la relazione PDF";
  return {};
}

// --controllo is a run of its own, and both it and --dettaglio take one network.
std::string ProblemaAnalisi(const Opzioni& o, bool batch) {
  if (batch && (o.controllo || !o.dettaglio.empty()))
    return "--controllo e --dettaglio valgono per una sola rete";
  if (o.controllo && !(o.risultati.empty() && o.disegno.empty() && o.dettaglio.empty()))
    return "--controllo non si usa con --risultati, --disegno o --dettaglio";
  return {};
}

}  // namespace

int Esegui(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err,
           const ScriviDisegno& disegno, bool errSuTerminale, const FaiRelazione& relazione) {
  Opzioni o;
  const std::string errore = LeggiOpzioni(argomenti, o);
  if (o.aiuto) {
    out << kAiuto;
    return 0;
  }
  if (errore.empty() && o.reti.empty()) {
    err << kAiuto;
    return 2;
  }
  std::error_code ec;
  const bool batch = o.formato || o.reti.size() > 1 ||
                     (o.reti.size() == 1 && fs::is_directory(o.reti.front(), ec));
  std::string problema = errore;
  if (problema.empty() && batch && !(o.risultati.empty() && o.disegno.empty()))
    problema = "--risultati e --disegno valgono per una sola rete";
  if (problema.empty()) problema = ProblemaAnalisi(o, batch);
  if (problema.empty() && batch && !o.analisi.Vuota())
    problema = "--analisi e --piano-esistente valgono per una sola rete";
  if (problema.empty()) problema = ProblemaConteggi(o.conteggi, batch);
  if (problema.empty() && o.controllo && !o.conteggi.file.empty())
    problema = "--controllo non si usa con --conteggi";
  if (problema.empty() && !o.disegno.empty() && !disegno)
    problema = "questa versione non sa disegnare le fasi";
  if (problema.empty()) problema = ProblemaDiRelazione(o, batch, static_cast<bool>(relazione));
  if (!problema.empty()) {
    err << "strevola-cli: " << problema
        << "\nUsa strevola-cli --help per l'elenco delle opzioni.\n";
    return 2;
  }
  if (o.larghezza > LatoMassimo || o.altezza > LatoMassimo) {
    err << "Il disegno può avere al massimo " << LatoMassimo << " pixel per lato: " << o.larghezza
        << 'x' << o.altezza << " è troppo grande\n";
    return 1;
  }
  if (o.controllo) return ControllaRete(o.reti.front(), out, err);
  return batch ? PiuReti(o, out, err, errSuTerminale, relazione)
               : UnaRete(o, out, err, disegno, relazione);
}

}  // namespace strevola::cli
