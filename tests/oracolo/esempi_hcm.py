#!/usr/bin/env python3
"""Hand-worked cases of the hcm2000 method, checked against the reference
model or, given its path, against strevola-cli.

No worked example of HCM 2000 chapter 16 with both its inputs and its
results could be reached, so each case below is worked by hand, step by
step, from the chapter's equations; each step names its source:
  HCM 2000 = Highway Capacity Manual 2000, TRB, chapter 16 "Signalized
  Intersections" (Eq. 16-4 saturation flow, Exhibit 16-7 its factors, Eq.
  16-6 capacity, Eq. 16-9 to 16-12 delay, Exhibit 16-2 levels of service,
  Exhibit 16-11 platoon ratio, Exhibit 16-12 PF), its Appendix F (initial
  queue delay) and Appendix C (permitted left turns: the
  supplemental worksheets and Exhibit C16-3 for EL1) and chapter 10,
  Exhibit 10-23 (default lane-utilisation factors).
The program chooses its own cycle and greens (its own timing rule, not the
chapter's), so each case takes the timing from the results, as the
chapter's examples take a given signal plan, and works out the rest:
saturation flows and capacities must agree within 1 %, delays within 0.5 s,
and every level of service exactly.

Usage: esempi_hcm.py [STREVOLA_CLI]   (without it: the reference model)
"""
import math
import os
import subprocess
import sys
import tempfile
import unittest

QUI = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(QUI, "..", "fixtures")
sys.path.insert(0, QUI)
import oracolo  # noqa: E402

CLI = None

# ---- Reading the results text ----------------------------------------------------


def risultati(percorso, estese=None):
    """The results of the network at `percorso`; with `estese`, of a copy
    whose extension lines with those keys are replaced by the lines given."""
    if estese:
        with open(percorso, "rb") as f:
            righe = f.read().decode("cp1252").split("\r\n")[:-1]
        chiavi = [e.split("\t")[0] for e in estese]
        righe = [r for r in righe if r.split("\t")[0] not in chiavi] + list(estese)
        with tempfile.TemporaryDirectory() as cartella:
            copia = os.path.join(cartella, "rete.qrv")
            with open(copia, "wb") as f:
                f.write(("\r\n".join(righe) + "\r\n").encode("cp1252"))
            return risultati(copia)
    if CLI:
        p = subprocess.run([CLI, percorso], capture_output=True)
        stato, out = p.returncode, p.stdout
    else:
        stato, out, _, _ = oracolo.esegui([percorso])
    assert stato == 0, out
    righe = out.decode("cp1252").split("\r\n")
    r = dict(fattori={}, FS={}, Q={}, fasi=[], verifica={}, righe=righe)
    sezione = "fattori"
    for riga in righe:
        c = riga.split("\t")
        if c[0] == "Fasi":
            sezione = "fasi"
        elif c[0] == "Manovre" and sezione != "fattori":
            sezione = "verifica"
        elif riga == "" or c[0] in ("Manovre",):
            continue
        elif sezione == "fattori" and len(c) == 13:
            r["fattori"][c[0]] = [float(v) for v in c[1:10]]
            r["FS"][c[0]], r["Q"][c[0]] = int(c[10]), float(c[11])
        elif sezione == "fasi" and len(c) == 8:
            r["fasi"].append(dict(manovre=[int(m) for m in c[0].split(",")], VE=int(c[3]), VEg=int(c[4]),
                                  verde=int(c[5]), giallo=int(c[6]), rosso=int(c[7])))
        elif c[0] == "AggiuntaVerde":
            r["aggiunta"] = int(c[1])
        elif c[0] == "Ciclo.reale":
            r["ciclo"] = int(c[1])
        elif sezione == "verifica" and len(c) == 9:
            r["verifica"][c[0]] = dict(RV=float(c[1]), cap=int(c[2]), x=float(c[3]), d1=float(c[4]),
                                       d2=float(c[5]), d3=float(c[6]), d=float(c[7]), LoS=c[8])
        elif c[0] == "Ritardo.Medio":
            r["medio"] = float(c[1])
        elif c[0] == "LoS.Medio":
            r["los_medio"] = c[1]
    return r


