#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The chord dictionary of the real program, on a 1024 x 768 screen, as a user works it.

    dictionary_check.py PROGRAM DOCS_DIR

Runs PROGRAM in a private session (see atspisession.py): opens the dictionary with F9 and with
--dictionary, clicks a chord with the pointer at the controls' places on the screen (found through
the accessibility bus, as a screen reader finds them), types one into the name field, plays one
into the program's --midi-input FIFO with a hand's timing, saves one as MusicXML through the file
dialog, prints a worksheet into a PDF read back by poppler, and reads the answers back through the
bus and from screenshots. The screenshots go to DOCS_DIR for the README. Every check prints "ok"
or "FAIL" with what it saw; the exit code is 1 when one failed.
"""

import contextlib
import errno
import os
import shutil
import subprocess
import sys
import tempfile
import time

from atspisession import AtspiSession, SessionError, pump, report, tool_frames

SCREEN = "1024x768"
MAIN_TITLE = "KLANGLUPE"
TITLE = "Akkordlexikon – KLANGLUPE"
RED, BLUE, GREEN, ORANGE = "#FF0000", "#0064FF", "#00FF00", "#FF9600"


class Desktop:
    """The program through the bus, the pointer and keys through the X server."""

    def __init__(self, pyatspi, glib, environment):
        self.pyatspi = pyatspi
        self.glib = glib
        self.environment = environment

    def pump(self, seconds):
        pump(self.glib, seconds)

    def wait_until(self, condition, timeout=20):
        """True once condition() holds; an object going away while asked counts as not yet."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if condition():
                    return True
            except Exception:
                pass
            self.pump(0.05)
        return False

    def frame(self, title):
        for _, frame in tool_frames(self.pyatspi):
            if frame.name == title:
                return frame
        return None

    def wait_for_frame(self, title):
        found = []
        self.wait_until(lambda: found.append(self.frame(title)) or found[-1] is not None)
        return found[-1] if found else None

    def is_active(self, frame, timeout=20):
        return self.wait_until(
            lambda: frame.getState().contains(self.pyatspi.STATE_ACTIVE), timeout)

    def find(self, root, name, role=None):
        return self.pyatspi.utils.findDescendant(
            root, lambda node: node is not None and node.name == name and
            (role is None or node.getRoleName() == role))

    def labels(self, root):
        found = []
        self.pyatspi.utils.findAllDescendants(
            root, lambda node: node is not None and node.getRoleName() == "label" and
            found.append(node.name) is None)
        return found

    @staticmethod
    def extents(node):
        box = node.queryComponent().getExtents(0)  # screen coordinates
        return box.x, box.y, box.width, box.height

    def xdotool(self, *arguments):
        subprocess.run(["xdotool"] + list(arguments), env=self.environment, check=True)

    def click(self, node):
        x, y, width, height = self.extents(node)
        self.xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1")
        self.xdotool("mousemove", "--sync", "1000", "760")  # off every control
        self.pump(0.05)

    def outer_frame(self, title):
        """The window's place and size on the screen in the screen's pixels, with the border and
        caption the window manager puts around it."""
        found = subprocess.run(["xdotool", "search", "--name", "^" + title], env=self.environment,
                               capture_output=True, text=True, check=True).stdout.split()
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]],
                               env=self.environment, capture_output=True, text=True,
                               check=True).stdout
        client = dict(line.split("=", 1) for line in shell.split())
        extents = subprocess.run(["xprop", "-id", found[0], "_NET_FRAME_EXTENTS"],
                                 env=self.environment, capture_output=True, text=True,
                                 check=True).stdout
        left, right, top, bottom = (int(part) for part in extents.split("=")[1].split(","))
        return (int(client["X"]) - left, int(client["Y"]) - top,
                int(client["WIDTH"]) + left + right, int(client["HEIGHT"]) + top + bottom)

    def fits_screen(self, check, title, frame, control_names, scale):
        """Checks that the window, frame and all, stands inside the screen, and that each named
        control shows inside it; the bus gives places in the toolkit's pixels, scale screen pixels
        each."""
        screen_width, screen_height = (int(part) for part in SCREEN.split("x"))
        x, y, width, height = self.outer_frame(title)
        check("the window with its frame fits the screen at %g" % scale,
              x >= 0 and y >= 0 and x + width <= screen_width and y + height <= screen_height,
              (x, y, width, height))
        for name in control_names:
            control = self.find(frame, name)
            box = self.extents(control) if control is not None else (-1, -1, 0, 0)
            left, top, right, bottom = (int(round(part * scale)) for part in (
                box[0], box[1], box[0] + box[2], box[1] + box[3]))
            check("its control " + name + " shows on the screen",
                  control is not None and left >= 0 and top >= 0 and right <= screen_width and
                  bottom <= screen_height, (left, top, right, bottom))

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.environment, check=True)

    @staticmethod
    def crop(source, box, target):
        x, y, width, height = box
        # No time stamps in the file: the same picture gives the same bytes on every run.
        subprocess.run(["convert", source, "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                        "+repage", "-strip", target], check=True)

    @staticmethod
    def colours(path, box):
        x, y, width, height = box
        listing = subprocess.run(
            ["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
             "-unique-colors", "txt:-"], capture_output=True, text=True, check=True).stdout
        return {word for line in listing.splitlines() for word in line.split()
                if word.startswith("#") and len(word) == 7}


def desktop_of(session):
    """The program of the session through its bus: the bus library is loaded once the session's
    environment is the process's own."""
    os.environ.update(session.environment)
    import pyatspi
    from gi.repository import GLib

    return Desktop(pyatspi, GLib, session.environment)


def click_controls(desktop, frame, check, controls):
    """Clicks each (name, role) of frame with the pointer; False when one is not there."""
    for name, role in controls:
        control = desktop.find(frame, name, role)
        if not check("a control named " + name, control is not None):
            return False
        desktop.click(control)
    return True


def wait_for_main_window(desktop, check):
    """The main window once active; None (and the check failed) when it does not come."""
    main = desktop.wait_for_frame(MAIN_TITLE)
    check("the main window", main is not None)
    if main is not None:
        desktop.wait_until(lambda: main.getState().contains(desktop.pyatspi.STATE_ACTIVE))
    return main


def open_by_key(desktop, check, key, title):
    """The window that the key opens, once active, checked to fit the screen; None when it
    does not come."""
    desktop.xdotool("key", key)
    frame = desktop.wait_for_frame(title)
    check(key + " opens " + title, frame is not None)
    if frame is None:
        return None
    check("it becomes the active window",
          desktop.wait_until(lambda: frame.getState().contains(desktop.pyatspi.STATE_ACTIVE)))
    check("it fits a screen of " + SCREEN, fits_the_screen(desktop.extents(frame)),
          desktop.extents(frame))
    return frame


def session_desktop(session):
    """The bus library, loaded for the session (it stays with the first it meets), and the
    session's desktop."""
    desktop = desktop_of(session)
    return desktop.pyatspi, desktop


def active_frame(desktop, pyatspi, title, check, what):
    """The tool's window of that title once it is active; None, and the check failed, when it
    does not come."""
    frame = desktop.wait_for_frame(title)
    check(what, frame is not None)
    if frame is not None:
        desktop.wait_until(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))
    return frame


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


class Midi:
    """The writing end of the program's --midi-input FIFO."""

    def __init__(self, path):
        self.path = path
        self.descriptor = None

    def open(self, timeout=20):
        # The program opens its end after its first frame; until then there is no reader.
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                self.descriptor = os.open(self.path, os.O_WRONLY | os.O_NONBLOCK)
                return True
            except OSError as error:
                if error.errno != errno.ENXIO:
                    raise
                time.sleep(0.05)
        return False

    def press(self, notes, gap):
        """Each key its own note-on, gap seconds apart, as a hand plays a chord."""
        for note in notes:
            os.write(self.descriptor, bytes([0x90, note, 100]))
            time.sleep(gap)

    def release(self, notes):
        os.write(self.descriptor, b"".join(bytes([0x80, note, 0]) for note in notes))

    def close(self):
        if self.descriptor is not None:
            os.close(self.descriptor)


def fits_the_screen(box):
    x, y, width, height = box
    screen_width, screen_height = (int(part) for part in SCREEN.split("x"))
    return x >= 0 and y >= 0 and x + width <= screen_width and y + height <= screen_height


def check_staff(desktop, check, frame, keyboard, notes, shot, scale=1):
    """The grand staff names notes for a screen reader and stands beside the keyboard, drawn in
    black on white; shot is the screen's picture afterwards. The bus gives places in the
    toolkit's pixels, scale screen pixels each."""
    name = "Notensystem: " + notes
    staff = []
    found = desktop.wait_until(
        lambda: staff.append(desktop.find(frame, name)) or staff[-1] is not None, 10)
    check("the staff reads " + notes, found)
    if not found:
        return
    check("the staff is a picture for a screen reader", staff[-1].getRoleName() == "image",
          staff[-1].getRoleName())
    desktop.pump(0.2)
    desktop.screenshot(shot)
    x, y, width, height = desktop.extents(staff[-1])
    keys_x, keys_y, keys_width, _ = desktop.extents(keyboard)
    check("the staff stands beside the keyboard", x >= keys_x + keys_width and y == keys_y,
          (desktop.extents(staff[-1]), desktop.extents(keyboard)))
    drawn = desktop.colours(shot, tuple(int(round(part * scale)) for part in (x, y, width, height)))
    check("the staff is drawn in black on white", {"#000000", "#FFFFFF"} <= drawn,
          sorted(drawn)[:10])


@contextlib.contextmanager
def played_into(program, check, scratch, key, title):
    """The program in a session of its own, reading a MIDI FIFO in scratch, its main window up and
    the window opened by the key: gives (desktop, midi, frame), the frame None where a step
    failed."""
    fifo = os.path.join(scratch, "keys")
    os.mkfifo(fifo, 0o600)
    with AtspiSession(program, ["--midi-input", fifo], SCREEN) as session:
        desktop = desktop_of(session)
        midi = Midi(fifo)
        frame = None
        if (wait_for_main_window(desktop, check) is not None and
                check("the program reads its MIDI pipe", midi.open())):
            frame = open_by_key(desktop, check, key, title)
        try:
            yield desktop, midi, frame
        finally:
            midi.close()


def by_key_and_by_clicks(program, docs, check, scratch):
    with played_into(program, check, scratch, "F9", TITLE) as (desktop, midi, frame):
        if frame is None:
            return

        # Es-Dur, first inversion, by the pointer.
        if not click_controls(desktop, frame, check, (("Es", None), ("Dur", "list item"),
                                                      ("1. Umkehrung", "radio button"))):
            return
        clicked = "Es-Dur, 1. Umkehrung (Es/G)"
        check("the clicked chord's name and notes",
              desktop.wait_until(lambda: clicked in desktop.labels(frame) and
                                 "g, b, es" in desktop.labels(frame), 10),
              desktop.labels(frame))
        keyboard = desktop.find(frame, "Klaviatur")
        check("the keyboard says its marks", keyboard is not None and
              keyboard.description == "g (Terz), b (Quinte), es (Grundton)",
              keyboard.description if keyboard else None)
        shot = os.path.join(scratch, "screen.png")
        desktop.screenshot(shot)
        check_staff(desktop, check, frame, keyboard, "g', b', es''", shot)
        marked = desktop.colours(shot, desktop.extents(keyboard))
        check("the keyboard shows red and blue marks and no green",
              RED in marked and BLUE in marked and GREEN not in marked, sorted(marked)[:20])

        # A typed name: the field clicked, its text replaced.
        field = desktop.find(frame, "Akkordname")
        desktop.click(field)
        desktop.xdotool("key", "ctrl+a", "BackSpace")
        desktop.xdotool("type", "--delay", "40", "Hmaj9")
        check("the typed name stays as typed",
              desktop.wait_until(lambda: text_of(field) == "Hmaj9", 10), text_of(field))
        check("the typed chord's notes",
              desktop.wait_until(lambda: "h, dis, fis, ais, cis" in desktop.labels(frame), 10),
              desktop.labels(frame))
        # The focus moved on, so that no blinking text cursor stands in the picture.
        desktop.xdotool("key", "Tab")
        desktop.pump(0.2)
        desktop.screenshot(shot)
        check_staff(desktop, check, frame, keyboard, "h', dis'', fis'', ais'', cis\'\'\'",
                    shot)
        marked = desktop.colours(shot, desktop.extents(keyboard))
        check("a ninth chord shows every colour of the legend on the keyboard",
              {RED, BLUE, GREEN, ORANGE} <= marked, sorted(marked)[:20])
        desktop.crop(shot, desktop.extents(frame),
                     os.path.join(docs, "screenshot-dictionary-typed.png"))

        # Played: C, E, G and A over C, keys 60 ms apart; the dictionary names it C6 and Am7/C.
        midi.press([48, 64, 67, 69], 0.06)
        check("the played chord is shown by name",
              desktop.wait_until(lambda: text_of(field) == "C6", 10), text_of(field))
        others = "Dieselben Töne heißen auch: Am7/C"
        check("with the other name of the same notes",
              desktop.wait_until(lambda: others in desktop.labels(frame), 10),
              desktop.labels(frame))
        midi.release([48, 64, 67, 69])
        desktop.pump(0.3)
        check("released, the answer stands", text_of(field) == "C6", text_of(field))
        desktop.pump(0.2)
        desktop.screenshot(shot)
        # The staff writes the keys as they were held: c in the bass staff, the rest above.
        check_staff(desktop, check, frame, keyboard, "c, e', g', a'", shot)
        desktop.crop(shot, desktop.extents(frame), os.path.join(docs, "screenshot-dictionary.png"))


def by_option(program, check):
    with AtspiSession(program, ["--dictionary"], SCREEN) as session:
        desktop = desktop_of(session)
        frame = desktop.wait_for_frame(TITLE)
        check("--dictionary opens the dictionary", frame is not None)
        check("beside the main window", desktop.frame(MAIN_TITLE) is not None)


def save_through_dialog(desktop, check, title, path):
    """Types path into the file dialog titled title, as a user does, and presses Return; True
    once the file is there."""
    dialog = desktop.wait_for_frame(title)
    if not check("it opens the file dialog", dialog is not None):
        return False
    desktop.is_active(dialog)
    desktop.xdotool("key", "ctrl+a", "BackSpace")
    desktop.xdotool("type", "--delay", "20", path)
    desktop.xdotool("key", "Return")
    return check("Return saves the file", desktop.wait_until(lambda: os.path.exists(path), 10))


def saved_as_musicxml(program, docs, check, scratch):
    """"Als MusicXML speichern …" clicked, a path typed into the file dialog: the file has the
    shown chord's score; then the chord on a worksheet."""
    with AtspiSession(program, ["--dictionary"], SCREEN) as session:
        desktop = desktop_of(session)
        frame = desktop.wait_for_frame(TITLE)
        if not check("--dictionary opens the dictionary", frame is not None):
            return
        desktop.is_active(frame)
        if not click_controls(desktop, frame, check, (("Ges", None), ("Dur", "list item"),
                                                      ("Grundakkord", "radio button"))):
            return
        button = desktop.find(frame, "Als MusicXML speichern", "push button")
        if not check("a button named Als MusicXML speichern", button is not None):
            return
        desktop.click(button)
        path = os.path.join(scratch, "Ges-Dur.musicxml")
        if not save_through_dialog(desktop, check, "Als MusicXML speichern", path):
            return
        written = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
        steps = [line.strip() for line in written.splitlines() if "<step>" in line or
                 "<alter>" in line or "<octave>" in line]
        check("the file has the chord as spelled: ges', b', des''",
              "<work-title>Ges</work-title>" in written and steps == [
                  "<step>G</step>", "<alter>-1</alter>", "<octave>4</octave>",
                  "<step>B</step>", "<alter>-1</alter>", "<octave>4</octave>",
                  "<step>D</step>", "<alter>-1</alter>", "<octave>5</octave>"], steps)
        check("the dialog is gone and the dictionary active again", desktop.is_active(frame, 10))
        worksheet_as_pdf(desktop, docs, check, scratch, frame)


WORKSHEET = "Arbeitsblatt – KLANGLUPE"


def open_worksheet(desktop, check, frame, by_key=False):
    """Clicks "Arbeitsblatt drucken …" in the dictionary, or presses its key Alt+A; the
    worksheet's dialog, or None."""
    button = desktop.find(frame, "Arbeitsblatt drucken", "push button")
    if not check("a button named Arbeitsblatt drucken", button is not None):
        return None
    if by_key:
        desktop.xdotool("key", "alt+a")
    else:
        desktop.click(button)
    dialog = desktop.wait_for_frame(WORKSHEET)
    if check("it opens the worksheet", dialog is not None):
        desktop.is_active(dialog)
    return dialog


def pdf_text(path, page):
    return subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), path, "-"],
                          capture_output=True, text=True, check=False).stdout


