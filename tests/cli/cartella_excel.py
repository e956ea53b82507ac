"""strevola-cli --excel read back with openpyxl: every sheet against the
program's own texts of the same run (the results text, --dettaglio,
--controllo, --analisi and --code). A number must come back as a number cell
equal to the text, shown with the text's decimals; "NAN" or an empty field as
an empty cell; any other field as the same text.

Usage: cartella_excel.py STREVOLA-CLI SOURCE-DIR
"""
import csv
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

try:
    import openpyxl
except ImportError:
    sys.exit("python3-openpyxl is missing (scripts/setup installs it)")

CLI = SORGENTI = None
FOGLI = ["Dati", "Gruppi e fasi", "Verifica", "Dettaglio calcolo", "Controllo dati", "Analisi",
         "Code"]
# A number as the program reads one: the engine's grammar, not Python's
# (which takes "nan", "inf" and "1_000").
NUMERO = re.compile(r"^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$")

# name, network (from the source tree), options besides the outputs
CASI = [
    ("esempio con il piano esistente", "examples/piazza-liberta.qrv",
     ["--piano-esistente", "20,8,14,12"]),
    ("rete hcm2000 con sinistre permesse", "tests/fixtures/hcm2000-sinistre-permesse.qrv", []),
    ("metodo imposto e accumuli", "tests/fixtures/due-fasi-accumulo.qrv", ["--metodo", "hcm2000"]),
    ("rilievi e ritardi NAN", "tests/fixtures/controllo-dati.qrv", []),
]


