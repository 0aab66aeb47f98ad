#!/usr/bin/env python3
"""The include graph of src/ in layers.

A header and its source are one node (the folder and the name without its
extension). Prints the node count, the cycles of each folder, and the
includes that run from a folder to one above it in LAYERS. With --check it
fails when a folder's cycles outgrow CYCLES, when a file of a folder in
FOUNDATION includes a header of a folder above the foundation, when an arrow
runs up that UP_ARROWS does not name (or one it names no longer does), when
an include names its header through a macro, when a file lies in a folder
LAYERS does not know, or when it finds no source at all.

An include is what the compiler takes for one: a directive after the line
splices, outside comments, raw strings and `#if 0` blocks. Both forms count,
resolved as the compiler does: a quoted include beside its file first, then
both forms from src/, the one include path the build gives; a path that
climbs out of src/ and back in counts like any other.

  python3 tools/house/layers.py [--check] [--list] [source root]
"""
import bisect
import collections
import os
import re
import sys

# Lowest first. A folder may include its own and any folder before it.
LAYERS = ['framework', 'services', 'catalogue', 'model', 'systems', 'control',
          'document', 'calclib', 'rooms', 'reports', 'autocad', 'views',
          'dialogs', 'controlviews', 'app']
# What every layer reads: it includes nothing of the layers above it.
FOUNDATION = ['framework', 'services', 'catalogue', 'model']
# The cycles each folder holds, as reached: (the nodes of the largest cycle
# holding a node of the folder, wherever those nodes lie; the folder's own
# nodes in any cycle). A cycle is a strongly connected component of two
# nodes or more. Neither figure may grow; a folder not named holds none.
CYCLES = {
    'framework': (2, 2),
    'catalogue': (11, 11),
    'model': (25, 25),  # the devices, their factory and the placement helpers
    'systems': (3, 3),
    'control': (3, 3),
    'document': (10, 10),
    'reports': (2, 2),
    'autocad': (10, 10),
    'views/ui': (4, 3),
    'controlviews/ui': (3, 6),
    'app/ui': (4, 1),
}
# The arrows up that remain, one by one: a new one fails, and so does one
# that no longer runs, so that it cannot come back unseen.
UP_ARROWS = {
    ('document/ProjectDocChecks', 'calclib/interface/Corvalis'),
    ('reports/ProposalControlSections', 'dialogs/TypeNameTable'),
    ('reports/ProposalModelSection', 'dialogs/TypeNameTable'),
    ('systems/AreaDataList', 'calclib/interface/Corvalis'),
    ('systems/CheckSystemMessages', 'calclib/interface/CheckRules'),
    ('systems/LibraryCalls', 'calclib/interface/Corvalis'),
    ('systems/SystemRecalculate', 'calclib/interface/Corvalis'),
}
# The files at the top of src/ and the layer each belongs to: the export
# macros every layer reads, and the program's entry, which starts the GUI.
TOP_FILES = {'EngineExport.h': 'framework', 'GuiExport.h': 'framework', 'main.cpp': 'app/ui'}
# Files of src/ that are not C++ and include nothing.
NOT_CODE = ('.ui', '.map', '.txt', '.qrc', '.json', '.md')

# A backslash at a line's end joins it to the next before anything else is
# read (blanks between them too, as g++ and clang allow).
SPLICE = re.compile(r'\\[ \t\f\v]*\r?\n')
# What can hide a '#' at a line's start: comments and literals.
TOKEN = re.compile(r'/[/*]|["\'#]')
BLOCK = r'/\*(?:.*?\*/|.*\Z)'
QUOTED = r'"(?:[^"\\\n]|\\.)*"?'
CHARACTER = r"'(?:[^'\\\n]|\\.)*'?"
LINE_COMMENT = re.compile(r'//[^\n]*')
BLOCK_COMMENT = re.compile(BLOCK, re.S)
STRING = re.compile(QUOTED)
CHAR = re.compile(CHARACTER)
# A raw string's prefix, read backwards from its quote: it starts no
# identifier of its own.
RAW_PREFIX = re.compile(r'R(?:8u|[uUL])?(?![\w$])')
RAW_OPEN = re.compile(r'"([^()\\ \t\f\v\r\n]{0,16})\(')
BLANKS = re.compile(rf'(?:[ \t\f\v\r]+|{BLOCK})*', re.S)
NAME = re.compile(r'[A-Za-z_]\w*')
REST = re.compile(rf'[^\n/"\']+|{BLOCK}|//[^\n]*|{QUOTED}|{CHARACTER}|/', re.S)
NUMBER = re.compile(r'\.?[0-9]')
CONSTANT = re.compile(r'(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*\Z')
INCLUDES = ('include', 'include_next', 'import')


