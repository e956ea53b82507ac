// DatiRete: the input of one network, every value held as the text the user
// typed. Nothing here validates; readers convert when they need a number.
// The tables below bind each field of campi.h to where DatiRete keeps it;
// their texts all come from CampiRete.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "modello/campi.h"

namespace strevola {

/// The three ready-made phase plans of the examples window.
enum class EsempioFasi { ManovreTutte, ManovreUnite, TreBracci };

/// A ready-made plan's name, as the examples window and the alternatives show it.
constexpr std::string_view NomeEsempioFasi(EsempioFasi piano) {
  switch (piano) {
    case EsempioFasi::ManovreTutte:
      return "Esempio: svolte a sinistra separate";
    case EsempioFasi::ManovreUnite:
      return "Esempio: un approccio per fase";
    case EsempioFasi::TreBracci:
      return "Esempio: tre bracci";
  }
  return {};
}

inline constexpr int NumManovre = 12;
inline constexpr int NumColonneDati = 9;
inline constexpr int NumFasiMax = 4;
inline constexpr int NumColonneFasi = 13;
inline constexpr int NumParametri = 8;

/// Data-table columns (column 0 holds the manoeuvre label).
enum ColonnaDati : int {
  ColManovra = 0,
  ColFlusso,
  ColLarghezza,
  ColNumeroCorsie,
  ColPendenza,
  ColTipoArea,
  ColVeicoliPesanti,
  ColParcheggi,
  ColFermateBus
};

/// One column of the data table, read from its field's description.
struct DescrizioneColonna {
  CampoRete voce;
  std::string_view nome;          ///< objectName of the column in the window ("col_flusso")
  std::string_view titolo;        ///< header shown ("Flusso")
  std::string_view unita;         ///< unit of its values, empty when it has none
  bool numerica;                  ///< a run converts it to a number
  std::string_view suggerimento;  ///< what it means, its unit and usual range, in Italian
};
constexpr DescrizioneColonna DescriviColonna(CampoRete voce) {
  const DescrizioneCampo& d = DescrizioneDi(voce);
  return {voce, d.nome, d.etichetta, d.unita, d.numerico, d.suggerimento};
}
inline constexpr std::array<DescrizioneColonna, NumColonneDati> ColonneDati = {
    DescriviColonna(CampoRete::Manovra),        DescriviColonna(CampoRete::Flusso),
    DescriviColonna(CampoRete::Larghezza),      DescriviColonna(CampoRete::NumeroCorsie),
    DescriviColonna(CampoRete::Pendenza),       DescriviColonna(CampoRete::TipoArea),
    DescriviColonna(CampoRete::VeicoliPesanti), DescriviColonna(CampoRete::Parcheggi),
    DescriviColonna(CampoRete::FermateBus),
};

/// The storage length's place beside the data columns, as a window shows it
/// and a finding points at it; DatiRete keeps it apart (`accumulo`) because
/// the file keeps it on a line of its own.
inline constexpr int ColAccumulo = NumColonneDati;

/// One fill command of the data table's popup menu.
struct ComandoRiempi {
  std::string_view nome;        ///< objectName of the menu item
  std::string_view didascalia;  ///< menu caption
  int colonna;                  ///< data-table column written
  std::string_view testo;       ///< text written in all twelve rows
};
extern const std::array<ComandoRiempi, 10> ComandiRiempi;

/// What the PDF report's first page names besides the network; empty: not
/// named. The run never reads them.
struct DatiRelazione {
  std::string progetto;
  std::string committente;
  std::string autore;

  bool operator==(const DatiRelazione&) const = default;
};

/// A period of the day ("Punta mattina"): its own demand on the shared
/// geometry, lanes, phases and parameters. Texts as typed, like the cells.
struct Periodo {
  std::string nome;      ///< unique in the network, never empty
  std::string da, a;     ///< its time band, "07:30" to "08:30"; empty: not said
  std::array<std::string, NumManovre> flussi;   ///< "Flusso" of manoeuvre k at [k - 1]
  std::array<std::string, NumManovre> pesanti;  ///< "Veic. Pes." of manoeuvre k at [k - 1]
  std::string phf;       ///< its peak-hour factor, as counted; empty: not said
  std::string periodoAnalisi;  ///< its own T in hours; empty: the network's
  /// Its plan in the field, one green per phase; all empty: the network's.
  std::array<std::string, NumFasiMax> pianoEsistente;

