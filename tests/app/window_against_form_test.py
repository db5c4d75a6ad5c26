#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the same user actions into the real window, with X events, and on
the headless form, through form_replay, and after every action compares each
field of the page in front, read over AT-SPI, and every error box with what
the form shows after the same actions.

First the sequences that once found the window raising events of its own,
then seeded random sequences of typed keys (at any caret and selection),
deletes, pastes, list and radio choices, each on a freshly started program:

    dbus-run-session -- python3 window_against_form_test.py POTERI FORM_REPLAY [SEED]

--fixed plays the fixed sequences alone, --seeds FIRST:COUNT the random
sequences of those seeds alone, so that ctest plays them in parallel.
"""

import json
import os
import shutil
import subprocess
import sys
import time
from random import Random

sys.dont_write_bytecode = True  # no cache of the shared module in the source tree
from window_harness import (SEARCH_INTERVAL, STEP_TIMEOUT, Desktop, Failure, brief, error_output,
                            keys, launch, wait_for, xdotool)

SEQUENCES = 24
ACTIONS = 10
SEED = 19

# The X key that types each character the sequences type; the Russian
# letters are on the test keyboard's AltGr level.
KEY_NAMES = {**{digit: digit for digit in "0123456789"}, ",": "comma", ".": "period",
             "=": "equal", "-": "minus", "a": "a", " ": "space", "\b": "BackSpace",
             "\x1b": "Escape", "\r": "Return", "\x16": "ctrl+v", "\x1a": "ctrl+z",
             **{letter: "Cyrillic_" + name for letter, name in (
                 ("М", "EM"), ("м", "em"), ("е", "ie"), ("Н", "EN"), ("О", "O"), ("о", "o"),
                 ("Т", "TE"), ("Д", "DE"), ("Ч", "CHE"), ("Г", "GHE"), ("а", "a"), ("л", "el"),
                 ("к", "ka"), ("С", "ES"), ("П", "PE"), ("Ф", "EF"), ("р", "er"), ("з", "ze"),
                 ("в", "ve"))}}
# Keys typed into the numeric fields: what the key filter passes, what it
# swallows (a letter, signs, space, Enter, Escape, the paste and undo keys).
TEXT_KEYS = "0123456789" * 3 + ",.,.\b\b=-a \x1b\r\x16\x1a"
# Keys typed into a list: the first letters of items and more, digits and
# separators for the section list, and the control keys.
LIST_KEYS = "МеНоОТДЧГалкСПФрзв0123456,.\b\x1b\r"
# Texts pasted over a selection: numbers in the forms the reading rule takes
# and texts it refuses.
PASTES = ["0", ",", "1,5", "12", "-5", " 12 ", "1E3", "x", "12,5,3", "2,50", "100", "0,92",
          "220", "35", "Медь", "1.5", "12=", "1e-5", "300,0", "0,0001"]


class Action:
    """One user action; the form's replay line, and a line for a person."""

    def __init__(self, kind, field=None, start=0, length=None, text="", index=-1, tab=None):
        self.kind = kind  # type, delete, paste, choose, focus, open, tab
        self.field = field
        self.start = start
        self.length = length  # None: to the end of the text
        self.text = text
        self.index = index
        self.tab = tab

    def resolve(self, state):
        """The action at the field's text as it is now."""
        if self.field and self.length is None:
            self.length = len(state["fields"][self.field]["text"]) - self.start

    def line(self):
        codes = ",".join(str(ord(c)) for c in self.text) or "-"
        return {"type": f"type {self.field} {self.start} {self.length} {codes}",
                "delete": f"delete {self.field} {self.start} {self.length}",
                "paste": f"paste {self.field} {self.start} {self.length} {codes}",
                "choose": f"choose {self.field} {self.index}"}.get(self.kind)

    def __str__(self):
        at = f" at {self.start}+{self.length}" if self.kind in ("type", "delete", "paste") else ""
        what = {"type": f" {self.text!r}", "paste": f" {self.text!r}",
                "choose": f" item {self.index}", "tab": f" {self.tab!r}"}.get(self.kind, "")
        return f"{self.kind} {self.field or ''}{what}{at}".replace("  ", " ")


