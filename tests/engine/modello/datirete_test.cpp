#include "modello/datirete.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace strevola {
namespace {

// Every field different from the start state, column 0 included.
DatiRete ReteCompilata() {
  DatiRete r;
  for (int k = 0; k < NumManovre; ++k)
    for (int c = 0; c < NumColonneDati; ++c) r.tabellaDati[k][c] = "d" + std::to_string(k * 10 + c);
  for (int p = 0; p < NumFasiMax; ++p)
    for (int c = 0; c < NumColonneFasi; ++c) r.tabellaFasi[p][c] = "x";
  r.fso = r.xc = r.giallo = r.tuttoRosso = "9";
  r.perditempo = r.verdeMinimo = r.periodoAnalisi = r.d3 = "8";
  r.corsieOvest = ConfigurazioneCorsie::Corsie2A;
  r.corsieEst = ConfigurazioneCorsie::Corsie2B;
  r.corsieNord = ConfigurazioneCorsie::Corsia1;
  r.corsieSud = ConfigurazioneCorsie::Nessuna;
  r.nomeRete = "Via Roma";
  r.metodo = MetodoCalcolo::Hcm2000;
  r.verdeMinimoFase = {"12", "", "0", "20.5"};
  r.estensioniSconosciute = {"Colori\trosso\tverde", "\tsenza chiave"};
  return r;
}

TEST(DatiRete, StatoIniziale) {
  const DatiRete r;
  for (int k = 0; k < NumManovre; ++k) {
    EXPECT_EQ(r.tabellaDati[k][0], std::to_string(k + 1));
    for (int c = 1; c < NumColonneDati; ++c) EXPECT_EQ(r.tabellaDati[k][c], "") << k << "," << c;
  }
  for (int p = 0; p < NumFasiMax; ++p) {
    EXPECT_EQ(r.tabellaFasi[p][0], std::to_string(p + 1));
    for (int c = 1; c < NumColonneFasi; ++c) EXPECT_EQ(r.tabellaFasi[p][c], "") << p << "," << c;
  }
  EXPECT_EQ(r.fso, "1900");
  EXPECT_EQ(r.xc, "0.85");
  EXPECT_EQ(r.giallo, "4");
  EXPECT_EQ(r.tuttoRosso, "3");
  EXPECT_EQ(r.perditempo, "4");
  EXPECT_EQ(r.verdeMinimo, "7");
  EXPECT_EQ(r.periodoAnalisi, "0.25");
  EXPECT_EQ(r.d3, "0");
  for (auto c : {r.corsieOvest, r.corsieEst, r.corsieNord, r.corsieSud})
    EXPECT_EQ(c, ConfigurazioneCorsie::Corsie3);
  EXPECT_EQ(r.nomeRete, "Strevola");
}

// Readers, writers and the defaults all walk the parameter table.
TEST(Parametri, IPredefinitiDellaTabellaSonoQuelliDiUnaReteNuova) {
  const DatiRete nuova;
  DatiRete svuotata = ReteCompilata();
  svuotata.NuovaRete();
  for (const DescrizioneParametro& p : Parametri) {
    EXPECT_EQ(nuova.*p.campo, p.predefinito) << p.nome;
    EXPECT_EQ(svuotata.*p.campo, p.predefinito) << p.nome;
  }
}

TEST(Parametri, OgniCampoUnaVolta) {
  std::set<std::string_view> nomi, titoli;
  for (const DescrizioneParametro& p : Parametri) {
    nomi.insert(p.nome);
    titoli.insert(p.titoloFile);
    EXPECT_EQ(&ParametroDi(p.campo), &p) << p.nome;
  }
  EXPECT_EQ(nomi.size(), Parametri.size());
  EXPECT_EQ(titoli.size(), Parametri.size());
  // A change to one field shows in exactly one row of the table.
  DatiRete r;
  r.periodoAnalisi = "cambiato";
  int cambiati = 0;
  for (const DescrizioneParametro& p : Parametri) cambiati += r.*p.campo != p.predefinito;
  EXPECT_EQ(cambiati, 1);
}

TEST(DatiRete, ConfigurazioniEIndici) {
  EXPECT_EQ(TestoConfigurazione(ConfigurazioneCorsie::Corsie3), "3 corsie");
  EXPECT_EQ(TestoConfigurazione(ConfigurazioneCorsie::Corsie2A), "2 corsie A");
  EXPECT_EQ(TestoConfigurazione(ConfigurazioneCorsie::Corsie2B), "2 corsie B");
  EXPECT_EQ(TestoConfigurazione(ConfigurazioneCorsie::Corsia1), "1 corsia");
  EXPECT_EQ(TestoConfigurazione(ConfigurazioneCorsie::Nessuna), "");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(ConfigurazioneDaIndice(i)), i);
  for (int i : {-2, -1, 4, 7, 1000})
    EXPECT_EQ(ConfigurazioneDaIndice(i), ConfigurazioneCorsie::Nessuna);
}

