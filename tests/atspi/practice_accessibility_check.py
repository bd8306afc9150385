#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The practice window as a screen reader sees it through the real accessibility bus.

    practice_accessibility_check.py PROGRAM

Runs PROGRAM --practice in a private session (see atspisession.py), starts a round and answers it
through the Action interface as a screen reader's user does: the window is a frame, the chord
dictionary's further kinds are named check boxes offered while "Spielen" is chosen, the verdict's
name is renewed for each question, each question's notes read as theory spells them, and on
the end page exactly one object has the focus. With each verdict a grand staff named by its
notes, "Notensystem: es', g', b'", says that it holds the chord asked. Every
check prints "ok" or "FAIL" with what it saw; the exit code is 1 when one failed.
"""

import sys
import os
import time

from atspisession import AtspiSession, SessionError, pump, report, tool_frames, walk

TITLE = "Üben – KLANGLUPE"
OPEN_VERDICT = "Ergebnis: noch nicht geprüft"
QUESTIONS = 10
PLAY = "Spielen: der Akkord wird genannt"
# Some of the further kinds' boxes as a screen reader names them: a symbol alone says little.
FURTHER_BOXES = ["vermindert", "sus2: mit Sekunde statt Terz",
                 "9: Dur mit kleiner Septime und None", "4.Umkehrung (9, m9, maj9)"]


def wait_until(glib, condition, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        pump(glib, 0.05)
    return False


def find_frame(pyatspi, glib):
    found = []

    def look():
        for _, frame in tool_frames(pyatspi):
            if frame.name == TITLE:
                found.append(frame)
                return True
        return False

    wait_until(glib, look)
    return found[0] if found else None


def showing(pyatspi, node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(pyatspi, frame, name, role=None):
    for node in walk(frame):
        if node.name == name and (role is None or node.getRoleName() == role) and \
                showing(pyatspi, node):
            return node
    return None


def spelled_in_thirds(text):
    """Whether "es, g, b" names a triad's tones on every other letter, as theory spells it
    (the key names' "dis, g, ais" do not)."""
    letters = "cdefgah"
    # German b (and bb) is the flat of the letter h.
    notes = ["h" + note[1:] if note.startswith("b") else note for note in text.split(", ")]
    if len(notes) != 3 or any(not note or note[0] not in letters for note in notes):
        return False
    places = {letters.index(note[0]) for note in notes}
    return any(places == {root, (root + 2) % 7, (root + 4) % 7} for root in range(7))


def run(program):
    results = []

    def check(name, passed, seen=""):
        results.append((name, bool(passed), seen))

    with AtspiSession(program, ["--practice", "--seed", "14"]) as session:
        os.environ.update(session.environment)
        import pyatspi  # connects to the session's buses
        from gi.repository import GLib

        frame = find_frame(pyatspi, GLib)
        check("the practice window is a frame", frame is not None and
              frame.getRoleName() == "frame",
              None if frame is None else (frame.name, frame.getRoleName()))
        if frame is None:
            return report(results)
        wait_until(GLib, lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))

        def press(name):
            button = find(pyatspi, frame, name, "push button")
            if button is None:
                return False
            button.queryAction().doAction(0)
            pump(GLib, 0.15)
            return True

        def act(name, role):
            node = find(pyatspi, frame, name, role)
            if node is None:
                return False
            node.queryAction().doAction(0)
            pump(GLib, 0.15)
            return True

        def further_shown():
            return [find(pyatspi, frame, name, "check box") is not None
                    for name in FURTHER_BOXES]

        check("no further kind is offered while the answer is given by name",
              further_shown() == [False] * len(FURTHER_BOXES), further_shown())
        check("Spielen is chosen", act(PLAY, "radio button"))
        wait_until(GLib, lambda: all(further_shown()), 5)
        check("with Spielen the further kinds are named check boxes", all(further_shown()),
              further_shown())
        ninth = find(pyatspi, frame, FURTHER_BOXES[2], "check box")
        act(FURTHER_BOXES[2], "check box")
        wait_until(GLib, lambda: ninth.getState().contains(pyatspi.STATE_CHECKED), 5)
        check("a further kind is ticked through its action",
              ninth is not None and ninth.getState().contains(pyatspi.STATE_CHECKED))
        act(FURTHER_BOXES[2], "check box")
        check("Sehen is chosen again", act("Sehen", "radio button"))
        wait_until(GLib, lambda: not any(further_shown()), 5)
        check("and the further kinds are gone", not any(further_shown()), further_shown())

        check("Start is pressed", press("Start"))
        verdict_names = []
        open_names = []
        notes_texts = []
        staff_names = []
        for question in range(QUESTIONS):
            verdict = None

            def open_verdict():
                nonlocal verdict
                verdict = find(pyatspi, frame, OPEN_VERDICT, "label")
                return verdict is not None

            open_names.append(wait_until(GLib, open_verdict, 5))
            press("Aufgeben")
            wait_until(GLib, lambda: verdict.name != OPEN_VERDICT, 5)
            verdict_names.append(verdict.name)
            notes = find(pyatspi, frame, "Töne des Akkords", "label")
            if notes is not None:
                notes_texts.append(notes.description)
            staff_names.extend(node.name for node in walk(frame)
                               if node.description == "Gefragt" and showing(pyatspi, node))
            press("Weiter")
        check("each question's verdict is named afresh while it is open", all(open_names),
              open_names)
        check("each verdict is named as it is shown", verdict_names == ["Aufgegeben"] * QUESTIONS,
              verdict_names)

        check("each question's notes are spelled as theory spells a triad: on letters a third "
              "apart, listed with spaces", len(notes_texts) == QUESTIONS and
              all(spelled_in_thirds(text) for text in notes_texts), notes_texts)

        # The staff's notes are the fields' notes with the octaves' marks: "es', g', b'".
        check("each verdict's staff of the chord asked is named by its notes",
              len(staff_names) == QUESTIONS and
              [name.replace("Notensystem: ", "", 1).replace("'", "") for name in staff_names]
              == notes_texts and all(name.startswith("Notensystem: ") for name in staff_names),
              staff_names)

        def end_page():
            return find(pyatspi, frame, "Noch einmal", "push button") is not None

        check("the end page comes", wait_until(GLib, end_page, 10))
        again = find(pyatspi, frame, "Noch einmal", "push button")
        wait_until(GLib, lambda: again is not None and
                   again.getState().contains(pyatspi.STATE_FOCUSED), 5)
        focused = [(node.name, node.getRoleName()) for node in walk(frame)
                   if node.getState().contains(pyatspi.STATE_FOCUSED)]
        check("one object has the focus on the end page", focused == [("Noch einmal",
                                                                          "push button")],
              focused)
    return report(results)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        return run(sys.argv[1])
    except SessionError as error:
        print("FAIL %s" % error)
        return 1


if __name__ == "__main__":
    sys.exit(main())
