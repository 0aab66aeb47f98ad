#!/usr/bin/env python3
"""Writes data/proposal/CSV/propspec.csv, the sample proposal spec table, from
the reference catalogue: one row per model a proposal can list (outdoor units
and modules, indoor units, DV controllers, ventilation units, system
controllers, the JACE), the kinds in file order, an irregular size for every
module of a combined outdoor model. windows-1252, tabs, CR LF.

  python3 tools/proposal/make_propspec.py [output file]
"""
import csv
import os
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
catalogue = os.path.join(root, 'data', 'catalogue', 'csvdata.csv')
shipped = os.path.join(root, 'data', 'proposal', 'CSV', 'propspec.csv')


def col(r, i):
    return r[i] if i < len(r) else ''


def spec(key, model, ul, *, dims, weight, texts, power, trans, order, doc, variant='0'):
    """The 47 fields of a spec line: mark, kind key, then the 45 values."""
    f = [''] * 47
    f[0] = 'spec'
    f[1] = key
    f[2] = model
    f[3] = ul
    # model texts 1-9 (fields 5-13): dimensions mm / inch, weight kg / lb,
    # air flow m3/min, L/s, cfm, remark, power text of a module
    for i, t in enumerate([dims[0], dims[1], weight[0], weight[1], texts.get(5, ''), texts.get(6, ''),
                           texts.get(7, ''), texts.get(8, ''), texts.get(9, '')]):
        f[4 + i] = t
    # model texts 10-15 (fields 14-19); field 18 (text 14) is the power group
    for i, t in enumerate([texts.get(10, '-'), texts.get(11, '-'), texts.get(12, '-'), texts.get(13, '-'),
                           power[1], texts.get(15, '-')]):
        f[13 + i] = t
    f[19], f[20], f[21] = power[0], power[2], order[0]
    f[22] = texts.get(16, '-')
    f[23], f[24], f[25] = trans[0], trans[1], trans[2]
    f[26], f[27], f[28] = texts.get(17, '-'), texts.get(18, '-'), texts.get(19, '-')
    f[29], f[30], f[31] = trans[3], trans[4], order[1]
    # documents: specifications, external dimensions, electrical wiring, catalogue
    for i, (n, a, b) in enumerate(doc):
        f[32 + 3 * i], f[33 + 3 * i], f[34 + 3 * i] = n, a, b
    f[44], f[45] = texts.get(20, ''), texts.get(21, '')
    f[46] = variant
    return f


def docs(name):
    """The four documents of a model, each named in words, as a customer
    reads them: a code of our own would need a key."""
    return [('1', name + ' specifications', 'Specifications'),
            ('2', name + ' external dimensions', 'External dimensions'),
            ('3', name + ' electrical wiring', 'Electrical wiring'), ('4', name + ' catalogue', 'Catalogue')]


def inches(mm):
    """Dimensions "HxWxD" in mm as inches to a tenth ("1710x920x760" is
    "67.3x36.2x29.9"); "-" stays "-": a figure the table has in one unit it
    has in both."""
    if mm in ('', '-'):
        return '-'
    return 'x'.join('%.1f' % (float(v) / 25.4) for v in mm.split('x'))


def pounds(kg):
    """A weight in kg as whole pounds (40 kg is 88 lb)."""
    if kg in ('', '-'):
        return '-'
    return '%.0f' % (float(kg) / 0.45359237)


def main(out):
    rows = list(csv.reader(open(catalogue, encoding='cp1252', newline='')))
    lines = []
    seen = set()
    combined = []
    current = {}
    # Outdoor units and modules first: they need no kind key.
    for r in rows:
        if col(r, 1) != 'outdoor' or (col(r, 3), 'o') in seen:
            continue
        seen.add((col(r, 3), 'o'))
        model = col(r, 3)
        current[model] = col(r, 77) or '-'
        three_phase = col(r, 76).startswith('3')
        cable = 'Metal conduit wire 5C' if three_phase else 'Cable 3C'
        # The weight is a number: the column it lands in names its unit.
        dims = col(r, 126) or '-'
        weight = col(r, 102) or '-'
        lines.append(spec('', model, '-1', dims=(dims, inches(dims)), weight=(weight, pounds(weight)),
                          texts={8: col(r, 105) or col(r, 0), 9: col(r, 76), 16: '-', 19: 'TB3'},
                          power=(cable, 'Outdoor units', 'Outdoor unit power'),
                          trans=('M1', 'M2', '-', 'Shield 2C', 'Outdoor unit line'),
                          order=('1', '1'), doc=docs('Outdoor unit')))
        if col(r, 41) not in ('', '0'):
            combined.append((model, [m for m in (col(r, 79), col(r, 80), col(r, 81)) if m not in ('', '-')]))
    # The wiring lists name what uses a line and the power group in words: a
    # customer reads them, in the words the program and its other files use.
    for kind, key, name in (('indoor', 'indoor', 'Indoor unit'), ('dvparent', 'bccon', 'DV controller'),
                            ('dvslave', 'bccon', 'DV controller'), ('aerwyn', 'aerwyn', 'Ventilation unit'),
                            ('syscon', 'sc', 'System controller')):
        for r in rows:
            if col(r, 1) != kind or (col(r, 3), key) in seen:
                continue
            seen.add((col(r, 3), key))
            # Text 8 is the series, which only outdoor units have; the
            # catalogue's type column says what a unit is, not its series.
            texts = {5: '', 6: '', 7: '', 8: '-', 16: '-', 19: 'TB5'}
            if kind == 'indoor':
                texts[5], texts[6], texts[7] = col(r, 19), '%.0f' % (float(col(r, 19) or 0) * 1000 / 60), \
                    '%.0f' % (float(col(r, 19) or 0) * 35.3147)
            lines.append(spec(key, col(r, 3), '-1', dims=('-', '-'), weight=('-', '-'), texts=texts,
                              power=('Cable 3C', name + 's', name + ' power'),
                              trans=('A', 'B', '-', 'Shield 2C', name + ' line'),
                              order=('2', '2'), doc=docs(name)))
    lines.append(spec('sc', 'ZA-600D', '-1', dims=('-', '-'), weight=('-', '-'), texts={8: 'JACE', 19: 'LAN'},
                      power=('Cable 3C', 'System controllers', 'JACE power'), trans=('LAN', '-', '-', 'LAN cable', 'JACE line'),
                      order=('3', '3'), doc=docs('JACE')))
    for combo, modules in combined:
        for m in modules:
            # A module's power wiring 1-4 are not known here ("-", as the
            # outdoor units' own); its current is its record's.
            lines.append(['irr', combo, m, '-', '-', '-', '-', 'Metal conduit wire 5C', 'Module power', '0',
                          current.get(m, '-')])

    with open(out, 'wb') as f:
        for l in lines:
            f.write(('\t'.join(l) + '\r\n').encode('cp1252'))
    print(len(lines), 'lines', file=sys.stderr)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else shipped)
