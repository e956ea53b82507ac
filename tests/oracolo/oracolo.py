#!/usr/bin/env python3
"""An independent second implementation of "Fasa Strevola" in Python.

Written straight from the computation's rules, sharing no code with the
C++ engine, so that the two can be compared on many generated networks.
Python floats are IEEE doubles and every operation below is written in the
order the engine must use, so the results must agree to the last bit.

Usage, as strevola-cli is called:
  oracolo.py RETE.qrv  -> results text on stdout (lines joined by CR LF, no
final break), "PROBLEMA : " lines on stderr, exit 1 with the message on
stderr for a conversion error;
  oracolo.py --dettaglio FILE RETE.qrv  -> the same, and the calculation
worksheet written to FILE (UTF-8) when the run completes;
  oracolo.py --controllo RETE.qrv  -> the data check's findings on stdout,
exit 0 without findings, 3 with some, 1 (message on stderr) when a
conversion error stops the run;
  oracolo.py --formato testo|csv|jsonl RETE.qrv...  -> the batch run of
strevola-cli over those files: its summary on stdout, its messages and count
on stderr, exit 1 if any network failed (results files not written);
  oracolo.py [--analisi FILE.csv] [--piano-esistente V1,V2,...] RETE.qrv
-> the plain run; with --analisi the sweeps of the network written to
FILE.csv (even when the run stops on a conversion error), with
--piano-esistente the existing plan's section after the results (exit 1 and
its reason on stderr when it cannot be evaluated).
  oracolo.py --conteggi FILE.csv RETE.qrv  -> the single run after the count
import ("FILE.csv: " and its message on stderr, exit 1, for a bad file);
  oracolo.py --conteggi FILE.csv --celle RETE.qrv  -> only the twelve
"Flusso" and "Veic. Pes." cells the import writes, one manoeuvre a line.
"""
import json
import math
import re
import sys
from decimal import Decimal, ROUND_HALF_UP, localcontext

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
    with localcontext() as ctx:
        ctx.prec = 400  # every digit of any double, so that a queue of 1e30 is written too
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
    estensioni(rete, righe[24:])
    return rete


METODI = ['strevola', 'hcm2000']
SPAZIATURA_PREDEFINITA = '7.5'


class ErroreFile(Exception):
    pass


def estensioni(rete, righe):
    """The lines after the 24th: KEY, tab, values split at every tab with
    the spaces around each dropped. Empty lines carry nothing; an unknown
    key (none at all included) is kept as the line is; a known key twice,
    a non-blank value past its last or an unknown method is refused."""
    rete['metodo'] = 'strevola'
    rete['verdi_fase'] = ['', '', '', '']
    rete['relazione'] = ['', '', '']
    rete['piano_esistente'] = ['', '', '', '']
    rete['sconosciute'] = []
    rete['accumulo'] = [''] * 12
    rete['spaziatura'] = SPAZIATURA_PREDEFINITA
    numero_valori = {'Metodo': 1, 'VerdeMinimoFase': 4, 'Relazione': 3, 'PianoEsistente': 4,
                     'Accumulo': 12, 'SpaziaturaCoda': 1}
    viste = {}
    for n, riga in enumerate(righe, start=25):
        if riga == '':
            continue
        parti = riga.split('\t')
        chiave = parti[0]
        if chiave not in numero_valori:
            rete['sconosciute'].append(riga)
            continue
        if chiave in viste:
            raise ErroreFile('Riga %d del file: chiave %s ripetuta (già alla riga %d)' % (n, chiave, viste[chiave]))
        viste[chiave] = n
        quanti = numero_valori[chiave]
        valori = [v.strip(' ') for v in parti[1:]]
        for campo, v in enumerate(valori[quanti:], start=quanti + 2):
            if v != '':
                raise ErroreFile('Riga %d del file, campo %d: %s ha %s' % (
                    n, campo, chiave, 'un solo valore' if quanti == 1 else 'al massimo %d valori' % quanti))
        valori = (valori + [''] * quanti)[:quanti]
        if chiave == 'Metodo':
            if valori[0] not in METODI:
                raise ErroreFile('Riga %d del file, campo 2: metodo "%s" sconosciuto '
                                 '(si scrive strevola o hcm2000)' % (n, cita(valori[0])))
            rete['metodo'] = valori[0]
        elif chiave == 'Accumulo':
            rete['accumulo'] = valori
        elif chiave == 'SpaziaturaCoda':
            rete['spaziatura'] = valori[0] or SPAZIATURA_PREDEFINITA
        elif chiave == 'VerdeMinimoFase':
            rete['verdi_fase'] = valori
        elif chiave == 'Relazione':
            rete['relazione'] = valori
        else:
            rete['piano_esistente'] = valori


def righe_estensione(rete):
    """The extension lines a save writes, CR LF each, in Windows-1252: the
    known keys not at their default, then the unknown lines as read."""
    righe = []
    if rete['metodo'] != 'strevola':
        righe.append('Metodo\t' + rete['metodo'])
    if any(rete['verdi_fase']):
        righe.append('\t'.join(['VerdeMinimoFase'] + rete['verdi_fase']))
    if any(rete['relazione']):
        righe.append('\t'.join(['Relazione'] + rete['relazione']))
    if any(rete['piano_esistente']):
        righe.append('\t'.join(['PianoEsistente'] + rete['piano_esistente']))
    if any(rete['accumulo']):
        righe.append('\t'.join(['Accumulo'] + rete['accumulo']))
    if rete['spaziatura'] != SPAZIATURA_PREDEFINITA:
        righe.append('SpaziaturaCoda\t' + rete['spaziatura'])
    righe += rete['sconosciute']
    return ''.join(r + '\r\n' for r in righe).encode('cp1252')


# HCM 2000 Exhibit 10-23, default lane-utilisation factors by kind of lane
# group and lanes; more lanes than listed take the last (smallest) value.
FLU = {'TS': [1.0, 0.952, 0.908], 'LT': [1.0, 0.971], 'RT': [1.0, 0.885]}


def fu_tabella(tipo_gruppo, N):
    m = math.ceil(N) if not math.isinf(N) else N
    if m <= 1:
        return 1.0
    valori = FLU[tipo_gruppo]
    return valori[int(min(m, len(valori))) - 1]


def tipo_flu(tipo):
    return 'LT' if tipo == 'L' else 'RT' if tipo == 'R' else 'TS'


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
    if rete.get('metodo') == 'hcm2000':
        Fu = fu_tabella(tipo_flu(tipo), N)
    elif not condiviso:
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


def fasa(rete, problemi, st):
    """The phasing run. `st` receives, as the run goes, every value the
    report, the worksheet and the data check read; st['tappa'] says how far
    it got when a conversion error stops it."""
    st['tappa'] = 'nessuna'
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
            liberi = fattori(rete, manovre, tipo, S, QL, QR, M)
            gruppi.append([etichetta, S, list(liberi), dict(manovre=manovre, tipo=tipo, flussi=flussi,
                                                             M=M, liberi=liberi, approccio=nome,
                                                             N=reale(rete['dati'][manovre[0] - 1][3]))])
    if rete.get('metodo') == 'hcm2000':
        return fasa_hcm(rete, problemi, st, gruppi)
    return tempi(rete, problemi, st, gruppi)


def tempi(rete, problemi, st, gruppi):
    """Bounds, saturation flows and the timing of the phases, from the
    groups' free factors (g[2])."""
    hcm = rete.get('metodo') == 'hcm2000'
    for g in gruppi:
        g[2] = [1.0 if f > 1 else f for f in g[2]]
    for g in gruppi:
        g[2] = [0.05 if f < 0.05 else f for f in g[2]]
    FS, Gamma = [], []
    if gruppi:
        FSo = reale(rete['FSo'])
    for g in gruppi:
        p = FSo
        if hcm:
            p = p * g[3]['N']
        for f in g[2]:
            p = p * f
        FS.append(arrotonda(p))
        Gamma.append(g[1] / FS[-1] if FS[-1] >= 1 else 0.0)

    st['gruppi'] = gruppi
    st['FS'] = FS
    st['Gamma'] = Gamma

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
    segnate, serviti = [], []
    for k in range(fasi):
        gc.append(0.0); nomi.append(''); segnate.append([]); serviti.append([])
        for m in range(1, 13):
            if rete['fasi'][k][m] == '':
                continue
            segnate[k].append(m)
            i = gruppo_di(m)
            if i < 0:
                problemi.append("PROBLEMA : Calcolo Gamma.critici")
                continue
            if i not in serviti[k]:
                serviti[k].append(i)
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
    if hcm:
        aggiunte = [0] * fasi
        if fasi > 0:
            Vmin = reale(rete['Vmin'])
            for k in range(fasi):
                testo = rete['verdi_fase'][k]
                minimo_k = Vmin
                if testo != '':
                    v = reale(testo)
                    minimo_k = v if v > 0 else Vmin
                if minimo_k > float(VE[k]):
                    aggiunte[k] = arrotonda(minimo_k - float(VE[k]))
        for a in aggiunte:
            aggiunta = aggiunta + a
        VEg = [VE[k] + aggiunte[k] for k in range(fasi)]
        st['aggiunte'] = aggiunte
        st['minimi_fase'] = [rete['verdi_fase'][k] if rete['verdi_fase'][k] != '' and reale(rete['verdi_fase'][k]) > 0
                             else None for k in range(fasi)]
    if not hcm:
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

    st.update(fasi=fasi, segnate=segnate, serviti=serviti, gc=gc, prop=prop, S=S, Xc=Xc,
              ciclo_min=ciclo_min, ciclo_base=ciclo_base, somma_ve=somma_ve, VE=VE, aggiunta=aggiunta,
              VEg=VEg, verde=verde, giallo=giallo, rosso=rosso, ciclo=ciclo, gruppo_di=gruppo_di,
              nomi=nomi)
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
    st['tappa'] = 'fasatura'
    return righe


# ---- The hcm2000 method: lanes, permitted left turns, greens across phases ------
# HCM 2000 chapter 16 and its Appendix C; each step below is the sheet's, in
# the order of its floating-point operations.

GIRI_MASSIMI = 30
# Exhibit C16-3: through-car equivalents of a permitted left turn, by the
# effective opposing flow vo / fLUo.
EL1_X = [1.0, 200.0, 400.0, 600.0, 800.0, 1000.0, 1200.0]
EL1_Y = {'condivisa': [1.4, 1.7, 2.1, 2.5, 3.1, 3.7, 4.5],
         'esclusiva': [1.3, 1.6, 1.9, 2.3, 2.8, 3.3, 4.0]}


def el1(corsia, x):
    Y = EL1_Y[corsia]
    if x <= EL1_X[0]:
        return Y[0]
    if x >= EL1_X[6]:
        return Y[6]
    i = 0
    while not x < EL1_X[i + 1]:
        i += 1
    return Y[i] + (Y[i + 1] - Y[i]) * ((x - EL1_X[i]) / (EL1_X[i + 1] - EL1_X[i]))


def segna(rete, k, m):
    return rete['fasi'][k][m] != ''


