#!/usr/bin/env python3
"""Compares the answer lines of the two readers against the list of expected
differences. Prints every difference; exits 1 on a difference in a file that
is not listed and on a listed pattern whose files no longer differ.

usage: compare.py NATIVE_OUT PLATFORM_OUT EXPECTED_DIFFERENCES
"""
import fnmatch
import sys


def read_lines(path):
    with open(path, encoding="ascii") as f:
        return [line.rstrip("\r\n") for line in f]


def main():
    native, platform = read_lines(sys.argv[1]), read_lines(sys.argv[2])
    expected = []
    with open(sys.argv[3], encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                pattern, _, reason = line.partition(" ")
                expected.append((pattern, reason.strip()))
    if len(native) != len(platform):
        print("the two sides answered %d and %d lookups" % (len(native), len(platform)))
        return 1
    files = {line.split("\t", 1)[0] for line in native}
    differing = {}
    for ours, theirs in zip(native, platform):
        name = ours.split("\t", 1)[0]
        if theirs.split("\t", 1)[0] != name:
            print("answers out of step: %s / %s" % (ours, theirs))
            return 1
        if ours != theirs:
            differing.setdefault(name, []).append((ours, theirs))
    failed = False
    for name in sorted(differing):
        listed = any(fnmatch.fnmatchcase(name, p) for p, _ in expected)
        for ours, theirs in differing[name]:
            print("%s\n  ours:     %s\n  platform: %s" % ("expected" if listed else "UNEXPECTED", ours, theirs))
        failed |= not listed
    for pattern, reason in expected:
        if not any(fnmatch.fnmatchcase(name, pattern) for name in differing):
            print("listed difference no longer occurs: %s (%s)" % (pattern, reason))
            failed = True
    lookups = len(native)
    count = sum(len(v) for v in differing.values())
    print("%d files, %d lookups compared; %d lookups in %d files differ, all %s" %
          (len(files), lookups, count, len(differing), "as listed" if not failed else "NOT as listed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
