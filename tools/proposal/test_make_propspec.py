#!/usr/bin/env python3
"""The proposal spec table's maker: the shipped table is its output, byte for
byte, and its weights in pounds are rounded to the nearest pound."""
import filecmp
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, 'make_propspec.py')
SHIPPED = os.path.join(HERE, '..', '..', 'data', 'proposal', 'CSV', 'propspec.csv')


def load():
    spec = importlib.util.spec_from_file_location('make_propspec', SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class MakePropspec(unittest.TestCase):
    def test_shipped_table_is_the_output(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, 'propspec.csv')
            subprocess.run([sys.executable, SCRIPT, out], check=True, capture_output=True)
            self.assertTrue(filecmp.cmp(out, SHIPPED, shallow=False),
                            'data/proposal/CSV/propspec.csv is not what make_propspec.py writes')

    def test_pounds(self):
        pounds = load().pounds
        # 1 lb is 0.45359237 kg, so 88.5 lb is 40.1429 kg.
        for kg, lb in [('40', '88'),      # 88.18
                       ('42', '93'),      # 92.59
                       ('40.14', '88'),   # 88.494, just under the half
                       ('40.15', '89'),   # 88.516, just over it
                       ('0.4', '1'),      # 0.88
                       ('', '-'), ('-', '-')]:
            with self.subTest(kg=kg):
                self.assertEqual(pounds(kg), lb)


if __name__ == '__main__':
    unittest.main(verbosity=2)