def corse(rete, fasi, manovre):
    """The runs of phases that mark any of `manovre`: cyclically consecutive,
    each in its own order, taken by first phase."""
    segnate = [any(segna(rete, k, m) for m in manovre) for k in range(fasi)]
    if not any(segnate):
        return []
    if all(segnate):
        return [list(range(fasi))]
    fuori = []
    for k in range(fasi):
        if segnate[k] and not segnate[(k - 1) % fasi]:
            corsa = [k]
            j = (k + 1) % fasi
            while segnate[j]:
                corsa.append(j)
                j = (j + 1) % fasi
            fuori.append(corsa)
    return fuori


def verdi_gruppo(rete, st, manovre, P):
    """(effective green g, displayed green G) of a group across its runs."""
    g, visto_tot = 0.0, 0
    for corsa in corse(rete, st['fasi'], manovre):
        visto = 0
        for k in corsa:
            visto = visto + st['verde'][k]
        for k in corsa[:-1]:
            visto = visto + (st['giallo'][k] + st['rosso'][k])
        intero = visto + st['giallo'][corsa[-1]]
        g = g + (float(intero) - P)
        visto_tot = visto_tot + visto
    return g, float(visto_tot)


OPPOSTO = {'ovest': 'est', 'est': 'ovest', 'sud': 'nord', 'nord': 'sud'}
BASE = {'ovest': 1, 'est': 4, 'sud': 7, 'nord': 10}


def sinistre_permesse(rete, gruppi, fasi):
    """Indices of the groups holding a left turn that runs only with the
    opposing through, and in at least one phase."""
    fuori = []
    for i, g in enumerate(gruppi):
        info = g[3]
        L = BASE[info['approccio']]
        if L not in info['manovre']:
            continue
        To = BASE[OPPOSTO[info['approccio']]] + 1
        fasi_l = [k for k in range(fasi) if segna(rete, k, L)]
        if fasi_l and all(segna(rete, k, To) for k in fasi_l):
            fuori.append(i)
    return fuori


def sinistra_permessa(rete, gruppi, i, st, dati=None):
    """fLT of group i's permitted left from the timing in `st`; `dati`
    receives every intermediate value."""
    info = gruppi[i][3]
    appr, opp = info['approccio'], OPPOSTO[info['approccio']]
    L = BASE[appr]
    Lo, To, Ro = BASE[opp], BASE[opp] + 1, BASE[opp] + 2
    esclusiva = info['manovre'] == [L]
    vLT = info['flussi'][0]
    v = gruppi[i][1]
    PLT = vLT / v if v > 0 else 0.0
    PLT = min(max(PLT, 0.0), 1.0)
    opposti = [g for g in gruppi if g[3]['approccio'] == opp and (To in g[3]['manovre'] or Ro in g[3]['manovre'])]
    vo, vLTo, No = 0.0, 0.0, 0.0
    for g in opposti:
        vo = vo + g[1]
        No = No + g[3]['N']
        if Lo in g[3]['manovre']:
            vLTo = g[3]['flussi'][0]
    PLTo = vLTo / vo if vo > 0 else 0.0
    PLTo = min(max(PLTo, 0.0), 1.0)
    fLUo = fu_tabella('TS', No)
    N = info['N']
    Nf = N if N >= 1.0 else 1.0
    P = reale(rete['P'])
    tL = P
    C = float(st['ciclo'])
    g, G = verdi_gruppo(rete, st, info['manovre'], P)
    go = 0.0
    for gg in gruppi:
        if To in gg[3]['manovre']:
            go = verdi_gruppo(rete, st, gg[3]['manovre'], P)[0]
    singola = rete[appr] == "1 corsia" and N == 1.0
    opposta_singola = bool(opposti) and rete[opp] == "1 corsia" and opposti[0][3]['N'] == 1.0
    d = dict(esclusiva=esclusiva, vLT=vLT, v=v, PLT=PLT, vo=vo, vLTo=vLTo, PLTo=PLTo, No=No, fLUo=fLUo,
             N=N, Nf=Nf, C=C, g=g, G=G, go=go, tL=tL, singola=singola, opposta_singola=opposta_singola)
    if C <= 0 or g <= 0:
        fm = 1.0
    else:
        LTC = (vLT * C) / 3600.0
        LTC = max(LTC, 0.0)
        den = (3600.0 * No) * fLUo
        volc = (vo * C) / den if den > 0 else 0.0
        volc = max(volc, 0.0)
        if esclusiva:
            gf = 0.0
        elif singola:
            e = math.pow(LTC, 0.629)
            e = -0.860 * e
            gf = G * math.exp(e) - tL
        else:
            e = math.pow(LTC, 0.717)
            e = -0.882 * e
            gf = G * math.exp(e) - tL
        gf = max(gf, 0.0)
        gf = min(gf, g)
        Rpo = 1.0
        qro = 1.0 - (Rpo * (go / C))
        qro = max(qro, 0.0)
        if opposta_singola:
            gq = ((4.943 * math.pow(volc, 0.762)) * math.pow(qro, 1.061)) - tL
        else:
            termine = (volc * (1.0 - qro)) / go if go > 0 else 0.0
            denq = 0.5 - termine
            gq = ((volc * qro) / denq) - tL if denq > 0 else g
        gq = max(gq, 0.0)
        gq = min(gq, g)
        gu = (g - gq) if gq >= gf else (g - gf)
        n = max((gq - gf) / 2.0, 0.0)
        PTHo = 1.0 - PLTo
        EL1 = el1('esclusiva' if esclusiva else 'condivisa', vo / fLUo)
        if esclusiva:
            PL = 1.0
        else:
            PL = min(PLT * (1.0 + (((Nf - 1.0) * g) / ((gf + (gu / EL1)) + 4.24))), 1.0)
        fmin = (2.0 * (1.0 + PL)) / g
        if opposta_singola:
            EL2 = (1.0 - math.pow(PTHo, n)) / PLTo if PLTo > 0 else n
            EL2 = max(EL2, 1.0)
            gdiff = max(gq - gf, 0.0)
            fm = ((gf / g) + ((gdiff / g) * (1.0 / (1.0 + (PL * (EL2 - 1.0)))))) + \
                ((gu / g) * (1.0 / (1.0 + (PL * (EL1 - 1.0)))))
            d.update(EL2=EL2, gdiff=gdiff)
        else:
            fm = (gf / g) + ((gu / g) * (1.0 / (1.0 + (PL * (EL1 - 1.0)))))
        d.update(LTC=LTC, volc=volc, gf=gf, Rpo=Rpo, qro=qro, gq=gq, gu=gu, n=n, PTHo=PTHo, EL1=EL1,
                 PL=PL, fmin=fmin, fm_calcolato=fm)
        fm = max(fm, fmin)
        fm = min(fm, 1.0)
    fLT = fm if esclusiva else ((fm + (0.91 * (Nf - 1.0))) / Nf)
    d.update(fm=fm, fLT=fLT)
    if dati is not None:
        dati.update(d)
    return fLT


def fasa_hcm(rete, problemi, st, gruppi):
    """Round 0 with protected left turns, then rounds of permitted factors
    from the last timing until the cycle and the greens repeat (at most 30)."""
    liberi = [list(g[2]) for g in gruppi]
    da = len(problemi)
    righe = tempi(rete, problemi, st, gruppi)
    permesse = sinistre_permesse(rete, gruppi, st['fasi'])
    giri = [dict(ciclo=st['ciclo'], verde=list(st['verde']), fattori=None)]
    assestato = True
    if permesse:
        assestato = False
        for giro in range(1, GIRI_MASSIMI + 1):
            precedente = st
            fs = {}
            for i in permesse:
                dati = {}
                fs[i] = sinistra_permessa(rete, gruppi, i, precedente, dati)
                fs[i] = (fs[i], dati)
            for i, g in enumerate(gruppi):
                g[2] = list(liberi[i])
                if i in fs:
                    g[2][8] = fs[i][0]
            nuovo = {}
            del problemi[da:]
            righe = tempi(rete, problemi, nuovo, gruppi)
            giri.append(dict(ciclo=nuovo['ciclo'], verde=list(nuovo['verde']),
                             fattori={i: fs[i][1] for i in fs}))
            uguale = nuovo['ciclo'] == precedente['ciclo'] and nuovo['verde'] == precedente['verde']
            st.clear()
            st.update(nuovo)
            if uguale:
                assestato = True
                break
    st.update(permesse=permesse, giri=giri, assestato=assestato)
    return righe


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
    hcm = rete.get('metodo') == 'hcm2000'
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
            if C > 0 and not hcm:
                P = reale(rete['P'])
                RV[i] = div(float(st['verde'][k] + st['giallo'][k]) - P, float(C))
    if hcm and C > 0:
        P = reale(rete['P'])
        for i in range(L):
            RV[i] = verdi_gruppo(rete, st, gruppi[i][3]['manovre'], P)[0] / float(C)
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
    st.update(RV=RV, cap=cap, x=x, d1=d1, d2=d2, d=d, sq=sq, sqd=sqd, medio=medio, tappa='completa')
    righe = ["", "-----VERIFICA INTERSEZIONE--------------------", "",
             "\t".join(["Manovre", "RV", "capac.", "x", "d1", "d2", "d3", "d", "LoS"])]
    for i in range(L):
        righe.append("\t".join([gruppi[i][0], formatta(RV[i], 3), str(cap[i]), formatta(x[i], 3),
                                formatta(d1[i], 2), formatta(d2[i], 2), rete['d3'],
                                formatta(d[i], 2), lettera(d[i])]))
    righe += ["", "Ritardo.Medio\t" + formatta(medio, 3) + "\t[s]", "LoS.Medio\t" + lettera(medio)]
    return righe


# ---- Back of queue (HCM 2000, chapter 16, Appendix G) ---------------------------
# Pretimed control with isolated arrivals: the progression factor PF2 is 1 and
# the upstream filtering factor I is 1; no initial queue, so Qb = 0 and the
# third term under the root of Q2 drops. All flows per lane: the lane group's
# flow, capacity and saturation flow over the lanes the method counts.

# Percentile, p1, p2, p3 of fB% = p1 + p2 exp(-Q / p3), pretimed signals.
PERCENTILI_CODA = [(70, 1.2, 0.1, 5.0), (85, 1.4, 0.3, 5.0), (90, 1.5, 0.5, 5.0),
                   (95, 1.6, 1.0, 5.0), (98, 1.7, 1.5, 5.0)]
COLONNE_CODE = ("gruppo,corsie,flusso_corsia,capacita_corsia,x,q1,q2,coda_media,coda_70,coda_85,"
                "coda_90,coda_95,coda_98,coda_95_m,accumulo_m,rapporto_accumulo")


def radice(v):
    return math.sqrt(v) if v >= 0 else math.nan


def potenza(base, esponente):
    if math.isnan(base) or base < 0:
        return math.nan
    try:
        return math.pow(base, esponente)
    except OverflowError:
        return math.inf


def esponenziale(v):
    try:
        return math.exp(v)
    except OverflowError:
        return math.inf


def positivo(testo):
    """A storage or spacing typed as a positive number, else None."""
    try:
        v = reale(testo)
    except ErroreConversione:
        return None
    return v if v > 0 else None


