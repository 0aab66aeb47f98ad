#!/usr/bin/env python3
"""Generate the data tables of the calculation library (data/calclib/*.csv).

The tables are invented but physically plausible: correction factors near 1
that fall with pipe length and outdoor temperature, charges in kg per metre of
liquid pipe, pressure drops that rise with the square of the flow.  Every
model name, outdoor code, capacity code and series comes from the shared
model definitions (varento_models.py), so that every outdoor model of the
catalogue finds the rows its engines ask for.

Standard library only.  The output is fully determined by this script and the
model definitions: running it twice gives identical bytes.

    python3 tools/calclib/gen_calclib.py [--out DIR] [--models PATH]
"""

import argparse
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

# Where the shared model definitions may live: in this repository once the
# catalogue branch is merged, else in the catalogue worktree beside ours.
MODEL_CANDIDATES = (
    os.path.join(REPO, "tools", "catalogue", "varento_models.py"),
    os.path.join(os.path.dirname(REPO), "catdata", "tools", "catalogue",
                 "varento_models.py"),
)


def load_models(path=None):
    paths = [path] if path else [os.environ.get("VARENTO_MODELS")] + list(
        MODEL_CANDIDATES)
    for p in paths:
        if p and os.path.isfile(p):
            spec = importlib.util.spec_from_file_location("varento_models", p)
            mod = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(mod)
            return mod
    sys.exit("varento_models.py not found (tried %s)" % ", ".join(
        p for p in paths if p))


# ---------------------------------------------------------------------------
# Output helpers.

def num(x):
    """Shortest plain text of a number; reals keep ten significant digits."""
    if isinstance(x, bool):
        return "1" if x else "0"
    if isinstance(x, int):
        return str(x)
    x = round(float(x), 10)
    if x == 0:
        return "0"
    return "%.10g" % x


def field(x):
    if isinstance(x, str):
        assert "," not in x and "\r" not in x and "\n" not in x, x
        x.encode("ascii")
        return x
    return num(x)


def write_table(out_dir, name, rows, final_eol=True):
    """Write rows as CR LF lines.  final_eol=False leaves the last line open
    for the two files whose reader would turn a trailing empty line into a
    row that every look-up matches."""
    text = "\r\n".join(",".join(field(f) for f in r) for r in rows)
    if final_eol:
        text += "\r\n"
    with open(os.path.join(out_dir, name), "wb") as f:
        f.write(text.encode("ascii"))
    return len(rows)


def r4(x):
    return round(x, 4)