class Form:
    """The headless form, played by form_replay."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, encoding="utf-8")
        self.fields = {field["name"]: field for field in self.ask(["fields"])[0]}

    def ask(self, lines):
        self.process.stdin.write("".join(line + "\n" for line in lines))
        self.process.stdin.flush()
        return [json.loads(self.process.stdout.readline()) for _ in lines]

    def after(self, actions):
        """What a fresh form shows after the actions."""
        lines = [line for line in (action.line() for action in actions) if line]
        return self.ask(["reset", *lines])[-1]

    def stop(self):
        self.process.stdin.close()
        self.process.wait()


class Page:
    """The objects of a page of the window that show its fields, found by the
    captions that name them, within the page that holds them."""

    def __init__(self, window, fields):
        self.window = window
        at = window.pyatspi
        first = next(f for f in fields if f["kind"] == "text")
        sheet = window.find(first["caption"], at.ROLE_TEXT).parent
        nodes = []
        self.walk(sheet, nodes)
        self.nodes = {}
        for field in fields:
            kind, caption = field["kind"], field["caption"]
            if kind in ("text", "result", "combo"):
                self.nodes[field["name"]] = next(
                    n for n, r, name, _ in nodes if r == at.ROLE_TEXT and name == caption)
            if kind in ("list", "combo"):
                self.nodes[field["name"] + "/list"] = next(
                    n for n, r, _, labels in nodes if r == at.ROLE_COMBO_BOX and caption in labels)
            if kind == "list":
                self.nodes[field["name"]] = self.nodes[field["name"] + "/list"]
            if kind == "radio":
                self.nodes[field["name"]] = [next(n for n, r, name, _ in nodes
                                                  if r == at.ROLE_RADIO_BUTTON and name == item)
                                             for item in field["items"]]
            if kind == "memo":
                self.nodes[field["name"]] = next(
                    n for n, r, _, _ in nodes if r == at.ROLE_TEXT
                    and n.getState().contains(at.STATE_MULTI_LINE))

    def walk(self, node, nodes):
        for child in node:
            if child is None:
                continue
            role = child.getRole()
            nodes.append((child, role, child.name, self.window.labels_of(child)))
            if role != self.window.pyatspi.ROLE_LIST:
                self.walk(child, nodes)

    def state(self, node, flag):
        return node.getState().contains(flag)

    def shows(self, field):
        """What the window shows of the field, as shown() puts the form's."""
        at, node = self.window.pyatspi, self.nodes[field["name"]]
        kind = field["kind"]
        if kind in ("text", "result", "combo"):
            return self.window.text_of(node), self.state(node, at.STATE_ENABLED)
        if kind == "list":
            return node.name, self.state(node, at.STATE_ENABLED)
        if kind == "radio":
            checked = [i for i, button in enumerate(node) if self.state(button, at.STATE_CHECKED)]
            return (checked[0] if len(checked) == 1 else checked,
                    self.state(node[0], at.STATE_ENABLED))
        visible = self.state(node, at.STATE_SHOWING)
        return visible, self.window.text_of(node) if visible else None


def shown(field, state):
    """What the form holds of the field, as the window shows it."""
    held = state["fields"][field["name"]]
    kind = field["kind"]
    if kind in ("text", "result", "combo", "list"):
        return held["text"], held["enabled"]
    if kind == "radio":
        return held["item"], held["enabled"]
    return held["visible"], "\n".join(held["lines"]) if held["visible"] else None


