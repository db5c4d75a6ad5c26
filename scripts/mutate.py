#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Mutation check of the headless tests.

Puts one small fault at a time into form/ and calc/ (a comparison turned
round, a constant changed, a statement deleted, a table cell altered, ...),
rebuilds the headless test programs and runs them; a fault that no test
notices survives. The faults are sampled with a fixed seed, so two runs over
the same sources try the same faults. Every table class is sampled, whatever
the size of the sample.

The sources are copied into a scratch tree under the work directory and the
faults go into that copy only: the working tree is never written, and each
run starts by copying it afresh. The build there is incremental (ccache, no
optimisation, no debug information) and each test program is built only when
its turn comes; the first failing program ends a fault's run.

Run by hand, it takes tens of minutes:
    nice -n 19 python3 scripts/mutate.py --count 200
"""

import argparse
import dataclasses
import json
import os
import random
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The folders the headless build adds, read from the top CMakeLists.txt so
# that a library added there is copied too; the window's are left out. The
# sample schedule is what the manual's example of a schedule reads.
WINDOW_ONLY = {"pdf", "app", "packaging", "bench"}
with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as top_lists:
    COPIED = ["CMakeLists.txt", ".clang-format", "docs/lines.csv"] + [
        folder for folder in re.findall(r"^\s*add_subdirectory\((\w+)\)", top_lists.read(), re.M)
        if folder not in WINDOW_ONLY]
MUTATED_DIRS = ["form", "calc"]

# Test programs of the headless suite, and the ones to try first for a fault
# in a given folder.
SUITE = ["form_tests", "calc_tests", "dc_tests", "ac_tests", "selection_tests", "robustness_tests",
         "working_test", "shown_values_test", "calculation_test", "cli_tests"]
FIRST = {
    "calc/dc": ["dc_tests"],
    "calc/ac": ["ac_tests"],
    "calc/line": ["ac_tests", "selection_tests"],
    "calc/selection": ["selection_tests"],
    "calc/tform2": ["calc_tests"],
    "calc/shared_steps": ["calc_tests"],
    "form": ["form_tests"],
}
BUILT_WITH = {"cli_tests": ["poteri_cli", "cli_tests"]}


@dataclasses.dataclass
class Mutant:
    kind: str
    path: str
    line: int  # 1-based
    start: int
    end: int
    original: str
    replacement: str

    def describe(self):
        return f"{self.path}:{self.line} [{self.kind}] {self.original!r} -> {self.replacement!r}"


# ---------------------------------------------------------------- candidates

STRING = re.compile(r'"(?:\\.|[^"\\])*"' + r"|'(?:\\.|[^'\\])*'")


def masked(line):
    """The line with string and character contents blanked and the comment cut."""
    out = STRING.sub(lambda m: m.group(0)[0] + "_" * (len(m.group(0)) - 2) + m.group(0)[-1], line)
    cut = out.find("//")
    if cut >= 0:
        out = out[:cut] + " " * (len(out) - cut)
    return out


def altered_digit(text):
    """The text with its last significant digit changed by one."""
    digits = [i for i, c in enumerate(text) if c.isdigit()]
    if not digits:
        return None
    nonzero = [i for i in digits if text[i] != "0"]
    i = nonzero[-1] if nonzero else digits[-1]
    d = int(text[i])
    return text[:i] + str(d + 1 if d < 9 else d - 1) + text[i + 1 :]


def table_cells(path, lines):
    """Cells of the constant tables, each altered in one digit."""
    cells = []

    def cell(kind, n, m, group):
        s, e = m.span(group)
        new = altered_digit(m.group(group))
        cells.append(Mutant(kind, path, n + 1, s, e, m.group(group), new))

    def pair(pattern, n, line, first, second):
        m = re.search(pattern, line)
        if m:
            cell(first, n, m, 1)
            cell(second, n, m, 2)

    name = os.path.basename(path)
    in_sections = in_pue = False
    for n, line in enumerate(lines):
        if name == "udel_sopr.h":
            pair(r'\{"[^"]*", "([\d,]+)", "([\d,]+)"\}', n, line,
                 "table:resistivity", "table:coefficient")
        elif name == "dc_fields.cpp":
            if "kSectionItems = {" in line:
                in_sections = True
            if in_sections:
                for m in re.finditer(r'"([\d,]+)"', line):
                    cell("table:dc-section", n, m, 1)
                if "};" in line:
                    in_sections = False
        elif name == "line_tables.h":
            pair(r'\{"([\d,]+)", "([\d,]+)"\}', n, line,
                 "table:react-section", "table:reactance")
            # Each conductor's record: its resistivity and coefficient, one to
            # a line, then its rows of permissible currents.
            if "kConductors = {{" in line:
                in_pue = True
            if in_pue:
                m = re.match(r"\s*([\d]+\.[\d]+),$", line)
                if m:
                    cell("table:conductor", n, m, 1)
                if re.match(r"\s*\{(\d+, )+\d+\},", line):
                    for m in re.finditer(r"(\d+)", line):
                        cell("table:pue", n, m, 1)
            if in_pue and line.startswith("}};"):
                in_pue = False
        elif name == "laying.h":
            m = re.search(r"KPUE = \{(.*)\};", line)
            if m:
                for f in re.finditer(r"[\d.]+", m.group(1)):
                    s, e = m.start(1) + f.start(), m.start(1) + f.end()
                    cells.append(Mutant("table:kpue", path, n + 1, s, e, f.group(0),
                                        altered_digit(f.group(0))))
            m = re.search(r'\{"[^"]*", (\d), (1|KPUE\[(\d)\])\}', line)
            if m:
                nomer = int(m.group(1))
                s, e = m.span(1)
                cells.append(Mutant("table:laying-row", path, n + 1, s, e, m.group(1),
                                    str(nomer + 1 if nomer < 5 else nomer - 1)))
                if m.group(3) is None:
                    s, e = m.span(2)
                    cells.append(Mutant("table:laying-factor", path, n + 1, s, e, "1", "2"))
                else:
                    k = int(m.group(3))
                    s, e = m.span(3)
                    cells.append(Mutant("table:laying-factor", path, n + 1, s, e, m.group(3),
                                        str(k + 1 if k < 5 else k - 1)))
    return cells


RELATIONAL = {"<": [">=", "<="], "<=": [">", "<"], ">": ["<=", ">="], ">=": ["<", ">"],
              "==": ["!="], "!=": ["=="]}
ARITHMETIC = {"+": "-", "-": "+", "*": "/", "/": "*"}
NUMBER = re.compile(r"(?<![\w.'])(\d+(?:\.\d*)?(?:[eE][+-]?\d+)?)[uUlLfF]*(?![\w.'])")
DECLARATION = re.compile(
    r"^(const|constexpr|static|auto|int|bool|char|char32_t|double|long|Real|Ext|std::|using|"
    r"return \S|throw|case|default|namespace|template|struct|class|enum|inline|void|[A-Z]\w*[&*]? \w+)")


def statement_deletable(lines, n):
    line = lines[n].strip()
    if not line.endswith(";") or DECLARATION.match(line) or line.startswith("}"):
        return False
    if line.count("(") != line.count(")") or line.count("{") != line.count("}"):
        return False
    prev = n - 1
    while prev >= 0 and (not lines[prev].strip() or lines[prev].strip().startswith("//")):
        prev -= 1
    return prev >= 0 and lines[prev].rstrip().endswith((";", "{", "}"))


def code_mutants(path, lines, table_lines):
    found = []
    for n, line in enumerate(lines):
        stripped = line.strip()
        if n + 1 in table_lines or stripped.startswith(("#", "//")) or not stripped:
            continue
        code = masked(line)

        for m in re.finditer(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)", code):
            for new in RELATIONAL[m.group(1)]:
                found.append(Mutant("relational", path, n + 1, m.start(), m.end(), m.group(1), new))
        for m in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s)", code):
            new = "||" if m.group(1) == "&&" else "&&"
            found.append(Mutant("logical", path, n + 1, m.start(), m.end(), m.group(1), new))
        for m in re.finditer(r"(?<=\w |\) )([-+*/])(?= [\w(])", code):
            found.append(Mutant("arithmetic", path, n + 1, m.start(), m.end(), m.group(1),
                                ARITHMETIC[m.group(1)]))
        for m in re.finditer(r"(?<![!=<>&|])!(?!=)", code):
            found.append(Mutant("negation", path, n + 1, m.start(), m.end(), "!", ""))
        for m in re.finditer(r"\b(true|false)\b", code):
            new = "false" if m.group(1) == "true" else "true"
            found.append(Mutant("boolean", path, n + 1, m.start(), m.end(), m.group(1), new))
        if "std::array<" not in code and "[[" not in code:
            for m in NUMBER.finditer(code):
                text = m.group(1)
                new = {"0": "1", "1": "0"}.get(text) or altered_digit(text)
                found.append(Mutant("constant", path, n + 1, m.start(1), m.end(1), text, new))
        for m in STRING.finditer(line):
            if m.group(0).startswith('"') and m.start() < len(code) and code[m.start()] == '"':
                literal = m.group(0)
                found.append(Mutant("text", path, n + 1, m.start(), m.end(), literal,
                                    literal[:-1] + "x" + literal[-1]))
        if statement_deletable(lines, n):
            indent = len(line) - len(line.lstrip())
            found.append(Mutant("deletion", path, n + 1, indent, len(line.rstrip("\n")),
                                line.strip(), ""))
    return found


def IsPage(name):
    """A tab's page of the window: the widgets' boxes, which only the window's
    tests see, not the headless ones."""
    return name in ("page.cpp", "page.h") or name.endswith("_page.cpp")


def candidates(src):
    tables, code = [], []
    for top in MUTATED_DIRS:
        for folder, _, files in sorted(os.walk(os.path.join(src, top))):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")) or IsPage(f):
                    continue
                full = os.path.join(folder, f)
                rel = os.path.relpath(full, src)
                with open(full, encoding="utf-8") as fh:
                    lines = fh.read().split("\n")
                cells = table_cells(rel, lines)
                tables += cells
                code += code_mutants(rel, lines, {c.line for c in cells})
    return tables, code


def sample(tables, code, count, seed, per_table_class):
    rng = random.Random(seed)
    chosen = []
    for kind in sorted({c.kind for c in tables}):
        cells = [c for c in tables if c.kind == kind]
        chosen += rng.sample(cells, min(per_table_class, len(cells)))
    chosen += rng.sample(code, max(0, min(len(code), count - len(chosen))))
    return chosen


# ------------------------------------------------------------ scratch build


# The two mutated libraries are built shared in the scratch copy, and the
# programs are not relinked when only a library changed: a fault in a source
# file then costs one compilation and one small link.
SHARED = {os.path.join("form", "CMakeLists.txt"): "add_library(form ",
          os.path.join("calc", "CMakeLists.txt"): "add_library(calc "}


def copy(src, dst, rel):
    with open(src, "rb") as fh:
        data = fh.read()
    if rel in SHARED:
        data = data.replace((SHARED[rel] + "STATIC").encode(), (SHARED[rel] + "SHARED").encode())
    if os.path.exists(dst):
        with open(dst, "rb") as fh:
            if fh.read() == data:
                return
    with open(dst, "wb") as fh:
        fh.write(data)


def sync(src_root, dst_root):
    """Copies the sources, writing only files that differ so that the
    incremental build stays incremental."""
    for top in COPIED:
        src = os.path.join(src_root, top)
        dst = os.path.join(dst_root, top)
        if os.path.isfile(src):
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            copy(src, dst, top)
            continue
        for folder, dirs, files in os.walk(src):
            rel = os.path.relpath(folder, src_root)
            os.makedirs(os.path.join(dst_root, rel), exist_ok=True)
            for f in files:
                copy(os.path.join(folder, f), os.path.join(dst_root, rel, f), os.path.join(rel, f))
        for folder, dirs, files in os.walk(dst):
            rel = os.path.relpath(folder, dst_root)
            for f in files:
                if not os.path.exists(os.path.join(src_root, rel, f)):
                    os.remove(os.path.join(folder, f))


def configure(src, build):
    if os.path.exists(os.path.join(build, "build.ninja")):
        return
    env = dict(os.environ, CCACHE_BASEDIR=os.path.dirname(src),
               CCACHE_SLOPPINESS="pch_defines,time_macros")
    subprocess.run(
        ["cmake", "-S", src, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Mutate",
         "-DCMAKE_CXX_FLAGS_MUTATE=-O0", "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache",
         "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld", "-DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld",
         "-DCMAKE_LINK_DEPENDS_NO_SHARED=ON", "-DPOTERI_BUILD_APP=OFF",
         "-DPOTERI_BUILD_BENCH=OFF", "-DPOTERI_BUILD_FUZZ=OFF"],
        check=True, stdout=subprocess.DEVNULL, env=env)


class Suite:
    def __init__(self, src, build, jobs, timeout):
        self.src, self.build, self.jobs, self.timeout = src, build, jobs, timeout
        self.env = dict(os.environ, CCACHE_BASEDIR=os.path.dirname(src),
                        CCACHE_SLOPPINESS="pch_defines,time_macros")

    def compile(self, program):
        targets = BUILT_WITH.get(program, [program])
        r = subprocess.run(["ninja", "-C", self.build, f"-j{self.jobs}"] + targets,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=self.env)
        return r.returncode == 0, r.stdout.decode(errors="replace")

    def run(self, program, tests=None):
        """True when the program passes; a timeout counts as a failure. tests
        is a gtest filter."""
        exe = os.path.join(self.build, "tests", PROGRAM_DIRS[program], program)
        command = [exe, "--gtest_brief=1"]
        if tests:
            command.append(f"--gtest_filter={tests}")
        try:
            r = subprocess.run(command, cwd=self.build, timeout=self.timeout,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            return False
        return r.returncode == 0

    def verdict(self, order, added=None):
        """The verdicts of the whole suite and, when added names the tests
        added since a baseline (a gtest filter), of the suite without them:
        'killed', 'survived', or 'invalid' when the fault does not build.
        Both come from the same build and the same runs, so a comparison of
        the two costs hardly more than one of them."""
        whole = baseline = None
        killer = None
        for program in order:
            ok, _ = self.compile(program)
            if not ok:
                return "invalid", "invalid", program
            if added is None:
                if not self.run(program):
                    return "killed", "killed", program
                continue
            if baseline is None and not self.run(program, "-" + added):
                return "killed", "killed", program
            if whole is None and not self.run(program, added):
                whole, killer = "killed", program
            if whole is not None and baseline is not None:
                break
        return whole or "survived", baseline or "survived", killer


PROGRAM_DIRS = {"form_tests": "form", "calc_tests": "calc",
                "dc_tests": "calc/dc", "ac_tests": "calc/ac",
                "selection_tests": "calc/selection", "robustness_tests": "robustness",
                "working_test": "calculation", "shown_values_test": "calculation",
                "calculation_test": "calculation", "cli_tests": "cli"}


def order_for(path):
    first = []
    for prefix, programs in FIRST.items():
        if path.startswith(prefix):
            first = programs
    return first + [p for p in SUITE if p not in first]


def apply(src, mutant):
    full = os.path.join(src, mutant.path)
    with open(full, encoding="utf-8") as fh:
        text = fh.read()
    lines = text.split("\n")
    line = lines[mutant.line - 1]
    assert line[mutant.start:mutant.end] == mutant.original, mutant.describe()
    lines[mutant.line - 1] = line[:mutant.start] + mutant.replacement + line[mutant.end:]
    with open(full, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines))
    return full, text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=200, help="faults in the sample")
    parser.add_argument("--seed", type=int, default=15)
    parser.add_argument("--per-table-class", type=int, default=4,
                        help="altered cells sampled from each table class")
    parser.add_argument("--work", default=os.path.join(ROOT, "build-mutate"))
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--timeout", type=float, default=60, help="seconds per test program")
    parser.add_argument("--list", action="store_true", help="print the sample and stop")
    parser.add_argument("--kind", help="only faults whose kind starts with this")
    parser.add_argument("--added", help="gtest filter naming the tests added since a baseline; "
                        "each fault then gets a verdict with and without them")
    parser.add_argument("--only-retried", action="store_true",
                        help="with --retry, leave out the faults the earlier run did not reach")
    parser.add_argument("--summary", help="print the figures of a report and stop")
    parser.add_argument("--retry", help="a report of an earlier run: try again only the faults "
                        "that survived it, and keep its other verdicts")
    args = parser.parse_args()
    if args.summary:
        with open(args.summary, encoding="utf-8") as fh:
            summarise(json.load(fh))
        return 0

    src = os.path.join(args.work, "src")
    build = os.path.join(args.work, "build")
    os.makedirs(src, exist_ok=True)
    sync(ROOT, src)

    tables, code = candidates(src)
    chosen = sample(tables, code, args.count, args.seed, args.per_table_class)
    if args.kind:
        chosen = [m for m in chosen if m.kind.startswith(args.kind)]
    if args.list:
        print(f"{len(tables)} table cells, {len(code)} code faults")
        for m in chosen:
            print(m.describe())
        return 0

    configure(src, build)
    suite = Suite(src, build, args.jobs, args.timeout)
    for program in SUITE:
        ok, log = suite.compile(program)
        if not ok:
            sys.exit(f"the unchanged sources do not build:\n{log}")
        if not suite.run(program):
            sys.exit(f"{program} fails on the unchanged sources")

    earlier = {}
    if args.retry:
        with open(args.retry, encoding="utf-8") as fh:
            for r in json.load(fh):
                earlier[Mutant(*(r[f.name] for f in dataclasses.fields(Mutant))).describe()] = r

    results = []
    report = os.path.join(args.work, "report.json")
    for i, mutant in enumerate(chosen, 1):
        before = earlier.get(mutant.describe())
        if args.only_retried and not before:
            continue
        if before and before["verdict"] != "survived":
            results.append(before)
            continue
        started = time.monotonic()
        full, original = apply(src, mutant)
        try:
            verdict, baseline, program = suite.verdict(order_for(mutant.path), args.added)
        finally:
            with open(full, "w", encoding="utf-8") as fh:
                fh.write(original)
        seconds = time.monotonic() - started
        if before:
            baseline = before["baseline"]
        results.append(dict(dataclasses.asdict(mutant), verdict=verdict, baseline=baseline,
                            program=program, seconds=round(seconds, 1)))
        print(f"{i}/{len(chosen)} {verdict:8} (without the added tests: {baseline:8}) "
              f"{seconds:5.1f}s {mutant.describe()}", flush=True)
        with open(report, "w", encoding="utf-8") as fh:
            json.dump(results, fh, ensure_ascii=False, indent=1)

    summarise(results)
    return 0


def summarise(results):
    valid = [r for r in results if r["verdict"] != "invalid"]
    print()
    print(f"faults tried {len(results)}, not building {len(results) - len(valid)}")
    for label, key in (("without the added tests", "baseline"), ("whole suite", "verdict")):
        killed = [r for r in valid if r[key] == "killed"]
        cells = [r for r in valid if r["kind"].startswith("table:")]
        cells_killed = [r for r in cells if r[key] == "killed"]
        if valid and all(key in r for r in valid):
            print(f"{label}: caught {len(killed)} of {len(valid)} "
                  f"({100 * len(killed) / len(valid):.1f}%), table cells {len(cells_killed)} "
                  f"of {len(cells)}")
    by_kind = {}
    for r in valid:
        kind = r["kind"].split(":")[0] if not r["kind"].startswith("table:") else r["kind"]
        caught, total = by_kind.get(kind, (0, 0))
        by_kind[kind] = (caught + (r["verdict"] == "killed"), total + 1)
    for kind, (caught, total) in sorted(by_kind.items()):
        print(f"  {kind:22} {caught:3} of {total:3}")
    for r in valid:
        if r["verdict"] == "survived":
            m = Mutant(*(r[f.name] for f in dataclasses.fields(Mutant)))
            print("survived:", m.describe())


if __name__ == "__main__":
    sys.exit(main())
