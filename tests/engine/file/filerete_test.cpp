#include "file/filerete.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>

#include "cartella_temporanea.h"
#include "modello/lettura.h"
#include "modello/numeri.h"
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

// The lines of a file whose every line ends with CR LF.
std::vector<std::string> RigheCrLf(const std::string& byte) {
  std::vector<std::string> righe = Dividi(byte, "\r\n");
  EXPECT_EQ(righe.back(), "") << "the last line must end with CR LF";
  righe.pop_back();
  return righe;
}

std::string FileDaRighe(const std::vector<std::string>& righe) {
  std::string byte;
  for (const std::string& r : righe) byte += r + "\r\n";
  return byte;
}

DatiRete Rilettura(const std::string& byte) {
  DatiRete r;
  LeggiReteDaByte(r, byte);
  return r;
}

// The network of the piazza_liberta fixtures, written down independently.
DatiRete Piazza() {
  DatiRete r;
  const char* flussi[] = {"120", "640", "95", "140", "700", "110",
                          "80",  "420", "60", "90",  "380", "75"};
  for (int k = 0; k < NumManovre; ++k)
    r.tabellaDati[k] = {std::to_string(k + 1),     flussi[k], "3.5", "1", "0",
                        k < 6 ? "altrove" : "cda", "5",       "0",   "0"};
  r.CaricaEsempioFasi(EsempioFasi::ManovreTutte);
  r.xc = "0.9";
  r.corsieEst = ConfigurazioneCorsie::Corsie2A;
  r.corsieNord = ConfigurazioneCorsie::Corsie2B;
  r.corsieSud = ConfigurazioneCorsie::Corsia1;
  r.nomeRete = "Piazza Libert\xC3\xA0 \xE2\x80\x93 Nord";
  return r;
}

TEST(FileRete, StatoInizialeByteByte) {
  const std::string byte = ScriviReteInByte(DatiRete());
  EXPECT_EQ(byte, Leggi(Fixtures + "/rete_iniziale.qrv"));
  const std::vector<std::string> righe = RigheCrLf(byte);
  ASSERT_EQ(righe.size(), 24u);
  EXPECT_EQ(righe[14], "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
  EXPECT_EQ(righe[19], "1900\t0.85\t4\t3\t4\t7\t0.25\t0");
  EXPECT_EQ(righe[21], "0\t0\t0\t0");
  EXPECT_EQ(righe[23], "Strevola");
  EXPECT_EQ(std::count(byte.begin(), byte.end(), '\n'), 24) << "no line break but the 24 CR LF";
  EXPECT_EQ(std::count(byte.begin(), byte.end(), '\r'), 24);
}

// Every field lies where its description says: its title on the line before,
// its value at its line and field, and a value put there reads back into it.
// A marker in one field at a time, so that a field written in another's
// place cannot pass.
class PosizioneDelCampo : public testing::TestWithParam<DescrizioneCampo> {};
}  // namespace

void PrintTo(const DescrizioneCampo& d, std::ostream* os) { *os << d.nome; }

namespace {

TEST_P(PosizioneDelCampo, TitoloValoreERilettura) {
  const DescrizioneCampo& d = GetParam();
  DatiRete r = Piazza();
  std::string atteso = "marca" + std::to_string(static_cast<int>(d.campo));
  std::function<bool(const DatiRete&)> riletto;
  int riga = d.file.riga;
  if (static_cast<int>(d.campo) < NumColonneDati) {
    const size_t c = static_cast<size_t>(d.campo);
    r.tabellaDati[4][c] = atteso;  // manoeuvre 5, on the fifth line of the data
    riga += 4;
    riletto = [c, atteso](const DatiRete& l) { return l.tabellaDati[4][c] == atteso; };
  } else if (d.campo == CampoRete::NomeRete) {
    r.nomeRete = atteso;
    riletto = [atteso](const DatiRete& l) { return l.nomeRete == atteso; };
  } else if (d.campo == CampoRete::Metodo) {
    r.metodo = MetodoCalcolo::Hcm2000;
    atteso = "hcm2000";
    riletto = [](const DatiRete& l) { return l.metodo == MetodoCalcolo::Hcm2000; };
  } else if (d.campo == CampoRete::VerdeMinimoFase) {
    r.verdeMinimoFase[0] = atteso;
    riletto = [atteso](const DatiRete& l) { return l.verdeMinimoFase[0] == atteso; };
  } else if (d.campo == CampoRete::Relazione) {
    r.relazione.progetto = atteso;
    riletto = [atteso](const DatiRete& l) { return l.relazione.progetto == atteso; };
  } else if (d.campo == CampoRete::PianoEsistente) {
    r.pianoEsistente[0] = atteso;
    riletto = [atteso](const DatiRete& l) { return l.pianoEsistente[0] == atteso; };
  } else if (d.campo == CampoRete::Accumulo) {
    r.accumulo[0] = atteso;
    riletto = [atteso](const DatiRete& l) { return l.accumulo[0] == atteso; };
  } else if (d.campo == CampoRete::SpaziaturaCoda) {
    r.spaziaturaCoda = atteso;
    riletto = [atteso](const DatiRete& l) { return l.spaziaturaCoda == atteso; };
  } else if (d.ancora.ends_with("corsie")) {
    // The others keep "3 corsie" (0); this one alone is "1 corsia" (3).
    for (const DescrizioneApproccio& a : Approcci) r.*a.campo = ConfigurazioneCorsie::Corsie3;
    ConfigurazioneCorsie DatiRete::*campo = nullptr;
    for (const DescrizioneApproccio& a : Approcci)
      if (a.voce == d.campo) campo = a.campo;
    ASSERT_NE(campo, nullptr);
    r.*campo = ConfigurazioneCorsie::Corsia1;
    atteso = "3";
    riletto = [campo](const DatiRete& l) { return l.*campo == ConfigurazioneCorsie::Corsia1; };
  } else {
    std::string DatiRete::*campo = nullptr;
    for (const DescrizioneParametro& p : Parametri)
      if (p.voce == d.campo) campo = p.campo;
    ASSERT_NE(campo, nullptr);
    r.*campo = atteso;
    riletto = [campo, atteso](const DatiRete& l) { return l.*campo == atteso; };
  }
  const std::string byte = ScriviReteInByte(r);
  const std::vector<std::string> righe = RigheCrLf(byte);
  if (d.file.estensione) {
    // The one line after the 24, found by its key, the value after it.
    ASSERT_EQ(righe.size(), 25u);
    const std::vector<std::string> campi = Dividi(righe[24], "\t");
    ASSERT_LT(static_cast<size_t>(d.file.colonna), campi.size());
    EXPECT_EQ(campi[0], d.file.titolo);
    EXPECT_EQ(campi[static_cast<size_t>(d.file.colonna)], atteso);
    EXPECT_TRUE(riletto(Rilettura(byte)));
    return;
  }
  ASSERT_EQ(righe.size(), 24u);
  const std::vector<std::string> titoli = Dividi(righe[static_cast<size_t>(d.file.riga - 1)], "\t");
  const std::vector<std::string> valori = Dividi(righe[static_cast<size_t>(riga)], "\t");
  ASSERT_LT(static_cast<size_t>(d.file.colonna), titoli.size());
  ASSERT_LT(static_cast<size_t>(d.file.colonna), valori.size());
  EXPECT_EQ(titoli[static_cast<size_t>(d.file.colonna)], d.file.titolo);
  EXPECT_EQ(valori[static_cast<size_t>(d.file.colonna)], atteso);
  if (atteso.starts_with("marca")) EXPECT_EQ(byte.find(atteso), byte.rfind(atteso));
  EXPECT_TRUE(riletto(Rilettura(byte)));
}

INSTANTIATE_TEST_SUITE_P(CampiRete, PosizioneDelCampo, testing::ValuesIn(CampiRete),
                         [](const testing::TestParamInfo<DescrizioneCampo>& info) {
                           std::string nome;
                           for (char c : info.param.nome)
                             if (std::isalnum(static_cast<unsigned char>(c))) nome += c;
                           return nome;
                         });

// The approaches travel in the order of their table, under their objectNames.
TEST(FileRete, ApprocciNellOrdineDellaTabella) {
  DatiRete r = Piazza();
  std::string titoli, valori;
  for (size_t i = 0; i < Approcci.size(); ++i) {
    r.*Approcci[i].campo = ConfigurazioneDaIndice(static_cast<int>(i));
    titoli += (i > 0 ? "\t" : "") + std::string(Approcci[i].nome);
    valori += (i > 0 ? "\t" : "") + std::to_string(i);
  }
  const std::vector<std::string> righe = RigheCrLf(ScriviReteInByte(r));
  ASSERT_EQ(righe.size(), 24u);
  EXPECT_EQ(righe[20], "corsie_ovest\tcorsie_est\tcorsie_nord\tcorsie_sud");
  EXPECT_EQ(righe[20], titoli);
  EXPECT_EQ(righe[21], valori);
}

// The parameters travel in the order of their table, under its titles.
TEST(FileRete, ParametriNellOrdineDellaTabella) {
  DatiRete r = Piazza();
  std::string titoli, valori;
  for (size_t i = 0; i < Parametri.size(); ++i) {
    r.*Parametri[i].campo =
        "v" + std::to_string(i) + std::string(Parametri[i].etichetta.substr(0, 1));
    titoli += (i > 0 ? "\t" : "") + std::string(Parametri[i].titoloFile);
    valori += (i > 0 ? "\t" : "") + r.*Parametri[i].campo;
  }
  const std::string byte = ScriviReteInByte(r);
  const std::vector<std::string> righe = RigheCrLf(byte);
  ASSERT_EQ(righe.size(), 24u);
  EXPECT_EQ(righe[18], "FSo\tXc\tGiallo\tTR\tP\tVmin\tT\td3");
  EXPECT_EQ(righe[18], titoli);
  EXPECT_EQ(righe[19], valori);
  const DatiRete letto = Rilettura(byte);
  EXPECT_EQ(letto, r);
  for (const DescrizioneParametro& p : Parametri) EXPECT_EQ(letto.*p.campo, r.*p.campo) << p.nome;
}

TEST(FileRete, StatoInizialeSiRileggeUgualeMaLeCelleVuoteFermanoLaLettura) {
  // Empty data cells vanish in the field split: the first row comes up short
  // at once, and the record, assigned only its first label, stays as it was.
  DatiRete r;
  try {
    LeggiReteDaByte(r, ScriviReteInByte(DatiRete()));
    ADD_FAILURE() << "no error";
  } catch (const ErroreFile& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (1)");
  }
  EXPECT_EQ(r, DatiRete());
}

TEST(FileRete, EsempioCompletoInCp1252) {
  EXPECT_EQ(ScriviReteInByte(Piazza()), Leggi(Fixtures + "/piazza_liberta.qrv"));
  DatiRete r;
  ApriRete(r, Fixtures + "/piazza_liberta.qrv");
  EXPECT_EQ(r, Piazza());
  EXPECT_TRUE(CelleNonRileggibili(Piazza()).empty());
}

std::string InUtf16(const std::string& utf8, bool grandeFine) {
  std::string byte;
  const auto unita = [&](unsigned u) {
    const char alto = static_cast<char>(u >> 8), basso = static_cast<char>(u & 0xFF);
    byte += grandeFine ? alto : basso;
    byte += grandeFine ? basso : alto;
  };
  unita(0xFEFF);
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned punto = n == 1 ? c : c & (0x7F >> n);
    for (size_t j = 1; j < n; ++j)
      punto = (punto << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3F);
    i += n;
    if (punto < 0x10000) {
      unita(punto);
    } else {
      unita(0xD800 + ((punto - 0x10000) >> 10));
      unita(0xDC00 + ((punto - 0x10000) & 0x3FF));
    }
  }
  return byte;
}

