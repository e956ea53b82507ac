#include "scritturasumo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <tuple>

namespace strevola::simulazione {
namespace {

constexpr double Velocita = 13.89;  // 50 km/h, m/s
// Where buses and parking vehicles stop, from the stop line, m.
constexpr double DistanzaFermata = 30.0;
constexpr double DistanzaSosta = 60.0;
// The stop times the saturation-flow factors assume, s.
constexpr double SostaBus = 14.4;
constexpr double SostaParcheggio = 18.0;

QString Num(double x, int decimali = 2) { return QString::number(x, 'f', decimali); }
QString Testo(const std::string& s) { return QString::fromStdString(s); }

bool Scrivi(const QString& percorso, QString& errore,
            const std::function<void(QXmlStreamWriter&)>& corpo) {
  QSaveFile f(percorso);
  if (!f.open(QIODevice::WriteOnly)) {
    errore = QStringLiteral("Impossibile scrivere \"%1\". %2").arg(percorso, f.errorString());
    return false;
  }
  QXmlStreamWriter w(&f);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(2);
  w.writeStartDocument();
  corpo(w);
  w.writeEndDocument();
  if (!f.commit()) {
    errore = QStringLiteral("Impossibile scrivere \"%1\". %2").arg(percorso, f.errorString());
    return false;
  }
  return true;
}

// The intersection's fixed-time program `id`; its phases follow.
void ApriProgramma(QXmlStreamWriter& w, const QString& id) {
  w.writeStartElement(QStringLiteral("tlLogic"));
  w.writeAttribute(QStringLiteral("id"), QStringLiteral("C"));
  w.writeAttribute(QStringLiteral("type"), QStringLiteral("static"));
  w.writeAttribute(QStringLiteral("programID"), id);
  w.writeAttribute(QStringLiteral("offset"), QStringLiteral("0"));
}

QString Corsia(const std::string& arco, int indice) {
  return Testo(arco) + '_' + QString::number(indice);
}

// Lane changes stay at SUMO's defaults: drivers pick among their group's
// lanes as they enter and move between them on the approach.
void TipoVeicolo(QXmlStreamWriter& w, const QString& id, const char* classe, double lunghezza,
                 double accelerazione, double tau) {
  w.writeStartElement(QStringLiteral("vType"));
  w.writeAttribute(QStringLiteral("id"), id);
  w.writeAttribute(QStringLiteral("vClass"), QString::fromLatin1(classe));
  w.writeAttribute(QStringLiteral("length"), Num(lunghezza));
  w.writeAttribute(QStringLiteral("minGap"), Num(2.5));
  w.writeAttribute(QStringLiteral("accel"), Num(accelerazione));
  w.writeAttribute(QStringLiteral("decel"), Num(4.5));
  w.writeAttribute(QStringLiteral("sigma"), Num(0.5));
  w.writeAttribute(QStringLiteral("tau"), QString::number(tau, 'g', 17));
  w.writeEndElement();
}

struct Flusso {
  QString id{}, tipo{}, route{};
  QString corsia = QStringLiteral("best");
  double inizio = 0.0, fine = 0.0;
  double periodo = 0.0;  // s between vehicles
  double posizioneSosta = 0.0, durataSosta = 0.0;
  QString corsiaSosta{};
};

void ScriviSosta(QXmlStreamWriter& w, const QString& corsia, double posizione, double durata) {
  w.writeStartElement(QStringLiteral("stop"));
  w.writeAttribute(QStringLiteral("lane"), corsia);
  w.writeAttribute(QStringLiteral("endPos"), Num(posizione));
  w.writeAttribute(QStringLiteral("duration"), Num(durata));
  w.writeEndElement();
}

void ScriviFlusso(QXmlStreamWriter& w, const Flusso& f) {
  w.writeStartElement(QStringLiteral("flow"));
  w.writeAttribute(QStringLiteral("id"), f.id);
  w.writeAttribute(QStringLiteral("type"), f.tipo);
  w.writeAttribute(QStringLiteral("route"), f.route);
  w.writeAttribute(QStringLiteral("begin"), Num(f.inizio));
  w.writeAttribute(QStringLiteral("end"), Num(f.fine));
  w.writeAttribute(QStringLiteral("period"), Num(f.periodo, 3));
  w.writeAttribute(QStringLiteral("departLane"), f.corsia);
  w.writeAttribute(QStringLiteral("departSpeed"), QStringLiteral("max"));
  if (!f.corsiaSosta.isEmpty()) ScriviSosta(w, f.corsiaSosta, f.posizioneSosta, f.durataSosta);
  w.writeEndElement();
}

struct Sosta {
  const char* nome;
  double GruppoSumo::*perOra;
  double distanza, durata;
};
constexpr Sosta Soste[] = {{"bus", &GruppoSumo::busOra, DistanzaFermata, SostaBus},
                           {"sosta", &GruppoSumo::sosteOra, DistanzaSosta, SostaParcheggio}};

// A saturated lane group alone, or the spaced vehicles of the free-flow run.
std::vector<Flusso> FlussiDi(const ModelloSumo& m, const Domanda& d) {
  std::vector<Flusso> flussi;
  for (const ManovraSumo& s : m.manovre) {
    const GruppoSumo& g = m.gruppi[static_cast<size_t>(s.gruppo)];
    const QString route = QStringLiteral("r%1").arg(s.manovra);
    const QString gi = QString::number(s.gruppo);
    if (d.tipo == TipoDomanda::Libera) {
      // Spaced by more than a cycle of conflicts, each manoeuvre at its own time.
      flussi.push_back({.id = QStringLiteral("m%1_a").arg(s.manovra),
                        .tipo = QStringLiteral("auto_") + gi,
                        .route = route,
                        .corsia = QString::number(g.primaCorsia),
                        .inizio = 7.0 * s.manovra,
                        .fine = d.fine,
                        .periodo = 120.0});
      continue;
    }
    if (s.gruppo != d.gruppo) continue;
    // Twice what the group's lanes discharge, shared as the members' flows.
    // A lane group without flow still has a capacity to measure: its
    // members share the queue evenly.
    int membri = 0;
    for (const ManovraSumo& altra : m.manovre) membri += altra.gruppo == s.gruppo;
    const double satura = 2.0 * g.fsTaratura * g.corsie;
    const double q = g.Q > 0 ? satura * s.flusso / g.Q : satura / membri;
    if (q <= 0) continue;
    const double pesanti = q * s.pesanti / 100.0;
    for (const auto& [suffisso, tipo, qv] :
         {std::tuple{"a", "auto_", q - pesanti}, std::tuple{"p", "pesante_", pesanti}}) {
      if (qv <= 0) continue;
      flussi.push_back({.id = QStringLiteral("m%1_%2").arg(s.manovra).arg(QLatin1String(suffisso)),
                        .tipo = QLatin1String(tipo) + gi,
                        .route = route,
                        .fine = d.fine,
                        .periodo = 3600.0 / qv});
    }
  }
  if (d.tipo == TipoDomanda::Libera) return flussi;
  const GruppoSumo& g = m.gruppi[static_cast<size_t>(d.gruppo)];
  const QString route = QStringLiteral("r%1").arg(g.manovraGuida);
  // A saturated lane takes in only what it discharges, first come first
  // in, so stopping vehicles offered at their hourly rate would mostly wait
  // outside: offer them as many times more as the cars are offered beyond
  // what the lane discharges in an hour, so that they reach the stop line
  // at the rate the saturation flow assumes.
  const double scaricoOra = g.fsTaratura * g.rv;
  const double auto_ = std::max(0.2 * scaricoOra, scaricoOra - g.busOra - g.sosteOra);
  const double scala = 2.0 * g.fsTaratura / auto_;
  for (const Sosta& sosta : Soste) {
    const double perOra = g.*sosta.perOra;
    if (perOra <= 0) continue;
    flussi.push_back({.id = QStringLiteral("%1_g%2").arg(QLatin1String(sosta.nome)).arg(d.gruppo),
                      .tipo = QLatin1String(sosta.nome) + QStringLiteral("_") +
                              QString::number(d.gruppo),
                      .route = route,
                      .corsia = QString::number(g.primaCorsia),
                      .fine = d.fine,
                      .periodo = 3600.0 / (perOra * scala),
                      .posizioneSosta = m.lunghezza - sosta.distanza,
                      .durataSosta = sosta.durata,
                      .corsiaSosta = Corsia(g.arco, g.primaCorsia)});
  }
  return flussi;
}

// A uniform number in (0, 1) from the top 53 bits, the same on every platform.
double Uniforme(std::mt19937_64& generatore) {
  return (static_cast<double>(generatore() >> 11) + 0.5) / 9007199254740992.0;
}

// Random arrivals of `perOra` vehicles an hour up to `fine`, in `flussi`
// streams of equal share: each second a vehicle of a stream comes or not, as
// SUMO's own random flows do.
std::vector<double> Istanti(std::mt19937_64& generatore, double perOra, double fine, int flussi) {
  std::vector<double> istanti;
  if (perOra <= 0 || flussi < 1) return istanti;
  const double p = std::min(1.0, perOra / 3600.0 / flussi);
  for (int k = 0; k < flussi; ++k)
    for (double t = 0; t < fine; t += 1.0)
      if (Uniforme(generatore) < p) istanti.push_back(t);
  std::sort(istanti.begin(), istanti.end());
  return istanti;
}

}  // namespace

std::vector<Arrivo> Arrivi(const ModelloSumo& m, const Domanda& d) {
  std::mt19937_64 generatore(d.seme);
  std::vector<Arrivo> arrivi;
  for (const ManovraSumo& s : m.manovre) {
    const double pesanti = s.flusso * s.pesanti / 100.0;
    for (const auto& [suffisso, tipo, qv] :
         {std::tuple{"a", "auto_", s.flusso - pesanti}, std::tuple{"p", "pesante_", pesanti}}) {
      int n = 0;
      const int corsie = m.gruppi[static_cast<size_t>(s.gruppo)].corsie;
      for (double t : Istanti(generatore, qv, d.fine, corsie))
        arrivi.push_back({QStringLiteral("m%1_%2.%3").arg(s.manovra).arg(QLatin1String(suffisso)).arg(n++),
                          t, s.gruppo, s.manovra, QLatin1String(tipo) + QString::number(s.gruppo),
                          false});
    }
  }
  for (size_t gi = 0; gi < m.gruppi.size(); ++gi)
    for (const Sosta& sosta : Soste) {
      int n = 0;
      for (double t : Istanti(generatore, m.gruppi[gi].*sosta.perOra, d.fine, 1))
        arrivi.push_back({QStringLiteral("%1_g%2.%3").arg(QLatin1String(sosta.nome)).arg(gi).arg(n++),
                          t, static_cast<int>(gi), m.gruppi[gi].manovraGuida,
                          QLatin1String(sosta.nome) + '_' + QString::number(gi), true});
    }
  std::stable_sort(arrivi.begin(), arrivi.end(),
                   [](const Arrivo& a, const Arrivo& b) { return a.istante < b.istante; });
  return arrivi;
}

QString IdRilevatore(const char* tipo, const std::string& arco, int corsia) {
  return QLatin1String(tipo) + '_' + Corsia(arco, corsia);
}

bool ScriviRete(const ModelloSumo& m, const QString& cartella, QString& errore) {
  const QDir dir(cartella);
  const bool nodi = Scrivi(dir.filePath(file::Nodi), errore, [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("nodes"));
    w.writeStartElement(QStringLiteral("node"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("C"));
    w.writeAttribute(QStringLiteral("x"), Num(0));
    w.writeAttribute(QStringLiteral("y"), Num(0));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("traffic_light"));
    w.writeEndElement();
    for (const ApproccioSumo& a : m.approcci) {
      w.writeStartElement(QStringLiteral("node"));
      w.writeAttribute(QStringLiteral("id"), Testo(a.nome));
      w.writeAttribute(QStringLiteral("x"), Num(a.x));
      w.writeAttribute(QStringLiteral("y"), Num(a.y));
      w.writeAttribute(QStringLiteral("type"), QStringLiteral("priority"));
      w.writeEndElement();
    }
    w.writeEndElement();
  });
  if (!nodi) return false;
  const bool archi = Scrivi(dir.filePath(file::Archi), errore, [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("edges"));
    for (const ApproccioSumo& a : m.approcci)
      for (const bool entra : {true, false}) {
        const int corsie = entra ? a.corsieIngresso : a.corsieUscita;
        if (corsie == 0) continue;
        w.writeStartElement(QStringLiteral("edge"));
        w.writeAttribute(QStringLiteral("id"), Testo(a.nome) + (entra ? "_in" : "_out"));
        w.writeAttribute(QStringLiteral("from"), entra ? Testo(a.nome) : QStringLiteral("C"));
        w.writeAttribute(QStringLiteral("to"), entra ? QStringLiteral("C") : Testo(a.nome));
        w.writeAttribute(QStringLiteral("numLanes"), QString::number(corsie));
        w.writeAttribute(QStringLiteral("speed"), Num(Velocita));
        // Drivers change lanes within their lane group only: one that
        // strayed into a turning lane to pass a stopped bus would have to come
        // back across a standing queue.
        for (const GruppoSumo& g : m.gruppi) {
          if (!entra || g.arco != a.nome + "_in") continue;
          for (int k = g.primaCorsia; k < g.primaCorsia + g.corsie; ++k) {
            const bool destra = k == g.primaCorsia && k > 0;
            const bool sinistra = k == g.primaCorsia + g.corsie - 1 && k < corsie - 1;
            if (!destra && !sinistra) continue;
            w.writeStartElement(QStringLiteral("lane"));
            w.writeAttribute(QStringLiteral("index"), QString::number(k));
            if (sinistra) w.writeAttribute(QStringLiteral("changeLeft"), QStringLiteral("emergency"));
            if (destra) w.writeAttribute(QStringLiteral("changeRight"), QStringLiteral("emergency"));
            w.writeEndElement();
          }
        }
        w.writeEndElement();
      }
    w.writeEndElement();
  });
  if (!archi) return false;
  const auto connessione = [](QXmlStreamWriter& w, const ConnessioneSumo& c, bool indice) {
    w.writeStartElement(QStringLiteral("connection"));
    w.writeAttribute(QStringLiteral("from"), Testo(c.da));
    w.writeAttribute(QStringLiteral("to"), Testo(c.a));
    w.writeAttribute(QStringLiteral("fromLane"), QString::number(c.corsiaDa));
    w.writeAttribute(QStringLiteral("toLane"), QString::number(c.corsiaA));
    if (indice) {
      w.writeAttribute(QStringLiteral("tl"), QStringLiteral("C"));
      w.writeAttribute(QStringLiteral("linkIndex"), QString::number(c.indice));
    }
    w.writeEndElement();
  };
  const bool connessioni =
      Scrivi(dir.filePath(file::Connessioni), errore, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("connections"));
        for (const ConnessioneSumo& c : m.connessioni) connessione(w, c, false);
        w.writeEndElement();
      });
  if (!connessioni) return false;
  return Scrivi(dir.filePath(file::Semaforo), errore, [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("tlLogics"));
    ApriProgramma(w, QStringLiteral("piano"));
    for (const StatoSemaforo& s : m.programma) {
      w.writeStartElement(QStringLiteral("phase"));
      w.writeAttribute(QStringLiteral("duration"), QString::number(s.durata));
      w.writeAttribute(QStringLiteral("state"), Testo(s.stato));
      w.writeEndElement();
    }
    w.writeEndElement();
    for (const ConnessioneSumo& c : m.connessioni) connessione(w, c, true);
    w.writeEndElement();
  });
}

