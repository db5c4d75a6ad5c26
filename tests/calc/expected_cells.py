#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Expected figures of the table-cell tests, worked out from the documented
tables with exact rational arithmetic, independently of the program.

Each expression is evaluated as the calculator does: every operation rounded
to the 64-bit significand of the extended format, the value rounded to double
where it is stored under a name, and a text read as the double nearest its
decimal value. A figure is written by the writing rule: 10^k times the value,
rounded to an integer with ties to even, divided by 10^k.

Every row is also checked two ways before it is printed:
  - robust: the texts do not change when each read or stored value is moved
    by a few units in its last place, so the last bits of the reading rule do
    not matter;
  - sensitive: changing any one digit of the row's cells by one changes at
    least one text of the row, so a mistyped cell cannot pass.

Prints the rows of the three tests in C++ syntax:
    python3 tests/calc/expected_cells.py dc|sections|reactance|pue
"""

import sys
from fractions import Fraction as F
from math import isqrt

# The tables as the program's documentation gives them.

UDEL_SOPR = [
    ("Алюминий", "0,02800", "0,003800"),
    ("Бронза БрО12", "0,18000", "0,000500"),
    ("Бронза БрО6", "0,13000", "0,000650"),
    ("Бронза БрХ1", "0,02100", "0,003000"),
    ("Вольфрам", "0,05389", "0,004628"),
    ("Железо", "0,09720", "0,005760"),
    ("Золото", "0,02226", "0,003721"),
    ("Кобальт", "0,06243", "0,005389"),
    ("Константан МНМц40-1,5", "0,48000", "0,000020"),
    ("Копель МНМц43-0,5", "0,49000", "0,000140"),
    ("Латунь Л60", "0,07042", "0,001644"),
    ("Латунь Л75", "0,07090", "0,001550"),
    ("Магний", "0,04665", "0,003806"),
    ("Манганин МНМц3-12", "0,43500", "0,000030"),
    ("Медь", "0,01720", "0,004280"),
    ("Мельхиор МН10", "0,14100", "0,000524"),
    ("Мельхиор МН20", "0,26600", "0,000237"),
    ("Мельхиор МН30", "0,36300", "0,000048"),
    ("Мельхиор МН45", "0,49000", "0,000018"),
    ("Молибден", "0,05506", "0,004321"),
    ("Нейзильбер МНЦ14-25", "0,33000", "0,000400"),
    ("Нейзильбер МНЦ18-24", "0,31166", "0,000426"),
    ("Нейзильбер МНЦ30-26", "0,48009", "0,000426"),
    ("Никель", "0,06990", "0,006079"),
    ("Нихром Х15Н60", "1,12000", "0,000180"),
    ("Нихром Х20Н80", "1,09000", "0,000180"),
    ("Олово", "0,12187", "0,004254"),
    ("Палладий", "0,10507", "0,003506"),
    ("Платина", "0,10587", "0,003669"),
    ("Ртуть", "0,95933", "0,000971"),
    ("Свинец", "0,20844", "0,003943"),
    ("Титан", "0,46586", "0,004922"),
    ("Фехраль Х21Ю4", "1,25000", "0,000100"),
    ("Фехраль Х23Ю5Т", "1,42000", "0,000100"),
    ("Фехраль Х23Ю6Б", "1,42000", "0,000100"),
    ("Хром", "0,14949", "0,002839"),
    ("Цинк", "0,06121", "0,003849"),
]

DC_SECTIONS = [
    "0,05", "0,07", "0,10", "0,20", "0,35", "0,41", "0,50", "0,52", "0,75", "0,80",
    "1,00", "1,50", "1,65", "2,00", "2,26", "2,50", "4,00", "4,17", "6,00", "6,63",
    "10,00", "10,54", "16,00", "25,00", "35,00", "50,00", "70,00", "95,00", "120,0", "300,0",
]

UDEL_REACT = [
    ("0,50", "0,000133"), ("0,75", "0,000123"), ("1,00", "0,000114"), ("1,50", "0,000107"),
    ("2,50", "0,000099"), ("4,00", "0,000098"), ("6,00", "0,000093"), ("10,00", "0,000087"),
    ("16,00", "0,000082"), ("25,00", "0,000081"), ("35,00", "0,000078"), ("50,00", "0,000077"),
    ("70,00", "0,000075"), ("95,00", "0,000074"), ("120,00", "0,000072"), ("150,00", "0,000059"),
    ("185,00", "0,000059"), ("240,00", "0,000058"),
]

# Conductor constants of the AC tab and the selection: (R0, tks).
CONDUCTORS = [("0.028", "0.0038"), ("0.0172", "0.00428")]

PUE = [
    [
        [0, 0, 0, 0, 24, 32, 39, 60, 75, 105, 130, 165, 210, 255, 295],
        [0, 0, 0, 0, 20, 28, 36, 50, 60, 85, 100, 140, 175, 215, 245],
        [0, 0, 0, 0, 19, 28, 32, 47, 60, 80, 95, 130, 165, 200, 220],
        [0, 0, 0, 0, 19, 23, 30, 39, 55, 70, 85, 120, 140, 175, 200],
        [0, 0, 0, 0, 19, 25, 31, 42, 60, 75, 95, 125, 150, 190, 230],
        [0, 0, 0, 0, 16, 21, 26, 38, 55, 65, 75, 105, 135, 165, 190],
    ],
    [
        [11, 15, 17, 23, 30, 41, 50, 80, 100, 140, 170, 215, 270, 330, 385],
        [0, 0, 16, 19, 27, 38, 46, 70, 85, 115, 135, 185, 225, 275, 315],
        [0, 0, 15, 17, 25, 35, 42, 60, 80, 100, 125, 170, 210, 255, 290],
        [0, 0, 14, 16, 25, 30, 40, 50, 75, 90, 115, 150, 185, 225, 260],
        [0, 0, 15, 18, 25, 32, 40, 55, 80, 100, 125, 160, 195, 245, 295],
        [0, 0, 14, 15, 21, 27, 34, 50, 70, 85, 100, 135, 175, 215, 250],
    ],
]

KPUE = ["1.0", "0.85", "0.75", "0.7", "0.65", "0.6"]

# Laying list item: (PUE row, index into KPUE or None for a factor of 1).
LAYING = [(0, None), (1, None), (2, None), (3, None), (4, None), (5, None),
          (0, 0), (0, 1), (0, 2), (0, 3), (0, 4), (0, 5)]

MATERIAL_NAMES = ["Aluminium", "Copper"]
LAYING_NAMES = ["Open", "TwoInPipe", "ThreeInPipe", "FourInPipe", "TwoCoreInPipe",
                "ThreeCoreInPipe", "Group1To4", "Group5To6", "Group7To9", "Group10To11",
                "Group12To14", "Group15To18"]

# ------------------------------------------------------------------ arithmetic


def round_bits(x, bits, nudge=0):
    """x rounded to a significand of the given bits, ties to even; nudge
    moves the result by that many units in its last place."""
    x = F(x)
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if F(2) ** e > x:
        e -= 1
    scale = F(2) ** (bits - 1 - e)
    m = x * scale
    q, r = divmod(m.numerator, m.denominator)
    if 2 * r > m.denominator or (2 * r == m.denominator and q % 2):
        q += 1
    return sign * (q + nudge) / scale


class Arith:
    """The calculator's arithmetic; nudges[i] moves the i-th rounding to
    double, for the robustness check."""

    def __init__(self, nudges=None):
        self.nudges = nudges or {}
        self.count = 0

    def ext(self, x):
        return round_bits(x, 64)

    def dbl(self, x):
        self.count += 1
        return round_bits(x, 53, self.nudges.get(self.count, 0))

    def read(self, text):
        return self.dbl(F(text.replace(",", ".")))

    def sqrt(self, x):
        # Square root rounded to 64 bits: the integer root with guard bits,
        # and a sticky bit for an inexact root.
        x = F(x)
        shift = 2 * 80
        n = x * F(2) ** shift
        whole = n.numerator // n.denominator
        root = isqrt(whole)
        exact = root * root == whole and n.denominator == 1
        value = F(root, 2 ** (shift // 2))
        if not exact:
            value += F(1, 2 ** (shift // 2 + 1))
        return round_bits(value, 64)


PI = round_bits(F("3.1415926535897932385"), 64)


def write(v, k):
    """The writing rule for the few magnitudes these tests use."""
    t = round_bits(F(v) * 10**k, 64)
    q, r = divmod(t.numerator, t.denominator)
    twice = 2 * r
    if twice > t.denominator or (twice == t.denominator and q % 2):
        q += 1
    assert abs(q) < 10**15 and (q == 0 or abs(q) >= 10 ** (k - 4)), v
    sign = "-" if q < 0 else ""
    digits = str(abs(q)).rjust(k + 1, "0")
    whole, frac = digits[:-k], digits[-k:].rstrip("0")
    return sign + whole + ("," + frac if frac else "")


# ------------------------------------------------------------------ the tabs


def dc_run(a, texts, r0_text, tks_text):
    """The DC calculation: RActivDC, PoteriDC, PoteriPDC, NaprajenieNDC, or
    a mark when the power is above the limit."""
    U, L, S, T, P = (a.read(texts[n]) for n in ("U", "L", "S", "T", "P"))
    R0, tks = a.read(r0_text), a.read(tks_text)
    e = a.ext
    R = a.dbl(e(e(e(R0 * L) / S) * e(e(e(T - 20) * tks) + 1)))
    k = a.dbl(2)
    Delta = a.dbl(e(e(e(k * R) * P) / U))
    POgr = a.dbl(e(e(e(U * U) / k) / R))
    if not POgr >= P:
        return ("limit",)
    PDelta = a.dbl(e(e(100 * Delta) / U))
    UN = a.dbl(e(U - Delta))
    return (write(R, 3), write(Delta, 3), write(PDelta, 3), write(UN, 3))


def dc_diameter(a, section_text):
    S = a.read(section_text)
    return write(a.dbl(a.sqrt(a.ext(S / PI)) * 2), 3)


def ac_run(a, texts, section_text, reactance_text, r0_text, tks_text):
    """The AC calculation by power, one phase: PoteriAC, PoteriPAC, RActivAC,
    RMoshnostAC, NaprajenieNAC, with the current derived into TokAC."""
    e = a.ext
    U, Cos, P = a.read(texts["U"]), a.read(texts["Cos"]), a.read(texts["P"])
    I_text = write(a.dbl(e(e(P / U) / Cos)), 5)
    I = a.read(I_text)
    Sin = a.dbl(a.sqrt(e(1 - e(Cos * Cos))))
    L, S, T = a.read(texts["L"]), a.read(section_text), a.read(texts["T"])
    R0, tks = a.dbl(F(r0_text)), a.dbl(F(tks_text))
    R = a.dbl(e(e(e(R0 * L) / S) * e(e(e(T - 20) * tks) + 1)))
    X = a.dbl(e(a.read(reactance_text) * L))
    k = a.dbl(2)
    Q = a.dbl(e(e(Sin * U) * I))
    Delta = a.dbl(e(e(e(e(R * P) + e(X * Q)) * k) / U))
    POgr = a.dbl(e(e(e(e(U * U) / k) - e(X * Q)) / R))
    if not P <= POgr:
        return (I_text, "limit")
    PDelta = a.dbl(e(e(100 * Delta) / U))
    UN = a.dbl(e(U - Delta))
    return (I_text, write(Delta, 3), write(PDelta, 3), write(R, 3), write(Q, 3), write(UN, 3))


def permitted(material, laying, num, pue=PUE, kpue=KPUE, laying_rows=LAYING):
    row, factor = laying_rows[laying]
    K = F(1) if factor is None else round_bits(F(kpue[factor]), 53)
    return round_bits(F(pue[material][row][num]) * K, 64)


def selected(material, laying, current_text, **tables):
    """The section the selection shows for a load that passes the loss test
    at every section: the first whose permitted current is above the load."""
    current = round_bits(F(current_text.replace(",", ".")), 53)
    for num in range(15):
        if permitted(material, laying, num, **tables) > current:
            return UDEL_REACT[num][0]
    return ""


# ------------------------------------------------------- robustness, sensitivity


def robust(compute):
    """The texts stay the same when any one stored value moves by up to two
    units in its last place."""
    plain = Arith()
    expected = compute(plain)
    for i in range(1, plain.count + 1):
        for nudge in (-2, 2):
            if compute(Arith({i: nudge})) != expected:
                return False
    return True


def digit_changes(text):
    for i, c in enumerate(text):
        if c.isdigit():
            for d in (int(c) - 1, int(c) + 1):
                if 0 <= d <= 9:
                    yield text[:i] + str(d) + text[i + 1:]


def sensitive(compute, cells):
    """Every one-digit change of each cell changes the texts."""
    expected = compute(Arith(), *cells)
    for i, cell in enumerate(cells):
        for changed in digit_changes(cell):
            altered = list(cells)
            altered[i] = changed
            if F(changed.replace(",", ".")) == 0:
                continue
            if compute(Arith(), *altered) == expected:
                return False
    return True


def checked(name, compute, cells):
    if not robust(lambda a: compute(a, *cells)):
        sys.exit(f"{name}: figures depend on the last bits")
    if not sensitive(compute, cells):
        sys.exit(f"{name}: a one-digit change of a cell leaves the figures alone")
    return compute(Arith(), *cells)


def cpp(texts):
    return "{" + ", ".join(f'"{t}"' for t in texts) + "}"


# ------------------------------------------------------------------ the rows

# Inputs of the material rows: 100 km of 1 mm² at 1020 °C, so that the
# resistivity and the temperature coefficient both show in the third decimal.
DC_MATERIAL = dict(U="1000", L="100000", S="1", T="1020", P="1")
# Inputs of the DC section rows: 1000 km of aluminium at 20 °C.
DC_SECTION = dict(U="9000", L="1000000", T="20", P="1")
# Inputs of the reactance rows: 100 km at 100 kV, 1 MW at cos 0,1, so that
# the reactance counts as much as the resistance.
AC_REACT = dict(U="100000", L="100000", T="40", P="1000000", Cos="0,1")


def dc_rows():
    for row, (_, r0, tks) in enumerate(UDEL_SOPR):
        figures = checked(f"material {row}", lambda a, r0, tks: dc_run(a, DC_MATERIAL, r0, tks),
                          [r0, tks])
        assert figures[0] != "limit"
        print(f"    {{{row}, {cpp(figures)}}},")


def section_rows():
    def compute(a, section):
        texts = dict(DC_SECTION, S=section)
        return (dc_diameter(a, section),) + dc_run(a, texts, "0,02800", "0,003800")

    for item, section in enumerate(DC_SECTIONS):
        figures = checked(f"section {item}", compute, [section])
        assert figures[1] != "limit"
        print(f"    {{{item}, {cpp((section,) + figures)}}},")


def reactance_rows():
    r0, tks = CONDUCTORS[1]
    for row, (section, reactance) in enumerate(UDEL_REACT):
        def compute(a, section, reactance):
            return ac_run(a, AC_REACT, section, reactance, r0, tks)

        figures = checked(f"reactance {row}", compute, [section, reactance])
        assert figures[1] != "limit"
        print(f"    {{{row}, {cpp(figures[1:])}}},")
    print(f"    // TokAC {figures[0]}")
    # The conductor constants at a temperature far from 20 °C.
    for material, name in ((1, "Copper"), (0, "Aluminium")):
        texts = dict(AC_REACT, T="1020", P="100000")

        def compute(a, r0, tks):
            return ac_run(a, texts, "0,50", "0,000133", r0, tks)

        figures = checked(f"conductor {material}", compute, list(CONDUCTORS[material]))
        assert figures[1] != "limit"
        print(f'        MetalRow{{"{name}", {material}, {cpp(figures[1:])}}},  // TokAC {figures[0]}')


def text(value):
    """A current of whole hundredths of an ampere as the user types it."""
    hundredths = F(value) * 100
    assert hundredths.denominator == 1
    whole, frac = divmod(hundredths.numerator, 100)
    frac = f"{frac:02d}".rstrip("0")
    return str(whole) + ("," + frac if frac else "")


def altered_tables():
    """Each one-digit change of a PUE cell, of a factor or of a laying row."""
    for m in range(2):
        for r in range(6):
            for n in range(15):
                for changed in digit_changes(str(PUE[m][r][n])):
                    pue = [[list(row) for row in mat] for mat in PUE]
                    pue[m][r][n] = int(changed)
                    yield f"PUE {m} {r} {n}", dict(pue=pue)
    for i, factor in enumerate(KPUE):
        for changed in digit_changes(factor):
            kpue = list(KPUE)
            kpue[i] = changed
            yield f"KPUE {i}", dict(kpue=kpue)
    for i, (row, factor) in enumerate(LAYING):
        for other in range(6):
            if other != row:
                laying = list(LAYING)
                laying[i] = (other, factor)
                yield f"laying row {i}", dict(laying_rows=laying)
        for other in [None] + list(range(6)):
            value = lambda f: F(1) if f is None else F(KPUE[f])
            if value(other) != value(factor):
                laying = list(LAYING)
                laying[i] = (row, other)
                yield f"laying factor {i}", dict(laying_rows=laying)


def pue_rows():
    """Per cell, a current equal to the permitted one, which fails the
    section, and one 0,01 A below it, which passes; per material and laying
    row, no load at all, which takes the first permitted section."""
    rows = []
    for m in range(2):
        for laying in range(6):
            row = LAYING[laying][0]
            for num in range(15):
                amps = PUE[m][row][num]
                if amps == 0:
                    continue
                rows.append((f"{MATERIAL_NAMES[m]}{LAYING_NAMES[laying]}_"
                             f"{UDEL_REACT[num][0].replace(',', '_')}", m, laying,
                             text(amps), text(amps - F(1, 100))))
            rows.append((f"{MATERIAL_NAMES[m]}{LAYING_NAMES[laying]}_NoLoad", m, laying, None, "0"))
    # Grouped laying: a cell of the open-wiring row whose derated current,
    # written as a text, reads back at or above the derated product.
    for laying in range(6, 12):
        for m in (1, 0):
            found = None
            for num in range(15):
                amps = PUE[m][0][num]
                if amps == 0:
                    continue
                derated = F(amps) * F(KPUE[LAYING[laying][1]])
                if (derated * 100).denominator != 1:
                    continue
                equal, below = text(derated), text(derated - F(1, 100))
                if selected(m, laying, equal) != selected(m, laying, below):
                    found = (num, equal, below)
                    break
            if found:
                num, equal, below = found
                rows.append((f"{MATERIAL_NAMES[m]}{LAYING_NAMES[laying]}_"
                             f"{UDEL_REACT[num][0].replace(',', '_')}", m, laying, equal, below))
                break
        else:
            sys.exit(f"no cell for laying {laying}")

    def expected(tables):
        return [(selected(m, l, eq, **tables) if eq else None, selected(m, l, below, **tables))
                for _, m, l, eq, below in rows]

    plain = expected({})
    for name, tables in altered_tables():
        if expected(tables) == plain:
            sys.exit(f"{name}: a one-digit change is not seen by any row")

    for (name, m, laying, equal, below), (at_equal, at_below) in zip(rows, plain):
        if equal is None:
            print(f'    {{"{name}", {m}, {laying}, "", "", "{below}", "{at_below}"}},')
        else:
            print(f'    {{"{name}", {m}, {laying}, "{equal}", "{at_equal}", "{below}", '
                  f'"{at_below}"}},')


if __name__ == "__main__":
    {"dc": dc_rows, "sections": section_rows, "reactance": reactance_rows,
     "pue": pue_rows}[sys.argv[1]]()
