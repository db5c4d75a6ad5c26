#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Expected figures of the boundary rows in the tab tests, worked out apart
from the program: exact rationals rounded by hand to the 64-bit significand of
an expression and to the double of a stored quantity, the formulas taken from
the documented steps of each tab, the searches done as a user would have to
by trial. Run it to print the rows; nothing here is built or linked.
"""

import math
import sys
from decimal import Decimal, ROUND_HALF_EVEN, getcontext
from fractions import Fraction as F

getcontext().prec = 400


def rnd(x, bits, emin):
    """x rounded to nearest, ties to even, with a significand of `bits` bits
    and the smallest normal exponent emin (gradual underflow below it)."""
    x = F(x)
    if x == 0:
        return x
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    q = max(e, emin) - bits + 1
    t = a / F(2) ** q
    n = t.numerator // t.denominator
    rest = t - n
    if rest > F(1, 2) or (rest == F(1, 2) and n % 2 == 1):
        n += 1
    return sign * n * F(2) ** q


def ext(x):
    return rnd(x, 64, -16382)


def dbl(x):
    return rnd(x, 53, -1022)


def sqrt_ext(a):
    a = F(a)
    e = (a.numerator.bit_length() - a.denominator.bit_length()) // 2
    q = e - 64
    t = a / F(4) ** q
    n = math.isqrt(t.numerator // t.denominator)
    mid = F(n * n + n) + F(1, 4)
    if t > mid or (t == mid and n % 2 == 1):
        n += 1
    return ext(n * F(2) ** q)


def exact(text):
    """The decimal a text denotes, comma as separator."""
    text = text.strip(" ")
    mantissa, _, exponent = text.replace("e", "E").partition("E")
    sign = -1 if mantissa.startswith("-") else 1
    mantissa = mantissa.lstrip("+-")
    whole, _, frac = mantissa.partition(",")
    digits = int((whole + frac) or "0")
    scale = int(exponent or "0") - len(frac)
    return sign * F(digits) * F(10) ** scale


def read_ext(text):
    return ext(exact(text))


def read(text):
    return dbl(read_ext(text))


def write(v, k):
    product = ext(F(v) * 10**k)
    n = math.floor(product)
    rest = product - n
    if rest > F(1, 2) or (rest == F(1, 2) and n % 2 == 1):
        n += 1
    if n == 0:
        return "0"
    quotient = ext(F(n, 10**k))
    d = Decimal(quotient.numerator) / Decimal(quotient.denominator)
    sign = "-" if d < 0 else ""
    d = abs(d)
    e = d.adjusted() + 1
    d = d.scaleb(-e).quantize(Decimal(1).scaleb(-15), rounding=ROUND_HALF_EVEN)
    if d >= 1:
        d, e = d / 10, e + 1
    digits = str(d)[2:].rstrip("0")
    if e > 15 or e < -3:
        body = digits[0] + ("," + digits[1:] if len(digits) > 1 else "")
        return sign + body + "E" + str(e - 1)
    if e <= 0:
        return sign + "0," + "0" * -e + digits
    if len(digits) <= e:
        return sign + digits + "0" * (e - len(digits))
    return sign + digits[:e] + "," + digits[e:]


def text_of(v):
    """A text the reading rule turns back into the double v exactly."""
    for places in range(1, 40):
        d = Decimal(v.numerator) / Decimal(v.denominator)
        t = format(d.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_EVEN), "f")
        t = t.rstrip("0").rstrip(".").replace(".", ",")
        if read(t) == v:
            return t
    raise ValueError(v)


def next_up(v):
    ulp = dbl(v * (1 + F(1, 2**52))) - v
    return dbl(v + ulp)


# Left-to-right expression helpers: every operation rounded to extended.
def mul(*xs):
    acc = F(xs[0])
    for x in xs[1:]:
        acc = ext(acc * x)
    return acc


def div(a, *bs):
    acc = F(a)
    for b in bs:
        acc = ext(acc / b)
    return acc


ALUMINIUM = (dbl(F("0.028")), dbl(F("0.0038")))
COPPER = (dbl(F("0.0172")), dbl(F("0.00428")))
REACTANCE = ["0,000133", "0,000123", "0,000114", "0,000107", "0,000099", "0,000098",
             "0,000093", "0,000087", "0,000082", "0,000081", "0,000078", "0,000077",
             "0,000075", "0,000074", "0,000072", "0,000059", "0,000059", "0,000058"]
SECTIONS = ["0,50", "0,75", "1,00", "1,50", "2,50", "4,00", "6,00", "10,00", "16,00",
            "25,00", "35,00", "50,00", "70,00", "95,00", "120,00", "150,00", "185,00",
            "240,00"]
SQRT3 = sqrt_ext(3)


def resistance(R0, L, S, T, tks):
    return dbl(ext(div(mul(R0, L), S) * ext(ext(ext(T - 20) * tks) + 1)))


# ---- DC tab: the limit POgr of the defaults, stored before the comparison.

def dc_defaults(P_text):
    U, L, S, T = read("12"), read("100"), read("2,5"), read("35")
    R0, tks = read("0,02800"), read("0,003800")
    Rp = dbl(ext(div(mul(2, R0, L), S) * ext(ext(ext(T - 20) * tks) + 1)))
    P = read(P_text)
    I = dbl(div(P, U))
    Rload = dbl(ext(div(mul(U, U), P) - Rp))
    R = resistance(R0, L, S, T, tks)
    POgr = dbl(div(mul(U, U), 2, R))
    POgr_unstored = div(mul(U, U), 2, R)
    Delta = dbl(div(mul(2, R, P), U))
    shown = POgr >= P
    out = {"TokDC": write(I, 5), "Soprotivlenie": write(Rload, 5) if Rload >= 0 else "",
           "POgr": POgr, "POgr_unstored": POgr_unstored, "limit": write(POgr, 3)}
    if shown:
        out["results"] = [write(R, 3), write(Delta, 3),
                          write(dbl(div(mul(100, Delta), U)), 3), write(dbl(ext(U - Delta)), 3)]
    return out


def dc_rows():
    U, L, S, T = read("12"), read("100"), read("2,5"), read("35")
    R = resistance(read("0,02800"), L, S, T, read("0,003800"))
    POgr = dbl(div(mul(U, U), 2, R))
    at = text_of(POgr)
    above = text_of(next_up(POgr))
    print("DC POgr", at, "unstored below stored:", div(mul(U, U), 2, R) < POgr)
    print("  at   ", at, dc_defaults(at))
    print("  above", above, dc_defaults(above))
    for text in ["0," + "0" * 330 + "1", "2E-324", "3E-324"]:
        print("  reads", text[:12], "as", float(read(text)), "extended", float(read_ext(text) > 0))


# ---- AC tab, by power, one phase: P typed, I derived with 5 decimals.

def ac(P_text, U_text, Cos_text, L_text, T_text, row, metal, x_double=True, threephase=False):
    U, Cos, L, T = read(U_text), read(Cos_text), read(L_text), read(T_text)
    P = read(P_text)
    I_calc = div(P, U, Cos)
    if threephase:
        I_calc = ext(I_calc / SQRT3)
    I_text = write(dbl(I_calc), 5)
    I = read(I_text)
    Sin = dbl(sqrt_ext(ext(1 - mul(Cos, Cos))))
    S = read(SECTIONS[row])
    R0, tks = metal
    R = resistance(R0, L, S, T, tks)
    x = read(REACTANCE[row]) if x_double else read_ext(REACTANCE[row])
    X = dbl(mul(x, L))
    k = 1 if threephase else 2
    Q = dbl(mul(SQRT3, Sin, U, I)) if threephase else dbl(mul(Sin, U, I))
    Delta = dbl(div(ext(ext(mul(R, P) + mul(X, Q)) * k), U))
    POgr = dbl(div(ext(div(mul(U, U), k) - mul(X, Q)), R))
    res = {"TokAC": I_text, "POgr": POgr, "P": P, "limit": write(POgr, 3)}
    if P <= POgr:
        res["results"] = [write(Delta, 3), write(dbl(div(mul(100, Delta), U)), 3), write(R, 3),
                          write(Q, 3), write(dbl(ext(U - Delta)), 3)]
    return res


def ac_search():
    found = []
    for row in range(18):
        for metal_name, metal in (("copper", COPPER), ("aluminium", ALUMINIUM)):
            for L in range(1, 400):
                L_text = str(L)
                x_e, x_d = read_ext(REACTANCE[row]), read(REACTANCE[row])
                if dbl(mul(x_e, L)) == dbl(mul(x_d, L)):
                    continue
                for Cos_text in ("0,92", "0,5", "0,1"):
                    P_text = "1000"
                    for _ in range(8):
                        r = ac(P_text, "220", Cos_text, L_text, "35", row, metal)
                        nxt = text_of(r["POgr"])
                        if nxt == P_text:
                            break
                        P_text = nxt
                    d = ac(P_text, "220", Cos_text, L_text, "35", row, metal)
                    e = ac(P_text, "220", Cos_text, L_text, "35", row, metal, x_double=False)
                    if d["POgr"] == e["POgr"]:
                        continue
                    # The power at the higher of the two limits passes one
                    # and fails the other, if its current text is the same.
                    P_text = text_of(max(d["POgr"], e["POgr"]))
                    d = ac(P_text, "220", Cos_text, L_text, "35", row, metal)
                    e = ac(P_text, "220", Cos_text, L_text, "35", row, metal, x_double=False)
                    if ("results" in d) != ("results" in e):
                        found.append((row, metal_name, L_text, Cos_text, P_text, d, e))
                        if len(found) >= 4:
                            return found
    return found


# ---- Selection, by power: the allowed loss at a candidate's computed loss.

KPUE = [dbl(F(s)) for s in ("1.0", "0.85", "0.75", "0.7", "0.65", "0.6")]
PUE_COPPER_OPEN = [11, 15, 17, 23, 30, 41, 50, 80, 100, 140, 170, 215, 270, 330, 385]
PUE_ALUMINIUM_OPEN = [0, 0, 0, 0, 24, 32, 39, 60, 75, 105, 130, 165, 210, 255, 295]


def select(P_text, U_text, Cos_text, L_text, T_text, DP_text, metal, pue, KPonij=1,
           x_double=True, by_current=None):
    U, Cos, L, T = read(U_text), read(Cos_text), read(L_text), read(T_text)
    if by_current is None:
        P = read(P_text)
        derived = write(dbl(div(P, U, Cos)), 5)
        I = read(derived)
    else:
        I = read(by_current)
        derived = write(dbl(mul(I, U, Cos)), 3)
        P = read(derived)
    DP = read(DP_text)
    Sin = dbl(sqrt_ext(ext(1 - mul(Cos, Cos))))
    R0, tks = metal
    candidates = []
    for num in range(15):
        S = read(SECTIONS[num])
        R = resistance(R0, L, S, T, tks)
        x = read(REACTANCE[num]) if x_double else read_ext(REACTANCE[num])
        X = dbl(mul(x, L))
        Q = dbl(mul(Sin, U, I))
        Delta = dbl(div(ext(ext(mul(R, P) + mul(X, Q)) * 2), U))
        PDelta = dbl(div(mul(100, Delta), U))
        candidates.append((num, R, Delta, PDelta))
    losses = [c[3] for c in candidates]
    for num, R, Delta, PDelta in candidates:
        if PDelta >= DP:
            continue
        if not ext(pue[num] * F(KPonij)) > I:
            continue
        return derived, losses, [SECTIONS[num], write(Delta, 3), write(PDelta, 3), write(R, 3),
                                 write(dbl(ext(U - Delta)), 3)]
    return derived, losses, None


def selection_search():
    found = []
    for L in range(1, 300):
        L_text = str(L)
        for P_text in ("1000", "2000", "3000", "5000"):
            _, ld, _ = select(P_text, "220", "0,92", L_text, "35", "5", COPPER, PUE_COPPER_OPEN)
            _, le, _ = select(P_text, "220", "0,92", L_text, "35", "5", COPPER, PUE_COPPER_OPEN,
                              x_double=False)
            for num in range(15):
                if ld[num] == le[num] or ld[num] > 100:
                    continue
                DP_text = text_of(ld[num] if ld[num] > le[num] else le[num])
                d = select(P_text, "220", "0,92", L_text, "35", DP_text, COPPER, PUE_COPPER_OPEN)
                e = select(P_text, "220", "0,92", L_text, "35", DP_text, COPPER, PUE_COPPER_OPEN,
                           x_double=False)
                if d[2] != e[2]:
                    found.append((L_text, P_text, num, DP_text, d, e))
                    if len(found) >= 3:
                        return found
    return found


if __name__ == "__main__":
    dc_rows()
    for f in ac_search():
        print("AC", f[:5])
        print("   double x  ", f[5])
        print("   extended x", f[6])
    for f in selection_search():
        print("S", f[:4])
        print("   double x  ", f[4])
        print("   extended x", f[5])
    # The permitted current of 16 mm² copper grouped 12-14 cables is the
    # product 100 x 0.65 in extended precision, a little above 65.
    print("permitted 16 mm2 x 0,65 > 65:", ext(100 * KPUE[4]) > 65, float(ext(100 * KPUE[4]) - 65))
    print(select(None, "220", "0,92", "10", "35", "5", COPPER, PUE_COPPER_OPEN, KPUE[4],
                 by_current="65"))
    print(select(None, "220", "0,92", "10", "35", "5", COPPER, PUE_COPPER_OPEN, KPUE[4],
                 by_current="65,00000000000001"))
    sys.exit(0)
