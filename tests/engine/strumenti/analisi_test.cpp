#include "strumenti/analisi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

#include "file/filerete.h"
#include "modello/numeri.h"
#include "modello/testo.h"
#include "resoconti/controllo.h"
#include "reteprova.h"

namespace strevola {
namespace {

namespace fs = std::filesystem;
using C = ConfigurazioneCorsie;
using prova::Cella;
using prova::Dividi;
using prova::Marca;
using prova::NonValido;

// The worked two-phase network: west through 760 in phase 1 (1,2,3), south
// through 95 in phase 2 (7,8,9). The command gives a cycle of 40 s, lane
// group "2" capacity 902 and x 0.843, mean delay 18.381 s, LoS B.
DatiRete DueFasi() {
  DatiRete r = prova::ReteNeutra();
  Cella(r, 2, ColFlusso, "760");
  Cella(r, 8, ColFlusso, "95");
  Marca(r, 1, {1, 2, 3});
  Marca(r, 2, {7, 8, 9});
  r.nomeRete = "Esempio due fasi";
  return r;
}

// Doubles compared as the report would tell them apart: not-a-number equals
// itself.
bool Uguali(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

::testing::AssertionResult StessoPunto(const PuntoAnalisi& p, const EsitoComando& e) {
  if (!e.Completo()) {
    if (p.completo || p.nota != e.errore)
      return ::testing::AssertionFailure() << "failed run, point note \"" << p.nota << '"';
    return ::testing::AssertionSuccess();
  }
  if (!p.completo) return ::testing::AssertionFailure() << "point failed: " << p.nota;
  if (p.ciclo != e.stato.cicloReale)
    return ::testing::AssertionFailure() << "cycle " << p.ciclo << " vs " << e.stato.cicloReale;
  if (!Uguali(p.ritardoMedio, e.verifica.ritardoMedio))
    return ::testing::AssertionFailure()
           << "mean delay " << p.ritardoMedio << " vs " << e.verifica.ritardoMedio;
  if (p.LoSMedio != e.verifica.LoSMedio) return ::testing::AssertionFailure() << "LoS";
  return ::testing::AssertionSuccess();
}

// ---- Networks the sweeps are checked on --------------------------------------

// Plausible and awkward networks alike: shared lanes, approaches without a
// configuration, oversaturation, zero and fractional flows, a bad text now
// and then.
std::vector<DatiRete> ReteGenerate(int quante) {
  std::mt19937 caso(20261213);
  auto intero = [&caso](int da, int a) { return std::uniform_int_distribution<int>(da, a)(caso); };
  std::vector<DatiRete> reti;
  for (int i = 0; i < quante; ++i) {
    DatiRete r;
    for (int m = 1; m <= NumManovre; ++m) {
      const int flusso = intero(0, 9) == 0 ? 0 : intero(10, 900);
      Cella(r, m, ColFlusso,
            intero(0, 4) == 0 ? std::to_string(flusso) + "." + std::to_string(intero(0, 99))
                              : std::to_string(flusso));
      Cella(r, m, ColLarghezza, intero(0, 1) ? "3.5" : "3.25");
      Cella(r, m, ColNumeroCorsie, std::to_string(intero(1, 2)));
      Cella(r, m, ColPendenza, std::to_string(intero(-3, 4)));
      Cella(r, m, ColTipoArea, intero(0, 1) ? "cda" : "altrove");
      Cella(r, m, ColVeicoliPesanti, std::to_string(intero(0, 10)));
      Cella(r, m, ColParcheggi, std::to_string(intero(0, 1) * 20));
      Cella(r, m, ColFermateBus, std::to_string(intero(0, 6)));
    }
    for (const DescrizioneApproccio& a : Approcci)
      r.*a.campo = ConfigurazioneDaIndice(intero(0, 9) == 0 ? -1 : intero(0, 3));
    r.CaricaEsempioFasi(static_cast<EsempioFasi>(intero(0, 2)));
    r.xc = Formatta(intero(70, 95) / 100.0, 2);
    if (intero(0, 19) == 0) Cella(r, intero(1, 12), ColFlusso, "3,5");
    if (intero(0, 29) == 0) r.periodoAnalisi = "x";
    reti.push_back(std::move(r));
  }
  return reti;
}

struct ReteNominata {
  std::string nome;
  DatiRete rete;
};

void PrintTo(const ReteNominata& r, std::ostream* os) { *os << r.nome; }

// The fixtures and the example that read, then generated networks.
std::vector<ReteNominata> RetiDiProva() {
  std::vector<ReteNominata> reti;
  for (const auto& [cartella, prefisso] :
       {std::pair{STREVOLA_FIXTURES, "fixture_"}, std::pair{STREVOLA_ESEMPI, "esempio_"}}) {
    std::vector<fs::path> file;
    for (const auto& voce : fs::directory_iterator(cartella))
      if (voce.path().extension() == ".qrv") file.push_back(voce.path());
    std::sort(file.begin(), file.end());
    for (const fs::path& p : file) {
      DatiRete r;
      try {
        ApriRete(r, p.string());
      } catch (const std::exception&) {
        continue;
      }
      reti.push_back({prova::NomeTest(prefisso + p.stem().string()), std::move(r)});
    }
  }
  reti.push_back({"DueFasi", DueFasi()});
  int i = 0;
  for (DatiRete& r : ReteGenerate(40)) reti.push_back({"generata_" + std::to_string(i++), r});
  return reti;
}

class OgniRete : public ::testing::TestWithParam<ReteNominata> {};

TEST_P(OgniRete, FattoreUnoEXcAttualeSonoIlComando) {
  const DatiRete& rete = GetParam().rete;
  const RisultatoAnalisi a = Analizza(rete);
  const EsitoComando comando = FasaStrevola(rete);
  ASSERT_EQ(a.domanda.size(), 21u);
  ASSERT_EQ(a.domandaPianoAttuale.size(), 21u);
  ASSERT_EQ(a.xc.size(), 49u);
  EXPECT_EQ(a.domanda[10].valore, 1.0);
  EXPECT_TRUE(StessoPunto(a.domanda[10], comando));
  EXPECT_TRUE(StessoPunto(a.domandaPianoAttuale[10], comando));
  if (comando.Completo()) {
    EXPECT_EQ(a.domandaPianoAttuale[10].xMassimo, a.domanda[10].xMassimo);
    EXPECT_EQ(a.domandaPianoAttuale[10].gruppoXMassimo, a.domanda[10].gruppoXMassimo);
  }
  for (const PuntoAnalisi& p : a.xc) {
    if (Formatta(p.valore, 2) == rete.xc) {
      EXPECT_TRUE(StessoPunto(p, comando)) << rete.xc;
    }
  }
}

// Each point typed in by hand: the flows written with 17 significant digits
// (a different text for the same double), Xc as "0.NN".
TEST_P(OgniRete, OgniPuntoEUnaReteDigitata) {
  const DatiRete& rete = GetParam().rete;
  const RisultatoAnalisi a = Analizza(rete);
  for (const PuntoAnalisi& p : a.domanda) {
    DatiRete digitata = rete;
    for (auto& riga : digitata.tabellaDati) {
      double flusso;
      try {
        flusso = ConvertiReale(riga[ColFlusso]);
      } catch (const ErroreConversione&) {
        continue;
      }
      char testo[40];
      std::snprintf(testo, sizeof testo, "%.17g", flusso * p.valore);
      riga[ColFlusso] = testo;
    }
    EXPECT_TRUE(StessoPunto(p, FasaStrevola(digitata))) << "f " << p.valore;
  }
  for (size_t j = 0; j < a.xc.size(); ++j) {
    DatiRete digitata = rete;
    char testo[8];
    std::snprintf(testo, sizeof testo, "0.%02d", static_cast<int>(50 + j));
    digitata.xc = testo;
    EXPECT_TRUE(StessoPunto(a.xc[j], FasaStrevola(digitata))) << "Xc " << testo;
  }
}

// Today's timing with scaled demand: each lane group's Q is exactly the Q a
// re-timed run of the same demand forms.
TEST_P(OgniRete, DomandaSulPianoAttualeHaIFlussiDellaReteRicalcolata) {
  const DatiRete& rete = GetParam().rete;
  const EsitoComando attuale = FasaStrevola(rete);
  if (!attuale.Completo()) {
    // No timing to keep: every point says why.
    for (const PuntoAnalisi& p : Analizza(rete).domandaPianoAttuale) {
      EXPECT_FALSE(p.completo);
      EXPECT_EQ(p.nota, attuale.errore);
    }
    return;
  }
  for (double f : OpzioniAnalisi{}.domanda.Valori()) {
    const StatoFasatura s = StatoConDomanda(rete, attuale.stato, f);
    const EsitoComando ricalcolata = FasaStrevola(ReteConDomanda(rete, f));
    ASSERT_EQ(s.gruppi.size(), ricalcolata.stato.gruppi.size());
    for (size_t i = 0; i < s.gruppi.size(); ++i) {
      EXPECT_EQ(s.gruppi[i].Q, ricalcolata.stato.gruppi[i].Q) << "f " << f << " gruppo " << i;
      EXPECT_EQ(s.gruppi[i].FS, attuale.stato.gruppi[i].FS);
    }
    EXPECT_EQ(s.cicloReale, attuale.stato.cicloReale);
  }
}

INSTANTIATE_TEST_SUITE_P(Analisi, OgniRete, ::testing::ValuesIn(RetiDiProva()),
                         [](const auto& info) { return info.param.nome; });

// ---- Copies as typed ----------------------------------------------------------

TEST(TestoEsatto, RileggeLoStessoDouble) {
  std::mt19937_64 caso(7);
  std::uniform_real_distribution<double> reale(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double v = i % 2 ? reale(caso) : reale(caso) * 1e-300;
    EXPECT_EQ(ConvertiReale(TestoEsatto(v)), v) << TestoEsatto(v);
  }
  EXPECT_EQ(TestoEsatto(760), "760");
  EXPECT_EQ(TestoEsatto(1234.5), "1234.5");
}

struct CasoFlusso {
  const char* nome;
  std::string testo;
  double fattore;
  std::string atteso;
};

void PrintTo(const CasoFlusso& c, std::ostream* os) { *os << c.nome; }

class FlussoScalato : public ::testing::TestWithParam<CasoFlusso> {};

TEST_P(FlussoScalato, ScrittoComeSiDigita) {
  const CasoFlusso& c = GetParam();
  DatiRete rete = DueFasi();
  Cella(rete, 5, ColFlusso, c.testo);
  const DatiRete copia = ReteConDomanda(rete, c.fattore);
  EXPECT_EQ(copia.tabellaDati[4][ColFlusso], c.atteso);
  EXPECT_EQ(copia.tabellaDati[1][ColFlusso], TestoEsatto(760 * c.fattore));
  // Nothing else of the network changes.
  DatiRete resto = copia;
  for (int m = 1; m <= NumManovre; ++m)
    resto.tabellaDati[m - 1][ColFlusso] = rete.tabellaDati[m - 1][ColFlusso];
  EXPECT_EQ(resto, rete);
}

const CasoFlusso kFlussi[] = {
    {"intero", "760", 1.5, "1140"},
    {"fattore_uno_rilegge_lo_stesso_valore", " 1e3 ", 1.0, "1000"},
    {"decimali_del_prodotto", "95", 0.55, TestoEsatto(95 * 0.55)},
    {"negativo", "-50", 0.5, "-25"},
    {"virgola_resta_com_e", "3,5", 1.2, "3,5"},
    {"vuoto_resta_vuoto", "", 1.2, ""},
    {"oltre_i_double_diventa_inf_e_la_corsa_lo_rifiuta", "1e308", 2.0, "inf"},
};
INSTANTIATE_TEST_SUITE_P(Analisi, FlussoScalato, ::testing::ValuesIn(kFlussi),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(ReteConXc, DueDecimali) {
  EXPECT_EQ(ReteConXc(DueFasi(), 0.5).xc, "0.50");
  EXPECT_EQ(ReteConXc(DueFasi(), 98 / 100.0).xc, "0.98");
}

TEST(IntervalloCentesimi, Valori) {
  const std::vector<double> predefiniti = OpzioniAnalisi{}.domanda.Valori();
  ASSERT_EQ(predefiniti.size(), 21u);
  EXPECT_EQ(predefiniti.front(), 0.5);
  EXPECT_EQ(predefiniti[11], 105 / 100.0);
  EXPECT_EQ(predefiniti.back(), 1.5);
  EXPECT_EQ(OpzioniAnalisi{}.xc.Valori().size(), 49u);
  EXPECT_EQ((IntervalloCentesimi{80, 92, 5}.Valori()), (std::vector<double>{0.8, 0.85, 0.9}));
  EXPECT_TRUE((IntervalloCentesimi{80, 92, 0}.Valori()).empty());
  EXPECT_TRUE((IntervalloCentesimi{93, 92, 1}.Valori()).empty());
}

// ---- Figures ------------------------------------------------------------------

TEST(CifreDellaDomanda, RiservaESaturazioneDelGruppoPiuCarico) {
  const RisultatoAnalisi a = Analizza(DueFasi());
  // Lane group "2": capacity 902 for 760 v/h.
  ASSERT_TRUE(a.riservaCapacita.has_value());
  EXPECT_NEAR(*a.riservaCapacita, (902.0 / 760.0 - 1) * 100, 1e-9);
  ASSERT_TRUE(a.fattoreSaturazione.has_value());
  EXPECT_NEAR(*a.fattoreSaturazione, 902.0 / 760.0, 1e-12);
  EXPECT_EQ(a.gruppoSaturazione, "2");
  // Below that factor today's plan holds, above it lane group "2" does not.
  for (const PuntoAnalisi& p : a.domandaPianoAttuale) {
    EXPECT_EQ(p.sovrasaturo, p.valore > *a.fattoreSaturazione) << p.valore;
    EXPECT_EQ(p.nota, p.sovrasaturo ? NotaXSovrasaturo : "") << p.valore;
    EXPECT_EQ(p.ciclo, 40);
  }
}

TEST(CifreDellaDomanda, PrimoCambioDelLivelloMedio) {
  const RisultatoAnalisi a = Analizza(DueFasi());
  ASSERT_TRUE(a.fattoreCambioLoS.has_value());
  EXPECT_EQ(a.attuale.verifica.LoSMedio, "B");
  for (const PuntoAnalisi& p : a.domandaPianoAttuale) {
    if (p.valore <= 1.0) continue;
    if (p.valore < *a.fattoreCambioLoS) {
      EXPECT_EQ(p.LoSMedio, "B") << p.valore;
    } else if (p.valore == *a.fattoreCambioLoS) {
      EXPECT_EQ(p.LoSMedio, a.LoSDopoCambio);
    }
  }
  EXPECT_NE(a.LoSDopoCambio, "B");
}

TEST(CifreDellaDomanda, NessunaSenzaFlussoOConUnErrore) {
  DatiRete vuota = DueFasi();
  vuota.RiempiColonna(ColFlusso, "0");
  const RisultatoAnalisi a = Analizza(vuota);
  EXPECT_FALSE(a.riservaCapacita.has_value());
  EXPECT_FALSE(a.fattoreSaturazione.has_value());
  EXPECT_FALSE(a.fattoreCambioLoS.has_value());

  DatiRete rotta = DueFasi();
  rotta.periodoAnalisi = "0,25";
  const RisultatoAnalisi b = Analizza(rotta);
  EXPECT_FALSE(b.riservaCapacita.has_value());
  for (const auto* serie : {&b.domanda, &b.domandaPianoAttuale, &b.xc})
    for (const PuntoAnalisi& p : *serie) {
      EXPECT_FALSE(p.completo);
      EXPECT_EQ(p.nota, NonValido("0,25"));
    }
}

// ---- Storage ratio -------------------------------------------------------------

// DueFasi with a storage for the west through movement `volte` times the
// 95th-percentile back of queue the command gives it today.
DatiRete ConAccumulo(double volte) {
  DatiRete rete = DueFasi();
  const EsitoComando e = FasaStrevola(rete);
  double m95 = NAN;
  for (size_t i = 0; i < e.stato.gruppi.size(); ++i)
    if (e.stato.gruppi[i].etichetta == "2") m95 = e.code.gruppi[i].coda95m;
  rete.accumulo[1] = TestoEsatto(m95 * volte);
  return rete;
}

struct CasoAccumulo {
  const char* nome;
  double volte;   // storage over today's queue; NAN: none given
  bool superato;  // a factor of the sweep spills it
};

class RapportoAccumulo : public ::testing::TestWithParam<CasoAccumulo> {};

TEST_P(RapportoAccumulo, OgniPuntoLeggeLeCodeDellaSuaCorsa) {
  const CasoAccumulo& c = GetParam();
  const DatiRete rete = std::isnan(c.volte) ? DueFasi() : ConAccumulo(c.volte);
  const RisultatoAnalisi a = Analizza(rete);
  for (const PuntoAnalisi& p : a.domanda) {
    const EsitoComando e = FasaStrevola(ReteConDomanda(rete, p.valore));
    EXPECT_TRUE(Uguali(p.rapportoAccumuloMax, e.code.RapportoMassimo())) << p.valore;
  }
  for (const PuntoAnalisi& p : a.xc) {
    const EsitoComando e = FasaStrevola(ReteConXc(rete, p.valore));
    EXPECT_TRUE(Uguali(p.rapportoAccumuloMax, e.code.RapportoMassimo())) << p.valore;
  }
  // Today's greens kept: the queue grows with demand, and at f = 1 it is today's.
  double prima = -1.0;
  for (const PuntoAnalisi& p : a.domandaPianoAttuale) {
    if (p.valore == 1.0)
      EXPECT_TRUE(Uguali(p.rapportoAccumuloMax, a.attuale.code.RapportoMassimo()));
    if (std::isnan(c.volte)) {
      EXPECT_TRUE(std::isnan(p.rapportoAccumuloMax)) << p.valore;
      continue;
    }
    EXPECT_GT(p.rapportoAccumuloMax, prima) << p.valore;
    prima = p.rapportoAccumuloMax;
  }
  ASSERT_EQ(a.fattoreAccumuloSuperato.has_value(), c.superato);
  if (!c.superato) return;
  // The first factor over 1, every one before it at or below.
  for (const PuntoAnalisi& p : a.domandaPianoAttuale) {
    if (p.valore < *a.fattoreAccumuloSuperato) EXPECT_LE(p.rapportoAccumuloMax, 1.0) << p.valore;
    if (p.valore == *a.fattoreAccumuloSuperato) EXPECT_GT(p.rapportoAccumuloMax, 1.0);
  }
  // A storage longer than today's queue holds at least up to today's demand.
  if (c.volte > 1.0) EXPECT_GT(*a.fattoreAccumuloSuperato, 1.0);
}

const CasoAccumulo kAccumuli[] = {
    {"senza_accumulo", NAN, false},
    {"poco_sopra_la_coda_di_oggi", 1.05, true},
    {"gia_superato_oggi", 0.2, true},
    {"lungo", 100.0, false},
};
INSTANTIATE_TEST_SUITE_P(Analisi, RapportoAccumulo, ::testing::ValuesIn(kAccumuli),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(RapportoAccumulo, GiaSuperatoOggiDaIlPrimoFattore) {
  const RisultatoAnalisi a = Analizza(ConAccumulo(0.2));
  ASSERT_TRUE(a.fattoreAccumuloSuperato.has_value());
  EXPECT_EQ(*a.fattoreAccumuloSuperato, a.domandaPianoAttuale.front().valore);
}

TEST(RapportoAccumulo, NellaColonnaDelCsv) {
  const DatiRete rete = ConAccumulo(1.05);
  const RisultatoAnalisi a = Analizza(rete);
  const RisultatoPianoEsistente piano = ValutaPianoEsistente(rete, a.attuale, {19, 7});
  const std::string csv = AnalisiInCsv(a, &piano);
  // Today's plan at f = 1: the queue is 1 / 1.05 of the storage.
  EXPECT_NE(csv.find("\ndomanda_piano_attuale,1.00,40,18.381,B,0.843,0.952,\n"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\ndomanda,1.00,40,18.381,B,0.843,0.952,\n"), std::string::npos);
  // The existing plan with the command's own greens has the command's queues.
  EXPECT_TRUE(csv.ends_with("\npiano_esistente,,40,18.381,B,0.843,0.952,verdi 19 7\n")) << csv;
  // A failed run has no queue.
  DatiRete rotta = rete;
  rotta.periodoAnalisi = "0,25";
  const RisultatoAnalisi b = Analizza(rotta);
  for (const PuntoAnalisi& p : b.domandaPianoAttuale)
    EXPECT_TRUE(std::isnan(p.rapportoAccumuloMax));
  EXPECT_FALSE(b.fattoreAccumuloSuperato.has_value());
}

// ---- Cycle sweep ---------------------------------------------------------------

// West through 1000 v/h: S = 1000 / 1900 + 95 / 1900 = 0.576, so Xc from
// 0.50 to 0.57 is at or below S.
TEST(SerieXc, SovrasaturiSottoSEMinimoRitardo) {
  DatiRete rete = DueFasi();
  Cella(rete, 2, ColFlusso, "1000");
  const RisultatoAnalisi a = Analizza(rete);
  const double S = 1000.0 / 1900 + 95.0 / 1900;
  for (const PuntoAnalisi& p : a.xc) {
    EXPECT_TRUE(p.completo);
    EXPECT_EQ(p.sovrasaturo, p.valore <= S) << p.valore;
    EXPECT_EQ(p.nota, p.valore <= S ? NotaXcSovrasaturo : "") << p.valore;
  }
  EXPECT_FALSE(a.xc[7].valore > S);
  EXPECT_TRUE(a.xc[8].valore > S);
  ASSERT_GE(a.xcRitardoMinimo, 8);
  const PuntoAnalisi& minimo = a.xc[static_cast<size_t>(a.xcRitardoMinimo)];
  for (size_t j = 8; j < a.xc.size(); ++j) {
    EXPECT_LE(minimo.ritardoMedio, a.xc[j].ritardoMedio);
    if (static_cast<int>(j) < a.xcRitardoMinimo) {
      EXPECT_LT(minimo.ritardoMedio, a.xc[j].ritardoMedio);
    }
  }
}

TEST(SerieXc, UnXcIlleggibileNonFermaLaSerie) {
  DatiRete rete = DueFasi();
  rete.xc = "0,85";
  const RisultatoAnalisi a = Analizza(rete);
  EXPECT_EQ(a.attuale.errore, NonValido("0,85"));
  for (const PuntoAnalisi& p : a.domanda) EXPECT_EQ(p.nota, NonValido("0,85"));
  for (const PuntoAnalisi& p : a.xc) EXPECT_TRUE(p.completo) << p.valore;
  EXPECT_EQ(a.xc[35].ciclo, 40);  // "0.85" typed in
}

// ---- Existing plan --------------------------------------------------------------

TEST(PianoEsistente, IVerdiCalcolatiDannoLaVerificaDelComando) {
  const DatiRete rete = DueFasi();
  const EsitoComando e = FasaStrevola(rete);
  const RisultatoPianoEsistente p = ValutaPianoEsistente(rete, e, {19, 7});
  ASSERT_TRUE(p.Completo()) << p.errore;
  EXPECT_EQ(p.stato.cicloReale, 40);
  EXPECT_EQ(p.verifica.ritardoMedio, e.verifica.ritardoMedio);
  const TestoRisultati sezione = SezionePianoEsistente(rete, p);
  const TestoRisultati inizio = {"",
                                 "-----PIANO ESISTENTE--------------------------",
                                 "",
                                 "Fasi\tVerde\tGiallo\tRosso",
                                 "1,2,3\t19\t4\t3",
                                 "7,8,9\t7\t4\t3",
                                 "",
                                 "Ciclo.reale\t40\t[s]",
                                 ""};
  ASSERT_GT(sezione.size(), inizio.size());
  EXPECT_EQ(TestoRisultati(sezione.begin(), sezione.begin() + inizio.size()), inizio);
  // From its header on, the table is the command's own verification table.
  const auto tabella =
      std::find(e.testo.begin(), e.testo.end(), "Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS");
  EXPECT_EQ(TestoRisultati(sezione.begin() + inizio.size(), sezione.end()),
            TestoRisultati(tabella, e.testo.end()));
}

TEST(PianoEsistente, AltriVerdi) {
  const DatiRete rete = DueFasi();
  const RisultatoPianoEsistente p = ValutaPianoEsistente(rete, FasaStrevola(rete), {30, 10});
  ASSERT_TRUE(p.Completo()) << p.errore;
  // Cycle (30 + 4 + 3) + (10 + 4 + 3); lane group "2" gets (30 + 4 − 4) / 54.
  EXPECT_EQ(p.stato.cicloReale, 54);
  EXPECT_EQ(p.verifica.righe[1].capacita, 1056);
  EXPECT_EQ(p.verifica.righe[0].capacita, 1003);
  EXPECT_EQ(p.verifica.righe[7].capacita, 352);
  EXPECT_DOUBLE_EQ(p.verifica.righe[1].x, 760.0 / 1056);
  const TestoRisultati sezione = SezionePianoEsistente(rete, p);
  EXPECT_EQ(sezione[4], "1,2,3\t30\t4\t3");
  EXPECT_EQ(sezione[7], "Ciclo.reale\t54\t[s]");
  EXPECT_EQ(sezione.back(), "LoS.Medio\t" + std::string(p.verifica.LoSMedio));
}

TEST(PianoEsistente, NonValutabile) {
  const DatiRete rete = DueFasi();
  EXPECT_EQ(ValutaPianoEsistente(rete, FasaStrevola(rete), {30}).errore,
            "Verdi del piano esistente: 1; fasi della rete: 2");
  DatiRete rotta = rete;
  Cella(rotta, 2, ColFlusso, "3,5");
  EXPECT_EQ(ValutaPianoEsistente(rotta, FasaStrevola(rotta), {30, 10}).errore, NonValido("3,5"));
}

// ---- CSV -----------------------------------------------------------------------

// Splits one CSV line, taking quoted fields whole.
std::vector<std::string> CampiCsv(const std::string& riga, char separatore = ',') {
  std::vector<std::string> campi(1);
  bool virgolette = false;
  for (size_t i = 0; i < riga.size(); ++i) {
    const char c = riga[i];
    if (virgolette && c == '"' && i + 1 < riga.size() && riga[i + 1] == '"') {
      campi.back() += '"';
      ++i;
    } else if (c == '"') {
      virgolette = !virgolette;
    } else if (c == separatore && !virgolette) {
      campi.emplace_back();
    } else {
      campi.back() += c;
    }
  }
  return campi;
}

TEST(Csv, IntestazioneSerieERighe) {
  const DatiRete rete = DueFasi();
  const RisultatoAnalisi a = Analizza(rete);
  const std::string csv = AnalisiInCsv(a);
  ASSERT_TRUE(csv.ends_with('\n'));
  std::vector<std::string> righe = Dividi(csv.substr(0, csv.size() - 1), "\n");
  ASSERT_EQ(righe.size(), 1u + 21 + 21 + 49);
  EXPECT_EQ(righe[0],
            "serie,valore,ciclo,ritardo_medio,los_medio,x_max,rapporto_accumulo_max,nota");
  EXPECT_EQ(righe[11], "domanda,1.00,40,18.381,B,0.843,,");
  EXPECT_EQ(righe[22 + 10], "domanda_piano_attuale,1.00,40,18.381,B,0.843,,");
  EXPECT_EQ(righe[43 + 35], "xc,0.85,40,18.381,B,0.843,,");
  EXPECT_EQ(righe[1].substr(0, 13), "domanda,0.50,");
  EXPECT_EQ(righe.back().substr(0, 8), "xc,0.98,");
  for (const std::string& r : righe) EXPECT_EQ(CampiCsv(r).size(), 8u) << r;
}

TEST(Csv, NoteEPianoEsistente) {
  DatiRete rete = DueFasi();
  const RisultatoPianoEsistente piano = ValutaPianoEsistente(rete, FasaStrevola(rete), {19, 7});
  std::string csv = AnalisiInCsv(Analizza(rete), &piano);
  EXPECT_TRUE(csv.ends_with("\npiano_esistente,,40,18.381,B,0.843,,verdi 19 7\n"));
  EXPECT_NE(csv.find("\ndomanda_piano_attuale,1.50,40,"), std::string::npos);
  EXPECT_TRUE(csv.find(",1.264,,sovrasaturo: x > 1\n") != std::string::npos) << csv;

  Cella(rete, 2, ColFlusso, "3,5");
  csv = AnalisiInCsv(Analizza(rete), &piano);
  EXPECT_NE(csv.find("\ndomanda,0.50,,,,,,\"'3,5' is not a valid floating point value\"\n"),
            std::string::npos);
  EXPECT_EQ(CampiCsv("domanda,0.50,,,,,,\"'3,5' is \"\"x\"\"\"")[7], "'3,5' is \"x\"");
}

// The Italian CSV read back as a spreadsheet set to Italian reads it: ";"
// between fields, "," as the decimal mark. Every number comes back, and
// every text, the note with its comma included.
TEST(Csv, ItalianoRilettoDaUnFoglioDiCalcolo) {
  DatiRete rete = DueFasi();
  const RisultatoPianoEsistente piano = ValutaPianoEsistente(rete, FasaStrevola(rete), {19, 7});
  Cella(rete, 5, ColFlusso, "3,5");
  for (const DatiRete& r : {DueFasi(), rete}) {
    const std::string csv = AnalisiInCsv(Analizza(r), &piano);
    const std::string italiano = CsvItaliano(csv);
    std::vector<std::string> righe = Dividi(csv.substr(0, csv.size() - 1), "\n");
    std::vector<std::string> riletti = Dividi(italiano.substr(0, italiano.size() - 1), "\n");
    ASSERT_EQ(riletti.size(), righe.size());
    int decimali = 0;
    for (size_t i = 0; i < righe.size(); ++i) {
      const std::vector<std::string> attesi = CampiCsv(righe[i]);
      const std::vector<std::string> letti = CampiCsv(riletti[i], ';');
      ASSERT_EQ(letti.size(), attesi.size()) << riletti[i];
      for (size_t c = 0; c < attesi.size(); ++c) {
        char* fine = nullptr;
        const double atteso = std::strtod(attesi[c].c_str(), &fine);
        if (!attesi[c].empty() && *fine == '\0' && attesi[c].find('.') != std::string::npos) {
          // As the spreadsheet reads it: the comma is the decimal mark.
          std::string numero = letti[c];
          ASSERT_EQ(numero.find('.'), std::string::npos) << numero;
          ASSERT_NE(numero.find(','), std::string::npos) << numero;
          numero[numero.find(',')] = '.';
          EXPECT_EQ(std::strtod(numero.c_str(), nullptr), atteso) << riletti[i];
          ++decimali;
        } else {
          EXPECT_EQ(letti[c], attesi[c]) << riletti[i];
        }
      }
    }
    EXPECT_GT(decimali, 50);
  }
}

// ---- Alternatives ----------------------------------------------------------------

TEST(Alternative, LaReteEITrePianiDiEsempio) {
  const DatiRete rete = DueFasi();
  const std::vector<Alternativa> alternative = AlternativeDellaRete(rete);
  ASSERT_EQ(alternative.size(), 4u);
  EXPECT_EQ(alternative[0].nome, "Rete attuale");
  EXPECT_EQ(alternative[0].rete, rete);
  const std::vector<ConfrontoAlternativa> righe = ConfrontaAlternative(alternative);
  ASSERT_EQ(righe.size(), 4u);
  for (size_t i = 0; i < righe.size(); ++i) {
    EXPECT_EQ(righe[i].nome, alternative[i].nome);
    EXPECT_TRUE(StessoPunto(righe[i].esito, FasaStrevola(alternative[i].rete)));
    EXPECT_EQ(righe[i].rilievi, static_cast<int>(ControlloDati(alternative[i].rete).size()));
  }
  DatiRete esempio = rete;
  esempio.CaricaEsempioFasi(EsempioFasi::TreBracci);
  EXPECT_EQ(alternative[3].rete, esempio);
}

// The window enables "Usa questo piano" and "Togli rete" by where a row
// comes from; a network added from a file keeps its origin through the run.
TEST(Alternative, OrigineDiOgniRiga) {
  std::vector<Alternativa> alternative = AlternativeDellaRete(DueFasi());
  alternative.push_back({"altra", DueFasi()});
  const std::vector<ConfrontoAlternativa> righe = ConfrontaAlternative(alternative);
  const std::vector<OrigineAlternativa> attese = {
      OrigineAlternativa::Rete, OrigineAlternativa::PianoDiEsempio,
      OrigineAlternativa::PianoDiEsempio, OrigineAlternativa::PianoDiEsempio,
      OrigineAlternativa::File};
  ASSERT_EQ(righe.size(), attese.size());
  for (size_t i = 0; i < righe.size(); ++i) {
    EXPECT_EQ(alternative[i].origine, attese[i]) << i;
    EXPECT_EQ(righe[i].origine, attese[i]) << i;
  }
}

TEST(Alternative, MiglioreERitardoMinimo) {
  auto riga = [](double ritardo, bool completo = true) {
    ConfrontoAlternativa r;
    r.esito.completo = completo;
    r.esito.ritardoMedio = ritardo;
    return r;
  };
  EXPECT_EQ(MiglioreAlternativa({}), -1);
  EXPECT_EQ(MiglioreAlternativa({riga(30), riga(20), riga(25)}), 1);
  EXPECT_EQ(MiglioreAlternativa({riga(20), riga(20)}), 0);
  EXPECT_EQ(MiglioreAlternativa({riga(NAN), riga(5, false), riga(40)}), 2);
  EXPECT_EQ(MiglioreAlternativa({riga(NAN)}), -1);
  ConfrontoAlternativa dueSegnali = riga(10);
  dueSegnali.segnaliDiversi = true;
  EXPECT_EQ(MiglioreAlternativa({riga(30), dueSegnali, riga(25)}), 2)
      << "a plan one lane cannot follow is never the best";
  EXPECT_EQ(MiglioreAlternativa({dueSegnali}), -1);
}

// Each row followed by itself in the other method, the current network first.
TEST(Alternative, EntrambiIMetodi) {
  for (const MetodoCalcolo metodo : {MetodoCalcolo::Strevola, MetodoCalcolo::Hcm2000}) {
    DatiRete rete = DueFasi();
    rete.metodo = metodo;
    const MetodoCalcolo altro =
        metodo == MetodoCalcolo::Strevola ? MetodoCalcolo::Hcm2000 : MetodoCalcolo::Strevola;
    const std::vector<Alternativa> una = AlternativeDellaRete(rete);
    const std::vector<Alternativa> due = AlternativeDellaRete(rete, true);
    ASSERT_EQ(due.size(), 2 * una.size());
    for (size_t i = 0; i < una.size(); ++i) {
      EXPECT_EQ(due[2 * i].nome, una[i].nome);
      EXPECT_EQ(due[2 * i].rete, una[i].rete);
      EXPECT_EQ(due[2 * i + 1].nome, NomeNelMetodo(una[i].nome, altro));
      EXPECT_EQ(due[2 * i + 1].rete.metodo, altro);
      EXPECT_EQ(due[2 * i + 1].origine, una[i].origine);
      DatiRete stessa = due[2 * i + 1].rete;
      stessa.metodo = metodo;
      EXPECT_EQ(stessa, una[i].rete) << "only the method differs";
    }
  }
  EXPECT_EQ(NomeNelMetodo("Rete attuale", MetodoCalcolo::Hcm2000), "Rete attuale (metodo hcm2000)");
  EXPECT_EQ(RinnovaAlternative(DueFasi(), {}, true).size(),
            2 * AlternativeDellaRete(DueFasi()).size());
}

// A plan that marks the members of a shared group in different phases is
// flagged, so the window can say why it is not the best.
TEST(Alternative, SegnaliDiversiDaC14) {
  DatiRete rete = DueFasi();
  DatiRete dueSegnali = rete;
  dueSegnali.corsieOvest = ConfigurazioneCorsie::Corsia1;
  for (auto& riga : dueSegnali.tabellaFasi) riga[1].clear();
  dueSegnali.tabellaFasi[1][1] = "X";
  const std::vector<ConfrontoAlternativa> righe =
      ConfrontaAlternative({{"rete", rete}, {"due segnali", dueSegnali}});
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_FALSE(righe[0].segnaliDiversi);
  EXPECT_TRUE(righe[1].segnaliDiversi);
}

// A row in the strevola method says where the hcm2000 method would part
// from it: C20 and C21 as its run raised them, none in the hcm2000 method.
TEST(Alternative, LimitiDelMetodoStrevola) {
  DatiRete rete = DueFasi();
  rete.RiempiColonna(ColFlusso, "100");
  prova::TogliMarche(rete);
  for (int m : {2, 3, 5, 6}) rete.tabellaFasi[0][static_cast<size_t>(m)] = "X";
  for (int m : {1, 4}) rete.tabellaFasi[1][static_cast<size_t>(m)] = "X";
  for (int m : {7, 8, 9, 10, 11, 12}) rete.tabellaFasi[2][static_cast<size_t>(m)] = "X";
  DatiRete piuFasi = rete;
  piuFasi.tabellaFasi[1][2] = "X";
  DatiRete hcm = piuFasi;
  hcm.metodo = MetodoCalcolo::Hcm2000;
  const std::vector<ConfrontoAlternativa> righe =
      ConfrontaAlternative({{"rete", rete}, {"più fasi", piuFasi}, {"hcm", hcm}});
  ASSERT_EQ(righe.size(), 3u);
  EXPECT_EQ(righe[0].limitiMetodo, (std::vector<std::string>{"C20"}));
  EXPECT_EQ(righe[1].limitiMetodo, (std::vector<std::string>{"C20", "C21"}));
  EXPECT_TRUE(righe[2].limitiMetodo.empty());
}

TEST(Alternative, CopiaMarcheFasi) {
  DatiRete origine = DueFasi(), destinazione = DueFasi();
  origine.CaricaEsempioFasi(EsempioFasi::ManovreUnite);
  destinazione.xc = "0.9";
  CopiaMarcheFasi(origine, destinazione);
  EXPECT_EQ(destinazione.tabellaFasi, origine.tabellaFasi);
  EXPECT_EQ(destinazione.xc, "0.9");
}

// A network re-read keeps the networks added from files, in their order,
// behind its own rows made anew; its old rows go.
TEST(Alternative, RinnovaTieneIFile) {
  std::vector<Alternativa> prima = AlternativeDellaRete(DueFasi());
  prima.insert(prima.begin() + 2, {"uno", DueFasi()});
  prima.push_back({"due", prova::ReteNeutra()});
  DatiRete nuova = DueFasi();
  nuova.xc = "0.9";
  const std::vector<Alternativa> dopo = RinnovaAlternative(nuova, prima);
  const std::vector<Alternativa> proprie = AlternativeDellaRete(nuova);
  ASSERT_EQ(dopo.size(), proprie.size() + 2);
  for (size_t i = 0; i < proprie.size(); ++i) {
    EXPECT_EQ(dopo[i].nome, proprie[i].nome) << i;
    EXPECT_EQ(dopo[i].rete, proprie[i].rete) << i;
    EXPECT_EQ(dopo[i].origine, proprie[i].origine) << i;
  }
  EXPECT_EQ(dopo[proprie.size()].nome, "uno");
  EXPECT_EQ(dopo[proprie.size() + 1].nome, "due");
  EXPECT_EQ(dopo[proprie.size() + 1].rete, prova::ReteNeutra());
}

TEST(PianoEsistente, VerdiDelComando) {
  EXPECT_EQ(VerdiDelComando(FasaStrevola(DueFasi())), (std::vector<int32_t>{19, 7}));
  EXPECT_TRUE(VerdiDelComando(EsitoComando{}).empty());
}

struct CasoVerdiSalvati {
  const char* nome;
  std::array<std::string, NumFasiMax> salvati;
  std::vector<int32_t> attesi;  // the run has two phases, its greens 19 and 7
};

class VerdiSalvati : public ::testing::TestWithParam<CasoVerdiSalvati> {};

// The greens saved with the network stand for the computed ones when they
// are whole seconds for exactly the run's phases; otherwise the computed.
TEST_P(VerdiSalvati, UnoPerFaseDelComando) {
  DatiRete rete = DueFasi();
  rete.pianoEsistente = GetParam().salvati;
  EXPECT_EQ(VerdiPianoEsistente(rete, FasaStrevola(rete)), GetParam().attesi);
}

INSTANTIATE_TEST_SUITE_P(
    PianoEsistente, VerdiSalvati,
    ::testing::Values(CasoVerdiSalvati{"nessuno", {}, {19, 7}},
                      CasoVerdiSalvati{"uno_per_fase", {"30", "12", "", ""}, {30, 12}},
                      CasoVerdiSalvati{"zero_secondi", {"0", "5", "", ""}, {0, 5}},
                      CasoVerdiSalvati{"meno_delle_fasi", {"30", "", "", ""}, {19, 7}},
                      CasoVerdiSalvati{"piu_delle_fasi", {"25", "10", "40", ""}, {19, 7}},
                      CasoVerdiSalvati{"con_un_buco", {"25", "", "40", ""}, {19, 7}},
                      CasoVerdiSalvati{"non_interi", {"2.5", "12", "", ""}, {19, 7}},
                      CasoVerdiSalvati{"negativo", {"30", "-3", "", ""}, {19, 7}},
                      CasoVerdiSalvati{"troppe_cifre", {"1234567", "9", "", ""}, {19, 7}}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoSovrasaturi {
  const char* nome;
  std::vector<bool> sovrasaturi;                    // one per point, Xc 0.50, 0.51, …
  std::optional<std::pair<size_t, size_t>> atteso;  // indices of the first and the last
};

class XcSovrasaturiCasi : public ::testing::TestWithParam<CasoSovrasaturi> {};

TEST_P(XcSovrasaturiCasi, PrimoEUltimo) {
  std::vector<PuntoAnalisi> punti;
  for (size_t i = 0; i < GetParam().sovrasaturi.size(); ++i) {
    PuntoAnalisi p;
    p.valore = 0.5 + 0.01 * static_cast<double>(i);
    p.sovrasaturo = GetParam().sovrasaturi[i];
    punti.push_back(p);
  }
  std::optional<std::pair<double, double>> atteso;
  if (GetParam().atteso)
    atteso = {punti[GetParam().atteso->first].valore, punti[GetParam().atteso->second].valore};
  EXPECT_EQ(XcSovrasaturi(punti), atteso);
}

const CasoSovrasaturi kSovrasaturi[] = {
    {"Nessuno", {false, false, false}, std::nullopt},
    {"Vuota", {}, std::nullopt},
    {"Uno", {false, true, false}, std::pair<size_t, size_t>{1, 1}},
    {"InTesta", {true, true, false}, std::pair<size_t, size_t>{0, 1}},
    {"ConUnBuco", {true, false, true, false}, std::pair<size_t, size_t>{0, 2}},
    {"InCoda", {false, false, true}, std::pair<size_t, size_t>{2, 2}},
};
INSTANTIATE_TEST_SUITE_P(Analisi, XcSovrasaturiCasi, ::testing::ValuesIn(kSovrasaturi),
                         [](const auto& info) { return std::string(info.param.nome); });

// With the real sweep: the Xc up to S, first and last.
TEST(SerieXc, SovrasaturiDallaSerie) {
  DatiRete rete = DueFasi();
  Cella(rete, 2, ColFlusso, "1000");
  const RisultatoAnalisi a = Analizza(rete);
  ASSERT_EQ(XcSovrasaturi(a.xc), (std::pair{a.xc[0].valore, a.xc[7].valore}));
  EXPECT_EQ(XcSovrasaturi(Analizza(DueFasi()).xc), std::nullopt);
}

}  // namespace
}  // namespace strevola
