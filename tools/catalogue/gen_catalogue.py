#!/usr/bin/env python3
"""Generate the plain catalogue files of the VARENTO family.

Writes, relative to the repository root:
  data/catalogue/csvdata.csv, iuou_spec.csv, vuv_multi.csv,
  siz_iurcmap.csv, tavnbranchbox.csv   (encrypted later by the build)
  data/catalogue/nonrelease.txt, ikeilist.csv   (plain side files)
  data/side/area.csv                    (seed of the design-climate list)

Every file is ASCII with CR LF after every line, including the last; there
is no header line (the loader treats every line as data).  Output depends
only on varento_models and the tables here, so two runs give identical bytes.

Usage: gen_catalogue.py [--out ROOT] [--check]
  --check   compare with the files on disk instead of writing them.
"""

import argparse
import itertools
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import varento_models as vm  # noqa: E402

CRLF = "\r\n"

# ---------------------------------------------------------------------------
# Fixes in the generated data (most sit in the model tables of
# varento_models), each because a route through the program could not be
# finished or drew wrongly:
#
# - DOA records carry UL "1" in every area, 50 Hz metric rows too
#   (listed_ul writes the flag alone): a DOA system is UL everywhere, and
#   the dialogs keep only records whose UL text equals the system's flag.
# - QDHN-P250VM-E is a one-circuit set on one TAVK-P250YHM-A; the two-module
#   "_C" line is another market's, and QDCC-P250VM-E_C has its own indoor
#   record: a text naming two sets always chose "_C", and without a record
#   the set's units had no capacity or name.
# - Packaged outdoor records draw no module-pipe label at the unit: each
#   circuit's pipe carries its sizes, and the label lay across the second
#   circuit.
# - A TU outdoor model's single-unit rows below its smallest unit name the
#   nearest size (iuou_rows, _nearest_units): TAZL-SRP30VKA (code 30) had no
#   unit in 70-115 %, so no TU system could be finished.
# - UL outdoor records carry imperial min/max totals and Fahrenheit
#   temperature and water ranges (50 Hz DOA rows stay metric): UL systems in
#   the American areas and Brazil are checked in imperial codes and degF, and
#   no UL system passed Check System.
# - UL single, main and sub controllers are listed for WQ3 and ZVQ3 as well
#   as Q3: the controller dialog looks in the system's series.
# - Metric VRF indoor lines carry "USA (non UL)" and "USA (UL & non UL)", and
#   Canada sells them too: the non-UL K units there had an empty palette.
# - Single Q3 YGM, N TAVC, R22 VEM, non-UL K and VMK units take their
#   family's single-unit main-pipe type (OD68, OD60, OD18); KNGM a two-module
#   type (OD52); LH/LF keep theirs: label, picture and dialog rows follow the
#   unit type, and they were drawn with modules they lack.
# - Branch boxes carry every metric area: DLV outdoor units are sold there
#   and take their units on boxes.
# - Brazil has only the UL DOA lines (60 Hz); ROXD-P72/96DOASU-K and -Q are
#   the UL DOA indoor units: metric DOA could never pass in Brazil, and DOAS
#   was never offered in the American areas.
# - Non-UL 60 Hz lines (metric codes, imperial size names) for Q3, ZV, ZVQ3,
#   WK, WQ3 and N in the non-UL US areas and Canada (WK, WQ3, N also Brazil):
#   the series dialog enables VRF buttons by availability whatever the UL
#   choice.
# - GUZ-GE25/35/50VAB and TAZL-ZRP35/50/71VKAB are Brazil's non-UL 60 Hz
#   pairs; metric G & H and T cassettes at both mains: Brazil's pair and
#   packaged systems are non-UL and were sold only UL at 60 Hz.
# - Brazil's UL outdoor, VRF indoor and single/main branch controllers are
#   filed at 50 Hz too (Brazil alone): Brazil at 50 Hz with "UL" offers K,
#   Zelvo K, Q3, Zelvo Q3, N.
# - Picture 1303 (second diagram picture of a two-circuit set, drawn from
#   data/symbols/pictures.txt) is 72x57, a section per circuit, and the set's
#   indoor rectangle is 41 taller: the second circuit's pipe ended in blank
#   space.
# - Series-mix rows (series_mix_rows) cover every branch-box count an N model
#   can fill (1, 2, and 3 above ten units): the power analysis and box rules
#   find a row for every system they accept.

# ---------------------------------------------------------------------------
# Formatting.


def num(x):
    """Shortest exact decimal text of a number (no exponent)."""
    if isinstance(x, bool):
        return "1" if x else "0"
    if isinstance(x, int):
        return "%d" % x
    text = "%.4f" % x
    text = text.rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def field(value):
    """One CSV field; quoted only when it holds a comma or a quote."""
    if isinstance(value, (int, float)):
        value = num(value)
    assert isinstance(value, str), value
    assert all(32 <= ord(ch) < 127 for ch in value), value
    if "," in value or '"' in value:
        return '"' + value.replace('"', '""') + '"'
    return value


def row(cells):
    return ",".join(field(c) for c in cells)


def columns(width, mapping):
    """A row of `width` cells from {column: value}; unset cells are empty."""
    cells = [""] * width
    for col, value in mapping.items():
        assert 0 <= col < width, (col, width)
        cells[col] = value
    return cells


def put_areas(mapping, first, areas):
    assert len(areas) == 18
    for i, flag in enumerate(areas):
        mapping[first + i] = flag


# ---------------------------------------------------------------------------
# "ENC_csvdata.csv" rows.  Columns 0-7 are common to every row key:
# 0 series, 1 row key, 2 unit type, 3 model, 4 item key, 5 frequency,
# 6 refrigerant code, 7 UL flag.  The per-key column maps below list every
# column the generator fills; the record classes read them by position.


