#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The journal of lines in the real program on a virtual display: opened as
`poteri FILE.csv`, read as a screen reader reads its table, a cell typed
into with X keys, the process killed, and the edit offered back at the next
start. Run under dbus-run-session: journal_real_window_test.py POTERI"""

import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

from window_harness import Desktop, Failure, Window, keys, type_text, wait_for, xdotool, \
    START_TIMEOUT

TITLE = "Журнал линий"
SCHEDULE = ("id,material,length,power,current,cos,phases,voltage,loss,temperature,laying\n"
            "ЩР-1 гр.1,Медь,45,1800,,\"0,95\",1,230,\"2,5\",25,Открытая проводка\n"
            "Котельная,Медь,40,12000,,\"0,92\",3,400,150,25,Открытая проводка\n")
# The journal's columns the test reads: the length, the section and the verdict.
LENGTH, SECTION, VERDICT = 2, 11, 16


def start(desktop, program, arguments, environment):
    import pyatspi  # after the bus is up: the import connects to it
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_ACCESSIBILITY="1", **environment)
    process = desktop.spawn([program, *arguments], env=env, stderr=subprocess.DEVNULL)

    def the_app():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "poteri" and app.get_process_id() == process.pid:
                return app
        return None
    return process, Window(pyatspi, wait_for("the program on the accessibility bus", the_app,
                                             START_TIMEOUT), desktop)


def table(window):
    window._nodes = None
    return window.find(TITLE, window.pyatspi.ROLE_TABLE).queryTable()


def cell(window, row, column):
    return table(window).getAccessibleAt(row, column).name


def command_line_sections(program, path):
    answer = subprocess.run([program, "select", "--csv", path], capture_output=True,
                            text=True).stdout
    return [row["section"] for row in csv.DictReader(io.StringIO(answer))]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: journal_real_window_test.py POTERI")
    program = os.path.abspath(sys.argv[1])
    for tool in ("Xvfb", "openbox", "xdotool", "setxkbmap", "xkbcomp"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run scripts/setup.sh")
    scratch = tempfile.TemporaryDirectory()
    environment = {"XDG_CONFIG_HOME": os.path.join(scratch.name, "config"),
                   "XDG_DATA_HOME": os.path.join(scratch.name, "data")}
    path = os.path.join(scratch.name, "lines.csv")
    with open(path, "w", encoding="utf-8") as schedule:
        schedule.write(SCHEDULE)
    desktop = Desktop()
    try:
        desktop.start()
        process, window = start(desktop, program, [path], environment)
        # The table reads as the command line computes the file.
        sections = command_line_sections(program, path)
        found = [cell(window, 0, SECTION), cell(window, 1, SECTION)]
        if found != sections:
            raise Failure(f"the journal shows the sections {found}, the command line {sections}")
        names = table(window)
        headings = [names.getColumnDescription(c) for c in (LENGTH, SECTION, VERDICT)]
        if headings != ["Длина, м", "Сечение, мм²", "Итог"]:
            raise Failure(f"the columns are read as {headings}")
        if cell(window, 0, VERDICT) != "Выбрано" or "100%" not in cell(window, 1, VERDICT):
            raise Failure("the verdicts read " + repr([cell(window, r, VERDICT) for r in (0, 1)]))

        # Typed over from the keyboard: a letter refused, the comma kept.
        xdotool("search", "--name", TITLE, "windowactivate", "--sync")
        keys("ctrl+Home", "Right", "Right")
        type_text("2x,5")
        keys("Return")
        window.expect(TITLE, "2,5", read=lambda _: cell(window, 0, LENGTH))
        wait_for("the unsaved mark", lambda: True if xdotool_title().endswith("*") else None)

        # Killed with the edit unsaved: the next start offers it back.
        process.kill()
        process.wait()
        process, window = start(desktop, program, [], environment)
        wait_for("the offer of the unsaved journal", lambda: True if any(
            "несохранённая копия" in window.box_text(box) for box in window.boxes()) else None)
        keys("Return")
        window.expect(TITLE, "2,5", read=lambda _: cell(window, 0, LENGTH))
        if cell(window, 1, 0) != "Котельная":
            raise Failure("the recovered journal lost its second row")
        process.kill()
        print("PASS the journal read, typed into and recovered after a kill")
    except Failure as failure:
        print(f"FAIL {failure}")
        sys.exit(1)
    finally:
        desktop.stop()


def xdotool_title():
    found = subprocess.run(["xdotool", "search", "--name", TITLE, "getwindowname"],
                           capture_output=True, text=True).stdout.splitlines()
    return found[0] if found else ""


if __name__ == "__main__":
    main()
