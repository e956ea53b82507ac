#include "file/filerete.h"

#include <array>
#include <optional>

#include "file/codifica.h"
#include "modello/numeri.h"
#include "modello/testo.h"

namespace strevola {
namespace {

constexpr std::string_view IntestazioneDati =
    "Manovra\tFlusso\tLungh.corsie\tN.corsie\tPendenza\tTipoArea\tVeicoliPesanti\t"
    "N.ManovreParcheggio\tN.FermateBus";
constexpr std::string_view IntestazioneFasi = "Fase.Manovre\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12";
constexpr std::string_view IntestazioneCorsie = "corsie_ovest\tcorsie_est\tcorsie_nord\tcorsie_sud";
constexpr std::string_view IntestazioneNome = "nome rete";

// Line positions counted from 0, as the out-of-bounds message counts them.
constexpr size_t RigaDati = 1, RigaFasi = 14, RigaParametri = 19, RigaCorsie = 21, RigaNome = 23;

// An empty field cannot survive the split, so an empty phase cell travels as "0".
std::string_view CampoFase(size_t colonna, const std::string& cella) {
  return colonna > 0 && cella.empty() ? std::string_view("0") : std::string_view(cella);
}
std::string CellaFase(std::string_view campo) {
  return campo == "0" ? std::string() : std::string(campo);
}

template <typename Campi>
void AggiungiCampi(std::string& testo, const Campi& campi) {
  for (size_t i = 0; i < campi.size(); ++i) {
    if (i > 0) testo += '\t';
    testo += campi[i];
  }
  testo += "\r\n";
}

void AggiungiRiga(std::string& testo, std::string_view riga) {
  testo += riga;
  testo += "\r\n";
}

bool Separatore(char c) {
  const auto codice = static_cast<unsigned char>(c);
  return codice >= 1 && codice <= 32;
}

// Reads at most `quanti` fields: the rest of a line is never used, and a
// single enormous line must not turn into millions of strings.
std::vector<std::string> Campi(std::string_view riga, size_t quanti) {
  std::vector<std::string> campi;
  campi.reserve(quanti);
  size_t i = 0;
  while (campi.size() < quanti) {
    while (i < riga.size() && Separatore(riga[i])) ++i;
    if (i == riga.size()) break;
    std::string campo;
    if (riga[i] == '"') {
      for (++i; i < riga.size(); ++i) {
        if (riga[i] != '"') {
          campo += riga[i];
        } else if (i + 1 < riga.size() && riga[i + 1] == '"') {
          campo += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      const size_t inizio = i;
      while (i < riga.size() && !Separatore(riga[i])) ++i;
      campo = riga.substr(inizio, i - inizio);
    }
    campi.push_back(std::move(campo));
  }
  return campi;
}

// `riga` and `campo` count from 0, as the message does; the place counts from 1.
ErroreFile FuoriLimiti(size_t posizione, size_t riga, size_t campo) {
  ErroreFile e("List index out of bounds (" + std::to_string(posizione) + ")");
  e.luogo = Luogo::RigaFile(static_cast<int>(riga + 1), static_cast<int>(campo));
  return e;
}

std::string_view Riga(const std::vector<std::string_view>& righe, size_t i) {
  if (i >= righe.size()) throw FuoriLimiti(i, i, 0);
  return righe[i];
}

// One line's fields, each taken once, so it is moved out rather than copied.
struct CampiDiRiga {
  std::vector<std::string> campi;
  size_t riga;

  CampiDiRiga(const std::vector<std::string_view>& righe, size_t r, size_t quanti)
      : campi(Campi(Riga(righe, r), quanti)), riga(r) {}
  std::string&& operator[](size_t i) {
    if (i >= campi.size()) throw FuoriLimiti(i, riga, i + 1);
    return std::move(campi[i]);
  }
};

int32_t IndiceConfigurazione(std::string testo, size_t riga, size_t campo) {
  try {
    return ConvertiIntero(testo);
  } catch (ErroreConversione& e) {
    e.luogo = Luogo::RigaFile(static_cast<int>(riga + 1), static_cast<int>(campo + 1));
    throw;
  }
}

// What the reader assigns for a field written as `scritto`, when it comes
// back as exactly one field; otherwise nothing.
std::optional<std::string> Riletto(std::string_view scritto) {
  std::vector<std::string> campi = Campi(Cp1252AUtf8(Utf8ACp1252(scritto)), 2);
  if (campi.size() != 1) return std::nullopt;
  return std::move(campi.front());
}

bool NomeRileggibile(const std::string& nome) {
  return nome.find_first_of("\r\n") == std::string::npos && Cp1252AUtf8(Utf8ACp1252(nome)) == nome;
}

}  // namespace

std::string ScriviReteInByte(const DatiRete& rete) {
  std::string testo;
  AggiungiRiga(testo, IntestazioneDati);
  for (const auto& riga : rete.tabellaDati) AggiungiCampi(testo, riga);
  AggiungiRiga(testo, IntestazioneFasi);
  for (const auto& riga : rete.tabellaFasi) {
    std::array<std::string_view, NumColonneFasi> campi;
    for (size_t c = 0; c < campi.size(); ++c) campi[c] = CampoFase(c, riga[c]);
    AggiungiCampi(testo, campi);
  }
  std::array<std::string_view, Parametri.size()> parametri;
  for (size_t i = 0; i < Parametri.size(); ++i) parametri[i] = Parametri[i].titoloFile;
  AggiungiCampi(testo, parametri);
  for (size_t i = 0; i < Parametri.size(); ++i) parametri[i] = rete.*Parametri[i].campo;
  AggiungiCampi(testo, parametri);
  AggiungiRiga(testo, IntestazioneCorsie);
  std::array<std::string, Approcci.size()> indici;
  for (size_t i = 0; i < Approcci.size(); ++i)
    indici[i] = std::to_string(static_cast<int>(rete.*Approcci[i].campo));
  AggiungiCampi(testo, indici);
  AggiungiRiga(testo, IntestazioneNome);
  AggiungiRiga(testo, rete.nomeRete);
  return Utf8ACp1252(testo);
}

void LeggiReteDaByte(DatiRete& rete, std::string_view byte) {
  const std::string testo = DecodificaFile(byte);
  const std::vector<std::string_view> righe = Righe(testo);
  for (size_t r = 0; r < NumManovre; ++r) {
    CampiDiRiga campi(righe, RigaDati + r, NumColonneDati);
    for (size_t c = 0; c < NumColonneDati; ++c) rete.tabellaDati[r][c] = campi[c];
  }
  for (size_t p = 0; p < NumFasiMax; ++p) {
    CampiDiRiga campi(righe, RigaFasi + p, NumColonneFasi);
    for (size_t c = 0; c < NumColonneFasi; ++c) rete.tabellaFasi[p][c] = CellaFase(campi[c]);
  }
  CampiDiRiga parametri(righe, RigaParametri, Parametri.size());
  for (size_t i = 0; i < Parametri.size(); ++i) rete.*Parametri[i].campo = parametri[i];
  // An index the program never writes (outside 0 to 3) opens as "none chosen".
  CampiDiRiga indici(righe, RigaCorsie, Approcci.size());
  for (size_t i = 0; i < Approcci.size(); ++i)
    rete.*Approcci[i].campo = ConfigurazioneDaIndice(IndiceConfigurazione(indici[i], RigaCorsie, i));
  rete.nomeRete = Riga(righe, RigaNome);
}

void SalvaRete(const DatiRete& rete, const std::string& percorso) {
  const std::string byte = ScriviReteInByte(rete);
  ScriviFileAtomico(percorso, byte);
}

void ApriRete(DatiRete& rete, const std::string& percorso) {
  LeggiReteDaByte(rete, LeggiFile(percorso));
}

std::vector<std::string> CelleNonRileggibili(const DatiRete& rete) {
  std::vector<std::string> celle;
  for (size_t r = 0; r < NumManovre; ++r)
    for (size_t c = 0; c < NumColonneDati; ++c)
      if (Riletto(rete.tabellaDati[r][c]) != rete.tabellaDati[r][c])
        celle.push_back("Tabella dati: manovra " + std::to_string(r + 1) + ", colonna \"" +
                        std::string(ColonneDati[c].titolo) + "\"");
  for (size_t p = 0; p < NumFasiMax; ++p)
    for (size_t c = 0; c < NumColonneFasi; ++c) {
      const std::string& cella = rete.tabellaFasi[p][c];
      const auto riletto = Riletto(CampoFase(c, cella));
      if (riletto && CellaFase(*riletto) == cella) continue;
      celle.push_back(
          "Tabella fasi: fase " + std::to_string(p + 1) +
          (c == 0 ? std::string(", colonna \"Fase/Manovra\"") : ", manovra " + std::to_string(c)));
    }
  for (const DescrizioneParametro& parametro : Parametri)
    if (Riletto(rete.*parametro.campo) != rete.*parametro.campo)
      celle.push_back("Parametro " + std::string(parametro.etichetta));
  if (!NomeRileggibile(rete.nomeRete)) celle.emplace_back("Nome rete");
  return celle;
}

}  // namespace strevola
