#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real poteri window as a person does and reads it as a screen
reader does.

Starts a virtual X display with a window manager and the accessibility bus,
starts the program on it, types with real X key events (xdotool) and reads
the fields back through AT-SPI, finding each by the caption that names it.
Run under dbus-run-session:

    dbus-run-session -- python3 real_window_test.py build/app/poteri
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

STEP_TIMEOUT = 20.0  # seconds to wait for the window to show a change; generous for a loaded machine, polled
START_TIMEOUT = 30.0  # seconds for the display, the buses and the window
SCREEN = (1024, 768)
SEARCH_INTERVAL = 0.6  # seconds; the program's list search takes keys 0.5 s apart as one
TEMPERATURE = "Температура, °\u0421 (<200)"  # the С is Cyrillic
XKB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xkb")
LONG_PASTE = "0" * 39996 + "1200"  # beyond the toolkit's default 32767-character limit


class Failure(Exception):
    pass


def brief(text):
    """A text as a message quotes it: a long one by its length and its ends."""
    if len(text) <= 60:
        return repr(text)
    return f"{len(text)} characters {text[:10]!r}...{text[-10:]!r}"


def wait_for(what, probe, timeout=STEP_TIMEOUT):
    """Polls probe() until it returns something other than None."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = probe()
            if value is not None:
                return value
        except Exception as error:  # the tree changes under us while it is read
            last_error = error
        time.sleep(0.05)
    raise Failure(f"timed out after {timeout:.0f} s waiting for {what}"
                  + (f" (last error: {last_error})" if last_error else ""))


class Desktop:
    """The virtual display, its window manager and the accessibility bus."""

    def __init__(self):
        self.processes = []

    def start(self):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                    f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        self.spawn(["openbox", "--sm-disable"])
        wait_for("the window manager", lambda: True if self.run_quiet(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).find("window id") >= 0 else None,
            START_TIMEOUT)
        # Only now: the window manager sets up the keyboard again as it starts.
        self.load_keyboard()
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_for("the accessibility bus", lambda: True if "true" in self.run_quiet(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.a11y.Bus"]) else None, START_TIMEOUT)

    @staticmethod
    def load_keyboard():
        """A US keyboard with AltGr characters that show what the key filter did."""
        rules = subprocess.run(["setxkbmap", "-I" + XKB, "-layout", "poteri(altgr)", "-print"],
                               check=True, capture_output=True, text=True).stdout
        subprocess.run(["xkbcomp", "-w0", "-I" + XKB, "-", os.environ["DISPLAY"]], input=rules,
                       check=True, capture_output=True, text=True)

    def spawn(self, command, **options):
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, **options)
        self.processes.append(process)
        return process

    @staticmethod
    def run_quiet(command):
        return subprocess.run(command, capture_output=True, text=True).stdout

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def keys(*names):
    xdotool("key", "--delay", "30", *names)


def type_text(text):
    xdotool("type", "--delay", "30", text)


class Window:
    """The program's window as the accessibility tree shows it."""

    def __init__(self, pyatspi, app, desktop):
        self.pyatspi = pyatspi
        self.app = app
        self.desktop = desktop
        self._nodes = None

    def showing(self, node):
        return node.getState().contains(self.pyatspi.STATE_SHOWING)

    def nodes(self):
        """Every object of the window with its role, name and the captions that
        label it, read once and again only when a sought object is missing: a
        walk of the tree over the bus is slow, and the window makes the fields
        of a tab when the tab is first shown. The items of the lists are left
        out."""
        if self._nodes is None:
            self._nodes = []
            self.walk(self.app)
        return self._nodes

    def walk(self, node):
        for child in node:
            if child is None:
                continue
            self._nodes.append((child, child.getRole(), child.name, self.labels_of(child)))
            if child.getRole() != self.pyatspi.ROLE_LIST:
                self.walk(child)

    def labels_of(self, node):
        return {relation.getTarget(i).name for relation in node.getRelationSet()
                if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY
                for i in range(relation.getNTargets())}

    def find_showing(self, what, matches):
        def probe():
            for node, role, name, labels in self.nodes():
                if matches(role, name, labels) and self.showing(node):
                    return node
            self._nodes = None
            return None
        return wait_for(what, probe)

    def find(self, name, role=None):
        """The showing object of that accessible name (and role)."""
        return self.find_showing(f"a showing '{name}'", lambda r, n, _: n == name and (
            role is None or r == role))

    def find_list(self, caption):
        """The showing list that the caption labels; a list is named by its chosen item."""
        return self.find_showing(f"a showing list labelled '{caption}'", lambda r, _, labels: (
            r == self.pyatspi.ROLE_COMBO_BOX and caption in labels))

    def text_of(self, node):
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def field_text(self, name):
        return self.text_of(self.find(name, self.pyatspi.ROLE_TEXT))

    def list_choice(self, caption):
        return self.find_list(caption).name

    def expect(self, name, expected, read=None):
        read = read or self.field_text
        seen = []

        def probe():
            value = read(name)
            seen[:] = [value]
            return True if value == expected else None
        try:
            wait_for(f"'{name}' to show {expected!r}", probe)
        except Failure:
            raise Failure(f"'{name}' shows {brief(seen[0]) if seen else 'nothing'}, "
                          f"expected {brief(expected)}")

    def expect_results(self, results):
        for name, expected in results.items():
            self.expect(name, expected)

    def centre_of(self, node):
        box = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x + box.width // 2, box.y + box.height // 2

    def click(self, node, button="1"):
        x, y = self.centre_of(node)
        xdotool("mousemove", str(x), str(y), "click", button)

    def caret_and_selection(self, name):
        text = self.find(name, self.pyatspi.ROLE_TEXT).queryText()
        selections = [text.getSelection(i) for i in range(text.getNSelections())]
        return text.caretOffset, [tuple(s) for s in selections]

    def show_tab(self, caption):
        tab = self.find(caption, self.pyatspi.ROLE_PAGE_TAB)
        self.click(tab)
        wait_for(f"the tab '{caption}' to take the focus",
                 lambda: True if tab.getState().contains(self.pyatspi.STATE_FOCUSED) else None)

    def open_list(self, node):
        """Clicks the list and waits for its items to show."""
        self.click(node)
        items = next(child for child in node if child.getRole() == self.pyatspi.ROLE_LIST)
        wait_for("the list to open", lambda: True if self.showing(items) else None)

    def place_caret(self, name, moves):
        """Clicks the field, then puts the caret with Home and Right."""
        self.click(self.find(name, self.pyatspi.ROLE_TEXT))
        keys("Home", *(["Right"] * moves))


