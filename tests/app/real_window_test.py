#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real poteri window as a person does and reads it as a screen
reader does.

Starts a virtual X display with a window manager and the accessibility bus,
starts the program on it, types with real X key events (xdotool) and reads
the fields back through AT-SPI, finding each by the caption that names it.
Run under dbus-run-session:

    dbus-run-session -- python3 real_window_test.py build/app/poteri [CASE... | --part K/N]

The cases run in order on one program, each from where the one before
left the window, but for the long ones that put back what they changed,
which run alone. --part K/N runs part K of N: the first runs the cases that
follow one another, each other part one of those that run alone, so that
ctest runs the parts in parallel and every case in one of them.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from random import Random

sys.dont_write_bytecode = True  # no cache of the shared module in the source tree
from window_harness import (SCREEN, SEARCH_INTERVAL, Desktop, Failure, error_output, keys, launch,
                            type_text, wait_for, xdotool)

TEMPERATURE = "Температура, °\u0421 (<200)"  # the С is Cyrillic
LONG_PASTE = "0" * 39996 + "1200"  # beyond the toolkit's default 32767-character limit


CASES = []
ALONE = []  # cases that need no earlier case, and take long


def case(function):
    CASES.append(function)
    return function


def alone(function):
    ALONE.append(function)
    return case(function)


def part(k, n):
    """The cases of part k of n."""
    if n != 1 + len(ALONE) or not 1 <= k <= n:
        sys.exit(f"real_window_test.py has {1 + len(ALONE)} parts: the chained cases and "
                 f"{len(ALONE)} alone")
    return [c for c in CASES if c not in ALONE] if k == 1 else [ALONE[k - 2]]


@case
def window_is_centred_with_its_frame(window):
    # A frame named by the title, without its leading space.
    frame = window.find("Расчёт потерь напряжения", window.pyatspi.ROLE_FRAME)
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
    window.desktop.set_clipboard(LONG_PASTE)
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


# A number as a person types it, digits with at most one separator ("," or
# "."), with or without a leading zero or a leading separator, is the number
# the field then shows: typed key by key into an empty field or over the whole
# text, or into a list within its search interval.

SECTION = "Сечение кабеля, мм²"
# The mode that makes each field the typed input, and the mode it starts in.
MODES = {"Диаметр, мм": ("Расчёт по диаметру", "Расчёт по сечению"),
         "Сила тока, А": ("Расчёт по силе тока", "Расчёт по мощности"),
         "Сопротивление нагрузки, Ом": ("Расчёт по сопротивлению", "Расчёт по мощности")}
AC_MODES = {"Сила тока, А": ("Расчет по силе тока", "Расчет по мощности")}
# The numbers the fault was found with, each typed over the text the one
# before it left: ",5" over "12,5" selected whole.
FOUND_WITH = ["12,5", ",5", "1,5", "0.75", "4,5", "2,5", "16"]


def spellings(item):
    """An item's number as a person types it: as written, without the
    fraction's trailing zeros (and its separator if nothing is left), and
    below one each of these without the leading zero."""
    found = [item]
    trimmed = item.rstrip("0").removesuffix(",")
    if trimmed != item:
        found.append(trimmed)
    return found + [spelling[1:] for spelling in found if spelling.startswith("0,")]


def value(number):
    return 0.0 if number == "," else float(number.replace(",", "."))


def shown_after(kind, items, number, before):
    """What a field shows once the number (its separator a comma) has been
    typed: a text field the number; the section combo the first item that
    begins with it, if any; a list the item of its value, else the first item
    that begins with it (after a zero if it begins with the separator), else
    the item it showed before."""
    if kind == "text":
        return number
    if kind == "combo":
        return next((item for item in items if item.startswith(number)), number)
    written = "0" + number if number.startswith(",") else number
    return next((item for item in items if value(item) == value(number)),
                next((item for item in items if item.startswith(written)), before))


