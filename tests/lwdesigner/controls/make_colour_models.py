#!/usr/bin/env python3
"""Writes colour_models.tsv: colours in RGB with their HSV (Python's colorsys) and CMYK, and the
whole numbers the colour dialog's boxes show for them. Run once; the output is committed.

CMYK has no colorsys function; it is the usual model: K = 1 - max(R, G, B), and C, M, Y divided
by what K leaves (all 0 for black). Box numbers round halves to even (Python's round). Colours
whose exact box number lies on a half are left out, so that no case hangs on the last bit of a
floating-point sum."""
import colorsys
import random
from fractions import Fraction

FIXED = [(0, 0, 0), (255, 255, 255), (128, 128, 128), (1, 1, 1), (255, 0, 0), (0, 255, 0),
         (0, 0, 255), (255, 255, 0), (0, 255, 255), (255, 0, 255), (128, 64, 0), (102, 204, 102),
         (255, 0, 1), (1, 0, 0), (0, 0, 1), (254, 255, 255), (12, 34, 56), (200, 100, 50)]


def exact(r, g, b):
    """The box numbers as exact fractions: H degrees, S, V, C, M, Y, K percent."""
    r, g, b = Fraction(r, 255), Fraction(g, 255), Fraction(b, 255)
    mx, mn = max(r, g, b), min(r, g, b)
    if mx == 0:
        h, s = Fraction(0), Fraction(0)
    else:
        s = (mx - mn) / mx
        d = mx - mn
        if d == 0:
            h = Fraction(0)
        elif mx == r:
            h = (g - b) / d
        elif mx == g:
            h = (b - r) / d + 2
        else:
            h = (r - g) / d + 4
        h *= 60
        if h < 0:
            h += 360
    k = 1 - mx
    if k == 1:
        c = m = y = Fraction(0)
    else:
        c, m, y = ((1 - x - k) / (1 - k) for x in (r, g, b))
    return [h, s * 100, mx * 100, c * 100, m * 100, y * 100, k * 100]


def on_half(q):
    return (q - int(q)) == Fraction(1, 2)


def row(r, g, b):
    rf, gf, bf = r / 255, g / 255, b / 255
    h, s, v = colorsys.rgb_to_hsv(rf, gf, bf)
    k = 1 - max(rf, gf, bf)
    if k == 1:
        c = m = y = 0.0
    else:
        c, m, y = ((1 - x - k) / (1 - k) for x in (rf, gf, bf))
    boxes = [round(float(q)) for q in exact(r, g, b)]
    return [r, g, b] + ["%.17g" % x for x in (h * 360, s, v, c, m, y, k)] + boxes


def main():
    rng = random.Random(20261212)
    colours = list(FIXED)
    while len(colours) < len(FIXED) + 300:
        colours.append((rng.randrange(256), rng.randrange(256), rng.randrange(256)))
    with open("colour_models.tsv", "w") as out:
        out.write("# R G B | hue saturation value (colorsys) | cyan magenta yellow black"
                  " | boxes H S V C M Y K\n")
        for rgb in colours:
            if any(on_half(q) for q in exact(*rgb)):
                continue
            out.write("\t".join(str(x) for x in row(*rgb)) + "\n")


if __name__ == "__main__":
    main()