def common(series, key, unit_type, model, item_key, freq, ref, ul):
    return {0: series, 1: key, 2: unit_type, 3: model, 4: item_key,
            5: freq, 6: ref, 7: ul}


# Outdoor row, columns 8-136.
#   8 outdoor code            9 cooling-only flag      10 capacity code
#  11 UL capacity code     12 cooling kW            13 heating kW
#  14 cooling BTU/h        15 heating BTU/h         16 cooling input kW
#  17 heating input kW     18 horsepower            19 water flow m3/h
#  20 smallest indoor code 21 largest indoor code   22 fewest indoor units
#  23 most indoor units    24 smallest total code   25 largest total code
#  26 total pipe length    27 furthest actual       28 furthest equivalent
#  29 after first branch   30 height up (outdoor above) 31 height down
#  32 height between indoor units  33 indoor to controller height
#  34 after first branch, extended  35 between modules
#  36 outdoor to branch controller  37 percent limit ("maxcapacity" 1)
#  38 equivalent length per bend    39 module count (0 single unit)
#  40 extended up limit    41 combination flag      42 heating-mode kind
#  43 setting mode         44 extended down limit   45 outdoor to branch box
#  46 branch box to indoor 47 oil-balance pipe      48 sound pressure dB(A)
#  49 mass kg              50 liquid 1  51 gas 1  52 third diameter
#  53 liquid 2  54 gas 2   55 liquid 3  56 gas 3  57 liquid 4  58 gas 4
#  59 alternative gas 1    60/61 cooling outdoor DB range
#  62/63 heating outdoor WB range  64/65 cooling indoor WB range
#  66/67 heating indoor DB range   68/69 cooling water range
#  70/71 heating water range       72/73 water flow min / max
#  74 address count        75 pipe-size label flag  76 power supply
#  77 current A            78 class text ("KAX", "RAC", "VUV")
#  79-81 module models 1-3 ("-" when none)  82 block name
#  83-100 area flags       101 factory charge kg    102 max charge kg
#  103 cooling EER         104 heating COP          105 line text
#  106 largest distribution pipe  107 DLV flag      108 chart index
#  109 seacoast variant    110 fresh-air-intake flag 111 OA unit flag
#  112 second sort key     113 ATW Hex acceptance   114 ATW Booster acceptance
#  115 refrigerant name    116 water connection box allowed  117 release
#  118 extra LH pipe value 119/120 data-sheet texts  121 text
#  122 size value of a set on the drawing (1-5, code 28; empty otherwise)
#  123 hybrid controller allowed  124 room-air-conditioner kit allowed
#  125 quotation value     126 dimensions text      127 series display text
#  128 power block name    129 remarks              130 existing-pipe check
#  131 liquid (replacement)  132 gas (replacement)  133 GLY flag
#  134 water-cooled flag   135 cooling SEER         136 heating SCOP
OUTDOOR_WIDTH = 137

SERIES_TEXT = {
    "K": "Zelvo K", "Q3": "Zelvo Q3", "N": "N Series", "WK": "WK Series",
    "WQ3": "WQ3 Series", "DLV": "DLV Series", "GUHU": "G & H Series",
    "TU": "T Series", "LH": "Close Control", "LF": "Floor Standing",
    "ZV": "Zelvo K Replace", "ZVQ3": "Zelvo Q3 Replace",
    "HVN": "HYBRID VARENTO", "VMK": "DOAS K", "VMQ": "DOAS Q3",
}


def fahrenheit(celsius):
    return round(celsius * 1.8 + 32.0, 1)


