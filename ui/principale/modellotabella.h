// The data table and the phase table as item models over the document: a
// cell shows the network's text, and writing a cell is one step of the
// document's history. A network changed by any means (a step, Ctrl+Z, a
// file opened) is shown again from the document, never copied by hand.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <array>

#include "metodo/gruppicorsie.h"
#include "modello/datirete.h"

namespace strevola {

/// The window's data table: the network's data columns, then the storage
/// length (ColAccumulo).
inline constexpr int NumColonneTabellaDati = NumColonneDati + 1;
inline constexpr std::array<DescrizioneColonna, NumColonneTabellaDati> ColonneTabellaDati = [] {
  std::array<DescrizioneColonna, NumColonneTabellaDati> colonne{};
  for (size_t c = 0; c < ColonneDati.size(); ++c) colonne[c] = ColonneDati[c];
  colonne[ColAccumulo] = DescriviColonna(CampoRete::Accumulo);
  return colonne;
}();

class DocumentoRete;
struct CellaScritta;

class ModelloTabella : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum class Tabella { Dati, Fasi };

  ModelloTabella(DocumentoRete& documento, Tabella tabella, QObject* genitore = nullptr);

  int rowCount(const QModelIndex& genitore = {}) const override;
  int columnCount(const QModelIndex& genitore = {}) const override;
  /// The cell's text; in the data table's numeric columns, red text for what
  /// is not a number and a tint on what the command cannot read.
  QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
  /// Writes one cell as one step ("Cella" or "Fase").
  bool setData(const QModelIndex& indice, const QVariant& valore,
               int ruolo = Qt::EditRole) override;

  /// Writes `celle` as one step named `azione` (a paste, a cut, a clear).
  void Scrivi(const QList<CellaScritta>& celle, const QString& azione);

 private:
  void Rileggi();
  std::string& Testo(DatiRete& rete, int riga, int colonna) const;
  const std::string& Testo(int riga, int colonna) const;

  DocumentoRete& documento_;
  Tabella tabella_;
  CelleDati lette_{};  // the cells the command reads, kept for the marks
};

}  // namespace strevola