bool ScriviDomanda(const ModelloSumo& m, const Domanda& d, const QString& percorso,
                   QString& errore) {
  return Scrivi(percorso, errore, [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("routes"));
    for (size_t gi = 0; gi < m.gruppi.size(); ++gi) {
      const double tau = gi < d.tau.size() ? d.tau[gi] : 1.0;
      const QString n = QString::number(gi);
      TipoVeicolo(w, QStringLiteral("auto_") + n, "passenger", 5.0, 2.6, tau);
      TipoVeicolo(w, QStringLiteral("pesante_") + n, "truck", 12.0, 1.3, tau);
      TipoVeicolo(w, QStringLiteral("bus_") + n, "bus", 12.0, 1.2, tau);
      TipoVeicolo(w, QStringLiteral("sosta_") + n, "passenger", 5.0, 2.6, tau);
    }
    for (const ManovraSumo& s : m.manovre) {
      w.writeStartElement(QStringLiteral("route"));
      w.writeAttribute(QStringLiteral("id"), QStringLiteral("r%1").arg(s.manovra));
      w.writeAttribute(QStringLiteral("edges"), Testo(s.da + ' ' + s.a));
      w.writeEndElement();
    }
    if (d.tipo != TipoDomanda::Misura) {
      for (const Flusso& f : FlussiDi(m, d)) ScriviFlusso(w, f);
      w.writeEndElement();
      return;
    }
    for (const Arrivo& a : Arrivi(m, d)) {
      const GruppoSumo& g = m.gruppi[static_cast<size_t>(a.gruppo)];
      w.writeStartElement(QStringLiteral("vehicle"));
      w.writeAttribute(QStringLiteral("id"), a.id);
      w.writeAttribute(QStringLiteral("type"), a.tipo);
      w.writeAttribute(QStringLiteral("route"), QStringLiteral("r%1").arg(a.manovra));
      w.writeAttribute(QStringLiteral("depart"), Num(a.istante));
      // Buses and parking vehicles stop in the group's rightmost lane.
      w.writeAttribute(QStringLiteral("departLane"),
                       a.sosta ? QString::number(g.primaCorsia) : QStringLiteral("best"));
      w.writeAttribute(QStringLiteral("departSpeed"), QStringLiteral("max"));
      if (a.sosta) {
        const bool bus = a.id.startsWith(QLatin1String("bus"));
        const Sosta& sosta = Soste[bus ? 0 : 1];
        ScriviSosta(w, Corsia(g.arco, g.primaCorsia), m.lunghezza - sosta.distanza, sosta.durata);
      }
      w.writeEndElement();
    }
    w.writeEndElement();
  });
}