CASES = []


def case(function):
    CASES.append(function)
    return function


@case
def window_is_centred_with_its_frame(window):
    frame = window.find(" Расчёт потерь напряжения")
    box = frame.queryComponent().getExtents(window.pyatspi.DESKTOP_COORDS)
    window_id = subprocess.run(["xdotool", "search", "--name", "Расчёт потерь напряжения"],
                               capture_output=True, text=True).stdout.split()[0]
    extents = subprocess.run(["xprop", "-id", window_id, "_NET_FRAME_EXTENTS"],
                             capture_output=True, text=True).stdout
    left, right, top, bottom = (int(n) for n in extents.split("=")[1].split(","))
    if top == 0:
        raise Failure(f"the window manager drew no frame: {extents.strip()}")
    outer_left = box.x - left
    outer_top = box.y - top
    outer_width = box.width + left + right
    outer_height = box.height + top + bottom
    gaps = (outer_left, SCREEN[0] - outer_left - outer_width,
            outer_top, SCREEN[1] - outer_top - outer_height)
    # An odd difference of sizes leaves one pixel more on one side.
    if abs(gaps[0] - gaps[1]) > 1 or abs(gaps[2] - gaps[3]) > 1:
        raise Failure(f"frame gaps left/right/top/bottom {gaps}: not centred "
                      f"(window {box.x},{box.y} {box.width}x{box.height}, {extents.strip()})")


