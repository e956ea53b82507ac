#!/usr/bin/env python3
"""Networks with periods of the day, against the model. A period is the
network on its own whose 24 lines hold its flows and heavy shares, with its
own T and existing plan when it has them. For generated networks of 2 to 4
periods, in both methods, each period run by the program with
--periodo NAME (now and then with --code, --dettaglio or
--piano-esistente) must equal, byte for byte, the model's run of that
network alone; and --periodo tutti --confronto-periodi must equal the
comparison the model assembles from those runs, one plan for all periods
("--piano-unico NAME") included.
Usage: periodi.py STREVOLA_CLI [COUNT] [SEED]"""
import math
import os
import random
import subprocess
import sys
import tempfile

QUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, QUI)
import confronto  # noqa: E402
import oracolo  # noqa: E402

FLUSSI = ["0", "0", "120", "450", "760", "95", "1234.5", "300", "abc", "3,5", "-50", ""]
PESANTI = ["0", "2", "5", "10", "2.5", "x"]
NOMI = ["Punta mattina", "Morbida", "Punta sera", "Sabato", "Notte", "P1", "Città"]


def campo(testo):
    """A field the model's reader reads back as `testo`."""
    if testo == "" or any(ord(c) <= 32 or c == '"' for c in testo):
        return '"' + testo.replace('"', '""') + '"'
    return testo


def periodi(r):
    """2 to 4 periods: name, band, PHF, T, twelve flows, twelve heavy
    shares, four greens (the existing plan, mostly not given)."""
    uscita = []
    for nome in r.sample(NOMI, r.choice([2, 3, 3, 4])):
        flussi = [r.choice(FLUSSI) if r.random() < 0.3 else str(r.randrange(0, 900)) for _ in range(12)]
        pesanti = [r.choice(PESANTI) for _ in range(12)]
        T = r.choice(["", "", "", "0.5", "1", "0"])
        piano = [str(r.randrange(5, 60)) for _ in range(r.choice([2, 3, 4]))] if r.random() < 0.3 else []
        piano = (piano + [""] * 4)[:4]
        da = "%02d:%02d" % (r.randrange(0, 24), r.choice([0, 15, 30, 45]))
        uscita.append(dict(nome=nome, da=da, a="", phf=r.choice(["", "0.92"]), T=T, flussi=flussi,
                           pesanti=pesanti, piano=piano))
    return uscita


def riga_periodo(p):
    return "\t".join(["Periodo", p['nome'], p['da'], p['a'], p['phf'], p['T']] + p['flussi'] +
                     p['pesanti'] + p['piano'])


def sola(righe, p):
    """The file of the network `righe` (its lines, without the periods') as
    period `p` alone."""
    uscita = list(righe)
    for k in range(12):
        valori = oracolo.campi(uscita[k + 1])[:9]
        valori[1], valori[6] = p['flussi'][k], p['pesanti'][k]
        uscita[k + 1] = "\t".join(campo(v) for v in valori)
    if p['T']:
        valori = oracolo.campi(uscita[19])[:8]
        valori[6] = p['T']
        uscita[19] = "\t".join(campo(v) for v in valori)
    if any(p['piano']):
        uscita = [x for x in uscita if not x.startswith("PianoEsistente\t")]
        uscita.append("\t".join(["PianoEsistente"] + p['piano']))
    return ("\r\n".join(uscita) + "\r\n").encode("cp1252")


def con_periodi(righe, elenco, mostrato):
    """The network with its periods, `mostrato` in the 24 lines."""
    base = sola(righe[:24], dict(elenco[mostrato], T="", piano=[""] * 4)).decode("cp1252").split("\r\n")[:-1]
    uscita = base + righe[24:] + [riga_periodo(p) for p in elenco]
    uscita.append("PeriodoMostrato\t" + elenco[mostrato]['nome'])
    return ("\r\n".join(uscita) + "\r\n").encode("cp1252")


def numero(v, decimali):
    return oracolo.formatta(v, decimali)


def riga_confronto(p, piano, st, errore, rete, rilievi):
    """One line of the comparison CSV, from the model's own figures."""
    campi = [p['nome'], p['da'], p['a'], piano]
    if errore is not None:
        return campi + [""] * 11 + [errore]
    verdi = " ".join(str(v) for v in st['verde'])
    Y = st['S']
    x = st['x']
    g = -1
    for i in range(len(x)):
        if g < 0 or x[i] > x[g]:
            g = i
    code = oracolo.code(rete, st)
    q = -1
    for i, c in enumerate(code):
        if math.isfinite(c['m95']) and (q < 0 or c['m95'] > code[q]['m95']):
            q = i
    fin = lambda v: numero(v, 1) if math.isfinite(v) else ""
    campi += [str(st['ciclo']), verdi, numero(Y, 3), numero(x[g], 3) if g >= 0 else "",
              st['gruppi'][g][0] if g >= 0 else "", numero(st['medio'], 3), oracolo.lettera(st['medio']),
              fin(code[q]['m95']) if q >= 0 else "", st['gruppi'][q][0] if q >= 0 else "",
              fin(code[q]['acc']) if q >= 0 else "", " ".join(rilievi), ""]
    return campi


def csv(righe):
    return "".join(",".join(oracolo.campo_csv(c) for c in r) + "\n" for r in righe)


