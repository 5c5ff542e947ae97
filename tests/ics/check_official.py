#!/usr/bin/env python3
"""The shipped official occasions against the public-domain reference.

usage: check_official.py VELMORA_ICS SOURCE_DIR

- occasions/official-occasions.txt is what tools/official-occasions.py writes
  from data/official-occasions.json and occasions/events.ini;
- velmora-ics --occasions puts every Iran entry of the reference (the copy in
  ../shared/data when it is there, else the project's) on its day in the
  Persian years 1403 to 1406, Quds Day never on the 29th or 30th of Ramadan
  and 30 Esfand of a leap year a holiday: the days worked out here on their own, the
  Persian ones from the years' first days, the Hijri ones from the record of
  month starts, so far as it reaches.
"""
import datetime
import json
import os
import subprocess
import sys
import tempfile

ics, source = sys.argv[1], sys.argv[2]
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


# 1 Farvardin of each Persian year (facts of the calendar).
NOWRUZ = {1403: datetime.date(2024, 3, 20), 1404: datetime.date(2025, 3, 21),
          1405: datetime.date(2026, 3, 21), 1406: datetime.date(2027, 3, 21),
          1407: datetime.date(2028, 3, 20)}
YEARS = (1403, 1404, 1405, 1406)
ONE_DAY = datetime.timedelta(days=1)


def persian_month(year, month):
    start = NOWRUZ[year] + datetime.timedelta(days=31 * min(month - 1, 6) + 30 * max(month - 7, 0))
    end = NOWRUZ[year + 1] if month == 12 else start + datetime.timedelta(days=31 if month <= 6 else 30)
    return start, (end - start).days


def hijri_months():
    starts = {}
    path = os.path.join(source, "data", "iran-hijri-month-starts.txt")
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip().lstrip("*").strip()
            if not line:
                continue
            ym, date = line.split()
            y, m = (int(x) for x in ym.split("/"))
            starts[(y, m)] = datetime.date.fromisoformat(date)
    return starts


HIJRI = hijri_months()
HIJRI_END = max(HIJRI.values())  # the last recorded start: later days are not checked


def hijri_month(year, month):
    start = HIJRI.get((year, month))
    nxt = HIJRI.get((year + 1, 1) if month == 12 else (year, month + 1))
    if start is None or nxt is None:
        return None
    return start, (nxt - start).days


def gregorian_month(year, month):
    start = datetime.date(year, month, 1)
    nxt = datetime.date(year + (month == 12), month % 12 + 1, 1)
    return start, (nxt - start).days


def weekday_sunday_first(day):
    return (day.weekday() + 1) % 7


def rule_days(entry, month_of, years):
    """The days the entry's rule gives in the calendar's years."""
    days = []
    for year in years:
        if entry["rule"] == "single event" and entry["year"] != year:
            continue
        month = month_of(year, entry["month"])
        if month is None:
            continue
        start, length = month
        last = start + (length - 1) * ONE_DAY
        rule = entry["rule"]
        if rule in ("simple", "single event", "nth day from"):
            if entry["day"] > length:
                continue
            day = start + (entry["day"] - 1) * ONE_DAY
            if rule == "nth day from":
                day += (entry["nth"] - 1) * ONE_DAY
        elif rule == "end of month":
            day = last
        elif rule == "last weekday of month":
            day = last
            if entry["calendar"] == "Hijri" and entry["month"] == 9:
                # Quds Day: never on Ramadan's 29th or 30th, which may be Eid.
                day = min(day, start + 27 * ONE_DAY)
            while weekday_sunday_first(day) != entry["weekday"] - 1:
                day -= ONE_DAY
        elif rule == "nth weekday of month":
            day = start
            while weekday_sunday_first(day) != entry["weekday"] - 1:
                day += ONE_DAY
            day += 7 * (entry["nth"] - 1) * ONE_DAY
            if day > last:
                continue
        else:
            raise SystemExit("unknown rule " + rule)
        days.append(day + entry.get("offset", 0) * ONE_DAY)
    return days


