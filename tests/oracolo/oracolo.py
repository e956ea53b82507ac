#!/usr/bin/env python3
"""An independent second implementation of "Fasa Strevola" in Python.

Written straight from the computation's rules, sharing no code with the
C++ engine, so that the two can be compared on many generated networks.
Python floats are IEEE doubles and every operation below is written in the
order the engine must use, so the results must agree to the last bit.

Usage: oracolo.py RETE.qrv  -> results text on stdout (lines joined by CR LF,
no final break), "PROBLEMA : " lines on stderr, exit 1 with the message on
stderr for a conversion error.
       oracolo.py --formato testo|csv|jsonl RETE.qrv...  -> the batch run
of strevola-cli over those files: its summary on stdout, its messages and
count on stderr, exit 1 if any network failed (results files not written).
       oracolo.py --conteggi FILE.csv RETE.qrv  -> the single run after the
count import ("FILE.csv: " and its message on stderr, exit 1, for a bad file).
       oracolo.py --conteggi FILE.csv --celle RETE.qrv  -> only the twelve
"Flusso" and "Veic. Pes." cells the import writes, one manoeuvre a line.
"""
import json
import math
import re
import sys
from decimal import Decimal, ROUND_HALF_UP

NUMERO = re.compile(r'^ *[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)? *$')
CONFIG = ["3 corsie", "2 corsie A", "2 corsie B", "1 corsia"]


class ErroreConversione(Exception):
    pass


def visibile(testo):
    """Control characters (C0, DEL, C1) shown as \\xNN, one per UTF-8 byte."""
    fuori = []
    for c in testo:
        o = ord(c)
        if o < 0x20 or 0x7F <= o <= 0x9F:
            fuori.append(''.join('\\x%02x' % b for b in c.encode('utf-8')))
        else:
            fuori.append(c)
    return ''.join(fuori)


def cita(testo):
    """A cell as a message quotes it: escaped, at most 200 characters, then an ellipsis."""
    return visibile(testo[:200]) + ('\u2026' if len(testo) > 200 else '')


def reale(testo):
    if not NUMERO.match(testo):
        raise ErroreConversione("'%s' is not a valid floating point value" % cita(testo))
    v = float(testo.strip(' '))
    if math.isinf(v):
        raise ErroreConversione("'%s' is not a valid floating point value" % cita(testo))
    return v


def arrotonda(v):
    if math.isnan(v) or math.isinf(v) or abs(v) >= 2.0 ** 63:
        return 0
    r = round(v) & 0xFFFFFFFF  # half to even, then the low 32 bits
    return r - (1 << 32) if r >= (1 << 31) else r


def formatta(v, decimali):
    if math.isnan(v):
        return "NAN"
    if math.isinf(v):
        return "-INF" if v < 0 else "INF"
    d = Decimal('%.17e' % v).quantize(Decimal(1).scaleb(-decimali), rounding=ROUND_HALF_UP)
    s = format(d, 'f')
    if d == 0:
        s = s.lstrip('-')
    return s