TEST(FileRete, MarcheDiCodifica) {
  const std::string utf8 = Leggi(Fixtures + "/piazza_liberta_utf8.qrv");
  ASSERT_TRUE(utf8.starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(Rilettura(utf8), Piazza()) << "UTF-8 with mark, LF line ends";
  EXPECT_EQ(Rilettura(InUtf16(utf8.substr(3), false)), Piazza()) << "UTF-16 LE";
  EXPECT_EQ(Rilettura(InUtf16(utf8.substr(3), true)), Piazza()) << "UTF-16 BE";
  EXPECT_EQ(Rilettura(InUtf16(utf8.substr(3), false) + "\x0A"), Piazza()) << "odd tail byte";

  std::string nomeLontano = utf8;
  nomeLontano.replace(nomeLontano.find("Piazza"), 6, "\xF0\x9F\x9A\xA6 Semaforo");
  EXPECT_EQ(Rilettura(InUtf16(nomeLontano.substr(3), true)).nomeRete,
            "\xF0\x9F\x9A\xA6 Semaforo Libert\xC3\xA0 \xE2\x80\x93 Nord");
}

// Random records whose every cell the format carries: data cells non-empty
// and free of blanks, names with blanks, tabs and accented letters.
class Generatore {
 public:
  explicit Generatore(unsigned seme) : caso_(seme) {}

  std::string Parola() {
    static const std::vector<std::string> lettere = {"a",
                                                     "Z",
                                                     "0",
                                                     "7",
                                                     ".",
                                                     ",",
                                                     "-",
                                                     "+",
                                                     "%",
                                                     "/",
                                                     "\"",
                                                     "'",
                                                     "x",
                                                     "X",
                                                     "e",
                                                     "\xC3\xA0",
                                                     "\xC3\xA8",
                                                     "\xC3\xA9",
                                                     "\xC3\xB9",
                                                     "\xC3\x87",
                                                     "\xC3\x9F",
                                                     "\xE2\x82\xAC",
                                                     "\xE2\x80\x93",
                                                     "\xC5\x92",
                                                     "\xC2\xB0",
                                                     "\xC2\xA0"};
    std::string parola;
    const int n = 1 + Intero(8);
    for (int i = 0; i < n; ++i) parola += lettere[Intero(static_cast<int>(lettere.size()))];
    if (parola.front() == '"') parola.insert(0, "q");  // a leading quote opens a quoted field
    return parola;
  }

  std::string CellaFase() {
    switch (Intero(4)) {
      case 0:
      case 1:
        return "";
      case 2:
        return "X";
    }
    const std::string p = Parola();
    return p == "0" ? "X" : p;
  }

  std::string Nome() {
    static const char* spazi[] = {" ", "\t", "  ", " \t "};
    std::string nome = Intero(5) == 0 ? spazi[Intero(4)] : "";
    for (int i = Intero(4); i > 0; --i) nome += Parola() + spazi[Intero(4)];
    return nome + Parola();
  }

  DatiRete Rete() {
    DatiRete r;
    for (auto& riga : r.tabellaDati)
      for (auto& cella : riga) cella = Parola();
    for (auto& riga : r.tabellaFasi) {
      for (auto& cella : riga) cella = CellaFase();
      if (riga[0].empty() || riga[0] == "0") riga[0] = Parola() + "f";
    }
    for (const DescrizioneParametro& p : Parametri) r.*p.campo = Parola();
    for (const DescrizioneApproccio& a : Approcci)
      r.*a.campo = ConfigurazioneDaIndice(Intero(5) - 1);
    r.nomeRete = Nome();
    if (Intero(3) == 0) r.metodo = MetodoCalcolo::Hcm2000;
    for (std::string& v : r.verdeMinimoFase) v = Intero(3) == 0 ? Parola() : "";
    for (int i = Intero(3); i > 0; --i)
      r.estensioniSconosciute.push_back(Parola() + "\t" + Parola());
    return r;
  }

  int Intero(int n) { return static_cast<int>(caso_() % static_cast<unsigned>(n)); }

 private:
  std::mt19937 caso_;
};

TEST(FileRete, SalvaEApriDannoLoStessoRecord) {
  Generatore g(17);
  for (int i = 0; i < 300; ++i) {
    DatiRete r = g.Rete();
    if (i == 0) r.nomeRete = "Incrocio Citt\xC3\xA0 \xE2\x80\x93 Nord";
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_TRUE(CelleNonRileggibili(r).empty());
    DatiRete letto;
    LeggiReteDaByte(letto, ScriviReteInByte(r));
    ASSERT_EQ(letto, r);
  }
}

TEST(FileRete, SalvaEApriDaDisco) {
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "Incrocio Citt\xC3\xA0.qrv";
  Generatore g(5);
  for (int i = 0; i < 3; ++i) {
    const DatiRete r = g.Rete();
    SalvaRete(r, percorso);
    DatiRete letto;
    ApriRete(letto, percorso);
    EXPECT_EQ(letto, r);
  }
  EXPECT_EQ(cartella.NumeroVoci(), 1u);
}

// With a few cells the format cannot carry, the warning list is empty exactly
// when the record comes back whole.
TEST(FileRete, AvvisoSeESoloSeLaRiletturaCambia) {
  Generatore g(99);
  const std::vector<std::string> guasti = {"", " ", "a b", "\"q\"", "\xC5\x81", "a\tb", "0"};
  int conAvviso = 0;
  for (int i = 0; i < 300; ++i) {
    DatiRete r = g.Rete();
    for (int n = g.Intero(3); n > 0; --n) {
      const std::string& guasto = guasti[g.Intero(static_cast<int>(guasti.size()))];
      switch (g.Intero(4)) {
        case 0:
          r.tabellaDati[g.Intero(12)][g.Intero(9)] = guasto;
          break;
        case 1:
          r.tabellaFasi[g.Intero(4)][g.Intero(13)] = guasto;
          break;
        case 2:
          r.periodoAnalisi = guasto;
          break;
        case 3:
          r.nomeRete = guasto == "a b" ? "a\r\nb" : guasto;
          break;
      }
    }
    bool uguale = false;
    try {
      uguale = Rilettura(ScriviReteInByte(r)) == r;
    } catch (const std::runtime_error&) {
    }
    const bool avviso = !CelleNonRileggibili(r).empty();
    conAvviso += avviso;
    EXPECT_EQ(avviso, !uguale) << "record " << i;
  }
  EXPECT_GT(conAvviso, 100);
}

struct CasoCella {
  const char* nome;
  std::function<void(DatiRete&)> modifica;
  std::vector<std::string> celle;
};
void PrintTo(const CasoCella& c, std::ostream* os) { *os << c.nome; }

class CelleNonRileggibiliCaso : public ::testing::TestWithParam<CasoCella> {};

TEST_P(CelleNonRileggibiliCaso, NominaLaCellaEIlFileLaCambia) {
  DatiRete r = Piazza();
  GetParam().modifica(r);
  EXPECT_EQ(CelleNonRileggibili(r), GetParam().celle);
  bool uguale = false;
  try {
    uguale = Rilettura(ScriviReteInByte(r)) == r;
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(uguale, GetParam().celle.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, CelleNonRileggibiliCaso,
    ::testing::Values(
        CasoCella{"rete_pulita", [](DatiRete&) {}, {}},
        CasoCella{"fase_vuota_e_X",
                  [](DatiRete& r) {
                    r.tabellaFasi[3] = {"4", "X"};
                  },
                  {}},
        CasoCella{"nome_con_spazi_e_tab", [](DatiRete& r) { r.nomeRete = " Via\tRoma  "; }, {}},
        CasoCella{"nome_vuoto", [](DatiRete& r) { r.nomeRete = ""; }, {}},
        CasoCella{
            "virgolette_in_mezzo", [](DatiRete& r) { r.tabellaDati[0][5] = "al\"trove"; }, {}},
        CasoCella{"dato_vuoto",
                  [](DatiRete& r) { r.tabellaDati[2][2] = ""; },
                  {"Tabella dati: manovra 3, colonna \"L corsie\""}},
        CasoCella{"dato_di_spazi",
                  [](DatiRete& r) { r.tabellaDati[11][8] = "  "; },
                  {"Tabella dati: manovra 12, colonna \"N F.bus\""}},
        CasoCella{"dato_con_spazio",
                  [](DatiRete& r) { r.tabellaDati[0][1] = "1 200"; },
                  {"Tabella dati: manovra 1, colonna \"Flusso\""}},
        CasoCella{"dato_con_spazi_attorno",
                  [](DatiRete& r) { r.tabellaDati[4][2] = " 3.5 "; },
                  {"Tabella dati: manovra 5, colonna \"L corsie\""}},
        CasoCella{"dato_tra_virgolette",
                  [](DatiRete& r) { r.tabellaDati[6][5] = "\"cda\""; },
                  {"Tabella dati: manovra 7, colonna \"Tipo Area\""}},
        CasoCella{"dato_fuori_codepage",
                  [](DatiRete& r) {
                    r.tabellaDati[1][5] =
                        "\xC5\x81\xC3\xB3"
                        "d\xC5\xBA";
                  },
                  {"Tabella dati: manovra 2, colonna \"Tipo Area\""}},
        CasoCella{"etichetta_vuota",
                  [](DatiRete& r) { r.tabellaDati[9][0] = ""; },
                  {"Tabella dati: manovra 10, colonna \"Man.\""}},
        CasoCella{"fase_zero",
                  [](DatiRete& r) { r.tabellaFasi[1][5] = "0"; },
                  {"Tabella fasi: fase 2, manovra 5"}},
        CasoCella{"fase_con_spazio",
                  [](DatiRete& r) { r.tabellaFasi[0][12] = "X X"; },
                  {"Tabella fasi: fase 1, manovra 12"}},
        CasoCella{"fase_spazio",
                  [](DatiRete& r) { r.tabellaFasi[0][1] = " "; },
                  {"Tabella fasi: fase 1, manovra 1"}},
        CasoCella{"fase_etichetta_vuota",
                  [](DatiRete& r) { r.tabellaFasi[2][0] = ""; },
                  {"Tabella fasi: fase 3, colonna \"Fase/Manovra\""}},
        CasoCella{"parametri",
                  [](DatiRete& r) {
                    r.fso = "";
                    r.xc = "0 .85";
                    r.perditempo = " ";
                    r.verdeMinimo = "7 s";
                  },
                  {"Parametro FSo", "Parametro Xc", "Parametro Perd.T.", "Parametro V Min"}},
        CasoCella{
            "nome_su_due_righe", [](DatiRete& r) { r.nomeRete = "Via Roma\nNord"; }, {"Nome rete"}},
        CasoCella{
            "nome_fuori_codepage", [](DatiRete& r) { r.nomeRete = "\xE6\x97\xA5"; }, {"Nome rete"}},
        CasoCella{"in_ordine_di_file",
                  [](DatiRete& r) {
                    r.nomeRete = "a\rb";
                    r.d3 = "";
                    r.tabellaFasi[3][3] = "0";
                    r.tabellaDati[3][3] = "";
                    r.tabellaDati[0][8] = "";
                  },
                  {"Tabella dati: manovra 1, colonna \"N F.bus\"",
                   "Tabella dati: manovra 4, colonna \"N corsie\"",
                   "Tabella fasi: fase 4, manovra 3", "Parametro d3", "Nome rete"}},
        CasoCella{"estensioni_pulite",
                  [](DatiRete& r) {
                    r.metodo = MetodoCalcolo::Hcm2000;
                    r.verdeMinimoFase = {"", "0", "12.5", "x y"};
                    r.estensioniSconosciute = {"Altro\t1\t\t2", "\tsenza chiave", "solo"};
                  },
                  {}},
        CasoCella{"verde_fase_con_tab_o_spazi",
                  [](DatiRete& r) {
                    r.verdeMinimoFase = {"1\t2", " 15", "20", "fuori\xE6\x97\xA5"};
                  },
                  {"V Min fase 1", "V Min fase 2", "V Min fase 4"}},
        CasoCella{"relazione_con_tab_o_a_capo",
                  [](DatiRete& r) {
                    r.relazione = {"Piazza\tNord", "Comune", "Rossi\r\n"};
                  },
                  {"Relazione: \"Piazza\\x09Nord\"", "Relazione: \"Rossi\\x0d\\x0a\""}},
        CasoCella{"piano_esistente_con_tab_o_spazi",
                  [](DatiRete& r) {
                    r.pianoEsistente = {"30", "2\t0", "", " 15"};
                  },
                  {"PianoEsistente 2", "PianoEsistente 4"}},
        CasoCella{"righe_sconosciute_che_non_tornano",
                  [](DatiRete& r) {
                    r.estensioniSconosciute = {"buona", "", "Metodo\thcm2000", "a\r\nb",
                                               "VerdeMinimoFase"};
                  },
                  {"Riga di estensione 2 (\"\")", "Riga di estensione 3 (\"Metodo\\x09hcm2000\")",
                   "Riga di estensione 4 (\"a\\x0d\\x0ab\")",
                   "Riga di estensione 5 (\"VerdeMinimoFase\")"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CelleNonRileggibili, StatoInizialeHaTutteLeCelleDatiVuote) {
  const std::vector<std::string> celle = CelleNonRileggibili(DatiRete());
  ASSERT_EQ(celle.size(), 96u);
  EXPECT_EQ(celle.front(), "Tabella dati: manovra 1, colonna \"Flusso\"");
  EXPECT_EQ(celle.back(), "Tabella dati: manovra 12, colonna \"N F.bus\"");
}

// Two networks that differ in every field, so that each field shows whether
// the reader reached it.
DatiRete ReteDi(const std::string& prefisso, const std::array<ConfigurazioneCorsie, 4>& corsie) {
  DatiRete r;
  for (int k = 0; k < NumManovre; ++k)
    for (int c = 0; c < NumColonneDati; ++c)
      r.tabellaDati[k][c] = prefisso + std::to_string(k) + "_" + std::to_string(c);
  for (int p = 0; p < NumFasiMax; ++p)
    for (int c = 0; c < NumColonneFasi; ++c)
      r.tabellaFasi[p][c] = prefisso + "F" + std::to_string(p) + "_" + std::to_string(c);
  for (size_t i = 0; i < Parametri.size(); ++i)
    r.*Parametri[i].campo = prefisso + "P" + std::to_string(i);
  for (size_t i = 0; i < Approcci.size(); ++i) r.*Approcci[i].campo = corsie[i];
  r.nomeRete = prefisso + " nome";
  return r;
}

// Approaches in file order: west, east, north, south.
DatiRete Prima() {
  using C = ConfigurazioneCorsie;
  return ReteDi("p", {C::Corsia1, C::Corsia1, C::Corsia1, C::Corsia1});
}

DatiRete Dopo() {
  using C = ConfigurazioneCorsie;
  return ReteDi("d", {C::Corsie3, C::Corsie2A, C::Corsie2B, C::Nessuna});
}

// `prima` with its first n fields, in the order the file assigns them, from `dopo`.
DatiRete PrimiCampi(DatiRete r, const DatiRete& dopo, size_t n) {
  size_t i = 0;
  const auto copia = [&](auto& a, const auto& b) {
    if (i++ < n) a = b;
  };
  for (int k = 0; k < NumManovre; ++k)
    for (int c = 0; c < NumColonneDati; ++c) copia(r.tabellaDati[k][c], dopo.tabellaDati[k][c]);
  for (int p = 0; p < NumFasiMax; ++p)
    for (int c = 0; c < NumColonneFasi; ++c) copia(r.tabellaFasi[p][c], dopo.tabellaFasi[p][c]);
  for (const DescrizioneParametro& p : Parametri) copia(r.*p.campo, dopo.*p.campo);
  for (const DescrizioneApproccio& a : Approcci) copia(r.*a.campo, dopo.*a.campo);
  copia(r.nomeRete, dopo.nomeRete);
  return r;
}

constexpr size_t CampiDati = 108, CampiFasi = 52, CampiParametri = 8;

void CambiaCampo(std::vector<std::string>& righe, size_t riga, size_t campo,
                 const std::string& testo) {
  std::vector<std::string> campi = Dividi(righe[riga], "\t");
  campi[campo] = testo;
  righe[riga] = Unisci(campi, "\t");
}

void TogliUltimoCampo(std::vector<std::string>& righe, size_t riga) {
  righe[riga].erase(righe[riga].rfind('\t'));
}

struct CasoGuasto {
  const char* nome = "";
  std::function<void(std::vector<std::string>&)> guasta = {};  // on the lines of Dopo()'s file
  std::string messaggio = {};
  bool conversione = false;  // ErroreConversione rather than ErroreFile
  Luogo luogo = {};          // file line and field, both from 1
  std::function<DatiRete()> atteso = {};
};
void PrintTo(const CasoGuasto& c, std::ostream* os) { *os << c.nome; }

class FileGuasto : public ::testing::TestWithParam<CasoGuasto> {};

TEST_P(FileGuasto, MessaggioEsattoLuogoEValoriGiaLettiTenuti) {
  const CasoGuasto& c = GetParam();
  std::vector<std::string> righe = RigheCrLf(ScriviReteInByte(Dopo()));
  c.guasta(righe);
  DatiRete r = Prima();
  try {
    LeggiReteDaByte(r, FileDaRighe(righe));
    ADD_FAILURE() << "no error";
  } catch (const ErroreFile& e) {
    EXPECT_FALSE(c.conversione);
    EXPECT_EQ(e.what(), c.messaggio);
    EXPECT_EQ(e.luogo, c.luogo);
    EXPECT_EQ(e.motivo, "");
  } catch (const ErroreConversione& e) {
    EXPECT_TRUE(c.conversione);
    EXPECT_EQ(e.what(), c.messaggio);
    EXPECT_EQ(e.luogo, c.luogo);
  }
  EXPECT_EQ(r, c.atteso());
}

DatiRete LettiPrimi(size_t n) { return PrimiCampi(Prima(), Dopo(), n); }

Luogo Riga(int riga, int campo = 0) { return Luogo::RigaFile(riga, campo); }

INSTANTIATE_TEST_SUITE_P(
    Guasti, FileGuasto,
    ::testing::Values(
        CasoGuasto{.nome = "file_vuoto",
                   .guasta = [](auto& r) { r.clear(); },
                   .messaggio = "List index out of bounds (1)",
                   .luogo = Riga(2),
                   .atteso = [] { return Prima(); }},
        CasoGuasto{.nome = "solo_intestazione",
                   .guasta = [](auto& r) { r.resize(1); },
                   .messaggio = "List index out of bounds (1)",
                   .luogo = Riga(2),
                   .atteso = [] { return Prima(); }},
        CasoGuasto{.nome = "nove_righe",
                   .guasta = [](auto& r) { r.resize(9); },
                   .messaggio = "List index out of bounds (9)",
                   .luogo = Riga(10),
                   .atteso = [] { return LettiPrimi(8 * 9); }},
        CasoGuasto{.nome = "ventitre_righe",
                   .guasta = [](auto& r) { r.resize(23); },
                   .messaggio = "List index out of bounds (23)",
                   .luogo = Riga(24),
                   .atteso = [] { return LettiPrimi(CampiDati + CampiFasi + CampiParametri + 4); }},
        CasoGuasto{.nome = "cella_dati_vuota",
                   .guasta = [](auto& r) { CambiaCampo(r, 3, 4, ""); },
                   .messaggio = "List index out of bounds (8)",
                   .luogo = Riga(4, 9),
                   .atteso =
                       [] {
                         DatiRete a = LettiPrimi(2 * 9 + 4);
                         for (int c = 4; c < 8; ++c)
                           a.tabellaDati[2][c] = Dopo().tabellaDati[2][c + 1];
                         return a;
                       }},
        CasoGuasto{.nome = "cella_dati_di_spazi",
                   .guasta = [](auto& r) { CambiaCampo(r, 12, 0, "   "); },
                   .messaggio = "List index out of bounds (8)",
                   .luogo = Riga(13, 9),
                   .atteso =
                       [] {
                         DatiRete a = LettiPrimi(11 * 9);
                         for (int c = 0; c < 8; ++c)
                           a.tabellaDati[11][c] = Dopo().tabellaDati[11][c + 1];
                         return a;
                       }},
        CasoGuasto{.nome = "fase_di_dodici_campi",
                   .guasta = [](auto& r) { TogliUltimoCampo(r, 15); },
                   .messaggio = "List index out of bounds (12)",
                   .luogo = Riga(16, 13),
                   .atteso = [] { return LettiPrimi(CampiDati + 13 + 12); }},
        CasoGuasto{.nome = "sette_parametri",
                   .guasta = [](auto& r) { TogliUltimoCampo(r, 19); },
                   .messaggio = "List index out of bounds (7)",
                   .luogo = Riga(20, 8),
                   .atteso = [] { return LettiPrimi(CampiDati + CampiFasi + 7); }},
        CasoGuasto{.nome = "riga_corsie_vuota",
                   .guasta = [](auto& r) { r[21] = ""; },
                   .messaggio = "List index out of bounds (0)",
                   .luogo = Riga(22, 1),
                   .atteso = [] { return LettiPrimi(CampiDati + CampiFasi + CampiParametri); }},
        CasoGuasto{.nome = "tre_indici",
                   .guasta = [](auto& r) { TogliUltimoCampo(r, 21); },
                   .messaggio = "List index out of bounds (3)",
                   .luogo = Riga(22, 4),
                   .atteso = [] { return LettiPrimi(CampiDati + CampiFasi + CampiParametri + 3); }},
        CasoGuasto{.nome = "indice_non_intero",
                   .guasta = [](auto& r) { CambiaCampo(r, 21, 1, "x"); },
                   .messaggio = prova::NonIntero("x"),
                   .conversione = true,
                   .luogo = Riga(22, 2),
                   .atteso = [] { return LettiPrimi(CampiDati + CampiFasi + CampiParametri + 1); }},
        CasoGuasto{.nome = "indice_decimale",
                   .guasta = [](auto& r) { CambiaCampo(r, 21, 0, "1.0"); },
                   .messaggio = prova::NonIntero("1.0"),
                   .conversione = true,
                   .luogo = Riga(22, 1),
                   .atteso = [] { return LettiPrimi(CampiDati + CampiFasi + CampiParametri); }},
        CasoGuasto{
            .nome = "indice_oltre_32_bit",
            .guasta = [](auto& r) { CambiaCampo(r, 21, 3, "99999999999"); },
            .messaggio = prova::NonIntero("99999999999"),
            .conversione = true,
            .luogo = Riga(22, 4),
            .atteso = [] { return LettiPrimi(CampiDati + CampiFasi + CampiParametri + 3); }}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoVariante {
  const char* nome;
  std::function<std::string(std::vector<std::string>)> scrivi;  // from the lines of Dopo()'s file
  std::function<void(DatiRete&)> differenze;  // what reads differently from Dopo()
};
void PrintTo(const CasoVariante& c, std::ostream* os) { *os << c.nome; }

class FileVariante : public ::testing::TestWithParam<CasoVariante> {};

TEST_P(FileVariante, SiLeggeCome) {
  DatiRete atteso = Dopo();
  GetParam().differenze(atteso);
  DatiRete r = Prima();
  LeggiReteDaByte(r, GetParam().scrivi(RigheCrLf(ScriviReteInByte(Dopo()))));
  EXPECT_EQ(r, atteso);
}

auto NessunaDifferenza = [](DatiRete&) {};

INSTANTIATE_TEST_SUITE_P(
    Varianti, FileVariante,
    ::testing::Values(
        CasoVariante{"parametri_separati_da_spazi",
                     [](auto r) {
                       r[19] = "  " + Unisci(Dividi(r[19], "\t"), "    ") + "   ";
                       return FileDaRighe(r);
                     },
                     NessunaDifferenza},
        CasoVariante{"solo_a_capo_lf", [](auto r) { return Unisci(r, "\n") + "\n"; },
                     NessunaDifferenza},
        CasoVariante{"solo_cr_senza_fine", [](auto r) { return Unisci(r, "\r"); },
                     NessunaDifferenza},
        CasoVariante{"a_capo_misti",
                     [](auto r) {
                       std::string byte;
                       const char* fini[] = {"\r\n", "\r", "\n"};
                       for (size_t i = 0; i < r.size(); ++i) byte += r[i] + fini[i % 3];
                       return byte;
                     },
                     NessunaDifferenza},
        CasoVariante{"campi_e_righe_in_piu",
                     [](auto r) {
                       for (size_t i = 0; i + 1 < r.size(); ++i) r[i] += "\textra\t\t";
                       return FileDaRighe(r) + "riga 25\r\n\r\nriga 27\r\n";
                     },
                     // Lines past the 24 are extension lines: unknown ones are
                     // kept, the empty one carries nothing.
                     [](DatiRete& a) {
                       a.estensioniSconosciute = {"riga 25", "riga 27"};
                     }},
        CasoVariante{"riga_vuota_in_fondo", [](auto r) { return FileDaRighe(r) + "\r\n"; },
                     NessunaDifferenza},
        CasoVariante{"cella_con_spazi_attorno",
                     [](auto r) {
                       CambiaCampo(r, 5, 2, " 3.5 ");
                       return FileDaRighe(r);
                     },
                     [](DatiRete& a) { a.tabellaDati[4][2] = "3.5"; }},
        CasoVariante{"cella_con_spazio_dentro",
                     [](auto r) {
                       CambiaCampo(r, 2, 6, "5 %");
                       return FileDaRighe(r);
                     },
                     [](DatiRete& a) {
                       auto& riga = a.tabellaDati[1];
                       riga[8] = riga[7];
                       riga[6] = "5";
                       riga[7] = "%";
                     }},
        CasoVariante{"virgolette",
                     [](auto r) {
                       r[1] = "\"1\" \"a b\"\t\"x\"\"y\" \"\" p \"q\"r s \"fine senza\tchiusura";
                       return FileDaRighe(r);
                     },
                     [](DatiRete& a) {
                       a.tabellaDati[0] = {
                           "1", "a b", "x\"y", "", "p", "q", "r", "s", "fine senza\tchiusura"};
                     }},
        CasoVariante{"caratteri_di_controllo_separano",
                     [](auto r) {
                       r[19] =
                           std::string("\x01") + Unisci(Dividi(r[19], "\t"), "\x1F\x0B") + "\x0C";
                       return FileDaRighe(r);
                     },
                     NessunaDifferenza},
        CasoVariante{"zero_e_x_nelle_fasi",
                     [](auto r) {
                       r[14] = "0\t0\tX\tx\t00\t 0 \t0\t0\t0\t0\t0\t0\t1";
                       return FileDaRighe(r);
                     },
                     [](DatiRete& a) {
                       a.tabellaFasi[0] = {"", "", "X", "x", "00", "", "", "", "", "", "", "", "1"};
                     }},
        CasoVariante{"indici_fuori_scala",
                     [](auto r) {
                       r[21] = "7\t-1\t+2\t 3 ";
                       return FileDaRighe(r);
                     },
                     [](DatiRete& a) {
                       a.corsieOvest = ConfigurazioneCorsie::Nessuna;
                       a.corsieEst = ConfigurazioneCorsie::Nessuna;
                       a.corsieNord = ConfigurazioneCorsie::Corsie2B;
                       a.corsieSud = ConfigurazioneCorsie::Corsia1;
                     }},
        CasoVariante{"nome_intero_con_tab",
                     [](auto r) {
                       r[23] = "\t Via \"Roma\"\t";
                       return FileDaRighe(r);
                     },
                     [](DatiRete& a) { a.nomeRete = "\t Via \"Roma\"\t"; }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(FileRete, CelleDiFaseEConfigurazioni) {
  DatiRete r = Piazza();
  r.tabellaFasi[0] = {"1", "X", "", "0", "x"};
  r.corsieOvest = ConfigurazioneCorsie::Nessuna;
  const std::vector<std::string> righe = RigheCrLf(ScriviReteInByte(r));
  EXPECT_EQ(righe[14], "1\tX\t0\t0\tx\t0\t0\t0\t0\t0\t0\t0\t0");
  EXPECT_EQ(righe[21], "-1\t1\t2\t3");
  const DatiRete letto = Rilettura(ScriviReteInByte(r));
  EXPECT_EQ(letto.tabellaFasi[0][1], "X");
  EXPECT_EQ(letto.tabellaFasi[0][2], "");
  EXPECT_EQ(letto.tabellaFasi[0][3], "") << "a typed 0 comes back empty";
  EXPECT_EQ(letto.tabellaFasi[0][4], "x");
  EXPECT_EQ(letto.corsieOvest, ConfigurazioneCorsie::Nessuna);
}

TEST(FileRete, NomeConSpaziTraLeParole) {
  DatiRete r = Piazza();
  r.nomeRete = "Incrocio  via Roma  -  via Po";
  EXPECT_EQ(Rilettura(ScriviReteInByte(r)).nomeRete, r.nomeRete);
}

// Whatever the bytes, reading ends normally or with one of the two errors.
void LeggeSenzaDanni(const std::string& byte) {
  DatiRete r;
  try {
    LeggiReteDaByte(r, byte);
  } catch (const ErroreFile&) {
  } catch (const ErroreConversione&) {
  }
}

TEST(FileRete, ByteACaso) {
  std::mt19937 caso(4242);
  const std::string inizi[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  const std::string buono = ScriviReteInByte(Piazza());
  for (int i = 0; i < 400; ++i) {
    std::string byte(caso() % 1500, '\0');
    for (char& b : byte) b = static_cast<char>(caso());
    LeggeSenzaDanni(inizi[i % 4] + byte);
    std::string mutato = buono;
    for (int n = 0; n < 5; ++n) mutato[caso() % mutato.size()] = static_cast<char>(caso());
    LeggeSenzaDanni(inizi[i % 4] + mutato);
  }
}

TEST(FileRete, FileTroncatiInOgniPunto) {
  const std::string buono = ScriviReteInByte(Piazza());
  const std::string utf16 = InUtf16(Leggi(Fixtures + "/piazza_liberta_utf8.qrv").substr(3), false);
  for (size_t n = 0; n < buono.size(); ++n) LeggeSenzaDanni(buono.substr(0, n));
  for (size_t n = 0; n < utf16.size(); n += 7) LeggeSenzaDanni(utf16.substr(0, n));
  // Cut inside the name, the file still has 24 lines: the name is what is left.
  const DatiRete r = Rilettura(buono.substr(0, buono.size() - 8));
  EXPECT_EQ(r.nomeRete, "Piazza Libert\xC3\xA0 ");
}

TEST(FileRete, UnaRigaEnorme) {
  DatiRete r;
  try {
    LeggiReteDaByte(r, "Manovra\r\n" + std::string(20'000'000, 'a') + std::string(1000, '\t'));
    ADD_FAILURE() << "no error";
  } catch (const ErroreFile& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (1)");
  }
  EXPECT_EQ(r.tabellaDati[0][0].size(), 20'000'000u);
  std::string campi;
  for (int i = 0; i < 2'000'000; ++i) campi += "x\t";
  LeggeSenzaDanni("intestazione\n" + campi);
}

TEST(ApriRete, FileMancanteOCartella) {
  CartellaTemporanea cartella;
  DatiRete r;
  const std::string manca = cartella / "manca.qrv";
  try {
    ApriRete(r, manca);
    ADD_FAILURE();
  } catch (const ErroreFile& e) {
    EXPECT_EQ(e.what(), "Cannot open file \"" + manca + "\". No such file or directory");
  }
  try {
    ApriRete(r, cartella.percorso().string());
    ADD_FAILURE();
  } catch (const ErroreFile& e) {
    EXPECT_EQ(e.what(),
              "Cannot open file \"" + cartella.percorso().string() + "\". Is a directory");
  }
  EXPECT_EQ(r, DatiRete());
}

void AttendiErroreSalvataggio(const std::string& percorso, const std::string& motivo) {
  try {
    SalvaRete(Piazza(), percorso);
    ADD_FAILURE() << "no error";
  } catch (const ErroreFile& e) {
    EXPECT_EQ(e.what(), "Cannot create file \"" + percorso + "\". " + motivo);
  }
}

// Opening a pipe to write would wait for a reader: a network goes only into
// a regular file, and a pipe or a device, even behind a link, is refused at once.
TEST(SalvaRete, PipeODispositivoRifiutati) {
  CartellaTemporanea cartella;
  const std::string pipe = cartella / "rete.qrv", collegamento = cartella / "link.qrv";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_symlink("rete.qrv", collegamento);
  for (const std::string& percorso : {pipe, collegamento, std::string("/dev/null")}) {
    try {
      SalvaRete(Piazza(), percorso);
      ADD_FAILURE() << percorso;
    } catch (const ErroreFile& e) {
      EXPECT_EQ(e.what(),
                "Impossibile scrivere \"" + percorso + "\": esiste e non è un file normale");
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(SalvaRete, CartellaMancante) {
  CartellaTemporanea cartella;
  AttendiErroreSalvataggio(cartella / "manca/rete.qrv", "No such file or directory");
}

TEST(SalvaRete, ScritturaInterrottaLasciaIntattoIlVecchioFile) {
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "rete.qrv";
  const std::string vecchio = ScriviReteInByte(Dopo());
  ScriviByte(percorso, vecchio);
  // A file-size limit below the new file's size makes the write fail halfway.
  rlimit limite{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
  const rlimit stretto{100, limite.rlim_max};
  const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &stretto), 0);
  AttendiErroreSalvataggio(percorso, "File too large");
  setrlimit(RLIMIT_FSIZE, &limite);
  std::signal(SIGXFSZ, segnale);
  EXPECT_EQ(Leggi(percorso), vecchio);
  EXPECT_EQ(cartella.NumeroVoci(), 1u) << "the temporary file is removed";
}

TEST(SalvaRete, CartellaSolaLettura) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  CartellaTemporanea cartella;
  const std::string percorso = cartella / "rete.qrv";
  ScriviByte(percorso, "vecchio");
  chmod(cartella.percorso().c_str(), 0555);
  AttendiErroreSalvataggio(percorso, "Permission denied");
  EXPECT_EQ(Leggi(percorso), "vecchio");
}

// Extension lines: a key, a tab, the values. The piazza fixture is the 24
// lines each case adds its lines to.
std::string ConEstensioni(const std::vector<std::string>& estensioni) {
  return Leggi(Fixtures + "/piazza_liberta.qrv") + FileDaRighe(estensioni);
}

struct CasoEstensione {
  const char* nome;
  std::vector<std::string> righe;        // after line 24, as written in the file
  std::function<void(DatiRete&)> campi;  // what they set on Piazza()
  std::vector<std::string> riscritte;    // after line 24 once saved again
};
void PrintTo(const CasoEstensione& c, std::ostream* os) { *os << c.nome; }

class EstensioneLetta : public ::testing::TestWithParam<CasoEstensione> {};

// Read into the fields, written back as the table says, read again the same.
TEST_P(EstensioneLetta, SiLeggeESiRiscrive) {
  const CasoEstensione& c = GetParam();
  DatiRete atteso = Piazza();
  c.campi(atteso);
  DatiRete r = Prima();
  LeggiReteDaByte(r, ConEstensioni(c.righe));
  EXPECT_EQ(r, atteso);
  const std::string byte = ScriviReteInByte(r);
  EXPECT_EQ(byte, ConEstensioni(c.riscritte));
  EXPECT_TRUE(CelleNonRileggibili(r).empty());
  EXPECT_EQ(Rilettura(byte), r);
}

INSTANTIATE_TEST_SUITE_P(
    Estensioni, EstensioneLetta,
    ::testing::Values(
        CasoEstensione{"metodo_hcm2000",
                       {"Metodo\thcm2000"},
                       [](DatiRete& r) { r.metodo = MetodoCalcolo::Hcm2000; },
                       {"Metodo\thcm2000"}},
        CasoEstensione{
            "metodo_strevola_scritto_non_si_riscrive", {"Metodo\tstrevola"}, [](DatiRete&) {}, {}},
        CasoEstensione{"verdi_minimi_di_quattro_fasi",
                       {"VerdeMinimoFase\t12\t\t0\t20.5"},
                       [](DatiRete& r) {
                         r.verdeMinimoFase = {"12", "", "0", "20.5"};
                       },
                       {"VerdeMinimoFase\t12\t\t0\t20.5"}},
        CasoEstensione{"verde_minimo_di_una_fase",
                       {"VerdeMinimoFase\t\t15"},
                       [](DatiRete& r) { r.verdeMinimoFase[1] = "15"; },
                       {"VerdeMinimoFase\t\t15\t\t"}},
        CasoEstensione{"verdi_minimi_vuoti_non_si_riscrivono",
                       {"VerdeMinimoFase\t\t\t\t"},
                       [](DatiRete&) {},
                       {}},
        CasoEstensione{"spazi_attorno_e_tab_in_fondo",
                       {"Metodo\t hcm2000 \t\t", "VerdeMinimoFase\t 10 \t1 0\t\t\t  \t"},
                       [](DatiRete& r) {
                         r.metodo = MetodoCalcolo::Hcm2000;
                         r.verdeMinimoFase = {"10", "1 0", "", ""};
                       },
                       {"Metodo\thcm2000", "VerdeMinimoFase\t10\t1 0\t\t"}},
        CasoEstensione{"sconosciute_tenute_in_ordine_tra_le_note",
                       {"Zeta\t1\t\t2", "VerdeMinimoFase\t9", "\tsenza chiave", "Metodo \thcm2000",
                        "", "Metodo\thcm2000", "Alfa", "  "},
                       [](DatiRete& r) {
                         r.metodo = MetodoCalcolo::Hcm2000;
                         r.verdeMinimoFase[0] = "9";
                         r.estensioniSconosciute = {"Zeta\t1\t\t2", "\tsenza chiave",
                                                    "Metodo \thcm2000", "Alfa", "  "};
                       },
                       {"Metodo\thcm2000", "VerdeMinimoFase\t9\t\t\t", "Zeta\t1\t\t2",
                        "\tsenza chiave", "Metodo \thcm2000", "Alfa", "  "}},
        CasoEstensione{
            "sconosciuta_accentata_in_cp1252",
            {"Nota\tcitt\xE0 \x80"},
            [](DatiRete& r) { r.estensioniSconosciute = {"Nota\tcitt\xC3\xA0 \xE2\x82\xAC"}; },
            {"Nota\tcitt\xE0 \x80"}},
        CasoEstensione{
            "relazione_con_i_tre_campi",
            {"Relazione\tRiqualificazione di Piazza Libert\xE0\tComune di Sud\tIng. Rossi"},
            [](DatiRete& r) {
              r.relazione = {"Riqualificazione di Piazza Libert\xC3\xA0", "Comune di Sud",
                             "Ing. Rossi"};
            },
            {"Relazione\tRiqualificazione di Piazza Libert\xE0\tComune di Sud\tIng. "
             "Rossi"}},
        CasoEstensione{"relazione_con_il_solo_autore",
                       {"Relazione\t\t\tIng. Rossi"},
                       [](DatiRete& r) { r.relazione.autore = "Ing. Rossi"; },
                       {"Relazione\t\t\tIng. Rossi"}},
        CasoEstensione{"relazione_vuota_non_si_riscrive", {"Relazione\t\t"}, [](DatiRete&) {}, {}},
        CasoEstensione{"piano_esistente_di_quattro_fasi",
                       {"PianoEsistente\t35\t20\t\t18"},
                       [](DatiRete& r) {
                         r.pianoEsistente = {"35", "20", "", "18"};
                       },
                       {"PianoEsistente\t35\t20\t\t18"}},
        CasoEstensione{"piano_esistente_di_due_fasi_dopo_le_altre",
                       {"PianoEsistente\t40\t25", "Zeta\t1", "Metodo\thcm2000"},
                       [](DatiRete& r) {
                         r.metodo = MetodoCalcolo::Hcm2000;
                         r.pianoEsistente[0] = "40";
                         r.pianoEsistente[1] = "25";
                         r.estensioniSconosciute = {"Zeta\t1"};
                       },
                       {"Metodo\thcm2000", "PianoEsistente\t40\t25\t\t", "Zeta\t1"}},
        CasoEstensione{"piano_esistente_vuoto_non_si_riscrive",
                       {"PianoEsistente\t\t\t\t"},
                       [](DatiRete&) {},
                       {}},
        CasoEstensione{"accumulo_di_dodici_manovre",
                       {"Accumulo\t30\t\t0\t45.5\t\t\t\t\t\t\t\t120"},
                       [](DatiRete& r) {
                         r.accumulo = {"30", "", "0", "45.5", "", "", "", "", "", "", "", "120"};
                       },
                       {"Accumulo\t30\t\t0\t45.5\t\t\t\t\t\t\t\t120"}},
        CasoEstensione{"accumulo_corto_completato_a_dodici",
                       {"Accumulo\t 25 \t40"},
                       [](DatiRete& r) {
                         r.accumulo[0] = "25";
                         r.accumulo[1] = "40";
                       },
                       {"Accumulo\t25\t40\t\t\t\t\t\t\t\t\t\t"}},
        CasoEstensione{"accumulo_vuoto_non_si_riscrive", {"Accumulo\t\t\t"}, [](DatiRete&) {}, {}},
        CasoEstensione{"spaziatura_coda",
                       {"SpaziaturaCoda\t6.5", "Accumulo\t50"},
                       [](DatiRete& r) {
                         r.spaziaturaCoda = "6.5";
                         r.accumulo[0] = "50";
                       },
                       {"Accumulo\t50\t\t\t\t\t\t\t\t\t\t\t", "SpaziaturaCoda\t6.5"}},
        CasoEstensione{"spaziatura_predefinita_o_vuota_non_si_riscrive",
                       {"SpaziaturaCoda\t7.5"},
                       [](DatiRete&) {},
                       {}},
        CasoEstensione{"righe_vuote_soltanto", {"", ""}, [](DatiRete&) {}, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A network at its defaults saves the 24 lines of before, byte for byte; so
// does one whose file spelled the defaults out.
TEST(FileRete, EstensioniPredefiniteNonScrivonoRighe) {
  EXPECT_EQ(ScriviReteInByte(DatiRete()), Leggi(Fixtures + "/rete_iniziale.qrv"));
  const std::string piazza = Leggi(Fixtures + "/piazza_liberta.qrv");
  const DatiRete letta = Rilettura(
      ConEstensioni({"Metodo\tstrevola", "VerdeMinimoFase\t\t\t\t", "", "", "PianoEsistente\t\t"}));
  EXPECT_EQ(letta, Piazza());
  EXPECT_EQ(ScriviReteInByte(letta), piazza);
  EXPECT_EQ(RigheCrLf(ScriviReteInByte(letta)).size(), 24u);
}

// A reader that knows only 24 lines stops at the name: the same bytes cut
// after line 24 give the network the whole file gives, less its extensions.
TEST(FileRete, UnLettoreDiVentiquattroRigheLeggeLaStessaRete) {
  const std::vector<std::vector<std::string>> estensioni = {
      {"Metodo\thcm2000"},
      {"VerdeMinimoFase\t10\t\t20\t0", "Altro\tx"},
      {"Metodo\thcm2000", "VerdeMinimoFase\t5", "\tsenza chiave", "", "Ultima"},
  };
  for (const DatiRete& base : {Piazza(), Dopo()}) {
    for (const auto& righe : estensioni) {
      DatiRete conEstensioni = base;
      LeggiReteDaByte(conEstensioni, ScriviReteInByte(base) + FileDaRighe(righe));
      const std::string byte = ScriviReteInByte(conEstensioni);
      const std::vector<std::string> tutte = RigheCrLf(byte);
      ASSERT_GT(tutte.size(), 24u);
      const DatiRete ventiquattro =
          Rilettura(FileDaRighe(std::vector<std::string>(tutte.begin(), tutte.begin() + 24)));
      DatiRete senza = conEstensioni;
      senza.metodo = MetodoCalcolo::Strevola;
      senza.verdeMinimoFase = {};
      senza.estensioniSconosciute.clear();
      EXPECT_EQ(ventiquattro, senza) << righe.front();
      EXPECT_EQ(ventiquattro, base) << righe.front();
    }
  }
}

struct CasoRifiuto {
  const char* nome;
  std::vector<std::string> righe;  // after line 24
  std::string messaggio;
  Luogo luogo;
  std::string motivo;
  std::function<void(DatiRete&)> letti;  // what was read before the refusal
};
void PrintTo(const CasoRifiuto& c, std::ostream* os) { *os << c.nome; }

class EstensioneRifiutata : public ::testing::TestWithParam<CasoRifiuto> {};

// The message names the line and the field, the window adds nothing to it,
// and what was read before the refusal stays.
TEST_P(EstensioneRifiutata, MessaggioLuogoEValoriGiaLetti) {
  const CasoRifiuto& c = GetParam();
  DatiRete r = Prima();
  try {
    LeggiReteDaByte(r, ConEstensioni(c.righe));
    ADD_FAILURE() << "no error";
  } catch (const ErroreFile& e) {
    EXPECT_EQ(e.what(), c.messaggio);
    EXPECT_EQ(e.luogo, c.luogo);
    EXPECT_EQ(e.motivo, c.motivo);
    EXPECT_EQ(SpiegaErrore(e.luogo, Difetto::Mancante), "");
  }
  DatiRete atteso = Piazza();
  c.letti(atteso);
  EXPECT_EQ(r, atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Estensioni, EstensioneRifiutata,
    ::testing::Values(
        CasoRifiuto{"metodo_sconosciuto",
                    {"Metodo\tHCM2000"},
                    "Riga 25 del file, campo 2: metodo \"HCM2000\" sconosciuto (si scrive "
                    "strevola o hcm2000)",
                    Riga(25, 2),
                    "metodo \"HCM2000\" sconosciuto (si scrive strevola o hcm2000)",
                    [](DatiRete&) {}},
        CasoRifiuto{"metodo_senza_valore",
                    {"Altro", "Metodo"},
                    "Riga 26 del file, campo 2: metodo \"\" sconosciuto (si scrive strevola o "
                    "hcm2000)",
                    Riga(26, 2),
                    "metodo \"\" sconosciuto (si scrive strevola o hcm2000)",
                    [](DatiRete& r) { r.estensioniSconosciute = {"Altro"}; }},
        CasoRifiuto{"metodo_con_caratteri_di_controllo",
                    {"Metodo\thcm\x1b[31m"},
                    "Riga 25 del file, campo 2: metodo \"hcm\\x1b[31m\" sconosciuto (si scrive "
                    "strevola o hcm2000)",
                    Riga(25, 2),
                    "metodo \"hcm\\x1b[31m\" sconosciuto (si scrive strevola o hcm2000)",
                    [](DatiRete&) {}},
        CasoRifiuto{"metodo_con_due_valori",
                    {"Metodo\thcm2000\t\tstrevola"},
                    "Riga 25 del file, campo 4: Metodo ha un solo valore",
                    Riga(25, 4),
                    "Metodo ha un solo valore",
                    [](DatiRete&) {}},
        CasoRifiuto{"cinque_verdi_minimi",
                    {"Metodo\thcm2000", "VerdeMinimoFase\t1\t2\t3\t4\t5"},
                    "Riga 26 del file, campo 6: VerdeMinimoFase ha al massimo 4 valori",
                    Riga(26, 6),
                    "VerdeMinimoFase ha al massimo 4 valori",
                    [](DatiRete& r) { r.metodo = MetodoCalcolo::Hcm2000; }},
        CasoRifiuto{"relazione_con_quattro_valori",
                    {"Relazione\tP\tC\tA\tD"},
                    "Riga 25 del file, campo 5: Relazione ha al massimo 3 valori",
                    Riga(25, 5),
                    "Relazione ha al massimo 3 valori",
                    [](DatiRete&) {}},
        CasoRifiuto{"chiave_ripetuta",
                    {"VerdeMinimoFase\t7", "Altro", "VerdeMinimoFase\t8"},
                    "Riga 27 del file: chiave VerdeMinimoFase ripetuta (già alla riga 25)",
                    Riga(27, 0),
                    "chiave VerdeMinimoFase ripetuta (già alla riga 25)",
                    [](DatiRete& r) {
                      r.verdeMinimoFase[0] = "7";
                      r.estensioniSconosciute = {"Altro"};
                    }},
        CasoRifiuto{"metodo_ripetuto_uguale",
                    {"Metodo\thcm2000", "", "Metodo\thcm2000"},
                    "Riga 27 del file: chiave Metodo ripetuta (già alla riga 25)",
                    Riga(27, 0),
                    "chiave Metodo ripetuta (già alla riga 25)",
                    [](DatiRete& r) { r.metodo = MetodoCalcolo::Hcm2000; }}),
    [](const auto& info) { return std::string(info.param.nome); });

// A file read before into the same record leaves nothing of its extensions.
TEST(FileRete, LeEstensioniRipartonoDaiPredefiniti) {
  DatiRete r;
  LeggiReteDaByte(r, ConEstensioni({"Metodo\thcm2000", "VerdeMinimoFase\t9", "Altro"}));
  LeggiReteDaByte(r, ConEstensioni({}));
  EXPECT_EQ(r, Piazza());
}

// An extension line as long as a file may be, or with a million tabs, reads
// or is refused without holding a string per field.
TEST(FileRete, RigheDiEstensioneEnormi) {
  const std::string tab(1'000'000, '\t');
  DatiRete r;
  LeggiReteDaByte(r, ConEstensioni({"VerdeMinimoFase\t1" + tab}));
  EXPECT_EQ(r.verdeMinimoFase[0], "1");
  LeggiReteDaByte(r, ConEstensioni({"Altro" + tab + "x"}));
  ASSERT_EQ(r.estensioniSconosciute.size(), 1u);
  EXPECT_EQ(r.estensioniSconosciute[0].size(), 1'000'006u);
  EXPECT_THROW(LeggiReteDaByte(r, ConEstensioni({"Metodo\thcm2000" + tab + "x"})), ErroreFile);
}

}  // namespace
}  // namespace strevola
