#include "principale/elementiprincipale.h"

#include <QFileInfo>

#include "applicazione/finestra.h"
#include "applicazione/immaginesvg.h"
#include "modello/migliaia.h"

namespace strevola {
namespace {

// The name of a control's companion: "FSo_TXT" gives "FSo_LAB" for "_LAB".
QString Compagno(const char* nome, const char* suffisso) {
  QString base = QString::fromLatin1(nome);
  base.chop(4);
  return base + QLatin1String(suffisso);
}

}  // namespace

std::array<ColonnaGriglia, NumColonneTabellaDati> ColonneGrigliaDati() {
  std::array<ColonnaGriglia, NumColonneTabellaDati> colonne{};
  for (size_t c = 0; c < colonne.size(); ++c)
    colonne[c] = {ColonneTabellaDati[c].titolo.data(), disposizione::LarghezzeDati[c],
                  ColonneTabellaDati[c].nome.data(), ColonneTabellaDati[c].numerica};
  for (int c : ColonneDiConteggi) colonne[static_cast<size_t>(c)].conteggio = true;
  return colonne;
}

ImmagineSvg* NuovoComando(QWidget* riga, const disposizione::Comando& c) {
  auto* immagine = new ImmagineSvg(QString::fromLatin1(c.icona), riga);
  immagine->setObjectName(QString::fromLatin1(c.nome));
  immagine->setGeometry(c.x, 5, 42, 42);
  immagine->RendiComando();
  immagine->ImpostaBagliore(disposizione::Oro);
  const QString didascalia = QString::fromUtf8(c.didascalia);
  const int larghezza = c.larghezzaDidascalia;
  NuovaEtichetta(riga, Compagno(c.nome, "_LAB"), didascalia,
                 QRect(c.x + 21 - larghezza / 2, 5 + 41, larghezza, 19), Qt::AlignCenter);
  QString suggerimento = didascalia;
  if (*c.tasti) suggerimento += QStringLiteral(" (") + QString::fromUtf8(c.tasti) + u')';
  immagine->setToolTip(suggerimento + QStringLiteral(": ") + QString::fromUtf8(c.spiegazione));
  return immagine;
}

QString TitoloFinestra(const QString& percorso) {
  if (percorso.isEmpty()) return QString::fromLatin1(disposizione::Titolo);
  return QFileInfo(percorso).fileName() + QStringLiteral("[*] - ") +
         QString::fromLatin1(disposizione::Titolo);
}

}  // namespace strevola
