#include "assistenti/dialogosgombero.h"

#include "modello/numeri.h"

namespace strevola {
namespace {

enum IngressoSgombero { IngVelocita, IngPendenza, IngDistanza, IngLunghezza };
constexpr DialogoAssistente::Ingresso Ingressi[] = {
    {"Velocità (km/h)", "la velocità"},
    {"Pendenza (%)", "la pendenza"},
    {"Distanza (m)", "la distanza da sgomberare"},
    {"L veicolo (m)", "la lunghezza del veicolo"},
};
// An approach a row, its name capitalised.
QStringList NomiRighe() {
  QStringList righe;
  for (size_t i = 0; i < Approcci.size(); ++i) {
    QString riga = DialogoAssistente::Direzione(static_cast<int>(i));
    riga[0] = riga[0].toUpper();
    righe << riga;
  }
  return righe;
}

QString Testo(double valore) { return QString::fromStdString(Formatta(valore, 2)); }

}  // namespace

DialogoSgombero::DialogoSgombero(const DatiRete& rete, QWidget* genitore)
    : DialogoAssistente(
          QStringLiteral("Calcola giallo e tutto rosso"), NomiRighe(), Ingressi,
          {QStringLiteral("Giallo (s)"), QStringLiteral("TR (s)")},
          QStringLiteral("Giallo = t + v / (2a + 2gG), con t = 1.0 s, a = 3.0 m/s², g = 9.81 m/s²;"
                         " tutto rosso = (W + L) / v. Si propone il valore più grande fra gli "
                         "approcci, arrotondato per eccesso al secondo (giallo almeno 3 s). "
                         "Un approccio senza velocità non conta."),
          genitore) {
  setObjectName(QStringLiteral("DialogoSgombero"));
  for (int r = 0; r < Righe(); ++r) {
    const std::string& pendenza =
        rete.tabellaDati[static_cast<size_t>(Approcci[static_cast<size_t>(r)].sinistra - 1)]
                        [strevola::ColPendenza];
    ImpostaIngresso(
        r, IngPendenza,
        NumeroDigitato(pendenza) ? QString::fromStdString(pendenza) : QStringLiteral("0"));
    ImpostaIngresso(r, IngLunghezza, QString::number(LunghezzaVeicoloPredefinita, 'f', 0));
  }
  Ricalcola();
}

void DialogoSgombero::Ricalcola() {
  suggerimento_.reset();
  std::vector<int> righe;
  const std::optional<std::vector<ApproccioSgombero>> approcci =
      LeggiRighe<ApproccioSgombero>(QStringLiteral("Approccio "),
                                    {{IngVelocita, &ApproccioSgombero::velocita},
                                     {IngPendenza, &ApproccioSgombero::pendenza},
                                     {IngDistanza, &ApproccioSgombero::distanza},
                                     {IngLunghezza, &ApproccioSgombero::lunghezzaVeicolo}},
                                    righe);
  if (!approcci) return;
  try {
    SuggerimentoSgombero s = SuggerisciSgombero(*approcci);
    for (size_t i = 0; i < righe.size(); ++i) {
      ImpostaUscita(righe[i], 0, Testo(s.approcci[i].giallo));
      ImpostaUscita(righe[i], 1, Testo(s.approcci[i].tuttoRosso));
    }
    MostraProposta(
        QStringLiteral("Valori proposti: Giallo %1 s, TR %2 s").arg(s.giallo).arg(s.tuttoRosso));
    suggerimento_ = std::move(s);
  } catch (const ErroreAssistente& e) {
    MostraErrore(QString::fromStdString(e.what()));
  }
}

}  // namespace strevola
