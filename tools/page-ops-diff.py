#!/usr/bin/env python3
"""Lists the pages whose drawing operations differ between two snapshots of
tools/page-ops-snapshot.sh, one "mode date" line a page, and a count.
usage: tools/page-ops-diff.py BEFORE AFTER
"""
import sys


def pages(path):
    found = {}
    name = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('== '):
                name = line[3:].strip()
                found[name] = []
            else:
                found[name].append(line)
    return found


def main():
    before, after = pages(sys.argv[1]), pages(sys.argv[2])
    changed = [name for name in before if before[name] != after.get(name)]
    changed += [name for name in after if name not in before]
    for name in changed:
        print(name)
    print(f'{len(changed)} of {len(before)} pages differ', file=sys.stderr)
    return 0


if __name__ == '__main__':
    sys.exit(main())
