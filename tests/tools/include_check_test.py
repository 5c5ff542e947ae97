#!/usr/bin/env python3
"""tools/check-include-cycles.py on small trees: each fault it must find, and
a tree in order that it must pass."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-include-cycles.py')

# name: (files and the project includes each holds, whether the check passes)
CASES = {
    'layers in order': ({'calendar/a.h': [], 'reader/b.cpp': ['calendar/a.h'],
                         'page/c.h': ['reader/b.h', 'calendar/a.h'], 'reader/b.h': []}, True),
    'a layer includes a later one': ({'calendar/a.h': ['occasions/b.h'], 'occasions/b.h': []},
                                     False),
    'two modules include each other': ({'page/a.h': ['page/b.h'], 'page/b.cpp': ['page/a.h'],
                                        'page/b.h': []}, False),
    'two folders of one layer include each other': ({'cli/output/a.h': ['cli/page/b.h'],
                                                    'cli/page/c.cpp': ['cli/output/d.h'],
                                                    'cli/page/b.h': [], 'cli/output/d.h': []},
                                                   False),
    # As page/ and occasions/ once did: no two folders loop, two layers do.
    'two layers include each other through other folders': (
        {'tests/p/a.h': ['bench/q/b.h'], 'bench/r/c.cpp': ['tests/s/d.h'], 'bench/q/b.h': [],
         'tests/s/d.h': []}, False),
    'tests may include any layer': ({'tests/t.cpp': ['shell/window/a.h'], 'shell/window/a.h': []}, True),
    'shell folders in order': ({'shell/window/a.cpp': ['shell/dialogs/b.h', 'shell/platform/c.h'],
                                'shell/dialogs/b.h': ['shell/stores/d.h'], 'shell/stores/d.h': [],
                                'shell/platform/c.h': []}, True),
    'a shell folder includes a later one': ({'shell/stores/a.h': ['shell/tray/b.h'],
                                             'shell/tray/b.h': []}, False),
    'a shell file outside its folders': ({'shell/window/a.cpp': ['shell/b.h'], 'shell/b.h': []}, False),
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.writelines('#include "%s"\n' % i for i in includes)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode == 0, done.stderr


def main():
    failed = 0
    for name, (files, passes) in CASES.items():
        passed, said = run(files)
        if passed != passes:
            failed += 1
            print('FAIL %s: expected %s, got %s %s' % (name, passes, passed, said.strip()))
    print('%d of %d cases as expected' % (len(CASES) - failed, len(CASES)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
