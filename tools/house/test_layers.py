#!/usr/bin/env python3
"""The layer check against includes planted in a copy of src/.

Each refused plant must fail the check and say why; each passed plant, text
the compiler reads as no include or a cycle that shrank, must pass. The
untouched copy must pass, so that a refusal is the plant's doing.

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

UP = '#include "app/CommandRouter.h"\n'
UP_ARROW = '-> app/CommandRouter: a new arrow up'


def loop(new, old):
    """A header `new` and a header `old` that include one another."""
    return {new + '.h': f'#pragma once\n#include "{old}.h"\n', old + '.h': f'#include "{new}.h"\n'}


# (what it shows, {file under src/: text appended, creating the file},
#  {file under src/: line removed}, what the check must print)
REFUSED = [
    ('a quoted include from systems into app',
     {'systems/LibraryCalls.cpp': UP}, {}, 'systems/LibraryCalls ' + UP_ARROW),
    ('a quoted include from control into app',
     {'control/Planted.cpp': '#include "app/MenuTables.h"\n'}, {},
     'control/Planted -> app/MenuTables: a new arrow up'),
    ('a relative include from document into app',
     {'document/Planted.cpp': '#include "../app/DialogRegistry.h"\n'}, {},
     'document/Planted -> app/DialogRegistry: a new arrow up'),
    ('a relative include out of src/ and back into app, from model',
     {'model/Device.cpp': '#include "../../src/app/CommandRouter.h"\n'}, {},
     'model/Device.cpp includes app/CommandRouter.h: model is below app'),
    ('an angle-bracket include out of the include path and back into app',
     {'systems/Planted.cpp': '#include <../src/app/CommandRouter.h>\n'}, {},
     'systems/Planted ' + UP_ARROW),
    ('an angle-bracket include of a project header from model',
     {'model/Device.cpp': '#include <document/ProjectDoc.h>\n'}, {},
     'model/Device.cpp includes document/ProjectDoc.h: model is below document'),
    ('an angle-bracket include with blanks around the hash',
     {'systems/LibraryCalls.cpp': '  #  include <app/CommandRouter.h>\n'}, {},
     'systems/LibraryCalls ' + UP_ARROW),
    ('an include spliced over three lines',
     {'systems/Planted.cpp': '#inc\\\nlude \\\n"app/CommandRouter.h"\n'}, {},
     'systems/Planted ' + UP_ARROW),
    ('a comment between the hash and the include',
     {'systems/Planted.cpp': '#/* planted */include "app/CommandRouter.h"\n'}, {},
     'systems/Planted ' + UP_ARROW),
    ('an include after a comment that ends a line',
     {'systems/Planted.cpp': 'int planted; /* planted\n */ ' + UP}, {},
     'systems/Planted ' + UP_ARROW),
    ('an include in the branch an #if 0 leaves',
     {'systems/Planted.cpp': '#if 0\n#else\n' + UP + '#endif\n'}, {},
     'systems/Planted ' + UP_ARROW),
    ('an include under conditions the check cannot know',
     {'systems/Planted.cpp': '#if 0\n#elif defined(_WIN32)\n#ifdef PLANTED\n#if PLANTED > 1\n'
                             + UP + '#endif\n#endif\n#endif\n'}, {},
     'systems/Planted ' + UP_ARROW),
    ('an include after a digit separator, a quote as a character and a comment\'s start in a string',
     {'systems/Planted.cpp': "int planted = 1'000 + '\"'; const char* other = \"/*\";\n" + UP}, {},
     'systems/Planted ' + UP_ARROW),
    ('an include after a string that follows an identifier ending in R',
     {'systems/Planted.cpp': '#define PLANTED_R\nconst char* planted = PLANTED_R"(";\n' + UP}, {},
     'systems/Planted ' + UP_ARROW),
    ('an include through a macro naming an upper header',
     {'systems/Planted.cpp': '#define PLANTED_HEADER "app/CommandRouter.h"\n#include PLANTED_HEADER\n'}, {},
     'systems/Planted.cpp:2: #include PLANTED_HEADER: an include through a macro'),
    ('an include computed by a macro, from the top layer down',
     {'app/Planted.cpp': '// a lower header\n#define PLANTED_PATH(name) <framework/name.h>\n'
                         '#  include /* computed */ PLANTED_PATH(Types)\n'}, {},
     'app/Planted.cpp:3: #include PLANTED_PATH(Types): an include through a macro'),
    ('a macro include numbered on the line of its hash',
     {'app/Planted.cpp': '#define PLANTED_A \\\n  "framework/Types.h"\n#include \\\nPLANTED_A\n'}, {},
     'app/Planted.cpp:3: #include PLANTED_A: an include through a macro'),
    ('a .hpp header above its includer',
     {'app/Planted.hpp': '#pragma once\n', 'systems/LibraryCalls.cpp': '#include "app/Planted.hpp"\n'}, {},
     'systems/LibraryCalls -> app/Planted: a new arrow up'),
    ('an .inl file of model including the document',
     {'model/Planted.inl': '#include "document/ProjectDoc.h"\n'}, {},
     'model/Planted.inl includes document/ProjectDoc.h: model is below document'),
    ('a header in a folder with no layer',
     {'plugins/Planted.h': '#pragma once\n', 'systems/LibraryCalls.cpp': '#include "plugins/Planted.h"\n'}, {},
     'plugins/Planted.h: its folder has no layer'),
    ('a file at the top of src/ with no layer',
     {'Planted.h': '#pragma once\n'}, {}, 'Planted.h: its folder has no layer'),
    ('a cycle one node larger than the largest',
     loop('model/Planted', 'model/Device'), {},
     'model: a cycle of 26 nodes holds one of its nodes, at most 25'),
    ('a cycle one node larger in a folder below the largest',
     loop('document/Planted', 'document/Project'), {},
     'document: a cycle of 11 nodes holds one of its nodes, at most 10'),
    ('a cycle of the GUI grown by a node of another folder',
     loop('dialogs/ui/Planted', 'views/ui/MouseUI'), {},
     'views/ui: a cycle of 5 nodes holds one of its nodes, at most 4'),
    ('a new small cycle beside a folder\'s largest',
     loop('model/PlantedA', 'model/PlantedB'), {},
     'model: 27 of its nodes lie in cycles, at most 25'),
    ('a cycle in a folder that held none',
     loop('dialogs/PlantedA', 'dialogs/PlantedB'), {},
     'dialogs: a cycle of 2 nodes holds one of its nodes, at most 0'),
    ('an allowed arrow up that no longer runs',
     {}, {'systems/LibraryCalls.cpp': '#include "calclib/interface/Corvalis.h"\n'},
     'systems/LibraryCalls -> calclib/interface/Corvalis no longer runs up'),
]

PASSED = [
    ('an include in a block comment',
     {'systems/Planted.cpp': '/*\n' + UP + '*/\n'}, {}, None),
    ('an include in a line comment a splice carries on',
     {'systems/Planted.cpp': '// planted \\\n' + UP}, {}, None),
    ('an include in #if 0 over nested conditionals',
     {'systems/Planted.cpp': '#if 0\n#ifdef PLANTED\n#else\n#endif\n' + UP + '#endif\n'}, {}, None),
    ('an include in the branches a constant condition leaves',
     {'systems/Planted.cpp': '#if (1)\n#elif 0\n' + UP + '#else\n' + UP + '#endif\n'
                             '#if false\n' + UP + '#endif\n#if 0x0\n' + UP + '#endif\n'}, {}, None),
    ('an include in a raw string',
     {'systems/Planted.cpp': 'const char* planted = R"(\n' + UP + ')";\n'}, {}, None),
    ('an include in a raw string whose text holds the plain close',
     {'systems/Planted.cpp': 'auto planted = u8R"x(\n)"\n' + UP + ')x";\n'}, {}, None),
    ('an include in a comment after a digit separator and a character',
     {'systems/Planted.cpp': "int planted = 1'000, other = 'x'; /*\n" + UP + '*/\n'}, {}, None),
    ('a cycle that shrank, with a word to lower its figure',
     {}, {'framework/RegularFile.cpp': '#include "framework/StringTable.h"\n'},
     'framework: its cycles shrank to 0/0 from 2/2: lower its figures in CYCLES'),
]


def run(script, root):
    return subprocess.run([sys.executable, script, '--check', root], capture_output=True, text=True)


class LayerCheck(unittest.TestCase):
    script = SCRIPT
    root = ROOT

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix='layers-')
        cls.copy = os.path.join(cls.tmp, 'root')
        shutil.copytree(os.path.join(cls.root, 'src'), os.path.join(cls.copy, 'src'))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def planted(self, added, removed):
        """Runs the check on the copy with the plant, then takes it out."""
        src = os.path.join(self.copy, 'src')
        before, made = {}, []
        try:
            for name, text in added.items():
                path = os.path.join(src, name)
                if os.path.exists(path):
                    with open(path, 'rb') as f:
                        before.setdefault(path, f.read())
                else:
                    top, folders = os.path.dirname(path), []
                    while not os.path.isdir(top):
                        folders.append(top)
                        top = os.path.dirname(top)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    made += reversed(folders)
                    made.append(path)
                with open(path, 'a', encoding='utf-8') as f:
                    f.write(text)
            for name, line in removed.items():
                path = os.path.join(src, name)
                with open(path, 'rb') as f:
                    current = f.read()
                before.setdefault(path, current)
                body = current.decode('utf-8')
                self.assertIn(line, body)
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(body.replace(line, ''))
            return run(self.script, self.copy)
        finally:
            for path, body in before.items():
                with open(path, 'wb') as f:
                    f.write(body)
            for path in reversed(made):
                (os.rmdir if os.path.isdir(path) else os.remove)(path)

    def test_untouched_copy_passes(self):
        result = run(self.script, self.copy)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_refused_plant_fails_saying_why(self):
        for what, added, removed, said in REFUSED:
            with self.subTest(what):
                result = self.planted(added, removed)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn(said, result.stdout)

    def test_each_passed_plant_passes(self):
        for what, added, removed, said in PASSED:
            with self.subTest(what):
                result = self.planted(added, removed)
                self.assertEqual(result.returncode, 0, result.stdout)
                if said:
                    self.assertIn(said, result.stdout)

    def test_a_root_without_sources_fails(self):
        os.makedirs(os.path.join(self.tmp, 'empty', 'src'), exist_ok=True)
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
