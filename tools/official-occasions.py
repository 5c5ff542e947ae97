#!/usr/bin/env python3
"""Writes occasions/official-occasions.txt, Iran's official calendar in the
program's own line format, from the public-domain reference carried in
data/official-occasions.json (kept identical to ../shared/data).

usage: tools/official-occasions.py data/official-occasions.json occasions/events.ini OUTPUT

Only the reference's Iran entries are taken, with two mends of fact: Quds
Day's rule (RULE_MENDS) and the holidays the holidays law adds
(LAW_HOLIDAYS). Each entry gets a category by its nature (category()). An
occasion that events.ini already names on the same day is marked "same", so
the program shows it once, from events.ini (same_as_events_ini()); every
such pair is printed, so a person can check them.
"""
import json
import re
import sys

CALENDARS = {"Persian": "persian", "Hijri": "hijri", "Gregorian": "gregorian"}
# The reference counts weekdays from 1 = Sunday.
WEEKDAYS = ["sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"]

ANCIENT_WORDS = ("زرتشت", "یلدا", "نوروز", "جشن")
RELIGIOUS_WORDS = ("آیین مذهبی", "امامزاده", "امام رضا (ع)", "حضرت عیسی")
INTERNATIONAL_WORDS = ("روز جهانی",)
# A Hijri-dated occasion is religious when its title names a holy person
# (by an honorific or the blessing after the name) or a rite, a feast, a
# holy book or night of the faith; otherwise it is a civic day (national):
# a day of a province, of prisoners of war, of families, a battle...
HIJRI_RELIGIOUS_WORDS = (
    "حضرت", "(ع)", "(س)", "(ص)", "(عج)", "شب قدر", "عید", "مبعث", "عرفه", "مباهله",
    "هجری قمری", "ایام‌البیض", "قبله", "امامزادگان", "صحیفه", "نهج‌البلاغه", "هفتهٔ وحدت",
    "دههٔ کرامت", "امامت و ولایت", "امر به معروف", "وقف", "سلمان فارسی",
)
# Civic days whose titles name a holy person: the birthday of the
# Republic's founder, the day of the intelligence service.
HIJRI_CIVIC_WORDS = ("امام خمینی", "سربازان گمنام")

# Rules of the reference that are not how Iran keeps the day.
# Quds Day is the last Friday of Ramadan, but when that Friday would be the
# month's 29th or 30th (a day that may be Eid al-Fitr), the Friday before
# (1404: Friday 22 Esfand, 13 March 2026, not 29 Esfand).
RULE_MENDS = {
    ("Hijri", 9, "last weekday of month", 6): "9/28 last friday",
}

# Holidays of the holidays law that the reference does not list: it makes
# 29 Esfand to 4 Farvardin holidays, so 30 Esfand in a year of 366 days.
LAW_HOLIDAYS = [
    {"type": "Iran", "calendar": "Persian", "rule": "simple", "month": 12, "day": 30,
     "holiday": True, "title": "تعطیلات نوروز"},
]

HEADER = """\
; Iran's official calendar: the occasions the program shows beside those of
; events.ini (the events dialog, the tray tooltip, the reminders and
; velmora-ics --occasions). The red days and the holidays under the grid
; come from events.ini alone.
;
; Generated from data/official-occasions.json (the occasions of Iran's
; official calendar of 1405 as published by the national calendar
; authority, public domain), with Quds Day on the Friday before when the
; last Friday of Ramadan is its 29th or 30th, and 30 Esfand a holiday as
; the holidays law has it, by
;   python3 tools/official-occasions.py data/official-occasions.json occasions/events.ini occasions/official-occasions.txt
; It may be edited by hand; lines starting with ';' are comments.
;
; One occasion a line, five fields separated by '|':
;   calendar | date | category | events.ini | title
; calendar: persian, hijri or gregorian.
; date, in that calendar:
;   M/D              day D of month M
;   Y/M/D            that day of year Y only
;   M/last           the last day of month M (29 or 30 in a lunar month)
;   M/last WEEKDAY   the last such weekday of month M
;   M/N WEEKDAY      the Nth (1 to 5) such weekday of month M
;   M/D last WEEKDAY the last such weekday on or before day D of month M
;   any of them followed by +K or -K: K days after or before it
;   (WEEKDAY: saturday, sunday, monday, tuesday, wednesday, thursday, friday)
; category: holiday (an official holiday, always shown), national,
;   religious, international or ancient (an ancient festival).
; events.ini: "same" when events.ini files this occasion on that day; it is
;   then shown from there, and from here only when events.ini has nothing
;   that day. "-" otherwise.
"""

