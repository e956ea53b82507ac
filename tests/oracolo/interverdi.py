"""Reference model of the signal groups and the intergreen matrix, written
from the guide's chapter "Gruppi di segnale e interverdi": the conflict
table of a four-arm junction stated as rules, the geometric model of the
distances, intergreen = passing + clearing - entering rounded up (RiLSA's
formula and defaults), the changes of phase, the CSV of --interverdi and the
findings C18 and C19. It reads the groups and phases of the reference
model's own run (oracolo.py)."""
import math

import oracolo

ARMI = ['ovest', 'est', 'nord', 'sud']
# Manoeuvres 1-3 from the west, 4-6 east, 7-9 south, 10-12 north; left,
# through, right. With traffic on the right a vehicle from the west turning
# left leaves by the north arm.
ORIGINE = {1: 'ovest', 2: 'ovest', 3: 'ovest', 4: 'est', 5: 'est', 6: 'est',
           7: 'sud', 8: 'sud', 9: 'sud', 10: 'nord', 11: 'nord', 12: 'nord'}
DESTINAZIONE = {1: 'nord', 2: 'est', 3: 'sud', 4: 'sud', 5: 'ovest', 6: 'nord',
                7: 'ovest', 8: 'nord', 9: 'est', 10: 'est', 11: 'sud', 12: 'ovest'}
OPPOSTO = {'ovest': 'est', 'est': 'ovest', 'nord': 'sud', 'sud': 'nord'}
PEDONE = {13 + i: a for i, a in enumerate(ARMI)}
# (default text, zero allowed): tp, vs through, vs turn, vi, l, vp, set-back.
PARAMETRI = [('3', True), ('10', False), ('7', False), ('11.1', False), ('6', False),
             ('1.2', False), ('4', True)]
CHIAVI = {'Pedoni': 8, 'FasiPedoni': 16, 'ParametriInterverdi': 7, 'Interverdi': 0}


def tipo(m):
    return 'LTR'[(m - 1) % 3]


def numero(testo):
    try:
        return oracolo.reale(testo)
    except oracolo.ErroreConversione:
        return None


def leggi(rete):
    """The matrix's lines among those the reference reader kept unknown."""
    d = dict(attiva=False, pedoni=[('', '')] * 4, fasi=[[''] * 4 for _ in range(4)],
             parametri=[''] * 7, forzature=[])
    for riga in rete['sconosciute']:
        parti = riga.split('\t')
        if parti[0] not in CHIAVI:
            continue
        d['attiva'] = True
        valori = [v.strip(' ') for v in parti[1:]]
        quanti = CHIAVI[parti[0]] or len(valori)
        valori = (valori + [''] * quanti)[:quanti]
        if parti[0] == 'Pedoni':
            d['pedoni'] = [(valori[2 * a], valori[2 * a + 1]) for a in range(4)]
        elif parti[0] == 'FasiPedoni':
            d['fasi'] = [valori[4 * p:4 * p + 4] for p in range(4)]
        elif parti[0] == 'ParametriInterverdi':
            d['parametri'] = valori
        else:
            valori += [''] * (-len(valori) % 4)
            d['forzature'] = [valori[i:i + 4] for i in range(0, len(valori), 4)]
    return d


def parametri(d):
    valori = []
    for testo, (predefinito, zero) in zip(d['parametri'], PARAMETRI):
        v = numero(testo)
        valori.append(v if v is not None and (v > 0 or (zero and v == 0)) else float(predefinito))
    return valori


def lunghezza_pedoni(d, a):
    v = numero(d['pedoni'][a][0])
    return v if v is not None and v > 0 else None


