#!/usr/bin/env python3
"""An independent second implementation of "Fasa Strevola" in Python.

Written straight from the computation's rules, sharing no code with the
C++ engine, so that the two can be compared on many generated networks.
Python floats are IEEE doubles and every operation below is written in the
order the engine must use, so the results must agree to the last bit.

Usage: oracolo.py [--analisi FILE.csv] [--piano-esistente V1,V2,...] RETE.qrv
-> results text on stdout (lines joined by CR LF, no final break),
"PROBLEMA : " lines on stderr, exit 1 with the message on stderr for a
conversion error; with --analisi the sweeps of the network as CSV, with
--piano-esistente the existing plan's section after the results.
"""
import copy
import math
import re
import sys
from decimal import Decimal, ROUND_HALF_UP

NUMERO = re.compile(r'^ *[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)? *$')
CONFIG = ["3 corsie", "2 corsie A", "2 corsie B", "1 corsia"]


class ErroreConversione(Exception):
    pass


def reale(testo):
    if not NUMERO.match(testo):
        raise ErroreConversione("'%s' is not a valid floating point value" % testo)
    v = float(testo.strip(' '))
    if math.isinf(v):
        raise ErroreConversione("'%s' is not a valid floating point value" % testo)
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


def leggi_rete(percorso):
    testo = open(percorso, 'rb').read().decode('cp1252')
    righe = testo.replace('\r\n', '\n').replace('\r', '\n').split('\n')
    campi = lambda r: re.split(r'[\x01-\x20]+', r.strip('\x01\x02\x03\x04\x05\x06\x07\x08\t\n\x0b\x0c\r\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f '))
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
    stato = dict(gruppi=gruppi, FS=FS, fasi=fasi, verde=verde, giallo=giallo, rosso=rosso,
                 ciclo=ciclo, nomi=nomi, S=S, Xc=Xc)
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
    esito = dict(x=x, medio=medio)
    righe = ["\t".join(["Manovre", "RV", "capac.", "x", "d1", "d2", "d3", "d", "LoS"])]
    for i in range(L):
        righe.append("\t".join([gruppi[i][0], formatta(RV[i], 3), str(cap[i]), formatta(x[i], 3),
                                formatta(d1[i], 2), formatta(d2[i], 2), rete['d3'],
                                formatta(d[i], 2), lettera(d[i])]))
    righe += ["", "Ritardo.Medio\t" + formatta(medio, 3) + "\t[s]", "LoS.Medio\t" + lettera(medio)]
    return righe, esito


def comando(rete, problemi):
    """The whole command on a copy of `rete`: text lines, state, verification."""
    rete = copy.deepcopy(rete)
    righe, stato = fasa(rete, problemi)
    tabella, esito = verifica(rete, stato, problemi)
    righe += ["", "-----VERIFICA INTERSEZIONE--------------------", ""] + tabella
    return righe, stato, esito


# ---- Analysis: every run an ordinary run on a modified copy ----------------

def punto(valore, stato, esito):
    p = dict(valore=valore, completo=True, ciclo=stato['ciclo'], medio=esito['medio'],
             los=lettera(esito['medio']), xmax=None, nota="")
    x = esito['x']
    g = -1
    for i in range(len(x)):
        if g < 0 or x[i] > x[g]:
            g = i
    if g >= 0:
        p['xmax'] = x[g]
        if x[g] > 1:
            p['nota'] = "sovrasaturo: x > 1"
    return p


def punto_comando(valore, rete):
    try:
        _, stato, esito = comando(rete, [])
    except ErroreConversione as e:
        return dict(valore=valore, completo=False, nota=str(e))
    p = punto(valore, stato, esito)
    p['nota'] = "sovrasaturo: Xc <= Somma.GammaCritici" if stato['Xc'] <= stato['S'] else ""
    return p


def centesimi(da, a, passo):
    return [k / 100 for k in range(da, a + 1, passo)]


def con_domanda(rete, f):
    copia = copy.deepcopy(rete)
    for riga in copia['dati']:
        try:
            riga[1] = repr(reale(riga[1]) * f)
        except ErroreConversione:
            pass
    return copia


