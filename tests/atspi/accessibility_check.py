#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tool's window as a screen reader sees it through the real accessibility bus.

    accessibility_check.py PROGRAM

Runs PROGRAM in a private session (see atspisession.py), walks its controls through the bus,
clicks through the Action interface as a screen reader's user does, and reads back the answer and
the events a screen reader would speak. Every check prints "ok" or "FAIL" with what it saw; the exit
code is 1 when one failed.
"""

import os
import sys
import time

from atspisession import AtspiSession, SessionError, pump, report, tool_frames

STALE = "No such object path"

# The controls in creation order, which is the order a screen reader walks them: (name, role).
NOTE_BUTTONS = ["Cis/Des", "Dis/Es", "Fis/Ges", "Gis/As", "Ais/Bb",
                "C", "D", "E", "F", "G", "A", "H"]
OTHER_CONTROLS = [
    ("Grundakkord", "push button"), ("1.Umkehrung", "push button"),
    ("2.Umkehrung", "push button"), ("3.Umkehrung", "push button"),
    ("Sept", "check box"), ("", "panel"), ("Moll", "check box"), ("", "panel"),
    ("7", "radio button"), ("maj7", "radio button"), ("", "panel"),
    ("Klaviatur", "image"), ("", "label"), ("", "label"),
    ("Grundton", "label"), ("Septieme", "label"),
]

# The first three clicks give the answer read back; the rest visit every kind of control.
FIRST_CLICKS = ["G", "Sept", "Grundakkord"]
MORE_CLICKS = ["1.Umkehrung", "2.Umkehrung", "3.Umkehrung", "maj7", "7", "Moll",
               "Grundakkord", "D", "Sept", "Grundakkord", "1.Umkehrung", "Moll", "C"]
NAME_TEXT = "Grundakkord\nG7"
NOTES_TEXT = "\ng,h,d,f"
# The answer as the clicked button's description: the fields left to right, a pause between lines.
SPOKEN_ANSWER = "Grundakkord. G7. g,h,d,f"

EVENTS = ["object:state-changed", "object:text-changed", "object:property-change",
          "object:children-changed", "object:announcement", "focus:"]


class Desktop:
    """The bus as seen from a screen reader: the program's frame, clicks, and recorded events."""

    def __init__(self, pyatspi, glib):
        self.pyatspi = pyatspi
        self.glib = glib
        self.events = []  # (type, source name or None, what it says, source)
        self.failed_queries = []
        for kind in EVENTS:
            pyatspi.Registry.registerEventListener(self._record, kind)

    def _record(self, event):
        said = str(event.any_data)
        try:
            source = event.source.name
            # A screen reader speaks the focused object's new description when told it changed;
            # the event itself carries only the object.
            if event.type.startswith("object:property-change:accessible-description"):
                said = event.source.description
        except Exception as error:  # a query of a dead object
            source = None
            self.failed_queries.append("%s: %s" % (event.type, error))
        self.events.append((event.type, source, said, event.source))

    def pump(self, seconds):
        pump(self.glib, seconds)

    def find_frame(self, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.pump(0.1)
            for application, frame in tool_frames(self.pyatspi):
                if frame.childCount == len(NOTE_BUTTONS) + len(OTHER_CONTROLS):
                    return application, frame
        return None, None

    def wait_until(self, condition, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return True
            self.pump(0.05)
        return False

    def click(self, control):
        control.queryAction().doAction(0)
        self.pump(0.15)


def describe(control):
    return (control.name, control.getRoleName())


def answer_fields(frame):
    """The name field and the notes field: the two unnamed labels, the name field to the left."""
    fields = [child for child in frame
              if child.getRoleName() == "label" and child.name not in ("Grundton", "Septieme")]
    return sorted(fields, key=lambda field: field.queryComponent().getPosition(0)[0])


def field_text(field):
    text = field.queryText()
    return text.getText(0, text.characterCount)


def run(program):
    results = []

    def check(name, passed, seen=""):
        results.append((name, bool(passed), seen))

    with AtspiSession(program) as session:
        os.environ.update(session.environment)
        import pyatspi  # connects to the session's buses
        from gi.repository import GLib

        desktop = Desktop(pyatspi, GLib)
        application, frame = desktop.find_frame()
        check("the application and its frame", frame is not None and
              frame.getRoleName() == "frame" and frame.name == "KLANGLUPE",
              "no frame of 28 controls" if frame is None else describe(frame))
        if frame is None:
            return report(results)
        # The window manager activates the window; before that no control can hold the focus.
        check("the frame becomes active",
              desktop.wait_until(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE)))
        controls = list(frame)
        by_name = {control.name: control for control in controls if control.name}
        seen = [describe(control) for control in controls]
        check("the 28 controls' names and roles",
              [name for name, _ in seen[:12]] == NOTE_BUTTONS and seen[12:] == OTHER_CONTROLS,
              seen)
        # Where the toolkit's bridge has no toggle button (Qt 6.4 names no role so and drops the
        # checkable state), a check box is the two-state button whose state is always heard.
        toggles = [(control.name, control.getRoleName(),
                    control.getState().contains(pyatspi.STATE_CHECKABLE),
                    control.getState().contains(pyatspi.STATE_CHECKED)) for control in controls[:12]]
        check("note buttons are two-state buttons, toggle buttons where the bridge has them",
              all(role in ("toggle button", "check box") for _, role, _, _ in toggles) and
              [checked for _, _, _, checked in toggles] == [name == "C" for name in NOTE_BUTTONS],
              toggles)

        for name in FIRST_CLICKS:
            control = by_name[name]
            control.queryComponent().grabFocus()
            desktop.wait_until(lambda: control.getState().contains(pyatspi.STATE_FOCUSED))
            desktop.events.clear()
            desktop.click(control)
        clicked = by_name[FIRST_CLICKS[-1]]
        states = {name: by_name[name].getState() for name in ("G", "C", "Sept", "3.Umkehrung",
                                                               "7", "maj7")}
        check("the clicks through the Action interface set the controls",
              states["G"].contains(pyatspi.STATE_CHECKED) and
              not states["C"].contains(pyatspi.STATE_CHECKED) and
              states["Sept"].contains(pyatspi.STATE_CHECKED) and
              all(states[name].contains(pyatspi.STATE_ENABLED)
                  for name in ("3.Umkehrung", "7", "maj7")),
              {name: sorted(pyatspi.stateToString(s) for s in state.getStates())
               for name, state in states.items()})
        check("the focus stays on the clicked button",
              clicked.getState().contains(pyatspi.STATE_FOCUSED))
        fields = answer_fields(frame)
        names = [field.name for field in fields]
        check("the answer fields' names, line break as a line break",
              names == [NAME_TEXT, NOTES_TEXT], names)
        try:
            texts = [field_text(field) for field in fields]
        except NotImplementedError as error:
            texts = ["no Text interface: %s" % error]
        check("the fields' texts through the Text interface", texts == [NAME_TEXT, NOTES_TEXT],
              texts)
        def spoken():
            return [(kind, said) for kind, _, said, source in desktop.events
                    if (kind.startswith("object:announcement") and "G7" in said) or
                    (kind.startswith("object:property-change:accessible-description") and
                     source == clicked and said == SPOKEN_ANSWER)]

        desktop.wait_until(spoken, 5)  # the events may come after the action's answer
        check("the answer is announced while the focus stays", spoken(),
              [(kind, name, data) for kind, name, data, _ in desktop.events])

        stale = []
        fresh_failures = []
        for name in MORE_CLICKS:
            desktop.click(by_name[name])
            try:
                now = list(frame)
                if len(now) != len(controls):
                    fresh_failures.append("%s: %d controls" % (name, len(now)))
                for control in now:
                    control.getState()
                    describe(control)
            except Exception as error:
                fresh_failures.append("%s: %s" % (name, error))
            for control in controls:
                try:
                    describe(control)
                except Exception as error:
                    stale.append("%s: %s" % (name, error))
        check("the controls listed after each click answer every query", not fresh_failures,
              fresh_failures)
        failed = stale + desktop.failed_queries
        check("objects stay the same objects across clicks",
              not failed and all(a == b for a, b in zip(controls, list(frame))),
              "%d failed queries (%s ...)" % (len(failed), failed[:3]) if failed else "")
        roles = [control.getRoleName() for control in frame]
        check("the child order stays across clicks", roles == [role for _, role in seen], roles)
    return report(results)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    try:
        return run(sys.argv[1])
    except SessionError as error:
        print("FAIL the session did not start: %s" % error)
        return 1


if __name__ == "__main__":
    sys.exit(main())