def code(rete, st):
    """One dict per lane group of a completed run; a value that does not
    exist is NaN."""
    nan = math.nan
    spaziatura = positivo(rete['spaziatura'])
    if spaziatura is None:
        spaziatura = 7.5
    try:
        T = reale(rete['T'])
    except ErroreConversione:
        T = nan
    C = float(st['ciclo'])
    uscita = []
    for i, g in enumerate(st['gruppi']):
        manovre = g[3]['manovre']
        if rete['metodo'] == 'hcm2000':
            try:
                N = reale(n_letto(rete['dati'][manovre[0] - 1][3]))
            except ErroreConversione:
                N = nan
        else:
            N = 1.0
        q = dict(N=N, vL=nan, cL=nan, x=nan, Q1=nan, Q2=nan, Q=nan, perc=[nan] * 5, m95=nan,
                 acc=nan, rapp=nan)
        if N > 0:
            cap, gC = st['cap'][i], st['RV'][i]
            vL = g[1] / N
            cL = cap / N
            sL = st['FS'][i] / N
            X = st['x'][i]
            q.update(vL=vL, cL=cL, x=X)
            if cap > 0 and C > 0:
                verde = gC * C
                Q1 = div((vL * C / 3600) * (1 - gC), 1 - (X if X < 1 else 1.0) * gC)
                kB = 0.12 * potenza(sL * verde / 3600, 0.7)
                cT = cL * T
                Q2 = 0.25 * cT * ((X - 1) + radice((X - 1) * (X - 1) + div(8 * kB * X, cT)))
                Q = Q1 + Q2
                perc = [(p1 + p2 * esponenziale(-Q / p3)) * Q for _, p1, p2, p3 in PERCENTILI_CODA]
                q.update(Q1=Q1, Q2=Q2, Q=Q, perc=perc, m95=perc[3] * spaziatura)
        for m in manovre:
            a = positivo(rete['accumulo'][m - 1])
            if a is not None and (math.isnan(q['acc']) or a < q['acc']):
                q['acc'], q['m_acc'] = a, m
        if not math.isnan(q['acc']):
            q['rapp'] = q['m95'] / q['acc']
        uscita.append(q)
    return uscita


def valore_coda(v):
    return formatta(v, 3) if math.isfinite(v) else ''


def code_csv(st, queues):
    righe = [COLONNE_CODE]
    for g, q in zip(st['gruppi'], queues):
        valori = [q['N'], q['vL'], q['cL'], q['x'], q['Q1'], q['Q2'], q['Q']] + q['perc'] + [
            q['m95'], q['acc'], q['rapp']]
        righe.append(','.join([campo_csv(g[0])] + [valore_coda(v) for v in valori]))
    return ''.join(r + '\n' for r in righe)


def massimo_finito(valori):
    finiti = [v for v in valori if math.isfinite(v)]
    return max(finiti) if finiti else math.nan


# ---- The calculation worksheet (--dettaglio) ------------------------------------

def breve(v):
    t = formatta(v, 3)
    if '.' in t:
        t = t.rstrip('0').rstrip('.')
    return t


def pulito(t):
    return t.strip(' ')


def arg(t):
    return '(' + t + ')' if t[:1] in ('-', '+') else t


def ab(v):
    return arg(breve(v))


def ai(v):
    return arg(str(v))


PARAMETRI = [('FSo', "Flusso di saturazione di base", "FSo", "v/h"),
             ('Xc', "Grado di saturazione critico", "Xc", ""),
             ('Giallo', "Giallo", "Giallo", "s"),
             ('TR', "Tutto rosso", "TR", "s"),
             ('P', "Perditempo per fase", "P", "s"),
             ('Vmin', "Verde minimo", "V Min", "s"),
             ('T', "Periodo di analisi", "T", "h"),
             ('d3', "Ritardo per coda iniziale", "d3", "s")]
APPROCCI = (('ovest', 1), ('est', 4), ('sud', 7), ('nord', 10))
NOMI_FATTORI = ["Fb", "Fi", "Ftp", "Fp", "Fbus", "Fa", "Fu", "Fd", "Fs"]
FORMULA_LOS = "A ≤ 10 s < B ≤ 20 s < C ≤ 35 s < D ≤ 55 s < E ≤ 80 s < F; \"-\" con d = 0"
TIPI = {'L': "sinistra esclusiva", 'T': "diritto esclusivo", 'R': "destra esclusiva",
        'LT': "sinistra e diritto condivisi", 'TR': "diritto e destra condivisi",
        'LTR': "sinistra, diritto e destra condivisi"}


def forma(config, base):
    L, T, R = base, base + 1, base + 2
    return {"3 corsie": [([L], 'L'), ([T], 'T'), ([R], 'R')],
            "2 corsie A": [([L, T], 'LT'), ([R], 'R')],
            "2 corsie B": [([L], 'L'), ([T, R], 'TR')],
            "1 corsia": [([L, T, R], 'LTR')]}.get(config, [])


def soglia(d):
    limiti = [0, 10, 20, 35, 55, 80]
    if d == 0:
        return "d = 0"
    for i in range(1, 6):
        if d <= limiti[i]:
            return ("" if i == 1 else breve(limiti[i - 1]) + " < ") + breve(d) + " ≤ " + breve(limiti[i])
    if d > 80:
        return "80 < " + breve(d)
    return "d non è un numero"


def n_letto(t):
    return '1' if t == '' or t == '0' else t