def confronto_atteso(righe, elenco, cartella, unico):
    """The comparison CSV the model makes: each period's own run (or the
    greens of `unico`'s run evaluated on it), then its existing plan."""
    corse = []
    for i, p in enumerate(elenco):
        percorso = os.path.join(cartella, "sola%d.qrv" % i)
        with open(percorso, "wb") as f:
            f.write(sola(righe, p))
        corse.append(oracolo.calcola(percorso))
    uscita = [["periodo", "da", "a", "piano", "ciclo", "verdi", "y", "x_max", "gruppo_x_max",
               "ritardo_medio", "los_medio", "coda95_max_m", "gruppo_coda95", "accumulo_m", "rilievi",
               "errore"]]
    for i, p in enumerate(elenco):
        letta, st, _, _, errore = corse[i]
        if unico is None:
            codici = []
            for r in oracolo.controllo(letta, st, errore) if errore is None else []:
                if r[:3] not in codici:
                    codici.append(r[:3])
            uscita.append(riga_confronto(p, "progetto", st, errore, letta, codici))
        else:
            uscita.append(dato(p, "progetto", letta, st, errore, corse[unico], elenco[unico]['nome']))
        verdi = salvati(letta, st, errore)
        if verdi is not None:
            uscita.append(dato(p, "stato_di_fatto", letta, st, errore, None, None, verdi))
    return csv(uscita)


def salvati(letta, st, errore):
    """The saved existing plan's greens, when they are whole seconds for
    exactly the run's phases."""
    if errore is not None:
        return None
    scritti = letta['piano_esistente']
    verdi = []
    for v in scritti:
        if v == "":
            break
        if len(v) > 6 or any(c not in "0123456789" for c in v):
            return None
        verdi.append(int(v))
    if sum(1 for v in scritti if v) != len(verdi) or len(verdi) != st['fasi'] or not verdi:
        return None
    return verdi


def dato(p, piano, letta, st, errore, scelto, nome_scelto, verdi=None):
    """The row of a given plan: the chosen period's greens, or `verdi`."""
    if scelto is not None:
        _, st_scelto, _, _, errore_scelto = scelto
        if errore_scelto is not None:
            return riga_confronto(p, piano, None, "il piano di \"%s\" non si è potuto calcolare: %s"
                                  % (nome_scelto, errore_scelto), letta, [])
        verdi = st_scelto['verde']
    if errore is not None:
        return riga_confronto(p, piano, None, errore, letta, [])
    esito = oracolo.piano_esistente(letta, st, list(verdi))
    if isinstance(esito, str):
        return riga_confronto(p, piano, None, esito, letta, [])
    nuovo = esito[0]
    codici = []
    if any(x > 1 for x in nuovo['x']):
        codici.append("C09")
    if any(c['rapp'] > 1 for c in oracolo.code(letta, nuovo)):
        codici.append("C15")
    return riga_confronto(p, piano, nuovo, None, letta, codici)


def main():
    cli = sys.argv[1]
    quante = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    seme = int(sys.argv[3]) if len(sys.argv) > 3 else 20261213
    r = random.Random(seme)
    passati = 0
    with tempfile.TemporaryDirectory() as cartella:
        rete = os.path.join(cartella, "rete.qrv")
        code = os.path.join(cartella, "code.csv")
        dettaglio = os.path.join(cartella, "dettaglio.txt")
        tabella = os.path.join(cartella, "confronto.csv")
        for n in range(quante):
            byte = (confronto.rete_hcm(r) if n % 2 else confronto.rete(r)).decode("cp1252")
            if r.random() < 0.5:
                byte += confronto.accumuli(r).decode("cp1252")
            righe = byte.split("\r\n")[:-1]
            elenco = periodi(r)
            mostrato = r.randrange(len(elenco))
            with open(rete, "wb") as f:
                f.write(con_periodi(righe, elenco, mostrato))
            for i, p in enumerate(elenco):
                # The model lays out the worksheet and the existing plan of
                # today's method only, as confronto.py compares them.
                scelte = [[], ["--code", code]]
                if n % 2 == 0:
                    scelte += [["--dettaglio", dettaglio],
                               ["--piano-esistente", confronto.verdi(r, byte.encode("cp1252"))]]
                opzioni = r.choice(scelte)
                alone = os.path.join(cartella, "alone.qrv")
                with open(alone, "wb") as f:
                    f.write(sola(righe, p))
                scritti = (code, dettaglio)
                atteso = confronto.modello(opzioni + [alone], scritti)
                ottenuto = confronto.esegui([cli, "--periodo", p['nome']] + opzioni + [rete], scritti)
                if atteso != ottenuto:
                    copia = confronto.copia_file(rete, "strevola-differenza-periodi.qrv")
                    return confronto.differenza("Rete %d, periodo %s %s (copiata in %s)" % (
                        n, p['nome'], opzioni[:1], copia), atteso, ottenuto, scritti)
                passati += 1
            unico = r.choice([None, None, r.randrange(len(elenco))])
            argomenti = [cli, "--periodo", "tutti", "--confronto-periodi", tabella]
            if unico is not None:
                argomenti += ["--piano-unico", elenco[unico]['nome']]
            atteso = confronto_atteso(righe, elenco, cartella, unico).encode("utf-8")
            ottenuto = confronto.esegui(argomenti + [rete], (tabella,))[3]
            if atteso != ottenuto:
                copia = confronto.copia_file(rete, "strevola-differenza-periodi.qrv")
                print("Rete %d, confronto dei periodi (copiata in %s) diverso" % (n, copia))
                print("--- atteso:\n%s--- ottenuto:\n%s" % (atteso.decode(), (ottenuto or b"").decode()))
                print("0 passed, 1 failed")
                return 1
            passati += 1
    print("%d passed, 0 failed" % passati)
    return 0


if __name__ == "__main__":
    sys.exit(main())
