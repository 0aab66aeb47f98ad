"""Model definitions of the invented VARENTO product family.

One place for every model name, series, item key, capacity and pipe size, so
that the catalogue generator and the calculation-library tables agree.  Import
it; do not copy from it.  Field names of the record types are stable.

All lists are built at import time from compact line tables and are ordered
deterministically (file order of the generated catalogue).

Exports (record types in brackets):
  OUTDOOR [Outdoor], INDOOR [Indoor], BRANCHES [Branch] (joints, headers,
  multi-distribution and distribution pipes), CONTROLLERS [Controller]
  (main/single/water box/hybrid and sub branch controllers), BRANCH_BOXES
  [BranchBox], PACKAGED [Packaged] (LH/LF packaged units), GENERAL [General]
  (remote controllers, system controllers, ventilation units, PI/AI/DIDO
  controllers; the tuples REMOTE_CONTROLLERS, SYSTEM_CONTROLLERS,
  VENTILATION_UNITS and PI_AI_DIDO they are made from), NON_RELEASED,
  AREAS and AREA_PROFILES, INDOOR_CAPACITY and OUTDOOR_CAPACITY (capacity
  scales), OUTDOOR_BY_MODEL, INDOOR_BY_MODEL (first record of a model name).
The combination, packaged-multi, remote-controller map and series-mix rows
are derived from these in gen_catalogue (iuou_rows, vuv_multi_rows,
siz_rows, series_mix_rows).
"""

from collections import namedtuple

# ---------------------------------------------------------------------------
# Sales areas, in the fixed table order of the catalogue flag columns.
AREAS = (
    "Europe", "Oceania", "Africa", "Middle East", "China", "Korea", "Brazil",
    "Taiwan", "Asia (50Hz)", "Asia (60Hz)", "USA (UL)", "USA (non UL)",
    "USA (UL & non UL)", "Canada", "U.K", "Hong Kong", "Italy", "Turkey",
)


def _areas(*names):
    unknown = [n for n in names if n not in AREAS]
    assert not unknown, unknown
    return tuple(1 if a in names else 0 for a in AREAS)


# Availability profiles (18 flags each).
AREA_PROFILES = {
    # metric models of the 50 Hz markets
    "INTL50": _areas("Europe", "Oceania", "Africa", "Middle East", "China",
                     "Asia (50Hz)", "U.K", "Hong Kong", "Italy", "Turkey"),
    # metric models sold at both mains frequencies
    "INTL": _areas("Europe", "Oceania", "Africa", "Middle East", "China",
                   "Korea", "Brazil", "Taiwan", "Asia (50Hz)", "Asia (60Hz)",
                   "U.K", "Hong Kong", "Italy", "Turkey"),
    "INTL_NOT_BRAZIL": _areas("Europe", "Oceania", "Africa", "Middle East", "China",
                              "Korea", "Taiwan", "Asia (50Hz)", "Asia (60Hz)",
                              "U.K", "Hong Kong", "Italy", "Turkey"),
    "INTL60": _areas("Korea", "Brazil", "Taiwan", "Asia (60Hz)",
                     "Middle East"),
    "EU": _areas("Europe", "U.K", "Italy", "Turkey"),
    "ME": _areas("Middle East"),
    "OCEANIA": _areas("Oceania", "Asia (50Hz)", "Hong Kong"),
    "UL": _areas("USA (UL)", "USA (UL & non UL)", "Canada", "Brazil"),
    # non-UL 60 Hz lines of North America (Canada mixes UL and non-UL too)
    "NONUL": _areas("USA (non UL)", "USA (UL & non UL)", "Canada"),
    "BRAZIL": _areas("Brazil"),
    # the same lines where Brazil has no metric 60 Hz line of the series
    "NONUL60": _areas("USA (non UL)", "USA (UL & non UL)", "Canada", "Brazil"),
    "NA": _areas("USA (UL)", "USA (non UL)", "USA (UL & non UL)", "Canada"),
    # metric VRF indoor models, also sold beside the non-UL outdoor units
    "INTL_NONUL": _areas("Europe", "Oceania", "Africa", "Middle East", "China",
                         "Korea", "Brazil", "Taiwan", "Asia (50Hz)",
                         "Asia (60Hz)", "U.K", "Hong Kong", "Italy", "Turkey",
                         "USA (non UL)", "USA (UL & non UL)", "Canada"),
    "ALL": tuple(1 for _ in AREAS),
    "NONE": tuple(0 for _ in AREAS),
    # kept for the units that have them: listed only as a unit's own model
    "KEPT": tuple(2 if f else 0 for f in _areas("Europe", "Oceania", "Africa", "Middle East", "China",
                                                "Korea", "Brazil", "Taiwan", "Asia (50Hz)", "Asia (60Hz)",
                                                "U.K", "Hong Kong", "Italy", "Turkey")),
    # older refrigerant (code 0) models still listed for a few markets
    "R22": _areas("Middle East", "Africa", "China", "Asia (50Hz)",
                  "Asia (60Hz)", "Turkey"),
}

SERIES_CODES = ("K", "Q3", "N", "WK", "WQ3", "DLV", "GUHU", "TU", "LH", "LF",
                "ZV", "ZVQ3", "DOA", "HVN")
DOA_OUTDOOR_SERIES = ("VMK", "VMQ")

# Standard copper sizes (mm) the catalogue uses.
PIPE_SIZES = (6.35, 9.52, 12.7, 15.88, 19.05, 22.2, 25.4, 28.58, 31.75,
              34.93, 38.1, 41.28)

# ---------------------------------------------------------------------------
# Capacity scales.
# Indoor metric capacity code -> (cooling kW, heating kW, UL capacity code)
INDOOR_CAPACITY = {
    10: (1.2, 1.4, 4),
    15: (1.7, 1.9, 5),
    20: (2.2, 2.5, 6),
    25: (2.8, 3.2, 8),
    32: (3.6, 4.0, 12),
    40: (4.5, 5.0, 15),
    50: (5.6, 6.3, 18),
    63: (7.1, 8.0, 24),
    71: (8.0, 9.0, 27),
    80: (9.0, 10.0, 30),
    100: (11.2, 12.5, 36),
    125: (14.0, 16.0, 48),
    140: (16.0, 18.0, 54),
    160: (18.0, 20.0, 60),
    200: (22.4, 25.0, 72),
    250: (28.0, 31.5, 96),
    # packaged and room-air-conditioner sizes
    22: (2.2, 2.5, 7),
    35: (3.5, 4.0, 11),
    60: (6.0, 7.0, 21),
    500: (56.0, 63.0, 192),
}
# UL capacity code -> metric capacity code
UL_TO_METRIC = {ul: m for m, (_c, _h, ul) in INDOOR_CAPACITY.items()}

# Outdoor metric capacity code -> (cooling kW, heating kW, UL capacity code)
OUTDOOR_CAPACITY = {
    25: (2.5, 3.2, 9), 30: (3.0, 3.4, 10), 33: (3.3, 3.8, 11),
    35: (3.5, 4.0, 12), 40: (4.0, 4.5, 14), 42: (4.2, 5.0, 15),
    52: (5.2, 6.0, 17),
    50: (5.0, 6.0, 18),
    60: (6.0, 7.0, 21), 71: (7.1, 8.0, 24), 80: (8.0, 9.0, 27),
    100: (11.2, 12.5, 36), 112: (12.5, 14.0, 42), 120: (12.0, 13.5, 40),
    125: (14.0, 16.0, 48),
    140: (15.5, 18.0, 54), 160: (18.0, 20.0, 60), 200: (22.4, 25.0, 72),
    250: (28.0, 31.5, 96), 300: (33.5, 37.5, 120), 350: (40.0, 45.0, 132),
    400: (45.0, 50.0, 144), 450: (50.0, 56.0, 168), 500: (56.0, 63.0, 192),
    550: (63.0, 69.0, 204), 600: (69.0, 76.5, 216), 650: (73.0, 81.5, 234),
    700: (80.0, 88.0, 264), 750: (85.0, 95.0, 276), 800: (90.0, 100.0, 288),
    850: (96.0, 108.0, 312), 900: (101.0, 113.0, 336),
    950: (108.0, 119.0, 348), 1000: (113.0, 127.0, 360),
    1050: (118.0, 132.0, 384), 1100: (124.0, 140.0, 408),
    1150: (130.0, 145.0, 420), 1200: (135.0, 150.0, 432),
    1250: (140.0, 156.0, 456), 1300: (145.0, 162.0, 480),
    1350: (150.0, 168.0, 504),
}
UL_OUTDOOR_TO_METRIC = {v[2]: k for k, v in OUTDOOR_CAPACITY.items()}

KW_TO_BTU = 3412.142


def kw_to_btu(kw):
    """BTU/h rounded to the nearest 100, as the data sheets print it."""
    return int(round(kw * KW_TO_BTU / 100.0)) * 100


# ---------------------------------------------------------------------------
# Record types.  Every field has a default so that lines only state what
# differs; the generator maps fields to catalogue columns.

def _record(name, fields):
    names = [f for f, _d in fields]
    cls = namedtuple(name, names)
    cls.__new__.__defaults__ = tuple(d for _f, d in fields)
    return cls


OUTDOOR_FIELDS = (
    ("model", ""), ("series", ""), ("unit_type", ""), ("item_key", ""),
    ("frequency", "50/60"), ("refrigerant", "3"), ("ul", "0"),
    # UL flag written when it differs from "ul", which also says whether
    # names, codes and the library's tables are imperial
    ("listed_ul", ""),
    ("outdoor_code", 0),        # model-line code (IsRestrictedOutdoorCode ...)
    ("cooling_only", 0),
    ("cap_code", 0),            # standard (metric) capacity code, e.g. 400
    ("cap_code_ul", 0),         # imperial capacity code, e.g. 144
    ("horsepower", 0.0),
    ("cool_kw", 0.0), ("heat_kw", 0.0), ("cool_btu", 0.0), ("heat_btu", 0.0),
    ("cool_input_kw", 0.0), ("heat_input_kw", 0.0),
    ("min_idu_code", 0), ("max_idu_code", 0),
    ("min_idu_count", 1), ("max_idu_count", 0),
    ("min_total_code", 0), ("max_total_code", 0), ("max_total_percent", 0),
    # piping limits (m)
    ("total_length", 0), ("far_actual", 0), ("far_equiv", 0),
    ("after_first_branch", 0), ("after_first_branch_ext", 0),
    ("between_modules", 0), ("outdoor_to_controller", 0),
    ("bend_equiv", 0.0),
    # height limits (m)
    ("height_up", 0), ("height_down", 0), ("height_indoor", 0),
    ("height_ctrl", 0), ("height_up_ext", 0.0), ("height_down_ext", 0.0),
    ("height_to_box", 0.0), ("height_box_indoor", 0.0),
    # pipe sizes at the unit (mm): main pair + third diameter, module pairs
    ("liquid1", 0.0), ("gas1", 0.0), ("third1", 0.0), ("gas1_alt", 0.0),
    ("liquid2", 0.0), ("gas2", 0.0), ("liquid3", 0.0), ("gas3", 0.0),
    ("liquid4", 0.0), ("gas4", 0.0), ("oil_balance", 0.0),
    ("modules", ()),            # module model names of a combined unit
    ("address_count", 1),       # Q-BUS addresses = modules
    ("pipe_label", 1),          # pipe-size label shown at the unit
    ("max_dispipe", 0),         # largest distribution pipe (2..4) below it
    ("dlv_flag", 0),            # 1 units on branch boxes, 2 N with branch boxes
    ("chart_index", 0),         # column of the packaged-multi charts
    ("fresh_air", 0), ("oa_unit", 0),
    ("atw_hex", 0), ("atw_booster", 0),  # 1 alone/mixed, 3 only mixed
    ("wcb_allowed", 0), ("hdv_allowed", 0), ("rac_kit", 0),
    ("class_text", ""),         # "KAX", "RAC", "VUV" or empty
    ("replace_check", 0),       # existing-pipe (replacement) check
    ("sort2", 0),               # second sort key (descending)
    ("seacoast", 0),            # a "-BS" variant exists
    ("water_flow", 0.0), ("water_flow_min", 0.0), ("water_flow_max", 0.0),
    ("power_supply", ""), ("current", ""),
    ("heating_mode", 0), ("setting_mode", 0), ("gly", 0),
    ("released", 1), ("areas", AREA_PROFILES["INTL"]),
    ("size_value", 0),          # LH/LF set (and code 28) size on the drawing, 1-5
)
Outdoor = _record("Outdoor", OUTDOOR_FIELDS)

