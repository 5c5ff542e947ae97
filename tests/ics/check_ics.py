"""Checks velmora-ics with a real iCalendar parser (python3-icalendar).

    check_ics.py VELMORA_ICS SOURCE_DIR

The expected holidays are worked out here on their own: the flag-1 keys of
occasions/events.ini, Persian dates by the known first days of the years, Hijri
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


events_ini = read_ini(os.path.join(SOURCE, "occasions", "events.ini"))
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

# A range across the year end: exactly the holidays of both years on its
# days, each with the UID it has in its year's export.
def by_uid(events):
    return {e[3]: (e[0], e[1]) for e in events}


both_years = {**by_uid(parse(run("--year", "1404"), "1404")), **by_uid(parse(run("--year", "1405"), "1405"))}
first, last = datetime.date(2025, 12, 22), datetime.date(2026, 12, 21)
ranged = parse(run("--from", first.isoformat(), "--to", last.isoformat()), "a range")
check(by_uid(ranged) == {u: e for u, e in both_years.items() if first <= e[0] <= last},
      "--from 2025-12-22 --to 2026-12-21: the holidays of 1404 and 1405 on those days, with their UIDs")
nowruz_day = datetime.date(2026, 3, 21)
check(by_uid(parse(run("--from", "2026-03-21", "--to", "2026-03-21"), "one day")) ==
      {u: e for u, e in both_years.items() if e[0] == nowruz_day} and
      any(e[0] == nowruz_day for e in both_years.values()),
      "a range of one day: that day's holidays alone")
for args in (["--from", "2026-03-21"], ["--from", "2026-03-22", "--to", "2026-03-21"],
             ["--from", "2026-02-30", "--to", "2026-03-21"], ["--year", "1405", "--from", "2026-03-21", "--to", "2026-03-22"],
             ["--from", "2020-01-01", "--to", "2030-12-31"]):
    r = subprocess.run([ICS, *args], capture_output=True)
    check(r.returncode == 2 and r.stdout == b"" and r.stderr != b"", "%s is exit status 2" % args)

work = tempfile.mkdtemp(prefix="velmora-ics-")
try:
    # A table whose prediction begins on 1 Dhu al-Hijjah 1447 (18 May 2026 here).
    data_dir = os.path.join(work, "data")
    os.mkdir(data_dir)
    shutil.copy(os.path.join(SOURCE, "occasions", "events.ini"), data_dir)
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

    # The latest month of 1448 before Shawwal (all inside the Persian year
    # 1405) that can start a day earlier or later alone (the month before and
    # it both still 29 or 30 days): its days move, nothing else does.
    moved_dir = os.path.join(work, "moved")
    os.mkdir(moved_dir)
    shutil.copy(os.path.join(SOURCE, "occasions", "events.ini"), moved_dir)
    with open(os.path.join(SOURCE, "calendar", "calendar.ini"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    at = lines.index("[1448]")
    check(all(lines[at + m].startswith("%d=" % m) for m in range(1, 13)), "[1448] months 1 to 12")
    length = {m: int(lines[at + m].split("=")[1]) for m in range(1, 13)}
    month = max(m for m in range(2, 10) if length[m - 1] != length[m])
    shift_days = 1 if length[month - 1] == 29 else -1
    lines[at + month - 1] = "%d=%d" % (month - 1, length[month - 1] + shift_days)
    lines[at + month] = "%d=%d" % (month, length[month] - shift_days)
    with open(os.path.join(moved_dir, "calendar.ini"), "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    shipped_export = run("--year", "1405")
    moved_export = run("--year", "1405", "--data-dir", moved_dir)

    def by_uid(events):
        return {e[3]: e for e in events}
    before, after = by_uid(parse(shipped_export, "shipped")), by_uid(parse(moved_export, "moved"))
    check(set(before) == set(after), "a moved Hijri month keeps every UID")
    shift = datetime.timedelta(days=shift_days)
    in_month = [u for u in before if "-h1448-%d-" % month in u]
    check(bool(in_month), "the moved month (%d) has holidays" % month)
    check(all(after[u][0] == before[u][0] + shift for u in in_month) and
          all(after[u][0] == before[u][0] for u in before if u not in in_month),
          "the moved month's holidays move by the day under the same UID, the others stay")
    adha = [u for u, e in before.items() if "-h1447-12-10@" in u]

    # A real client: khal imports the shipped export, then the moved one,
    # and holds each holiday once, on its new day.
    khal = shutil.which("khal")
    check(khal is not None, "khal is installed (tools/lib/packages.sh NATIVE_PACKAGES)")
    if khal:
        home = os.path.join(work, "khal")
        os.makedirs(os.path.join(home, "calendar"))
        config = os.path.join(home, "config")
        with open(config, "w") as f:
            f.write("[calendars]\n[[holidays]]\npath = %s\n[sqlite]\npath = %s\n"
                    "[locale]\ntimeformat = %%H:%%M\ndateformat = %%Y-%%m-%%d\n"
                    "longdateformat = %%Y-%%m-%%d\ndatetimeformat = %%Y-%%m-%%d %%H:%%M\n"
                    "longdatetimeformat = %%Y-%%m-%%d %%H:%%M\n"
                    % (os.path.join(home, "calendar"), os.path.join(home, "khal.db")))
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home,
                   XDG_CACHE_HOME=home, LC_ALL="C.UTF-8")

        def khal_run(*args):
            r = subprocess.run([khal, "-c", config, *args], capture_output=True, env=env)
            check(r.returncode == 0, "khal %s (%s)" % (args[0], r.stderr.decode(errors="replace")))
            return r.stdout.decode()

        for data in (shipped_export, moved_export):
            path = os.path.join(home, "import.ics")
            with open(path, "wb") as f:
                f.write(data)
            khal_run("import", "--batch", path)
        listed = khal_run("list", "--format", "{start-date} {title}", "--day-format", "",
                          "2026-03-21", "2027-03-21")
        held = sorted(line.strip() for line in listed.splitlines() if line.strip())
        wanted = sorted("%s %s" % (e[0].isoformat(), e[1]) for e in after.values())
        check(held == wanted, "khal holds each holiday once, on its day after the re-import")
        if held != wanted:
            print("  khal:", held[:6], "\n  wanted:", wanted[:6])

    # --user-dir: the user's correction of Dhu al-Hijjah 1447 (with Muharram
    # 1448 when it cannot move alone) moves Eid al-Adha under its UID, with
    # a SEQUENCE and LAST-MODIFIED from the moment the user set it.
    user_dir = os.path.join(work, "user")
    os.mkdir(user_dir)
    set_at = 1798122261  # 2026-12-24 14:24:21 UTC
    hijjah = min(d for d, h in hijri.items() if h[:3] == (1447, 12, 1))
    muharram = min(d for d, h in hijri.items() if h[:3] == (1448, 1, 1))

    def jd(day):
        return (day - datetime.date(622, 7, 19)).days + 1948440

    corrected = None
    for shift in (1, -1):
        for months in ([(12, hijjah)], [(12, hijjah), (13, muharram)]):
            with open(os.path.join(user_dir, "hijri-months.ini"), "w", newline="\r\n") as f:
                f.write("[months]\n" + "".join(
                    "%d-%d=%d,%d\n" % (1447 + (m == 13), 1 if m == 13 else m, jd(day) + shift, set_at)
                    for m, day in months))
            r = subprocess.run([ICS, "--year", "1405", "--user-dir", user_dir], capture_output=True)
            if r.returncode == 0 and not r.stderr:
                corrected = (shift, r.stdout)
                break
        if corrected:
            break
    check(corrected is not None, "a correction of Dhu al-Hijjah 1447 is accepted")
    if corrected:
        shift, data = corrected
        cal = icalendar.Calendar.from_ical(data)
        by = {str(ev["UID"]): ev for ev in cal.walk("VEVENT")}
        check(set(by) == set(before), "the corrected export keeps every UID")
        adha_event = by.get(adha[0]) if adha else None
        check(adha_event is not None and adha_event.decoded("DTSTART") ==
              before[adha[0]][0] + datetime.timedelta(days=shift),
              "Eid al-Adha moves with the user's correction")
        if adha_event is not None:
            check(int(adha_event["SEQUENCE"]) == (set_at - 946684800) // 60,
                  "its SEQUENCE counts the minutes from 2000 to the correction")
            check(adha_event.decoded("LAST-MODIFIED") ==
                  datetime.datetime(2026, 12, 24, 14, 24, 21, tzinfo=datetime.timezone.utc),
                  "its LAST-MODIFIED is the moment of the correction")
        nowruz = [ev for u, ev in by.items() if "-p1405-1-1@" in u]
        check(len(nowruz) == 1 and int(nowruz[0]["SEQUENCE"]) == 0,
              "an event the correction does not touch keeps SEQUENCE 0")
    with open(os.path.join(user_dir, "hijri-months.ini"), "w", newline="\r\n") as f:
        f.write("[months]\n1447-12=%d,%d\n" % (jd(hijjah) + 2, set_at))
    r = subprocess.run([ICS, "--year", "1405", "--user-dir", user_dir], capture_output=True)
    check(r.returncode == 0 and b"not in force" in r.stderr and r.stdout == shipped_export,
          "a correction that breaks the 29/30 rule is reported and left out")
    r = subprocess.run([ICS, "--year", "1405", "--user-dir", os.path.join(work, "nobody")],
                       capture_output=True)
    check(r.returncode == 1 and r.stdout == b"", "a missing user folder is exit status 1")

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