def expected_events(entries, persian_year):
    first, last = NOWRUZ[persian_year], NOWRUZ[persian_year + 1] - ONE_DAY
    expected = []
    for e in entries:
        if e["calendar"] == "Persian":
            days = rule_days(e, persian_month, [y for y in (persian_year - 1, persian_year, persian_year + 1) if y in NOWRUZ and y + 1 in NOWRUZ])
        elif e["calendar"] == "Gregorian":
            days = rule_days(e, gregorian_month, range(first.year - 1, last.year + 2))
        else:
            years = range(min(y for y, _ in HIJRI), max(y for y, _ in HIJRI) + 1)
            years = [y for y in years if HIJRI.get((y, 1)) and first - datetime.timedelta(days=400) < HIJRI[(y, 1)] < last + ONE_DAY]
            days = rule_days(e, hijri_month, years)
        for day in days:
            if first <= day <= last and (e["calendar"] != "Hijri" or day < HIJRI_END):
                expected.append((day.isoformat(), " ".join(e["title"].split()), e["holiday"]))
    # The holidays law: 29 Esfand to 4 Farvardin, so 30 Esfand of a year of 366 days.
    if (last - first).days == 365:
        expected.append((last.isoformat(), "تعطیلات نوروز", True))
    return sorted(expected)


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append("\n" if text[i + 1] in "nN" else text[i + 1])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def exported_events(persian_year, build_dir):
    text = subprocess.run([ics, "--year", str(persian_year), "--occasions", "--data-dir", build_dir],
                          check=True, capture_output=True).stdout.decode("utf-8")
    lines = []
    for line in text.split("\r\n"):
        if line.startswith(" ") and lines:
            lines[-1] += line[1:]
        elif line:
            lines.append(line)
    events, current = [], None
    for line in lines:
        if line == "BEGIN:VEVENT":
            current = {}
        elif line == "END:VEVENT":
            events.append(current)
            current = None
        elif current is not None:
            name, _, value = line.partition(":")
            current[name.split(";")[0]] = value
    return events


with open(os.path.join(source, "data", "official-occasions.json"), encoding="utf-8") as f:
    project_reference = f.read()
shared_path = os.path.join(source, "..", "shared", "data", "official-occasions.json")
reference_text = project_reference
if os.path.exists(shared_path):
    with open(shared_path, encoding="utf-8") as f:
        reference_text = f.read()
    check(reference_text == project_reference, "data/official-occasions.json differs from ../shared")
iran = [e for e in json.loads(reference_text)["data"] if e["type"] == "Iran"]

with tempfile.TemporaryDirectory() as tmp:
    generated = os.path.join(tmp, "official-occasions.txt")
    run = subprocess.run([sys.executable, os.path.join(source, "tools", "official-occasions.py"),
                          os.path.join(source, "data", "official-occasions.json"),
                          os.path.join(source, "occasions", "events.ini"), generated],
                         check=True, capture_output=True, text=True)
    # Each pair of the generator's list names an occasion of the reference.
    check(run.stderr == "", "the generator warns: " + run.stderr.strip())
    with open(generated, "rb") as a, open(os.path.join(source, "occasions", "official-occasions.txt"), "rb") as b:
        check(a.read() == b.read(), "occasions/official-occasions.txt is not the generator's output; run "
              "tools/official-occasions.py data/official-occasions.json occasions/events.ini occasions/official-occasions.txt")

    # The program reads the shipped files from a data folder of its own.
    for name, folder in (("calendar.ini", "calendar"), ("events.ini", "occasions"),
                         ("official-occasions.txt", "occasions")):
        with open(os.path.join(source, folder, name), "rb") as src, open(os.path.join(tmp, name), "wb") as dst:
            dst.write(src.read())
    for year in YEARS:
        events = exported_events(year, tmp)
        hijri_end = HIJRI_END.strftime("%Y%m%d")
        got = sorted((datetime.datetime.strptime(e["DTSTART"], "%Y%m%d").date().isoformat(),
                      unescape(e["SUMMARY"]), e["CATEGORIES"] == "تعطیل رسمی")
                     for e in events if not (e["UID"].startswith("occasion-h") and e["DTSTART"] >= hijri_end))
        want = expected_events(iran, year)
        check(got == want, f"{year}: {len(got)} occasions exported, {len(want)} in the reference; "
              f"missing {sorted(set(want) - set(got))[:3]}, extra {sorted(set(got) - set(want))[:3]}")
        check(all(e.get("CATEGORIES") for e in events), f"{year}: an occasion without CATEGORIES")
        print(f"{year}: {len(events)} official occasions, {len(want)} of them checked, "
              f"{sum(1 for w in want if w[2])} holidays")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
