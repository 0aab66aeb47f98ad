#!/usr/bin/env python3
"""Writes the menu and tool-bar tables (src/app/MenuTables.cpp) and their
texts (data/strings/en/menus.tsv) from the one description below.

Menu texts have ids 1000000 + menu * 1000 + n, tool-bar tips 2000000 +
bar * 1000 + n, numbered in table order. Run after editing a table."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SEP = ('-',)

FILE_128 = ('&File', [
    (57600, '&New Project'), (57601, '&Open Project...'), (57603, '&Save Project'), (57604, 'Save Project &As...'),
    SEP, (20122, 'Change Project &Property...'), SEP, (20107, '&Export CSV - Project'), (20167, 'Export &Unit Qty - Project'), SEP, (57665, 'E&xit')])
CENTRAL = ('C&entralized Control', [
    (20296, 'New Centralized Contol System'), (20297, 'Copy Centralized Control System'),
    (20298, 'Remove Centralized Control System'), (20299, 'Change Name'), SEP,
    (20304, 'Export CSV - Centralized Control'), (20305, 'Export Unit Qty - Centralized Control')])
UL = lambda ul, non: [(ul, 'UL'), (non, 'nonUL')]
QBUS = lambda w, n: [(w, 'with Q-BUS'), (n, 'No Q-BUS')]
NEW_SYSTEM = ('New System', [
    (20103, 'K (Heat Pump/Cooling Only)'), (20333, 'Zelvo K'), (20104, 'Q3 (Heat Recovery)'), (20335, 'Zelvo Q3'),
    (20105, 'WK (Water Cooled Heat Pump)'), (20106, 'WQ3 (Water Cooled Heat Recovery)'), (20356, 'HYBRID VARENTO'),
    (20336, 'DOAS (Dedicated Outside Air System)'), (20177, 'N (Heat Pump)'),
    ('K (Heat Pump/Cooling Only)', UL(20219, 20191)), ('Zelvo K', UL(20342, 20343)),
    ('Q3 (Heat Recovery)', UL(20192, 20193)), ('Zelvo Q3', UL(20347, 20348)),
    ('WK (Water Cooled Heat Pump)', UL(20194, 20195)), ('WQ3 (Water Cooled Heat Recovery)', UL(20196, 20197)),
    (20338, 'DOAS (Dedicated Outside Air System)'), ('N (Heat Pump)', UL(20198, 20199)),
    ('G && H Series', QBUS(20208, 20209)), ('T Series', QBUS(20215, 20216)), ('DLV', QBUS(20217, 20218)),
    (20264, 'Close Control System'), (20331, 'Large capacity floor standing KAX')])
CHANGE_SYSTEM = ('Change System', [
    (20256, 'K  (Heat Pump/Cooling Only)'), (20350, 'Zelvo K'), (20258, 'Q3 (Heat Recovery)'), (20351, 'Zelvo Q3'),
    (20259, 'WK (Water Cooled Heat Pump)'), (20260, 'WQ3 (Water Cooled Heat Recovery)'), (20261, 'N (Heat Pump)')])
SYSTEM = ('&System', [
    NEW_SYSTEM, (20093, '&Copy System'), (20094, '&Remove System'), CHANGE_SYSTEM, (20353, 'Change Name'), SEP,
    (20098, '&Export CSV - System'), (20124, 'Export &Unit Qty - System'), (20096, 'Export &Image...'),
    (20183, 'Export P&DF...'), (20097, 'Co&py to Clipboard'), SEP, (20178, '&Outdoor Unit Auto Select')])
CHECK_128 = ('&Check', [(20095, '&Check System')])
COMPONENT_128 = ('Co&mponent', [
    (20099, '&Insert Component'), (20080, '&Change Component'), (20081, '&Remove Component'), SEP,
    (20125, '&Undo'), (20262, 'R&elease'), SEP, (20088, '&Detail')])
VIEW_128 = ('&View', [
    (20083, 'Unit &Name'), (20084, 'Unit &Description'), (20237, 'Group'), (20085, 'Pipe &Length'),
    (20086, 'Pipe &Size'), (20114, '&Pipe Bend'), (20138, 'Show Error &Message'), SEP,
    (20101, 'Capacity - C&ooling'), (20102, 'Capacity - &Heating'), (20110, '&Capacity - Cooling/Heating'),
    (20221, '&Q-BUS Address'), SEP, (20111, 'D&escription Box'), (20112, 'Chec&k Box'),
    (20173, 'Indoor Unit Bo&x'), (20308, 'Indoor Unit Box - each &room')])
OPTION_128 = ('&Option', [
    (20139, '&Unit of Measurement...'), (20161, '&Capacity Setting'), (20200, '&Pipe Size Selection'),
    (20202, 'P&DF Output'), SEP, (20352, 'User Setting')])
SWITCH_128 = ('S&witch', [(20146, '&Control view'), (20292, '&EC Assignment view'), (20293, '&LAN Connection view')])
HELP = ('&Help', [(20240, '&Help'), (57664, '&About...')])

FILE_SHORT = ('&File', [(57603, '&Save Project'), (57604, 'Save Project &As...'), SEP, (57665, 'E&xit')])
MENU_221 = [
    FILE_SHORT,
    ('C&entralized Control', [(20188, 'Export I&mage...'), (20186, 'Export P&DF...'), (20190, '&Copy to Clipboard')]),
    ('&Check', [(20169, '&Check System')]),
    ('Co&mponent', [(20155, '&Change...'), (20156, '&Remove'), (20157, '&Detail...'), SEP,
                    (20355, '&Select all group')]),
    ('&View', [(20211, 'Unit &Name'), (20212, 'Unit &Description'), (20213, 'Unit &Address'),
               (20201, '&Description Box')]),
    ('S&witch', [(20152, '&MainView'), (20294, '&EC Assignment view'), (20295, '&LAN Connection view')]),
    ('&AutoCAD', [(20210, '&Set Address'), (20160, '&Reset Address'), SEP, (20145, '&Output to AutoCAD'),
                  (20189, '&Option AutoCAD'), (20322, 'Print TW Adapter diagram')]),
    ('&Proposal', [(20236, 'Export Proposal File'), (20310, 'C/H load and model information'),
                   (20354, 'Actual Cooling Heating Schedule'), SEP, (20303, 'Option Proposal')]),
    ('&Data Export', [(20306, 'Initial Setting Data of DI-150R')]),
    ('&Option', [(20352, 'User Setting'), (20204, 'P&DF Output'), (20263, 'Power supply unit')]),
    ('All &Delete', [(20323, 'Local remote controller'), (20324, 'Interface'), (20326, 'System R/C'),
                     (20327, 'Aerwyn'), (20329, 'PI/AI/DIDO'), (20364, 'VXC')]),
    HELP,
]
MENU_397 = [
    ('&File', [(57603, '&Save Project'), (57604, 'Save Project &As...'), SEP, (20266, 'Export I&mage...'),
               (20267, '&Copy to Clipboard'), SEP, (57665, 'E&xit')]),
    ('&Check', [(20268, '&Check System')]), ('Co&mponent', [(20269, '&Remove'), (20270, '&Detail')]),
    ('&View', [(20271, '&Symbol'), (20272, '&Model'), (20273, '&Name'), (20274, '&IP address')]),
    ('&Data Export', [(20306, 'Initial Setting Data of DI-150R')]),
    ('S&witch', [(20275, '&Main View'), (20276, '&Control View'), (20277, '&LAN Connection View')]), HELP]
MENU_398 = [
    ('&File', [(57603, '&Save Project'), (57604, 'Save Project &As...'), SEP, (20278, 'Export I&mage...'),
               (20279, '&Copy to Clipboard'), SEP, (57665, 'E&xit')]),
    ('&Check', [(20280, '&Check System')]), ('Co&mponent', [(20281, '&Remove'), (20282, '&Detail')]),
    ('&View', [(20283, '&Symbol'), (20284, '&Model'), (20285, '&Name'), (20286, '&IP address')]),
    ('&AutoCAD', [(20287, '&Output to AutoCAD'), (20288, 'O&ption AutoCAD')]),
    ('S&witch', [(20289, '&Main View'), (20301, '&Control View'), (20291, '&EC Assignment view')]), HELP]
MENUS = {
    128: [FILE_128, CENTRAL, SYSTEM, CHECK_128, COMPONENT_128, VIEW_128, OPTION_128, SWITCH_128, HELP],
    221: MENU_221, 397: MENU_397, 398: MENU_398,
}

TOOLBARS = {
    128: [(57600, 'New'), (57601, 'Open'), (57603, 'Save'), (20107, 'Export CSV - Project'), SEP,
          (20098, 'Export CSV - System'), (20097, 'Copy to Clipboard'), SEP, (20095, 'Check System'), SEP,
          (20125, 'Undo'), SEP, (20146, 'Control view')],
    243: [(57603, 'Save'), (20169, 'Check System'), (20145, 'Output to AutoCAD'), (20236, 'Export Proposal File'),
          (20152, 'MainView')],
    407: [(57603, 'Save'), (20268, 'Check System'), (20275, 'Main View'), (20276, 'Control View'),
          (20277, 'LAN Connection View')],
    409: [(57603, 'Save'), (20280, 'Check System'), (20289, 'Main View'), (20301, 'Control View'),
          (20291, 'EC Assignment view'), (20287, 'Output to AutoCAD')],
}


def esc(t):
    return t.replace('\\', '\\\\')


def main():
    cpp, tsv = [], ['# Menu and tool-bar texts; generated by tools/ui/gen_menus.py.']
    for menu, tops in MENUS.items():
        n = [0]
        rows = []

        def text_id(t):
            n[0] += 1
            i = 1000000 + menu * 1000 + n[0]
            tsv.append(f'{i}\t{esc(t)}')
            return i

        def walk(items, depth):
            for it in items:
                if it == SEP:
                    rows.append(f'    {{{depth}, -1, 0}},')
                elif isinstance(it[1], list):
                    rows.append(f'    {{{depth}, 0, {text_id(it[0])}}},')
                    walk(it[1], depth + 1)
                else:
                    rows.append(f'    {{{depth}, {it[0]}, {text_id(it[1])}}},')
        walk(tops, 0)
        cpp.append(f'const SMenuRow kMenu{menu}[] = {{\n' + '\n'.join(rows) + '\n};')
    for bar, items in TOOLBARS.items():
        rows = []
        for k, it in enumerate(items, 1):
            if it == SEP:
                rows.append('    {-1, 0},')
            else:
                i = 2000000 + bar * 1000 + k
                tsv.append(f'{i}\t{esc(it[1])}')
                rows.append(f'    {{{it[0]}, {i}}},')
        cpp.append(f'const SToolBarRow kToolBar{bar}[] = {{\n' + '\n'.join(rows) + '\n};')
    menus = ' '.join(f'case {m}: return {{kMenu{m}, std::size(kMenu{m})}};' for m in MENUS)
    bars = ' '.join(f'case {b}: return {{kToolBar{b}, std::size(kToolBar{b})}};' for b in TOOLBARS)
    out = ['// Generated by tools/ui/gen_menus.py from its tables; edit those and run it.',
           '#include "app/MenuTables.h"', '', '#include <iterator>', '', 'namespace {'] + cpp + ['} // namespace', '',
           'std::span<const SMenuRow> MenuRows(int menuId)', '{', '    switch (menuId) {',
           '    ' + menus.replace('; case', ';\n    case'), '    default: return {};', '    }', '}', '',
           'std::span<const SToolBarRow> ToolBarRows(int toolBarId)', '{', '    switch (toolBarId) {',
           '    ' + bars.replace('; case', ';\n    case'), '    default: return {};', '    }', '}', '']
    open(os.path.join(ROOT, 'src/app/MenuTables.cpp'), 'w').write('\n'.join(out))
    open(os.path.join(ROOT, 'data/strings/en/menus.tsv'), 'w').write('\n'.join(tsv) + '\n')


main()