@case
def dc_insertion_in_the_middle(window):
    window.place_caret("Напряжение, В", 2)
    type_text("0")
    window.expect("Напряжение, В", "120")
    window.place_caret("Длина кабеля, м", 1)
    type_text("5")
    window.expect("Длина кабеля, м", "1500,00")
    caret = window.caret_and_selection("Длина кабеля, м")
    if caret != (2, []):
        raise Failure(f"after typing 5 the length's caret and selection are {caret}, "
                      "expected the caret after '15' and nothing selected")
    # R = 0,028 × 1500 / 2,5 × (15 × 0,0038 + 1); Delta = 2 × R × 50 / 120.
    window.expect_results({"Сопротивление провода, Ом": "17,758", "Потери напряжения, В": "14,798",
                           "Потери напряжения, %": "12,332",
                           "Напряжение на нагрузке, В": "105,202"})


@case
def typing_over_a_selection(window):
    window.place_caret(TEMPERATURE, 0)
    keys("shift+Right")
    type_text("2")
    window.expect(TEMPERATURE, "25")
    # The factor is now 5 × 0,0038 + 1.
    window.expect_results({"Сопротивление провода, Ом": "17,119", "Потери напряжения, В": "14,266",
                           "Потери напряжения, %": "11,888",
                           "Напряжение на нагрузке, В": "105,734"})


@case
def altgr_characters_are_filtered(window):
    window.place_caret(TEMPERATURE, 2)
    # AltGr+W gives "a", which the filter swallows; AltGr+Q gives ".", which it
    # turns into the decimal comma.
    keys("ISO_Level3_Shift+w")
    keys("ISO_Level3_Shift+q")
    window.expect(TEMPERATURE, "25,")
    keys("BackSpace")
    window.expect(TEMPERATURE, "25")


@case
def long_paste_through_the_context_menu(window):
    # xclip keeps serving the clipboard until the display closes.
    clipboard = window.desktop.spawn(["xclip", "-quiet", "-selection", "clipboard"],
                                     stdin=subprocess.PIPE)
    clipboard.stdin.write(LONG_PASTE.encode())
    clipboard.stdin.close()
    window.place_caret("Длина кабеля, м", 0)
    keys("End", "shift+Home")
    window.click(window.find("Длина кабеля, м", window.pyatspi.ROLE_TEXT), "3")
    # The menu is not in the accessibility tree; its third item is "Вставить".
    time.sleep(0.3)
    keys("Down", "Down", "Down", "Return")
    window.expect("Длина кабеля, м", LONG_PASTE)
    # L = 1200 m: R = 0,028 × 1200 / 2,5 × (5 × 0,0038 + 1).
    window.expect_results({"Сопротивление провода, Ом": "13,695", "Потери напряжения, В": "11,413",
                           "Потери напряжения, %": "9,511",
                           "Напряжение на нагрузке, В": "108,587"})


@case
def section_completes_inline(window):
    window.place_caret("Сечение кабеля, мм²", 0)
    keys("End", "shift+Home")
    type_text("1")
    window.expect("Сечение кабеля, мм²", "1,00")
    caret = window.caret_and_selection("Сечение кабеля, мм²")
    if caret[1] != [(1, 4)]:
        raise Failure(f"after typing 1 the section's caret and selection are {caret}, "
                      "expected ',00' selected")
    type_text("6")
    window.expect("Сечение кабеля, мм²", "16,00")
    window.expect("Диаметр, мм", "4,514")


