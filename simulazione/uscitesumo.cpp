#include "uscitesumo.h"

#include <QFile>
#include <QXmlStreamReader>
#include <functional>

namespace strevola::simulazione {
namespace {

bool Leggi(const QString& percorso, const QString& elemento, QString& errore,
           const std::function<void(const QXmlStreamAttributes&)>& voce) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly)) {
    errore = QStringLiteral("Impossibile leggere \"%1\". %2").arg(percorso, f.errorString());
    return false;
  }
  QXmlStreamReader r(&f);
  while (!r.atEnd())
    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == elemento)
      voce(r.attributes());
  if (r.hasError()) {
    errore = QStringLiteral("\"%1\" non \u00e8 leggibile: %2").arg(percorso, r.errorString());
    return false;
  }
  return true;
}

double Reale(const QXmlStreamAttributes& a, const char* nome) {
  return a.value(QLatin1String(nome)).toDouble();
}

}  // namespace

bool LeggiViaggi(const QString& percorso, std::vector<Viaggio>& viaggi, QString& errore) {
  return Leggi(percorso, QStringLiteral("tripinfo"), errore, [&](const QXmlStreamAttributes& a) {
    viaggi.push_back({a.value(QLatin1String("id")).toString(), Reale(a, "depart"),
                      Reale(a, "departDelay"), Reale(a, "timeLoss"), Reale(a, "arrival"),
                      Reale(a, "departPos"), Reale(a, "speedFactor")});
  });
}

bool LeggiIntervalli(const QString& percorso, std::vector<Intervallo>& intervalli,
                     QString& errore) {
  return Leggi(percorso, QStringLiteral("interval"), errore, [&](const QXmlStreamAttributes& a) {
    intervalli.push_back({a.value(QLatin1String("id")).toString(), Reale(a, "begin"),
                          Reale(a, "end"), Reale(a, "nVehContrib"),
                          Reale(a, "maxJamLengthInMeters")});
  });
}

bool LeggiPassaggi(const QString& percorso, std::vector<Passaggio>& passaggi, QString& errore) {
  return Leggi(percorso, QStringLiteral("instantOut"), errore, [&](const QXmlStreamAttributes& a) {
    if (a.value(QLatin1String("state")) == u"enter")
      passaggi.push_back({a.value(QLatin1String("id")).toString(),
                          a.value(QLatin1String("vehID")).toString(), Reale(a, "time")});
  });
}

int LeggiTeletrasporti(const QString& percorso) {
  int totale = -1;
  QString errore;
  Leggi(percorso, QStringLiteral("teleports"), errore,
        [&](const QXmlStreamAttributes& a) { totale = a.value(QLatin1String("total")).toInt(); });
  return totale;
}

int ManovraDelViaggio(const QString& id) {
  if (!id.startsWith(QLatin1Char('m'))) return 0;
  return id.mid(1, id.indexOf(QLatin1Char('_')) - 1).toInt();
}

}  // namespace strevola::simulazione
