#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long a screen reader waits for the tool while its chords sound.

    screenreader_while_sounding.py PROGRAM [ROUNDS]

Runs PROGRAM with --sound in a private desktop session with the accessibility bus (see
tests/atspi/atspisession.py) and a private PulseAudio server at its default settings, a null sink
that nobody records (which takes data only every second or so). Each round clicks an inversion
button through the bus, as a screen reader's user does, then asks the tool, while the chord
sounds, what a screen reader asks: the answer fields' names and texts, the clicked button's
description and state. Every query is timed from the call to its answer. The same rounds are run
with sound off (a second session without --sound), the halves taking turns in batches of rounds,
so that both share the machine's moods.

Prints one line of JSON: the medians, 99th percentiles and maxima in milliseconds of each half,
and the ratio of the medians. Goal: every query answered within 50 ms while a chord sounds.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "atspi"))
from atspisession import AtspiSession, SessionError, pump, tool_frames  # noqa: E402

CLICKS = ["Grundakkord", "1.Umkehrung", "2.Umkehrung"]
FIELD_COUNT = 28


class PulseServer:
    """pulseaudio with a null sink and the native protocol on a private socket, nothing else."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="klanglupe-pulse-")
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        socket = os.path.join(self.folder, "native")
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY")}
        environment.update(HOME=self.folder, XDG_RUNTIME_DIR=runtime,
                           XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        self.process = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
             "--load=module-null-sink",
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.address = "unix:" + socket
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            answer = subprocess.run(["pactl", "list", "short", "sinks"],
                                    env=dict(os.environ, PULSE_SERVER=self.address),
                                    capture_output=True, check=False)
            if answer.returncode == 0:
                return
            time.sleep(0.05)
        self.close()
        raise SessionError("pulseaudio does not answer")

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
        shutil.rmtree(self.folder, ignore_errors=True)


def find_frame(pyatspi, glib, program_pid, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pump(glib, 0.1)
        for application, frame in tool_frames(pyatspi):
            if application.get_process_id() == program_pid and frame.childCount == FIELD_COUNT:
                return frame
    return None


def timed(query, times):
    start = time.perf_counter()
    query()
    times.append((time.perf_counter() - start) * 1000.0)


def answer_fields(frame):
    """The name field and the notes field: the labels that are not the legend's."""
    return [child for child in frame
            if child.getRoleName() == "label" and child.name not in ("Grundton", "Septieme")]


def what_a_screen_reader_asks(fields, clicked, times):
    for field in fields:
        timed(lambda: field.name, times)
        text = field.queryText()
        timed(lambda: text.getText(0, text.characterCount), times)
    timed(lambda: clicked.description, times)
    timed(lambda: clicked.getState(), times)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def summary(values):
    return {"median_ms": round(percentile(values, 0.5), 3),
            "p99_ms": round(percentile(values, 0.99), 3),
            "max_ms": round(max(values), 3), "queries": len(values)}


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    server = PulseServer()
    try:
        # Two sessions, one a half: their programs run side by side, the halves take turns in
        # batches of rounds.
        with AtspiSession(program, ["--sound"],
                          program_environment={"PULSE_SERVER": server.address}) as sounding, \
                AtspiSession(program) as silent:
            sessions = {"sound_on": sounding, "sound_off": silent}
            times = {name: [] for name in sessions}
            batches = 4
            for _ in range(batches):
                for name, session in sessions.items():
                    times[name] += measure(session, max(1, rounds // batches))
            # That the chords did sound there: the tool is a client of the server.
            clients = subprocess.run(["pactl", "list", "short", "clients"],
                                     env=dict(os.environ, PULSE_SERVER=server.address),
                                     capture_output=True, text=True, check=False).stdout
        on, off = summary(times["sound_on"]), summary(times["sound_off"])
        result = {"sound_on": on, "sound_off": off,
                  "tool_connected_to_the_sound_server": "klanglupe" in clients,
                  "median_ratio": round(on["median_ms"] / off["median_ms"], 3)
                  if off["median_ms"] > 0 else None}
        print(json.dumps(result))
        return 0
    except SessionError as error:
        print(json.dumps({"error": str(error)}))
        return 1
    finally:
        server.close()


def measure(session, rounds):
    """Runs the rounds against session's program in a child process (the bus library keeps one
    connection a process) and gives its query times."""
    child = subprocess.run(
        ["/usr/bin/python3", os.path.abspath(__file__), "--ask", str(session.program.pid),
         str(rounds)], env=session.environment, capture_output=True, text=True, check=False,
        timeout=600)
    try:
        return json.loads(child.stdout.strip().splitlines()[-1])
    except (IndexError, ValueError) as error:
        raise SessionError("the asking process failed: %s %s" % (error, child.stderr[-400:]))


def ask(program_pid, rounds):
    import pyatspi
    from gi.repository import GLib
    frame = find_frame(pyatspi, GLib, program_pid)
    if frame is None:
        raise SessionError("no frame of %d controls" % FIELD_COUNT)
    buttons = {child.name: child for child in frame if child.name in CLICKS}
    fields = answer_fields(frame)
    times = []
    for round_number in range(rounds):
        clicked = buttons[CLICKS[round_number % len(CLICKS)]]
        clicked.queryAction().doAction(0)
        # While the chord sounds (its arpeggio takes about 2 s): ask for 0.6 s, then click on.
        deadline = time.monotonic() + 0.6
        while time.monotonic() < deadline:
            what_a_screen_reader_asks(fields, clicked, times)
            pump(GLib, 0.02)
    return times


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--ask":
        try:
            print(json.dumps(ask(int(sys.argv[2]), int(sys.argv[3]))))  # the times, in ms
            sys.exit(0)
        except SessionError as error:
            print(str(error), file=sys.stderr)
            sys.exit(1)
    sys.exit(main())
