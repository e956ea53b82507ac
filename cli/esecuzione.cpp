#include "esecuzione.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "controllodettaglio.h"
#include "file/file.h"
#include "file/filerete.h"
#include "importaconteggi.h"
#include "metodo/comando.h"
#include "modello/periodi.h"
#include "modello/citazione.h"
#include "modello/numeri.h"
#include "modello/testo.h"
#include "opzioni.h"
#include "opzionianalisi.h"
#include "periodicli.h"
#include "resoconti/rapporto.h"
#include "resoconti/tabellacode.h"
#include "riepilogo.h"
#include "uscita.h"

namespace strevola::cli {
namespace {

namespace fs = std::filesystem;

struct Esito {
  DatiRete rete;
  PeriodiRete periodi;  // the file's periods; `rete` is then the shown one's network
  DatiRete intera;      // the network as the file holds it, when it has periods
  EsitoComando comando;
  bool letta = false;  // the network's file was read, so its method is known
};

// --metodo changes the run, never the network a run saves.
void ScegliMetodo(const Opzioni& o, DatiRete& rete) {
  if (o.metodo) rete.metodo = *o.metodo;
}

// A message from a file reaches a terminal: control characters escaped.
void Errore(std::ostream& err, const std::string& messaggio) {
  err << TestoVisibile(messaggio) << '\n';
}

// The PNG is the one output whose write failure reads "Impossibile salvare
// il disegno", as in the desktop program.
std::string DisegnoNonSalvato(const std::string& percorso, const ErroreFile& e) {
  std::string motivo = e.motivo.empty() ? e.what() : e.motivo;
  if (!motivo.empty())
    motivo[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(motivo[0])));
  return TestoDisegnoNonSalvato(percorso, motivo);
}

// The network as the report names it: the file's project, client and author,
// each replaced by its option when given. The run never reads them.
DatiRete PerRelazione(const DatiRete& rete, const OpzioniRelazione& o) {
  DatiRete perRelazione = rete;
  DatiRelazione& dati = perRelazione.relazione;
  for (const auto& [opzione, campo] : {std::pair{&o.progetto, &dati.progetto},
                                       {&o.committente, &dati.committente},
                                       {&o.autore, &dati.autore}})
    if (*opzione) *campo = **opzione;
  return perRelazione;
}

// --periodo tutti: the comparison on the standard output, its files
// written together.
int Periodi(const Opzioni& o, const DatiRete& rete, std::ostream& out, std::ostream& err,
            Scritture& scritture, const FaiRelazionePeriodi& relazione,
            const FaiCartellaPeriodi& cartella) {
  const ConfrontoChiesto tutti = ConfrontaTuttiIPeriodi(o, rete, err, scritture);
  if (!o.relazione.empty()) {
    if (!relazione) throw std::runtime_error("questa versione non sa scrivere la relazione PDF");
    scritture.Aggiungi(o.relazione, relazione(PerRelazione(rete, o.perRelazione), tutti.confronto,
                                              o.perRelazione));
  }
  if (!o.excel.empty()) {
    if (!cartella) throw std::runtime_error("questa versione non sa scrivere la cartella Excel");
    scritture.Aggiungi(o.excel, cartella(rete, tutti.confronto));
  }
  Uscita uscita(out);
  scritture.Prepara();
  uscita.Scrivi(tutti.testo);
  uscita.Chiudi();
  if (!uscita.Riuscita()) {
    Errore(err, uscita.Errore());
    return StatoErrore;
  }
  scritture.Sostituisci();
  return tutti.falliti ? StatoErrore : 0;
}

// The outputs are gathered first and written together: a failure of any
// replaces none. The network saved with the counts and the analysis are
// written even when the run then stops, as their options promise.
int UnaRete(const Opzioni& o, std::ostream& out, std::ostream& err, const FaiDisegno& disegno,
            const FaiRelazione& relazione, const FaiCartella& cartella,
            const FaiRelazionePeriodi& relazionePeriodi, const FaiCartellaPeriodi& cartellaPeriodi) {
  const std::string& rete = o.reti.front();
  NomiRisultati nomi(o.conteggi.file.empty() ? std::vector{rete}
                                             : std::vector{rete, o.conteggi.file});
  Uscita uscita(out);
  Esito e;
  std::string fermata;  // the error that stopped the run, told after its files are written
  try {
    for (const std::string* nome :
         {&o.risultati, &o.disegno, &o.relazione, &o.dettaglio, &o.analisi.csv,
          &o.conteggi.salvaRete, &o.code, &o.excel, &o.confrontoPeriodi, &o.orario})
      if (!nome->empty())
        if (const std::string motivo = nomi.Prenota(*nome, rete, true); !motivo.empty())
          throw std::runtime_error(motivo);
    Scritture scritture;
    ApriRete(e.rete, rete);
    if (std::string piena = ApplicaConteggi(e.rete, o.conteggi, err); !piena.empty())
      scritture.Aggiungi(o.conteggi.salvaRete, std::move(piena));
    ScegliMetodo(o, e.rete);
    if (TuttiIPeriodiChiesti(o))
      return Periodi(o, e.rete, out, err, scritture, relazionePeriodi, cartellaPeriodi);
    ScegliPeriodo(e.rete, o.periodo);
    e.comando = FasaStrevola(e.rete, [&err](const std::string& m) { err << m << '\n'; });
    TestoRisultati testo = e.comando.testo;
    try {
      const TestoRisultati aggiunta = EseguiAnalisi(o.analisi, e.rete, e.comando, scritture);
      testo.insert(testo.end(), aggiunta.begin(), aggiunta.end());
    } catch (const std::runtime_error& ex) {
      fermata = ex.what();
    }
    if (!e.comando.Completo()) fermata = e.comando.errore;
    std::string byte;
    if (fermata.empty()) {
      byte = TestoRisultatiInByte(testo);
      if (!o.disegno.empty())
        scritture.Aggiungi(
            o.disegno, disegno(e.comando.stato, e.rete.nomeRete, o.larghezza, o.altezza, o.disegno),
            {}, [&o](const ErroreFile& ex) { return DisegnoNonSalvato(o.disegno, ex); });
      if (!o.relazione.empty())
        scritture.Aggiungi(o.relazione, relazione(PerRelazione(e.rete, o.perRelazione), e.comando,
                                                  o.perRelazione));
      if (!o.dettaglio.empty()) scritture.Aggiungi(o.dettaglio, TestoDettaglio(e.rete, e.comando));
      if (!o.code.empty()) scritture.Aggiungi(o.code, CodeInCsv(e.comando));
      if (!o.excel.empty())
        scritture.Aggiungi(o.excel, cartella(e.rete, e.comando, o.analisi.verdi));
      if (!o.risultati.empty()) scritture.Aggiungi(o.risultati, std::move(byte));
    }
    scritture.Prepara();
    if (fermata.empty() && o.risultati.empty()) {
      uscita.Scrivi(byte);
      uscita.Chiudi();
      if (!uscita.Riuscita()) {
        Errore(err, uscita.Errore());
        return StatoErrore;
      }
    }
    scritture.Sostituisci();
  } catch (const std::exception& ex) {
    Errore(err, ex.what());
    return StatoErrore;
  }
  if (fermata.empty()) return 0;
  Errore(err, fermata);
  return StatoErrore;
}

int Simula(const Opzioni& o, std::ostream& out, std::ostream& err,
           const FaiSimulazione& simulazione) {
  try {
    if (!simulazione) throw std::runtime_error("questa versione non sa simulare con SUMO");
    DatiRete rete;
    ApriRete(rete, o.reti.front());
    ScegliPeriodo(rete, {});
    const EsitoComando esito =
        FasaStrevola(rete, [&err](const std::string& m) { err << m << '\n'; });
    if (!esito.Completo()) {
      Errore(err, esito.errore);
      return 1;
    }
    out << simulazione(rete, esito, o.simulazione, o.semi) << std::flush;
  } catch (const std::exception& ex) {
    Errore(err, ex.what());
    return 1;
  }
  return 0;
}

std::string NomeRisultati(const std::string& rete, const char* estensione = ".txt") {
  return fs::path(rete).replace_extension(estensione).string();
}

// A network of a batch, or a folder that could not be read.
struct Voce {
  std::string percorso;
  std::string errore;
};

bool EstensioneRete(const fs::path& p) {
  std::string estensione = p.extension().string();
  std::transform(estensione.begin(), estensione.end(), estensione.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return estensione == ".qrv";
}

// Every .qrv name of a folder that is not itself a folder: a dangling or
// looping link, a pipe, get their error line rather than vanish.
void VociDellaCartella(const std::string& nome, std::vector<Voce>& voci) {
  std::vector<Voce> cartella;
  std::error_code ec;
  fs::directory_iterator voce(nome, ec), fine;
  for (; !ec && voce != fine; voce.increment(ec)) {
    std::error_code ignorato;  // the folder's own type, fetched only for a link
    if (EstensioneRete(voce->path()) && !voce->is_directory(ignorato))
      cartella.push_back({voce->path().string(), {}});
  }
  std::sort(cartella.begin(), cartella.end(),
            [](const Voce& a, const Voce& b) { return a.percorso < b.percorso; });
  voci.insert(voci.end(), cartella.begin(), cartella.end());
  if (ec)
    voci.push_back({nome, "Impossibile leggere la cartella \"" + nome + "\". " + ec.message()});
}

std::vector<Voce> VociDelleReti(const std::vector<std::string>& nomi) {
  std::vector<Voce> voci;
  for (const std::string& nome : nomi) {
    std::error_code ec;
    if (fs::is_directory(nome, ec))
      VociDellaCartella(nome, voci);
    else
      voci.push_back({nome, {}});
  }
  return voci;
}

// One network of a batch, run as the desktop program runs it, with its files
// written beside it. Returns the error that stopped it, or an empty string;
// throws the file's error.
std::string UnaDelLotto(const Opzioni& o, const std::string& percorso, NomiRisultati& nomi,
                        Esito& e, const FaiRelazione& relazione, const Segnalazione& segnala) {
  const bool conRelazione = o.relazioni;
  const std::string risultati = NomeRisultati(percorso);
  const std::string pdf = conRelazione ? NomeRisultati(percorso, ".pdf") : std::string();
  for (const std::string* nome : {&risultati, &pdf})
    if (!nome->empty())
      if (const std::string motivo = nomi.Prenota(*nome, percorso, false); !motivo.empty())
        return motivo;
  ApriRete(e.rete, percorso);
  e.letta = true;
  ScegliMetodo(o, e.rete);
  // Each period's messages are told with its name, by the caller.
  const bool conPeriodi = !e.rete.periodi.Vuoti();
  if (conPeriodi) {
    e.periodi = e.rete.periodi;
    e.intera = e.rete;
  }
  ScegliPeriodo(e.rete, {});
  e.comando = FasaStrevola(e.rete, conPeriodi ? Segnalazione() : segnala);
  if (!e.comando.Completo()) return e.comando.errore;
  // Results a batch can write again need not wait for the disk; a link in
  // the folder is replaced, never written through. A network's files are
  // written together or not at all.
  const OpzioniScrittura lotto{.suDisco = false, .soloFileNormali = true};
  Scritture scritture;
  scritture.Aggiungi(risultati, TestoRisultatiInByte(e.comando.testo), lotto);
  if (!pdf.empty())
    scritture.Aggiungi(
        pdf, relazione(PerRelazione(e.rete, o.perRelazione), e.comando, o.perRelazione), lotto);
  scritture.Scrivi();
  for (const std::string& scritto : scritture.Percorsi()) nomi.Scritto(scritto, percorso);
  return {};
}

// Whether the network at `percorso` has periods; a file that cannot be
// read has none here, and tells its error when its turn comes.
bool HaPeriodi(const std::string& percorso) {
  try {
    DatiRete rete;
    ApriRete(rete, percorso);
    return !rete.periodi.Vuoti();
  } catch (const std::exception&) {
    return false;
  }
}

int PiuReti(const Opzioni& o, std::ostream& out, std::ostream& err, bool terminale,
            const FaiRelazione& relazione) {
  const std::vector<Voce> voci = VociDelleReti(o.reti);
  std::vector<std::string> ingressi;
  for (const Voce& v : voci)
    if (v.errore.empty()) ingressi.push_back(v.percorso);
  NomiRisultati nomi(ingressi);
  const Formato formato = o.formato.value_or(Formato::Testo);
  Uscita uscita(out);
  const auto riga = [&](std::string testo) {
    return formato == Formato::Csv && o.analisi.italiano ? CsvItaliano(testo) : testo;
  };
  const bool conPeriodi = std::any_of(ingressi.begin(), ingressi.end(), HaPeriodi);
  uscita.Scrivi(riga(IntestazioneRiepilogo(formato, conPeriodi)));
  const char* cancellaRiga = terminale ? "\r\033[K" : "";
  int falliti = 0;
  for (size_t i = 0; i < voci.size(); ++i) {
    const std::string& percorso = voci[i].percorso;
    const std::string visibile = TestoVisibile(percorso);
    if (terminale)
      err << cancellaRiga << '[' << i + 1 << '/' << voci.size() << "] " << visibile << std::flush;
    Esito e;
    std::string errore = voci[i].errore;
    if (errore.empty()) try {
        errore = UnaDelLotto(o, percorso, nomi, e, relazione, [&](const std::string& m) {
          err << (cancellaRiga + visibile + ": " + m + '\n');  // one write per message
        });
      } catch (const std::exception& ex) {
        errore = ex.what();
      }
    const std::string_view metodo = e.letta ? ParolaMetodo(e.rete.metodo) : std::string_view();
    const std::string nessuno;
    if (e.periodi.Vuoti()) {
      falliti += !errore.empty();
      uscita.Scrivi(riga(RigaRiepilogo(formato, percorso, e.comando, errore, metodo,
                                       conPeriodi ? &nessuno : nullptr)));
      continue;
    }
    // One line per period, each its own run; the network fails when one does.
    bool fallita = false;
    for (size_t p = 0; p < e.periodi.elenco.size(); ++p) {
      const std::string& nome = e.periodi.elenco[p].nome;
      const EsitoComando comando =
          FasaStrevola(ReteDelPeriodo(e.intera, p), [&](const std::string& m) {
            err << (cancellaRiga + visibile + " (" + TestoVisibile(nome) + "): " + m + '\n');
          });
      const std::string& suo = p == e.periodi.mostrato && !errore.empty() ? errore : comando.errore;
      fallita = fallita || !suo.empty();
      uscita.Scrivi(riga(RigaRiepilogo(formato, percorso, comando, suo, metodo, &nome)));
    }
    falliti += fallita;
  }
  uscita.Chiudi();
  if (terminale) err << cancellaRiga;
  if (!uscita.Riuscita()) Errore(err, uscita.Errore());
  err << voci.size() << " reti, " << falliti << " con errori\n";
  return falliti == 0 && uscita.Riuscita() ? 0 : 1;
}

}  // namespace

int Esegui(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err,
           const FaiDisegno& disegno, bool errSuTerminale, const FaiRelazione& relazione,
           const FaiSimulazione& simulazione, const FaiCartella& cartella,
           const FaiRelazionePeriodi& relazionePeriodi, const FaiCartellaPeriodi& cartellaPeriodi) {
  Opzioni o;
  const std::string problema = LeggiOpzioni(
      argomenti, {.disegno = bool(disegno), .relazione = bool(relazione), .excel = bool(cartella)},
      o);
  if (o.aiuto) {
    out << TestoAiuto();
    return 0;
  }
  if (problema.empty() && o.reti.empty()) {
    err << TestoAiuto();
    return StatoUso;
  }
  if (!problema.empty()) {
    err << "strevola-cli: " << problema
        << "\nUsa strevola-cli --help per l'elenco delle opzioni.\n";
    return StatoUso;
  }
  if (o.larghezza > LatoMassimo || o.altezza > LatoMassimo) {
    err << "Il disegno può avere al massimo " << LatoMassimo << " pixel per lato: " << o.larghezza
        << 'x' << o.altezza << " è troppo grande\n";
    return 1;
  }
  if (o.controllo) return ControllaRete(o.reti.front(), o.metodo, out, err);
  if (!o.simulazione.empty()) return Simula(o, out, err, simulazione);
  return o.lotto ? PiuReti(o, out, err, errSuTerminale, relazione)
                 : UnaRete(o, out, err, disegno, relazione, cartella, relazionePeriodi,
                           cartellaPeriodi);
}

}  // namespace strevola::cli
