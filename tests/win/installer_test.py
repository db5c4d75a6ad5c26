#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows installer and the portable zip, under Wine.

Installs silently (/S), checks that the program's folder holds exactly what
was packed, that the Start menu's shortcuts start the programs they name,
that "poteri" typed in cmd.exe finds the console program on the PATH, and
that the entry in "Apps" is there; then uninstalls silently and checks that
nothing of it is left and the PATH is as it was. The zip is unpacked into a
folder with a Cyrillic name and run from there. Standard output and errors
of every program are read from files: a pipe would stay open behind Wine's
services.

Wine is used as it is set up: WINEPREFIX names a prefix whose server runs.
Usage: installer_test.py PACKAGE_FOLDER LINUX_PROGRAM
"""

import os
import struct
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Poteri"
ENVIRONMENT_KEY = r"HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
INSTALLED = r"C:\Program Files\Poteri"
START_MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs"
WINDOW_SHORTCUT = "Расчёт потерь напряжения.lnk"
CONSOLE_SHORTCUT = "Расчёт потерь напряжения — командная строка.lnk"

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)


def unix_path(windows_path):
    """Where a path on Wine's drive C: lies."""
    drive, rest = windows_path.split(":", 1)
    assert drive.upper() == "C"
    return Path(os.environ["WINEPREFIX"]) / "drive_c" / rest.lstrip("\\").replace("\\", "/")


def wine(*args, cwd=None, timeout=120):
    """Runs a Windows program; its status, output and errors, read from files."""
    with tempfile.TemporaryDirectory() as folder:
        out, err = Path(folder) / "out", Path(folder) / "err"
        with open(out, "wb") as o, open(err, "wb") as e:
            status = subprocess.run(["wine", *args], stdin=subprocess.DEVNULL, stdout=o, stderr=e,
                                    cwd=cwd, timeout=timeout).returncode
        return status, out.read_bytes(), err.read_bytes()


def registry(key):
    """A key's values as reg.exe exports them (UTF-16), or None when it is missing."""
    with tempfile.TemporaryDirectory() as folder:
        exported = Path(folder) / "key.reg"
        status, _, _ = wine("reg", "export", key, "Z:" + str(exported).replace("/", "\\"), "/y")
        if status != 0 or not exported.exists():
            return None
        text = exported.read_bytes().decode("utf-16")
    values = {}
    for line in text.splitlines():
        if line.startswith('"') and '"=' in line:
            name, value = line.split('"=', 1)
            values[name[1:]] = value
    return values


def path_variable():
    status, out, _ = wine("reg", "query", ENVIRONMENT_KEY, "/v", "Path")
    assert status == 0, "the PATH cannot be read"
    line = next(l for l in out.decode("utf-8", "replace").splitlines() if "REG_" in l)
    return line.split("REG_EXPAND_SZ", 1)[1].strip() if "REG_EXPAND_SZ" in line else line