def outdoor_row(o):
    m = common(o.series, "outdoor", o.unit_type, o.model, o.item_key,
               o.frequency, o.refrigerant, o.listed_ul or o.ul)
    water = 1 if o.series in ("WK", "WQ3") else 0
    mods = list(o.modules) + ["-"] * (3 - len(o.modules))
    cool_range = (-5.0, 46.0) if o.series != "LH" else (-15.0, 43.0)
    heat_range = (-20.0, 15.5) if o.heating_mode != 2 else (-25.0, 15.5)
    # Outdoor-air units take in outdoor air: their "indoor" ranges are those
    # of the intake air (cooling wet bulb, heating dry bulb).
    doas = o.series in ("VMK", "VMQ")
    cool_indoor = (10.0, 32.0) if doas else (15.0, 24.0)
    heat_indoor = (-10.0, 20.0) if doas else (15.0, 27.0)
    water_range = (10.0, 45.0) if water else (0.0, 0.0)
    if o.ul == "1":
        # The library compares a UL system's temperatures in Fahrenheit.
        cool_range, heat_range, cool_indoor, heat_indoor = (
            tuple(fahrenheit(t) for t in r)
            for r in (cool_range, heat_range, cool_indoor, heat_indoor))
        if water:
            water_range = tuple(fahrenheit(t) for t in water_range)
    m.update({
        8: o.outdoor_code, 9: o.cooling_only, 10: o.cap_code,
        11: o.cap_code_ul, 12: o.cool_kw, 13: o.heat_kw, 14: o.cool_btu,
        15: o.heat_btu, 16: o.cool_input_kw, 17: o.heat_input_kw,
        18: o.horsepower,
        19: round(o.cap_code * 0.0258, 2) if water else 0.0,
        20: o.min_idu_code, 21: o.max_idu_code, 22: o.min_idu_count,
        23: o.max_idu_count, 24: o.min_total_code, 25: o.max_total_code,
        26: o.total_length, 27: o.far_actual, 28: o.far_equiv,
        29: o.after_first_branch, 30: o.height_up, 31: o.height_down,
        32: o.height_indoor, 33: o.height_ctrl,
        34: o.after_first_branch_ext, 35: o.between_modules,
        36: o.outdoor_to_controller, 37: o.max_total_percent,
        38: o.bend_equiv, 39: len(o.modules), 40: o.height_up_ext,
        41: 1 if o.modules else 0, 42: o.heating_mode, 43: o.setting_mode,
        44: o.height_down_ext, 45: o.height_to_box,
        46: o.height_box_indoor, 47: o.oil_balance,
        48: 56 + o.cap_code // 100, 49: 90 + o.cap_code // 2,
        50: o.liquid1, 51: o.gas1, 52: o.third1, 53: o.liquid2,
        54: o.gas2, 55: o.liquid3, 56: o.gas3, 57: o.liquid4, 58: o.gas4,
        59: o.gas1_alt,
        60: cool_range[0], 61: cool_range[1],
        62: heat_range[0], 63: heat_range[1],
        64: cool_indoor[0], 65: cool_indoor[1],
        66: heat_indoor[0], 67: heat_indoor[1],
        68: water_range[0], 69: water_range[1],
        70: water_range[0], 71: water_range[1],
        72: round(o.cap_code * 0.0172, 2) if water else 0.0,
        73: round(o.cap_code * 0.0344, 2) if water else 0.0,
        74: o.address_count, 75: o.pipe_label, 76: o.power_supply,
        77: o.current, 78: o.class_text,
        79: mods[0], 80: mods[1], 81: mods[2],
        82: "FP-OU%d" % max(1, len(o.modules)),
        101: round(4.8 + o.cap_code * 0.02, 1),
        102: round(20.0 + o.cap_code * 0.1, 1),
        103: round(o.cool_kw / o.cool_input_kw, 2) if o.cool_input_kw else 0.0,
        104: round(o.heat_kw / o.heat_input_kw, 2) if o.heat_input_kw else 0.0,
        105: SERIES_TEXT[o.series],
        106: o.max_dispipe, 107: o.dlv_flag, 108: o.chart_index,
        109: o.seacoast, 110: o.fresh_air, 111: o.oa_unit,
        112: o.sort2, 113: o.atw_hex, 114: o.atw_booster,
        115: "R410A" if o.refrigerant == "3" else "R22",
        116: o.wcb_allowed, 117: o.released,
        118: 0.0, 119: 6.1, 120: 4.2, 121: "", 122: o.size_value or "",
        123: o.hdv_allowed, 124: o.rac_kit, 125: o.cap_code,
        126: "%dx%dx%d" % (1710, 920 * max(1, len(o.modules)), 760),
        127: SERIES_TEXT[o.series], 128: "E-PW1", 129: "",
        130: o.replace_check, 131: o.liquid1 if o.replace_check else 0.0,
        132: o.gas1 if o.replace_check else 0.0, 133: o.gly,
        134: water, 135: 6.1, 136: 4.2,
    })
    put_areas(m, 83, o.areas)
    return columns(OUTDOOR_WIDTH, m)


# Indoor row, columns 8-77.
#   8 capacity code   9 UL capacity code  10 cooling kW  11 sensible kW
#  12 heating kW     13 cooling BTU/h    14 sensible BTU/h  15 heating BTU/h
#  16 cooling input kW  17 heating input kW  18 current A  19 air m3/min
#  20 fresh-air-intake text ("TRUE")  21 bypass factor  22 sound dB(A)
#  23 name text      24 address count    25 class text ("RAC")
#  26 panel text     27 power supply      28-45 area flags
#  46 remote-controller supply ("betsukon")  47 remote-controller type
#  48/49 accessory 1 kind/model  50/51 accessory 2 kind/model
#  52 block name     53 damper           54 liquid (replacement)
#  55 gas (replacement)  56 cooling water flow  57 heating water flow
#  58/59 water flow min/max  60 mass kg  61 height mm
#  62 power block name  63/64 data-sheet texts  65 VAV option
#  66 release        67 liquid          68 gas    69 remote-controller option
#  70 dimensions     71 remarks         72 default remote controller
#  73 bypass factor, 74 air flow m3/min (sensible-heat data)  75 rated static pressure Pa
#  76 branch-box flag  77 packaged-connection flag
#  78/79 cooling inlet water min/max  80/81 heating inlet water min/max
#  (degrees F on UL records, degrees C otherwise)
INDOOR_WIDTH = 82


def inlet_temperature(i, celsius):
    return round(celsius * 1.8 + 32, 1) if i.ul == "1" and celsius else celsius


def indoor_power_block(i):
    """The drawing's power block: UL units have their own supply terminal,
    units of 20 kW class and up the four-terminal one."""
    if i.ul == "1":
        return "E-IPWU3"
    return "E-IPW4" if i.cap_code >= 200 else "E-IPW3"