# Words that say nothing about which occasion a title names.
STOPWORDS = {
    "روز", "حضرت", "امام", "و", "به", "از", "در", "با", "سالروز", "بزرگداشت", "ولادت",
    "میلاد", "شهادت", "ع", "س", "ص", "ره", "عج", "ملی", "یاد", "هق", "هش", "سال",
    "آغاز", "تولد", "وفات", "رحلت", "حکیم", "روایت", "روایتی",
}
# Right-hand words as split at a zero-width non-joiner.
SYNONYMS = {"پیامبر": "رسول", "سجاد": "العابدین", "قوه": "قوهٔ", "قضاییه": "قضائیه"}
# Where an official title starts another occasion joined to the first.
JOINED_OCCASION = re.compile(r"\s+(?:و|–)\s+(?=روز|آغاز|بزرگداشت|سالروز|شهادت)|\s+–\s+")
# A note in parentheses that holds a number (a year, a day of the month).
DATED_NOTE = re.compile(r"\([^()]*[۰-۹0-9][^()]*\)")

# Official titles that name what events.ini names on that day in other
# words, so the word rule below cannot see it: (calendar, month, day, title).
SAME_IN_OTHER_WORDS = {
    ("persian", 1, 1, "آغاز نوروز"),          # عید نوروز
    ("persian", 1, 13, "روز طبیعت"),          # روز طبیعت (سیزده به در)
    ("persian", 6, 1, "روز بزرگداشت ابوعلی سینا"),  # ... ابوعلی سینا (روز پزشک)
    ("persian", 6, 1, "روز پزشک"),
    ("hijri", 3, 17, "ولادت حضرت امام جعفر صادق (ع) مؤسس مذهب جعفری (۸۳ ه‍.ق)"),  # ... و امام صادق (ع)
    ("hijri", 6, 20, "ولادت حضرت فاطمهٔ زهرا (س) (سال هشتم قبل از هجرت) و روز زن"),  # ... (روز مادر)
    ("hijri", 7, 13, "ولادت حضرت امام علی (ع) (۲۳ سال قبل از هجرت)"),  # میلاد امام علی (ع) (روز پدر)
    ("hijri", 7, 13, "روز پدر"),
}


def words(title):
    text = re.sub(r"[()«»\u200c\u200d.،,–\-]", " ", title)
    text = text.replace("ۀ", "ه").replace("ٔ", "")
    out = set()
    for w in text.split():
        if w.isdigit() or re.fullmatch(r"[۰-۹]+", w):
            continue
        w = SYNONYMS.get(w, w)
        if w not in STOPWORDS and len(w) > 1:
            out.add(w)
    return out


def meaning(title):
    """The words of the title less its dated notes."""
    return words(DATED_NOTE.sub(" ", title))


def names_the_same(shipped, title):
    """Whether events.ini's text and the official title name the same
    occasions: every word of events.ini's is in the title, and each occasion
    the title joins to the first shares a word with it (so "ولادت ... و روز
    پاسدار" is not hidden behind events.ini's text of the birth alone)."""
    shipped_words = meaning(shipped)
    if not shipped_words or not shipped_words <= meaning(title):
        return False
    parts = [p for p in JOINED_OCCASION.split(DATED_NOTE.sub(" ", title)) if p.strip()]
    return all(words(p) & shipped_words for p in parts)