# ---- The chapter's steps, by hand --------------------------------------------------

def fu(tipo, n):
    """HCM 2000 Exhibit 10-23: default fLU by lane group and number of lanes."""
    tabella = {"TS": {1: 1.0, 2: 0.952, 3: 0.908}, "LT": {1: 1.0, 2: 0.971}, "RT": {1: 1.0, 2: 0.885}}
    righe = tabella[tipo]
    return righe[min(max(math.ceil(n), 1), max(righe))]


def el1(esclusiva, x):
    """HCM 2000 Exhibit C16-3, interpolated linearly, ends held."""
    xs = [1, 200, 400, 600, 800, 1000, 1200]
    ys = [1.3, 1.6, 1.9, 2.3, 2.8, 3.3, 4.0] if esclusiva else [1.4, 1.7, 2.1, 2.5, 3.1, 3.7, 4.5]
    if x <= xs[0]:
        return ys[0]
    if x >= xs[-1]:
        return ys[-1]
    for i in range(6):
        if x < xs[i + 1]:
            return ys[i] + (ys[i + 1] - ys[i]) * (x - xs[i]) / (xs[i + 1] - xs[i])


def verde_efficace(fasi, manovre, P):
    """Effective green g = G + Y - tL (HCM 2000 chapter 16, effective green
    and lost time); a group served in consecutive phases keeps its green
    through the change intervals between them, so a run counts its greens,
    the yellows and all-reds between, its last yellow, less one lost time.
    Returns (g, G) summed over the runs."""
    segnate = [any(m in f["manovre"] for m in manovre) for f in fasi]
    n = len(fasi)
    inizi = [0] if all(segnate) else [k for k in range(n) if segnate[k] and not segnate[k - 1]]
    g = G = 0.0
    for k in inizi:
        corsa = [k]
        while len(corsa) < n and segnate[(corsa[-1] + 1) % n] and (corsa[-1] + 1) % n != k:
            corsa.append((corsa[-1] + 1) % n)
        visto = sum(fasi[j]["verde"] for j in corsa) + sum(fasi[j]["giallo"] + fasi[j]["rosso"] for j in corsa[:-1])
        g += visto + fasi[corsa[-1]]["giallo"] - P
        G += visto
    return g, G


def ritardo(C, g, s_cap, v, T):
    """HCM 2000 Eq. 16-9 (d = d1 PF + d2 + d3, PF = 1 for arrival type 3,
    Exhibit 16-12; d3 = 0), Eq. 16-11 (d1) and Eq. 16-12 (d2, k = 0.5
    pretimed, I = 1 isolated). Returns (capacity, X, d1, d2, d)."""
    c = s_cap * g / C                                # Eq. 16-6
    X = v / c
    d1 = 0.5 * C * (1 - g / C) ** 2 / (1 - min(1, X) * g / C)
    d2 = 900 * T * ((X - 1) + math.sqrt((X - 1) ** 2 + 8 * 0.5 * 1 * X / (c * T)))
    return c, X, d1, d2, d1 * 1.0 + d2


def livello(d):
    """HCM 2000 Exhibit 16-2: LOS by control delay per vehicle."""
    for soglia, lettera in ((10, "A"), (20, "B"), (35, "C"), (55, "D"), (80, "E")):
        if d <= soglia:
            return lettera
    return "F"


