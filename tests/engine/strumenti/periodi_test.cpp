#include "strumenti/periodi.h"

#include <gtest/gtest.h>

#include <random>

#include "file/filerete.h"
#include "leggi.h"
#include "modello/periodi.h"
#include "reteprova.h"

namespace strevola {
namespace {

using prova::Dividi;

const std::string Fixtures = STREVOLA_FIXTURES;

std::string Unisci(const std::vector<std::string>& parti, const std::string& separatore) {
  std::string testo;
  for (size_t i = 0; i < parti.size(); ++i) testo += (i > 0 ? separatore : "") + parti[i];
  return testo;
}

// One drawn period: its values as a file holds them.
struct PeriodoTratto {
  std::string nome;
  std::vector<std::string> flussi, pesanti;
  std::string T;
};

// A network file with `periodi` drawn on `base`, the first shown; and, for
// each period, the file of the network alone, made by editing the 24 lines'
// text rather than by the program.
struct Generata {
  std::string conPeriodi;
  std::vector<std::string> sole;
};

// The 24 lines of `fisse` holding `p`'s flows and heavy shares, and its T
// when `conT`, edited as text.
std::vector<std::string> Righe24(std::vector<std::string> fisse, const PeriodoTratto& p,
                                 bool conT) {
  for (size_t k = 0; k < NumManovre; ++k) {
    std::vector<std::string> campi = Dividi(fisse[k + 1], "\t");
    campi[ColFlusso] = p.flussi[k];
    campi[ColVeicoliPesanti] = p.pesanti[k];
    fisse[k + 1] = Unisci(campi, "\t");
  }
  if (conT && !p.T.empty()) {
    std::vector<std::string> parametri = Dividi(fisse[19], "\t");
    parametri[6] = p.T;
    fisse[19] = Unisci(parametri, "\t");
  }
  return fisse;
}

std::string File(std::vector<std::string> righe, const std::vector<std::string>& altre) {
  righe.insert(righe.end(), altre.begin(), altre.end());
  return Unisci(righe, "\r\n") + "\r\n";
}

Generata Genera(const std::string& base, std::mt19937& caso) {
  std::vector<std::string> righe = Dividi(base, "\r\n");
  righe.pop_back();
  const std::vector<std::string> fisse(righe.begin(), righe.begin() + 24);
  const std::vector<std::string> estese(righe.begin() + 24, righe.end());
  std::uniform_int_distribution<int> quanti(2, 4), flusso(0, 900), pesanti(0, 15), tipo(0, 9);
  std::vector<PeriodoTratto> periodi;
  for (int i = quanti(caso); i > 0; --i) {
    PeriodoTratto p{"P" + std::to_string(periodi.size() + 1), {}, {}, ""};
    for (int k = 0; k < NumManovre; ++k) {
      const int t = tipo(caso);
      p.flussi.push_back(t == 0 ? "0" : t == 1 ? "3,5" : std::to_string(flusso(caso)));
      p.pesanti.push_back(std::to_string(pesanti(caso)));
    }
    const int t = tipo(caso);
    p.T = t < 2 ? "0.5" : t < 4 ? "1" : "";
    periodi.push_back(std::move(p));
  }
  Generata g;
  std::vector<std::string> righePeriodi = estese;
  for (const PeriodoTratto& p : periodi) {
    g.sole.push_back(File(Righe24(fisse, p, true), estese));
    righePeriodi.push_back("Periodo\t" + p.nome + "\t\t\t\t" + p.T + "\t" +
                           Unisci(p.flussi, "\t") + "\t" + Unisci(p.pesanti, "\t"));
  }
  righePeriodi.push_back("PeriodoMostrato\tP1");
  // The shown period's own T is on its line: the 24 lines keep the network's.
  g.conPeriodi = File(Righe24(fisse, periodi.front(), false), righePeriodi);
  return g;
}

DatiRete DaByte(const std::string& byte) {
  DatiRete rete;
  LeggiReteDaByte(rete, byte);
  return rete;
}

class PeriodiGenerati : public testing::TestWithParam<const char*> {};

// Running a period is running, alone, the network whose 24 lines hold it;
// one plan for every period is the existing-plan evaluation of its greens.
TEST_P(PeriodiGenerati, EachPeriodRunsAsTheNetworkItIsAlone) {
  const std::string base = Leggi(Fixtures + "/" + GetParam());
  std::mt19937 caso(20261213);
  for (int n = 0; n < 25; ++n) {
    const Generata g = Genera(base, caso);
    const DatiRete rete = DaByte(g.conPeriodi);
    ASSERT_EQ(rete.periodi.elenco.size(), g.sole.size());
    for (size_t scelto = 0; scelto < g.sole.size(); scelto += 2) {
      const ConfrontoPeriodi c = ConfrontaPeriodi(rete, {.pianoUnico = scelto, .verdiEsistenti = {}});
      const EsitoComando pianoScelto = FasaStrevola(DaByte(g.sole[scelto]));
      for (size_t i = 0; i < g.sole.size(); ++i) {
        const DatiRete sola = DaByte(g.sole[i]);
        const EsitoComando atteso = FasaStrevola(sola);
        EXPECT_EQ(ScriviReteInByte(c.periodi[i].rete), g.sole[i]) << n << " periodo " << i;
        EXPECT_EQ(c.periodi[i].comando.testo, atteso.testo) << n << " periodo " << i;
        EXPECT_EQ(c.periodi[i].comando.messaggi, atteso.messaggi);
        EXPECT_EQ(c.periodi[i].comando.errore, atteso.errore);
        if (!atteso.Completo() || !pianoScelto.Completo()) continue;
        const RisultatoPianoEsistente dato =
            ValutaPianoEsistente(sola, atteso, VerdiDelComando(pianoScelto));
        ASSERT_TRUE(c.periodi[i].pianoUnico);
        EXPECT_EQ(c.periodi[i].pianoUnico->errore, dato.errore);
        if (dato.Completo()) {
          EXPECT_EQ(SezionePianoEsistente(c.periodi[i].rete, *c.periodi[i].pianoUnico),
                    SezionePianoEsistente(sola, dato));
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Reti, PeriodiGenerati,
                         testing::Values("due-fasi.qrv", "piazza_liberta.qrv",
                                         "hcm2000-sinistre-permesse.qrv", "hcm2000-corsie.qrv"),
                         [](const auto& info) { return prova::NomeTest(info.param); });

DatiRete TrePeriodi() { return DaByte(Leggi(Fixtures + "/periodi/tre-periodi.qrv")); }

TEST(ConfrontoPeriodi, EachPeriodHasItsProjectThenItsExistingPlan) {
  const ConfrontoPeriodi c = ConfrontaPeriodi(TrePeriodi());
  ASSERT_EQ(c.righe.size(), 6u);
  const char* nomi[] = {"Punta mattina", "Morbida", "Punta sera"};
  for (size_t i = 0; i < c.righe.size(); ++i) {
    const RigaConfrontoPeriodi& r = c.righe[i];
    EXPECT_EQ(r.periodo, nomi[i / 2]);
    EXPECT_EQ(r.piano, i % 2 ? PianoDellaRiga::StatoDiFatto : PianoDellaRiga::Progetto);
    EXPECT_TRUE(r.Valutata()) << r.errore;
  }
  // The network's existing plan, but the evening's own.
  EXPECT_EQ(c.righe[1].verdi, (std::vector<int32_t>{30, 10}));
  EXPECT_EQ(c.righe[5].verdi, (std::vector<int32_t>{26, 14}));
  EXPECT_EQ(c.righe[1].ciclo, 30 + 10 + 2 * (4 + 3));
  // The evening's project is its own run's.
  const EsitoComando sera = c.periodi[2].comando;
  EXPECT_EQ(c.righe[4].ciclo, sera.stato.cicloReale);
  EXPECT_EQ(c.righe[4].Y, sera.valori.S);
  EXPECT_EQ(c.righe[4].ritardoMedio, sera.verifica.ritardoMedio);
  // Storage is given on manoeuvre 2 (60 m) and 8 (40 m).
  for (const RigaConfrontoPeriodi& r : c.righe) {
    EXPECT_FALSE(r.gruppoCoda.empty());
    EXPECT_TRUE(r.accumuloCoda == 60.0 || r.accumuloCoda == 40.0) << r.accumuloCoda;
  }
}

TEST(ConfrontoPeriodi, ThePlanOfOnePeriodForAllKeepsItsGreensEverywhere) {
  const ConfrontoPeriodi c = ConfrontaPeriodi(TrePeriodi(), {.pianoUnico = 2, .verdiEsistenti = {}});
  const std::vector<int32_t> verdi = VerdiDelComando(c.periodi[2].comando);
  for (size_t i = 0; i < c.righe.size(); i += 2) EXPECT_EQ(c.righe[i].verdi, verdi);
  const std::vector<RigaOrario> orario = OrarioDeiPiani(c);
  ASSERT_EQ(orario.size(), 6u);
  for (const RigaOrario& r : orario) EXPECT_EQ(r.piano, "Punta sera");
}

TEST(ConfrontoPeriodi, TheCsvAndTheScheduleFollowTheBands) {
  DatiRete rete = TrePeriodi();
  std::swap(rete.periodi.elenco[1].da, rete.periodi.elenco[2].da);  // the evening starts first now
  rete.periodi.elenco[0].da.clear();
  const ConfrontoPeriodi c = ConfrontaPeriodi(rete, {.pianoUnico = {}, .verdiEsistenti = {{20, 20}}});
  const std::vector<std::string> csv = Dividi(ConfrontoPeriodiInCsv(c), "\n");
  ASSERT_EQ(csv.size(), 8u);
  EXPECT_EQ(csv[0],
            "periodo,da,a,piano,ciclo,verdi,y,x_max,gruppo_x_max,ritardo_medio,los_medio,"
            "coda95_max_m,gruppo_coda95,accumulo_m,rilievi,errore");
  EXPECT_EQ(csv[2].substr(0, csv[2].find(",", 40)), "Punta mattina,,08:30,stato_di_fatto,54,20 20");
  std::vector<std::string> periodi;
  for (const RigaOrario& r : OrarioDeiPiani(c))
    if (periodi.empty() || periodi.back() != r.periodo) periodi.push_back(r.periodo);
  EXPECT_EQ(periodi, (std::vector<std::string>{"Punta sera", "Morbida", "Punta mattina"}));
  const std::vector<std::string> orario = Dividi(OrarioInCsv(c), "\n");
  EXPECT_EQ(orario[0], "da,a,periodo,piano,ciclo,fase,verde,giallo,tutto_rosso");
  EXPECT_EQ(orario[1].substr(0, 34), "10:00,18:30,Punta sera,Punta sera,");
}

TEST(ConfrontoPeriodi, ANetworkWithoutPeriodsIsItsOwnOnlyPeriod) {
  DatiRete rete = DaByte(Leggi(Fixtures + "/due-fasi.qrv"));
  const ConfrontoPeriodi c = ConfrontaPeriodi(rete);
  ASSERT_EQ(c.righe.size(), 1u);
  EXPECT_EQ(c.righe[0].periodo, "Esempio due fasi");
  EXPECT_EQ(c.periodi[0].comando.testo, FasaStrevola(rete).testo);
}

}  // namespace
}  // namespace strevola
