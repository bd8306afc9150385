#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A sound module that cannot be used, told by the real program where its user looks.

    module_check.py PROGRAM WORDS [SOUND_MODULE_FILE_NAME FILE]

The program is copied into a folder of its own, with FILE beside it under the sound module's name
(where the program looks first; without FILE there is none): a module of another build (its
interface changed), or a library that is no module of the tool. The program runs
with --sound in a private session (see atspisession.py); F8 opens the settings window, whose sound
line must say why there is no sound (WORDS), and F1 the help, which must say it above its pages,
both read as a screen reader reads them. The program must keep running. Every check prints "ok" or "FAIL"
with what it saw; the exit code is 1 when one failed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from atspisession import AtspiSession, SessionError, pump, report, tool_frames, walk

SETTINGS = "Einstellungen – KLANGLUPE"
HELP = "Hilfe – KLANGLUPE"


def wait_for(glib, find, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        pump(glib, 0.05)
    return None


def frame_named(pyatspi, title):
    for _, frame in tool_frames(pyatspi):
        if frame.name == title:
            return frame
    return None


def labels_saying(pyatspi, frame, words):
    return [node.name for node in walk(frame)
            if node.getRoleName() == "label" and words in (node.name or "") and
            node.getState().contains(pyatspi.STATE_SHOWING)]


def run(program, words, placed):
    results = []

    def check(name, passed, seen=""):
        results.append((name, bool(passed), seen))

    folder = tempfile.mkdtemp(prefix="klanglupe-module-")
    try:
        copy = os.path.join(folder, "klanglupe")
        shutil.copy2(program, copy)
        for name, source in placed.items():
            shutil.copy2(source, os.path.join(folder, name))
        with AtspiSession(copy, ["--sound"], screen="1024x768") as session:
            os.environ.update(session.environment)
            import pyatspi  # connects to the session's buses
            from gi.repository import GLib

            main_window = wait_for(GLib, lambda: frame_named(pyatspi, "KLANGLUPE"))
            check("the main window opens", main_window is not None)
            if main_window is None:
                return report(results)

            def key(name):
                subprocess.run(["xdotool", "key", name], env=session.environment, check=False)

            key("F8")
            settings = wait_for(GLib, lambda: frame_named(pyatspi, SETTINGS))
            said = wait_for(GLib, lambda: settings and labels_saying(pyatspi, settings, words))
            check("the settings window's sound line says why", said and
                  said[0].startswith("Kein Ton: "), said)
            key("Escape")
            key("F1")
            help_window = wait_for(GLib, lambda: frame_named(pyatspi, HELP))
            said = wait_for(GLib, lambda: help_window and
                            labels_saying(pyatspi, help_window, words))
            check("the help says it above its pages", said, said)
            check("the program runs on", session.program.poll() is None,
                  session.program.returncode)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return report(results)


def main():
    if len(sys.argv) not in (3, 5):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        return run(sys.argv[1], sys.argv[2], dict([sys.argv[3:5]]) if len(sys.argv) == 5 else {})
    except SessionError as error:
        print("FAIL %s" % error)
        return 1


if __name__ == "__main__":
    sys.exit(main())
