#!/usr/bin/env python3
"""Speed and memory figures of Strevola, printed as one table.

  misure.py BUILD_DIR

- the engine on one network and on a batch (Google Benchmark);
- the analysis of one network: its three sweeps, the alternatives, and the
  analysis window redrawn after an edit (Google Benchmark);
- the phase diagram drawn and encoded as PNG (Google Benchmark);
- the example network's PDF report (Google Benchmark);
- strevola-cli over a folder of 10,000 generated networks;
- strevola-cli drawing and reporting a network named with a megabyte;
- the desktop program's start to its first painted main window, and its
  peak memory, beside a bare Qt Widgets window that shows and quits;
- the SUMO simulation of the example with T = 1 hour, 5 seeds, calibrated
  first and then from its cache (only where SUMO is installed), and the
  window "Simulazione" over the same runs: its event loop's longest wait and
  how soon a paint asked of it is done;
- the F5 key event to the end of the results window's first paint of the
  text and the diagram, the first time (window shown by the command) and
  with the window already open.
"""
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
AMBIENTE = dict(os.environ, QT_QPA_PLATFORM="offscreen")
# Start-up is timed with real windows when there is a display (scripts/bench
# provides one with Xvfb), otherwise on the offscreen platform.
AMBIENTE_AVVIO = dict(os.environ, QT_QPA_PLATFORM="xcb" if os.environ.get("DISPLAY") else "offscreen")


def google_benchmark(eseguibile):
    percorso = os.path.join(BUILD, "bench", eseguibile)
    if not os.path.exists(percorso):
        return []
    uscita = subprocess.run([percorso, "--benchmark_format=json", "--benchmark_min_time=0.5"],
                            capture_output=True, text=True, env=AMBIENTE, check=True).stdout
    return json.loads(uscita)["benchmarks"]


def rete(r, i):
    righe = ["Manovra\tFlusso\tLungh.corsie\tN.corsie\tPendenza\tTipoArea\tVeicoliPesanti\tN.ManovreParcheggio\tN.FermateBus"]
    for k in range(12):
        righe.append("\t".join([str(k + 1), str(r.randint(20, 300)), r.choice(["3.5", "3.25"]), str(r.randint(1, 2)),
                                str(r.randint(-3, 4)), r.choice(["cda", "altrove"]), str(r.randint(0, 10)),
                                r.choice(["0", "20"]), str(r.randint(0, 6))]))
    righe.append("Fase.Manovre\t" + "\t".join(str(m) for m in range(1, 13)))
    piano = [{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}]
    for p in range(4):
        righe.append("\t".join([str(p + 1)] + ["X" if m in piano[p] else "0" for m in range(1, 13)]))
    righe += ["FSo\tXc\tGiallo\tTR\tP\tVmin\tT\td3", "1900\t0.85\t4\t3\t4\t7\t0.25\t0",
              "corsie_ovest\tcorsie_est\tcorsie_nord\tcorsie_sud",
              "\t".join(str(r.randint(0, 3)) for _ in range(4)), "nome rete", "Rete %d" % i]
    return ("\r\n".join(righe) + "\r\n").encode("cp1252")