def dettaglio(rete, st):
    """The worksheet of a completed run; `rete` as read from the file."""
    fogli = []

    def nuova(titolo):
        fogli.append([titolo])

    def riga(descrizione, formula, sostituzione, valore, unita):
        fogli[-1].append("\t".join([descrizione, formula, sostituzione, valore, unita]))

    dato = lambda m, c: arg(pulito(rete['dati'][m - 1][c]))
    par = lambda nome: arg(pulito(rete[nome]))

    nuova("Dati della rete")
    riga("Nome della rete", "", "", rete['nome'], "")
    for nome, descrizione, simbolo, unita in PARAMETRI:
        riga(descrizione, simbolo, "", pulito(rete[nome]), unita)

    nuova("Gruppi di corsie")
    for nome, base in APPROCCI:
        manovre = "%d, %d, %d" % (base, base + 1, base + 2)
        gruppi = forma(rete[nome], base)
        if not gruppi:
            riga("Approccio " + nome, "configurazione",
                 "manovre " + manovre + " senza gruppo: le loro celle non sono lette", "nessuna", "")
            continue
        riga("Approccio " + nome, "configurazione", "manovre " + manovre, rete[nome], "")
        for mm, tipo in gruppi:
            fonte = "dati dalla riga della manovra %d" % mm[0]
            if len(mm) == 2:
                fonte += "; dalla manovra %d solo il flusso" % mm[1]
            if len(mm) == 3:
                fonte += "; dalle manovre %d e %d solo il flusso" % (mm[1], mm[2])
            riga("Gruppo " + ",".join(map(str, mm)), TIPI[tipo], fonte, "capofila %d" % mm[0], "")

    gruppi, FS, Gamma = st['gruppi'], st['FS'], st['Gamma']
    for i, g in enumerate(gruppi):
        info = g[3]
        mm, tipo = info['manovre'], info['tipo']
        c = mm[0]
        condiviso = len(mm) > 1
        nuova("Gruppo " + g[0] + " — " + info['approccio'] + ", " + rete[info['approccio']])
        dove = ", manovra %d" % c
        r = rete['dati'][c - 1]
        W, G, HV, NB = dato(c, 2), dato(c, 4), dato(c, 6), dato(c, 8)
        N = arg(pulito(n_letto(r[3])))
        riga("Larghezza corsia", "W", "L corsie" + dove, W, "m")
        riga("Pendenza", "G", "Pendenza" + dove, G, "%")
        riga("Veicoli pesanti", "HV", "Veic. Pes." + dove, HV, "%")
        riga("Numero di corsie", "N", "N corsie" + dove + (" (vuota o \"0\": letta 1)" if n_letto(r[3]) != r[3] else ""),
             N, "")
        riga("Manovre di parcheggio", "Nm", "N parc." + dove, pulito(r[7]), "/h")
        riga("Fermate bus", "NB", "N F.bus" + dove, NB, "/h")
        riga("Tipo area", "area", "Tipo Area" + dove, '"' + r[5] + '"', "")
        testi = [dato(m, 1) for m in mm]
        simbolo = lambda m: ["Q_L", "Q_T", "Q_R"][(m - 1) % 3]
        S, M = g[1], info['M']
        if condiviso:
            for m, t in zip(mm, testi):
                riga("Flusso della manovra %d" % m, simbolo(m), "Flusso, manovra %d" % m, t, "v/h")
            riga("Flusso del gruppo", "Q = S = " + " + ".join(simbolo(m) for m in mm), " + ".join(testi),
                 str(arrotonda(S)), "v/h")
            riga("Flusso massimo", "M = max(" + ", ".join(simbolo(m) for m in mm) + ")",
                 "max(" + ", ".join(testi) + ")", breve(M), "v/h")
        else:
            riga("Flusso del gruppo", "Q = " + simbolo(c), "Flusso" + dove + ": " + testi[0],
                 str(arrotonda(S)), "v/h")
        QL = testi[0] if 'L' in tipo else ''
        QR = testi[-1] if 'R' in tipo else ''

        def fattore(n, descrizione, formula, sostituzione):
            u = info['liberi'][n]
            if u > 1 or u < 0.05:
                riga(descrizione, formula, sostituzione, formatta(u, 3), "")
                riga(descrizione + " limitato", NOMI_FATTORI[n] + (" ≤ 1" if u > 1 else " ≥ 0.05"), "",
                     formatta(g[2][n], 3), "")
            else:
                riga(descrizione, formula, sostituzione, formatta(g[2][n], 3), "")

        fattore(0, "Fattore larghezza corsia", "Fb = (W − 3.6) / 9 + 1", "(" + W + " − 3.6) / 9 + 1")
        fattore(1, "Fattore pendenza", "Fi = 1 − G / 200", "1 − " + G + " / 200")
        fattore(2, "Fattore veicoli pesanti", "Ftp = 100 / (HV × (ET − 1) + 100), ET = 2",
                "100 / (" + HV + " × (2 − 1) + 100)")
        if r[7] == "0":
            fattore(3, "Fattore parcheggio", "Fp = 1 con N parc. \"0\"", "")
        else:
            fattore(3, "Fattore parcheggio", "Fp = (N − Nm × 18 / 3600 − 0.1) / N",
                    "(" + N + " − " + arg(pulito(r[7])) + " × 18 / 3600 − 0.1) / " + N)
        fattore(4, "Fattore fermate bus", "Fbus = (N − NB × 14.4 / 3600) / N",
                "(" + N + " − " + NB + " × 14.4 / 3600) / " + N)
        fattore(5, "Fattore tipo area", "Fa = 0.9 con Tipo Area \"cda\", altrimenti 1", '"' + r[5] + '"')
        if not condiviso:
            fattore(6, "Fattore utilizzo corsie", "Fu = 1 nei gruppi esclusivi", "")
        elif M > 0:
            fattore(6, "Fattore utilizzo corsie", "Fu = S / (N × M)", ab(S) + " / (" + N + " × " + ab(M) + ")")
        else:
            fattore(6, "Fattore utilizzo corsie", "Fu = 0 con M ≤ 0", "M = " + breve(M))
        if 'R' not in tipo:
            fattore(7, "Fattore svolta a destra", "Fd = 1 senza svolta a destra", "")
        elif not condiviso:
            fattore(7, "Fattore svolta a destra", "Fd = 0.85 nella destra esclusiva", "")
        elif S > 0:
            fattore(7, "Fattore svolta a destra", "Fd = 1 − (Q_R / S) × 0.15", "1 − (" + QR + " / " + ab(S) + ") × 0.15")
        else:
            fattore(7, "Fattore svolta a destra", "Fd = 0 con S ≤ 0", "S = " + breve(S))
        if 'L' not in tipo:
            fattore(8, "Fattore svolta a sinistra", "Fs = 1 senza svolta a sinistra", "")
        elif not condiviso:
            fattore(8, "Fattore svolta a sinistra", "Fs = 0.95 nella sinistra esclusiva", "")
        elif S > 0:
            fattore(8, "Fattore svolta a sinistra", "Fs = 1 / ((Q_L / S) × 0.05 + 1)",
                    "1 / ((" + QL + " / " + ab(S) + ") × 0.05 + 1)")
        else:
            fattore(8, "Fattore svolta a sinistra", "Fs = 0 con S ≤ 0", "S = " + breve(S))
        riga("Flusso di saturazione",
             "FS = FSo × Fb × Fi × Ftp × Fp × Fbus × Fa × Fu × Fd × Fs, arrotondato (0 se non è un numero)",
             par('FSo') + "".join(" × " + ab(f) for f in g[2]), str(FS[i]), "v/h")
        if FS[i] >= 1:
            riga("Rapporto di flusso", "Gamma = Q / FS", ab(S) + " / " + str(FS[i]), formatta(Gamma[i], 3), "")
        else:
            riga("Rapporto di flusso", "Gamma = 0 con FS < 1", "FS = " + str(FS[i]), formatta(Gamma[i], 3), "")

    gruppo_di = st['gruppo_di']
    fasi = st['fasi']
    for k in range(fasi):
        nuova("Fase %d" % (k + 1))
        segnate, serviti = st['segnate'][k], st['serviti'][k]
        riga("Manovre segnate", "", "", ", ".join(map(str, segnate)) if segnate else "nessuna", "")
        for m in segnate:
            if gruppo_di(m) < 0:
                riga("Manovra %d" % m, "senza gruppo di corsie", "PROBLEMA : Calcolo Gamma.critici", "esclusa", "")
        for j in serviti:
            riga("Gamma del gruppo " + gruppi[j][0], "", "", formatta(Gamma[j], 3), "")
        critico, massimo = -1, 0.0
        for m in segnate:
            j = gruppo_di(m)
            if j >= 0 and Gamma[j] > massimo:
                massimo, critico = Gamma[j], j
        perche = ("nessun gruppo" if not serviti else "ogni Gamma è 0" if critico < 0
                  else "max(" + ", ".join(breve(Gamma[j]) for j in serviti) + ")")
        riga("Gruppo critico", "il Gamma più alto fra i gruppi della fase", perche,
             "nessuno" if critico < 0 else gruppi[critico][0], "")
        riga("Rapporto critico", "G.crit = Gamma del gruppo critico, 0 senza", "", formatta(st['gc'][k], 3), "")

    n = str(fasi)
    P, TR, Xc, Y, Vmin = par('P'), par('TR'), par('Xc'), par('Giallo'), par('Vmin')
    S = st['S']
    nuova("Ciclo")
    riga("Numero di fasi", "n", "", n, "")
    riga("Somma dei rapporti critici", "S = somma dei G.crit delle fasi", " + ".join(ab(v) for v in st['gc']),
         formatta(S, 3), "")
    riga("Ciclo minimo", "Ciclo.minimo = n × (P + TR) / (1 − S), arrotondato",
         n + " × (" + P + " + " + TR + ") / (1 − " + ab(S) + ")", str(st['ciclo_min']), "s")
    saturo = st['Xc'] <= S
    messaggio = ("PROBLEMA : Xc (" + formatta(st['Xc'], 3) +
                 ") < Somma.GammaCritici provare ad aumentare il valore di Xc (" + formatta(S + 0.4, 3) + ")")
    riga("Controllo di saturazione", "Xc > S", Xc + (" ≤ " if saturo else " > ") + ab(S),
         "non superato: " + messaggio if saturo else "superato", "")
    riga("Ciclo base", "Ciclo.base = Xc × n × (P + TR) / (Xc − S), arrotondato",
         Xc + " × " + n + " × (" + P + " + " + TR + ") / (" + Xc + " − " + ab(S) + ")", str(st['ciclo_base']), "s")
    L = arrotonda(float(fasi) * (reale(rete['P']) + reale(rete['TR'])))
    riga("Tempo perso", "L = n × (P + TR), arrotondato", n + " × (" + P + " + " + TR + ")", str(L), "s")
    riga("Somma dei verdi efficaci", "Somma.VE = Ciclo.base − L", ai(st['ciclo_base']) + " − " + ai(L),
         str(st['somma_ve']), "s")

    nuova("Verdi")
    for k in range(fasi):
        di = " della fase %d" % (k + 1)
        riga("Quota" + di, "G.prop = G.crit / S", ab(st['gc'][k]) + " / " + ab(S), formatta(st['prop'][k], 3), "")
        riga("Verde efficace" + di, "VE = G.prop × Somma.VE, arrotondato",
             ab(st['prop'][k]) + " × " + ai(st['somma_ve']), str(st['VE'][k]), "s")
    sostituzione = "senza fasi"
    if fasi > 0:
        minimo = 100000000
        for v in st['VE']:
            if v < minimo:
                minimo = v
        riga("Verde efficace minimo", "il più piccolo VE", "min(" + ", ".join(ai(v) for v in st['VE']) + ")",
             "nessuno" if minimo == 100000000 else str(minimo), "s")
        if minimo == 100000000:
            sostituzione = ""
        else:
            sostituzione = Vmin + (" − " if reale(rete['Vmin']) > minimo else " ≤ ") + ai(minimo)
    riga("Aggiunta verde", "AggiuntaVerde = V Min − VE minimo, arrotondato, se V Min > VE minimo; altrimenti 0",
         sostituzione, str(st['aggiunta']), "s")
    durate = []
    for k in range(fasi):
        di = " della fase %d" % (k + 1)
        riga("Verde efficace garantito" + di, "VE.gar = VE + AggiuntaVerde, la stessa per ogni fase",
             ai(st['VE'][k]) + " + " + ai(st['aggiunta']), str(st['VEg'][k]), "s")
        riga("Verde" + di, "Verde = VE.gar + arrotondamento di (P − Giallo)",
             ai(st['VEg'][k]) + " + (" + P + " − " + Y + ")", str(st['verde'][k]), "s")
        riga("Giallo" + di, "Giallo arrotondato", Y, str(st['giallo'][k]), "s")
        riga("Rosso" + di, "Rosso = TR arrotondato", TR, str(st['rosso'][k]), "s")
        durate.append("(" + ai(st['verde'][k]) + " + " + ai(st['giallo'][k]) + " + " + ai(st['rosso'][k]) + ")")
    riga("Ciclo adottato", "Ciclo.reale = somma di Verde + Giallo + Rosso delle fasi", " + ".join(durate),
         str(st['ciclo']), "s")

    C = str(st['ciclo'])
    T = par('T')
    for i, g in enumerate(gruppi):
        nuova("Verifica del gruppo " + g[0])
        RV, cap, x, d1, d2, d = st['RV'][i], st['cap'][i], st['x'][i], st['d1'][i], st['d2'][i], st['d'][i]
        ultima = -1
        for k in range(fasi):
            for m in st['segnate'][k]:
                if gruppo_di(m) == i:
                    ultima = k
        if ultima < 0:
            rv = "nessuna fase serve il gruppo"
        elif st['ciclo'] <= 0:
            rv = "ciclo " + C + ": RV resta 0"
        else:
            rv = ("fase %d: (" % (ultima + 1) + ai(st['verde'][ultima]) + " + " + ai(st['giallo'][ultima]) +
                  " − " + P + ") / " + C)
        riga("Rapporto di verde", "RV = (Verde + Giallo − P) / C, dall'ultima fase che serve il gruppo", rv,
             formatta(RV, 3), "")
        riga("Capacità", "capacità = FS × RV, arrotondata", str(FS[i]) + " × " + ab(RV), str(cap), "v/h")
        if cap > 0:
            riga("Grado di saturazione", "x = Q / capacità", ab(g[1]) + " / " + str(cap), formatta(x, 3), "")
        else:
            riga("Grado di saturazione", "x = 0 con capacità ≤ 0", "", formatta(x, 3), "")
        if g[1] > 0:
            m = x if x < 1 else 1.0
            riga("Ritardo uniforme", "d1 = C × 0.5 × (1 − RV)² / (1 − min(x, 1) × RV)",
                 C + " × 0.5 × (1 − " + ab(RV) + ")² / (1 − " + ab(m) + " × " + ab(RV) + ")", formatta(d1, 2), "s")
            riga("Ritardo incrementale", "d2 = T × 900 × (x − 1 + √((x − 1)² + 4 × x / (capacità × T)))",
                 T + " × 900 × (" + ab(x) + " − 1 + √((" + ab(x) + " − 1)² + 4 × " + ab(x) + " / (" + ai(cap) +
                 " × " + T + ")))", formatta(d2, 2), "s")
        else:
            riga("Ritardo uniforme", "d1 = 0 senza flusso", "", formatta(d1, 2), "s")
            riga("Ritardo incrementale", "d2 = 0 senza flusso", "", formatta(d2, 2), "s")
        riga("Ritardo per coda iniziale", "d3, dato", "", rete['d3'], "s")
        if g[1] > 0:
            riga("Ritardo di controllo", "d = d1 + d2 + d3", ab(d1) + " + " + ab(d2) + " + " + par('d3'),
                 formatta(d, 2), "s")
        else:
            riga("Ritardo di controllo", "d = 0 senza flusso", "", formatta(d, 2), "s")
        riga("Livello di servizio", FORMULA_LOS, soglia(d), lettera(d), "")

    nuova("Intersezione")
    riga("Somma dei flussi", "ΣQ", "", breve(st['sq']), "v/h")
    riga("Ritardo medio", "Ritardo.Medio = Σ(Q × d) / ΣQ, 0 con ΣQ = 0",
         ab(st['sqd']) + " / " + ab(st['sq']) if st['sq'] > 0 else "", formatta(st['medio'], 3), "s")
    riga("Livello di servizio medio", FORMULA_LOS, soglia(st['medio']), lettera(st['medio']), "")
    # The queues, only when some lane group has a storage length.
    if any(not math.isnan(q['acc']) for q in st['code']):
        for i, (g, q) in enumerate(zip(st['gruppi'], st['code'])):
            foglio_coda(nuova, riga, rete, st, i, g, q)
    return "\n".join("".join(r + "\n" for r in f) for f in fogli)