def worksheet_as_pdf(desktop, docs, check, scratch, frame):
    """The worksheet opened from the dictionary showing Ges-Dur, every kind on Ges added, with
    names, saved as a PDF through the file dialog; the PDF read by poppler. The dialog's picture
    and the first page rendered go to DOCS_DIR."""
    dialog = open_worksheet(desktop, check, frame)
    if dialog is None:
        return
    if not click_controls(desktop, dialog, check, (
            ("mit Namen", "radio button"),
            ("Alle Arten auf dem gezeigten Grundton", "push button"))):
        return
    chords = desktop.find(dialog, "Akkorde auf dem Blatt", "list")
    check("the list holds the shown chord and the other 18 kinds on Ges",
          chords is not None and desktop.wait_until(lambda: chords.childCount == 19, 10),
          chords.childCount if chords else None)
    desktop.pump(0.3)
    shot = os.path.join(scratch, "screen.png")
    desktop.screenshot(shot)
    desktop.crop(shot, desktop.extents(dialog), os.path.join(docs, "screenshot-worksheet.png"))
    if not click_controls(desktop, dialog, check, (("Als PDF speichern", "push button"),)):
        return
    path = os.path.join(scratch, "Blatt.pdf")
    if not save_through_dialog(desktop, check, "Arbeitsblatt als PDF speichern", path):
        return
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True,
                          check=False).stdout
    check("the PDF has two pages", "Pages:           2" in info, info)
    first, second = pdf_text(path, 1), pdf_text(path, 2)
    check("page 1 names the chords under their staves", "Gesmaj7" in first and "Ges7" in first,
          first)
    check("page 2 holds the answers", "1. Ges – Ges-Dur, Grundakkord" in second, second)
    subprocess.run(["pdftoppm", "-f", "1", "-l", "1", "-r", "60", "-png", "-singlefile",
                    path, os.path.join(scratch, "page")], check=True)
    subprocess.run(["convert", os.path.join(scratch, "page.png"), "-strip",
                    os.path.join(docs, "worksheet-page.png")], check=True)
    check("the dialog stays, the file written", desktop.is_active(dialog, 10))