def indoor_row(i):
    m = common(i.series, "indoor", i.unit_type, i.model, i.item_key,
               i.frequency, i.refrigerant, i.listed_ul or i.ul)
    m.update({
        8: i.cap_code, 9: i.cap_code_ul, 10: i.cool_kw, 11: i.sensible_kw,
        12: i.heat_kw, 13: i.cool_btu, 14: i.sensible_btu, 15: i.heat_btu,
        16: i.cool_input_kw, 17: i.heat_input_kw, 18: i.current,
        19: i.airflow_m3min, 20: i.fresh_air, 21: i.bypass_factor,
        22: 25 + i.cap_code // 10, 23: i.name_text, 24: i.address_count,
        25: i.class_text, 26: i.panel, 27: i.wiring,
        46: i.rc_supply, 47: i.rc_type, 48: i.acc1_kind, 49: i.acc1_model,
        50: i.acc2_kind, 51: i.acc2_model,
        52: "FP-" + i.item_key.replace("ITEM_", "") if i.item_key else "FP-LF",
        53: i.damper, 54: i.liquid_rp, 55: i.gas_rp,
        56: i.water_cool_flow, 57: i.water_heat_flow,
        58: round(i.water_cool_flow * 0.5, 2),
        59: round(i.water_cool_flow * 1.5, 2),
        60: 15 + i.cap_code // 5, 61: 250 + i.cap_code // 2,
        62: indoor_power_block(i), 63: "", 64: "", 65: i.vav, 66: i.released,
        67: i.liquid, 68: i.gas, 69: i.rc_option,
        70: "", 71: "", 72: i.default_rc,
        73: i.bypass_factor, 74: i.airflow_m3min,
        75: 50 if "DK" in i.model else 0,
        76: i.branch_box_ok, 77: i.packaged_conn,
        78: inlet_temperature(i, i.inlet_cool_min),
        79: inlet_temperature(i, i.inlet_cool_max),
        80: inlet_temperature(i, i.inlet_heat_min),
        81: inlet_temperature(i, i.inlet_heat_max),
    })
    put_areas(m, 28, i.areas)
    return columns(INDOOR_WIDTH, m)


# Branch row, columns 8-30: 8 size rank, 9 downstream capacity-code limit,
# 10 branch count, 11 largest outdoor code (metric), 12 largest outdoor code
# (imperial), 13-30 area flags.
def branch_row(b):
    m = common(b.series, "branch", b.unit_type, b.model, b.item_key,
               b.frequency, b.refrigerant, b.ul)
    m.update({8: b.rank, 9: b.value2, 10: b.branch_count,
              11: b.branch_limit, 12: b.header_limit})
    put_areas(m, 13, b.areas)
    return columns(31, m)


# Branch-controller rows, columns 8-38 ("dvparent" and "dvslave"):
# 8 ports, 9/10 cooling/heating input kW, 11 address count, 12 name text,
# 13-15 texts (supply, current, type mark "GA", "HA" ...), 16 capacity limit,
# 17 limited-port flag, 18-35 area flags, 36 text 5: the port index at which
# sub controllers hang (main units), the power-supply block (sub units),
# empty otherwise, 37 release, 38 main units:
# outdoor-air (DOA) layout flag; sub units: outdoor-restriction flag (only
# the restricted outdoor lines take the model).
def controller_row(c):
    key = "dvslave" if c.slave else "dvparent"
    m = common(c.series, key, c.unit_type, c.model, c.item_key,
               c.frequency, c.refrigerant, c.ul)
    m.update({8: c.ports, 9: c.cool_input_kw, 10: c.heat_input_kw,
              11: c.address_count, 12: c.name_text, 13: c.text1,
              14: c.text2, 15: c.text3, 16: c.capacity_limit,
              17: c.limited_ports,
              36: "%d" % c.sub_port_index if c.sub_port_index else c.text5,
              37: c.released})
    m[38] = c.outdoor_restriction if c.slave else c.oa_layout
    put_areas(m, 18, c.areas)
    return columns(39, m)


# Branch-box row, columns 8-45: 8 ports, 9 name text, 10-12 texts,
# 13-30 area flags, 31 release, 32 branch-box flag, 33 address count,
# 34 two-port flag, 35-44 liquid/gas of ports 0-4, 45 power input kW.
def branch_box_row(b):
    m = common(b.series, "branchbox", b.unit_type, b.model, b.item_key,
               b.frequency, b.refrigerant, b.ul)
    m.update({8: b.ports, 9: b.name_text, 10: b.text2, 11: b.text3,
              12: b.text4, 31: b.released, 32: b.box_flag,
              33: b.address_count, 34: float(b.two_port), 45: 0.05})
    for p in range(5):
        liq, gas = b.port_sizes[p] if p < len(b.port_sizes) else (0.0, 0.0)
        m[35 + 2 * p] = liq
        m[36 + 2 * p] = gas
    put_areas(m, 13, b.areas)
    return columns(46, m)


# Packaged-unit row ("setsubipac"), columns 8-40: 8 sort code, 9 paired
# count, 10-14 paired outdoor models, 15 second-list count, 16-20 second
# list, 21 circuit count, 22-39 area flags, 40 release.
def packaged_row(p):
    m = common(p.series, "setsubipac", p.unit_type, p.model, p.item_key,
               p.frequency, p.refrigerant, p.ul)
    m.update({8: p.sort_code, 9: len(p.paired), 15: len(p.second),
              21: p.circuits, 40: p.released})
    for k, name in enumerate(p.paired):
        m[10 + k] = name
    for k, name in enumerate(p.second):
        m[16 + k] = name
    put_areas(m, 22, p.areas)
    return columns(41, m)


# Control equipment: columns 1-5 common (key, unit type, model, item key,
# frequency); column 0 carries no series.
def general_common(key, unit_type, model, item_key, freq):
    return {0: "", 1: key, 2: unit_type, 3: model, 4: item_key, 5: freq,
            6: "", 7: ""}


# "remcon", columns 8-38: 8 accessory text (receiver), 9 family (0 KA,
# 1 KE, 2 ventilation), 10 class value (1 = packaged only), 11-17 texts
# (type, supply, block, power block, wiring, two spare), 18-35 area flags,
# 36 unit family (1 standard, 2 air-to-water, 3 close control), 37 simple
# flag, 38 release, 39 address count (the KE family takes one).
KE_KEYS = ("ITEM_RC2", "ITEM_RC3", "ITEM_RC6", "ITEM_RC10")


