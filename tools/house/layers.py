#!/usr/bin/env python3
"""The include graph of src/ in layers.

A header and its source are one node (the folder and the name without its
extension). Prints the node count, the largest cycle and its folders, and the
includes that run from a folder to one above it in LAYERS. With --check it
fails when the largest cycle is over MAX_CYCLE nodes, when a file of a
folder in FOUNDATION includes a header of a folder above the foundation, when
an arrow runs up that UP_ARROWS does not name (or one it names no longer
does), when a file lies in a folder LAYERS does not know, or when it finds no
source at all.

Both include forms count: src/ is an include root, so an angle-bracket
include of a project header compiles as well as a quoted one.

  python3 tools/house/layers.py [--check] [--list] [source root]
"""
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
# The devices, their factory and the placement helpers.
MAX_CYCLE = 25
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

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">\n]+)[">]', re.M)


def graph(src):
    files, everything = [], set()
    for folder, _, names in os.walk(src):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), src)
            everything.add(path)
            if not name.endswith(NOT_CODE) and name != 'CMakeLists.txt':
                files.append(path)
    edges = collections.defaultdict(set)
    includes = []  # (file, included file)
    for f in sorted(files):
        with open(os.path.join(src, f), encoding='utf-8', errors='replace') as text:
            body = text.read()
        for form, name in INCLUDE.findall(body):
            # A quoted include is looked for beside its file first; both
            # forms then find it from src/.
            here = os.path.normpath(os.path.join(os.path.dirname(f), name))
            for candidate in ((here, os.path.normpath(name)) if form == '"' else (os.path.normpath(name),)):
                if candidate in everything:
                    includes.append((f, candidate))
                    a, b = node(f), node(candidate)
                    if a != b:
                        edges[a].add(b)
                    break
    return set(node(f) for f in files), edges, includes, files


def node(path):
    return os.path.splitext(path)[0]


def folder(path):
    # A folder's ui/ is built into the GUI library, above every engine folder.
    parts = path.split(os.sep)
    if len(parts) == 1:
        return TOP_FILES.get(path, path)
    return parts[0] + '/ui' if len(parts) > 2 and parts[1] == 'ui' else parts[0]


def largest_cycle(nodes, edges):
    # Tarjan's strongly connected components, without recursion.
    index, low, on_stack, stack, best = {}, {}, set(), [], []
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
                if len(component) > len(best):
                    best = component
    return sorted(best)


def main(argv):
    check = '--check' in argv
    listing = '--list' in argv
    roots = [a for a in argv if not a.startswith('--')]
    root = roots[0] if roots else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    src = os.path.join(root, 'src')
    if not os.path.isdir(src):
        print(f'{src}: no such folder')
        return 1
    nodes, edges, includes, files = graph(src)
    if not files:
        print(f'{src}: no source files')
        return 1
    cycle = largest_cycle(nodes, edges)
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
    print(f'{len(nodes)} nodes; largest cycle {len(cycle)} (at most {MAX_CYCLE})')
    print('  ' + ', '.join(f'{k} {v}' for k, v in
                           collections.Counter(folder(n) for n in cycle).most_common()))
    pairs = collections.Counter((folder(f), folder(g)) for f, g in up)
    print(f'{len(up)} arrows run up between engine folders ({len(UP_ARROWS)} allowed):')
    for (a, b), count in pairs.most_common():
        print(f'  {a} -> {b} {count}')
    if listing:
        for f, g in up:
            print(f'    {f} -> {g}')
        print('largest cycle: ' + ' '.join(cycle))
    for f, g in foundation_breaks:
        print(f'{f} includes {g}: {folder(f)} is below {folder(g)}')
    new_up = sorted(set(up) - UP_ARROWS)
    gone_up = sorted(UP_ARROWS - set(up))
    for f, g in new_up:
        print(f'{f} -> {g}: a new arrow up')
    for f, g in gone_up:
        print(f'{f} -> {g} no longer runs up: take it out of UP_ARROWS')
    for f in unknown:
        print(f'{f}: its folder has no layer in LAYERS')
    if check and (len(cycle) > MAX_CYCLE or new_up or gone_up or foundation_breaks or unknown):
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
