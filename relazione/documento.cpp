#include "documento.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <functional>
#include <string_view>

#include "figure.h"
#include "metodo.h"
#include "metodo/tempi.h"
#include "modello/luogo.h"
#include "modello/numeri.h"
#include "modello/testo.h"
#include "paginedettaglio.h"
#include "relazioneperiodi.h"
#include "resoconti/rapporto.h"
#include "stile.h"
#include "tabelle.h"

namespace strevola::relazione {
namespace {

// Lengths of the document's formats are in pixels of 96 per inch; the
// layout scales them to the device.
constexpr qreal Pt = 96.0 / 72.0;

QTextCharFormat Carattere(qreal punti, bool grassetto = false, QColor colore = Inchiostro) {
  QTextCharFormat f;
  f.setFontFamilies(FontRelazione(punti).families());
  f.setFontPointSize(punti);
  f.setFontWeight(grassetto ? QFont::Bold : QFont::Normal);
  f.setForeground(colore);
  return f;
}

QTextBlockFormat Blocco(qreal sopra, qreal sotto, Qt::Alignment allineamento = Qt::AlignLeft) {
  QTextBlockFormat f;
  f.setTopMargin(sopra * Pt);
  f.setBottomMargin(sotto * Pt);
  f.setAlignment(allineamento);
  return f;
}

// How a table is titled and set.
struct Impostazione {
  QString titolo = {};    // its heading, kept with its first rows and repeated on every page
  bool capitolo = false;  // the heading is a chapter's, not a section's
  qreal punti = FontTabella;
  qreal larghezza = 100;     // per cent of the text's width
  bool intestazione = true;  // a row of column titles
};

// A cell's fill and the rule under it (none when 0 wide).
struct Fondo {
  QColor sfondo;
  qreal filetto = 0;
  QColor coloreFiletto = {};
};

// A cell's padding.
struct Margini {
  qreal sinistra = PaddingOrizzontale * Pt;
  qreal destra = PaddingOrizzontale * Pt;
  qreal sopra = PaddingVerticale * Pt;
  qreal sotto = PaddingVerticale * Pt;
};

// Writes the document from top to bottom; a cursor at its end.
class Compositore {
 public:
  Compositore(QTextDocument& documento, qreal puntiPerPollice, qreal larghezzaMm)
      : documento_(documento),
        cursore_(&documento),
        puntiPerPollice_(puntiPerPollice),
        larghezzaMm_(larghezzaMm) {}

  qreal Mm(qreal mm) const { return mm * puntiPerPollice_ / 25.4; }
  /// The text's width on the page.
  qreal LarghezzaMm() const { return larghezzaMm_; }

  void Paragrafo(const QString& testo, const QTextCharFormat& carattere,
                 const QTextBlockFormat& blocco) {
    NuovoBlocco(blocco, carattere);
    cursore_.insertText(testo, carattere);
  }

  void Capitolo(const QString& testo, bool nuovaPagina = false) {
    QTextBlockFormat blocco = Blocco(SopraCapitolo, SottoCapitolo);
    if (nuovaPagina) blocco.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    Paragrafo(testo, CarattereTitolo(true), blocco);
  }

  void Nota(const QString& testo) {
    Paragrafo(testo, Carattere(FontTabella, false, Grigio), Blocco(2, 4));
  }

  // A highlighted line, for what stops or strains the run.
  void Avviso(const QString& testo) {
    QTextBlockFormat blocco = Blocco(4, 4);
    blocco.setBackground(SfondoAvviso);
    Paragrafo(testo, Carattere(FontTesto), blocco);
  }

  void Tabella(const relazione::Tabella& t, const Impostazione& impostazione = {}) {
    DopoLaTabella(InserisciTabella(t, impostazione));
  }

  // A heading over lines of text or a picture: a frameless table of one
  // column whose header is the heading, so that the heading never closes a
  // page alone.
  void Riquadro(const QString& titolo, const std::function<void(QTextCursor&)>& contenuto,
                bool capitolo = false) {
    const relazione::Tabella t{.colonne = {{""}}, .righe = {{""}}};
    QTextTable* tabella =
        InserisciTabella(t, {.titolo = titolo, .capitolo = capitolo, .intestazione = false}, false);
    QTextCursor cella = tabella->cellAt(1, 0).firstCursorPosition();
    contenuto(cella);
    DopoLaTabella(tabella);
  }

