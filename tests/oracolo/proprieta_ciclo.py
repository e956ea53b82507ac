#!/usr/bin/env python3
"""Properties of the hcm2000 cycle search, checked on the reference model
over generated networks (overlapping phases, wrap-around runs, permitted
left turns, per-phase minimum greens, maximum cycles too short for some):

  - with demand scaled from 0.5 to 1.3 in steps of 0.05, between two demands
    whose plans keep every x <= Xc, the higher never gets a shorter cycle
    by the criterion minimo;
  - every plan printed has every x <= Xc, or its data check raises C17;
  - a phase's minimum green raised never takes another lane group's x
    above Xc without C17.

Usage: proprieta_ciclo.py [COUNT] [SEED]   (COUNT networks that run, 1000 by default)"""
import os
import random
import sys
import tempfile

QUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, QUI)
import confronto  # noqa: E402
import oracolo  # noqa: E402

DOMANDE = [k / 100 for k in range(50, 131, 5)]


def corsa(rete):
    """The model's run of a copy of `rete`: (state, findings), or None when
    a conversion stops it."""
    copia = dict(rete, dati=[list(r) for r in rete['dati']])
    st, problemi = {}, []
    try:
        oracolo.fasa(copia, problemi, st)
        oracolo.verifica(copia, st, problemi)
        st['code'] = oracolo.code(copia, st)
    except oracolo.ErroreConversione:
        return None
    return st, oracolo.controllo(copia, st, None)


def tiene(st):
    return all(x <= st['Xc'] for x in st['x'])


def controlla_piano(st, rilievi, dove):
    c17 = any(r.startswith("C17 ") for r in rilievi)
    assert tiene(st) or c17, "%s: x %s oltre Xc %s senza C17" % (dove, max(st['x']), st['Xc'])
    assert not (tiene(st) and c17), "%s: C17 con ogni x <= Xc" % dove


def main():
    quante = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
    seme = int(sys.argv[2]) if len(sys.argv) > 2 else 20261213
    r = random.Random(seme)
    provate = con_permesse = con_c17 = coppie = 0
    with tempfile.TemporaryDirectory() as cartella:
        percorso = os.path.join(cartella, "rete.qrv")
        while provate < quante:
            with open(percorso, "wb") as f:
                f.write(confronto.rete_hcm(r))
            try:
                rete = oracolo.leggi_rete(percorso)
            except oracolo.ErroreFile:
                continue
            rete['criterio'] = 'minimo'
            base = corsa(rete)
            if base is None or base[0]['fasi'] == 0:
                continue
            provate += 1
            con_permesse += bool(base[0]['permesse'])
            cicli = []
            for f in DOMANDE:
                esito = corsa(oracolo.con_domanda(rete, f))
                assert esito is not None, (provate, f)
                st, rilievi = esito
                controlla_piano(st, rilievi, "rete %d, domanda %.2f" % (provate, f))
                con_c17 += not tiene(st)
                if tiene(st):
                    for f0, c0 in cicli:
                        coppie += 1
                        assert c0 <= st['ciclo'], \
                            "rete %d: ciclo %d a domanda %.2f, %d a %.2f" % (provate, c0, f0, st['ciclo'], f)
                    cicli.append((f, st['ciclo']))
            # One phase's minimum raised by 10 s.
            k = r.randrange(base[0]['fasi'])
            alzata = dict(rete, verdi_fase=list(rete['verdi_fase']))
            alzata['verdi_fase'][k] = oracolo.formatta(base[0]['minimi'][k] + 10, 1)
            esito = corsa(alzata)
            assert esito is not None
            controlla_piano(*esito, dove="rete %d, minimo della fase %d alzato" % (provate, k + 1))
    print("%d reti, %d con sinistre permesse; %d piani con C17; %d coppie di domande confrontate"
          % (provate, con_permesse, con_c17, coppie))
    return 0


if __name__ == "__main__":
    sys.exit(main())
