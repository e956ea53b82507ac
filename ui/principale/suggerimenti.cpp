#include "principale/suggerimenti.h"

#include "modello/datirete.h"

namespace strevola {
namespace {

QString Testo(std::string_view testo) {
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

}  // namespace

QString SuggerimentoFasi() {
  return QStringLiteral(
      "Fasi nelle righe (1–4), manovre nelle colonne (1–12): una X nella riga di una fase dà il "
      "verde alla manovra in quella fase; qualsiasi testo vale come X");
}

QString SuggerimentoManovra(int manovra) {
  static const char* const svolte[] = {"svolta a sinistra", "diritto", "svolta a destra"};
  const int approccio = IndiceApproccio((manovra - 1) / 3 * 3 + 1);
  return QStringLiteral(
             "Manovra %1: %2, %3. Una X (o qualsiasi testo) nella riga di una fase "
             "le dà il verde in quella fase")
      .arg(manovra)
      .arg(Testo(Approcci[static_cast<size_t>(approccio)].direzione),
           QLatin1String(svolte[(manovra - 1) % 3]));
}

QString SuggerimentoCorsie(size_t approccio) {
  const int sinistra = Approcci[approccio].sinistra;
  return QStringLiteral(
             "Corsie dell'approccio %1 (manovre %2, %3, %4): 3 corsie = sinistra, diritto e "
             "destra separate; 2 corsie A = sinistra e diritto insieme; 2 corsie B = diritto e "
             "destra insieme; 1 corsia = tutte insieme")
      .arg(Testo(Approcci[approccio].direzione))
      .arg(sinistra)
      .arg(sinistra + 1)
      .arg(sinistra + 2);
}

QString SuggerimentoNome() {
  return QStringLiteral(
      "Nome rete: il nome dell'incrocio, scritto nel titolo del disegno delle fasi");
}

}  // namespace strevola
