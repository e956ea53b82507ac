"""A network whose name and author hold characters XML cannot (an escape,
\\x01, U+FFFF): every XML part of its workbook must still parse, with U+FFFD
in their place.

Usage: caratteri_xml.py STREVOLA-CLI RETE.qrv
"""
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

cli, fixture = sys.argv[1], pathlib.Path(sys.argv[2])
nome = "Via \x01Roma \x1b[1m\uffff"
autore = "Ing.\x1b Rossi \x02"
# A UTF-8 file (with its mark) carries U+FFFF, which Windows-1252 cannot.
testo = fixture.read_bytes().decode("cp1252").replace("Esempio due fasi", nome)
testo += "Relazione\tProgetto \x03\tComune\t" + autore + "\r\n"
with tempfile.TemporaryDirectory() as cartella:
    t = pathlib.Path(cartella)
    (t / "rete.qrv").write_bytes(b"\xef\xbb\xbf" + testo.encode("utf-8"))
    esito = subprocess.run([cli, "--excel", t / "c.xlsx", t / "rete.qrv"], capture_output=True)
    assert esito.returncode == 0, esito.stderr
    with zipfile.ZipFile(t / "c.xlsx") as libro:
        parti = [n for n in libro.namelist() if n.endswith(".xml") or n.endswith(".rels")]
        for parte in parti:
            try:
                ET.fromstring(libro.read(parte))
            except ET.ParseError as e:
                sys.exit(f"{parte}: {e}")
        proprieta = libro.read("docProps/core.xml").decode("utf-8")
        assert "Via \ufffdRoma \ufffd[1m\ufffd" in proprieta, proprieta
        assert "Ing.\ufffd Rossi \ufffd" in proprieta, proprieta
        condivise = libro.read("xl/sharedStrings.xml").decode("utf-8")
        assert "Progetto \ufffd" in condivise
