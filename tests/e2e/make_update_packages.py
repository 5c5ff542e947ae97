"""The packages of the data-update checks, signed with the run's throwaway key.

    make_update_packages.py PACKAGE_TOOL KEY_FILE SOURCE_DIR OUT_DIR

The shipped data is version 2027010100 (updates/CMakeLists.txt).
good2.vdp (version 2027040101) moves a month of 1447 a day (the latest that
can move alone): the month before gets the other length and the month itself
absorbs it, listed as the package's corrections (unlisted.vdp: the same
table without the list). good3.vdp (2027040102) holds the
shipped data again; older1.vdp (2026010100) is older than the shipped data. Then the faulty ones: tampered,
unsigned, truncated, garbled (signed, no Hijri table), nonsense (signed, a
table of limits only), oversized.
"""
import datetime
import os
import subprocess
import sys

TOOL, KEY, SOURCE, OUT = sys.argv[1:5]
CAP = 1024 * 1024
os.makedirs(OUT, exist_ok=True)
calendar = os.path.join(SOURCE, "calendar", "calendar.ini")
events = os.path.join(SOURCE, "occasions", "events.ini")


def sign(name, version, calendar_file, corrections=None, official=None):
    extra = ["--corrections", corrections] if corrections else []
    extra += ["--official", official] if official else []
    subprocess.run([TOOL, "sign", "--version", str(version), "--date", "2027-04-01",
                    "--calendar", calendar_file, "--events", events, "--key", KEY,
                    "--output", os.path.join(OUT, name)] + extra, check=True)


def read(name):
    with open(os.path.join(OUT, name), "rb") as f:
        return f.read()


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


with open(calendar, encoding="utf-8") as f:
    lines = f.read().splitlines()
at = lines.index("[1447]")
# The latest month of 1447 that can start a day earlier or later with both it
# and the month before still 29 or 30 days long (Dhu al-Hijjah when it can).
length = {m: int(lines[at + m][len(str(m)) + 1:]) for m in range(1, 13)}
assert all(lines[at + m].startswith("%d=" % m) for m in range(1, 13))
month = max(m for m in range(2, 13) if length[m - 1] != length[m])
shift = 1 if length[month - 1] == 29 else -1
lines[at + month - 1] = "%d=%d" % (month - 1, length[month - 1] + shift)
lines[at + month] = "%d=%d" % (month, length[month] - shift)
moved = os.path.join(OUT, "moved-calendar.ini")
with open(moved, "w", encoding="utf-8", newline="\r\n") as f:
    f.write("\n".join(lines) + "\n")
empty = os.path.join(OUT, "empty-calendar.ini")
with open(empty, "w") as f:
    f.write("; no table\n")
# Laid out as a table, but with nothing beyond its limits every Hijri date
# of the record would go wrong.
limits_only = os.path.join(OUT, "limits-only-calendar.ini")
with open(limits_only, "w", newline="\r\n") as f:
    f.write("[value]\nminJulianday=1948440\nmaxJulianday=2479990\nminYear=1\nmaxYear=1500\n")

# 1447 lies in the announced record: the package lists the two months it changes.
sign("good2.vdp", 2027040101, moved, "1447-%d 1447-%d" % (month - 1, month))
sign("unlisted.vdp", 2027040104, moved)
sign("nonsense.vdp", 2027040105, limits_only)
# good3 brings an official calendar of its own: one more occasion, today
# and tomorrow (a run may pass midnight), first so the tooltip shows it.
with open(os.path.join(SOURCE, "occasions", "official-occasions.txt"), encoding="utf-8") as f:
    official_lines = f.read().splitlines(keepends=True)
first_rule = next(i for i, line in enumerate(official_lines) if line[:1].isalpha())
today = datetime.date.today()
added = ["gregorian | %d/%d | national | - | occasion of the package\n" % (d.month, d.day)
         for d in (today, today + datetime.timedelta(days=1))]
official = os.path.join(OUT, "official-occasions.txt")
with open(official, "w", encoding="utf-8", newline="") as f:
    f.writelines(official_lines[:first_rule] + added + official_lines[first_rule:])
sign("good3.vdp", 2027040102, calendar, official=official)
sign("older1.vdp", 2026010100, calendar)
sign("garbled.vdp", 2027040103, empty)
good = read("good2.vdp")
tampered = bytearray(good)
tampered[good.index(b"[1447]") + 9] ^= 1
write("tampered.vdp", bytes(tampered))
write("unsigned.vdp", good[: good.rindex(b"SIGNATURE=")])
write("truncated.vdp", good[: len(good) // 2])
write("oversized.vdp", good + b";" * CAP)
# The month and the direction of the move, for the driver: +1 when it starts later.
write("moved.txt", b"%d %d" % (month, shift))
