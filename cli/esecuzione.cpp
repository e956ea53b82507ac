#include "esecuzione.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "comando.h"
#include "filerete.h"
#include "importaconteggi.h"
#include "numeri.h"
#include "rapporto.h"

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
    "  --dimensioni LxA      dimensioni del disegno in pixel (predefinite 720x157)\n"
    "  --conteggi FILE.csv   riempie i flussi dai conteggi di 15 minuti in FILE.csv\n"
    "  --salva-rete OUT.qrv  con --conteggi, scrive anche la rete cosi' riempita in\n"
    "                        OUT.qrv (mai sopra un file di ingresso), prima del calcolo\n"
    "  --help                mostra questo aiuto\n";

struct Opzioni {
  std::vector<std::string> reti;
  std::string risultati;
  std::string disegno;
  int larghezza = 720;
  int altezza = 157;
  OpzioniConteggi conteggi;
  bool aiuto = false;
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
  return larghezza > 0 && altezza > 0 && larghezza <= 20000 && altezza <= 20000;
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
  const auto ultimo = CLI::MultiOptionPolicy::TakeLast;
  app.add_flag_callback("-h,--help", aiuto)->trigger_on_parse();
  app.add_option("--risultati", o.risultati)->transform(SenzaMarca)->multi_option_policy(ultimo);
  app.add_option("--disegno", o.disegno)->transform(SenzaMarca)->multi_option_policy(ultimo);
  app.add_option_function<std::string>("--dimensioni", dimensioni)
      ->transform(SenzaMarca)
      ->trigger_on_parse();
  app.add_option("--conteggi", o.conteggi.file)->transform(SenzaMarca)->multi_option_policy(ultimo);
  app.add_option("--salva-rete", o.conteggi.salvaRete)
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
  return problema;
}

struct Esito {
  DatiRete rete;
  EsitoComando comando;
};

// The command as the desktop program runs it, after the count import when
// one is asked for; throws the first file, count or conversion error.
void Fasa(const std::string& percorso, Esito& e, const Segnalazione& segnala,
          const OpzioniConteggi& conteggi = {}) {
  ApriRete(e.rete, percorso);
  ApplicaConteggi(e.rete, conteggi);
  e.comando = FasaStrevola(e.rete, segnala);
  if (!e.comando.Completo()) throw ErroreConversione(e.comando.errore);
}

int UnaRete(const Opzioni& o, std::ostream& out, std::ostream& err, const ScriviDisegno& disegno) {
  Esito e;
  try {
    Fasa(o.reti.front(), e, [&err](const std::string& m) { err << m << '\n'; }, o.conteggi);
    const std::string byte = TestoRisultatiInByte(e.comando.testo);
    if (!o.disegno.empty())
      disegno(e.comando.stato, e.rete.nomeRete, o.larghezza, o.altezza, o.disegno);
    if (o.risultati.empty()) {
      out.write(byte.data(), static_cast<std::streamsize>(byte.size()));
      out.flush();
    } else {
      ScriviFileAtomico(o.risultati, byte);
    }
  } catch (const std::exception& ex) {
    err << ex.what() << '\n';
    return 1;
  }
  return 0;
}

std::string Riepilogo(const EsitoComando& e) {
  return UnisciCampi({"Ciclo.reale", FormattaIntero(e.stato.cicloReale), "[s]", "Ritardo.Medio",
                      Formatta(e.verifica.ritardoMedio, 3), "[s]", "LoS.Medio",
                      e.verifica.LoSMedio});
}

std::vector<std::string> FileDelleReti(const std::vector<std::string>& nomi) {
  std::vector<std::string> file;
  for (const std::string& nome : nomi) {
    std::error_code ec;
    if (!fs::is_directory(nome, ec)) {
      file.push_back(nome);
      continue;
    }
    std::vector<std::string> cartella;
    for (const auto& voce : fs::directory_iterator(nome, ec)) {
      std::string estensione = voce.path().extension().string();
      std::transform(estensione.begin(), estensione.end(), estensione.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (estensione == ".qrv" && voce.is_regular_file(ec))
        cartella.push_back(voce.path().string());
    }
    std::sort(cartella.begin(), cartella.end());
    file.insert(file.end(), cartella.begin(), cartella.end());
  }
  return file;
}

int PiuReti(const Opzioni& o, std::ostream& out, std::ostream& err, bool terminale) {
  const std::vector<std::string> file = FileDelleReti(o.reti);
  const char* cancellaRiga = terminale ? "\r\033[K" : "";
  int falliti = 0;
  for (size_t i = 0; i < file.size(); ++i) {
    const std::string& percorso = file[i];
    if (terminale)
      err << cancellaRiga << '[' << i + 1 << '/' << file.size() << "] " << percorso << std::flush;
    Esito e;
    std::string riga = percorso + "\t";
    try {
      Fasa(percorso, e, [&](const std::string& m) {
        err << (cancellaRiga + percorso + ": " + m + '\n');  // one write per message
      });
      // Results a batch can write again need not wait for the disk.
      ScriviFileAtomico(fs::path(percorso).replace_extension(".txt").string(),
                        TestoRisultatiInByte(e.comando.testo), false);
      riga += Riepilogo(e.comando);
    } catch (const std::exception& ex) {
      ++falliti;
      riga += std::string("ERRORE\t") + ex.what();
    }
    out << riga << '\n';
  }
  if (terminale) err << cancellaRiga;
  err << file.size() << " reti, " << falliti << " con errori\n";
  out.flush();
  return falliti == 0 ? 0 : 1;
}

}  // namespace

int Esegui(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err,
           const ScriviDisegno& disegno, bool errSuTerminale) {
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
  const bool batch =
      o.reti.size() > 1 || (o.reti.size() == 1 && fs::is_directory(o.reti.front(), ec));
  std::string problema = errore;
  if (problema.empty() && batch && !(o.risultati.empty() && o.disegno.empty()))
    problema = "--risultati e --disegno valgono per una sola rete";
  if (problema.empty()) problema = ProblemaConteggi(o.conteggi, o.reti, batch);
  if (problema.empty() && !o.disegno.empty() && !disegno)
    problema = "questa versione non sa disegnare le fasi";
  if (!problema.empty()) {
    err << "strevola-cli: " << problema
        << "\nUsa strevola-cli --help per l'elenco delle opzioni.\n";
    return 2;
  }
  return batch ? PiuReti(o, out, err, errSuTerminale) : UnaRete(o, out, err, disegno);
}

}  // namespace strevola::cli