  QTextCharFormat FormatoFigura(Figure::Tipo tipo, qreal larghezzaMm, qreal altezzaMm) const {
    return Figure::Formato(tipo, Mm(larghezzaMm), Mm(altezzaMm));
  }

  // The intersection picture beside the configurations and parameters: a
  // frameless table of two cells.
  void FiguraAccanto(qreal larghezzaMm, const relazione::Tabella& configurazioni,
                     const relazione::Tabella& parametri) {
    NuovoBlocco(Blocco(2, 0), Carattere(FontTesto));
    QTextTableFormat formato;
    formato.setBorder(0);
    formato.setCellPadding(0);
    formato.setCellSpacing(0);
    formato.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    formato.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50),
                                       QTextLength(QTextLength::PercentageLength, 50)});
    QTextTable* esterna = cursore_.insertTable(1, 2, formato);
    QTextCursor sinistra = esterna->cellAt(0, 0).firstCursorPosition();
    QTextCursor destra = esterna->cellAt(0, 1).firstCursorPosition();

    sinistra.insertText(QString(QChar::ObjectReplacementCharacter),
                        FormatoFigura(Figure::Intersezione, larghezzaMm, larghezzaMm));
    Compositore accanto(documento_, puntiPerPollice_, larghezzaMm_ - larghezzaMm, destra);
    const QTextCharFormat didascalia = Carattere(FontTesto, true, Blu);
    accanto.Paragrafo(QStringLiteral("Configurazione delle corsie"), didascalia, Blocco(0, 3));
    accanto.Tabella(configurazioni);
    accanto.Paragrafo(QStringLiteral("Parametri"), didascalia, Blocco(8, 3));
    accanto.Tabella(parametri);
    DopoLaTabella(esterna);
  }

 private:
  Compositore(QTextDocument& documento, qreal puntiPerPollice, qreal larghezzaMm,
              QTextCursor cursore)
      : documento_(documento),
        cursore_(cursore),
        puntiPerPollice_(puntiPerPollice),
        larghezzaMm_(larghezzaMm) {}

  static QTextCharFormat CarattereTitolo(bool capitolo) {
    return Carattere(capitolo ? FontCapitolo : FontSezione, true, Blu);
  }

  // The empty block that follows every table, just past its end mark (a
  // cursor moved from the table's last cell lands wrong when that cell is empty).
  void DopoLaTabella(const QTextTable* tabella) {
    cursore_.setPosition(tabella->lastPosition() + 1);
    vuoto_ = true;
    dopoTabella_ = true;
  }

  // The block the next text goes in: the empty one the cursor sits on (the
  // document's first, or the one after a table), else a new one.
  void NuovoBlocco(const QTextBlockFormat& blocco, const QTextCharFormat& carattere) {
    if (vuoto_ || cursore_.block().length() <= 1) {
      // Not the block's own character format: after a table that belongs to
      // the table's end mark.
      QTextBlockFormat formato = blocco;
      if (dopoTabella_) formato.setTopMargin(formato.topMargin() + SottoTabella * Pt);
      dopoTabella_ = false;
      cursore_.setBlockFormat(formato);
      cursore_.setCharFormat(carattere);
      vuoto_ = false;
    } else {
      cursore_.insertBlock(blocco, carattere);
    }
  }

  // Rows: the heading (one cell across), the column titles, the data; the
  // first two repeat at the top of every page the table runs on to, and the
  // layout never leaves them without a data row below.
  QTextTable* InserisciTabella(const relazione::Tabella& t, const Impostazione& imp,
                               bool filetti = true) {
    const int colonne = static_cast<int>(t.colonne.size());
    const int titolo = imp.titolo.isEmpty() ? 0 : 1;
    const int intestazione = imp.intestazione ? 1 : 0;
    const int righe = titolo + intestazione + static_cast<int>(t.righe.size());
    NuovoBlocco(Blocco(0, 0), Carattere(imp.punti));
    QTextTableFormat formato;
    // Rules of the cells' own: one under the column titles, one closing the table.
    formato.setBorderCollapse(true);
    formato.setBorder(0);
    formato.setCellSpacing(0);
    formato.setCellPadding(0);
    // The room under a table is the next block's top margin: a margin of
    // the table's own, when the last row just fits the page, carries the
    // table on to the next page as its repeated header rows alone.
    formato.setBottomMargin(0);
    formato.setHeaderRowCount(titolo + intestazione);
    formato.setWidth(QTextLength(QTextLength::PercentageLength, imp.larghezza));
    qreal pesi = 0;
    for (const ColonnaTabella& c : t.colonne) pesi += c.peso;
    QList<QTextLength> larghezze;
    for (const ColonnaTabella& c : t.colonne)
      larghezze << QTextLength(QTextLength::PercentageLength, 100 * c.peso / pesi);
    formato.setColumnWidthConstraints(larghezze);
    QTextTable* tabella = cursore_.insertTable(righe, colonne, formato);
    if (titolo) tabella->mergeCells(0, 0, 1, colonne);
    // Every edit makes the table map its grid again at the next cellAt: the
    // cells are taken once, while the table is still empty.
    std::vector<QTextTableCell> celle;
    celle.reserve(static_cast<size_t>(righe * colonne));
    for (int r = 0; r < righe; ++r)
      for (int c = 0; c < colonne; ++c) celle.push_back(tabella->cellAt(r, c));
    const auto cella = [&](int r, int c) { return celle[static_cast<size_t>(r * colonne + c)]; };
    const auto allinea = [&](int c) { return t.colonne[static_cast<size_t>(c)].allinea; };

    int r = 0;
    if (titolo) {
      Cella(cella(r++, 0), imp.titolo, CarattereTitolo(imp.capitolo), Allinea::Sinistra,
            {Qt::white},
            {0, 0, (imp.capitolo ? SopraCapitolo : SopraSezione) * Pt, SottoSezione * Pt});
    }
    if (intestazione) {
      for (int c = 0; c < colonne; ++c)
        Cella(cella(r, c), TitoloColonna(t.colonne[static_cast<size_t>(c)].titolo),
              Carattere(imp.punti, true, Blu), allinea(c),
              {SfondoTestata, FilettoTabella * Pt, Blu});
      ++r;
    }
    for (size_t i = 0; i < t.righe.size(); ++i, ++r) {
      const bool ultima = i + 1 == t.righe.size();
      const bool sintesi = t.rigaFinaleDiSintesi && ultima;
      Fondo fondo{sintesi ? SfondoTestata : (i % 2 ? SfondoAlterno : QColor(Qt::white)),
                  ultima ? FilettoTabella * Pt : 0, Bordo};
      if (!filetti) fondo = {Qt::white};
      for (int c = 0; c < colonne; ++c)
        Cella(cella(r, c), Q(t.righe[i][static_cast<size_t>(c)]), Carattere(imp.punti, sintesi),
              allinea(c), fondo, filetti ? Margini{} : Margini{0, 0, 0, 0});
    }
    return tabella;
  }

  static void Cella(QTextTableCell cella, const QString& testo, const QTextCharFormat& carattere,
                    Allinea allinea, const Fondo& fondo, const Margini& margini = {}) {
    QTextCursor cursore = cella.firstCursorPosition();
    cursore.setBlockFormat(Blocco(0, 0, Allineamento(allinea)));
    cursore.insertText(testo, carattere);
    // The cell's format is its first block's character format: it also sets
    // the height of an empty cell's line.
    QTextTableCellFormat formato;
    formato.merge(carattere);
    formato.setLeftPadding(margini.sinistra);
    formato.setRightPadding(margini.destra);
    formato.setTopPadding(margini.sopra);
    formato.setBottomPadding(margini.sotto);
    formato.setBackground(fondo.sfondo);
    formato.setBorder(0);
    if (fondo.filetto > 0) {
      formato.setBottomBorder(fondo.filetto);
      formato.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      formato.setBottomBorderBrush(fondo.coloreFiletto);
    }
    cella.setFormat(formato);
  }

  QTextDocument& documento_;
  QTextCursor cursore_;
  qreal puntiPerPollice_;
  qreal larghezzaMm_;
  bool vuoto_ = true;
  bool dopoTabella_ = false;  // the block the cursor is on follows a table
};

