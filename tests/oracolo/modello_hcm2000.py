#!/usr/bin/env python3
"""The reference model's hcm2000 method on small networks built for one
behaviour each: lanes multiply the saturation flow, a permitted left turn
loses capacity as the opposing flow grows, a group served in several phases
gets one green per run, and a phase below its own minimum is raised alone."""
import math
import os
import sys
import tempfile
import unittest

QUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, QUI)
import esempi_hcm  # noqa: E402
import oracolo  # noqa: E402

CONFIG = {"3 corsie": 0, "2 corsie A": 1, "2 corsie B": 2, "1 corsia": 3}


def rete(flussi, fasi, corsie=None, config=("3 corsie",) * 4, metodo="hcm2000", verdi_fase=None,
         parametri="1900\t0.9\t4\t2\t4\t7\t0.25\t0", estese=()):
    """A network's bytes: flows and "N corsie" by manoeuvre (the rest at base
    conditions), phases as lists of manoeuvres, configurations in the
    file's order (west, east, north, south)."""
    corsie = corsie or {}
    righe = ["Manovra\tFlusso\tLungh.corsie\tN.corsie\tPendenza\tTipoArea\tVeicoliPesanti\tN.ManovreParcheggio\tN.FermateBus"]
    for m in range(1, 13):
        righe.append("\t".join([str(m), str(flussi.get(m, 0)), "3.6", str(corsie.get(m, 1)), "0", "altrove",
                                "0", "0", "0"]))
    righe.append("Fase.Manovre\t" + "\t".join(str(i) for i in range(1, 13)))
    for p in range(4):
        segni = fasi[p] if p < len(fasi) else []
        righe.append("\t".join([str(p + 1)] + ["X" if m in segni else "0" for m in range(1, 13)]))
    righe += ["FSo\tXc\tGiallo\tTR\tP\tVmin\tT\td3", parametri, "corsie_ovest\tcorsie_est\tcorsie_nord\tcorsie_sud",
              "\t".join(str(CONFIG[c]) for c in config), "nome rete", "prova"]
    if metodo != "strevola":
        righe.append("Metodo\t" + metodo)
    if verdi_fase:
        righe.append("\t".join(["VerdeMinimoFase"] + verdi_fase))
    righe += list(estese)
    return ("\r\n".join(righe) + "\r\n").encode("cp1252")


