#include "risultati/avvisoesportazione.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "applicazione/finestra.h"

namespace strevola {

AvvisoEsportazione::AvvisoEsportazione(QWidget* genitore) : QWidget(genitore) {
  setObjectName(QStringLiteral("AvvisoEsportazione"));
  ImpostaSfondo(*this, QColor(0xC8, 0xE6, 0xC9));
  QPalette scritta = palette();
  scritta.setColor(QPalette::WindowText, ColoreSfondoScuro);
  setPalette(scritta);
  testo_ = new QLabel(this);
  testo_->setObjectName(QStringLiteral("AvvisoEsportazione_LAB"));
  testo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* riga = new QHBoxLayout(this);
  riga->setContentsMargins(8, 3, 8, 3);
  riga->addWidget(testo_, 1);
  struct Pulsante {
    const char* nome;
    const char* testo;
    int azione;  // 0 the file, 1 its folder, 2 closes the bar
  };
  constexpr Pulsante Pulsanti[] = {{"ApriEsportato_BTN", "Apri", 0},
                                   {"ApriCartellaEsportato_BTN", "Apri cartella", 1},
                                   {"ChiudiAvviso_BTN", "Chiudi", 2}};
  for (const Pulsante& p : Pulsanti) {
    auto* pulsante = new QPushButton(QString::fromUtf8(p.testo), this);
    pulsante->setObjectName(QString::fromLatin1(p.nome));
    riga->addWidget(pulsante);
    connect(pulsante, &QPushButton::clicked, this, [this, azione = p.azione] {
      if (azione == 2)
        hide();
      else
        emit Apri(Indirizzo(azione == 1));
    });
  }
  hide();
}

void AvvisoEsportazione::Mostra(const QString& percorso, const QString& testo) {
  percorso_ = QFileInfo(percorso).absoluteFilePath();
  testo_->setText(testo.arg(QDir::toNativeSeparators(percorso_)));
  show();
}

QUrl AvvisoEsportazione::Indirizzo(bool cartella) const {
  return QUrl::fromLocalFile(cartella ? QFileInfo(percorso_).absolutePath() : percorso_);
}

}  // namespace strevola