  bool operator==(const Periodo&) const = default;
};

/// The periods of a network. The 24 lines (and so the run, the window and
/// an older program) hold the flows and heavy shares of the one shown, and
/// only they: its own `flussi` and `pesanti` stay empty, so that one
/// network has one form in memory.
struct PeriodiRete {
  std::vector<Periodo> elenco;  ///< empty: a network without periods, as always
  size_t mostrato = 0;          ///< index into `elenco` of the period the 24 lines hold

  bool Vuoti() const { return elenco.empty(); }
  bool operator==(const PeriodiRete&) const = default;
};

struct DatiRete {
  /// tabellaDati[k - 1][c]: manoeuvre k (1..12), column c (0..8).
  std::array<std::array<std::string, NumColonneDati>, NumManovre> tabellaDati;
  /// tabellaFasi[p - 1][c]: phase p (1..4), column c (0 label, 1..12 manoeuvres).
  /// Any non-empty text in columns 1..12 marks the manoeuvre as running.
  std::array<std::array<std::string, NumColonneFasi>, NumFasiMax> tabellaFasi;
  /// The eight timing parameters, described in Parametri.
  std::string fso, xc, giallo, tuttoRosso, perditempo, verdeMinimo, periodoAnalisi, d3;
  ConfigurazioneCorsie corsieOvest = ConfigurazioneCorsie::Corsie3;
  ConfigurazioneCorsie corsieEst = ConfigurazioneCorsie::Corsie3;
  ConfigurazioneCorsie corsieNord = ConfigurazioneCorsie::Corsie3;
  ConfigurazioneCorsie corsieSud = ConfigurazioneCorsie::Corsie3;
  std::string nomeRete = std::string(DescrizioneDi(CampoRete::NomeRete).predefinito);

  // The fields of the extension lines after the file's 24; at their defaults
  // they write no line, so the file is the 24 lines alone.
  MetodoCalcolo metodo = MetodoCalcolo::Strevola;
  /// verdeMinimoFase[p - 1]: the minimum green of phase p as typed; empty or
  /// "0": the phase uses V Min.
  std::array<std::string, NumFasiMax> verdeMinimoFase;
  /// Project, client and author of the report. "Nuova rete" keeps them, as
  /// it keeps the name: a new network is most often one more of the project.
  DatiRelazione relazione;
  /// pianoEsistente[p - 1]: the green of phase p in the plan in the field,
  /// in seconds, as typed in the analysis; empty: the computed green.
  std::array<std::string, NumFasiMax> pianoEsistente;
  /// accumulo[k - 1]: the storage length of manoeuvre k in metres as typed;
  /// empty, "0" or any text that is not a positive number: not given.
  std::array<std::string, NumManovre> accumulo;
  /// The mean spacing of a queued vehicle in metres, as typed; a text that is
  /// not a positive number counts as the default.
  std::string spaziaturaCoda = std::string(DescrizioneDi(CampoRete::SpaziaturaCoda).predefinito);
  /// The periods of the day; none in a network that has never had them.
  PeriodiRete periodi;
  /// The extension lines whose key this program does not know, as read and
  /// in the file's order: a save writes them back unchanged.
  std::vector<std::string> estensioniSconosciute;

  /// The start state: labels in column 0, defaults in the parameters.
  DatiRete();

  /// "Nuova rete": empties both tables (labels kept), restores the default
  /// parameters, method, phase minimum greens, existing plan, storage lengths
  /// and queue spacing, sets every approach to
  /// "3 corsie", drops the periods, and drops the unknown extension lines, which belonged to
  /// the file the window leaves; the name stays.
  void NuovaRete();
  /// Writes `testo` into column `colonna` of all twelve data rows.
  void RiempiColonna(int colonna, std::string_view testo);
  /// Replaces every phase mark by the plan's "X" marks.
  void CaricaEsempioFasi(EsempioFasi piano);