def type_number(window, caption, kind, typed, route, items=()):
    """Types the number into the field by the route, a key at a time, and
    checks what the field shows after each; the error boxes a key brings up
    (a zero on the way divides) are closed as they come."""
    text = window.find(caption, window.pyatspi.ROLE_TEXT)
    window.click_into(text)
    keys("End", "shift+Home")
    if route == "empty":
        keys("Delete")
        window.expect(caption, "")
        window.close_boxes()
    shown = window.text_of(text)
    for length, character in enumerate(typed, 1):
        shown = shown_after(kind, items, typed[:length].replace(".", ","), shown)
        type_text(character, delay=0)
        window.expect(caption, shown)
        window.close_boxes()


def paste_over(window, caption, text):
    """Pastes the text over the field's whole text with Shift+Insert: puts a
    field back as it was, however long its text."""
    window.desktop.set_clipboard(text)
    window.click_into(window.find(caption, window.pyatspi.ROLE_TEXT))
    keys("End", "shift+Home", "shift+Insert")
    window.expect(caption, text)
    window.close_boxes()


last_search = 0.0  # when a list last took keys, by the monotonic clock


def search_list(window, caption, typed, items):
    """Types the number into the focused list within the search interval, a
    search of its own after the keys of the one before."""
    global last_search
    before = window.list_choice(caption)
    for length in range(1, len(typed) + 1):
        before = shown_after("list", items, typed[:length].replace(".", ","), before)
    time.sleep(max(0.0, last_search + SEARCH_INTERVAL - time.monotonic()))
    type_text(typed, delay=0)
    last_search = time.monotonic()
    window.expect(caption, before, read=window.list_choice)


def typed_inputs(window):
    """The captions of the showing page's typed inputs, enabled or not."""
    role, state = window.pyatspi.ROLE_TEXT, window.pyatspi
    return [name for node, r, name, _ in window.nodes() if r == role and window.showing(node)
            and not node.getState().contains(state.STATE_READ_ONLY)
            and not node.getState().contains(state.STATE_MULTI_LINE)]


def results_of(window):
    return {name: window.field_text(name) for name in ("Потери напряжения, В",
                                                      "Сопротивление провода, Ом")}


def choose_mode(window, name):
    """Clicks the radio item and closes the error boxes its handlers show."""
    button = window.find(name, window.pyatspi.ROLE_RADIO_BUTTON)
    window.click(button)
    wait_for(f"'{name}' to be chosen", lambda: True if button.getState().contains(
        window.pyatspi.STATE_CHECKED) else None)
    window.close_boxes()


