// The guide's chapters: the Markdown files of docs/guida, compiled in, their
// headings and anchors, and the touches QTextBrowser's rendering needs.
#pragma once

#include <QString>
#include <vector>

class QTextDocument;

namespace strevola {

/// Where the chapters and their pictures are compiled in.
extern const QString CartellaGuida;

/// One chapter of the guide, as compiled in.
struct CapitoloGuida {
  struct Sezione {
    int livello;     ///< 1 for "#", 2 for "##" …
    QString titolo;  ///< the heading's text
    QString ancora;  ///< its anchor, as links name it
  };
  QString file;                  ///< "03-dati.md"
  QString titolo;                ///< the first heading
  QString testo;                 ///< the Markdown source
  std::vector<Sezione> sezioni;  ///< every heading, in order
};

/// The chapters: the index first, then the others in the order of their file
/// names (which begin with their number).
std::vector<CapitoloGuida> CapitoliGuida();

/// The anchor of a heading, made as GitHub makes it so that the same links
/// work in the repository: lower case, letters, digits, marks, "-" and "_"
/// kept, each blank a "-", everything else dropped ("N F.bus" gives "n-fbus").
QString AncoraDi(const QString& titolo);

/// Readies a chapter the renderer has just laid out: each heading gets its
/// anchor, wide pictures are scaled down, tables and code get plain rules.
void PreparaCapitolo(QTextDocument& documento);

/// Where the heading with `ancora` starts in a readied chapter; -1 if none.
int PosizioneAncora(const QTextDocument& documento, const QString& ancora);

}  // namespace strevola
