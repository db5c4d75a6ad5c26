#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The journal of lines in the real program on a virtual display: opened as
`poteri FILE.csv`, read as a screen reader reads its table, typed into with
X keys, killed and started again, closed, and saved where saving fails.
Each case runs in folders of its own. Run under dbus-run-session:
journal_real_window_test.py POTERI"""

import csv
import io
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no cache of the shared module in the source tree
from window_harness import Desktop, Failure, Window, keys, type_text, wait_for, xdotool, \
    START_TIMEOUT

TITLE = "Журнал линий"
MAIN_TITLE = "Расчёт потерь напряжения"
SCHEDULE = ("id,material,length,power,current,cos,phases,voltage,loss,temperature,laying\n"
            "ЩР-1 гр.1,Медь,45,1800,,\"0,95\",1,230,\"2,5\",25,Открытая проводка\n"
            "Котельная,Медь,40,12000,,\"0,92\",3,400,150,25,Открытая проводка\n")
# The journal's columns the test reads: the length, the section and the verdict.
LENGTH, PHASES, SECTION, VERDICT = 2, 6, 11, 16


class Session:
    """One case's folders: its schedule file and the program's settings and data."""

    def __init__(self, desktop, program):
        self.desktop = desktop
        self.program = program
        self.scratch = tempfile.TemporaryDirectory(prefix="poteri-journal-")
        self.environment = {"XDG_CONFIG_HOME": self.path("config"),
                            "XDG_DATA_HOME": self.path("data")}
        self.processes = []
        self.schedule = self.path("lines.csv")
        with open(self.schedule, "w", encoding="utf-8") as schedule:
            schedule.write(SCHEDULE)

    def path(self, name):
        return os.path.join(self.scratch.name, name)

    def start(self, *arguments, preexec=None, **environment):
        import pyatspi  # after the bus is up: the import connects to it
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_ACCESSIBILITY="1", **self.environment, **environment)
        process = self.desktop.spawn([self.program, *arguments], env=env,
                                     stderr=subprocess.DEVNULL, preexec_fn=preexec)
        self.processes.append(process)

        def the_app():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == "poteri" and app.get_process_id() == process.pid:
                    return app
            return None
        return process, Window(pyatspi, wait_for("the program on the accessibility bus", the_app,
                                                 START_TIMEOUT), self.desktop)

    def stop(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.scratch.cleanup()

    def copies(self):
        folder = self.path("data/poteri/recovery")
        return sorted(name for name in os.listdir(folder) if name.endswith(".csv")) \
            if os.path.isdir(folder) else []


def table(window):
    """The journal's table, found without a walk through its cells: a table
    of many rows has many."""
    def search(node):
        for child in node:
            try:
                if child is None:
                    continue
                if child.getRole() == window.pyatspi.ROLE_TABLE:
                    if child.name == TITLE and window.showing(child):
                        return child
                elif (found := search(child)) is not None:
                    return found
            except Exception:  # a window gone from the bus as it is read
                continue
        return None
    return wait_for("the journal's table", lambda: search(window.app)).queryTable()


def cell(window, row, column):
    return table(window).getAccessibleAt(row, column).name


def rows(window):
    return table(window).nRows


def command_line_sections(program, path):
    answer = subprocess.run([program, "select", "--csv", path], capture_output=True,
                            text=True).stdout
    return [row["section"] for row in csv.DictReader(io.StringIO(answer))]


def titles():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE,
                            "getwindowname", "%@"], capture_output=True, text=True)
    return found.stdout.splitlines()


def journal_title():
    found = [title for title in titles() if title.startswith(TITLE)]
    return found[0] if found else ""


def activate(name):
    xdotool("search", "--onlyvisible", "--name", name, "windowactivate", "--sync")


def visible(name):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                          capture_output=True, text=True).stdout.split()


def box_saying(window, words):
    """The message box whose text holds the words, once it shows."""
    def probe():
        for box in window.boxes():
            if words in window.box_text(box):
                return box
        return None
    return wait_for(f"a box saying {words!r}", probe)


def press(window, box, button):
    """Presses the box's button of that name."""
    for child in descendants(window, box):
        if child.getRole() == window.pyatspi.ROLE_PUSH_BUTTON and child.name == button:
            child.queryAction().doAction(0)
            return
    names = [c.name for c in descendants(window, box)
             if c.getRole() == window.pyatspi.ROLE_PUSH_BUTTON]
    raise Failure(f"the box has no button {button!r}, only {names}")