class Player:
    """Plays actions into the window with X events and checks that it then
    shows what the form shows."""

    def __init__(self, window, fields, desktop):
        self.window = window
        self.fields = fields
        self.desktop = desktop
        self.tab = next(iter(fields.values()))["tab"]
        self.pages = {}
        self.last_search = 0.0

    def on_page(self):
        return [f for f in self.fields.values() if f["tab"] == self.tab and f["kind"] != "label"]

    def page(self):
        if self.tab not in self.pages:
            self.pages[self.tab] = Page(self.window, self.on_page())
        return self.pages[self.tab]

    def node(self, name, suffix=""):
        return self.page().nodes[name + suffix]

    def play(self, action, state):
        """Plays the action and closes the error boxes the form says it shows;
        gives their texts as the window showed them."""
        kind, field = action.kind, self.fields.get(action.field)
        if kind == "tab":
            self.window.show_tab(action.tab)
            self.tab = action.tab
            return []
        if kind == "focus":
            self.focus(self.node(action.field))
            return []
        if kind == "open":
            self.open_list(field)
            keys("Escape", delay=0)
            self.wait_closed(field)
            return []
        if kind == "choose" and field["kind"] == "radio":
            self.window.click(self.node(action.field)[action.index])
            return self.boxes(state["boxes"])
        if kind == "choose":
            self.open_list(field)
            keys("Home", *["Down"] * action.index, "Return", delay=0)
            boxes = self.boxes(state["boxes"])
            self.wait_closed(field)
            return boxes
        if kind == "type" and field["kind"] == "list":
            self.open_list(field)
            keys("Escape", delay=0)
            self.wait_closed(field)
            time.sleep(max(0.0, self.last_search + SEARCH_INTERVAL - time.monotonic()))
            keys(*(KEY_NAMES[c] for c in action.text), delay=0)
            return self.boxes(state["boxes"])
        if kind == "paste":
            self.desktop.set_clipboard(action.text)
        self.select(action)
        if kind == "delete":
            keys("Delete", delay=0)
        elif kind == "paste":
            keys("shift+Insert", delay=0)
        else:
            # A key that shows a box takes the input until the box is closed.
            shown_boxes = []
            for character, key in zip(action.text, state["keys"]):
                keys(KEY_NAMES[character], delay=0)
                shown_boxes += self.boxes(key["boxes"])
            return shown_boxes
        return self.boxes(state["boxes"])

    def after_search(self):
        self.last_search = time.monotonic()

    def focus(self, node):
        self.window.click(node)

        def focused():
            if self.window.boxes():
                return "box"
            return True if node.getState().contains(self.window.pyatspi.STATE_FOCUSED) else None
        if wait_for("the field to take the focus", focused) == "box":
            raise Failure("the window shows an error box the form does not: "
                          f"{self.window.box_text(self.window.boxes()[0])!r}")

    def select(self, action):
        """Clicks the field, then selects with Home, Right and Shift+Right, and
        waits until the field shows that caret and selection. On a loaded
        machine the keys have been seen to land as another selection; they are
        played once more then, rather than the sequence failing for the test's
        own sake."""
        field = self.node(action.field)
        end = action.start + action.length
        wanted = (end, [(action.start, end)] if action.length else [])

        def placed():
            text = field.queryText()
            selections = [tuple(text.getSelection(i)) for i in range(text.getNSelections())]
            return True if (text.caretOffset, selections) == wanted else None

        for attempt in range(2):
            self.window.click(field)
            keys("Home", *["Right"] * action.start, *["shift+Right"] * action.length, delay=0)
            try:
                wait_for("the caret and selection", placed, 5.0 if attempt == 0 else STEP_TIMEOUT)
                return
            except Failure:
                if attempt == 1:
                    raise

    def open_list(self, field):
        combo = self.node(field["name"], "/list")
        if field["kind"] == "combo":
            box = combo.queryComponent().getExtents(self.window.pyatspi.DESKTOP_COORDS)
            xdotool("mousemove", str(box.x + box.width - 6), str(box.y + box.height // 2),
                    "click", "--delay", "0", "1")
        else:
            self.window.click(combo)
        items = next(c for c in combo if c.getRole() == self.window.pyatspi.ROLE_LIST)
        wait_for("the list to open", lambda: True if self.window.showing(items) else None)
        # Out of the way, so that no item is under the pointer.
        xdotool("mousemove", "0", "0")

    def wait_closed(self, field):
        combo = self.node(field["name"], "/list")
        items = next(c for c in combo if c.getRole() == self.window.pyatspi.ROLE_LIST)
        wait_for("the list to close", lambda: None if self.window.showing(items) else True)

    def boxes(self, expected):
        """Waits for as many error boxes as the form showed and closes them."""
        texts = []
        while len(texts) < len(expected):
            wait_for("an error box", lambda: True if self.window.boxes() else None)
            texts += self.window.close_boxes()
        return texts

    def check(self, state, boxes, story):
        """The window shows what the form shows, and no box is left."""
        if boxes != state["boxes"]:
            raise Failure(f"the window showed the error boxes {boxes}, the form "
                          f"{state['boxes']}" + story())
        fields = self.on_page()
        page = self.page()
        differences = []

        def agree():
            seen = [(f["name"], page.shows(f), shown(f, state)) for f in fields]
            differences[:] = [(name, window, form) for name, window, form in seen
                              if window != form]
            return None if differences else True
        try:
            wait_for("the window to show what the form shows", agree, STEP_TIMEOUT)
        except Failure as failure:
            raise Failure(("; ".join(f"{name} shows {brief(str(seen))}, the form "
                                     f"{brief(str(held))}" for name, seen, held in differences)
                           or str(failure)) + story())
        if self.window.boxes():
            raise Failure(f"the window shows an error box the form does not: "
                          f"{self.window.box_text(self.window.boxes()[0])!r}" + story())


def random_action(random, player, state):
    """An action on an input of the page in front, or a change of page."""
    tabs = sorted({f["tab"] for f in player.fields.values()})
    if random.random() < 0.1:
        return Action("tab", tab=random.choice([t for t in tabs if t != player.tab]))
    inputs = [f for f in player.on_page() if f["kind"] in ("text", "combo", "list", "radio")
              and state["fields"][f["name"]]["enabled"]]
    field = random.choice(inputs)
    name, kind = field["name"], field["kind"]
    if kind == "radio":
        return Action("choose", name, index=random.randrange(len(field["items"])))
    if kind == "list":
        roll = random.random()
        if roll < 0.5:
            return Action("type", name, text="".join(random.choice(LIST_KEYS)
                                                     for _ in range(random.randint(1, 3))))
        if roll < 0.9:
            return Action("choose", name, index=random.randrange(len(field["items"])))
        return Action("open", name)
    size = len(state["fields"][name]["text"])
    roll = random.random()
    if roll < 0.3:
        start, length = 0, size
    elif roll < 0.5:
        start, length = size, 0
    else:
        start = random.randint(0, size)
        length = random.randint(0, size - start)
    roll = random.random()
    if roll < 0.5:
        return Action("type", name, start, length,
                      "".join(random.choice(TEXT_KEYS) for _ in range(random.randint(1, 4))))
    if roll < 0.65:
        return Action("delete", name, start, length)
    if roll < 0.8:
        return Action("paste", name, start, length, random.choice(PASTES))
    if kind == "combo" and roll < 0.9:
        return (Action("choose", name, index=random.randrange(len(field["items"])))
                if roll < 0.86 else Action("open", name))
    return Action("focus", name)


def searched_in_time(action, fields, state):
    """A list's keys come as one search: no box may take the later ones."""
    if action.kind != "type" or fields[action.field]["kind"] != "list":
        return True
    return not any(key["boxes"] for key in state["keys"][:-1])


# Sequences that once showed the window raising events the form does not.
FIXED = {
    "the section combo matching its text as it loses the focus or opens its list": [
        Action("paste", "DlinaDC", text="x"), Action("focus", "SechenieDC"),
        Action("focus", "NaprajenieDC"), Action("open", "SechenieDC"),
        Action("focus", "NaprajenieDC")],
    "the same after the diameter mode wrote an item's text": [
        Action("choose", "SD", index=1), Action("type", "DiametrDC", text="1,6964"),
        Action("choose", "SD", index=0), Action("paste", "DlinaDC", text="x"),
        Action("focus", "SechenieDC"), Action("focus", "NaprajenieDC"),
        Action("open", "SechenieDC")],
    "Backspace and Escape in a list's search": [
        Action("type", "MaterialDC", text="М\bе"), Action("type", "MaterialDC", text="М\x1bе"),
        Action("type", "MaterialDC", text="ме")],
}


def run(desktop, program, form, name, next_action):
    """Plays a sequence on a freshly started program; next_action gives each
    action from the player and the form's state, None at the end."""
    process, window, log = launch(desktop, program)
    player = Player(window, form.fields, desktop)
    history = []
    state = form.after(history)

    def story():
        return (f"\nin the sequence {name!r} after:\n  "
                + "\n  ".join(str(a) for a in history) + "\n" + error_output(log))
    try:
        player.check(state, [], story)
        while (action := next_action(player, state)) is not None:
            action.resolve(state)
            # An action the form does not see leaves it as it was, and shows
            # no box.
            after = (form.after(history + [action]) if action.line()
                     else dict(state, boxes=[], keys=[]))
            if not searched_in_time(action, form.fields, after):
                continue
            history.append(action)
            try:
                boxes = player.play(action, after)
            except Failure as failure:
                raise Failure(str(failure) + story())
            state = after
            player.check(state, boxes, story)
            if action.kind == "type" and form.fields[action.field]["kind"] == "list":
                player.after_search()
    finally:
        process.terminate()
        process.wait()


USAGE = "usage: window_against_form_test.py POTERI FORM_REPLAY [SEED | --fixed | " \
        "--seeds FIRST:COUNT]"


def chosen_sequences(arguments):
    """The fixed sequences and the seeds of the random ones the arguments ask for."""
    if not arguments:
        return FIXED, range(SEED, SEED + SEQUENCES)
    if arguments == ["--fixed"]:
        return FIXED, range(0)
    if len(arguments) == 2 and arguments[0] == "--seeds":
        first, count = (int(n) for n in arguments[1].split(":"))
        return {}, range(first, first + count)
    if len(arguments) == 1 and arguments[0].isdigit():
        return FIXED, range(int(arguments[0]), int(arguments[0]) + SEQUENCES)
    sys.exit(USAGE)


def main():
    if len(sys.argv) < 3:
        sys.exit(USAGE)
    program, replay = (os.path.abspath(path) for path in sys.argv[1:3])
    fixed, seeds = chosen_sequences(sys.argv[3:])
    for tool in ("Xvfb", "openbox", "xdotool", "xclip", "setxkbmap", "xkbcomp", "dbus-send"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run scripts/setup.sh")
    started = time.monotonic()
    desktop = Desktop()
    form = Form(replay)
    failures = []
    sequences = [(name, iter(actions)) for name, actions in fixed.items()]
    sequences += [(f"random, seed {seed}", Random(seed)) for seed in seeds]
    try:
        desktop.start()
        for name, source in sequences:
            begun = time.monotonic()
            if isinstance(source, Random):
                count = iter(range(ACTIONS))

                def next_action(player, state, random=source, count=count):
                    return random_action(random, player, state) if next(count, None) is not None \
                        else None
            else:
                def next_action(player, state, source=source):
                    return next(source, None)
            try:
                run(desktop, program, form, name, next_action)
                print(f"PASS {name} ({time.monotonic() - begun:.1f} s)")
            except Failure as failure:
                failures.append(name)
                print(f"FAIL {name}: {failure}")
    except Failure as failure:
        failures.append("start-up")
        print(f"FAIL start-up: {failure}")
    finally:
        desktop.stop()
        form.stop()
    print(f"{len(sequences) - len(failures)} of {len(sequences)} sequences agreed in "
          f"{time.monotonic() - started:.1f} s")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