def foglio_coda(nuova, riga, rete, st, i, g, q):
    """The worksheet section of one lane group's back of queue."""
    nuova("Coda, gruppo " + g[0])
    riga("Corsie contate dal metodo",
         "N = 1 nel metodo strevola" if rete['metodo'] == 'strevola' else "N = N corsie della capofila",
         "", formatta(q['N'], 3), "")
    if not q['N'] > 0:
        riga("Coda", "non calcolata: nessuna corsia", "", "", "")
        return
    n = ab(q['N'])
    cap, FS, RV, C = st['cap'][i], st['FS'][i], st['RV'][i], st['ciclo']
    sL = FS / q['N']
    riga("Flusso per corsia", "vL = Q / N", ab(g[1]) + " / " + n, formatta(q['vL'], 3), "v/h")
    riga("Capacità per corsia", "cL = capacità / N", ab(cap) + " / " + n, formatta(q['cL'], 3), "v/h")
    riga("Flusso di saturazione per corsia", "sL = FS / N", ab(FS) + " / " + n, formatta(sL, 3), "v/h")
    if not (cap > 0 and C > 0):
        riga("Coda", "non calcolata: capacità o ciclo nulli", "", "", "")
        return
    verde = RV * C
    x, cL, t = ab(q['x']), ab(q['cL']), arg(pulito(rete['T']))
    kB = 0.12 * potenza(sL * verde / 3600, 0.7)
    riga("Verde efficace", "g = RV × C", ab(RV) + " × " + ab(C), formatta(verde, 3), "s")
    riga("Primo termine della coda", "Q1 = (vL × C / 3600) × (1 − RV) / (1 − min(x, 1) × RV)",
         "(" + ab(q['vL']) + " × " + ab(C) + " / 3600) × (1 − " + ab(RV) + ") / (1 − " +
         ab(q['x'] if q['x'] < 1 else 1.0) + " × " + ab(RV) + ")", formatta(q['Q1'], 3), "veicoli")
    riga("Fattore del secondo termine", "kB = 0.12 × (sL × g / 3600)^0.7",
         "0.12 × (" + ab(sL) + " × " + ab(verde) + " / 3600)^0.7", formatta(kB, 3), "")
    riga("Secondo termine della coda",
         "Q2 = 0.25 × cL × T × (x − 1 + √((x − 1)² + 8 × kB × x / (cL × T)))",
         "0.25 × " + cL + " × " + t + " × (" + x + " − 1 + √((" + x + " − 1)² + 8 × " + ab(kB) +
         " × " + x + " / (" + cL + " × " + t + ")))", formatta(q['Q2'], 3), "veicoli")
    riga("Coda media", "Q = Q1 + Q2", ab(q['Q1']) + " + " + ab(q['Q2']), formatta(q['Q'], 3), "veicoli")
    for (p, p1, p2, p3), v in zip(PERCENTILI_CODA, q['perc']):
        a, b = breve(p1), breve(p2)
        riga("Coda al %d° percentile" % p, "Q%d = (%s + %s × e^(−Q / 5)) × Q" % (p, a, b),
             "(%s + %s × e^(−%s / 5)) × %s" % (a, b, ab(q['Q']), ab(q['Q'])), formatta(v, 3), "veicoli")
    spaziatura = positivo(rete['spaziatura']) or 7.5
    riga("Coda al 95° percentile in metri", "Q95 × spaziatura",
         ab(q['perc'][3]) + " × " + ab(spaziatura), formatta(q['m95'], 3), "m")
    if not math.isnan(q['acc']):
        riga("Accumulo", "il più corto fra quelli dati per le manovre del gruppo",
             "manovra %d" % q['m_acc'], formatta(q['acc'], 3), "m")
        riga("Rapporto di accumulo", "Q95 in metri / accumulo", ab(q['m95']) + " / " + ab(q['acc']),
             formatta(q['rapp'], 3), "")
    else:
        riga("Accumulo", "non dato", "", "", "m")


# ---- The data check (--controllo) -----------------------------------------------

TITOLI = ["Man.", "Flusso", "L corsie", "N corsie", "Pendenza", "Tipo Area", "Veic. Pes.", "N parc.", "N F.bus"]
ETICHETTE = {'FSo': "FSo", 'Xc': "Xc", 'Giallo': "Giallo", 'TR': "TR", 'P': "Perd.T.", 'Vmin': "V Min",
             'T': "T", 'd3': "d3"}
PREDEFINITI = {'FSo': "1900", 'Xc': "0.85", 'Giallo': "4", 'TR': "3", 'P': "4", 'Vmin': "7", 'T': "0.25",
               'd3': "0"}


def numero(t):
    try:
        return reale(t)
    except ErroreConversione:
        return None


def elenco(voci):
    if len(voci) <= 1:
        return "".join(voci)
    return ", ".join(voci[:-1]) + " e " + voci[-1]


