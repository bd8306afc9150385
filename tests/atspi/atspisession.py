# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop session for talking to a program through the accessibility bus.

It runs what a desktop with a screen reader runs: a session message bus, an X server (Xvfb) with
a window manager (openbox), the accessibility bus with its registry, and the program with the
toolkit's accessibility switched on. Everything it starts is stopped when the session ends, and
killed by the kernel should this process die first.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

START_TIMEOUT_S = 20
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
PR_SET_PDEATHSIG = 1


def _end_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def pump(glib, seconds):
    """Lets the bus library deliver what has come, for the given time."""
    context = glib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def tool_frames(pyatspi):
    """Yields (application, frame) for every top-level window of the tool on the bus's desktop."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None or application.name != "klanglupe":
            continue
        for frame in application:
            yield application, frame


def walk(node, depth=0):
    """Every object below node, the node first."""
    if node is None or depth > 40:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)


def report(results):
    """Prints each check, (name, passed, what was seen), as "ok" or "FAIL"; the exit code: 0 when
    there were checks and all passed, else 1."""
    for name, passed, seen in results:
        print("%-4s %s%s" % ("ok" if passed else "FAIL", name,
                             "" if passed or seen == "" else "\n     saw: %r" % (seen,)))
    return 0 if results and all(passed for _, passed, _ in results) else 1


class SessionError(Exception):
    pass


class AtspiSession:
    """with AtspiSession(program) as session: ... session.environment, session.program

    arguments go to the program; screen is the X screen's size, "WIDTHxHEIGHT"; program_environment
    holds variables for the program alone (a sound server's address, say). The program keeps its
    settings in the session's own folder, never the user's."""

    def __init__(self, program, arguments=(), screen="1280x1024", program_environment=None):
        self._program_path = program
        self._arguments = list(arguments)
        self._screen = screen
        self._program_environment = dict(program_environment or {})
        self._processes = []
        self._scratch = None
        self.environment = None
        self.program = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        # The program first, the message bus last.
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(2)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(2)
        self._processes = []
        if self._scratch:
            shutil.rmtree(self._scratch, ignore_errors=True)
            self._scratch = None

    @property
    def config_home(self):
        """The program's XDG_CONFIG_HOME, where it keeps its settings, while the session runs."""
        return os.path.join(self._scratch, "config")

    def _spawn(self, arguments, environment, stdout=subprocess.DEVNULL):
        process = subprocess.Popen(arguments, env=environment, stdout=stdout,
                                   stderr=subprocess.DEVNULL, preexec_fn=_end_with_parent)
        self._processes.append(process)
        return process

    def _first_line(self, process, what):
        line = process.stdout.readline().decode().strip()
        if not line:
            raise SessionError(what + " did not start")
        return line

    def _start(self):
        self._scratch = tempfile.mkdtemp(prefix="klanglupe-atspi-")  # 0700, as the toolkit wants
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                      "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                                      "XAUTHORITY", "QT_SCALE_FACTOR", "QT_STYLE_OVERRIDE")}
        environment["XDG_RUNTIME_DIR"] = self._scratch
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=1"], environment, subprocess.PIPE)
        environment["DBUS_SESSION_BUS_ADDRESS"] = self._first_line(bus, "the session bus")
        server = self._spawn(["Xvfb", "-displayfd", "1", "-screen", "0", self._screen + "x24", "-dpi",
                              "96", "-nolisten", "tcp", "-noreset"], environment, subprocess.PIPE)
        environment["DISPLAY"] = ":" + self._first_line(server, "Xvfb")
        ready = os.path.join(self._scratch, "window-manager-ready")
        self._spawn(["openbox", "--sm-disable", "--startup", "touch " + ready], environment)
        self._wait_for(lambda: os.path.exists(ready), "openbox did not take over the screen")
        self._spawn([BUS_LAUNCHER, "--launch-immediately"], environment)
        self.environment = environment
        self._wait_for(self._accessibility_bus_is_up, "the accessibility bus did not come up")
        program_environment = dict(environment, QT_ACCESSIBILITY="1",
                                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                   XDG_CONFIG_HOME=os.path.join(self._scratch, "config"),
                                   **self._program_environment)
        self.program = self._spawn([self._program_path] + self._arguments, program_environment)

    def _accessibility_bus_is_up(self):
        answer = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            env=self.environment, capture_output=True, text=True, check=False)
        return "boolean true" in answer.stdout

    @staticmethod
    def _wait_for(condition, failure):
        deadline = time.monotonic() + START_TIMEOUT_S
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise SessionError(failure)