@case
def wheel_chooses_only_in_the_focused_list(window):
    material = window.find_list("Материал")
    x, y = window.centre_of(material)
    xdotool("mousemove", str(x), str(y), "click", "5", "click", "5")
    time.sleep(0.3)  # a wheel that did act would have shown by now
    window.expect("Материал", "Алюминий", read=window.list_choice)
    # Once the list has the focus the same wheel chooses, one item a notch.
    window.click(material)
    keys("Escape")
    xdotool("click", "5")
    window.expect("Материал", "Бронза БрО12", read=window.list_choice)
    xdotool("click", "4")
    window.expect("Материал", "Алюминий", read=window.list_choice)


@case
def ac_insertion_in_the_middle(window):
    window.show_tab("Переменный ток")
    window.place_caret("Напряжение, В", 1)
    type_text("4")
    window.expect("Напряжение, В", "2420")
    # I = 1000 / (2420 × 0,92)
    window.expect("Сила тока, А", "0,44916")


@case
def open_list_type_ahead(window):
    section = window.find_list("Сечение кабеля, мм²")
    window.open_list(section)
    type_text("2")
    keys("Return")
    window.expect("Сечение кабеля, мм²", "2,50", read=window.list_choice)
    window.expect("Сопротивление провода, Ом", "0,732")
    # Keys less than half a second apart make one search ("21"), so the next
    # one waits that long.
    time.sleep(SEARCH_INTERVAL)
    window.open_list(section)
    type_text("1")
    keys("Escape")
    window.expect("Сечение кабеля, мм²", "1,00", read=window.list_choice)
    # Copper: 0,0172 × 100 / 1 × (15 × 0,00428 + 1)
    window.expect("Сопротивление провода, Ом", "1,83")


@case
def selection_insertion_in_the_middle(window):
    window.show_tab("Подбор кабеля")
    window.place_caret("Напряжение, В", 1)
    type_text("3")
    window.expect("Напряжение, В", "2320")
    # I = 1000 / (2320 × 0,92)
    window.expect("Сила тока, А", "0,46852")


NOT_CURRENT = "Не пересчитано: ошибка во вводе"
OPENED = []  # the file where the desktop's opener writes each address, and the program
SELECTION_RESULTS = ("Сечение кабеля, мм²", "Сопротивление провода, Ом", "Напряжение на нагрузке, В",
                     "Потери напряжения, В", "Потери напряжения, %")
ALLOWED_LOSS = "Допустимые потери напряжения, %"


def description_of(window, name):
    return window.find(name, window.pyatspi.ROLE_TEXT).description


def close_error_box(window, text):
    """Waits for the error box that shows the text, and closes it with Enter."""
    label = window.find_showing(f"an error box saying {text!r}", lambda r, n, _: (
        r == window.pyatspi.ROLE_LABEL and n == text))
    keys("Return")
    wait_for("the error box to close", lambda: None if window.showing(label) else True)


def question_button(window, name):
    """The button of that name in a question box of the program, looked for
    among the program's windows alone: a walk of the whole tree while dialogs
    come and go can go unanswered."""
    for top in window.app:
        if top is not None and top.getRole() == window.pyatspi.ROLE_ALERT:
            button = window.pyatspi.findDescendant(top, lambda node: node.name == name)
            if button is not None:
                return button
    return None


def tab_in_front(window, caption):
    """Waits for the tab to be in front, which the desktop reads as focused."""
    tab = window.find(caption, window.pyatspi.ROLE_PAGE_TAB)
    wait_for(f"the tab '{caption}' in front", lambda: True if tab.getState().contains(
        window.pyatspi.STATE_FOCUSED) else None)


@case
def results_after_an_error_are_marked_until_recalculated(window):
    figures = {name: window.field_text(name) for name in SELECTION_RESULTS}
    window.place_caret(ALLOWED_LOSS, 1)
    type_text("=")
    close_error_box(window, "'5=' is not a valid floating point value.")
    for name, figure in figures.items():
        window.expect(name, NOT_CURRENT, read=lambda n: description_of(window, n))
        window.expect(name, figure)
    # The keys go back to the field the box interrupted.
    keys("BackSpace")
    window.expect(ALLOWED_LOSS, "5")
    for name in SELECTION_RESULTS:
        window.expect(name, "", read=lambda n: description_of(window, n))


