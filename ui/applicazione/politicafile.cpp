#include "applicazione/politicafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "applicazione/dialoghi.h"
#include "applicazione/documentorete.h"
#include "applicazione/impostazioni.h"
#include "file/filerete.h"
#include "modello/lettura.h"
#include "modello/luogo.h"
#include "modello/numeri.h"

namespace strevola {
namespace {

// A new network has almost a hundred empty cells: the box names the first
// few and counts the rest, so that it still fits on the screen.
QString ElencoCelle(const std::vector<std::string>& celle) {
  constexpr size_t Mostrate = 12;
  QString elenco;
  for (size_t i = 0; i < celle.size() && i < Mostrate; ++i)
    elenco += QStringLiteral("\n - ") + QString::fromStdString(celle[i]);
  if (celle.size() > Mostrate)
    elenco += QStringLiteral("\n … e altre %1").arg(celle.size() - Mostrate);
  return elenco;
}

}  // namespace

PoliticaFile::PoliticaFile(DocumentoRete& documento, Dialoghi& dialoghi, QWidget& finestra,
                           std::function<void()> conferma)
    : QObject(&finestra),
      documento_(documento),
      dialoghi_(dialoghi),
      finestra_(finestra),
      conferma_(std::move(conferma)) {}

QString PoliticaFile::NomeDelDocumento() const {
  if (!documento_.Percorso().isEmpty()) return QFileInfo(documento_.Percorso()).fileName();
  const QString nome = QString::fromStdString(documento_.Dati().nomeRete);
  return nome.isEmpty() ? QStringLiteral("rete senza nome") : nome;
}

bool PoliticaFile::ConfermaAbbandono() {
  conferma_();
  if (!documento_.Modificata()) return true;
  const QString domanda = DomandaSalvareModifiche(NomeDelDocumento());
  switch (dialoghi_.SalvareModifiche(&finestra_, domanda)) {
    case RispostaModifiche::Salva:
      return documento_.Percorso().isEmpty()
                 ? Scegli()
                 : CelleRileggibiliOConfermate() && SalvaIn(documento_.Percorso());
    case RispostaModifiche::NonSalvare:
      return true;
    case RispostaModifiche::Annulla:
      break;
  }
  return false;
}

void PoliticaFile::Nuova() {
  if (ConfermaAbbandono()) documento_.Nuova();
}

void PoliticaFile::Apri() {
  if (!ConfermaAbbandono()) return;
  const QString cartella = documento_.Percorso().isEmpty()
                               ? impostazioni::UltimaCartella()
                               : QFileInfo(documento_.Percorso()).absolutePath();
  const QString percorso = dialoghi_.NomeFileApri(&finestra_, cartella);
  if (percorso.isEmpty()) {
    dialoghi_.Messaggio(&finestra_, QStringLiteral("Devi selezionare un file"));
    return;
  }
  Leggi(percorso);
}

bool PoliticaFile::ApriFile(const QString& percorso) {
  return ConfermaAbbandono() && Leggi(percorso);
}

bool PoliticaFile::Leggi(const QString& percorso) {
  // Read into a record of its own: a file that fails half-way leaves the
  // window's network exactly as it was.
  DatiRete letta;
  QString errore;
  try {
    strevola::ApriRete(letta, QFile::encodeName(percorso).toStdString());
  } catch (const ErroreFile& e) {
    errore = TestoErrore(e.what(), SpiegaErrore(e.luogo, Difetto::Mancante));
  } catch (const ErroreConversione& e) {
    errore = TestoErrore(e.what(), SpiegaErrore(e.luogo, Difetto::NonNumero, e.testo));
  } catch (const std::exception& e) {
    errore = QString::fromStdString(e.what());
  }
  if (!errore.isEmpty()) {
    dialoghi_.Errore(&finestra_, errore);
    return false;
  }
  documento_.Apri(letta, percorso);
  impostazioni::RetiUsata(percorso);
  return true;
}

bool PoliticaFile::CelleRileggibiliOConfermate() {
  const std::vector<std::string> celle = CelleNonRileggibili(documento_.Dati());
  return celle.empty() ||
         dialoghi_.ConfermaSalvataggio(
             &finestra_,
             QStringLiteral("Queste celle non si potranno rileggere dal file così come sono:") +
                 ElencoCelle(celle) + QStringLiteral("\n\nSalvare comunque?"));
}

bool PoliticaFile::Scegli() {
  if (!CelleRileggibiliOConfermate()) return false;
  const QString proposta =
      documento_.Percorso().isEmpty() ? impostazioni::UltimaCartella() : documento_.Percorso();
  const QString percorso = dialoghi_.NomeFileSalva(&finestra_, proposta);
  return !percorso.isEmpty() && SalvaIn(percorso);
}

bool PoliticaFile::SalvaIn(const QString& percorso) {
  try {
    strevola::SalvaRete(documento_.Dati(), QFile::encodeName(percorso).toStdString());
  } catch (const std::exception& errore) {
    dialoghi_.Errore(&finestra_, QString::fromStdString(errore.what()));
    return false;
  }
  documento_.Salvata(percorso);
  impostazioni::RetiUsata(percorso);
  return true;
}

void PoliticaFile::SalvaConNome() {
  conferma_();
  Scegli();
}

void PoliticaFile::Salva() {
  conferma_();
  if (documento_.Percorso().isEmpty())
    Scegli();
  else if (CelleRileggibiliOConfermate())
    SalvaIn(documento_.Percorso());
}

QMenu* PoliticaFile::MenuRecenti() {
  if (recenti_) return recenti_;
  // Filled each time it opens: another copy of the program may have added
  // a network since.
  recenti_ = new QMenu(&finestra_);
  recenti_->setObjectName(QStringLiteral("MenuRetiRecenti"));
  connect(recenti_, &QMenu::aboutToShow, this, [this] {
    recenti_->clear();
    const QStringList recenti = impostazioni::RetiRecenti();
    for (int i = 0; i < recenti.size(); ++i) {
      const QString percorso = recenti[i];
      QAction* voce = recenti_->addAction(
          QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(percorso).fileName()));
      voce->setObjectName(QStringLiteral("Recente_%1").arg(i + 1));
      voce->setToolTip(QDir::toNativeSeparators(percorso));
      connect(voce, &QAction::triggered, this, [this, percorso] {
        if (!QFileInfo::exists(percorso)) impostazioni::RetiDimentica(percorso);
        ApriFile(percorso);
      });
    }
    if (recenti.isEmpty())
      recenti_->addAction(QStringLiteral("Nessuna rete recente"))->setEnabled(false);
  });
  recenti_->setToolTipsVisible(true);
#ifdef Q_OS_MACOS
  recenti_->setAsDockMenu();
#endif
  return recenti_;
}

QString PoliticaFile::FileRete(const QMimeData* dati) {
  if (!dati || !dati->hasUrls() || dati->urls().isEmpty()) return {};
  const QUrl url = dati->urls().constFirst();
  if (!url.isLocalFile() || !url.toLocalFile().endsWith(QLatin1String(".qrv"), Qt::CaseInsensitive))
    return {};
  return url.toLocalFile();
}

}  // namespace strevola
