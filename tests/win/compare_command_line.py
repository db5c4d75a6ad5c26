#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows command line under Wine against the Linux build's, byte for byte.

Runs seeded random command lines of every subcommand (text, --json,
--explain) and random cable schedules (CSV and JSON Lines answers, from a
file or standard input, with Cyrillic ids, names and file names, CRLF line
ends, bytes 0x1A, Windows-1251 rows, rows of the wrong width) through both
programs, and compares the exit status, standard output and standard error
of each, every other case in Russian and the rest in English (LANGUAGE, which
both programs read before the system's language). A help is the one text
that differs by design, as Windows has no sheet, journal or screenshots: of
a help, the status and the errors are compared, and its words are the
Windows help test's. Each program's output is
read from a file: a pipe would stay open behind Wine's services. The options,
their kinds and the items of their lists are read from the Linux program's
own help, in English.

Usage: compare_command_line.py LINUX_PROGRAM WINDOWS_PROGRAM WORK_FOLDER
           [--wine RUNNER] [--seed N] [--commands N] [--schedules N] [--rows N] [--jobs N]
"""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

SUBCOMMANDS = ("dc", "ac", "select")


@dataclass
class Option:
    name: str
    kind: str  # "T" a typed number, "M" a list's item, "S" a section, "1|2|3" phases
    instead_of: str  # the option this one is an alternative to, or ""
    items: list = field(default_factory=list)

    def group(self):
        """The options of which one is given: this, or the one it stands in for."""
        return self.instead_of or self.name


def options_of(program, subcommand):
    """The options a subcommand's fields take, with the items of its lists, from its help."""
    help_text = subprocess.run([program, subcommand, "--help"], capture_output=True, text=True,
                               check=True, env=dict(os.environ, LANGUAGE="en")).stdout
    fields = help_text.split("  --json")[0]
    options = []
    for name, kind, text in re.findall(r"^  --(\w+) (\S+) +(.*)$", fields, re.M):
        instead = re.search(r"instead of the (\w+)", text)
        options.append(Option(name, kind, instead.group(1) if instead else ""))
    for option in options:
        section = re.search(r"^Items of --%s:\n((?:  .*\n)+)" % option.name, help_text, re.M)
        if section:
            option.items = [line.split(None, 1)[1] for line in section.group(1).splitlines()]
    return options


# Texts a person types into a number field: as meant, in either decimal
# mark, and as no number at all.
JUNK = ["", "4k", "abc", "1,2,3", ",5", "5,", "—", "пять", "1e400", " 12", "12 ", "+5", "--1",
        "0x10", "NaN", "inf", "1.5.", "٣", "99999999999999999999", "1E5", "2e-3", "=1+1"]


def number(rng):
    roll = rng.random()
    if roll < 0.06:
        return rng.choice(JUNK)
    if roll < 0.2:
        return rng.choice(["0", "-5", "1", "100", "0,001", "1000000"])
    value = rng.choice([rng.uniform(0, 10), rng.uniform(0, 1000), rng.uniform(0, 300000)])
    text = f"{value:.{rng.randint(0, 4)}f}"
    return text.replace(".", ",") if rng.random() < 0.5 else text


def unique_start(name, names):
    """The shortest start of the name that no other name begins with, or the name."""
    for length in range(1, len(name)):
        start = name[:length].lower()
        if sum(n.lower().startswith(start) for n in names) == 1:
            return name[:length]
    return name


def item(rng, option):
    roll = rng.random()
    count = len(option.items)
    if roll < 0.25:
        return str(rng.randrange(count))
    if roll < 0.35:
        return "#%d" % rng.randrange(count)
    name = rng.choice(option.items)
    if roll < 0.6:
        return name
    if roll < 0.8:
        return name.lower()
    if roll < 0.96:
        return unique_start(name, option.items)
    return rng.choice(["xyz", "#99", "-1", str(count), "", "Гр.", "медь "])


def section(rng, option):
    roll = rng.random()
    value = rng.choice(option.items)
    if roll < 0.3:
        return value
    if roll < 0.55:
        return value.replace(",", ".").rstrip("0").rstrip(".")
    if roll < 0.7:
        return "#%d" % rng.randrange(len(option.items))
    if roll < 0.96:
        return value.split(",")[0]
    return rng.choice(["17", "2,4", "#18", "abc", "", "16,001"])


def value_of(rng, option):
    if option.kind == "M":
        return item(rng, option)
    if option.kind == "S":
        return section(rng, option)
    if option.kind == "1|2|3":
        return rng.choice(["1", "2", "3"] * 10 + ["0", "4", "x"])
    return number(rng)


def command_line(rng, tabs):
    subcommand = rng.choice(SUBCOMMANDS)
    options = tabs[subcommand]
    args = [subcommand]
    given = set()
    for option in rng.sample(options, rng.randint(0, len(options))):
        # Two of one group are refused, and seldom meant.
        if option.group() in given and rng.random() < 0.95:
            continue
        given.add(option.group())
        value = value_of(rng, option)
        if rng.random() < 0.15:
            args.append(f"--{option.name}={value}")
        else:
            args += [f"--{option.name}", value]
    roll = rng.random()
    if roll < 0.3:
        args.append("--json")
    elif roll < 0.45:
        args.append("--explain")
    elif roll < 0.6:
        args += ["--json", "--explain"]
    roll = rng.random()
    if roll < 0.03:
        args.append("--bogus")
    elif roll < 0.05:
        args.append(f"--{rng.choice(options).name}")  # its value missing
    elif roll < 0.06:
        args.append("--help")
    return args


def cell_text(rng, option):
    value = value_of(rng, option)
    return "" if rng.random() < 0.1 else value


def csv_field(text, separator):
    if any(c in text for c in (",", ";", '"', "\r", "\n")) or text.startswith("\ufeff"):
        return '"' + text.replace('"', '""') + '"'
    return text


IDS = ["ЩР-1, гр.{}", "ВРУ «Север» {}", 'Щит "А" {}', "гр.{}", "=SUM({})", "line {}",
       "ЩО-{}\x1a", "  {}  "]


def schedule(rng, options, rows):
    """A schedule's bytes: its header, then rows of random cells."""
    separator = rng.choice([",", ";"])
    end = rng.choice(["\n", "\r\n"])
    columns = rng.sample(options, rng.randint(1, len(options)))
    with_id = rng.random() < 0.7
    header = (["id"] if with_id else []) + [o.name for o in columns]
    lines = [separator.join(header)]
    for number_ in range(rows):
        roll = rng.random()
        if roll < 0.02:
            lines.append("")
            continue
        cells = [cell_text(rng, o) for o in columns]
        if with_id:
            cells.insert(0, rng.choice(IDS).format(number_ + 1))
        if roll < 0.04:
            cells.append("лишнее")
        elif roll < 0.06 and len(cells) > 1:
            cells.pop()
        lines.append(separator.join(csv_field(c, separator) for c in cells))
    text = end.join(lines) + (end if rng.random() < 0.8 else "")
    data = text.encode()
    if rng.random() < 0.2:
        data = b"\xef\xbb\xbf" + data
    if rng.random() < 0.1:
        # A row saved by a Russian spreadsheet in its own code page.
        row = separator.join(csv_field(c, separator)
                             for c in (["Щит «Юг»"] if with_id else []) + ["" for _ in columns])
        data += row.encode("cp1251") + end.encode()
    return data


@dataclass
class Case:
    args: list
    stdin: bytes = b""


def run(command, case, folder, name, language="en"):
    """Runs one program on a case in the folder, speaking the language; its
    status, output and errors."""
    stdin = folder / f"{name}.in"
    stdout = folder / f"{name}.out"
    stderr = folder / f"{name}.err"
    stdin.write_bytes(case.stdin)
    with open(stdin, "rb") as i, open(stdout, "wb") as o, open(stderr, "wb") as e:
        status = subprocess.run(command + case.args, stdin=i, stdout=o, stderr=e, cwd=folder,
                                timeout=120, env=dict(os.environ, LANGUAGE=language)).returncode
    return status, stdout.read_bytes(), stderr.read_bytes()


def fixed_cases(folder):
    """Cases every run makes: Cyrillic arguments and file names, bytes 0x1A,
    files that are missing, the program's own options."""
    sample = ("id;material;length;power;phases;laying\r\n"
              "\"ЩР-1; гр.1\";мед;100;1000;1;0\r\n"
              "ЩР-1 гр.2\x1a;Алюминий;35.5;4k;1;0\r\n"
              "\x1a;0;100;10000;3;8\r\n").encode()
    (folder / "щит №1.csv").write_bytes(sample)
    return [
        Case(["select", "--material", "мед", "--laying", "гр. прокладка в коробах, 7"]),
        Case(["select", "--material", "Медь", "--json", "--explain"]),
        Case(["dc", "--material", "Бронза", "--length", "12,5", "--explain"]),
        Case(["ac", "--section", "2.5", "--phases", "3", "--json"]),
        Case(["select", "--csv", "щит №1.csv"]),
        Case(["select", "--csv", "щит №1.csv", "--json"]),
        Case(["select", "--csv", "-"], sample),
        Case(["select", "--csv", "-", "--json"], sample),
        Case(["select", "--csv", "нет такого.csv"]),
        Case(["select", "--laying", "воздух"]),
        Case(["--version"]),
        Case(["--help"]),
        Case(["ac", "--help"]),
        Case(["--complete", "select", "--laying", "Гр"]),
    ]


def windows_refusals(windows, folder):
    """What Windows refuses where Linux writes: the calculation sheet, which is
    not made there, and so never over the schedule being read. The refusal
    changes no file and makes none."""
    schedule = folder / "щит №1.csv"
    before = schedule.read_bytes()
    refusals = [
        ["select", "--csv", schedule.name, "--report", schedule.name],
        ["dc", "--report", "лист.pdf"],
        ["ac", "--report", "-"],
    ]
    fine = True
    for args in refusals:
        status, out, err = run(windows, Case(args), folder, "refusal")
        refused = (status == 2 and out == b"" and b"the calculation sheet (--report) is not made on Windows" in err
                   and schedule.read_bytes() == before and not (folder / "лист.pdf").exists())
        if not refused:
            print("not refused:", " ".join(args), status, err[:200], file=sys.stderr)
        fine = fine and refused
    for args in (["--screenshot", "снимки"], [schedule.name]):
        status, out, err = run(windows, Case(args), folder, "refusal")
        refused = status == 2 and out == b"" and b"the window on Windows takes neither" in err
        if not refused:
            print("not refused:", " ".join(args), status, err[:200], file=sys.stderr)
        fine = fine and refused
    for suffix in ("in", "out", "err"):
        (folder / f"refusal.{suffix}").unlink()
    print(f"refused {len(refusals)} calculation sheets and 2 windows with arguments on Windows"
          if fine else "a calculation sheet or a window's argument was not refused on Windows")
    return fine


def compare(args):
    rng = random.Random(args.seed)
    folder = Path(args.work) / "сравнение"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    tabs = {s: options_of(args.linux, s) for s in SUBCOMMANDS}

    cases = fixed_cases(folder)
    cases += [Case(command_line(rng, tabs)) for _ in range(args.commands)]
    rows = schedules = 0
    for number_ in range(args.schedules):
        subcommand = rng.choice(SUBCOMMANDS)
        count = rng.randint(1, 2 * args.rows)
        data = schedule(rng, tabs[subcommand], count)
        name = f"журнал {number_:03}.csv"
        (folder / name).write_bytes(data)
        rows += count
        schedules += 1
        answer = ["--json"] if number_ % 2 else []
        if rng.random() < 0.25:
            cases.append(Case([subcommand, "--csv", "-"] + answer, data))
        else:
            cases.append(Case([subcommand, "--csv", name] + answer))
        if number_ % 4 == 0:
            # An answer read again as a schedule, as a script would change and rerun it.
            answered = subprocess.run([args.linux, subcommand, "--csv", "-"], input=data,
                                      capture_output=True).stdout
            (folder / f"ответ {number_:03}.csv").write_bytes(answered)
            cases.append(Case([subcommand, "--csv", f"ответ {number_:03}.csv"]))
            rows += count
            schedules += 1

    linux = [os.path.abspath(args.linux)]
    windows = [args.wine, os.path.abspath(args.windows)]

    def both(numbered):
        number_, case = numbered
        language = "ru" if number_ % 2 else "en"
        return (number_, case, run(linux, case, folder, f"linux-{number_}", language),
                run(windows, case, folder, f"windows-{number_}", language))

    differing = 0
    statuses = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for number_, case, on_linux, on_windows in pool.map(both, enumerate(cases)):
            statuses[on_linux[0]] = statuses.get(on_linux[0], 0) + 1
            if is_help(case):
                on_linux = (on_linux[0], on_windows[1] if on_linux[1] else b"", on_linux[2])
            if on_linux != on_windows:
                differing += 1
                if differing <= 5:
                    report_difference(case, on_linux, on_windows)
            for side in ("linux", "windows"):
                for suffix in ("in", "out", "err"):
                    (folder / f"{side}-{number_}.{suffix}").unlink()
    commands = len(cases) - schedules
    print(f"compared {commands} command lines and {schedules} schedules of {rows} rows "
          f"(seed {args.seed}): {len(cases) - differing} the same, {differing} different; "
          "exit statuses " + ", ".join(f"{k}: {v}" for k, v in sorted(statuses.items())))
    refused = windows_refusals(windows, folder)
    if differing == 0 and refused:
        shutil.rmtree(folder)
    return differing == 0 and refused


def is_help(case):
    return "--help" in case.args or "-h" in case.args


def report_difference(case, on_linux, on_windows):
    print("different:", " ".join(case.args), file=sys.stderr)
    def shown(value):
        return value if isinstance(value, int) else value[:400]

    for what, a, b in zip(("status", "output", "errors"), on_linux, on_windows):
        if a != b:
            print(f"  {what}: Linux {shown(a)!r}\n  {' ' * len(what)}  Windows {shown(b)!r}",
                  file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("linux")
    parser.add_argument("windows")
    parser.add_argument("work")
    parser.add_argument("--wine", default="wine", help="what runs a Windows program")
    parser.add_argument("--seed", type=int, default=20270201)
    parser.add_argument("--commands", type=int, default=400)
    parser.add_argument("--schedules", type=int, default=40)
    parser.add_argument("--rows", type=int, default=1200, help="rows of a schedule, on average")
    parser.add_argument("--jobs", type=int, default=2)
    sys.exit(0 if compare(parser.parse_args()) else 1)


if __name__ == "__main__":
    main()
