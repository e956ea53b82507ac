#include "riepilogo.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "modello/citazione.h"
#include "modello/numeri.h"
#include "modello/testo.h"
#include "resoconti/rapporto.h"
#include "resoconti/tabellacode.h"

namespace strevola::cli {
namespace {

// The figures of one finished network, as texts the report would print.
struct Cifre {
  std::string ciclo;
  std::string ritardoMedio;
  std::string LoSMedio;
  std::string xMassimo;         // empty without lane groups
  std::string coda95Massima;    // m; empty when no lane group has a queue
  std::string rapportoMassimo;  // empty when no lane group has a storage
};

Cifre CifreDi(const EsitoComando& e) {
  const int gruppo = e.GruppoXMassimo();
  return {FormattaIntero(e.stato.cicloReale),
          Formatta(e.verifica.ritardoMedio, 3),
          std::string(e.verifica.LoSMedio),
          gruppo < 0 ? std::string() : Formatta(e.verifica.righe[static_cast<size_t>(gruppo)].x, 3),
          ValoreCoda(e.code.Coda95MassimaM()),
          ValoreCoda(e.code.RapportoMassimo())};
}

// The number the report prints, as a JSON number: rounded as printed, so a
// script reads what a person reads. "NAN" and "INF" have no JSON number.
nlohmann::ordered_json NumeroJson(const std::string& testo) {
  double valore = 0;
  const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
  if (errore != std::errc() || fine != testo.data() + testo.size() || !std::isfinite(valore))
    return nullptr;
  return valore;
}

std::string Testo(const std::string& file, const EsitoComando& e, const std::string& errore,
                  const std::string* periodo) {
  std::string inizio = TestoVisibile(file) + "\t";
  if (periodo && !periodo->empty()) inizio += TestoVisibile(*periodo) + "\t";
  if (!errore.empty()) return inizio + "ERRORE\t" + TestoVisibile(errore) + "\n";
  const Cifre c = CifreDi(e);
  return inizio +
         UnisciCampi({"Ciclo.reale", c.ciclo, "[s]", "Ritardo.Medio", c.ritardoMedio, "[s]",
                      "LoS.Medio", c.LoSMedio}) +
         "\n";
}

std::string Csv(const std::string& file, const EsitoComando& e, const std::string& errore,
                std::string_view metodo) {
  const std::optional<Cifre> c = errore.empty() ? std::optional(CifreDi(e)) : std::nullopt;
  const Cifre vuote;
  const Cifre& v = c ? *c : vuote;
  return CampoCsv(TestoVisibile(file)) + ',' + v.ciclo + ',' + v.ritardoMedio + ',' +
         CampoCsv(v.LoSMedio) + ',' + v.xMassimo + ',' + v.coda95Massima + ',' + v.rapportoMassimo +
         ',' + std::to_string(e.messaggi.size()) + ',' + CampoCsv(TestoVisibile(errore)) + ',' +
         std::string(metodo) + '\n';
}

std::string Jsonl(const std::string& file, const EsitoComando& e, const std::string& errore,
                  std::string_view metodo, const std::string* periodo) {
  nlohmann::ordered_json riga;
  riga["file"] = TestoVisibile(file);
  if (errore.empty()) {
    const Cifre c = CifreDi(e);
    riga["ciclo"] = e.stato.cicloReale;
    riga["ritardo_medio"] = NumeroJson(c.ritardoMedio);
    riga["los_medio"] = c.LoSMedio;
    riga["x_max"] = c.xMassimo.empty() ? nlohmann::ordered_json() : NumeroJson(c.xMassimo);
    riga["coda95_max_m"] =
        c.coda95Massima.empty() ? nlohmann::ordered_json() : NumeroJson(c.coda95Massima);
    riga["rapporto_accumulo_max"] =
        c.rapportoMassimo.empty() ? nlohmann::ordered_json() : NumeroJson(c.rapportoMassimo);
  } else {
    for (const char* campo :
         {"ciclo", "ritardo_medio", "los_medio", "x_max", "coda95_max_m", "rapporto_accumulo_max"})
      riga[campo] = nullptr;
  }
  riga["problemi"] = e.messaggi.size();
  riga["errore"] =
      errore.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(TestoVisibile(errore));
  nlohmann::ordered_json messaggi = nlohmann::ordered_json::array();
  for (const std::string& m : e.messaggi) messaggi.push_back(TestoVisibile(m));
  riga["messaggi"] = std::move(messaggi);
  riga["metodo"] = metodo.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(metodo);
  if (periodo && !periodo->empty()) riga["periodo"] = TestoVisibile(*periodo);
  // The data check's codes ("controllo": ["C04", …]) join here once
  // ControlloDati (engine/controllo.h) is built.
  return riga.dump() + '\n';
}

}  // namespace

bool FormatoDaNome(std::string_view nome, Formato& formato) {
  if (nome == "testo")
    formato = Formato::Testo;
  else if (nome == "csv")
    formato = Formato::Csv;
  else if (nome == "jsonl")
    formato = Formato::Jsonl;
  else
    return false;
  return true;
}

std::string IntestazioneRiepilogo(Formato formato, bool conPeriodi) {
  return formato == Formato::Csv ? std::string("file,ciclo,ritardo_medio,los_medio,x_max,"
                                               "coda95_max_m,rapporto_accumulo_max,problemi,"
                                               "errore,metodo") +
                                       (conPeriodi ? ",periodo\n" : "\n")
                                 : "";
}

std::string RigaRiepilogo(Formato formato, const std::string& file, const EsitoComando& esito,
                          const std::string& errore, std::string_view metodo,
                          const std::string* periodo) {
  switch (formato) {
    case Formato::Csv: {
      std::string riga = Csv(file, esito, errore, metodo);
      if (periodo) riga.insert(riga.size() - 1, ',' + CampoCsv(TestoVisibile(*periodo)));
      return riga;
    }
    case Formato::Jsonl:
      return Jsonl(file, esito, errore, metodo, periodo);
    case Formato::Testo:
      break;
  }
  return Testo(file, esito, errore, periodo);
}

}  // namespace strevola::cli
