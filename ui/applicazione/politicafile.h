// What happens to the network's file: open, save, save as, the question
// "Salvare le modifiche a NOME?" before the network is left, and the list
// of recent networks. The window only asks; every box and file dialog goes
// through Dialoghi, and every change of the network through the document.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class QMimeData;
class QWidget;

namespace strevola {

class Dialoghi;
class DocumentoRete;

class PoliticaFile : public QObject {
  Q_OBJECT
 public:
  /// `finestra` owns the boxes; `conferma` commits what is being typed, so
  /// that the policy sees the network the window shows.
  PoliticaFile(DocumentoRete& documento, Dialoghi& dialoghi, QWidget& finestra,
               std::function<void()> conferma);

  /// Asks "Salvare le modifiche a NOME?" when the network differs from its
  /// file, and saves if told to. True when the network may be left.
  bool ConfermaAbbandono();
  /// "Nuova rete", after the question.
  void Nuova();
  /// "Apri rete": the question, then the open dialog in the file's folder.
  void Apri();
  /// Opens a network file, after the question; on any error the network
  /// stays as it was and the error box says where and what to do. False
  /// when nothing was opened.
  bool ApriFile(const QString& percorso);
  /// "Salva rete": the save dialog, in the current file's folder with its name.
  void SalvaConNome();
  /// Ctrl+S: to the current file without asking, once the network has one.
  void Salva();

  /// The recent networks, filled each time it opens.
  QMenu* MenuRecenti();

  /// The .qrv file a drop carries; empty when it carries none.
  static QString FileRete(const QMimeData* dati);

 private:
  bool Leggi(const QString& percorso);
  bool SalvaIn(const QString& percorso);
  bool Scegli();
  bool CelleRileggibiliOConfermate();
  QString NomeDelDocumento() const;

  DocumentoRete& documento_;
  Dialoghi& dialoghi_;
  QWidget& finestra_;
  std::function<void()> conferma_;
  QMenu* recenti_ = nullptr;
};

}  // namespace strevola