INDOOR_FIELDS = (
    ("model", ""), ("series", ""), ("unit_type", ""), ("item_key", ""),
    ("frequency", "50/60"), ("refrigerant", "3"), ("ul", "0"),
    ("listed_ul", ""),          # as for the outdoor records
    ("cap_code", 0), ("cap_code_ul", 0),
    ("cool_kw", 0.0), ("sensible_kw", 0.0), ("heat_kw", 0.0),
    ("cool_btu", 0.0), ("sensible_btu", 0.0), ("heat_btu", 0.0),
    ("cool_input_kw", 0.0), ("heat_input_kw", 0.0), ("current", 0.0),
    ("airflow_m3min", 0.0), ("bypass_factor", 0.0),
    ("fresh_air", "FALSE"),     # "TRUE" for fresh-air-intake models
    ("address_count", 1), ("name_text", ""), ("class_text", ""),
    ("panel", ""), ("wiring", ""),
    ("rc_supply", ""),          # "betsukon": remote controller sold apart
    ("rc_type", "Wired"),
    ("acc1_kind", ""), ("acc1_model", ""), ("acc2_kind", ""), ("acc2_model", ""),
    ("liquid", 0.0), ("gas", 0.0),          # standard connection sizes
    ("liquid_rp", 0.0), ("gas_rp", 0.0),    # replacement-line sizes
    ("rc_option", 0),           # 2 = default remote controller added
    ("default_rc", ""),
    ("packaged_conn", 0), ("branch_box_ok", 0), ("capacity_limited", 0),
    ("damper", 0), ("vav", 0), ("water_cool_flow", 0.0),
    ("water_heat_flow", 0.0),
    ("released", 1), ("areas", AREA_PROFILES["INTL"]),
    # inlet water temperature ranges of air-to-water units (degrees C; the
    # generator writes degrees F on UL records)
    ("inlet_cool_min", 0.0), ("inlet_cool_max", 0.0),
    ("inlet_heat_min", 0.0), ("inlet_heat_max", 0.0),
)
Indoor = _record("Indoor", INDOOR_FIELDS)

BRANCH_FIELDS = (
    ("model", ""), ("series", ""), ("unit_type", ""), ("item_key", ""),
    ("frequency", "50/60"), ("refrigerant", "3"), ("ul", "0"),
    ("rank", 0),                # first numeric column: joint size rank
    ("value2", 0),              # largest downstream capacity code (metric)
    ("branch_count", 2),
    ("branch_limit", 0),        # upper outdoor capacity code, metric (0 none)
    ("header_limit", 0),        # upper outdoor capacity code, imperial
    ("areas", AREA_PROFILES["ALL"]),
)
Branch = _record("Branch", BRANCH_FIELDS)

CONTROLLER_FIELDS = (
    ("model", ""), ("series", ""), ("unit_type", ""), ("item_key", ""),
    ("frequency", "50/60"), ("refrigerant", "3"), ("ul", "0"),
    ("ports", 8), ("cool_input_kw", 0.0), ("heat_input_kw", 0.0),
    ("address_count", 1), ("name_text", ""),
    ("text1", ""), ("text2", ""), ("text3", ""),
    ("capacity_limit", 0),      # 0 = no limit
    ("limited_ports", 0),
    ("text5", ""),
    ("released", 1),
    ("oa_layout", 0),           # single controller of the DOA layout
    ("areas", AREA_PROFILES["ALL"]),
    ("slave", False),           # True: sub controller row ("dvslave")
    ("type_mark", ""),          # "GA", "GB", "HA", "HB", "TGU", "GD", "A"
    ("ha_flag", 0),             # HA type (restricted outdoor lines)
    ("sub_port_index", 0),      # port after which sub controllers hang
    ("port_factor", 0),         # 0.97 ratio factor may apply below it
    ("charge_flag", 0),         # extra refrigerant charge of a main unit
    ("outdoor_restriction", 0),  # sub controller: restricted outdoor only
)
Controller = _record("Controller", CONTROLLER_FIELDS)

BRANCH_BOX_FIELDS = (
    ("model", ""), ("series", ""), ("unit_type", "Branch Box"),
    ("item_key", "ITEM_BRANCHBOX"),
    ("frequency", "50/60"), ("refrigerant", "3"), ("ul", "0"),
    ("ports", 5), ("name_text", ""), ("text2", ""), ("text3", ""),
    ("text4", ""), ("released", 1), ("box_flag", 1), ("address_count", 0),
    ("two_port", 0),
    ("port_sizes", ()),         # (liquid, gas) of ports 0..4
    ("areas", AREA_PROFILES["ALL"]),
)
BranchBox = _record("BranchBox", BRANCH_BOX_FIELDS)

PACKAGED_FIELDS = (
    ("model", ""), ("series", ""), ("unit_type", ""), ("item_key", ""),
    ("frequency", "50"), ("refrigerant", "3"), ("ul", "0"),
    ("sort_code", 0), ("paired", ()), ("second", ()), ("circuits", 1),
    ("released", 1), ("areas", AREA_PROFILES["INTL50"]),
)
Packaged = _record("Packaged", PACKAGED_FIELDS)

GENERAL_FIELDS = (
    ("kind", ""),               # "remcon", "syscon", "aerwyn", "dcmc"
    ("unit_type", ""), ("model", ""), ("item_key", ""),
    ("frequency", "50"), ("series", ""),
    ("family", 0),              # remcon: 0 KA, 1 KE, 2 ventilation
    ("class_value", 0), ("values", ()), ("texts", ()),
    ("released", 1), ("areas", AREA_PROFILES["ALL"]),
)
General = _record("General", GENERAL_FIELDS)

# ---------------------------------------------------------------------------
# Helpers.

def outdoor_pipes(code):
    """(liquid, gas, alternative gas) at the outdoor unit by metric code."""
    if code <= 60:
        return (6.35, 12.7, 0.0)
    if code <= 80:
        return (9.52, 15.88, 0.0)
    if code <= 160:
        return (9.52, 15.88, 19.05)
    if code <= 200:
        return (9.52, 19.05, 22.2)
    if code <= 300:
        return (9.52, 22.2, 25.4)
    if code <= 450:
        return (12.7, 28.58, 25.4)
    if code <= 650:
        return (15.88, 28.58, 31.75)
    if code <= 900:
        return (19.05, 34.93, 38.1)
    return (19.05, 41.28, 38.1)


def indoor_pipes(code):
    if code <= 50:
        return (6.35, 12.7)
    if code <= 140:
        return (9.52, 15.88)
    if code <= 200:
        return (9.52, 19.05)
    return (9.52, 22.2)


def module_split(code, count):
    """Split a combined outdoor capacity code into module codes, as equal as
    the module sizes allow, largest module first."""
    sizes = sorted(k for k in OUTDOOR_CAPACITY if 100 <= k <= 500)
    if count == 1:
        return [code]
    best = None
    if count == 2:
        for a in sizes:
            b = code - a
            if b in sizes and b <= a:
                cand = (a - b, [a, b])
                best = min(best, cand) if best else cand
    elif count == 3:
        for a in sizes:
            for b in sizes:
                c = code - a - b
                if c in sizes and c <= b <= a:
                    cand = (a - c, [a, b, c])
                    best = min(best, cand) if best else cand
    if best is None:
        raise ValueError("no module split for %d x%d" % (code, count))
    return best[1]


# ---------------------------------------------------------------------------
# Outdoor units.
#
# A line is one product range: one series, one outdoor code (the model-line
# code the rules test), one unit type (OD<n>, its item key ITEM_ODU<n>) and a
# naming pattern; "{c}" is the capacity code as the name shows it (metric
# "200", imperial "096").  The outdoor code groups follow the drawers: one
# module, two modules, three modules, distributor, combined.  The unit type
# follows the modules too: a single unit takes a type whose layout has the
# main pipe only, or it is drawn as two modules with a second pipe pair.

SERIES_LIMITS = {
    # total, far actual, far equivalent, after first branch (std, ext),
    # height up, down, between indoor units, indoor to controller,
    # extended up/down, bend equivalent length
    "K":    (1000, 165, 190, 40, 90, 50, 40, 15, 15, 90.0, 90.0, 0.5),
    "Q3":   (1000, 165, 190, 40, 90, 50, 40, 15, 15, 90.0, 90.0, 0.5),
    "WK":   (500, 165, 190, 40, 90, 50, 40, 15, 15, 50.0, 40.0, 0.5),
    "WQ3":  (500, 165, 190, 40, 90, 50, 40, 15, 15, 50.0, 40.0, 0.5),
    "ZV":   (500, 165, 190, 40, 90, 50, 40, 15, 15, 50.0, 40.0, 0.5),
    "ZVQ3": (500, 165, 190, 40, 90, 50, 40, 15, 15, 50.0, 40.0, 0.5),
    "N":    (300, 120, 150, 30, 60, 50, 30, 15, 15, 50.0, 40.0, 0.3),
    "DLV":  (115, 65, 80, 25, 25, 50, 40, 15, 15, 50.0, 40.0, 0.3),
    "GUHU": (20, 20, 20, 0, 0, 12, 12, 0, 0, 12.0, 12.0, 0.3),
    "TU":   (100, 75, 80, 20, 20, 30, 30, 1, 0, 30.0, 30.0, 0.3),
    "LH":   (120, 100, 120, 0, 0, 30, 30, 0, 0, 30.0, 30.0, 0.5),
    "LF":   (120, 100, 120, 0, 0, 30, 30, 0, 0, 30.0, 30.0, 0.5),
    "HVN":  (1000, 165, 190, 40, 90, 50, 40, 15, 15, 50.0, 40.0, 0.5),
    "VMK":  (300, 100, 125, 30, 30, 50, 40, 15, 15, 50.0, 40.0, 0.5),
    "VMQ":  (300, 100, 125, 30, 30, 50, 40, 15, 15, 50.0, 40.0, 0.5),
}

# (series, outdoor code, unit type number or "SIZ<n>", pattern, capacities,
#  modules per unit, extra fields)
_M = dict(frequency="50/60", refrigerant="3", ul="0")
_UL = dict(frequency="60", refrigerant="3", ul="1", areas=AREA_PROFILES["UL"])
_R22 = dict(frequency="50", refrigerant="0", ul="0", areas=AREA_PROFILES["R22"])
_HR = dict(wcb_allowed=1, atw_hex=1, atw_booster=3)
_HR2 = dict(wcb_allowed=1, atw_hex=1, atw_booster=1)

