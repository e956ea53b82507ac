// Random texts in every cell of a record, through the whole command: it
// either finishes or stops with a conversion error, never anything else,
// and the diagram never hands the canvas a coordinate that is not finite.
// The data check and the worksheet read whatever outcome it leaves.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "diagrammafasi.h"
#include "metodo/comando.h"
#include "resoconti/controllo.h"
#include "resoconti/dettaglio.h"

namespace {

// Texts are taken one after the other from the input, split at '\n'.
class Lettore {
 public:
  explicit Lettore(std::string_view dati) : dati_(dati) {}
  std::string Testo() {
    const size_t fine = dati_.find('\n');
    std::string t(dati_.substr(0, fine));
    dati_ = fine == std::string_view::npos ? std::string_view() : dati_.substr(fine + 1);
    return t;
  }

 private:
  std::string_view dati_;
};

class CanvasControllata final : public strevola::Canvas {
 public:
  void Dimensiona(int larghezza, int altezza) override {
    if (larghezza < 0 || altezza < 0) std::abort();
  }
  void IniziaPassata() override {}
  void FinisciPassata() override {}
  void RiempiRettangolo(const strevola::RettangoloF& r, float, float,
                        strevola::ColoreArgb) override {
    Controlla(r);
  }
  void TracciaRettangolo(const strevola::RettangoloF& r, float, float, strevola::ColoreArgb,
                         float) override {
    Controlla(r);
  }
  void TracciaLinea(const strevola::PuntoF& da, const strevola::PuntoF& a, strevola::ColoreArgb,
                    float) override {
    Controlla({da.x, da.y, a.x, a.y});
  }
  void ScriviTesto(const strevola::RettangoloF& r, std::string_view, strevola::Allineamento,
                   std::string_view, float dimensione, strevola::ColoreArgb) override {
    Controlla(r);
    if (!std::isfinite(dimensione)) std::abort();
  }

 private:
  static void Controlla(const strevola::RettangoloF& r) {
    for (float v : {r.sinistra, r.alto, r.destra, r.basso})
      if (!std::isfinite(v)) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Lettore l(std::string_view(reinterpret_cast<const char*>(data), size));
  strevola::DatiRete rete;
  auto configurazione = [&l] {
    const std::string t = l.Testo();
    return strevola::ConfigurazioneDaIndice(t.empty() ? 0 : static_cast<unsigned char>(t[0]) % 5);
  };
  rete.corsieOvest = configurazione();
  rete.corsieEst = configurazione();
  rete.corsieSud = configurazione();
  rete.corsieNord = configurazione();
  // Both methods: the HCM 2000 one has rounds, runs of phases and phase minimums of its own.
  rete.metodo = l.Testo().size() % 2 ? strevola::MetodoCalcolo::Hcm2000
                                     : strevola::MetodoCalcolo::Strevola;
  for (std::string& minimo : rete.verdeMinimoFase) minimo = l.Testo();
  for (std::string* p : {&rete.fso, &rete.xc, &rete.giallo, &rete.tuttoRosso, &rete.perditempo,
                         &rete.verdeMinimo, &rete.periodoAnalisi, &rete.d3})
    *p = l.Testo();
  for (auto& riga : rete.tabellaDati)
    for (size_t c = 1; c < riga.size(); ++c) riga[c] = l.Testo();
  for (auto& riga : rete.tabellaFasi)
    for (size_t c = 1; c < riga.size(); ++c) riga[c] = l.Testo();

  const strevola::EsitoComando esito = strevola::FasaStrevola(rete);
  if (esito.tappa != strevola::Tappa::Nessuna) {
    CanvasControllata canvas;
    strevola::DisegnaFasi(esito.stato, rete.nomeRete, 720, 157, canvas);
  }
  // A run that stops says why, and one that does not has no error.
  if (esito.Completo() == !esito.errore.empty()) std::abort();

  for (const strevola::Rilievo& r : strevola::ControlloDati(rete, esito))
    if (r.codice.size() != 3 || r.codice < "C01" || r.codice > "C21" || r.dove.empty() ||
        r.testo.empty())
      std::abort();
  const strevola::DettaglioCalcolo foglio = strevola::Dettaglio(rete, esito);
  if (foglio.empty() || (foglio.back().titolo == "Calcolo interrotto") == esito.Completo())
    std::abort();
  return 0;
}