def lerp_points(points, x):
    """Linear interpolation in a sorted list of (x, y)."""
    if x <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def quad_through(p0, p1, p2):
    """Coefficients (a, b, c) of the parabola through three points."""
    (x0, y0), (x1, y1), (x2, y2) = p0, p1, p2
    d = (x0 - x1) * (x0 - x2) * (x1 - x2)
    a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / d
    b = (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / d
    c = (x1 * x2 * (x1 - x2) * y0 + x2 * x0 * (x2 - x0) * y1
         + x0 * x1 * (x0 - x1) * y2) / d
    return a, b, c


def fit_piece(fn, lo, hi):
    """Parabola through fn at both ends and the middle of [lo, hi]."""
    mid = (lo + hi) / 2.0
    return quad_through((lo, fn(lo)), (mid, fn(mid)), (hi, fn(hi)))


# ---------------------------------------------------------------------------
# Series groups (system type names; the DOAS outdoor series map to "DOA").

AIR_VRF = ("K", "Q3", "N", "ZV", "ZVQ3", "HVN")
WATER = ("WK", "WQ3")
HEAT_RECOVERY = ("Q3", "WQ3", "ZVQ3", "HVN")
DOA_SERIES = ("VMK", "VMQ")

# Outdoor codes whose restrict-pipe and charge rules are keyed by model.
RESTRICT_CODES = (31, 78, 79, 91, 136, 137, 138, 139, 146, 147, 178, 179,
                  278, 279, 280, 281, 314, 315)
SPECIAL_CHARGE_CODES = (280, 281, 304, 305, 306, 314, 315)

LIQUID_SIZES = (6.35, 9.52, 12.7, 15.88, 19.05, 22.2)


def system_type(o):
    return "DOA" if o.series in DOA_SERIES else o.series


def model_key(name):
    return name.replace("-BS", "")


def is_ul(o):
    return str(o.ul) == "1"


def code_basis(o):
    """Capacity code in the unit system the engine compares for this model."""
    return o.cap_code_ul if is_ul(o) else o.cap_code


class Catalogue:
    """The parts of the shared model definitions the tables need."""

    def __init__(self, vm):
        self.vm = vm
        # A model filed at both mains (Brazil's UL units) has one set of rows.
        seen = set()
        self.outdoor = [o for o in vm.OUTDOOR if not (o.model in seen or seen.add(o.model))]
        self.indoor = list(vm.INDOOR)
        self.packaged = list(getattr(vm, "PACKAGED", ()))
        self.branch = list(getattr(vm, "BRANCHES", ()))
        self.indoor_caps = vm.INDOOR_CAPACITY

    def outdoors(self, *series):
        return [o for o in self.outdoor if system_type(o) in series]

    def atw_units(self):
        """(indoor record, is booster) of the air-to-water units."""
        out = []
        for i in self.indoor:
            if i.unit_type == "Air to water Hex. unit":
                out.append((i, False))
            elif i.unit_type == "Air to water Booster unit":
                out.append((i, True))
        return out

    def atw_pairs(self, series):
        """(unit, booster, outdoor) for outdoor models that accept the unit."""
        pairs = []
        for o in self.outdoors(*series):
            for unit, booster in self.atw_units():
                accept = o.atw_booster if booster else o.atw_hex
                if accept in (1, 3):
                    pairs.append((unit, booster, o))
        return pairs

    def lh_keys(self):
        """(capacity key, humidity key, packaged record) of the LH units."""
        keys = []
        for p in self.packaged:
            if p.series != "LH" or not p.paired or not p.second:
                continue
            key = p.second[0] + p.paired[0]
            if len(p.paired) >= 2:
                key += "x%d" % len(p.paired)
            keys.append((key, p.second[0], p))
        return keys


# ---------------------------------------------------------------------------
# Temperature factors (capacity a, b, TCpeak; input g, h, TIpeak).
#
# Cooling: grid = indoor wet bulb, x = outdoor dry bulb.  The capacity is
# flat up to the peak dry bulb p(wb) and falls beyond it; the peak moves to
# lower outdoor temperatures as the indoor wet bulb rises.  Heating: grid =
# indoor dry bulb, x = outdoor wet bulb; the capacity rises with the outdoor
# wet bulb until the compressor limit caps it.  Rated point: 19 WB / 35 DB
# and 20 DB / 6 WB give 1.0.

COOL_WB = (15.0, 17.0, 19.0, 21.0, 22.0, 24.0)
COOL_DB = (-5.0, 10.0, 20.0, 25.0, 30.0, 35.0, 40.0, 43.0, 46.0)
HEAT_DB = (15.0, 18.0, 20.0, 22.0, 24.0, 27.0)
HEAT_WB = (-20.0, -15.0, -10.0, -5.0, 0.0, 3.0, 6.0, 10.0, 15.0)
HEAT_BASE = ((-20.0, 0.64), (-15.0, 0.71), (-10.0, 0.78), (-5.0, 0.86),
             (0.0, 0.93), (6.0, 1.0), (10.0, 1.05), (15.0, 1.11))

# Per series: fall of the cooling capacity per degree beyond the peak, and
# the heating capacity limit at 20 DB indoor.
SERIES_SHAPE = {
    "K": (0.012, 1.07), "Q3": (0.012, 1.07), "N": (0.014, 1.05),
    "ZV": (0.013, 1.06), "ZVQ3": (0.013, 1.06), "HVN": (0.011, 1.08),
    "LH": (0.015, 1.0),
}


def cool_peak(wb):
    return round((35.0 - 1.5 * (wb - 19.0)) * 2) / 2.0


def cool_capacity(wb, db, fall):
    p = cool_peak(wb)
    top = 1.0 + 0.03 * (wb - 19.0)
    return top if db <= p else top - fall * (db - p)


def cool_input(wb, db):
    p = cool_peak(wb)
    top = 1.0 + 0.025 * (wb - 19.0)
    if db <= p:
        return max(0.5, top * (1.0 + 0.018 * (db - p)))
    return top * (1.0 + 0.006 * (db - p))


def heat_uncapped(db, wb):
    return lerp_points(HEAT_BASE, wb) * (1.0 - 0.012 * (db - 20.0))


def heat_limit(db, cap20):
    return cap20 - 0.01 * (db - 20.0)


def heat_peak(db, cap20):
    """Outdoor wet bulb where the heating capacity reaches its limit."""
    lim = heat_limit(db, cap20)
    lo, hi = HEAT_WB[0], HEAT_WB[-1]
    if heat_uncapped(db, hi) <= lim:
        return hi
    for _ in range(60):
        mid = (lo + hi) / 2.0
        if heat_uncapped(db, mid) < lim:
            lo = mid
        else:
            hi = mid
    return round(hi, 1)


def heat_capacity(db, wb, cap20, mode=0):
    y = min(heat_uncapped(db, wb), heat_limit(db, cap20))
    # heating modes 1 and 2 run the compressor harder in the cold
    bonus = {0: 0.0, 1: 0.004, 2: 0.007}.get(mode, 0.0)
    return y * (1.0 + bonus * max(0.0, -wb))


def heat_input(db, wb, cap20, mode=0):
    p = heat_peak(db, cap20)
    rise = (1.0 + 0.012 * (min(wb, p) - 6.0)) * (1.0 + 0.01 * (db - 20.0))
    y = rise - 0.004 * max(0.0, wb - p)
    bonus = {0: 0.0, 1: 0.005, 2: 0.009}.get(mode, 0.0)
    return max(0.55, y * (1.0 + bonus * max(0.0, -wb)))


def grid_points(base, kink):
    pts = set(base)
    pts.add(kink)
    return sorted(pts)


def temp_grid_rows(key, kind, shape, what, mode=0):
    """Grid rows (selector 0) of one model for one file."""
    fall, cap20 = shape
    rows = []
    if what in ("cool", "coolin"):
        for wb in COOL_WB:
            for db in grid_points(COOL_DB, cool_peak(wb)):
                y = (cool_capacity(wb, db, fall) if what == "cool"
                     else cool_input(wb, db))
                rows.append([0, key, kind, wb, db, r4(y), mode])
    else:
        for db in HEAT_DB:
            for wb in grid_points(HEAT_WB, heat_peak(db, cap20)):
                y = (heat_capacity(db, wb, cap20, mode) if what == "heat"
                     else heat_input(db, wb, cap20, mode))
                rows.append([0, key, kind, db, wb, r4(y), mode])
    return rows


def temp_peak_rows(key, shape, what):
    """Peak (limit) rows: grid value, outdoor value at the kink, value."""
    fall, cap20 = shape
    rows = []
    if what in ("cool", "coolin"):
        for wb in COOL_WB:
            p = cool_peak(wb)
            y = cool_capacity(wb, p, fall) if what == "cool" else cool_input(wb, p)
            rows.append(["cool", key, 0, wb, p, r4(y), 0])
    else:
        for db in HEAT_DB:
            p = heat_peak(db, cap20)
            y = (heat_capacity(db, p, cap20) if what == "heat"
                 else heat_input(db, p, cap20))
            rows.append(["heat", key, 0, db, p, r4(y), 0])
    return rows


# Air-to-water units: grid = the unit's water temperature, x = outdoor
# temperature; two quadratic pieces per group.
ATW_COOL_WATER = (7.0, 12.0, 18.0)
ATW_HEAT_WATER = (30.0, 35.0, 40.0, 45.0, 50.0, 55.0)
BOOSTER_WATER = (40.0, 50.0, 60.0, 70.0)


def atw_cool_fn(tw, inp):
    g = 0.95 + 0.025 * (tw - 12.0)
    if inp:
        g = 1.0 - 0.012 * (tw - 12.0)
        return lambda db: g * (1.0 + 0.012 * (db - 35.0) + 0.0002 * (db - 35.0) ** 2)
    return lambda db: g * (1.0 - 0.004 * (db - 35.0) - 0.0003 * max(0.0, db - 35.0) ** 2)


def atw_heat_fn(tw, inp, booster):
    if booster:
        k = 1.05 - 0.005 * (tw - 40.0)
        if inp:
            k = 0.8 + 0.012 * (tw - 40.0)
            return lambda wb: k * (1.0 - 0.003 * (wb - 7.0))
        return lambda wb: k * (1.0 + 0.004 * (wb - 7.0))
    h = 1.10 - 0.01 * (tw - 35.0)
    if inp:
        h = 0.85 + 0.012 * (tw - 35.0)
        return lambda wb: h * (1.0 - 0.006 * (wb - 7.0))
    return lambda wb: h * (1.0 + 0.02 * (wb - 7.0) + 0.0002 * min(0.0, wb - 7.0) ** 2
                           - 0.0008 * max(0.0, wb - 7.0))


def formula_group(selector, key, grid, fn, pieces, key_col=0):
    rows = []
    for lo, hi in pieces:
        a, b, c = fit_piece(fn, lo, hi)
        row = [key, 0, grid, lo, hi, a, b, c, key_col]
        if selector is not None:
            row = [selector] + row
        rows.append(row)
    return rows


def atw_temp_rows(unit, booster, key, what):
    inp = what in ("coolin", "heatin")
    rows = []
    if what in ("cool", "coolin"):
        if booster:
            return rows     # boosters take no cooling factor
        for tw in ATW_COOL_WATER:
            rows += formula_group(1, key, tw, atw_cool_fn(tw, inp),
                                  ((-5.0, 35.0), (35.0, 46.0)))
    else:
        waters = BOOSTER_WATER if booster else ATW_HEAT_WATER
        for tw in waters:
            rows += formula_group(1, key, tw, atw_heat_fn(tw, inp, booster),
                                  ((-20.0, 7.0), (7.0, 21.0)))
    return rows


def gen_temperature(cat):
    """a, b, g, h, TCpeak, TIpeak."""
    files = {"a.csv": [], "b.csv": [], "g.csv": [], "h.csv": [],
             "TCpeak.csv": [], "TIpeak.csv": []}
    head_grid = ["selector", "model", "kind", "grid", "x", "y", "key"]
    head_peak = ["direction", "model", "kind", "grid", "limit", "value", "key"]
    for name in ("a.csv", "b.csv", "g.csv", "h.csv"):
        files[name].append(head_grid)
    for name in ("TCpeak.csv", "TIpeak.csv"):
        files[name].append(head_peak)

    for o in cat.outdoors(*AIR_VRF):
        key = model_key(o.model)
        shape = SERIES_SHAPE[o.series]
        modes = [0] + ([o.heating_mode] if o.heating_mode in (1, 2) else [])
        files["a.csv"] += temp_grid_rows(key, 0, shape, "cool")
        files["g.csv"] += temp_grid_rows(key, 0, shape, "coolin")
        for m in modes:
            files["b.csv"] += temp_grid_rows(key, 0, shape, "heat", m)
            files["h.csv"] += temp_grid_rows(key, 0, shape, "heatin", m)
        files["TCpeak.csv"] += temp_peak_rows(key, shape, "cool")
        files["TCpeak.csv"] += temp_peak_rows(key, shape, "heat")
        files["TIpeak.csv"] += temp_peak_rows(key, shape, "coolin")
        files["TIpeak.csv"] += temp_peak_rows(key, shape, "heatin")

    # close-control packaged units: cooling only, keyed by the packaged key
    for key, _hkey, _p in cat.lh_keys():
        shape = SERIES_SHAPE["LH"]
        files["a.csv"] += temp_grid_rows(key, 0, shape, "cool")
        files["g.csv"] += temp_grid_rows(key, 0, shape, "coolin")
        files["TCpeak.csv"] += temp_peak_rows(key, shape, "cool")
        files["TIpeak.csv"] += temp_peak_rows(key, shape, "coolin")

    # air-to-water units on air-source systems: key unit + outdoor; the
    # power-input report also asks with outdoor + unit
    for unit, booster, o in cat.atw_pairs(AIR_VRF):
        key = unit.model + o.model
        files["a.csv"] += atw_temp_rows(unit, booster, key, "cool")
        files["b.csv"] += atw_temp_rows(unit, booster, key, "heat")
        for k in (key, o.model + unit.model):
            files["g.csv"] += atw_temp_rows(unit, booster, k, "coolin")
            files["h.csv"] += atw_temp_rows(unit, booster, k, "heatin")
    return files


# ---------------------------------------------------------------------------
# Over-connection (c, d), power input over-connection (e, f), piping (i, j)
# and K factor (k).

CONNECTION_RATIOS = (1.0, 1.1, 1.2, 1.3, 1.5)


def connection_factor(ratio, heating):
    """Capacity gain when more indoor capacity is connected than rated."""
    u = min(ratio, 1.3) - 1.0
    if heating:
        return 1.0 + 0.35 * u - 0.6 * u * u
    return 1.0 + 0.45 * u - 0.75 * u * u


def gen_connection(cat):
    """c.csv (cooling) and d.csv (heating): point or formula lines."""
    files = {"c.csv": [["selector", "model", "kind", "x", "y", "flag"]],
             "d.csv": [["selector", "model", "kind", "x", "y", "flag"]]}
    for o in cat.outdoors(*(AIR_VRF + WATER)):
        key = model_key(o.model)
        base = code_basis(o)
        for name, heating in (("c.csv", False), ("d.csv", True)):
            rated = o.heat_kw if heating else o.cool_kw
            if o.series in WATER:
                # water-cooled lines: one quadratic up to 130 %, flat after
                f = lambda L, h=heating: connection_factor(L / float(base), h)
                a, b, c = fit_piece(f, base, base * 1.3)
                files[name].append([1, key, 0, base, int(base * 1.3), a, b, c, 1])
                files[name].append([1, key, 0, int(base * 1.3), base * 3, 0, 0,
                                    r4(f(base * 1.3)), 1])
                continue
            absolute = o.series in ("Q3", "ZVQ3")
            for ratio in CONNECTION_RATIOS:
                y = connection_factor(ratio, heating)
                if absolute:
                    # these lines state the capacity in kW (flag 0)
                    files[name].append([0, key, 0, int(round(base * ratio)),
                                        round(y * rated, 2), 0])
                else:
                    files[name].append([0, key, 0, int(round(base * ratio)),
                                        r4(y), 1])
    return files


def input_factor(ratio, heating):
    u = ratio - 1.0
    if heating:
        return 1.0 + 0.30 * u - 0.25 * u * u
    return 1.0 + 0.35 * u - 0.25 * u * u


def gen_input_connection(cat):
    """e.csv and f.csv: relative input factors (flag 1) by connected code."""
    files = {"e.csv": [["model", "kind", "low", "high", "a", "b", "c", "flag"]],
             "f.csv": [["model", "kind", "low", "high", "a", "b", "c", "flag"]]}
    for o in cat.outdoors(*(AIR_VRF + WATER)):
        key = model_key(o.model)
        base = float(code_basis(o))
        for name, heating in (("e.csv", False), ("f.csv", True)):
            # exact expansion of input_factor(L / base) in L
            k1 = 0.30 if heating else 0.35
            a = -0.25 / (base * base)
            b = (k1 + 0.5) / base
            c = 1.0 - k1 - 0.25
            top = int(base * 1.5)
            files[name].append([key, 0, int(base), top, a, b, c, 1])
            files[name].append([key, 0, top, int(base * 4), 0, 0,
                                r4(input_factor(1.5, heating)), 1])
    return files


def pipe_drop(rho, heating):
    """Capacity lost at 165 m equivalent length for a load ratio rho."""
    if heating:
        return 0.04 + 0.04 * rho
    return 0.08 + 0.10 * rho


def pipe_pieces(drop):
    """Quadratic from 7.5 m to 100 m, then its tangent line to 220 m."""
    k1 = 0.6 * drop / 157.5
    k2 = 0.4 * drop / (157.5 * 157.5)
    a, b, c = -k2, -k1 + 15.0 * k2, 1.0 + 7.5 * k1 - 56.25 * k2
    v100 = a * 1e4 + b * 100 + c
    s100 = 2 * a * 100 + b
    return [(7.5, 100.0, a, b, c), (100.0, 220.0, 0.0, s100, v100 - 100.0 * s100)]


def pipe_ref_rows(key, base, heating):
    rows = []
    for rho in (0.5, 1.0, 1.3):
        grid = int(round(base * rho))
        for lo, hi, a, b, c in pipe_pieces(pipe_drop(rho, heating)):
            rows.append(["ref", key, 0, grid, lo, hi, a, b, c, 0])
    return rows


def gen_pipe(cat):
    """i.csv (cooling) and j.csv (heating)."""
    head = ["section", "model", "kind", "grid", "low", "high", "a", "b", "c",
            "key"]
    files = {"i.csv": [head], "j.csv": [head]}
    for o in cat.outdoors(*(AIR_VRF + WATER)):
        key = model_key(o.model)
        for name, heating in (("i.csv", False), ("j.csv", True)):
            files[name] += pipe_ref_rows(key, code_basis(o), heating)
            if o.series == "HVN":
                # water circuit from the hybrid controller to the units
                slope = 0.0006 if heating else 0.0008
                files[name].append(["water", key, 0, 0, 0, 30, 0, -slope, 1.0, 0])
                files[name].append(["water", key, 0, 0, 30, 120, -2e-6,
                                    -slope + 1.2e-4, 1.0 - 30 * 1.2e-4
                                    + 2e-6 * 900, 0])
    # close-control units correct cooling only; the total is the indoor code
    for key, _h, p in cat.lh_keys():
        base = lh_capacity(cat, p)
        cat_rows = pipe_ref_rows(key, base, False)
        files["i.csv"] += cat_rows
    return files


def lh_capacity(cat, p):
    for o in cat.outdoor:
        if o.model == p.model:
            return o.cap_code
    for o in cat.outdoor:
        if p.paired and o.model == p.paired[0]:
            return o.cap_code * len(p.paired)
    return 250


K_CURVE = ((-20.0, 0.95), (-15.0, 0.94), (-10.0, 0.92), (-5.0, 0.90),
           (0.0, 0.88), (2.0, 0.88), (5.0, 0.93), (7.0, 0.98), (10.0, 1.0))
# the small N line keeps a two-point curve
K_CURVE_N = ((0.0, 0.90), (7.0, 0.98))


def gen_kfactor(cat):
    """k.csv: defrost (K) factor over the heating outdoor temperature."""
    rows = [["model", "kind", "x", "y"]]
    for o in cat.outdoors(*AIR_VRF):
        key = model_key(o.model)
        curve = K_CURVE_N if o.series == "N" else K_CURVE
        gain = 0.01 if o.heating_mode == 2 else 0.0
        for x, y in curve:
            rows.append([key, 0, x, r4(min(1.0, y + gain))])
    return {"k.csv": rows}


# ---------------------------------------------------------------------------
# Water-source corrections (l, m capacity; n, o input) and pressure drop.

def nominal_flow(o):
    """Nominal water flow of one module in m3/h (about 0.023 m3/h per code)."""
    modules = max(1, len(o.modules))
    if o.water_flow > 0:
        return o.water_flow / modules
    return round(o.cap_code / modules * 0.023, 2)


def unit_flow(unit):
    return unit.water_cool_flow if unit.water_cool_flow > 0 else round(
        unit.cap_code * 0.0172, 2)


def formula_row(section, key, lo, hi, fn, flag=0):
    a, b, c = fit_piece(fn, lo, hi)
    row = [key, 0, lo, hi, a, b, c, flag]
    return [section] + row if section is not None else row


def water_rows(o, heating, inp):
    key = model_key(o.model)
    rows = []
    # indoor air: wet bulb (cooling) or dry bulb (heating) at the units
    if heating:
        air = (lambda t: 1.0 + 0.01 * (t - 20.0)) if inp else (
            lambda t: 1.0 - 0.008 * (t - 20.0))
        pieces = ((10.0, 20.0), (20.0, 30.0))
    else:
        air = (lambda t: 1.0 + 0.012 * (t - 19.0)) if inp else (
            lambda t: 1.0 + 0.025 * (t - 19.0) - 0.0004 * (t - 19.0) ** 2)
        pieces = ((12.0, 19.0), (19.0, 26.0))
    rows += [formula_row("air", key, lo, hi, air) for lo, hi in pieces]
    # inlet water temperature
    if heating:
        wt = (lambda t: 1.0 - 0.006 * (t - 20.0)) if inp else (
            lambda t: 1.0 + 0.011 * (t - 20.0) - 0.0001 * (t - 20.0) ** 2)
        pieces = ((-5.0, 20.0), (20.0, 45.0))
    else:
        wt = (lambda t: 1.0 + 0.012 * (t - 30.0)) if inp else (
            lambda t: 1.0 - 0.006 * (t - 30.0) - 0.00005 * (t - 30.0) ** 2)
        pieces = ((10.0, 30.0), (30.0, 45.0))
    rows += [formula_row("wtemp", key, lo, hi, wt) for lo, hi in pieces]
    # water flow per module
    n = nominal_flow(o)
    rows += volume_rows(key, n, heating, inp)
    return rows


def volume_rows(key, n, heating, inp):
    if inp:
        fn = lambda q: 1.0 + 0.04 * (1.0 - q / n) ** 2 if q < n else 1.0 - 0.01 * (q / n - 1.0)
    else:
        drop = 0.05 if heating else 0.03
        fn = lambda q: 1.0 - drop * (1.0 - q / n) ** 2 if q < n else 1.0 + 0.01 * (q / n - 1.0)
    return [formula_row("wvolume", key, round(lo * n, 3), round(hi * n, 3), fn)
            for lo, hi in ((0.4, 1.0), (1.0, 2.0))]


def rowa_rows(unit, booster, key, heating, inp):
    """Air-to-water units on water-source systems: grid = the unit's water
    temperature, x = the inlet water temperature of the outdoor unit."""
    rows = []
    if not heating:
        if booster:
            return rows
        for tw in ATW_COOL_WATER:
            g = (1.0 - 0.012 * (tw - 12.0)) if inp else (0.95 + 0.025 * (tw - 12.0))
            s = 0.012 if inp else -0.006
            fn = lambda t, g=g, s=s: g * (1.0 + s * (t - 30.0))
            rows += formula_group("wtemprowa", key, tw, fn,
                                  ((10.0, 30.0), (30.0, 45.0)))
    else:
        for tw in (BOOSTER_WATER if booster else ATW_HEAT_WATER):
            if booster:
                g = (0.8 + 0.012 * (tw - 40.0)) if inp else (1.05 - 0.005 * (tw - 40.0))
            else:
                g = (0.85 + 0.012 * (tw - 35.0)) if inp else (1.10 - 0.01 * (tw - 35.0))
            s = -0.005 if inp else 0.009
            fn = lambda t, g=g, s=s: g * (1.0 + s * (t - 20.0))
            rows += formula_group("wtemprowa", key, tw, fn,
                                  ((-5.0, 20.0), (20.0, 45.0)))
    return rows


def gen_water(cat):
    head = ["section", "model", "kind", "low", "high", "a", "b", "c", "flag"]
    files = {n: [head] for n in ("l.csv", "m.csv", "n.csv", "o.csv")}
    plan = (("l.csv", False, False), ("m.csv", True, False),
            ("n.csv", False, True), ("o.csv", True, True))
    for name, heating, inp in plan:
        rows = files[name]
        for o in cat.outdoors(*WATER):
            rows += water_rows(o, heating, inp)
        # the air-to-water units' own water flow, on every system
        for unit, booster in cat.atw_units():
            rows += volume_rows(unit.model, unit_flow(unit), heating, inp)
        for unit, booster, o in cat.atw_pairs(WATER):
            rows += rowa_rows(unit, booster, unit.model + model_key(o.model),
                              heating, inp)
    return files


def gen_wdrop(cat):
    """wdrop.csv: pressure drop in kPa of one module over its water flow in
    m3/h (the callers divide the unit's flow by its module count), about
    20 kPa at the nominal flow."""
    rows = [["model", "kind", "low", "high", "a", "b", "c", "flag"]]
    for o in cat.outdoors(*WATER):
        n = nominal_flow(o)
        k = 18.0 / (n * n)
        lin = 2.0 / n
        rows.append([model_key(o.model), 0, 0, round(n, 3), k, lin, 0, 0])
        rows.append([model_key(o.model), 0, round(n, 3), round(3 * n, 3),
                     k, lin, 0, 0])
    for unit, _b in cat.atw_units():
        n = unit_flow(unit)
        rows.append([unit.model, 0, 0, round(3 * n, 3), 35.0 / (n * n), 0, 0, 0])
    return {"wdrop.csv": rows}


# ---------------------------------------------------------------------------
# DOAS table.

def gen_doas(cat):
    """doas.csv: capacities and inputs (kW) by supply-air setting and
    outdoor dry bulb, pipe factors by length, plain factor by outdoor wet
    bulb."""
    rows = [["section", "model", "kind", "grid", "low", "high", "a", "b", "c"]]
    for o in cat.outdoors("DOA"):
        key = model_key(o.model)
        cc, hc = o.cool_kw, o.heat_kw
        ci, hi_ = o.cool_input_kw or cc / 3.5, o.heat_input_kw or hc / 3.8
        for sup in (14.0, 16.0, 18.0, 20.0):
            fn = lambda db, s=sup: cc * (1.0 + 0.012 * (db - 33.0)
                                         - 0.0004 * (db - 33.0) ** 2
                                         - 0.02 * (s - 18.0))
            rows += [["tmpcpcl"] + r[:-1] for r in formula_group(
                None, key, sup, fn, ((20.0, 33.0), (33.0, 43.0)))]
        for sup in (18.0, 22.0, 26.0):
            fn = lambda db, s=sup: hc * (0.85 + 0.012 * db + 0.0002 * db * db
                                         - 0.01 * (s - 22.0))
            rows += [["tmpcpht"] + r[:-1] for r in formula_group(
                None, key, sup, fn, ((-10.0, 5.0), (5.0, 15.0)))]
        for sup in (14.0, 16.0, 18.0, 20.0):
            fn = lambda db, s=sup: ci * (1.0 + 0.016 * (db - 33.0)
                                         + 0.01 * (18.0 - s))
            rows += [["tmpincl"] + r[:-1] for r in formula_group(
                None, key, sup, fn, ((20.0, 33.0), (33.0, 43.0)))]
        for sup in (18.0, 22.0, 26.0):
            fn = lambda db, s=sup: hi_ * (1.1 - 0.01 * db + 0.008 * (s - 22.0))
            rows += [["tmpinht"] + r[:-1] for r in formula_group(
                None, key, sup, fn, ((-10.0, 5.0), (5.0, 15.0)))]
        # pipe factors: slightly above 1 below the rated 7.5 m (cut to 1.0
        # by the look-up), then falling
        for section, slope in (("pipecl", 0.0011), ("pipeht", 0.0005)):
            rows.append([section, key, 0, 0, 7.5, 0, -slope, 1.0 + 7.5 * slope])
            rows.append([section, key, 0, 7.5, 100, -1e-6, -slope + 1.5e-5,
                         1.0 + 7.5 * slope - 7.5 * 1.5e-5 + 1e-6 * 56.25])
        for x, y in K_CURVE:
            rows.append(["kfactor", key, 0, x, y])
    return {"doas.csv": rows}


# ---------------------------------------------------------------------------
# Humidity factor of the close-control units (ph).

PH_TEMPS = (21.0, 22.0, 23.0, 24.0, 25.0, 26.0)
PH_RATIOS = (0.5, 0.75, 1.0, 1.25)


def ph_segments(t, ratio):
    """(upper humidity limit, a, b, c) of the sensible factor over RH."""
    s0 = 0.93 + 0.025 * (t - 24.0) - 0.1 * (ratio - 0.75)
    return ((50.0, 0.0, -0.002, s0 + 0.09),
            (65.0, 0.0, -0.004, s0 - 0.01 + 0.2),
            (80.0, -0.0001, 0.007, s0 - 0.1025))


def gen_ph(cat):
    # the first line is never read as data
    rows = [["model", "code", "temperature", "loadratio", "extra", "humidity",
             "a", "b", "c"]]
    seen = set()
    for _key, hkey, p in cat.lh_keys():
        if hkey.upper() in seen:
            continue
        seen.add(hkey.upper())
        code = lh_capacity(cat, p)
        for t in PH_TEMPS:
            for ratio in PH_RATIOS:
                for limit, a, b, c in ph_segments(t, ratio):
                    rows.append([hkey, code, t, ratio, 0, limit, a, b, r4(c)])
    return {"ph.csv": rows}


# ---------------------------------------------------------------------------
# All-fresh (outdoor-air) units: AFTC (capacity, cooling), CTIAF, HTIAF and
# TIpeakAF (power input).

AFTC_KEYS = range(16, 35)


def aftc_builtin(k):
    """Coefficients (a, b, c) in x of the built-in all-fresh formula."""
    return (5e-5 - 4e-6 * k,
            6.5e-6 * k * k - 0.0004875 * k + 0.006362,
            0.07196 * k - 0.0005 * k * k - 0.4845)


def aftc_limit(k):
    return 46.0 - 0.25 * (k - 16)


def gen_aftc(cat):
    rows = [["section", "key", "a", "b", "c"]]
    for k in AFTC_KEYS:
        a, b, c = aftc_builtin(k)
        # above 40 DB the coil runs into its limit: an extra fall (x - 40)^2
        rows.append(["formula", k, a - 0.0003, b + 0.024, c - 0.48])
    for k in AFTC_KEYS:
        x = aftc_limit(k)
        a, b, c = aftc_builtin(k)
        rows.append(["peak", k, x, r4(a * x * x + b * x + c)])
    return {"AFTC.csv": rows}


AF_COOL_WB = (16.0, 20.0, 24.0, 27.0, 30.0, 32.0)
AF_HEAT_DB = (-10.0, -5.0, 0.0, 5.0, 10.0, 15.0, 20.0)


def af_cool_kink(wb):
    return 35.0 - 0.25 * (wb - 24.0)


def af_cool_input(wb, db):
    k = af_cool_kink(wb)
    return (1.0 + 0.015 * (min(db, k) - 33.0) + 0.015 * (wb - 27.0)
            + 0.006 * max(0.0, db - k))


def af_heat_kink(db):
    return db - 4.0


def af_heat_input(db, wb):
    k = af_heat_kink(db)
    return (1.0 - 0.014 * (min(wb, k) - 2.0) - 0.006 * max(0.0, wb - k)
            - 0.004 * (db - 7.0))


def gen_allfresh_input(cat):
    """CTIAF and HTIAF are read without section or heading: every line is a
    row that the model-less look-up matches, so they carry no heading and no
    line end after their last row."""
    cool, heat = [], []
    peak = [["direction", "model", "kind", "grid", "limit", "value", "key"]]
    for wb in AF_COOL_WB:
        k = af_cool_kink(wb)
        cool += formula_group(None, "", wb, lambda db, w=wb: af_cool_input(w, db),
                              ((21.0, k), (k, 43.0)))
        peak.append(["cool", "", 0, wb, k, r4(af_cool_input(wb, k)), 0])
    for db in AF_HEAT_DB:
        k = af_heat_kink(db)
        heat += formula_group(None, "", db, lambda wb, d=db: af_heat_input(d, wb),
                              ((db - 12.0, k), (k, db)))
        peak.append(["heat", "", 0, db, k, r4(af_heat_input(db, k)), 0])
    return {"CTIAF.csv": cool, "HTIAF.csv": heat, "TIpeakAF.csv": peak}


# ---------------------------------------------------------------------------
# Joints (firstbranch) and branch pipe diameters (diameterForBranch).

# metric capacity code -> imperial, for band limits of the UL lines
def to_imperial(cat, code):
    table = cat.vm.OUTDOOR_CAPACITY
    if code in table:
        return table[code][2]
    return int(round(code * 0.36))


def joint_bands(cat, series, refrigerant, ul):
    """(low, high, joint) bands of the downstream capacity code."""
    joints = [b for b in cat.branch
              if b.series == series and str(b.refrigerant) == str(refrigerant)
              and b.item_key == "ITEM_JOINT" and b.model != "QRDD-50AR-E"]
    joints.sort(key=lambda b: (b.rank, b.value2 == 0, b.value2))
    bands, low = [], 0
    for n, b in enumerate(joints):
        # the largest joint also takes every total above its limit
        high = 0 if n == len(joints) - 1 else b.value2
        if ul and high:
            high = to_imperial(cat, high)
        bands.append((low, high, b.model))
        if not high:
            break
        low = high + 1
    return bands


def outdoor_code_groups(cat):
    """Outdoor code -> (series, refrigerant, ul, [models]) in catalogue order."""
    groups = {}
    order = []
    for o in cat.outdoor:
        k = o.outdoor_code
        if k not in groups:
            groups[k] = (o.series, str(o.refrigerant), is_ul(o), [])
            order.append(k)
        groups[k][3].append(o)
    return [(k,) + groups[k] for k in order]


JOINT_SERIES = ("K", "Q3", "WK", "WQ3", "ZV", "ZVQ3", "N", "HVN", "DLV",
                "VMK", "VMQ")


def twinning_kits(o):
    hr = o.series in HEAT_RECOVERY
    n = len(o.modules)
    if n == 2:
        if hr:
            return ("BQJ-RQ900BK", "")
        return ("BQJ-RP400BK" if o.cap_code <= 500 else "BQJ-RP900BK", "")
    if n == 3:
        return (("BQJ-RQ1350BK", "BQJ-RQ900BK") if hr
                else ("BQJ-RP1350BK", "BQJ-RP900BK"))
    return None


def gen_firstbranch(cat):
    rows = [["#section", "kind", "spare", "name", "joint", "low", "high"]]
    # first joint of each outdoor model, sized by the outdoor capacity
    for o in cat.outdoor:
        if o.series not in JOINT_SERIES:
            continue
        bands = joint_bands(cat, o.series, o.refrigerant, is_ul(o))
        cap = code_basis(o)
        for low, high, joint in bands:
            if cap >= low and (high == 0 or cap <= high):
                rows.append(["first", o.model, joint])
                break
    # joints by outdoor code and downstream capacity code
    for code, series, ref, ul, _models in outdoor_code_groups(cat):
        if series not in JOINT_SERIES:
            continue
        for low, high, joint in joint_bands(cat, series, ref, ul):
            rows.append(["branch", code, 0, series, joint, low, high])
    # codes the engine uses for an outdoor unit without model
    for code, series, ref in ((50, "K", "3"), (1, "K", "0"), (75, "N", "3"),
                              (5, "N", "0")):
        if any(c == code for c, *_r in outdoor_code_groups(cat)):
            continue
        for low, high, joint in joint_bands(cat, series, ref, False):
            rows.append(["branch", code, 0, series, joint, low, high])
    # distribution pipes of the packaged lines: small pipe up to 140
    pipes = {b.model: b for b in cat.branch if b.item_key.startswith("ITEM_DISPIPE")}
    if pipes:
        for kind in (1, 2):
            rows.append(["joint", kind, 0, "TU", "BQT-D2-S", 0, 140])
            rows.append(["joint", kind, 0, "TU", "BQT-D2-L", 141, 0])
        rows.append(["joint", 3, 0, "TU", "BQT-D3-L", 0, 0])
        rows.append(["joint", 4, 0, "TU", "BQT-D4-L", 0, 0])
    # twinning kits of the multi-module units, per sales area (17 flags)
    for o in cat.outdoor:
        kits = twinning_kits(o)
        if kits:
            rows.append(["twinning", o.model, kits[0], kits[1]] + list(o.areas[:17]))
    return {"firstbranch.csv": rows}


def next_size(d):
    sizes = (6.35, 9.52, 12.7, 15.88, 19.05, 22.2, 25.4, 28.58)
    for a, b in zip(sizes, sizes[1:]):
        if abs(a - d) < 0.005:
            return b
    return d


# (upper downstream code, liquid, gas, alternative gas); 0 = open band
BRANCH_BANDS = ((50, 6.35, 12.7, 0), (140, 9.52, 15.88, 0),
                (200, 9.52, 19.05, 0), (300, 9.52, 22.2, 0),
                (400, 12.7, 25.4, 28.58), (650, 15.88, 28.58, 0),
                (800, 19.05, 31.75, 34.93), (1000, 19.05, 34.93, 38.1),
                (0, 19.05, 38.1, 34.93))
# heat recovery: high-pressure gas, low-pressure gas, alternative
BRANCH_BANDS_HR = ((200, 15.88, 19.05, 0), (300, 19.05, 22.2, 0),
                   (400, 19.05, 25.4, 28.58), (650, 22.2, 28.58, 0),
                   (800, 28.58, 31.75, 34.93), (0, 28.58, 34.93, 31.75))
BRANCH_BANDS_SMALL = ((50, 6.35, 12.7, 0), (99, 9.52, 15.88, 0),
                      (0, 9.52, 15.88, 19.05))
DV_BANDS = ((160, 9.52, 15.88, 12.7), (330, 9.52, 19.05, 15.88),
            (480, 12.7, 22.2, 19.05), (0, 15.88, 28.58, 22.2))


def band_rows(cat, bands, ul):
    out, low = [], 0
    for high, d1, d2, d3 in bands:
        h = to_imperial(cat, high) if (ul and high) else high
        out.append((low, h, d1, d2, d3))
        low = h + 1
    return out


def gen_diameter(cat):
    """diameterForBranch.csv: reading stops at the first unknown line, so
    the file has no heading."""
    rows = []
    groups = outdoor_code_groups(cat)
    for code, series, ref, ul, models in groups:
        if series not in JOINT_SERIES or series == "HVN":
            continue
        if series in ("N", "DLV"):
            bands = BRANCH_BANDS_SMALL
        elif series in HEAT_RECOVERY or series == "VMQ":
            bands = BRANCH_BANDS_HR
        else:
            bands = BRANCH_BANDS
        # the hot-heating lines offer the alternative gas size only to
        # their own models; every other line to all
        listed = ([m.model for m in models] if code in (83, 84, 85)
                  else ["ALL"])
        for low, high, d1, d2, d3 in band_rows(cat, bands, ul):
            rows.append(["branch", code, 0, series, low, high, d1, d2, d3]
                        + listed)
    for code, ref in ((50, 3), (1, 0)):
        if any(g[0] == code for g in groups):
            continue
        for low, high, d1, d2, d3 in band_rows(cat, BRANCH_BANDS, False):
            rows.append(["branch", code, 0, "K", low, high, d1, d2, d3, "ALL"])
    for ref in (3, 0):
        for variant in (0, 1):
            for low, high, d1, d2, d3 in band_rows(cat, DV_BANDS, variant == 1):
                rows.append(["dv", ref, low, high, d1, d2, d3, variant])
    # long main pipes of the K and WK lines take the next liquid size
    seen = set()
    for o in cat.outdoors("K", "WK"):
        if "-HP" in o.model or str(o.refrigerant) != "3" or o.cap_code in seen:
            continue
        seen.add(o.cap_code)
        rows.append(["outdoor", o.cap_code, 90.0, next_size(o.liquid1), o.liquid1])
    return {"diameterForBranch.csv": rows}


# ---------------------------------------------------------------------------
# Refrigerant charge.

# kg per metre of liquid pipe, R410A (code 3) and R22 (code 0)
CHARGE_PER_M = {
    3: {6.35: 0.023, 9.52: 0.06, 12.7: 0.12, 15.88: 0.2, 19.05: 0.29,
        22.2: 0.38},
    0: {6.35: 0.025, 9.52: 0.065, 12.7: 0.13, 15.88: 0.21, 19.05: 0.3,
        22.2: 0.4},
}
CHARGE_TYPE_SCALE = {"K": 1.0, "Q3": 1.0, "N": 1.0, "WK": 1.0, "WQ3": 1.0,
                     "ZV": 0.96, "ZVQ3": 0.96, "HVN": 1.0, "LH": 1.1,
                     "LF": 1.1, "DOA": 1.0}
# additional charge by total indoor capacity code: (upper, kg), 0 = open
ADD_BANDS = ((80, 2.0), (160, 2.5), (330, 3.0), (390, 3.5), (480, 4.5),
             (630, 5.0), (710, 6.0), (800, 8.0), (890, 9.0), (1070, 10.0),
             (1250, 12.0), (0, 14.0))
ADD_BANDS_US = ((30, 2.0), (58, 2.5), (119, 3.0), (140, 3.5), (173, 4.5),
                (227, 5.0), (256, 6.0), (288, 8.0), (320, 9.0), (385, 10.0),
                (450, 12.0), (0, 14.0))
# charge codes of the outdoor lines (sc2c): heat recovery 1, replacement 2
CHARGE_CODE_SERIES = {"Q3": 1, "WQ3": 1, "ZVQ3": 1, "ZV": 2}
CHARGE_CODE_EXTRA = {1: 1.0, 2: -0.5}


def factory_charge(o):
    st = system_type(o)
    c = o.cap_code
    if st in ("GUHU",):
        return round(0.8 + 0.012 * c, 2)
    if st in ("TU", "DLV"):
        return round(1.2 + 0.02 * c, 1)
    if st in ("LH", "LF"):
        return round(4.0 + 0.02 * c, 1)
    if st == "DOA":
        return round(5.0 + 0.025 * c, 1)
    if st == "N":
        return round(3.0 + 0.02 * c, 1)
    # VRF: 10 kg at code 200
    return round(5.0 + 0.025 * c, 1)


def gen_charge(cat):
    """refrigerantcharge.csv: reading stops at the first unknown line, so
    the file has no heading and no empty line."""
    rows = []
    for o in cat.outdoor:
        rows.append(["outdoor", o.model, factory_charge(o)])
    # largest total charge by system type and capacity index
    seen = set()
    for o in cat.outdoors("K", "Q3", "WK", "WQ3", "ZV", "ZVQ3", "HVN"):
        index = code_basis(o)
        st = system_type(o)
        ref = int(o.refrigerant)
        key = (ref, st, index)
        if key not in seen:
            seen.add(key)
            rows.append(["max", ref, st, 0, 0, index,
                         round(2.5 * factory_charge(o), 1)])
        if o.outdoor_code in (304, 305, 306):
            variant = 2 if ("ZUD-A1" in o.model or "VUDA-A1" in o.model) else 1
            key = (ref, st, index, o.outdoor_code, variant)
            if key not in seen:
                seen.add(key)
                rows.append(["max", ref, st, o.outdoor_code, variant, index,
                             round((2.5 + 0.2 * variant) * factory_charge(o), 1)])
    # charge per metre of liquid pipe
    for ref in (3, 0):
        for st in ("K", "Q3", "N", "WK", "WQ3", "ZV", "ZVQ3", "HVN", "LH",
                   "LF", "DOA"):
            if ref == 0 and st not in ("K", "Q3", "N"):
                continue
            for d in LIQUID_SIZES:
                rows.append(["pipefactor", ref, st, 0, d,
                             round(CHARGE_PER_M[ref][d] * CHARGE_TYPE_SCALE[st], 4)])
    # long systems of these lines carry more liquid per metre
    codes = sorted(set(o.outdoor_code for o in cat.outdoor
                       if o.outdoor_code in SPECIAL_CHARGE_CODES))
    for code in codes:
        for d in LIQUID_SIZES:
            rows.append(["pipefactor", 3, "", code, d,
                         round(CHARGE_PER_M[3][d] * 1.12, 4)])
    # fixed additional charge by total indoor capacity code
    for code, extra in ((0, 0.0),) + tuple(sorted(CHARGE_CODE_EXTRA.items())):
        for american, bands in ((0, ADD_BANDS), (1, ADD_BANDS_US)):
            low = 0
            for high, kg in bands:
                rows.append(["add", code, american, low, high, kg + extra])
                low = high + 1
    # sub branch controllers: by count on R410A, per unit otherwise
    for n in range(1, 17):
        rows.append(["slave", 3, n, round(1.0 * n, 1)])
    rows.append(["slave", 0, 1, 1.2])
    # small VRF: charge already in the unit for 30 m of piping
    seen = set()
    for o in cat.outdoors("N"):
        key = (int(o.refrigerant), o.cap_code)
        if key in seen or o.outdoor_code == 80:
            continue
        seen.add(key)
        rows.append(["nseries", key[0], key[1], round(1.8 + 0.004 * o.cap_code, 1)])
    # packaged TU lines: charge by bands of the equivalent liquid length
    for o in cat.outdoors("TU"):
        if o.model.startswith("HVZ"):
            continue
        scale = 0.5 if o.cap_code <= 71 else 1.0
        low = 0.0
        for high, kg in ((30.0, 0.0), (40.0, 0.6), (50.0, 1.2), (60.0, 1.8),
                         (70.0, 2.4), (0.0, 3.0)):
            rows.append(["tucharge", o.model, low, high, round(kg * scale, 2)])
            low = high
        rows.append(["siztucharge", o.model, 30.0, 0.02, 0, 0])
    for o in cat.outdoor:
        code = CHARGE_CODE_SERIES.get(o.series)
        if code is not None:
            rows.append(["sc2c", o.outdoor_code, code])
    # fixed amounts by model: the outdoor-air coil of the VMQ units and the
    # accumulator of the hot-heating line
    for o in cat.outdoor:
        if o.series == "VMQ":
            rows.append(["ou2dvm", o.model, round(1.0 + 0.005 * o.cap_code, 1)])
        elif o.outdoor_code in (83, 84, 85):
            rows.append(["ou2dvm", o.model, 1.0])
    return {"refrigerantcharge.csv": dedupe_sc2c(rows)}


def dedupe_sc2c(rows):
    out, seen = [], set()
    for r in rows:
        if r[0] == "sc2c":
            if r[1] in seen:
                continue
            seen.add(r[1])
        out.append(r)
    return out


# ---------------------------------------------------------------------------
# Pipe restrictions (restrictpipe) and the reducer chart (ikeichart).

def c_to_f(t):
    return round(t * 1.8 + 32.0, 1)


def gen_restrict(cat):
    rows = [["#section", "model", "value1", "value2", "value3", "value4"]]
    # total piping length against the longest main pipe to the controllers
    for o in cat.outdoor:
        if o.outdoor_code not in RESTRICT_CODES:
            continue
        total = float(o.total_length)
        for share, main in ((0.3, 110.0), (0.5, 90.0), (0.75, 70.0), (1.0, 50.0)):
            rows.append(["total", o.model, total * share, main])
    # heavier connection shortens the furthest lengths of heat recovery
    for o in cat.outdoors(*HEAT_RECOVERY):
        ctrl = float(o.outdoor_to_controller or 110)
        rows.append(["limit", o.model, int(o.cap_code * 1.3),
                     float(o.far_actual - 15), float(o.far_equiv - 15),
                     ctrl - 20.0])
        rows.append(["limit", o.model, 0, float(o.far_actual),
                     float(o.far_equiv), ctrl])
    # height rows: larger units allow 30 m between indoor units
    for o in cat.outdoors("K", "Q3", "WK", "WQ3", "ZV", "ZVQ3", "HVN"):
        if o.cap_code < 500:
            continue
        kind = 1 if str(o.refrigerant) == "0" else 0
        rows.append(["high", o.model, kind, 30.0, float(o.height_ctrl or 15),
                     15.0])
    # small VRF: heating outdoor range by indoor capacity code; the smallest
    # units stop heating earlier
    vrf_units = [i for i in cat.indoor if i.series in ("", "DLV")]
    for o in cat.outdoors("N"):
        ul = is_ul(o)
        units = [i for i in vrf_units if (i.ul == "1") == ul
                 and o.min_idu_code <= i.cap_code <= o.max_idu_code]
        codes = sorted(set((i.cap_code_ul if ul else i.cap_code, i.cap_code)
                           for i in units))
        for code, metric in codes:
            low = -10.0 if metric <= 20 else -20.0
            high = 15.5
            if ul:
                rows.append(["temp", o.model, code, c_to_f(low), c_to_f(high)])
            else:
                rows.append(["temp", o.model, code, low, high])
    return {"restrictpipe.csv": rows}


GAS_SIZES = (12.7, 15.88, 19.05, 22.2, 25.4, 28.58, 31.75, 34.93, 38.1, 41.28)
INDOOR_BANDS = ((50, 6.35, 12.7), (140, 9.52, 15.88), (200, 9.52, 19.05),
                (250, 9.52, 22.2))


def size_index(sizes, d):
    for i, s in enumerate(sizes):
        if abs(s - d) < 0.015:
            return i
    return None


def chart_judgements(sizes, std, pipe):
    """(diameter, judgement, value) around the standard size of a pipe.
    Liquid: one size smaller limits the length, larger ones need the
    charge check or are refused.  Gas: one size smaller costs capacity,
    one size larger is accepted."""
    i = size_index(sizes, std)
    if i is None:
        sizes = tuple(sorted(set(sizes + (std,))))
        i = size_index(sizes, std)
    # the chart compares hundredths: keep the size exactly as the unit has it
    sizes = sizes[:i] + (std,) + sizes[i + 1:]
    out = []
    plan = ({-2: (4, 0.0), -1: (3, 50.0), 0: (0, 0.0), 1: (2, 0.0), 2: (4, 0.0)}
            if pipe == 0 else
            {-2: (4, 0.0), -1: (5, 0.0), 0: (0, 0.0), 1: (1, 0.0), 2: (4, 0.0)})
    for step in sorted(plan):
        j = i + step
        if 0 <= j < len(sizes):
            out.append((sizes[j], plan[step][0], plan[step][1]))
    return out


def gen_ikei(cat):
    rows = [["#section", "name", "outdoorcode", "category", "capacity", "pipe",
             "diameter", "judgement", "value"]]
    liquid = (6.35, 9.52, 12.7, 15.88, 19.05, 22.2)
    for code, series, _ref, ul, models in outdoor_code_groups(cat):
        checked = [o for o in models if o.replace_check]
        if not checked:
            continue
        # outdoor unit: by the unit's capacity code, rising
        for o in sorted(checked, key=lambda m: m.cap_code):
            for pipe, sizes, std in ((0, liquid, o.liquid1), (1, GAS_SIZES, o.gas1)):
                for d, j, v in chart_judgements(sizes, std, pipe):
                    rows.append(["chart", "OU", code, 0, o.cap_code, pipe, d, j, v])
        # indoor units and joints by capacity band
        for cat_no, bands in ((1, INDOOR_BANDS),
                              (2, tuple((h if h else 9999, d1, d2)
                                        for h, d1, d2, _d3 in BRANCH_BANDS))):
            for high, d1, d2 in bands:
                for pipe, sizes, std in ((0, liquid, d1), (1, GAS_SIZES, d2)):
                    for d, j, v in chart_judgements(sizes, std, pipe):
                        if j == 3:
                            v = 30.0 if cat_no == 1 else 40.0
                        rows.append(["chart", "IU" if cat_no == 1 else "BR",
                                     code, cat_no, high, pipe, d, j, v])
    # liquid charge allowed before an enlarged liquid pipe must be refused
    for o in cat.outdoor:
        if o.replace_check:
            rows.append(["ref", o.model, round(0.04 * o.cap_code, 1)])
    return {"ikeichart.csv": rows}


# ---------------------------------------------------------------------------
# Rating data of the pair lines (GUHU, TU, DLV indoor factors).

# curve kinds (cooling, heating) of the TU lines, by name part
TU_CURVES = (("TAZL-RP250YHM-A", (2, 2)), ("HVZ-", (1, 1)), ("TAZL-RP", (1, 1)),
             ("YKAR1", (4, 2)), ("YKA", (3, 3)), ("VKA", (2, 3)))


def tu_curve_kinds(model):
    for part, kinds in TU_CURVES:
        if part in model:
            return kinds
    return (1, 1)


def pair_indoors(cat, o):
    """Indoor models connected straight to a pair outdoor model, by the
    rule of the catalogue's combination table: GUHU units within 15 of the
    outdoor capacity code, TU single units from 70 % to 115 % of it."""
    cands = [i for i in cat.indoor if i.series == o.series and i.ul == o.ul]
    if o.series == "GUHU":
        found = [i for i in cands if abs(i.cap_code - o.cap_code) <= 15]
    else:
        found = [i for i in cands
                 if o.cap_code * 0.7 <= i.cap_code <= o.cap_code * 1.15]
    if found or not cands:
        return found
    # no unit of the rule's range: rate the nearest size all the same
    best = min(abs(i.cap_code - o.cap_code) for i in cands)
    return [i for i in cands if abs(i.cap_code - o.cap_code) == best]


def and_areas(a, b):
    return [1 if (x and y) else 0 for x, y in zip(a, b)]


def gen_rating(cat):
    rows = [["#kind", "indoor", "outdoor", "cooling", "heating", "combination",
             "region flags 1..18"]]
    for o in cat.outdoors("GUHU", "TU"):
        for i in pair_indoors(cat, o):
            if is_ul(o):
                cool = min(i.cool_btu, o.cool_btu)
                heat = min(i.heat_btu, o.heat_btu)
            else:
                cool = min(i.cool_kw, o.cool_kw)
                heat = min(i.heat_kw, o.heat_kw)
            comb = round(i.sensible_kw / i.cool_kw, 3)
            rows.append(["rated", i.model, o.model, cool, heat, comb]
                        + and_areas(o.areas, i.areas))
    # indoor units of the multi-split line: their sensible ratio per outdoor
    for o in cat.outdoors("DLV"):
        for i in cat.indoor:
            if i.series != "DLV" or i.cap_code > o.cap_code:
                continue
            rows.append(["rated", i.model, o.model, i.cool_kw, i.heat_kw,
                         round(i.sensible_kw / i.cool_kw, 3)]
                        + and_areas(o.areas, i.areas))
    for o in cat.outdoors("TU"):
        ck, hk = tu_curve_kinds(o.model)
        rows.append(["graph", o.model, ck, hk])
    # the GU-A line states its corrections as curves instead of formulas
    for o in cat.outdoors("GUHU"):
        if not o.model.startswith("GU-A"):
            continue
        fall, cap20 = 0.013, 1.05
        for wb in COOL_WB:
            for db in grid_points(COOL_DB, cool_peak(wb)):
                rows.append(["reiclrt", o.model, wb, db, r4(cool_capacity(wb, db, fall))])
        for db in HEAT_DB:
            for wb in grid_points(HEAT_WB, heat_peak(db, cap20)):
                rows.append(["reihtrt", o.model, db, wb, r4(heat_capacity(db, wb, cap20))])
        for wb in COOL_WB:
            p = cool_peak(wb)
            rows.append(["reiclpk", o.model, wb, p, r4(cool_capacity(wb, p, fall))])
        for db in HEAT_DB:
            p = heat_peak(db, cap20)
            rows.append(["reihtpk", o.model, db, p, r4(heat_capacity(db, p, cap20))])
    return {"RatingData.csv": rows}


# ---------------------------------------------------------------------------
# DLV multi combinations (dlvmulcc).

def combos(codes, count, low_total, high_total):
    """Ascending code combinations (with repetition) of one size."""
    out = []

    def walk(start, left, acc, total):
        if left == 0:
            if low_total <= total <= high_total:
                out.append(tuple(acc))
            return
        for k in range(start, len(codes)):
            c = codes[k]
            if total + c * left > high_total:
                break
            walk(k, left - 1, acc + [c], total + c)

    walk(0, count, [], 0)
    return out


def gen_dlv(cat):
    rows = [["#section", "outdoor", "count", "codes 1..8", "cooling 1..8",
             "heating 1..8"]]
    codes = sorted(set(i.cap_code for i in cat.indoor if i.series == "DLV"))
    for o in cat.outdoors("DLV"):
        section = "multi" if o.dlv_flag == 0 else "tenzaro"
        c = float(o.cap_code)
        most = min(8, o.max_idu_count or 8)
        # every combination within 50 to 130 % of the outdoor code
        counts = range(1, most + 1)
        for n in counts:
            for combo in combos(codes, n, int(c * 0.5), int(c * 1.3)):
                total = float(sum(combo))
                ratio = total / c
                scale = ratio ** 0.9 if ratio < 1.0 else 1.0 + 0.1 * min(0.3, ratio - 1.0)
                cool_sys = o.cool_kw * scale
                heat_sys = o.heat_kw * scale
                cools = [round(cool_sys * k / total, 2) for k in combo]
                heats = [round(heat_sys * k / total, 2) for k in combo]
                pad = 8 - n
                rows.append([section, o.model, n] + list(combo) + [0] * pad
                            + cools + [0] * pad + heats + [0] * pad)
    return {"dlvmulcc.csv": rows}


# ---------------------------------------------------------------------------

GENERATORS = (gen_temperature, gen_connection, gen_input_connection, gen_pipe,
              gen_kfactor, gen_water, gen_wdrop, gen_doas, gen_ph, gen_aftc,
              gen_allfresh_input, gen_firstbranch, gen_diameter, gen_charge,
              gen_restrict, gen_ikei, gen_rating, gen_dlv)

# files whose last line must not be followed by a line end
OPEN_LAST_LINE = ("CTIAF.csv", "HTIAF.csv")

EXPECTED = ("a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
            "n", "o", "AFTC", "CTIAF", "HTIAF", "RatingData", "TCpeak",
            "TIpeak", "TIpeakAF", "diameterForBranch", "dlvmulcc", "doas",
            "firstbranch", "ikeichart", "ph", "refrigerantcharge",
            "restrictpipe", "wdrop")


def build(cat):
    files = {}
    for gen in GENERATORS:
        for name, rows in gen(cat).items():
            assert name not in files, name
            files[name] = rows
    assert sorted(files) == sorted(n + ".csv" for n in EXPECTED), sorted(files)
    return files


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "data", "calclib"))
    ap.add_argument("--models", default=None,
                    help="path of varento_models.py")
    args = ap.parse_args(argv)
    cat = Catalogue(load_models(args.models))
    files = build(cat)
    os.makedirs(args.out, exist_ok=True)
    for name in sorted(files):
        n = write_table(args.out, name, files[name],
                        final_eol=name not in OPEN_LAST_LINE)
        print("%-24s %6d lines" % (name, n))


if __name__ == "__main__":
    main()