QString Codici(const std::vector<Rilievo>& rilievi) {
  if (rilievi.empty()) return QStringLiteral("nessun rilievo");
  QStringList codici;
  for (const Rilievo& r : rilievi)
    if (!codici.contains(Q(r.codice))) codici << Q(r.codice);
  return QStringLiteral("%1 %2 (%3)")
      .arg(rilievi.size())
      .arg(rilievi.size() == 1 ? QStringLiteral("rilievo") : QStringLiteral("rilievi"),
           codici.join(QStringLiteral(", ")));
}

void Frontespizio(Compositore& c, const ContenutoRelazione& r) {
  c.Paragrafo(QStringLiteral("RELAZIONE DI CALCOLO"), Carattere(9, true, Grigio), Blocco(0, 2));
  c.Paragrafo(Q(NomeMostrato(r.rete.nomeRete)), Carattere(20, true, Blu), Blocco(0, 2));
  c.Paragrafo(QStringLiteral("Fasatura semaforica e verifica di capacità, ritardi e livelli di "
                             "servizio dell'intersezione"),
              Carattere(10.5, false, Grigio), Blocco(0, 8));

  relazione::Tabella scheda{.colonne = {{"", Allinea::Sinistra, 1}, {"", Allinea::Sinistra, 3}}};
  const EsitoComando& e = r.esito;
  const DatiRelazione& dati = r.rete.relazione;
  for (const auto& [voce, testo] : {std::pair{"Progetto", &dati.progetto},
                                    {"Committente", &dati.committente},
                                    {"Autore", &dati.autore}})
    if (!testo->empty()) scheda.righe.push_back({voce, *testo});
  scheda.righe.push_back({"Programma", "Strevola " + r.firma.versione});
  scheda.righe.push_back({"Metodo di calcolo", relazione::NomeMetodo(r.rete.metodo)});
  scheda.righe.push_back({"Data", DataItaliana(r.firma.data).toStdString()});
  scheda.righe.push_back({"Esito del calcolo", EsitoDelCalcolo(e)});
  if (e.tappa != Tappa::Nessuna)
    scheda.righe.push_back({"Ciclo adottato", FormattaIntero(e.stato.cicloReale) + " s"});
  if (e.Completo())
    scheda.righe.push_back({"Ritardo medio", Formatta(e.verifica.ritardoMedio, 3) +
                                                 " s, livello di servizio " +
                                                 std::string(e.verifica.LoSMedio)});
  scheda.righe.push_back({"Controllo dati", Codici(r.rilievi).toStdString()});
  c.Tabella(scheda, {.punti = FontTesto, .larghezza = 70, .intestazione = false});

  if (!e.errore.empty()) {
    const std::string luogo = DescriviLuogo(e.luogoErrore);
    c.Avviso(QStringLiteral("Il calcolo si è fermato: %1%2")
                 .arg(Q(e.errore), luogo.empty() ? QString() : " (" + Q(luogo) + ")"));
  }
}