def lotto_cli(quante=10000):
    cli = os.path.join(BUILD, "cli", "strevola-cli")
    cartella = tempfile.mkdtemp(prefix="strevola-lotto-")
    try:
        r = random.Random(7)
        for i in range(quante):
            with open(os.path.join(cartella, "rete%05d.qrv" % i), "wb") as f:
                f.write(rete(r, i))
        tempi = []
        for _ in range(3):
            inizio = time.perf_counter()
            subprocess.run([cli, cartella], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            tempi.append(time.perf_counter() - inizio)
        return min(tempi)
    finally:
        shutil.rmtree(cartella)


def nome_lunghissimo(volte=3):
    """Seconds of the best of `volte` runs writing the diagram and the PDF
    report of a network whose name is a megabyte long."""
    cli = os.path.join(BUILD, "cli", "strevola-cli")
    radice = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    with open(os.path.join(radice, "tests", "fixtures", "due-fasi.qrv"), "rb") as f:
        byte = f.read().replace(b"Esempio due fasi", b"N" * 1_000_000)
    cartella = tempfile.mkdtemp(prefix="strevola-nome-")
    try:
        with open(os.path.join(cartella, "rete.qrv"), "wb") as f:
            f.write(byte)
        tempi = []
        for _ in range(volte):
            inizio = time.perf_counter()
            subprocess.run([cli, "--relazione", os.path.join(cartella, "r.pdf"), "--disegno",
                            os.path.join(cartella, "d.png"), os.path.join(cartella, "rete.qrv")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=AMBIENTE, check=True)
            tempi.append(time.perf_counter() - inizio)
        return min(tempi)
    finally:
        shutil.rmtree(cartella)


def avvio(comando, ambiente):
    """Wall time and peak resident memory (MB) of one run."""
    inizio = time.perf_counter()
    processo = subprocess.Popen(comando, env=ambiente, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, stato, uso = os.wait4(processo.pid, 0)
    return time.perf_counter() - inizio, uso.ru_maxrss / 1024


def confronto_avvio(volte=9):
    """Start-up of a bare window and of the program, interleaved; with
    STREVOLA_AVVIO_PRIMA naming another build folder, its program too (the
    figures before a change, on the same machine load)."""
    nuda = os.path.join(BUILD, "bench", "finestra_nuda")
    programmi = {"strevola": os.path.join(BUILD, "ui", "strevola")}
    prima = os.environ.get("STREVOLA_AVVIO_PRIMA")
    if prima:
        programmi["prima"] = os.path.join(prima, "ui", "strevola")
    if not all(os.path.exists(p) for p in [nuda, *programmi.values()]):
        return None
    misure = {"nuda": [], **{k: [] for k in programmi}}
    for _ in range(volte):  # interleaved, so all see the same machine load
        misure["nuda"].append(avvio([nuda], AMBIENTE_AVVIO))
        for nome, programma in programmi.items():
            misure[nome].append(avvio([programma], dict(AMBIENTE_AVVIO, STREVOLA_MISURA_AVVIO="1")))
    return {k: (statistics.median(t for t, _ in v), max(m for _, m in v)) for k, v in misure.items()}


def tasto_f5(volte=30):
    misura = os.path.join(BUILD, "bench", "misura_f5")
    if not os.path.exists(misura):
        return None
    rete = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "piazza-liberta.qrv")
    primi, aperti = [], []
    for _ in range(5):  # a fresh program each time: only its first run is a first showing
        uscita = subprocess.run([misura, rete, str(volte)], capture_output=True, text=True,
                                env=AMBIENTE_AVVIO, check=True).stdout
        for riga in uscita.splitlines():
            tipo, ms = riga.split()
            (primi if tipo == "primo" else aperti).append(float(ms))
    return statistics.median(primi), max(primi), statistics.median(aperti), sorted(aperti)[int(len(aperti) * 0.95)]


def simulazione_sumo():
    """Seconds of strevola-cli --simulazione on the example with a 1-hour
    analysis period: the first run with its calibration, then the 5 seeds
    alone with the calibration cached."""
    cli = os.path.join(BUILD, "cli", "strevola-cli")
    if not (os.path.exists(cli) and shutil.which("sumo") and shutil.which("netconvert")):
        return None
    esempio = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "piazza-liberta.qrv")
    righe = open(esempio, "rb").read().split(b"\r\n")
    parametri = righe.index(b"FSo\tXc\tGiallo\tTR\tP\tVmin\tT\td3") + 1
    valori = righe[parametri].split(b"\t")
    valori[6] = b"1"
    righe[parametri] = b"\t".join(valori)
    tempi, finestra = [], []
    misura = os.path.join(BUILD, "bench", "misura_simulazione")
    with tempfile.TemporaryDirectory() as cartella:
        rete = os.path.join(cartella, "esempio-un-ora.qrv")
        open(rete, "wb").write(b"\r\n".join(righe))
        ambiente = dict(AMBIENTE, XDG_CACHE_HOME=os.path.join(cartella, "cache"))
        for giro in range(2):
            inizio = time.perf_counter()
            subprocess.run([cli, "--simulazione", os.path.join(cartella, "modello%d" % giro), "--semi", "5", rete],
                           capture_output=True, env=ambiente, check=True)
            tempi.append(time.perf_counter() - inizio)
        # The window over a whole run, calibration included (a cache of its
        # own), then from the cache the CLI filled.
        if os.path.exists(misura):
            for cache in (os.path.join(cartella, "cache-finestra"), os.path.join(cartella, "cache")):
                uscita = subprocess.run([misura, rete, "5"], capture_output=True, text=True, check=True,
                                        env=dict(AMBIENTE_AVVIO, XDG_CACHE_HOME=cache)).stdout
                finestra.append(dict((r.split()[0], float(r.split()[1])) for r in uscita.splitlines()))
    return tempi, finestra


def main():
    righe = []
    banchi = ["bench_motore", "bench_analisi", "bench_disegno", "bench_finestra_analisi",
              "bench_relazione"]
    for b in [b for nome in banchi for b in google_benchmark(nome)]:
        tempo = "%.3f %s" % (b["real_time"], b["time_unit"])
        velocita = " (%.0f reti/s)" % b["items_per_second"] if "items_per_second" in b else ""
        righe.append(("%s" % b["name"], tempo + velocita))
    if os.path.exists(os.path.join(BUILD, "cli", "strevola-cli")):
        righe.append(("strevola-cli su 10000 reti", "%.2f s" % lotto_cli()))
        righe.append(("strevola-cli, nome di 1 MB: disegno e relazione", "%.2f s" % nome_lunghissimo()))
    sumo = simulazione_sumo()
    if sumo:
        (con, cache), finestra = sumo
        righe.append(("simulazione SUMO, esempio T=1 h, 5 semi, con taratura", "%.1f s" % con))
        righe.append(("simulazione SUMO, esempio T=1 h, 5 semi, taratura in cache", "%.1f s" % cache))
        piattaforma = AMBIENTE_AVVIO["QT_QPA_PLATFORM"]
        for nome, m in zip(("con taratura", "taratura in cache"), finestra):
            righe.append(("finestra Simulazione durante la corsa, %s (%s)" % (nome, piattaforma),
                          "%.1f s; ciclo degli eventi al massimo %.1f ms (99%% entro %.1f ms); "
                          "dipinto %.1f ms dopo la richiesta (massimo %.1f ms), %d dipinti"
                          % (m["durata"], m["ciclo_max"], m["ciclo_p99"], m["dipinto_mediana"],
                             m["dipinto_max"], m["dipinti"])))
    avvii = confronto_avvio()
    if avvii:
        (tn, mn), (ts, ms) = avvii["nuda"], avvii["strevola"]
        piattaforma = AMBIENTE_AVVIO["QT_QPA_PLATFORM"]
        righe.append(("avvio finestra Qt nuda (%s)" % piattaforma, "%.0f ms, %.1f MB" % (tn * 1000, mn)))
        righe.append(("avvio strevola (%s)" % piattaforma, "%.0f ms (%.2f x), %.1f MB (+%.1f MB)" % (ts * 1000, ts / tn, ms, ms - mn)))
        if "prima" in avvii:
            tp, mp = avvii["prima"]
            righe.append(("avvio strevola, build di STREVOLA_AVVIO_PRIMA (%s)" % piattaforma,
                          "%.0f ms (%.2f x), %.1f MB (+%.1f MB)" % (tp * 1000, tp / tn, mp, mp - mn)))
    f5 = tasto_f5()
    if f5:
        piattaforma = AMBIENTE_AVVIO["QT_QPA_PLATFORM"]
        righe.append(("F5 -> risultati dipinti, prima volta (%s)" % piattaforma,
                      "%.1f ms (massimo %.1f ms)" % (f5[0], f5[1])))
        righe.append(("F5 -> risultati dipinti, finestra aperta (%s)" % piattaforma,
                      "%.1f ms (95%% entro %.1f ms)" % (f5[2], f5[3])))
    larghezza = max(len(n) for n, _ in righe)
    for nome, valore in righe:
        print(nome.ljust(larghezza), valore)


if __name__ == "__main__":
    main()
