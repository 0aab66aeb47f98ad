#!/usr/bin/env python3
"""Cross-check the library tables against the generated catalogue.

check_calclib.py judges the tables against the model definitions the
generator read; this script reads the outdoor records of the catalogue the
program actually ships (data/catalogue/csvdata.csv) and asks, per record,
for the rows its engines look up: the same model names, outdoor codes,
capacity codes and series in both, so a catalogue regenerated without the
tables (or the reverse) shows here.

    python3 tools/calclib/check_against_catalogue.py [--catalogue DIR] [--dir DIR]

Exit 1 on a problem.  Standard library only.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

AIR_VRF = ("K", "Q3", "N", "ZV", "ZVQ3", "HVN")
WATER = ("WK", "WQ3")
DOA = ("VMK", "VMQ")
JOINT_SERIES = ("K", "Q3", "N", "ZV", "ZVQ3", "WK", "WQ3", "HVN")

# Outdoor columns of csvdata.csv (tools/catalogue/gen_catalogue.py).
C_SERIES, C_KEY, C_MODEL, C_UL = 0, 1, 3, 7
C_OUTDOOR_CODE, C_CAP, C_CAP_UL = 8, 10, 11
C_DLV_FLAG, C_REPLACE = 107, 130

PROBLEMS = []


def fail(msg):
    PROBLEMS.append(msg)


def lines(path):
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    return [ln.rstrip("\r") for ln in text.split("\n")]


def outdoor_records(catalogue_dir):
    recs = []
    for ln in lines(os.path.join(catalogue_dir, "csvdata.csv")):
        fs = ln.split(",")
        if len(fs) > C_REPLACE and fs[C_KEY] == "outdoor":
            recs.append({
                "series": fs[C_SERIES], "model": fs[C_MODEL],
                "ul": fs[C_UL] == "1", "code": int(fs[C_OUTDOOR_CODE]),
                "cap": int(fs[C_CAP]), "cap_ul": int(fs[C_CAP_UL]),
                "dlv": int(fs[C_DLV_FLAG] or 0),
                "replace": int(fs[C_REPLACE] or 0),
            })
    return recs


def field(fs, i):
    return fs[i] if i < len(fs) else ""


def models_in(path, col, section=None, section_col=0):
    """Upper-cased model names in column col (optionally of one section)."""
    out = set()
    for ln in lines(path):
        fs = ln.split(",")
        if section is not None and field(fs, section_col).lower() not in section:
            continue
        out.add(field(fs, col).upper())
    return out


def check(catalogue_dir, d):
    recs = outdoor_records(catalogue_dir)
    if not recs:
        fail("csvdata.csv: no outdoor records")
        return
    p = lambda n: os.path.join(d, n)
    key = lambda r: r["model"].replace("-BS", "").upper()

    temp = {n: models_in(p(n), 1, {"0"}) for n in ("a.csv", "b.csv", "g.csv", "h.csv")}
    peaks = {n: models_in(p(n), 1, {"cool", "heat"}) for n in ("TCpeak.csv", "TIpeak.csv")}
    conn = {n: models_in(p(n), 1) for n in ("c.csv", "d.csv")}
    inp = {n: models_in(p(n), 0) for n in ("e.csv", "f.csv")}
    pipe = {n: models_in(p(n), 1, {"ref"}) for n in ("i.csv", "j.csv")}
    water_pipe = models_in(p("i.csv"), 1, {"water"})
    kfac = models_in(p("k.csv"), 0)
    corr = {n: models_in(p(n), 1) for n in ("l.csv", "m.csv", "n.csv", "o.csv")}
    wdrop = models_in(p("wdrop.csv"), 0)
    doas = models_in(p("doas.csv"), 1, {"tmpcpcl", "tmpcpht", "tmpincl", "tmpinht"})
    rated = models_in(p("RatingData.csv"), 2, {"rated"})
    factory = models_in(p("refrigerantcharge.csv"), 1, {"outdoor"})
    first = models_in(p("firstbranch.csv"), 1, {"first"})
    dlv = {}
    for ln in lines(p("dlvmulcc.csv")):
        fs = ln.split(",")
        if field(fs, 0).lower() in ("multi", "tenzaro"):
            dlv.setdefault(field(fs, 1).upper(), set()).add(fs[0].lower())

    def codes(name, section, col):
        out = set()
        for ln in lines(p(name)):
            fs = ln.split(",")
            if field(fs, 0).lower() == section:
                try:
                    out.add(int(field(fs, col)))
                except ValueError:
                    pass
        return out

    branch_codes = codes("firstbranch.csv", "branch", 1)
    diameter_codes = codes("diameterForBranch.csv", "branch", 1)
    chart_codes = codes("ikeichart.csv", "chart", 2)

    for r in recs:
        m, s = key(r), r["series"]
        if r["model"].upper() not in factory:
            fail("refrigerantcharge: no factory charge for %s" % r["model"])
        if s in AIR_VRF:
            for n, models in list(temp.items()):
                if m not in models:
                    fail("%s: no temperature rows for %s" % (n, m))
            for n, models in peaks.items():
                if m not in models:
                    fail("%s: no peak rows for %s" % (n, m))
            if m not in kfac:
                fail("k.csv: no K rows for %s" % m)
        if s in AIR_VRF + WATER:
            for group in (conn, inp, pipe):
                for n, models in group.items():
                    if m not in models:
                        fail("%s: no rows for %s" % (n, m))
        if s == "HVN" and m not in water_pipe:
            fail("i.csv: no water pipe rows for %s" % m)
        if s in WATER:
            for n, models in corr.items():
                if m not in models:
                    fail("%s: no correction rows for %s" % (n, m))
            if m not in wdrop:
                fail("wdrop.csv: no rows for %s" % m)
        if s in DOA and r["model"].upper() not in doas:
            fail("doas.csv: no rows for %s" % r["model"])
        if s in ("GUHU", "TU") and r["model"].upper() not in rated:
            fail("RatingData.csv: no rated row for %s" % r["model"])
        if s == "DLV":
            want = "multi" if r["dlv"] == 0 else "tenzaro"
            if dlv.get(r["model"].upper()) != {want}:
                fail("dlvmulcc.csv: %s needs %s rows only" % (r["model"], want))
        if s in JOINT_SERIES:
            if r["model"].upper() not in first:
                fail("firstbranch.csv: no first joint for %s" % r["model"])
            if r["code"] not in branch_codes:
                fail("firstbranch.csv: no branch rows for code %d (%s)" % (r["code"], r["model"]))
            if s != "HVN" and r["code"] not in diameter_codes:
                fail("diameterForBranch.csv: no branch sizes for code %d (%s)" % (r["code"], r["model"]))
        if r["replace"] and r["code"] not in chart_codes:
            fail("ikeichart.csv: no chart rows for code %d (%s)" % (r["code"], r["model"]))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--catalogue", default=os.path.join(REPO, "data", "catalogue"))
    ap.add_argument("--dir", default=os.path.join(REPO, "data", "calclib"))
    args = ap.parse_args(argv)
    check(args.catalogue, args.dir)
    for f in PROBLEMS:
        print(f)
    print("%d problem(s)" % len(PROBLEMS))
    return 1 if PROBLEMS else 0


if __name__ == "__main__":
    sys.exit(main())
