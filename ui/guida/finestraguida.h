// The user guide: the Markdown chapters of docs/guida, compiled in and shown
// by QTextBrowser, with a table of contents, links between sections and a
// search box; and F1, which opens it anywhere at the section about the
// focused field.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <vector>

#include "guida/capitoliguida.h"
#include "guida/mappaguida.h"

class QLabel;
class QLineEdit;
class QTextBrowser;
class QTextDocument;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace strevola {

class FinestraGuida : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraGuida(QWidget* genitore = nullptr);

  /// Shows the window, raised, at `indirizzo` ("03-dati.md#flusso"; a
  /// chapter alone opens at its top; empty keeps the page shown, the index
  /// the first time). Over a modal window the guide opens modal itself, so
  /// that it can be read and closed.
  void Mostra(const QString& indirizzo = {});

  /// The page shown: chapter file, then "#" and the anchor when there is one.
  QString Indirizzo() const;
  const std::vector<CapitoloGuida>& Capitoli();

  /// The next occurrence of `testo` after the cursor, then from the top of
  /// each following chapter in turn, the chapter shown last; selects it and
  /// returns true, or says it found nothing.
  bool TrovaSuccessivo(const QString& testo);

 public slots:
  void Indietro();
  void Avanti();

 protected:
  void hideEvent(QHideEvent* evento) override;

 private:
  void Prepara();
  void CreaIndice();
  void Vai(const QString& indirizzo, bool inCronologia = true);
  void MostraCapitolo(int capitolo);
  void LinkCliccato(const QUrl& url);
  void AggiornaPulsanti();
  int CapitoloDi(const QString& file) const;
  const QString& TestoSemplice(int capitolo);

  std::vector<CapitoloGuida> capitoli_;
  std::vector<QString> testiSemplici_;  ///< each chapter as plain text, made on the first search
  int capitolo_ = -1;
  QString ancora_;
  std::vector<QString> cronologia_;
  int posizione_ = -1;

  QTreeWidget* indice_ = nullptr;
  QTextBrowser* testo_ = nullptr;
  QLineEdit* cerca_ = nullptr;
  QLabel* esito_ = nullptr;
  QToolButton* indietro_ = nullptr;
  QToolButton* avanti_ = nullptr;
};

/// F1 in any window of the application opens the guide at the section about
/// the focused control, or about the window. Installed on the application.
class AiutoF1 : public QObject {
 public:
  explicit AiutoF1(FinestraGuida& guida, QObject* genitore = nullptr)
      : QObject(genitore), guida_(guida) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  FinestraGuida& guida_;
};

}  // namespace strevola
