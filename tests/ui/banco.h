// The main window as the tests of editing and files use it: shown, linked to
// a results window and a phase examples window, its dialogs answered from
// the fixture's script; with short ways to its controls.
#pragma once

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "file/filerete.h"
#include "fixture.h"
#include "principale/finestraesempifasi.h"
#include "principale/finestraprincipale.h"
#include "principale/griglia.h"
#include "risultati/finestrarisultati.h"

namespace strevola::prova {

struct BancoPrincipale {
  FixtureFinestre fixture;
  QTemporaryDir cartella;
  // Declared last, so gone first: the windows it links to outlive it.
  FinestraRisultati risultati{fixture.dialoghi};
  FinestraEsempiFasi esempi;
  FinestraPrincipale principale{fixture.dialoghi};

  BancoPrincipale() {
    principale.Collega(&risultati, &esempi, nullptr);
    principale.show();
  }

  template <class T = QWidget>
  T* Trova(const QString& nome) const {
    return principale.findChild<T*>(nome);
  }
  GrigliaTesti* Dati() const { return Trova<GrigliaTesti>(QStringLiteral("Tabella_Dati")); }
  GrigliaTesti* Fasi() const { return Trova<GrigliaTesti>(QStringLiteral("Tabella_Fasi")); }
  QLineEdit* Casella(const char* nome) const { return Trova<QLineEdit>(QString::fromLatin1(nome)); }
  QComboBox* Combo(const char* nome) const { return Trova<QComboBox>(QString::fromLatin1(nome)); }
  void Comando(const char* nome) const { Clicca(Trova(QString::fromLatin1(nome))); }

  QString Percorso(const char* nome) const { return cartella.filePath(QString::fromLatin1(nome)); }
  /// Writes `rete` to a file of the test's folder and returns its path.
  QString File(const char* nome, const DatiRete& rete) const {
    const QString percorso = Percorso(nome);
    SalvaRete(rete, QFile::encodeName(percorso).toStdString());
    return percorso;
  }
  /// The network a file holds now.
  static DatiRete Contenuto(const QString& percorso) {
    DatiRete rete;
    ApriRete(rete, QFile::encodeName(percorso).toStdString());
    return rete;
  }
  /// Opens `percorso` through the window, as the user would from the open dialog.
  void Apri(const QString& percorso) {
    fixture.dialoghi.RispondiApri(percorso);
    Comando("ApriRete_IMG");
  }
};

/// A network whose file reads back exactly: every data cell filled.
inline DatiRete ReteCompleta() {
  DatiRete rete;
  for (const ComandoRiempi& c : ComandiRiempi) rete.RiempiColonna(c.colonna, c.testo);
  for (int r = 0; r < NumManovre; ++r) rete.tabellaDati[r][ColFlusso] = std::to_string(100 + r);
  return rete;
}

}  // namespace strevola::prova
