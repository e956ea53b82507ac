// strevola-cli: the command line run in process over a table of cases, every
// fixture network that has its results beside it, and a few runs of the real
// binary for what only the process shows (exit status, the PNG).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "esecuzione.h"
#include "file/filerete.h"
#include "leggi.h"
#include "metodo/comando.h"
#include "metodo/verifica.h"
#include "modello/numeri.h"
#include "resoconti/rapporto.h"
#include "riepilogo.h"

namespace {

namespace fs = std::filesystem;
using strevola::Leggi;

const fs::path kFixture = STREVOLA_FIXTURES;

std::string Uso(const std::string& problema) {
  return "strevola-cli: " + problema + "\nUsa strevola-cli --help per l'elenco delle opzioni.\n";
}

// A folder of its own for one test, removed at the end.
class Cartella {
 public:
  Cartella() {
    std::string modello = (fs::temp_directory_path() / "strevola-cli-XXXXXX").string();
    if (mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp");
    percorso_ = modello;
  }
  ~Cartella() { fs::remove_all(percorso_); }
  const fs::path& Percorso() const { return percorso_; }

 private:
  fs::path percorso_;
};

// Standard output on a full disk: every write fails with ENOSPC.
class UscitaPiena : public std::streambuf {
 protected:
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};

// An entry of a case's folder as `Caso::scritti` describes it.
std::string Voce(const fs::path& p) {
  if (fs::is_symlink(p)) return "-> " + fs::read_symlink(p).string();
  if (fs::is_fifo(p)) return "|";
  if (fs::is_directory(p)) return "/";
  return Leggi(p);
}

void Crea(const fs::path& p, const std::string& contenuto) {
  if (contenuto.starts_with("-> ")) {
    fs::create_symlink(contenuto.substr(3), p);
  } else if (contenuto == "|") {
    ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
  } else if (contenuto == "/") {
    fs::create_directory(p);
  } else {
    std::ofstream(p, std::ios::binary) << contenuto;
  }
}

// The two-phase fixture network with the flow of manoeuvre 2 written as `cella`.
std::string DueFasiConFlusso(const std::string& cella) {
  std::string rete = Leggi(kFixture / "due-fasi.qrv");
  return rete.replace(rete.find("\n2\t760\t") + 3, 3, cella);
}

// The fixture's counts written differently: each must name what it found.
const std::string kConteggiFrazionari =
    "inizio;1;2;3;4;5;6;7;8;9;10;11;12;pes_1;pes_2;pes_3;pes_4;pes_5;pes_6;pes_7;pes_8;pes_9;pes_"
    "10;pes_11;pes_12\n"
    "07:00;5;150;10;0;0;0;3;20;4;0;0;0;0;8;0;0;0;0;0;2;0;0;0;0\n"
    "07:15;6;180;12;0;0;0;4;26;5;0;0;0;0;9;0;0;0;0;0;2;0;0;0;0\n"
    "07:30;8;200;15;0;0;0;5;30;6;0;0;0;0;10;0;0;0;0;0;3;0;0;0;0\n"
    "07:45;7;190;14;0;0;0;4.5;30;4.5;0;0;0;0;9;0;0;0;0;0;2;0;0;0;0\n"
    "08:00;6;170;11;0;0;0;2.5;24;4.5;0;0;0;0;8;0;0;0;0;0;2;0;0;0;0\n";
const std::string kConteggiConMigliaia =
    "inizio;1;2;3;4;5;6;7;8;9;10;11;12;pes_1;pes_2;pes_3;pes_4;pes_5;pes_6;pes_7;pes_8;pes_9;pes_"
    "10;pes_11;pes_12\n"
    "07:00;5;150;10;0;0;0;3;20;4;0;0;0;0;8;0;0;0;0;0;2;0;0;0;0\n"
    "07:15;6;1.234;12;0;0;0;4;26;5;0;0;0;0;9;0;0;0;0;0;2;0;0;0;0\n"
    "07:30;8;200;15;0;0;0;5;30;6;0;0;0;0;10;0;0;0;0;0;3;0;0;0;0\n"
    "07:45;7;190;14;0;0;0;4;30;5;0;0;0;0;9;0;0;0;0;0;2;0;0;0;0\n"
    "08:00;6;170;11;0;0;0;3;24;4;0;0;0;0;8;0;0;0;0;0;2;0;0;0;0\n";

struct Caso {
  std::string nome;
  // In arguments and expected texts, $F is the fixture folder and $T the
  // case's own folder. An expected text "@NAME" is the bytes of tests/NAME.
  std::vector<std::string> argomenti = {};
  int stato = 0;
  std::string out = {};
  std::string err = {};
  // Fixtures copied into $T first, "SOURCE>NAME" under another name. A copy
  // must come out unchanged unless `scritti` names it.
  std::vector<std::string> copie = {};
  // Other entries made in $T first, as in `scritti`; they too must stay.
  std::map<std::string, std::string> file = {};
  // Every other entry of $T afterwards: a file's bytes, "-> TARGET" for a
  // symbolic link, "|" for a pipe, "/" for a folder.
  std::map<std::string, std::string> scritti = {};
  std::string disegni = {};     // the drawer's calls, one a line
  bool terminale = false;       // standard error is a terminal
  bool senzaDisegno = false;    // a build that cannot draw
  bool outRotto = false;        // standard output takes nothing (a full disk)
  bool senzaRelazione = false;  // a build that cannot write reports
  bool relazioneRotta = false;  // making the report fails
  bool senzaExcel = false;      // a build that cannot write workbooks
  bool excelRotta = false;      // making the workbook fails
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const std::string kDueFasiTxt = "@fixtures/due-fasi.txt";
const std::string kAiutoAtteso = "@cli/aiuto.txt";
const std::string kDueFasiConteggiTxt = "@fixtures/due-fasi-conteggi.txt";
const std::string kRiepilogoDueFasi =
    "\tCiclo.reale\t40\t[s]\tRitardo.Medio\t18.381\t[s]\tLoS.Medio\tB\n";

const Caso kCasi[] = {
    // One network.
    {.nome = "RisultatiInUnFile",
     .argomenti = {"--risultati", "$T/risultati.txt", "$F/due-fasi.qrv"},
     .scritti = {{"risultati.txt", kDueFasiTxt}}},
    {.nome = "RisultatiDueVolteValeLUltima",
     .argomenti = {"--risultati", "$T/a.txt", "--risultati", "$T/b.txt", "$F/due-fasi.qrv"},
     .scritti = {{"b.txt", kDueFasiTxt}}},
    {.nome = "ErroreDiConversione",
     .argomenti = {"$F/virgola.qrv"},
     .stato = 1,
     .err = "'3,5' is not a valid floating point value\n"},
    {.nome = "FileMancante",
     .argomenti = {"$T/manca.qrv"},
     .stato = 1,
     .err = "Cannot open file \"$T/manca.qrv\". No such file or directory\n"},
    {.nome = "Disegno",
     .argomenti = {"--disegno", "$T/fasi.png", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .scritti = {{"fasi.png", "PNG 720x157\n"}},
     .disegni = "Esempio due fasi 720x157 $T/fasi.png\n"},
    {.nome = "DisegnoConDimensioni",
     .argomenti = {"--dimensioni", "1000x300", "--disegno", "$T/fasi.png", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .scritti = {{"fasi.png", "PNG 1000x300\n"}},
     .disegni = "Esempio due fasi 1000x300 $T/fasi.png\n"},
    {.nome = "DimensioniAlLimite",
     .argomenti = {"--disegno", "$T/fasi.png", "--dimensioni", "8192x8192", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .scritti = {{"fasi.png", "PNG 8192x8192\n"}},
     .disegni = "Esempio due fasi 8192x8192 $T/fasi.png\n"},
    {.nome = "DimensioniOltreIlLimite",
     .argomenti = {"--disegno", "$T/fasi.png", "--dimensioni", "720x8193", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Il disegno può avere al massimo 8192 pixel per lato: 720x8193 è troppo grande\n"},
    {.nome = "DimensioniSenzaDisegno",
     .argomenti = {"--dimensioni", "1000x300", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt},
    {.nome = "DisegnoCheSembraUnOpzione",
     .argomenti = {"--disegno", "--boh.png", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .scritti = {{"--boh.png", "PNG 720x157\n"}},
     .disegni = "Esempio due fasi 720x157 --boh.png\n"},
    {.nome = "DisegnoNonRiuscitoNonScriveIRisultati",
     .argomenti = {"--risultati", "$T/r.txt", "--disegno", "$T/rotto.png", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "disegno rotto\n",
     .disegni = "Esempio due fasi 720x157 $T/rotto.png\n"},
    {.nome = "VersioneCheNonDisegna",
     .argomenti = {"--disegno", "$T/fasi.png", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("questa versione non sa disegnare le fasi"),
     .senzaDisegno = true},
    {.nome = "RisultatiSopraLaRete",
     .argomenti = {"--risultati", "$T/due-fasi.qrv", "$T/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/due-fasi.qrv\": è uno dei file in ingresso\n",
     .copie = {"due-fasi.qrv"}},
    {.nome = "RisultatiSullaReteAttraversoUnCollegamento",
     .argomenti = {"--risultati", "$T/link.txt", "$T/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/link.txt\": è uno dei file in ingresso\n",
     .copie = {"due-fasi.qrv"},
     .file = {{"link.txt", "-> due-fasi.qrv"}}},
    {.nome = "DisegnoSopraLaRete",
     .argomenti = {"--disegno", "$T/due-fasi.qrv", "$T/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/due-fasi.qrv\": è uno dei file in ingresso\n",
     .copie = {"due-fasi.qrv"}},
    // Outputs and inputs are told apart by the file they resolve to.
    {.nome = "SalvaReteERisultatiUnoAttraversoUnCollegamentoAllaCartella",
     .argomenti = {"--conteggi", "$F/conteggi-due-fasi.csv", "--salva-rete", "$T/out.qrv",
                   "--risultati", "$T/dot/out.qrv", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/out.qrv\": è anche il file dei risultati di "
            "\"$F/due-fasi.qrv\"\n",
     .file = {{"dot", "-> ."}}},
    {.nome = "RisultatiEDettaglioSulloStessoFileAttraversoUnCollegamento",
     .argomenti = {"--risultati", "$T/y", "--dettaglio", "$T/yl", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/yl\": è anche il file dei risultati di "
            "\"$F/due-fasi.qrv\"\n",
     .file = {{"y", "vecchio"}, {"yl", "-> y"}}},
    {.nome = "RisultatiEDettaglioSullaStessaDestinazioneCheNonCE",
     .argomenti = {"--dettaglio", "$T/yl", "--risultati", "$T/y", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/yl\": è anche il file dei risultati di "
            "\"$F/due-fasi.qrv\"\n",
     .file = {{"yl", "-> y"}}},
    {.nome = "AnalisiSullaReteAttraversoUnaCartellaCollegata",
     .argomenti = {"--analisi", "$T/dot/due-fasi.qrv", "$T/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/dot/due-fasi.qrv\": è uno dei file in ingresso\n",
     .copie = {"due-fasi.qrv"},
     .file = {{"dot", "-> ."}}},
    // A link the user named stays, and the file it points at is written,
    // even when it does not exist yet.
    {.nome = "RisultatiSuUnCollegamentoRotto",
     .argomenti = {"--risultati", "$T/dang", "$F/due-fasi.qrv"},
     .file = {{"dang", "-> target.txt"}},
     .scritti = {{"target.txt", kDueFasiTxt}}},
    // Every output of a run or none: the four others stay as they were.
    {.nome = "UnaScritturaNonRiuscitaNonSostituisceLeAltre",
     .argomenti = {"--conteggi", "$F/conteggi-due-fasi.csv", "--salva-rete", "$T/s.qrv",
                   "--relazione", "$T/r.pdf", "--dettaglio", "$T/d.txt", "--analisi", "$T/a.csv",
                   "--risultati", "/dev/full", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Cannot create file \"/dev/full\". No space left on device\n",
     .file = {{"s.qrv", "vecchia"}, {"r.pdf", "vecchia"}, {"d.txt", "vecchio"},
              {"a.csv", "vecchia"}}},
    {.nome = "UnaCartellaAlPostoDeiRisultatiNonLasciaScrivereNulla",
     .argomenti = {"--disegno", "$T/d.png", "--relazione", "$T/r.pdf", "--risultati",
                   "$T/cartella", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Cannot create file \"$T/cartella\". Is a directory\n",
     .file = {{"cartella", "/"}},
     .disegni = "Esempio due fasi 720x157 $T/d.png\n"},
    {.nome = "StandardOutputPienoNonLasciaScrivereNulla",
     .argomenti = {"--dettaglio", "$T/d.txt", "--analisi", "$T/a.csv", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere sullo standard output: No space left on device\n",
     .file = {{"d.txt", "vecchio"}},
     .outRotto = true},
    {.nome = "RisultatiNomeVuoto",
     .argomenti = {"--risultati", "", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("nome di file vuoto per --risultati")},
    {.nome = "DisegnoNomeVuoto",
     .argomenti = {"--disegno", "$T/a.png", "--disegno", "", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("nome di file vuoto per --disegno")},
    {.nome = "RisultatiSuUnaCartella",
     .argomenti = {"--risultati", "$T/cartella", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Cannot create file \"$T/cartella\". Is a directory\n",
     .file = {{"cartella", "/"}}},
    {.nome = "ReteCheEUnaPipe",
     .argomenti = {"$T/rete.qrv"},
     .stato = 1,
     .err = "Impossibile aprire \"$T/rete.qrv\": non è un file normale (una pipe, un dispositivo "
            "o un socket)\n",
     .file = {{"rete.qrv", "|"}}},
    {.nome = "StandardOutputPieno",
     .argomenti = {"$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere sullo standard output: No space left on device\n",
     .outRotto = true},
    {.nome = "CellaConSequenzaDiEscape",
     .argomenti = {"$T/rete.qrv"},
     .stato = 1,
     .err = "'\\x1b]0;titolo\\x07\\x1b[2J' is not a valid floating point value\n",
     .file = {{"rete.qrv", DueFasiConFlusso("\"\x1b]0;titolo\x07\x1b[2J\"")}}},
    {.nome = "CellaConNul",
     .argomenti = {"$T/rete.qrv"},
     .stato = 1,
     .err = "'7\\x0060' is not a valid floating point value\n",
     .file = {{"rete.qrv", DueFasiConFlusso(std::string("7\0" "60", 4))}}},
    {.nome = "CellaLunghissimaAccorciata",
     .argomenti = {"$T/rete.qrv"},
     .stato = 1,
     .err = "'x" + std::string(199, '7') + "…' is not a valid floating point value\n",
     .file = {{"rete.qrv", DueFasiConFlusso("x" + std::string(100'000, '7'))}}},

    // The PDF report: the writer stands in with "PDF" and the network's name.
    {.nome = "Relazione",
     .argomenti = {"--relazione", "$T/relazione.pdf", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .scritti = {{"relazione.pdf", "PDF Esempio due fasi completa\n"}}},
    {.nome = "RelazioneConProgettoEAutoreSenzaDettaglio",
     .argomenti = {"--relazione", "$T/r.pdf", "--progetto", "Piazza Nord", "--autore", "Ing. Rossi",
                   "--senza", "dettaglio,metodo", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .scritti = {{"r.pdf", "PDF Esempio due fasi completa progetto=Piazza Nord autore=Ing. Rossi "
                           "senza metodo senza dettaglio\n"}}},
    {.nome = "RelazioneSenzaSezioneSconosciuta",
     .argomenti = {"--relazione", "$T/r.pdf", "--senza", "dettaglio,figure", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("sezione non valida: figure (metodo, controllo o dettaglio)")},
    {.nome = "RelazioneERisultati",
     .argomenti = {"--risultati", "$T/r.txt", "--relazione", "$T/r.pdf", "$F/satura.qrv"},
     .err = "@fixtures/satura.err",
     .scritti = {{"r.txt", "@fixtures/satura.txt"}, {"r.pdf", "PDF Incrocio saturo completa\n"}}},
    {.nome = "RelazioneDiUnaReteCheNonConverte",
     .argomenti = {"--relazione", "$T/r.pdf", "$F/virgola.qrv"},
     .stato = 1,
     .err = "'3,5' is not a valid floating point value\n"},
    {.nome = "RelazioneNonRiuscitaNonScriveIRisultati",
     .argomenti = {"--risultati", "$T/r.txt", "--relazione", "$T/r.pdf", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "relazione rotta\n",
     .relazioneRotta = true},
    {.nome = "RelazioneSopraLaRete",
     .argomenti = {"--relazione", "$T/due-fasi.qrv", "$T/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/due-fasi.qrv\": è uno dei file in ingresso\n",
     .copie = {"due-fasi.qrv"}},
    {.nome = "RelazioneSulFileDeiRisultati",
     .argomenti = {"--risultati", "$T/r.txt", "--relazione", "$T/r.txt", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/r.txt\": è anche il file dei risultati di "
            "\"$F/due-fasi.qrv\"\n"},
    {.nome = "VersioneCheNonScriveRelazioni",
     .argomenti = {"--relazione", "$T/r.pdf", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("questa versione non sa scrivere la relazione PDF"),
     .senzaRelazione = true},
    {.nome = "RelazioneConPiuReti",
     .argomenti = {"--relazione", "$T/r.pdf", "$F/due-fasi.qrv", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--relazione vale per una sola rete (per piu' reti: --relazioni)")},
    {.nome = "RelazioniConUnaRete",
     .argomenti = {"--relazioni", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--relazioni vale con piu' reti o una cartella (per una rete: --relazione)")},
    {.nome = "MancaIlValoreDellaRelazione",
     .argomenti = {"$F/due-fasi.qrv", "--relazione"},
     .stato = 2,
     .err = Uso("manca il valore di --relazione")},
    {.nome = "NomeVuotoDellaRelazione",
     .argomenti = {"--relazione", "", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("nome di file vuoto per --relazione")},

    // The Excel workbook: the writer stands in with "XLSX", the network's
    // name and method, and the existing plan's greens it was given.
    {.nome = "Excel",
     .argomenti = {"--excel", "$T/cartella.xlsx", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .scritti = {{"cartella.xlsx", "XLSX Esempio due fasi strevola\n"}}},
    {.nome = "ExcelConPianoEsistente",
     .argomenti = {"--excel", "$T/c.xlsx", "--piano-esistente", "30,10", "$F/due-fasi.qrv"},
     .out = "@cli/due-fasi-piano-esistente.txt",
     .scritti = {{"c.xlsx", "XLSX Esempio due fasi strevola verdi 30 10\n"}}},
    {.nome = "ExcelConPianoEsistenteSbagliato",
     .argomenti = {"--excel", "$T/c.xlsx", "--piano-esistente", "30,10,5", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Verdi del piano esistente: 3; fasi della rete: 2\n"},
    {.nome = "ExcelNonScrittoSeLaReteSiFerma",
     .argomenti = {"--excel", "$T/c.xlsx", "$F/virgola.qrv"},
     .stato = 1,
     .err = "'3,5' is not a valid floating point value\n"},
    {.nome = "ExcelNonRiuscitoNonScriveIRisultati",
     .argomenti = {"--risultati", "$T/r.txt", "--excel", "$T/c.xlsx", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "cartella rotta\n",
     .excelRotta = true},
    {.nome = "ExcelNonSostituitoSeUnAltraUscitaFallisce",
     .argomenti = {"--excel", "$T/c.xlsx", "--relazione", "$T/r.pdf", "--risultati", "/dev/full",
                   "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Cannot create file \"/dev/full\". No space left on device\n",
     .file = {{"c.xlsx", "vecchia"}, {"r.pdf", "vecchia"}}},
    {.nome = "ExcelNonSostituitoSeLoStandardOutputEPieno",
     .argomenti = {"--excel", "$T/c.xlsx", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere sullo standard output: No space left on device\n",
     .file = {{"c.xlsx", "vecchia"}},
     .outRotto = true},
    {.nome = "ExcelSopraLaRete",
     .argomenti = {"--excel", "$T/due-fasi.qrv", "$T/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/due-fasi.qrv\": è uno dei file in ingresso\n",
     .copie = {"due-fasi.qrv"}},
    {.nome = "ExcelSulFileDeiRisultati",
     .argomenti = {"--risultati", "$T/r.txt", "--excel", "$T/r.txt", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/r.txt\": è anche il file dei risultati di "
            "\"$F/due-fasi.qrv\"\n"},
    {.nome = "ExcelConPiuReti",
     .argomenti = {"--excel", "$T/c.xlsx", "$F/due-fasi.qrv", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--excel vale per una sola rete")},
    {.nome = "ExcelConIlFormato",
     .argomenti = {"--formato", "csv", "--excel", "$T/c.xlsx", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--excel vale per una sola rete")},
    {.nome = "ExcelConControllo",
     .argomenti = {"--controllo", "--excel", "$T/c.xlsx", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--excel non si usa con --controllo")},
    {.nome = "ExcelConSimulazione",
     .argomenti = {"--simulazione", "$T/sumo", "--excel", "$T/c.xlsx", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--simulazione non si usa con le altre opzioni")},
    {.nome = "VersioneCheNonScriveExcel",
     .argomenti = {"--excel", "$T/c.xlsx", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("questa versione non sa scrivere la cartella Excel"),
     .senzaExcel = true},
    {.nome = "NomeVuotoDellExcel",
     .argomenti = {"--excel", "", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("nome di file vuoto per --excel")},
    {.nome = "MancaIlValoreDellExcel",
     .argomenti = {"$F/due-fasi.qrv", "--excel"},
     .stato = 2,
     .err = Uso("manca il valore di --excel")},

    // The calculation worksheet beside the results, and the data check alone.
    {.nome = "DettaglioAccantoAiRisultati",
     .argomenti = {"--dettaglio", "$T/dettaglio.txt", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .scritti = {{"dettaglio.txt", "@fixtures/due-fasi.dettaglio"}}},
    {.nome = "DettaglioNonScrittoSeLaReteSiFerma",
     .argomenti = {"--dettaglio", "$T/dettaglio.txt", "$F/virgola.qrv"},
     .stato = 1,
     .err = "'3,5' is not a valid floating point value\n"},
    {.nome = "DettaglioInUnaCartellaCheNonCE",
     .argomenti = {"--dettaglio", "$T/manca/dettaglio.txt", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Cannot create file \"$T/manca/dettaglio.txt\". No such file or directory\n"},
    // The queues: as the other outputs, never over an input, one network only.
    {.nome = "CodeNonScritteSeLaReteSiFerma",
     .argomenti = {"--code", "$T/code.csv", "$F/virgola.qrv"},
     .stato = 1,
     .err = "'3,5' is not a valid floating point value\n"},
    {.nome = "CodeSopraLaRete",
     .argomenti = {"--code", "$T/due-fasi.qrv", "$T/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/due-fasi.qrv\": è uno dei file in ingresso\n",
     .copie = {"due-fasi.qrv"}},
    {.nome = "CodeConPiuReti",
     .argomenti = {"--code", "$T/c.csv", "$F/due-fasi.qrv", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--code vale per una sola rete")},
    {.nome = "CodeConControllo",
     .argomenti = {"--code", "$T/c.csv", "--controllo", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--code non si usa con --controllo")},
    {.nome = "NomeVuotoDelleCode",
     .argomenti = {"--code", "", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("nome di file vuoto per --code")},
    {.nome = "ControlloSenzaRilievi", .argomenti = {"--controllo", "$F/due-fasi.qrv"}},
    // Findings have a status of their own, apart from a usage error's 2.
    {.nome = "ControlloConRilievi",
     .argomenti = {"$F/satura.qrv", "--controllo"},
     .stato = 3,
     .out = "@fixtures/satura.controllo"},
    {.nome = "ControlloSuStandardOutputPieno",
     .argomenti = {"--controllo", "$F/satura.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere sullo standard output: No space left on device\n",
     .outRotto = true},
    {.nome = "ControlloConIlFormato",
     .argomenti = {"--controllo", "--formato", "jsonl", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--controllo e --dettaglio valgono per una sola rete")},
    // An option the mode would ignore is refused, never dropped in silence.
    {.nome = "ControlloConAnalisiEPianoEsistente",
     .argomenti = {"--controllo", "--analisi", "$T/a.csv", "--piano-esistente", "1,2",
                   "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--controllo non si usa con --analisi, --piano-esistente o --dimensioni")},
    {.nome = "ControlloConLeDimensioni",
     .argomenti = {"--controllo", "--dimensioni", "100x100", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--controllo non si usa con --analisi, --piano-esistente o --dimensioni")},
    {.nome = "DimensioniConUnaCartella",
     .argomenti = {"--dimensioni", "100x100", "$T"},
     .stato = 2,
     .err = Uso("--dimensioni vale per una sola rete")},
    {.nome = "DettaglioNomeVuoto",
     .argomenti = {"--dettaglio", "", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("nome di file vuoto per --dettaglio")},
    {.nome = "AnalisiNomeVuoto",
     .argomenti = {"--analisi", "", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("nome di file vuoto per --analisi")},
    {.nome = "ControlloDopoUnErroreDiConversione",
     .argomenti = {"--controllo", "$F/virgola-con-rilievi.qrv"},
     .stato = 1,
     .out = "C04 gruppo 1,2,3: Il gruppo condiviso ha N corsie = 2 (manovra 1): il metodo non "
            "moltiplica il flusso di saturazione per il numero di corsie e Fu = S / (N × M) "
            "diminuisce al crescere di N, quindi più corsie danno meno capacità; per una corsia "
            "condivisa mettere N corsie = 1, più corsie condivise questo metodo non le "
            "rappresenta.\n"
            "C13 gruppo 1,2,3: Il gruppo ha N corsie = 2 (manovra 1), ma nel metodo strevola il "
            "flusso di saturazione è quello di una corsia: la capacità confronta il flusso di tutte "
            "le corsie con quella di una sola, quindi x, ritardi e ciclo risultano circa 2 volte "
            "troppo alti; per un gruppo di più corsie scegliere il metodo hcm2000, che moltiplica "
            "FS per N.\n",
     .err = "'3,5' is not a valid floating point value\n"},
    // The data check in the method --metodo names: in hcm2000 a shared group
    // of two lanes is what it says, so neither C04 nor C13.
    {.nome = "ControlloNelMetodoImposto",
     .argomenti = {"--controllo", "--metodo", "hcm2000", "$F/virgola-con-rilievi.qrv"},
     .stato = 1,
     .err = "'3,5' is not a valid floating point value\n"},
    {.nome = "ControlloDiUnFileCheNonCE",
     .argomenti = {"--controllo", "$T/manca.qrv"},
     .stato = 1,
     .err = "Cannot open file \"$T/manca.qrv\". No such file or directory\n"},
    {.nome = "ControlloConIRisultati",
     .argomenti = {"--controllo", "--risultati", "$T/r.txt", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--controllo non si usa con --risultati, --disegno o --dettaglio")},
    {.nome = "ControlloConLaRelazione",
     .argomenti = {"--controllo", "--relazione", "$T/r.pdf", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--controllo non si usa con --relazione o --relazioni")},
    {.nome = "ControlloSuPiuReti",
     .argomenti = {"--controllo", "$F/due-fasi.qrv", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--controllo e --dettaglio valgono per una sola rete")},
    {.nome = "DettaglioSuUnaCartella",
     .argomenti = {"--dettaglio", "$T/d.txt", "$T"},
     .stato = 2,
     .err = Uso("--controllo e --dettaglio valgono per una sola rete")},
    {.nome = "DettaglioSenzaValore",
     .argomenti = {"$F/due-fasi.qrv", "--dettaglio"},
     .stato = 2,
     .err = Uso("manca il valore di --dettaglio")},

    // The analysis beside the run: the sweeps as CSV, the existing plan as a
    // section after the results.
    {.nome = "AnalisiEPianoEsistente",
     .argomenti = {"--analisi", "$T/a.csv", "--piano-esistente", "30,10", "$F/due-fasi.qrv"},
     .out = "@cli/due-fasi-piano-esistente.txt",
     .scritti = {{"a.csv", "@cli/due-fasi-analisi-piano.csv"}}},
    {.nome = "PianoEsistenteNeiRisultatiInUnFile",
     .argomenti = {"--piano-esistente", "30,10", "--risultati", "$T/r.txt", "$F/due-fasi.qrv"},
     .scritti = {{"r.txt", "@cli/due-fasi-piano-esistente.txt"}}},
    {.nome = "AnalisiScrittaAncheSeLaReteNonSiCalcola",
     .argomenti = {"--analisi", "$T/a.csv", "--piano-esistente", "30", "$F/virgola.qrv"},
     .stato = 1,
     .err = "'3,5' is not a valid floating point value\n",
     .scritti = {{"a.csv", "@cli/virgola-analisi.csv"}}},
    {.nome = "PianoEsistenteConUnVerdeDiTroppo",
     .argomenti = {"--piano-esistente", "30,10,5", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Verdi del piano esistente: 3; fasi della rete: 2\n"},
    // due-fasi-piano.qrv saves the greens 30,10: the window's plan, which
    // changes no result; the command line's greens are those evaluated.
    {.nome = "PianoEsistenteSalvatoNonCambiaIRisultati",
     .argomenti = {"--risultati", "$T/r.txt", "$F/due-fasi-piano.qrv"},
     .scritti = {{"r.txt", kDueFasiTxt}}},
    {.nome = "PianoEsistenteDellOpzioneSulSalvato",
     .argomenti = {"--piano-esistente", "25,12,5", "$F/due-fasi-piano.qrv"},
     .stato = 1,
     .err = "Verdi del piano esistente: 3; fasi della rete: 2\n"},
    // --csv-excel: ";" between fields and decimal commas, for an Italian spreadsheet.
    {.nome = "AnalisiPerExcel",
     .argomenti = {"--analisi", "$T/a.csv", "--csv-excel", "--piano-esistente", "30,10",
                   "$F/due-fasi.qrv"},
     .out = "@cli/due-fasi-piano-esistente.txt",
     .scritti = {{"a.csv", "@cli/due-fasi-analisi-piano-excel.csv"}}},
    {.nome = "AnalisiNonScrivibileNonScriveIRisultati",
     .argomenti = {"--analisi", "$T/manca/a.csv", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Cannot create file \"$T/manca/a.csv\". No such file or directory\n"},
    // Flows from a count file before the run.
    {.nome = "ConteggiESalvaRete",
     .argomenti = {"--conteggi", "$F/conteggi-due-fasi.csv", "--salva-rete", "$T/piena.qrv",
                   "$F/due-fasi.qrv"},
     .out = kDueFasiConteggiTxt,
     .scritti = {{"piena.qrv", "@fixtures/due-fasi-conteggi.qrv"}}},
    {.nome = "ConteggiSenzaSalvare",
     .argomenti = {"$F/due-fasi.qrv", "--conteggi", "$F/conteggi-due-fasi.csv"},
     .out = kDueFasiConteggiTxt},
    {.nome = "ConteggiConRisultatiInUnFile",
     .argomenti = {"--conteggi", "$F/conteggi-due-fasi.csv", "--risultati", "$T/r.txt",
                   "$F/due-fasi.qrv"},
     .scritti = {{"r.txt", kDueFasiConteggiTxt}}},
    // The network is saved as filled even when the run then stops.
    {.nome = "ReteSalvataAncheSeIlCalcoloSiFerma",
     .argomenti = {"--salva-rete", "$T/piena.qrv", "--conteggi", "$F/conteggi-due-fasi.csv",
                   "$F/virgola.qrv"},
     .stato = 1,
     .err = "'3,5' is not a valid floating point value\n",
     .scritti = {{"piena.qrv", "@fixtures/virgola-conteggi.qrv"}}},
    {.nome = "ConteggiSbagliatiNonScrivonoNulla",
     .argomenti = {"--conteggi", "$F/conteggi-sbagliati.csv", "--salva-rete", "$T/piena.qrv",
                   "--risultati", "$T/r.txt", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "$F/conteggi-sbagliati.csv: Riga 4 (07:30): il conteggio della manovra 2 non è un "
            "numero: \"2OO\".\n"},
    // Counts are whole numbers: "1.234" is refused with its likely reading,
    // a fraction is used with a warning. Here the fractions of manoeuvres 7
    // and 9 add up, hour and interval alike, to the fixture's counts.
    {.nome = "ConteggiConIlPuntoDelleMigliaia",
     .argomenti = {"--conteggi", "$T/m.csv", "--salva-rete", "$T/piena.qrv", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "$T/m.csv: Riga 3 (07:15), colonna 3: il conteggio della manovra 2 \"1.234\" ha il "
            "punto delle migliaia: probabilmente vale 1234. I conteggi sono numeri interi: "
            "scriverlo senza punto (1234).\n",
     .file = {{"m.csv", kConteggiConMigliaia}}},
    {.nome = "ConteggiFrazionariConUnAvviso",
     .argomenti = {"--conteggi", "$T/f.csv", "$F/due-fasi.qrv"},
     .out = kDueFasiConteggiTxt,
     .err = "$T/f.csv: Riga 5 (07:45), colonna 8: il conteggio della manovra 7 non è un numero "
            "intero (\"4.5\"): è usato così com'è, come altri 3 conteggi non interi del file. I "
            "conteggi sono di solito numeri interi: controllare il file.\n",
     .file = {{"f.csv", kConteggiFrazionari}}},
    {.nome = "ConteggiConLaRigaSepDiExcel",
     .argomenti = {"--conteggi", "$T/s.csv", "$F/due-fasi.qrv"},
     .out = kDueFasiConteggiTxt,
     .err = "$T/s.csv: Riga 6 (07:45), colonna 8: il conteggio della manovra 7 non è un numero "
            "intero (\"4.5\"): è usato così com'è, come altri 3 conteggi non interi del file. I "
            "conteggi sono di solito numeri interi: controllare il file.\n",
     .file = {{"s.csv", "sep=;\r\n" + kConteggiFrazionari}}},
    {.nome = "ConteggiMancanti",
     .argomenti = {"--conteggi", "$T/manca.csv", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Cannot open file \"$T/manca.csv\". No such file or directory\n"},
    {.nome = "SalvaReteSenzaConteggi",
     .argomenti = {"--salva-rete", "$T/piena.qrv", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--salva-rete vale solo con --conteggi")},
    {.nome = "ConteggiConPiuReti",
     .argomenti = {"--conteggi", "$F/conteggi-due-fasi.csv", "$F/due-fasi.qrv", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--conteggi e --salva-rete valgono per una sola rete")},
    {.nome = "SalvaReteSopraLaRete",
     .argomenti = {"--conteggi", "$F/conteggi-due-fasi.csv", "--salva-rete", "$T/./due-fasi.qrv",
                   "$T/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/./due-fasi.qrv\": è uno dei file in ingresso\n",
     .copie = {"due-fasi.qrv"}},
    {.nome = "SalvaReteSopraIConteggi",
     .argomenti = {"--conteggi", "$T/conteggi-due-fasi.csv", "--salva-rete",
                   "$T/conteggi-due-fasi.csv", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/conteggi-due-fasi.csv\": è uno dei file in ingresso\n",
     .copie = {"conteggi-due-fasi.csv"}},
    {.nome = "SalvaReteComeIRisultati",
     .argomenti = {"--conteggi", "$F/conteggi-due-fasi.csv", "--risultati", "$T/x.qrv",
                   "--salva-rete", "$T/x.qrv", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/x.qrv\": è anche il file dei risultati di "
            "\"$F/due-fasi.qrv\"\n"},
    // A cell the file cannot carry back: no network saved, no run.
    {.nome = "SalvaReteConUnaCellaNonRileggibile",
     .argomenti = {"--conteggi", "$F/conteggi-due-fasi.csv", "--salva-rete", "$T/piena.qrv",
                   "--risultati", "$T/r.txt", "$T/rete.qrv"},
     .stato = 1,
     .err = "Impossibile scrivere \"$T/piena.qrv\": queste celle non si potranno rileggere dal "
            "file così come sono: Tabella dati: manovra 1, colonna \"Tipo Area\"\n",
     .file = {{"rete.qrv",
               [] {
                 std::string rete = Leggi(kFixture / "due-fasi.qrv");
                 return rete.replace(rete.find("altrove"), 7, "\"al trove\"");
               }()}}},
    {.nome = "ConteggiSenzaNome",
     .argomenti = {"--conteggi", "", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("nome di file vuoto per --conteggi")},
    {.nome = "MancaIlValoreDeiConteggi",
     .argomenti = {"$F/due-fasi.qrv", "--conteggi"},
     .stato = 2,
     .err = Uso("manca il valore di --conteggi")},
    {.nome = "ControlloConIConteggi",
     .argomenti = {"--controllo", "--conteggi", "$F/conteggi-due-fasi.csv", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--controllo non si usa con --conteggi")},
    {.nome = "SimulazioneConPiuReti",
     .argomenti = {"--simulazione", "$T/sumo", "$F/due-fasi.qrv", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--simulazione vale per una sola rete")},
    {.nome = "SimulazioneConIRisultati",
     .argomenti = {"--simulazione", "$T/sumo", "--risultati", "$T/r.txt", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--simulazione non si usa con le altre opzioni")},
    {.nome = "SemiSenzaSimulazione",
     .argomenti = {"--semi", "3", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--semi vale solo con --simulazione")},
    {.nome = "SemiNonValidi",
     .argomenti = {"--simulazione", "$T/sumo", "--semi", "0", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("semi non validi: 0 (da 1 a 64)")},
    {.nome = "SimulazioneSenzaSimulatore",
     .argomenti = {"--simulazione", "$T/sumo", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "questa versione non sa simulare con SUMO\n"},

    // Help and usage errors: the first fault in the line is reported.
    {.nome = "Aiuto", .argomenti = {"--help"}, .out = kAiutoAtteso},
    {.nome = "AiutoBreve", .argomenti = {"-h", "$F/due-fasi.qrv"}, .out = kAiutoAtteso},
    {.nome = "AiutoPrimaDiUnErrore", .argomenti = {"--help", "--boh"}, .out = kAiutoAtteso},
    {.nome = "AiutoPrimaDiUnValoreMancante",
     .argomenti = {"--help", "--risultati"},
     .out = kAiutoAtteso},
    {.nome = "AiutoDopoUnErrore",
     .argomenti = {"--boh", "--help"},
     .stato = 2,
     .err = Uso("opzione sconosciuta: --boh")},
    {.nome = "AiutoDopoDimensioniNonValide",
     .argomenti = {"--dimensioni", "0x5", "--help"},
     .stato = 2,
     .err = Uso("dimensioni non valide: 0x5 (esempio: 720x157)")},
    {.nome = "NessunArgomento", .stato = 2, .err = kAiutoAtteso},
    {.nome = "OpzioneSconosciuta",
     .argomenti = {"--boh", "x.qrv"},
     .stato = 2,
     .err = Uso("opzione sconosciuta: --boh")},
    {.nome = "OpzioneConUguale",
     .argomenti = {"--risultati=$T/r.txt", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("opzione sconosciuta: --risultati=$T/r.txt")},
    {.nome = "OpzioniBreviUnite",
     .argomenti = {"-hh"},
     .stato = 2,
     .err = Uso("opzione sconosciuta: -hh")},
    {.nome = "DoppioTrattino",
     .argomenti = {"--", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("opzione sconosciuta: --")},
    {.nome = "NumeroNegativo",
     .argomenti = {"$F/due-fasi.qrv", "-5"},
     .stato = 2,
     .err = Uso("opzione sconosciuta: -5")},
    {.nome = "TrattinoSoloEUnaRete",
     .argomenti = {"-"},
     .stato = 1,
     .err = "Cannot open file \"-\". No such file or directory\n"},
    {.nome = "MancaIlValoreDeiRisultati",
     .argomenti = {"$F/due-fasi.qrv", "--risultati"},
     .stato = 2,
     .err = Uso("manca il valore di --risultati")},
    {.nome = "MancaIlValoreDelDisegno",
     .argomenti = {"--disegno"},
     .stato = 2,
     .err = Uso("manca il valore di --disegno")},
    {.nome = "MancaIlValoreDelleDimensioni",
     .argomenti = {"x.qrv", "--dimensioni"},
     .stato = 2,
     .err = Uso("manca il valore di --dimensioni")},
    {.nome = "OpzioneSconosciutaPrimaDiUnValoreMancante",
     .argomenti = {"--boh", "--risultati"},
     .stato = 2,
     .err = Uso("opzione sconosciuta: --boh")},
    {.nome = "DimensioniZero",
     .argomenti = {"--dimensioni", "0x5", "x.qrv"},
     .stato = 2,
     .err = Uso("dimensioni non valide: 0x5 (esempio: 720x157)")},
    {.nome = "DimensioniSenzaX",
     .argomenti = {"--dimensioni", "720", "x.qrv"},
     .stato = 2,
     .err = Uso("dimensioni non valide: 720 (esempio: 720x157)")},
    {.nome = "DimensioniTroppoGrandi",
     .argomenti = {"--dimensioni", "20001x157", "x.qrv"},
     .stato = 1,
     .err = "Il disegno può avere al massimo 8192 pixel per lato: 20001x157 è troppo grande\n"},
    {.nome = "DimensioniFuoriDagliInteri",
     .argomenti = {"--dimensioni", "720x99999999999", "x.qrv"},
     .stato = 2,
     .err = Uso("dimensioni non valide: 720x99999999999 (esempio: 720x157)")},
    {.nome = "DimensioniConSpazioFinale",
     .argomenti = {"--dimensioni", "720x157 ", "x.qrv"},
     .stato = 2,
     .err = Uso("dimensioni non valide: 720x157  (esempio: 720x157)")},
    {.nome = "DimensioniNegative",
     .argomenti = {"--dimensioni", "-1x5", "x.qrv"},
     .stato = 2,
     .err = Uso("dimensioni non valide: -1x5 (esempio: 720x157)")},
    {.nome = "DimensioniCheSembranoUnOpzione",
     .argomenti = {"--dimensioni", "--help"},
     .stato = 2,
     .err = Uso("dimensioni non valide: --help (esempio: 720x157)")},
    {.nome = "DimensioniNonValidePrimaDiUnOpzioneSconosciuta",
     .argomenti = {"--dimensioni", "0x5", "--boh"},
     .stato = 2,
     .err = Uso("dimensioni non valide: 0x5 (esempio: 720x157)")},
    {.nome = "OpzioneSconosciutaPrimaDiDimensioniNonValide",
     .argomenti = {"--boh", "--dimensioni", "0x5"},
     .stato = 2,
     .err = Uso("opzione sconosciuta: --boh")},
    {.nome = "VerdiConUnVuoto",
     .argomenti = {"--piano-esistente", "30,,5", "x.qrv"},
     .stato = 2,
     .err = Uso("verdi non validi: 30,,5 (esempio: 30,25,20)")},
    {.nome = "VerdiConDecimali",
     .argomenti = {"--piano-esistente", "30.5", "x.qrv"},
     .stato = 2,
     .err = Uso("verdi non validi: 30.5 (esempio: 30,25,20)")},
    {.nome = "VerdiNegativi",
     .argomenti = {"--piano-esistente", "-5", "x.qrv"},
     .stato = 2,
     .err = Uso("verdi non validi: -5 (esempio: 30,25,20)")},
    {.nome = "VerdiConVirgolaFinale",
     .argomenti = {"--piano-esistente", "30,", "x.qrv"},
     .stato = 2,
     .err = Uso("verdi non validi: 30, (esempio: 30,25,20)")},
    {.nome = "MancaIlValoreDellAnalisi",
     .argomenti = {"$F/due-fasi.qrv", "--analisi"},
     .stato = 2,
     .err = Uso("manca il valore di --analisi")},
    {.nome = "AnalisiConPiuReti",
     .argomenti = {"--analisi", "$T/a.csv", "$F/due-fasi.qrv", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--analisi e --piano-esistente valgono per una sola rete")},
    {.nome = "PianoEsistenteConUnaCartella",
     .argomenti = {"--piano-esistente", "30", "$T"},
     .stato = 2,
     .err = Uso("--analisi e --piano-esistente valgono per una sola rete")},
    {.nome = "RisultatiConPiuReti",
     .argomenti = {"--risultati", "$T/r.txt", "$F/due-fasi.qrv", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--risultati e --disegno valgono per una sola rete")},
    {.nome = "DisegnoConUnaCartella",
     .argomenti = {"--disegno", "$T/fasi.png", "$T"},
     .stato = 2,
     .err = Uso("--risultati e --disegno valgono per una sola rete")},

    // Batches: NAME.txt beside each network, one summary line per network.
    {.nome = "PiuReti",
     .argomenti = {"$T/due-fasi.qrv", "$T/virgola.qrv"},
     .stato = 1,
     .out = "$T/due-fasi.qrv" + kRiepilogoDueFasi +
            "$T/virgola.qrv\tERRORE\t'3,5' is not a valid floating point value\n",
     .err = "2 reti, 1 con errori\n",
     .copie = {"due-fasi.qrv", "virgola.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}}},
    {.nome = "UnaCartella",
     .argomenti = {"$T"},
     .out = "$T/due-fasi.qrv" + kRiepilogoDueFasi +
            "$T/satura.qrv\tCiclo.reale\t56\t[s]\tRitardo.Medio\t771.167\t[s]\tLoS.Medio\tF\n",
     .err = "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "$T/satura.qrv: PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il "
            "valore di Xc (1.300)\n"
            "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "2 reti, 0 con errori\n",
     .copie = {"satura.qrv", "due-fasi.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}, {"satura.txt", "@fixtures/satura.txt"}}},
    {.nome = "CartellaVuota", .argomenti = {"$T"}, .err = "0 reti, 0 con errori\n"},
    {.nome = "RelazioniAccantoAOgniRete",
     .argomenti = {"--relazioni", "$T/due-fasi.qrv", "$T/virgola.qrv"},
     .stato = 1,
     .out = "$T/due-fasi.qrv" + kRiepilogoDueFasi +
            "$T/virgola.qrv\tERRORE\t'3,5' is not a valid floating point value\n",
     .err = "2 reti, 1 con errori\n",
     .copie = {"due-fasi.qrv", "virgola.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt},
                 {"due-fasi.pdf", "PDF Esempio due fasi completa\n"}}},
    {.nome = "RelazioniConUnaReteEIlFormato",
     .argomenti = {"--formato", "testo", "--relazioni", "$T/due-fasi.qrv"},
     .out = "$T/due-fasi.qrv" + kRiepilogoDueFasi,
     .err = "1 reti, 0 con errori\n",
     .copie = {"due-fasi.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt},
                 {"due-fasi.pdf", "PDF Esempio due fasi completa\n"}}},
    {.nome = "RelazioneNonRiuscitaInUnLotto",
     .argomenti = {"--relazioni", "$T"},
     .stato = 1,
     .out = "$T/due-fasi.qrv\tERRORE\trelazione rotta\n",
     .err = "1 reti, 1 con errori\n",
     .copie = {"due-fasi.qrv"},
     .relazioneRotta = true},
    // A network's files are written together or not at all.
    {.nome = "LottoPdfNonScrivibileNonScriveIlTesto",
     .argomenti = {"--relazioni", "$T"},
     .stato = 1,
     .out = "$T/due-fasi.qrv\tERRORE\tCannot create file \"$T/due-fasi.pdf\". Is a directory\n",
     .err = "1 reti, 1 con errori\n",
     .copie = {"due-fasi.qrv"},
     .file = {{"due-fasi.pdf", "/"}}},
    {.nome = "CartellaSuTerminale",
     .argomenti = {"$T"},
     .out = "$T/due-fasi.qrv" + kRiepilogoDueFasi,
     .err = "\r\033[K[1/1] $T/due-fasi.qrv\r\033[K1 reti, 0 con errori\n",
     .copie = {"due-fasi.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}},
     .terminale = true},
    {.nome = "LottoNonScriveSopraUnaRete",
     .argomenti = {"$T/rete.txt", "$T/altra.qrv"},
     .stato = 1,
     .out = "$T/rete.txt\tERRORE\tImpossibile scrivere \"$T/rete.txt\": è uno dei file in "
            "ingresso\n$T/altra.qrv" + kRiepilogoDueFasi,
     .err = "2 reti, 1 con errori\n",
     .copie = {"due-fasi.qrv>rete.txt", "due-fasi.qrv>altra.qrv"},
     .scritti = {{"altra.txt", kDueFasiTxt}}},
    {.nome = "LottoDueRetiUnSoloNomeDeiRisultati",
     .argomenti = {"$T"},
     .stato = 1,
     .out = "$T/x.QRV" + kRiepilogoDueFasi +
            "$T/x.qrv\tERRORE\tImpossibile scrivere \"$T/x.txt\": è anche il file dei risultati "
            "di \"$T/x.QRV\"\n",
     .err = "2 reti, 1 con errori\n",
     .copie = {"due-fasi.qrv>x.qrv", "due-fasi.qrv>x.QRV"},
     .scritti = {{"x.txt", kDueFasiTxt}}},
    {.nome = "LottoLaStessaReteDueVolte",
     .argomenti = {"$T/due-fasi.qrv", "$T/../$TNOME/due-fasi.qrv"},
     .stato = 1,
     .out = "$T/due-fasi.qrv" + kRiepilogoDueFasi +
            "$T/../$TNOME/due-fasi.qrv\tERRORE\t"
            "Impossibile scrivere \"$T/../$TNOME/due-fasi.txt\": "
            "è anche il file dei risultati di \"$T/due-fasi.qrv\"\n",
     .err = "2 reti, 1 con errori\n",
     .copie = {"due-fasi.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}}},
    {.nome = "LottoSostituisceIlCollegamentoNonIlFileFuori",
     .argomenti = {"--formato", "testo", "$T/due-fasi.qrv"},
     .out = "$T/due-fasi.qrv" + kRiepilogoDueFasi,
     .err = "1 reti, 0 con errori\n",
     .copie = {"due-fasi.qrv", "satura.txt>importante.txt"},
     .file = {{"due-fasi.txt", "-> importante.txt"}},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}}},
    {.nome = "LottoRisultatiSuUnaPipe",
     .argomenti = {"$T/due-fasi.qrv", "$T/satura.qrv"},
     .stato = 1,
     .out = "$T/due-fasi.qrv\tERRORE\tImpossibile scrivere \"$T/due-fasi.txt\": esiste e non è "
            "un file normale\n$T/satura.qrv\tCiclo.reale\t56\t[s]\tRitardo.Medio\t771.167\t[s]\t"
            "LoS.Medio\tF\n",
     .err = "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "$T/satura.qrv: PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il "
            "valore di Xc (1.300)\n"
            "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "2 reti, 1 con errori\n",
     .copie = {"due-fasi.qrv", "satura.qrv"},
     .file = {{"due-fasi.txt", "|"}},
     .scritti = {{"satura.txt", "@fixtures/satura.txt"}}},
    {.nome = "CartellaConCollegamentiRotti",
     .argomenti = {"$T"},
     .stato = 1,
     .out = "$T/due-fasi.qrv" + kRiepilogoDueFasi +
            "$T/giro.qrv\tERRORE\tCannot open file \"$T/giro.qrv\". Too many levels of symbolic "
            "links\n"
            "$T/manca.qrv\tERRORE\tCannot open file \"$T/manca.qrv\". No such file or directory\n"
            "$T/pipe.qrv\tERRORE\tImpossibile aprire \"$T/pipe.qrv\": non è un file normale (una "
            "pipe, un dispositivo o un socket)\n",
     .err = "4 reti, 3 con errori\n",
     .copie = {"due-fasi.qrv"},
     .file = {{"giro.qrv", "-> giro.qrv"},
              {"manca.qrv", "-> nessuna.qrv"},
              {"pipe.qrv", "|"},
              {"sotto.qrv", "/"}},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}}},
    {.nome = "LottoConStandardOutputPieno",
     .argomenti = {"$T"},
     .stato = 1,
     .err = "Impossibile scrivere sullo standard output: No space left on device\n"
            "1 reti, 0 con errori\n",
     .copie = {"due-fasi.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}},
     .outRotto = true},
    {.nome = "LottoConCaratteriDiControllo",
     .argomenti = {"$T"},
     .stato = 1,
     .out = "$T/a\\x1b[1mb.qrv\tERRORE\t'\\x1b]0;x\\x07' is not a valid floating point value\n",
     .err = "1 reti, 1 con errori\n",
     .file = {{"a\x1b[1mb.qrv", DueFasiConFlusso("\"\x1b]0;x\x07\"")}}},

    // The summary for scripts.
    {.nome = "FormatoCsv",
     .argomenti = {"--formato", "csv", "$T"},
     .stato = 1,
     .out = "file,ciclo,ritardo_medio,los_medio,x_max,coda95_max_m,rapporto_accumulo_max,problemi,"
            "errore,metodo\n"
            "$T/due-fasi.qrv,40,18.381,B,0.843,132.117,,0,,strevola\n"
            "$T/satura.qrv,56,771.167,F,3.992,1250.108,,3,,strevola\n"
            "\"$T/vir,\"\"gola\"\".qrv\",,,,,,,0,\"'3,5' is not a valid floating point "
            "value\",strevola\n",
     .err = "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "$T/satura.qrv: PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il "
            "valore di Xc (1.300)\n"
            "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "3 reti, 1 con errori\n",
     .copie = {"due-fasi.qrv", "satura.qrv", "virgola.qrv>vir,\"gola\".qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}, {"satura.txt", "@fixtures/satura.txt"}}},
    {.nome = "FormatoJsonl",
     .argomenti = {"$T/satura.qrv", "$T/virgola.qrv", "--formato", "jsonl"},
     .stato = 1,
     .out = "{\"file\":\"$T/satura.qrv\",\"ciclo\":56,\"ritardo_medio\":771.167,"
            "\"los_medio\":\"F\",\"x_max\":3.992,\"coda95_max_m\":1250.108,"
            "\"rapporto_accumulo_max\":null,\"problemi\":3,\"errore\":null,\"messaggi\":["
            "\"PROBLEMA : Calcolo Gamma.critici\",\"PROBLEMA : Xc (0.850) < Somma.GammaCritici "
            "provare ad aumentare il valore di Xc (1.300)\","
            "\"PROBLEMA : Calcolo Gamma.critici\"],\"metodo\":\"strevola\"}\n"
            "{\"file\":\"$T/virgola.qrv\",\"ciclo\":null,\"ritardo_medio\":null,"
            "\"los_medio\":null,\"x_max\":null,\"coda95_max_m\":null,"
            "\"rapporto_accumulo_max\":null,\"problemi\":0,\"errore\":\"'3,5' is not a valid "
            "floating point value\",\"messaggi\":[],\"metodo\":\"strevola\"}\n",
     .err = "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "$T/satura.qrv: PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il "
            "valore di Xc (1.300)\n"
            "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "2 reti, 1 con errori\n",
     .copie = {"satura.qrv", "virgola.qrv"},
     .scritti = {{"satura.txt", "@fixtures/satura.txt"}}},
    {.nome = "FormatoConUnaSolaRete",
     .argomenti = {"--formato", "csv", "$T/due-fasi.qrv"},
     .out = "file,ciclo,ritardo_medio,los_medio,x_max,coda95_max_m,rapporto_accumulo_max,problemi,"
            "errore,metodo\n"
            "$T/due-fasi.qrv,40,18.381,B,0.843,132.117,,0,,strevola\n",
     .err = "1 reti, 0 con errori\n",
     .copie = {"due-fasi.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}}},
    {.nome = "FormatoCsvPerExcel",
     .argomenti = {"--formato", "csv", "--csv-excel", "$T/due-fasi.qrv"},
     .out = "file;ciclo;ritardo_medio;los_medio;x_max;coda95_max_m;rapporto_accumulo_max;problemi;"
            "errore;metodo\n"
            "$T/due-fasi.qrv;40;18,381;B;0,843;132,117;;0;;strevola\n",
     .err = "1 reti, 0 con errori\n",
     .copie = {"due-fasi.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}}},
    // The method column names the method the run used: the file's, or the
    // one --metodo imposes; empty when the file could not be read at all.
    {.nome = "MetodoNelRiepilogo",
     .argomenti = {"--formato", "csv", "--metodo", "hcm2000", "$T/virgola.qrv", "$T/manca.qrv"},
     .stato = 1,
     .out = "file,ciclo,ritardo_medio,los_medio,x_max,coda95_max_m,rapporto_accumulo_max,problemi,"
            "errore,metodo\n"
            "$T/virgola.qrv,,,,,,,0,\"'3,5' is not a valid floating point value\",hcm2000\n"
            "$T/manca.qrv,,,,,,,0,\"Cannot open file \"\"$T/manca.qrv\"\". No such file or "
            "directory\",\n",
     .err = "2 reti, 2 con errori\n",
     .copie = {"virgola.qrv"}},
    {.nome = "MetodoDellaReteNelRiepilogo",
     .argomenti = {"--formato", "csv", "$T/rete.qrv"},
     .stato = 1,
     .out = "file,ciclo,ritardo_medio,los_medio,x_max,coda95_max_m,rapporto_accumulo_max,problemi,"
            "errore,metodo\n"
            "$T/rete.qrv,,,,,,,0,'x' is not a valid floating point value,hcm2000\n",
     .err = "1 reti, 1 con errori\n",
     .file = {{"rete.qrv", DueFasiConFlusso("x") + "Metodo\thcm2000\r\n"}}},
    // --metodo strevola on a network saved in the other method gives the
    // results of today's method, and leaves the file as it was.
    {.nome = "MetodoImpostoSullaRete",
     .argomenti = {"--metodo", "strevola", "$T/rete.qrv"},
     .out = "@fixtures/due-fasi.txt",
     .file = {{"rete.qrv", Leggi(kFixture / "due-fasi.qrv") + "Metodo\thcm2000\r\n"}}},
    {.nome = "MetodoNonValido",
     .argomenti = {"--metodo", "HCM", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("metodo non valido: HCM (strevola o hcm2000)")},
    {.nome = "MetodoSenzaValore",
     .argomenti = {"$F/due-fasi.qrv", "--metodo"},
     .stato = 2,
     .err = Uso("manca il valore di --metodo")},
    {.nome = "FormatoNonValido",
     .argomenti = {"--formato", "xml", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("formato non valido: xml (testo, csv o jsonl)")},
    {.nome = "FormatoConRisultati",
     .argomenti = {"--formato", "csv", "--risultati", "$T/r.txt", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--risultati e --disegno valgono per una sola rete")},
    // Periods of the day: the morning of this network is the two-phase example.
    {.nome = "PeriodoPerNome",
     .argomenti = {"--periodo", "Punta mattina", "--risultati", "$T/r.txt",
                   "$F/periodi/tre-periodi.qrv"},
     .scritti = {{"r.txt", kDueFasiTxt}}},
    {.nome = "PeriodoCheNonCe",
     .argomenti = {"--periodo", "Notte", "$F/periodi/tre-periodi.qrv"},
     .stato = 1,
     .err = "la rete non ha il periodo \"Notte\" (periodi: Punta mattina, Morbida, Punta sera)\n"},
    {.nome = "PeriodoDiUnaReteSenzaPeriodi",
     .argomenti = {"--periodo", "Sera", "$F/due-fasi.qrv"},
     .stato = 1,
     .err = "la rete non ha periodi: --periodo \"Sera\" non si può calcolare\n"},
    {.nome = "ConfrontoSenzaTuttiIPeriodi",
     .argomenti = {"--periodo", "Morbida", "--confronto-periodi", "$T/c.csv",
                   "$F/periodi/tre-periodi.qrv"},
     .stato = 2,
     .err = Uso("--confronto-periodi, --orario e --piano-unico valgono solo con --periodo tutti")},
    {.nome = "PianoUnicoSenzaPeriodo",
     .argomenti = {"--piano-unico", "Morbida", "$F/periodi/tre-periodi.qrv"},
     .stato = 2,
     .err = Uso("--confronto-periodi, --orario e --piano-unico valgono solo con --periodo tutti")},
    {.nome = "PeriodoConUnLotto",
     .argomenti = {"--periodo", "Morbida", "$F/due-fasi.qrv", "$F/satura.qrv"},
     .stato = 2,
     .err = Uso("--periodo vale per una sola rete")},
    {.nome = "TuttiIPeriodiConIRisultati",
     .argomenti = {"--periodo", "tutti", "--risultati", "$T/r.txt", "$F/periodi/tre-periodi.qrv"},
     .stato = 1,
     .err = "con --periodo tutti valgono --confronto-periodi, --orario, --piano-unico, "
            "--piano-esistente, --relazione ed --excel; per le altre uscite: --periodo NOME\n"},
    {.nome = "PianoUnicoDiUnPeriodoCheNonCe",
     .argomenti = {"--periodo", "tutti", "--piano-unico", "Notte", "$F/periodi/tre-periodi.qrv"},
     .stato = 1,
     .err = "la rete non ha il periodo \"Notte\" (periodi: Punta mattina, Morbida, Punta sera)\n"},
};

// Replaces $F, $T and $TNOME (the last part of $T), and reads "@NAME" from
// the tests folder.
std::string Espandi(std::string testo, const fs::path& t) {
  if (testo.starts_with('@')) return Leggi(kFixture.parent_path() / testo.substr(1));
  for (const auto& [segno, valore] : {std::pair{std::string("$TNOME"), t.filename().string()},
                                      {"$F", kFixture.string()},
                                      {"$T", t.string()}})
    for (size_t i = 0; (i = testo.find(segno, i)) != std::string::npos; i += valore.size())
      testo.replace(i, segno.size(), valore);
  return testo;
}

class Riga : public ::testing::TestWithParam<Caso> {};

TEST_P(Riga, StatoUscitaEFile) {
  const Caso& c = GetParam();
  const Cartella t;
  const auto espandi = [&t](const std::string& testo) { return Espandi(testo, t.Percorso()); };
  std::map<std::string, std::string> prima;  // what the case put in $T
  for (const std::string& copia : c.copie) {
    const size_t freccia = copia.find('>');
    const std::string nome = freccia == std::string::npos ? copia : copia.substr(freccia + 1);
    fs::copy_file(kFixture / copia.substr(0, freccia), t.Percorso() / nome);
    prima[nome] = Leggi(t.Percorso() / nome);
  }
  for (const auto& [nome, contenuto] : c.file) {
    Crea(t.Percorso() / nome, espandi(contenuto));
    prima[nome] = Voce(t.Percorso() / nome);
  }
  std::vector<std::string> argomenti;
  for (const std::string& a : c.argomenti) argomenti.push_back(espandi(a));

  std::string disegni;
  const auto disegno = [&disegni](const strevola::StatoFasatura&, const std::string& nome,
                                  int larghezza, int altezza, const std::string& percorso) {
    const std::string dimensioni = std::to_string(larghezza) + 'x' + std::to_string(altezza);
    disegni += nome + ' ' + dimensioni + ' ' + percorso + '\n';
    if (percorso.ends_with("rotto.png")) throw std::runtime_error("disegno rotto");
    return "PNG " + dimensioni + '\n';
  };
  const auto relazione = [&c](const strevola::DatiRete& rete, const strevola::EsitoComando& esito,
                              const strevola::cli::OpzioniRelazione& scelta) -> std::string {
    if (c.relazioneRotta) throw std::runtime_error("relazione rotta");
    // What the report names and leaves out, only where the line chose it.
    std::string scelte;
    const strevola::DatiRelazione& dati = rete.relazione;
    for (const auto& [nome, testo] : {std::pair{" progetto=", &dati.progetto},
                                      {" committente=", &dati.committente},
                                      {" autore=", &dati.autore}})
      if (!testo->empty()) scelte += nome + *testo;
    if (scelta.senzaMetodo) scelte += " senza metodo";
    if (scelta.senzaControllo) scelte += " senza controllo";
    if (scelta.senzaDettaglio) scelte += " senza dettaglio";
    return "PDF " + rete.nomeRete + (esito.Completo() ? " completa" : " fermata") + scelte + "\n";
  };
  const auto cartella = [&c](const strevola::DatiRete& rete, const strevola::EsitoComando&,
                             const std::optional<std::vector<int32_t>>& verdi) -> std::string {
    if (c.excelRotta) throw std::runtime_error("cartella rotta");
    std::string testo = "XLSX " + rete.nomeRete + ' ' + std::string(ParolaMetodo(rete.metodo));
    if (verdi) {
      testo += " verdi";
      for (int32_t v : *verdi) testo += ' ' + std::to_string(v);
    }
    return testo + '\n';
  };
  std::ostringstream out, err;
  UscitaPiena piena;
  std::ostream pieno(&piena);
  // A relative name lands in the case's folder.
  const fs::path qui = fs::current_path();
  fs::current_path(t.Percorso());
  const int stato =
      strevola::cli::Esegui(argomenti, c.outRotto ? pieno : out, err,
                            c.senzaDisegno ? strevola::cli::FaiDisegno{} : disegno, c.terminale,
                            c.senzaRelazione ? strevola::cli::FaiRelazione{} : relazione, {},
                            c.senzaExcel ? strevola::cli::FaiCartella{} : cartella);
  fs::current_path(qui);

  EXPECT_EQ(stato, c.stato);
  EXPECT_EQ(out.str(), espandi(c.out));
  EXPECT_EQ(err.str(), espandi(c.err));
  EXPECT_EQ(disegni, espandi(c.disegni));
  std::map<std::string, std::string> scritti, attesi;
  for (const auto& voce : fs::directory_iterator(t.Percorso())) {
    const std::string nome = voce.path().filename().string();
    const std::string ora = Voce(voce.path());
    if (!prima.contains(nome) || prima[nome] != ora || c.scritti.contains(nome))
      scritti[nome] = ora;
  }
  for (const auto& [nome, testo] : c.scritti) attesi[nome] = espandi(testo);
  EXPECT_EQ(scritti, attesi);
}

INSTANTIATE_TEST_SUITE_P(Cli, Riga, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return info.param.nome; });

// Every NAME.qrv with NAME.txt beside it: the results on standard output, the
// messages as in NAME.err (none if it is missing), exit status 0; and with
// NAME.csv beside it too, the same run with --analisi writes that file.
std::vector<std::string> ReteConRisultati() {
  std::vector<std::string> nomi;
  for (const auto& voce : fs::directory_iterator(kFixture)) {
    const fs::path& p = voce.path();
    if (p.extension() == ".qrv" && fs::exists(fs::path(p).replace_extension(".txt")))
      nomi.push_back(p.stem().string());
  }
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

class Fixture : public ::testing::TestWithParam<std::string> {};

TEST_P(Fixture, RisultatiEMessaggi) {
  const fs::path rete = kFixture / (GetParam() + ".qrv");
  std::ostringstream out, err;
  EXPECT_EQ(strevola::cli::Esegui({rete.string()}, out, err), 0);
  EXPECT_EQ(out.str(), Leggi(fs::path(rete).replace_extension(".txt")));
  EXPECT_EQ(err.str(), Leggi(fs::path(rete).replace_extension(".err")));

  const fs::path csv = fs::path(rete).replace_extension(".csv");
  if (!fs::exists(csv)) return;
  const Cartella t;
  std::ostringstream outAnalisi, errAnalisi;
  const fs::path scritto = t.Percorso() / "analisi.csv";
  EXPECT_EQ(
      strevola::cli::Esegui({"--analisi", scritto.string(), rete.string()}, outAnalisi, errAnalisi),
      0);
  EXPECT_EQ(outAnalisi.str(), out.str());
  EXPECT_EQ(errAnalisi.str(), err.str());
  EXPECT_EQ(Leggi(scritto), Leggi(csv));
}

INSTANTIATE_TEST_SUITE_P(Cli, Fixture, ::testing::ValuesIn(ReteConRisultati()),
                         [](const auto& info) {
                           std::string nome = info.param;
                           for (char& c : nome)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return nome;
                         });

// Every NAME.qrv with NAME.controllo beside it: --controllo prints exactly
// that, with status 2 when it holds findings and 0 when it is empty.
std::vector<std::string> ReteConFile(const std::string& estensione) {
  std::vector<std::string> nomi;
  for (const auto& voce : fs::directory_iterator(kFixture)) {
    const fs::path& p = voce.path();
    if (p.extension() == ".qrv" && fs::exists(fs::path(p).replace_extension(estensione)))
      nomi.push_back(p.stem().string());
  }
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

std::string NomeCaso(const ::testing::TestParamInfo<std::string>& info) {
  std::string nome = info.param;
  for (char& c : nome)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return nome;
}

class Controllo : public ::testing::TestWithParam<std::string> {};

TEST_P(Controllo, RilieviEStato) {
  const fs::path rete = kFixture / (GetParam() + ".qrv");
  const std::string attesi = Leggi(fs::path(rete).replace_extension(".controllo"));
  std::ostringstream out, err;
  EXPECT_EQ(strevola::cli::Esegui({"--controllo", rete.string()}, out, err),
            attesi.empty() ? 0 : 3);
  EXPECT_EQ(out.str(), attesi);
  EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Cli, Controllo, ::testing::ValuesIn(ReteConFile(".controllo")), NomeCaso);

// Every NAME.qrv with NAME.dettaglio beside it: --dettaglio writes exactly that.
class Dettaglio : public ::testing::TestWithParam<std::string> {};

TEST_P(Dettaglio, FoglioDiCalcolo) {
  const Cartella t;
  const fs::path rete = kFixture / (GetParam() + ".qrv");
  const fs::path scritto = t.Percorso() / "dettaglio.txt";
  std::ostringstream out, err;
  EXPECT_EQ(strevola::cli::Esegui({"--dettaglio", scritto.string(), rete.string()}, out, err), 0);
  EXPECT_EQ(Leggi(scritto), Leggi(fs::path(rete).replace_extension(".dettaglio")));
}

INSTANTIATE_TEST_SUITE_P(Cli, Dettaglio, ::testing::ValuesIn(ReteConFile(".dettaglio")), NomeCaso);

// Every NAME.qrv with NAME.code beside it: --code writes exactly that, and
// the results on standard output stay as they are.
class Code : public ::testing::TestWithParam<std::string> {};

TEST_P(Code, CodeDeiGruppi) {
  const Cartella t;
  const fs::path rete = kFixture / (GetParam() + ".qrv");
  const fs::path scritto = t.Percorso() / "code.csv";
  std::ostringstream out, err, soloOut, soloErr;
  EXPECT_EQ(strevola::cli::Esegui({"--code", scritto.string(), rete.string()}, out, err), 0);
  EXPECT_EQ(Leggi(scritto), Leggi(fs::path(rete).replace_extension(".code")));
  EXPECT_EQ(strevola::cli::Esegui({rete.string()}, soloOut, soloErr), 0);
  EXPECT_EQ(out.str(), soloOut.str());
  EXPECT_EQ(err.str(), soloErr.str());
}

INSTANTIATE_TEST_SUITE_P(Cli, Code, ::testing::ValuesIn(ReteConFile(".code")), NomeCaso);

// The real binary.

struct Uscita {
  int stato = -1;
  std::string out;
  std::string err;
};

// `uscita` redirects standard output ("" to a file read back into `out`);
// `prima` goes before the program, to run it as another user.
Uscita Avvia(const Cartella& t, const std::string& argomenti, const std::string& uscita = "",
             const std::string& prima = "") {
  const fs::path out = t.Percorso() / "stdout", err = t.Percorso() / "stderr";
  const std::string comando = prima + "'" + STREVOLA_CLI + "' " + argomenti + " " +
                              (uscita.empty() ? ">'" + out.string() + "'" : uscita) + " 2>'" +
                              err.string() + "' </dev/null";
  const int s = std::system(comando.c_str());
  return {WIFEXITED(s) ? WEXITSTATUS(s) : -1, uscita.empty() ? Leggi(out) : "", Leggi(err)};
}

std::string Rete(const std::string& nome) { return "'" + (kFixture / nome).string() + "'"; }

TEST(Processo, StatoDiUscita) {
  const Cartella t;
  const Uscita fatto = Avvia(t, Rete("due-fasi.qrv"));
  EXPECT_EQ(fatto.stato, 0);
  EXPECT_EQ(fatto.out, Leggi(kFixture / "due-fasi.txt"));
  EXPECT_EQ(fatto.err, "");
  const Uscita fallito = Avvia(t, Rete("virgola.qrv"));
  EXPECT_EQ(fallito.stato, 1);
  EXPECT_EQ(fallito.out, "");
  EXPECT_EQ(fallito.err, "'3,5' is not a valid floating point value\n");
  const Uscita rilievi = Avvia(t, "--controllo " + Rete("satura.qrv"));
  EXPECT_EQ(rilievi.stato, 3);
  EXPECT_EQ(rilievi.out, Leggi(kFixture / "satura.controllo"));
  const Uscita uso = Avvia(t, "--boh x.qrv");
  EXPECT_EQ(uso.stato, 2);
  EXPECT_EQ(uso.out, "");
  EXPECT_EQ(uso.err, Uso("opzione sconosciuta: --boh"));
}

// Standard error redirected to a file is no terminal: no progress lines.
TEST(Processo, LottoSenzaTerminale) {
  const Cartella t;
  fs::create_directory(t.Percorso() / "reti");
  fs::copy_file(kFixture / "due-fasi.qrv", t.Percorso() / "reti" / "due-fasi.qrv");
  const Uscita u = Avvia(t, "'" + (t.Percorso() / "reti").string() + "'");
  EXPECT_EQ(u.stato, 0);
  EXPECT_EQ(u.out, (t.Percorso() / "reti" / "due-fasi.qrv").string() + kRiepilogoDueFasi);
  EXPECT_EQ(u.err, "1 reti, 0 con errori\n");
  EXPECT_EQ(Leggi(t.Percorso() / "reti" / "due-fasi.txt"), Leggi(kFixture / "due-fasi.txt"));
}

// Width and height from a PNG's header chunk.
std::pair<int, int> DimensioniPng(const std::string& png) {
  auto intero = [&png](size_t i) {
    return (static_cast<unsigned char>(png[i]) << 24) |
           (static_cast<unsigned char>(png[i + 1]) << 16) |
           (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
  };
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {intero(16), intero(20)};
}

TEST(Processo, DisegnoDelleFasiInPng) {
#ifndef STREVOLA_CLI_DISEGNO
  GTEST_SKIP() << "strevola-cli built without Qt draws nothing";
#endif
  const Cartella t;
  const fs::path png = t.Percorso() / "fasi.png", grande = t.Percorso() / "grande.png";
  const std::string rete = Rete("due-fasi.qrv");
  const Uscita u = Avvia(t, "--disegno '" + png.string() + "' " + rete);
  EXPECT_EQ(u.stato, 0);
  EXPECT_EQ(u.err, "");
  EXPECT_EQ(u.out, Leggi(kFixture / "due-fasi.txt"));
  EXPECT_EQ(DimensioniPng(Leggi(png)), std::make_pair(720, 157));
  EXPECT_EQ(Avvia(t, "--disegno '" + grande.string() + "' --dimensioni 1000x300 " + rete).stato, 0);
  EXPECT_EQ(DimensioniPng(Leggi(grande)), std::make_pair(1000, 300));
  EXPECT_EQ(Avvia(t, "--dimensioni 0x5 --disegno x.png " + rete).stato, 2);
}

// A write to standard output that fails is an error, one network or many.
TEST(Processo, StandardOutputCheNonPrendeNulla) {
  const Cartella t;
  fs::create_directory(t.Percorso() / "reti");
  fs::copy_file(kFixture / "due-fasi.qrv", t.Percorso() / "reti" / "due-fasi.qrv");
  const std::string cartella = "'" + (t.Percorso() / "reti").string() + "'";
  struct {
    const char* nome;
    std::string argomenti, uscita, err;
  } const casi[] = {
      {"full", Rete("due-fasi.qrv"), ">/dev/full",
       "Impossibile scrivere sullo standard output: No space left on device\n"},
      {"closed", Rete("due-fasi.qrv"), ">&-",
       "Impossibile scrivere sullo standard output: Bad file descriptor\n"},
      {"batch full", cartella, ">/dev/full",
       "Impossibile scrivere sullo standard output: No space left on device\n1 reti, 0 con "
       "errori\n"},
      {"batch closed", "--formato csv " + cartella, ">&-",
       "Impossibile scrivere sullo standard output: Bad file descriptor\n1 reti, 0 con errori\n"},
      {"check full", "--controllo " + Rete("satura.qrv"), ">/dev/full",
       "Impossibile scrivere sullo standard output: No space left on device\n"},
      {"check closed", "--controllo " + Rete("satura.qrv"), ">&-",
       "Impossibile scrivere sullo standard output: Bad file descriptor\n"},
  };
  for (const auto& c : casi) {
    const Uscita u = Avvia(t, c.argomenti, c.uscita);
    EXPECT_EQ(u.stato, 1) << c.nome;
    EXPECT_EQ(u.err, c.err) << c.nome;
  }
  EXPECT_EQ(Leggi(t.Percorso() / "reti" / "due-fasi.txt"), Leggi(kFixture / "due-fasi.txt"))
      << "the results files are written all the same";
}

// "--risultati /dev/stdout" goes where the shell sent standard output,
// appending after ">>" rather than replacing the file.
TEST(Processo, RisultatiSuDevStdoutAggiunti) {
  const Cartella t;
  const fs::path registro = t.Percorso() / "registro.txt";
  std::ofstream(registro) << "prima\n";
  const Uscita u =
      Avvia(t, "--risultati /dev/stdout " + Rete("due-fasi.qrv"), ">>'" + registro.string() + "'");
  EXPECT_EQ(u.stato, 0);
  EXPECT_EQ(u.err, "");
  EXPECT_EQ(Leggi(registro), "prima\n" + Leggi(kFixture / "due-fasi.txt"));
}

// A folder that cannot be read is an error, not an empty batch. Root reads
// any folder, so it runs the program as "nobody".
TEST(Processo, CartellaIlleggibile) {
  const Cartella t;
  std::string prima;
  if (geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv";
    prima = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    fs::permissions(t.Percorso(), fs::perms::all);
  }
  const fs::path chiusa = t.Percorso() / "chiusa";
  fs::create_directory(chiusa);
  fs::permissions(chiusa, fs::perms::none);
  const fs::path out = t.Percorso() / "out";
  const Uscita u = Avvia(t, "'" + chiusa.string() + "'", ">'" + out.string() + "'", prima);
  fs::permissions(chiusa, fs::perms::owner_all);
  EXPECT_EQ(u.stato, 1);
  const std::string errore =
      "Impossibile leggere la cartella \"" + chiusa.string() + "\". Permission denied";
  EXPECT_EQ(Leggi(out), chiusa.string() + "\tERRORE\t" + errore + "\n");
  EXPECT_EQ(u.err, "1 reti, 1 con errori\n");
}

// The picture on a device that takes nothing: the cause is named, and the
// device stays a device (a node of the test's own, never /dev/full).
TEST(Processo, DisegnoSuUnDispositivoPieno) {
#ifndef STREVOLA_CLI_DISEGNO
  GTEST_SKIP() << "strevola-cli built without Qt draws nothing";
#endif
  if (geteuid() != 0) GTEST_SKIP() << "device nodes need root";
  const Cartella t;
  const fs::path pieno = t.Percorso() / "pieno.png";
  ASSERT_EQ(mknod(pieno.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  const Uscita u = Avvia(t, "--disegno '" + pieno.string() + "' " + Rete("due-fasi.qrv"));
  EXPECT_EQ(u.stato, 1);
  EXPECT_EQ(u.err,
            "Impossibile salvare il disegno \"" + pieno.string() + "\". No space left on device\n");
  struct stat s;
  ASSERT_EQ(lstat(pieno.c_str(), &s), 0);
  EXPECT_TRUE(S_ISCHR(s.st_mode));
}

// A network file past 16 MiB is refused before it is read (a sparse file
// here, so the test itself stays small).
TEST(Limiti, ReteOltre16MiB) {
  const Cartella t;
  const fs::path rete = t.Percorso() / "enorme.qrv";
  fs::copy_file(kFixture / "due-fasi.qrv", rete);
  fs::resize_file(rete, 16 * 1024 * 1024 + 1);
  std::ostringstream out, err;
  EXPECT_EQ(strevola::cli::Esegui({rete.string()}, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "Impossibile aprire \"" + rete.string() + "\": supera 16 MiB, troppo per una rete\n");
}

// A count file past 16 MiB is named as what it should have been.
TEST(Limiti, ConteggiOltre16MiB) {
  const Cartella t;
  const fs::path conteggi = t.Percorso() / "enorme.csv";
  fs::copy_file(kFixture / "conteggi-due-fasi.csv", conteggi);
  fs::resize_file(conteggi, 16 * 1024 * 1024 + 1);
  std::ostringstream out, err;
  EXPECT_EQ(strevola::cli::Esegui(
                {"--conteggi", conteggi.string(), (kFixture / "due-fasi.qrv").string()}, out, err),
            1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "Impossibile aprire \"" + conteggi.string() +
                "\": supera 16 MiB, troppo per un file di conteggi (di solito pochi KB)\n");
}

// Figures that are not finite have no JSON number: null, where CSV keeps
// the report's text.
TEST(Riepilogo, ValoriNonFiniti) {
  strevola::EsitoComando e;
  e.tappa = strevola::Tappa::Completa;
  e.stato.cicloReale = 90;
  e.verifica.ritardoMedio = std::nan("");
  e.verifica.LoSMedio = "F";
  e.verifica.righe.push_back({.x = INFINITY});
  using strevola::cli::Formato;
  EXPECT_EQ(strevola::cli::RigaRiepilogo(Formato::Csv, "r.qrv", e, "", "strevola"),
            "r.qrv,90,NAN,F,INF,,,0,,strevola\n");
  EXPECT_EQ(strevola::cli::RigaRiepilogo(Formato::Jsonl, "r.qrv", e, "", "hcm2000"),
            "{\"file\":\"r.qrv\",\"ciclo\":90,\"ritardo_medio\":null,\"los_medio\":\"F\","
            "\"x_max\":null,\"coda95_max_m\":null,\"rapporto_accumulo_max\":null,\"problemi\":0,"
            "\"errore\":null,\"messaggi\":[],\"metodo\":\"hcm2000\"}\n");
  e.verifica.righe.clear();
  EXPECT_EQ(strevola::cli::RigaRiepilogo(Formato::Csv, "r.qrv", e, "", "strevola"),
            "r.qrv,90,NAN,F,,,,0,,strevola\n")
      << "no lane group, no x_max";
}

// The largest queue and storage ratio pass over values that do not exist (a
// lane group without a queue, one without a storage).
TEST(Riepilogo, CodaEAccumuloMassimi) {
  strevola::EsitoComando e;
  e.tappa = strevola::Tappa::Completa;
  e.stato.cicloReale = 60;
  e.verifica.LoSMedio = "-";
  strevola::CodaGruppo senzaCoda, lunga, conAccumulo;
  lunga.coda95m = 81.25;
  conAccumulo.coda95m = 40.5;
  conAccumulo.accumulo = 30;
  conAccumulo.manovraAccumulo = 1;
  conAccumulo.rapporto = 1.35;
  e.code.gruppi = {senzaCoda, lunga, conAccumulo};
  using strevola::cli::Formato;
  EXPECT_EQ(strevola::cli::RigaRiepilogo(Formato::Csv, "r.qrv", e, "", "strevola"),
            "r.qrv,60,0.000,-,,81.250,1.350,0,,strevola\n");
}

// The PDF report of the real binary, read back with poppler's tools: the
// network's name, the cycle and every lane group's verification row as the
// engine computes them, with the diagram drawn as vectors (no image at all).

// Standard output of a shell command; the exit status in `stato`.
std::string Comando(const std::string& comando, int& stato) {
  std::string uscita;
  FILE* tubo = popen(comando.c_str(), "r");
  if (tubo == nullptr) {
    stato = -1;
    return uscita;
  }
  char blocco[4096];
  for (size_t n; (n = fread(blocco, 1, sizeof blocco, tubo)) > 0;) uscita.append(blocco, n);
  const int s = pclose(tubo);
  stato = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return uscita;
}

bool HaPoppler() {
  int stato = 0;
  Comando("pdftotext -v 2>&1 && pdfimages -v 2>&1", stato);
  return stato == 0;
}

// Runs of blanks become one, so that a table row reads as its cells in order.
std::string Compatta(const std::string& testo) {
  std::string compatto;
  for (char c : testo) {
    const bool spazio = c == ' ' || c == '\t';
    if (spazio && (compatto.empty() || compatto.back() == ' ' || compatto.back() == '\n')) continue;
    if (c == '\n' && !compatto.empty() && compatto.back() == ' ') compatto.pop_back();
    compatto += spazio ? ' ' : c;
  }
  return compatto;
}

class RelazionePdf : public ::testing::TestWithParam<std::string> {};

TEST_P(RelazionePdf, TestoEDisegnoVettoriale) {
#ifndef STREVOLA_CLI_DISEGNO
  GTEST_SKIP() << "strevola-cli built without Qt writes no report";
#endif
  if (!HaPoppler()) GTEST_SKIP() << "pdftotext and pdfimages are not installed";
  const Cartella t;
  const fs::path rete = fs::path(STREVOLA_SORGENTI) / GetParam();
  const fs::path pdf = t.Percorso() / "relazione.pdf";
  const Uscita u = Avvia(t, "--relazione '" + pdf.string() + "' '" + rete.string() + "'");
  ASSERT_EQ(u.stato, 0) << u.err;

  strevola::DatiRete dati;
  strevola::ApriRete(dati, rete.string());
  const strevola::EsitoComando esito = strevola::FasaStrevola(dati);
  ASSERT_TRUE(esito.Completo());
  EXPECT_EQ(u.out, strevola::TestoRisultatiInByte(esito.testo));

  int stato = 0;
  const std::string testo =
      Compatta(Comando("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' -", stato));
  ASSERT_EQ(stato, 0);
  EXPECT_NE(testo.find(dati.nomeRete), std::string::npos) << testo;
  EXPECT_NE(testo.find("Ciclo adottato " + strevola::FormattaIntero(esito.stato.cicloReale) + " s"),
            std::string::npos)
      << testo;
  // Table 2.3: the Italian name, the results text's label, the value, its unit.
  EXPECT_NE(testo.find("Ciclo adottato Ciclo.reale " +
                       strevola::FormattaIntero(esito.stato.cicloReale) + " s"),
            std::string::npos);
  ASSERT_EQ(esito.verifica.righe.size(), esito.stato.gruppi.size());
  for (size_t i = 0; i < esito.stato.gruppi.size(); ++i) {
    std::string riga;
    for (const std::string& campo :
         strevola::CampiVerifica(dati, esito.stato.gruppi[i], esito.verifica.righe[i]))
      riga += (riga.empty() ? "" : " ") + campo;
    EXPECT_NE(testo.find("\n" + riga + "\n"), std::string::npos) << "manca la riga: " << riga;
  }
  const std::string pagine =
      Comando("pdfinfo '" + pdf.string() + "' | sed -n 's/^Pages: *//p'", stato);
  EXPECT_NE(testo.find("Pagina 1 di " + pagine.substr(0, pagine.find('\n'))), std::string::npos);

  // Two lines of headings and no image: the diagram and the picture are vectors.
  const std::string immagini = Comando("pdfimages -list '" + pdf.string() + "'", stato);
  EXPECT_EQ(stato, 0);
  EXPECT_EQ(std::count(immagini.begin(), immagini.end(), '\n'), 2) << immagini;
}

INSTANTIATE_TEST_SUITE_P(Cli, RelazionePdf,
                         ::testing::Values("examples/piazza-liberta.qrv",
                                           "tests/fixtures/piazza_liberta.qrv",
                                           "tests/fixtures/satura.qrv"),
                         [](const auto& info) {
                           std::string nome = info.param;
                           for (char& c : nome)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return nome;
                         });

// --relazioni in a batch: NAME.pdf beside each network that ran.
TEST(Processo, RelazioniDiUnLotto) {
#ifndef STREVOLA_CLI_DISEGNO
  GTEST_SKIP() << "strevola-cli built without Qt writes no report";
#endif
  const Cartella t;
  const fs::path reti = t.Percorso() / "reti";
  fs::create_directory(reti);
  for (const char* nome : {"due-fasi.qrv", "satura.qrv", "virgola.qrv"})
    fs::copy_file(kFixture / nome, reti / nome);
  const Uscita u = Avvia(t, "--relazioni '" + reti.string() + "'");
  EXPECT_EQ(u.stato, 1);
  EXPECT_TRUE(Leggi(reti / "due-fasi.pdf").starts_with("%PDF-"));
  EXPECT_TRUE(Leggi(reti / "satura.pdf").starts_with("%PDF-"));
  EXPECT_FALSE(fs::exists(reti / "virgola.pdf"));
}

}  // namespace