def sinistra_permessa(C, g, G, go, tL, vLT, v, N, vo, vLTo, No, esclusiva, singola, opposta_singola):
    """HCM 2000 Appendix C, supplemental worksheet for permitted left turns
    (multilane opposing approach; with the single-lane opposing approach's
    gq, EL2 and gdiff terms, and the single-lane subject's gf)."""
    PLT = vLT / v
    LTC = vLT * C / 3600                                        # left turns per cycle
    fLUo = fu("TS", No)                                         # Exhibit 10-23
    volc = vo * C / (3600 * No * fLUo)                          # opposing veh/cycle/lane
    if esclusiva:
        gf = 0.0                                                # exclusive LT lane
    elif singola:
        gf = G * math.exp(-0.860 * LTC ** 0.629) - tL           # single-lane subject
    else:
        gf = G * math.exp(-0.882 * LTC ** 0.717) - tL
    gf = min(max(gf, 0.0), g)
    Rpo = 1.0                                                   # Exhibit 16-11, arrival type 3
    qro = max(1 - Rpo * go / C, 0.0)
    if opposta_singola:
        gq = 4.943 * volc ** 0.762 * qro ** 1.061 - tL
    else:
        gq = volc * qro / (0.5 - volc * (1 - qro) / go) - tL
    gq = min(max(gq, 0.0), g)
    gu = g - gq if gq >= gf else g - gf
    n = max((gq - gf) / 2, 0.0)
    PLTo = vLTo / vo
    PTHo = 1 - PLTo
    E1 = el1(esclusiva, vo / fLUo)                              # Exhibit C16-3
    PL = 1.0 if esclusiva else min(PLT * (1 + (N - 1) * g / (gf + gu / E1 + 4.24)), 1.0)
    fmin = 2 * (1 + PL) / g                                     # two sneakers a cycle
    fm = gf / g + gu / g / (1 + PL * (E1 - 1))
    if opposta_singola:
        E2 = max((1 - PTHo ** n) / PLTo, 1.0)
        fm += max(gq - gf, 0.0) / g / (1 + PL * (E2 - 1))
    fm = min(max(fm, fmin), 1.0)
    return fm if esclusiva else (fm + 0.91 * (N - 1)) / N


