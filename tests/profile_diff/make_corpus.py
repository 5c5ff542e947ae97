#!/usr/bin/env python3
"""Writes the corpus of the profile-file comparison into OUT_DIR: hand-made
files, each showing one construct, and generated files (fixed seed) that mix
encodings, line ends, blanks, quotes, duplicates, long lines, NUL, Ctrl-Z,
sections with ']', lines without '=', integers in several bases and Persian
text; plus OUT_DIR/queries.txt, one "file<TAB>section<TAB>key" per lookup.

usage: make_corpus.py OUT_DIR [GENERATED_FILES]
"""
import os
import random
import sys


def escape(text):
    return "".join(c if 0x20 <= ord(c) <= 0x7E and c != "\\" else "\\u%04X" % ord(c) for c in text)


def utf16(text, order):
    return (b"\xff\xfe" if order == "le" else b"\xfe\xff") + text.encode("utf-16-" + order)


# Hand-made cases: name, bytes, lookups. Names say what each shows.
PERSIAN = "نوروز"
HAND = [
    ("cr-line-ends.ini", b"[1446]\r9=30\r10=29\r[value]\r1=a\r2=b\n", [("1446", "9"), ("1446", "10"), ("value", "1"), ("value", "2")]),
    ("crlf-and-lf.ini", b"[1446]\r\n9=30\n\r10=29\r\n", [("1446", "9"), ("1446", "10")]),
    ("empty-value.ini", b"[1446]\n9=\n10=  \n11=\"\"\n", [("1446", "9"), ("1446", "10"), ("1446", "11")]),
    ("bom-one-bad-byte.ini", b"\xef\xbb\xbf[01]\n1=" + PERSIAN.encode() + b"\xff,1\n2=a\xe2\x82b\n3=\xf0\x9f\x98\n4=\xe0\x80x\n5=\xed\xa0\x80y\n",
     [("01", str(k)) for k in range(1, 6)]),
    ("utf8-no-bom-persian.ini", b"[01]\n1=" + PERSIAN.encode() + b",1\n", [("01", "1")]),
    ("cp1256-no-bom.ini", b"[01]\n1=" + PERSIAN.encode("cp1256") + b",1\n", [("01", "1")]),
    ("section-with-bracket.ini", b"[0]1]\n1=x\n[ 02 ]\n1=y\n[a]b]c]\n1=z\n[03\n1=w\n", [("0]1", "1"), ("0", "1"), ("02", "1"), ("a]b]c", "1"), ("a", "1"), ("03", "1")]),
    ("key-without-equals.ini", b"[value]\nminYear\nminYear=1300\n[1446]\n9\n9=30\n", [("value", "minYear"), ("1446", "9")]),
    ("bare-line-alone.ini", b"[value]\nminYear\nmaxYear=1500\n", [("value", "minYear"), ("value", "maxYear")]),
    ("integer-prefixes.ini", b"[value]\nx=0x1E\nX=0X1E\nb=0b11110\nB=0B11110\no=0o36\nneg=-0x10\nplus=+30\nhexword=0xfF\nlead=\x0130\ntrail=30days\n",
     [("value", k) for k in ["x", "X", "b", "B", "o", "neg", "plus", "hexword", "lead", "trail"]]),
    ("integer-overflow.ini", b"[value]\nbig=99999999999\nu32=4294967326\ni32=2147483648\nneg=-99999999999\nhex=0xFFFFFFFF\n",
     [("value", k) for k in ["big", "u32", "i32", "neg", "hex"]]),
    ("integer-long-text.ini", b"[value]\nz=" + b"0" * 28 + b"30\nq=\"" + b"0" * 27 + b"30\"\n", [("value", "z"), ("value", "q")]),
    ("nul-in-lines.ini", b"\xef\xbb\xbf[value]\nab\x00c=5\nv=1\x002\n[03\x004]\n1=z\n", [("value", "ab"), ("value", "v"), ("03", "1")]),
    ("nul-in-ansi-file.ini", b"[value]\nab\x00c=5\nv=1\x002\nw=\x1a7\x1a\n", [("value", "ab"), ("value", "v"), ("value", "w")]),
    ("ctrl-z-blank.ini", b"[value]\x1a\n\x1aw=\x1a7\x1a\nk\x1a=\x1a\"q\"\x1a\n\x1a", [("value", "w"), ("value", "k")]),
    ("quoted-79.ini", b"[01]\n1=\"" + b"x" * 77 + b",1\"\n2=\"" + b"y" * 78 + b"\"\n3=\"" + b"z" * 80 + b"\"\n",
     [("01", "1"), ("01", "2"), ("01", "3")]),
    ("duplicates.ini", b"[01]\n1=first\n1=second\n[01]\n2=later section\n[value]\nminYear=1\nMINYEAR=2\n", [("01", "1"), ("01", "2"), ("value", "minYear")]),
    ("utf16le-persian.ini", utf16("[01]\r\n1=" + PERSIAN + ",1\r\n", "le"), [("01", "1")]),
    ("utf16be-persian.ini", utf16("[01]\r\n1=" + PERSIAN + ",1\r\n", "be"), [("01", "1")]),
    ("comment-and-orphan.ini", b"k=before\n;[value]\n[value]\n;k=commented\nk=kept\n", [("value", "k")]),
]

