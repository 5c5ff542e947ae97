#!/usr/bin/env python3
"""Writes one folder per bad data-file case for the end-to-end smoke runs:
make-bad-data.py OUT GOOD_CALENDAR_INI GOOD_EVENTS_INI"""
import os
import random
import sys

out, good_calendar_path, good_events_path = sys.argv[1:4]
good_calendar = open(good_calendar_path, "rb").read()
good_events = open(good_events_path, "rb").read()
rand = random.Random(1405)


def garbage(n):
    return bytes(rand.randrange(256) for _ in range(n))


def utf16_cut(data):
    text = b"\xff\xfe" + data.decode("utf-8", "replace").encode("utf-16-le")
    return text[: len(text) // 2 + 1]  # ends in the middle of a unit


cases = {
    "missing": (None, None),
    "empty": (b"", b""),
    "truncated-mid-line": (good_calendar[: len(good_calendar) // 2 + 3], good_events[: len(good_events) // 2 + 3]),
    "truncated-mid-utf16-unit": (utf16_cut(good_calendar), utf16_cut(good_events)),
    "binary-garbage": (garbage(65536), garbage(65536)),
    "ten-megabytes": (good_calendar + b"[9999]\r\n1=30\r\nx=y\r\n" * 500000, good_events * 40),
    "one-megabyte-line": (good_calendar, good_events + b"[01]\r\n2=" + b"x" * (1 << 20) + b",1\r\n"),
    "invalid-utf8": (good_calendar + b"\xc3\x28\xe2\x82\r\n", good_events + b"\r\n[02]\r\n1=\xf0\x28\x8c\xbc,1\r\n"),
    "invalid-utf16": (b"\xff\xfe\x00\xd8[\x00\x00\xdc", b"\xfe\xff\xdc\x00\x00["),
    "section-repeated": (good_calendar + b"[value]\r\nminYear=7\r\n" * 10000, good_events + b"[01]\r\n1=x,1\r\n" * 10000),
}
for name, (calendar, events) in cases.items():
    folder = os.path.join(out, name)
    os.makedirs(folder)
    for file_name, data in (("calendar.ini", calendar), ("events.ini", events)):
        if data is not None:
            with open(os.path.join(folder, file_name), "wb") as f:
                f.write(data)
