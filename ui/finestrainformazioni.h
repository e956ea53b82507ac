// The information window (product, logo, version, rights, author) and the
// video guide's address.
#pragma once

#include <QDialog>

namespace strevola {

/// The video guide's web page, opened in the system's browser.
inline constexpr char IndirizzoVideoGuida[] =
    "https://www.youtube.com/results?search_query=strevola+fasatura+semaforica";

/// Hands the video guide's address to the system and returns at once; whether
/// a browser opens is not examined.
void ApriVideoGuida();

class FinestraInformazioni : public QDialog {
  Q_OBJECT
 public:
  explicit FinestraInformazioni(QWidget* genitore = nullptr);
};

}  // namespace strevola
