#!/usr/bin/python3
"""Regenerate every picture of Velmora's resources (resources/*.bmp, *.ico).

Run through make_resources.sh, which installs the Debian packages this needs
(python3-pil with libraqm0 for Arabic-script shaping, fonts-noto-core,
fonts-dejavu-core).  The output is deterministic: the same packages give the
same bytes.

  /usr/bin/python3 tools/resources/make_resources.py [--out DIR] [--preview DIR]

--out      where the .bmp and .ico files go (default: resources/ of the repo)
--preview  also write enlarged PNG pictures there, to look at them

Pictures:
  214-220  weekday names, 30 x 32, 16 colours, black script on white
  1037     "مناسبتها" in red, underlined, on white, 53 x 18
  1700     black double chevron pointing left on grey, 23 x 21
  1800     the same pointing right
  CALENDAR group icon, 32 x 32, 16 colours: a tear-off calendar page
  CALENDAR_LARGE group icon: the same page at 48 x 48 and 64 x 64 (each
           pixel repeated), for the About box at 144 and 192 DPI
  102-132  tray icons, 16 x 16, 16 colours: the day 1 to 31 in Persian digits
  1214-1220, 2037, 2700, 2800  the weekday names and button faces at 125 %
  2214-2220, 3037, 3700, 3800  the same at 150 %
  3214-3220, 4037, 4700, 4800  the same at 175 %
  4214-4220, 5037, 5700, 5800  the same at 200 % (every length times 2)

The Persian words are rendered from Noto Naskh Arabic Bold through libraqm,
which joins the letters and lays the words out right to left.  The tray
digits are hand-made pixel glyphs defined below, not font renders.
"""

import argparse
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont, features

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

FONT_NASKH_BOLD = '/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf'
FONT_SANS_BOLD = '/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf'
FONT_DEJAVU_BOLD = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'

# ---------------------------------------------------------------------------
# Palettes
# ---------------------------------------------------------------------------

# The standard 16-colour Windows (VGA) palette, in its usual order.
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
WINDOWS_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# The icons use the same palette with one entry, fuchsia (unused by any
# picture), replaced by a light beige for the ground of the day icons and the
# calendar page; a 4-bit icon carries its own 16-entry palette.
BEIGE = FUCHSIA
ICON_PALETTE = list(WINDOWS_PALETTE)
ICON_PALETTE[BEIGE] = (246, 236, 206)

# Coverage (0 = no ink .. 255 = full ink) to grey levels of the palette.
def grey_index(coverage):
    if coverage >= 150:
        return BLACK
    if coverage >= 90:
        return GRAY
    if coverage >= 40:
        return SILVER
    return WHITE


# ---------------------------------------------------------------------------
# File writers: 4-bit BMP and 4-bit ICO
# ---------------------------------------------------------------------------

