// The frame of the two timing assistants: a table whose rows are the
// approaches or crossings, input columns the user types in and result
// columns the engine fills, the values offered, and "Riempi" / "Annulla".
// A subclass reads the rows, asks the engine and shows what it returns.
#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>
#include <span>

class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace strevola {

class DialogoAssistente : public QDialog {
  Q_OBJECT
 public:
  /// One input column: its header, and how messages name the value
  /// ("la distanza da sgomberare").
  struct Ingresso {
    const char* intestazione;
    const char* valore;
  };

 protected:
  /// `righe` are the row headers; the table gets the `ingressi` columns,
  /// then one read-only column per `uscite` header.
  DialogoAssistente(const QString& titolo, const QStringList& righe,
                    std::span<const Ingresso> ingressi, const QStringList& uscite,
                    const QString& formula, QWidget* genitore);

  /// Called whenever an input changes, and once the subclass has filled the
  /// table.
  virtual void Ricalcola() = 0;

  int Righe() const;
  void ImpostaIngresso(int riga, int colonna, const QString& testo);
  /// A row with its first input empty takes no part.
  bool RigaUsata(int riga) const;
  /// The input as a number; when it is empty or no number, nothing, and
  /// `errore` tells why, after `chi` ("Approccio ovest").
  std::optional<double> Numero(int riga, int colonna, const QString& chi, QString& errore) const;
  void ImpostaUscita(int riga, int uscita, const QString& testo);
  /// The values offered, or else the reason there are none: "Riempi" is
  /// enabled only with values.
  void MostraProposta(const QString& proposta);
  void MostraErrore(const QString& errore);

 private:
  QTableWidget* tabella_ = nullptr;
  QLabel* proposta_ = nullptr;
  QLabel* errore_ = nullptr;
  QDialogButtonBox* pulsanti_ = nullptr;
  std::span<const Ingresso> ingressi_;
};

}  // namespace strevola
