#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window "Tonarten" of the real program, on a 1024 x 768 screen, as a user works it.

    keys_check.py PROGRAM DOCS_DIR

Runs PROGRAM in a private session (see atspisession.py): opens the window with F10 and with
--keys, picks a key on the circle of fifths with the pointer at its button's place on the screen
(found through the accessibility bus, as a screen reader finds it) and with the arrow keys, shows
a chord of the key and a step of its cadence, and reads the answers back through the bus and from
screenshots, also at QT_SCALE_FACTOR=1.5. The screenshot at 1x goes to DOCS_DIR for the README.
Every check prints "ok" or "FAIL" with what it saw; the exit code is 1 when one failed.
"""

import os
import sys

from atspisession import AtspiSession
from dictionary_check import (BLUE, GREEN, RED, SCREEN, desktop_of, main, open_by_key,
                              wait_for_main_window)

MAIN_TITLE = "KLANGLUPE"
TITLE = "Tonarten – KLANGLUPE"


def by_key_and_by_clicks(program, docs, check, scratch):
    with AtspiSession(program, [], SCREEN) as session:
        desktop = desktop_of(session)
        pyatspi = desktop.pyatspi
        if wait_for_main_window(desktop, check) is None:
            return
        frame = open_by_key(desktop, check, "F10", TITLE)
        if frame is None:
            return

        # Es-Dur on the circle, then its Sp, by the pointer.
        for name in ("Es-Dur, 3 Be", "II, Sp, Fm"):
            control = desktop.find(frame, name)
            check("a button named " + name, control is not None)
            if control is None:
                return
            desktop.click(control)
        check("the key's signature",
              desktop.wait_until(lambda: "Vorzeichen: b, es, as (3 \u266d)" in
                                 desktop.labels(frame), 10), desktop.labels(frame))
        shown = "II Sp Fm: f, as, c"
        check("the clicked chord's Stufe, Funktion and notes",
              desktop.wait_until(lambda: shown in desktop.labels(frame), 10),
              desktop.labels(frame))
        keyboard = desktop.find(frame, "Klaviatur")
        check("the keyboard says what it shows",
              keyboard is not None and keyboard.description == shown,
              keyboard.description if keyboard else None)
        shot = os.path.join(scratch, "screen.png")
        desktop.screenshot(shot)
        marked = desktop.colours(shot, desktop.extents(keyboard))
        check("the keyboard shows the triad red and blue, no green",
              RED in marked and BLUE in marked and GREEN not in marked, sorted(marked)[:20])

        # The cadence's third step: the dominant, bass and right hand.
        step = desktop.find(frame, "Schritt 3: D B", "push button")
        check("the cadence's steps are buttons", step is not None)
        if step is None:
            return
        desktop.click(step)
        cadence = "D B: B | f b d'"
        check("the step's bass and right hand",
              desktop.wait_until(lambda: cadence in desktop.labels(frame), 10),
              desktop.labels(frame))
        desktop.pump(0.3)
        desktop.screenshot(shot)
        desktop.crop(shot, desktop.extents(frame), os.path.join(docs, "screenshot-keys.png"))

        # By the keyboard: clockwise (the right arrow) a fifth up, from Es-Dur to B-Dur.
        circle_key = desktop.find(frame, "Es-Dur, 3 Be")
        desktop.click(circle_key)
        desktop.xdotool("key", "Right")
        check("the right arrow goes a fifth up the circle, to B-Dur",
              desktop.wait_until(lambda: "B-Dur" in desktop.labels(frame), 10),
              desktop.labels(frame))
        desktop.xdotool("key", "Down")
        check("the down arrow goes to the relative minor key",
              desktop.wait_until(lambda: "g-Moll" in desktop.labels(frame), 10),
              desktop.labels(frame))
        desktop.xdotool("key", "Escape")
        check("Escape closes the window",
              desktop.wait_until(lambda: desktop.frame(TITLE) is None or
                                 not desktop.frame(TITLE).getState().contains(
                                     pyatspi.STATE_SHOWING), 10))


def by_option(program, docs, check, scale, scratch):
    environment = {"QT_SCALE_FACTOR": scale}
    with AtspiSession(program, ["--keys"], SCREEN, environment) as session:
        desktop = desktop_of(session)
        frame = desktop.wait_for_frame(TITLE)
        check("--keys opens the window at scale " + scale, frame is not None)
        check("beside the main window", desktop.frame(MAIN_TITLE) is not None)
        if frame is None:
            return
        control = desktop.find(frame, "c-Moll, 3 Be")
        check("its circle's buttons", control is not None)
        if control is None:
            return
        # The bus gives places in the window's own pixels, before Qt's scale factor.
        x, y, width, height = desktop.extents(control)
        factor = float(scale)
        desktop.xdotool("mousemove", "--sync", str(int((x + width / 2) * factor)),
                        str(int((y + height / 2) * factor)), "click", "1")
        check("a click on c-Moll shows its natural form",
              desktop.wait_until(lambda: "Tonleiter (natürlich): c, d, es, f, g, as, b" in
                                 desktop.labels(frame), 10), desktop.labels(frame))
        desktop.fits_screen(check, TITLE, frame, ("Schließen", "Noch einmal hören",
                                                  "c-Moll, 3 Be"), factor)
        if scale != "1":
            desktop.pump(0.3)
            shot = os.path.join(scratch, "screen.png")
            desktop.screenshot(shot)
            desktop.crop(shot, (0, 0) + tuple(int(part) for part in SCREEN.split("x")),
                         os.path.join(docs, "screenshot-keys-scaled.png"))
        else:
            keyboard = desktop.find(frame, "Klaviatur")
            desktop.pump(0.3)
            shot = os.path.join(scratch, "screen.png")
            desktop.screenshot(shot)
            marked = desktop.colours(shot, desktop.extents(keyboard))
            check("the tonic of c-Moll red and blue on the keyboard",
                  RED in marked and BLUE in marked, sorted(marked)[:20])


PARTS = {"key": lambda program, docs, check, scratch: by_key_and_by_clicks(
             program, docs, check, scratch),
         "option": lambda program, docs, check, scratch: by_option(program, docs, check, "1",
                                                                   scratch),
         "scaled": lambda program, docs, check, scratch: by_option(program, docs, check, "1.5",
                                                                   scratch)}


if __name__ == "__main__":
    sys.exit(main(PARTS, __file__, __doc__))