def remcon_rows():
    out = []
    for (model, key, utype, family, cls, ufam, simple, acc, rctype,
         areas) in vm.REMOTE_CONTROLLERS:
        m = general_common("remcon", utype, model, key, "50")
        m.update({8: acc, 9: family, 10: cls, 11: rctype, 12: "DC12V",
                  13: "FP-" + key.replace("ITEM_", ""), 14: "",
                  15: "2-core", 16: "", 17: "", 36: ufam, 37: simple,
                  38: 1, 39: 1 if key in KE_KEYS else 0})
        put_areas(m, 18, vm.AREA_PROFILES[areas])
        out.append(columns(40, m))
    return out


# "syscon", columns 8-40: 8 most groups it controls, 9 most units it
# controls, 10 address count, 11 load on the centralized-control line,
# 12 load on an outdoor unit's line, 13 centralized-line-only flag (1 = on
# the centralized control transmission line only), 14 class value
# (catalogue kind), 15 category (2 interface, 4 named only by an RC8 remote
# controller), 16-33 area flags, 34 release, 35/36 texts (supply, wiring),
# 37 block name, 38 air-to-water capability, 39 DOAS capability,
# 40 ventilation-group flag (0 = cannot control a ventilation group).
def syscon_rows():
    out = []
    for (model, key, utype, groups, units, kind, load_c, load_o, areas,
         flags, category) in vm.SYSTEM_CONTROLLERS:
        m = general_common("syscon", utype, model, key, "50")
        line_only = 1 if kind in (79, 83, 105, 116, 130, 218) else 0
        m.update({8: groups, 9: units, 10: 1 if kind not in (82, 219) else 0,
                  11: load_c, 12: load_o, 13: line_only, 14: kind,
                  15: category, 34: 1,
                  35: "1~100-240V" if load_c else "DC30V", 36: "2-core",
                  37: "FP-SC-" + model.replace("-", ""),
                  38: flags[1], 39: flags[2], 40: flags[0]})
        put_areas(m, 16, vm.AREA_PROFILES[areas])
        out.append(columns(41, m))
    return out


# "aerwyn", columns 8-38: 8 airflow m3/h, 9 L/s, 10 cfm, 11 supply text,
# 12 class value, 13-15 texts (supply phase, supply voltage: the model lines
# add the project's frequency; block name), 16-33 area
# flags, 34 release, 35 XN-60DR-E flag (0 = QX7 generation or before),
# 36 connection-enabled flag, 37 priority (smaller = higher), 38 remarks,
# 39 address count.
def aerwyn_rows():
    out = []
    for (model, key, m3h, freq, cls, xn60, conn, prio,
         areas) in vm.VENTILATION_UNITS:
        m = general_common("aerwyn", "Aerwyn", model, key, freq)
        m.update({8: float(m3h), 9: round(m3h / 3.6, 1),
                  10: round(m3h * 0.5886, 1),
                  11: "1~220-240V" if freq == "50" else "1~220V",
                  12: cls, 13: "1~",
                  14: "220-240V" if freq == "50" else "220V",
                  15: "FP-AW%d" % cls,
                  34: 1,
                  35: xn60, 36: conn, 37: prio, 38: "", 39: 1})
        put_areas(m, 16, vm.AREA_PROFILES[areas])
        out.append(columns(40, m))
    return out


# "dcmc", columns 8-30: 8 symbol name (its blocks add "_0", "_2", "_3"),
# 9 external I/O adapter model, 10 class
# value, 11-28 area flags, 29 release, 30 address count.
def dcmc_rows():
    out = []
    for (model, key, utype, adapter, cls, areas) in vm.PI_AI_DIDO:
        m = general_common("dcmc", utype, model, key, "50")
        m.update({8: "FP-" + key.replace("ITEM_", ""), 9: adapter, 10: cls,
                  29: 1, 30: 1})
        put_areas(m, 11, vm.AREA_PROFILES[areas])
        out.append(columns(31, m))
    return out


def csvdata_rows():
    rows = []
    # release columns stay 1: "nonrelease.txt" marks the withdrawn models
    for o in vm.OUTDOOR:
        rows.append(outdoor_row(o))
    for i in vm.INDOOR:
        rows.append(indoor_row(i))
    for b in vm.BRANCHES:
        rows.append(branch_row(b))
    for c in vm.CONTROLLERS:
        if not c.slave:
            rows.append(controller_row(c))
    for c in vm.CONTROLLERS:
        if c.slave:
            rows.append(controller_row(c))
    rows.extend(aerwyn_rows())
    rows.extend(syscon_rows())
    rows.extend(remcon_rows())
    for b in vm.BRANCH_BOXES:
        rows.append(branch_box_row(b))
    rows.extend(dcmc_rows())
    for p in vm.PACKAGED:
        rows.append(packaged_row(p))
    return rows


# ---------------------------------------------------------------------------
# Combination tables.

def _indoor_by_series(series, ul=None):
    return [i for i in vm.INDOOR if i.series == series
            and (ul is None or i.ul == ul)]


def _outdoor_by_series(series):
    return [o for o in vm.OUTDOOR if o.series == series]


def _nearest_units(units, code):
    if not units:
        return []
    best = min(abs(i.cap_code - code) for i in units)
    return [i for i in units if abs(i.cap_code - code) == best]


