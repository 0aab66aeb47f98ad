#!/usr/bin/env python3
"""The include graph of src/ in layers.

A header and its source are one node (the folder and the name without its
extension). Prints the node count, the largest cycle and its folders, and the
includes that run from a folder to one above it in LAYERS. With --check it
fails when the largest cycle is over MAX_CYCLE nodes, when a file of a
folder in FOUNDATION includes a header of a folder above the foundation, or
when more than MAX_UP arrows run up.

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
MAX_CYCLE = 30
# A third of the 214 arrows the engine had when this check came.
MAX_UP = 71

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def graph(src):
    files = []
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                files.append(os.path.relpath(os.path.join(folder, name), src))
    known = set(files)
    edges = collections.defaultdict(set)
    includes = []  # (file, included file)
    for f in sorted(files):
        with open(os.path.join(src, f), encoding='utf-8', errors='replace') as text:
            body = text.read()
        for name in INCLUDE.findall(body):
            for candidate in (name, os.path.normpath(os.path.join(os.path.dirname(f), name))):
                if candidate in known:
                    includes.append((f, candidate))
                    a, b = node(f), node(candidate)
                    if a != b:
                        edges[a].add(b)
                    break
    return set(node(f) for f in files), edges, includes


def node(path):
    return os.path.splitext(path)[0]


def folder(path):
    # A folder's ui/ is built into the GUI library, above every engine folder.
    parts = path.split(os.sep)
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
    nodes, edges, includes = graph(src)
    cycle = largest_cycle(nodes, edges)
    rank = {name: i for i, name in enumerate(LAYERS + [n + '/ui' for n in LAYERS])}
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
    print(f'{len(up)} arrows run up between engine folders (at most {MAX_UP}):')
    for (a, b), count in pairs.most_common():
        print(f'  {a} -> {b} {count}')
    if listing:
        for f, g in up:
            print(f'    {f} -> {g}')
        print('largest cycle: ' + ' '.join(cycle))
    for f, g in foundation_breaks:
        print(f'{f} includes {g}: {folder(f)} is below {folder(g)}')
    if check and (len(cycle) > MAX_CYCLE or len(up) > MAX_UP or foundation_breaks):
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
