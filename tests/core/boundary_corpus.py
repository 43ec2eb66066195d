#!/usr/bin/env python3
"""The table of ExactConversion.ValuesBesideABoundaryAreLeftToTheExactPath
(tests/core/exact_conversion_test.cpp), written to standard output:
python3 tests/core/boundary_corpus.py

Inputs of at most 19 significant digits whose exact conversion lies on or
within 2^-104 (relative) of a rounding boundary: the midpoint of two
neighbouring doubles, or the half-way point of two 15-digit results.

The result of x = N 10^-k is y = (a N + b) / d exactly. Measured in a unit U
(2^E for doubles, 10^u for 15 digits), y / U = (A N + B) / Q in lowest terms,
and the boundary is where that fraction's part after the point is a half:
A N + B = (Q +- 1) / 2, or Q / 2, mod Q, a modular inverse away."""
from fractions import Fraction as F
import math
import sys

def affine(pair, k):
    """(slope, intercept): the result is y = slope N + intercept for x = N 10^-k."""
    kind, s = pair
    t = F(10) ** -k
    if kind == 'scale':
        return s * t, F(0)
    if kind == 'FtoC':
        return F(5, 9) * t, F(-32) * F(5, 9)
    if kind == 'FtoK':
        return F(5, 9) * t, F(45967, 100) * F(5, 9)
    if kind == 'CtoF':
        return F(9, 5) * t, F(32)
    if kind == 'KtoF':
        return F(9, 5) * t, F(-45967, 100)
    # Below zero, x = -N 10^-k: toward the scale's zero, where the two
    # terms cancel.
    if kind == 'FtoKbelow':
        return -F(5, 9) * t, F(45967, 100) * F(5, 9)
    if kind == 'CtoFbelow':
        return -F(9, 5) * t, F(32)

