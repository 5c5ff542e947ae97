"""Checks velmora-ics with a real iCalendar parser (python3-icalendar).

    check_ics.py VELMORA_ICS SOURCE_DIR

The expected holidays are worked out here on their own: the flag-1 keys of
events/events.ini, Persian dates by the known first days of the years, Hijri
dates by summing the month lengths of calendar/calendar.ini.
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import icalendar

ICS, SOURCE = sys.argv[1], sys.argv[2]
PREDICTED = "\u067e\u06cc\u0634\u200c\u0628\u06cc\u0646\u06cc"
# 1 Farvardin of the Persian years (1403 was a leap year; 1404 and 1405 are not).
NOWRUZ = {1404: datetime.date(2025, 3, 21), 1405: datetime.date(2026, 3, 21),
          1406: datetime.date(2027, 3, 21)}
failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)


def read_ini(path):
    sections, current = {}, None
    with open(path, encoding="utf-8-sig") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("["):
                current = sections.setdefault(line[1:line.rindex("]")].lower(), {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                current.setdefault(key.strip(), value.strip())
    return sections


def flag(value):
    last = value[-1:] if value else ""
    return int(last) if last.isdigit() else 0


def text(value):
    return value[:-2]


def hijri_days(calendar):
    """Day -> (year, month, day, Safar length) from 1 Muharram of minYear on."""
    value = calendar["value"]
    start = datetime.date(622, 7, 19) + datetime.timedelta(
        days=int(value["minJulianday"]) - 1948440)
    days = {}
    for year in range(int(value["minYear"]), int(value["maxYear"]) + 1):
        section = calendar.get(str(year))
        length = 354 + int(value.get(str(year), "0"))
        if section is None:
            months = [30 if m % 2 == 1 else 29 for m in range(1, 13)]
            months[11] += length - 354
        else:
            months = [int(section[str(m)]) for m in range(1, 13)]
        if year >= 1446:
            for m, month_length in enumerate(months, 1):
                for d in range(1, month_length + 1):
                    days[start] = (year, m, d, months[1])
                    start += datetime.timedelta(days=1)
        else:
            start += datetime.timedelta(days=sum(months))
    return days


def expected_holidays(year, events, calendar):
    hijri = hijri_days(calendar)
    first, end = NOWRUZ[year], NOWRUZ[year + 1]
    out = set()
    day = first
    while day < end:
        offset = (day - first).days
        month = 1 + (offset // 31 if offset < 186 else 6 + (offset - 186) // 30)
        mday = 1 + (offset % 31 if offset < 186 else (offset - 186) % 30)
        value = events.get("0" + str(month), {}).get(str(mday), "")
        if flag(value) == 1:
            out.add((day, text(value)))
        hy, hm, hd, safar = hijri[day]
        section = "2" + str(hm) + ({29: "a", 30: "b"}.get(safar, "") if hm == 2 else "")
        value = events.get(section, {}).get(str(hd), "")
        if flag(value) == 1:
            out.add((day, text(value)))
        day += datetime.timedelta(days=1)
    return out


def run(*args):
    result = subprocess.run([ICS, *args], capture_output=True)
    check(result.returncode == 0, "velmora-ics %s exits 0 (%s)" % (" ".join(args), result.stderr))
    return result.stdout


def parse(data, what):
    lines = data.split(b"\r\n")
    check(data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b""),
          what + ": CRLF line ends only")
    check(all(len(line) <= 75 for line in lines), what + ": lines of at most 75 octets")
    for line in lines:
        line.decode("utf-8")  # raises when a fold split a UTF-8 sequence
    cal = icalendar.Calendar.from_ical(data)
    check(str(cal.get("X-WR-CALNAME", "")) != "", what + ": X-WR-CALNAME")
    events = []
    for ev in cal.walk("VEVENT"):
        start, end = ev.decoded("DTSTART"), ev.decoded("DTEND")
        check(type(start) is datetime.date and end == start + datetime.timedelta(days=1),
              what + ": all-day event %s" % start)
        events.append((start, str(ev["SUMMARY"]), str(ev.get("DESCRIPTION", "")), str(ev["UID"])))
    uids = [e[3] for e in events]
    check(len(set(uids)) == len(uids) and all(u.endswith("@velmora") for u in uids),
          what + ": unique UIDs @velmora")
    return events


events_ini = read_ini(os.path.join(SOURCE, "events", "events.ini"))
calendar_ini = read_ini(os.path.join(SOURCE, "calendar", "calendar.ini"))

for year in (1404, 1405):
    data = run("--year", str(year))
    check(data == run("--year", str(year)), "%d: the same bytes twice" % year)
    got = parse(data, str(year))
    expected = expected_holidays(year, events_ini, calendar_ini)
    check({(e[0], e[1]) for e in got} == expected and len(got) == len(expected),
          "%d: exactly the official holidays (%d)" % (year, len(expected)))
    missing = expected - {(e[0], e[1]) for e in got}
    extra = {(e[0], e[1]) for e in got} - expected
    if missing or extra:
        print("  missing:", sorted(missing), "\n  extra:", sorted(extra))

# Known days of 1405: Nowruz 1-4 Farvardin, 12-13 Farvardin, 14-15 Khordad,
# 22 Bahman, 29 Esfand.
days_1405 = {e[0] for e in parse(run("--year", "1405"), "1405 again")}
for known in ["2026-03-21", "2026-03-22", "2026-03-23", "2026-03-24", "2026-04-01",
              "2026-04-02", "2026-06-04", "2026-06-05", "2027-02-11", "2027-03-20"]:
    check(datetime.date.fromisoformat(known) in days_1405, "1405 has a holiday on " + known)
check(all(PREDICTED not in e[2] for e in parse(run("--year", "1405"), "1405")),
      "1405: no date lies in a predicted Hijri month of the shipped table")

work = tempfile.mkdtemp(prefix="velmora-ics-")
try:
    # A table whose prediction begins on 1 Dhu al-Hijjah 1447 (18 May 2026 here).
    data_dir = os.path.join(work, "data")
    os.mkdir(data_dir)
    shutil.copy(os.path.join(SOURCE, "events", "events.ini"), data_dir)
    hijri = hijri_days(calendar_ini)
    cut = min(d for d, h in hijri.items() if h[:3] == (1447, 12, 1))
    jd_cut = (cut - datetime.date(622, 7, 19)).days + 1948440
    with open(os.path.join(SOURCE, "calendar", "calendar.ini"), encoding="utf-8") as f:
        lines = [l for l in f.read().splitlines() if not l.startswith(("recordEndJulianday=",
                                                                       "predictedFromJulianday="))]
    at = lines.index("[value]") + 1
    lines[at:at] = ["predictedFromJulianday=%d" % jd_cut]
    with open(os.path.join(data_dir, "calendar.ini"), "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    marked = parse(run("--year", "1405", "--data-dir", data_dir), "predicted table")
    hijri_texts = {text(v) for s, keys in events_ini.items() if s.startswith("2")
                   for v in keys.values()}
    for day, summary, description, _ in marked:
        lunar = summary in hijri_texts and summary not in {
            text(v) for s, keys in events_ini.items() if s.startswith("0") for v in keys.values()}
        if lunar:
            check((PREDICTED in description) == (day >= cut),
                  "predicted mark of %s on %s follows the table" % (summary, day))

    # A personal file: one occasion in each calendar, holidays or not.
    personal = os.path.join(work, "events.ini")
    with open(personal, "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write("[07]\n5=تولد مریم,0\n[112]\n25=Christmas, with a comma,1\n"
                "[29]\n10=سالگرد, با = و ویرگول,0\n[22a]\n3=safar short,0\n[22b]\n3=safar long,0\n")
    own = parse(run("--year", "1405", "--personal", personal), "with personal")
    official = {(e[0], e[1]) for e in parse(run("--year", "1405"), "without personal")}
    mine = {(e[0], e[1]) for e in own} - official
    safar = hijri[min(d for d, h in hijri.items() if h[:3] == (1448, 2, 3))]
    expected_mine = {
        (NOWRUZ[1405] + datetime.timedelta(days=186 + 4), "تولد مریم"),
        (datetime.date(2026, 12, 25), "Christmas, with a comma"),
        (min(d for d, h in hijri.items() if h[:3] == (1448, 9, 10)), "سالگرد, با = و ویرگول"),
        (min(d for d, h in hijri.items() if h[:3] == (1448, 2, 3)),
         "safar long" if safar[3] == 30 else "safar short"),
    }
    check(mine == expected_mine, "the personal occasions on their Gregorian days")
    if mine != expected_mine:
        print("  got:", sorted(mine), "\n  expected:", sorted(expected_mine))
    check(official <= {(e[0], e[1]) for e in own}, "the official holidays stay with a personal file")

    out = os.path.join(work, "holidays.ics")
    run("--year", "1405", "--output", out)
    with open(out, "rb") as f:
        check(f.read() == run("--year", "1405"), "--output writes the same bytes")
    for args, what in (((["--personal", os.path.join(work, "none.ini")]), "a missing personal file"),
                       ((["--data-dir", os.path.join(work, "none")]), "a missing data folder")):
        bad = subprocess.run([ICS, "--year", "1405", *args], capture_output=True)
        check(bad.returncode == 1 and bad.stdout == b"", what + " is exit status 1")
    for args, status in ((["--year", "14o5"], 2), ([], 2), (["--year", "1405", "--year", "1406"], 2),
                         (["--frobnicate"], 2), (["--year", "1600"], 1)):
        r = subprocess.run([ICS, *args], capture_output=True)
        check(r.returncode == status and r.stdout == b"", "%s is exit status %d" % (args, status))
finally:
    shutil.rmtree(work)

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
