#!/usr/bin/env python3
"""Check Velmora's compiled resources against what the program expects.

Compiles resources/velmora.rc with i686-w64-mingw32-windres into a .res file,
parses it, and checks the menus, dialogs, icons, bitmaps and manifest, and
resource_ids.h against them, and the version resource against the version
set in project() of the top CMakeLists.txt (the script writes the
velmora_version.h that CMake would configure into its temporary folder).
With --executables EXE... it checks built executables of a release instead:
their version resources, manifests and large-address-aware flags.
With --regenerate it also runs the picture generator into a temporary folder
and checks that it reproduces the committed pictures byte for byte (this
needs /usr/bin/python3 with PIL and libraqm, and the fonts).

Ends with the line "N passed, N failed"; the exit code is 1 on a failure.
"""

import argparse
import html
import os
import re
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
RES_DIR = os.path.join(REPO, 'resources')

RT_ICON, RT_BITMAP, RT_MENU, RT_DIALOG = 3, 2, 4, 5
RT_GROUP_ICON, RT_MANIFEST = 14, 24
RT_VERSION = 16
IMAGE_FILE_LARGE_ADDRESS_AWARE = 0x0020
LANG_ENGLISH_US = 0x0409
LANG_NEUTRAL = 0x0000
LANG_PERSIAN = 0x0429

passed = 0
failed = 0


def check(cond, what):
    global passed, failed
    if cond:
        passed += 1
    else:
        failed += 1
        print('FAIL: ' + what)


# ---------------------------------------------------------------------------
# .res parsing
# ---------------------------------------------------------------------------

def read_sz_or_ord(data, pos):
    """A name or ordinal: 0xFFFF then a WORD, or a NUL-terminated UTF-16
    string.  Returns (value, new position)."""
    (w,) = struct.unpack_from('<H', data, pos)
    if w == 0xFFFF:
        (v,) = struct.unpack_from('<H', data, pos + 2)
        return v, pos + 4
    end = pos
    while struct.unpack_from('<H', data, end)[0] != 0:
        end += 2
    return data[pos:end].decode('utf-16-le'), end + 2


def read_sz(data, pos):
    end = pos
    while struct.unpack_from('<H', data, end)[0] != 0:
        end += 2
    return data[pos:end].decode('utf-16-le'), end + 2


def align4(pos):
    return (pos + 3) & ~3


def parse_res(data):
    """{(type, name, language): bytes}"""
    out = {}
    pos = 0
    while pos < len(data):
        data_size, header_size = struct.unpack_from('<II', data, pos)
        p = pos + 8
        rtype, p = read_sz_or_ord(data, p)
        name, p = read_sz_or_ord(data, p)
        p = align4(p)
        _ver, _flags, lang, _v, _c = struct.unpack_from('<IHHII', data, p)
        body = data[pos + header_size: pos + header_size + data_size]
        if not (rtype == 0 and name == 0 and data_size == 0):
            out[(rtype, name, lang)] = body
        pos = align4(pos + header_size + data_size)
    return out


def parse_menu(data):
    version, offset = struct.unpack_from('<HH', data, 0)
    pos = 4 + offset

    def items(pos):
        result = []
        while True:
            (flags,) = struct.unpack_from('<H', data, pos)
            pos += 2
            if flags & 0x10:  # MF_POPUP
                text, pos = read_sz(data, pos)
                sub, pos = items(pos)
                result.append(('popup', text, sub, flags))
            else:
                (mid,) = struct.unpack_from('<H', data, pos)
                pos += 2
                text, pos = read_sz(data, pos)
                if mid == 0 and text == '' and not (flags & ~0x80):
                    result.append(('separator',))
                else:
                    result.append(('item', text, mid, flags & ~0x80))
            if flags & 0x80:  # MF_END
                return result, pos

    menu, _ = items(pos)
    return version, menu


def parse_dialog(data):
    d = {}
    pos = 0
    dlg_ver, sig = struct.unpack_from('<HH', data, 0)
    extended = (dlg_ver == 1 and sig == 0xFFFF)
    d['extended'] = extended
    if extended:
        (d['help'], d['exstyle'], d['style'], n,
         d['x'], d['y'], d['cx'], d['cy']) = struct.unpack_from('<IIIHhhhh', data, 4)
        pos = 4 + 4 + 4 + 4 + 2 + 8
    else:
        (d['style'], d['exstyle'], n,
         d['x'], d['y'], d['cx'], d['cy']) = struct.unpack_from('<IIHhhhh', data, 0)
        pos = 4 + 4 + 2 + 8
    d['menu'], pos = read_sz_or_ord(data, pos)
    d['class'], pos = read_sz_or_ord(data, pos)
    d['caption'], pos = read_sz(data, pos)
    if d['style'] & 0x40:  # DS_SETFONT
        (d['points'],) = struct.unpack_from('<H', data, pos)
        pos += 2
        if extended:
            d['weight'], d['italic'], d['charset'] = struct.unpack_from('<HBB', data, pos)
            pos += 4
        d['face'], pos = read_sz(data, pos)
    controls = []
    for _ in range(n):
        pos = align4(pos)
        c = {}
        if extended:
            (c['help'], c['exstyle'], c['style'], c['x'], c['y'], c['cx'],
             c['cy'], c['id']) = struct.unpack_from('<IIIhhhhi', data, pos)
            pos += 4 + 4 + 4 + 8 + 4
        else:
            (c['style'], c['exstyle'], c['x'], c['y'], c['cx'], c['cy'],
             c['id']) = struct.unpack_from('<IIhhhhh', data, pos)
            pos += 4 + 4 + 8 + 2
        c['class'], pos = read_sz_or_ord(data, pos)
        c['text'], pos = read_sz_or_ord(data, pos)
        (extra,) = struct.unpack_from('<H', data, pos)
        pos += 2 + extra
        controls.append(c)
    d['controls'] = controls
    return d


def bitmap_info(dib):
    (size, w, h, planes, bits, compression) = struct.unpack_from('<IiiHHI', dib, 0)
    return {'header': size, 'width': w, 'height': h, 'planes': planes,
            'bits': bits, 'compression': compression}


