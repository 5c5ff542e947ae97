#!/usr/bin/env python3
"""Fails when project code includes itself in a loop, or a layer includes
one above it.

Three levels are checked for loops: modules (a header and its source file,
e.g. reader/profile_file.{h,cpp}, count as one), folders (cli/output/,
shell/rules/, ...) and layers, the top-level folders (calendar/, reader/,
...). The layers must also keep their order (LAYERS): a layer includes only
the layers before it; tests/ and bench/ may include any. Only project
includes written from the root count ("page/month_page.h"); system headers
and same-folder includes ("calendar_date.h") are resolved against the
including file's folder.
usage: tools/check-include-cycles.py [ROOT]
"""
import os
import re
import sys

# The layers in dependency order, lowest first.
LAYERS = ['resources', 'text', 'files', 'calendar', 'reader', 'updates', 'occasions', 'export', 'page', 'events', 'shell',
          'cli', 'hijri_table']
SOURCE_FOLDERS = ['resources', 'text', 'files', 'calendar', 'reader', 'updates', 'occasions', 'export', 'page', 'events',
                  'shell', 'cli', 'hijri_table', 'bench', 'tests']
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(root):
    for top in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith(('.h', '.cpp')):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, including, target):
    for candidate in (target, os.path.join(os.path.dirname(including), target)):
        if os.path.isfile(os.path.join(root, candidate)):
            return os.path.normpath(candidate)
    return None


def edges(root):
    found = []
    for path in sources(root):
        with open(os.path.join(root, path), encoding='utf-8') as f:
            text = f.read()
        for target in INCLUDE.findall(text):
            resolved = resolve(root, path, target)
            if resolved is not None:
                found.append((path, resolved))
    return found


def find_cycle(graph):
    """A list of nodes forming a loop, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 'open'
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 'open':
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                loop = visit(nxt)
                if loop:
                    return loop
        stack.pop()
        state[node] = 'done'
        return None

    for node in sorted(graph):
        if node not in state:
            loop = visit(node)
            if loop:
                return loop
    return None


def graph_of(pairs, key):
    graph = {}
    for a, b in pairs:
        ka, kb = key(a), key(b)
        if ka != kb:
            graph.setdefault(ka, set()).add(kb)
    return graph


def layer_of(path):
    return path.split(os.sep)[0]


def order_faults(pairs):
    """Includes of a layer that comes later in LAYERS, one line each."""
    faults = set()
    for a, b in pairs:
        la, lb = layer_of(a), layer_of(b)
        if la in LAYERS and lb in LAYERS and LAYERS.index(lb) > LAYERS.index(la):
            faults.add('layer %s/ includes %s (%s/ comes after it)' % (la, b, lb))
    return sorted(faults)


# The shell's folders by concern, lowest first: a folder includes only the
# folders before it (and itself). rules/ is the portable part; the window and
# its messages come last, as they use everything else.
SHELL_FOLDERS = ['rules', 'platform', 'stores', 'state', 'tray', 'downloads', 'dialogs', 'window']


def shell_folder_of(path):
    parts = path.split(os.sep)
    return parts[1] if len(parts) > 2 and parts[0] == 'shell' else None


def shell_order_faults(pairs):
    """Includes of a shell folder that comes later in SHELL_FOLDERS, and shell
    files outside the folders, one line each."""
    faults = set()
    for a, b in pairs:
        fa, fb = shell_folder_of(a), shell_folder_of(b)
        for path, folder in ((a, fa), (b, fb)):
            if path.startswith('shell' + os.sep) and folder not in SHELL_FOLDERS:
                faults.add('%s is in no folder of the shell (%s)' % (path, ', '.join(SHELL_FOLDERS)))
        if fa in SHELL_FOLDERS and fb in SHELL_FOLDERS and SHELL_FOLDERS.index(fb) > SHELL_FOLDERS.index(fa):
            faults.add('shell/%s/ includes %s (shell/%s/ comes after it)' % (fa, b, fb))
    return sorted(faults)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    pairs = edges(root)
    failed = False
    for level, key in (('module', lambda p: os.path.splitext(p)[0]),
                       ('folder', os.path.dirname),
                       ('layer', layer_of)):
        loop = find_cycle(graph_of(pairs, key))
        if loop:
            print('include loop between %ss: %s' % (level, ' -> '.join(loop)), file=sys.stderr)
            failed = True
    for fault in order_faults(pairs) + shell_order_faults(pairs):
        print(fault, file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
