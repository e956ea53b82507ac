#include "principale/caselleparametri.h"

#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "applicazione/documentorete.h"
#include "applicazione/finestra.h"
#include "modello/numeri.h"
#include "principale/disposizione.h"
#include "principale/suggerimenti.h"

namespace strevola {
namespace {

using namespace disposizione;

std::string DatiRete::*CampoDellaCasella(size_t indice) {
  return indice < Parametri.size() ? Parametri[indice].campo : &DatiRete::nomeRete;
}

const Casella& CasellaDi(std::string_view nome) {
  for (const Casella& c : Caselle)
    if (c.nome == nome) return c;
  return CasellaNome;
}

bool NonNumero(const QString& testo) {
  if (testo.isEmpty()) return false;
  try {
    ConvertiReale(testo.toStdString());
    return false;
  } catch (const ErroreConversione&) {
    return true;
  }
}

}  // namespace

CaselleParametri::CaselleParametri(DocumentoRete& documento, QWidget& contenuto, QObject& filtro)
    : QObject(&contenuto), documento_(documento) {
  for (size_t i = 0; i < caselle_.size(); ++i) {
    const bool nome = i == Parametri.size();
    const disposizione::Casella& c = nome ? CasellaNome : CasellaDi(Parametri[i].nome);
    auto* casella = new QLineEdit(&contenuto);
    casella->setObjectName(Testo(c.nome));
    casella->setGeometry(c.area);
    casella->setAlignment(Qt::AlignCenter);
    // A box cuts at 32,767 characters by default, and the cut text would
    // become the network's: a file's name is kept whole, as the CLI keeps it.
    casella->setMaxLength(std::numeric_limits<int>::max());
    // A file dropped on the window opens it; a box would take it as text.
    casella->setAcceptDrops(false);
    QPalette tavolozza = casella->palette();
    tavolozza.setColor(QPalette::Text, TestoCasella);
    casella->setPalette(tavolozza);
    const QString suggerimento = nome ? SuggerimentoNome() : Testo(Parametri[i].suggerimento);
    casella->setToolTip(suggerimento);
    // Ctrl+Z takes back the network's last step, as everywhere else in the
    // window, rather than the box's own typing.
    casella->installEventFilter(&filtro);
    caselle_[i] = casella;
    const int x = c.area.x();
    const int y = c.area.y();
    const QString base = Testo(c.nome).chopped(4);
    NuovaEtichetta(&contenuto, base + QStringLiteral("_LAB"),
                   nome ? QStringLiteral("Nome rete") : Testo(Parametri[i].etichetta),
                   QRect(x - c.larghezzaEtichetta, y, c.larghezzaEtichetta, 22),
                   Qt::AlignLeft | Qt::AlignVCenter)
        ->setToolTip(suggerimento);
    if (!nome && !Parametri[i].unita.empty())
      NuovaEtichetta(&contenuto, base + QStringLiteral("_UNT"), Testo(Parametri[i].unita),
                     QRect(x + c.area.width() + 2, y, 25, 22), Qt::AlignLeft | Qt::AlignVCenter);
    // Typing in one box is one step until the box is left. Showing the
    // network makes no step: the document takes no change to what it holds.
    connect(casella, &QLineEdit::textChanged, this, [this, i](const QString& testo) {
      documento_.Modifica(
          QStringLiteral("Parametro"),
          [&](DatiRete& rete) { rete.*CampoDellaCasella(i) = testo.toStdString(); },
          static_cast<int>(i));
    });
    connect(casella, &QLineEdit::editingFinished, &documento_, &DocumentoRete::ChiudiUnione);
    if (nome) continue;
    casella->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(casella, &QWidget::customContextMenuRequested, this,
            [this, casella](const QPoint& punto) { emit MenuRichiesto(casella, punto); });
  }
}

void CaselleParametri::Mostra() {
  const DatiRete& rete = documento_.Dati();
  for (size_t i = 0; i < caselle_.size(); ++i) {
    QLineEdit* casella = caselle_[i];
    const QString testo = QString::fromStdString(rete.*CampoDellaCasella(i));
    if (casella->text() != testo) casella->setText(testo);
    const bool numerico = i < Parametri.size();
    const bool nonNumero = numerico && NonNumero(testo);
    QPalette tavolozza = casella->palette();
    tavolozza.setColor(QPalette::Text, nonNumero ? TestoNonNumero : TestoCasella);
    tavolozza.setBrush(QPalette::Base, numerico && (nonNumero || testo.isEmpty())
                                           ? QBrush(SfondoDaCorreggere)
                                           : casella->window()->palette().brush(QPalette::Base));
    if (tavolozza != casella->palette()) casella->setPalette(tavolozza);
  }
}

}  // namespace strevola
