/*
 * Reads the guide's Markdown chapters from the compiled-in folder and readies each rendered
 * chapter for QTextBrowser. CapitoliGuida lists every ".md" file in name order with the index
 * moved to the front, reads it, and uses Sezioni to extract its headings with GitHub-style
 * anchors. Once a chapter has been rendered, PreparaCapitolo puts those anchors on the heading
 * blocks, scales wide pictures and restyles tables and code; PosizioneAncora then finds the
 * anchors it set. Sezioni works from the source and MarcaTitoli from the rendered text, and both
 * number repeated anchors by the same rule, so that index links and document anchors match.
 */
#include "guida/capitoliguida.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <map>

namespace strevola {

const QString CartellaGuida = QStringLiteral(":/guida");

namespace {

const QString FileIndice = QStringLiteral("indice.md");
// Wide screenshots would make every line scroll sideways.
constexpr int LarghezzaMassimaImmagine = 640;

// A file that cannot be opened reads as empty text, so its chapter has no sections and takes its
// file name as its title.
QString LeggiTesto(const QString& percorso) {
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Headings as the Markdown renderer sees them: "#" lines outside fenced code.
std::vector<CapitoloGuida::Sezione> Sezioni(const QString& testo) {
  std::vector<CapitoloGuida::Sezione> sezioni;
  std::map<QString, int> viste;
  bool codice = false;
  for (const QString& riga : testo.split(QLatin1Char('\n'))) {
    // The fence line itself starts with backticks, not "#", so it is skipped whichever way the
    // flag turns.
    if (riga.startsWith(QLatin1String("```"))) codice = !codice;
    if (codice || !riga.startsWith(QLatin1Char('#'))) continue;
    // The level is the run of "#" before the first blank: "## Dati" gives 2, while "#Dati" (no
    // blank), seven "#", or "#a b" (whose first two characters are not all "#") are not headings.
    const qsizetype livello = riga.indexOf(QLatin1Char(' '));
    if (livello < 1 || livello > 6 || riga.left(livello) != QString(livello, QLatin1Char('#')))
      continue;
    const QString titolo = riga.mid(livello + 1).trimmed().remove(QLatin1Char('`'));
    QString ancora = AncoraDi(titolo);
    // A repeated heading gets "-1", "-2" …, as GitHub numbers them.
    if (const int volte = viste[ancora]++; volte > 0) ancora += QStringLiteral("-%1").arg(volte);
    sezioni.push_back({static_cast<int>(livello), titolo, ancora});
  }
  return sezioni;
}

// The renderer makes no anchors of headings; each heading block gets the
// anchor its Markdown link names, so that QTextBrowser can scroll to it.
void MarcaTitoli(QTextDocument& documento) {
  std::map<QString, int> viste;
  for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
    // Empty heading blocks get no anchor and are not counted among the repeats.
    if (blocco.blockFormat().headingLevel() == 0 || blocco.text().isEmpty()) continue;
    QString ancora = AncoraDi(blocco.text());
    if (const int volte = viste[ancora]++; volte > 0) ancora += QStringLiteral("-%1").arg(volte);
    QTextCursor cursore(blocco);
    // The anchor is merged over the whole heading text, so the heading's other character formats
    // stay as they are.
    cursore.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat formato;
    formato.setAnchor(true);
    formato.setAnchorNames({ancora});
    cursore.mergeCharFormat(formato);
  }
}

void AdattaImmagini(QTextDocument& documento) {
  for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
    for (auto parte = blocco.begin(); !parte.atEnd(); ++parte) {
      const QTextFragment frammento = parte.fragment();
      if (!frammento.charFormat().isImageFormat()) continue;
      QTextImageFormat immagine = frammento.charFormat().toImageFormat();
      // The natural size is read from the picture's file in the resource folder; a picture that
      // cannot be read gives a negative width and is left untouched. A 1280×720 picture becomes
      // 640×360.
      const QSize naturale =
          QImageReader(CartellaGuida + QLatin1Char('/') + immagine.name()).size();
      if (naturale.width() <= LarghezzaMassimaImmagine) continue;
      immagine.setWidth(LarghezzaMassimaImmagine);
      immagine.setHeight(static_cast<qreal>(naturale.height()) * LarghezzaMassimaImmagine /
                         naturale.width());
      QTextCursor cursore(&documento);
      cursore.setPosition(frammento.position());
      cursore.setPosition(frammento.position() + frammento.length(), QTextCursor::KeepAnchor);
      cursore.setCharFormat(immagine);
    }
  }
}

// After a code block the renderer starts a table with an empty line in its
// first cell and the header's bold lost; the header row is always bold.
void RipulisciCella(const QTextTableCell& cella, bool intestazione) {
  const QTextBlock primo = cella.firstCursorPosition().block();
  const QTextBlock secondo = primo.next();
  if (primo.text().isEmpty() && secondo.isValid() &&
      secondo.position() <= cella.lastCursorPosition().position()) {
    QTextCursor cursore(secondo);
    const QTextBlockFormat formato = secondo.blockFormat();
    // Deleting the break before the second block removes the empty first one; the merged block
    // keeps the first block's format, so the second block's format is restored.
    cursore.deletePreviousChar();
    cursore.setBlockFormat(formato);
  }
  if (!intestazione) return;
  QTextCursor cursore = cella.firstCursorPosition();
  cursore.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  QTextCharFormat grassetto;
  grassetto.setFontWeight(QFont::Bold);
  cursore.mergeCharFormat(grassetto);
}

// The renderer's defaults are hard to read: tables with double borders and
// code with nothing to set it apart. Single grey rules and a grey band.
void Rifinisci(QTextDocument& documento) {
  // Only tables that sit directly in the root frame are reached here.
  for (QTextFrame* cornice : documento.rootFrame()->childFrames()) {
    auto* tabella = qobject_cast<QTextTable*>(cornice);
    if (!tabella) continue;
    QTextTableFormat formato = tabella->format();
    formato.setCellSpacing(0);
    formato.setBorder(1);
    formato.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    formato.setBorderBrush(QColor(0xC8, 0xC8, 0xC8));
    formato.setCellPadding(3);
    tabella->setFormat(formato);
    for (int r = 0; r < tabella->rows(); ++r)
      for (int c = 0; c < tabella->columns(); ++c) RipulisciCella(tabella->cellAt(r, c), r == 0);
  }
  for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
    // Code blocks are recognised by their non-breakable lines.
    if (!blocco.blockFormat().nonBreakableLines()) continue;
    QTextBlockFormat formato;
    formato.setBackground(QColor(0xF2, 0xF2, 0xF2));
    QTextCursor(blocco).mergeBlockFormat(formato);
  }
}

}  // namespace

