#include "guida/mappaguida.h"

#include <QAbstractItemView>
#include <QRegularExpression>
#include <iterator>

#include "applicazione/finestra.h"
#include "guida/capitoliguida.h"
#include "modello/campi.h"

namespace strevola {
namespace {

// The controls that are not fields of the network, by objectName; the fields'
// sections come from their table. A window's own name is the fallback for
// whatever lies in it without an entry.
constexpr VoceGuida AltreVoci[] = {
    {"Tabella_Dati", "03-dati.md#la-tabella-dati"},
    {"Tabella_Fasi", "03-dati.md#la-tabella-delle-fasi"},
    {"intersezione_IMG", "03-dati.md#le-configurazioni-delle-corsie"},
    {"NuovaRete_IMG", "02-comandi.md#nuova-rete"},
    {"ApriRete_IMG", "02-comandi.md#apri-rete"},
    {"SalvaRete_IMG", "02-comandi.md#salva-rete"},
    {"Esempi_Fasi_IMG", "03-dati.md#gli-esempi-di-fasi"},
    {"FasaStrevola_IMG", "01-primi-passi.md#calcolare-con-f5"},
    {"Guida_IMG", "02-comandi.md#la-finestra-della-guida"},
    {"VideoGuide_IMG", "02-comandi.md#video-guide"},
    {"Informazioni_IMG", "02-comandi.md#la-riga-dei-comandi"},
    {"MenuRiempi", "02-comandi.md#il-menu-riempi"},
    {"MenuGEN", "01-primi-passi.md"},
    {"Risultati_TXT", "05-risultati.md#il-testo-dei-risultati"},
    {"areadisegno_IMG", "05-risultati.md#il-diagramma-delle-fasi"},
    {"ControlloDati_LST", "06-controllo.md#il-controllo-dati"},
    {"DettaglioCalcolo_TAB", "06-controllo.md#il-dettaglio-del-calcolo"},
    {"Code_TAB", "16-code.md#dove-si-legge"},
    {"FasaturaStrevola", "05-risultati.md"},
    {"EsempiFasi", "03-dati.md#gli-esempi-di-fasi"},
    {"informazioni", "indice.md"},
    {"Analisi_IMG", "07-analisi.md"},
    {"Analisi", "07-analisi.md"},
    {"MatriceInterverdi", "17-interverdi.md"},
    {"GruppiDiSegnale", "17-interverdi.md#il-diagramma-dei-gruppi-di-segnale"},
    {"Grafico_Domanda", "07-analisi.md#domanda-crescente"},
    {"Grafico_Ciclo", "07-analisi.md#ciclo-al-variare-di-xc"},
    {"Tabella_Verdi", "07-analisi.md#piano-esistente"},
    {"Tabella_Riepilogo", "07-analisi.md#piano-esistente"},
    {"Tabella_Confronto", "07-analisi.md#piano-esistente"},
    {"Tabella_Alternative", "07-analisi.md#alternative-a-confronto"},
    {"DialogoConteggi", "09-assistenti.md#flussi-dai-conteggi"},
    {"DialogoSgombero", "09-assistenti.md#giallo-e-tutto-rosso"},
    {"DialogoPedonale", "09-assistenti.md#verde-minimo-pedonale"},
};

// Data columns by their col_ name, every other field by its control's
// objectName, then the other controls.
const std::vector<VoceGuida>& Voci() {
  static const std::vector<VoceGuida> voci = [] {
    std::vector<VoceGuida> v;
    for (const DescrizioneCampo& d : CampiRete) v.push_back({d.nome, d.ancora});
    v.insert(v.end(), std::begin(AltreVoci), std::end(AltreVoci));
    return v;
  }();
  return voci;
}

QString IndirizzoDi(const QString& nome) {
  if (nome.isEmpty()) return {};
  for (const VoceGuida& v : Voci())
    if (Testo(v.oggetto) == nome) return Testo(v.indirizzo);
  return {};
}

}  // namespace

std::span<const VoceGuida> VociGuida() { return Voci(); }

QString IndirizzoGuidaPer(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const auto* vista = qobject_cast<const QAbstractItemView*>(w);
    const QModelIndex corrente = vista && vista->model() ? vista->currentIndex() : QModelIndex();
    if (corrente.isValid()) {
      const QString indirizzo = IndirizzoDi(
          vista->model()->headerData(corrente.column(), Qt::Horizontal, Qt::UserRole).toString());
      if (!indirizzo.isEmpty()) return indirizzo;
    }
    const QString indirizzo = IndirizzoDi(w->objectName());
    if (indirizzo.isEmpty()) continue;
    // A line that starts with a data-check code ("C04 gruppo 2,3: …") opens
    // that code's section of the list's chapter.
    static const QRegularExpression codice(QStringLiteral("^(C\\d\\d) "));
    const QRegularExpressionMatch m =
        codice.match(corrente.isValid() ? corrente.data().toString() : QString());
    if (m.hasMatch()) {
      const QString file = indirizzo.section(QLatin1Char('#'), 0, 0);
      for (const CapitoloGuida& c : CapitoliGuida())
        for (const CapitoloGuida::Sezione& sezione : c.sezioni)
          if (c.file == file && sezione.titolo.startsWith(m.captured(1) + QLatin1Char(' ')))
            return file + QLatin1Char('#') + sezione.ancora;
    }
    return indirizzo;
  }
  return {};
}

}  // namespace strevola
