#include "tabelle.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "metodo/verifica.h"
#include "modello/numeri.h"
#include "modello/testo.h"
#include "resoconti/rapporto.h"
#include "resoconti/tabellacode.h"

namespace strevola::relazione {
namespace {

std::string S(std::string_view testo) { return std::string(testo); }

template <size_t N>
std::vector<std::string> Riga(const std::array<std::string, N>& campi) {
  return {campi.begin(), campi.end()};
}

// A results table's columns: names in the first, numbers in the others, a
// longer header a little wider so that it stays on one line.
template <size_t N>
std::vector<ColonnaTabella> ColonneNumeriche(const std::array<std::string_view, N>& titoli,
                                             double pesoPrima) {
  std::vector<ColonnaTabella> colonne;
  for (std::string_view titolo : titoli)
    colonne.push_back({S(titolo), colonne.empty() ? Allinea::Sinistra : Allinea::Destra,
                       colonne.empty() ? pesoPrima : std::max(1.0, 0.24 * titolo.size())});
  return colonne;
}

// The unit of a verification column, for its header; RV, x and LoS have none.
std::string UnitaVerifica(std::string_view titolo) {
  if (titolo == "capac.") return " [v/h]";
  if (titolo.starts_with('d')) return " [s]";
  return {};
}

std::string ConUnita(const DescrizioneColonna& c) {
  return c.unita.empty() ? S(c.titolo) : S(c.titolo) + " [" + S(c.unita) + "]";
}

}  // namespace

std::string EsitoDelCalcolo(const EsitoComando& e) {
  switch (e.tappa) {
    case Tappa::Completa:
      return "completo: fasatura e verifica";
    case Tappa::Fasatura:
      return "fasatura completa, verifica interrotta";
    case Tappa::Nessuna:
      break;
  }
  return "interrotto nella fasatura";
}

Tabella TabellaParametri(const DatiRete& rete) {
  Tabella t{.colonne = {{"Parametro", Allinea::Sinistra, 3.2},
                        {"Simbolo", Allinea::Sinistra, 1.1},
                        {"Valore", Allinea::Destra, 1.1},
                        {"Unità", Allinea::Sinistra, 0.9}}};
  // The window's label as the symbol, and the unit even where the window
  // shows none (T, in hours).
  for (const DescrizioneParametro& p : Parametri) {
    const DescrizioneCampo& d = DescrizioneDi(p.voce);
    // The network's name is one of the values; a cell of a megabyte would
    // take minutes to lay out.
    t.righe.push_back(
        {S(DescrizioneInRelazione(d)), S(d.etichetta), NomeMostrato(rete.*p.campo), S(d.unita)});
  }
  return t;
}

Tabella TabellaConfigurazioni(const DatiRete& rete) {
  Tabella t{.colonne = {{"Approccio", Allinea::Sinistra, 1.1},
                        {"Manovre", Allinea::Centro, 1.1},
                        {"Corsie", Allinea::Sinistra, 1.4}}};
  for (const DescrizioneApproccio& a : Approcci) {
    const int s = a.sinistra;
    const std::string_view testo = TestoConfigurazione(rete.*a.campo);
    t.righe.push_back(
        {S(DescrizioneInRelazione(DescrizioneDi(a.voce))),
         std::to_string(s) + ", " + std::to_string(s + 1) + ", " + std::to_string(s + 2),
         testo.empty() ? "nessuna" : S(testo)});
  }
  return t;
}

Tabella TabellaDati(const DatiRete& rete) {
  Tabella t;
  for (const DescrizioneColonna& c : ColonneDati)
    t.colonne.push_back({ConUnita(c), c.numerica ? Allinea::Destra : Allinea::Centro, 1.0});
  for (const auto& riga : rete.tabellaDati) t.righe.emplace_back(riga.begin(), riga.end());
  return t;
}

Tabella TabellaPianoFasi(const DatiRete& rete) {
  Tabella t{.colonne = {{"Fase", Allinea::Sinistra, 1.6}}};
  for (int m = 1; m <= NumManovre; ++m)
    t.colonne.push_back({std::to_string(m), Allinea::Centro, 1});
  for (const auto& riga : rete.tabellaFasi) t.righe.emplace_back(riga.begin(), riga.end());
  return t;
}

Tabella TabellaGruppi(const EsitoComando& esito) {
  Tabella t{.colonne = ColonneNumeriche(ColonneRapportoGruppi, 1.3)};
  for (const GruppoCorsie& g : esito.stato.gruppi) t.righe.push_back(Riga(CampiGruppo(g)));
  return t;
}

Tabella TabellaFasi(const EsitoComando& esito) {
  Tabella t{.colonne = ColonneNumeriche(ColonneRapportoFasi, 1.8)};
  for (const Fase& f : esito.stato.fasi) t.righe.push_back(Riga(CampiFase(f)));
  return t;
}

Tabella TabellaCiclo(const EsitoComando& esito) {
  Tabella t{.colonne = {{"Voce", Allinea::Sinistra, 3.6},
                        {"Nei risultati", Allinea::Sinistra, 1.7},
                        {"Valore", Allinea::Destra, 1},
                        {"Unità", Allinea::Sinistra, 1.7}}};
  // The results text writes "[s]", and nothing for Y, a ratio.
  for (const VoceRiepilogo& v : RiepilogoCiclo(esito.stato, esito.valori))
    t.righe.push_back(
        {S(v.descrizione), S(v.nome), v.valore,
         v.unita.empty() ? "adimensionale" : S(v.unita.substr(1, v.unita.size() - 2))});
  return t;
}

Tabella TabellaVerifica(const DatiRete& rete, const EsitoComando& esito) {
  Tabella t{.colonne = ColonneNumeriche(ColonneRapportoVerifica, 1.5)};
  t.colonne.back().allinea = Allinea::Centro;
  // The unit goes on a line of its own under the title (TitoloColonna), so
  // the widths stay those of the bare titles.
  for (ColonnaTabella& c : t.colonne) c.titolo += UnitaVerifica(c.titolo);
  const RisultatoVerifica& v = esito.verifica;
  for (size_t i = 0; i < v.righe.size() && i < esito.stato.gruppi.size(); ++i)
    t.righe.push_back(Riga(CampiVerifica(rete, esito.stato.gruppi[i], v.righe[i])));
  std::vector<std::string> medio(t.colonne.size());
  medio.front() = "Ritardo.Medio";
  medio[medio.size() - 2] = Formatta(v.ritardoMedio, 3);
  medio.back() = S(v.LoSMedio);
  t.righe.push_back(std::move(medio));
  t.rigaFinaleDiSintesi = true;
  return t;
}

Tabella TabellaCode(const EsitoComando& esito) {
  Tabella t{.colonne = {{"Manovre", Allinea::Sinistra, 1.2},
                        {"N", Allinea::Destra, 0.6},
                        {"x", Allinea::Destra, 0.9},
                        {"Coda media [v]", Allinea::Destra, 1.3},
                        {"Coda 95° [v]", Allinea::Destra, 1.3},
                        {"Coda 95° [m]", Allinea::Destra, 1.3},
                        {"Accumulo [m]", Allinea::Destra, 1.3},
                        {"Rapporto", Allinea::Destra, 1.0}}};
  for (size_t i = 0; i < esito.code.gruppi.size() && i < esito.stato.gruppi.size(); ++i) {
    const CodaGruppo& c = esito.code.gruppi[i];
    t.righe.push_back({esito.stato.gruppi[i].etichetta, ValoreCoda(c.corsie, 1), ValoreCoda(c.x),
                       ValoreCoda(c.media, 1), ValoreCoda(c.Coda95(), 1), ValoreCoda(c.coda95m, 1),
                       ValoreCoda(c.accumulo, 1), ValoreCoda(c.rapporto, 2)});
  }
  return t;
}

Tabella TabellaRilievi(const std::vector<Rilievo>& rilievi) {
  Tabella t{.colonne = {{"Codice", Allinea::Sinistra, 0.9},
                        {"Dove", Allinea::Sinistra, 1.6},
                        {"Rilievo", Allinea::Sinistra, 7.5}}};
  for (const Rilievo& r : rilievi) t.righe.push_back({r.codice, r.dove, r.testo});
  return t;
}

Tabella TabellaDettaglio(const SezioneDettaglio& sezione) {
  Tabella t{.colonne = {{"Grandezza", Allinea::Sinistra, 3.0},
                        {"Formula", Allinea::Sinistra, 2.8},
                        {"Con i valori", Allinea::Sinistra, 3.3},
                        {"Valore", Allinea::Destra, 1.6},
                        {"Unità", Allinea::Sinistra, 0.8}}};
  for (const RigaDettaglio& r : sezione.righe)
    t.righe.push_back({r.descrizione, r.formula, r.sostituzione, r.valore, r.unita});
  return t;
}

}  // namespace strevola::relazione