def scaled(program, docs, check, scratch):
    """The dictionary at one and a half times the pixels, as on a denser screen: the window opens
    within the screen, its buttons in view, the keyboard and the staff beside it in its scrolling
    part, and so does the worksheet opened by its key; the pictures are the whole screen."""
    scale = 1.5
    with AtspiSession(program, ["--dictionary"], SCREEN,
                      {"QT_SCALE_FACTOR": str(scale)}) as session:
        pyatspi, desktop = session_desktop(session)
        frame = active_frame(desktop, pyatspi, TITLE, check,
                             "--dictionary opens the dictionary at 1.5")
        if frame is None:
            return
        keyboard = desktop.find(frame, "Klaviatur")
        check("its keyboard", keyboard is not None)
        if keyboard is None:
            return
        # Narrow there, the window shows the chord first, its choices below it to scroll to.
        desktop.fits_screen(check, TITLE, frame, ("Schließen", "Noch einmal hören", "Klaviatur"),
                            scale)
        shot = os.path.join(scratch, "screen.png")
        check_staff(desktop, check, frame, keyboard, "c', e', g'", shot, scale)
        desktop.crop(shot, (0, 0) + tuple(int(part) for part in SCREEN.split("x")),
                     os.path.join(docs, "screenshot-dictionary-scaled.png"))

        # The worksheet there too; the bus gives places in the toolkit's pixels: by its key.
        dialog = open_worksheet(desktop, check, frame, by_key=True)
        if dialog is None:
            return
        desktop.fits_screen(check, WORKSHEET, dialog,
                            ("Drucken", "Als PDF speichern", "Schließen", "Leeren"), scale)
        desktop.pump(0.3)
        desktop.screenshot(shot)
        desktop.crop(shot, (0, 0) + tuple(int(part) for part in SCREEN.split("x")),
                     os.path.join(docs, "screenshot-worksheet-scaled.png"))