def events_ini_texts(path):
    """{(calendar, month, day): text} of events.ini; Safar's variants as Safar."""
    texts = {}
    section = None
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            line = line.strip()
            m = re.fullmatch(r"\[(\d+)[ab]?\]", line)
            if m:
                name = m.group(1)
                section = ("persian" if name[0] == "0" else "hijri", int(name[1:]))
                continue
            if section and "=" in line and not line.startswith(";"):
                key, value = line.split("=", 1)
                texts.setdefault((section[0], section[1], int(key)), value.rsplit(",", 1)[0])
    return texts


def category(entry):
    title = entry["title"]
    if entry["holiday"]:
        return "holiday"
    if entry["calendar"] == "Hijri":
        civic = any(w in title for w in HIJRI_CIVIC_WORDS)
        return "religious" if not civic and any(w in title for w in HIJRI_RELIGIOUS_WORDS) else "national"
    if any(w in title for w in RELIGIOUS_WORDS):
        return "religious"
    if entry["calendar"] == "Gregorian" or any(w in title for w in INTERNATIONAL_WORDS):
        return "international"
    if any(w in title for w in ANCIENT_WORDS):
        return "ancient"
    return "national"


def date_field(entry):
    rule, month = entry["rule"], entry["month"]
    offset = entry.get("offset", 0)
    mended = RULE_MENDS.get((entry["calendar"], month, rule, entry.get("weekday")))
    if mended:
        date = mended
    elif rule == "simple":
        date = f"{month}/{entry['day']}"
    elif rule == "single event":
        date = f"{entry['year']}/{month}/{entry['day']}"
    elif rule == "end of month":
        date = f"{month}/last"
    elif rule == "last weekday of month":
        date = f"{month}/last {WEEKDAYS[entry['weekday'] - 1]}"
    elif rule == "nth weekday of month":
        date = f"{month}/{entry['nth']} {WEEKDAYS[entry['weekday'] - 1]}"
    elif rule == "nth day from":
        date = f"{month}/{entry['day']}"
        offset += entry["nth"] - 1
    else:
        raise SystemExit(f"unknown rule {rule!r} in {entry['title']}")
    if offset:
        date += f" {offset:+d}"
    return date


def events_ini_key(entry):
    """The day of events.ini the entry names, or None for a rule that moves."""
    if entry["rule"] == "end of month" and entry["calendar"] == "Hijri" and entry["month"] == 2:
        return ("hijri", 2, 29)  # events.ini files it in [22a] and [22b]
    if entry["rule"] != "simple":
        return None
    return (CALENDARS[entry["calendar"]], entry["month"], entry["day"])


def same_as_events_ini(entry, texts, title):
    """events.ini's text of the day when it names this occasion, else None."""
    key = events_ini_key(entry)
    shipped = texts.get(key) if key else None
    if shipped is None:
        return None
    if key + (title,) in SAME_IN_OTHER_WORDS or names_the_same(shipped, title):
        return shipped
    return None


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__.split("\n\n")[1])
    reference, events_ini, output = sys.argv[1:]
    with open(reference, encoding="utf-8") as f:
        entries = [e for e in json.load(f)["data"] if e["type"] == "Iran"] + LAW_HOLIDAYS
    texts = events_ini_texts(events_ini)
    order = {"persian": 0, "hijri": 1, "gregorian": 2}
    lines = []
    used_pairs = set()
    for e in entries:
        cal = CALENDARS[e["calendar"]]
        title = " ".join(e["title"].split())
        shipped = same_as_events_ini(e, texts, title)
        if shipped is not None:
            used_pairs.add(events_ini_key(e) + (title,))
            print(f"same: {cal} {date_field(e)}: {shipped} = {title}")
        same = "same" if shipped is not None else "-"
        lines.append(((order[cal], e["month"]), f"{cal} | {date_field(e)} | {category(e)} | {same} | {title}"))
    unused = SAME_IN_OTHER_WORDS - used_pairs
    for pair in sorted(unused):
        print(f"warning: SAME_IN_OTHER_WORDS names no occasion of the reference: {pair}", file=sys.stderr)
    lines.sort(key=lambda item: item[0])  # stable: the reference's order within a month
    with open(output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(HEADER)
        for _, line in lines:
            f.write(line + "\n")


if __name__ == "__main__":
    main()