@case
def memo_and_radio_groups_are_named(window):
    window.find("Нагрузка задана")
    window.find("Число фаз")
    window.place_caret(ALLOWED_LOSS, 1)
    type_text("00")
    memo = window.find("Сообщение", window.pyatspi.ROLE_TEXT)
    window.expect("Сообщение", "Допустимые потери напряжения не могут быть более 100%")
    keys("BackSpace", "BackSpace")
    wait_for("the memo to hide", lambda: None if window.showing(memo) else True)


@case
def page_keys_work_from_every_kind_of_field(window):
    window.place_caret("Длина кабеля, м", 0)
    keys("ctrl+Tab")
    tab_in_front(window, "Постоянный ток")
    window.find("Проводник задан")
    window.click(window.find("Расчёт по сечению", window.pyatspi.ROLE_RADIO_BUTTON))
    keys("ctrl+Tab")
    tab_in_front(window, "Переменный ток")
    # A drop-down list with the focus, its list closed again, keeps its item.
    section = window.find_list("Сечение кабеля, мм²")
    window.open_list(section)
    keys("Escape")
    keys("ctrl+Next")
    tab_in_front(window, "Подбор кабеля")
    keys("ctrl+Prior")
    tab_in_front(window, "Переменный ток")
    window.expect("Сечение кабеля, мм²", "1,00", read=window.list_choice)
    window.open_list(section)
    keys("Escape")
    keys("ctrl+shift+Tab")
    tab_in_front(window, "Постоянный ток")
    window.place_caret("Сечение кабеля, мм²", 0)
    keys("ctrl+shift+Tab")
    tab_in_front(window, "Подбор кабеля")


@case
def keys_reach_the_window_after_replacing_a_file(window):
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "sheet.pdf")
    with open(path, "w") as existing:
        existing.write("an earlier sheet")
    window.show_tab("Подбор кабеля")
    window.place_caret("Длина кабеля, м", 6)
    keys("F10")
    window.expect("Имя файла:", f"Подбор кабеля {time.strftime('%Y-%m-%d')}.pdf")
    keys("ctrl+a")
    type_text(path)
    keys("Return")
    # "Да" is clicked a moment after the question shows, as a person reads it
    # first; the window manager has then given it the focus.
    time.sleep(1)
    window.click(wait_for("the question whether to replace the file",
                          lambda: question_button(window, "Да")))
    wait_for("the sheet to replace the file", lambda: True if open(path, "rb").read(5) == b"%PDF-"
             else None)
    type_text("5")
    window.expect("Длина кабеля, м", "100,005")
    keys("BackSpace")
    window.expect("Длина кабеля, м", "100,00")
    shutil.rmtree(folder)


def table_row(window, name, row):
    """The cells of a row of the showing table of that name, read afresh: the
    working is laid out anew as its tab changes."""
    window._nodes = None
    table = window.find(name, window.pyatspi.ROLE_TABLE).queryTable()
    return [table.getAccessibleAt(row, column).name for column in range(table.nColumns)]


@case
def working_window_reads_as_text_and_tables_and_follows_its_tab(window):
    window.show_tab("Подбор кабеля")
    keys("F9")
    window.find("Ход расчёта — Подбор кабеля")
    window.find("Ход расчёта", window.pyatspi.ROLE_LABEL)
    window.expect("Исходные данные", ["Длина кабеля", "100,00", "м"],
                  read=lambda name: table_row(window, name, 1))
    # Moved off the window, which the working window lies over.
    xdotool("search", "--name", "Ход расчёта — Подбор кабеля", "windowmove", "600", "0")
    window.place_caret("Длина кабеля, м", 6)
    type_text("1")
    window.expect("Исходные данные", ["Длина кабеля", "100,001", "м"],
                  read=lambda name: table_row(window, name, 1))
    keys("BackSpace")
    window.expect("Исходные данные", ["Длина кабеля", "100,00", "м"],
                  read=lambda name: table_row(window, name, 1))
    xdotool("search", "--name", "Ход расчёта — Подбор кабеля", "windowactivate", "--sync")
    keys("Escape")

    def closed():
        window._nodes = None
        return None if any(name == "Ход расчёта — Подбор кабеля"
                           for _, _, name, _ in window.nodes()) else True
    wait_for("the working window to close", closed)