class Picture:
    """A picture of palette indices, row 0 at the top."""

    def __init__(self, width, height, fill=WHITE):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]
        self.transparent = [[False] * width for _ in range(height)]

    def set(self, x, y, index):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = index

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, index):
        """Fill the rectangle x0..x1, y0..y1 (inclusive)."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, index)


def pack_4bit_rows(pic):
    """The pixel rows bottom-up, two pixels a byte, each row padded to 4 bytes."""
    stride = ((pic.width * 4 + 31) // 32) * 4
    out = bytearray()
    for y in range(pic.height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(pic.width):
            v = pic.px[y][x] & 15
            if x % 2 == 0:
                row[x // 2] |= v << 4
            else:
                row[x // 2] |= v
        out += row
    return bytes(out)


def pack_mask_rows(pic):
    """The AND mask rows bottom-up, 1 bit a pixel (1 = transparent), padded."""
    stride = ((pic.width + 31) // 32) * 4
    out = bytearray()
    for y in range(pic.height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(pic.width):
            if pic.transparent[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def palette_bytes(palette):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)


def bmp_bytes(pic, palette=WINDOWS_PALETTE):
    pixels = pack_4bit_rows(pic)
    pal = palette_bytes(palette)
    offset = 14 + 40 + len(pal)
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, pic.width, pic.height, 1, 4, 0,
                       len(pixels), 2835, 2835, 16, 16)
    return file_header + info + pal + pixels


def icon_image(pic, palette):
    # Transparent pixels carry colour 0 (black) in the XOR image, as usual.
    xor_pic = Picture(pic.width, pic.height)
    for y in range(pic.height):
        for x in range(pic.width):
            xor_pic.px[y][x] = BLACK if pic.transparent[y][x] else pic.px[y][x]
    xor = pack_4bit_rows(xor_pic)
    mask = pack_mask_rows(pic)
    pal = palette_bytes(palette)
    info = struct.pack('<IiiHHIIiiII', 40, pic.width, 2 * pic.height, 1, 4, 0,
                       len(xor) + len(mask), 0, 0, 16, 0)
    return info + pal + xor + mask


def ico_bytes(pic, palette=ICON_PALETTE, more=()):
    """An .ico file of pic and then the pictures in more."""
    pics = [pic] + list(more)
    images = [icon_image(p, palette) for p in pics]
    icondir = struct.pack('<HHH', 0, 1, len(pics))
    offset = 6 + 16 * len(pics)
    entries = b''
    for p, image in zip(pics, images):
        entries += struct.pack('<BBBBHHII', p.width % 256, p.height % 256, 16, 0,
                               1, 4, len(image), offset)
        offset += len(image)
    return icondir + entries + b''.join(images)


def enlarged(pic, size):
    """pic at size x size, each pixel repeated (nearest neighbour): pixel art
    stays sharp; at 1.5 times every other pixel is doubled."""
    big = Picture(size, size)
    for y in range(size):
        for x in range(size):
            sx, sy = x * pic.width // size, y * pic.height // size
            big.px[y][x] = pic.px[sy][sx]
            big.transparent[y][x] = pic.transparent[sy][sx]
    return big


def to_rgb_image(pic, palette):
    im = Image.new('RGB', (pic.width, pic.height))
    for y in range(pic.height):
        for x in range(pic.width):
            if pic.transparent[y][x]:
                # a checker pattern shows transparency in the previews
                im.putpixel((x, y), (255, 0, 255) if (x + y) % 2 else (200, 0, 200))
            else:
                im.putpixel((x, y), palette[pic.px[y][x]])
    return im


# ---------------------------------------------------------------------------
# Shaped text
# ---------------------------------------------------------------------------

def check_shaping():
    if not features.check('raqm'):
        sys.exit('make_resources: PIL has no libraqm; install libraqm0 '
                 '(Arabic-script shaping is required)')
    # Shaping must really happen: with it, "شنبه" is drawn in joined forms,
    # right to left; without it, in isolated forms left to right, a
    # different picture.
    pics = []
    for engine in (ImageFont.Layout.RAQM, ImageFont.Layout.BASIC):
        f = ImageFont.truetype(FONT_NASKH_BOLD, 40, layout_engine=engine)
        im = Image.new('L', (400, 100), 0)
        ImageDraw.Draw(im).text((10, 70), 'شنبه', font=f, fill=255, anchor='ls')
        pics.append((im.getbbox(), im.tobytes()))
    if pics[0] == pics[1]:
        sys.exit('make_resources: text is not shaped (libraqm not in use)')
    shaped_width = pics[0][0][2] - pics[0][0][0]
    unshaped_width = pics[1][0][2] - pics[1][0][0]
    if not shaped_width < unshaped_width:
        sys.exit('make_resources: joined letters expected to be narrower '
                 'than isolated ones')


_font_cache = {}


def font(path, size):
    key = (path, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(
            path, size, layout_engine=ImageFont.Layout.RAQM)
    return _font_cache[key]


def ink_extent(text, path, size):
    """(left, top, right, bottom) of the ink of text drawn with its left
    baseline point at (0, 0), at the given font size."""
    f = font(path, size)
    pad = size * 2
    im = Image.new('L', (size * 2 * (len(text) + 2), size * 4), 0)
    ImageDraw.Draw(im).text((pad, pad * 1.5), text, font=f, fill=255,
                            anchor='ls', language='fa')
    l, t, r, b = im.getbbox()
    return l - pad, t - pad * 1.5, r - pad, b - pad * 1.5


def draw_text(draw, xy, text, path, size):
    """Draw text with its left baseline point at xy (ink 255 on 0)."""
    draw.text(xy, text, font=font(path, size), fill=255, anchor='ls',
              language='fa')


# ---------------------------------------------------------------------------
# Weekday bitmaps 214 to 220
# ---------------------------------------------------------------------------

WEEKDAYS = [  # id, lines from top to bottom
    (214, ['جمعه']),           # Friday
    (215, ['پنج', 'شنبه']),    # Thursday  (پنجشنبه)
    (216, ['چهار', 'شنبه']),   # Wednesday (چهارشنبه)
    (217, ['سه', 'شنبه']),     # Tuesday   (سه شنبه)
    (218, ['دو', 'شنبه']),     # Monday    (دوشنبه)
    (219, ['یک', 'شنبه']),     # Sunday    (یکشنبه)
    (220, ['شنبه']),           # Saturday
]
WEEKDAY_NAMES = {214: 'جمعه', 215: 'پنجشنبه', 216: 'چهارشنبه', 217: 'سه شنبه',
                 218: 'دوشنبه', 219: 'یکشنبه', 220: 'شنبه'}

Q = 16          # supersampling factor
BIG = 400       # font size at which the layout is measured


def coverage_to_picture(cov, width, height):
    pic = Picture(width, height)
    for y in range(height):
        for x in range(width):
            pic.px[y][x] = grey_index(cov.getpixel((x, y)))
    return pic


def sized(pixels, k):
    """A length of the 100 % picture at scale k (1, 1.25, 1.5, 1.75 or 2)."""
    return int(round(pixels * k))


def weekday_pictures(k=1):
    """The seven names in one type size, the long names on two lines with
    "شنبه" below, each picture 30 x 32 with all ink in rows 0 to 29 (at
    scale k every length times k)."""
    W, H, USABLE = sized(30, k), sized(32, k), sized(30, k)
    ext = {t: ink_extent(t, FONT_NASKH_BOLD, BIG)
           for _, lines in WEEKDAYS for t in lines}
    tops = [lines[0] for _, lines in WEEKDAYS if len(lines) == 2]
    bottom = 'شنبه'
    # One scale for every two-line name: both lines fit in 28 pixels, and the
    # deepest top word stacked over "شنبه" with a gap of 1 pixel fits 30 rows.
    asc1 = max(-ext[t][1] for t in tops)        # ink above the first baseline
    desc1 = max(ext[t][3] for t in tops)        # ink below it
    asc2, desc2 = -ext[bottom][1], ext[bottom][3]
    widest = max(ext[t][2] - ext[t][0] for t in tops + [bottom])
    fit = 28.0 * k
    gap = 1.0 * k
    scale = min(fit / widest, (USABLE - gap) / (asc1 + desc1 + asc2 + desc2))
    base1 = asc1 * scale                          # baselines in target pixels
    base2 = base1 + desc1 * scale + gap + asc2 * scale
    pictures = {}
    for rid, lines in WEEKDAYS:
        im = Image.new('L', (W * Q, H * Q), 0)
        d = ImageDraw.Draw(im)
        if len(lines) == 2:
            size = int(round(BIG * scale * Q))
            for text, base in zip(lines, (base1, base2)):
                l, t, r, b = ink_extent(text, FONT_NASKH_BOLD, size)
                x = (W * Q - (r - l)) / 2 - l
                draw_text(d, (x, base * Q), text, FONT_NASKH_BOLD, size)
        else:
            text = lines[0]
            e = ext[text]
            s1 = min(scale * 1.15, fit / (e[2] - e[0]))
            size = int(round(BIG * s1 * Q))
            l, t, r, b = ink_extent(text, FONT_NASKH_BOLD, size)
            x = (W * Q - (r - l)) / 2 - l
            y = (USABLE * Q - (b - t)) / 2 - t
            draw_text(d, (x, y), text, FONT_NASKH_BOLD, size)
        cov = im.resize((W, H), Image.BOX)
        pic = coverage_to_picture(cov, W, H)
        for y in range(USABLE, H):
            assert all(v == WHITE for v in pic.px[y]), 'ink below row 29'
        pictures[rid] = pic
    return pictures


# ---------------------------------------------------------------------------
# Bitmap 1037: "مناسبتها", red, underlined, on white
# ---------------------------------------------------------------------------

def occasions_picture(k=1):
    """Noto Sans Arabic Bold: at 14 pixels its dots and teeth stay apart
    better than those of the Naskh face."""
    W, H = sized(53, k), sized(18, k)
    text = 'مناسبتها'
    l, t, r, b = ink_extent(text, FONT_SANS_BOLD, BIG)
    # the word in 51 x 14 pixels (rows 0 to 14), the underline in row 16
    scale = min(51.0 * k / (r - l), 14.0 * k / (b - t))
    size = int(round(BIG * scale * Q))
    l, t, r, b = ink_extent(text, FONT_SANS_BOLD, size)
    im = Image.new('L', (W * Q, H * Q), 0)
    d = ImageDraw.Draw(im)
    x = (W * Q - (r - l)) / 2 - l
    y = (sized(15, k) * Q - (b - t)) / 2 - t
    draw_text(d, (x, y), text, FONT_SANS_BOLD, size)
    cov = im.resize((W, H), Image.BOX)
    pic = Picture(W, H, WHITE)
    for yy in range(H):
        for xx in range(W):
            if cov.getpixel((xx, yy)) >= 100:
                pic.px[yy][xx] = RED
    ink_x = [xx for yy in range(H) for xx in range(W) if pic.px[yy][xx] == RED]
    underline = sized(16, k)
    pic.rect(min(ink_x), underline, max(ink_x), underline + sized(1, k) - 1, RED)
    return pic


# ---------------------------------------------------------------------------
# Bitmaps 1700 and 1800: double chevrons on button grey
# ---------------------------------------------------------------------------

def chevron_picture(pointing_left, k=1):
    W, H = sized(23, k), sized(21, k)
    pic = Picture(W, H, SILVER)
    arm = sized(5, k)       # rows from the apex to the tip of an arm
    yc = H // 2             # row of the apexes: 10, the chevrons span 5..15
    stroke = sized(2, k)    # stroke width in columns
    width = arm + stroke    # columns of one chevron
    gap = sized(2, k)       # blank columns between the two chevrons
    total = 2 * width + gap - 1
    x_start = (W - total) // 2
    for c in range(2):
        ax = x_start + c * (width + gap - 1)
        for k in range(arm + 1):
            for dx in range(stroke):
                for y in (yc - k, yc + k):
                    x = ax + k + dx
                    if not pointing_left:
                        x = W - 1 - x
                    pic.set(x, y, BLACK)
    return pic


# ---------------------------------------------------------------------------
# Pixel font for the tray icons: Persian digits ۰ to ۹, 10 rows high
# ---------------------------------------------------------------------------

DIGIT_ROWS = 10
PIXEL_DIGITS = {
    0: ['....',
        '....',
        '....',
        '....',
        '.##.',
        '####',
        '####',
        '.##.',
        '....',
        '....'],
    1: ['##.',
        '.##',
        '.##',
        '.##',
        '.##',
        '.##',
        '.##',
        '.##',
        '.##',
        '.##'],
    2: ['##..##',
        '##..##',
        '##.##.',
        '####..',
        '##....',
        '##....',
        '##....',
        '##....',
        '##....',
        '##....'],
    3: ['##.#.#',
        '##.#.#',
        '##.#.#',
        '######',
        '##....',
        '##....',
        '##....',
        '##....',
        '##....',
        '##....'],
    4: ['##..##',
        '##.##.',
        '####..',
        '##.###',
        '##....',
        '##....',
        '##....',
        '##....',
        '##....',
        '##....'],
    5: ['......',
        '..##..',
        '.####.',
        '##..##',
        '##..##',
        '##..##',
        '##..##',
        '##.###',
        '.##.#.',
        '......'],
    6: ['..####',
        '.##...',
        '.##...',
        '..####',
        '...##.',
        '..##..',
        '.##...',
        '.##...',
        '##....',
        '##....'],
    7: ['##...##',
        '##...##',
        '##...##',
        '.##.##.',
        '.##.##.',
        '.##.##.',
        '..###..',
        '..###..',
        '..###..',
        '...#...'],
    8: ['...#...',
        '..###..',
        '..###..',
        '..###..',
        '.##.##.',
        '.##.##.',
        '.##.##.',
        '##...##',
        '##...##',
        '##...##'],
    9: ['.####.',
        '##..##',
        '##..##',
        '.#####',
        '....##',
        '....##',
        '....##',
        '....##',
        '....##',
        '....##'],
}

for _d, _rows in PIXEL_DIGITS.items():
    assert len(_rows) == DIGIT_ROWS, _d
    assert len(set(len(r) for r in _rows)) == 1, _d


def glyph_width(digit):
    return len(PIXEL_DIGITS[digit][0])


def draw_pixel_number(pic, number, top, colour, x_min, x_max, gap=1):
    """Draw number in Persian pixel digits, centred in columns x_min..x_max.
    The digits stand left to right, most significant first, as Persian
    numerals are written."""
    digits = [int(c) for c in str(number)]
    width = sum(glyph_width(d) for d in digits) + gap * (len(digits) - 1)
    assert width <= x_max - x_min + 1, number
    x = x_min + (x_max - x_min + 1 - width) // 2
    for d in digits:
        for y, row in enumerate(PIXEL_DIGITS[d]):
            for dx, ch in enumerate(row):
                if ch == '#':
                    pic.set(x + dx, top + y, colour)
        x += glyph_width(d) + gap


def tray_picture(day):
    """A beige tile with cut corners, the day in black pixel digits.  No
    border: two digits take up to 14 of the 16 columns."""
    pic = Picture(16, 16, BEIGE)
    for (x, y) in [(0, 0), (15, 0), (0, 15), (15, 15)]:
        pic.transparent[y][x] = True
    draw_pixel_number(pic, day, 3, BLACK, 0, 15)
    return pic


# ---------------------------------------------------------------------------
# Group icon CALENDAR: a tear-off calendar page, red top band, day number
# ---------------------------------------------------------------------------

CALENDAR_DAY = 12


def calendar_picture():
    S = 32
    pic = Picture(S, S, WHITE)
    for y in range(S):
        for x in range(S):
            pic.transparent[y][x] = True

    def put(x, y, c):
        pic.set(x, y, c)
        pic.transparent[y][x] = False

    left, right, top, bottom = 3, 27, 4, 28
    # shadow one pixel right and below the page
    for y in range(top + 2, bottom + 2):
        put(right + 1, y, GRAY)
    for x in range(left + 2, right + 2):
        put(x, bottom + 1, GRAY)
    # the page: white with a dark grey edge
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            edge = x in (left, right) or y in (top, bottom)
            put(x, y, GRAY if edge else WHITE)
    # the red top band with a darker lower edge
    for y in range(top + 1, top + 8):
        for x in range(left + 1, right):
            put(x, y, RED)
    for x in range(left + 1, right):
        put(x, top + 8, MAROON)
    # two binder rings over the band
    for rx in (9, 21):
        for y in range(1, 7):
            put(rx, y, BLACK)
            put(rx + 1, y, SILVER if y < 3 else BLACK)
        put(rx, 0, GRAY)
        put(rx + 1, 0, GRAY)
    # perforation under the band: the page is torn off along it
    for x in range(left + 2, right, 2):
        put(x, top + 9, SILVER)
    # a curled lower-left corner
    for i in range(4):
        for j in range(4 - i):
            pic.transparent[bottom - i][left + j] = True
    for i in range(4):
        put(left + i, bottom - 3 + i, GRAY)
    put(left + 1, bottom - 1, SILVER)
    put(left + 1, bottom - 2, SILVER)
    put(left + 2, bottom - 1, SILVER)
    # the day number, large, in Persian digits from DejaVu Sans Bold
    text = '۱۲'
    l, t, r, b = ink_extent(text, FONT_DEJAVU_BOLD, BIG)
    box_w, box_h = 19, 14
    scale = min(box_w / (r - l), box_h / (b - t))
    size = int(round(BIG * scale * Q))
    l, t, r, b = ink_extent(text, FONT_DEJAVU_BOLD, size)
    im = Image.new('L', (S * Q, S * Q), 0)
    d = ImageDraw.Draw(im)
    cx = (left + right + 1) / 2.0
    area_top, area_bottom = top + 11, bottom - 1
    cy = (area_top + area_bottom + 1) / 2.0
    x = cx * Q - (r - l) / 2 - l
    y = cy * Q - (b - t) / 2 - t
    d.text((x, y), text, font=font(FONT_DEJAVU_BOLD, size), fill=255,
           anchor='ls')
    cov = im.resize((S, S), Image.BOX)
    for yy in range(area_top, area_bottom + 1):
        for xx in range(left + 1, right):
            v = cov.getpixel((xx, yy))
            if v >= 140:
                put(xx, yy, BLACK)
            elif v >= 70:
                put(xx, yy, GRAY)
    return pic


# ---------------------------------------------------------------------------

# The larger sizes of the weekday names and button faces: resource id offset
# and scale.  The program picks the largest size not above the one it needs.
LARGER_SIZES = [(1000, 1.25), (2000, 1.5), (3000, 1.75), (4000, 2)]


def file_names():
    """Resource id or name -> file name, as velmora.rc includes them."""
    names = {}
    english = {214: 'friday', 215: 'thursday', 216: 'wednesday', 217: 'tuesday',
               218: 'monday', 219: 'sunday', 220: 'saturday'}
    for rid in range(214, 221):
        names[rid] = 'weekday_%d_%s.bmp' % (rid, english[rid])
    names[1037] = 'events_button_1037.bmp'
    names[1700] = 'next_month_1700.bmp'
    names[1800] = 'prev_month_1800.bmp'
    for step, _ in LARGER_SIZES:
        for rid in list(range(214, 221)) + [1037, 1700, 1800]:
            base = names[rid]
            names[rid + step] = base.replace(str(rid), str(rid + step))
    names['CALENDAR'] = 'calendar.ico'
    names['CALENDAR_LARGE'] = 'calendar_large.ico'
    for day in range(1, 32):
        names[101 + day] = 'tray_day_%02d.ico' % day
    return names


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--out', default=os.path.join(REPO, 'resources'))
    ap.add_argument('--preview', default=None)
    args = ap.parse_args()
    check_shaping()
    names = file_names()

    outputs = {}   # file name -> (bytes, picture, palette)
    for rid, pic in weekday_pictures().items():
        outputs[names[rid]] = (bmp_bytes(pic), pic, WINDOWS_PALETTE)
    pic = occasions_picture()
    outputs[names[1037]] = (bmp_bytes(pic), pic, WINDOWS_PALETTE)
    pic = chevron_picture(pointing_left=True)
    outputs[names[1700]] = (bmp_bytes(pic), pic, WINDOWS_PALETTE)
    pic = chevron_picture(pointing_left=False)
    outputs[names[1800]] = (bmp_bytes(pic), pic, WINDOWS_PALETTE)
    for step, k in LARGER_SIZES:
        for rid, pic in weekday_pictures(k).items():
            outputs[names[rid + step]] = (bmp_bytes(pic), pic, WINDOWS_PALETTE)
        for rid, pic in ((1037, occasions_picture(k)),
                         (1700, chevron_picture(True, k)),
                         (1800, chevron_picture(False, k))):
            outputs[names[rid + step]] = (bmp_bytes(pic), pic, WINDOWS_PALETTE)
    pic = calendar_picture()
    outputs[names['CALENDAR']] = (ico_bytes(pic), pic, ICON_PALETTE)
    large = enlarged(pic, 48)
    outputs[names['CALENDAR_LARGE']] = (ico_bytes(large, more=[enlarged(pic, 64)]), large,
                                        ICON_PALETTE)
    for day in range(1, 32):
        pic = tray_picture(day)
        outputs[names[101 + day]] = (ico_bytes(pic), pic, ICON_PALETTE)

    os.makedirs(args.out, exist_ok=True)
    for name in sorted(outputs):
        data = outputs[name][0]
        with open(os.path.join(args.out, name), 'wb') as f:
            f.write(data)
    print('make_resources: wrote %d files to %s' % (len(outputs), args.out))

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for name, (_, pic, pal) in outputs.items():
            im = to_rgb_image(pic, pal)
            im = im.resize((pic.width * 10, pic.height * 10), Image.NEAREST)
            im.save(os.path.join(args.preview, name.rsplit('.', 1)[0] + '.png'))
        write_contact_sheet(outputs, names, args.preview)
        print('make_resources: previews in %s' % args.preview)


def write_contact_sheet(outputs, names, folder):
    """All pictures on one sheet, enlarged 8 times."""
    k = 8
    rows = [[names[r] for r in range(214, 221)],
            [names[1037], names[1700], names[1800], names['CALENDAR']],
            [names[101 + d] for d in range(1, 17)],
            [names[101 + d] for d in range(17, 32)]]
    sheet_w = max(sum(outputs[n][1].width * k + 8 for n in row) for row in rows) + 8
    sheet_h = sum(max(outputs[n][1].height for n in row) * k + 8 for row in rows) + 8
    sheet = Image.new('RGB', (sheet_w, sheet_h), (90, 90, 90))
    y = 8
    for row in rows:
        x = 8
        for n in row:
            _, pic, pal = outputs[n]
            im = to_rgb_image(pic, pal).resize((pic.width * k, pic.height * k),
                                               Image.NEAREST)
            sheet.paste(im, (x, y))
            x += pic.width * k + 8
        y += max(outputs[n][1].height for n in row) * k + 8
    sheet.save(os.path.join(folder, 'contact_sheet.png'))


if __name__ == '__main__':
    main()
