#!/usr/bin/env python3
"""Draws the program's 32 x 32, 16-colour icon as an XPM: a green result box
under a ruler, with two arrows for "from" and "to". Run it to regenerate
src/window/icons/velunor_icon.xpm."""
import pathlib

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
    for x in range(6, 26):
        px[y][x] = px[y + 1][x] = c
    for k in range(4):
        tip = 26 + k if right else 5 - k
        tip = 25 - k if right else 6 + k
        for dy in range(-3 + k, 5 - k):
            if 0 <= y + dy < H:
                px[y + dy][tip + (3 if right else -3)] = c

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
out = pathlib.Path(__file__).resolve().parent.parent / 'src/window/icons/velunor_icon.xpm'
out.write_text('\n'.join(lines) + '\n')
print(out)
