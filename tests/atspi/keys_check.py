#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window "Tonarten" of the real program, on a 1024 x 768 screen, as a user works it.

    keys_check.py PROGRAM DOCS_DIR

Runs PROGRAM in a private session (see atspisession.py): opens the window with F10 and with
--keys, picks a key on the circle of fifths with the pointer at its button's place on the screen
(found through the accessibility bus, as a screen reader finds it) and with the arrow keys, shows
a chord of the key and a step of its cadence on the keyboard and the grand staff, plays chords
into the program's --midi-input FIFO with a hand's timing (and the pedal) to be named in the key,
switches to English names and finds them kept at the next start, and reads the answers back
through the bus and from screenshots, also at QT_SCALE_FACTOR=1.5. The screenshots go to
DOCS_DIR for the README.
Every check prints "ok" or "FAIL" with what it saw; the exit code is 1 when one failed.
"""

import os
import sys

from atspisession import AtspiSession
from dictionary_check import (BLUE, GREEN, RED, SCREEN, desktop_of, main, open_by_key,
                              played_into, wait_for_main_window)

MAIN_TITLE = "KLANGLUPE"
TITLE = "Tonarten – KLANGLUPE"


def staff_of(desktop, check, frame, name):
    """The staff once the bus names it so (what it shows), else None."""
    staff = []
    found = desktop.wait_until(
        lambda: staff.append(desktop.find(frame, name)) or staff[-1] is not None, 10)
    check("the staff reads " + name, found)
    return staff[-1] if found else None


def coloured(colours):
    """The colours that are no grey: the staff draws in black on white, its highlight in colour."""
    return {colour for colour in colours if len({colour[1:3], colour[3:5], colour[5:7]}) > 1}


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
        staff = staff_of(desktop, check, frame, "Notensystem: Es-Dur, II Sp Fm: f as c'")
        if staff is not None:
            drawn = desktop.colours(shot, desktop.extents(staff))
            check("the chord's staff is drawn in black on white, nothing highlighted",
                  {"#000000", "#FFFFFF"} <= drawn and not coloured(drawn), sorted(drawn)[:10])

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
        staff = staff_of(desktop, check, frame,
                         "Notensystem: Es-Dur, Schritt 3 von 4, D B: B | f b d'")
        desktop.pump(0.3)
        desktop.screenshot(shot)
        if staff is not None:
            check("the staff has every step's chord, the third in colour",
                  staff.description.startswith("T Es: Es | g b es'; S As") and
                  coloured(desktop.colours(shot, desktop.extents(staff))), staff.description)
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


def played(program, docs, check, scratch):
    """Chords played into the MIDI pipe while the window is in front, named in its key."""
    with played_into(program, check, scratch, "F10", TITLE) as (desktop, midi, frame):
        if frame is None:
            return
        desktop.click(desktop.find(frame, "Es-Dur, 3 Be"))
        check("Es-Dur chosen",
              desktop.wait_until(lambda: "Tonleiter: es, f, g, as, b, c, d" in
                                 desktop.labels(frame), 10), desktop.labels(frame))

        # Struck: the bass F, then f' as' c'' 60 ms apart; the Sp of Es-Dur.
        midi.press([41, 65, 68, 72], 0.06)
        sp = "Gespielt: II Sp Fm: F, f', as', c''"
        check("a struck chord is named by its Stufe and Funktion",
              desktop.wait_until(lambda: sp in desktop.labels(frame), 10), desktop.labels(frame))
        staff_of(desktop, check, frame, "Notensystem: Es-Dur, Gespielt: II Sp Fm: F f' as' c''")
        midi.release([41, 65, 68, 72])
        desktop.pump(0.4)
        check("released, the answer stands", sp in desktop.labels(frame), desktop.labels(frame))

        # A slip (a wrong key struck and let go), then the pedal: the bass B held by it, the
        # right hand built key by key 200 to 700 ms apart: B7, the D7 of Es-Dur, without its
        # fifth as the cadence's right hand plays it.
        midi.press([63], 0.15)
        midi.release([63])
        os.write(midi.descriptor, bytes([0xB0, 64, 127]))
        midi.press([46], 0.3)
        midi.release([46])
        midi.press([62], 0.7)
        midi.press([56], 0.2)
        midi.press([58], 0.2)
        d7 = "Gespielt: V7 D7 B7 (ohne Quinte): B, as, b, d'"
        check("a chord built under the pedal is named as the hand ends it",
              desktop.wait_until(lambda: d7 in desktop.labels(frame), 10), desktop.labels(frame))
        os.write(midi.descriptor, bytes([0xB0, 64, 0]))
        midi.release([56, 58, 62])
        desktop.pump(0.4)

        # A chord the key borrows, rolled: the Doppeldominante F.
        midi.press([53, 57, 60], 0.12)
        check("a borrowed chord by its name in the key",
              desktop.wait_until(lambda: "Gespielt: DD F: f, a, c'" in desktop.labels(frame), 10),
              desktop.labels(frame))
        midi.release([53, 57, 60])
        desktop.pump(0.4)
        # And one of no function in the key, by its chord name.
        midi.press([52, 56, 59], 0.05)
        check("a foreign chord by its chord name",
              desktop.wait_until(lambda: "Gespielt: E (nicht leitereigen in Es-Dur): e, gis, h"
                                 in desktop.labels(frame), 10), desktop.labels(frame))
        midi.release([52, 56, 59])


def in_english(program, docs, check, scratch):
    """The switch clicked with the pointer: English names, kept for the next start."""
    with AtspiSession(program, ["--keys"], SCREEN) as session:
        desktop = desktop_of(session)
        frame = desktop.wait_for_frame(TITLE)
        check("--keys opens the window", frame is not None)
        if frame is None:
            return
        switch = desktop.find(frame, "Englische Namen", "check box")
        check("a check box Englische Namen", switch is not None)
        if switch is None:
            return
        desktop.click(desktop.find(frame, "Es-Dur, 3 Be"))
        check("Es-Dur chosen", desktop.wait_until(lambda: "Es-Dur" in desktop.labels(frame), 10))
        desktop.click(switch)
        check("the key and its scale in English",
              desktop.wait_until(lambda: "Eb major" in desktop.labels(frame) and
                                 "Scale: Eb, F, G, Ab, Bb, C, D" in desktop.labels(frame), 10),
              desktop.labels(frame))
        check("the circle's keys in English", desktop.find(frame, "Eb major, 3 flats") is not None)
        step = desktop.find(frame, "ii, Sp, Fm", "push button")
        check("the Stufen the English way", step is not None)
        if step is not None:
            desktop.click(step)
            staff_of(desktop, check, frame, "Notensystem: Eb major, ii Sp Fm: f ab c'")
        desktop.pump(0.3)
        shot = os.path.join(scratch, "screen.png")
        desktop.screenshot(shot)
        desktop.crop(shot, desktop.extents(frame),
                     os.path.join(docs, "screenshot-keys-english.png"))
        # Kept for the next start; the bus library serves one session a process, so the file
        # is read.
        kept = os.path.join(session.config_home, "klanglupe", "klanglupe.conf")
        text = ""
        if os.path.exists(kept):
            with open(kept, encoding="utf-8") as settings:
                text = settings.read()
        check("the choice is kept in the settings", "englishNames=true" in text, text)


PARTS = {"key": lambda program, docs, check, scratch: by_key_and_by_clicks(
             program, docs, check, scratch),
         "played": played,
         "english": in_english,
         "option": lambda program, docs, check, scratch: by_option(program, docs, check, "1",
                                                                   scratch),
         "scaled": lambda program, docs, check, scratch: by_option(program, docs, check, "1.5",
                                                                   scratch)}


if __name__ == "__main__":
    sys.exit(main(PARTS, __file__, __doc__))
