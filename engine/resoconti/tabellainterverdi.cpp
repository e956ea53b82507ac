#include "resoconti/tabellainterverdi.h"

#include "modello/numeri.h"
#include "modello/testo.h"

namespace strevola {

std::string_view TestoConflitto(Conflitto c) {
  switch (c) {
    case Conflitto::NonAmmesso:
      return "non ammesso";
    case Conflitto::Ammesso:
      return "ammesso";
    case Conflitto::Nessuno:
      break;
  }
  return "";
}

std::string NomeMovimento(int movimento) {
  return movimento >= PrimoPedone ? NomePedoni(movimento - PrimoPedone) : std::to_string(movimento);
}

std::vector<std::array<std::string, ColonneInterverdi.size()>> RigheCoppie(
    const MatriceInterverdi& m) {
  std::vector<std::array<std::string, ColonneInterverdi.size()>> righe;
  for (const CoppiaInterverde& c : m.coppie) {
    const char* forzata = c.sgomberoForzato && c.ingressoForzato ? "entrambe"
                          : c.sgomberoForzato                    ? "sgombero"
                          : c.ingressoForzato                    ? "ingresso"
                                                                 : "";
    righe.push_back(
        {m.gruppi[static_cast<size_t>(c.da)].nome, m.gruppi[static_cast<size_t>(c.a)].nome,
         std::string(TestoConflitto(c.conflitto)), NomeMovimento(c.movimentoDa),
         NomeMovimento(c.movimentoA), Formatta(c.sgomberoCalcolato, 2),
         Formatta(c.ingressoCalcolato, 2), Formatta(c.sgombero, 2), Formatta(c.ingresso, 2),
         forzata, Formatta(c.tempoPassaggio, 3), Formatta(c.lunghezzaVeicolo, 2),
         Formatta(c.velocitaSgombero, 2), Formatta(c.velocitaIngresso, 2),
         Formatta(c.tempoSgombero, 3), Formatta(c.tempoIngresso, 3), std::to_string(c.interverde)});
  }
  return righe;
}

std::vector<std::array<std::string, ColonneTransizioni.size()>> RigheTransizioni(
    const MatriceInterverdi& m) {
  std::vector<std::array<std::string, ColonneTransizioni.size()>> righe;
  for (const Transizione& t : m.transizioni) {
    const CoppiaInterverde* c = t.coppia < 0 ? nullptr : &m.coppie[static_cast<size_t>(t.coppia)];
    const int32_t mancano = Differenza32(t.tuttoRossoRichiesto, t.tuttoRosso);
    righe.push_back({std::to_string(t.fase + 1), std::to_string(t.successiva + 1),
                     std::to_string(t.giallo), std::to_string(t.interverde),
                     std::to_string(t.tuttoRossoRichiesto), std::to_string(t.tuttoRosso),
                     std::to_string(mancano > 0 ? mancano : 0),
                     c ? m.gruppi[static_cast<size_t>(c->da)].nome : "",
                     c ? m.gruppi[static_cast<size_t>(c->a)].nome : ""});
  }
  return righe;
}

std::string InterverdiInCsv(const MatriceInterverdi& m) {
  std::string csv;
  AggiungiRigaCsv(csv, ColonneInterverdi);
  for (const auto& riga : RigheCoppie(m)) AggiungiRigaCsv(csv, riga);
  csv += '\n';
  AggiungiRigaCsv(csv, ColonneTransizioni);
  for (const auto& riga : RigheTransizioni(m)) AggiungiRigaCsv(csv, riga);
  return csv;
}

}  // namespace strevola
