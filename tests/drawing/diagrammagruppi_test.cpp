#include "diagrammagruppi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvasregistratore.h"

namespace strevola {
namespace {

// Two phases of 20 + 3 + 2 s and 30 + 3 + 2 s: a 60 s cycle.
StatoFasatura DueFasi() {
  StatoFasatura s;
  s.fasi.resize(2);
  s.fasi[0].verde = 20;
  s.fasi[1].verde = 30;
  for (Fase& f : s.fasi) {
    f.giallo = 3;
    f.rosso = 2;
  }
  return s;
}

MatriceInterverdi UnGruppo(bool pedonale, std::vector<bool> inFase) {
  MatriceInterverdi m;
  GruppoDiSegnale g;
  g.nome = pedonale ? "Pedoni ovest" : "2";
  g.gruppoCorsie = pedonale ? -1 : 0;
  g.lunghezza = 12;
  g.inFase = std::move(inFase);
  m.gruppi.push_back(g);
  m.parametri = LeggiParametriInterverdi({});
  return m;
}

struct CasoTratti {
  const char* nome;
  bool pedonale;
  std::vector<bool> inFase;
  std::vector<Tratto> attesi;
};

void PrintTo(const CasoTratti& c, std::ostream* os) { *os << c.nome; }

class Tratti : public ::testing::TestWithParam<CasoTratti> {};

TEST_P(Tratti, ComeMostraLaLanterna) {
  const CasoTratti& c = GetParam();
  const std::vector<Tratto> t = TrattiDelGruppo(UnGruppo(c.pedonale, c.inFase), DueFasi(), 0);
  ASSERT_EQ(t.size(), c.attesi.size());
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].da, c.attesi[i].da) << i;
    EXPECT_EQ(t[i].a, c.attesi[i].a) << i;
    EXPECT_EQ(t[i].aspetto, c.attesi[i].aspetto) << i;
  }
}

using A = Aspetto;
INSTANTIATE_TEST_SUITE_P(
    Ciclo, Tratti,
    ::testing::Values(
        CasoTratti{"veicoli_nella_prima_fase",
                   false,
                   {true, false},
                   {{0, 20, A::Verde},
                    {20, 23, A::Giallo},
                    {23, 25, A::TuttoRosso},
                    {25, 58, A::Rosso},
                    {58, 60, A::TuttoRosso}}},
        CasoTratti{"verde_attraverso_il_cambio", false, {true, true}, {{0, 60, A::Verde}}},
        CasoTratti{"pedoni_senza_giallo",
                   true,
                   {false, true},
                   {{0, 23, A::Rosso},
                    {23, 25, A::TuttoRosso},
                    {25, 55, A::Verde},
                    {55, 58, A::Rosso},
                    {58, 60, A::TuttoRosso}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Every stretch lies on its group's row and inside the time axis.
TEST(DiagrammaGruppi, BarreDentroLAsse) {
  MatriceInterverdi m = UnGruppo(false, {true, false});
  m.gruppi.push_back(UnGruppo(true, {false, true}).gruppi[0]);
  test::CanvasRegistratore tela;
  const double altezza = AltezzaDiagrammaGruppi(m.gruppi.size());
  DisegnaGruppiDiSegnale(m, DueFasi(), "Prova", LarghezzaDiagrammaGruppi, altezza, tela);
  int barre = 0;
  for (const test::Chiamata& c : tela.chiamate) {
    if (c.op != test::Operazione::Riempi || c.colore == 0xFFFFFFFF) continue;
    EXPECT_GE(c.r.sinistra, 0);
    EXPECT_LE(c.r.destra, LarghezzaDiagrammaGruppi);
    EXPECT_LE(c.r.basso, altezza);
    ++barre;
  }
  EXPECT_GE(barre, 10) << "two bars of five stretches, the clearance and the legend";
}

}  // namespace
}  // namespace strevola
