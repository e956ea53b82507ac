/*
 * Checks, line by line, the tab-separated phasing report built from a run's state and cycle
 * values: a lane-group table under TestataGruppi, a blank line, a phase table under TestataFasi, a
 * blank line and the cycle summary. Runs go through FasaStrevola on small networks built with the
 * prova helpers. Rapporto confirms that each report is the head of its run's full results text,
 * and ConfrontaRighe then compares it with the expected lines. Two tests fill the state by hand to
 * pin down the number formatting, and the last two check the tab-joining and CRLF byte helpers.
 */
#include "resoconti/rapporto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "metodo/comando.h"
#include "metodo/tempi.h"
#include "reteprova.h"

namespace strevola {
namespace {

using C = ConfigurazioneCorsie;
using prova::Cella;
using prova::Marca;

const std::string& Calcolo = prova::CalcoloGammaCritici;
// Column headers joined by single tabs; every expected group row below keeps this field order,
// manoeuvre names first and Gamma last.
const std::string TestataGruppi = "Manovre\tFb\tFi\tFtp\tFp\tFbus\tFa\tFu\tFd\tFs\tFS\tQ\tGamma";
// Eight fields per phase row, the phase's manoeuvre names first; the summary lines after the next
// blank line use a name, a value and, for times, "[s]".
const std::string TestataFasi = "Fasi\tG.crit\tG.prop\tVE\tVE.gar\tVerde\tGiallo\tRosso";

// West "2 corsie A" (right lane 3.5 m with 5 % heavy vehicles), east
// "1 corsia" on two lanes, south and north without lane groups; phase 2
// marks manoeuvre 7, which has no lane group.
DatiRete PiccolaRete() {
  // Starting from the neutral network keeps every factor at 1 unless one of the cells set below
  // changes it.
  DatiRete r = prova::ReteNeutra();
  r.corsieOvest = C::Corsie2A;
  r.corsieEst = C::Corsia1;
  r.corsieSud = r.corsieNord = C::Nessuna;
  // Cella takes 1-based manoeuvre numbers; the group names "1,2", "3" and "4,5,6" in
  // RigheGruppiPiccolaRete show manoeuvres 1 to 3 grouped on the west and 4 to 6 on the east.
  Cella(r, 1, ColFlusso, "100");
  Cella(r, 2, ColFlusso, "300");
  Cella(r, 3, ColFlusso, "200");
  // The 3.5 m width and 5 % heavy vehicles give group 3 its Fb 0.989 and Ftp 0.952 below.
  Cella(r, 3, ColLarghezza, "3.5");
  Cella(r, 3, ColVeicoliPesanti, "5");
  Cella(r, 4, ColFlusso, "100");
  Cella(r, 5, ColFlusso, "400");
  Cella(r, 6, ColFlusso, "100");
  // Two lanes on manoeuvre 4 give the "4,5,6" group its Fu 0.750.
  Cella(r, 4, ColNumeroCorsie, "2");
  // Phase 1 covers the groups "1,2" and "4,5,6", while phase 2 marks 3 and 7.
  Marca(r, 1, {1, 2, 4});
  Marca(r, 2, {3, 7});
  return r;
}

// Gamma is Q/FS to three decimals, e.g. 400/1877 ≈ 0.2131 → 0.213 and 600/1378 ≈ 0.4354 → 0.435.
// FS is 1900 times the factor product, e.g. 1900 × 0.989 × 0.952 × 0.850 ≈ 1521.
const std::vector<std::string> RigheGruppiPiccolaRete = {
    TestataGruppi,
    "1,2\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t0.988\t1877\t400\t0.213",
    "3\t0.989\t1.000\t0.952\t1.000\t1.000\t1.000\t1.000\t0.850\t1.000\t1521\t200\t0.131",
    "4,5,6\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t0.750\t0.975\t0.992\t1378\t600\t0.435",
};

// Takes a by value so the copy can be extended and returned without touching the caller's vector.
TestoRisultati Unisci(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The phasing report of a run, which its results text begins with.
TestoRisultati Rapporto(const EsitoComando& e) {
  // Rebuilds the report from the state and values the run left behind. The two checks then require
  // it to be a prefix of the run's full text, so whatever follows the report in e.testo is not
  // compared.
  TestoRisultati rapporto = RapportoFasatura(e.stato, e.valori);
  EXPECT_LE(rapporto.size(), e.testo.size());
  EXPECT_TRUE(std::equal(rapporto.begin(), rapporto.end(), e.testo.begin()));
  return rapporto;
}

void ConfrontaRighe(const TestoRisultati& ottenuto, const TestoRisultati& atteso) {
  // Walks to the longer list and fills the shorter with "<manca>", so a missing or extra line
  // fails with its 1-based number instead of ending the comparison.
  for (size_t i = 0; i < std::max(ottenuto.size(), atteso.size()); ++i) {
    const std::string o = i < ottenuto.size() ? ottenuto[i] : "<manca>";
    const std::string a = i < atteso.size() ? atteso[i] : "<manca>";
    EXPECT_EQ(o, a) << "riga " << i + 1;
  }
  // Apart from empty lines, no report line may end in a tab, matching UnisciCampi, which puts tabs
  // only between fields.
  for (const std::string& riga : ottenuto) EXPECT_TRUE(riga.empty() || riga.back() != '\t') << riga;
}

TEST(RapportoFasatura, PiccolaReteRigaPerRiga) {
  const EsitoComando e = FasaStrevola(PiccolaRete());
  ASSERT_EQ(e.errore, "");
  // Manoeuvre 7 lacks a lane group: once in the timing, once in the verification.
  EXPECT_EQ(e.messaggi, (std::vector<std::string>{Calcolo, Calcolo}));
  // Each G.crit matches the largest Gamma among the phase's groups (0.435, 0.131), and G.prop is
  // G.crit over their sum 0.567. The figures fit Ciclo.base = Somma.VE + 2 × (4 + 3) = 42,
  // Ciclo.reale = (23 + 4 + 3) + (7 + 4 + 3) = 44, VE.gar = VE + AggiuntaVerde and, for these
  // two-phase cases, Ciclo.minimo = 14/(1 − 0.567) ≈ 32.
  ConfrontaRighe(Rapporto(e),
                 Unisci(RigheGruppiPiccolaRete, {
                                                    "",
                                                    TestataFasi,
                                                    "1,2,4\t0.435\t0.768\t22\t23\t23\t4\t3",
                                                    "3\t0.131\t0.232\t6\t7\t7\t4\t3",
                                                    "",
                                                    "Ciclo.minimo\t32\t[s]",
                                                    "Ciclo.base\t42\t[s]",
                                                    "Somma.VE\t28\t[s]",
                                                    "Somma.G.crit\t0.567",
                                                    "AggiuntaVerde\t1\t[s]",
                                                    "Ciclo.reale\t44\t[s]",
                                                }));
}

TEST(RapportoFasatura, MessaggioDiSaturazioneTraDueRigheVuote) {
  DatiRete rete = PiccolaRete();
  // An Xc below the sum of critical gammas makes the run emit the saturation message between the
  // two per-pass messages.
  rete.xc = "0.5";
  const std::string saturazione =
      "PROBLEMA : Xc (0.500) < Somma.GammaCritici provare ad aumentare il valore di Xc (0.967)";
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_EQ(e.errore, "");
  EXPECT_EQ(e.messaggi, (std::vector<std::string>{Calcolo, saturazione, Calcolo}));
  // The report repeats that message between blank lines ahead of the phase table. The effective
  // greens turn negative, yet VE.gar still equals VE plus AggiuntaVerde: −91 + 98 = 7 and −28 + 98
  // = 70.
  ConfrontaRighe(Rapporto(e),
                 Unisci(RigheGruppiPiccolaRete, {
                                                    "",
                                                    saturazione,
                                                    "",
                                                    TestataFasi,
                                                    "1,2,4\t0.435\t0.768\t-91\t7\t7\t4\t3",
                                                    "3\t0.131\t0.232\t-28\t70\t70\t4\t3",
                                                    "",
                                                    "Ciclo.minimo\t32\t[s]",
                                                    "Ciclo.base\t-105\t[s]",
                                                    "Somma.VE\t-119\t[s]",
                                                    "Somma.G.crit\t0.567",
                                                    "AggiuntaVerde\t98\t[s]",
                                                    "Ciclo.reale\t91\t[s]",
                                                }));
}

// Zero flows on a west "3 corsie" approach give zero Q and Gamma. FS is 1900 scaled by the lone Fs
// 0.950 or Fd 0.850 of groups 1 and 3, giving 1805 and 1615.
const std::vector<std::string> RigheGruppiOvestNulli = {
    TestataGruppi,
    "1\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t0.950\t1805\t0\t0.000",
    "2\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1900\t0\t0.000",
    "3\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t0.850\t1.000\t1615\t0\t0.000",
};

TEST(RapportoFasatura, GammaCriticiNulliDannoNANEFaseVuotaIniziaConTab) {
  DatiRete rete = prova::SoloOvest(C::Corsie3);
  Marca(rete, 1, {2});
  Marca(rete, 3, {1});  // gap: phase 2 is the empty row 2
  const EsitoComando e = FasaStrevola(rete);
  ASSERT_EQ(e.errore, "");
  EXPECT_TRUE(e.messaggi.empty());
  // With every gamma zero, G.prop is 0/0 and prints NAN. The unmarked phase 2 still gets a row,
  // and its empty name field makes that line start with a tab.
  ConfrontaRighe(Rapporto(e), Unisci(RigheGruppiOvestNulli, {
                                                                "",
                                                                TestataFasi,
                                                                "2\t0.000\tNAN\t0\t7\t7\t4\t3",
                                                                "\t0.000\tNAN\t0\t7\t7\t4\t3",
                                                                "",
                                                                "Ciclo.minimo\t14\t[s]",
                                                                "Ciclo.base\t14\t[s]",
                                                                "Somma.VE\t0\t[s]",
                                                                "Somma.G.crit\t0.000",
                                                                "AggiuntaVerde\t7\t[s]",
                                                                "Ciclo.reale\t28\t[s]",
                                                            }));
}

TEST(RapportoFasatura, SenzaFasiTestataSeguitaDallaRigaVuota) {
  const EsitoComando e = FasaStrevola(prova::SoloOvest(C::Corsie3));
  ASSERT_EQ(e.errore, "");
  EXPECT_TRUE(e.messaggi.empty());
  // With no phase marked, the phase header is followed directly by the blank line, and every
  // summary value is 0.
  ConfrontaRighe(Rapporto(e), Unisci(RigheGruppiOvestNulli, {
                                                                "",
                                                                TestataFasi,
                                                                "",
                                                                "Ciclo.minimo\t0\t[s]",
                                                                "Ciclo.base\t0\t[s]",
                                                                "Somma.VE\t0\t[s]",
                                                                "Somma.G.crit\t0.000",
                                                                "AggiuntaVerde\t0\t[s]",
                                                                "Ciclo.reale\t0\t[s]",
                                                            }));
}

TEST(RapportoFasatura, SezioneFasiDellEsempioADueFasi) {
  // The state has no lane groups, so the group table is only its header, and the phase section
  // depends only on the names and gamma values set here (G.prop 0.4/0.45 ≈ 0.889).
  StatoFasatura stato;
  stato.fasi.resize(2);
  stato.fasi[0].gammaCritico = 0.4;
  stato.fasi[0].nomi = "1,2,3";
  stato.fasi[1].gammaCritico = 0.05;
  stato.fasi[1].nomi = "7,8,9";
  const ValoriCiclo valori = CalcolaCiclo(DatiRete(), stato, nullptr);
  ConfrontaRighe(RapportoFasatura(stato, valori), {
                                                      TestataGruppi,
                                                      "",
                                                      TestataFasi,
                                                      "1,2,3\t0.400\t0.889\t14\t19\t19\t4\t3",
                                                      "7,8,9\t0.050\t0.111\t2\t7\t7\t4\t3",
                                                      "",
                                                      "Ciclo.minimo\t25\t[s]",
                                                      "Ciclo.base\t30\t[s]",
                                                      "Somma.VE\t16\t[s]",
                                                      "Somma.G.crit\t0.450",
                                                      "AggiuntaVerde\t5\t[s]",
                                                      "Ciclo.reale\t40\t[s]",
                                                  });
}

TEST(RapportoFasatura, FlussoArrotondatoAlPariEFattoriNonNumero) {
  // Q 1200.5 prints 1200 and 1201.5 prints 1202, so flows round half to even. Factors print with
  // three decimals: 0.0625 → 0.063, −0.0004 → 0.000 with no sign, and NaN → NAN.
  StatoFasatura stato =
      prova::Stato(0, {},
                   {{.manovre = {10, 11, 12}, .FS = 0, .Q = 1200.5, .Gamma = 0},
                    {.manovre = {5}, .FS = 1900, .Q = 1201.5, .Gamma = 1201.5 / 1900}});
  // Sets every factor to 1 through the member-pointer list, so only the three changed below differ
  // from "1.000".
  for (GruppoCorsie& g : stato.gruppi)
    for (double Fattori::*f : ElencoFattori) g.fattori.*f = 1;
  stato.gruppi[0].fattori.Fb = 0.0625;
  stato.gruppi[0].fattori.Fi = -0.0004;
  stato.gruppi[0].fattori.Fbus = std::numeric_limits<double>::quiet_NaN();
  ValoriCiclo valori;
  valori.Xc = 0.85;
  const TestoRisultati righe = RapportoFasatura(stato, valori);
  // Guards the indexing of rows 1 and 2; only the two group rows are checked here.
  ASSERT_GE(righe.size(), 3u);
  EXPECT_EQ(
      righe[1],
      "10,11,12\t0.063\t0.000\t1.000\t1.000\tNAN\t1.000\t1.000\t1.000\t1.000\t0\t1200\t0.000");
  EXPECT_EQ(righe[2],
            "5\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1.000\t1900\t1202\t0.632");
}

TEST(UnisciCampi, UnTabTraICampiENessunoInFondo) {
  // Empty fields still get their separators, so two empty fields give a single tab and an empty
  // list gives an empty string.
  EXPECT_EQ(UnisciCampi({"a", "", "b"}), "a\t\tb");
  EXPECT_EQ(UnisciCampi({"solo"}), "solo");
  EXPECT_EQ(UnisciCampi({"", ""}), "\t");
  EXPECT_EQ(UnisciCampi(std::initializer_list<std::string_view>{}), "");
}

TEST(TestoRisultati, RigheUniteDaCrLfSenzaACapoFinale) {
  // Lines are separated by "\r\n" with none at the end, so a trailing empty line adds only the
  // separator. The two-byte UTF-8 "à" comes out as the single byte 0xE0.
  EXPECT_EQ(TestoRisultatiInByte({"a\tb", "Citt\xC3\xA0", ""}), "a\tb\r\nCitt\xE0\r\n");
  EXPECT_EQ(TestoRisultatiInByte({"solo"}), "solo");
  EXPECT_EQ(TestoRisultatiInByte({}), "");
  EXPECT_EQ(TestoRisultatiInByte({"", ""}), "\r\n");
}

}  // namespace
}  // namespace strevola