def search(pair, k, unitOf, limit=2 ** -104, maxn=10 ** 19 - 1):
    """(N, k, y, distance) beside a boundary of each unit U of `unitOf`, for
    y in that unit's range."""
    slope, intercept = affine(pair, k)
    found = []
    for U, (ylo, yhi) in unitOf:
        # y / U = slope/U N + intercept/U = (A N + B) / Q
        s, c = slope / U, intercept / U
        Q = math.lcm(s.denominator, c.denominator)
        A, B = s.numerator * (Q // s.denominator), c.numerator * (Q // c.denominator)
        # N range for y in [ylo, yhi)
        ends = sorted(((ylo - intercept) / slope, (yhi - intercept) / slope))
        nlo = max(1, math.ceil(ends[0]))
        nhi = min(maxn, math.floor(ends[1]))
        if nlo > nhi:
            continue
        g = math.gcd(A, Q)
        targets = [Q // 2] if Q % 2 == 0 else [(Q - 1) // 2, (Q + 1) // 2]
        for r in targets:
            if (r - B) % g:
                continue
            q = Q // g
            n0 = ((r - B) // g * pow(A // g, -1, q)) % q
            n = n0 + ((nlo - n0 + q - 1) // q) * q
            if n > nhi:
                continue
            y = (A * n + B) / F(Q) * U
            frac = (A * n + B) % Q
            dist = abs(F(frac, Q) - F(1, 2)) * U / abs(y)
            if dist <= limit:
                found.append((n, k, y, dist))
    return found

def binaryUnits(emin, emax):
    return [(F(2) ** (e - 52), (F(2) ** e, F(2) ** (e + 1))) for e in range(emin, emax)]

def decimalUnits(emin, emax):
    return [(F(10) ** (e - 14), (F(10) ** e, F(10) ** (e + 1))) for e in range(emin, emax)]

def text(n, k):
    return f"{n}e{-k}"

pairs = {
    'survey ft -> m': ('scale', F(1200, 3937)),
    'm -> survey ft': ('scale', F(3937, 1200)),
    'sq survey ft -> m2': ('scale', F(1440000, 15499969)),
    'F -> C': ('FtoC', None),
    'F -> K': ('FtoK', None),
    'K -> F': ('KtoF', None),
    'F -> K, below zero': ('FtoKbelow', None),
    'C -> F, below zero': ('CtoFbelow', None),
}
# ---- The table for tests/core/exact_conversion_test.cpp ----
rows = {
    'survey ft -> m': ('kLength, 2, 4', 'm'),
    'm -> survey ft': ('kLength, 4, 2', 'survey ft'),
    'sq survey ft -> m2': ('kArea, 3, 6', 'm^2'),
    'F -> C': ('kTemperature, 1, 0', 'C'),
    'F -> K': ('kTemperature, 1, 2', 'K'),
    'K -> F': ('kTemperature, 2, 1', 'F'),
    'F -> K, below zero': ('kTemperature, 1, 2', 'K'),
    'C -> F, below zero': ('kTemperature, 0, 1', 'F'),
}
def side(n, k, pair, kind):
    slope, intercept = affine(pair, k)
    y = slope * n + intercept
    if kind == 'binary':
        e = math.floor(math.log2(y)) if y >= 1 else -math.ceil(math.log2(1 / y))
        while F(2) ** e > y: e -= 1
        while F(2) ** (e + 1) <= y: e += 1
        U = F(2) ** (e - 52)
    else:
        e = 0
        while F(10) ** e > y: e -= 1
        while F(10) ** (e + 1) <= y: e += 1
        U = F(10) ** (e - 14)
    r = y / U - math.floor(y / U)
    return 'on' if r == F(1, 2) else ('above' if r > F(1, 2) else 'below')
out = []
def shown(y, exact):
    """y in decimal: every digit when it ends within 24, else 20 and '...'."""
    whole = math.floor(y)
    rest = y - whole
    digits = ''
    for _ in range(30):
        if rest == 0: break
        rest *= 10
        digits += str(math.floor(rest))
        rest -= math.floor(rest)
    s = str(whole) + ('.' + digits if digits else '')
    significant = len(s.replace('.', '').lstrip('0'))
    if rest == 0 and not digits and len(s) > 16 and s.endswith("0"):
        zeros = len(s) - len(s.rstrip('0'))
        return f"{s.rstrip('0')}e{zeros}" + (' exactly' if exact else '')
    if rest == 0 and significant <= 24:
        return s + (' exactly' if exact else '')
    lead = len(s.split('.')[0].lstrip('0'))
    return (s[:s.index('.') + 1 + max(0, 20 - lead)] if '.' in s else s) + '...'
for name, pair in pairs.items():
    for kind, units in (('binary', binaryUnits(-60, 80)), ('decimal', decimalUnits(-20, 25))):
        hits = []
        for k in range(-20, 45):
            hits += search(pair, k, units)
        hits.sort(key=lambda h: h[3])
        exact = [h for h in hits if h[3] == 0]
        near = [h for h in hits if h[3] != 0]
        pick = exact[:: max(1, len(exact) // 3)][:3] + near[:4]
        if kind == 'decimal' and pair[0] != 'scale':
            # Beside the offset, where the two terms cancel most: the
            # double-word sum's own error is the largest against the result.
            cancel = sorted(exact, key=lambda h: abs(h[2]))
            pick += [h for h in cancel if h not in pick][:3]
        where = 'a midpoint of doubles' if kind == 'binary' else 'a 15-digit half-way point'
        seen = set()
        pick = [h for h in pick if not (F(h[0], 10 ** h[1]) if h[1] >= 0 else F(h[0] * 10 ** -h[1])) in seen
                and not seen.add(F(h[0], 10 ** h[1]) if h[1] >= 0 else F(h[0] * 10 ** -h[1]))]
        for n, k, y, dist in pick:
            s = side(n, k, pair, kind)
            how = f'on {where}' if dist == 0 else f'2^{math.log2(dist):.0f} {s} {where}'
            sign = '-' if 'below' in pair[0] else ''
            out.append(f'      {{{rows[name][0]}, "{sign}{text(n, k)}"}},  // {shown(y, dist == 0)} {rows[name][1]}: {how}')
sys.stdout.write('\n'.join(out) + '\n')