def piano_attuale(rete, base, f):
    if isinstance(base, ErroreConversione):
        return dict(valore=f, completo=False, nota=str(base))
    _, stato, _ = base
    stato = copy.deepcopy(stato)
    try:
        for g in stato['gruppi']:
            manovre = [int(m) for m in g[0].split(',')]
            q = reale(rete['dati'][manovre[0] - 1][1]) * f
            for m in manovre[1:]:
                q = q + reale(rete['dati'][m - 1][1]) * f
            g[1] = q
        _, esito = verifica(copy.deepcopy(rete), stato, [])
    except ErroreConversione as e:
        return dict(valore=f, completo=False, nota=str(e))
    return punto(f, stato, esito)


def campo_csv(testo):
    if not any(c in testo for c in ',"\r\n'):
        return testo
    return '"' + testo.replace('"', '""') + '"'


def riga_csv(serie, valore, p):
    campi = [serie, valore]
    if p['completo']:
        campi += [str(p['ciclo']), formatta(p['medio'], 3), p['los'],
                  "" if p['xmax'] is None else formatta(p['xmax'], 3)]
    else:
        campi += ["", "", "", ""]
    return ",".join(campi + [campo_csv(p['nota'])]) + "\n"


def analisi_csv(rete, base, piano):
    csv = "serie,valore,ciclo,ritardo_medio,los_medio,x_max,nota\n"
    fattori = centesimi(50, 150, 5)
    for f in fattori:
        csv += riga_csv("domanda", formatta(f, 2), punto_comando(f, con_domanda(rete, f)))
    for f in fattori:
        csv += riga_csv("domanda_piano_attuale", formatta(f, 2), piano_attuale(rete, base, f))
    for xc in centesimi(50, 98, 1):
        copia = copy.deepcopy(rete)
        copia['Xc'] = formatta(xc, 2)
        csv += riga_csv("xc", formatta(xc, 2), punto_comando(xc, copia))
    if piano is not None and not isinstance(piano, str):
        stato, esito, _ = piano
        p = punto(0.0, stato, esito)
        verdi = "verdi" + "".join(" %d" % v for v in stato['verde'])
        p['nota'] = verdi + "; " + p['nota'] if p['nota'] else verdi
        csv += riga_csv("piano_esistente", "", p)
    return csv


def piano_esistente(rete, base, verdi):
    """(state, verification, section lines), or the error text."""
    _, stato, _ = base
    if len(verdi) != stato['fasi']:
        return "Verdi del piano esistente: %d; fasi della rete: %d" % (len(verdi), stato['fasi'])
    stato = copy.deepcopy(stato)
    stato['verde'] = list(verdi)
    stato['ciclo'] = sum(verdi[k] + stato['giallo'][k] + stato['rosso'][k] for k in range(len(verdi)))
    try:
        tabella, esito = verifica(copy.deepcopy(rete), stato, [])
    except ErroreConversione as e:
        return str(e)
    righe = ["", "-----PIANO ESISTENTE--------------------------", "", "Fasi\tVerde\tGiallo\tRosso"]
    for k in range(len(verdi)):
        righe.append("%s\t%d\t%d\t%d" % (stato['nomi'][k], verdi[k], stato['giallo'][k], stato['rosso'][k]))
    righe += ["", "Ciclo.reale\t%d\t[s]" % stato['ciclo'], ""] + tabella
    return stato, esito, righe


def main():
    argomenti = sys.argv[1:]
    csv = verdi = None
    while len(argomenti) > 1:
        opzione, valore = argomenti[0], argomenti[1]
        argomenti = argomenti[2:]
        if opzione == "--analisi":
            csv = valore
        elif opzione == "--piano-esistente":
            verdi = [int(v) for v in valore.split(',')]
    rete = leggi_rete(argomenti[0])
    problemi = []
    try:
        base = comando(rete, problemi)
    except ErroreConversione as e:
        base = e
    piano = None
    if verdi is not None and not isinstance(base, ErroreConversione):
        piano = piano_esistente(rete, base, verdi)
    if csv is not None:
        with open(csv, 'wb') as f:
            f.write(analisi_csv(rete, base, piano).encode('utf-8'))
    for p in problemi:
        sys.stderr.write(p + "\n")
    if isinstance(base, ErroreConversione):
        sys.stderr.write(str(base) + "\n")
        return 1
    if isinstance(piano, str):
        sys.stderr.write(piano + "\n")
        return 1
    righe = base[0] + (piano[2] if piano else [])
    sys.stdout.buffer.write("\r\n".join(righe).encode('cp1252'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
