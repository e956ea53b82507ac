#include "risultati/elencorilievi.h"

namespace strevola {

ElencoRilievi::ElencoRilievi(QWidget* genitore) : QListWidget(genitore) {
  setWordWrap(true);
  setAlternatingRowColors(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Lines are whole sentences: they wrap to the width and never scroll sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setResizeMode(QListView::Adjust);
  setSpacing(2);
  connect(this, &QListWidget::itemClicked, this, &ElencoRilievi::Scelto);
  connect(this, &QListWidget::itemActivated, this, &ElencoRilievi::Scelto);
}

void ElencoRilievi::Mostra(const std::vector<Rilievo>& rilievi) {
  clear();
  luoghi_.clear();
  for (const Rilievo& r : rilievi) {
    auto* voce = new QListWidgetItem(QString::fromStdString(r.Riga()), this);
    voce->setData(Qt::UserRole, static_cast<int>(luoghi_.size()));
    const std::string dove = DescriviLuogo(r.luogo);
    if (!dove.empty()) voce->setToolTip(QString::fromStdString(dove));
    luoghi_.push_back(r.luogo);
  }
  if (rilievi.empty()) {
    auto* voce = new QListWidgetItem(QStringLiteral("Nessun rilievo sui dati della rete."), this);
    voce->setFlags(Qt::ItemIsEnabled);
  }
}

void ElencoRilievi::Scelto(QListWidgetItem* voce) {
  const QVariant indice = voce ? voce->data(Qt::UserRole) : QVariant();
  if (!indice.isValid()) return;
  const Luogo& luogo = luoghi_[static_cast<size_t>(indice.toInt())];
  if (luogo.Noto()) emit LuogoScelto(luogo);
}

}  // namespace strevola