OUTDOOR_LINES = [
    # --- K: heat pump -----------------------------------------------------
    ("K", 61, 18, "TAVK-P{c}YHM-A", range(200, 501, 50), 1,
     dict(_M, fresh_air=1, atw_hex=3, rac_kit=1, seacoast=1, heating_mode=1)),
    ("K", 61, 18, "TAVK-P{c}YCM-A", (200, 250, 300), 1,
     dict(_M, cooling_only=1, areas=AREA_PROFILES["ME"], frequency="50")),
    ("K", 62, 16, "TAVK-P{c}YHM-A", range(550, 901, 50), 2,
     dict(_M, fresh_air=1, seacoast=1, heating_mode=1)),
    ("K", 63, 17, "TAVK-P{c}YHM-A", range(950, 1351, 50), 3, dict(_M)),
    ("K", 183, 20, "TAVK-P{c}YSHM-A", range(200, 451, 50), 1,
     dict(_M, frequency="50", areas=AREA_PROFILES["ME"])),
    ("K", 184, 21, "TAVK-P{c}YSHM-A", (500, 600, 700, 800), 2,
     dict(_M, frequency="50", areas=AREA_PROFILES["ME"])),
    ("K", 185, 25, "TAVK-P{c}YSHM-A", (950, 1000, 1100, 1200, 1300, 1350),
     3,
     dict(_M, frequency="50", areas=AREA_PROFILES["ME"])),
    # modular EP line: the unit's module names carry EP250 ... EP450
    ("K", 186, 37, "TAVK-EP{c}YHM-A", (250, 300, 350, 400, 450), 1,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50")),
    ("K", 187, 22, "TAVK-EP{c}YHM-A", (500, 600, 700, 800, 900), 2,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50")),
    ("K", 188, 26, "TAVK-EP{c}YHM-A",
     (1000, 1100, 1150, 1200, 1250, 1300, 1350), 3,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50")),
    ("K", 191, 38, "TAVK-P{c}KNGM-A", (300, 400, 500), 1, dict(_M)),
    ("K", 192, 23, "TAVK-P{c}KNGM-A", (600, 700, 750, 800), 2, dict(_M)),
    ("K", 193, 30, "TAVK-P{c}KNGM-A", (900, 1000, 1100, 1200), 3, dict(_M)),
    # hot-heating line (-HP)
    ("K", 83, 45, "TAVK-HP{c}YHM-A", (200, 250, 300), 1,
     dict(_M, heating_mode=2)),
    ("K", 84, 24, "TAVK-HP{c}YHM-A", (400, 500, 600), 2,
     dict(_M, heating_mode=2)),
    ("K", 85, 31, "TAVK-HP{c}YHM-A", (750, 800, 900), 3,
     dict(_M, heating_mode=2)),
    ("K", 83, 45, "TAVK-HP{c}THMU-A", (72, 96), 1,
     dict(_UL, heating_mode=2)),
    # regional line taken by the indoor auto selection (GWD / GNWD)
    ("K", 131, 46, "TAVK-P{c}GWD", (200, 250, 300, 350, 400), 1,
     dict(_M, areas=AREA_PROFILES["OCEANIA"], frequency="50")),
    # the same units without "-P" and as "-A1" variant: never auto-selected
    ("K", 131, 46, "TAVK-EP{c}GWD", (200,), 1,
     dict(_M, areas=AREA_PROFILES["OCEANIA"], frequency="50")),
    ("K", 131, 46, "TAVK-P{c}GWD-A1", (200,), 1,
     dict(_M, areas=AREA_PROFILES["OCEANIA"], frequency="50")),
    ("K", 132, 28, "TAVK-P{c}GNWD", (500, 600, 700), 2,
     dict(_M, areas=AREA_PROFILES["OCEANIA"], frequency="50")),
    ("K", 133, 32, "TAVK-P{c}GNWD", (900, 1000, 1100), 3,
     dict(_M, areas=AREA_PROFILES["OCEANIA"], frequency="50")),
    # North America
    ("K", 158, 47, "TAVK-P{c}THMU-A", (72, 96, 120, 144), 1, dict(_UL)),
    ("K", 200, 29, "TAVK-P{c}THMU-A", (192, 216, 264), 2, dict(_UL)),
    ("K", 200, 29, "TAVK-P{c}TSKMU-A", (288,), 2, dict(_UL)),
    ("K", 103, 18, "TAVK-P{c}YNMU-A", (72, 96, 144), 1,
     dict(_M, frequency="60", ul="0", areas=AREA_PROFILES["NONUL"])),
    ("K", 104, 49, "TAVK-P{c}YNMU-A", (192, 264), 2,
     dict(_M, frequency="60", ul="0", areas=AREA_PROFILES["NONUL"])),
    # non-UL 60 Hz lines beside the UL ones: a mixed market's "nonUL"
    # choice finds every series its series buttons offer
    ("Q3", 314, 109, "TAVQ-P{c}YNMU-A", (72, 96, 144), 1,
     dict(_M, frequency="60", ul="0", areas=AREA_PROFILES["NONUL"], **_HR)),
    ("ZV", 304, 110, "TAZV-RP{c}YNMU-A", (72, 96, 144), 1,
     dict(_M, frequency="60", ul="0", areas=AREA_PROFILES["NONUL"], replace_check=1)),
    ("ZVQ3", 146, 120, "TAZQ-RP{c}YNMU-A", (72, 96, 144), 1,
     dict(_M, frequency="60", ul="0", areas=AREA_PROFILES["NONUL"], replace_check=1, **_HR)),
    ("WK", 231, 8, "TAWK-P{c}YNLMU-A", (72, 96), 1,
     dict(_M, frequency="60", ul="0", areas=AREA_PROFILES["NONUL60"], gly=1)),
    ("WQ3", 121, 8, "TAWQ-P{c}YNLMU-A", (72, 96), 1,
     dict(_M, frequency="60", ul="0", areas=AREA_PROFILES["NONUL60"], **_HR)),
    ("N", 150, 60, "TAVN-P{c}YNMU", (36, 48), 1,
     dict(_M, frequency="60", ul="0", areas=AREA_PROFILES["NONUL60"])),
    # older refrigerant (code 0)
    ("K", 3, 1, "TAVK-P{c}YEM-E", (200, 250), 1, dict(_R22)),
    ("K", 58, 3, "TAVK-P{c}YEM-E", (300, 400, 500), 1, dict(_R22)),
    ("K", 100, 2, "TAVK-P{c}TEM-E", (200, 250), 1,
     dict(_R22, frequency="60")),
    ("K", 101, 5, "TAVK-P{c}YEM-E", (600, 700, 800), 2, dict(_R22)),
    # --- Q3: heat recovery --------------------------------------------
    ("Q3", 78, 68, "TAVQ-P{c}YGM-A", range(200, 501, 50), 1, dict(_M, **_HR)),
    ("Q3", 79, 51, "TAVQ-P{c}YGM-A", range(550, 901, 50), 2, dict(_M, **_HR)),
    ("Q3", 91, 33, "TAVQ-P{c}YGM-A", range(950, 1351, 50), 3, dict(_M)),
    ("Q3", 136, 68, "TAVQ-P{c}KGM-A", (200, 250, 300, 350, 400), 1,
     dict(_M, **_HR)),
    ("Q3", 137, 52, "TAVQ-P{c}KGM-A", (500, 600, 700), 2, dict(_M, **_HR)),
    ("Q3", 138, 87, "TAVQ-P{c}KNGM-A", (250, 300, 400), 1, dict(_M)),
    ("Q3", 139, 52, "TAVQ-P{c}KNGM-A", (600, 700, 800), 2, dict(_M)),
    ("Q3", 178, 88, "TAVQ-P{c}TKMU-A", (72, 96, 120, 144, 168), 1, dict(_UL)),
    ("Q3", 179, 53, "TAVQ-P{c}TGMU-A", (204, 216, 234, 264, 288), 2,
     dict(_UL)),
    ("Q3", 278, 89, "TAVQ-P{c}GTR", (200, 250, 300, 350, 400), 1,
     dict(_M, areas=AREA_PROFILES["OCEANIA"], frequency="50")),
    ("Q3", 279, 64, "TAVQ-P{c}GNQR", (500, 600, 700), 2,
     dict(_M, areas=AREA_PROFILES["OCEANIA"], frequency="50")),
    ("Q3", 280, 108, "TAVQ-P{c}YLGM-A", (250, 300, 350, 400, 450, 500), 1,
     dict(_M, **_HR2)),
    ("Q3", 281, 65, "TAVQ-P{c}YLGM-A", (600, 700, 800), 2, dict(_M, **_HR2)),
    ("Q3", 314, 109, "TAVQ-P{c}ZGM-A", (200, 300, 400), 1, dict(_M, **_HR)),
    ("Q3", 315, 66, "TAVQ-P{c}ZGM-A", (500, 650, 800), 2, dict(_M, **_HR)),
    ("Q3", 31, 4, "TAVQ-P{c}YEM-E", (200, 250, 300), 1, dict(_R22)),
    # --- WK / WQ3: water-cooled -----------------------------------------
    ("WK", 231, 8, "TAWK-P{c}YLM-A", (200, 250, 300, 350, 400, 450, 500), 1,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50", gly=1)),
    ("WK", 232, 9, "TAWK-P{c}YLM-A", (600, 700, 800, 900), 2,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50", gly=1)),
    ("WK", 233, 9, "TAWK-P{c}YLM-A", (1000, 1050, 1100, 1150, 1200), 3,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50")),
    ("WK", 127, 10, "TAWK-P{c}YLM-AC", (500, 600), 2,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50")),
    ("WQ3", 121, 8, "TAWQ-P{c}YLM-A", (200, 250, 300, 350, 400, 450, 500), 1,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50", **_HR)),
    ("WQ3", 122, 9, "TAWQ-P{c}YLM-A", (600, 700, 800, 900), 2,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50")),
    ("WQ3", 123, 9, "TAWQ-P{c}YLM-A", (1000, 1050, 1100, 1150, 1200), 3,
     dict(_M, areas=AREA_PROFILES["INTL50"], frequency="50")),
    # --- ZV / ZVQ3: replacement lines -------------------------------------
    ("ZV", 304, 110, "TAZV-RP{c}YHM-ZUD-A", (200, 250, 300), 1,
     dict(_M, replace_check=1)),
    ("ZV", 304, 110, "TAZV-RP{c}YHM-ZUD-A1", (350, 400), 1,
     dict(_M, replace_check=1)),
    ("ZV", 305, 67, "TAZV-RP{c}YHM-VUDA-A", (450, 500, 600), 2,
     dict(_M, replace_check=1)),
    ("ZV", 305, 67, "TAZV-RP{c}YHM-VUDA-A1", (700,), 2,
     dict(_M, replace_check=1)),
    ("ZV", 306, 35, "TAZV-RP{c}YHM-ZUD-A", (900, 1000, 1100, 1200), 3,
     dict(_M, replace_check=1)),
    ("ZV", 71, 71, "TAZV-RP{c}YHM-A", (400, 450, 500), 2,
     dict(_M, replace_check=0)),
    ("ZV", 141, 119, "TAZV-RP{c}TZKMU-A", (72, 96, 144), 1,
     dict(_UL, replace_check=1)),
    ("ZV", 142, 72, "TAZV-RP{c}TZKMU-A", (192, 264), 2,
     dict(_UL, replace_check=1)),
    ("ZV", 143, 36, "TAZV-RP{c}TZSKMU-A", (336, 360), 3,
     dict(_UL, replace_check=1)),
    ("ZVQ3", 146, 120, "TAZQ-RP{c}YGM-ZUD-A", (200, 250, 300, 350), 1,
     dict(_M, replace_check=1, **_HR)),
    ("ZVQ3", 147, 73, "TAZQ-RP{c}TZSKMU-A", (192, 216, 264), 2,
     dict(_UL, replace_check=1)),
    # --- N: small VRF -------------------------------------------------
    ("N", 151, 59, "TAVN-P{c}VHM", (100, 125, 140), 1,
     dict(_M, dlv_flag=2, max_dispipe=0, frequency="50")),
    ("N", 151, 59, "TAVN-P{c}VKHM", (125,), 1,
     dict(_M, dlv_flag=2, frequency="50")),
    ("N", 150, 60, "TAVN-P{c}YHM", (112, 125, 140, 160), 1,
     dict(_M, dlv_flag=2, frequency="50")),
    ("N", 13, 61, "TAVN-P{c}KKM1", (100, 112, 140), 1,
     dict(_M, dlv_flag=2, frequency="50", address_count=2)),
    ("N", 80, 62, "TAVN-P{c}YKM(EURO)", (140, 200), 1,
     dict(_M, areas=AREA_PROFILES["EU"], frequency="50")),
    ("N", 160, 63, "TAVN-P{c}NHMU", (36, 48), 1, dict(_UL, dlv_flag=2)),
    ("N", 70, 6, "TAVN-{c}VM", (71,), 1,
     dict(_M, frequency="50", max_dispipe=0)),
    ("N", 301, 60, "TAVC-P{c}YKA", (112, 125, 140, 160), 1,
     dict(_M, frequency="50")),
    ("N", 302, 75, "TAVC-P{c}YKA", (200, 250), 2, dict(_M, frequency="50")),
    ("N", 303, 76, "TAVC-P{c}YKA", (300,), 3, dict(_M, frequency="50")),
    ("N", 5, 60, "TAVN-P{c}VEM", (100, 125), 1, dict(_R22)),
    # --- DLV: multi split on branch boxes ---------------------------------
    # units on branch boxes: height limits outdoor to box and box to indoor
    ("DLV", 52, "SIZ13", "TAVM-P{c}VHA", (40, 50, 60, 71, 80), 1,
     dict(_M, dlv_flag=1, frequency="50", height_to_box=50.0,
          height_box_indoor=15.0)),
    ("DLV", 53, "SIZ13", "TAVM-P{c}YHA", (100, 125, 140), 1,
     dict(_M, dlv_flag=1, frequency="50", address_count=2,
          height_to_box=50.0, height_box_indoor=15.0)),
    ("DLV", 22, "SIZ17", "TAVM-P{c}VHA-T", (50, 60, 71), 1,
     dict(_M, dlv_flag=0, frequency="50")),
    # --- GUHU: wall-mounted pairs (room air conditioners) ---------------
    ("GUHU", 11, "SIZ1", "GUZ-GE{c}VA", (25, 35, 50, 60, 71), 1,
     dict(_M, frequency="50", class_text="RAC")),
    ("GUHU", 11, "SIZ6", "GUZ-EF{c}VA", (25, 33, 35), 1,
     dict(_M, frequency="50", class_text="RAC")),
    ("GUHU", 11, "SIZ7", "GUZ-F{c}VA", (50, 60, 80), 1,
     dict(_M, frequency="50", class_text="RAC")),
    ("GUHU", 23, "SIZ2", "GU-A{c}VA", (25, 33, 42, 50), 1,
     dict(_M, frequency="50", class_text="RAC")),
    # Brazil's pair systems are non-UL (their buttons pass no UL choice),
    # also at 60 Hz where its other pairs are UL
    ("GUHU", 11, "SIZ1", "GUZ-GE{c}VAB", (25, 35, 50), 1,
     dict(_M, frequency="60", areas=AREA_PROFILES["BRAZIL"], class_text="RAC")),
    ("GUHU", 11, "SIZ8", "GUZ-FE{c}NA", (9, 12, 15, 18), 1,
     dict(_UL, class_text="RAC")),
    ("GUHU", 11, "SIZ9", "GUZ-GE{c}NA", (24, 30, 36), 1,
     dict(_UL, class_text="RAC")),
    ("GUHU", 23, "SIZ2", "GUY-GE{c}NA", (24,), 1,
     dict(_UL, class_text="RAC")),
    ("GUHU", 23, "SIZ10", "GU-A{c}NA", (9, 12, 15, 17), 1,
     dict(_UL, class_text="RAC")),
    # --- TU: packaged singles and twins on distribution pipes ------------
    ("TU", 25, "SIZ3", "TAZL-ZRP{c}VKA", (35, 50, 60, 71, 100, 125, 140), 1,
     dict(_M, frequency="50", max_dispipe=2, class_text="VUV")),
    ("TU", 25, "SIZ11", "TAZL-SRP{c}VKA", (30, 40, 52, 120), 1,
     dict(_M, frequency="50", max_dispipe=0, class_text="VUV")),
    ("TU", 25, "SIZ3", "TAZL-ZRP{c}YKA", (100, 125, 140, 160, 200), 1,
     dict(_M, frequency="50", max_dispipe=3, class_text="VUV")),
    ("TU", 25, "SIZ12", "TAZL-ZRP{c}YKAR1", (100, 125, 140), 1,
     dict(_M, frequency="50", max_dispipe=3, class_text="VUV")),
    # "B" chassis after the first digit: its own charge bands
    ("TU", 25, "SIZ15", "TAZL-7BRP{c}YKA", (140, 160), 1,
     dict(_M, frequency="50", max_dispipe=3, class_text="VUV")),
    ("TU", 28, "SIZ4", "TAZL-RP{c}YKAR1", (200,), 1,
     dict(_M, frequency="50", max_dispipe=4, class_text="KAX", size_value=1)),
    ("TU", 28, "SIZ4", "TAZL-RP{c}YKA", (250,), 1,
     dict(_M, frequency="50", max_dispipe=4, class_text="KAX", size_value=1)),
    ("TU", 28, "SIZ4", "TAZL-RP{c}YHM-A", (250,), 1,
     dict(_M, frequency="50", max_dispipe=4, class_text="VUV", size_value=1)),
    ("TU", 25, "SIZ3", "TAZL-ZRP{c}VKAB", (35, 50, 71), 1,
     dict(_M, frequency="60", areas=AREA_PROFILES["BRAZIL"], max_dispipe=2, class_text="VUV")),
    ("TU", 25, "SIZ5", "HVZ-A{c}NA", (12, 18, 24, 30, 36, 42), 1,
     dict(_UL, max_dispipe=2, class_text="VUV")),
    ("TU", 25, "SIZ16", "HVZ-HA{c}NA", (30, 36), 1,
     dict(_UL, max_dispipe=2, class_text="VUV")),
    # --- HVN: hybrid VRF --------------------------------------------------
    ("HVN", 280, 19, "TAVH-P{c}YNM-A", (200, 250, 300, 350, 400, 450, 500),
     1, dict(_M, areas=AREA_PROFILES["EU"], frequency="50", hdv_allowed=1)),
    ("HVN", 281, 19, "TAVH-P{c}YNM-A", (550, 600, 700, 800), 2,
     dict(_M, areas=AREA_PROFILES["EU"], frequency="50", hdv_allowed=1)),
    # --- DOA: dedicated outdoor-air outdoor units ---------------------------
    # a DOA system is UL in every area, so its metric lines are UL-listed too;
    # in Brazil a UL system is checked in imperial codes and degF, which
    # metric lines do not carry, so Brazil has only the UL lines below
    ("VMK", 311, 18, "TADK-P{c}YHM-ZRNP-C", (125, 200, 250), 1,
     dict(_M, areas=AREA_PROFILES["INTL_NOT_BRAZIL"], frequency="50", oa_unit=1, fresh_air=1,
          listed_ul="1")),
    ("VMQ", 312, 105, "TADQ-P{c}YGM-ZXRNP-C", (200, 250, 300), 1,
     dict(_M, areas=AREA_PROFILES["INTL_NOT_BRAZIL"], frequency="50", oa_unit=1, fresh_air=1,
          listed_ul="1")),
    # --- what the outdoor unit dialog offers --------------------------------
    # operation-mode type 4 (intelligent heat as a third mode)
    ("K", 61, 18, "TAVK-P{c}YHZM-A", (250, 300), 1, dict(_M, heating_mode=4)),
    # kept only for the units that have them (availability 2)
    ("K", 61, 18, "TAVK-P{c}YHM-A1", (400,), 1, dict(_M, areas=AREA_PROFILES["KEPT"])),
    # the voltage letters of the North American UL lines: T 208/230V,
    # Y 460V, Z 575V
    ("K", 158, 47, "TAVK-P{c}YHMU-A", (72, 96), 1, dict(_UL)),
    ("K", 158, 47, "TAVK-P{c}ZHMU-A", (72, 96), 1, dict(_UL)),
    ("Q3", 178, 88, "TAVQ-P{c}YKMU-A", (72, 96), 1, dict(_UL)),
    ("Q3", 178, 88, "TAVQ-P{c}ZKMU-A", (72, 96), 1, dict(_UL)),
    ("WK", 231, 8, "TAWK-P{c}TLMU-A", (72, 96), 1, dict(_UL, gly=1)),
    ("WK", 231, 8, "TAWK-P{c}YLMU-A", (72, 96), 1, dict(_UL, gly=1)),
    ("WK", 231, 8, "TAWK-P{c}ZLMU-A", (72, 96), 1, dict(_UL, gly=1)),
    ("WQ3", 121, 8, "TAWQ-P{c}TLMU-A", (72, 96), 1, dict(_UL)),
    ("WQ3", 121, 8, "TAWQ-P{c}YLMU-A", (72, 96), 1, dict(_UL)),
    ("WQ3", 121, 8, "TAWQ-P{c}ZLMU-A", (72, 96), 1, dict(_UL)),
    ("VMK", 311, 18, "TADK-P{c}THMU", (72, 96), 1, dict(_UL, oa_unit=1, fresh_air=1)),
    ("VMK", 311, 18, "TADK-P{c}YHMU", (72, 96), 1, dict(_UL, oa_unit=1, fresh_air=1)),
    ("VMQ", 312, 105, "TADQ-P{c}ZGMU", (72, 96), 1, dict(_UL, oa_unit=1, fresh_air=1)),
    # branch units (Tenzaro) on the placement code of their drawing; kept
    # only for the units that have them (availability 2)
    ("DLV", 25, "SIZ13", "TAVM-P{c}VHA-Z", (50,), 1,
     dict(_M, dlv_flag=1, frequency="50", height_to_box=50.0,
          height_box_indoor=15.0, areas=AREA_PROFILES["KEPT"])),
]

# Outdoor records of the close-control (LH) and floor-standing (LF) lines:
# their model is also the packaged-unit record of the same name.
PACKAGED_OUTDOOR = [
    # model, series, unit type number, cap code, outdoor code (28, the
    # code the drawing places sets by), circuits
    ("QDHN-P250VM-E", "LH", 12, 250, 28, 1),
    ("QDHN-P250VM-EW", "LH", 14, 250, 28, 1),
    ("QDHN-P500VM-E", "LH", 27, 500, 28, 2),
    ("LFD-P250VM-E(K)", "LF", 11, 250, 28, 1),
    ("LFD-P500VM-E(K 2ref.)", "LF", 15, 500, 28, 2),
    ("ROFV-P250VM-E", "LF", 11, 250, 28, 1),
    ("ROFV-P300VM-E-F", "LF", 15, 300, 28, 1),
    # a close-control set of its own line, listed without its "_C"
    ("QDHN-P250VM-E_C", "LH", 12, 250, 28, 2),
]
# The drawing's size of each set: its modules or units side by side (1-5).
PACKAGED_SIZE = {
    "QDHN-P250VM-E": 1, "QDHN-P250VM-EW": 1, "QDHN-P500VM-E": 2,
    "LFD-P250VM-E(K)": 1, "LFD-P500VM-E(K 2ref.)": 2, "ROFV-P250VM-E": 1,
    "ROFV-P300VM-E-F": 1, "QDHN-P250VM-E_C": 2,
}


# The code of a set's indoor unit where it is not the outdoor unit's
# (LFI-P250VM-E-F on the 300 fresh-air set).
PACKAGED_UNIT_CODE = {"ROFV-P300VM-E-F": 250}
# Sets whose unit takes fresh air: their outdoor unit must accept it.
PACKAGED_FRESH_AIR = {"ROFV-P300VM-E-F"}


def _ul_or_metric(cap, ul):
    """(metric code, imperial code) for a line capacity as named."""
    if ul == "1":
        if cap in UL_OUTDOOR_TO_METRIC and cap >= 72:
            return UL_OUTDOOR_TO_METRIC[cap], cap
        # packaged imperial names carry kBTU/h (9 ... 42)
        return _SMALL_UL_TO_METRIC[cap], cap
    if cap not in OUTDOOR_CAPACITY and cap in UL_OUTDOOR_TO_METRIC:
        return UL_OUTDOOR_TO_METRIC[cap], cap   # US names without UL listing
    return cap, OUTDOOR_CAPACITY[cap][2]


# small imperial sizes of packaged lines (kBTU/h) -> metric code
_SMALL_UL_TO_METRIC = {9: 25, 12: 35, 15: 42, 17: 50, 18: 50, 24: 71,
                       30: 80, 36: 100, 42: 125, 48: 125}


def _name_cap(cap, ul, pattern):
    if ul == "1" and pattern.startswith("GU"):
        return "%02d" % cap
    return "%d" % cap


_SUPPLY_BY_LETTER = {
    "V": "1~220-240V", "Y": "3N~380-415V", "K": "3N~380-415V",
    "G": "3N~380-415V", "Z": "3N~380-415V", "T": "3~208-230V",
    "N": "1~208-230V", "E": "3N~380-415V",
}


def _power_supply(name):
    """Supply text from the voltage letter that follows the capacity."""
    rest = name.split("-", 1)[1] if "-" in name else name
    i = 0
    while i < len(rest) and not rest[i].isdigit():
        i += 1
    while i < len(rest) and rest[i].isdigit():
        i += 1
    letter = rest[i] if i < len(rest) else "Y"
    return _SUPPLY_BY_LETTER.get(letter, "3N~380-415V")


def _build_outdoor():
    out = []
    for (series, code, od, pattern, caps, modules, extra) in OUTDOOR_LINES:
        limits = SERIES_LIMITS[series]
        for cap in caps:
            ul = extra.get("ul", "0")
            metric, imperial = _ul_or_metric(cap, ul)
            cool, heat, _u = OUTDOOR_CAPACITY.get(
                metric, (metric / 10.0, metric / 9.0, imperial))
            name = pattern.format(c=_name_cap(cap, ul, pattern))
            if isinstance(od, str):
                unit_type = "OD" + "U" + od  # ODUSIZn
                item_key = "ITEM_ODU" + od
            else:
                unit_type = "OD%d" % od
                item_key = "ITEM_ODU%d" % od
            liq, gas, alt = outdoor_pipes(metric)
            # A UL system is computed with imperial codes: its totals too.
            total = imperial if ul == "1" else metric
            fields = dict(
                model=name, series=series, unit_type=unit_type,
                item_key=item_key, outdoor_code=code,
                cap_code=metric, cap_code_ul=imperial,
                horsepower=round(metric / 25.0, 1),
                cool_kw=cool, heat_kw=heat,
                cool_btu=float(kw_to_btu(cool)), heat_btu=float(kw_to_btu(heat)),
                cool_input_kw=round(cool / 3.9, 2),
                heat_input_kw=round(heat / 4.1, 2),
                min_idu_code=10 if series not in ("GUHU", "TU", "DLV") else 15,
                max_idu_code=250 if metric >= 200 else min(metric, 140),
                min_idu_count=1,
                min_total_code=int(total * 0.5),
                max_total_code=int(total * (1.5 if series in ("Q3", "WQ3", "ZVQ3", "HVN") else 1.3)),
                max_total_percent=150 if series in ("K", "Q3") else 0,
                total_length=limits[0], far_actual=limits[1],
                far_equiv=limits[2], after_first_branch=limits[3],
                after_first_branch_ext=limits[4], height_up=limits[5],
                height_down=limits[6], height_indoor=limits[7],
                height_ctrl=limits[8], height_up_ext=limits[9],
                height_down_ext=limits[10], bend_equiv=limits[11],
                between_modules=10 if modules > 1 else 0,
                outdoor_to_controller=110 if series in ("Q3", "WQ3", "ZVQ3", "HVN") else 0,
                liquid1=liq, gas1=gas, gas1_alt=alt,
                address_count=modules,
                power_supply=_power_supply(name),
                current="%.1f" % (cool / 3.9 * 1000 / 400 / 1.73 * 1.1 + 0.05),
            )
            if series in ("Q3", "WQ3", "ZVQ3", "HVN"):
                # heat recovery: high-pressure and low-pressure gas
                fields["third1"] = {9.52: 12.7, 12.7: 15.88, 15.88: 19.05,
                                    19.05: 22.2, 6.35: 9.52}[liq]
            if series in ("GUHU", "TU", "DLV"):
                fields["max_idu_count"] = {"GUHU": 1, "TU": 4, "DLV": 8}[series]
                if series == "DLV":
                    fields["max_idu_count"] = min(8, max(2, metric // 10))
                if series == "TU":
                    # one unit, or one on each branch of the largest
                    # distribution pipe the unit takes
                    fields["max_idu_count"] = max(1, extra.get("max_dispipe", 0))
                fields["address_count"] = 1
                fields["max_total_code"] = int(total * 1.3)
            else:
                fields["max_idu_count"] = min(50, int(round(metric / 12.5)) + 1)
            if modules > 1:
                mods = module_split(metric, modules)
                mp = pattern.replace("{c}", "%s")
                mod_names = []
                for m in mods:
                    if cap != metric:
                        mod_names.append(mp % ("%d" % OUTDOOR_CAPACITY[m][2]))
                    else:
                        mod_names.append(mp % ("%d" % m))
                fields["modules"] = tuple(mod_names)
                pairs = [outdoor_pipes(m) for m in mods]
                fields["liquid2"], fields["gas2"] = pairs[0][0], pairs[0][1]
                fields["liquid3"], fields["gas3"] = pairs[1][0], pairs[1][1]
                if modules > 2:
                    fields["liquid4"], fields["gas4"] = pairs[2][0], pairs[2][1]
                fields["oil_balance"] = 9.52
            if series in ("K", "Q3", "WK", "WQ3", "HVN") and metric >= 200 \
                    and not 131 <= code <= 133 and not 183 <= code <= 188 \
                    and code not in (278, 279):
                fields["fresh_air"] = 1
            if series == "GUHU":
                fields["max_idu_code"] = metric + 15
            fields.update(extra)
            fields["ul"] = ul
            out.append(Outdoor(**fields))
    for (model, series, od, cap, code, circuits) in PACKAGED_OUTDOOR:
        cool, heat, imperial = OUTDOOR_CAPACITY[cap]
        # every unit of a set is its first indoor entry: the limits take
        # that unit's code, which a fresh-air set has below its outdoor's
        unit = PACKAGED_UNIT_CODE.get(model, cap)
        liq, gas, _alt = outdoor_pipes(cap // circuits)
        limits = SERIES_LIMITS[series]
        out.append(Outdoor(
            model=model, series=series, unit_type="OD%d" % od,
            item_key="ITEM_ODU%d" % od, frequency="50", refrigerant="3",
            ul="0", outdoor_code=code, cap_code=cap, cap_code_ul=imperial,
            horsepower=round(cap / 25.0, 1), cool_kw=cool, heat_kw=heat,
            cool_btu=float(kw_to_btu(cool)), heat_btu=float(kw_to_btu(heat)),
            cool_input_kw=round(cool / 3.2, 2),
            heat_input_kw=round(heat / 3.5, 2),
            min_idu_code=unit, max_idu_code=unit, min_idu_count=1,
            max_idu_count=1, min_total_code=min(cap, unit),
            max_total_code=max(cap, unit),
            total_length=limits[0], far_actual=limits[1],
            far_equiv=limits[2], height_up=limits[5],
            height_down=limits[6], height_up_ext=limits[9],
            height_down_ext=limits[10], bend_equiv=limits[11],
            liquid1=liq, gas1=gas,
            liquid2=liq if circuits > 1 else 0.0,
            gas2=gas if circuits > 1 else 0.0,
            address_count=circuits, cooling_only=1 if series == "LH" else 0,
            size_value=PACKAGED_SIZE[model],
            # each circuit's pipe carries its own sizes and length: no
            # module-pipe label at the unit, which would lie across them
            pipe_label=0,
            fresh_air=1 if model in PACKAGED_FRESH_AIR else 0,
            power_supply="3N~380-415V", current="%.1f" % (cool / 3.2 / 0.6),
            areas=AREA_PROFILES["INTL50"]))
    return out


def _with_chart_indexes(units):
    """Packaged-multi chart column for the TU and DLV outdoor units (1..50,
    0 = not in the charts), in file order."""
    out, n = [], 1
    for o in units:
        if o.series in ("TU", "DLV"):
            o = o._replace(chart_index=n)
            n += 1
        out.append(o)
    assert n <= 51
    return out


# Unit type codes by the pipe layout of the outdoor unit dialog: the codes
# of each group that no line claims go to the further sizes of the lines of
# that group, so that every outdoor item key has a record.
_THREE_PIPE_TYPES = [5, 99, 102, 106, 12, 16, 21, 22, 23, 24, 28, 29, 39, 40,
                     41, 48, 49, 50, 51, 52, 53, 64, 65, 66, 67, 71, 72, 73,
                     74, 75, 84, 85, 86, 90, 91, 92, 93, 104, 111, 112, 113,
                     114, 115, 121, 122, 123, 130, 131, 132, 137, 138, 144,
                     145, 146, 147, 148, 158, 159, 160, 161, 162]
_FIVE_PIPE_TYPES = [100, 107, 13, 17, 25, 26, 30, 31, 32, 33, 34, 35, 36, 42,
                    43, 44, 54, 55, 56, 57, 58, 76, 77, 78, 79, 80, 81, 94,
                    95, 96, 97, 116, 117, 118, 124, 125, 126, 133, 134, 135,
                    136, 139, 140, 141, 149, 150, 151, 152, 153]
_SPECIAL_TYPES = [4, 6, 7, 8, 9, 10, 11, 12, 14, 15, 19, 27]


# Types that single units held before they took main-pipe types: they stay
# out of the pools, so the further sizes keep the types (and pictures) they
# are drawn with.
_LEFT_TYPES = {34, 48, 50, 74, 104}


def _spread_unit_types(units):
    claimed = {int(o.unit_type[2:]) for o in units
               if o.unit_type[2:].isdigit()} | _LEFT_TYPES
    three = [n for n in _THREE_PIPE_TYPES if n not in claimed]
    five = [n for n in _FIVE_PIPE_TYPES if n not in claimed]
    main = [n for n in range(1, 163)
            if n not in claimed and n not in _THREE_PIPE_TYPES
            and n not in _FIVE_PIPE_TYPES and n not in _SPECIAL_TYPES]
    pools = {0: main, 1: main, 2: three, 3: five}
    out, first_of_line = [], set()
    for o in units:
        line = (o.series, o.outdoor_code, o.unit_type)
        n = o.unit_type[2:]
        if not n.isdigit() or int(n) in _SPECIAL_TYPES \
                or line not in first_of_line:
            first_of_line.add(line)
            out.append(o)
            continue
        pool = pools[len(o.modules)]
        if pool:
            n = pool.pop(0)
            o = o._replace(unit_type="OD%d" % n, item_key="ITEM_ODU%d" % n)
        out.append(o)
    return out


OUTDOOR = _with_chart_indexes(_spread_unit_types(_build_outdoor()))
# Brazil's UL units at its default 50 Hz as well: the metric lines offer K,
# Zelvo K, Q3, Zelvo Q3 and N there, so the "UL" choice must find a UL
# outdoor unit of each (the same records, filed at 50 Hz for Brazil alone;
# the branch boxes sold there are metric, so the N units take none).
OUTDOOR += [o._replace(frequency="50", areas=AREA_PROFILES["BRAZIL"], dlv_flag=0)
            for o in OUTDOOR
            if o.ul == "1" and o.series in ("K", "Q3", "N", "ZV", "ZVQ3")]


# ---------------------------------------------------------------------------
# Indoor units.

ITEM_TYPE_NAMES = {
    # item key -> the catalogue's unit type column (the display name but for
    # "Compact floor standing type", shown as "Compact floor type")
    "ITEM_IDU1": "Ceiling cassette(4way air flow) type",
    "ITEM_IDU2": "Ceiling cassette(2way air flow) type",
    "ITEM_IDU3": "Ceiling cassette(1way air flow) type",
    "ITEM_IDU4": "Ceiling concealed type",
    "ITEM_IDU5": "Ceiling suspended type",
    "ITEM_IDU6": "Wall mounted type",
    "ITEM_IDU7": "Floor standing type Exposed",
    "ITEM_IDU8": "Floor standing type Concealed",
    "ITEM_IDU9": "Fresh air intake type",
    "ITEM_IDU10": "Ceiling mounted built-in",
    "ITEM_IDU11": "OA Processing Unit",
    "ITEM_IDUSIZ1": "Compact floor standing type",
    "ITEM_IDUSIZ2": "Compact Ceiling Concealed",
    "ITEM_IDUSIZ3": "Floor standing type",
    "ITEM_IDU12": "Air to water Hex. unit",
    "ITEM_IDU13": "Air to water Booster unit",
    "ITEM_IDU14": "Close control",
    "ITEM_IDU15": "Vertical concealed type",
    "ITEM_IDU18": "DOAS Ceiling concealed",
    "ITEM_IDU19": "Wall mounted type (RAC)",
    "ITEM_IDU20": "Compact floor type (RAC)",
    # large floor-standing packaged units have no item key
    "LF_STD": "Large capacity floor standing VUV_standard",
    "LF_FRESH": "Large capacity floor standing VUV_fresh air intake",
}

_I = dict(frequency="50/60", refrigerant="3", ul="0")
_I1 = dict(frequency="50/60", refrigerant="1", ul="0")   # both refrigerants
_IUL = dict(frequency="60", refrigerant="3", ul="1",
            areas=AREA_PROFILES["UL"])
_VRF = dict(rc_supply="betsukon", rc_type="Wired")
# the metric VRF lines: a non-UL system in North America takes metric units
_IV = dict(_I, areas=AREA_PROFILES["INTL_NONUL"])
_IV1 = dict(_I1, areas=AREA_PROFILES["INTL_NONUL"])

# (series, item key, pattern, capacities, extra).  Metric lines name the
# metric code ("P20"), imperial lines the UL code with two digits ("P06").
INDOOR_LINES = [
    # --- VRF (empty series: every VRF series takes them) -----------------
    ("", "ITEM_IDU1", "ROLA-P{c}DGQ-N",
     (20, 25, 32, 40, 50, 63, 80, 100, 125, 140), dict(_IV1, **_VRF)),
    ("", "ITEM_IDU1", "ROLA-P{c}DJQ-N", (15, 20, 25, 32, 40, 50),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU2", "ROLB-P{c}DWFT-N", (20, 25, 32, 40, 50, 63, 80, 125),
     dict(_IV, **_VRF)),
    # a cold-climate variant: the "_C" mark never shows in the model lists
    ("", "ITEM_IDU2", "ROLB-P{c}DWFT-N_C", (100,), dict(_IV, **_VRF)),
    ("", "ITEM_IDU3", "ROMA-P{c}DGQ-N", (15, 20, 25, 32, 40, 50),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}DKT-N",
     (15, 20, 25, 32, 40, 50, 63, 71, 80, 100, 125, 140, 200, 250),
     dict(_IV1, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}DKP1-N",
     (20, 25, 32, 40, 50, 63, 71, 80, 100, 125), dict(_IV, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}DKW-N", (63, 71, 80, 100, 125, 140, 200, 250),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}DKZ-N", (15, 20, 25, 32, 40, 50, 63),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}DKZX-N", (20, 25, 32, 40, 50),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}VMA2-E", (20,), dict(_IV, **_VRF)),
    ("", "ITEM_IDU5", "ROCA-P{c}DXQ-N", (32, 40, 50, 63, 80, 100, 125),
     dict(_IV1, **_VRF)),
    ("", "ITEM_IDU6", "ROKA-P{c}DGQ-N", (15, 20, 25, 32, 40, 50, 63, 71, 100),
     dict(_IV1, **_VRF)),
    ("", "ITEM_IDU6", "ROKA-P{c}DYQ-N", (15, 20, 25, 32, 40),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU6", "ROKA-P{c}DXQ-N", (50, 63, 71, 80), dict(_IV, **_VRF)),
    ("", "ITEM_IDU7", "ROFA-P{c}DXQ-N", (20, 25, 32, 40, 50, 63),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU7", "ROFA-P{c}DWAN-N", (20, 25, 32, 40, 50, 63),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU8", "ROFB-P{c}DWUT-N", (20, 25, 32, 40, 50, 63),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU8", "ROFB-P{c}DWUTT-N", (20, 25, 32, 40), dict(_IV, **_VRF)),
    ("", "ITEM_IDU9", "RONF-P{c}DKZ-N-R", (80, 125, 140, 160, 200, 250),
     dict(_IV, fresh_air="TRUE", **_VRF)),
    ("", "ITEM_IDU10", "ROBA-P{c}DKB-N", (20, 25, 32, 40), dict(_IV, **_VRF)),
    ("", "ITEM_IDU11", "ROXA-P{c}DOA-N", (50, 80, 100), dict(_IV, **_VRF)),
    ("", "ITEM_IDU12", "ROWA-P{c}VM-E1", (100, 200),
     dict(_I, areas=AREA_PROFILES["EU"], rc_option=2,
          default_rc="KIR-W21MAA", **_VRF)),
    ("", "ITEM_IDU12", "ROWA-P{c}VM-E1-AU", (100,),
     dict(_I, areas=AREA_PROFILES["OCEANIA"], rc_option=2,
          default_rc="KIR-W21MAA", **_VRF)),
    ("", "ITEM_IDU13", "ROWB-P{c}VM-E1", (125,),
     dict(_I, areas=AREA_PROFILES["EU"], rc_option=2,
          default_rc="KIR-W21MAA", **_VRF)),
    ("", "ITEM_IDU15", "ROVA-P{c}DKV-N", (20, 25, 32, 40, 50),
     dict(_IV, **_VRF)),
    ("", "ITEM_IDU19", "RAKA-P{c}VS-E", (22, 25, 35, 50, 60),
     dict(_I, class_text="RAC", rc_supply="", rc_type="Wireless")),
    ("", "ITEM_IDU20", "RAFA-P{c}VS-E", (25, 35, 50),
     dict(_I, class_text="RAC", rc_supply="", rc_type="Wireless")),
    # --- VRF, North America (imperial names) ------------------------------
    ("", "ITEM_IDU1", "ROLA-P{c}NCMU-E", (6, 8, 12, 15, 18, 24),
     dict(_IUL, panel="2X2", **_VRF)),
    ("", "ITEM_IDU1", "ROLA-P{c}NLMU-E", (12, 18, 24, 30, 36, 48),
     dict(_IUL, panel="3X3", **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}NMSU", (6, 8, 12, 15, 18),
     dict(_IUL, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}NMLU", (6, 8, 12, 15), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}NMHU", (18, 24, 30, 36), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}NMHSU", (48, 54, 72), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}NMAU", (12, 18, 24), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU4", "RONE-P{c}NMU", (30, 36, 48), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU6", "ROKA-P{c}NHMU-E", (6, 8, 12, 15, 18),
     dict(_IUL, **_VRF)),
    ("", "ITEM_IDU6", "ROKA-P{c}NKMU-E", (24, 30, 36), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU6", "ROKA-P{c}NHMU-E2", (6, 8, 12), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU6", "ROKA-P{c}NKMU-E2", (15, 18, 24), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU6", "ROKA-P{c}NBMU-E", (6, 8, 12), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU5", "ROCA-P{c}NKMU-E", (24, 30, 36), dict(_IUL, **_VRF)),
    ("", "ITEM_IDU9", "RONF-P{c}NMFU", (30, 54, 72),
     dict(_IUL, fresh_air="TRUE", **_VRF)),
    # --- DLV: units on branch boxes (also offered to N systems) ------------
    ("DLV", "ITEM_IDU1", "ROLA-P{c}VKA-E", (25, 35, 50),
     dict(_I, frequency="50", branch_box_ok=1, packaged_conn=1)),
    ("DLV", "ITEM_IDU3", "ROMA-P{c}VKA-E", (22, 35),
     dict(_I, frequency="50", branch_box_ok=1, packaged_conn=0)),
    ("DLV", "ITEM_IDU4", "RONE-P{c}VKA-E", (25, 35, 50, 60, 71, 100),
     dict(_I, frequency="50", branch_box_ok=1, packaged_conn=1)),
    ("DLV", "ITEM_IDU5", "ROCA-P{c}VKA-E", (35, 50, 60, 100),
     dict(_I, frequency="50", branch_box_ok=1, packaged_conn=1)),
    ("DLV", "ITEM_IDU6", "ROKA-P{c}VKA-E", (22, 25, 35, 50, 60, 71),
     dict(_I, frequency="50", branch_box_ok=1, packaged_conn=1,
          capacity_limited=1)),
    ("DLV", "ITEM_IDUSIZ1", "ROFC-P{c}VKA-E", (25, 35, 50),
     dict(_I, frequency="50", branch_box_ok=1, packaged_conn=1)),
    ("DLV", "ITEM_IDUSIZ2", "RONC-P{c}VKA-E", (25, 35, 50),
     dict(_I, frequency="50", branch_box_ok=1, packaged_conn=1)),
    # --- TU: packaged indoor units ----------------------------------------
    ("TU", "ITEM_IDU1", "ROLA-P{c}VKM", (35, 50, 60, 71, 100, 125, 140),
     dict(_I, packaged_conn=1)),
    ("TU", "ITEM_IDU3", "ROMA-P{c}VKM", (35, 50), dict(_I, frequency="50")),
    ("TU", "ITEM_IDU4", "RONE-P{c}VKM", (35, 50, 60, 71, 100, 125, 140, 200),
     dict(_I, frequency="50", packaged_conn=1)),
    ("TU", "ITEM_IDU5", "ROCA-P{c}VKM", (35, 50, 60, 71, 100, 125, 140),
     dict(_I, frequency="50")),
    ("TU", "ITEM_IDU6", "ROKA-P{c}VKM", (35, 50, 60, 71),
     dict(_I, frequency="50", packaged_conn=1)),
    ("TU", "ITEM_IDU6", "ROKA-P{c}VKMB", (35, 50),
     dict(_I, frequency="50", branch_box_ok=1, packaged_conn=1)),
    ("TU", "ITEM_IDUSIZ3", "ROFS-P{c}VKM", (71, 100, 125, 140),
     dict(_I, frequency="50")),
    ("TU", "ITEM_IDU4", "RONE-P{c}NAMU", (12, 18, 24, 30, 36, 48),
     dict(_IUL)),
    # --- GUHU: wall-mounted and compact units of the pair systems ---------
    # (the metric ones at both mains: Brazil's 60 Hz pairs take them)
    ("GUHU", "ITEM_IDU6", "ROKA-P{c}VGA", (25, 35, 50, 60, 71, 80),
     dict(_I, class_text="RAC", default_rc="KIR-F27MEA",
          acc1_kind="Remocon", acc1_model="KIR-F27MEA")),
    ("GUHU", "ITEM_IDU1", "ROLA-P{c}VGA", (25, 35, 50),
     dict(_I, class_text="RAC")),
    ("GUHU", "ITEM_IDUSIZ1", "ROFC-P{c}VGA", (25, 35, 50),
     dict(_I, class_text="RAC")),
    ("GUHU", "ITEM_IDUSIZ2", "RONC-P{c}VGA", (35, 50),
     dict(_I, class_text="RAC")),
    ("GUHU", "ITEM_IDU6", "ROKA-P{c}NGA", (8, 12, 18, 24),
     dict(_IUL, class_text="RAC")),
    # --- HVN: units of the hybrid line ------------------------------------
    ("HVN", "ITEM_IDU4", "RONH-P{c}DKT-H", (20, 25, 32, 40, 50, 63, 80, 100, 125),
     dict(_I, frequency="50", areas=AREA_PROFILES["EU"], **_VRF)),
    ("HVN", "ITEM_IDU8", "ROFH-P{c}DWUT-H", (20, 25, 32, 40, 50),
     dict(_I, frequency="50", areas=AREA_PROFILES["EU"], **_VRF)),
    # --- DOA: dedicated outdoor-air units ---------------------------------
    ("VMK", "ITEM_IDU18", "ROXD-P{c}DOAS-K", (125, 200, 250),
     dict(_I, frequency="50", fresh_air="TRUE", listed_ul="1", **_VRF)),
    ("VMQ", "ITEM_IDU18", "ROXD-P{c}DOAS-Q", (200, 250),
     dict(_I, frequency="50", fresh_air="TRUE", listed_ul="1", **_VRF)),
    # the units of the UL DOA outdoor units (imperial codes)
    ("VMK", "ITEM_IDU18", "ROXD-P{c}DOASU-K", (72, 96), dict(_IUL, fresh_air="TRUE", **_VRF)),
    ("VMQ", "ITEM_IDU18", "ROXD-P{c}DOASU-Q", (72, 96), dict(_IUL, fresh_air="TRUE", **_VRF)),
    # --- LH / LF: indoor sections of the packaged units -------------------
    ("LH", "ITEM_IDU14", "QDCC-P{c}VM-E", (250, 500),
     dict(_I, frequency="50", areas=AREA_PROFILES["INTL50"])),
    # the indoor section of the two-module set QDHN-P250VM-E_C: the set's
    # units are created with it, and a unit without a record of its own
    # would carry no capacity
    ("LH", "ITEM_IDU14", "QDCC-P{c}VM-E_C", (250,),
     dict(_I, frequency="50", areas=AREA_PROFILES["OCEANIA"])),
    ("LF", "LF_STD", "LFI-P{c}VM-E", (250, 500),
     dict(_I, frequency="50", areas=AREA_PROFILES["INTL50"])),
    ("LF", "LF_FRESH", "LFI-P{c}VM-E-F", (250, 500),
     dict(_I, frequency="50", fresh_air="TRUE",
          areas=AREA_PROFILES["INTL50"])),
]


def _build_indoor():
    out = []
    for (series, key, pattern, caps, extra) in INDOOR_LINES:
        ul = extra.get("ul", "0")
        for cap in caps:
            if ul == "1":
                imperial = cap
                metric = UL_TO_METRIC[cap]
                name = pattern.format(c="%02d" % cap)
            else:
                metric = cap
                imperial = INDOOR_CAPACITY[cap][2]
                name = pattern.format(c="%d" % cap)
            cool, heat, _u = INDOOR_CAPACITY[metric]
            sens = round(cool * 0.72, 1)
            liq, gas = indoor_pipes(metric)
            item_key = "" if key.startswith("LF_") else key
            fields = dict(
                model=name, series=series,
                unit_type=ITEM_TYPE_NAMES[key], item_key=item_key,
                cap_code=metric, cap_code_ul=imperial,
                cool_kw=cool, sensible_kw=sens, heat_kw=heat,
                cool_btu=float(kw_to_btu(cool)),
                sensible_btu=float(kw_to_btu(sens)),
                heat_btu=float(kw_to_btu(heat)),
                cool_input_kw=round(0.02 + metric * 0.0009, 3),
                heat_input_kw=round(0.02 + metric * 0.0008, 3),
                current=round(0.15 + metric * 0.004, 2),
                airflow_m3min=round(4.0 + metric * 0.19, 1),
                bypass_factor=0.12 if metric < 100 else 0.1,
                liquid=liq, gas=gas, liquid_rp=liq, gas_rp=gas,
                name_text=name.split("-")[0],
                wiring="1~220-240V" if ul != "1" else "1~208-230V",
            )
            if key in ("ITEM_IDU12", "ITEM_IDU13"):
                fields.update(water_cool_flow=round(metric * 0.0172, 2),
                              water_heat_flow=round(metric * 0.0172, 2))
            if key == "ITEM_IDU12":
                fields.update(inlet_cool_min=10.0, inlet_cool_max=30.0,
                              inlet_heat_min=15.0, inlet_heat_max=45.0)
            elif key == "ITEM_IDU13":
                fields.update(inlet_heat_min=20.0, inlet_heat_max=70.0)
            fields.update(extra)
            out.append(Indoor(**fields))
    return out


INDOOR = _build_indoor()
# Brazil's UL units at 50 Hz as well, with its UL outdoor units (above).
INDOOR += [i._replace(frequency="50", areas=AREA_PROFILES["BRAZIL"])
           for i in INDOOR if i.ul == "1" and i.frequency == "60"
           and i.series not in ("GUHU", "TU", "DLV")]


# ---------------------------------------------------------------------------
# Joints, headers, multi-distribution and distribution pipes ("branch" rows).

# (model, item key, rank, downstream code limit, branches,
#  outdoor limit metric, outdoor limit imperial)
_JOINTS_Y = [
    ("BQJ-Y102S-G2", "ITEM_JOINT", 1, 200, 2, 0, 0),
    ("BQJ-Y102L-G2", "ITEM_JOINT", 2, 400, 2, 0, 0),
    ("BQJ-Y202-G2", "ITEM_JOINT", 3, 650, 2, 0, 0),
    ("BQJ-Y302-G2", "ITEM_JOINT", 4, 0, 2, 0, 0),
]
_JOINTS_K = [
    ("BQJ-K102S-G2", "ITEM_JOINT", 1, 200, 2, 0, 0),
    ("BQJ-K102L-G2", "ITEM_JOINT", 2, 400, 2, 0, 0),
    ("BQJ-K202-G2", "ITEM_JOINT", 3, 650, 2, 0, 0),
    ("BQJ-K302-G", "ITEM_JOINT", 4, 1300, 2, 0, 0),
]
_HEADERS = [
    ("BQJ-HA4-G2", "ITEM_HEADER4", 1, 200, 4, 400, 144),
    ("BQJ-HA7-G", "ITEM_HEADER7", 2, 350, 7, 600, 216),
    ("BQJ-HA8-G2", "ITEM_HEADER8", 2, 400, 8, 650, 234),
    ("BQJ-HA10-G2", "ITEM_HEADER10", 3, 650, 10, 0, 0),
]
_JOINTS_R22 = [
    ("BQJ-R102-E", "ITEM_JOINT", 1, 250, 2, 0, 0),
    ("BQJ-R202-E", "ITEM_JOINT", 2, 0, 2, 0, 0),
    ("BQJ-R4H-E", "ITEM_HEADER4", 1, 200, 4, 400, 144),
    ("BQJ-R7H-E", "ITEM_HEADER7", 2, 350, 7, 0, 0),
    ("BQJ-R10H-E", "ITEM_HEADER10", 3, 0, 10, 0, 0),
]
_N_BRANCHES = [
    ("BQJ-Y102S-G2", "ITEM_JOINT", 1, 200, 2, 0, 0),
    ("BQJ-Y102L-G2", "ITEM_JOINT", 2, 400, 2, 0, 0),
    ("QRDD-50AR-E", "ITEM_JOINT", 1, 160, 2, 0, 0),
    ("BQJ-HA4-G2", "ITEM_HEADER4", 1, 200, 4, 400, 144),
    ("BQJ-K68", "ITEM_HEADER8", 2, 160, 8, 200, 72),
    ("BQJ-N65", "ITEM_TIDRAN", 1, 80, 5, 80, 27),
    ("BQJ-S65", "ITEM_TIDRAN", 2, 80, 5, 80, 27),
]
_TU_PIPES = [
    ("BQT-D2-S", "ITEM_DISPIPE2", 1, 140, 2, 140, 54),
    ("BQT-D2-L", "ITEM_DISPIPE2", 2, 250, 2, 0, 0),
    ("BQT-D3-L", "ITEM_DISPIPE3", 3, 250, 3, 0, 0),
    ("BQT-D4-L", "ITEM_DISPIPE4", 4, 250, 4, 0, 0),
]
_BRANCH_TYPE = {
    "ITEM_JOINT": "Joint", "ITEM_HEADER4": "Header for 4 branches",
    "ITEM_HEADER7": "Header for 7 branches",
    "ITEM_HEADER8": "Header for 8 branches",
    "ITEM_HEADER10": "Header for 10 branches",
    "ITEM_TIDRAN": "Multi-distribution pipe",
    "ITEM_DISPIPE2": "Distribution pipe (Twin)",
    "ITEM_DISPIPE3": "Distribution pipe (Triple)",
    "ITEM_DISPIPE4": "Distribution pipe (Quadruple)",
}
# series -> (rows, refrigerant)
BRANCH_SETS = [
    ("K", _JOINTS_Y + _HEADERS, "3"),
    ("K", _JOINTS_R22, "0"),
    ("WK", _JOINTS_Y + _HEADERS, "3"),
    ("ZV", _JOINTS_Y + _HEADERS, "3"),
    ("Q3", _JOINTS_K + [h for h in _HEADERS if h[4] != 7], "3"),
    ("Q3", [j for j in _JOINTS_R22 if j[1] == "ITEM_JOINT"], "0"),
    ("WQ3", _JOINTS_K + [h for h in _HEADERS if h[4] != 7], "3"),
    ("ZVQ3", _JOINTS_K + [h for h in _HEADERS if h[4] != 7], "3"),
    ("HVN", _JOINTS_K[:3], "3"),
    ("N", _N_BRANCHES, "3"),
    ("N", _JOINTS_R22[:1] + [("BQJ-K68", "ITEM_HEADER8", 2, 160, 8, 200, 72),
                             ("BQJ-N65", "ITEM_TIDRAN", 1, 80, 5, 80, 27)],
     "0"),
    ("DLV", _JOINTS_Y[:2], "3"),
    ("TU", _TU_PIPES, "3"),
    ("VMK", _JOINTS_Y[:3], "3"),
    ("VMQ", _JOINTS_K[:3], "3"),
]


def _build_branches():
    out = []
    for series, rows, ref in BRANCH_SETS:
        for (model, key, rank, down, count, lim, lim_ul) in rows:
            out.append(Branch(
                model=model, series=series, unit_type=_BRANCH_TYPE[key],
                item_key=key, refrigerant=ref,
                frequency="50/60", rank=rank, value2=down,
                branch_count=count, branch_limit=lim, header_limit=lim_ul))
    return out


BRANCHES = _build_branches()

# ---------------------------------------------------------------------------
# Branch controllers ("dvparent" main/single/water box/hybrid, "dvslave").

# (model, item key, ports, capacity limit, limited ports, oa layout)
_Q3_CONTROLLERS = [
    ("BQD-P4V-GA", "ITEM_DVSINGLE", 4, 160, 0, 0),
    ("BQD-P6V-GA", "ITEM_DVSINGLE", 6, 240, 0, 0),
    ("BQD-P8V-GA", "ITEM_DVSINGLE", 8, 320, 0, 0),
    ("BQD-P10V-GA", "ITEM_DVSINGLE", 10, 400, 0, 0),
    ("BQD-P12V-GA", "ITEM_DVSINGLE", 12, 480, 0, 0),
    ("BQD-P16V-GA", "ITEM_DVSINGLE", 16, 640, 0, 0),
    ("BQD-P8V-GB1", "ITEM_DVMASTER", 8, 0, 0, 0),
    ("BQD-P16V-GB1", "ITEM_DVMASTER", 16, 0, 0, 0),
    ("BQD-P16V-HA1", "ITEM_DVMASTER", 16, 0, 1, 0),
    ("BQD-P8V-HB", "ITEM_DVSINGLE", 8, 320, 1, 0),
    ("BQD-P16V-HB", "ITEM_DVSINGLE", 16, 0, 1, 0),
    ("BQW-P10V-A", "ITEM_WDV", 10, 0, 0, 0),
    ("BQD-P4V-GB", "ITEM_DVSLAVE", 4, 0, 0, 0),
    ("BQD-P8V-GB", "ITEM_DVSLAVE", 8, 0, 0, 0),
    ("BQD-P11V-GB", "ITEM_DVSLAVE", 11, 0, 1, 0),
    ("BQD-P8V-HA", "ITEM_DVSLAVE", 8, 0, 1, 0),
    ("BQD-P16V-HA", "ITEM_DVSLAVE", 16, 0, 1, 0),
]
_UL_CONTROLLERS = [
    ("BQD-P6V-TGU", "ITEM_DVSINGLE", 6, 240, 0, 0),
    ("BQD-P12V-TGU", "ITEM_DVSINGLE", 12, 480, 0, 0),
    ("BQD-P16V-TGU1", "ITEM_DVMASTER", 16, 0, 0, 0),
    ("BQD-P8V-TGUS", "ITEM_DVSLAVE", 8, 0, 0, 0),
]
_HVN_CONTROLLERS = [
    ("BQH-P8V-A", "ITEM_HDV", 8, 0, 0, 0),
    ("BQH-P16V-A", "ITEM_HDV", 16, 0, 0, 0),
]
_DOA_CONTROLLERS = [
    ("BQD-P10V-GD", "ITEM_DVSINGLE", 10, 0, 0, 1),
]
_CONTROLLER_TYPE = {
    "ITEM_DVMASTER": "Main", "ITEM_DVSINGLE": "Single",
    "ITEM_DVSLAVE": "Sub", "ITEM_WDV": "Water system Connection Box",
    "ITEM_HDV": "HDV controller",
}
# A main unit withdrawn from sale: kept (area flag 2) for the systems that
# already have it, so Change and Detail still find it.
_KEPT_CONTROLLERS = [
    ("BQD-P12V-GB1", "ITEM_DVMASTER", 12, 0, 0, 0),
]
_KEPT = tuple(2 for _ in AREAS)
CONTROLLER_SETS = [
    ("Q3", _Q3_CONTROLLERS, dict(frequency="50/60")),
    ("Q3", _KEPT_CONTROLLERS, dict(frequency="50/60", areas=_KEPT)),
    ("WQ3", [c for c in _Q3_CONTROLLERS if c[1] != "ITEM_WDV"],
     dict(frequency="50/60")),
    ("ZVQ3", _Q3_CONTROLLERS[:9], dict(frequency="50/60")),
    ("Q3", _UL_CONTROLLERS,
     dict(frequency="60", ul="1", areas=AREA_PROFILES["UL"])),
    # the UL water-cooled and replacement lines take the same controllers
    ("WQ3", _UL_CONTROLLERS,
     dict(frequency="60", ul="1", areas=AREA_PROFILES["UL"])),
    ("ZVQ3", _UL_CONTROLLERS[:3],
     dict(frequency="60", ul="1", areas=AREA_PROFILES["UL"])),
    ("HVN", _HVN_CONTROLLERS, dict(frequency="50")),
    ("VMQ", _DOA_CONTROLLERS, dict(frequency="50")),
    # The controller dialog looks an existing main unit up under "Q3"
    # whatever the system's series: the hybrid and DOA units are kept there
    # (flag 2, not released), so only a unit that already has the model
    # finds it, and no automatic choice of a Q3 system takes it.
    ("Q3", _HVN_CONTROLLERS, dict(frequency="50", areas=_KEPT, released=0)),
    ("Q3", _DOA_CONTROLLERS, dict(frequency="50", areas=_KEPT, released=0)),
    ("DOA", _DOA_CONTROLLERS, dict(frequency="50")),
]


def _build_controllers():
    out = []
    for series, rows, extra in CONTROLLER_SETS:
        for (model, key, ports, cap, limited, oa) in rows:
            slave = key == "ITEM_DVSLAVE"
            mark = model.split("-")[-1].rstrip("0123456789S")
            ha = 1 if mark == "HA" else 0
            out.append(Controller(
                type_mark=mark, ha_flag=ha,
                sub_port_index=ports if key == "ITEM_DVMASTER" else 0,
                port_factor=1 if mark in ("GA", "GB") else 0,
                charge_flag=1 if key == "ITEM_DVMASTER" else 0,
                outdoor_restriction=ha if slave else 0,
                model=model, series=series,
                unit_type=_CONTROLLER_TYPE[key], item_key=key,
                ports=ports, cool_input_kw=round(0.05 + ports * 0.01, 3),
                heat_input_kw=round(0.05 + ports * 0.01, 3),
                address_count=1, name_text=model.split("-")[0],
                text1="1~220-240V", text2="%.2f" % (0.3 + ports * 0.05),
                text3=mark,
                capacity_limit=cap, limited_ports=limited,
                # a sub unit's text 5 names its power-supply block
                text5="E-%sSPW" % model.split("-")[0] if slave else "",
                oa_layout=oa, slave=slave, **extra))
    return out


CONTROLLERS = _build_controllers()
# Their single and main controllers too (a UL Zelvo Q3 unit needs a main).
CONTROLLERS += [c._replace(frequency="50", areas=AREA_PROFILES["BRAZIL"])
                for c in CONTROLLERS
                if c.ul == "1" and c.frequency == "60" and c.item_key in ("ITEM_DVSINGLE", "ITEM_DVMASTER")]

# ---------------------------------------------------------------------------
# Branch boxes (DLV systems and N systems with branch boxes).

_BOX_PORTS5 = ((6.35, 9.52), (6.35, 9.52), (6.35, 9.52), (6.35, 12.7),
               (9.52, 15.88))
_BOX_PORTS3 = ((6.35, 9.52), (6.35, 9.52), (6.35, 12.7))
BRANCH_BOX_ROWS = [
    # model, ports, two-port flag, address count, port sizes
    ("KAX-MK20", 2, 0, 0, _BOX_PORTS3[:2]),
    ("KAX-MK30", 3, 0, 0, _BOX_PORTS3),
    ("KAX-MK50", 5, 0, 0, _BOX_PORTS5),
    ("KAX-MK50T", 5, 1, 1, _BOX_PORTS5),
]


def _build_boxes():
    out = []
    for series in ("DLV", "N"):
        for (model, ports, two, addr, sizes) in BRANCH_BOX_ROWS:
            # A box of an "N" system takes its own Q-BUS address; a DLV
            # system's boxes take none.
            out.append(BranchBox(
                model=model, series=series, ports=ports,
                name_text=model, text2="1~220-240V", text3="0.05",
                text4="", two_port=two,
                address_count=max(addr, 1) if series == "N" else 0,
                port_sizes=sizes, frequency="50",
                # wherever a DLV outdoor unit that takes its units on
                # boxes is sold
                areas=AREA_PROFILES["INTL"]))
    return out


BRANCH_BOXES = _build_boxes()

# ---------------------------------------------------------------------------
# Packaged close-control (LH) and large floor-standing (LF) units.

PACKAGED = [
    Packaged(model="QDHN-P250VM-E", series="LH", unit_type="Close control",
             item_key="ITEM_IDU14", sort_code=1,
             paired=("TAVK-P250YHM-A",), second=("QDCC-P250VM-E",),
             circuits=1),
    Packaged(model="QDHN-P250VM-EW", series="LH", unit_type="Close control",
             item_key="ITEM_IDU14", sort_code=2,
             paired=("TAWK-P250YLM-A",), second=("QDCC-P250VM-E",),
             circuits=1),
    Packaged(model="QDHN-P500VM-E", series="LH", unit_type="Close control",
             item_key="ITEM_IDU14", sort_code=3,
             paired=("TAVK-P250YHM-A", "TAVK-P250YHM-A"),
             second=("QDCC-P500VM-E", "QDCC-P500VM-E"), circuits=2),
    Packaged(model="QDHN-P250VM-E_C", series="LH", unit_type="Close control",
             item_key="ITEM_IDU14", sort_code=4,
             paired=("TAVK-P250YHM-A", "TAVK-P250YHM-A"),
             second=("QDCC-P250VM-E_C",), circuits=2,
             # listed by the same text as QDHN-P250VM-E, which the text
             # would then never choose: a market of its own
             areas=AREA_PROFILES["OCEANIA"]),
    Packaged(model="LFD-P250VM-E(K)", series="LF",
             unit_type="Large capacity floor standing VUV_standard",
             item_key="", sort_code=1, paired=("TAVK-P250YHM-A",),
             second=("LFI-P250VM-E",), circuits=1),
    Packaged(model="LFD-P500VM-E(K 2ref.)", series="LF",
             unit_type="Large capacity floor standing VUV_standard",
             item_key="", sort_code=2,
             # a two-module unit joined by its distributor
             paired=("TAVK-P550YHM-A",),
             second=("LFI-P500VM-E",), circuits=2),
    Packaged(model="ROFV-P250VM-E", series="LF",
             unit_type="Large capacity floor standing VUV_standard",
             item_key="", sort_code=3, paired=("TAVK-P250YHM-A",),
             second=("LFI-P250VM-E",), circuits=1),
    Packaged(model="ROFV-P300VM-E-F", series="LF",
             unit_type="Large capacity floor standing VUV_fresh air intake",
             item_key="", sort_code=1, paired=("TAVK-P300YHM-A",),
             second=("LFI-P250VM-E-F",), circuits=1),
]

# ---------------------------------------------------------------------------
# Control equipment.

_RC = "remcon"
# (model, item key, unit type, family, class value, unit family, simple,
#  extra text, seven texts, areas, frequency)
# Class value 1 marks a packaged-only remote controller: the RAC units' own
# KIR-F27MEA. The wired KA remote controllers KIR-30MA and KIR-31MA serve
# every group (the address and KA rules of the heat-recovery systems count on
# them); marked packaged-only, the control view could not place one on a VRF
# group and its preparation deleted those a quotation brought.
REMOTE_CONTROLLERS = [
    ("KIR-F27MEA", "ITEM_RC1", "KA remote controller", 0, 1, 1, 0, "",
     "Wired", "ALL"),
    ("KIR-F27MEA-US", "ITEM_RC1", "KA remote controller", 0, 1, 1, 0, "",
     "Wired", "NA"),
    ("KIR-30MA", "ITEM_RC1", "KA remote controller", 0, 0, 1, 0, "",
     "Wired", "ALL"),
    ("KIR-31MA", "ITEM_RC1", "KA remote controller", 0, 0, 1, 0, "",
     "Wired", "ALL"),
    ("KIR-E30MAA", "ITEM_RC2", "KE remote controller", 1, 0, 1, 0, "",
     "Wired", "ALL"),
    ("KIR-W21MAA", "ITEM_RC2", "KE remote controller", 1, 0, 2, 0, "",
     "Wired", "EU"),
    ("KIR-E11MAA", "ITEM_RC3", "Simple KE controller", 1, 0, 1, 1, "",
     "Wired", "ALL"),
    ("KIR-A11MA", "ITEM_RC4", "Simple KA controller", 0, 0, 1, 1, "",
     "Wired", "ALL"),
    ("KIR-FL31MA", "ITEM_RC5", "Wireless remote controller", 0, 0, 1, 0,
     "KIR-FA31MA", "Wireless", "ALL"),
    ("KIR-FL32MA", "ITEM_RC5", "Wireless remote controller", 1, 0, 1, 0,
     "KIR-FA32MA", "Wireless", "ALL"),
    ("KIR-FL32MA-E", "ITEM_RC5", "Wireless remote controller", 1, 0, 1, 0,
     "KIR-SA9FA-E", "Wireless", "INTL"),
    ("XN-52SF-E", "ITEM_RC6", "AERWYN remote controller", 2, 0, 1, 0, "",
     "Wired", "ALL"),
    ("XN-60DR-E", "ITEM_RC7", "AERWYN remote controller", 2, 0, 1, 0, "",
     "Wired", "ALL"),
    ("KIR-HN10A", "ITEM_RC8", "Honeywell remote controller", 1, 0, 1, 0,
     "KIR-HN10R", "Wired", "NA"),
    ("XN-41SLB-E", "ITEM_RC9", "AERWYN remote controller", 2, 0, 1, 0, "",
     "Wired", "ALL"),
    ("KIR-E40MAA", "ITEM_RC10", "KE remote controller", 1, 0, 1, 0, "",
     "Wired", "ALL"),
    ("KIR-CC20MA", "ITEM_RC10", "KE remote controller", 1, 3, 3, 0, "",
     "Wired", "INTL50"),
]

# (model, item key, unit type, max groups, max units, kind value,
#  centralized-line load, outdoor-line load, areas, (ventilation-group,
#  air-to-water, DOAS) flags, category (2 interface, 4 named by RC8 only))
SYSTEM_CONTROLLERS = [
    ("KAX-SC30GRA", "ITEM_SC1", "Group remote controller", 1, 16, 28, 0.5, 0.5, "ALL", (1, 0, 0), 0),
    ("KAX-SC32SRA", "ITEM_SC2", "System remote controller", 16, 50, 29, 0.5, 0.5, "ALL", (1, 0, 0), 0),
    ("KAX-SC34STA", "ITEM_SC3", "Schedule timer", 16, 50, 30, 0.5, 0.5, "ALL", (0, 0, 0), 0),
    ("KAX-SC36ONA", "ITEM_SC4", "ON/OFF remote controller", 16, 50, 31, 0.5, 0.5, "ALL", (0, 0, 0), 0),
    ("R-50E", "ITEM_SC5", "Central controller", 50, 50, 32, 1.0, 0.5, "ALL", (1, 0, 0), 0),
    ("RA-50D", "ITEM_SC6", "Central controller", 50, 50, 33, 1.0, 0.5, "ALL", (1, 1, 1), 0),
    ("DI-150R", "ITEM_SC7", "Central controller", 50, 50, 79, 1.0, 0.5, "ALL", (1, 1, 1), 0),
    ("DE-50", "ITEM_SC8", "Expansion controller", 50, 50, 82, 0.0, 0.0, "ALL", (1, 1, 1), 0),
    ("ZI-50VIR", "ITEM_SC9", "RZ Adapter", 50, 50, 83, 0.5, 0.5, "ALL", (1, 1, 1), 2),
    ("KAX-TW50A", "ITEM_SC10", "TW Adapter", 50, 50, 84, 0.5, 0.5, "ALL", (0, 0, 0), 2),
    ("XC-24A", "ITEM_SC11", "TOUCH CONTROLLER", 24, 24, 92, 0.5, 0.5, "NA", (1, 0, 0), 0),
    ("DE-24Z", "ITEM_SC11", "TOUCH CONTROLLER", 24, 24, 92, 0.5, 0.5, "NA", (1, 1, 1), 0),
    ("DE-200", "ITEM_SC12", "Central controller", 50, 50, 105, 1.0, 0.5, "ALL", (1, 1, 1), 0),
    ("VO-50", "ITEM_SC13", "Advanced Touch Controller", 50, 50, 116, 1.0, 0.5, "ALL", (1, 1, 1), 0),
    ("KAX-HN50A", "ITEM_SC14", "Honeywell central controller", 50, 50, 117, 0.5, 0.5, "NA", (0, 0, 0), 4),
    ("RE-50", "ITEM_SC15", "Central controller", 50, 50, 130, 1.0, 0.5, "ALL", (1, 1, 1), 0),
    ("KAX-VX10A", "ITEM_SC16", "VXC Adapter", 16, 16, 191, 0.5, 0.5, "NA", (0, 0, 0), 0),
    ("DE-200A", "ITEM_SC17", "Central controller", 50, 50, 218, 1.0, 0.5, "ALL", (1, 1, 1), 0),
    ("KAX-YG50ECA", "ITEM_SC18", "Expansion controller", 50, 50, 219, 0.0, 0.0, "ALL", (1, 1, 1), 0),
]

# (model, item key, m3/h, frequency, class value, XN-60DR-E flag,
#  connection flag, priority, areas)
VENTILATION_UNITS = [
    ("AWX-150RX-E", "ITEM_AW1", 150, "50", 1, 0, 1, 5, "INTL50"),
    ("AWX-250RX-E", "ITEM_AW1", 250, "50", 1, 0, 1, 5, "INTL50"),
    ("AWX-350RX-E", "ITEM_AW1", 350, "50", 1, 0, 1, 5, "INTL50"),
    ("AWX-500RX-E", "ITEM_AW1", 500, "50", 1, 0, 1, 5, "INTL50"),
    ("AWX-650RX-E", "ITEM_AW1", 650, "50", 1, 0, 1, 5, "INTL50"),
    ("AWX-800RX-E", "ITEM_AW1", 800, "50", 1, 0, 1, 5, "INTL50"),
    ("AWX-1000RX-E", "ITEM_AW1", 1000, "50", 1, 0, 1, 5, "INTL50"),
    ("AWX-250RX-T", "ITEM_AW1", 250, "60", 1, 0, 1, 5, "INTL60"),
    ("AWX-500RX-T", "ITEM_AW1", 500, "60", 1, 0, 1, 5, "INTL60"),
    ("AWX-150RZ-E", "ITEM_AW2", 150, "50", 2, 1, 1, 1, "INTL50"),
    ("AWX-250RZ-E", "ITEM_AW2", 250, "50", 2, 1, 1, 1, "INTL50"),
    ("AWX-500RZ-E", "ITEM_AW2", 500, "50", 2, 1, 1, 1, "INTL50"),
    ("AWX-250RZ-N", "ITEM_AW2", 250, "50", 2, 1, 0, 9, "INTL50"),
    ("AWX-500RZ-U", "ITEM_AW2", 500, "60", 2, 1, 1, 1, "NA"),
]

# (model, item key, unit type, adapter model, class value, areas)
PI_AI_DIDO = [
    ("KAX-PI10A", "ITEM_DCMC1", "PI controller", "KAX-IO50A", 74, "ALL"),
    ("KAX-PI20A", "ITEM_DCMC1", "PI controller", "", 74, "ALL"),
    ("KAX-DD10A", "ITEM_DCMC2", "DIDO controller", "", 75, "ALL"),
    ("KAX-AI10A", "ITEM_DCMC3", "AI controller", "KAX-IO50A", 76, "ALL"),
]

# Models listed as not released (one per line of the non-release list).
NON_RELEASED = [
    "TAVK-P1350YHM-A",       # outdoor: withdrawn
    "ROLB-P125DWFT-N",       # indoor: withdrawn
    "QDHN-P500VM-E",         # LH outdoor record stays released anyway
    "LFD-P500VM-E(K 2ref.)",  # packaged record marked, LF outdoor stays
    "BQD-P16V-HB",           # branch controller
    "KAX-MK20",              # branch box
    "KAX-HN50A",             # system controller
    "KIR-HN10A",             # remote controller
    "AWX-250RZ-N",           # ventilation unit
    "TAVK-P9999YHM-X",       # in no catalogue: changes nothing
]


def _build_general():
    out = []
    for (model, key, utype, family, cls, ufam, simple, acc, rctype,
         areas) in REMOTE_CONTROLLERS:
        out.append(General(kind="remcon", unit_type=utype, model=model,
                           item_key=key, frequency="50", family=family,
                           class_value=cls, values=(ufam, simple),
                           texts=(acc, rctype),
                           areas=AREA_PROFILES[areas]))
    for (model, key, utype, groups, units, kind, load_c, load_o, areas,
         flags, category) in SYSTEM_CONTROLLERS:
        out.append(General(kind="syscon", unit_type=utype, model=model,
                           item_key=key, frequency="50", class_value=kind,
                           values=(groups, units, load_c, load_o) + flags,
                           areas=AREA_PROFILES[areas]))
    for (model, key, m3h, freq, cls, xn60, conn, prio,
         areas) in VENTILATION_UNITS:
        out.append(General(kind="aerwyn", unit_type="Aerwyn", model=model,
                           item_key=key, frequency=freq, class_value=cls,
                           values=(m3h, xn60, conn, prio),
                           areas=AREA_PROFILES[areas]))
    for (model, key, utype, adapter, cls, areas) in PI_AI_DIDO:
        out.append(General(kind="dcmc", unit_type=utype, model=model,
                           item_key=key, frequency="50", class_value=cls,
                           texts=(adapter,), areas=AREA_PROFILES[areas]))
    return out


GENERAL = _build_general()


def _first_by_model(records):
    table = {}
    for r in records:
        table.setdefault(r.model, r)
    return table


OUTDOOR_BY_MODEL = _first_by_model(OUTDOOR)
INDOOR_BY_MODEL = _first_by_model(INDOOR)