def controllo(rete, st, errore):
    """The findings, one line each, on the network as read and the run's values."""
    rilievi = []
    cella = lambda m, c: rete['dati'][m - 1][c]
    add = lambda codice, dove, testo: rilievi.append(codice + " " + dove + ": " + testo)
    gruppi = []  # (manovre, tipo) in the run's order
    for nome, base in APPROCCI:
        gruppi += forma(rete[nome], base)
    conta = sum(1 for r in rete['fasi'] if any(c != '' for c in r[1:13]))
    in_fase = lambda m: any(rete['fasi'][k][m] != '' for k in range(conta))
    segnata = lambda m: any(r[m] != '' for r in rete['fasi'])
    riga_segnata = lambda k: any(c != '' for c in rete['fasi'][k][1:13])
    tappa = st.get('tappa', 'nessuna')
    fasato = tappa != 'nessuna'
    completo = tappa == 'completa' and errore is None

    for mm, tipo in gruppi:
        for m in mm:
            q = numero(cella(m, 1))
            if q is None or not q > 0 or in_fase(m):
                continue
            testo = ("La manovra %d ha flusso " % m + pulito(cella(m, 1)) +
                     " v/h ma non è segnata in nessuna fase del calcolo: il gruppo " + ",".join(map(str, mm)))
            if any(in_fase(a) for a in mm):
                testo += (" riceve il verde dalle altre sue manovre, ma questa non compare nei nomi delle fasi;"
                          " segnarla nelle fasi del suo gruppo.")
            else:
                testo += " resta senza verde e con capacità 0; segnarla nella tabella delle fasi."
            add("C01", "manovra %d" % m, testo)

    perse = [str(k + 1) for k in range(conta, 4) if riga_segnata(k)]
    if perse:
        quali = ("la riga " + perse[0] + " non viene letta" if len(perse) == 1
                 else "le righe " + elenco(perse) + " non vengono lette")
        for k in range(conta):
            if not riga_segnata(k):
                add("C02", "fase %d" % (k + 1),
                    "La riga %d della tabella delle fasi è vuota ma sotto ci sono righe segnate: il calcolo "
                    "conta %d fasi e legge le prime %d righe, quindi questa diventa una fase senza manovre e "
                    % (k + 1, conta, conta) + quali + "; spostare le fasi in alto senza righe vuote.")

    for nome, base in APPROCCI:
        if forma(rete[nome], base):
            continue
        usata = False
        for m in range(base, base + 3):
            q = numero(cella(m, 1))
            usata = usata or (q is not None and q > 0) or segnata(m)
        if usata:
            add("C03", "approccio " + nome,
                "L'approccio " + nome + " non ha una configurazione delle corsie ma le sue manovre %d, %d, %d "
                "hanno flusso o sono segnate in fase: non formano gruppi, i loro dati non sono letti e ogni "
                "manovra segnata dà \"PROBLEMA : Calcolo Gamma.critici\"; scegliere una configurazione."
                % (base, base + 1, base + 2))

    strevola = rete.get('metodo', 'strevola') == 'strevola'
    for mm, tipo in gruppi:
        if len(mm) < 2 or not strevola:
            continue
        testo_n = n_letto(cella(mm[0], 3))
        N = numero(testo_n)
        if N is None or not N > 1:
            continue
        add("C04", "gruppo " + ",".join(map(str, mm)),
            "Il gruppo condiviso ha N corsie = " + pulito(testo_n) + " (manovra %d): il metodo non moltiplica "
            "il flusso di saturazione per il numero di corsie e Fu = S / (N × M) diminuisce al crescere di N, "
            "quindi più corsie danno meno capacità; per una corsia condivisa mettere N corsie = 1, più corsie "
            "condivise questo metodo non le rappresenta." % mm[0])

    def diverse(capo, m, c):
        a, b = cella(capo, c), cella(m, c)
        if c == 5:
            return (a == "cda") != (b == "cda")
        if c == 7 and (a == "0" or b == "0"):
            if a == b:
                return False
            return numero(a) is not None and numero(b) is not None
        va, vb = numero(a), numero(b)
        return va is not None and vb is not None and va != vb

    for mm, tipo in gruppi:
        capo = mm[0]
        for m in mm[1:]:
            for c in (2, 4, 5, 6, 7, 8):
                if diverse(capo, m, c):
                    add("C05", "manovra %d" % m,
                        "La cella " + TITOLI[c] + " della manovra %d (\"" % m + pulito(cella(m, c)) +
                        "\") differisce da quella della manovra %d (\"" % capo + pulito(cella(capo, c)) +
                        "\"), capofila del gruppo " + ",".join(map(str, mm)) +
                        ": il metodo legge solo la riga della capofila, quindi questo valore non ha effetto; "
                        "se vale per il gruppo, scriverlo nella riga della manovra %d." % capo)

    if fasato:
        S, Xc = st['S'], st['Xc']
        if Xc <= S:
            add("C06", "parametro Xc",
                "La somma dei rapporti critici (S = " + formatta(S, 3) + ") non è minore di Xc (" + formatta(Xc, 3) +
                "): il calcolo lo segnala e prosegue, ma Ciclo.base (" + str(st['ciclo_base']) +
                " s) non ha senso e i verdi vengono dal verde minimo; aumentare Xc (il calcolo suggerisce " +
                formatta(S + 0.4, 3) + ") o ridurre i rapporti critici.")
        if S >= 1:
            add("C06", "fasi",
                "La somma dei rapporti critici è S = " + formatta(S, 3) + ", non minore di 1: nessun ciclo può "
                "servire la domanda (Ciclo.minimo = " + str(st['ciclo_min']) + " s) e il piano mostrato non è "
                "realizzabile; ridurre i flussi o rivedere fasi e corsie.")
        if st['ciclo'] > 150:
            add("C07", "ciclo",
                "Il ciclo adottato è di " + str(st['ciclo']) + " s, oltre 150 s: ritardi e code crescono molto; "
                "controllare i rapporti critici (S = " + formatta(S, 3) + ") e Xc, o rivedere il piano delle fasi.")
        Vmin, P, Y = numero(rete['Vmin']), numero(rete['P']), numero(rete['Giallo'])
        if st['fasi'] > 0 and None not in (Vmin, P, Y):
            differenza = arrotonda(P - Y)
            # HCM 2000: each phase against its own minimum, its V Min fase when given.
            minimi = st.get('minimi_fase') or [None] * st['fasi']
            for k in range(st['fasi']):
                proprio = minimi[k]
                soglia = reale(proprio) if proprio is not None else Vmin
                if not st['verde'][k] < soglia:
                    continue
                nome = "V Min fase %d" % (k + 1) if proprio is not None else "V Min"
                testo = ("Il verde mostrato della fase %d è %d s, meno di %s (" % (k + 1, st['verde'][k], nome) +
                         pulito(proprio if proprio is not None else rete['Vmin']) +
                         " s): il minimo vale per il verde efficace (VE garantito %d s) e "
                         "il verde mostrato è VE garantito più l'arrotondamento di Perd.T. − Giallo (%d s); "
                         % (st['VEg'][k], differenza))
                if differenza < 0:
                    testo += ("con il Giallo maggiore del Perd.T. il verde scende sotto il minimo: rivedere Giallo "
                              "e Perd.T. o alzare %s." % nome)
                else:
                    testo += "la differenza viene dagli arrotondamenti: alzare %s di un secondo." % nome
                add("C08", "fase %d" % (k + 1), testo)

    if completo:
        for i, g in enumerate(st['gruppi']):
            if st['x'][i] > 1:
                add("C09", "gruppo " + g[0],
                    "Il grado di saturazione del gruppo è x = " + formatta(st['x'][i], 3) +
                    ", oltre 1: la domanda supera la capacità (%d v/h) e il ritardo d2 cresce rapidamente; dare "
                    "più verde alle sue fasi, abbassare Xc per allungare il ciclo o rivedere le corsie." % st['cap'][i])

    intervalli = ((2, 2.4, 4.8, "2.4–4.8 m"), (4, -10, 10, "−10…+10 %"), (6, 0, 100, "0–100 %"))
    for mm, tipo in gruppi:
        for m in mm:
            q = numero(cella(m, 1))
            if q is not None and q < 0:
                add("C10", "manovra %d" % m,
                    "Il flusso della manovra %d è negativo (" % m + pulito(cella(m, 1)) + "): correggere il dato.")
            if m != mm[0]:
                continue
            for c, lo, hi, testo in intervalli:
                v = numero(cella(m, c))
                if v is None or lo <= v <= hi:
                    continue
                add("C10", "manovra %d" % m,
                    "La cella " + TITOLI[c] + " della manovra %d vale " % m + pulito(cella(m, c)) +
                    ", fuori dall'intervallo plausibile " + testo + ": controllare il dato.")
    for nome, fuori, perche in (('FSo', lambda v: v < 1000 or v > 2500, "fuori dall'intervallo plausibile 1000–2500 v/h"),
                                ('Xc', lambda v: v < 0.5 or v > 1, "fuori dall'intervallo plausibile 0.5–1"),
                                ('Giallo', lambda v: v < 3, "meno di 3 s"),
                                ('T', lambda v: v <= 0,
                                 "ma il periodo di analisi deve essere maggiore di 0 (in ore, per esempio 0.25)")):
        v = numero(rete[nome])
        if v is not None and fuori(v):
            add("C10", "parametro " + ETICHETTE[nome],
                "Il parametro " + ETICHETTE[nome] + " vale " + pulito(rete[nome]) + ", " + perche +
                ": controllare il dato.")

    if fasato:
        senza = []
        for i, g in enumerate(st['gruppi']):
            nomi = [NOMI_FATTORI[n] for n, f in enumerate(g[2]) if not math.isfinite(f)]
            fattore = bool(nomi)
            if completo:
                for nome in ('d1', 'd2', 'd'):
                    if not math.isfinite(st[nome][i]):
                        nomi.append(nome)
                if not math.isfinite(st['d'][i]):
                    senza.append(g[0])
            if not nomi:
                continue
            capo = g[3]['manovre'][0]
            T = numero(rete['T'])
            if fattore:
                causa = ("N corsie della manovra %d vale 0 (\"" % capo + pulito(cella(capo, 3)) +
                         "\") e i fattori dividono per N, quindi FS = 0; scrivere il numero di corsie.")
            elif completo and g[1] > 0 and st['cap'][i] <= 0:
                if not any(i in serviti for serviti in st['serviti']):
                    causa = ("il gruppo ha flusso ma nessuna delle sue manovre è segnata in una fase, quindi "
                             "capacità 0 e d2 = 0/0; segnarlo in una fase.")
                else:
                    causa = ("il gruppo ha flusso ma capacità 0 (FS %d v/h × RV " % st['FS'][i] +
                             formatta(st['RV'][i], 3) + " arrotondato), quindi d2 = 0/0; controllare i dati del gruppo.")
            elif completo and T == 0:
                causa = ("il parametro T vale 0 e d2 = T × 900 × … non è definito; scrivere il periodo di "
                         "analisi in ore.")
            else:
                causa = "controllare i dati del gruppo e i parametri."
            add("C11", "gruppo " + g[0], "Nel gruppo " + elenco(nomi) +
                (" non è un numero: " if len(nomi) == 1 else " non sono numeri: ") + causa)
        if st['fasi'] > 0 and st['S'] == 0:
            add("C11", "fasi",
                "G.prop non è un numero in nessuna fase perché la somma dei rapporti critici è 0 (le fasi non "
                "hanno flusso): ogni VE è 0 e i verdi vengono dal solo verde minimo; controllare flussi e fasi.")
        if completo and not math.isfinite(st['medio']) and senza:
            add("C11", "intersezione",
                "Il Ritardo.Medio non è un numero perché non lo è il ritardo d " +
                ("del gruppo " if len(senza) == 1 else "dei gruppi ") + elenco(senza) +
                ": correggere prima quei gruppi.")

    vuota = lambda t: t.strip(' ') == ''

    def cella_vuota(m, c):
        t = cella(m, c)
        if not vuota(t):
            return
        testo = "La cella " + TITOLI[c] + " della manovra %d è vuota" % m
        if c == 3 and t == '':
            testo += ": il calcolo la legge come 1 e ve lo scrive; se il gruppo ha più corsie, indicarlo."
        else:
            testo += " ma il calcolo la legge e si ferma; scrivere un numero."
        add("C12", "manovra %d" % m, testo)

    con_flusso = False
    for mm, tipo in gruppi:
        for m in mm:
            cella_vuota(m, 1)
            if m != mm[0]:
                continue
            for c in (2, 3, 4, 6, 7, 8):
                if c != 7 or cella(m, c) != "0":
                    cella_vuota(m, c)
        valori = [numero(cella(m, 1)) for m in mm]
        if None not in valori:
            q = valori[0]
            for v in valori[1:]:
                q = q + v
            con_flusso = con_flusso or q > 0
    for nome, _, _, _ in PARAMETRI:
        letto = True
        if nome == 'FSo':
            letto = bool(gruppi)
        if nome in ('Vmin', 'Giallo'):
            letto = conta > 0
        if nome in ('T', 'd3'):
            letto = con_flusso
        if letto and vuota(rete[nome]):
            add("C12", "parametro " + ETICHETTE[nome],
                "Il parametro " + ETICHETTE[nome] + " è vuoto ma il calcolo lo legge e si ferma; scrivere un valore "
                "(quello predefinito è " + PREDEFINITI[nome] + ").")

    # C13: the strevola method gives every lane group the saturation flow of one lane.
    for mm, tipo in gruppi:
        testo_n = n_letto(cella(mm[0], 3))
        N = numero(testo_n)
        if not strevola or N is None or not N > 1:
            continue
        add("C13", "gruppo " + ",".join(map(str, mm)),
            "Il gruppo ha N corsie = " + pulito(testo_n) + " (manovra %d), ma nel metodo strevola il flusso "
            "di saturazione è quello di una corsia: la capacità confronta il flusso di tutte le corsie con "
            "quella di una sola, quindi x, ritardi e ciclo risultano circa " % mm[0] + pulito(testo_n) +
            " volte troppo alti; per un gruppo di più corsie scegliere il metodo hcm2000, che moltiplica FS "
            "per N.")

    # C14: one shared lane cannot show two signals.
    nomi_fasi = lambda ff: ("fase " if len(ff) == 1 else "fasi ") + elenco([str(k) for k in ff])
    for mm, tipo in gruppi:
        if len(mm) < 2:
            continue
        segnate = [(m, [k + 1 for k in range(conta) if rete['fasi'][k][m] != '']) for m in mm]
        segnate = [(m, ff) for m, ff in segnate if ff]
        diversa = next(((m, ff) for m, ff in segnate[1:] if ff != segnate[0][1]), None)
        if diversa is None:
            continue
        (m0, f0), (m, ff) = segnate[0], diversa
        add("C14", "gruppo " + ",".join(map(str, mm)),
            "Le manovre %d e %d del gruppo condiviso sono segnate in fasi diverse (%d: %s; %d: %s): una "
            "corsia sola non può seguire due segnali; segnare tutte le manovre del gruppo nelle stesse fasi, "
            "o separarle con un'altra configurazione delle corsie." % (m0, m, m0, nomi_fasi(f0), m, nomi_fasi(ff)))
    if completo:
        for g, q in zip(st['gruppi'], st['code']):
            if q['rapp'] > 1:
                add("C15", "gruppo " + g[0],
                    "La coda al 95° percentile del gruppo è lunga %s m (%s veicoli per corsia), più "
                    "dell'accumulo della manovra %d (%s m): la coda invade la corsia accanto o "
                    "l'incrocio precedente; allungare la corsia di accumulo, dare più verde alle sue "
                    "fasi o cambiare il piano delle fasi." % (
                        formatta(q['m95'], 1), formatta(q['perc'][3], 1), q['m_acc'],
                        formatta(q['acc'], 1)))

    # C16: Flusso, N corsie, Parcheggi and Fermate bus count things; a
    # fraction there is most likely "1.200" read with a decimal point.
    for m in range(1, 13):
        for c in (1, 3, 7, 8):
            v = numero(cella(m, c))
            if v is None or v != v or v in (float('inf'), float('-inf')) or v == int(v):
                continue
            scritto = pulito(cella(m, c))
            testo = "La cella %s della manovra %d vale %s, che non è un numero intero: " % (TITOLI[c], m, scritto)
            troncato = re.fullmatch(r'([1-9][0-9]{0,2})\.([0-9]{1,3})', scritto)
            if troncato:
                intera, gruppo = troncato.group(1), troncato.group(2).ljust(3, '0')
                testo += ("se era %s.%s con il punto delle migliaia, scrivere %s%s senza punto."
                          % (intera, gruppo, intera, gruppo))
            else:
                testo += "un conteggio è intero, controllare il dato."
            add("C16", "manovra %d" % m, testo)

    fasi_di = lambda m: [k + 1 for k in range(conta) if rete['fasi'][k][m] != '']
    con_flusso = lambda m: numero(cella(m, 1)) is not None and numero(cella(m, 1)) > 0
    # C20: in the strevola method every left turn is protected, even one that
    # moves in the same phase as the opposing through.
    di_fronte = {1: 4, 4: 1, 7: 10, 10: 7}
    for mm, tipo in gruppi:
        L = mm[0]
        if not strevola or L not in di_fronte or not any(con_flusso(m) for m in mm):
            continue
        To = di_fronte[L] + 1
        comuni = [k for k in fasi_di(L) if k in fasi_di(To)]
        if not comuni:
            continue
        vo = 0.0
        for m in (To, To + 1):
            if numero(cella(m, 1)) is not None:
                vo += numero(cella(m, 1))
        add("C20", "manovra %d" % L,
            "svolta a sinistra nella fase della diritta opposta calcolata come protetta (%s, con la "
            "diritta opposta %d; flusso opposto %s v/h dalle manovre %d e %d): il metodo strevola non "
            "riduce il flusso di saturazione della svolta per il flusso opposto, quindi capacità e "
            "ritardi sono quelli di una svolta protetta; per calcolarla come permessa scegliere il "
            "metodo hcm2000." % (nomi_fasi(comuni), To, formatta(vo, 0), To, To + 1))
    # C21: the strevola method's green ratio is the last marking phase's.
    for mm, tipo in gruppi:
        fasi = sorted(set(k for m in mm for k in fasi_di(m)))
        if not strevola or len(fasi) < 2 or not any(con_flusso(m) for m in mm):
            continue
        add("C21", "gruppo " + ",".join(map(str, mm)),
            "gruppo servito da più fasi: conta il verde dell'ultima (%s): il metodo strevola dà al "
            "gruppo il solo verde della fase %d e ignora quello delle altre, quindi la sua capacità "
            "risulta minore e il suo ritardo maggiore del vero; il metodo hcm2000 dà un verde unico "
            "attraverso fasi consecutive." % (nomi_fasi(fasi), fasi[-1]))
    return rilievi