class Casi(unittest.TestCase):

    def confronta(self, r, etichetta, FS, g, Q, T=0.25):
        """The group's saturation flow, capacity, delay and level from the
        hand-worked FS and green against the results."""
        C = r["ciclo"]
        cap, X, d1, d2, d = ritardo(C, g, FS, Q, T)
        v = r["verifica"][etichetta]
        with self.subTest(gruppo=etichetta):
            self.assertAlmostEqual(r["FS"][etichetta] / FS, 1, delta=0.01)
            self.assertAlmostEqual(v["cap"] / cap, 1, delta=0.01)
            self.assertAlmostEqual(v["d"], d, delta=0.5)
            self.assertEqual(v["LoS"], livello(d))
        return d

    def test_gruppi_di_piu_corsie(self):
        """tests/fixtures/hcm2000-corsie.qrv: four approaches of three lane
        groups, through groups of 2, 2, 1 and 3 lanes, two phases; base
        conditions (3.6 m lanes, level, no heavy vehicles, parking or buses)."""
        r = risultati(os.path.join(FIXTURE, "hcm2000-corsie.qrv"))
        P, s0 = 4.0, 1900.0
        # Eq. 16-4: s = s0 N fw fHV fg fp fbb fa fLU fLT fRT; here only fLU
        # (Exhibit 10-23), fRT = 0.85 for an exclusive right lane and
        # fLT = 0.95 for a protected exclusive left lane (Exhibit 16-7).
        gruppi = {"2": (1000, 2, "TS", 1.0), "3": (150, 1, "RT", 0.85), "5": (900, 2, "TS", 1.0),
                  "6": (100, 1, "RT", 0.85), "8": (500, 1, "TS", 1.0), "9": (80, 1, "RT", 0.85),
                  "11": (1500, 3, "TS", 1.0), "12": (120, 1, "RT", 0.85)}
        somma_vd = somma_v = 0.0
        for etichetta, (Q, N, tipo, f_svolta) in gruppi.items():
            FS = s0 * N * fu(tipo, N) * f_svolta
            g, _ = verde_efficace(r["fasi"], [int(etichetta)], P)
            d = self.confronta(r, etichetta, FS, g, Q)
            somma_vd += Q * d
            somma_v += Q
        # The three-lane through group: 1900 x 3 x 0.908.
        self.assertEqual(r["FS"]["11"], round(1900 * 3 * 0.908))
        # Eq. 16-14: the intersection's delay, weighted by flow.
        self.assertAlmostEqual(r["medio"], somma_vd / somma_v, delta=0.5)
        self.assertEqual(r["los_medio"], livello(somma_vd / somma_v))
        self.assertEqual(r["righe"][-1], "Metodo\tHCM 2000 cap. 16")

    def test_sinistre_permesse(self):
        """tests/fixtures/hcm2000-sinistre-permesse.qrv: west has an
        exclusive left lane and a two-lane through-right group, east a
        two-lane shared left-through group and a right lane; south and north
        are single-lane approaches. Each approach's left runs with the
        opposing through: all four are permitted. The method's rounds have
        settled, so the last timing is the one the factors came from."""
        r = risultati(os.path.join(FIXTURE, "hcm2000-sinistre-permesse.qrv"))
        P, s0, C = 4.0, 1900.0, r["ciclo"]
        fasi = r["fasi"]

        def verdi(manovre):
            return verde_efficace(fasi, manovre, P)

        g_o, G_o = verdi([1, 2, 3])
        g_e, G_e = verdi([4, 5, 6])
        g_s, G_s = verdi([7, 8, 9])
        g_n, G_n = verdi([10, 11, 12])
        # West exclusive left, 150 veh/h, opposed by east's 1080 + 120 on 2 + 1 lanes.
        fLT_1 = sinistra_permessa(C, g_o, G_o, g_e, P, 150, 150, 1, 1200, 80, 3, True, False, False)
        # East shared left-through (80 + 1000, 2 lanes), opposed by west's 1100 + 100 on 2 lanes.
        fLT_45 = sinistra_permessa(C, g_e, G_e, g_o, P, 80, 1080, 2, 1200, 0, 2, False, False, False)
        # South and north: single-lane approaches opposing each other.
        fLT_789 = sinistra_permessa(C, g_s, G_s, g_n, P, 60, 530, 1, 490, 50, 1, False, True, True)
        fLT_101112 = sinistra_permessa(C, g_n, G_n, g_s, P, 50, 490, 1, 530, 60, 1, False, True, True)
        # fRT for a shared lane (Exhibit 16-7): 1 - 0.15 PRT, and 1 - 0.135 PRT
        # where the approach is a single lane.
        fRT_23 = 1 - 0.15 * 100 / 1200
        fRT_789, fRT_101112 = 1 - 0.135 * 50 / 530, 1 - 0.135 * 60 / 490
        attesi = {"1": (150, s0 * 1 * fLT_1),
                  "2,3": (1200, s0 * 2 * fu("TS", 2) * fRT_23),
                  "4,5": (1080, s0 * 2 * fu("TS", 2) * fLT_45),
                  "6": (120, s0 * 0.85),
                  "7,8,9": (530, s0 * fLT_789 * fRT_789),
                  "10,11,12": (490, s0 * fLT_101112 * fRT_101112)}
        for etichetta, (Q, FS) in attesi.items():
            manovre = [int(m) for m in etichetta.split(",")]
            self.confronta(r, etichetta, FS, verdi(manovre)[0], Q)
        # The permitted factor is what turned the west left into the critical
        # movement of its phase: with the protected 0.95 it would not be.
        self.assertLess(r["fattori"]["1"][8], 0.5)
        self.assertEqual(r["righe"][-1], "Metodo\tHCM 2000 cap. 16")

    def test_fattori_oltre_uno_e_corsia_unica(self):
        """tests/fixtures/hcm2000-fattori.qrv: west's two-lane through group on
        3.9 m lanes, a 6 % downgrade and 200 parking manoeuvres an hour; south
        and north are single-lane approaches with a shared right turn."""
        r = risultati(os.path.join(FIXTURE, "hcm2000-fattori.qrv"))
        P, s0 = 4.0, 1900.0
        fw = 1 + (3.9 - 3.6) / 9                  # Exhibit 16-7: 1.033, not capped at 1
        fg = 1 - (-6) / 200                       # Exhibit 16-7: 1.030 on a downgrade
        fp = (2 - 0.1 - 18 * 180 / 3600) / 2      # Nm counted up to 180: 0.500
        f = r["fattori"]["2"]
        self.assertEqual((f[0], f[1], f[3]), (1.033, 1.03, 0.5))
        FS = s0 * 2 * fw * fg * fp * fu("TS", 2)  # Eq. 16-4
        self.confronta(r, "2", FS, verde_efficace(r["fasi"], [2], P)[0], 800)
        # Exhibit 16-7: a shared right on a single-lane approach, 1 - 0.135 PRT.
        self.assertAlmostEqual(r["fattori"]["7,8,9"][7], 1 - 0.135 * 120 / 420, delta=0.0005)
        self.assertAlmostEqual(r["fattori"]["10,11,12"][7], 1 - 0.135 * 100 / 380, delta=0.0005)

    def test_tipi_di_arrivo(self):
        """tests/fixtures/hcm2000-arrivi.qrv with west's arrival type 1, 3 and
        5: the timing is the same, d1 is multiplied by PF (Eq. 16-9), PF from
        Exhibit 16-12 with Rp and fPA of Exhibit 16-11."""
        Rp = {1: 0.333, 3: 1.0, 5: 1.667}
        fPA = {1: 1.0, 3: 1.0, 5: 1.0}
        ritardi = {}
        for tipo in (1, 3, 5):
            with self.subTest(tipo=tipo):
                r = risultati(os.path.join(FIXTURE, "hcm2000-arrivi.qrv"), ["TipoArrivo\t%d\t\t\t" % tipo])
                C = r["ciclo"]
                g = verde_efficace(r["fasi"], [2], 4.0)[0]
                FS = 1900 * 2 * fu("TS", 2)
                c, X, d1, d2, _ = ritardo(C, g, FS, 700, 0.25)
                PF = (1 - min(Rp[tipo] * g / C, 1)) * fPA[tipo] / (1 - g / C)
                if tipo >= 3:
                    PF = min(PF, 1.0)
                d = d1 * PF + d2
                v = r["verifica"]["2"]
                self.assertAlmostEqual(v["cap"] / c, 1, delta=0.01)
                self.assertAlmostEqual(v["d"], d, delta=0.5)
                self.assertEqual(v["LoS"], livello(d))
                # East keeps random arrivals.
                self.assertAlmostEqual(r["verifica"]["5"]["d1"], ritardo(C, verde_efficace(r["fasi"], [5], 4.0)[0],
                                                                         FS, 600, 0.25)[2], delta=0.01)
                ritardi[tipo] = v["d"]
        self.assertGreater(ritardi[1], ritardi[3])
        self.assertGreater(ritardi[3], ritardi[5])

    def test_coda_iniziale(self):
        """tests/fixtures/hcm2000-coda-iniziale.qrv: 10 vehicles queued on
        west's through at the start of T. Appendix F: t = Qb / (c (1 - X)),
        u = 0 when t < T; d1 = ds t / T + du PF (T - t) / T with ds = 0.5 C
        (1 - g/C); d3 = 1800 Qb (1 + u) t / (c T)."""
        r = risultati(os.path.join(FIXTURE, "hcm2000-coda-iniziale.qrv"))
        C, T, Qb = r["ciclo"], 0.25, 10.0
        g = verde_efficace(r["fasi"], [2], 4.0)[0]
        FS = 1900 * 2 * fu("TS", 2)
        c, X, du, d2, _ = ritardo(C, g, FS, 700, T)
        t = min(T, Qb / (c * (1 - min(X, 1))))
        u = 0.0 if t < T else 1 - c * T * (1 - min(X, 1)) / Qb
        ds = 0.5 * C * (1 - g / C)
        d1 = ds * t / T + du * (T - t) / T
        d3 = 1800 * Qb * (1 + u) * t / (c * T)
        v = r["verifica"]["2"]
        self.assertLess(t, T)
        self.assertAlmostEqual(v["d3"], d3, delta=0.5)
        self.assertAlmostEqual(v["d"], d1 + d2 + d3, delta=0.5)
        self.assertEqual(v["LoS"], livello(d1 + d2 + d3))
        # The other groups have no initial queue: d3 = 0, whatever the parameter.
        self.assertEqual(r["verifica"]["5"]["d3"], 0.0)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        CLI = sys.argv.pop(1)
    unittest.main()
