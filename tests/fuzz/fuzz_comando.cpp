// Random texts in every cell of a record, through the whole command: it
// either finishes or stops with a conversion error, never anything else,
// and the diagram never hands the canvas a coordinate that is not finite.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <string_view>

#include "diagrammafasi.h"
#include "fasatura.h"
#include "numeri.h"
#include "verifica.h"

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
  void RiempiRettangolo(const strevola::RettangoloF& r, float, float, strevola::ColoreArgb) override {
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
  rete.corsie_ovest = configurazione();
  rete.corsie_est = configurazione();
  rete.corsie_sud = configurazione();
  rete.corsie_nord = configurazione();
  for (std::string* p : {&rete.FSo_TXT, &rete.Xc_TXT, &rete.Giallo_TXT, &rete.TuttoRosso_TXT,
                         &rete.Perditempo_TXT, &rete.VerdeMinimo_TXT, &rete.T_TXT, &rete.d3_TXT})
    *p = l.Testo();
  for (auto& riga : rete.Tabella_Dati)
    for (size_t c = 1; c < riga.size(); ++c) riga[c] = l.Testo();
  for (auto& riga : rete.Tabella_Fasi)
    for (size_t c = 1; c < riga.size(); ++c) riga[c] = l.Testo();

  strevola::StatoFasatura stato;
  strevola::TestoRisultati testo;
  const strevola::Segnalazione ignora = [](const std::string&) {};
  try {
    strevola::FasaStrevola(rete, stato, testo, ignora);
    CanvasControllata canvas;
    strevola::DisegnaFasi(stato, rete.NomeRete_TXT, 720, 157, canvas);
    strevola::VerificaStrevola(rete, stato, testo, ignora);
  } catch (const strevola::ErroreConversione&) {
  }
  return 0;
}
