#!/usr/bin/env python3
"""Runs strevola-cli and the reference model on many generated networks and
fails at the first difference in standard output, standard error, exit
status or a file written. Network by network: the plain run, --dettaglio
(with the calculation worksheet it writes) and --controllo; then all of them
as one batch in each summary format. The model runs in this process, so each
comparison costs one run of the program and none of the interpreter.
Every fourth network is also run with --analisi and --piano-esistente
(the sweeps CSV must match byte for byte), every eighth of them with
--dettaglio as well. Every third network is also run after the import of a
generated count file (--conteggi), and the cells of the network it saves
(--salva-rete) are compared too, with the extension lines it writes after
the 24 (one network in four carries some). Two networks in three carry
storage lengths (and some a queue spacing); every plain run also writes the
queues (--code), compared byte for byte.
Networks in the hcm2000 method come from a generator of their own (lanes,
permitted left turns, groups across phases, phase minimum greens, wide
lanes, downgrades and heavy parking, arrival types, initial queues); each is
run plainly, one in three after a count import, and all in a batch.
--metodo strevola compares today's networks only, hcm2000 only the hcm2000
ones (COUNT of them), tutti both (COUNT, then COUNT / 2 in hcm2000).
Usage: confronto.py STREVOLA_CLI [COUNT] [SEED] [--metodo strevola|hcm2000|tutti]"""
import os
import random
import subprocess
import sys
import tempfile

# Until the program computes the hcm2000 method, its networks are compared
# only on request; "tutti" once it does.
METODO_PREDEFINITO = "tutti"

QUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, QUI)
import oracolo  # noqa: E402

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
# Not numbers; the last ones are quoted cells with control characters, a
# blank or a thousand digits, which messages show escaped and shortened.
SBAGLIATI = ["3,5", "abc", "1e", "--1", "1.2.3", '"\x1b[31m3"', '"1 2"', '"\t7\x07"',
             "x" + "9" * 1000]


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


def estensioni(r):
    """Extension lines after the 24: the known keys, at their defaults or not,
    and keys of another program's, in any order, with empty lines between."""
    righe = []
    if r.random() < 0.5:
        righe.append("Metodo\t" + r.choice(["strevola", "strevola", " strevola "]))
    if r.random() < 0.5:
        valori = [r.choice(["", "", "0", "12", "20.5", "abc"]) for _ in range(r.choice([1, 2, 4]))]
        righe.append("\t".join(["VerdeMinimoFase"] + valori) + r.choice(["", "\t", "\t\t"]))
    if r.random() < 0.3:
        valori = [r.choice(["", "", "30", "0", "12", "2.5"]) for _ in range(r.choice([1, 2, 4]))]
        righe.append("\t".join(["PianoEsistente"] + valori) + r.choice(["", "\t"]))
    if r.random() < 0.2:
        righe.append(r.choice(["Relazione\tPiazza\t\tRossi", "Relazione\t\tComune", "Relazione\t\t"]))
    for _ in range(r.choice([0, 0, 1, 2])):
        righe.append(r.choice(["Colori\trosso\t\tverde", "\tsenza chiave", "Nota", "Zona\tcittà",
                               "Metodo \thcm2000", ""]))
    r.shuffle(righe)
    return "".join(riga + "\r\n" for riga in righe).encode("cp1252")


def accumuli(r):
    """An Accumulo line, now and then a SpaziaturaCoda line: mostly plain
    lengths in metres, some not given (empty, 0) or not numbers."""
    valori = []
    for _ in range(r.choice([12, 12, 12, 3, 8])):
        valori.append(r.choice(["", "", "0", "15", "30", "45.5", "60", "90", "150", "7.5", "500",
                                str(round(r.uniform(1, 300), r.choice([0, 1, 2]))), "abc", "-20",
                                " 40 "]))
    righe = ["\t".join(["Accumulo"] + valori)]
    if r.random() < 0.3:
        righe.append("SpaziaturaCoda\t" + r.choice(["7.5", "6", "8.25", "0", "abc", "", "7"]))
    r.shuffle(righe)
    return "".join(riga + "\r\n" for riga in righe).encode("cp1252")