TEST(DatiRete, NuovaReteTieneNomeEEtichette) {
  DatiRete r = ReteCompilata();
  for (int k = 0; k < NumManovre; ++k) r.tabellaDati[k][0] = std::to_string(k + 1);
  for (int p = 0; p < NumFasiMax; ++p) r.tabellaFasi[p][0] = std::to_string(p + 1);
  r.NuovaRete();
  DatiRete atteso;
  atteso.nomeRete = "Via Roma";
  EXPECT_EQ(r, atteso);
}

// Each extension field counts in the comparison, so an unsaved change or a
// file's unknown lines are never taken for the same network.
TEST(DatiRete, LeEstensioniContanoNelConfronto) {
  const std::vector<std::pair<const char*, void (*)(DatiRete&)>> cambi = {
      {"metodo", [](DatiRete& r) { r.metodo = MetodoCalcolo::Hcm2000; }},
      {"verde minimo di una fase", [](DatiRete& r) { r.verdeMinimoFase[3] = "15"; }},
      {"riga sconosciuta", [](DatiRete& r) { r.estensioniSconosciute.push_back("Altro\t1"); }},
  };
  for (const auto& [nome, cambia] : cambi) {
    DatiRete r;
    cambia(r);
    EXPECT_FALSE(r == DatiRete()) << nome;
  }
  DatiRete ordine, inverso;
  ordine.estensioniSconosciute = {"A\t1", "B\t2"};
  inverso.estensioniSconosciute = {"B\t2", "A\t1"};
  EXPECT_FALSE(ordine == inverso) << "the order of the unknown lines is part of the file";
}

TEST(DatiRete, NuovaReteNonToccaLaColonnaZero) {
  DatiRete r = ReteCompilata();
  r.NuovaRete();
  EXPECT_EQ(r.tabellaDati[4][0], "d40");
  EXPECT_EQ(r.tabellaFasi[2][0], "x");
  EXPECT_EQ(r.tabellaDati[4][1], "");
  EXPECT_EQ(r.tabellaFasi[2][1], "");
}

// The ten fill commands of the data table's popup menu, in menu order.
struct CasoRiempi {
  const char* nome;
  const char* didascalia;
  int colonna;
  const char* testo;
};

constexpr CasoRiempi MenuRiempi[] = {
    {"Riempi_LarghezzaCorsie_35", "Riempi Larghezza corsie = 3.5 m", 2, "3.5"},
    {"Riempi_LarghezzaCorsie_36", "Riempi Larghezza corsie = 3.6 m", 2, "3.6"},
    {"Riempi_NumeroCorsie", "Riempi Numero corsie = 1", 3, "1"},
    {"Riempi_Pendenza", "Riempi Pendenza = 0 %", 4, "0"},
    {"Riempi_TipoArea_CDA", "Riempi Tipo area = centro affari", 5, "cda"},
    {"Riempi_TipoArea_Altrove", "Riempi Tipo area = altrove", 5, "altrove"},
    {"Riempi_Pesanti_0", "Riempi Veicoli pesanti = 0 %", 6, "0"},
    {"Riempi_Pesanti_5", "Riempi Veicoli pesanti = 5 %", 6, "5"},
    {"Riempi_NumeroParcheggi", "Riempi Numero parcheggi = 0", 7, "0"},
    {"Riempi_NumeroFermateBus", "Riempi Numero fermate bus = 0", 8, "0"},
};

class Riempi : public ::testing::TestWithParam<size_t> {};

TEST_P(Riempi, ScriveSoloLaSuaColonnaInTutteLeRighe) {
  const CasoRiempi& atteso = MenuRiempi[GetParam()];
  const ComandoRiempi& comando = ComandiRiempi[GetParam()];
  EXPECT_EQ(comando.nome, atteso.nome);
  EXPECT_EQ(comando.didascalia, atteso.didascalia);
  EXPECT_EQ(comando.colonna, atteso.colonna);
  EXPECT_EQ(comando.testo, atteso.testo);

  const DatiRete prima = ReteCompilata();
  DatiRete r = prima;
  r.RiempiColonna(comando.colonna, comando.testo);
  for (int k = 0; k < NumManovre; ++k)
    r.tabellaDati[k][atteso.colonna] = prima.tabellaDati[k][atteso.colonna];
  EXPECT_EQ(r, prima) << "changed outside its column";
  r.RiempiColonna(comando.colonna, comando.testo);
  for (int k = 0; k < NumManovre; ++k)
    EXPECT_EQ(r.tabellaDati[k][atteso.colonna], atteso.testo) << k;
}

INSTANTIATE_TEST_SUITE_P(Menu, Riempi, ::testing::Range<size_t>(0, std::size(MenuRiempi)),
                         [](const auto& info) { return std::string(MenuRiempi[info.param].nome); });

TEST(DatiRete, NessunComandoRiempieIlFlusso) {
  for (const ComandoRiempi& c : ComandiRiempi) EXPECT_NE(c.colonna, ColFlusso) << c.nome;
}