def iuou_rows():
    """Indoor models that may be connected to each packaged outdoor model.

    Columns: 0 series, 1 outdoor model, 2 indoor unit type, 3 indoor model,
    4 combination code (number of indoor units of the set), 5-22 areas."""
    out = []

    def add(series, o, i, code):
        areas = tuple(a & b for a, b in zip(o.areas, i.areas))
        out.append([series, o.model, i.unit_type, i.model, code]
                   + list(areas))

    for o in _outdoor_by_series("GUHU"):
        for i in _indoor_by_series("GUHU", o.ul):
            if abs(i.cap_code - o.cap_code) <= 15:
                add("GUHU", o, i, 1)
    for o in _outdoor_by_series("TU"):
        for count in range(1, o.max_dispipe + 1 if o.max_dispipe else 2):
            share = o.cap_code / float(count)
            units = [i for i in _indoor_by_series("TU", o.ul)
                     if share * 0.7 <= i.cap_code <= share * 1.15]
            if count == 1 and not units:
                # A pair below the smallest unit takes the nearest size, as
                # the library's rated rows do; without it no unit could be
                # connected at all.
                units = _nearest_units(_indoor_by_series("TU", o.ul), o.cap_code)
            for i in units:
                add("TU", o, i, count)
    for o in _outdoor_by_series("DLV"):
        for i in _indoor_by_series("DLV"):
            if i.cap_code <= o.cap_code:
                add("DLV", o, i, 1)
    for o in [o for o in _outdoor_by_series("N") if o.dlv_flag == 2]:
        for i in _indoor_by_series("DLV"):
            if i.cap_code <= 71:
                add("N", o, i, 1)
    return out


CHART_FLAGS = 51


def chart_indexes():
    """Column of the packaged-multi charts for each TU and DLV outdoor."""
    idx = {o.model: o.chart_index for o in vm.OUTDOOR if o.chart_index}
    assert max(idx.values()) < CHART_FLAGS
    return idx


def vuv_multi_rows():
    """"spec" rows: allowed capacity-code sets of a packaged multi system
    (outdoor model, combination code = unit count, codes ascending, 0 for
    unused places); "chart" rows: per indoor model its areas and the 51
    flags of the outdoor chart columns."""
    out = []
    for o in _outdoor_by_series("TU") + _outdoor_by_series("DLV"):
        codes = sorted({i.cap_code for i in _indoor_by_series(o.series, o.ul)})
        top = 4 if o.series == "DLV" else max(o.max_dispipe, 1)
        for count in range(2, top + 1):
            for combo in itertools.combinations_with_replacement(codes, count):
                total = sum(combo)
                if o.series == "TU":
                    ok = len(set(combo)) == 1 and \
                        o.cap_code * 0.9 <= total <= o.cap_code * 1.15
                else:
                    ok = o.cap_code * 0.5 <= total <= o.cap_code * 1.3
                if ok:
                    caps = list(combo) + [0] * (4 - count)
                    out.append(["spec", o.model, count] + caps)
    idx = chart_indexes()
    for series in ("TU", "DLV"):
        outs = _outdoor_by_series(series)
        for i in _indoor_by_series(series):
            flags = [0] * CHART_FLAGS
            for o in outs:
                if o.ul != i.ul:
                    continue
                limit = o.cap_code if series == "DLV" else o.cap_code * 1.15
                low = 0 if series == "DLV" else o.cap_code / 4.0 * 0.7
                if low <= i.cap_code <= limit:
                    flags[idx[o.model]] = 1
            out.append(["chart", i.model] + list(i.areas) + flags)
    return out


def siz_rows():
    """Usable remote controllers: 0 system type, 1 indoor model,
    2 remote-controller model, 3-20 area flags."""
    out = []
    na = vm.AREA_PROFILES["NA"]
    world = tuple(1 - f for f in na)

    def add(series, i, rc, areas):
        flags = tuple(a & b for a, b in zip(i.areas, areas))
        out.append([series, i.model, rc] + list(flags))

    for i in _indoor_by_series("GUHU"):
        if i.ul == "1":
            add("GUHU", i, "KIR-F27MEA-US", na)
        else:
            add("GUHU", i, "KIR-F27MEA", world)
            add("GUHU", i, "KIR-FL31MA", world)
    for i in _indoor_by_series("TU"):
        add("TU", i, "KIR-30MA", vm.AREA_PROFILES["ALL"])
        add("TU", i, "KIR-31MA", vm.AREA_PROFILES["ALL"])
        add("TU", i, "KIR-FL32MA-E", world)
    for i in _indoor_by_series("DLV"):
        add("DLV", i, "KIR-F27MEA", world)
        add("DLV", i, "KIR-E30MAA", world)
        add("N", i, "KIR-E30MAA", world)
        add("N", i, "KIR-FL32MA", world)
    return out


