#!/usr/bin/env python3
"""Two methods that differ by a factor of two on one junction never do so
without a word: over generated networks, the reference model runs each in
the strevola and the hcm2000 method, and wherever the mean delays differ by
two or more the strevola method's data check must name a cause of its own
(C20 a left turn against the opposing through computed as protected, C21 a
lane group served by several phases), or the data check of either method
say that its plan does not hold (C06, C09) or that a value is not a number
(C11). Every lane group has one
lane (the lanes' own difference is C13's, checked elsewhere) and the phase
minimum greens are left out, since only the hcm2000 method reads them.
Usage: metodi_a_parole.py [COUNT] [SEED]"""
import math
import os
import random
import sys
import tempfile

QUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, QUI)
import confronto  # noqa: E402
import oracolo  # noqa: E402

SPIEGANO = ("C20", "C21", "C06", "C09", "C11")
NON_REGGE = ("C06", "C09", "C11")


def ritardo(rete):
    st, errore = oracolo.corri(rete)
    if errore is not None or st.get('tappa') != 'completa':
        return None, st, errore
    st['code'] = oracolo.code(rete, st)
    return st['medio'], st, None


def main():
    quante = int(sys.argv[1]) if len(sys.argv) > 1 else 300
    seme = int(sys.argv[2]) if len(sys.argv) > 2 else 39
    r = random.Random(seme)
    confrontate = spiegate = 0
    with tempfile.TemporaryDirectory() as cartella:
        percorso = os.path.join(cartella, "rete.qrv")
        for i in range(quante):
            with open(percorso, "wb") as f:
                f.write(confronto.rete_hcm(r))
            rete = oracolo.leggi_rete(percorso)
            rete['verdi_fase'] = ['', '', '', '']
            for riga in rete['dati']:
                riga[3] = '1'
            hcm = dict(rete, metodo='hcm2000')
            strevola = dict(rete, metodo='strevola')
            d_h, st_h, errore_h = ritardo(hcm)
            d_s, st, errore = ritardo(strevola)
            if d_h is None or d_s is None or not (d_h > 0 and d_s > 0):
                continue
            if not (math.isfinite(d_h) and math.isfinite(d_s)):
                continue
            confrontate += 1
            if max(d_h, d_s) < 2 * min(d_h, d_s):
                continue
            codici = {riga.split(" ", 1)[0] for riga in oracolo.controllo(strevola, st, errore)}
            codici_h = {riga.split(" ", 1)[0] for riga in oracolo.controllo(hcm, st_h, errore_h)}
            if not codici & set(SPIEGANO) and not codici_h & set(NON_REGGE):
                print("Rete %d: ritardo medio %.3f s (strevola) e %.3f s (hcm2000), nessun rilievo "
                      "che lo spieghi: %s" % (i, d_s, d_h, sorted(codici)))
                return 1
            spiegate += 1
    print("%d reti confrontate, %d con ritardi a un fattore due o più, tutte con un rilievo"
          % (confrontate, spiegate))
    if confrontate < quante // 4 or spiegate == 0:
        print("troppo poche reti confrontate")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