class Modello(unittest.TestCase):

    def corri(self, byte):
        with tempfile.TemporaryDirectory() as cartella:
            percorso = os.path.join(cartella, "rete.qrv")
            with open(percorso, "wb") as f:
                f.write(byte)
            return esempi_hcm.risultati(percorso)

    def test_due_corsie_moltiplicano_la_capacita(self):
        # West through at 400 veh/h next to east's 900, both in phase 1: the
        # west group is not critical, so the timing is the same with 1 or 2 lanes.
        flussi = {2: 400, 5: 900, 8: 500, 11: 500}
        fasi = [[2, 5], [8, 11]]
        una = self.corri(rete(flussi, fasi))
        due = self.corri(rete(flussi, fasi, corsie={2: 2}))
        self.assertEqual(una["ciclo"], due["ciclo"])
        # The nine factors are the same but for lane utilisation (Exhibit
        # 10-23: 1 lane 1.000, 2 through lanes 0.952).
        f1, f2 = una["fattori"]["2"], due["fattori"]["2"]
        self.assertEqual(f1[:6] + f1[7:], f2[:6] + f2[7:])
        self.assertEqual((f1[6], f2[6]), (1.0, 0.952))
        self.assertEqual(due["FS"]["2"], round(2 * una["FS"]["2"] * 0.952))
        self.assertAlmostEqual(due["verifica"]["2"]["cap"] / una["verifica"]["2"]["cap"], 2 * 0.952, delta=0.005)
        self.assertLess(due["verifica"]["2"]["x"], una["verifica"]["2"]["x"])
        # The other method counts one lane whatever N says.
        una_s = self.corri(rete(flussi, fasi, metodo="strevola"))
        due_s = self.corri(rete(flussi, fasi, corsie={2: 2}, metodo="strevola"))
        self.assertEqual(una_s["verifica"]["2"]["cap"], due_s["verifica"]["2"]["cap"])

    def test_sinistra_permessa_contro_il_flusso_opposto(self):
        # West left (exclusive lane, 100 veh/h) runs with east's through; east's
        # through and right lanes (1 + 1) carry the opposing flow.
        fs = {}
        for vo in (0, 400, 800):
            with self.subTest(flusso_opposto=vo):
                flussi = {1: 100, 2: 500, 5: vo, 8: 600, 11: 500}
                r = self.corri(rete(flussi, [[1, 2, 5], [8, 11]]))
                C, P = r["ciclo"], 4.0
                g, G = esempi_hcm.verde_efficace(r["fasi"], [1], P)
                go, _ = esempi_hcm.verde_efficace(r["fasi"], [5], P)
                atteso = esempi_hcm.sinistra_permessa(C, g, G, go, P, 100, 100, 1, vo, 0, 2, True, False, False) \
                    if vo else 1 / 1.3
                fs[vo] = r["fattori"]["1"][8]
                self.assertAlmostEqual(fs[vo], atteso, delta=0.0005)
        # Unopposed, only EL1 at its first column (1.3) is left.
        self.assertEqual(fs[0], 0.769)
        self.assertGreater(fs[0], fs[400])
        self.assertGreater(fs[400], fs[800])
        # With a phase of its own the left is protected, even if it also runs
        # with the opposing through: today's 0.95.
        r = self.corri(rete({1: 100, 2: 500, 5: 800, 8: 600, 11: 500}, [[1], [1, 2, 5], [8, 11]]))
        self.assertEqual(r["fattori"]["1"][8], 0.95)

    def test_gruppo_in_piu_fasi(self):
        flussi = {2: 600, 5: 500, 8: 400, 11: 300}
        P = 4
        casi = {
            # west through in phases 1 and 2: one run across the change interval
            "consecutive": ([[2, 5], [2, 8], [11]], lambda f: f[0]["verde"] + f[0]["giallo"] + f[0]["rosso"]
                            + f[1]["verde"] + f[1]["giallo"] - P),
            # in phases 3 and 1: the run goes round from the last phase to the first
            "a cavallo": ([[2, 5], [8], [11, 2]], lambda f: f[2]["verde"] + f[2]["giallo"] + f[2]["rosso"]
                          + f[0]["verde"] + f[0]["giallo"] - P),
            # in phases 1 and 3 of 4: two runs, each with its own lost time
            "separate": ([[2, 5], [8], [2, 11], [5]], lambda f: (f[0]["verde"] + f[0]["giallo"] - P)
                         + (f[2]["verde"] + f[2]["giallo"] - P)),
        }
        for nome, (fasi, verde) in casi.items():
            with self.subTest(caso=nome):
                r = self.corri(rete(flussi, fasi))
                self.assertAlmostEqual(r["verifica"]["2"]["RV"], verde(r["fasi"]) / r["ciclo"], delta=0.0005)
                # a group in one phase keeps green + yellow - P
                f = r["fasi"][1]
                self.assertAlmostEqual(r["verifica"]["8"]["RV"], (f["verde"] + f["giallo"] - P) / r["ciclo"],
                                       delta=0.0005)

    def test_fase_portata_al_suo_minimo_da_sola(self):
        flussi = {2: 700, 5: 600, 8: 300, 11: 250, 3: 100}
        fasi = [[2, 5], [8, 11], [3]]
        senza = self.corri(rete(flussi, fasi))
        con = self.corri(rete(flussi, fasi, verdi_fase=["", "30", "", ""]))
        # VE.gar holds each phase's minimum in whole seconds, and no green is below it.
        self.assertEqual([f["VEg"] for f in con["fasi"]], [7, 30, 7])
        self.assertEqual([f["VEg"] for f in senza["fasi"]], [7, 7, 7])
        for r in (senza, con):
            self.assertTrue(all(f["verde"] >= f["VEg"] for f in r["fasi"]))
            self.assertEqual(r["aggiunta"], sum(f["verde"] - f["VEg"] for f in r["fasi"]))
            self.assertEqual(r["ciclo"], sum(f["verde"] + f["giallo"] + f["rosso"] for f in r["fasi"]))
            self.assertTrue(all(v["x"] <= 0.9 for v in r["verifica"].values()))
        self.assertGreater(con["fasi"][1]["verde"], senza["fasi"][1]["verde"])
        self.assertGreaterEqual(con["ciclo"], senza["ciclo"])
        # The other method adds the shortfall of the shortest phase to all of them.
        s = self.corri(rete(flussi, fasi, metodo="strevola"))
        aggiunta = s["aggiunta"]
        self.assertGreater(aggiunta, 0)
        self.assertEqual([f["VEg"] - f["VE"] for f in s["fasi"]], [aggiunta] * 3)

    def test_fasi_sovrapposte_contate_una_volta(self):
        """tests/fixtures/hcm2000-fasi-sovrapposte.qrv, the lead-lag plan
        1,2,3 | 2,3,5,6 | 4,5,6 | 7-12: 2,3 runs in phases 1-2 and 5,6 in
        phases 2-3, each counted once. The critical path is
        max(y1 + y5,6 ; y2,3 + y4) + the larger ratio of phase 4."""
        percorso = os.path.join(esempi_hcm.FIXTURE, "hcm2000-fasi-sovrapposte.qrv")
        r = esempi_hcm.risultati(percorso)
        y = {g: r["Q"][g] / r["FS"][g] for g in r["FS"]}
        percorso_critico = max(y["1"] + y["5,6"], y["2,3"] + y["4"]) + max(y["7,8,9"], y["10,11,12"])
        somma = float([riga for riga in r["righe"] if riga.startswith("Somma.G.crit")][0].split("\t")[1])
        self.assertAlmostEqual(somma, percorso_critico, delta=0.0015)
        self.assertLess(somma, 0.9)
        self.assertTrue(all(v["x"] <= 0.9 for v in r["verifica"].values()), r["verifica"])
        stato, out, _, _ = oracolo.esegui(["--controllo", percorso])
        self.assertNotIn(b"C17", out)
        # Each group gets at least y C / Xc of effective green, over its runs.
        for g, v in r["verifica"].items():
            self.assertGreaterEqual(v["RV"] + 0.0005, y[g] / 0.9 * (1 - 0.5 / (r["FS"][g] * v["RV"] + 1e-9)) - 0.002)

    def test_criteri_del_ciclo(self):
        """minimo takes the shortest cycle with every x <= Xc, ritardo the one
        of least mean delay among them: longer, and never more delay."""
        flussi = {1: 150, 2: 600, 4: 120, 5: 550, 8: 400, 11: 380}
        fasi = [[1, 4], [2, 5], [8, 11]]
        minimo = self.corri(rete(flussi, fasi))
        ritardo = self.corri(rete(flussi, fasi, estese=["CriterioCiclo\tritardo"]))
        for r in (minimo, ritardo):
            self.assertTrue(all(v["x"] <= 0.9 for v in r["verifica"].values()))
        self.assertGreaterEqual(ritardo["ciclo"], minimo["ciclo"])
        self.assertLessEqual(ritardo["medio"], minimo["medio"])
        self.assertGreater(ritardo["ciclo"], minimo["ciclo"], "the least delay lies past the shortest cycle here")

    def test_nessun_ciclo_tiene(self):
        """No cycle up to CicloMassimo keeps x <= Xc: the cycle of the least
        largest x, a message and C17 naming the group and how far it is."""
        flussi = {2: 1500, 5: 1400, 8: 900, 11: 850}
        byte = rete(flussi, [[2, 5], [8, 11]], estese=["CicloMassimo\t90"])
        with tempfile.TemporaryDirectory() as cartella:
            percorso = os.path.join(cartella, "rete.qrv")
            with open(percorso, "wb") as f:
                f.write(byte)
            stato, out, err, _ = oracolo.esegui([percorso])
            self.assertEqual(stato, 0)
            self.assertIn(b"PROBLEMA : nessun ciclo fino a 90 s tiene x <= Xc (0.900): il gruppo ", err)
            r = esempi_hcm.risultati(percorso)
            xmax = max(v["x"] for v in r["verifica"].values())
            self.assertGreater(xmax, 0.9)
            self.assertLessEqual(r["ciclo"], 90)
            stato, out, _, _ = oracolo.esegui(["--controllo", percorso])
            c17 = [riga for riga in out.decode("utf-8").splitlines() if riga.startswith("C17 ")]
            self.assertEqual(len(c17), 1)
            gruppo = c17[0].split(":")[0].split(" ")[-1]
            self.assertEqual(r["verifica"][gruppo]["x"], xmax)
            self.assertIn("x = %.3f, %.3f sopra Xc" % (xmax, xmax - 0.9), c17[0])

    def test_ciclo_minimo_del_manuale(self):
        """Two phases, one critical group each, minimums that do not bind:
        the shortest cycle the search finds meets the chapter's critical
        v/c ratio, Xc = Y C / (C - L) with L the lost time of the cycle
        (HCM 2000, chapter 16, critical v/c ratio), to whole seconds."""
        P, TR = 4, 2
        for q in (800, 900, 1000):
            with self.subTest(flusso=q):
                r = self.corri(rete({2: q, 5: q // 2, 8: q // 2, 11: q // 3}, [[2, 5], [8, 11]]))
                Y = q / r["FS"]["2"] + (q // 2) / r["FS"]["8"]
                L = 2 * (P + TR)
                C = L * 0.9 / (0.9 - Y)
                self.assertGreaterEqual(r["ciclo"], math.ceil(C) - 1)
                self.assertLessEqual(r["ciclo"], math.ceil(C) + 2)


if __name__ == "__main__":
    unittest.main()
