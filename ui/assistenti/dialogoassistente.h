// The frame of the two timing assistants: a table whose rows are the
// approaches or crossings, input columns the user types in and result
// columns the engine fills, the values offered, and "Riempi" / "Annulla".
// A subclass reads the rows, asks the engine and shows what it returns.
#pragma once

#include <QDialog>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace strevola {

/// "Riempi" and "Annulla", accepting and rejecting `dialogo`, as every
/// assistant ends.
QDialogButtonBox* PulsantiRiempi(QDialog* dialogo);

class DialogoAssistente : public QDialog {
  Q_OBJECT
 public:
  /// One input column: its header, and how messages name the value
  /// ("la distanza da sgomberare").
  struct Ingresso {
    const char* intestazione;
    const char* valore;
  };

  /// The name of row `riga`'s approach ("ovest"): the rows follow the
  /// engine's table of approaches.
  static QString Direzione(int riga);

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
  /// Every used row read into a `Dati` named after its approach, each
  /// column's number into its member, once the row's results are cleared;
  /// `righe` gets the rows read. On an input that is no number the error is
  /// shown and nothing is returned; `chi` opens a row's name in it
  /// ("Approccio ").
  template <typename Dati>
  std::optional<std::vector<Dati>> LeggiRighe(
      const QString& chi, std::initializer_list<std::pair<int, double Dati::*>> colonne,
      std::vector<int>& righe);
  /// The values offered, or else the reason there are none: "Riempi" is
  /// enabled only with values.
  void MostraProposta(const QString& proposta);
  void MostraErrore(const QString& errore);

 private:
  int Uscite() const;

  QTableWidget* tabella_ = nullptr;
  QLabel* proposta_ = nullptr;
  QLabel* errore_ = nullptr;
  QDialogButtonBox* pulsanti_ = nullptr;
  std::span<const Ingresso> ingressi_;
};

template <typename Dati>
std::optional<std::vector<Dati>> DialogoAssistente::LeggiRighe(
    const QString& chi, std::initializer_list<std::pair<int, double Dati::*>> colonne,
    std::vector<int>& righe) {
  std::vector<Dati> dati;
  QString errore;
  for (int r = 0; r < Righe(); ++r) {
    for (int u = 0; u < Uscite(); ++u) ImpostaUscita(r, u, {});
    if (!RigaUsata(r)) continue;
    Dati d{};
    d.nome = Direzione(r).toStdString();
    for (const auto& [colonna, campo] : colonne) {
      const std::optional<double> valore = Numero(r, colonna, chi + Direzione(r), errore);
      if (!valore) {
        MostraErrore(errore);
        return std::nullopt;
      }
      d.*campo = *valore;
    }
    dati.push_back(std::move(d));
    righe.push_back(r);
  }
  return dati;
}

}  // namespace strevola