SECTIONS = ["value", "01", "010", "22a", "22b", "1446", "0]1", "a]b"]
KEYS = ["1", "2", "9", "10", "12", "0", "minYear", "maxJulianday", "endHijri"]
PERSIAN_WORDS = ["نوروز", "عید فطر", "تاسوعا", "عاشورا", "روز جمهوری اسلامی", "۱۲ فروردین", "ولادت"]
BLANKS = [" ", "\t", "\v", "\f", "\x1a"]


def blanks(rng):
    return "".join(rng.choice(BLANKS) for _ in range(rng.choice([0, 0, 0, 1, 2])))


def random_case(rng, name):
    return "".join(c.upper() if rng.random() < 0.3 else c for c in name)


def integer_text(rng):
    n = rng.randint(-999999, 999999) if rng.random() < 0.3 else rng.randint(0, 40)
    form = rng.choice(["dec", "dec", "hex", "oct", "bin", "HEX", "junk", "zeros"])
    sign = "-" if n < 0 else rng.choice(["", "", "+"])
    m = abs(n)
    if form == "hex":
        return sign + "0x" + format(m, rng.choice(["x", "X"]))
    if form == "HEX":
        return sign + "0X" + format(m, "X")
    if form == "oct":
        return sign + "0o" + format(m, "o")
    if form == "bin":
        return sign + "0b" + format(m % 4096, "b")
    if form == "junk":
        return sign + str(m) + rng.choice(["abc", " 1", "x", ",0", "٫"])
    if form == "zeros":
        return sign + "0" * rng.randint(1, 8) + str(m)
    return sign + str(m)


def text_value(rng, allow_nul):
    words = " ".join(rng.choice(PERSIAN_WORDS) for _ in range(rng.randint(1, 12)))
    if rng.random() < 0.2:
        words = "x" * rng.randint(60, 100)
    value = words + rng.choice([",", "-", " "]) + rng.choice(["0", "1", "۱", "2"])
    if allow_nul and rng.random() < 0.1:
        cut = rng.randint(0, len(value))
        value = value[:cut] + "\0" + value[cut:]
    return value


def quoted(rng, value):
    if rng.random() < 0.25:
        q = rng.choice(['"', "'"])
        # Inner lengths 29 and 79 show a quirk of the platform's copy (one
        # hand-made case shows it); generated files avoid them.
        if len(value) not in (29, 79):
            other = q if rng.random() < 0.9 else ('"' if q == "'" else "'")
            return q + value + other
    return value


def generated_file(rng, index, encoding):
    lines, used_sections, used_keys = [], set(), set()
    allow_nul = encoding in ("utf8-bom", "utf16le", "utf16be")
    for _ in range(rng.randint(1, 5)):
        section = rng.choice(SECTIONS)
        used_sections.add(section)
        lines.append(blanks(rng) + "[" + blanks(rng) + random_case(rng, section) + blanks(rng) + "]" + blanks(rng))
        keys_here = set()
        for _ in range(rng.randint(0, 8)):
            roll = rng.random()
            if roll < 0.05:
                lines.append(rng.choice(["; a comment", "", "   ", "orphan", "note about " + rng.choice(PERSIAN_WORDS)]))
                continue
            key = rng.choice(KEYS)
            if roll < 0.08 and key not in keys_here and section not in used_sections - {section}:
                # A bare name that no later line of this section uses.
                bare = "bare" + key
                lines.append(bare)
                used_keys.add(bare)
                continue
            keys_here.add(key)
            used_keys.add(key)
            value = integer_text(rng) if rng.random() < 0.5 else text_value(rng, allow_nul)
            if rng.random() < 0.05:
                value = ""
            lines.append(blanks(rng) + random_case(rng, key) + blanks(rng) + "=" + blanks(rng) + quoted(rng, value) + blanks(rng))
    ends = ["\n", "\r\n", "\r"]
    text = "".join(line + rng.choice(ends) for line in lines)
    if encoding == "ascii" or encoding == "cp1256":
        pass
    if encoding == "utf8-bom":
        data = b"\xef\xbb\xbf" + text.encode("utf-8")
    elif encoding in ("utf16le", "utf16be"):
        data = utf16(text, encoding[-2:])
    elif encoding == "utf8-nobom":
        data = text.encode("utf-8")
    else:
        data = text.encode("cp1256", errors="replace") if encoding == "cp1256" else text.encode("ascii", errors="replace")
    queries = [(s, k) for s in sorted(used_sections) + ["absent"] for k in sorted(used_keys) + ["absent"]]
    return data, queries


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1080
    os.makedirs(out, exist_ok=True)
    rng = random.Random(20250315)
    entries = list(HAND)
    # Most files in encodings the two readers read alike; a few UTF-8 files
    # without a mark, which the platform reads in the ANSI code page.
    encodings = ["utf8-bom"] * 5 + ["utf16le"] * 3 + ["utf16be"] * 2 + ["cp1256"] * 3 + ["ascii"] * 2 + ["utf8-nobom"]
    for index in range(count):
        encoding = rng.choice(encodings)
        data, queries = generated_file(rng, index, encoding)
        if encoding == "cp1256":
            try:
                data.decode("utf-8")
                encoding = "cp1256-valid-utf8"  # reads as UTF-8 here: kept apart
            except UnicodeDecodeError:
                pass
        entries.append(("gen-%04d-%s.ini" % (index, encoding), data, queries))
    with open(os.path.join(out, "queries.txt"), "w", encoding="ascii", newline="\n") as q:
        for name, data, queries in entries:
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
            for section, key in queries:
                q.write("%s\t%s\t%s\n" % (name, escape(section), escape(key)))


if __name__ == "__main__":
    main()
