#!/usr/bin/env python3
"""Writes the four one-page help documents on combination availability
(hi1.pdf .. hi4.pdf in data/side), opened from the series message dialog's
"See Detail", and the one-page manual (Manual.pdf) that Help opens. Plain
PDF 1.4 with the standard Helvetica font."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'data', 'side')

COMMON = [
    "Whether a combination can be designed depends on the selected models",
    "and on the design condition. The design tool checks every system when",
    "it is recalculated and reports what cannot be built.",
    "",
    "Outdoor unit capacity ratio",
    "  100% and 130%: available for heat pump and heat recovery systems.",
    "  150%: heat recovery systems only, where the outdoor model allows it;",
    "  heat pump systems stay at 130% at most.",
    "",
    "Before ordering, please confirm the selection with your nearest sales",
    "office or distributor.",
]

DOCS = {
    'hi1.pdf': ("Combination availability - USA (UL)", [
        "Areas: USA (UL).",
        "Only UL-listed outdoor and indoor units are offered; imperial",
        "capacity codes apply to the connection ratio.",
    ]),
    'hi2.pdf': ("Combination availability", [
        "Areas: Europe, Oceania, Africa, Middle East, Korea, Taiwan, Asia,",
        "U.K, Hong Kong, Italy, Turkey and USA (non UL).",
    ]),
    'hi3.pdf': ("Combination availability - Americas", [
        "Areas: USA (UL & non UL), Canada and Brazil.",
        "A system's UL flag decides whether the UL rules apply to it.",
    ]),
    'hi4.pdf': ("Combination availability - China", [
        "Areas: China.",
        "Models are offered as released for the area in the catalogue.",
    ]),
}


def escape(text):
    return text.replace('\\', '\\\\').replace('(', '\\(').replace(')', '\\)')


MANUAL = ("VARENTO Ardentis - Quick guide", [
    "Starting a project",
    "  The Task Selection comes first: choose the sales region, then how to start.",
    "  \"New Project ( Main View )\" asks for the project properties and the series",
    "  of the first refrigerant system; the main window then shows the design.",
    "",
    "The main window",
    "  Top row: the centralized-control systems of the project.",
    "  Left: the refrigerant systems of the selected control system.",
    "  Right: the piping diagram of the selected refrigerant system.",
    "  System > New System adds a system of the chosen series; the right mouse",
    "  button on a list offers its commands. Drag a system onto another",
    "  centralized-control system to move it there.",
    "",
    "Options",
    "  Option > Unit of Measurement, Capacity Setting, Pipe Size Selection,",
    "  PDF Output and User Setting keep their choices for the next projects.",
    "",
    "Files",
    "  File > Save Project writes a .vdz project file; drop a project file on",
    "  the window to open it.",
])


def page_stream(title, lines, common=None):
    common = COMMON if common is None else common
    ops = ["BT", "/F1 16 Tf", "50 790 Td", "(%s) Tj" % escape(title), "/F1 10 Tf", "14 TL", "0 -10 Td"]
    for line in [""] + lines + [""] + common:
        ops.append("T* (%s) Tj" % escape(line))
    ops.append("ET")
    return "\n".join(ops).encode('latin-1')


def write_pdf(path, title, lines, common=None):
    content = page_stream(title, lines, common)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
        ("<< /Title (%s) /Producer (Tessarine) >>" % escape(title)).encode('latin-1'),
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root 1 0 R /Info %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, len(objects), xref)
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    for name, (title, lines) in DOCS.items():
        write_pdf(os.path.join(OUT, name), title, lines)
    write_pdf(os.path.join(OUT, 'Manual.pdf'), MANUAL[0], MANUAL[1], common=[])
