#!/usr/bin/env python3
"""Draws the program's 32 x 32, 16-colour icon as an XPM: a green result box
under a ruler, with two arrows for "from" and "to"; and the same picture
enlarged pixel for pixel to PNG files for desktops, and to the Windows
program's icon file. Run it to regenerate src/window/icons/ and
src/winapi/velunor.ico."""
import pathlib
import struct
import zlib

W = H = 32
palette = {
    ' ': 'None',      # transparent
    'k': '#000000',   # outline
    'w': '#FFFFFF',
    'g': '#C0DCC0',   # the result boxes' green
    'G': '#008000',
    'b': '#000080',
    'B': '#0000FF',
    'y': '#FFFF00',
    'o': '#808000',
    's': '#C0C0C0',
    'd': '#808080',
    'r': '#800000',
    'R': '#FF0000',
    'c': '#00FFFF',
    't': '#008080',
    'm': '#800080',
}
px = [[' '] * W for _ in range(H)]

def rect(x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            px[y][x] = c

def frame(x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        px[y0][x] = px[y1][x] = c
    for y in range(y0, y1 + 1):
        px[y][x0] = px[y][x1] = c

# The ruler: yellow with black ticks, long every fourth.
rect(1, 2, 30, 10, 'y')
frame(1, 2, 30, 10, 'k')
for x in range(3, 30, 2):
    length = 5 if (x - 3) % 8 == 0 else 3 if (x - 3) % 4 == 0 else 2
    for y in range(3, 3 + length):
        px[y][x] = 'k'

# Two arrows: right (blue) above, left (red) below.
def arrow(y, c, right):
    # A two-pixel shaft and a head narrowing to its tip.
    shaft = range(6, 24) if right else range(8, 26)
    for x in shaft:
        px[y][x] = px[y + 1][x] = c
    for k in range(4):
        x = 24 + k if right else 7 - k
        for row in range(y - 3 + k, y + 5 - k):
            px[row][x] = c


arrow(13, 'B', True)
arrow(18, 'R', False)

# The result box: green with a bold black number.
rect(2, 23, 29, 30, 'g')
frame(2, 23, 29, 30, 'G')
digits = ["kk  k  kkk", "k k kk   k", "k k  k  kk", "k k  k   k", "kk  kkk kkk"]
for dy, row in enumerate(digits[:5]):
    for dx, ch in enumerate(row):
        if ch == 'k':
            px[24 + dy][5 + dx] = 'k'

lines = ['/* XPM */', 'static const char* const velunor_icon_xpm[] = {',
         f'"{W} {H} {len(palette)} 1",']
lines += [f'"{k} c {v}",' for k, v in palette.items()]
lines += [f'"{"".join(row)}",' for row in px]
lines[-1] = lines[-1].rstrip(',')
lines.append('};')
icons = pathlib.Path(__file__).resolve().parent.parent / 'src/window/icons'
(icons / 'velunor_icon.xpm').write_text('\n'.join(lines) + '\n')


def rgba(ch):
    value = palette[ch]
    if value == 'None':
        return (0, 0, 0, 0)
    return (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)


def write_png(path, scale):
    size = W * scale
    raw = b''
    for y in range(size):
        raw += b'\0' + b''.join(bytes(rgba(px[y // scale][x // scale])) for x in range(size))
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    path.write_bytes(png)


def scaled_pixels(size):
    # Nearest neighbour, pixel for pixel at whole multiples.
    return [[px[y * H // size][x * W // size] for x in range(size)] for y in range(size)]


def bmp_entry(size):
    # An icon image as Windows reads it: a 32-bit bitmap of twice the height
    # (colour, then the AND mask), bottom row first.
    pixels = scaled_pixels(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b, a = rgba(pixels[y][x])
            colour += bytes((b, g, r, a))
    row = ((size + 31) // 32) * 4
    mask = b''
    for y in reversed(range(size)):
        bits = bytearray(row)
        for x in range(size):
            if rgba(pixels[y][x])[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colour + mask


def write_ico(path):
    # 32, 48 and 64 pixels as bitmaps (96, 144 and 192 dpi), 256 as PNG.
    entries = [(size, bmp_entry(size)) for size in (32, 48, 64)]
    png = icons / 'velunor-256.png'
    entries.append((256, png.read_bytes()))
    data = struct.pack('<HHH', 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    body = b''
    for size, image in entries:
        side = 0 if size == 256 else size
        data += struct.pack('<BBBBHHII', side, side, 0, 0, 1, 32, len(image), offset + len(body))
        body += image
    path.write_bytes(data + body)


for scale in (1, 2, 4, 8):
    write_png(icons / f'velunor-{W * scale}.png', scale)
write_ico(icons.parent.parent / 'winapi/velunor.ico')
print(icons)