def descendants(window, node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(window, child)


def accept_offer(window):
    """Takes the copy the start offers back with Return, its default answer."""
    box_saying(window, "несохранённая копия")
    keys("Return")


def no_box_for(window, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if window.boxes():
            raise Failure("a box showed: " + repr([window.box_text(b) for b in window.boxes()]))
        time.sleep(0.1)


def edit_length(window, text):
    """Types over the first row's length with X keys."""
    activate(TITLE)
    keys("ctrl+Home", "Right", "Right")
    type_text(text)
    keys("Return")
    window.expect(TITLE, text.replace(".", ","), read=lambda _: cell(window, 0, LENGTH))
    wait_for("the unsaved mark", lambda: True if journal_title().endswith("*") else None)


def read_typed_and_recovered(session):
    """The table reads as the command line computes the file; an edit typed
    with X keys, the process killed, is offered back at the next start."""
    process, window = session.start(session.schedule)
    sections = command_line_sections(session.program, session.schedule)
    found = [cell(window, 0, SECTION), cell(window, 1, SECTION)]
    if found != sections:
        raise Failure(f"the journal shows the sections {found}, the command line {sections}")
    names = table(window)
    headings = [names.getColumnDescription(c) for c in (LENGTH, SECTION, VERDICT)]
    if headings != ["Длина, м", "Сечение, мм²", "Итог"]:
        raise Failure(f"the columns are read as {headings}")
    if cell(window, 0, VERDICT) != "Выбрано" or "100%" not in cell(window, 1, VERDICT):
        raise Failure("the verdicts read " + repr([cell(window, r, VERDICT) for r in (0, 1)]))
    # A letter refused, the comma kept.
    activate(TITLE)
    keys("ctrl+Home", "Right", "Right")
    type_text("2x,5")
    keys("Return")
    window.expect(TITLE, "2,5", read=lambda _: cell(window, 0, LENGTH))
    wait_for("the unsaved mark", lambda: True if journal_title().endswith("*") else None)
    process.kill()
    process.wait()
    process, window = session.start()
    accept_offer(window)
    window.expect(TITLE, "2,5", read=lambda _: cell(window, 0, LENGTH))
    if cell(window, 1, 0) != "Котельная":
        raise Failure("the recovered journal lost its second row")


def undo_past_a_recovery_returns_to_the_file(session):
    """Issue 29, 1: undone, a recovery gives the file's rows back, never an
    empty table, and Ctrl+S keeps them."""
    process, window = session.start(session.schedule)
    edit_length(window, "20")
    process.kill()
    process.wait()
    process, window = session.start()
    accept_offer(window)
    window.expect(TITLE, "20", read=lambda _: cell(window, 0, LENGTH))
    activate(TITLE)
    keys("ctrl+z")
    window.expect(TITLE, "45", read=lambda _: cell(window, 0, LENGTH))
    if rows(window) != 2:
        raise Failure(f"undone past the recovery, the table has {rows(window)} rows")
    wait_for("the title without the mark", lambda: True if journal_title() == (
        TITLE + " — lines.csv") else None)
    keys("ctrl+y")
    window.expect(TITLE, "20", read=lambda _: cell(window, 0, LENGTH))
    keys("ctrl+s")
    wait_for("the saved title", lambda: True if not journal_title().endswith("*") else None)
    with open(session.schedule, encoding="utf-8") as saved:
        lines = saved.read().splitlines()
    if len(lines) != 3 or ",20," not in lines[1] or not lines[2].startswith("Котельная"):
        raise Failure(f"the file saved after the recovery holds {lines}")
    if session.copies():
        raise Failure(f"the copies {session.copies()} stay after the save")


def big_schedule(rows):
    """A schedule of circuits of both metals, one or three phases, every laying."""
    header = ["id", "material", "length", "power", "phases", "laying"]
    return header, [[f"ЩР-{i}", "Медь" if i % 3 else "Алюминий", str(5 + i * 37 % 196),
                     str(500 + i * 997 % 29501), "3" if i % 2 else "1", str(i % 12)]
                    for i in range(rows)]


def a_burst_of_edits_killed_loses_at_most_the_one_being_made(session):
    """Issue 32: in a journal of 10,000 rows, a burst of edits typed with X
    keys, the process killed with SIGKILL in the middle of it: the next start
    gives back every edit the window showed before the kill, each whole, and
    the edits it gives run from the first without a gap."""
    header, original = big_schedule(10000)
    path = session.path("big.csv")
    with open(path, "w", encoding="utf-8", newline="") as schedule:
        csv.writer(schedule, lineterminator="\n").writerows([header, *original])
    process, window = session.start(path)
    wait_for("10,000 rows", lambda: True if rows(window) == 10000 else None)
    activate(TITLE)
    keys("ctrl+Home", "Right", "Right")
    edits, seen = 100, 10
    burst = []
    for i in range(edits):
        burst += [*str(500 + i), "Return", "Down"]
    typist = subprocess.Popen(["xdotool", "key", "--delay", "12", *burst])
    try:
        window.expect(TITLE, str(500 + seen), read=lambda _: cell(window, seen, LENGTH))
        process.send_signal(signal.SIGKILL)
        process.wait()
    finally:
        typist.kill()
        typist.wait()
        # A key the typist pressed and had no time to release would repeat.
        xdotool("keyup", *sorted(set(burst)))
    process, window = session.start()
    accept_offer(window)
    wait_for("the recovered 10,000 rows", lambda: True if rows(window) == 10000 else None)
    activate(TITLE)
    keys("ctrl+s")
    wait_for("the saved title", lambda: True if journal_title() == TITLE + " — big.csv" else None)
    with open(path, encoding="utf-8", newline="") as saved:
        recovered = list(csv.DictReader(saved))
    done = 0
    while done < edits and recovered[done]["length"] == str(500 + done):
        done += 1
    if done <= seen or done == edits:
        raise Failure(f"the recovered journal has the first {done} of {edits} edits, and the "
                      f"window had shown {seen + 1} when the process was killed")
    for i, (row, given) in enumerate(zip(recovered, original)):
        expected = dict(zip(header, given), length=str(500 + i) if i < done else given[2])
        if len(recovered) != len(original) or {k: row[k] for k in header} != expected:
            raise Failure(f"row {i + 1} is recovered as {row}, not {expected}")


def a_running_journals_copy_is_not_offered(session):
    """Issue 29, 2: a second program does not offer the first one's live
    work, nor delete it; once the first is killed, the next start offers it."""
    first, window = session.start(session.schedule)
    edit_length(window, "33")
    second, other = session.start()
    other.find(MAIN_TITLE, other.pyatspi.ROLE_FRAME)
    no_box_for(other, 2.0)
    second.terminate()
    second.wait()
    if len(session.copies()) != 1:
        raise Failure(f"the live journal's copy is gone: {session.copies()}")
    first.kill()
    first.wait()
    third, window = session.start()
    accept_offer(window)
    window.expect(TITLE, "33", read=lambda _: cell(window, 0, LENGTH))


def cancel_keeps_every_window(session):
    """Issue 29, 3: Alt+F4 on the main window with the journal unsaved asks;
    "Отмена" keeps both windows, "Отклонить" ends the program."""
    process, window = session.start()
    window.find(MAIN_TITLE, window.pyatspi.ROLE_FRAME)
    activate(MAIN_TITLE)
    keys("F11")
    wait_for("the journal", lambda: True if journal_title() else None)
    activate(TITLE)
    keys("ctrl+t")
    wait_for("the unsaved mark", lambda: True if journal_title().endswith("*") else None)
    activate(MAIN_TITLE)
    keys("alt+F4")
    press(window, box_saying(window, "несохранённые изменения"), "Отмена")
    time.sleep(0.5)
    if not visible(MAIN_TITLE) or not journal_title():
        raise Failure(f"after Отмена the windows shown are {titles()} "
                      f"and the main window {'is' if visible(MAIN_TITLE) else 'is not'} shown")
    activate(MAIN_TITLE)
    keys("alt+F4")
    press(window, box_saying(window, "несохранённые изменения"), "Отклонить")
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program runs on with the windows {titles()}") from None
    if session.copies():
        raise Failure(f"the discarded journal left the copies {session.copies()}")


def limit_file_size(limit):
    def limited():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return limited


def a_full_disk_keeps_the_file_and_the_mark(session):
    """Issue 34, 1: a save that cannot be written whole says so in a box,
    keeps the old file and the unsaved mark; so does the recovery copy."""
    before = open(session.schedule, "rb").read()
    process, window = session.start(session.schedule, preexec=limit_file_size(len(before) - 20))
    edit_length(window, "30")
    press(window, box_saying(window, "не сохраняется"), "OK")
    activate(TITLE)
    keys("ctrl+s")
    press(window, box_saying(window, "Не удалось записать"), "OK")
    if open(session.schedule, "rb").read() != before:
        raise Failure("the failed save changed the file")
    if not journal_title().endswith("*"):
        raise Failure(f"the failed save took the unsaved mark: {journal_title()!r}")


def a_file_changed_on_disk_is_asked_about(session):
    """Issue 34, 5: another program's row appended after the journal read the
    file is not written over unasked."""
    process, window = session.start(session.schedule)
    appended = SCHEDULE + "ЩР-3,Медь,10,500,,,1,220,5,25,Открытая проводка\n"
    with open(session.schedule, "w", encoding="utf-8") as other:
        other.write(appended)
    edit_length(window, "50")
    keys("ctrl+s")
    press(window, box_saying(window, "изменён на диске"), "Отмена")
    if open(session.schedule, encoding="utf-8").read() != appended:
        raise Failure("the journal wrote over the other program's row")


def a_named_pipe_does_not_hold_the_window(session):
    """Issue 34, 8: a FIFO named .csv is refused at once, the window free."""
    pipe = session.path("pipe.csv")
    os.mkfifo(pipe)
    process, window = session.start(pipe)
    press(window, box_saying(window, "не обычный файл"), "OK")
    window.find(MAIN_TITLE, window.pyatspi.ROLE_FRAME)


def rows_move_with_keys_that_reach_the_program(session):
    """Issue 29, 12: Alt+Down and Alt+Up move a row; openbox keeps
    Alt+Shift with the arrows for itself."""
    process, window = session.start(session.schedule)
    activate(TITLE)
    keys("ctrl+Home", "alt+Down")
    window.expect(TITLE, "Котельная", read=lambda _: cell(window, 0, 0))
    keys("alt+Up")
    window.expect(TITLE, "ЩР-1 гр.1", read=lambda _: cell(window, 0, 0))


def extents(window, node):
    return node.queryComponent().getExtents(window.pyatspi.DESKTOP_COORDS)


def the_window_fits_a_narrow_screen(session):
    """Issue 29, 5: at 1024 wide the window fits (the journal's own test
    keeps its results in view at its right edge)."""
    process, window = session.start(session.schedule)
    frame = window.find(TITLE + " — lines.csv")
    box = extents(window, frame)
    if box.x < 0 or box.x + box.width > session.desktop.screen[0]:
        raise Failure(f"the journal spans {box.x}..{box.x + box.width}, past the screen")


def every_column_shows_on_a_wider_screen(session):
    """Issue 29, 5: at 1280 wide every column shows, the verdict too."""
    process, window = session.start(session.schedule)
    frame = window.find(TITLE + " — lines.csv")
    box = extents(window, frame)
    if box.x + box.width > session.desktop.screen[0]:
        raise Failure(f"the journal spans {box.x}..{box.x + box.width}, past the screen")
    verdict = table(window).getAccessibleAt(0, VERDICT)
    right = extents(window, verdict)
    if right.x + right.width > box.x + box.width or right.width < 40:
        raise Failure(f"the verdict spans {right.x}..{right.x + right.width} "
                      f"in a window of {box.x}..{box.x + box.width}")


def three_phases_preset_380_volts(session):
    """Issue 29, 7: "3 фазы" chosen in a row's list presets its voltage, as
    the tab does, and one Ctrl+Z takes both back."""
    process, window = session.start(session.schedule)
    activate(TITLE)
    keys("ctrl+Home", *["Right"] * PHASES, "F2", "Down", "Down", "Return")
    window.expect(TITLE, "3", read=lambda _: cell(window, 0, PHASES))
    window.expect(TITLE, "380", read=lambda _: cell(window, 0, PHASES + 1))
    keys("ctrl+z")
    window.expect(TITLE, "230", read=lambda _: cell(window, 0, PHASES + 1))
    window.expect(TITLE, "1", read=lambda _: cell(window, 0, PHASES))


def a_click_on_a_heading_sorts_by_it(session):
    """Issue 29, 8: each heading sorts its column, ascending first whatever
    another column's order, numbers by value, texts in Russian order."""
    with open(session.schedule, "a", encoding="utf-8") as schedule:
        schedule.write("Щит,Медь,100,500,,,1,220,5,25,Открытая проводка\n")
    process, window = session.start(session.schedule)
    def click(column):
        box = extents(window, table(window).getColumnHeader(column))
        xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                "click", "1")

    def column(of):
        return lambda _: [cell(window, row, of) for row in range(3)]
    click(LENGTH)
    window.expect(TITLE, ["40", "45", "100"], read=column(LENGTH))
    click(0)
    window.expect(TITLE, ["Котельная", "Щит", "ЩР-1 гр.1"], read=column(0))
    # The length's own order turns round.
    click(LENGTH)
    window.expect(TITLE, ["100", "45", "40"], read=column(LENGTH))


def the_main_window_says_when_it_does_not_fit(session):
    """Issue 29, 13: at a scale factor of 2 the fixed-size main window is
    taller than a 1024 x 768 screen, and says so; its title bar stays on it."""
    process, window = session.start(QT_SCALE_FACTOR="2")
    press(window, box_saying(window, "не помещается на экране"), "OK")
    frame = window.find(MAIN_TITLE, window.pyatspi.ROLE_FRAME)
    if extents(window, frame).y < 0:
        raise Failure("the main window's title bar is off the screen")


CASES = [read_typed_and_recovered, undo_past_a_recovery_returns_to_the_file,
         a_burst_of_edits_killed_loses_at_most_the_one_being_made,
         a_running_journals_copy_is_not_offered, cancel_keeps_every_window,
         a_full_disk_keeps_the_file_and_the_mark, a_file_changed_on_disk_is_asked_about,
         a_named_pipe_does_not_hold_the_window, rows_move_with_keys_that_reach_the_program,
         the_window_fits_a_narrow_screen, the_main_window_says_when_it_does_not_fit,
         three_phases_preset_380_volts, a_click_on_a_heading_sorts_by_it]
# The cases run on a wider screen of their own.
WIDE = (1280, 1024)
WIDE_CASES = [every_column_shows_on_a_wider_screen]


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: journal_real_window_test.py POTERI [CASE...]")
    program = os.path.abspath(sys.argv[1])
    wide = "--wide" in sys.argv
    names = [a for a in sys.argv[2:] if a != "--wide"]

    def chosen(cases):
        return [c for c in cases if not names or c.__name__ in names]
    for tool in ("Xvfb", "openbox", "xdotool", "setxkbmap", "xkbcomp"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run scripts/setup.sh")
    failed = 0
    desktop = Desktop(WIDE) if wide else Desktop()
    try:
        desktop.start()
        for case in chosen(WIDE_CASES if wide else CASES):
            session = Session(desktop, program)
            try:
                case(session)
                print(f"PASS {case.__name__}")
            except Failure as failure:
                print(f"FAIL {case.__name__}: {failure}")
                failed += 1
            finally:
                session.stop()
    finally:
        desktop.stop()
    # The wider screen on a bus of its own: the accessibility registry this
    # process joined went with the first one.
    if not wide and chosen(WIDE_CASES):
        failed += subprocess.run(["dbus-run-session", "--", sys.executable, __file__, program,
                                  "--wide", *names]).returncode != 0
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