def conteggio(r, sep, valore, decimali=True):
    """A count as a spreadsheet might write it."""
    testo = str(valore)
    if decimali and r.random() < 0.1:
        testo = "%.1f" % (valore + r.choice([0, 0.5, 0.25]))
        if r.random() < 0.5:
            testo = testo.replace('.', ',')
            if sep == ',':
                testo = '"%s"' % testo
    return testo


def conteggi(r):
    """A count file: mostly good, now and then with one fault."""
    sep = r.choice([';', ','])
    pesanti = r.random() < 0.5
    colonne = [str(k) for k in range(1, 13)] + (["pes_%d" % k for k in range(1, 13)] if pesanti else [])
    if r.random() < 0.2:
        r.shuffle(colonne)
    righe = [sep.join(["inizio"] + colonne)]
    secondi = r.randrange(5 * 4, 20 * 4) * 900
    base = [r.choice([0, 0, r.randrange(1, 60), r.randrange(50, 300)]) for _ in range(12)]
    for i in range(r.choice([3, 4, 5, 6, 6, 8, 8, 8, 10, 12])):
        if i and r.random() < 0.03:
            secondi += r.choice([1800, 3600, 600, -900, 0])
        elif i:
            secondi += 900
        if secondi >= 86400:
            break
        v = [max(0, b + r.randrange(-b // 3 - 1, b // 3 + 2)) for b in base]
        h = [r.randrange(0, x // 5 + 1) for x in v]
        valori = {str(k + 1): conteggio(r, sep, v[k]) for k in range(12)}
        valori.update({"pes_%d" % (k + 1): conteggio(r, sep, h[k], False) for k in range(12)})
        ora = "%02d:%02d" % (secondi // 3600, secondi // 60 % 60)
        campi = [ora] + [valori[c] for c in colonne]
        if r.random() < 0.03:
            campi[r.randrange(len(campi))] = r.choice(["", "abc", "-3", "1.000,5", "7h45", "1e9", "1.234"])
        righe.append(sep.join(campi))
    return ("\r\n".join(righe) + "\r\n").encode("cp1252")


# ---- Networks in the hcm2000 method ----------------------------------------------

# Phase plans by manoeuvre (W 1-3, E 4-6, S 7-9, N 10-12): lefts with the
# opposing through (permitted), lefts alone (protected), a manoeuvre in two
# consecutive phases, one across the wrap from the last phase to the first,
# and one in two phases apart.
PIANI = [
    [[1, 2, 3, 4, 5, 6], [7, 8, 9, 10, 11, 12]],
    [[1, 2, 3, 4, 5, 6], [7, 8, 9], [10, 11, 12]],
    [[1, 4], [2, 3, 5, 6], [7, 8, 9, 10, 11, 12]],
    [[1, 4], [1, 2, 3, 4, 5, 6], [7, 10], [7, 8, 9, 10, 11, 12]],
    [[2, 3, 5, 6, 1], [4, 5, 6], [7, 8, 9, 10, 11, 12], [1, 2]],
    [[1, 2, 3], [7, 8, 9, 10, 11, 12], [1, 2, 3, 4, 5, 6]],
    [[1, 2, 3, 4, 5, 6], [7, 10], [7, 8, 9, 10, 11, 12], [2, 5]],
    [[3, 6, 9, 12], [1, 2, 4, 5], [7, 8, 10, 11]],
]


def flusso(r):
    if r.random() < 0.03:
        return r.choice(SCELTE[1])
    return r.choice(["0", str(r.randrange(10, 120)), str(r.randrange(100, 900)), str(r.randrange(50, 400))])


def rete_hcm(r):
    """A network in the hcm2000 method: mostly plausible figures, lane
    groups of one to three lanes (sometimes fractional), plans from PIANI or
    marks at random, and per-phase minimum greens."""
    errori = r.random() < 0.05
    righe = ["Manovra\tFlusso\tLungh.corsie\tN.corsie\tPendenza\tTipoArea\tVeicoliPesanti\tN.ManovreParcheggio\tN.FermateBus"]
    for k in range(12):
        n = r.choice(["1", "1", "2", "2", "3", "1.5", "2.5", "0", "1"])
        campi = [flusso(r), r.choice(["3.6", "3.5", "3.0", "3.25", "3.9", "4.2"]), n,
                 r.choice(["0", "0", "2", "-1", "-6"]), r.choice(SCELTE[5]), r.choice(["0", "2", "5", "10"]),
                 r.choice(["0", "0", "0", "5", "200", "-5"]), r.choice(["0", "0", "0", "2"])]
        if errori and r.random() < 0.05:
            campi[r.randrange(8)] = r.choice(SBAGLIATI)
        righe.append("\t".join([str(k + 1)] + campi))
    righe.append("Fase.Manovre\t" + "\t".join(str(i) for i in range(1, 13)))
    if r.random() < 0.8:
        piano = r.choice(PIANI)
        if r.random() < 0.3:
            # the plan started from another phase: runs wrap around
            s = r.randrange(len(piano))
            piano = piano[s:] + piano[:s]
    else:
        piano = [[m for m in range(1, 13) if r.random() < 0.4] for _ in range(r.choice([1, 2, 3, 4]))]
    for p in range(4):
        segni = piano[p] if p < len(piano) else []
        righe.append("\t".join([str(p + 1)] + ["X" if m in segni else "0" for m in range(1, 13)]))
    righe.append("FSo\tXc\tGiallo\tTR\tP\tVmin\tT\td3")
    parametri = [r.choice(["1900", "1900", "1800"]), r.choice(["0.85", "0.9", "0.95", "0.8"]),
                 r.choice(["4", "3", "4.5"]), r.choice(["2", "3", "1", "0"]), r.choice(["4", "3", "2", "5"]),
                 r.choice(["7", "5", "10", "15"]), r.choice(["0.25", "0.25", "0.5"]), r.choice(["0", "0", "2"])]
    if r.random() < 0.1:
        i = r.randrange(8)
        parametri[i] = r.choice(PARAMETRI[i])
    righe.append("\t".join(parametri))
    righe.append("corsie_ovest\tcorsie_est\tcorsie_nord\tcorsie_sud")
    righe.append("\t".join(str(r.choice([0, 1, 2, 3, 0, 1, 2, 3, 3, 7])) for _ in range(4)))
    righe.append("nome rete")
    righe.append(r.choice(["Strevola", "Incrocio Nord", "Città"]))
    estese = ["Metodo\t" + r.choice(["hcm2000", "hcm2000", " hcm2000 "])]
    if r.random() < 0.6:
        valori = [r.choice(["", "", "0", "12", "20.5", "30", "45", "5"]) for _ in range(r.choice([1, 2, 4, 4]))]
        if r.random() < 0.02:
            valori[0] = "abc"
        estese.append("\t".join(["VerdeMinimoFase"] + valori))
    if r.random() < 0.1:
        estese.append("Colori\trosso\t\tverde")
    if r.random() < 0.4:
        tipi = [r.choice(["", "", "1", "2", "3", "4", "5", "6"]) for _ in range(r.choice([1, 4, 4]))]
        estese.append("\t".join(["TipoArrivo"] + tipi))
    if r.random() < 0.3:
        code = [r.choice(["", "", "", "0", "3", "10", "30", "2.5", "abc"]) for _ in range(r.choice([3, 12, 12]))]
        estese.append("\t".join(["CodaIniziale"] + code))
    r.shuffle(estese)
    return ("\r\n".join(righe + estese) + "\r\n").encode("cp1252")


def confronta_hcm(cli, quante, seme):
    """hcm2000 networks: the plain run, the data check and the queues (two in
    three with storage lengths), one in three after a count import
    (with the network it saves), then the batch in each summary format.
    Returns (failures, passed)."""
    r = random.Random(seme + 10)
    r_conteggi = random.Random(seme + 12)
    r_accumuli = random.Random(seme + 14)
    passati = 0
    with tempfile.TemporaryDirectory() as cartella, tempfile.TemporaryDirectory() as altrove:
        reti = []
        conteggi_csv = os.path.join(altrove, "conteggi.csv")
        piena = os.path.join(altrove, "piena.qrv")
        code = os.path.join(altrove, "code.csv")
        for i in range(quante):
            percorso = os.path.join(cartella, "hcm%05d.qrv" % i)
            byte = rete_hcm(r)
            if r_accumuli.random() < 2 / 3:
                byte += accumuli(r_accumuli)
            with open(percorso, "wb") as f:
                f.write(byte)
            reti.append(percorso)
            corse = [[percorso], ["--controllo", percorso], ["--code", code, percorso]]
            if i % 3 == 0:
                with open(conteggi_csv, "wb") as f:
                    f.write(conteggi(r_conteggi))
                corse.append(["--conteggi", conteggi_csv, "--salva-rete", piena, percorso])
            for argomenti in corse:
                scritti = (code,)
                atteso, ottenuto = corsa(cli, argomenti, percorso, scritti, piena)
                if atteso != ottenuto:
                    copia = copia_file(percorso, "strevola-differenza-hcm.qrv")
                    come = " con " + argomenti[0] if len(argomenti) > 1 else ""
                    return differenza("Rete hcm2000 %d%s (copiata in %s)" % (i, come, copia), atteso,
                                      ottenuto, scritti), passati
                passati += 1
        return riepiloghi(cli, cartella, reti, "Riepilogo hcm2000", passati)


def esegui(comando, scritti=()):
    """The program's exit status, standard output, standard error and the
    bytes of each file it may write (None for one it did not write)."""
    for percorso in scritti:
        if os.path.exists(percorso):
            os.remove(percorso)
    p = subprocess.run(comando, capture_output=True)
    byte = []
    for percorso in scritti:
        byte.append(None)
        if os.path.exists(percorso):
            with open(percorso, "rb") as f:
                byte[-1] = f.read()
    return (p.returncode, p.stdout, p.stderr) + tuple(byte)


def corsa(cli, argomenti, percorso, scritti, piena):
    """The model's and the program's outputs of one run. A count import's
    saved network (its cells and extension lines) counts as one more output."""
    atteso = modello(argomenti, scritti)
    if "--conteggi" not in argomenti:
        return atteso, esegui([cli] + argomenti, scritti)
    if os.path.exists(piena):
        os.remove(piena)
    ottenuto = esegui([cli] + argomenti, scritti)
    celle = modello(argomenti[:-1] + ["--celle", percorso])
    salvata = celle[1] + oracolo.righe_estensione(oracolo.leggi_rete(percorso))
    return atteso + (salvata if celle[0] == 0 else b"",), ottenuto + (celle_salvate(piena),)


def riepiloghi(cli, cartella, reti, nome, passati):
    """The batch over the folder in the three summary formats; the batch
    reads the folder in name order, as the model is given it."""
    for formato in ("testo", "csv", "jsonl"):
        atteso = modello(["--formato", formato] + reti)
        ottenuto = esegui([cli, "--formato", formato, cartella])
        if atteso != ottenuto:
            return differenza("%s %s" % (nome, formato), atteso, ottenuto), passati
        passati += 1
    return 0, passati


def copia_file(percorso, nome):
    """A copy, kept after the run, of a file that showed a difference."""
    copia = os.path.join(tempfile.gettempdir(), nome)
    with open(percorso, "rb") as a, open(copia, "wb") as b:
        b.write(a.read())
    return copia


def celle_salvate(piena):
    """The "Flusso" and "Veic. Pes." cells of a saved network, one manoeuvre a
    line as the model's --celle prints them; empty when none was saved."""
    if not os.path.exists(piena):
        return b""
    with open(piena, "rb") as f:
        byte = f.read()
    righe = byte.split(b"\r\n")
    celle = b"".join(c[1] + b"\t" + c[6] + b"\n" for c in (riga.split(b"\t") for riga in righe[1:13]))
    return celle + b"".join(riga + b"\r\n" for riga in righe[24:-1])


def modello(argomenti, scritti=()):
    stato, out, err, file = oracolo.esegui(argomenti)
    return (stato, out, err) + tuple(file.get(percorso) for percorso in scritti)


def verdi(r, byte):
    """Greens of an existing plan: mostly one per phase with a mark in
    `byte` (a generated network), otherwise one to four."""
    fasi = sum("X" in riga for riga in byte.decode("cp1252").split("\r\n")[14:18])
    quanti = fasi if fasi and r.random() < 0.7 else r.choice([1, 2, 3, 4])
    return ",".join(str(r.randint(0, 60)) for _ in range(quanti))


def differenza(cosa, atteso, ottenuto, scritti=()):
    print("%s diverso" % cosa)
    nomi = ("stato", "stdout", "stderr") + tuple("file " + os.path.basename(p) for p in scritti) + ("celle",)
    for nome, a, o in zip(nomi, atteso, ottenuto):
        if a != o:
            print("--- %s atteso:\n%r\n--- %s ottenuto:\n%r" % (nome, a, nome, o))
    print("0 passed, 1 failed")
    return 1


def main():
    argomenti = list(sys.argv[1:])
    metodo = METODO_PREDEFINITO
    if "--metodo" in argomenti:
        i = argomenti.index("--metodo")
        metodo = argomenti[i + 1]
        del argomenti[i:i + 2]
    if metodo not in ("strevola", "hcm2000", "tutti"):
        print("--metodo: strevola, hcm2000 o tutti")
        return 2
    cli = argomenti[0]
    quante = int(argomenti[1]) if len(argomenti) > 1 else 300
    seme = int(argomenti[2]) if len(argomenti) > 2 else 20261212
    passati = 0
    if metodo != "hcm2000":
        esito, passati = confronta_strevola(cli, quante, seme)
        if esito:
            return esito
    if metodo != "strevola":
        esito, altri = confronta_hcm(cli, quante if metodo == "hcm2000" else quante // 2, seme)
        passati += altri
        if esito:
            return esito
        print("(hcm2000 compared)")
    print("%d passed, 0 failed" % passati)
    return 0


def confronta_strevola(cli, quante, seme):
    """Today's networks, in every way the program runs: (failures, passed)."""
    r = random.Random(seme)
    # A generator of its own, so the networks are those of a run without it.
    r_analisi = random.Random(seme + 1)
    r_conteggi = random.Random(seme + 2)
    r_estensioni = random.Random(seme + 3)
    r_accumuli = random.Random(seme + 4)
    passati = analisi = con_accumulo = 0
    with tempfile.TemporaryDirectory() as cartella, tempfile.TemporaryDirectory() as altrove:
        dettaglio = os.path.join(altrove, "dettaglio.txt")
        code = os.path.join(altrove, "code.csv")
        csv = os.path.join(altrove, "analisi.csv")
        reti = []
        conteggi_csv = os.path.join(altrove, "conteggi.csv")
        piena = os.path.join(altrove, "piena.qrv")
        for i in range(quante):
            percorso = os.path.join(cartella, "rete%05d.qrv" % i)
            byte = rete(r)
            if r_estensioni.random() < 0.25:
                byte += estensioni(r_estensioni)
            if r_accumuli.random() < 2 / 3:
                byte += accumuli(r_accumuli)
                con_accumulo += 1
            with open(percorso, "wb") as f:
                f.write(byte)
            reti.append(percorso)
            corse = [["--code", code, percorso], ["--dettaglio", dettaglio, percorso],
                     ["--controllo", percorso]]
            if i % 4 == 0:
                opzioni = ["--analisi", csv, "--piano-esistente", verdi(r_analisi, byte)]
                if i % 32 == 0:
                    opzioni += ["--dettaglio", dettaglio]
                corse.append(opzioni + [percorso])
            if i % 3 == 0:
                with open(conteggi_csv, "wb") as f:
                    f.write(conteggi(r_conteggi))
                corse.append(["--conteggi", conteggi_csv, "--salva-rete", piena, percorso])
            for argomenti in corse:
                scritti = (dettaglio, csv, code)
                atteso, ottenuto = corsa(cli, argomenti, percorso, scritti, piena)
                analisi += "--analisi" in argomenti
                if atteso != ottenuto:
                    copia = copia_file(percorso, "strevola-differenza.qrv")
                    come = " con " + argomenti[0] if len(argomenti) > 1 else ""
                    if "--conteggi" in argomenti:
                        copia += ", conteggi in " + copia_file(conteggi_csv, "strevola-differenza.csv")
                    return differenza("Rete %d%s (copiata in %s)" % (i, come, copia), atteso, ottenuto,
                                      scritti), passati
                passati += 1
        esito = riepiloghi(cli, cartella, reti, "Riepilogo", passati)
    print("(%d with --analisi, %d networks with storage lengths)" % (analisi, con_accumulo))
    return esito


if __name__ == "__main__":
    sys.exit(main())