def div(a, b):
    """IEEE division without traps."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


def campi(riga):
    """Fields split at runs of characters 1 to 32; a field opening with a
    double quote runs to the next single double quote ("" stands for one)."""
    fuori, i = [], 0
    separatore = lambda c: 1 <= ord(c) <= 32
    while True:
        while i < len(riga) and separatore(riga[i]):
            i += 1
        if i == len(riga):
            return fuori
        if riga[i] == '"':
            campo, i = [], i + 1
            while i < len(riga):
                if riga[i] != '"':
                    campo.append(riga[i])
                elif riga[i + 1:i + 2] == '"':
                    campo.append('"')
                    i += 1
                else:
                    i += 1
                    break
                i += 1
            fuori.append(''.join(campo))
        else:
            inizio = i
            while i < len(riga) and not separatore(riga[i]):
                i += 1
            fuori.append(riga[inizio:i])


def leggi_rete(percorso):
    testo = open(percorso, 'rb').read().decode('cp1252')
    righe = testo.replace('\r\n', '\n').replace('\r', '\n').split('\n')
    rete = {}
    rete['dati'] = [campi(righe[k])[:9] for k in range(1, 13)]
    rete['fasi'] = [['' if c == '0' else c for c in campi(righe[k])[:13]] for k in range(14, 18)]
    par = campi(righe[19])
    for i, nome in enumerate(['FSo', 'Xc', 'Giallo', 'TR', 'P', 'Vmin', 'T', 'd3']):
        rete[nome] = par[i]
    idx = [int(x) for x in campi(righe[21])[:4]]
    conf = lambda i: CONFIG[i] if 0 <= i <= 3 else ''
    rete['ovest'], rete['est'], rete['nord'], rete['sud'] = map(conf, idx)
    rete['nome'] = righe[23]
    return rete


def fattori(rete, manovre, tipo, S, QL, QR, M):
    riga = rete['dati'][manovre[0] - 1]
    W = reale(riga[2]); G = reale(riga[4]); HV = reale(riga[6]); N = reale(riga[3])
    Fb = div(W - 3.6, 9) + 1
    Fi = 1 - G / 200
    Ftp = div(100.0, HV * (2 - 1) + 100)
    if riga[7] == "0":
        Fp = 1.0
    else:
        Nm = reale(riga[7])
        Fp = div((N - (Nm * 18) / 3600) - 0.1, N)
    NB = reale(riga[8])
    Fbus = div(N - (NB * 14.4) / 3600, N)
    Fa = 0.9 if riga[5] == "cda" else 1.0
    condiviso = len(manovre) > 1
    if not condiviso:
        Fu = 1.0
    else:
        Fu = div(S, N * M) if M > 0 else 0.0
    if 'R' in tipo:
        if not condiviso:
            Fd = 0.85
        else:
            Fd = 1 - div(QR, S) * 0.15 if S > 0 else 0.0
    else:
        Fd = 1.0
    if 'L' in tipo:
        if not condiviso:
            Fs = 0.95
        else:
            Fs = div(1.0, div(QL, S) * 0.05 + 1) if S > 0 else 0.0
    else:
        Fs = 1.0
    return [Fb, Fi, Ftp, Fp, Fbus, Fa, Fu, Fd, Fs]


def fasa(rete, problemi):
    for riga in rete['dati']:
        if riga[3] == '' or riga[3] == '0':
            riga[3] = '1'
    gruppi = []  # (label, Q, factors)
    for nome, base in (('ovest', 1), ('est', 4), ('sud', 7), ('nord', 10)):
        c = rete[nome]
        L, T, R = base, base + 1, base + 2
        if c == "3 corsie":
            forma = [([L], 'L'), ([T], 'T'), ([R], 'R')]
        elif c == "2 corsie A":
            forma = [([L, T], 'LT'), ([R], 'R')]
        elif c == "2 corsie B":
            forma = [([L], 'L'), ([T, R], 'TR')]
        elif c == "1 corsia":
            forma = [([L, T, R], 'LTR')]
        else:
            forma = []
        for manovre, tipo in forma:
            flussi = [reale(rete['dati'][m - 1][1]) for m in manovre]
            S = flussi[0]
            for f in flussi[1:]:
                S = S + f
            M = max(flussi)
            QL = flussi[0] if 'L' in tipo else 0.0
            QR = flussi[-1] if 'R' in tipo else 0.0
            etichetta = ','.join(str(m) for m in manovre)
            gruppi.append([etichetta, S, fattori(rete, manovre, tipo, S, QL, QR, M)])
    for g in gruppi:
        g[2] = [1.0 if f > 1 else f for f in g[2]]
    for g in gruppi:
        g[2] = [0.05 if f < 0.05 else f for f in g[2]]
    FS, Gamma = [], []
    if gruppi:
        FSo = reale(rete['FSo'])
    for g in gruppi:
        p = FSo
        for f in g[2]:
            p = p * f
        FS.append(arrotonda(p))
        Gamma.append(g[1] / FS[-1] if FS[-1] >= 1 else 0.0)

    def gruppo_di(m):
        trovato = -1
        for i, g in enumerate(gruppi):
            if str(m) in g[0].split(','):
                trovato = i
        return trovato

    fasi = 0
    for riga in rete['fasi']:
        if any(c != '' for c in riga[1:13]):
            fasi += 1
    gc, nomi = [], []
    for k in range(fasi):
        gc.append(0.0); nomi.append('')
        for m in range(1, 13):
            if rete['fasi'][k][m] == '':
                continue
            i = gruppo_di(m)
            if i < 0:
                problemi.append("PROBLEMA : Calcolo Gamma.critici")
                continue
            if Gamma[i] > gc[k]:
                gc[k] = Gamma[i]
            nomi[k] = str(m) if nomi[k] == '' else nomi[k] + ',' + str(m)
    S = 0.0
    for g in gc:
        S = S + g
    prop = [div(g, S) for g in gc]
    n = float(fasi)
    P = reale(rete['P']); TR = reale(rete['TR'])
    ciclo_min = arrotonda(div(n * (P + TR), 1 - S))
    Xc = reale(rete['Xc'])
    saturazione = None
    if Xc <= S:
        saturazione = ("PROBLEMA : Xc (" + formatta(Xc, 3) +
                       ") < Somma.GammaCritici provare ad aumentare il valore di Xc (" +
                       formatta(S + 0.4, 3) + ")")
        problemi.append(saturazione)
    ciclo_base = arrotonda(div((Xc * n) * (P + TR), Xc - S))
    somma_ve = ciclo_base - arrotonda(n * (P + TR))
    somma_ve = ((somma_ve + (1 << 31)) & 0xFFFFFFFF) - (1 << 31)
    VE = [arrotonda(p * somma_ve) for p in prop]
    aggiunta = 0
    if fasi > 0:
        Vmin = reale(rete['Vmin'])
        minimo = 100000000
        for v in VE:
            if v < minimo:
                minimo = v
        if minimo != 100000000 and Vmin > minimo:
            aggiunta = arrotonda(Vmin - minimo)
    VEg = [v + aggiunta for v in VE]
    if fasi > 0:
        Y = reale(rete['Giallo'])
    verde = [v + arrotonda(P - Y) for v in VEg]
    giallo = [arrotonda(Y) for _ in VEg]
    rosso = [arrotonda(TR) for _ in VEg]
    ciclo = 0
    for k in range(fasi):
        ciclo += verde[k] + giallo[k] + rosso[k]

    righe = ["\t".join(["Manovre", "Fb", "Fi", "Ftp", "Fp", "Fbus", "Fa", "Fu", "Fd", "Fs", "FS", "Q", "Gamma"])]
    for i, g in enumerate(gruppi):
        righe.append("\t".join([g[0]] + [formatta(f, 3) for f in g[2]] +
                               [str(FS[i]), str(arrotonda(g[1])), formatta(Gamma[i], 3)]))
    if saturazione:
        righe += ["", saturazione]
    righe += ["", "\t".join(["Fasi", "G.crit", "G.prop", "VE", "VE.gar", "Verde", "Giallo", "Rosso"])]
    for k in range(fasi):
        righe.append("\t".join([nomi[k], formatta(gc[k], 3), formatta(prop[k], 3), str(VE[k]),
                                str(VEg[k]), str(verde[k]), str(giallo[k]), str(rosso[k])]))
    righe += ["", "Ciclo.minimo\t%d\t[s]" % ciclo_min, "Ciclo.base\t%d\t[s]" % ciclo_base,
              "Somma.VE\t%d\t[s]" % somma_ve, "Somma.G.crit\t" + formatta(S, 3),
              "AggiuntaVerde\t%d\t[s]" % aggiunta, "Ciclo.reale\t%d\t[s]" % ciclo]
    stato = dict(gruppi=gruppi, FS=FS, fasi=fasi, verde=verde, giallo=giallo, ciclo=ciclo)
    return righe, stato


def lettera(v):
    if v == 0:
        return "-"
    for soglia, l in ((10, "A"), (20, "B"), (35, "C"), (55, "D"), (80, "E")):
        if v <= soglia:
            return l
    return "F"


def verifica(rete, st, problemi):
    gruppi, FS, C = st['gruppi'], st['FS'], st['ciclo']
    L = len(gruppi)
    RV = [0.0] * L
    for k in range(st['fasi']):
        for m in range(1, 13):
            if rete['fasi'][k][m] == '':
                continue
            i = -1
            for j, g in enumerate(gruppi):
                if str(m) in g[0].split(','):
                    i = j
            if i < 0:
                problemi.append("PROBLEMA : Calcolo Gamma.critici")
                continue
            if C > 0:
                P = reale(rete['P'])
                RV[i] = div(float(st['verde'][k] + st['giallo'][k]) - P, float(C))
    cap = [arrotonda(FS[i] * RV[i]) for i in range(L)]
    x = [div(gruppi[i][1], cap[i]) if cap[i] > 0 else 0.0 for i in range(L)]
    d1 = [0.0] * L; d2 = [0.0] * L; d = [0.0] * L
    for i in range(L):
        Q = gruppi[i][1]
        if Q > 0:
            m = x[i] if x[i] < 1 else 1.0
            d1[i] = div((C * 0.5) * ((1 - RV[i]) * (1 - RV[i])), 1 - m * RV[i])
    for i in range(L):
        if gruppi[i][1] > 0:
            T = reale(rete['T'])
            radicando = (x[i] - 1) * (x[i] - 1) + div(x[i] * 4, cap[i] * T)
            radice = math.sqrt(radicando) if radicando >= 0 else math.nan
            d2[i] = (T * 900) * (x[i] + radice - 1)
    for i in range(L):
        if gruppi[i][1] > 0:
            d3 = reale(rete['d3'])
            d[i] = (d1[i] + d2[i]) + d3
    sq, sqd = 0.0, 0.0
    for i in range(L):
        sq = sq + gruppi[i][1]
        sqd = sqd + gruppi[i][1] * d[i]
    medio = div(sqd, sq) if sq > 0 else 0.0
    righe = ["", "-----VERIFICA INTERSEZIONE--------------------", "",
             "\t".join(["Manovre", "RV", "capac.", "x", "d1", "d2", "d3", "d", "LoS"])]
    for i in range(L):
        righe.append("\t".join([gruppi[i][0], formatta(RV[i], 3), str(cap[i]), formatta(x[i], 3),
                                formatta(d1[i], 2), formatta(d2[i], 2), rete['d3'],
                                formatta(d[i], 2), lettera(d[i])]))
    righe += ["", "Ritardo.Medio\t" + formatta(medio, 3) + "\t[s]", "LoS.Medio\t" + lettera(medio)]
    st['x'], st['medio'] = x, medio
    return righe


def numero_json(testo):
    """A printed figure as the JSON writer of strevola-cli prints the double
    it reads back: shortest digits, "d.0" up to 15 integer digits, "0.00d"
    down to four leading zeros, otherwise "d.de+XX"; "null" if not finite."""
    v = float(testo)
    if not math.isfinite(v):
        return 'null'
    segno, cifre, esponente = Decimal(repr(v)).normalize().as_tuple()
    d = ''.join(map(str, cifre))
    k, n = len(d), len(d) + esponente
    if k <= n <= 15:
        t = d + '0' * (n - k) + '.0'
    elif 0 < n <= 15:
        t = d[:n] + '.' + d[n:]
    elif -4 < n <= 0:
        t = '0.' + '0' * (-n) + d
    else:
        e = n - 1
        t = (d if k == 1 else d[0] + '.' + d[1:]) + 'e' + ('-' if e < 0 else '+') + '%02d' % abs(e)
    return ('-' if segno else '') + t


def campo_csv(testo):
    if any(c in testo for c in ',"\r\n'):
        return '"' + testo.replace('"', '""') + '"'
    return testo


def riepilogo(formato, percorso, risultato, errore, problemi):
    """One summary line of a batch, as strevola-cli --formato prints it."""
    if errore is None:
        st = risultato
        best = -1
        for i, x in enumerate(st['x']):
            if best < 0 or x > st['x'][best]:
                best = i
        ciclo, medio = str(st['ciclo']), formatta(st['medio'], 3)
        los, xmax = lettera(st['medio']), formatta(st['x'][best], 3) if best >= 0 else ''
    if formato == 'testo':
        if errore is not None:
            return visibile(percorso) + "\tERRORE\t" + visibile(errore) + "\n"
        return "%s\tCiclo.reale\t%s\t[s]\tRitardo.Medio\t%s\t[s]\tLoS.Medio\t%s\n" % (
            visibile(percorso), ciclo, medio, los)
    if formato == 'csv':
        campi_riga = [campo_csv(visibile(percorso))]
        campi_riga += ['', '', '', ''] if errore is not None else [ciclo, medio, campo_csv(los), xmax]
        campi_riga += [str(len(problemi)), campo_csv(visibile(errore or ''))]
        return ','.join(campi_riga) + "\n"
    testo = lambda t: 'null' if t is None else json.dumps(t, ensure_ascii=False)
    riga = [('file', testo(visibile(percorso)))]
    if errore is None:
        riga += [('ciclo', ciclo), ('ritardo_medio', numero_json(medio)), ('los_medio', testo(los)),
                 ('x_max', numero_json(xmax) if xmax else 'null')]
    else:
        riga += [(k, 'null') for k in ('ciclo', 'ritardo_medio', 'los_medio', 'x_max')]
    riga += [('problemi', str(len(problemi))),
             ('errore', testo(None if errore is None else visibile(errore))),
             ('messaggi', '[' + ','.join(testo(visibile(p)) for p in problemi) + ']')]
    return '{' + ','.join('"%s":%s' % voce for voce in riga) + '}\n'


def esegui(percorso, segnala, riempi=None):
    """(results lines, state, None) or (None, None, error); each "PROBLEMA"
    message goes to `segnala` as it arises. `riempi` changes the network
    read before the run."""
    rete = leggi_rete(percorso)
    if riempi is not None:
        riempi(rete)
    try:
        righe, stato = fasa(rete, segnala)
        righe += verifica(rete, stato, segnala)
        return righe, stato, None
    except ErroreConversione as e:
        return None, None, str(e)


class Segnala(list):
    def __init__(self, avviso):
        super().__init__()
        self.avviso = avviso

    def append(self, messaggio):
        super().append(messaggio)
        self.avviso(messaggio)


def lotto(formato, percorsi):
    err = sys.stderr.buffer
    out = sys.stdout.buffer
    if formato == 'csv':
        out.write(b"file,ciclo,ritardo_medio,los_medio,x_max,problemi,errore\n")
    falliti = 0
    for percorso in percorsi:
        problemi = Segnala(lambda m: err.write((visibile(percorso) + ": " + m + "\n").encode('utf-8')))
        _, stato, errore = esegui(percorso, problemi)
        falliti += errore is not None
        out.write(riepilogo(formato, percorso, stato, errore, problemi).encode('utf-8'))
    err.write(("%d reti, %d con errori\n" % (len(percorsi), falliti)).encode('utf-8'))
    return 1 if falliti else 0


class ErroreConteggi(Exception):
    pass


def citato(t):
    return '"%s"' % cita(t)


def testo_conteggi(byte):
    if byte[:3] == b'\xef\xbb\xbf':
        return byte[3:].decode('utf-8', 'replace')
    if byte[:2] in (b'\xff\xfe', b'\xfe\xff'):
        corpo = byte[2:len(byte) - len(byte) % 2]
        return corpo.decode('utf-16-le' if byte[0] == 0xFF else 'utf-16-be', 'replace')
    try:
        return byte.decode('utf-8')
    except UnicodeDecodeError:
        return ''.join(chr(b) if b in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else bytes([b]).decode('cp1252')
                       for b in byte)


def pulito(t):
    return t.strip(' \t')


def campi_csv(riga, sep):
    campi, campo, tra, i = [], '', False, 0
    while i < len(riga):
        c = riga[i]
        if tra and c == '"' and i + 1 < len(riga) and riga[i + 1] == '"':
            campo += '"'
            i += 1
        elif c == '"':
            tra = not tra
        elif c == sep and not tra:
            campi.append(pulito(campo))
            campo = ''
        else:
            campo += c
        i += 1
    campi.append(pulito(campo))
    return campi


ORA = re.compile(r'^([0-9]{1,2})(?::([0-9]{2})(?::([0-9]{2}))?|\.([0-9]{2}))$')
PREVISTE = ("dopo l'ora di inizio vengono le colonne da 1 a 12, una per manovra, e se servono "
            "quelle da pes_1 a pes_12 per i veicoli pesanti.")


def ora(t):
    m = ORA.match(t)
    if not m:
        return None
    h, mi, se = int(m.group(1)), int(m.group(2) or m.group(4)), int(m.group(3) or 0)
    if h > 23 or mi > 59 or se > 59:
        return None
    return (h * 60 + mi) * 60 + se


def numero(t):
    if '.' not in t:
        t = t.replace(',', '.')
    try:
        return reale(t)
    except ErroreConversione:
        return None


def leggi_conteggi(byte):
    righe = re.split(r'\r\n|\r|\n', testo_conteggi(byte))
    r = 0
    while r < len(righe) and pulito(righe[r]) == '':
        r += 1
    if r == len(righe):
        raise ErroreConteggi("Il file dei conteggi è vuoto.")
    testa = righe[r]
    sep = ',' if testa.count(',') > testa.count(';') else ';'
    titoli = campi_csv(testa, sep)
    dove = "Riga %d: " % (r + 1)
    veicoli, pesanti = {}, {}
    for c in range(1, len(titoli)):
        if titoli[c] == '':
            continue
        t = ''.join(x.lower() if 'A' <= x <= 'Z' else x for x in titoli[c])
        pes = t.startswith('pes_')
        n = t[4:] if pes else t
        k = int(n) if n in [str(m) for m in range(1, 13)] else 0
        if k == 0:
            raise ErroreConteggi(dove + 'la colonna %s non è prevista: ' % citato(titoli[c]) + PREVISTE)
        posti = pesanti if pes else veicoli
        if k in posti:
            raise ErroreConteggi(dove + 'la colonna %s compare due volte.' % citato(titoli[c]))
        posti[k] = c
    for k in range(1, 13):
        if k not in veicoli:
            raise ErroreConteggi(dove + "manca la colonna della manovra %d: " % k + PREVISTE)
    con_pesanti = len(pesanti) > 0
    for k in range(1, 13):
        if con_pesanti and k not in pesanti:
            raise ErroreConteggi(dove + "manca la colonna pes_%d: le colonne dei veicoli pesanti "
                                 "ci sono tutte o nessuna." % k)
    intervalli = []
    for r in range(r + 1, len(righe)):
        campi = campi_csv(righe[r], sep)
        if all(c == '' for c in campi):
            continue
        luogo = "Riga %d" % (r + 1)

        def errore(testo):
            raise ErroreConteggi(luogo + ": " + testo)
        inizio = campi[0]
        if inizio == '':
            errore("manca l'ora di inizio.")
        secondi = ora(inizio)
        if secondi is None:
            errore('%s non è un\'ora di inizio (si scrive per esempio 07:45).' % citato(inizio))
        luogo += " (%s)" % inizio
        if intervalli:
            prima = intervalli[-1]
            precedente = " della riga %d (%s)." % (prima['riga'], prima['inizio'])
            if secondi <= prima['secondi']:
                errore("l'ora di inizio non viene dopo quella" + precedente)
            if secondi - prima['secondi'] < 900:
                errore("l'intervallo comincia meno di 15 minuti dopo quello" + precedente)
        if any(c != '' for c in campi[len(titoli):]):
            errore("ci sono più valori che colonne nell'intestazione.")

        def conteggio(campo, cosa):
            t = campi[campo] if campo < len(campi) else ''
            if t == '':
                errore("manca " + cosa + ".")
            v = numero(t)
            if v is None:
                errore(cosa + ' non è un numero: %s.' % citato(t))
            if v < 0:
                errore(cosa + ' è negativo: %s.' % citato(t))
            if v > 1e6:
                errore(cosa + ' è troppo grande: %s.' % citato(t))
            return v
        v, h = [0.0] * 12, [0.0] * 12
        for k in range(1, 13):
            manovra = " della manovra %d" % k
            v[k - 1] = conteggio(veicoli[k], "il conteggio" + manovra)
            if con_pesanti:
                h[k - 1] = conteggio(pesanti[k], "il numero di veicoli pesanti" + manovra)
                if h[k - 1] > v[k - 1]:
                    errore("i veicoli pesanti%s (%s) sono più dei veicoli contati (%s)."
                           % (manovra, campi[pesanti[k]], campi[veicoli[k]]))
        totale = 0.0
        for x in v:
            totale = totale + x
        intervalli.append(dict(riga=r + 1, inizio=inizio, secondi=secondi, v=v, h=h, totale=totale))
    n = len(intervalli)
    if n < 4:
        quanti = "un solo intervallo" if n == 1 else "%d intervalli" % n
        raise ErroreConteggi("Il file ha %s di 15 minuti: per l'ora di punta ne servono almeno "
                             "quattro." % quanti)
    return intervalli, con_pesanti


def celle_da_conteggi(byte):
    """The "Flusso" and "Veic. Pes." texts of the peak hour, V / PHF."""
    intervalli, con_pesanti = leggi_conteggi(byte)
    primo, massimo = None, 0.0
    for i in range(len(intervalli) - 3):
        w = intervalli[i:i + 4]
        if any(w[j]['secondi'] - w[j - 1]['secondi'] != 900 for j in range(1, 4)):
            continue
        totale = w[0]['totale'] + w[1]['totale'] + w[2]['totale'] + w[3]['totale']
        if primo is None or totale > massimo:
            primo, massimo = i, totale
    if primo is None:
        raise ErroreConteggi("Nel file non ci sono quattro intervalli di 15 minuti uno dopo "
                             "l'altro: l'ora di punta non si può trovare.")
    V, H, quarto = [0.0] * 12, [0.0] * 12, 0.0
    for w in intervalli[primo:primo + 4]:
        for k in range(12):
            V[k] = V[k] + w['v'][k]
            H[k] = H[k] + w['h'][k]
        quarto = max(quarto, w['totale'])
    tot = 0.0
    for x in V:
        tot = tot + x
    if quarto == 0:
        raise ErroreConteggi("Nell'ora di punta non è stato contato alcun veicolo: il fattore "
                             "dell'ora di punta non si può calcolare.")
    phf = tot / (4.0 * quarto)
    flussi = [str(arrotonda(v / phf)) for v in V]
    pesanti = [("0.0" if v == 0 else formatta(100.0 * h / v, 1)) if con_pesanti else None
               for v, h in zip(V, H)]
    return flussi, pesanti


def main():
    if sys.argv[1] == '--formato':
        return lotto(sys.argv[2], sys.argv[3:])
    argomenti = sys.argv[1:]
    riempi = None
    if argomenti[0] == '--conteggi':
        conteggi, argomenti = argomenti[1], argomenti[2:]
        try:
            flussi, pesanti = celle_da_conteggi(open(conteggi, 'rb').read())
        except ErroreConteggi as e:
            sys.stderr.buffer.write((visibile("%s: %s" % (conteggi, e)) + "\n").encode('utf-8'))
            return 1

        def riempi(rete):
            for k in range(12):
                rete['dati'][k][1] = flussi[k]
                if pesanti[k] is not None:
                    rete['dati'][k][6] = pesanti[k]
        if argomenti[0] == '--celle':
            rete = leggi_rete(argomenti[1])
            riempi(rete)
            sys.stdout.write(''.join("%s\t%s\n" % (r[1], r[6]) for r in rete['dati']))
            return 0
    problemi = []
    righe, _, errore = esegui(argomenti[0], problemi, riempi)
    for p in problemi:
        sys.stderr.buffer.write((p + "\n").encode('utf-8'))
    if errore is not None:
        sys.stderr.buffer.write((errore + "\n").encode('utf-8'))
        return 1
    sys.stdout.buffer.write("\r\n".join(righe).encode('cp1252'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