PARTS = {"key": lambda program, docs, check, scratch: by_key_and_by_clicks(
             program, docs, check, scratch),
         "option": lambda program, docs, check, scratch: by_option(program, check),
         "save": saved_as_musicxml,
         "scaled": scaled}


def run(parts, part, program, docs):
    """One part of a check, parts[part](program, docs, check, scratch), with settings in a
    scratch folder of its own; prints its checks and gives the exit code."""
    results = []

    def check(name, passed, seen=""):
        results.append((name, bool(passed), seen))
        return bool(passed)

    scratch = tempfile.mkdtemp(prefix="klanglupe-check-")
    # Settings of the test's own: MIDI listening and sound off as by default.
    os.environ["XDG_CONFIG_HOME"] = scratch
    try:
        parts[part](program, docs, check, scratch)
    except SessionError as error:
        check("the session", False, str(error))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    code = report(results)
    sys.stdout.flush()
    return code


def main(parts, script, documentation):
    """script PROGRAM DOCS_DIR runs every part of parts; with "--part NAME" after them, one."""
    if len(sys.argv) < 3:
        print(documentation)
        return 2
    if len(sys.argv) > 4 and sys.argv[3] == "--part":
        return run(parts, sys.argv[4], sys.argv[1], sys.argv[2])
    # Each part in a process of its own: the bus library stays with the first session it meets.
    codes = [subprocess.run([sys.executable, script, sys.argv[1], sys.argv[2], "--part", part],
                            check=False).returncode for part in parts]
    return 0 if all(code == 0 for code in codes) else 1


if __name__ == "__main__":
    sys.exit(main(PARTS, __file__, __doc__))
