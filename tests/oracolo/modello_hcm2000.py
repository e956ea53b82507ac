#!/usr/bin/env python3
"""The reference model's hcm2000 method on small networks built for one
behaviour each: lanes multiply the saturation flow, a permitted left turn
loses capacity as the opposing flow grows, a group served in several phases
gets one green per run, and a phase below its own minimum is raised alone."""
import os
import sys
import tempfile
import unittest

QUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, QUI)
import esempi_hcm  # noqa: E402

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
        VE = [f["VE"] for f in con["fasi"]]
        self.assertLess(VE[1], 30)
        self.assertEqual([f["VEg"] for f in con["fasi"]], [VE[0], 30, max(VE[2], 7)])
        self.assertEqual(con["aggiunta"], (30 - VE[1]) + (max(VE[2], 7) - VE[2]))
        self.assertEqual(con["ciclo"], sum(f["verde"] + f["giallo"] + f["rosso"] for f in con["fasi"]))
        self.assertEqual(con["ciclo"] - senza["ciclo"], 30 - VE[1])
        # The other method adds the shortfall of the shortest phase to all of them.
        s = self.corri(rete(flussi, fasi, metodo="strevola"))
        aggiunta = s["aggiunta"]
        self.assertGreater(aggiunta, 0)
        self.assertEqual([f["VEg"] - f["VE"] for f in s["fasi"]], [aggiunta] * 3)

    def test_tipo_di_arrivo_opposto_cambia_la_sinistra_permessa(self):
        # West's permitted left against east's through: a platoon arriving on
        # east's green (type 5, Rpo 1.667) clears the opposing queue sooner
        # than random arrivals, so the left gets more of its green (Appendix C,
        # qro = 1 - Rpo go / C).
        flussi = {1: 100, 2: 500, 5: 700, 8: 600, 11: 500}
        fasi = [[1, 2, 5], [8, 11]]
        fs = {}
        for tipo in ("1", "3", "5"):
            r = self.corri(rete(flussi, fasi, estese=["TipoArrivo\t\t" + tipo + "\t\t"]))
            fs[tipo] = r["fattori"]["1"][8]
        self.assertGreater(fs["5"], fs["3"])
        self.assertGreater(fs["3"], fs["1"])
        # West's own arrival type leaves its factor alone.
        r = self.corri(rete(flussi, fasi, estese=["TipoArrivo\t5\t\t\t"]))
        self.assertEqual(r["fattori"]["1"][8], fs["3"])

    def test_strevola_ignora_arrivi_e_code_iniziali(self):
        flussi = {2: 600, 5: 500, 8: 400, 11: 300}
        fasi = [[2, 5], [8, 11]]
        estese = ["TipoArrivo\t1\t5\t6\t2", "CodaIniziale\t\t10\t\t\t30"]
        senza = self.corri(rete(flussi, fasi, metodo="strevola"))
        con = self.corri(rete(flussi, fasi, metodo="strevola", estese=estese))
        self.assertEqual(senza["righe"], con["righe"])
        hcm = self.corri(rete(flussi, fasi, estese=estese))
        self.assertNotEqual(hcm["verifica"]["2"]["d"], self.corri(rete(flussi, fasi))["verifica"]["2"]["d"])

    def test_coda_iniziale_per_gruppo(self):
        # With the line, each group has its own d3 (0 without a queue) and the
        # d3 parameter (here 5 s) no longer counts; without it, 5 s for all.
        flussi = {2: 600, 5: 500, 8: 400, 11: 300}
        fasi = [[2, 5], [8, 11]]
        parametri = "1900\t0.8\t4\t2\t4\t7\t0.25\t5"
        senza = self.corri(rete(flussi, fasi, parametri=parametri))
        con = self.corri(rete(flussi, fasi, parametri=parametri, estese=["CodaIniziale\t\t10"]))
        self.assertEqual(senza["verifica"]["5"]["d3"], 5.0)
        self.assertEqual(con["verifica"]["5"]["d3"], 0.0)
        v = con["verifica"]["2"]
        # Appendix F with t < T: d3 = 1800 Qb t / (c T), t = Qb / (c (1 - X)).
        t = 10 / (v["cap"] * (1 - v["x"]))
        self.assertLess(t, 0.25)
        self.assertAlmostEqual(v["d3"], 1800 * 10 * t / (v["cap"] * 0.25), delta=0.05)


if __name__ == "__main__":
    unittest.main()
