#!/usr/bin/env python3
"""Check the generated calculation-library tables against the model
definitions and against the way the library reads them.

The readers and look-ups below follow the library's own rules (line walk,
fields, runs of a model, interpolation), so a failure here means the library
would not find a row or would find a wrong one.  Exit status 1 on failure.

    python3 tools/calclib/check_calclib.py [--dir DIR] [--models PATH]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_calclib as G  # noqa: E402

FAILURES = []


def fail(msg):
    FAILURES.append(msg)


# ---------------------------------------------------------------------------
# Reading, as the library does it.

def line_walk(text):
    """Lines as the library cuts them: a line ends before its line feed and
    before a carriage return in front of it; the text after the last line
    feed is a last line; a text without line feed reads as an empty line,
    then the whole text."""
    if "\n" not in text:
        return ["", text]
    lines = []
    s = 0
    while True:
        lf = text.find("\n", s)
        if lf < 0:
            lines.append(text[s:])
            return lines
        end = lf - 1 if lf > s and text[lf - 1] == "\r" else lf
        lines.append(text[s:end])
        s = lf + 1


def fields(line):
    return line.split(",")


def to_int(t):
    t = t.lstrip(" ")
    i, sign = 0, 1
    if t[:1] in "+-" and t:
        sign = -1 if t[0] == "-" else 1
        i = 1
    j = i
    while j < len(t) and t[j].isdigit():
        j += 1
    return sign * int(t[i:j]) if j > i else 0


def to_real(t):
    t = t.lstrip(" ")
    best = 0.0
    for k in range(len(t), 0, -1):
        try:
            best = float(t[:k])
            break
        except ValueError:
            continue
    return best


def get(fs, i):
    return fs[i] if i < len(fs) else ""


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    return data


# ---------------------------------------------------------------------------
# Row look-ups.

def same(a, b):
    return a.upper() == b.upper()


def run_of(rows, match):
    out, started = [], False
    for r in rows:
        if match(r):
            out.append(r)
            started = True
        elif started:
            break
    return out


def kind_ok(row_kind, kind):
    return row_kind == 0 or row_kind == kind


def interpolate_points(rows, model, x, kind, default):
    run = run_of(rows, lambda r: same(r["model"], model) and kind_ok(r["kind"], kind))
    if not run:
        return 0.0
    prev = None
    for r in run:
        if r["x"] == x:
            return r["y"]
        if r["x"] > x:
            if prev is None:
                return r["y"]
            return prev["y"] + (x - prev["x"]) * (r["y"] - prev["y"]) / (r["x"] - prev["x"])
        prev = r
    return run[-1]["y"] if default < 0 else default


def formula_value(run, x):
    for r in run:
        if r["low"] <= x <= r["high"]:
            return r["a"] * x * x + r["b"] * x + r["c"]
    f = run[0]
    if x < f["low"]:
        return f["a"] * f["low"] ** 2 + f["b"] * f["low"] + f["c"]
    l = run[-1]
    return l["a"] * l["high"] ** 2 + l["b"] * l["high"] + l["c"]


def evaluate_formula(rows, model, x, kind, key=-1, keyname="flag"):
    run = run_of(rows, lambda r: same(r["model"], model) and kind_ok(r["kind"], kind)
                 and (key == -1 or r[keyname] == 0 or r[keyname] == key))
    return formula_value(run, x) if run else 0.0


def groups_of(run):
    gs = []
    for r in run:
        if gs and gs[-1][0]["grid"] == r["grid"]:
            gs[-1].append(r)
        else:
            gs.append([r])
    return gs


def group_formula(g, x, default):
    for r in g:
        if r["low"] <= x <= r["high"]:
            return r["a"] * x * x + r["b"] * x + r["c"]
    if x < g[0]["low"]:
        if default >= 0:
            return default
        f = g[0]
        return f["a"] * f["low"] ** 2 + f["b"] * f["low"] + f["c"]
    l = g[-1]
    return l["a"] * l["high"] ** 2 + l["b"] * l["high"] + l["c"]


def evaluate_grid_formula(rows, model, v, x, kind, default, key=-1):
    run = run_of(rows, lambda r: same(r["model"], model) and kind_ok(r["kind"], kind)
                 and (key == -1 or r["key"] == 0 or r["key"] == key))
    if not run:
        return 0.0
    gs = groups_of(run)
    for i, g in enumerate(gs):
        gv = g[0]["grid"]
        if gv == 0 or gv == v:
            return group_formula(g, x, default)
        if gv > v:
            if i == 0:
                return group_formula(g, x, default)
            lo = gs[i - 1]
            yl, yu = group_formula(lo, x, default), group_formula(g, x, default)
            return yl + (v - lo[0]["grid"]) * (yu - yl) / (gv - lo[0]["grid"])
    return group_formula(gs[-1], x, default)


def group_points(g, x, k):
    """Group value with search key k; None when no row reaches k."""
    for i, r in enumerate(g):
        if r["x"] >= k:
            if i == 0:
                return r["y"]
            p = g[i - 1]
            return p["y"] + (x - p["x"]) * (r["y"] - p["y"]) / (r["x"] - p["x"])
    return None


def find_bracket(rows, model, kind, bx):
    start = None
    for i, r in enumerate(rows):
        if (r["model"] == "" or same(r["model"], model)) and kind_ok(r["kind"], kind) \
                and r["key"] == 0:
            start = i
            break
    if start is None:
        return None
    first_model = rows[start]["model"]
    for i in range(start, len(rows)):
        r = rows[i]
        ok = kind_ok(r["kind"], kind) and r["key"] == 0 and (
            first_model == "" and (r["model"] == "" or same(r["model"], model))
            or same(r["model"], first_model))
        if not ok:
            return None
        if r["grid"] == bx:
            return None
        if r["grid"] > bx:
            if i == start:
                return None
            p = rows[i - 1]
            t = (bx - p["grid"]) / (r["grid"] - p["grid"])
            return dict(a=p["x"], b=r["x"], m=p["x"] + t * (r["x"] - p["x"]))
    return None


def limit_keys(br, x):
    if br is None:
        return x, x
    a, b, m = br["a"], br["b"], br["m"]
    if b < x < a:
        return (x, b) if x <= m else (a + 0.1, x)
    if a < x < b:
        return (b, x) if x <= m else (x, a + 0.1)
    return x, x


def interpolate_grid_limits(rows, model, v, x, kind, br, key):
    run = run_of(rows, lambda r: same(r["model"], model) and kind_ok(r["kind"], kind)
                 and r["key"] == key)
    if not run:
        return 0.0
    gs = groups_of(run)
    for i, g in enumerate(gs):
        gv = g[0]["grid"]
        if gv == v or (gv > v and i == 0):
            y = group_points(g, x, x)
            return g[-1]["y"] if y is None else y
        if gv > v:
            lo = gs[i - 1]
            kl, ku = limit_keys(br, x)
            yu = group_points(g, x, ku)
            if yu is None:
                yu = g[-1]["y"]
                kl = x
            yl = group_points(lo, x, kl)
            if yl is None:
                yl = lo[-1]["y"]
            return yl + (v - lo[0]["grid"]) * (yu - yl) / (gv - lo[0]["grid"])
    y = group_points(gs[-1], x, x)
    return gs[-1][-1]["y"] if y is None else y


# ---------------------------------------------------------------------------
# Loading the files into rows.

def load_lines(d, name):
    data = read(os.path.join(d, name))
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError:
        fail("%s: not ASCII" % name)
        text = data.decode("latin-1")
    if "\n" in text.replace("\r\n", ""):
        fail("%s: line feed without carriage return" % name)
    if "\r" in text.replace("\r\n", ""):
        fail("%s: carriage return without line feed" % name)
    return line_walk(text)


def point_rows(lines, layout):
    rows = []
    for ln in lines:
        fs = fields(ln)
        r = {}
        for i, (nm, kind) in enumerate(layout):
            t = get(fs, i)
            r[nm] = t if kind == "s" else (to_int(t) if kind == "i" else to_real(t))
        rows.append(r)
    return rows


FORMULA = (("model", "s"), ("kind", "i"), ("low", "r"), ("high", "r"),
           ("a", "r"), ("b", "r"), ("c", "r"), ("flag", "i"))
GRIDFORMULA = (("model", "s"), ("kind", "i"), ("grid", "r"), ("low", "r"),
               ("high", "r"), ("a", "r"), ("b", "r"), ("c", "r"), ("key", "i"))
GRID = (("model", "s"), ("kind", "i"), ("grid", "r"), ("x", "r"), ("y", "r"),
        ("key", "i"))
POINT = (("model", "s"), ("kind", "i"), ("x", "r"), ("y", "r"))


def grid_or_formula(lines):
    grid, formula, models = [], [], []
    for ln in lines:
        fs = fields(ln)
        if to_int(get(fs, 0)) == 0:
            grid += point_rows([",".join(fs[1:])], GRID)
        else:
            formula += point_rows([",".join(fs[1:])], GRIDFORMULA)
            if fs[1] not in models:
                models.append(fs[1])
    return grid, formula, models


def cool_heat(lines):
    cool, heat = [], []
    for ln in lines:
        fs = fields(ln)
        w = get(fs, 0).lower()
        if w in ("cool", "heat"):
            (cool if w == "cool" else heat).extend(
                point_rows([",".join(fs[1:])], GRID))
    return cool, heat


def sections(lines, layouts, stop=False):
    out = {k: [] for k in layouts}
    for ln in lines:
        fs = fields(ln)
        w = get(fs, 0).lower()
        if w in layouts:
            out[w] += point_rows([",".join(fs[1:])], layouts[w])
        elif stop:
            break
    return out


# ---------------------------------------------------------------------------
# The checks.

def close(a, b, tol=1e-6):
    return abs(a - b) <= tol


def check(d, cat):
    L = lambda n: load_lines(d, n)
    outdoors = cat.outdoor

    # temperature factors: rated points give 1.0 for every air-source model
    a_grid, a_form, a_models = grid_or_formula(L("a.csv"))
    b_grid, b_form, b_models = grid_or_formula(L("b.csv"))
    g_grid, g_form, g_models = grid_or_formula(L("g.csv"))
    h_grid, h_form, h_models = grid_or_formula(L("h.csv"))
    tc_cool, tc_heat = cool_heat(L("TCpeak.csv"))
    ti_cool, ti_heat = cool_heat(L("TIpeak.csv"))
    for o in cat.outdoors(*G.AIR_VRF):
        m = G.model_key(o.model)
        for rows, peaks, v, x, what in ((a_grid, tc_cool, 19.0, 35.0, "a"),
                                        (b_grid, tc_heat, 20.0, 6.0, "b"),
                                        (g_grid, ti_cool, 19.0, 35.0, "g"),
                                        (h_grid, ti_heat, 20.0, 6.0, "h")):
            y = interpolate_grid_limits(rows, m, v, x, 50,
                                        find_bracket(peaks, m, 50, v), 0)
            if not close(y, 1.0, 1e-3):
                fail("%s: %s factor at the rated point is %r" % (what, m, y))
            # between grid values and beyond the kink the factor stays sane
            for vv, xx in ((20.0, 44.0), (18.0, 30.0), (16.5, -2.0), (23.0, 12.0)):
                y = interpolate_grid_limits(rows, m, vv, xx, 60,
                                            find_bracket(peaks, m, 60, vv), 0)
                if not 0.4 < y < 1.4:
                    fail("%s: %s factor at (%s, %s) is %r" % (what, m, vv, xx, y))
        if o.heating_mode in (1, 2):
            y = interpolate_grid_limits(b_grid, m, 20.0, -15.0, 50,
                                        find_bracket(tc_heat, m, 50, 20.0),
                                        o.heating_mode)
            y0 = interpolate_grid_limits(b_grid, m, 20.0, -15.0, 50,
                                         find_bracket(tc_heat, m, 50, 20.0), 0)
            if not y > y0 > 0:
                fail("b: heating mode of %s does not raise the cold capacity" % m)
    for unit, booster, o in cat.atw_pairs(G.AIR_VRF):
        key = unit.model + o.model
        if key not in b_models:
            fail("b: no air-to-water rows for %s" % key)
        if not booster and key not in a_models:
            fail("a: no air-to-water rows for %s" % key)
        for k in (key, o.model + unit.model):
            if k not in h_models:
                fail("h: no air-to-water rows for %s" % k)

    # LH units: the packaged key finds cooling and pipe rows
    i_rows = sections(L("i.csv"), {"ref": GRIDFORMULA, "water": GRIDFORMULA})
    j_rows = sections(L("j.csv"), {"ref": GRIDFORMULA, "water": GRIDFORMULA})
    for key, _h, p in cat.lh_keys():
        y = interpolate_grid_limits(a_grid, key, 19.0, 35.0, 50,
                                    find_bracket(tc_cool, key, 50, 19.0), 0)
        if not close(y, 1.0, 1e-3):
            fail("a: LH key %s gives %r" % (key, y))
        if evaluate_grid_formula(i_rows["ref"], key, 250, 7.5, 50, 1.0) <= 0:
            fail("i: LH key %s has no pipe rows" % key)

    # connection, input and pipe factors for every VRF and water model
    c_lines, d_lines = L("c.csv"), L("d.csv")
    e_rows = point_rows(L("e.csv"), FORMULA)
    f_rows = point_rows(L("f.csv"), FORMULA)
    for o in cat.outdoors(*(G.AIR_VRF + G.WATER)):
        m = G.model_key(o.model)
        base = G.code_basis(o)
        for lines, rated in ((c_lines, o.cool_kw), (d_lines, o.heat_kw)):
            pts, frm, fmodels = [], [], []
            for ln in lines:
                fs = fields(ln)
                if to_int(get(fs, 0)) == 0:
                    pts += point_rows([",".join(fs[1:])], POINT + (("flag", "i"),))
                else:
                    frm += point_rows([",".join(fs[1:])], FORMULA)
                    if fs[1] not in fmodels:
                        fmodels.append(fs[1])
            for L_ in (base * 1.15, base * 1.3):
                if m in fmodels:
                    run = run_of(frm, lambda r: same(r["model"], m))
                    val, flag = formula_value(run, L_), run[0]["flag"]
                else:
                    run = run_of(pts, lambda r: same(r["model"], m))
                    if not run:
                        fail("c/d: no rows for %s" % m)
                        break
                    val = interpolate_points(run, m, L_, 0, -1.0)
                    flag = run[0]["flag"]
                    for r in run:
                        if r["x"] >= L_:
                            flag = r["flag"]
                            break
                fac = val if flag else val / rated
                if not 1.0 < fac < 1.12:
                    fail("c/d: %s at %s gives %r" % (m, L_, fac))
        for rows in (e_rows, f_rows):
            y = evaluate_formula(rows, m, base * 1.2, 50)
            if not 1.0 < y < 1.1:
                fail("e/f: %s gives %r" % (m, y))
        for rows in (i_rows["ref"], j_rows["ref"]):
            near = evaluate_grid_formula(rows, m, base, 7.5, 50, 1.0)
            far = evaluate_grid_formula(rows, m, base * 1.15, 165.0, 50, 1.0)
            if not close(near, 1.0, 1e-6) or not 0.7 < far < 0.98:
                fail("i/j: %s gives %r near and %r far" % (m, near, far))
        if o.series == "HVN":
            w = evaluate_grid_formula(i_rows["water"], m, 0.0, 40.0, 50, -1.0)
            if not 0.9 < w < 1.0:
                fail("i: water factor of %s is %r" % (m, w))

    # K factor
    k_rows = point_rows(L("k.csv"), POINT)
    for o in cat.outdoors(*G.AIR_VRF):
        m = G.model_key(o.model)
        for t, lo, hi in ((-5.0, 0.85, 1.0), (3.5, 0.85, 1.0), (6.0, 0.85, 1.0),
                          (10.0, 1.0, 1.0)):
            y = interpolate_points(k_rows, m, t, 50, 1.0)
            if not lo <= y <= hi:
                fail("k: %s at %s gives %r" % (m, t, y))

    # water-source factors and pressure drop
    lmno = {}
    for n in ("l.csv", "m.csv", "n.csv", "o.csv"):
        lmno[n] = {"air": [], "wtemp": [], "wvolume": [], "wtemprowa": []}
        for ln in L(n):
            fs = fields(ln)
            w = get(fs, 0).lower()
            rest = [",".join(fs[1:])]
            if w == "wtemprowa":
                lmno[n]["wtemprowa"] += point_rows(rest, GRIDFORMULA)
            else:
                lmno[n][w if w in ("wtemp", "wvolume") else "air"] += \
                    point_rows(rest, FORMULA)
    wdrop = point_rows(L("wdrop.csv"), FORMULA)
    for o in cat.outdoors(*G.WATER):
        m = G.model_key(o.model)
        nf = G.nominal_flow(o)
        for n, t_air, t_water in (("l.csv", 19.0, 30.0), ("m.csv", 20.0, 20.0),
                                  ("n.csv", 19.0, 30.0), ("o.csv", 20.0, 20.0)):
            for sec, x in (("air", t_air), ("wtemp", t_water), ("wvolume", nf)):
                y = evaluate_formula(lmno[n][sec], m, x, 50)
                if not close(y, 1.0, 1e-3):
                    fail("%s: %s %s at the rated point gives %r" % (n, sec, m, y))
        q = nf
        dp1 = evaluate_formula(wdrop, m, q, 50)
        dp2 = evaluate_formula(wdrop, m, q * 1.5, 50)
        if not 10.0 < dp1 < dp2:
            fail("wdrop: %s gives %r and %r" % (m, dp1, dp2))
    for unit, booster, o in cat.atw_pairs(G.WATER):
        key = unit.model + G.model_key(o.model)
        y = evaluate_grid_formula(lmno["m.csv"]["wtemprowa"], key,
                                  45.0 if not booster else 50.0, 20.0, 50, -1.0, 0)
        if not 0.5 < y < 1.3:
            fail("m: air-to-water %s gives %r" % (key, y))

    # DOAS
    doas = sections(L("doas.csv"), {w: GRIDFORMULA for w in
                                    ("tmpcpcl", "tmpcpht", "tmpincl", "tmpinht")})
    for o in cat.outdoors("DOA"):
        m = o.model
        cap = evaluate_grid_formula(doas["tmpcpcl"], m, 18.0, 33.0, 50, -1.0)
        if not close(cap, o.cool_kw, 0.01):
            fail("doas: %s cooling capacity %r" % (m, cap))

    # multi-split lines: rated rows and combinations
    rating = sections(L("RatingData.csv"), {"rated": (
        ("indoor", "s"), ("outdoor", "s"), ("cool", "r"), ("heat", "r"),
        ("comb", "r"))}, stop=False)["rated"]
    for o in cat.outdoors("GUHU", "TU"):
        if not any(r["outdoor"] == o.model for r in rating):
            fail("RatingData: no rated row for %s" % o.model)
    for i in cat.indoor:
        if i.series == "DLV" and not any(r["indoor"] == i.model for r in rating):
            fail("RatingData: no rated row for DLV indoor %s" % i.model)
    dlv = {}
    for ln in L("dlvmulcc.csv"):
        fs = fields(ln)
        if get(fs, 0).lower() in ("multi", "tenzaro"):
            dlv.setdefault(fs[1].upper(), []).append(fs)
    for o in cat.outdoors("DLV"):
        rows = dlv.get(o.model.upper(), [])
        want = "multi" if o.dlv_flag == 0 else "tenzaro"
        if not rows or any(r[0] != want for r in rows):
            fail("dlvmulcc: %s needs %s rows" % (o.model, want))

    # charges: every outdoor model has a factory charge; stop-at-unknown
    charge_kinds = ("add", "pipefactor", "slave", "outdoor", "max", "nseries",
                    "tucharge", "siztucharge", "sc2c", "ou2dvm")
    lines = L("refrigerantcharge.csv")
    for n, ln in enumerate(lines):
        w = get(fields(ln), 0).lower()
        if w not in charge_kinds and not (ln == "" and n == len(lines) - 1):
            fail("refrigerantcharge: line %d ends the reading early" % (n + 1))
            break
    factory = {}
    for ln in lines:
        fs = fields(ln)
        if get(fs, 0).lower() == "outdoor":
            factory.setdefault(fs[1].upper(), to_real(get(fs, 2)))
    for o in outdoors:
        if factory.get(o.model.upper(), 0) <= 0:
            fail("refrigerantcharge: no factory charge for %s" % o.model)
    lines = L("diameterForBranch.csv")
    for n, ln in enumerate(lines):
        w = get(fields(ln), 0).lower()
        if w not in ("branch", "dv", "outdoor") and not (
                ln == "" and n == len(lines) - 1):
            fail("diameterForBranch: line %d ends the reading early" % (n + 1))
            break

    # first joints for every model that has joints
    fb = {}
    for ln in L("firstbranch.csv"):
        fs = fields(ln)
        if get(fs, 0).lower() == "first":
            fb[fs[1]] = fs[2]
    joints = set(b.model for b in cat.branch)
    for o in outdoors:
        if o.series in G.JOINT_SERIES:
            if o.model not in fb:
                fail("firstbranch: no first joint for %s" % o.model)
            elif fb[o.model] not in joints:
                fail("firstbranch: %s is not a catalogue joint" % fb[o.model])

    # branch joints and branch pipe sizes for every outdoor code with joints
    fb_branch = {}
    for ln in L("firstbranch.csv"):
        fs = fields(ln)
        if get(fs, 0).lower() == "branch":
            fb_branch.setdefault(to_int(fs[1]), []).append(
                (to_int(fs[5]), to_int(fs[6]), fs[4]))
    dfb = sections(L("diameterForBranch.csv"), {"branch": (
        ("code", "i"), ("spare", "i"), ("name", "s"), ("low", "i"),
        ("high", "i"), ("d1", "r"), ("d2", "r"), ("d3", "r"))}, stop=True)["branch"]
    for o in outdoors:
        if o.series not in G.JOINT_SERIES:
            continue
        for total in (30, 120, 400, 2000):
            hit = [j for lo, hi, j in fb_branch.get(o.outdoor_code, [])
                   if total >= lo and (hi == 0 or total <= hi)]
            if not hit:
                fail("firstbranch: code %d has no joint for %d" % (o.outdoor_code, total))
            if o.series == "HVN":
                continue
            rows = [r for r in dfb if r["code"] == o.outdoor_code and total >= r["low"]
                    and (r["high"] == 0 or total <= r["high"])]
            if not rows or rows[0]["d1"] <= 0 or rows[0]["d2"] <= 0:
                fail("diameterForBranch: code %d has no sizes for %d" % (o.outdoor_code, total))

    # reducer chart: both pipes of every checked outdoor unit are judged
    chart = sections(L("ikeichart.csv"), {"chart": (
        ("name", "s"), ("code", "i"), ("cat", "i"), ("cap", "i"), ("pipe", "i"),
        ("d", "r"), ("j", "i"), ("v", "r"))})["chart"]
    hund = lambda x: int(x * 100 + 0.5)
    for o in outdoors:
        if not o.replace_check:
            continue
        for pipe, dia in ((0, o.liquid1), (1, o.gas1)):
            hit = [r for r in chart if r["code"] == o.outdoor_code and r["cat"] == 0
                   and r["pipe"] == pipe and r["cap"] >= o.cap_code
                   and hund(r["d"]) == hund(dia)]
            if not hit or hit[0]["j"] != 0:
                fail("ikeichart: %s pipe %d (%s) not judged standard" % (o.model, pipe, dia))

    # all-fresh input: the model-less run must not end in an empty row
    for n in ("CTIAF.csv", "HTIAF.csv"):
        rows = point_rows(L(n), GRIDFORMULA)
        if any(r["model"] == "" and r["high"] == 0 and r["low"] == 0 for r in rows):
            fail("%s: a row of zeros would join every look-up" % n)

    # ph: the first line is never data
    ph = L("ph.csv")
    if to_real(get(fields(ph[0]), 2)) != 0:
        fail("ph.csv: the first line holds data")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--dir", default=os.path.join(G.REPO, "data", "calclib"))
    ap.add_argument("--models", default=None)
    args = ap.parse_args(argv)
    cat = G.Catalogue(G.load_models(args.models))
    check(args.dir, cat)
    for f in FAILURES:
        print(f)
    print("%d problem(s)" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
