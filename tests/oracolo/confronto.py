#!/usr/bin/env python3
"""Runs strevola-cli and the reference model on many generated networks and
fails at the first difference in standard output, standard error or exit
status. Every fourth network is also run with --analisi and
--piano-esistente, and the CSV files must match byte for byte too.
Usage: confronto.py STREVOLA_CLI [COUNT] [SEED]"""
import os
import random
import subprocess
import sys
import tempfile

QUI = os.path.dirname(os.path.abspath(__file__))
ORACOLO = os.path.join(QUI, "oracolo.py")

SCELTE = {
    1: ["0", "100", "760", "95", "1234.5", "-50", "0.0", "300", "1e3"],
    2: ["3.6", "3.5", "3.0", "4.5", "2.5", "3.25"],
    3: ["0", "1", "2", "3", "0.0", "00"],
    4: ["0", "-4", "2", "5.5", "-1"],
    5: ["cda", "altrove", "CDA"],
    6: ["0", "5", "10", "-100", "2.5"],
    7: ["0", "0.0", "10", "30", "00"],
    8: ["0", "2", "10", "3.5"],
}
PARAMETRI = [["1900", "1800", "0", "2000", "1900.5"], ["0.85", "0.9", "0.5", "1", "0.2"],
             ["4", "3", "5", "4.5"], ["3", "2", "0", "2.5"], ["4", "3", "5.5", "0"],
             ["7", "6.5", "10", "0"], ["0.25", "0.5", "0", "1"], ["0", "5", "-3", "2.50"]]
SBAGLIATI = ["3,5", "abc", "1e", "--1", "1.2.3"]


def cella(r, scelte, errori):
    if errori and r.random() < 0.01:
        return r.choice(SBAGLIATI)
    if r.random() < 0.15:
        return str(round(r.uniform(-5, 2000), r.choice([0, 1, 2, 3])))
    return r.choice(scelte)


def rete(r):
    errori = r.random() < 0.3
    righe = ["Manovra\tFlusso\tLungh.corsie\tN.corsie\tPendenza\tTipoArea\tVeicoliPesanti\tN.ManovreParcheggio\tN.FermateBus"]
    for k in range(12):
        righe.append("\t".join([str(k + 1)] + [cella(r, SCELTE[c], errori) if c != 5 else r.choice(SCELTE[5])
                                               for c in range(1, 9)]))
    righe.append("Fase.Manovre\t" + "\t".join(str(i) for i in range(1, 13)))
    fasi = r.choice([0, 1, 2, 2, 3, 3, 4, 4])
    for p in range(4):
        attiva = p < fasi and r.random() > 0.05
        righe.append("\t".join([str(p + 1)] + [("X" if r.random() < 0.3 else "0") if attiva else "0"
                                               for _ in range(12)]))
    righe.append("FSo\tXc\tGiallo\tTR\tP\tVmin\tT\td3")
    righe.append("\t".join(cella(r, s, errori) if i != 0 else r.choice(s) for i, s in enumerate(PARAMETRI)))
    righe.append("corsie_ovest\tcorsie_est\tcorsie_nord\tcorsie_sud")
    righe.append("\t".join(str(r.choice([0, 1, 2, 3, 0, 1, 2, 3, 7])) for _ in range(4)))
    righe.append("nome rete")
    righe.append(r.choice(["Strevola", "Incrocio Nord", "Città"]))
    return ("\r\n".join(righe) + "\r\n").encode("cp1252")


def esegui(comando, csv=None):
    if csv and os.path.exists(csv):
        os.remove(csv)
    p = subprocess.run(comando, capture_output=True)
    uscita = (p.returncode, p.stdout, p.stderr)
    if csv:
        uscita += (open(csv, 'rb').read() if os.path.exists(csv) else None,)
    return uscita


def verdi(r):
    """Greens of an existing plan: mostly one per phase the generator tends to make."""
    return ",".join(str(r.randint(0, 60)) for _ in range(r.choice([1, 2, 2, 3, 3, 4, 4])))


def differenza(i, percorso, atteso, ottenuto, nomi=("stato", "stdout", "stderr", "csv")):
    copia = os.path.join(tempfile.gettempdir(), "strevola-differenza.qrv")
    with open(percorso, "rb") as a, open(copia, "wb") as b:
        b.write(a.read())
    print("Rete %d diversa (copiata in %s)" % (i, copia))
    for nome, a, o in zip(nomi, atteso, ottenuto):
        if a != o:
            print("--- %s atteso:\n%r\n--- %s ottenuto:\n%r" % (nome, a, nome, o))
    print("0 passed, 1 failed")
    return 1


def main():
    cli = sys.argv[1]
    quante = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    seme = int(sys.argv[3]) if len(sys.argv) > 3 else 20261212
    r = random.Random(seme)
    # A generator of its own, so the networks are those of the plain comparison.
    r_analisi = random.Random(seme + 1)
    analisi = 0
    with tempfile.TemporaryDirectory() as cartella:
        percorso = os.path.join(cartella, "rete.qrv")
        csv = os.path.join(cartella, "analisi.csv")
        for i in range(quante):
            with open(percorso, "wb") as f:
                f.write(rete(r))
            atteso = esegui([sys.executable, ORACOLO, percorso])
            ottenuto = esegui([cli, percorso])
            if atteso != ottenuto:
                return differenza(i, percorso, atteso, ottenuto)
            if i % 4:
                continue
            opzioni = ["--analisi", csv, "--piano-esistente", verdi(r_analisi)]
            atteso = esegui([sys.executable, ORACOLO] + opzioni + [percorso], csv)
            ottenuto = esegui([cli] + opzioni + [percorso], csv)
            if atteso != ottenuto:
                return differenza(i, percorso, atteso, ottenuto)
            analisi += 1
    print("%d passed (%d with --analisi), 0 failed" % (quante, analisi))
    return 0


if __name__ == "__main__":
    sys.exit(main())