@case
def credit_line_opens_the_about_page(window):
    opened, program = OPENED
    window.click(window.find("© Poteri, 2026", window.pyatspi.ROLE_LABEL))
    url = wait_for("the credit line to open a page", lambda: open(opened).read().strip() or None
                   if os.path.exists(opened) else None)
    if not url.startswith("file://") or not os.path.isfile(url[len("file://"):]):
        raise Failure(f"the credit line opened {url!r}, no page of the program")
    version = subprocess.run([program, "--version"], capture_output=True,
                             text=True).stdout.split()[1]
    with open(url[len("file://"):], encoding="utf-8") as page:
        if f"Версия {version}." not in page.read():
            raise Failure(f"the About page {url} does not name version {version}")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: real_window_test.py POTERI")
    program = os.path.abspath(sys.argv[1])
    for tool in ("Xvfb", "openbox", "xdotool", "xclip", "xprop", "setxkbmap", "xkbcomp", "dbus-send"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run scripts/setup.sh")
    started = time.monotonic()
    desktop = Desktop()
    failures = []
    passed = 0
    log = None
    try:
        desktop.start()
        import pyatspi  # after the bus is up: the import connects to it

        # The folder a sheet was last saved to is remembered in a scratch
        # configuration, not the user's; the desktop's opener only writes
        # down what it is asked to open.
        scratch = tempfile.TemporaryDirectory()
        opener = os.path.join(scratch.name, "xdg-open")
        with open(opener, "w") as script:
            script.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> {scratch.name}/opened\n')
        os.chmod(opener, 0o755)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_ACCESSIBILITY="1", XDG_CONFIG_HOME=scratch.name,
                   PATH=scratch.name + os.pathsep + os.environ["PATH"])
        OPENED[:] = [os.path.join(scratch.name, "opened"), program]
        log = tempfile.TemporaryFile(mode="w+")
        poteri = desktop.spawn([program], env=env, stderr=log)

        def the_app():
            desktop_node = pyatspi.Registry.getDesktop(0)
            for app in desktop_node:
                if app is not None and app.name == "poteri":
                    return app
            return None
        window = Window(pyatspi, wait_for("the program on the accessibility bus", the_app,
                                          START_TIMEOUT), desktop)
        window.find(" Расчёт потерь напряжения")
        window.expect("Потери напряжения, В", "9,865")
        for check in CASES:
            if poteri.poll() is not None:
                failures.append(check.__name__)
                print(f"FAIL {check.__name__}: the program ended with status {poteri.returncode}")
                continue
            try:
                begun = time.monotonic()
                check(window)
                passed += 1
                print(f"PASS {check.__name__} ({time.monotonic() - begun:.1f} s)")
            except Failure as failure:
                failures.append(check.__name__)
                print(f"FAIL {check.__name__}: {failure}")
                keys("Escape", "Escape")  # an open menu or list would take the next keys
    except Failure as failure:
        failures.append("start-up")
        print(f"FAIL start-up: {failure}")
    finally:
        desktop.stop()
    if failures and log is not None:
        log.seek(0)
        print("The program's error output ends:\n" + "".join(log.readlines()[-20:]))
    print(f"{passed} of {len(CASES)} cases passed in "
          f"{time.monotonic() - started:.1f} s")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
