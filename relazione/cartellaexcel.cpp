#include "cartellaexcel.h"

#include <stdlib.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>

#include "contenuto.h"
#include "metodo.h"
#include "modello/luogo.h"
#include "modello/numeri.h"
#include "modello/testo.h"
#include "relazioneperiodi.h"
#include "resoconti/rapporto.h"
#include "resoconti/tabellacode.h"
#include "tabelle.h"

namespace strevola {
namespace {

namespace fs = std::filesystem;
using relazione::Allinea;
using relazione::Tabella;

std::string S(std::string_view testo) { return std::string(testo); }

// Units the results text leaves out of its headers, by column.
constexpr std::array<std::string_view, ColonneRapportoGruppi.size()> UnitaGruppi = {
    "", "", "", "", "", "", "", "", "", "", "v/h", "v/h", ""};
constexpr std::array<std::string_view, ColonneRapportoFasi.size()> UnitaFasi = {"",  "",  "",  "s",
                                                                                "s", "s", "s", "s"};

// The queues' columns: the CSV's, in words and with units.
constexpr std::array<std::string_view, ColonneCodeCsv.size()> TitoliCode = {
    "Gruppo",
    "Corsie",
    "Flusso per corsia [v/h]",
    "Capacità per corsia [v/h]",
    "x",
    "Q1 [v]",
    "Q2 [v]",
    "Coda media [v]",
    "Coda 70° [v]",
    "Coda 85° [v]",
    "Coda 90° [v]",
    "Coda 95° [v]",
    "Coda 98° [v]",
    "Coda 95° [m]",
    "Accumulo [m]",
    "Rapporto coda/accumulo"};

// The sweeps' columns: the CSV's, in words and with units.
constexpr std::array<std::string_view, ColonneAnalisiCsv.size()> TitoliAnalisi = {
    "Serie",
    "Valore (f o Xc)",
    "Ciclo [s]",
    "Ritardo medio [s]",
    "LoS medio",
    "x max",
    "Rapporto coda/accumulo max",
    "Nota"};
constexpr std::array<bool, ColonneAnalisiCsv.size()> NumericheAnalisi = {false, true, true, true,
                                                                         false, true, true, false};

// A cell holds at most this many bytes; a longer text (a pasted megabyte)
// is cut at a character's start.
constexpr size_t MassimoCella = 32000;
constexpr double LarghezzaMassima = 70;

std::string Tagliato(std::string_view testo) {
  if (testo.size() <= MassimoCella) return S(testo);
  size_t fine = MassimoCella;
  while (fine > 0 && (static_cast<unsigned char>(testo[fine]) & 0xC0) == 0x80) --fine;
  return S(testo.substr(0, fine)) + "…";
}

// Characters, not bytes: what a column's width is counted in.
size_t Caratteri(std::string_view testo) {
  return static_cast<size_t>(std::count_if(testo.begin(), testo.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A number as the engine wrote it, with its decimals for the cell's format;
// -1 decimals for one written with an exponent.
struct Numero {
  double valore;
  int decimali;
};

std::optional<Numero> LeggiNumero(std::string_view testo) {
  const std::optional<double> valore = RealeSeNumero(testo);
  if (!valore || !std::isfinite(*valore)) return std::nullopt;
  if (testo.find_first_of("eE") != std::string_view::npos) return Numero{*valore, -1};
  const size_t punto = testo.find('.');
  if (punto == std::string_view::npos) return Numero{*valore, 0};
  const size_t cifre = testo.find_first_not_of("0123456789", punto + 1);
  return Numero{*valore, static_cast<int>((cifre == std::string_view::npos ? testo.size() : cifre) -
                                          punto - 1)};
}

class Cartella;

// One sheet, written row after row: titled blocks, each a header and its rows.
class Foglio {
 public:
  Foglio(Cartella& cartella, lxw_worksheet* foglio) : cartella_(cartella), foglio_(foglio) {}
  ~Foglio();

  /// A block's title, with an empty row before it unless it is the first.
  void Titolo(std::string_view testo);
  /// A header row.
  void Intestazione(const std::vector<std::string>& titoli);
  /// A row: a numeric column's number as a number cell, "NAN" or empty as an
  /// empty cell; anything else as text.
  void Riga(const std::vector<std::string>& campi, const std::vector<bool>& numeriche);
  /// A report table: its header, then its rows; a column the report sets to
  /// the right holds numbers, the others texts.
  void Blocco(const Tabella& tabella, const std::vector<std::string>& titoli = {});
  /// A label and its text, side by side.
  void Voce(std::string_view etichetta, std::string_view testo);
  /// The first row stays in view as the sheet scrolls.
  void FermaIntestazione() { worksheet_freeze_panes(foglio_, 1, 0); }

 private:
  void Testo(int colonna, std::string_view testo, lxw_format* formato = nullptr);
  void Misura(int colonna, size_t caratteri);

  Cartella& cartella_;
  lxw_worksheet* foglio_;
  lxw_row_t riga_ = 0;
  std::vector<size_t> larghezze_;
};

class Cartella {
 public:
  explicit Cartella(lxw_workbook* libro) : libro_(libro) {
    grassetto_ = workbook_add_format(libro_);
    format_set_bold(grassetto_);
    intestazione_ = workbook_add_format(libro_);
    format_set_bold(intestazione_);
    format_set_bottom(intestazione_, LXW_BORDER_THIN);
    format_set_bg_color(intestazione_, 0xDCE6F0);
    format_set_text_wrap(intestazione_);
    format_set_align(intestazione_, LXW_ALIGN_VERTICAL_TOP);
  }

  Foglio NuovoFoglio(std::string_view nome) {
    return Foglio(*this, workbook_add_worksheet(libro_, (prefisso_ + S(nome)).c_str()));
  }
  /// Put before every sheet's name from now on: a period's number.
  void Prefisso(std::string prefisso) { prefisso_ = std::move(prefisso); }
  lxw_format* Grassetto() const { return grassetto_; }
  lxw_format* Intestazione() const { return intestazione_; }
  /// "0", "0.0", "0.00" …; none (General) for -1.
  lxw_format* Decimali(int decimali) {
    if (decimali < 0) return nullptr;
    lxw_format*& formato = decimali_[decimali];
    if (!formato) {
      formato = workbook_add_format(libro_);
      const std::string schema =
          decimali == 0 ? "0" : "0." + std::string(static_cast<size_t>(decimali), '0');
      format_set_num_format(formato, schema.c_str());
    }
    return formato;
  }

 private:
  lxw_workbook* libro_;
  lxw_format* grassetto_ = nullptr;
  lxw_format* intestazione_ = nullptr;
  std::map<int, lxw_format*> decimali_;
  std::string prefisso_;
};

Foglio::~Foglio() {
  for (size_t c = 0; c < larghezze_.size(); ++c)
    worksheet_set_column(foglio_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         std::min(LarghezzaMassima, static_cast<double>(larghezze_[c]) + 2),
                         nullptr);
}

void Foglio::Misura(int colonna, size_t caratteri) {
  const auto c = static_cast<size_t>(colonna);
  if (larghezze_.size() <= c) larghezze_.resize(c + 1, 8);
  larghezze_[c] = std::max(larghezze_[c], caratteri);
}

void Foglio::Testo(int colonna, std::string_view testo, lxw_format* formato) {
  const std::string cella = Tagliato(testo);
  worksheet_write_string(foglio_, riga_, static_cast<lxw_col_t>(colonna), cella.c_str(), formato);
  Misura(colonna, Caratteri(cella));
}

void Foglio::Titolo(std::string_view testo) {
  if (riga_ > 0) ++riga_;
  worksheet_write_string(foglio_, riga_++, 0, Tagliato(testo).c_str(), cartella_.Grassetto());
}

void Foglio::Intestazione(const std::vector<std::string>& titoli) {
  for (size_t c = 0; c < titoli.size(); ++c) {
    const std::string cella = Tagliato(titoli[c]);
    worksheet_write_string(foglio_, riga_, static_cast<lxw_col_t>(c), cella.c_str(),
                           cartella_.Intestazione());
    // A long title wraps rather than widen its column of short numbers.
    Misura(static_cast<int>(c), std::min<size_t>(Caratteri(cella), 14));
  }
  ++riga_;
}

void Foglio::Riga(const std::vector<std::string>& campi, const std::vector<bool>& numeriche) {
  for (size_t c = 0; c < campi.size(); ++c) {
    const std::string& testo = campi[c];
    const bool numerica = c < numeriche.size() && numeriche[c];
    if (numerica && (testo.empty() || testo == "NAN")) continue;
    const std::optional<Numero> numero = numerica ? LeggiNumero(testo) : std::nullopt;
    if (numero) {
      worksheet_write_number(foglio_, riga_, static_cast<lxw_col_t>(c), numero->valore,
                             cartella_.Decimali(numero->decimali));
      Misura(static_cast<int>(c), Caratteri(testo));
    } else if (!testo.empty()) {
      Testo(static_cast<int>(c), testo);
    }
  }
  ++riga_;
}

void Foglio::Blocco(const Tabella& tabella, const std::vector<std::string>& titoli) {
  std::vector<std::string> intestazione = titoli;
  std::vector<bool> numeriche;
  for (size_t c = 0; c < tabella.colonne.size(); ++c) {
    if (intestazione.size() <= c) intestazione.push_back(tabella.colonne[c].titolo);
    numeriche.push_back(tabella.colonne[c].allinea == Allinea::Destra);
  }
  Intestazione(intestazione);
  for (const std::vector<std::string>& riga : tabella.righe) Riga(riga, numeriche);
}

void Foglio::Voce(std::string_view etichetta, std::string_view testo) {
  Testo(0, etichetta, cartella_.Grassetto());
  Testo(1, testo);
  ++riga_;
}

// The report table's titles, each with the unit its results-text column leaves out.
template <size_t N>
std::vector<std::string> ConUnita(const std::array<std::string_view, N>& titoli,
                                  const std::array<std::string_view, N>& unita) {
  std::vector<std::string> risultato;
  for (size_t c = 0; c < N; ++c)
    risultato.push_back(unita[c].empty() ? S(titoli[c]) : S(titoli[c]) + " [" + S(unita[c]) + "]");
  return risultato;
}

void FoglioDati(Cartella& cartella, const ContenutoCartella& c) {
  Foglio f = cartella.NuovoFoglio(FogliCartella[0]);
  const DatiRete& rete = c.rete;
  f.Voce("Rete", NomeMostrato(rete.nomeRete));
  for (const auto& [voce, testo] : {std::pair{"Progetto", &rete.relazione.progetto},
                                    {"Committente", &rete.relazione.committente},
                                    {"Autore", &rete.relazione.autore}})
    if (!testo->empty()) f.Voce(voce, *testo);
  f.Voce("Programma", "Strevola " + VersioneProgramma());
  f.Voce("Metodo di calcolo", relazione::NomeMetodo(rete.metodo));
  f.Voce("Esito del calcolo", relazione::EsitoDelCalcolo(c.esito));
  if (!c.esito.errore.empty()) {
    const std::string luogo = DescriviLuogo(c.esito.luogoErrore);
    f.Voce("Errore", c.esito.errore + (luogo.empty() ? "" : " (" + luogo + ")"));
  }

  f.Titolo("Parametri");
  Tabella parametri = relazione::TabellaParametri(rete);
  const DescrizioneCampo& spaziatura = DescrizioneDi(CampoRete::SpaziaturaCoda);
  parametri.righe.push_back({S(DescrizioneInRelazione(spaziatura)), S(spaziatura.etichetta),
                             rete.spaziaturaCoda, S(spaziatura.unita)});
  f.Blocco(parametri);
  f.Titolo("Approcci e corsie");
  f.Blocco(relazione::TabellaConfigurazioni(rete));

  // The data table with the storage length, which the file keeps apart.
  f.Titolo("Dati delle manovre");
  Tabella dati = relazione::TabellaDati(rete);
  const DescrizioneCampo& accumulo = DescrizioneDi(CampoRete::Accumulo);
  dati.colonne.push_back({S(accumulo.etichetta) + " [" + S(accumulo.unita) + "]", Allinea::Destra});
  for (size_t m = 0; m < dati.righe.size() && m < rete.accumulo.size(); ++m)
    dati.righe[m].push_back(rete.accumulo[m]);
  f.Blocco(dati);

  // The phase plan, with each phase's own minimum green in the hcm2000
  // method and the existing plan's greens when the network keeps them.
  f.Titolo("Piano delle fasi");
  Tabella fasi = relazione::TabellaPianoFasi(rete);
  const bool hcm = rete.metodo == MetodoCalcolo::Hcm2000;
  const bool esistente = std::any_of(rete.pianoEsistente.begin(), rete.pianoEsistente.end(),
                                     [](const std::string& v) { return !v.empty(); });
  if (hcm) {
    const DescrizioneCampo& d = DescrizioneDi(CampoRete::VerdeMinimoFase);
    fasi.colonne.push_back({S(d.etichetta) + " [" + S(d.unita) + "]", Allinea::Destra});
  }
  if (esistente) fasi.colonne.push_back({"Verde del piano esistente [s]", Allinea::Destra});
  for (size_t p = 0; p < fasi.righe.size(); ++p) {
    if (hcm) fasi.righe[p].push_back(rete.verdeMinimoFase[p]);
    if (esistente) fasi.righe[p].push_back(rete.pianoEsistente[p]);
  }
  f.Blocco(fasi);
}

void FoglioGruppiEFasi(Cartella& cartella, const ContenutoCartella& c) {
  Foglio f = cartella.NuovoFoglio(FogliCartella[1]);
  f.Titolo("Gruppi di corsie e flussi di saturazione");
  f.Blocco(relazione::TabellaGruppi(c.esito), ConUnita(ColonneRapportoGruppi, UnitaGruppi));
  f.Titolo("Fasi");
  f.Blocco(relazione::TabellaFasi(c.esito), ConUnita(ColonneRapportoFasi, UnitaFasi));
  if (c.esito.tappa != Tappa::Nessuna) {
    f.Titolo("Ciclo");
    f.Blocco(relazione::TabellaCiclo(c.esito));
  }
  if (!c.esito.messaggi.empty()) {
    f.Titolo("Messaggi");
    for (const std::string& m : c.esito.messaggi) f.Riga({m}, {});
  }
}

void FoglioVerifica(Cartella& cartella, const ContenutoCartella& c) {
  Foglio f = cartella.NuovoFoglio(FogliCartella[2]);
  if (!c.esito.Completo()) {
    f.Titolo("La verifica si è fermata: nessun ritardo calcolato.");
    return;
  }
  f.Blocco(relazione::TabellaVerifica(c.rete, c.esito));
  f.FermaIntestazione();
  if (!c.piano || !c.piano->Completo()) return;
  // The existing plan as its section of the results text has it.
  const RisultatoPianoEsistente& piano = *c.piano;
  f.Titolo("Piano esistente");
  Tabella fasi{.colonne = {{"Fasi"},
                           {"Verde [s]", Allinea::Destra},
                           {"Giallo [s]", Allinea::Destra},
                           {"Rosso [s]", Allinea::Destra}}};
  for (const Fase& fase : piano.stato.fasi)
    fasi.righe.push_back({fase.nomi, FormattaIntero(fase.verde), FormattaIntero(fase.giallo),
                          FormattaIntero(fase.rosso)});
  fasi.righe.push_back({"Ciclo.reale", FormattaIntero(piano.stato.cicloReale)});
  f.Blocco(fasi);
  EsitoComando esito;
  esito.stato = piano.stato;
  esito.verifica = piano.verifica;
  f.Titolo("Verifica del piano esistente");
  f.Blocco(relazione::TabellaVerifica(c.rete, esito));
}

void FoglioDettaglio(Cartella& cartella, const ContenutoCartella& c) {
  Foglio f = cartella.NuovoFoglio(FogliCartella[3]);
  // One table, each row naming its section, so that it can be filtered.
  bool primo = true;
  for (const SezioneDettaglio& sezione : c.dettaglio) {
    const Tabella t = relazione::TabellaDettaglio(sezione);
    std::vector<bool> numeriche = {false};
    if (primo) {
      std::vector<std::string> titoli = {"Sezione"};
      for (const relazione::ColonnaTabella& colonna : t.colonne) titoli.push_back(colonna.titolo);
      f.Intestazione(titoli);
      primo = false;
    }
    for (const relazione::ColonnaTabella& colonna : t.colonne)
      numeriche.push_back(colonna.allinea == Allinea::Destra);
    for (const std::vector<std::string>& riga : t.righe) {
      std::vector<std::string> campi = {sezione.titolo};
      campi.insert(campi.end(), riga.begin(), riga.end());
      f.Riga(campi, numeriche);
    }
  }
  f.FermaIntestazione();
}

void FoglioControllo(Cartella& cartella, const ContenutoCartella& c) {
  Foglio f = cartella.NuovoFoglio(FogliCartella[4]);
  f.Blocco(relazione::TabellaRilievi(c.rilievi));
  f.FermaIntestazione();
}

void FoglioAnalisi(Cartella& cartella, const ContenutoCartella& c) {
  Foglio f = cartella.NuovoFoglio(FogliCartella[5]);
  f.Intestazione({TitoliAnalisi.begin(), TitoliAnalisi.end()});
  const std::vector<bool> numeriche(NumericheAnalisi.begin(), NumericheAnalisi.end());
  const RisultatoPianoEsistente* piano = c.piano && c.piano->Completo() ? c.piano : nullptr;
  for (const RigaAnalisi& riga : RigheAnalisi(c.analisi, piano))
    f.Riga({riga.begin(), riga.end()}, numeriche);
  f.FermaIntestazione();
}

void FoglioCode(Cartella& cartella, const ContenutoCartella& c) {
  Foglio f = cartella.NuovoFoglio(FogliCartella[6]);
  f.Intestazione({TitoliCode.begin(), TitoliCode.end()});
  std::vector<bool> numeriche(TitoliCode.size(), true);
  numeriche[0] = false;
  if (c.esito.Completo())
    for (const auto& riga : RigheCode(c.esito)) f.Riga({riga.begin(), riga.end()}, numeriche);
  f.FermaIntestazione();
}

std::string Leggi(const fs::path& percorso) {
  std::ifstream file(percorso, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

[[noreturn]] void Fallita(const std::string& motivo) {
  throw std::runtime_error("Impossibile scrivere la cartella Excel: " + motivo);
}

}  // namespace

namespace {

// A workbook titled `titolo`, its sheets written by `fogli`.
std::string ScriviCartella(const std::string& titolo, const std::string& autore,
                           const std::function<void(Cartella&)>& fogli) {
  // The library writes only to a named file: a folder of our own, removed
  // whatever happens, holds it and the library's own temporary files.
  std::error_code errore;
  std::string cartella = (fs::temp_directory_path(errore) / "strevola-excel-XXXXXX").string();
  if (errore || mkdtemp(cartella.data()) == nullptr)
    Fallita("cartella temporanea non creata (" +
            (errore ? errore.message() : std::generic_category().message(errno)) + ")");
  struct Pulizia {
    fs::path cartella;
    ~Pulizia() {
      std::error_code ignorato;
      fs::remove_all(cartella, ignorato);
    }
  } pulizia{cartella};
  const fs::path file = fs::path(cartella) / "cartella.xlsx";
  lxw_workbook_options opzioni{
      .constant_memory = LXW_FALSE, .tmpdir = cartella.data(), .use_zip64 = LXW_FALSE};
  lxw_workbook* libro = workbook_new_opt(file.c_str(), &opzioni);
  if (libro == nullptr) Fallita("la libreria non ha creato il file");
  try {
    lxw_doc_properties proprieta{};
    proprieta.title = const_cast<char*>(titolo.c_str());
    proprieta.author = const_cast<char*>(autore.c_str());
    workbook_set_properties(libro, &proprieta);
    Cartella c(libro);
    fogli(c);
  } catch (...) {
    lxw_workbook_free(libro);
    throw;
  }
  if (const lxw_error chiusura = workbook_close(libro); chiusura != LXW_NO_ERROR)
    Fallita(lxw_strerror(chiusura));
  std::string byte = Leggi(file);
  if (byte.empty()) Fallita("file vuoto");
  return byte;
}

void FogliDellaCorsa(Cartella& c, const ContenutoCartella& contenuto) {
  FoglioDati(c, contenuto);
  FoglioGruppiEFasi(c, contenuto);
  FoglioVerifica(c, contenuto);
  FoglioDettaglio(c, contenuto);
  FoglioControllo(c, contenuto);
  FoglioAnalisi(c, contenuto);
  FoglioCode(c, contenuto);
}

}  // namespace

std::string CartellaExcel(const ContenutoCartella& contenuto) {
  return ScriviCartella(NomeMostrato(contenuto.rete.nomeRete), contenuto.rete.relazione.autore,
                        [&](Cartella& c) { FogliDellaCorsa(c, contenuto); });
}

std::string CartellaExcelPeriodi(const DatiRete& rete, const ConfrontoPeriodi& confronto) {
  return ScriviCartella(NomeMostrato(rete.nomeRete), rete.relazione.autore, [&](Cartella& c) {
    {
      Foglio f = c.NuovoFoglio(FoglioPeriodi);
      f.Titolo("Confronto dei periodi");
      f.Blocco(relazione::TabellaConfrontoPeriodi(confronto));
      f.Titolo("Orario dei piani");
      f.Blocco(relazione::TabellaOrario(confronto));
    }
    for (size_t i = 0; i < confronto.periodi.size(); ++i) {
      const EsitoPeriodo& e = confronto.periodi[i];
      const Calcolo calcolo(e.rete, e.comando);
      const RisultatoAnalisi analisi = Analizza(e.rete);
      c.Prefisso(std::to_string(i + 1) + " ");
      FogliDellaCorsa(c, {.rete = e.rete,
                          .esito = e.comando,
                          .rilievi = calcolo.Controllo(),
                          .dettaglio = calcolo.Dettaglio(),
                          .analisi = analisi,
                          .piano = e.esistente ? &*e.esistente : nullptr});
    }
  });
}

std::string CartellaExcel(const Calcolo& calcolo,
                          const std::optional<std::vector<int32_t>>& verdi) {
  const RisultatoAnalisi analisi = Analizza(calcolo.Rete());
  std::optional<RisultatoPianoEsistente> piano;
  if (verdi) piano = ValutaPianoEsistente(calcolo.Rete(), calcolo.Esito(), *verdi);
  return CartellaExcel({.rete = calcolo.Rete(),
                        .esito = calcolo.Esito(),
                        .rilievi = calcolo.Controllo(),
                        .dettaglio = calcolo.Dettaglio(),
                        .analisi = analisi,
                        .piano = piano ? &*piano : nullptr});
}

}  // namespace strevola