using Segni = std::set<std::pair<int, int>>;  // (phase, manoeuvre), both from 1

Segni SegniDi(const DatiRete& r) {
  Segni segni;
  for (int p = 0; p < NumFasiMax; ++p)
    for (int k = 1; k < NumColonneFasi; ++k) {
      const std::string& cella = r.tabellaFasi[p][k];
      if (cella.empty()) continue;
      EXPECT_EQ(cella, "X") << "fase " << p + 1 << ", manovra " << k;
      segni.insert({p + 1, k});
    }
  return segni;
}

Segni Piano(std::initializer_list<std::vector<int>> fasi) {
  Segni segni;
  int p = 0;
  for (const auto& manovre : fasi) {
    ++p;
    for (int k : manovre) segni.insert({p, k});
  }
  return segni;
}

struct CasoEsempio {
  const char* nome;
  EsempioFasi piano;
  Segni segni;
};
void PrintTo(const CasoEsempio& c, std::ostream* os) { *os << c.nome; }

class Esempio : public ::testing::TestWithParam<CasoEsempio> {};

TEST_P(Esempio, SostituisceISegniENientAltro) {
  const DatiRete prima = ReteCompilata();
  DatiRete r = prima;
  r.CaricaEsempioFasi(GetParam().piano);
  EXPECT_EQ(SegniDi(r), GetParam().segni);
  for (int p = 0; p < NumFasiMax; ++p) EXPECT_EQ(r.tabellaFasi[p][0], prima.tabellaFasi[p][0]);
  r.tabellaFasi = prima.tabellaFasi;
  EXPECT_EQ(r, prima) << "a field outside the phase marks changed";
}

INSTANTIATE_TEST_SUITE_P(
    Piani, Esempio,
    ::testing::Values(CasoEsempio{"manovre_tutte", EsempioFasi::ManovreTutte,
                                  Piano({{2, 3, 5, 6}, {1, 4}, {8, 9, 11, 12}, {7, 10}})},
                      CasoEsempio{"manovre_unite", EsempioFasi::ManovreUnite,
                                  Piano({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}})},
                      CasoEsempio{"tre_bracci", EsempioFasi::TreBracci,
                                  Piano({{2, 3, 5}, {4}, {7, 9}, {}})}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(EsempioFasi, UniteDopoTutteLasciaDodiciSegni) {
  DatiRete r;
  r.CaricaEsempioFasi(EsempioFasi::ManovreTutte);
  r.CaricaEsempioFasi(EsempioFasi::ManovreUnite);
  const Segni segni = SegniDi(r);
  EXPECT_EQ(segni.size(), 12u);
  std::set<int> manovre;
  for (const auto& [fase, manovra] : segni) manovre.insert(manovra);
  EXPECT_EQ(manovre.size(), 12u);
}

TEST(EsempioFasi, TreBracciLasciaVuotiQuartaFaseEBraccioNord) {
  DatiRete r;
  r.CaricaEsempioFasi(EsempioFasi::ManovreUnite);
  r.CaricaEsempioFasi(EsempioFasi::TreBracci);
  for (int k = 1; k < NumColonneFasi; ++k) EXPECT_EQ(r.tabellaFasi[3][k], "") << k;
  for (int p = 0; p < NumFasiMax; ++p)
    for (int k : {1, 6, 8, 10, 11, 12}) EXPECT_EQ(r.tabellaFasi[p][k], "") << p << "," << k;
}

TEST(EsempioFasi, UnSegnoDellUtenteSparisce) {
  for (EsempioFasi piano :
       {EsempioFasi::ManovreTutte, EsempioFasi::ManovreUnite, EsempioFasi::TreBracci}) {
    DatiRete r;
    r.tabellaFasi[3][1] = "x";  // phase 4, manoeuvre 1: no plan uses it
    r.CaricaEsempioFasi(piano);
    EXPECT_EQ(r.tabellaFasi[3][1], "");
  }
}

// The undo history empties in a step the texts its two sides share: each
// text is listed once, and each belongs to what makes two networks differ.
TEST(DatiRete, TestiDellaReteUnoPerCampo) {
  DatiRete r = ReteCompilata();
  const std::vector<std::string*> testi = TestiDellaRete(r);
  EXPECT_EQ(testi.size(), size_t{NumManovre * NumColonneDati + NumFasiMax * NumColonneFasi +
                                 NumParametri + 1 + NumFasiMax + 3 + NumFasiMax + NumManovre + 1});
  EXPECT_EQ(std::set<std::string*>(testi.begin(), testi.end()).size(), testi.size());
  for (size_t i = 0; i < testi.size(); ++i) {
    DatiRete cambiata = ReteCompilata();
    *TestiDellaRete(cambiata)[i] += "x";
    EXPECT_FALSE(cambiata == ReteCompilata()) << i;
  }
}

}  // namespace
}  // namespace strevola
