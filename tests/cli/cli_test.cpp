// strevola-cli: the command line run in process over a table of cases, every
// fixture network that has its results beside it, and a few runs of the real
// binary for what only the process shows (exit status, the PNG).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "esecuzione.h"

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

struct Caso {
  std::string nome;
  // In arguments and expected texts, $F is the fixture folder and $T the
  // case's own folder. An expected text "@NAME" is the bytes of tests/NAME.
  std::vector<std::string> argomenti = {};
  int stato = 0;
  std::string out = {};
  std::string err = {};
  std::vector<std::string> copie = {};              // fixtures copied into $T first
  std::map<std::string, std::string> scritti = {};  // every other file in $T afterwards
  std::string disegni = {};                         // the drawer's calls, one a line
  bool terminale = false;                           // standard error is a terminal
  bool senzaDisegno = false;                        // a build that cannot draw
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
     .argomenti = {"--disegno", "$T/fasi.png", "--dimensioni", "20000x1", "$F/due-fasi.qrv"},
     .out = kDueFasiTxt,
     .disegni = "Esempio due fasi 20000x1 $T/fasi.png\n"},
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
     .stato = 2,
     .err = Uso("--salva-rete non puo' scrivere sopra un file di ingresso: $T/./due-fasi.qrv"),
     .copie = {"due-fasi.qrv"}},
    {.nome = "SalvaReteSopraIConteggi",
     .argomenti = {"--conteggi", "$T/conteggi-due-fasi.csv", "--salva-rete",
                   "$T/conteggi-due-fasi.csv", "$F/due-fasi.qrv"},
     .stato = 2,
     .err = Uso("--salva-rete non puo' scrivere sopra un file di ingresso: "
                "$T/conteggi-due-fasi.csv"),
     .copie = {"conteggi-due-fasi.csv"}},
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
     .stato = 2,
     .err = Uso("dimensioni non valide: 20001x157 (esempio: 720x157)")},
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
};

// Replaces $F and $T, and reads "@NAME" from the tests folder.
std::string Espandi(std::string testo, const fs::path& t) {
  if (testo.starts_with('@')) return Leggi(kFixture.parent_path() / testo.substr(1));
  for (const auto& [segno, valore] : {std::pair{"$F", kFixture.string()}, {"$T", t.string()}})
    for (size_t i = 0; (i = testo.find(segno, i)) != std::string::npos; i += valore.size())
      testo.replace(i, 2, valore);
  return testo;
}

class Riga : public ::testing::TestWithParam<Caso> {};

TEST_P(Riga, StatoUscitaEFile) {
  const Caso& c = GetParam();
  const Cartella t;
  const auto espandi = [&t](const std::string& testo) { return Espandi(testo, t.Percorso()); };
  for (const std::string& nome : c.copie) fs::copy_file(kFixture / nome, t.Percorso() / nome);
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
  const int stato = strevola::cli::Esegui(
      argomenti, out, err, c.senzaDisegno ? strevola::cli::ScriviDisegno{} : disegno, c.terminale);

  EXPECT_EQ(stato, c.stato);
  EXPECT_EQ(out.str(), espandi(c.out));
  EXPECT_EQ(err.str(), espandi(c.err));
  EXPECT_EQ(disegni, espandi(c.disegni));
  std::map<std::string, std::string> scritti, attesi;
  for (const auto& voce : fs::directory_iterator(t.Percorso())) {
    const std::string nome = voce.path().filename().string();
    if (std::find(c.copie.begin(), c.copie.end(), nome) == c.copie.end())
      scritti[nome] = Leggi(voce.path());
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

Uscita Avvia(const Cartella& t, const std::string& argomenti) {
  const fs::path out = t.Percorso() / "stdout", err = t.Percorso() / "stderr";
  const std::string comando = std::string("'") + STREVOLA_CLI + "' " + argomenti + " >'" +
                              out.string() + "' 2>'" + err.string() + "' </dev/null";
  const int s = std::system(comando.c_str());
  return {WIFEXITED(s) ? WEXITSTATUS(s) : -1, Leggi(out), Leggi(err)};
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

}  // namespace