@alone
def numbers_typed_into_the_section_combo(window):
    window.show_tab("Постоянный ток")
    results = results_of(window)
    items = window.items_of(SECTION)
    original = window.field_text(SECTION)
    for typed in FOUND_WITH:
        type_number(window, SECTION, "combo", typed, "whole", items)
    # Each item once; from item to item the separator, the route and the
    # spelling change, so that every way is met.
    for n, item in enumerate(items):
        spelling = spellings(item)[n // 4 % len(spellings(item))]
        type_number(window, SECTION, "combo", spelling.replace(",", ",."[n % 2]),
                    ("whole", "empty")[n // 2 % 2], items)
    paste_over(window, SECTION, original)
    window.expect_results(results)


@alone
def numbers_typed_into_the_ac_section_list(window):
    window.show_tab("Переменный ток")
    results = results_of(window)
    items = window.items_of(SECTION)
    original = window.list_choice(SECTION)
    window.click(window.find_list(SECTION))
    keys("Escape")
    for typed in FOUND_WITH[1:] + [spellings(item)[n // 2 % len(spellings(item))]
                                  .replace(",", ",."[n % 2]) for n, item in enumerate(items)]:
        search_list(window, SECTION, typed, items)
    search_list(window, SECTION, original, items)
    window.expect_results(results)


@alone
def random_numbers_in_every_typed_input(window):
    random = Random(19)
    for tab, modes in (("Постоянный ток", MODES), ("Переменный ток", AC_MODES),
                       ("Подбор кабеля", AC_MODES)):
        window.show_tab(tab)
        results = results_of(window)
        originals = {caption: window.field_text(caption) for caption in typed_inputs(window)}
        kinds = {caption: ("combo", window.items_of(caption)) if caption == SECTION
                 else ("text", ()) for caption in originals}
        for n, (caption, original) in enumerate(originals.items()):
            kind, items = kinds[caption]
            mode, first = modes.get(caption, (None, None))
            if mode:
                choose_mode(window, mode)
            type_number(window, caption, kind, random_number(random), ("whole", "empty")[n % 2],
                        items)
            paste_over(window, caption, original)
            if mode:
                choose_mode(window, first)
        # Back in their first modes, the typed inputs as they were.
        for caption, original in originals.items():
            node = window.find(caption, window.pyatspi.ROLE_TEXT)
            if (window.text_of(node) != original
                    and node.getState().contains(window.pyatspi.STATE_ENABLED)):
                paste_over(window, caption, original)
        window.expect_results(results)
        for caption, original in originals.items():
            window.expect(caption, original)


def random_number(random):
    """Digits with at most one separator: an integer part (none, a zero, or
    digits that begin with no zero) and a fraction (none, a separator alone,
    or a separator and digits), not both empty."""
    whole = random.choice(["", "0", str(random.randint(1, 9)) + "".join(
        random.choice("0123456789") for _ in range(random.randint(0, 3)))])
    decimals = random.randint(1 if not whole else -1, 4)
    if decimals < 0:
        return whole
    return whole + random.choice(",.") + "".join(
        random.choice("0123456789") for _ in range(decimals))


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


def heard(window, event_names, action, matches):
    """The desktop's events of those names heard while the action runs, until
    one matches: a screen reader hears what a listener on the bus hears."""
    from gi.repository import GLib
    events = []

    def listener(event):
        events.append((event.type, event.source.getRole(), event.source.name, event.detail1))
    for name in event_names:
        window.pyatspi.Registry.registerEventListener(listener, name)
    try:
        action()
        context = GLib.MainContext.default()

        def probe():
            while context.iteration(False):
                pass
            return next((e for e in events if matches(*e)), None)
        return wait_for(f"an event {event_names} that matches", probe)
    finally:
        for name in event_names:
            window.pyatspi.Registry.deregisterEventListener(listener, name)


@case
def memo_messages_reach_a_screen_reader(window):
    """Issue 29, 11: a new message is shown by an object in the notification
    role named by it, which a screen reader announces as it shows."""
    message = "Допустимые потери напряжения не могут быть более 100%"

    window.show_tab("Подбор кабеля")

    def type_too_much():
        window.place_caret(ALLOWED_LOSS, 1)
        type_text("00")
    heard(window, ["object:state-changed:showing", "object:announcement"], type_too_much,
          lambda kind, role, name, detail: detail == 1 and message in (name or "") and role in (
              window.pyatspi.ROLE_NOTIFICATION, window.pyatspi.ROLE_ALERT))
    keys("BackSpace", "BackSpace")
    window.expect(ALLOWED_LOSS, "5")


@case
def page_tabs_say_which_is_in_front(window):
    """Issue 29, 11: the tab in front is selected, the others not, and the
    desktop hears the selection move."""
    window.show_tab("Подбор кабеля")
    tabs = ["Постоянный ток", "Переменный ток", "Подбор кабеля"]

    def selected():
        return [name for name in tabs if window.find(name, window.pyatspi.ROLE_PAGE_TAB)
                .getState().contains(window.pyatspi.STATE_SELECTED)]
    if selected() != ["Подбор кабеля"]:
        raise Failure(f"the tabs read as selected: {selected()}")
    heard(window, ["object:state-changed:selected"], lambda: keys("ctrl+Prior"),
          lambda kind, role, name, detail: detail == 1 and name == "Переменный ток")
    if selected() != ["Переменный ток"]:
        raise Failure(f"after Ctrl+PgUp the tabs read as selected: {selected()}")
    keys("ctrl+Next")
    tab_in_front(window, "Подбор кабеля")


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
    # The title block's form first: its answers as they were, then on.
    window.expect("Объект:", "")
    keys("Return")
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
    working = window.find("Ход расчёта — Подбор кабеля")
    # Issue 29, 13: with no room beside the main window on this screen, it
    # lies against the screen's right edge, over as little of it as it can.
    main = window.find("Расчёт потерь напряжения", window.pyatspi.ROLE_FRAME)
    placed = working.queryComponent().getExtents(window.pyatspi.DESKTOP_COORDS)
    under = main.queryComponent().getExtents(window.pyatspi.DESKTOP_COORDS)
    if placed.x + placed.width > SCREEN[0] or SCREEN[0] - (placed.x + placed.width) > 20 \
            or placed.y < 0 or placed.y + placed.height > SCREEN[1] or placed.x <= under.x:
        raise Failure(f"the working window lies at {placed.x},{placed.y} {placed.width}x"
                      f"{placed.height}, the main window at {under.x},{under.y}")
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


@case
def credit_line_is_reached_by_tab_and_a_failed_open_is_said(window):
    """Issue 29, 11: Tab reaches the credit line and Enter opens its page; a
    page no program can show is said in a box."""
    opened, program = OPENED
    credit = window.find("© Poteri, 2026", window.pyatspi.ROLE_LABEL)
    window.show_tab("Подбор кабеля")
    window.place_caret(ALLOWED_LOSS, 0)
    for _ in range(40):
        if credit.getState().contains(window.pyatspi.STATE_FOCUSED):
            break
        keys("Tab")
    else:
        raise Failure("Tab never reached the credit line")
    failing = os.path.join(os.path.dirname(opened), "fail")
    open(failing, "w").close()
    try:
        keys("Return")
        label = window.find_showing("the box saying the page was not opened", lambda r, n, _: (
            r == window.pyatspi.ROLE_LABEL and n.startswith("Не удалось открыть страницу")))
        if "about.html" not in label.name:
            raise Failure(f"the box says {label.name!r}, not where the page is")
        keys("Return")
        wait_for("the box to close", lambda: None if window.showing(label) else True)
    finally:
        os.remove(failing)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: real_window_test.py POTERI [CASE... | --part K/N]")
    program = os.path.abspath(sys.argv[1])
    if sys.argv[2:3] == ["--part"]:
        cases = part(*(int(n) for n in sys.argv[3].split("/")))
    else:
        cases = [c for c in CASES if len(sys.argv) == 2 or c.__name__ in sys.argv[2:]]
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
        # The folder a sheet was last saved to is remembered in a scratch
        # configuration, not the user's; the desktop's opener only writes
        # down what it is asked to open.
        scratch = tempfile.TemporaryDirectory()
        opener = os.path.join(scratch.name, "xdg-open")
        with open(opener, "w") as script:
            # It fails, as with no browser, while the file "fail" is there.
            script.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> {scratch.name}/opened\n'
                         f'[ -e {scratch.name}/fail ] && exit 3\nexit 0\n')
        os.chmod(opener, 0o755)
        OPENED[:] = [os.path.join(scratch.name, "opened"), program]
        poteri, window, log = launch(desktop, program, XDG_CONFIG_HOME=scratch.name,
                                     PATH=scratch.name + os.pathsep + os.environ["PATH"])
        for check in cases:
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
        print(error_output(log))
    print(f"{passed} of {len(cases)} cases passed in "
          f"{time.monotonic() - started:.1f} s")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