// Lines of text under a heading that stays with them.
void Testo(Compositore& c, const QString& titolo, const QStringList& righe, bool capitolo = false) {
  c.Riquadro(
      titolo,
      [&righe](QTextCursor& cursore) {
        for (qsizetype i = 0; i < righe.size(); ++i) {
          if (i > 0) cursore.insertBlock(Blocco(0, 1), Carattere(FontTesto));
          cursore.insertText(righe[i], Carattere(FontTesto));
        }
      },
      capitolo);
}

void DatiDiIngresso(Compositore& c, const ContenutoRelazione& r) {
  c.Capitolo(QStringLiteral("1  Dati di ingresso"));
  c.Paragrafo(QStringLiteral("1.1  Intersezione, corsie e parametri"), Carattere(10.5, true, Blu),
              Blocco(0, 3));
  c.FiguraAccanto(78, TabellaConfigurazioni(r.rete), TabellaParametri(r.rete));
  c.Nota(
      QStringLiteral("Le linee tratteggiate separano le corsie di ogni approccio secondo la "
                     "configurazione scelta."));
  c.Tabella(TabellaDati(r.rete), {.titolo = QStringLiteral("1.2  Dati delle manovre")});
  c.Tabella(TabellaPianoFasi(r.rete), {.titolo = QStringLiteral("1.3  Piano delle fasi")});
}

