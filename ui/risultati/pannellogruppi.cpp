#include "risultati/pannellogruppi.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include "applicazione/dialoghi.h"
#include "canvasqt.h"
#include "diagrammagruppi.h"
#include "file/file.h"
#include "metodo/interverdi.h"

namespace strevola {

PannelloGruppi::PannelloGruppi(Dialoghi& dialoghi, QWidget* genitore)
    : QWidget(genitore), dialoghi_(dialoghi) {
  auto* scorrimento = new QScrollArea(this);
  figura_ = new QLabel;
  figura_->setObjectName(QStringLiteral("DiagrammaGruppi_IMG"));
  figura_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scorrimento->setWidget(figura_);
  scorrimento->setWidgetResizable(true);
  auto* colonna = new QVBoxLayout(this);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->addWidget(scorrimento);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu_gruppi"));
  menu->addAction(QStringLiteral("Salva il diagramma dei gruppi (PNG)…"), this,
                  [this] { Salva(false); })
      ->setObjectName(QStringLiteral("Salva_Gruppi_PNG"));
  menu->addAction(QStringLiteral("Salva il diagramma dei gruppi (SVG)…"), this,
                  [this] { Salva(true); })
      ->setObjectName(QStringLiteral("Salva_Gruppi_SVG"));
  figura_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(figura_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->popup(figura_->mapToGlobal(p)); });
}

void PannelloGruppi::Mostra(const DatiRete& rete, const EsitoComando& esito) {
  matrice_ = MatriceDelCalcolo(rete, esito);
  stato_ = esito.stato;
  nome_ = rete.nomeRete;
  CanvasQt tela;
  DisegnaGruppiDiSegnale(matrice_, stato_, nome_, LarghezzaDiagrammaGruppi,
                         AltezzaDiagrammaGruppi(matrice_.gruppi.size()), tela);
  immagine_ = tela.Immagine();
  figura_->setPixmap(QPixmap::fromImage(immagine_));
}

QByteArray PannelloGruppi::Svg() const {
  QByteArray byte;
  QBuffer buffer(&byte);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generatore;
  generatore.setOutputDevice(&buffer);
  generatore.setSize(immagine_.size());
  generatore.setViewBox(QRect(QPoint(), immagine_.size()));
  generatore.setTitle(QStringLiteral("Diagramma dei gruppi di segnale"));
  QPainter pittore(&generatore);
  CanvasPittore tela(pittore);
  DisegnaGruppiDiSegnale(matrice_, stato_, nome_, immagine_.width(), immagine_.height(), tela);
  pittore.end();
  return byte;
}

void PannelloGruppi::Salva(bool svg) {
  QFileDialog dialogo(this, QStringLiteral("Salva il diagramma dei gruppi di segnale"));
  dialogo.setObjectName(QStringLiteral("DialogoSalvaGruppi"));
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setNameFilter(svg ? QStringLiteral("Disegno SVG (*.svg)")
                            : QStringLiteral("Immagine Portable Network Graphics (*.png)"));
  dialogo.setDefaultSuffix(svg ? QStringLiteral("svg") : QStringLiteral("png"));
  dialogo.selectFile(QStringLiteral("Gruppi di segnale"));
  const QString percorso = dialoghi_.FileDaSalvare(dialogo);
  if (percorso.isEmpty()) return;
  QString motivo;
  if (svg) {
    try {
      const QByteArray byte = Svg();
      ScriviFileAtomico(percorso.toStdString(),
                        std::string_view(byte.constData(), static_cast<size_t>(byte.size())));
    } catch (const std::exception& e) {
      motivo = QString::fromStdString(e.what());
    }
  } else if (!SalvaPng(immagine_, percorso, &motivo)) {
    if (motivo.isEmpty()) motivo = QStringLiteral("scrittura non riuscita");
  }
  if (!motivo.isEmpty())
    dialoghi_.Errore(this, QStringLiteral("Il diagramma non è stato salvato in %1: %2")
                               .arg(QDir::toNativeSeparators(percorso), motivo));
}

}  // namespace strevola