def directives(body):
    """Yields (offset, name, rest) for each directive the compiler reads,
    `rest` with its comments made blanks; an include's rest is its header
    name as written ('"a/b.h"' or '<a/b.h>') or, through a macro, whatever
    follows the directive's name. Offsets are in the spliced text."""
    # `clean`: nothing but blanks and comments since a line's start.
    pos, clean = 0, True
    while True:
        m = TOKEN.search(body, pos)
        if not m:
            return
        at, what = m.start(), m.group()
        gap = body[pos:at]
        line = gap.rfind('\n')
        clean = not gap[line + 1:].strip() and (clean or line >= 0)
        if what == '//':
            pos = LINE_COMMENT.match(body, at).end()
            continue
        if what == '/*':
            end = BLOCK_COMMENT.match(body, at).end()
            # A comment over a line's end leaves the next text at a line's start.
            clean = clean or '\n' in body[at:end]
            pos = end
            continue
        if what == '#':
            if not clean:
                pos = at + 1
                continue
            name_at = BLANKS.match(body, at + 1).end()
            nm = NAME.match(body, name_at)
            name = nm.group() if nm else ''
            i = nm.end() if nm else name_at
            header = None
            if name in INCLUDES:
                i = BLANKS.match(body, i).end()
                close = {'"': '"', '<': '>'}.get(body[i:i + 1])
                end = body.find(close, i + 1) if close else -1
                if end != -1 and '\n' not in body[i:end]:
                    header, i = body[i:end + 1], end + 1
            rest, i = rest_of_line(body, i)
            yield at, name, header if header is not None else rest
            pos, clean = i, False
            continue
        clean = False
        if what == '"':
            raw = RAW_OPEN.match(body, at) if body[at - 1:at] == 'R' else None
            if raw and RAW_PREFIX.match(body[max(at - 4, 0):at][::-1]):
                close = ')' + raw.group(1) + '"'
                end = body.find(close, raw.end())
                pos = len(body) if end == -1 else end + len(close)
            else:
                pos = STRING.match(body, at).end()
        else:
            start = at
            while start and (body[start - 1].isalnum() or body[start - 1] in "_.'"):
                start -= 1
            if NUMBER.match(body, start, at):
                pos = at + 1  # a digit separator: 1'000
            else:
                pos = CHAR.match(body, at).end()


def rest_of_line(body, i):
    """The directive's text from i to its line's end, comments as blanks."""
    parts = []
    while i < len(body) and body[i] != '\n':
        m = REST.match(body, i)
        piece = m.group()
        parts.append(' ' if piece.startswith(('//', '/*')) else piece)
        i = m.end()
    return ''.join(parts), i


def constant(condition):
    """True or False for a condition that is a constant, else None."""
    text = condition.strip()
    while text.startswith('(') and text.endswith(')'):
        text = text[1:-1].strip()
    if text in ('true', 'false'):
        return text == 'true'
    m = CONSTANT.match(text)
    # A number is 0 in any base when all its digits are.
    return bool(m.group(1).lstrip('0xX')) if m else None


def includes_of(body):
    """The includes the compiler can read, as (line, header as written):
    every branch counts but one that a constant condition leaves out."""
    spliced, joins, at, length = [], [], 0, 0
    for m in SPLICE.finditer(body):
        spliced.append(body[at:m.start()])
        length += m.start() - at
        joins.append(length)
        at = m.end()
    spliced.append(body[at:])
    text = ''.join(spliced)
    found = []
    # One frame per open #if: (enclosing branch read, a branch surely taken, this branch read).
    frames = []
    for offset, name, rest in directives(text):
        read = frames[-1][2] if frames else True
        if name in ('if', 'ifdef', 'ifndef'):
            value = constant(rest) if name == 'if' else None
            frames.append((read, value is True, read and value is not False))
        elif name in ('elif', 'elifdef', 'elifndef', 'else') and frames:
            outer, taken, _ = frames[-1]
            value = True if name == 'else' else constant(rest) if name == 'elif' else None
            frames[-1] = (outer, taken or value is True, outer and not taken and value is not False)
        elif name == 'endif' and frames:
            frames.pop()
        elif name in INCLUDES and read:
            line = text.count('\n', 0, offset) + bisect.bisect_right(joins, offset) + 1
            found.append((line, rest.strip()))
    return found


def graph(src):
    files, everything = [], set()
    for folder, _, names in os.walk(src):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), src)
            everything.add(path)
            if not name.endswith(NOT_CODE) and name != 'CMakeLists.txt':
                files.append(path)
    top = os.path.abspath(src)
    inside = os.path.join(top, '')
    edges = collections.defaultdict(set)
    includes = []  # (file, included file)
    macros = []  # (file, line, what follows the directive)
    for f in sorted(files):
        with open(os.path.join(src, f), encoding='utf-8-sig', errors='replace') as text:
            body = text.read()
        for line, written in includes_of(body):
            if not written or written[0] not in '"<':
                macros.append((f, line, written))
                continue
            name = written[1:-1]
            # A quoted include is looked for beside its file first; both
            # forms then find it from src/.
            places = ((os.path.dirname(f), '') if written[0] == '"' else ('',))
            for place in places:
                candidate = os.path.normpath(os.path.join(top, place, name))
                candidate = candidate[len(inside):] if candidate.startswith(inside) else None
                if candidate in everything:
                    includes.append((f, candidate))
                    a, b = node(f), node(candidate)
                    if a != b:
                        edges[a].add(b)
                    break
    return set(node(f) for f in files), edges, includes, files, macros