  bool operator==(const DatiRete&) const = default;
};

/// One timing parameter, read from its field's description. The table's
/// order is the file's order on its line.
struct DescrizioneParametro {
  std::string DatiRete::*campo;
  CampoRete voce;
  std::string_view nome;       ///< objectName of its box ("FSo_TXT")
  std::string_view etichetta;  ///< label beside the box ("FSo")
  /// Unit label beside the box, empty when there is none. T shows none,
  /// though its unit (DescrizioneDi(voce).unita) is hours.
  std::string_view unita;
  std::string_view titoloFile;    ///< its word in the file's header line ("FSo")
  std::string_view predefinito;   ///< value of a new network ("1900")
  bool numerico;                  ///< a run converts it to a number
  std::string_view suggerimento;  ///< what it means, its unit and usual range, in Italian
};
constexpr DescrizioneParametro DescriviParametro(std::string DatiRete::*campo, CampoRete voce) {
  const DescrizioneCampo& d = DescrizioneDi(voce);
  return {campo,
          voce,
          d.nome,
          d.etichetta,
          d.unitaInFinestra ? d.unita : std::string_view(),
          d.file.titolo,
          d.predefinito,
          d.numerico,
          d.suggerimento};
}
inline constexpr std::array<DescrizioneParametro, NumParametri> Parametri = {
    DescriviParametro(&DatiRete::fso, CampoRete::FSo),
    DescriviParametro(&DatiRete::xc, CampoRete::Xc),
    DescriviParametro(&DatiRete::giallo, CampoRete::Giallo),
    DescriviParametro(&DatiRete::tuttoRosso, CampoRete::TuttoRosso),
    DescriviParametro(&DatiRete::perditempo, CampoRete::Perditempo),
    DescriviParametro(&DatiRete::verdeMinimo, CampoRete::VerdeMinimo),
    DescriviParametro(&DatiRete::periodoAnalisi, CampoRete::PeriodoAnalisi),
    DescriviParametro(&DatiRete::d3, CampoRete::D3),
};

/// The position in Parametri of the parameter whose field is `campo`.
int IndiceParametro(std::string DatiRete::*campo);
/// The parameter whose field is `campo`.
const DescrizioneParametro& ParametroDi(std::string DatiRete::*campo);
/// Index into Parametri of the parameter whose field is `campo`; -1 for any
/// other field.
int IndiceParametro(std::string DatiRete::*campo);

/// The four approaches in the order the file and the window list them.
struct DescrizioneApproccio {
  ConfigurazioneCorsie DatiRete::*campo;
  CampoRete voce;
  std::string_view nome;       ///< objectName of its combo box ("corsie_ovest")
  int sinistra;                ///< number of its left turn: 1, 4, 7 or 10
  std::string_view direzione;  ///< the approach in words: "ovest", "est", "nord", "sud"
};
constexpr DescrizioneApproccio DescriviApproccio(ConfigurazioneCorsie DatiRete::*campo,
                                                 CampoRete voce, int sinistra) {
  const DescrizioneCampo& d = DescrizioneDi(voce);
  return {campo, voce, d.nome, sinistra, d.etichetta};
}
inline constexpr std::array<DescrizioneApproccio, 4> Approcci = {
    DescriviApproccio(&DatiRete::corsieOvest, CampoRete::CorsieOvest, 1),
    DescriviApproccio(&DatiRete::corsieEst, CampoRete::CorsieEst, 4),
    DescriviApproccio(&DatiRete::corsieNord, CampoRete::CorsieNord, 10),
    DescriviApproccio(&DatiRete::corsieSud, CampoRete::CorsieSud, 7),
};

/// The approaches in the order a run forms their lane groups: by the number
/// of their left turn (west, east, south, north), as indices into Approcci.
inline constexpr std::array<size_t, Approcci.size()> ApprocciInOrdineDiCalcolo = [] {
  std::array<size_t, Approcci.size()> ordine{};
  for (size_t i = 0; i < ordine.size(); ++i) {
    size_t prima = 0;
    for (const DescrizioneApproccio& a : Approcci) prima += a.sinistra < Approcci[i].sinistra;
    ordine[prima] = i;
  }
  return ordine;
}();
/// The left turns in that order: 1, 4, 7, 10.
inline constexpr std::array<int, Approcci.size()> SinistreInOrdineDiCalcolo = [] {
  std::array<int, Approcci.size()> sinistre{};
  for (size_t i = 0; i < sinistre.size(); ++i)
    sinistre[i] = Approcci[ApprocciInOrdineDiCalcolo[i]].sinistra;
  return sinistre;
}();

/// Index into Approcci of the approach whose left turn is `sinistra` (1, 4,
/// 7 or 10); -1 for any other number.
int IndiceApproccio(int sinistra);
/// The approach of manoeuvre `manovra` (1..12).
const DescrizioneApproccio& ApproccioDiManovra(int manovra);

}  // namespace strevola
