"""A network named with a megabyte, and with a megabyte each of project,
client and author: its diagram and its PDF report show them elided. Laying
the whole texts out took minutes and hundreds of pages; the report's size,
and CTest's timeout on this test, catch that coming back.

Usage: nome_lunghissimo.py STREVOLA-CLI RETE.qrv
"""
import pathlib
import subprocess
import sys
import tempfile

cli, fixture = sys.argv[1], pathlib.Path(sys.argv[2])
nome = b"N" * 1_000_000
rete = fixture.read_bytes().replace(b"Esempio due fasi", nome)
rete += b"Relazione\t" + b"\t".join(c * 1_000_000 for c in (b"P", b"C", b"A")) + b"\r\n"
with tempfile.TemporaryDirectory() as cartella:
    t = pathlib.Path(cartella)
    (t / "rete.qrv").write_bytes(rete)
    esito = subprocess.run(
        [cli, "--relazione", t / "r.pdf", "--disegno", t / "d.png", t / "rete.qrv"],
        capture_output=True)
    assert esito.returncode == 0, esito.stderr
    pdf = (t / "r.pdf").read_bytes()
    assert pdf.startswith(b"%PDF") and len(pdf) < 1_000_000, len(pdf)
    assert (t / "d.png").read_bytes().startswith(b"\x89PNG")
