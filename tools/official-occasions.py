#!/usr/bin/env python3
"""Writes occasions/official-occasions.txt, Iran's official calendar in the
program's own line format, from the public-domain reference carried in
data/official-occasions.json (kept identical to ../shared/data).

usage: tools/official-occasions.py data/official-occasions.json occasions/events.ini OUTPUT

Only the reference's Iran entries are taken. Each gets a category: its
holiday flag makes it an official holiday; otherwise Hijri-dated ones are
religious, Gregorian-dated ones international, Persian-dated ones national,
with the few ancient festivals, religious rites and world days among the
Persian ones told by their wording. An occasion that events.ini already
files on the same day (matched by the words of the two titles) is marked
"same", so the program shows it once, from events.ini.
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

HEADER = """\
; Iran's official calendar: the occasions the program shows beside those of
; events.ini (the events dialog, the tray tooltip, the reminders and
; velmora-ics --occasions). The red days and the holidays under the grid
; come from events.ini alone.
;
; Generated from data/official-occasions.json (the occasions of Iran's
; official calendar of 1405 as published by the national calendar
; authority, public domain) by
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
    "آغاز", "تولد", "وفات", "رحلت", "حکیم", "روایت",
}
# Right-hand words as split at a zero-width non-joiner.
SYNONYMS = {"پیامبر": "رسول", "سجاد": "العابدین", "قوه": "قوهٔ", "قضاییه": "قضائیه"}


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
    if any(w in title for w in RELIGIOUS_WORDS) or entry["calendar"] == "Hijri":
        return "religious"
    if entry["calendar"] == "Gregorian" or any(w in title for w in INTERNATIONAL_WORDS):
        return "international"
    if any(w in title for w in ANCIENT_WORDS):
        return "ancient"
    return "national"


def date_field(entry):
    rule, month = entry["rule"], entry["month"]
    offset = entry.get("offset", 0)
    if rule == "simple":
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


def same_as_events_ini(entry, texts):
    if entry["rule"] == "end of month" and entry["calendar"] == "Hijri" and entry["month"] == 2:
        key = ("hijri", 2, 29)  # events.ini files it in [22a] and [22b]
    elif entry["rule"] != "simple":
        return False
    else:
        key = (CALENDARS[entry["calendar"]], entry["month"], entry["day"])
    shipped = texts.get(key)
    return shipped is not None and bool(words(shipped) & words(entry["title"]))


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__.split("\n\n")[1])
    reference, events_ini, output = sys.argv[1:]
    with open(reference, encoding="utf-8") as f:
        entries = [e for e in json.load(f)["data"] if e["type"] == "Iran"]
    texts = events_ini_texts(events_ini)
    order = {"persian": 0, "hijri": 1, "gregorian": 2}
    lines = []
    for e in entries:
        cal = CALENDARS[e["calendar"]]
        same = "same" if same_as_events_ini(e, texts) else "-"
        title = " ".join(e["title"].split())
        lines.append(((order[cal], e["month"]), f"{cal} | {date_field(e)} | {category(e)} | {same} | {title}"))
    lines.sort(key=lambda item: item[0])  # stable: the reference's order within a month
    with open(output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(HEADER)
        for _, line in lines:
            f.write(line + "\n")


if __name__ == "__main__":
    main()