def node(path):
    return os.path.splitext(path)[0]


def folder(path):
    # A folder's ui/ is built into the GUI library, above every engine folder.
    parts = path.split(os.sep)
    if len(parts) == 1:
        return TOP_FILES.get(path, path)
    return parts[0] + '/ui' if len(parts) > 2 and parts[1] == 'ui' else parts[0]


def cycles(nodes, edges):
    """The strongly connected components of two nodes or more, largest first
    (Tarjan's, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for root in sorted(nodes):
        if root in index:
            continue
        work = [(root, iter(sorted(edges[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            v, children = work[-1]
            advanced = False
            for w in children:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(edges[w]))))
                    advanced = True
                    break
                if w in on_stack:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                component = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    component.append(w)
                    if w == v:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return sorted(found, key=lambda c: (-len(c), c))


def folder_cycles(components):
    """For each folder a cycle touches: (its largest cycle, its nodes in cycles)."""
    largest, inside = collections.Counter(), collections.Counter()
    for component in components:
        counts = collections.Counter(folder(n) for n in component)
        for name, count in counts.items():
            largest[name] = max(largest[name], len(component))
            inside[name] += count
    return {name: (largest[name], inside[name]) for name in largest}


def main(argv):
    check = '--check' in argv
    listing = '--list' in argv
    roots = [a for a in argv if not a.startswith('--')]
    root = roots[0] if roots else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    src = os.path.join(root, 'src')
    if not os.path.isdir(src):
        print(f'{src}: no such folder')
        return 1
    nodes, edges, includes, files, macros = graph(src)
    if not files:
        print(f'{src}: no source files')
        return 1
    components = cycles(nodes, edges)
    measured = folder_cycles(components)
    rank = {name: i for i, name in enumerate(LAYERS + [n + '/ui' for n in LAYERS])}
    unknown = sorted(f for f in files if folder(f) not in rank)
    # Counted between nodes: a header and its source that include one header
    # above them make one arrow.
    up = sorted(set((node(f), node(g)) for f, g in includes
                    if folder(f) in rank and folder(g) in rank
                    and rank[folder(f)] < rank[folder(g)]
                    and not folder(f).endswith('/ui')))
    foundation_breaks = [(f, g) for f, g in includes
                         if folder(f) in FOUNDATION and folder(g) in rank
                         and folder(g) not in FOUNDATION]
    largest = components[0] if components else []
    print(f'{len(nodes)} nodes; largest cycle {len(largest)} '
          f'(at most {max((v[0] for v in CYCLES.values()), default=0)})')
    print('  ' + ', '.join(f'{k} {v}' for k, v in
                           collections.Counter(folder(n) for n in largest).most_common()))
    by_size = sorted(measured.items(), key=lambda kv: (-kv[1][0], kv[0]))
    print('cycles by folder (largest holding one of its nodes / its nodes in cycles): ' +
          ', '.join(f'{k} {v[0]}/{v[1]}' for k, v in by_size))
    grown, lower = [], []
    for name in sorted(set(measured) | set(CYCLES)):
        now, held = measured.get(name, (0, 0)), CYCLES.get(name, (0, 0))
        if now[0] > held[0]:
            grown.append(f'{name}: a cycle of {now[0]} nodes holds one of its nodes, at most {held[0]}')
        if now[1] > held[1]:
            grown.append(f'{name}: {now[1]} of its nodes lie in cycles, at most {held[1]}')
        if now != held and now[0] <= held[0] and now[1] <= held[1]:
            lower.append(f'{name}: its cycles shrank to {now[0]}/{now[1]} from {held[0]}/{held[1]}: '
                         f'lower its figures in CYCLES')
    pairs = collections.Counter((folder(f), folder(g)) for f, g in up)
    print(f'{len(up)} arrows run up between engine folders ({len(UP_ARROWS)} allowed):')
    for (a, b), count in pairs.most_common():
        print(f'  {a} -> {b} {count}')
    if listing:
        for f, g in up:
            print(f'    {f} -> {g}')
        for component in components:
            print(f'cycle of {len(component)}: ' + ' '.join(component))
    for f, g in foundation_breaks:
        print(f'{f} includes {g}: {folder(f)} is below {folder(g)}')
    new_up = sorted(set(up) - UP_ARROWS)
    gone_up = sorted(UP_ARROWS - set(up))
    for f, g in new_up:
        print(f'{f} -> {g}: a new arrow up')
    for f, g in gone_up:
        print(f'{f} -> {g} no longer runs up: take it out of UP_ARROWS')
    for message in grown + lower:
        print(message)
    for f, line, written in macros:
        print(f'{f}:{line}: #include {written}: an include through a macro; '
              f'write the header\'s path as "..." or <...>')
    for f in unknown:
        print(f'{f}: its folder has no layer in LAYERS')
    if check and (grown or new_up or gone_up or foundation_breaks or macros or unknown):
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