# ---- The batch summary (--formato) ----------------------------------------------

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


def riepilogo(formato, percorso, risultato, errore, problemi, metodo=None):
    """One summary line of a batch, as strevola-cli --formato prints it;
    `metodo` is the network's method word, None when its file was not read."""
    if errore is None:
        st = risultato
        best = -1
        for i, x in enumerate(st['x']):
            if best < 0 or x > st['x'][best]:
                best = i
        ciclo, medio = str(st['ciclo']), formatta(st['medio'], 3)
        los, xmax = lettera(st['medio']), formatta(st['x'][best], 3) if best >= 0 else ''
        coda_max = valore_coda(massimo_finito([q['m95'] for q in st['code']]))
        rapporto_max = valore_coda(massimo_finito([q['rapp'] for q in st['code']]))
    if formato == 'testo':
        if errore is not None:
            return visibile(percorso) + "\tERRORE\t" + visibile(errore) + "\n"
        return "%s\tCiclo.reale\t%s\t[s]\tRitardo.Medio\t%s\t[s]\tLoS.Medio\t%s\n" % (
            visibile(percorso), ciclo, medio, los)
    if formato == 'csv':
        campi_riga = [campo_csv(visibile(percorso))]
        campi_riga += ([''] * 6 if errore is not None
                       else [ciclo, medio, campo_csv(los), xmax, coda_max, rapporto_max])
        campi_riga += [str(len(problemi)), campo_csv(visibile(errore or '')), metodo or '']
        return ','.join(campi_riga) + "\n"
    testo = lambda t: 'null' if t is None else json.dumps(t, ensure_ascii=False)
    riga = [('file', testo(visibile(percorso)))]
    if errore is None:
        riga += [('ciclo', ciclo), ('ritardo_medio', numero_json(medio)), ('los_medio', testo(los)),
                 ('x_max', numero_json(xmax) if xmax else 'null'),
                 ('coda95_max_m', numero_json(coda_max) if coda_max else 'null'),
                 ('rapporto_accumulo_max', numero_json(rapporto_max) if rapporto_max else 'null')]
    else:
        riga += [(k, 'null') for k in ('ciclo', 'ritardo_medio', 'los_medio', 'x_max', 'coda95_max_m',
                                       'rapporto_accumulo_max')]
    riga += [('problemi', str(len(problemi))),
             ('errore', testo(None if errore is None else visibile(errore))),
             ('messaggi', '[' + ','.join(testo(visibile(p)) for p in problemi) + ']'),
             ('metodo', testo(metodo))]
    return '{' + ','.join('"%s":%s' % voce for voce in riga) + '}\n'


# ---- The analysis (--analisi, --piano-esistente) -------------------------------
# Every figure below comes from an ordinary run of this model on a changed
# copy of the network, or from its verification on a changed copy of a run's
# state; nothing is taken from the program's own output.

def corri(rete):
    """An ordinary run on a copy of `rete`: (state, None) or (None, error)."""
    copia = dict(rete, dati=[list(r) for r in rete['dati']])
    st = {}
    try:
        fasa(copia, [], st)
        verifica(copia, st, [])
        return st, None
    except ErroreConversione as e:
        return None, str(e)


def somma32(a, b):
    return ((a + b + (1 << 31)) & 0xFFFFFFFF) - (1 << 31)


def testo_esatto(v):
    """A number written back so that it reads as exactly `v`."""
    t = repr(v)
    return t[:-2] if t.endswith('.0') else t


def punto_verificato(valore, st, rete):
    """The figures of a verified state: cycle, mean delay, its level, the
    largest x (first of equals), the note when that x is above 1, and the
    largest ratio of a 95th-percentile back of queue to its storage."""
    p = dict(valore=valore, completo=True, ciclo=st['ciclo'], medio=st['medio'],
             los=lettera(st['medio']), xmax=None, nota="",
             rapp=massimo_finito([q['rapp'] for q in code(rete, st)]))
    x = st['x']
    g = -1
    for i in range(len(x)):
        if g < 0 or x[i] > x[g]:
            g = i
    if g >= 0:
        p['xmax'] = x[g]
        if x[g] > 1:
            p['nota'] = "sovrasaturo: x > 1"
    return p


def punto_fallito(valore, errore):
    return dict(valore=valore, completo=False, nota=errore)


def punto_corsa(valore, rete):
    """A re-timed point: the note tells when Xc <= S instead."""
    st, errore = corri(rete)
    if errore is not None:
        return punto_fallito(valore, errore)
    p = punto_verificato(valore, st, rete)
    p['nota'] = "sovrasaturo: Xc <= Somma.GammaCritici" if st['Xc'] <= st['S'] else ""
    return p


def centesimi(da, a, passo):
    return [k / 100 for k in range(da, a + 1, passo)]


def con_domanda(rete, f):
    copia = dict(rete, dati=[list(r) for r in rete['dati']])
    for riga in copia['dati']:
        try:
            riga[1] = testo_esatto(reale(riga[1]) * f)
        except ErroreConversione:
            pass  # left as typed: the run meets it again
    return copia


def con_xc(rete, xc):
    return dict(rete, Xc=formatta(xc, 2))


def verificato(rete, st, **cambi):
    """The verification of a copy of the state `st` with `cambi` applied."""
    nuovo = dict(st, **cambi)
    tabella = verifica(rete, nuovo, [])
    return nuovo, tabella[3:]


def punto_piano_attuale(rete, st, errore, f):
    """Today's greens kept, each lane group's demand times f."""
    if errore is not None:
        return punto_fallito(f, errore)
    try:
        gruppi = []
        for g in st['gruppi']:
            manovre = [int(m) for m in g[0].split(',')]
            q = reale(rete['dati'][manovre[0] - 1][1]) * f
            for m in manovre[1:]:
                q = q + reale(rete['dati'][m - 1][1]) * f
            gruppi.append([g[0], q] + g[2:])
        nuovo, _ = verificato(rete, st, gruppi=gruppi)
    except ErroreConversione as e:
        return punto_fallito(f, str(e))
    return punto_verificato(f, nuovo, rete)


def piano_esistente(rete, st, verdi):
    """The existing plan: (state, section lines), or the reason it cannot be evaluated."""
    if len(verdi) != st['fasi']:
        return "Verdi del piano esistente: %d; fasi della rete: %d" % (len(verdi), st['fasi'])
    ciclo = 0
    for k, v in enumerate(verdi):
        ciclo = somma32(ciclo, somma32(somma32(v, st['giallo'][k]), st['rosso'][k]))
    try:
        nuovo, tabella = verificato(rete, st, verde=list(verdi), ciclo=ciclo)
    except ErroreConversione as e:
        return str(e)
    righe = ["", "-----PIANO ESISTENTE--------------------------", "", "Fasi\tVerde\tGiallo\tRosso"]
    for k, v in enumerate(verdi):
        righe.append("%s\t%d\t%d\t%d" % (st['nomi'][k], v, st['giallo'][k], st['rosso'][k]))
    righe += ["", "Ciclo.reale\t%d\t[s]" % ciclo, ""] + tabella
    return nuovo, righe


def riga_analisi(serie, valore, p):
    campi_riga = [serie, valore]
    if p['completo']:
        campi_riga += [str(p['ciclo']), formatta(p['medio'], 3), p['los'],
                       "" if p['xmax'] is None else formatta(p['xmax'], 3), valore_coda(p['rapp'])]
    else:
        campi_riga += ["", "", "", "", ""]
    return ",".join(campi_riga + [campo_csv(p['nota'])]) + "\n"


def analisi_csv(rete, st, errore, verdi, piano):
    """The sweeps as CSV: demand re-timed, demand on today's plan, Xc
    re-timed, then the existing plan when it was evaluated."""
    csv = ["serie,valore,ciclo,ritardo_medio,los_medio,x_max,rapporto_accumulo_max,nota\n"]
    fattori = centesimi(50, 150, 5)
    for f in fattori:
        csv.append(riga_analisi("domanda", formatta(f, 2), punto_corsa(f, con_domanda(rete, f))))
    for f in fattori:
        csv.append(riga_analisi("domanda_piano_attuale", formatta(f, 2), punto_piano_attuale(rete, st, errore, f)))
    for xc in centesimi(50, 98, 1):
        csv.append(riga_analisi("xc", formatta(xc, 2), punto_corsa(xc, con_xc(rete, xc))))
    if piano is not None and not isinstance(piano, str):
        p = punto_verificato(0.0, piano[0], rete)
        testo = "verdi" + "".join(" %d" % v for v in verdi)
        p['nota'] = testo + "; " + p['nota'] if p['nota'] else testo
        csv.append(riga_analisi("piano_esistente", "", p))
    return "".join(csv)


def leggi_verdi(testo):
    """Whole seconds separated by commas, digits only, at most six each; None otherwise."""
    verdi = []
    for parte in testo.split(','):
        if not parte or len(parte) > 6 or any(c not in '0123456789' for c in parte):
            return None
        verdi.append(int(parte))
    return verdi


# ---- The command line -----------------------------------------------------------

def calcola(percorso, celle=None):
    """One network's run: (network as read, state, results lines, "PROBLEMA"
    messages, conversion error or None). `celle` are the "Flusso" and
    "Veic. Pes." texts a count import writes first."""
    rete = leggi_rete(percorso)
    if celle is not None:
        riempi(rete, *celle)
    letta = dict(rete, dati=[list(r) for r in rete['dati']])
    problemi, st = [], {}
    try:
        righe = fasa(rete, problemi, st)
        righe += verifica(rete, st, problemi)
        if rete.get('metodo') == 'hcm2000':
            righe.append("Metodo\tHCM 2000 cap. 16")
        st['code'] = code(rete, st)
        return letta, st, righe, problemi, None
    except ErroreConversione as e:
        return letta, st, None, problemi, str(e)


def lotto(formato, percorsi):
    """The batch run with a summary format: (exit status, stdout, stderr)."""
    out, err = [], []
    if formato == 'csv':
        out.append("file,ciclo,ritardo_medio,los_medio,x_max,coda95_max_m,rapporto_accumulo_max,"
                   "problemi,errore,metodo\n")
    falliti = 0
    for percorso in percorsi:
        letta, st, _, problemi, errore = calcola(percorso)
        for p in problemi:
            err.append(visibile(percorso) + ": " + p + "\n")
        falliti += errore is not None
        out.append(riepilogo(formato, percorso, st, errore, problemi, letta['metodo']))
    err.append("%d reti, %d con errori\n" % (len(percorsi), falliti))
    return (1 if falliti else 0), "".join(out).encode('utf-8'), "".join(err).encode('utf-8')