def shortcut(path):
    """The target, arguments and working folder a Shell Link (.lnk) names."""
    data = path.read_bytes()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if flags & 0x2:  # HasLinkInfo
        size, header = struct.unpack_from("<II", data, at)
        base = struct.unpack_from("<I", data, at + 16)[0]
        if header >= 0x24:
            unicode_base = struct.unpack_from("<I", data, at + 28)[0]
            end = data.index(b"\0\0", at + unicode_base)
            end += (end - at - unicode_base) % 2
            target = data[at + unicode_base:end].decode("utf-16-le")
        else:
            target = data[at + base:data.index(b"\0", at + base)].decode("latin-1")
        at += size
    strings = {}
    for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "folder"), (0x20, "arguments"),
                      (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            strings[name] = data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
            at += 2 + 2 * count
    return target, strings.get("arguments", ""), strings.get("folder", "")


def split_arguments(line):
    """A command line's arguments as Windows reads them: blanks apart, quotes around blanks."""
    words, word, quoted = [], None, False
    for c in line:
        if c == '"':
            quoted = not quoted
            word = word or ""
        elif c in " \t" and not quoted:
            if word is not None:
                words.append(word)
            word = None
        else:
            word = (word or "") + c
    return words + ([word] if word is not None else [])


def files_under(folder):
    return {p.relative_to(folder).as_posix(): p.read_bytes()
            for p in sorted(folder.rglob("*")) if p.is_file()}


def linux(program, *args, cwd=None):
    ran = subprocess.run([program, *args], capture_output=True, cwd=cwd)
    return ran.returncode, ran.stdout, ran.stderr


def install(package, linux_program):
    setup = next(package.glob("Poteri-*-setup.exe"))
    stage = next(p for p in package.iterdir() if p.is_dir())
    installed = unix_path(INSTALLED)
    path_before = path_variable()

    status, _, _ = wine(str(setup), "/S")
    check(status == 0, "the installer installs silently")
    packed = files_under(stage)
    on_disk = files_under(installed)
    check(on_disk.pop("uninstall.exe", None) is not None, "the uninstaller is installed")
    check(on_disk == packed, "the program's folder holds what was packed: " + ", ".join(packed))

    entry = registry(UNINSTALL_KEY) or {}
    check("Poteri — Расчёт потерь напряжения" in entry.get("DisplayName", "")
          and entry.get("DisplayVersion") == '"1.0.0.0"', "the entry in Apps names the program")
    check("uninstall.exe" in entry.get("UninstallString", ""), "the entry removes the program")
    check(INSTALLED.lower() in path_variable().lower().split(";"), "the program's folder is on the PATH")

    menu = unix_path(START_MENU)
    target, arguments, _ = shortcut(menu / CONSOLE_SHORTCUT)
    check(target.lower().endswith(r"\cmd.exe") and "poteri.com" in arguments,
          f"the command line's shortcut opens a console: {target} {arguments}")
    # The console the shortcut keeps open is here one that ends.
    status, out, _ = wine(target, *split_arguments(arguments.replace("/k", "/c", 1)))
    # The Windows help, which leaves out what is not made there.
    check((status, out) == wine(str(installed / "poteri.com"), "--help")[:2]
          and b"poteri dc|ac|select" in out and b"--report" not in out,
          "the command line's shortcut shows the program's help")
    status, out, _ = wine("cmd", "/c", "poteri select --material мед --length 12,5")
    check((status, out) == linux(linux_program, "select", "--material", "мед", "--length",
                                 "12,5")[:2],
          "'poteri select' typed in cmd.exe is answered by poteri.com on the PATH")

    window = installed / "poteri.exe"
    if window.exists():
        target, _, _ = shortcut(menu / WINDOW_SHORTCUT)
        check(target.lower() == (INSTALLED + r"\poteri.exe").lower(),
              f"the window's shortcut names it: {target}")
        started = subprocess.Popen(["wine", target], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(5)
        check(started.poll() is None, "the window starts from its shortcut's target")
        started.terminate()
        started.wait(30)
    else:
        check(not (menu / WINDOW_SHORTCUT).exists(), "no window, and no shortcut to one")

    uninstaller = INSTALLED + r"\uninstall.exe"
    status, _, _ = wine(uninstaller, "/S")
    check(status == 0, "the uninstaller starts silently")
    # It runs on from a copy of itself, so that it can remove itself.
    for _ in range(120):
        if not installed.exists() and registry(UNINSTALL_KEY) is None:
            break
        time.sleep(0.5)
    check(not installed.exists(), "the program's folder is removed")
    check(not (menu / CONSOLE_SHORTCUT).exists() and not (menu / WINDOW_SHORTCUT).exists(),
          "the shortcuts are removed")
    check(registry(UNINSTALL_KEY) is None, "the entry in Apps is removed")
    check(path_variable() == path_before, "the PATH is as it was")


def portable(package, linux_program):
    archive = next(package.glob("Poteri-*-windows-x64.zip"))
    with tempfile.TemporaryDirectory() as folder:
        unpacked = Path(folder) / "Программы и журналы"
        with zipfile.ZipFile(archive) as z:
            z.extractall(unpacked)
        program = next(unpacked.glob("*/poteri.com"))
        here = program.parent
        status, out, err = wine(str(program), "select", "--csv", "lines.csv", cwd=here)
        check((status, out, err) == linux(linux_program, "select", "--csv", "lines.csv", cwd=here),
              "the zip's program answers its sample schedule as the Linux build does")


def main():
    package, linux_program = Path(sys.argv[1]), os.path.abspath(sys.argv[2])
    # Both programs in one language: without it the Linux one speaks Russian
    # and the Windows one Wine's language of the system.
    os.environ["LANGUAGE"] = "ru"
    install(package, linux_program)
    portable(package, linux_program)
    print(f"installer and zip: {len(failures)} checks failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
