#include "principale/suggerimenti.h"

#include "applicazione/finestra.h"
#include "modello/campi.h"
#include "modello/datirete.h"

namespace strevola {
QString SuggerimentoFasi() {
  return QStringLiteral(
      "Fasi nelle righe (1–4), manovre nelle colonne (1–12): una X nella riga di una fase dà il "
      "verde alla manovra in quella fase; qualsiasi testo vale come X");
}

QString SuggerimentoManovra(int manovra) {
  static const char* const svolte[] = {"svolta a sinistra", "diritto", "svolta a destra"};
  return QStringLiteral(
             "Manovra %1: %2, %3. Una X (o qualsiasi testo) nella riga di una fase "
             "le dà il verde in quella fase")
      .arg(manovra)
      .arg(Testo(ApproccioDiManovra(manovra).direzione), QLatin1String(svolte[(manovra - 1) % 3]));
}

QString SuggerimentoCorsie(size_t approccio) {
  return Testo(DescrizioneDi(Approcci[approccio].voce).suggerimento);
}

QString SuggerimentoNome() { return Testo(DescrizioneDi(CampoRete::NomeRete).suggerimento); }

}  // namespace strevola