def esegui(argomenti):
    """The command line of strevola-cli, in process: returns (exit status,
    standard output, standard error, {path: bytes written})."""
    if argomenti[:1] == ['--formato']:
        stato, out, err = lotto(argomenti[1], argomenti[2:])
        return stato, out, err, {}
    dettaglio_in = analisi_in = verdi = conteggi = salva_rete = code_in = None
    chiede_controllo = chiede_celle = False
    resto = []
    i = 0
    while i < len(argomenti):
        if argomenti[i] == '--dettaglio':
            dettaglio_in = argomenti[i + 1]
            i += 2
        elif argomenti[i] == '--code':
            code_in = argomenti[i + 1]
            i += 2
        elif argomenti[i] == '--analisi':
            analisi_in = argomenti[i + 1]
            i += 2
        elif argomenti[i] == '--piano-esistente':
            verdi = leggi_verdi(argomenti[i + 1])
            if verdi is None:
                return 2, b"", ("strevola-cli: verdi non validi: " + argomenti[i + 1] + " (esempio: 30,25,20)\n"
                                "Usa strevola-cli --help per l'elenco delle opzioni.\n").encode('utf-8'), {}
            i += 2
        elif argomenti[i] == '--controllo':
            chiede_controllo = True
            i += 1
        elif argomenti[i] == '--conteggi':
            conteggi = argomenti[i + 1]
            i += 2
        elif argomenti[i] == '--salva-rete':
            salva_rete = argomenti[i + 1]
            i += 2
        elif argomenti[i] == '--celle':
            chiede_celle = True
            i += 1
        else:
            resto.append(argomenti[i])
            i += 1
    celle = None
    avvisi = ""
    if conteggi is not None:
        rete = leggi_rete(resto[0])
        try:
            with open(conteggi, 'rb') as f:
                flussi, pesanti, detti = celle_da_conteggi(f.read(), rete)
        except ErroreConteggi as e:
            return 1, b"", (visibile("%s: %s" % (conteggi, e)) + "\n").encode('utf-8'), {}
        celle = (flussi, pesanti)
        avvisi = "".join(visibile("%s: %s" % (conteggi, a)) + "\n" for a in detti)
        riempi(rete, *celle)
        perse = non_rileggibili(rete) if salva_rete is not None else []
        if perse:
            return 1, b"", (avvisi + 'Impossibile scrivere "%s": queste celle non si potranno rileggere dal file '
                            'così come sono: %s\n' % (salva_rete, "; ".join(perse))).encode('utf-8'), {}
        if chiede_celle:
            return 0, ''.join("%s\t%s\n" % (r[1], r[6]) for r in rete['dati']).encode('cp1252'), \
                avvisi.encode('utf-8'), {}
    letta, st, righe, problemi, errore = calcola(resto[0], celle)
    if chiede_controllo:
        rilievi = controllo(letta, st, errore)
        out = "".join(r + "\n" for r in rilievi).encode('utf-8')
        if errore:
            return 1, out, (errore + "\n").encode('utf-8'), {}
        return (3 if rilievi else 0), out, b"", {}
    err = avvisi + "".join(p + "\n" for p in problemi)
    scritti = {}
    piano = None
    if verdi is not None and errore is None:
        piano = piano_esistente(letta, st, verdi)
    if analisi_in:
        scritti[analisi_in] = analisi_csv(letta, st, errore, verdi, piano).encode('utf-8')
    if errore:
        return 1, b"", (err + errore + "\n").encode('utf-8'), scritti
    if isinstance(piano, str):
        return 1, b"", (err + visibile(piano) + "\n").encode('utf-8'), scritti
    if piano is not None:
        righe = righe + piano[1]
    if dettaglio_in:
        scritti[dettaglio_in] = dettaglio(letta, st).encode('utf-8')
    if code_in:
        scritti[code_in] = code_csv(st, st['code']).encode('utf-8')
    return 0, "\r\n".join(righe).encode('cp1252'), err.encode('utf-8'), scritti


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


def pulito_csv(t):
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
            campi.append(pulito_csv(campo))
            campo = ''
        else:
            campo += c
        i += 1
    campi.append(pulito_csv(campo))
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


def numero_csv(t):
    if '.' not in t:
        t = t.replace(',', '.')
    try:
        return reale(t)
    except ErroreConversione:
        return None


def leggi_conteggi(byte):
    righe = re.split(r'\r\n|\r|\n', testo_conteggi(byte))
    if righe[-1] == '':
        righe.pop()  # a final line break ends the last line
    r = 0
    while r < len(righe) and pulito_csv(righe[r]) == '':
        r += 1
    if r == len(righe):
        raise ErroreConteggi("Il file dei conteggi è vuoto.")
    # Excel's "sep=;" line before the header names the separator.
    dichiarato = pulito_csv(righe[r])
    if len(dichiarato) >= 2 and dichiarato[0] == dichiarato[-1] == '"':
        dichiarato = dichiarato[1:-1]
    sep = None
    if len(dichiarato) == 5 and dichiarato[:4].lower() == 'sep=':
        sep = dichiarato[4]
        if sep not in ';,':
            raise ErroreConteggi('Riga %d: il separatore %s non è previsto: i campi si separano con ";" '
                                 'o con ",".' % (r + 1, citato(sep)))
        r += 1
        while r < len(righe) and pulito_csv(righe[r]) == '':
            r += 1
        if r == len(righe):
            raise ErroreConteggi("Il file dei conteggi è vuoto.")
    testa = righe[r]
    if sep is None:
        sep = ',' if testa.count(',') > testa.count(';') else ';'
    titoli = campi_csv(testa, sep)
    dove = "Riga %d: " % (r + 1)
    # Does the header end inside double quotes, with a line after it?
    aperte = False
    i = 0
    while i < len(testa):
        if aperte and testa[i] == '"' and testa[i + 1:i + 2] == '"':
            i += 1
        elif testa[i] == '"':
            aperte = not aperte
        i += 1
    a_capo = aperte and r + 1 < len(righe)
    veicoli, pesanti = {}, {}
    for c in range(1, len(titoli)):
        if titoli[c] == '':
            continue
        if a_capo and c == len(titoli) - 1:
            raise ErroreConteggi(dove + "il titolo %s apre le virgolette e va a capo: l'intestazione deve "
                                 "stare su una sola riga, con i titoli da 1 a 12 senza ritorni a capo."
                                 % citato(titoli[c]))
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
    if a_capo:
        raise ErroreConteggi(dove + "un titolo apre le virgolette e va a capo: l'intestazione deve stare "
                             "su una sola riga, con i titoli da 1 a 12 senza ritorni a capo.")
    for k in range(1, 13):
        if k not in veicoli:
            raise ErroreConteggi(dove + "manca la colonna della manovra %d: " % k + PREVISTE)
    con_pesanti = len(pesanti) > 0
    for k in range(1, 13):
        if con_pesanti and k not in pesanti:
            raise ErroreConteggi(dove + "manca la colonna pes_%d: le colonne dei veicoli pesanti "
                                 "ci sono tutte o nessuna." % k)
    intervalli = []
    frazioni = []  # the first count that is not whole, and how many there are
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
            colonna = luogo + ", colonna %d: " % (campo + 1)
            if re.fullmatch(r'[1-9][0-9]{0,2}(\.[0-9]{3})+', t):
                intero = t.replace('.', '')
                raise ErroreConteggi(colonna + cosa + " %s ha il punto delle migliaia: probabilmente vale %s. "
                                     "I conteggi sono numeri interi: scriverlo senza punto (%s)."
                                     % (citato(t), intero, intero))
            v = numero_csv(t)
            if v is None:
                errore(cosa + ' non è un numero: %s.' % citato(t))
            if v < 0:
                errore(cosa + ' è negativo: %s.' % citato(t))
            if v > 1e6:
                errore(cosa + ' è troppo grande: %s.' % citato(t))
            if v != int(v):
                if not frazioni:
                    frazioni.append(colonna + cosa + " non è un numero intero (%s)" % citato(t))
                frazioni.append(t)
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
    avvisi = []
    if frazioni:
        quanti = len(frazioni) - 1
        altri = ("" if quanti == 1 else ", come un altro conteggio non intero del file" if quanti == 2
                 else ", come altri %d conteggi non interi del file" % (quanti - 1))
        avvisi.append(frazioni[0] + ": è usato così com'è" + altri +
                      ". I conteggi sono di solito numeri interi: controllare il file.")
    return intervalli, con_pesanti, avvisi


def celle_da_conteggi(byte, rete):
    """The "Flusso" and "Veic. Pes." texts of the peak hour, V / PHF, and the
    file's warnings. A lane group of several manoeuvres has one heavy share,
    read by the run from its first row: every row gets the group's."""
    intervalli, con_pesanti, avvisi = leggi_conteggi(byte)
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
    if con_pesanti:
        for nome, base in APPROCCI:
            for manovre, _ in forma(rete[nome], base):
                if len(manovre) < 2:
                    continue
                sv = sh = 0.0
                for m in manovre:
                    sv = sv + V[m - 1]
                    sh = sh + H[m - 1]
                for m in manovre:
                    pesanti[m - 1] = "0.0" if sv == 0 else formatta(100.0 * sh / sv, 1)
    return flussi, pesanti, avvisi


def non_rileggibili(rete):
    """The cells a saved file would not give back as they are: those its
    reader would not read as exactly one field."""
    uno = lambda t: campi(t) == [t]
    nomi = ['Tabella dati: manovra %d, colonna "%s"' % (r + 1, TITOLI[c])
            for r in range(12) for c in range(9) if not uno(rete['dati'][r][c])]
    for p in range(4):
        for c in range(13):
            cella = rete['fasi'][p][c]
            if not uno('0' if c > 0 and cella == '' else cella):
                nomi.append('Tabella fasi: fase %d, ' % (p + 1) +
                            ('colonna "Fase/Manovra"' if c == 0 else 'manovra %d' % c))
    nomi += ["Parametro " + ETICHETTE[n] for n in ETICHETTE if not uno(rete[n])]

    def in_cp1252(t):
        try:
            t.encode('cp1252')
            return True
        except UnicodeEncodeError:
            return False
    nomi += ['V Min fase %d' % (p + 1) for p, v in enumerate(rete['verdi_fase'])
             if '\t' in v or '\r' in v or '\n' in v or v.strip(' ') != v or not in_cp1252(v)]
    nomi += ['PianoEsistente %d' % (p + 1) for p, v in enumerate(rete['piano_esistente'])
             if '\t' in v or '\r' in v or '\n' in v or v.strip(' ') != v or not in_cp1252(v)]
    nomi += ['Relazione: "%s"' % cita(v) for v in rete['relazione']
             if '\t' in v or '\r' in v or '\n' in v or v.strip(' ') != v or not in_cp1252(v)]
    nomi += ['Riga di estensione %d ("%s")' % (i + 1, cita(r)) for i, r in enumerate(rete['sconosciute'])
             if r == '' or '\r' in r or '\n' in r
             or r.split('\t')[0] in ('Metodo', 'VerdeMinimoFase', 'Relazione', 'PianoEsistente')
             or not in_cp1252(r)]
    return nomi


def riempi(rete, flussi, pesanti):
    for k in range(12):
        rete['dati'][k][1] = flussi[k]
        if pesanti[k] is not None:
            rete['dati'][k][6] = pesanti[k]


def main():
    stato, out, err, scritti = esegui(sys.argv[1:])
    for percorso, byte in scritti.items():
        with open(percorso, 'wb') as f:
            f.write(byte)
    sys.stderr.buffer.write(err)
    sys.stdout.buffer.write(out)
    return stato


if __name__ == '__main__':
    sys.exit(main())
