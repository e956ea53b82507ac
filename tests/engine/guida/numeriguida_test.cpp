// Every number the guide quotes, run through the engine: a guide that drifts
// from the program, or a program that drifts from its guide, fails here.
// Each row names the chapter, a phrase of it as written (line breaks read as
// spaces), the number in that phrase and how the engine makes it.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "file/filerete.h"
#include "metodo/comando.h"
#include "modello/numeri.h"
#include "modello/traduzioni.h"
#include "resoconti/rapporto.h"
#include "reteprova.h"
#include "strumenti/analisi.h"
#include "strumenti/assistenti.h"

namespace strevola {
namespace {

const std::filesystem::path Guida =
    std::filesystem::path(STREVOLA_ESEMPI) / ".." / "docs" / "guida";

// The text with every run of blanks and line breaks as one space.
std::string Spazi(const std::string& testo) {
  std::string uno;
  for (char c : testo) {
    const bool bianco = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (bianco && (uno.empty() || uno.back() == ' ')) continue;
    uno += bianco ? ' ' : c;
  }
  return uno;
}

std::string Capitolo(const std::string& file) {
  std::ifstream in(Guida / file, std::ios::binary);
  std::ostringstream testo;
  testo << in.rdbuf();
  return Spazi(testo.str());
}

DatiRete Rete(const std::string& nome) {
  DatiRete r;
  ApriRete(r, nome.starts_with("fixture:") ? std::string(STREVOLA_FIXTURES) + "/" + nome.substr(8)
                                           : std::string(STREVOLA_ESEMPI) + "/" + nome);
  return r;
}

const DatiRete& Piazza() {
  static const DatiRete rete = Rete("piazza-liberta.qrv");
  return rete;
}
const EsitoComando& EsitoPiazza() {
  static const EsitoComando esito = FasaStrevola(Piazza());
  return esito;
}
const EsitoComando& EsitoDueFasi() {
  static const EsitoComando esito = FasaStrevola(Rete("fixture:due-fasi.qrv"));
  return esito;
}

template <size_t N>
size_t Colonna(const std::array<std::string_view, N>& titoli, std::string_view titolo) {
  for (size_t i = 0; i < N; ++i)
    if (titoli[i] == titolo) return i;
  throw std::runtime_error("colonna " + std::string(titolo));
}

size_t IndiceGruppo(const EsitoComando& e, const std::string& etichetta) {
  for (size_t i = 0; i < e.stato.gruppi.size(); ++i)
    if (e.stato.gruppi[i].etichetta == etichetta) return i;
  throw std::runtime_error("gruppo " + etichetta);
}

// A field of the results text of the example network, as it prints it.
std::function<std::string()> NelGruppo(std::string etichetta, std::string_view titolo) {
  return [=] {
    const EsitoComando& e = EsitoPiazza();
    return CampiGruppo(
        e.stato.gruppi[IndiceGruppo(e, etichetta)])[Colonna(ColonneRapportoGruppi, titolo)];
  };
}
std::function<std::string()> NellaVerifica(std::string etichetta, std::string_view titolo) {
  return [=] {
    const EsitoComando& e = EsitoPiazza();
    const size_t i = IndiceGruppo(e, etichetta);
    return CampiVerifica(Piazza(), e.stato.gruppi[i],
                         e.verifica.righe[i])[Colonna(ColonneRapportoVerifica, titolo)];
  };
}
std::function<std::string()> NellaFase(const EsitoComando& (*esito)(), size_t fase,
                                       std::string_view titolo) {
  return
      [=] { return CampiFase(esito().stato.fasi[fase - 1])[Colonna(ColonneRapportoFasi, titolo)]; };
}
std::function<std::string()> NelCiclo(const EsitoComando& (*esito)(), std::string_view nome) {
  return [=] {
    for (const VoceRiepilogo& v : RiepilogoCiclo(esito().stato, esito().valori))
      if (v.nome == nome) return v.valore;
    throw std::runtime_error("voce " + std::string(nome));
  };
}

// One factor of the one lane group `gruppo` of a network where only the
// west approach forms groups, with these cells written.
struct CellaScritta {
  int manovra, colonna;
  const char* testo;
};
std::function<std::string()> Fattore(ConfigurazioneCorsie ovest, std::vector<CellaScritta> celle,
                                     size_t gruppo, double Fattori::*fattore, int decimali) {
  return [=] {
    DatiRete r = prova::SoloOvest(ovest);
    for (const CellaScritta& c : celle) prova::Cella(r, c.manovra, c.colonna, c.testo);
    prova::Marca(r, 1, {1, 2, 3});
    const EsitoComando e = FasaStrevola(r);
    return Formatta(e.stato.gruppi.at(gruppo).fattori.*fattore, decimali);
  };
}
std::function<std::string()> FSDiritto(std::vector<CellaScritta> celle) {
  return [=] {
    DatiRete r = prova::SoloOvest(ConfigurazioneCorsie::Corsie3);
    for (const CellaScritta& c : celle) prova::Cella(r, c.manovra, c.colonna, c.testo);
    prova::Marca(r, 1, {1, 2, 3});
    return FormattaIntero(FasaStrevola(r).stato.gruppi.at(1).FS);
  };
}

const RisultatoAnalisi& AnalisiPiazza() {
  static const RisultatoAnalisi analisi = Analizza(Piazza());
  return analisi;
}

TempiSgombero Sgombero50() {
  return CalcolaSgombero({.nome = "ovest", .velocita = 50, .distanza = 20});
}

struct NumeroGuida {
  const char* nome;
  const char* capitolo;
  const char* frase;   // as the chapter writes it
  const char* numero;  // the number in the phrase
  std::function<std::string()> calcolo;
};
void PrintTo(const NumeroGuida& n, std::ostream* os) { *os << n.nome; }

class NumeriDellaGuida : public ::testing::TestWithParam<NumeroGuida> {};

TEST_P(NumeriDellaGuida, LaGuidaScriveIlNumeroDelProgramma) {
  const NumeroGuida& n = GetParam();
  const std::string frase = Spazi(n.frase);
  EXPECT_NE(Capitolo(n.capitolo).find(frase), std::string::npos)
      << n.capitolo << " no longer says: " << frase;
  EXPECT_NE(frase.find(n.numero), std::string::npos) << n.numero << " not in: " << frase;
  EXPECT_EQ(n.calcolo(), n.numero) << frase;
}

using C = ConfigurazioneCorsie;
const auto Fb = &Fattori::Fb;
const auto Fi = &Fattori::Fi;
const auto Ftp = &Fattori::Ftp;
const auto Fp = &Fattori::Fp;
const auto Fbus = &Fattori::Fbus;
const auto Fu = &Fattori::Fu;

const NumeroGuida Numeri[] = {
    // The factors of chapter 04, each on the through lane group of the west.
    {"fb_35", "04-metodo.md", "Con 3.5 m vale 0.989", "0.989",
     Fattore(C::Corsie3, {{2, ColLarghezza, "3.5"}}, 1, Fb, 3)},
    {"fb_30", "04-metodo.md", "con 3.0 m 0.933", "0.933",
     Fattore(C::Corsie3, {{2, ColLarghezza, "3.0"}}, 1, Fb, 3)},
    {"fb_25", "04-metodo.md", "con 2.5 m 0.878", "0.878",
     Fattore(C::Corsie3, {{2, ColLarghezza, "2.5"}}, 1, Fb, 3)},
    {"fi_salita_4", "04-metodo.md", "Una salita del 4 % dà 0.98", "0.98",
     Fattore(C::Corsie3, {{2, ColPendenza, "4"}}, 1, Fi, 2)},
    {"ftp_5", "04-metodo.md", "Con il 5 % di pesanti vale 0.952", "0.952",
     Fattore(C::Corsie3, {{2, ColVeicoliPesanti, "5"}}, 1, Ftp, 3)},
    {"ftp_10", "04-metodo.md", "con il 10 % 0.909", "0.909",
     Fattore(C::Corsie3, {{2, ColVeicoliPesanti, "10"}}, 1, Ftp, 3)},
    {"fp_sosta_senza_manovre", "04-metodo.md", "Con una corsia e `N parc.` `0.0` vale 0.9", "0.9",
     Fattore(C::Corsie3, {{2, ColParcheggi, "0.0"}}, 1, Fp, 1)},
    {"fp_due_corsie_30", "04-metodo.md", "con due corsie e 30 manovre all'ora 0.875", "0.875",
     Fattore(C::Corsie3, {{2, ColParcheggi, "30"}, {2, ColNumeroCorsie, "2"}}, 1, Fp, 3)},
    {"fbus_due_corsie_10", "04-metodo.md", "Con due corsie e 10 autobus all'ora vale 0.98", "0.98",
     Fattore(C::Corsie3, {{2, ColFermateBus, "10"}, {2, ColNumeroCorsie, "2"}}, 1, Fbus, 2)},
    {"fu_gruppo_condiviso", "04-metodo.md", "`Fu = 600 / (2 × 400) = 0.75`", "0.75",
     Fattore(C::Corsia1,
             {{1, ColFlusso, "100"},
              {2, ColFlusso, "400"},
              {3, ColFlusso, "100"},
              {1, ColNumeroCorsie, "2"}},
             0, Fu, 2)},
    {"fs_diritto_esempio", "04-metodo.md", "gli altri fattori 1, `FS` 1789", "1789",
     FSDiritto({{2, ColLarghezza, "3.5"}, {2, ColVeicoliPesanti, "5"}})},
    // The two-phase example of chapter 04.
    {"due_fasi_ciclo_minimo", "04-metodo.md", "Y 0.45, `Ciclo.minimo` 25", "25",
     NelCiclo(EsitoDueFasi, "Ciclo.minimo")},
    {"due_fasi_ciclo_base", "04-metodo.md", "`Ciclo.base` 30 (29.75 arrotondato)", "30",
     NelCiclo(EsitoDueFasi, "Ciclo.base")},
    {"due_fasi_somma_ve", "04-metodo.md", "`Somma.VE` 16", "16",
     NelCiclo(EsitoDueFasi, "Somma.VE")},
    {"due_fasi_ve_1", "04-metodo.md", "`VE` 14 e 2", "14", NellaFase(EsitoDueFasi, 1, "VE")},
    {"due_fasi_ve_2", "04-metodo.md", "`VE` 14 e 2", "2", NellaFase(EsitoDueFasi, 2, "VE")},
    {"due_fasi_aggiunta", "04-metodo.md", "`AggiuntaVerde` 5", "5",
     NelCiclo(EsitoDueFasi, "AggiuntaVerde")},
    {"due_fasi_verde_1", "04-metodo.md", "`Verde` 19 e 7", "19",
     NellaFase(EsitoDueFasi, 1, "Verde")},
    {"due_fasi_verde_2", "04-metodo.md", "`Verde` 19 e 7", "7",
     NellaFase(EsitoDueFasi, 2, "Verde")},
    {"due_fasi_ciclo_reale", "04-metodo.md", "`Ciclo.reale` 40.", "40",
     NelCiclo(EsitoDueFasi, "Ciclo.reale")},
    // The example network's results as chapter 05 prints them.
    {"piazza_56_fb", "05-risultati.md", "5,6      0.989", "0.989", NelGruppo("5,6", "Fb")},
    {"piazza_56_fs", "05-risultati.md", "1.000  1646  275  0.167", "1646", NelGruppo("5,6", "FS")},
    {"piazza_56_q", "05-risultati.md", "1.000  1646  275  0.167", "275", NelGruppo("5,6", "Q")},
    {"piazza_56_gamma", "05-risultati.md", "1.000  1646  275  0.167", "0.167",
     NelGruppo("5,6", "Gamma")},
    {"piazza_56_fbus", "05-risultati.md", "il gruppo `5,6` ha `Fbus` 0.952", "0.952",
     NelGruppo("5,6", "Fbus")},
    {"piazza_78_fp", "05-risultati.md", "il gruppo `7,8` ha `Fp` 0.800", "0.800",
     NelGruppo("7,8", "Fp")},
    {"piazza_78_fa", "05-risultati.md", "`Fa` 0.900 (`cda`)", "0.900", NelGruppo("7,8", "Fa")},
    {"piazza_78_fs", "05-risultati.md", "0.990     1263  190  0.150", "1263",
     NelGruppo("7,8", "FS")},
    {"piazza_fase_1_ve", "05-risultati.md", "2,3,5,6   0.167   0.344   10  15", "10",
     NellaFase(EsitoPiazza, 1, "VE")},
    {"piazza_fase_1_vegar", "05-risultati.md", "2,3,5,6   0.167   0.344   10  15", "15",
     NellaFase(EsitoPiazza, 1, "VE.gar")},
    {"piazza_ciclo_minimo", "05-risultati.md", "Ciclo.minimo   47", "47",
     NelCiclo(EsitoPiazza, "Ciclo.minimo")},
    {"piazza_ciclo_base", "05-risultati.md", "Ciclo.base     52", "52",
     NelCiclo(EsitoPiazza, "Ciclo.base")},
    {"piazza_somma_ve", "05-risultati.md", "Somma.VE       28", "28",
     NelCiclo(EsitoPiazza, "Somma.VE")},
    {"piazza_y", "05-risultati.md", "Somma.G.crit   0.486", "0.486",
     NelCiclo(EsitoPiazza, "Somma.G.crit")},
    {"piazza_ciclo_reale", "05-risultati.md", "Ciclo.reale    72", "72",
     NelCiclo(EsitoPiazza, "Ciclo.reale")},
    {"piazza_56_rv", "05-risultati.md",
     "5,6       0.208  343     0.802  27.09  17.71  0   44.79  D", "0.208",
     NellaVerifica("5,6", "RV")},
    {"piazza_56_capacita", "05-risultati.md", "0.208  343     0.802", "343",
     NellaVerifica("5,6", "capac.")},
    {"piazza_56_x", "05-risultati.md", "343     0.802  27.09", "0.802", NellaVerifica("5,6", "x")},
    {"piazza_56_d1", "05-risultati.md", "0.802  27.09  17.71", "27.09", NellaVerifica("5,6", "d1")},
    {"piazza_56_d2", "05-risultati.md", "27.09  17.71  0", "17.71", NellaVerifica("5,6", "d2")},
    {"piazza_56_d", "05-risultati.md", "0   44.79  D", "44.79", NellaVerifica("5,6", "d")},
    {"piazza_78_d", "05-risultati.md", "20.66  0   48.15  D", "48.15", NellaVerifica("7,8", "d")},
    {"piazza_ritardo_medio", "05-risultati.md", "Ritardo.Medio  40.743", "40.743",
     [] { return Formatta(EsitoPiazza().verifica.ritardoMedio, 3); }},
    // Chapter 01 on the same network.
    {"primi_passi_somma", "01-primi-passi.md", "da 0.042 a 0.167 e somma 0.486", "0.486",
     NelCiclo(EsitoPiazza, "Somma.G.crit")},
    {"primi_passi_fase_2", "01-primi-passi.md", "da 0.042 a 0.167", "0.042",
     NellaFase(EsitoPiazza, 2, "G.crit")},
    {"primi_passi_ritardo_medio", "01-primi-passi.md", "`Ritardo.Medio` 40.743 s", "40.743",
     [] { return Formatta(EsitoPiazza().verifica.ritardoMedio, 3); }},
    // The worked example of lane group 5,6.
    {"esempio_fbus", "14-ipotesi-limiti-riferimenti.md", "(1 − (12 × 14.4) / 3600) / 1 | 0.952",
     "0.952", NelGruppo("5,6", "Fbus")},
    {"esempio_fd", "14-ipotesi-limiti-riferimenti.md", "1 − (45 / 275) × 0.15 | 0.975", "0.975",
     NelGruppo("5,6", "Fd")},
    {"esempio_fs", "14-ipotesi-limiti-riferimenti.md", "**FS = 1646**", "1646",
     NelGruppo("5,6", "FS")},
    {"esempio_gamma", "14-ipotesi-limiti-riferimenti.md", "Gamma = 275 / 1646 = **0.167**", "0.167",
     NelGruppo("5,6", "Gamma")},
    {"esempio_vegar", "14-ipotesi-limiti-riferimenti.md", "**VE.gar = 15 s**", "15",
     NellaFase(EsitoPiazza, 1, "VE.gar")},
    {"esempio_ciclo", "14-ipotesi-limiti-riferimenti.md", "(12 + 4 + 2) = 72 s", "72",
     NelCiclo(EsitoPiazza, "Ciclo.reale")},
    {"esempio_rv", "14-ipotesi-limiti-riferimenti.md", "RV = (15 + 4 − 4) / 72 = **0.208**",
     "0.208", NellaVerifica("5,6", "RV")},
    {"esempio_capacita", "14-ipotesi-limiti-riferimenti.md", "cioè **343** veicoli/h", "343",
     NellaVerifica("5,6", "capac.")},
    {"esempio_x", "14-ipotesi-limiti-riferimenti.md", "x = 275 / 343 = **0.802**", "0.802",
     NellaVerifica("5,6", "x")},
    {"esempio_d1", "14-ipotesi-limiti-riferimenti.md", "= 27.09 s;", "27.09",
     NellaVerifica("5,6", "d1")},
    {"esempio_d2", "14-ipotesi-limiti-riferimenti.md", "17.71 s; d3 = 0", "17.71",
     NellaVerifica("5,6", "d2")},
    {"esempio_d", "14-ipotesi-limiti-riferimenti.md", "= **44.79 s**", "44.79",
     NellaVerifica("5,6", "d")},
    {"esempio_los", "14-ipotesi-limiti-riferimenti.md", "**LoS D**", "D",
     NellaVerifica("5,6", "LoS")},
    // The analysis of chapter 07.
    {"analisi_riserva", "07-analisi.md", "riserva di capacità del 24.7 %", "24.7",
     [] { return Formatta(*AnalisiPiazza().riservaCapacita, 1); }},
    {"analisi_gruppo_saturo", "07-analisi.md", "con il piano attuale è `5,6`", "5,6",
     [] { return AnalisiPiazza().gruppoSaturazione; }},
    {"analisi_fattore_saturazione", "07-analisi.md", "con la domanda × 1.25", "1.25",
     [] { return Formatta(*AnalisiPiazza().fattoreSaturazione, 2); }},
    {"analisi_cambio_los", "07-analisi.md", "da D a E con la domanda × 1.20", "1.20",
     [] { return Formatta(*AnalisiPiazza().fattoreCambioLoS, 2); }},
    {"analisi_los_dopo", "07-analisi.md", "da D a E con la domanda", "E",
     [] { return std::string(AnalisiPiazza().LoSDopoCambio); }},
    // The assistants of chapter 09.
    {"giallo_50", "09-assistenti.md", "Gi = 1.0 + 13.89 / 6.0 = 3.31 s", "3.31",
     [] { return Formatta(Sgombero50().giallo, 2); }},
    {"giallo_50_proposto", "09-assistenti.md", "3.31 s, quindi 4 s", "4",
     [] { return FormattaIntero(SuggerisciSgombero({{.nome = "o", .velocita = 50}}).giallo); }},
    {"tutto_rosso_20", "09-assistenti.md", "TR = (20 + 6) / 13.89 = 1.87 s", "1.87",
     [] { return Formatta(Sgombero50().tuttoRosso, 2); }},
    {"tutto_rosso_20_proposto", "09-assistenti.md", "1.87 s, quindi 2 s", "2",
     [] {
       return FormattaIntero(
           SuggerisciSgombero({{.nome = "o", .velocita = 50, .distanza = 20}}).tuttoRosso);
     }},
    {"giallo_ministero_contro_ite", "03-dati.md", "a 50 km/h in piano dà 3.31 s", "3.31",
     [] { return Formatta(Sgombero50().giallo, 2); }},
    {"pedonale_12m", "09-assistenti.md", "12 m a 1.0 m/s con 4 s di avvio danno 16 s", "16",
     [] { return Formatta(VerdePedonale({.nome = "n", .lunghezza = 12}), 0); }},
};

INSTANTIATE_TEST_SUITE_P(Guida, NumeriDellaGuida, ::testing::ValuesIn(Numeri),
                         [](const ::testing::TestParamInfo<NumeroGuida>& info) {
                           return std::string(info.param.nome);
                         });

// The table of the library's English messages says what the windows show.
TEST(MessaggiDellaGuida, OgniMessaggioInIngleseConLaSuaTraduzione) {
  const std::string capitolo = Capitolo("11-strevola-cli.md");
  for (const MessaggioTradotto& m : MessaggiTradotti) {
    const std::string riga =
        "| `" + std::string(m.originale) + "` | " + std::string(m.italiano) + " |";
    EXPECT_NE(capitolo.find(riga), std::string::npos) << riga;
  }
  for (const MessaggioTradotto& m : MotiviTradotti) {
    std::string italiano(m.italiano);
    italiano.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(italiano.front())));
    if (italiano.starts_with("\xc3\x88")) italiano.replace(0, 2, "è");
    const std::string voce = Spazi("`" + std::string(m.originale) + "` (" + italiano + ")");
    EXPECT_NE(capitolo.find(voce), std::string::npos) << voce;
  }
}

}  // namespace
}  // namespace strevola
