#include "assistenti/dialogopedonale.h"

#include "modello/datirete.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

enum IngressoPedonale { IngLunghezza, IngVelocita, IngAvvio };
constexpr DialogoAssistente::Ingresso Ingressi[] = {
    {"Lunghezza (m)", "la lunghezza"},
    {"Velocità (m/s)", "la velocità dei pedoni"},
    {"Avvio (s)", "il tempo di avvio"},
};
// One crossing on each arm, a row each in the order of the engine's table of
// approaches; the name of row `riga`'s approach ("ovest").
QString Direzione(size_t riga) {
  const std::string_view nome = Approcci[riga].direzione;
  return QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()));
}

QStringList NomiRighe() {
  QStringList righe;
  for (size_t i = 0; i < Approcci.size(); ++i)
    righe << QStringLiteral("Attraversamento ") + Direzione(i);
  return righe;
}

}  // namespace

DialogoPedonale::DialogoPedonale(QWidget* genitore)
    : DialogoAssistente(
          QStringLiteral("Calcola verde minimo pedonale"), NomiRighe(), Ingressi,
          {QStringLiteral("Verde (s)")},
          QStringLiteral("Verde pedonale = avvio + lunghezza / velocità. Si propone per V Min il "
                         "valore più grande fra gli attraversamenti, arrotondato per eccesso al "
                         "secondo. Un attraversamento senza lunghezza non conta."),
          genitore) {
  setObjectName(QStringLiteral("DialogoPedonale"));
  for (int r = 0; r < Righe(); ++r) {
    ImpostaIngresso(r, IngVelocita, QString::number(VelocitaPedonalePredefinita, 'f', 1));
    ImpostaIngresso(r, IngAvvio, QString::number(AvvioPedonalePredefinito, 'f', 0));
  }
  Ricalcola();
}

void DialogoPedonale::Ricalcola() {
  suggerimento_.reset();
  std::vector<Attraversamento> attraversamenti;
  std::vector<int> righe;
  QString errore;
  for (int r = 0; r < Righe(); ++r) {
    ImpostaUscita(r, 0, {});
    if (!RigaUsata(r)) continue;
    const QString chi = QStringLiteral("Attraversamento ") + Direzione(static_cast<size_t>(r));
    Attraversamento a{.nome = Direzione(static_cast<size_t>(r)).toStdString()};
    for (auto [colonna, campo] : {std::pair{IngLunghezza, &Attraversamento::lunghezza},
                                  {IngVelocita, &Attraversamento::velocita},
                                  {IngAvvio, &Attraversamento::avvio}}) {
      const std::optional<double> valore = Numero(r, colonna, chi, errore);
      if (!valore) return MostraErrore(errore);
      a.*campo = *valore;
    }
    attraversamenti.push_back(a);
    righe.push_back(r);
  }
  try {
    SuggerimentoVerdePedonale s = SuggerisciVerdePedonale(attraversamenti);
    for (size_t i = 0; i < righe.size(); ++i)
      ImpostaUscita(righe[i], 0, QString::fromStdString(Formatta(s.attraversamenti[i], 2)));
    MostraProposta(QStringLiteral("Valore proposto: V Min %1 s").arg(s.verdeMinimo));
    suggerimento_ = std::move(s);
  } catch (const ErroreAssistente& e) {
    MostraErrore(QString::fromStdString(e.what()));
  }
}

}  // namespace strevola
