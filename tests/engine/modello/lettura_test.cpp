#include "modello/lettura.h"

#include <gtest/gtest.h>

#include "reteprova.h"

namespace strevola {
namespace {

using prova::ErroreDiConversione;
using prova::NonValido;

TEST(RealeDaCella, IlValoreOLaCellaNellErrore) {
  DatiRete rete;
  prova::Cella(rete, 2, ColLarghezza, "3.5");
  prova::Cella(rete, 7, ColPendenza, "3,5");
  EXPECT_EQ(RealeDaCella(rete, 2, ColLarghezza), 3.5);
  const prova::Errore e = ErroreDiConversione([&] { RealeDaCella(rete, 7, ColPendenza); });
  EXPECT_EQ(e.messaggio, NonValido("3,5"));
  EXPECT_EQ(e.luogo, Luogo::CellaDati(7, ColPendenza));
}

// Every parameter, by its field, points at its own row of the table.
TEST(RealeDaParametro, OgniParametroIlSuoLuogo) {
  for (size_t i = 0; i < Parametri.size(); ++i) {
    const DescrizioneParametro& p = Parametri[i];
    DatiRete rete;
    EXPECT_EQ(RealeDaParametro(rete, p.campo), ConvertiReale(p.predefinito)) << p.nome;
    rete.*p.campo = "1,5";
    const prova::Errore e = ErroreDiConversione([&] { RealeDaParametro(rete, p.campo); });
    EXPECT_EQ(e.messaggio, NonValido("1,5")) << p.nome;
    EXPECT_EQ(e.luogo, Luogo::Parametro(static_cast<int>(i))) << p.nome;
  }
}

TEST(RealeIn, TestoQualunqueConIlLuogoDato) {
  EXPECT_EQ(RealeIn(" 1e3 ", Luogo::RigaFile(1, 1)), 1000.0);
  const prova::Errore e = ErroreDiConversione([] { RealeIn("1.2.3", Luogo::RigaFile(20, 4)); });
  EXPECT_EQ(e.messaggio, NonValido("1.2.3"));
  EXPECT_EQ(e.luogo, Luogo::RigaFile(20, 4));
}

}  // namespace
}  // namespace strevola