def conflitto(m1, m2):
    """'no', 'ammesso' (one yields) or 'non ammesso'."""
    if m1 > 12 and m2 > 12:
        return 'no'
    if m1 > 12 or m2 > 12:
        arco, v = (PEDONE[m1], m2) if m1 > 12 else (PEDONE[m2], m1)
        if ORIGINE[v] == arco:
            return 'non ammesso'
        if DESTINAZIONE[v] != arco:
            return 'no'
        return 'non ammesso' if tipo(v) == 'T' else 'ammesso'
    o1, o2 = ORIGINE[m1], ORIGINE[m2]
    if o1 == o2:
        return 'no'
    t1, t2 = tipo(m1), tipo(m2)
    opposti = OPPOSTO[o1] == o2
    if DESTINAZIONE[m1] == DESTINAZIONE[m2]:
        # A left and the opposing right merge, the left yielding.
        return 'ammesso' if opposti and 'L' in (t1, t2) else 'non ammesso'
    coppia = {t1, t2}
    if opposti:
        return 'ammesso' if coppia == {'L', 'T'} else 'no'
    return 'non ammesso' if coppia <= {'L', 'T'} else 'no'


def positivo(v, altrimenti):
    return v if v is not None and math.isfinite(v) and v > 0 else altrimenti


def distanza(a, b):
    dx = b[0] - a[0]
    dy = b[1] - a[1]
    return math.sqrt(dx * dx + dy * dy)


def lunghezza(percorso):
    totale = 0.0
    for i in range(1, len(percorso)):
        totale += distanza(percorso[i - 1], percorso[i])
    return totale


def percorsi(rete, gruppi, b):
    """Each manoeuvre's path: from its stop line, along the middle of its
    lane group's lanes, to the middle of the outgoing half of the arm it
    leaves by at the junction's edge; a turn goes straight to the outgoing
    lane's line, then along it."""
    fascia_arco = {a: 0.0 for a in ARMI}
    scostamento = {}
    for g in gruppi:
        manovre = g[3]['manovre']
        arco = ORIGINE[manovre[0]]
        corsia = positivo(numero(rete['dati'][manovre[0] - 1][2]), 3.5)
        fascia = positivo(g[3]['N'], 1.0) * corsia
        for m in manovre:
            scostamento[m] = fascia_arco[arco] + fascia / 2
        fascia_arco[arco] += fascia
    for m in range(1, 13):
        scostamento.setdefault(m, 3.5 / 2)
    W = {a: (w if w != 0 else 3.5) for a, w in fascia_arco.items()}
    hx = max(W['nord'], W['sud'])
    hy = max(W['ovest'], W['est'])
    lato = {'ovest': hx, 'est': hx, 'nord': hy, 'sud': hy}
    out = {}
    for m in range(1, 13):
        o, d, s = ORIGINE[m], DESTINAZIONE[m], scostamento[m]
        h = lato[o] + b
        arresto = {'ovest': (-h, -s), 'est': (h, s), 'nord': (-s, h), 'sud': (s, -h)}[o]
        hd, wd = lato[d], W[d] / 2
        uscita = {'ovest': (-hd, wd), 'est': (hd, -wd), 'nord': (wd, hd), 'sud': (-wd, -hd)}[d]
        if tipo(m) == 'T':
            out[m] = [arresto, uscita]
        elif o in ('ovest', 'est'):
            out[m] = [arresto, (uscita[0], arresto[1]), uscita]
        else:
            out[m] = [arresto, (arresto[0], uscita[1]), uscita]
    return out


def incontro(a, b, c, d):
    rx, ry = b[0] - a[0], b[1] - a[1]
    sx, sy = d[0] - c[0], d[1] - c[1]
    den = rx * sy - ry * sx
    if den == 0:
        return None
    qx, qy = c[0] - a[0], c[1] - a[1]
    t = (qx * sy - qy * sx) / den
    u = (qx * ry - qy * rx) / den
    return (t, u) if 0 <= t <= 1 and 0 <= u <= 1 else None


def distanze_veicoli(p, q, stessa_uscita):
    if stessa_uscita:
        return lunghezza(p), lunghezza(q)
    prima = 0.0
    for i in range(1, len(p)):
        migliore = None
        dopo = 0.0
        for j in range(1, len(q)):
            x = incontro(p[i - 1], p[i], q[j - 1], q[j])
            if x is not None and (migliore is None or x[0] < migliore[0]):
                migliore = (x[0], dopo + x[1] * distanza(q[j - 1], q[j]))
            dopo += distanza(q[j - 1], q[j])
        if migliore is not None:
            return prima + migliore[0] * distanza(p[i - 1], p[i]), migliore[1]
        prima += distanza(p[i - 1], p[i])
    return lunghezza(p), 0.0


