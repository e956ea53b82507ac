#include "strumenti/periodi.h"

#include <algorithm>

#include "modello/numeri.h"
#include "modello/periodi.h"
#include "modello/testo.h"
#include "resoconti/controllo.h"
#include "resoconti/tabellacode.h"

namespace strevola {
namespace {

EsitoPeriodo EseguiPeriodo(Periodo periodo, DatiRete rete) {
  EsitoPeriodo e{std::move(periodo), std::move(rete), {}, {}, {}};
  e.comando = FasaStrevola(e.rete);
  return e;
}

// A network without periods is the one period it has always been.
std::vector<EsitoPeriodo> EseguiPeriodi(const DatiRete& rete) {
  std::vector<EsitoPeriodo> periodi;
  if (rete.periodi.Vuoti()) {
    Periodo solo;
    solo.nome = rete.nomeRete;
    for (size_t k = 0; k < NumManovre; ++k) {
      solo.flussi[k] = rete.tabellaDati[k][ColFlusso];
      solo.pesanti[k] = rete.tabellaDati[k][ColVeicoliPesanti];
    }
    periodi.push_back(EseguiPeriodo(std::move(solo), rete));
    return periodi;
  }
  for (size_t i = 0; i < rete.periodi.elenco.size(); ++i)
    periodi.push_back(EseguiPeriodo(PeriodoCompleto(rete, i), ReteDelPeriodo(rete, i)));
  return periodi;
}

// The lane group of the longest 95th-percentile queue, the first of equals;
// -1 when no queue exists.
int GruppoCodaMassima(const RisultatoCode& code) {
  int gruppo = -1;
  for (size_t g = 0; g < code.gruppi.size(); ++g) {
    const double m = code.gruppi[g].coda95m;
    if (std::isfinite(m) && (gruppo < 0 || m > code.gruppi[static_cast<size_t>(gruppo)].coda95m))
      gruppo = static_cast<int>(g);
  }
  return gruppo;
}

void Cifre(RigaConfrontoPeriodi& r, const StatoFasatura& stato, const RisultatoVerifica& verifica,
           const RisultatoCode& code) {
  r.ciclo = stato.cicloReale;
  for (const Fase& f : stato.fasi) r.verdi.push_back(f.verde);
  double Y = 0;
  for (const Fase& f : stato.fasi) Y = Y + f.gammaCritico;
  r.Y = Y;
  if (const int g = verifica.GruppoXMassimo(); g >= 0) {
    r.xMassimo = verifica.righe[static_cast<size_t>(g)].x;
    r.gruppoXMassimo = stato.gruppi[static_cast<size_t>(g)].etichetta;
  }
  r.ritardoMedio = verifica.ritardoMedio;
  r.LoSMedio = verifica.LoSMedio;
  if (const int g = GruppoCodaMassima(code); g >= 0) {
    r.coda95MassimaM = code.gruppi[static_cast<size_t>(g)].coda95m;
    r.gruppoCoda = stato.gruppi[static_cast<size_t>(g)].etichetta;
    r.accumuloCoda = code.gruppi[static_cast<size_t>(g)].accumulo;
  }
}

RigaConfrontoPeriodi RigaVuota(const EsitoPeriodo& e, PianoDellaRiga piano) {
  RigaConfrontoPeriodi r;
  r.periodo = e.periodo.nome;
  r.da = e.periodo.da;
  r.a = e.periodo.a;
  r.piano = piano;
  return r;
}

RigaConfrontoPeriodi RigaDelComando(const EsitoPeriodo& e) {
  RigaConfrontoPeriodi r = RigaVuota(e, PianoDellaRiga::Progetto);
  if (!e.comando.Completo()) {
    r.errore = e.comando.errore;
    return r;
  }
  Cifre(r, e.comando.stato, e.comando.verifica, e.comando.code);
  for (const Rilievo& rilievo : ControlloDati(e.rete, e.comando))
    if (std::find(r.rilievi.begin(), r.rilievi.end(), rilievo.codice) == r.rilievi.end())
      r.rilievi.push_back(rilievo.codice);
  return r;
}

RigaConfrontoPeriodi RigaDelPiano(const EsitoPeriodo& e, const RisultatoPianoEsistente& piano,
                                  PianoDellaRiga tipo) {
  RigaConfrontoPeriodi r = RigaVuota(e, tipo);
  if (!piano.Completo()) {
    r.errore = piano.errore;
    return r;
  }
  Cifre(r, piano.stato, piano.verifica, piano.code);
  if (std::any_of(piano.verifica.righe.begin(), piano.verifica.righe.end(),
                  [](const RigaVerifica& v) { return v.x > 1.0; }))
    r.rilievi.emplace_back("C09");
  if (std::any_of(piano.code.gruppi.begin(), piano.code.gruppi.end(),
                  [](const CodaGruppo& g) { return g.Supera(); }))
    r.rilievi.emplace_back("C15");
  return r;
}

std::string Unisci(const std::vector<std::string>& parti) {
  std::string testo;
  for (const std::string& p : parti) testo += (testo.empty() ? "" : " ") + p;
  return testo;
}

}  // namespace

RisultatoPianoEsistente ValutaPianoDato(const DatiRete& rete, const EsitoComando& attuale,
                                        const std::vector<int32_t>& verdi) {
  return ValutaPianoEsistente(rete, attuale, verdi);
}

std::string_view NomePianoDellaRiga(PianoDellaRiga piano) {
  return piano == PianoDellaRiga::Progetto ? "Progetto" : "Stato di fatto";
}

ConfrontoPeriodi ConfrontaPeriodi(const DatiRete& rete, const OpzioniPeriodi& opzioni) {
  ConfrontoPeriodi c;
  c.periodi = EseguiPeriodi(rete);
  if (opzioni.pianoUnico && *opzioni.pianoUnico < c.periodi.size()) {
    c.pianoUnico = opzioni.pianoUnico;
    const EsitoPeriodo& scelto = c.periodi[*c.pianoUnico];
    const std::vector<int32_t> verdi = VerdiDelComando(scelto.comando);
    for (EsitoPeriodo& e : c.periodi) {
      e.pianoUnico = ValutaPianoDato(e.rete, e.comando, verdi);
      if (!scelto.comando.Completo())
        e.pianoUnico->errore = "il piano di \"" + scelto.periodo.nome +
                               "\" non si è potuto calcolare: " + scelto.comando.errore;
    }
  }
  for (EsitoPeriodo& e : c.periodi) {
    std::optional<std::vector<int32_t>> verdi = opzioni.verdiEsistenti;
    if (!verdi) verdi = PianoEsistenteSalvato(e.rete, e.comando);
    if (verdi) e.esistente = ValutaPianoDato(e.rete, e.comando, *verdi);
  }
  for (const EsitoPeriodo& e : c.periodi) {
    c.righe.push_back(e.pianoUnico ? RigaDelPiano(e, *e.pianoUnico, PianoDellaRiga::Progetto)
                                   : RigaDelComando(e));
    if (e.esistente) c.righe.push_back(RigaDelPiano(e, *e.esistente, PianoDellaRiga::StatoDiFatto));
  }
  return c;
}

RigaConfrontoCsv CampiConfronto(const RigaConfrontoPeriodi& r) {
  RigaConfrontoCsv campi{r.periodo, r.da, r.a,
                         r.piano == PianoDellaRiga::Progetto ? "progetto" : "stato_di_fatto"};
  if (r.Valutata()) {
    campi[4] = FormattaIntero(r.ciclo);
    std::vector<std::string> verdi;
    for (int32_t v : r.verdi) verdi.push_back(FormattaIntero(v));
    campi[5] = Unisci(verdi);
    campi[6] = Formatta(r.Y, 3);
    if (!r.gruppoXMassimo.empty()) campi[7] = Formatta(r.xMassimo, 3);
    campi[8] = r.gruppoXMassimo;
    campi[9] = Formatta(r.ritardoMedio, 3);
    campi[10] = r.LoSMedio;
    campi[11] = ValoreCoda(r.coda95MassimaM, 1);
    campi[12] = r.gruppoCoda;
    campi[13] = ValoreCoda(r.accumuloCoda, 1);
    campi[14] = Unisci(r.rilievi);
  }
  campi[15] = r.errore;
  return campi;
}

std::string ConfrontoPeriodiInCsv(const ConfrontoPeriodi& confronto) {
  std::string csv;
  AggiungiRigaCsv(csv, ColonneConfrontoPeriodiCsv);
  for (const RigaConfrontoPeriodi& r : confronto.righe) AggiungiRigaCsv(csv, CampiConfronto(r));
  return csv;
}

std::vector<RigaOrario> OrarioDeiPiani(const ConfrontoPeriodi& confronto) {
  std::vector<const EsitoPeriodo*> ordine;
  for (const EsitoPeriodo& e : confronto.periodi) ordine.push_back(&e);
  std::stable_sort(ordine.begin(), ordine.end(), [](const EsitoPeriodo* x, const EsitoPeriodo* y) {
    if (x->periodo.da.empty() != y->periodo.da.empty()) return y->periodo.da.empty();
    return x->periodo.da < y->periodo.da;
  });
  std::vector<RigaOrario> righe;
  for (const EsitoPeriodo* e : ordine) {
    const StatoFasatura* stato = nullptr;
    std::string piano = e->periodo.nome;
    if (e->pianoUnico) {
      if (e->pianoUnico->Completo()) stato = &e->pianoUnico->stato;
      piano = confronto.periodi[*confronto.pianoUnico].periodo.nome;
    } else if (e->comando.Completo()) {
      stato = &e->comando.stato;
    }
    if (!stato) continue;
    for (const Fase& f : stato->fasi)
      righe.push_back({e->periodo.da, e->periodo.a, e->periodo.nome, piano, stato->cicloReale,
                       f.nomi, f.verde, f.giallo, f.rosso});
  }
  return righe;
}

std::string OrarioInCsv(const ConfrontoPeriodi& confronto) {
  std::string csv;
  AggiungiRigaCsv(csv, ColonneOrarioCsv);
  for (const RigaOrario& r : OrarioDeiPiani(confronto))
    AggiungiRigaCsv(csv, std::array<std::string, ColonneOrarioCsv.size()>{
                             r.da, r.a, r.periodo, r.piano, FormattaIntero(r.ciclo), r.fase,
                             FormattaIntero(r.verde), FormattaIntero(r.giallo),
                             FormattaIntero(r.tuttoRosso)});
  return csv;
}

}  // namespace strevola