void Risultati(Compositore& c, const ContenutoRelazione& r) {
  const EsitoComando& e = r.esito;
  c.Capitolo(QStringLiteral("2  Risultati"), true);
  if (e.tappa == Tappa::Nessuna) {
    c.Avviso(QStringLiteral("Il calcolo si è fermato nella fasatura: nessun risultato."));
    return;
  }
  c.Tabella(TabellaGruppi(e),
            {.titolo = QStringLiteral("2.1  Gruppi di corsie e flussi di saturazione")});
  if (Saturazione(e.valori.Xc, e.valori.S))
    c.Avviso(Q(MessaggioSaturazione(e.valori.Xc, e.valori.S)));
  c.Tabella(TabellaFasi(e), {.titolo = QStringLiteral("2.2  Fasi")});
  c.Tabella(TabellaCiclo(e), {.titolo = QStringLiteral("2.3  Ciclo"), .larghezza = 72});
  const QString verifica =
      QStringLiteral("2.4  Verifica di capacità, ritardi e livelli di servizio");
  if (e.Completo()) {
    c.Tabella(TabellaVerifica(r.rete, e), {.titolo = verifica});
    // Only a network that gives a storage has the queues' table, so that
    // the report of any other stays as it was.
    if (e.code.ConAccumulo())
      c.Tabella(TabellaCode(e),
                {.titolo = QStringLiteral("2.4.1  Code per corsia e accumulo (HCM 2000)")});
  } else
    Testo(c, verifica, {QStringLiteral("La verifica si è fermata: nessun ritardo calcolato.")});
  const QSizeF box = Figure::BoxDiagramma(static_cast<int>(e.stato.fasi.size()), c.LarghezzaMm());
  const QTextCharFormat figura = c.FormatoFigura(Figure::Diagramma, box.width(), box.height());
  c.Riquadro(QStringLiteral("2.5  Diagramma delle fasi"), [&figura](QTextCursor& cursore) {
    cursore.insertText(QString(QChar::ObjectReplacementCharacter), figura);
  });
  if (!e.messaggi.empty()) {
    QStringList messaggi;
    for (const std::string& m : e.messaggi) messaggi << Q(m);
    Testo(c, QStringLiteral("2.6  Messaggi del calcolo"), messaggi);
  }
}

void Controllo(Compositore& c, const ContenutoRelazione& r, int numero) {
  const QString titolo = QStringLiteral("%1  Controllo dati").arg(numero);
  if (r.rilievi.empty())
    Testo(c, titolo,
          {QStringLiteral("Nessun rilievo: i dati e i risultati non presentano nessuna delle "
                          "situazioni controllate.")},
          true);
  else
    c.Tabella(TabellaRilievi(r.rilievi), {.titolo = titolo, .capitolo = true});
}

// Lines that each open with a bullet.
QStringList Elenco(const std::vector<std::string>& voci) {
  QStringList righe;
  for (const std::string& v : voci) righe << QStringLiteral("•  ") + Q(v);
  return righe;
}

void Metodo(Compositore& c, const ContenutoRelazione& r, int numero) {
  const PaginaMetodo m = ComponiPaginaMetodo(r.rete);
  c.Capitolo(QStringLiteral("%1  Metodo di calcolo, ipotesi e riferimenti").arg(numero), true);
  int sezione = 0;
  const auto titolo = [&](const char* testo) {
    return QStringLiteral("%1.%2  %3").arg(numero).arg(++sezione).arg(QString::fromUtf8(testo));
  };
  QStringList metodo;
  for (const std::string& riga : m.metodo) metodo << Q(riga);
  Testo(c, titolo("Metodo"), metodo);
  c.Tabella(m.opzioni, {.titolo = titolo("Opzioni"), .larghezza = 80});
  Testo(c, titolo("Ipotesi"), Elenco(m.ipotesi));
  if (!m.differenze.empty())
    Testo(c, titolo("Dove il metodo HCM 2000 si scosta dal metodo di Strevola"),
          Elenco(m.differenze));
  Testo(c, titolo("Riferimenti"), Elenco(m.riferimenti));
}

}  // namespace

QString DataItaliana(const QDate& data) {
  return QLocale(QLocale::Italian, QLocale::Italy).toString(data, QStringLiteral("d MMMM yyyy"));
}