def tempi(c):
    c['ts'] = (c['s'] + c['l']) / c['vs']
    c['ti'] = c['e'] / c['vi']
    c['esatto'] = c['tp'] + c['ts'] - c['ti']
    if math.isfinite(c['esatto']):
        c['ig'] = max(-1000000, min(1000000, math.ceil(c['esatto'] - 1e-9)))
    else:
        c['ig'] = 0


def coppia(mi, mj, lung_pedoni, strade, v):
    tp, vsd, vss, vi, l, vp, b = v
    c = dict(mi=mi, mj=mj, conflitto=conflitto(mi, mj), vi=vi, tp=0.0, l=0.0)
    if mi > 12:
        c.update(vs=vp, s=lung_pedoni,
                 e=0.0 if ORIGINE[mj] == PEDONE[mi] else lunghezza(strade[mj]))
    else:
        c.update(tp=tp, l=l, vs=vsd if tipo(mi) == 'T' else vss)
        if mj > 12:
            s = b if ORIGINE[mi] == PEDONE[mj] else lunghezza(strade[mi]) + b
            c.update(s=s, e=0.0, vi=vp)
        else:
            s, e = distanze_veicoli(strade[mi], strade[mj], DESTINAZIONE[mi] == DESTINAZIONE[mj])
            c.update(s=s, e=e)
    c['s0'], c['e0'] = c['s'], c['e']
    c['fs'] = c['fe'] = False
    tempi(c)
    return c


def matrice(rete, st):
    d = leggi(rete)
    v = parametri(d)
    gruppi = st.get('gruppi', [])
    fasi = st.get('fasi', 0)
    segnale = []
    for g in gruppi:
        manovre = g[3]['manovre']
        segnale.append(dict(nome=g[0], movimenti=manovre, pedoni=None,
                            fasi=[any(m in st['segnate'][k] for m in manovre) for k in range(fasi)]))
    for a, arco in enumerate(ARMI):
        L = lunghezza_pedoni(d, a)
        if L is not None:
            segnale.append(dict(nome='Pedoni ' + arco, movimenti=[13 + a], pedoni=L,
                                fasi=[k < 4 and d['fasi'][k][a] != '' for k in range(fasi)]))
    strade = percorsi(rete, gruppi, v[6])
    coppie = []
    for i, gi in enumerate(segnale):
        for j, gj in enumerate(segnale):
            if i == j:
                continue
            scelta, peggiore = None, 'no'
            for mi in gi['movimenti']:
                for mj in gj['movimenti']:
                    k = conflitto(mi, mj)
                    if k == 'no':
                        continue
                    c = coppia(mi, mj, gi['pedoni'], strade, v)
                    if k == 'non ammesso':
                        peggiore = k
                    elif peggiore == 'no':
                        peggiore = k
                    if scelta is None or c['esatto'] > scelta['esatto']:
                        scelta = c
            if scelta is None:
                continue
            scelta.update(da=i, a=j, conflitto=peggiore)
            for f in d['forzature']:
                if f[0] != gi['nome'] or f[1] != gj['nome']:
                    continue
                s, e = numero(f[2]), numero(f[3])
                if s is not None and s >= 0:
                    scelta['s'], scelta['fs'] = s, True
                if e is not None and e >= 0:
                    scelta['e'], scelta['fe'] = e, True
            tempi(scelta)
            coppie.append(scelta)
    transizioni = []
    for k in range(fasi):
        dopo = (k + 1) % fasi
        finiscono = [i for i, g in enumerate(segnale) if g['fasi'][k] and not g['fasi'][dopo]]
        iniziano = [i for i, g in enumerate(segnale) if not g['fasi'][k] and g['fasi'][dopo]]
        t = dict(fase=k, dopo=dopo, giallo=st['giallo'][k], rosso=st['rosso'][k], coppia=None)
        t['ig'] = t['giallo']
        for i in finiscono:
            for j in iniziano:
                for c in coppie:
                    if c['da'] == i and c['a'] == j and c['conflitto'] == 'non ammesso' and c['ig'] > t['ig']:
                        t['ig'], t['coppia'] = c['ig'], c
        t['richiesto'] = t['ig'] - t['giallo']
        transizioni.append(t)
    return dict(gruppi=segnale, coppie=coppie, transizioni=transizioni, attiva=d['attiva'])