class Prova(unittest.TestCase):
    def Cella(self, cella, testo, numerica, dove):
        """`cella` holds the field `testo` of a column of numbers or of texts."""
        if numerica and testo in ("", "NAN"):
            self.assertIsNone(cella.value, dove)
        elif numerica and NUMERO.match(testo):
            self.assertIsInstance(cella.value, (int, float), dove)
            self.assertNotIsInstance(cella.value, bool, dove)
            self.assertEqual(cella.value, float(testo), dove)
            decimali = "" if "." not in testo else testo.split(".")[1]
            if not re.search("[eE]", testo):
                atteso = "0" + ("." + "0" * len(decimali) if decimali else "")
                self.assertEqual(cella.number_format, atteso, dove)
        elif testo == "":
            self.assertIsNone(cella.value, dove)
        else:
            self.assertEqual(cella.value, testo, dove)

    def Righe(self, foglio, campi, numeriche, prima, dove):
        """The sheet's rows from `prima` (1-based) on hold `campi`, a list of rows."""
        for i, riga in enumerate(campi):
            for c, testo in enumerate(riga):
                cella = foglio.cell(row=prima + i, column=c + 1)
                self.Cella(cella, testo, numeriche(c), f"{dove} riga {prima + i} colonna {c + 1}")
        seguente = prima + len(campi)
        self.assertIsNone(foglio.cell(row=seguente, column=1).value, f"{dove}: riga in più")

    def Dopo(self, foglio, valori, da=1):
        """The row after the first one, from row `da`, that starts with `valori`."""
        for r in range(da, foglio.max_row + 1):
            if [foglio.cell(row=r, column=c + 1).value for c in range(len(valori))] == valori:
                return r + 1
        self.fail(f"{foglio.title}: nessuna riga {valori}")

    def test_cartella(self):
        for nome, rete, opzioni in CASI:
            with self.subTest(nome), tempfile.TemporaryDirectory() as cartella:
                self.Caso(pathlib.Path(cartella), SORGENTI / rete, opzioni)

    def Caso(self, t, rete, opzioni):
        esito = subprocess.run(
            [CLI, "--excel", t / "c.xlsx", "--risultati", t / "r.txt", "--dettaglio", t / "d.txt",
             "--analisi", t / "a.csv", "--code", t / "q.csv", *opzioni, rete],
            capture_output=True)
        self.assertEqual(esito.returncode, 0, esito.stderr)
        metodo = opzioni[opzioni.index("--metodo"):][:2] if "--metodo" in opzioni else []
        controllo = subprocess.run([CLI, "--controllo", *metodo, rete], capture_output=True)
        self.assertIn(controllo.returncode, (0, 3), controllo.stderr)
        libro = openpyxl.load_workbook(t / "c.xlsx")
        self.assertEqual(libro.sheetnames, FOGLI)

        testo = (t / "r.txt").read_bytes().decode("cp1252").split("\r\n")
        self.Dati(libro["Dati"], rete, testo, opzioni)
        self.GruppiEFasi(libro["Gruppi e fasi"], testo)
        self.Verifica(libro["Verifica"], testo)
        self.Dettaglio(libro["Dettaglio calcolo"], (t / "d.txt").read_text("utf-8"))
        self.Controllo(libro["Controllo dati"], controllo.stdout.decode("utf-8"))
        self.Csv(libro["Analisi"], t / "a.csv", lambda c: c in (1, 2, 3, 5, 6))
        self.Csv(libro["Code"], t / "q.csv", lambda c: c > 0)

    def Dati(self, foglio, rete, testo, opzioni):
        hcm = "--metodo" in opzioni or testo[-1] == "Metodo\tHCM 2000 cap. 16"
        self.assertEqual(foglio["A1"].value, "Rete")
        voci = {foglio.cell(row=r, column=1).value: foglio.cell(row=r, column=2).value
                for r in range(1, 8)}
        self.assertEqual(voci["Metodo di calcolo"],
                         "HCM 2000 cap. 16" if hcm else "metodo di Strevola")
        self.assertEqual(voci["Esito del calcolo"], "completo: fasatura e verifica")
        # The data table as the file has it, lines 1 to 12, and the storage
        # lengths of its extension line.
        linee = rete.read_bytes().decode("cp1252").split("\r\n")
        accumulo = next((l.split("\t")[1:13] for l in linee if l.startswith("Accumulo\t")),
                        [""] * 12)
        campi = [riga.split("\t")[:9] + [accumulo[m]] for m, riga in enumerate(linee[1:13])]
        prima = self.Dopo(foglio, ["Man.", "Flusso [v/h]", "L corsie [m]"])
        self.Righe(foglio, campi, lambda c: c not in (0, 5), prima, "Dati")

    def Tabella(self, testo, intestazione):
        """The lines of the results text's table under the line `intestazione`."""
        i = testo.index(intestazione) + 1
        righe = []
        while testo[i] != "":
            righe.append(testo[i].split("\t"))
            i += 1
        return righe

    def GruppiEFasi(self, foglio, testo):
        gruppi = [r for r in testo if r.startswith("Manovre\tFb\t")][0]
        prima = self.Dopo(foglio, ["Manovre", "Fb", "Fi", "Ftp", "Fp", "Fbus", "Fa", "Fu", "Fd",
                                   "Fs", "FS [v/h]", "Q [v/h]", "Gamma"])
        self.Righe(foglio, self.Tabella(testo, gruppi), lambda c: c > 0, prima, "gruppi")
        fasi = "Fasi\tG.crit\tG.prop\tVE\tVE.gar\tVerde\tGiallo\tRosso"
        prima = self.Dopo(foglio, ["Fasi", "G.crit", "G.prop", "VE [s]", "VE.gar [s]",
                                   "Verde [s]", "Giallo [s]", "Tutto rosso [s]"])
        self.Righe(foglio, self.Tabella(testo, fasi), lambda c: c > 0, prima, "fasi")
        prima = self.Dopo(foglio, ["Voce", "Nei risultati", "Valore", "Unità"])
        for i, riga in enumerate(self.Ciclo(testo)):
            voce, valore, *unita = riga.split("\t")
            self.assertEqual(foglio.cell(row=prima + i, column=2).value, voce)
            self.Cella(foglio.cell(row=prima + i, column=3), valore, True, voce)
            self.assertEqual(foglio.cell(row=prima + i, column=4).value,
                             unita[0][1:-1] if unita else "adimensionale")

    def Ciclo(self, testo):
        """The six summary lines that close the phasing report."""
        inizio = next(i for i, r in enumerate(testo) if r.startswith("Ciclo.minimo\t"))
        return testo[inizio:inizio + 6]

    def Verifica(self, foglio, testo):
        intestazione = "Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS"
        titoli = ["Manovre", "RV", "capac. [v/h]", "x", "d1 [s]", "d2 [s]", "d3 [s]", "d [s]",
                  "LoS"]
        self.assertEqual([c.value for c in foglio[1]], titoli)
        self.assertEqual(foglio.freeze_panes, "A2")
        righe = self.Tabella(testo, intestazione)
        medio = [r.split("\t") for r in testo if r.startswith("Ritardo.Medio\t")][0]
        los = [r.split("\t") for r in testo if r.startswith("LoS.Medio\t")][0]
        riepilogo = ["Ritardo.Medio"] + [""] * 6 + [medio[1], los[1]]
        self.Righe(foglio, righe + [riepilogo], lambda c: 0 < c < 8, 2, "verifica")
        if "-----PIANO ESISTENTE--------------------------" not in testo:
            self.assertNotIn("Piano esistente", [c.value for c in foglio["A"]])
            return
        sezione = testo[testo.index("-----PIANO ESISTENTE--------------------------"):]
        fasi = self.Tabella(sezione, "Fasi\tVerde\tGiallo\tRosso")
        ciclo = [r.split("\t")[:2] for r in sezione if r.startswith("Ciclo.reale\t")][0]
        prima = self.Dopo(foglio, ["Fasi", "Verde [s]", "Giallo [s]", "Tutto rosso [s]"])
        self.Righe(foglio, fasi + [ciclo], lambda c: c > 0, prima, "piano esistente")
        piano = self.Tabella(sezione, intestazione)
        medio = [r.split("\t") for r in sezione if r.startswith("Ritardo.Medio\t")][0]
        los = [r.split("\t") for r in sezione if r.startswith("LoS.Medio\t")][0]
        prima = self.Dopo(foglio, titoli, prima)
        self.Righe(foglio, piano + [["Ritardo.Medio"] + [""] * 6 + [medio[1], los[1]]],
                   lambda c: 0 < c < 8, prima, "verifica del piano esistente")

    def Dettaglio(self, foglio, testo):
        righe = []
        for sezione in testo.rstrip("\n").split("\n\n"):
            titolo, *linee = sezione.split("\n")
            righe += [[titolo] + linea.split("\t") for linea in linee]
        self.assertEqual([c.value for c in foglio[1]],
                         ["Sezione", "Grandezza", "Formula", "Con i valori", "Valore", "Unità"])
        # Values that are numbers come back as numbers; the rest as typed.
        for i, riga in enumerate(righe):
            for c, campo in enumerate(riga):
                cella = foglio.cell(row=i + 2, column=c + 1)
                numerica = c == 4 and (campo == "NAN" or NUMERO.match(campo) is not None)
                self.Cella(cella, campo, numerica, f"dettaglio riga {i + 2} colonna {c + 1}")
        self.assertEqual(foglio.max_row, len(righe) + 1)

    def Controllo(self, foglio, uscita):
        righe = [r for r in uscita.split("\n") if r]
        self.assertEqual([c.value for c in foglio[1]], ["Codice", "Dove", "Rilievo"])
        letti = [f"{codice} {dove}: {rilievo}" for codice, dove, rilievo in
                 foglio.iter_rows(min_row=2, values_only=True)]
        self.assertEqual(letti, righe)

    def Csv(self, foglio, percorso, numeriche):
        with open(percorso, newline="", encoding="utf-8") as file:
            intestazione, *righe = list(csv.reader(file))
        self.assertEqual(foglio.max_column, len(intestazione))
        self.assertEqual(foglio.freeze_panes, "A2")
        self.Righe(foglio, righe, numeriche, 2, foglio.title)


if __name__ == "__main__":
    CLI, SORGENTI = sys.argv[1], pathlib.Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