namespace {

// One edit for the whole document: the layout runs once at its end, not
// after every cell.
void Componi(QTextDocument& documento, qreal puntiPerPollice, qreal larghezzaMm,
             const std::function<void(Compositore&)>& scrivi) {
  documento.setDocumentMargin(0);
  documento.setDefaultFont(FontRelazione(FontTesto));
  QTextCursor modifica(&documento);
  modifica.beginEditBlock();
  Compositore c(documento, puntiPerPollice, larghezzaMm);
  scrivi(c);
  modifica.endEditBlock();
}

}  // namespace

void ComponiRelazione(QTextDocument& documento, const ContenutoRelazione& contenuto,
                      qreal puntiPerPollice, qreal larghezzaMm) {
  Componi(documento, puntiPerPollice, larghezzaMm, [&](Compositore& c) {
    Frontespizio(c, contenuto);
    DatiDiIngresso(c, contenuto);
    Risultati(c, contenuto);
    const SezioniRelazione& sezioni = contenuto.firma.sezioni;
    int capitolo = 2;
    if (sezioni.controllo) Controllo(c, contenuto, ++capitolo);
    if (sezioni.metodo) Metodo(c, contenuto, ++capitolo);
  });
}

void ComponiSintesiPeriodi(QTextDocument& documento, const DatiRete& rete,
                           const ConfrontoPeriodi& confronto, const QImage& grafico,
                           qreal puntiPerPollice, qreal larghezzaMm) {
  Componi(documento, puntiPerPollice, larghezzaMm, [&](Compositore& c) {
    c.Paragrafo(QStringLiteral("Relazione di calcolo"), Carattere(FontTesto, false, Grigio),
                Blocco(0, 2));
    c.Paragrafo(Q(NomeMostrato(rete.nomeRete)), Carattere(20, true, Blu), Blocco(0, 6));
    c.Capitolo(QStringLiteral("Periodi e stato di fatto"));
    c.Nota(QStringLiteral(
        "Ogni periodo è calcolato come la rete che ha i suoi flussi; sotto il progetto, dove è "
        "dato, lo stato di fatto: il piano esistente valutato sugli stessi flussi."));
    if (confronto.pianoUnico)
      c.Nota(QStringLiteral("Un piano per tutte le fasce: ogni periodo tiene i verdi calcolati "
                            "per \"%1\".")
                 .arg(Q(confronto.periodi[*confronto.pianoUnico].periodo.nome)));
    c.Tabella(TabellaConfrontoPeriodi(confronto),
              {.titolo = QStringLiteral("Confronto dei periodi"), .punti = FontDettaglio});
    const QString nome = QStringLiteral("grafico-periodi");
    documento.addResource(QTextDocument::ImageResource, QUrl(nome), grafico);
    c.Riquadro(QStringLiteral("Ritardo medio e x massimo per periodo"), [&](QTextCursor& cella) {
      QTextImageFormat immagine;
      immagine.setName(nome);
      // In the document's own pixels, 96 per inch, like every other length here.
      const qreal larghezza = larghezzaMm / 25.4 * 96;
      immagine.setWidth(larghezza);
      immagine.setHeight(larghezza * grafico.height() / grafico.width());
      cella.insertImage(immagine);
    });
    c.Tabella(TabellaOrario(confronto), {.titolo = QStringLiteral("Orario dei piani")});
    c.Nota(QStringLiteral("Seguono i capitoli di ogni periodo, ciascuno come la relazione di un "
                          "calcolo."));
  });
}

void ComponiDettaglio(PagineDettaglio& foglio, const ContenutoRelazione& contenuto) {
  const SezioniRelazione& sezioni = contenuto.firma.sezioni;
  if (!sezioni.dettaglio) return;
  // Numbered after the chapters the document holds.
  const int capitolo = 3 + int(sezioni.controllo) + int(sezioni.metodo);
  foglio.Capitolo(QStringLiteral("%1  Dettaglio calcolo").arg(capitolo));
  if (contenuto.dettaglio.empty()) foglio.Paragrafo(QStringLiteral("Nessun valore calcolato."));
  int n = 0;
  for (const SezioneDettaglio& s : contenuto.dettaglio)
    foglio.Tabella(QStringLiteral("%1.%2  %3").arg(capitolo).arg(++n).arg(Q(s.titolo)),
                   TabellaDettaglio(s), FontDettaglio);
}

}  // namespace strevola::relazione