bool ScriviRilevatori(const ModelloSumo& m, const QString& percorso, QString& errore) {
  return Scrivi(percorso, errore, [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("additional"));
    for (const ApproccioSumo& a : m.approcci)
      for (int k = 0; k < a.corsieIngresso; ++k) {
        const std::string arco = a.nome + "_in";
        w.writeStartElement(QStringLiteral("laneAreaDetector"));
        w.writeAttribute(QStringLiteral("id"), IdRilevatore("e2", arco, k));
        w.writeAttribute(QStringLiteral("lane"), Corsia(arco, k));
        w.writeAttribute(QStringLiteral("pos"), Num(0));
        w.writeAttribute(QStringLiteral("endPos"), Num(-1));
        w.writeAttribute(QStringLiteral("freq"), QString::number(m.ciclo));
        w.writeAttribute(QStringLiteral("file"), QStringLiteral("e2.xml"));
        // A queue behind a red creeps forward at its back and leaves gaps
        // while it forms: slow vehicles and wider gaps still count, so that
        // the queue is measured to its end on the whole approach.
        w.writeAttribute(QStringLiteral("speedThreshold"), Num(2.78));
        w.writeAttribute(QStringLiteral("jamThreshold"), Num(20.0));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("instantInductionLoop"));
        w.writeAttribute(QStringLiteral("id"), IdRilevatore("ei", arco, k));
        w.writeAttribute(QStringLiteral("lane"), Corsia(arco, k));
        w.writeAttribute(QStringLiteral("pos"), Num(-1));
        w.writeAttribute(QStringLiteral("file"), QStringLiteral("passaggi.xml"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("inductionLoop"));
        w.writeAttribute(QStringLiteral("id"), IdRilevatore("e1", arco, k));
        w.writeAttribute(QStringLiteral("lane"), Corsia(arco, k));
        w.writeAttribute(QStringLiteral("pos"), Num(-1));
        w.writeAttribute(QStringLiteral("freq"), QString::number(m.ciclo));
        w.writeAttribute(QStringLiteral("file"), QStringLiteral("e1.xml"));
        w.writeEndElement();
      }
    w.writeEndElement();
  });
}

