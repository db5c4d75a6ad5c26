# SPDX-License-Identifier: GPL-3.0-or-later
"""The real poteri window on a virtual display, driven as a person drives it
and read as a screen reader reads it: a virtual X display with a window
manager and the accessibility bus, real X key and mouse events (xdotool),
and every object of the window found over AT-SPI by the caption that names
it. Shared by the tests that run the real program; run them under
dbus-run-session."""

import os
import subprocess
import tempfile
import time

# A sanitizer's build runs some three times slower, beside other work, so its
# runs wait longer (POTERI_WAIT_SCALE); waits are polled, so a fast window is
# never slowed down by them.
WAIT_SCALE = float(os.environ.get("POTERI_WAIT_SCALE", "1"))
STEP_TIMEOUT = 20.0 * WAIT_SCALE  # seconds to wait for the window to show a change; generous for a loaded machine
START_TIMEOUT = 30.0 * WAIT_SCALE  # seconds for the display, the buses and the window
SCREEN = (1024, 768)
SEARCH_INTERVAL = 0.6  # seconds; the program's list search takes keys 0.5 s apart as one
XKB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xkb")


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

    def __init__(self, screen=SCREEN):
        self.screen = screen
        self.processes = []
        self.folders = []

    def start(self):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                    f"{self.screen[0]}x{self.screen[1]}x24", "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        self.start_window_manager()
        # Only now: the window manager sets up the keyboard again as it starts.
        self.load_keyboard()
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_for("the accessibility bus", lambda: True if "true" in self.run_quiet(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.a11y.Bus"]) else None, START_TIMEOUT)

    def start_window_manager(self):
        """Openbox, started again should it end before it took the display: on
        a loaded machine it has been seen to end at once, without a word."""
        log = tempfile.TemporaryFile(mode="w+")
        manager = self.spawn(["openbox", "--sm-disable"], stderr=log)
        starts = 1

        def probe():
            nonlocal manager, starts
            if "window id" in self.run_quiet(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]):
                return True
            if manager.poll() is not None and starts < 3:
                manager = self.spawn(["openbox", "--sm-disable"], stderr=log)
                starts += 1
            return None

        try:
            wait_for("the window manager", probe, START_TIMEOUT)
        except Failure as failure:
            log.seek(0)
            raise Failure(f"{failure}; openbox started {starts} times, said: "
                          f"{log.read().strip()[-500:]!r}") from None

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

    def set_clipboard(self, text):
        """Puts the text on the clipboard, served by xclip until the display
        closes, and waits until it is there."""
        clipboard = self.spawn(["xclip", "-quiet", "-selection", "clipboard"],
                               stdin=subprocess.PIPE)
        clipboard.stdin.write(text.encode())
        clipboard.stdin.close()
        wait_for("the clipboard", lambda: True if subprocess.run(
            ["xclip", "-o", "-selection", "clipboard"], capture_output=True,
            text=True).stdout == text else None)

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
        for folder in self.folders:
            folder.cleanup()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


# Milliseconds between X key events. Where the test awaits what the keys do
# anyway, none: the server hands the program its events in order.
KEY_DELAY = 30


def keys(*names, delay=KEY_DELAY):
    xdotool("key", "--delay", str(delay), *names)


def type_text(text, delay=KEY_DELAY):
    xdotool("type", "--delay", str(delay), text)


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
        """Without xdotool's pause after the click: the events that follow
        come after it in order."""
        x, y = self.centre_of(node)
        xdotool("mousemove", str(x), str(y), "click", "--delay", "0", button)

    def click_into(self, node):
        """Clicks a field and waits until it has the focus, so that the keys
        that follow reach it and not the field a closing box gave it back to."""
        self.click(node)
        wait_for(f"'{node.name}' to take the focus",
                 lambda: True if node.getState().contains(self.pyatspi.STATE_FOCUSED) else None)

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
        self.click_into(self.find(name, self.pyatspi.ROLE_TEXT))
        keys("Home", *(["Right"] * moves))

    def items_of(self, caption):
        """The items of the list that the caption labels."""
        items = next(child for child in self.find_list(caption)
                     if child.getRole() == self.pyatspi.ROLE_LIST)
        return [item.name for item in items]

    def boxes(self):
        """The message boxes the program shows."""
        return [child for child in self.app if child is not None
                and child.getRole() == self.pyatspi.ROLE_ALERT and self.showing(child)]

    def box_text(self, box):
        return next(child.name for child in box
                    if child.getRole() == self.pyatspi.ROLE_LABEL and child.name)

    def close_boxes(self):
        """Closes each message box the program shows with its button, and those
        that show as the handlers it interrupted go on; gives their texts."""
        texts = []
        while boxes := self.boxes():
            box = boxes[0]
            texts.append(self.box_text(box))
            button = self.descendant(box, self.pyatspi.ROLE_PUSH_BUTTON)
            button.queryAction().doAction(0)

            def closed():
                try:
                    return None if self.showing(box) else True
                except Exception:  # the box is gone from the bus
                    return True
            wait_for(f"the box {texts[-1]!r} to close", closed)
        return texts

    def descendant(self, node, role):
        for child in node:
            if child.getRole() == role:
                return child
            found = self.descendant(child, role)
            if found is not None:
                return found
        return None


def launch(desktop, program, **environment):
    """Starts the program on the desktop, with the environment's additions,
    and waits for its window to show the first calculation; gives the process,
    the window and the file that collects its error output."""
    import pyatspi  # after the bus is up: the import connects to it

    # Settings and the journal's recovery copy in a folder of the run's own,
    # so that nothing a person or an earlier run left is offered at start.
    home = tempfile.TemporaryDirectory(prefix="poteri-home-")
    desktop.folders.append(home)
    environment = {"XDG_CONFIG_HOME": os.path.join(home.name, "config"),
                   "XDG_DATA_HOME": os.path.join(home.name, "data"), **environment}
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_ACCESSIBILITY="1", **environment)
    log = tempfile.TemporaryFile(mode="w+")
    process = desktop.spawn([program], env=env, stderr=log)

    def the_app():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "poteri" and app.get_process_id() == process.pid:
                return app
        return None
    window = Window(pyatspi, wait_for("the program on the accessibility bus", the_app,
                                      START_TIMEOUT), desktop)
    window.find("Расчёт потерь напряжения", pyatspi.ROLE_FRAME)
    window.expect("Потери напряжения, В", "9,865")
    return process, window, log


def error_output(log):
    """The end of what the program wrote to its error output."""
    log.seek(0)
    return "The program's error output ends:\n" + "".join(log.readlines()[-20:])
