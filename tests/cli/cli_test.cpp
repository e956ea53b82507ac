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
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "esecuzione.h"
#include "riepilogo.h"

namespace {

namespace fs = std::filesystem;

std::string Leggi(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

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
  std::string disegni = {};                         // the drawer's calls, one a line
  bool terminale = false;                           // standard error is a terminal
  bool senzaDisegno = false;                        // a build that cannot draw
  bool outRotto = false;                            // standard output takes nothing (a full disk)
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const std::string kDueFasiTxt = "@fixtures/due-fasi.txt";
const std::string kAiuto = "@cli/aiuto.txt";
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
     .disegni = "Esempio due fasi 720x157 $T/fasi.png\n"},
    {.nome = "DisegnoConDimensioni",
     .argomenti = {"--dimensioni", "1000x300", "--disegno", "$T/fasi.png", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .disegni = "Esempio due fasi 1000x300 $T/fasi.png\n"},
    {.nome = "DimensioniAlLimite",
     .argomenti = {"--disegno", "$T/fasi.png", "--dimensioni", "8192x8192", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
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
    {.nome = "ConteggiSenzaNome",
     .argomenti = {"--conteggi", "", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("nome di file vuoto per --conteggi")},
    {.nome = "MancaIlValoreDeiConteggi",
     .argomenti = {"$F/due-fasi.qrv", "--conteggi"},
     .stato = 2,
     .err = Uso("manca il valore di --conteggi")},

    // Help and usage errors: the first fault in the line is reported.
    {.nome = "Aiuto", .argomenti = {"--help"}, .out = kAiuto},
    {.nome = "AiutoBreve", .argomenti = {"-h", "$F/due-fasi.qrv"}, .out = kAiuto},
    {.nome = "AiutoPrimaDiUnErrore", .argomenti = {"--help", "--boh"}, .out = kAiuto},
    {.nome = "AiutoPrimaDiUnValoreMancante", .argomenti = {"--help", "--risultati"}, .out = kAiuto},
    {.nome = "AiutoDopoUnErrore",
     .argomenti = {"--boh", "--help"},
     .stato = 2,
     .err = Uso("opzione sconosciuta: --boh")},
    {.nome = "AiutoDopoDimensioniNonValide",
     .argomenti = {"--dimensioni", "0x5", "--help"},
     .stato = 2,
     .err = Uso("dimensioni non valide: 0x5 (esempio: 720x157)")},
    {.nome = "NessunArgomento", .stato = 2, .err = kAiuto},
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
            "$T/../$TNOME/due-fasi.qrv\tERRORE\tImpossibile scrivere \"$T/../$TNOME/due-fasi.txt\": "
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
     .out = "file,ciclo,ritardo_medio,los_medio,x_max,problemi,errore\n"
            "$T/due-fasi.qrv,40,18.381,B,0.843,0,\n"
            "$T/satura.qrv,56,771.167,F,3.992,3,\n"
            "\"$T/vir,\"\"gola\"\".qrv\",,,,,0,\"'3,5' is not a valid floating point value\"\n",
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
            "\"los_medio\":\"F\",\"x_max\":3.992,\"problemi\":3,\"errore\":null,\"messaggi\":["
            "\"PROBLEMA : Calcolo Gamma.critici\",\"PROBLEMA : Xc (0.850) < Somma.GammaCritici "
            "provare ad aumentare il valore di Xc (1.300)\",\"PROBLEMA : Calcolo Gamma.critici\"]}\n"
            "{\"file\":\"$T/virgola.qrv\",\"ciclo\":null,\"ritardo_medio\":null,"
            "\"los_medio\":null,\"x_max\":null,\"problemi\":0,\"errore\":\"'3,5' is not a valid "
            "floating point value\",\"messaggi\":[]}\n",
     .err = "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "$T/satura.qrv: PROBLEMA : Xc (0.850) < Somma.GammaCritici provare ad aumentare il "
            "valore di Xc (1.300)\n"
            "$T/satura.qrv: PROBLEMA : Calcolo Gamma.critici\n"
            "2 reti, 1 con errori\n",
     .copie = {"satura.qrv", "virgola.qrv"},
     .scritti = {{"satura.txt", "@fixtures/satura.txt"}}},
    {.nome = "FormatoConUnaSolaRete",
     .argomenti = {"--formato", "csv", "$T/due-fasi.qrv"},
     .out = "file,ciclo,ritardo_medio,los_medio,x_max,problemi,errore\n"
            "$T/due-fasi.qrv,40,18.381,B,0.843,0,\n",
     .err = "1 reti, 0 con errori\n",
     .copie = {"due-fasi.qrv"},
     .scritti = {{"due-fasi.txt", kDueFasiTxt}}},
    {.nome = "FormatoNonValido",
     .argomenti = {"--formato", "xml", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("formato non valido: xml (testo, csv o jsonl)")},
    {.nome = "FormatoConRisultati",
     .argomenti = {"--formato", "csv", "--risultati", "$T/r.txt", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--risultati e --disegno valgono per una sola rete")},
};

// Replaces $F, $T and $TNOME (the last part of $T), and reads "@NAME" from
// the tests folder.
std::string Espandi(std::string testo, const fs::path& t) {
  if (testo.starts_with('@')) return Leggi(kFixture.parent_path() / testo.substr(1));
  for (const auto& [segno, valore] : {std::pair{std::string("$TNOME"), t.filename().string()},
                                      {"$F", kFixture.string()}, {"$T", t.string()}})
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
    disegni += nome + ' ' + std::to_string(larghezza) + 'x' + std::to_string(altezza) + ' ' +
               percorso + '\n';
    if (percorso.ends_with("rotto.png")) throw std::runtime_error("disegno rotto");
  };
  std::ostringstream out, err;
  UscitaPiena piena;
  std::ostream pieno(&piena);
  const int stato = strevola::cli::Esegui(
      argomenti, c.outRotto ? pieno : out, err,
      c.senzaDisegno ? strevola::cli::ScriviDisegno{} : disegno, c.terminale);

  EXPECT_EQ(stato, c.stato);
  EXPECT_EQ(out.str(), espandi(c.out));
  EXPECT_EQ(err.str(), espandi(c.err));
  EXPECT_EQ(disegni, espandi(c.disegni));
  std::map<std::string, std::string> scritti, attesi;
  for (const auto& voce : fs::directory_iterator(t.Percorso())) {
    const std::string nome = voce.path().filename().string();
    const std::string ora = Voce(voce.path());
    if (!prima.contains(nome) || prima[nome] != ora || c.scritti.contains(nome)) scritti[nome] = ora;
  }
  for (const auto& [nome, testo] : c.scritti) attesi[nome] = espandi(testo);
  EXPECT_EQ(scritti, attesi);
}

INSTANTIATE_TEST_SUITE_P(Cli, Riga, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return info.param.nome; });

// Every NAME.qrv with NAME.txt beside it: the results on standard output, the
// messages as in NAME.err (none if it is missing), exit status 0.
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
}

INSTANTIATE_TEST_SUITE_P(Cli, Fixture, ::testing::ValuesIn(ReteConRisultati()),
                         [](const auto& info) {
                           std::string nome = info.param;
                           for (char& c : nome)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return nome;
                         });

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
       "Impossibile scrivere sullo standard output: No space left on device\n1 reti, 0 con errori\n"},
      {"batch closed", "--formato csv " + cartella, ">&-",
       "Impossibile scrivere sullo standard output: Bad file descriptor\n1 reti, 0 con errori\n"},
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
  const Uscita u = Avvia(t, "--risultati /dev/stdout " + Rete("due-fasi.qrv"),
                         ">>'" + registro.string() + "'");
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
  EXPECT_EQ(u.err, "Impossibile salvare il disegno \"" + pieno.string() +
                       "\". No space left on device\n");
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
  EXPECT_EQ(err.str(), "Impossibile aprire \"" + rete.string() +
                           "\": supera 16 MiB, troppo per una rete\n");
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
  EXPECT_EQ(strevola::cli::RigaRiepilogo(Formato::Csv, "r.qrv", e, ""),
            "r.qrv,90,NAN,F,INF,0,\n");
  EXPECT_EQ(strevola::cli::RigaRiepilogo(Formato::Jsonl, "r.qrv", e, ""),
            "{\"file\":\"r.qrv\",\"ciclo\":90,\"ritardo_medio\":null,\"los_medio\":\"F\","
            "\"x_max\":null,\"problemi\":0,\"errore\":null,\"messaggi\":[]}\n");
  e.verifica.righe.clear();
  EXPECT_EQ(strevola::cli::RigaRiepilogo(Formato::Csv, "r.qrv", e, ""), "r.qrv,90,NAN,F,,0,\n")
      << "no lane group, no x_max";
}

}  // namespace
