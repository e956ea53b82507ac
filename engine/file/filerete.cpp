#include "file/filerete.h"

#include <array>
#include <optional>
#include <tuple>

#include "file/codifica.h"
#include "file/rigaestensione.h"
#include "file/righeperiodi.h"
#include "modello/citazione.h"
#include "modello/luogo.h"
#include "modello/numeri.h"
#include "modello/testo.h"

namespace strevola {
namespace {

constexpr std::string_view IntestazioneFasi = "Fase.Manovre\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12";

// Line positions counted from 0, as the out-of-bounds message counts them;
// each line of titles lies just before its values.
constexpr size_t RigaDati = static_cast<size_t>(DescrizioneDi(CampoRete::Manovra).file.riga);
constexpr size_t RigaFasi = RigaDati + NumManovre + 1;
constexpr size_t RigaParametri = static_cast<size_t>(DescrizioneDi(CampoRete::FSo).file.riga);
constexpr size_t RigaCorsie = static_cast<size_t>(DescrizioneDi(CampoRete::CorsieOvest).file.riga);
constexpr size_t RigaNome = static_cast<size_t>(DescrizioneDi(CampoRete::NomeRete).file.riga);

template <typename Tabella>
constexpr size_t Posizione(const Tabella& voce) {
  return static_cast<size_t>(DescrizioneDi(voce.voce).file.colonna);
}

// Each table lists the fields of its line in the file's order, so that the
// reader meets them, and a short line fails, as the file holds them.
template <typename Tabella>
constexpr bool InOrdineDelFile(const Tabella& tabella, size_t riga) {
  for (size_t i = 0; i < tabella.size(); ++i)
    if (static_cast<size_t>(DescrizioneDi(tabella[i].voce).file.riga) != riga ||
        Posizione(tabella[i]) != i)
      return false;
  return true;
}
static_assert(InOrdineDelFile(ColonneDati, RigaDati) && InOrdineDelFile(Parametri, RigaParametri) &&
              InOrdineDelFile(Approcci, RigaCorsie));
static_assert(RigaParametri == RigaFasi + NumFasiMax + 1 && RigaCorsie == RigaParametri + 2 &&
              RigaNome == RigaCorsie + 2);
constexpr size_t RigheFisse = RigaNome + 1;

// The line of titles of a table: each field's word at its position.
template <typename Tabella>
std::array<std::string_view, std::tuple_size_v<Tabella>> Titoli(const Tabella& tabella) {
  std::array<std::string_view, std::tuple_size_v<Tabella>> titoli;
  for (const auto& voce : tabella) titoli[Posizione(voce)] = DescrizioneDi(voce.voce).file.titolo;
  return titoli;
}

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

// The values of the Relazione line, in its order.
constexpr std::array<std::string DatiRelazione::*, 3> CampiRelazione = {
    &DatiRelazione::progetto, &DatiRelazione::committente, &DatiRelazione::autore};

// An extension line: its key, a tab, its values separated by tabs. A value
// may be empty, so each tab separates, and only spaces around it go.
struct Estensione {
  CampoRete voce;
  size_t numValori;
  /// The values of `rete`, all empty when it is at its default.
  std::vector<std::string> (*valori)(const DatiRete& rete);
  /// Assigns the values read (`numValori`, the missing ones empty); `riga`
  /// counts from 0.
  void (*assegna)(DatiRete& rete, std::vector<std::string>& valori, size_t riga);
};

std::string_view Chiave(const Estensione& e) { return DescrizioneDi(e.voce).file.titolo; }

const std::array<Estensione, 6> Estensioni = {{
    {CampoRete::Metodo, 1,
     [](const DatiRete& r) {
       return std::vector<std::string>{r.metodo == MetodoCalcolo::Strevola
                                           ? std::string()
                                           : std::string(ParolaMetodo(r.metodo))};
     },
     [](DatiRete& r, std::vector<std::string>& valori, size_t riga) {
       for (size_t i = 0; i < ParoleMetodo.size(); ++i)
         if (valori[0] == ParoleMetodo[i]) {
           r.metodo = static_cast<MetodoCalcolo>(i);
           return;
         }
       throw RigaRifiutata(
           riga, 2,
           "metodo \"" + CitaTesto(valori[0]) + "\" sconosciuto (si scrive strevola o hcm2000)");
     }},
    {CampoRete::VerdeMinimoFase, NumFasiMax,
     [](const DatiRete& r) {
       return std::vector<std::string>(r.verdeMinimoFase.begin(), r.verdeMinimoFase.end());
     },
     [](DatiRete& r, std::vector<std::string>& valori, size_t) {
       for (size_t p = 0; p < NumFasiMax; ++p) r.verdeMinimoFase[p] = std::move(valori[p]);
     }},
    {CampoRete::Relazione, CampiRelazione.size(),
     [](const DatiRete& r) {
       std::vector<std::string> valori;
       for (std::string DatiRelazione::*campo : CampiRelazione)
         valori.push_back(r.relazione.*campo);
       return valori;
     },
     [](DatiRete& r, std::vector<std::string>& valori, size_t) {
       for (size_t i = 0; i < CampiRelazione.size(); ++i)
         r.relazione.*CampiRelazione[i] = std::move(valori[i]);
     }},
    {CampoRete::PianoEsistente, NumFasiMax,
     [](const DatiRete& r) {
       return std::vector<std::string>(r.pianoEsistente.begin(), r.pianoEsistente.end());
     },
     [](DatiRete& r, std::vector<std::string>& valori, size_t) {
       for (size_t p = 0; p < NumFasiMax; ++p) r.pianoEsistente[p] = std::move(valori[p]);
     }},
    {CampoRete::Accumulo, NumManovre,
     [](const DatiRete& r) {
       return std::vector<std::string>(r.accumulo.begin(), r.accumulo.end());
     },
     [](DatiRete& r, std::vector<std::string>& valori, size_t) {
       for (size_t k = 0; k < NumManovre; ++k) r.accumulo[k] = std::move(valori[k]);
     }},
    {CampoRete::SpaziaturaCoda, 1,
     [](const DatiRete& r) {
       const bool predefinita =
           r.spaziaturaCoda == DescrizioneDi(CampoRete::SpaziaturaCoda).predefinito;
       return std::vector<std::string>{predefinita ? std::string() : r.spaziaturaCoda};
     },
     [](DatiRete& r, std::vector<std::string>& valori, size_t) {
       // An empty value is the default, as a save at the default writes none.
       r.spaziaturaCoda = valori[0].empty()
                              ? std::string(DescrizioneDi(CampoRete::SpaziaturaCoda).predefinito)
                              : std::move(valori[0]);
     }},
}};

const Estensione* EstensioneDi(std::string_view chiave) {
  for (const Estensione& e : Estensioni)
    if (Chiave(e) == chiave) return &e;
  return nullptr;
}

// Lines after the 24. An empty line carries nothing and is skipped; any
// other line whose key is not ours (none, a blank, an older or newer
// program's) is kept whole, so that opening never refuses a file that
// opened before and a save loses nothing. A known key twice is refused: one
// of the two would be lost.
void LeggiEstensioni(DatiRete& rete, const std::vector<std::string_view>& righe) {
  const DatiRete predefinita;
  rete.metodo = predefinita.metodo;
  rete.verdeMinimoFase = predefinita.verdeMinimoFase;
  rete.relazione = predefinita.relazione;
  rete.pianoEsistente = predefinita.pianoEsistente;
  rete.accumulo = predefinita.accumulo;
  rete.spaziaturaCoda = predefinita.spaziaturaCoda;
  rete.estensioniSconosciute.clear();
  std::array<size_t, Estensioni.size()> lette{};
  std::vector<std::string_view> righePeriodi;
  std::vector<size_t> numeriPeriodi;
  for (size_t r = RigheFisse; r < righe.size(); ++r) {
    const std::string_view riga = righe[r];
    if (riga.empty()) continue;
    if (ChiaveDiPeriodi(ChiaveDiRiga(riga))) {
      righePeriodi.push_back(riga);
      numeriPeriodi.push_back(r);
      continue;
    }
    const Estensione* e = EstensioneDi(ChiaveDiRiga(riga));
    if (!e) {
      rete.estensioniSconosciute.emplace_back(riga);
      continue;
    }
    size_t& letta = lette[static_cast<size_t>(e - Estensioni.data())];
    if (letta > 0)
      throw RigaRifiutata(r, 0,
                          "chiave " + std::string(Chiave(*e)) + " ripetuta (già alla riga " +
                              std::to_string(letta) + ")");
    letta = r + 1;
    std::vector<std::string> valori = ValoriEstensione(riga, e->numValori, r);
    e->assegna(rete, valori, r);
  }
  LeggiPeriodi(rete.periodi, righePeriodi, numeriPeriodi);
}

void AggiungiEstensioni(std::string& testo, const DatiRete& rete) {
  for (const Estensione& e : Estensioni) {
    const std::vector<std::string> valori = e.valori(rete);
    bool predefinita = true;
    for (const std::string& v : valori) predefinita = predefinita && v.empty();
    if (predefinita) continue;
    testo += Chiave(e);
    for (const std::string& v : valori) testo += '\t' + v;
    testo += "\r\n";
  }
  for (const std::string& riga : RighePeriodi(rete)) AggiungiRiga(testo, riga);
  for (const std::string& riga : rete.estensioniSconosciute) AggiungiRiga(testo, riga);
}

bool RigaSconosciutaRileggibile(const std::string& riga) {
  return !riga.empty() && riga.find_first_of("\r\n") == std::string::npos &&
         EstensioneDi(ChiaveDiRiga(riga)) == nullptr && !ChiaveDiPeriodi(ChiaveDiRiga(riga)) &&
         Cp1252AUtf8(Utf8ACp1252(riga)) == riga;
}

}  // namespace

std::string ScriviReteInByte(const DatiRete& rete) {
  std::string testo;
  AggiungiCampi(testo, Titoli(ColonneDati));
  for (const auto& riga : rete.tabellaDati) {
    std::array<std::string_view, NumColonneDati> campi;
    for (size_t c = 0; c < campi.size(); ++c) campi[Posizione(ColonneDati[c])] = riga[c];
    AggiungiCampi(testo, campi);
  }
  AggiungiRiga(testo, IntestazioneFasi);
  for (const auto& riga : rete.tabellaFasi) {
    std::array<std::string_view, NumColonneFasi> campi;
    for (size_t c = 0; c < campi.size(); ++c) campi[c] = CampoFase(c, riga[c]);
    AggiungiCampi(testo, campi);
  }
  AggiungiCampi(testo, Titoli(Parametri));
  std::array<std::string_view, Parametri.size()> parametri;
  for (const DescrizioneParametro& p : Parametri) parametri[Posizione(p)] = rete.*p.campo;
  AggiungiCampi(testo, parametri);
  AggiungiCampi(testo, Titoli(Approcci));
  std::array<std::string, Approcci.size()> indici;
  for (const DescrizioneApproccio& a : Approcci)
    indici[Posizione(a)] = std::to_string(static_cast<int>(rete.*a.campo));
  AggiungiCampi(testo, indici);
  AggiungiRiga(testo, DescrizioneDi(CampoRete::NomeRete).file.titolo);
  AggiungiRiga(testo, rete.nomeRete);
  AggiungiEstensioni(testo, rete);
  return Utf8ACp1252(testo);
}

void LeggiReteDaByte(DatiRete& rete, std::string_view byte) {
  const std::string testo = DecodificaFile(byte);
  const std::vector<std::string_view> righe = Righe(testo);
  for (size_t r = 0; r < NumManovre; ++r) {
    CampiDiRiga campi(righe, RigaDati + r, NumColonneDati);
    for (size_t c = 0; c < NumColonneDati; ++c)
      rete.tabellaDati[r][c] = campi[Posizione(ColonneDati[c])];
  }
  for (size_t p = 0; p < NumFasiMax; ++p) {
    CampiDiRiga campi(righe, RigaFasi + p, NumColonneFasi);
    for (size_t c = 0; c < NumColonneFasi; ++c) rete.tabellaFasi[p][c] = CellaFase(campi[c]);
  }
  CampiDiRiga parametri(righe, RigaParametri, Parametri.size());
  for (const DescrizioneParametro& p : Parametri) rete.*p.campo = parametri[Posizione(p)];
  // An index the program never writes (outside 0 to 3) opens as "none chosen".
  CampiDiRiga indici(righe, RigaCorsie, Approcci.size());
  for (const DescrizioneApproccio& a : Approcci)
    rete.*a.campo = ConfigurazioneDaIndice(
        IndiceConfigurazione(indici[Posizione(a)], RigaCorsie, Posizione(a)));
  rete.nomeRete = Riga(righe, RigaNome);
  LeggiEstensioni(rete, righe);
}

void SalvaRete(const DatiRete& rete, const std::string& percorso) {
  const std::string byte = ScriviReteInByte(rete);
  ScriviFileAtomico(percorso, byte, {.soloDocumenti = true});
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
      const Luogo fase = Luogo::CellaFasi(static_cast<int>(p + 1), static_cast<int>(c));
      celle.push_back(DescriviLuogo(fase) +
                      (c == 0 ? std::string(", colonna \"Fase/Manovra\"") : std::string()));
    }
  for (size_t i = 0; i < Parametri.size(); ++i)
    if (Riletto(rete.*Parametri[i].campo) != rete.*Parametri[i].campo)
      celle.push_back(DescriviLuogo(Luogo::Parametro(static_cast<int>(i))));
  if (!NomeRileggibile(rete.nomeRete)) celle.emplace_back("Nome rete");
  const std::string_view verdeFase = DescrizioneDi(CampoRete::VerdeMinimoFase).etichetta;
  for (size_t p = 0; p < NumFasiMax; ++p)
    if (!ValoreRileggibile(rete.verdeMinimoFase[p]))
      celle.push_back(std::string(verdeFase) + " " + std::to_string(p + 1));
  const std::string_view pianoEsistente = DescrizioneDi(CampoRete::PianoEsistente).file.titolo;
  for (size_t p = 0; p < NumFasiMax; ++p)
    if (!ValoreRileggibile(rete.pianoEsistente[p]))
      celle.push_back(std::string(pianoEsistente) + " " + std::to_string(p + 1));
  for (std::string DatiRelazione::*campo : CampiRelazione)
    if (!ValoreRileggibile(rete.relazione.*campo))
      celle.push_back(std::string(DescrizioneDi(CampoRete::Relazione).etichetta) + ": \"" +
                      CitaTesto(rete.relazione.*campo) + "\"");
  const std::string_view accumulo = DescrizioneDi(CampoRete::Accumulo).etichetta;
  for (size_t k = 0; k < NumManovre; ++k)
    if (!ValoreRileggibile(rete.accumulo[k]))
      celle.push_back(std::string(accumulo) + ", manovra " + std::to_string(k + 1));
  // An empty spacing would come back as the default.
  if (rete.spaziaturaCoda.empty() || !ValoreRileggibile(rete.spaziaturaCoda))
    celle.emplace_back(DescrizioneDi(CampoRete::SpaziaturaCoda).etichetta);
  for (std::string& cella : PeriodiNonRileggibili(rete)) celle.push_back(std::move(cella));
  for (size_t i = 0; i < rete.estensioniSconosciute.size(); ++i)
    if (!RigaSconosciutaRileggibile(rete.estensioniSconosciute[i]))
      celle.push_back("Riga di estensione " + std::to_string(i + 1) + " (\"" +
                      CitaTesto(rete.estensioniSconosciute[i]) + "\")");
  return celle;
}

}  // namespace strevola
