#!/usr/bin/env python3
"""Runs strevola-cli and the reference models on generated networks with
crosswalks, pedestrian phases, intergreen parameters and overridden
distances, in both methods, and fails at the first difference: the results
text and the exit status (oracolo.py), the CSV of --interverdi and the
findings C18 and C19 of --controllo (interverdi.py).
Usage: confronto_interverdi.py STREVOLA_CLI [COUNT] [SEED]"""
import os
import random
import subprocess
import sys
import tempfile

QUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, QUI)
import confronto  # noqa: E402
import interverdi  # noqa: E402
import oracolo  # noqa: E402

ETICHETTE = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "1,2", "2,3", "4,5",
             "5,6", "7,8", "8,9", "10,11", "11,12", "1,2,3", "4,5,6", "7,8,9", "10,11,12",
             "Pedoni ovest", "Pedoni est", "Pedoni nord", "Pedoni sud", "99"]


def righe_matrice(r):
    """The matrix's extension lines, some at their defaults, some odd."""
    righe = []
    if r.random() < 0.8:
        valori = []
        for _ in range(4):
            valori += [r.choice(["", "12", "7.5", "21", "30", "0", "-3", "abc", "14.25"]),
                       r.choice(["", "300", "0", "1200"])]
        righe.append("\t".join(["Pedoni"] + valori))
    if r.random() < 0.7:
        righe.append("\t".join(["FasiPedoni"] + [r.choice(["", "", "X"]) for _ in range(16)]))
    if r.random() < 0.5:
        scelte = [["", "3", "0", "2.5", "-1"], ["", "10", "12", "x"], ["", "7", "6.5"],
                  ["", "11.1", "13.9", "0"], ["", "6", "5", "7.5"], ["", "1.2", "1.0", "1.5"],
                  ["", "4", "0", "5.5"]]
        righe.append("\t".join(["ParametriInterverdi"] + [r.choice(s) for s in scelte]))
    valori = []
    for _ in range(r.choice([0, 0, 1, 2, 4])):
        valori += [r.choice(ETICHETTE), r.choice(ETICHETTE), r.choice(["", "25", "3.5", "0", "-2", "y"]),
                   r.choice(["", "10", "0", "17.25"])]
    righe.append("\t".join(["Interverdi"] + valori))
    r.shuffle(righe)
    return "".join(riga + "\r\n" for riga in righe).encode("cp1252")


def esegui(argomenti):
    p = subprocess.run(argomenti, capture_output=True)
    return p.returncode, p.stdout, p.stderr


def main():
    cli = sys.argv[1]
    quante = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    seme = int(sys.argv[3]) if len(sys.argv) > 3 else 33
    r = random.Random(seme)
    con_csv = con_rilievi = 0
    with tempfile.TemporaryDirectory() as cartella:
        for n in range(quante):
            base = confronto.rete_hcm(r) if n % 2 else confronto.rete(r) + confronto.estensioni(r)
            percorso = os.path.join(cartella, "r%d.qrv" % n)
            with open(percorso, "wb") as f:
                f.write(base + righe_matrice(r))
            csv = os.path.join(cartella, "r%d.csv" % n)
            if os.path.exists(csv):
                os.remove(csv)
            stato, out, err = esegui([cli, "--interverdi", csv, percorso])
            atteso = oracolo.esegui([percorso])
            if (stato, out) != atteso[:2]:
                print("%s: results differ from the reference (exit %d, expected %d)" %
                      (percorso, stato, atteso[0]))
                sys.stdout.buffer.write(base)
                return 1
            letta, st, _, _, errore = oracolo.calcola(percorso)
            if errore is None:
                m = interverdi.matrice(letta, st)
                voluto = interverdi.csv(m).encode("utf-8")
                ottenuto = open(csv, "rb").read()
                if ottenuto != voluto:
                    righe_o, righe_v = ottenuto.decode().split("\n"), voluto.decode().split("\n")
                    for i, (a, b) in enumerate(zip(righe_o, righe_v)):
                        if a != b:
                            print("%s: CSV line %d\n  program: %s\n  model:   %s" % (percorso, i + 1, a, b))
                            break
                    else:
                        print("%s: CSV lengths %d and %d" % (percorso, len(righe_o), len(righe_v)))
                    return 1
                con_csv += 1
                _, out, _ = esegui([cli, "--controllo", percorso])
                trovati = [x for x in out.decode("utf-8").split("\n") if x[:4] in ("C18 ", "C19 ")]
                attesi = interverdi.rilievi(m)
                if trovati != attesi:
                    print("%s: findings differ\n  program: %s\n  model:   %s" % (percorso, trovati, attesi))
                    return 1
                con_rilievi += bool(attesi)
    print("%d networks: %d matrices equal, %d with C18 or C19" % (quante, con_csv, con_rilievi))
    return 0


if __name__ == "__main__":
    sys.exit(main())