def dib_pixels_4bit(dib):
    """Rows top-down of palette indices, and the palette, of a 4-bit DIB
    (bitmap resource or icon XOR image; for an icon pass the real height)."""
    info = bitmap_info(dib)
    w = info['width']
    h = info['height']
    pal_count = struct.unpack_from('<I', dib, 32)[0] or 16
    palette = [tuple(dib[40 + 4 * i: 40 + 4 * i + 3][::-1]) for i in range(pal_count)]
    stride = ((w * 4 + 31) // 32) * 4
    off = 40 + 4 * pal_count
    rows = []
    for r in range(h):
        row = dib[off + r * stride: off + (r + 1) * stride]
        rows.append([(row[x // 2] >> 4) if x % 2 == 0 else (row[x // 2] & 15)
                     for x in range(w)])
    rows.reverse()
    return rows, palette


# ---------------------------------------------------------------------------

def parse_ids_header(path):
    ids = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = re.match(r'\s*#define\s+(\w+)\s+\(?(-?\d+)\)?', line)
            if m:
                ids[m.group(1)] = int(m.group(2))
    return ids


def without_access_keys(menu):
    """The menu as it reads: '&' before an access key left out."""
    out = []
    for entry in menu:
        if entry[0] == 'popup':
            out.append(('popup', entry[1].replace('&', ''), without_access_keys(entry[2]), entry[3]))
        elif entry[0] == 'item':
            out.append(('item', entry[1].replace('&', ''), entry[2], entry[3]))
        else:
            out.append(entry)
    return out


def menu_shape(menu):
    """Ids, separators, flags and pop-ups of a menu, without its texts."""
    return [('popup', menu_shape(e[2]), e[3]) if e[0] == 'popup' else
            ('item', e[2], e[3]) if e[0] == 'item' else e for e in menu]


def menu_texts(menu):
    for e in menu:
        if e[0] in ('popup', 'item') and e[1]:
            yield e[1]
        if e[0] == 'popup':
            yield from menu_texts(e[2])


def unisolated_latin(text):
    """Latin letters and ASCII digits outside a left-to-right isolate (U+2066
    ... U+2069), before a tab (a menu item's key)."""
    found, depth = '', 0
    for c in text.split('\t')[0].replace('\u200e', ''):
        depth += c == '\u2066'
        depth -= c == '\u2069'
        if depth == 0 and re.match('[A-Za-z0-9]', c):
            found += c
    return found


def check_access_keys(menu, what):
    """Each pop-up of the menu bar has one access key, none the same."""
    keys = []
    for e in menu:
        marks = re.findall('&(.)', e[1]) if e[0] == 'popup' else []
        check(len(marks) == 1, '%s pop-up %r has one access key' % (what, e[1]))
        keys += [k.lower() for k in marks]
    check(len(keys) == len(set(keys)), '%s: the access keys differ: %r' % (what, keys))


def check_persian_menu(res, name):
    """The Persian menu has the English one's ids, places and flags, texts in
    Persian, and is right to left only at run time (so the flags match)."""
    english = res.get((RT_MENU, name, LANG_NEUTRAL))
    persian = res.get((RT_MENU, name, LANG_PERSIAN))
    check(persian is not None, 'menu %s exists in Persian (0x0429)' % name)
    if english is None or persian is None:
        return
    _, en = parse_menu(english)
    _, fa = parse_menu(persian)
    check(menu_shape(en) == menu_shape(fa),
          'menu %s: the Persian items have the English ids, places and flags' % name)
    for text in menu_texts(fa):
        check(PERSIAN_SCRIPT.search(text) is not None and unisolated_latin(text) == '',
              'menu %s item %r is Persian, a Latin run isolated' % (name, text))
    if name == 221:
        check_access_keys(fa, 'Persian menu 221')
        check_access_keys(en, 'English menu 221')


def check_menus(res):
    check_persian_menu(res, 221)
    check_persian_menu(res, 'SYSTRAY')
    key = (RT_MENU, 221, LANG_NEUTRAL)
    check(key in res, 'menu 221 exists (language neutral)')
    if key in res:
        _, menu = parse_menu(res[key])
        menu = without_access_keys(menu)
        # The original items keep their places; the later ones follow them.
        expected = [
            ('File', [('Go To Today', 40001), None, ('Exit', 40002),
                      None, ('Personal Occasions...', 40010), ('Export Holidays...', 40011)]),
            ('Option', [('Jalali Mode', 40003), ('Miladi Mode', 40004),
                        ('Hijri Mode', 40009), None, ('Add to Startup', 40005),
                        ('Reminders', 40012), ('Open By The Clock', 40020),
                        ('Occasions Shown', [('Official Holidays', 40015, 0x9),
                                             ('National', 40016), ('Religious', 40017),
                                             ('International', 40018),
                                             ('Ancient Festivals', 40019)]),
                        ('Hijri Month Start...', 40032),
                        ('Language', [('Persian', 40040), ('English', 40041),
                                      ('As Windows', 40042)]),
                        ('Remind of Holidays the Day Before', 40070)]),
            ('Help', [('Contents', 40007), None, ('Check for Updates', 50000),
                      None, ('About', 40008), None, ('Update Calendar Data...', 40030),
                      ('Import Calendar Data...', 40031), ('Check Calendar Data Weekly', 40033),
                      ('Use the Shipped Calendar Data', 40061)]),
        ]
        check(len(menu) == 3, 'menu 221 has three pop-ups')
        for (title, items), got in zip(expected, menu):
            check(got[0] == 'popup' and got[1] == title, 'menu 221 pop-up %r' % title)
            sub = got[2]
            check(len(sub) == len(items), 'menu 221 %r has %d items' % (title, len(items)))
            for exp, g in zip(items, sub):
                if exp is None:
                    check(g == ('separator',), 'menu 221 %r separator' % title)
                elif isinstance(exp[1], list):
                    check(g[0] == 'popup' and g[1] == exp[0], 'menu 221 %r pop-up %r' % (title, exp[0]))
                    inner = g[2] if g[0] == 'popup' else []
                    check(len(inner) == len(exp[1]), 'menu 221 %r has %d items' % (exp[0], len(exp[1])))
                    for e, i in zip(exp[1], inner):
                        # Official holidays are always shown: checked (0x8) and greyed (0x1).
                        flags = e[2] if len(e) > 2 else 0
                        check(i == ('item', e[0], e[1], flags),
                              'menu 221 %r item %r %d: got %r' % (exp[0], e[0], e[1], i))
                else:
                    check(g == ('item', exp[0], exp[1], 0),
                          'menu 221 %r item %r %d unchecked, enabled: got %r'
                          % (title, exp[0], exp[1], g))
    key = (RT_MENU, 'SYSTRAY', LANG_NEUTRAL)
    check(key in res, 'menu SYSTRAY exists')
    if key in res:
        _, menu = parse_menu(res[key])
        check(len(menu) == 1 and menu[0][0] == 'popup' and menu[0][1] == '',
              'SYSTRAY has one unnamed pop-up')
        if menu:
            check(menu[0][2][:3] == [('item', 'OPEN', 10002, 0), ('separator',),
                                     ('item', 'Exit', 10004, 0)],
                  'SYSTRAY items OPEN 10002, separator, Exit 10004: got %r' % (menu[0][2],))
            # Then the date copies: a separator and one pop-up of five items.
            later = menu[0][2][3:]
            copies = [('item', text, number, 0) for text, number in [
                ('Persian in words (\u06f1 \u062f\u06cc \u06f1\u06f4\u06f0\u06f5)', 10010),
                ('Persian numbers (\u06f1\u06f4\u06f0\u06f5/\u06f1\u06f0/\u06f0\u06f1)', 10011),
                ('Persian, Latin digits (1405/10/01)', 10012),
                ('Gregorian (2026-12-22)', 10013),
                ('Hijri (\u06f1 \u0631\u062c\u0628 \u06f1\u06f4\u06f4\u06f8)', 10014)]]
            check(len(later) == 2 and later[0] == ('separator',) and later[1][0] == 'popup'
                  and later[1][1] == "Copy Today's Date" and later[1][2] == copies,
                  "SYSTRAY then a separator and the pop-up \"Copy Today's Date\": got %r" % (later,))


WS_EX_LAYOUTRTL = 0x00400000
DIALOG_NAMES = ['ABOUTBOX', 'EVENTDLG', 'PERSONALDLG', 'HIJRIMONTHDLG']


def dialog_shape(d):
    """A dialog without its texts: styles, place, font and every control's
    class, id, style and place."""
    return ({k: v for k, v in d.items() if k not in ('caption', 'controls', 'exstyle')},
            [{k: v for k, v in c.items()
              if k != 'exstyle' and (k != 'text' or c.get('class') not in (0x80, 0x82, 'BUTTON', 'STATIC'))}
             for c in d['controls']])


def check_persian_dialogs(res):
    """Each dialog in English (neutral) and in Persian: the same controls in
    the same places, the Persian texts in Persian, mirrored but for the
    events dialog, whose page is drawn right to left already."""
    for name in DIALOG_NAMES:
        en = res.get((RT_DIALOG, name, LANG_NEUTRAL))
        fa = res.get((RT_DIALOG, name, LANG_PERSIAN))
        check(en is not None, 'dialog %s exists in English (language neutral)' % name)
        check(fa is not None, 'dialog %s exists in Persian (0x0429)' % name)
        if en is None or fa is None:
            continue
        e, f = parse_dialog(en), parse_dialog(fa)
        check(dialog_shape(e) == dialog_shape(f), 'dialog %s: the Persian controls are the English ones' % name)
        mirrored = name != 'EVENTDLG'
        check(f['exstyle'] == e['exstyle'] | (WS_EX_LAYOUTRTL if mirrored else 0),
              'dialog %s: Persian extended style 0x%08X' % (name, f['exstyle']))
        WS_EX_RTLREADING = 0x2000
        if f['extended'] and mirrored:
            # The field of a typed Gregorian date (YYYY-MM-DD) reads left to right.
            latin_fields = {1205}
            check(all(c['exstyle'] == (0 if c['id'] in latin_fields else WS_EX_RTLREADING) for c in f['controls']),
                  'dialog %s: every Persian control but a date field reads right to left' % name)
        texts = [f['caption']] + [c['text'] for c in f['controls']
                                  if isinstance(c['text'], str) and c['text'] and c['text'] != 'CALENDAR']
        for text in texts:
            latin_only = text == 'velmora.example.org'
            check(latin_only or PERSIAN_SCRIPT.search(text) is not None,
                  'dialog %s text %r is Persian' % (name, text))


def check_dialogs(res):
    check_persian_dialogs(res)
    key = (RT_DIALOG, 'ABOUTBOX', LANG_NEUTRAL)
    check(key in res, 'dialog ABOUTBOX exists in English')
    if key in res:
        d = parse_dialog(res[key])
        WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU = 0x80000000, 0x10000000, 0x00C00000, 0x00080000
        DS_MODALFRAME, DS_CENTER, DS_SETFONT = 0x80, 0x800, 0x40
        check(d['style'] == WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_CENTER | DS_SETFONT,
              'ABOUTBOX style 0x%08X' % d['style'])
        check(not d['style'] & WS_SYSMENU, 'ABOUTBOX has no system menu')
        check((d['x'], d['y'], d['cx'], d['cy']) == (70, 35, 174, 90), 'ABOUTBOX place and size')
        check(d['caption'] == 'About Velmora', 'ABOUTBOX caption')
        check(d.get('points') == 8 and d.get('face') == 'TAHOMA', 'ABOUTBOX font 8 TAHOMA')
        WS_CHILD, WS_GROUP, WS_TABSTOP = 0x40000000, 0x00020000, 0x00010000
        SS_CENTER, SS_ICON, BS_DEFPUSHBUTTON = 0x1, 0x3, 0x1
        static = WS_CHILD | WS_VISIBLE | SS_CENTER | WS_GROUP
        expected = [
            ('STATIC', 'Velmora', 0xFFFF, (0, 17, 174, 8), static),
            ('STATIC', 'V4.0', 0xFFFF, (0, 28, 174, 8), static),
            ('STATIC', 'CALENDAR', 0xFFFF, (27, 17, 20, 20), WS_CHILD | WS_VISIBLE | SS_ICON),
            ('STATIC', 'velmora.example.org', 0xFFFF, (0, 38, 174, 8), static),
            ('STATIC', 'Velmora developers, free software', 0xFFFF, (0, 50, 174, 10), static),
            ('BUTTON', 'Ok', 1, (65, 67, 32, 14),
             WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
        ]
        check(len(d['controls']) == len(expected), 'ABOUTBOX has 6 controls')
        for exp, c in zip(expected, d['controls']):
            cls = {0x80: 'BUTTON', 0x82: 'STATIC'}.get(c['class'], str(c['class']).upper())
            got = (cls, c['text'], c['id'] & 0xFFFF, (c['x'], c['y'], c['cx'], c['cy']), c['style'])
            check(got == exp, 'ABOUTBOX control %r: got %r' % (exp[1], got))
    key = (RT_DIALOG, 'EVENTDLG', LANG_NEUTRAL)
    check(key in res, 'dialog EVENTDLG exists in English')
    if key in res:
        d = parse_dialog(res[key])
        check(d['extended'], 'EVENTDLG is an extended template')
        check(d['style'] == 0x10C800C0, 'EVENTDLG style 0x%08X' % d['style'])
        check(d['exstyle'] == 0x00010300, 'EVENTDLG extended style 0x%08X' % d['exstyle'])
        check((d['x'], d['y'], d['cx'], d['cy']) == (-130, 130, 359, 198), 'EVENTDLG place and size')
        check(d['caption'] == 'Events Dialog', 'EVENTDLG caption')
        check(d.get('points') == 8 and d.get('face') == 'MS Sans Serif', 'EVENTDLG font 8 MS Sans Serif')
        check(len(d['controls']) == 1, 'EVENTDLG has one control')
        if d['controls']:
            c = d['controls'][0]
            check(str(c['class']).upper() == 'SYSLISTVIEW32', 'EVENTDLG control class SysListView32')
            check(c['id'] == 1041, 'EVENTDLG control id 1041')
            check(c['style'] == 0x50012808, 'EVENTDLG control style 0x%08X' % c['style'])
            check(c['exstyle'] == 0, 'EVENTDLG control has no extended style')
            check((c['x'], c['y'], c['cx'], c['cy']) == (6, 6, 348, 186), 'EVENTDLG control place and size')
            check(c['text'] == '', 'EVENTDLG control has no text')


# The weekday pictures and button faces at 100 %, and again at 125, 150, 175
# and 200 % under ids offset by 1000, 2000, 3000 and 4000, every length scaled.
PICTURE_SIZES = [(0, 1), (1000, 1.25), (2000, 1.5), (3000, 1.75), (4000, 2)]


def sized(pixels, k):
    return int(round(pixels * k))


def check_bitmaps(res):
    for offset, k in PICTURE_SIZES:
        check_bitmap_set(res, offset, k)


def check_bitmap_set(res, offset, k):
    sizes = {r: (sized(30, k), sized(32, k)) for r in range(214, 221)}
    sizes.update({1037: (sized(53, k), sized(18, k)), 1700: (sized(23, k), sized(21, k)),
                  1800: (sized(23, k), sized(21, k))})
    pics = {}
    for base, (w, h) in sorted(sizes.items()):
        rid = base + offset
        key = (RT_BITMAP, rid, LANG_NEUTRAL)
        check(key in res, 'bitmap %d exists' % rid)
        if key not in res:
            continue
        info = bitmap_info(res[key])
        check((info['width'], info['height'], info['bits'], info['compression'])
              == (w, h, 4, 0), 'bitmap %d is %d x %d, 4 bits, uncompressed: got %r' % (rid, w, h, info))
        pics[base] = dib_pixels_4bit(res[key])
    usable = sized(30, k)
    for rid in range(214, 221):
        if rid in pics:
            rows, pal = pics[rid]
            colours = {pal[i] for row in rows for i in row}
            check(colours <= {(0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255)},
                  'bitmap %d only black, greys and white' % rid)
            dark = sum(1 for row in rows[:usable] for i in row if pal[i] == (0, 0, 0))
            check(dark >= 20, 'bitmap %d has black script (%d black pixels)' % (rid + offset, dark))
            check(all(pal[i] == (255, 255, 255) for row in rows[usable:] for i in row),
                  'bitmap %d: the rows below row %d are white' % (rid + offset, usable - 1))
    if 1037 in pics:
        rows, pal = pics[1037]
        colours = {pal[i] for row in rows for i in row}
        underline = sized(16, k)
        check(colours == {(255, 0, 0), (255, 255, 255)}, 'bitmap %d red on white' % (1037 + offset))
        check(sum(1 for i in rows[underline] if pal[i] == (255, 0, 0)) >= sized(40, k),
              'bitmap %d underlined (row %d)' % (1037 + offset, underline))
    for rid, pointing_left in ((1700, True), (1800, False)):
        if rid not in pics:
            continue
        rows, pal = pics[rid]
        colours = {pal[i] for row in rows for i in row}
        check(colours == {(0, 0, 0), (192, 192, 192)}, 'bitmap %d black on grey' % (rid + offset))
        # the apex column of the leftmost/rightmost chevron stands at the
        # pointing side: in the middle row the first black pixel comes
        # before any black pixel of the top rows of the chevron
        blacks = [(x, y) for y, row in enumerate(rows) for x, i in enumerate(row) if pal[i] == (0, 0, 0)]
        mid = [x for x, y in blacks if y == len(rows) // 2]
        top = [x for x, y in blacks if y == min(yy for _, yy in blacks)]
        if pointing_left:
            check(min(mid) < min(top), 'bitmap %d points left' % (rid + offset))
        else:
            check(max(mid) > max(top), 'bitmap %d points right' % (rid + offset))
    if 1700 in pics and 1800 in pics:
        a, _ = pics[1700]
        b, _ = pics[1800]
        check(all(a[y] == b[y][::-1] for y in range(len(a))),
              'bitmaps %d and %d mirror each other' % (1700 + offset, 1800 + offset))


def icon_xor_dib(icon):
    """The icon image with the real height in its header (an icon DIB gives
    twice the height, for the XOR image and the AND mask)."""
    (h2,) = struct.unpack_from('<i', icon, 8)
    return icon[:8] + struct.pack('<i', h2 // 2) + icon[12:]


def group_icon(res, name):
    key = (RT_GROUP_ICON, name, LANG_NEUTRAL)
    if key not in res:
        return None
    data = res[key]
    _, typ, count = struct.unpack_from('<HHH', data, 0)
    entries = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, nid = struct.unpack_from('<BBBBHHIH', data, 6 + 14 * i)
        entries.append((w, h, colours, planes, bits, size, nid))
    return typ, entries


def check_icons(res):
    g = group_icon(res, 'CALENDAR')
    check(g is not None, 'group icon CALENDAR exists')
    if g:
        typ, entries = g
        check(typ == 1 and len(entries) == 1, 'CALENDAR holds one image')
        w, h, colours, planes, bits, size, nid = entries[0]
        check((w, h, colours, bits) == (32, 32, 16, 4), 'CALENDAR image 32 x 32, 16 colours')
        icon = res.get((RT_ICON, nid, LANG_NEUTRAL))
        check(icon is not None and len(icon) == size, 'CALENDAR image data present')
        if icon:
            info = bitmap_info(icon)
            check((info['width'], info['height'], info['bits']) == (32, 64, 4), 'CALENDAR DIB 32 x 32 x 4')
            rows, pal = dib_pixels_4bit(icon_xor_dib(icon))
            reds = sum(1 for row in rows[:12] for i in row if pal[i] == (255, 0, 0))
            check(reds >= 100, 'CALENDAR has a red top band')
    g = group_icon(res, 'CALENDAR_LARGE')
    check(g is not None, 'group icon CALENDAR_LARGE exists')
    if g:
        typ, entries = g
        check(typ == 1 and [(e[0], e[1], e[4]) for e in entries] == [(48, 48, 4), (64, 64, 4)],
              'CALENDAR_LARGE holds the page at 48 x 48 and 64 x 64, 16 colours')
        for w, h, colours, planes, bits, size, nid in entries:
            icon = res.get((RT_ICON, nid, LANG_NEUTRAL))
            check(icon is not None and len(icon) == size, 'CALENDAR_LARGE %d image data present' % w)
            if icon:
                rows, pal = dib_pixels_4bit(icon_xor_dib(icon))
                reds = sum(1 for row in rows[:w * 12 // 32] for i in row if pal[i] == (255, 0, 0))
                check(reds >= 100 * w * w // (32 * 32), 'CALENDAR_LARGE %d has a red top band' % w)
    for day in range(1, 32):
        rid = 101 + day
        g = group_icon(res, rid)
        check(g is not None, 'group icon %d exists' % rid)
        if not g:
            continue
        typ, entries = g
        check(typ == 1 and len(entries) == 1, 'icon %d holds one image' % rid)
        w, h, colours, planes, bits, size, nid = entries[0]
        check((w, h, colours, bits) == (16, 16, 16, 4), 'icon %d is 16 x 16, 16 colours' % rid)
        icon = res.get((RT_ICON, nid, LANG_NEUTRAL))
        check(icon is not None and len(icon) == size, 'icon %d image data present' % rid)
        if icon:
            rows, pal = dib_pixels_4bit(icon_xor_dib(icon))
            colours = {pal[i] for row in rows for i in row}
            check((0, 0, 0) in colours and len(colours) <= 3, 'icon %d dark on a light ground' % rid)


def manifest_text(res, what):
    found = [body for (rtype, name, _lang), body in res.items() if rtype == RT_MANIFEST and name == 1]
    check(len(found) == 1, '%s: one manifest (RT_MANIFEST 1)' % what)
    return found[0].decode('utf-8') if len(found) == 1 else None


def check_manifest_identity(text, version, what):
    """asInvoker, and the assembly's version that of project()."""
    check('level="asInvoker"' in text, '%s: manifest asInvoker' % what)
    identity = re.search(r'<assemblyIdentity type="win32" name="Velmora\.[^"]+" version="([0-9.]+)"', text)
    expected = '%d.%d.%d.0' % version
    check(identity is not None and identity.group(1) == expected,
          '%s: manifest version %s' % (what, expected))


def check_manifest(res, version):
    text = manifest_text(res, 'Velmora.exe')
    if text is not None:
        check('Microsoft.Windows.Common-Controls' in text and 'version="6.0.0.0"' in text,
              'manifest asks for Common Controls 6')
        check_manifest_identity(text, version, 'Velmora.exe')
        check('<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' in text
              and '>PerMonitorV2, PerMonitor</dpiAwareness>' in text,
              'manifest declares per-monitor DPI awareness (v2, then v1, then system)')


def check_ids(res):
    ids = parse_ids_header(os.path.join(RES_DIR, 'resource_ids.h'))
    expected = {
        'IDR_MAIN_MENU': 221, 'IDM_GO_TO_TODAY': 40001, 'IDM_EXIT': 40002,
        'IDM_JALALI_MODE': 40003, 'IDM_MILADI_MODE': 40004, 'IDM_HIJRI_MODE': 40009,
        'IDM_ADD_TO_STARTUP': 40005, 'IDM_REMOVE_FROM_STARTUP': 40006,
        'IDM_CONTENTS': 40007, 'IDM_CHECK_FOR_UPDATES': 50000, 'IDM_ABOUT': 40008,
        'IDM_TRAY_OPEN': 10002, 'IDM_TRAY_EXIT': 10004, 'IDC_EVENTS_LIST': 1041,
        'IDB_WEEKDAY_FRIDAY': 214, 'IDB_WEEKDAY_SATURDAY': 220,
        'IDB_EVENTS_BUTTON': 1037, 'IDB_NEXT_MONTH': 1700, 'IDB_PREV_MONTH': 1800,
        'IDI_TRAY_DAY_BASE': 101, 'IDI_TRAY_DAY_FIRST': 102, 'IDI_TRAY_DAY_LAST': 132,
        'IDM_SHOW_HOLIDAYS': 40015, 'IDM_SHOW_NATIONAL': 40016, 'IDM_SHOW_RELIGIOUS': 40017,
        'IDM_SHOW_INTERNATIONAL': 40018, 'IDM_SHOW_ANCIENT': 40019,
    }
    for name, value in expected.items():
        check(ids.get(name) == value, 'resource_ids.h %s = %d' % (name, value))


def cpp_text(literal):
    """The text of a u"..." literal of the tables: \\uXXXX escapes decoded."""
    return re.sub(r'\\u([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), literal)


def table_rows(relative, pattern):
    """The rows of a C++ table of menu-backed choices, each a tuple of its
    fields as the pattern groups them."""
    with open(os.path.join(REPO, relative), encoding='utf-8') as f:
        text = f.read()
    return [tuple(cpp_text(field) for field in row) for row in re.findall(pattern, text)]


def popup_items(menu, path):
    """The (text, id) items of the pop-up reached by the titles of path."""
    items = menu
    for title in path:
        found = [entry for entry in items if entry[0] == 'popup' and entry[1] == title]
        if not found:
            return None
        items = found[0][2]
    return [(entry[1], entry[2]) for entry in items if entry[0] == 'item']


def check_choice_tables(res):
    """The tables of the menu-backed choices (occasions/occasion_categories.h,
    shell/rules/copy_forms.h) against the menus and the help page: each row's
    command is its item, with its English text, in the table's order, and the
    help page names each category the user can hide as the export does."""
    ids = parse_ids_header(os.path.join(RES_DIR, 'resource_ids.h'))
    categories = table_rows('occasions/occasion_categories.h',
                            r'\{OccasionCategory::(\w+), (IDM_\w+), u"([^"]*)",\s*u"([^"]*)",\s*u"([^"]*)"\}')
    copies = table_rows('shell/rules/copy_forms.h',
                        r'\{DateForm::(\w+), (IDM_\w+), u"([^"]*)",\s*u"([^"]*)"\}')
    check(len(categories) == 5, 'occasion_categories.h has a row per category: got %d' % len(categories))
    check(len(copies) == 5, 'copy_forms.h has a row per date form: got %d' % len(copies))
    menus = [((RT_MENU, 221, LANG_NEUTRAL), ['Option', 'Occasions Shown'], categories, 'Occasions Shown'),
             ((RT_MENU, 'SYSTRAY', LANG_NEUTRAL), ['', "Copy Today's Date"], copies, "Copy Today's Date")]
    for key, path, rows, what in menus:
        if key not in res:
            continue
        _, menu = parse_menu(res[key])
        menu = without_access_keys(menu)
        expected = [(row[2], ids.get(row[1])) for row in rows]
        got = popup_items(menu, path)
        check(got == expected, '%s: the items are the table\'s rows in order: got %r, expected %r'
              % (what, got, expected))
    with open(os.path.join(REPO, 'shell', 'content.htm'), encoding='utf-8') as f:
        help_text = f.read()
    for category, _, english, persian, _ in categories:
        if category == 'Holiday':
            continue
        named = '<span class="ui">%s</span> (%s)' % (english, persian)
        check(named in help_text, 'content.htm names the category %s as the export does: %r' % (category, named))


def check_help_page():
    """shell/content.htm: a self-contained Persian page naming every menu
    item as the program shows it."""
    path = os.path.join(REPO, 'shell', 'content.htm')
    check(os.path.exists(path), 'shell/content.htm exists')
    if not os.path.exists(path):
        return
    raw = open(path, 'rb').read()
    try:
        text = raw.decode('utf-8')
    except UnicodeDecodeError:
        check(False, 'content.htm is UTF-8')
        return
    check(re.search(r'<meta charset="utf-8">', text, re.I) is not None, 'content.htm declares UTF-8')
    check(re.search(r'<html[^>]*lang="fa"', text) is not None, 'content.htm lang="fa"')
    check(re.search(r'<html[^>]*dir="rtl"', text) is not None, 'content.htm dir="rtl"')
    check(re.search(r'<(script|link|img|iframe|object|embed)\b|\bsrc=|url\(|@import', text, re.I) is None,
          'content.htm loads no external resources')
    for item in ['File', 'Go To Today', 'Exit', 'Option', 'Jalali Mode', 'Miladi Mode',
                 'Hijri Mode', 'Add to Startup', 'Remove From Startup', 'Help', 'Contents',
                 'Check for Updates', 'About', 'OPEN', 'events.ini', 'calendar.ini',
                 'Occasions Shown', 'official-occasions.txt',
                 '[22a]', '[22b]', '[012]', '[212]']:
        check(item in text, 'content.htm mentions %r' % item)


def help_menu_section(text):
    """The help page's list of menus: from <h2 id="menus"> to the next <h2."""
    start = text.find('<h2 id="menus">')
    end = text.find('<h2', start + 1)
    return html.unescape(text[start:end]) if start >= 0 else ''


def written_settings():
    """The names of the values the program writes under HKCU\\Software\\Velmora:
    every writeUserSetting(NAME, ...) of shell/, NAME's text as declared."""
    shell = os.path.join(REPO, 'shell')
    paths = sorted(os.path.join(folder, n) for folder, _, names in os.walk(shell)
                   for n in names if n.endswith(('.cpp', '.h')))
    sources = ''.join(open(p, encoding='utf-8').read() for p in paths)
    names = set(re.findall(r'writeUserSetting\(([A-Z]\w*)', sources))
    declared = dict(re.findall(r'constexpr const wchar_t\* (\w+) = L"([^"]+)"', sources))
    return sorted(declared.get(n, n) for n in names)


def check_help_writes(text, page):
    """The help page names every value and file the program writes."""
    written = written_settings() + ['CurrentVersion\\Run', 'events.ini.bak', 'events.ini.orig',
                                    'hijri-months.ini.bak', 'data.previous', 'package.ini', '.ics']
    check(len(written) > 7, 'the values the program writes are found in shell/')
    for name in written:
        check(name in text, '%s names %r, which the program writes' % (page, name))


def check_english_help_page():
    """shell/content-en.htm: the same for the English interface."""
    path = os.path.join(REPO, 'shell', 'content-en.htm')
    check(os.path.exists(path), 'shell/content-en.htm exists')
    if not os.path.exists(path):
        return ''
    text = open(path, encoding='utf-8').read()
    check(re.search(r'<html[^>]*lang="en"', text) is not None, 'content-en.htm lang="en"')
    check(re.search(r'<html[^>]*dir="ltr"', text) is not None, 'content-en.htm dir="ltr"')
    check(re.search(r'<(script|link|img|iframe|object|embed)\b|\bsrc=|url\(|@import', text, re.I) is None,
          'content-en.htm loads no external resources')
    return text


def check_help_menu_list(res, text, page='content.htm', languages=(LANG_NEUTRAL, LANG_PERSIAN)):
    """Every item of every menu, in the languages given, is in the help
    page's list of menus, so that a new item cannot be left out of it."""
    section = help_menu_section(text)
    check(section != '', '%s has a list of menus (<h2 id="menus">)' % page)
    for name in (221, 'SYSTRAY'):
        for lang in languages:
            body = res.get((RT_MENU, name, lang))
            if body is None:
                continue
            for item in menu_texts(parse_menu(body)[1]):
                shown = item.replace('&', '')
                check(shown in section, '%s lists menu %s item %r' % (page, name, shown))
    for added in ["Month's Occasions...", 'Remove From Startup']:  # made at run time
        check(added in section, '%s lists menu item %r' % (page, added))


def cmake_version():
    """The x.y.z of project(Velmora VERSION x.y.z ...)."""
    text = open(os.path.join(REPO, 'CMakeLists.txt'), encoding='utf-8').read()
    m = re.search(r'project\(Velmora\s+VERSION\s+(\d+)\.(\d+)\.(\d+)', text)
    return tuple(int(g) for g in m.groups()) if m else None


def configure(template, output, variables):
    """One file as CMake's configure_file(... @ONLY) writes it."""
    text = open(template, encoding='utf-8').read()
    for name, value in variables.items():
        text = text.replace('@%s@' % name, value)
    check(re.search(r'@[A-Z_]+@', text) is None,
          '%s: every @VARIABLE@ is set' % os.path.basename(template))
    with open(output, 'w', encoding='utf-8') as f:
        f.write(text)


def version_variables(version):
    major, minor, patch = (str(n) for n in version)
    return {'PROJECT_VERSION_MAJOR': major, 'PROJECT_VERSION_MINOR': minor,
            'PROJECT_VERSION_PATCH': patch, 'PROJECT_VERSION': '%s.%s.%s' % (major, minor, patch)}


def write_generated(folder, version):
    """velmora_version.h and velmora.manifest as CMake configures them."""
    variables = version_variables(version)
    configure(os.path.join(REPO, 'cmake', 'velmora_version.h.in'),
              os.path.join(folder, 'velmora_version.h'), variables)
    configure(os.path.join(RES_DIR, 'velmora.manifest.in'),
              os.path.join(folder, 'velmora.manifest'), variables)


def parse_version_node(data, pos):
    """One node of a VERSIONINFO tree: (key, value, children, end).  The value
    is text for a string value (type 1), bytes otherwise."""
    length, value_length, value_type = struct.unpack_from('<HHH', data, pos)
    end = pos + length
    key, p = read_sz(data, pos + 6)
    p = align4(p)
    if value_type == 1 and value_length:
        value = data[p:p + 2 * value_length].decode('utf-16-le').rstrip('\0')
        p = align4(p + 2 * value_length)
    else:
        value = data[p:p + value_length]
        p = align4(p + value_length)
    children = []
    while p < end:
        child = parse_version_node(data, p)
        children.append(child)
        p = align4(child[3])
    return key, value, children, end


def version_tables(res):
    """The version resource as (fixed numbers, {table: {name: text}},
    translations), or None. The resource compiler writes one resource with
    every table; the setup program's builder one resource per language, all
    with the same numbers: their tables are merged."""
    found = [body for (rtype, name, _lang), body in res.items() if rtype == RT_VERSION and name == 1]
    nodes = [parse_version_node(body, 0) for body in found]
    if not nodes or any(key != 'VS_VERSION_INFO' for key, _f, _c, _e in nodes):
        return None
    fixed = nodes[0][1]
    if any(other != fixed for _k, other, _c, _e in nodes):
        return None
    tables = {}
    translations = b''
    for child_key, _v, grandchildren, _e in (child for node in nodes for child in node[2]):
        if child_key == 'StringFileInfo':
            for table_key, _tv, strings, _te in grandchildren:
                tables[table_key.upper()] = {k: v for k, v, _c, _x in strings}
        elif child_key == 'VarFileInfo':
            for var_key, var_value, _c, _x in grandchildren:
                if var_key == 'Translation':
                    translations += var_value
    return fixed, tables, translations


PERSIAN_SCRIPT = re.compile('[\u0600-\u06FF]')


def check_version_resource(res, version, what, file_name):
    """The version resource of one executable: the numbers and texts of
    project() in an English and a Persian table, the Persian one in Persian,
    and the executable's own file name."""
    found = version_tables(res)
    check(found is not None, '%s: one version resource (VS_VERSION_INFO 1)' % what)
    if found is None:
        return {}
    fixed, tables, translations = found
    signature, _struc, fv_ms, fv_ls, pv_ms, pv_ls = struct.unpack_from('<IIIIII', fixed, 0)
    major, minor, patch = version
    numbers = ((major << 16) | minor, patch << 16)
    check(signature == 0xFEEF04BD, '%s: VS_FIXEDFILEINFO signature' % what)
    check((fv_ms, fv_ls) == numbers, '%s: FILEVERSION %d.%d.%d.0' % ((what,) + version))
    check((pv_ms, pv_ls) == numbers, '%s: PRODUCTVERSION %d.%d.%d.0' % ((what,) + version))
    text = '%d.%d.%d' % version
    internal = os.path.splitext(file_name)[0]
    # Tables by language; the code page is 1200 (Unicode) in the resource
    # script's, that of the language's ANSI code page in the setup program's.
    by_language = {key[:4]: strings for key, strings in tables.items()}
    listed = {struct.unpack_from('<H', translations, i)[0] for i in range(0, len(translations) - 3, 4)}
    for lang in [LANG_ENGLISH_US, LANG_PERSIAN]:
        table = '%04X' % lang
        strings = by_language.get(table, {})
        check(table in by_language, '%s: version strings for language %s' % (what, table))
        check(strings.get('FileVersion') == text, '%s: %s FileVersion %s' % (what, table, text))
        check(strings.get('ProductVersion') == text, '%s: %s ProductVersion %s' % (what, table, text))
        check(strings.get('OriginalFilename') == file_name,
              '%s: %s OriginalFilename %r, got %r' % (what, table, file_name, strings.get('OriginalFilename')))
        check(strings.get('InternalName') == internal,
              '%s: %s InternalName %r, got %r' % (what, table, internal, strings.get('InternalName')))
        for name in ['ProductName', 'FileDescription', 'LegalCopyright', 'CompanyName']:
            check(bool(strings.get(name)), '%s: %s %s is set' % (what, table, name))
        check(lang in listed, '%s: Translation lists 0x%04X' % (what, lang))
    english = by_language.get('0409', {})
    persian = by_language.get('0429', {})
    check(english.get('ProductName') == 'Velmora', '%s: English ProductName "Velmora"' % what)
    for name in ['ProductName', 'FileDescription', 'CompanyName', 'LegalCopyright']:
        check(PERSIAN_SCRIPT.search(persian.get(name, '')) is not None,
              '%s: Persian %s is in Persian script, got %r' % (what, name, persian.get(name)))
    return english


def check_version(res, version):
    check(version is not None, 'CMakeLists.txt sets project(Velmora VERSION x.y.z)')
    if version is None:
        return
    check_version_resource(res, version, 'Velmora.exe', 'Velmora.exe')
    found = version_tables(res)
    check(found is not None and sorted(found[1]) == ['040904B0', '042904B0'],
          'Velmora.exe: the version tables are Unicode (code page 1200)')
    # The About box shows the version as "V<major>.<minor>".
    major, minor, _patch = version
    about = res.get((RT_DIALOG, 'ABOUTBOX', LANG_NEUTRAL), b'')
    check(('V%d.%d' % (major, minor)).encode('utf-16-le') in about,
          'About box shows V%d.%d, the version of CMakeLists.txt' % (major, minor))
    persian_digits = str.maketrans('0123456789', '\u06f0\u06f1\u06f2\u06f3\u06f4\u06f5\u06f6\u06f7\u06f8\u06f9')
    shown = ('\u0646\u0633\u062e\u0647\u0654 %d\u066b%d' % (major, minor)).translate(persian_digits)
    check(shown.encode('utf-16-le') in res.get((RT_DIALOG, 'ABOUTBOX', LANG_PERSIAN), b''),
          'the Persian About box shows %r, the version of CMakeLists.txt' % shown)


def tool_declarations():
    """(tool, English description, Persian description) of every
    velmora_add_tool_resources() call of the top CMakeLists.txt."""
    text = open(os.path.join(REPO, 'CMakeLists.txt'), encoding='utf-8').read()
    return re.findall(r'velmora_add_tool_resources\((\S+)\s+"([^"]*)"\s+"([^"]*)"\)', text)


def check_tools(folder, version):
    """The command-line tools' resources, configured from tool.rc.in and
    tool.manifest.in as CMake does, compiled and checked."""
    tools = tool_declarations()
    check(sorted(t for t, _e, _f in tools) == ['velmora-convert', 'velmora-ics', 'velmora-page'],
          'every command-line tool gets its resources: %s' % [t for t, _e, _f in tools])
    for tool, english, persian in tools:
        variables = dict(version_variables(version), VELMORA_TOOL=tool,
                         VELMORA_TOOL_DESCRIPTION=english, VELMORA_TOOL_DESCRIPTION_FA=persian)
        configure(os.path.join(RES_DIR, 'tool.manifest.in'), os.path.join(folder, tool + '.manifest'), variables)
        configure(os.path.join(RES_DIR, 'tool.rc.in'), os.path.join(folder, tool + '.rc'), variables)
        res = parse_res(compile_res(os.path.join(folder, tool + '.res'), os.path.join(folder, tool + '.rc')))
        check_version_resource(res, version, tool, tool + '.exe')
        text = manifest_text(res, tool)
        if text is not None:
            check_manifest_identity(text, version, tool)


def parse_pe(data):
    """A PE file's large-address-aware flag and its resources as
    {(type, name, language): bytes}, names upper case as in a .res file."""
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    check(data[pe:pe + 4] == b'PE\0\0', 'a PE file')
    sections, optional_size, characteristics = struct.unpack_from('<H12xHH', data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from('<H', data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    rsrc_rva, _rsrc_size = struct.unpack_from('<II', data, directories + 2 * 8)
    table = optional + optional_size
    rsrc_offset = None
    mapping = []
    for i in range(sections):
        _name, vsize, rva, raw_size, raw = struct.unpack_from('<8sIIII', data, table + 40 * i)
        mapping.append((rva, max(vsize, raw_size), raw))
    def offset(address):
        for rva, size, raw in mapping:
            if rva <= address < rva + size:
                return raw + address - rva
        raise ValueError('address outside every section')
    resources = {}
    if rsrc_rva:
        rsrc_offset = offset(rsrc_rva)
        def entries(directory):
            named, ids = struct.unpack_from('<HH', data, rsrc_offset + directory + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from('<II', data, rsrc_offset + directory + 16 + 8 * i)
                if name & 0x80000000:
                    at = rsrc_offset + (name & 0x7FFFFFFF)
                    length = struct.unpack_from('<H', data, at)[0]
                    name = data[at + 2:at + 2 + 2 * length].decode('utf-16-le').upper()
                yield name, target
        for rtype, types in entries(0):
            for rname, names in entries(types & 0x7FFFFFFF):
                for lang, leaf in entries(names & 0x7FFFFFFF):
                    data_rva, size = struct.unpack_from('<II', data, rsrc_offset + leaf)
                    at = offset(data_rva)
                    resources[(rtype, rname, lang)] = data[at:at + size]
    return bool(characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE), resources


def check_executable(path, version):
    """One built executable of a release: the version resource of project()
    naming the file itself, a manifest asking for no administrator rights;
    Velmora's own programs large-address-aware. The setup program and the
    uninstaller describe themselves as what they are."""
    name = os.path.basename(path)
    large_address_aware, res = parse_pe(open(path, 'rb').read())
    english = check_version_resource(res, version, name, name)
    text = manifest_text(res, name)
    if text is not None:
        check('level="asInvoker"' in text, '%s: manifest asInvoker' % name)
    description = english.get('FileDescription', '')
    if name == 'uninstall.exe':
        check('uninstall' in description.lower() and 'setup' not in description.lower(),
              '%s: FileDescription names the uninstaller, got %r' % (name, description))
    elif name.endswith('-setup.exe'):
        check('setup' in description.lower(), '%s: FileDescription names the setup, got %r' % (name, description))
    else:
        check(large_address_aware, '%s is large-address-aware' % name)
        if text is not None:
            check_manifest_identity(text, version, name)


def compile_res(path, script=os.path.join(RES_DIR, 'velmora.rc')):
    include = os.path.dirname(path)
    subprocess.run(['i686-w64-mingw32-windres', '-I', RES_DIR, '-I', include,
                    script, '-O', 'res', '-o', path],
                   check=True)
    with open(path, 'rb') as f:
        return f.read()


def check_regenerate():
    with tempfile.TemporaryDirectory() as tmp:
        r = subprocess.run(['/usr/bin/python3', os.path.join(HERE, 'make_resources.py'),
                            '--out', tmp], capture_output=True, text=True)
        check(r.returncode == 0, 'generator runs: ' + r.stderr.strip())
        if r.returncode != 0:
            return
        for name in sorted(os.listdir(tmp)):
            with open(os.path.join(tmp, name), 'rb') as a:
                new = a.read()
            committed = os.path.join(RES_DIR, name)
            old = open(committed, 'rb').read() if os.path.exists(committed) else None
            check(new == old, 'generator reproduces resources/%s' % name)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--regenerate', action='store_true')
    ap.add_argument('--executables', nargs='+', metavar='EXE',
                    help='check these built executables of a release instead of the resource script')
    args = ap.parse_args()
    version = cmake_version()
    if args.executables:
        for path in args.executables:
            check_executable(path, version or (0, 0, 0))
        print('executables: %d passed, %d failed' % (passed, failed))
        return 1 if failed else 0
    with tempfile.TemporaryDirectory() as tmp:
        write_generated(tmp, version or (0, 0, 0))
        res = parse_res(compile_res(os.path.join(tmp, 'velmora.res')))
        if version:
            check_tools(tmp, version)
    check_menus(res)
    check_dialogs(res)
    check_bitmaps(res)
    check_icons(res)
    if version:
        check_manifest(res, version)
    check_ids(res)
    check_help_page()
    check_choice_tables(res)
    persian_help = open(os.path.join(REPO, 'shell', 'content.htm'), encoding='utf-8').read()
    check_help_menu_list(res, persian_help)
    check_help_writes(persian_help, 'content.htm')
    english_help = check_english_help_page()
    check_help_menu_list(res, english_help, 'content-en.htm', (LANG_NEUTRAL,))
    check_help_writes(english_help, 'content-en.htm')
    check_version(res, version)
    if args.regenerate:
        check_regenerate()
    print('resources: %d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