def nome_movimento(m):
    return 'Pedoni ' + PEDONE[m] if m > 12 else str(m)


def csv(m):
    f = oracolo.formatta
    righe = ["da,a,conflitto,movimento_da,movimento_a,sgombero_calcolato_m,ingresso_calcolato_m,"
             "sgombero_m,ingresso_m,forzata,tp_s,l_m,vs_m_s,vi_m_s,ts_s,ti_s,interverde_s"]
    g = m['gruppi']
    for c in m['coppie']:
        forzata = ('entrambe' if c['fs'] and c['fe'] else 'sgombero' if c['fs']
                   else 'ingresso' if c['fe'] else '')
        campi = [g[c['da']]['nome'], g[c['a']]['nome'], c['conflitto'], nome_movimento(c['mi']),
                 nome_movimento(c['mj']), f(c['s0'], 2), f(c['e0'], 2), f(c['s'], 2), f(c['e'], 2),
                 forzata, f(c['tp'], 3), f(c['l'], 2), f(c['vs'], 2), f(c['vi'], 2), f(c['ts'], 3),
                 f(c['ti'], 3), str(c['ig'])]
        righe.append(','.join(oracolo.campo_csv(x) for x in campi))
    righe.append('')
    righe.append("da_fase,a_fase,giallo_s,interverde_s,tutto_rosso_richiesto_s,tutto_rosso_s,"
                 "mancano_s,coppia_da,coppia_a")
    for t in m['transizioni']:
        c = t['coppia']
        campi = [str(t['fase'] + 1), str(t['dopo'] + 1), str(t['giallo']), str(t['ig']),
                 str(t['richiesto']), str(t['rosso']), str(max(0, t['richiesto'] - t['rosso'])),
                 g[c['da']]['nome'] if c else '', g[c['a']]['nome'] if c else '']
        righe.append(','.join(oracolo.campo_csv(x) for x in campi))
    return ''.join(r + '\n' for r in righe)


def rilievi(m):
    """The lines of C18 and C19 as --controllo prints them."""
    if not m['attiva']:
        return []
    out = []
    g = m['gruppi']
    for t in m['transizioni']:
        c = t['coppia']
        if c is None or t['rosso'] >= t['richiesto']:
            continue
        out.append("C18 fase %d: Nel passaggio dalla fase %d alla fase %d il tutto rosso è di %d s, "
                   "ma l'interverde da %s a %s è di %d s (giallo %d s più tutto rosso %d s): "
                   "mancano %d s; allungare il tutto rosso o rivedere le distanze nella matrice "
                   "degli interverdi." % (t['fase'] + 1, t['fase'] + 1, t['dopo'] + 1, t['rosso'],
                                          g[c['da']]['nome'], g[c['a']]['nome'], c['ig'],
                                          t['giallo'], t['richiesto'], t['richiesto'] - t['rosso']))
    fasi = len(m['transizioni'])
    for k in range(fasi):
        for c in m['coppie']:
            if c['da'] > c['a'] or c['conflitto'] != 'non ammesso':
                continue
            if g[c['da']]['fasi'][k] and g[c['a']]['fasi'][k]:
                out.append("C19 fase %d: I gruppi %s e %s hanno il verde insieme, ma le loro correnti "
                           "si incrociano o confluiscono senza precedenza ammessa: segnarli in fasi "
                           "diverse." % (k + 1, g[c['da']]['nome'], g[c['a']]['nome']))
    return out