QString AncoraDi(const QString& titolo) {
  QString ancora;
  // Trimming first keeps outer blanks from becoming dashes; each inner blank becomes one dash, so
  // "Flusso di saturazione (veic/h)" gives "flusso-di-saturazione-veich".
  for (const QChar c : titolo.trimmed().toLower()) {
    if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('-') || c == QLatin1Char('_'))
      ancora += c;
    else if (c == QLatin1Char(' '))
      ancora += QLatin1Char('-');
  }
  return ancora;
}

std::vector<CapitoloGuida> CapitoliGuida() {
  QStringList file =
      QDir(CartellaGuida).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
  // removeOne reports whether the index is there, so without one the plain name order stands.
  if (file.removeOne(FileIndice)) file.prepend(FileIndice);
  std::vector<CapitoloGuida> capitoli;
  for (const QString& nome : file) {
    CapitoloGuida c;
    c.file = nome;
    c.testo = LeggiTesto(CartellaGuida + QLatin1Char('/') + nome);
    c.sezioni = Sezioni(c.testo);
    // The first heading names the chapter, whatever its level.
    c.titolo = c.sezioni.empty() ? nome : c.sezioni.front().titolo;
    capitoli.push_back(std::move(c));
  }
  return capitoli;
}

int PosizioneAncora(const QTextDocument& documento, const QString& ancora) {
  // Returns where the first fragment carrying the anchor begins; before PreparaCapitolo has marked
  // the headings, every anchor gives -1.
  for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next())
    for (auto parte = blocco.begin(); !parte.atEnd(); ++parte)
      if (parte.fragment().charFormat().anchorNames().contains(ancora))
        return parte.fragment().position();
  return -1;
}

void PreparaCapitolo(QTextDocument& documento) {
  // setMarkdown rebuilds the document from scratch, so this has to run again after every rendering
  // of a chapter.
  MarcaTitoli(documento);
  AdattaImmagini(documento);
  Rifinisci(documento);
}

}  // namespace strevola
