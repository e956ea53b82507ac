#!/usr/bin/env python3
"""Fails when a source file includes one from a higher layer, when two files
include each other, or when the engine includes Qt. The layers, lowest first,
are the folders below; a file may include its own folder and any lower one,
never a folder of its own rank (the windows do not know each other).
Usage: livelli.py SOURCE_DIR"""
import os
import re
import sys

# (folder, rank): a lower rank may never include a higher one.
LIVELLI = {
    "engine/modello": 0,
    "engine/file": 1,
    "engine/resoconti": 2,
    "engine/metodo": 3,
    "engine/strumenti": 4,
    "drawing": 10,
    "drawing/qt": 11,
    "relazione": 20,
    "simulazione": 20,
    "cli": 30,
    "ui/applicazione": 30,
    "ui/risultati": 31,
    "ui/analisi": 31,
    "ui/assistenti": 31,
    "ui/guida": 31,
    "ui/simulazione": 31,
    "ui/interverdi": 31,
    "ui/principale": 32,
    "ui": 33,
}
# Folders a header is looked up in, as the build's include paths give them.
RADICI = ["engine", "ui", "drawing", "drawing/qt", "relazione", "simulazione", "cli"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def cartella(percorso):
    return os.path.dirname(percorso)


def risolvi(radice, da, nome):
    for base in [cartella(da)] + RADICI:
        candidato = os.path.normpath(os.path.join(base, nome))
        if os.path.isfile(os.path.join(radice, candidato)):
            return candidato
    return None


def main():
    radice = sys.argv[1]
    sorgenti = []
    for top in RADICI[:1] + ["ui", "drawing", "relazione", "simulazione", "cli"]:
        for d, _, files in os.walk(os.path.join(radice, top)):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    sorgenti.append(os.path.relpath(os.path.join(d, f), radice))
    archi = {}
    errori = []
    for s in sorted(set(sorgenti)):
        testo = open(os.path.join(radice, s), encoding="utf-8").read()
        for tipo, nome in INCLUDE.findall(testo):
            if s.startswith("engine/") and tipo == "<" and nome.startswith("Q"):
                errori.append(f"{s}: the engine includes Qt ({nome})")
            if tipo != '"':
                continue
            inc = risolvi(radice, s, nome)
            if inc is None:
                continue
            archi.setdefault(s, set()).add(inc)
            da, a = LIVELLI.get(cartella(s)), LIVELLI.get(cartella(inc))
            if da is None or a is None:
                errori.append(f"{s} includes {inc}: a folder with no layer")
            elif a > da:
                errori.append(f"{s} includes {inc}, from a higher layer")
            elif a == da and cartella(s) != cartella(inc):
                errori.append(f"{s} includes {inc}, from a sibling folder")
    # Two translation units of one folder that include each other's headers.
    def unita(p):
        return os.path.splitext(p)[0]
    dipende = {}
    for s, incs in archi.items():
        for i in incs:
            if unita(i) != unita(s):
                dipende.setdefault(unita(s), set()).add(unita(i))
    for u, deps in sorted(dipende.items()):
        for d in sorted(deps):
            if u < d and u in dipende.get(d, ()):
                errori.append(f"{u} and {d} include each other")
    for e in errori:
        print(e)
    print(f"{len(archi)} files read, {len(errori)} faults")
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(main())