def series_mix_rows():
    """N systems with branch boxes.  Columns: 0 outdoor model, 1 number of
    branch boxes, 2 most indoor units, 3 smallest total capacity code,
    4 largest total capacity code, 5 ports per box, then 14 limits in m:
    6 height up, 7 height down, 8 indoor to branch box, 9 box to box,
    10 between indoor units, 11 total pipe length, 12 total box-to-indoor
    length, 13 total length to boxes, 14 furthest, 15 furthest via a box,
    16 furthest not via a box, 17 longest box-to-indoor pipe, 18 longest
    box-to-outdoor path, 19 most bends."""
    out = []
    for o in [o for o in _outdoor_by_series("N") if o.dlv_flag == 2]:
        # Every box count the model's units can fill, so that no system
        # the rules accept looks up a missing row.
        for boxes in range(1, max(2, -(-o.max_idu_count // 5)) + 1):
            units = min(o.max_idu_count, 5 * boxes)
            out.append([o.model, boxes, units, int(o.cap_code * 0.5),
                        int(o.cap_code * 1.3), 5,
                        50.0, 40.0, 15.0, 15.0, 12.0,
                        150.0 if boxes == 1 else 240.0,
                        95.0 if boxes == 1 else 115.0,
                        55.0 if boxes == 1 else 125.0,
                        85.0, 85.0, 55.0, 25.0, 55.0, 15.0])
    return out


def ikeilist_rows():
    """Existing-pipe sizes of the replacement series: series code, first
    key (0), second key (0 liquid, 1 gas), size text in mm."""
    out = []
    liquid = ("6.35", "9.52", "12.7", "15.88", "19.05")
    gas = ("12.7", "15.88", "19.05", "22.2", "25.4", "28.58", "31.75",
           "34.93", "38.1", "41.28")
    for series in ("ZV", "ZVQ3"):
        for size in liquid:
            out.append([series, 0, 0, size])
        for size in gas:
            out.append([series, 0, 1, size])
    return out


# ---------------------------------------------------------------------------
# Design-climate areas: name, cooling indoor DB/WB, cooling outdoor DB/WB,
# heating indoor DB, heating outdoor DB/WB, cooling/heating inlet water,
# optional unit mark "F" (then all nine temperatures are Fahrenheit).
AREA_CSV = [
    ("Standard", 27.0, 19.0, 35.0, 24.0, 20.0, 7.0, 6.0, 30.0, 20.0, ""),
    ("London", 26.0, 19.0, 29.0, 20.0, 20.0, -3.0, -4.0, 30.0, 20.0, ""),
    ("Paris", 26.0, 19.0, 31.0, 21.0, 20.0, -5.0, -6.0, 30.0, 20.0, ""),
    ("Berlin", 26.0, 19.0, 31.0, 20.0, 20.0, -12.0, -13.0, 30.0, 20.0, ""),
    ("Madrid", 26.0, 19.0, 37.0, 22.0, 20.0, -2.0, -3.0, 30.0, 20.0, ""),
    ("Rome", 26.0, 19.0, 34.0, 24.0, 20.0, 0.0, -1.0, 30.0, 20.0, ""),
    ("Istanbul", 27.0, 19.0, 33.0, 24.0, 20.0, -3.0, -4.0, 30.0, 20.0, ""),
    ("Moscow", 25.0, 18.0, 29.0, 20.0, 21.0, -25.0, -26.0, 30.0, 20.0, ""),
    ("Dubai", 24.0, 17.0, 46.0, 30.0, 21.0, 12.0, 8.0, 35.0, 20.0, ""),
    ("Riyadh", 24.0, 17.0, 46.0, 23.0, 21.0, 6.0, 3.0, 35.0, 20.0, ""),
    ("Cairo", 26.0, 19.0, 38.0, 24.0, 20.0, 8.0, 5.0, 32.0, 20.0, ""),
    ("Johannesburg", 26.0, 19.0, 31.0, 19.0, 20.0, 2.0, 0.0, 30.0, 20.0, ""),
    ("Sydney", 26.0, 19.0, 33.0, 23.0, 20.0, 6.0, 4.0, 30.0, 20.0, ""),
    ("Melbourne", 26.0, 19.0, 36.0, 21.0, 20.0, 2.0, 1.0, 30.0, 20.0, ""),
    ("Auckland", 26.0, 19.0, 26.0, 20.0, 20.0, 3.0, 2.0, 29.0, 20.0, ""),
    ("Beijing", 26.0, 19.0, 34.0, 26.0, 20.0, -9.0, -11.0, 32.0, 18.0, ""),
    ("Shanghai", 26.0, 19.0, 35.0, 28.0, 20.0, -2.0, -3.0, 32.0, 18.0, ""),
    ("Hong Kong", 25.0, 18.0, 33.0, 28.0, 20.0, 8.0, 6.0, 32.0, 20.0, ""),
    ("Taipei", 26.0, 19.0, 34.0, 27.0, 20.0, 9.0, 7.0, 32.0, 20.0, ""),
    ("Seoul", 26.0, 19.0, 32.0, 25.0, 20.0, -12.0, -13.0, 32.0, 18.0, ""),
    ("Singapore", 24.0, 17.0, 33.0, 27.0, 20.0, 23.0, 22.0, 32.0, 20.0, ""),
    ("Bangkok", 25.0, 18.0, 36.0, 28.0, 20.0, 18.0, 15.0, 32.0, 20.0, ""),
    ("Mumbai", 25.0, 18.0, 35.0, 27.0, 20.0, 16.0, 12.0, 32.0, 20.0, ""),
    ("Sao Paulo", 26.0, 19.0, 32.0, 23.0, 20.0, 6.0, 5.0, 30.0, 20.0, ""),
    # North American design data kept in Fahrenheit, as published there
    ("New York", 80.0, 67.0, 91.0, 74.0, 70.0, 13.0, 11.0, 86.0, 68.0, "F"),
    ("Chicago", 80.0, 67.0, 91.0, 74.0, 70.0, -4.0, -6.0, 86.0, 68.0, "F"),
    ("Houston", 78.0, 65.0, 97.0, 77.0, 70.0, 32.0, 29.0, 90.0, 68.0, "F"),
    ("Phoenix", 78.0, 62.0, 110.0, 70.0, 70.0, 38.0, 33.0, 95.0, 68.0, "F"),
    ("Toronto", 77.0, 66.0, 88.0, 73.0, 70.0, -4.0, -6.0, 86.0, 68.0, "F"),
    ("Vancouver", 77.0, 66.0, 82.0, 66.0, 70.0, 19.0, 17.0, 86.0, 68.0, "F"),
]


def area_rows():
    out = []
    for entry in AREA_CSV:
        name, temps, mark = entry[0], entry[1:10], entry[10]
        cells = ['"' + name.replace('"', '""') + '"']
        cells += ["%.1f" % t for t in temps]
        if mark:
            cells.append(mark)
        out.append(",".join(cells))
    return out


# ---------------------------------------------------------------------------
# Consistency checks: the generator refuses to write a catalogue that the
# program would read differently from what the tables mean.

ROW_WIDTH = {"outdoor": 137, "indoor": 82, "branch": 31, "dvparent": 39,
             "dvslave": 39, "aerwyn": 40, "syscon": 41, "remcon": 40,
             "branchbox": 46, "dcmc": 31, "setsubipac": 41}


def _known_item_keys():
    keys = set()
    for n in range(1, 163):
        keys.add("ITEM_ODU%d" % n)
    for n in list(range(1, 14)) + [15, 16, 17]:
        keys.add("ITEM_ODUSIZ%d" % n)
    keys.update(["ITEM_JOINT", "ITEM_HEADER4", "ITEM_HEADER7",
                 "ITEM_HEADER8", "ITEM_HEADER10", "ITEM_DVMASTER",
                 "ITEM_DVSINGLE", "ITEM_DVSLAVE", "ITEM_WDV", "ITEM_HDV",
                 "ITEM_BRANCHBOX", "ITEM_TIDRAN", "ITEM_DISPIPE2",
                 "ITEM_DISPIPE3", "ITEM_DISPIPE4", "ITEM_AW1", "ITEM_AW2",
                 "ITEM_DCMC1", "ITEM_DCMC2", "ITEM_DCMC3"])
    for n in list(range(1, 16)) + [18, 19, 20]:
        keys.add("ITEM_IDU%d" % n)
    for n in (1, 2, 3):
        keys.add("ITEM_IDUSIZ%d" % n)
    for n in range(1, 19):
        keys.add("ITEM_SC%d" % n)
    for n in range(1, 11):
        keys.add("ITEM_RC%d" % n)
    return keys


def _lead_int(text):
    digits = ""
    for ch in text.lstrip(" \t"):
        if not ch.isdigit():
            break
        digits += ch
    return int(digits) if digits else 0


def validate(rows):
    known = _known_item_keys()
    lists = {(3, 50): 0, (3, 60): 0, (0, 50): 0, (0, 60): 0}
    seen = set()
    for cells in rows:
        key = cells[1]
        assert len(cells) == ROW_WIDTH[key], (key, cells[3], len(cells))
        if cells[4]:
            assert cells[4] in known, cells[4]
        ident = (key, cells[0], cells[3], cells[5], cells[6])
        assert ident not in seen, ident
        seen.add(ident)
        if key in ("outdoor", "indoor", "branch", "dvparent", "dvslave",
                   "branchbox"):
            ref = _lead_int(cells[6])
            freqs = [50] if cells[5] == "50" else [60] if cells[5] == "60" \
                else [50, 60]
            refs = [3] if ref == 3 else [0] if ref == 0 else [3, 0]
            for r in refs:
                for f in freqs:
                    lists[(r, f)] += 1
        if key == "outdoor":
            assert cells[2].replace("OD", "ITEM_ODU", 1) == cells[4] \
                or cells[2] == "OD" + cells[4][len("ITEM_OD"):], cells[3]
    for (ref, freq), count in lists.items():
        limit = 2800 if ref == 3 else 400
        assert count <= limit, ("list %d-%d holds %d" % (ref, freq, count))
    sizes = set(vm.PIPE_SIZES) | {0.0}
    for o in vm.OUTDOOR:
        for d in (o.liquid1, o.gas1, o.third1, o.gas1_alt, o.liquid2,
                  o.gas2, o.liquid3, o.gas3, o.liquid4, o.gas4,
                  o.oil_balance):
            assert d in sizes, (o.model, d)
    for i in vm.INDOOR:
        assert i.liquid in sizes and i.gas in sizes, i.model
    outdoor_models = {o.model for o in vm.OUTDOOR}
    for p in vm.PACKAGED:
        assert p.model in outdoor_models, p.model
        for name in p.paired:
            assert name in outdoor_models, name
    rc_models = {r[0] for r in vm.REMOTE_CONTROLLERS}
    for i in vm.INDOOR:
        if i.default_rc:
            assert i.default_rc in rc_models, i.default_rc
    for r in siz_rows():
        assert r[2] in rc_models, r[2]
    # the one record of item kind 37 must not be the first remote controller
    assert vm.REMOTE_CONTROLLERS[0][1] != "ITEM_RC4"
    return lists


# ---------------------------------------------------------------------------
# Output.


def text_of(lines):
    return "".join(line + CRLF for line in lines)


def build_files():
    files = {}
    rows = csvdata_rows()
    validate(rows)
    files["data/catalogue/csvdata.csv"] = text_of(row(r) for r in rows)
    files["data/catalogue/iuou_spec.csv"] = text_of(row(r) for r in iuou_rows())
    files["data/catalogue/vuv_multi.csv"] = text_of(
        row(r) for r in vuv_multi_rows())
    files["data/catalogue/siz_iurcmap.csv"] = text_of(
        row(r) for r in siz_rows())
    files["data/catalogue/tavnbranchbox.csv"] = text_of(
        row(r) for r in series_mix_rows())
    files["data/catalogue/nonrelease.txt"] = text_of(vm.NON_RELEASED)
    files["data/catalogue/ikeilist.csv"] = text_of(
        row(r) for r in ikeilist_rows())
    files["data/side/area.csv"] = text_of(area_rows())
    return files


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_root = os.path.normpath(os.path.join(HERE, "..", ".."))
    parser.add_argument("--out", default=default_root)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    files = build_files()
    stale = []
    for rel in sorted(files):
        data = files[rel].encode("ascii")
        path = os.path.join(args.out, rel)
        if args.check:
            try:
                with open(path, "rb") as fh:
                    if fh.read() != data:
                        stale.append(rel)
            except OSError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as fh:
            fh.write(data)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