bool ScriviProgrammaLibero(const ModelloSumo& m, const QString& percorso, QString& errore) {
  return Scrivi(percorso, errore, [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("additional"));
    ApriProgramma(w, QStringLiteral("libero"));
    w.writeStartElement(QStringLiteral("phase"));
    w.writeAttribute(QStringLiteral("duration"), QStringLiteral("3600"));
    w.writeAttribute(QStringLiteral("state"),
                     QString(static_cast<qsizetype>(m.connessioni.size()), QLatin1Char('G')));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
  });
}

bool ScriviConfigurazione(const QString& cartella, double fine, QString& errore) {
  return Scrivi(QDir(cartella).filePath(file::Configurazione), errore, [&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("configuration"));
    w.writeStartElement(QStringLiteral("input"));
    for (const auto& [nome, valore] : {std::pair{"net-file", file::Rete},
                                       {"route-files", file::Domanda},
                                       {"additional-files", file::Rilevatori}}) {
      w.writeStartElement(QLatin1String(nome));
      w.writeAttribute(QStringLiteral("value"), valore);
      w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("time"));
    w.writeStartElement(QStringLiteral("end"));
    w.writeAttribute(QStringLiteral("value"), Num(fine));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("step-length"));
    w.writeAttribute(QStringLiteral("value"), PassoSimulazione);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
  });
}

}  // namespace strevola::simulazione
