#include "strumenti/analisi.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "metodo/code.h"
#include "modello/lettura.h"
#include "modello/numeri.h"
#include "modello/testo.h"
#include "resoconti/controllo.h"
#include "resoconti/rapporto.h"
#include "resoconti/tabellacode.h"

namespace strevola {
namespace {

void XMassimo(const StatoFasatura& stato, const RisultatoVerifica& v, PuntoAnalisi& p) {
  const int g = v.GruppoXMassimo();
  if (g < 0) return;
  p.xMassimo = v.righe[static_cast<size_t>(g)].x;
  p.gruppoXMassimo = stato.gruppi[static_cast<size_t>(g)].etichetta;
}

PuntoAnalisi PuntoFallito(double valore, std::string errore) {
  PuntoAnalisi p;
  p.valore = valore;
  p.nota = std::move(errore);
  return p;
}

PuntoAnalisi PuntoPianoAttuale(const DatiRete& rete, const EsitoComando& attuale, double f) {
  if (!attuale.Completo()) return PuntoFallito(f, attuale.errore);
  try {
    const StatoFasatura stato = StatoConDomanda(rete, attuale.stato, f);
    const RisultatoVerifica verifica = VerificaStrevola(rete, stato, {});
    PuntoAnalisi p = PuntoDellaVerifica(f, stato, verifica);
    p.rapportoAccumuloMax = CodeDiRitorno(rete, stato, verifica).RapportoMassimo();
    return p;
  } catch (const ErroreConversione& e) {
    return PuntoFallito(f, e.what());
  }
}

// Under fixed timing each x grows in proportion to demand, so the first
// lane group to reach x = 1 is the one with the largest x today.
void CifreDellaDomanda(RisultatoAnalisi& r) {
  const EsitoComando& a = r.attuale;
  if (!a.Completo()) return;
  const int g = a.GruppoXMassimo();
  if (g >= 0 && a.verifica.righe[static_cast<size_t>(g)].x > 0.0) {
    const double x = a.verifica.righe[static_cast<size_t>(g)].x;
    r.riservaCapacita = (1.0 / x - 1.0) * 100.0;
    r.fattoreSaturazione = 1.0 / x;
    r.gruppoSaturazione = a.stato.gruppi[static_cast<size_t>(g)].etichetta;
  }
  for (const PuntoAnalisi& p : r.domandaPianoAttuale) {
    if (p.valore > 1.0 && p.completo && p.LoSMedio != a.verifica.LoSMedio) {
      r.fattoreCambioLoS = p.valore;
      r.LoSDopoCambio = p.LoSMedio;
      break;
    }
  }
  for (const PuntoAnalisi& p : r.domandaPianoAttuale)
    if (p.completo && p.rapportoAccumuloMax > 1.0) {
      r.fattoreAccumuloSuperato = p.valore;
      break;
    }
}

int RitardoMinimo(const std::vector<PuntoAnalisi>& punti) {
  int migliore = -1;
  for (size_t i = 0; i < punti.size(); ++i) {
    const PuntoAnalisi& p = punti[i];
    if (!p.completo || p.sovrasaturo || std::isnan(p.ritardoMedio)) continue;
    if (migliore < 0 || p.ritardoMedio < punti[static_cast<size_t>(migliore)].ritardoMedio)
      migliore = static_cast<int>(i);
  }
  return migliore;
}

RigaAnalisi Riga(std::string_view serie, const std::string& valore, const PuntoAnalisi& p) {
  RigaAnalisi riga{std::string(serie), valore};
  if (p.completo) {
    riga[2] = FormattaIntero(p.ciclo);
    riga[3] = Formatta(p.ritardoMedio, 3);
    riga[4] = p.LoSMedio;
    if (!p.gruppoXMassimo.empty()) riga[5] = Formatta(p.xMassimo, 3);
    riga[6] = ValoreCoda(p.rapportoAccumuloMax);
  }
  riga[7] = p.nota;
  return riga;
}

void Serie(std::vector<RigaAnalisi>& righe, std::string_view serie,
           const std::vector<PuntoAnalisi>& punti) {
  for (const PuntoAnalisi& p : punti) righe.push_back(Riga(serie, Formatta(p.valore, 2), p));
}

constexpr EsempioFasi PianiDiEsempio[] = {EsempioFasi::ManovreTutte, EsempioFasi::ManovreUnite,
                                          EsempioFasi::TreBracci};

}  // namespace

std::vector<double> IntervalloCentesimi::Valori() const {
  std::vector<double> valori;
  if (passo < 1 || da > a) return valori;
  for (long k = da; k <= a; k += passo) valori.push_back(static_cast<double>(k) / 100);
  return valori;
}

std::string TestoEsatto(double valore) {
  char testo[64];
  const auto [fine, errore] = std::to_chars(testo, testo + sizeof testo, valore);
  return errore == std::errc() ? std::string(testo, fine) : std::string();
}

DatiRete ReteConDomanda(const DatiRete& rete, double fattore) {
  DatiRete copia = rete;
  for (auto& riga : copia.tabellaDati) {
    std::string& flusso = riga[ColFlusso];
    // A text that is no number is left as typed: the run stops on it with the same message.
    if (const std::optional<double> q = RealeSeNumero(flusso)) flusso = TestoEsatto(*q * fattore);
  }
  return copia;
}

DatiRete ReteConXc(const DatiRete& rete, double xc) {
  DatiRete copia = rete;
  copia.xc = Formatta(xc, 2);
  return copia;
}

StatoFasatura StatoConDomanda(const DatiRete& rete, const StatoFasatura& attuale, double fattore) {
  StatoFasatura stato = attuale;
  for (GruppoCorsie& g : stato.gruppi) {
    // The same products and the same order of addition as a run of
    // ReteConDomanda, so that f = 1 and the re-timed run agree to the bit.
    double q = RealeDaCella(rete, g.manovre.front(), ColFlusso) * fattore;
    for (size_t j = 1; j < g.manovre.size(); ++j)
      q = q + RealeDaCella(rete, g.manovre[j], ColFlusso) * fattore;
    g.Q = q;
  }
  return stato;
}

PuntoAnalisi PuntoDelComando(double valore, const EsitoComando& esito) {
  if (!esito.Completo()) return PuntoFallito(valore, esito.errore);
  PuntoAnalisi p = PuntoDellaVerifica(valore, esito.stato, esito.verifica);
  p.sovrasaturo = Saturazione(esito.valori.Xc, esito.valori.S);
  p.nota = p.sovrasaturo ? std::string(NotaXcSovrasaturo) : std::string();
  p.rapportoAccumuloMax = esito.code.RapportoMassimo();
  return p;
}

PuntoAnalisi PuntoDellaVerifica(double valore, const StatoFasatura& stato,
                                const RisultatoVerifica& verifica) {
  PuntoAnalisi p;
  p.valore = valore;
  p.completo = true;
  p.ciclo = stato.cicloReale;
  p.ritardoMedio = verifica.ritardoMedio;
  p.LoSMedio = verifica.LoSMedio;
  XMassimo(stato, verifica, p);
  p.sovrasaturo = !p.gruppoXMassimo.empty() && p.xMassimo > 1.0;
  if (p.sovrasaturo) p.nota = NotaXSovrasaturo;
  return p;
}

RisultatoAnalisi Analizza(const DatiRete& rete, const OpzioniAnalisi& opzioni) {
  RisultatoAnalisi r;
  r.attuale = FasaStrevola(rete);
  const std::vector<double> fattori = opzioni.domanda.Valori();
  r.domanda.reserve(fattori.size());
  r.domandaPianoAttuale.reserve(fattori.size());
  for (double f : fattori) {
    r.domanda.push_back(PuntoDelComando(f, FasaStrevola(ReteConDomanda(rete, f))));
    r.domandaPianoAttuale.push_back(PuntoPianoAttuale(rete, r.attuale, f));
  }
  for (double xc : opzioni.xc.Valori())
    r.xc.push_back(PuntoDelComando(xc, FasaStrevola(ReteConXc(rete, xc))));
  CifreDellaDomanda(r);
  r.xcRitardoMinimo = RitardoMinimo(r.xc);
  return r;
}

RisultatoPianoEsistente ValutaPianoEsistente(const DatiRete& rete, const EsitoComando& attuale,
                                             const std::vector<int32_t>& verdi) {
  RisultatoPianoEsistente p;
  p.verdi = verdi;
  if (!attuale.Completo()) {
    p.errore = attuale.errore;
    return p;
  }
  if (verdi.size() != attuale.stato.fasi.size()) {
    p.errore = "Verdi del piano esistente: " + std::to_string(verdi.size()) +
               "; fasi della rete: " + std::to_string(attuale.stato.fasi.size());
    return p;
  }
  p.stato = attuale.stato;
  p.stato.cicloReale = 0;
  for (size_t k = 0; k < verdi.size(); ++k) {
    // Yellow and all-red are the run's, that is the parameters rounded.
    Fase& f = p.stato.fasi[k];
    f.verde = verdi[k];
    f.durata = DurataFase(f.verde, f.giallo, f.rosso);
    p.stato.cicloReale = Somma32(p.stato.cicloReale, f.durata);
  }
  try {
    p.verifica = VerificaStrevola(rete, p.stato, {});
    p.code = CodeDiRitorno(rete, p.stato, p.verifica);
  } catch (const ErroreConversione& e) {
    p.errore = e.what();
  }
  return p;
}

TestoRisultati SezionePianoEsistente(const DatiRete& rete, const RisultatoPianoEsistente& piano) {
  TestoRisultati sezione = {"", "-----PIANO ESISTENTE--------------------------", "",
                            UnisciCampi({"Fasi", "Verde", "Giallo", "Rosso"})};
  for (const Fase& f : piano.stato.fasi)
    sezione.push_back(UnisciCampi(
        {f.nomi, FormattaIntero(f.verde), FormattaIntero(f.giallo), FormattaIntero(f.rosso)}));
  sezione.push_back("");
  sezione.push_back(UnisciCampi({"Ciclo.reale", FormattaIntero(piano.stato.cicloReale), "[s]"}));
  sezione.push_back("");
  TestoRisultati tabella = TestoTabellaVerifica(rete, piano.stato, piano.verifica);
  sezione.insert(sezione.end(), std::make_move_iterator(tabella.begin()),
                 std::make_move_iterator(tabella.end()));
  return sezione;
}

std::vector<RigaAnalisi> RigheAnalisi(const RisultatoAnalisi& analisi,
                                      const RisultatoPianoEsistente* piano) {
  std::vector<RigaAnalisi> righe;
  Serie(righe, "domanda", analisi.domanda);
  Serie(righe, "domanda_piano_attuale", analisi.domandaPianoAttuale);
  Serie(righe, "xc", analisi.xc);
  if (piano && piano->Completo()) {
    PuntoAnalisi p = PuntoDellaVerifica(0.0, piano->stato, piano->verifica);
    p.rapportoAccumuloMax = piano->code.RapportoMassimo();
    std::string verdi = "verdi";
    for (int32_t v : piano->verdi) verdi += ' ' + FormattaIntero(v);
    p.nota = p.sovrasaturo ? verdi + "; " + p.nota : verdi;
    righe.push_back(Riga("piano_esistente", "", p));
  }
  return righe;
}

std::string AnalisiInCsv(const RisultatoAnalisi& analisi, const RisultatoPianoEsistente* piano) {
  std::string csv;
  AggiungiRigaCsv(csv, ColonneAnalisiCsv);
  for (const RigaAnalisi& riga : RigheAnalisi(analisi, piano)) AggiungiRigaCsv(csv, riga);
  return csv;
}

std::string NomeNelMetodo(const std::string& nome, MetodoCalcolo metodo) {
  return nome + " (metodo " + std::string(ParolaMetodo(metodo)) + ")";
}

std::vector<Alternativa> AlternativeDellaRete(const DatiRete& rete, bool entrambiMetodi) {
  std::vector<Alternativa> alternative;
  const auto aggiungi = [&](Alternativa a) {
    alternative.push_back(a);
    if (!entrambiMetodi) return;
    a.rete.metodo =
        a.rete.metodo == MetodoCalcolo::Strevola ? MetodoCalcolo::Hcm2000 : MetodoCalcolo::Strevola;
    a.nome = NomeNelMetodo(a.nome, a.rete.metodo);
    alternative.push_back(std::move(a));
  };
  aggiungi({"Rete attuale", rete, OrigineAlternativa::Rete});
  for (EsempioFasi piano : PianiDiEsempio) {
    Alternativa a{std::string(NomeEsempioFasi(piano)), rete, OrigineAlternativa::PianoDiEsempio};
    a.rete.CaricaEsempioFasi(piano);
    aggiungi(std::move(a));
  }
  return alternative;
}

std::vector<ConfrontoAlternativa> ConfrontaAlternative(
    const std::vector<Alternativa>& alternative) {
  std::vector<ConfrontoAlternativa> righe;
  righe.reserve(alternative.size());
  for (const Alternativa& a : alternative) {
    const EsitoComando esito = FasaStrevola(a.rete);
    const std::vector<Rilievo> rilievi = ControlloDati(a.rete, esito);
    const bool segnaliDiversi = std::any_of(rilievi.begin(), rilievi.end(),
                                            [](const Rilievo& r) { return r.codice == "C14"; });
    std::vector<std::string> limiti;
    for (const char* codice : {"C20", "C21"})
      if (std::any_of(rilievi.begin(), rilievi.end(),
                      [codice](const Rilievo& r) { return r.codice == codice; }))
        limiti.emplace_back(codice);
    righe.push_back({a.nome, PuntoDelComando(0.0, esito), static_cast<int>(rilievi.size()),
                     a.origine, segnaliDiversi, std::move(limiti)});
  }
  return righe;
}

int MiglioreAlternativa(const std::vector<ConfrontoAlternativa>& righe) {
  int migliore = -1;
  for (size_t i = 0; i < righe.size(); ++i) {
    const PuntoAnalisi& p = righe[i].esito;
    if (!p.completo || std::isnan(p.ritardoMedio) || righe[i].segnaliDiversi) continue;
    if (migliore < 0 || p.ritardoMedio < righe[static_cast<size_t>(migliore)].esito.ritardoMedio)
      migliore = static_cast<int>(i);
  }
  return migliore;
}

void CopiaMarcheFasi(const DatiRete& origine, DatiRete& destinazione) {
  for (size_t p = 0; p < NumFasiMax; ++p)
    for (size_t c = 1; c < NumColonneFasi; ++c)
      destinazione.tabellaFasi[p][c] = origine.tabellaFasi[p][c];
}

std::vector<int32_t> VerdiDelComando(const EsitoComando& esito) {
  std::vector<int32_t> verdi;
  for (const Fase& f : esito.stato.fasi) verdi.push_back(f.verde);
  return verdi;
}

std::optional<std::vector<int32_t>> PianoEsistenteSalvato(const DatiRete& rete,
                                                          const EsitoComando& esito) {
  std::vector<int32_t> salvati;
  for (const std::string& scritto : rete.pianoEsistente) {
    if (scritto.empty()) break;
    // The window writes digits only; anything else in the file is no green.
    if (scritto.size() > 6 || scritto.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    salvati.push_back(static_cast<int32_t>(std::stoi(scritto)));
  }
  size_t scritti = 0;
  for (const std::string& scritto : rete.pianoEsistente) scritti += !scritto.empty();
  // A plan of other phases than today's is no plan of this network: its
  // greens wait, kept in the file, until the phases are those again.
  if (salvati.empty() || scritti != salvati.size() || salvati.size() != esito.stato.fasi.size())
    return std::nullopt;
  return salvati;
}

std::vector<int32_t> VerdiPianoEsistente(const DatiRete& rete, const EsitoComando& esito) {
  return PianoEsistenteSalvato(rete, esito).value_or(VerdiDelComando(esito));
}

std::optional<std::pair<double, double>> XcSovrasaturi(const std::vector<PuntoAnalisi>& xc) {
  std::optional<std::pair<double, double>> intervallo;
  for (const PuntoAnalisi& p : xc) {
    if (!p.sovrasaturo) continue;
    if (!intervallo) intervallo.emplace(p.valore, p.valore);
    intervallo->second = p.valore;
  }
  return intervallo;
}

std::vector<Alternativa> RinnovaAlternative(const DatiRete& rete,
                                            std::vector<Alternativa> precedenti,
                                            bool entrambiMetodi) {
  std::vector<Alternativa> alternative = AlternativeDellaRete(rete, entrambiMetodi);
  for (Alternativa& a : precedenti)
    if (a.origine == OrigineAlternativa::File) alternative.push_back(std::move(a));
  return alternative;
}

}  // namespace strevola
