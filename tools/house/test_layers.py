#!/usr/bin/env python3
"""The layer check against includes planted in a copy of src/.

Each planted include is one the check must refuse; the untouched copy must
pass, so that a refusal is the plant's doing.

  python3 tools/house/test_layers.py [layers.py] [source root]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, 'layers.py')
ROOT = os.path.join(HERE, '..', '..')

# (what it shows, {file under src/: text appended, creating the file}, removed lines)
PLANTS = [
    ('a quoted include from systems into app',
     {'systems/LibraryCalls.cpp': '#include "app/CommandRouter.h"\n'}, {}),
    ('a quoted include from control into app',
     {'control/Planted.cpp': '#include "app/MenuTables.h"\n'}, {}),
    ('a relative include from document into app',
     {'document/Planted.cpp': '#include "../app/DialogRegistry.h"\n'}, {}),
    ('an angle-bracket include of a project header from model',
     {'model/Device.cpp': '#include <document/ProjectDoc.h>\n'}, {}),
    ('an angle-bracket include with blanks around the hash',
     {'systems/LibraryCalls.cpp': '  #  include <app/CommandRouter.h>\n'}, {}),
    ('a .hpp header above its includer',
     {'app/Planted.hpp': '#pragma once\n', 'systems/LibraryCalls.cpp': '#include "app/Planted.hpp"\n'}, {}),
    ('an .inl file of model including the document',
     {'model/Planted.inl': '#include "document/ProjectDoc.h"\n'}, {}),
    ('a header in a folder with no layer',
     {'plugins/Planted.h': '#pragma once\n', 'systems/LibraryCalls.cpp': '#include "plugins/Planted.h"\n'}, {}),
    ('a file at the top of src/ with no layer',
     {'Planted.h': '#pragma once\n'}, {}),
    ('a cycle one node larger than the largest',
     {'model/Planted.h': '#pragma once\n#include "model/Device.h"\n',
      'model/Device.h': '#include "model/Planted.h"\n'}, {}),
    ('an allowed arrow up that no longer runs',
     {}, {'systems/LibraryCalls.cpp': '#include "calclib/interface/Corvalis.h"\n'}),
]


def run(script, root):
    return subprocess.run([sys.executable, script, '--check', root], capture_output=True, text=True)


class LayerCheck(unittest.TestCase):
    script = SCRIPT
    root = ROOT

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix='layers-')
        self.copy = os.path.join(self.tmp, 'root')
        shutil.copytree(os.path.join(self.root, 'src'), os.path.join(self.copy, 'src'))

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_untouched_copy_passes(self):
        result = run(self.script, self.copy)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_plant_fails(self):
        for what, added, removed in PLANTS:
            with self.subTest(what):
                shutil.rmtree(os.path.join(self.copy, 'src'))
                shutil.copytree(os.path.join(self.root, 'src'), os.path.join(self.copy, 'src'))
                for name, text in added.items():
                    path = os.path.join(self.copy, 'src', name)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, 'a', encoding='utf-8') as f:
                        f.write(text)
                for name, line in removed.items():
                    path = os.path.join(self.copy, 'src', name)
                    with open(path, encoding='utf-8') as f:
                        body = f.read()
                    self.assertIn(line, body)
                    with open(path, 'w', encoding='utf-8') as f:
                        f.write(body.replace(line, ''))
                result = run(self.script, self.copy)
                self.assertNotEqual(result.returncode, 0, result.stdout)

    def test_a_root_without_sources_fails(self):
        os.makedirs(os.path.join(self.tmp, 'empty', 'src'))
        for root in (os.path.join(self.tmp, 'empty'), os.path.join(self.tmp, 'missing')):
            with self.subTest(root):
                self.assertNotEqual(run(self.script, root).returncode, 0)


if __name__ == '__main__':
    args = sys.argv[1:]
    if args:
        LayerCheck.script = os.path.abspath(args.pop(0))
    if args:
        LayerCheck.root = os.path.abspath(args.pop(0))
    unittest.main(argv=sys.argv[:1], verbosity=2)
