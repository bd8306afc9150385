#!/usr/bin/env python3
"""LilyPond's musicxml2ly reads every file the tool writes: each converts without a warning, and
the pitches of its two voices (the G clef's and the F clef's) are the ones written, spelled alike.

Usage: lilypondcheck.py WRITER MUSICXML2LY
WRITER writes the files into a folder and prints one line for each (see musicxmlwrite.cpp). The
files are converted four at a time: one conversion is a process of its own."""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

STEPS = "CDEFGAB"
# LilyPond's default note names: "is" raises, "es" lowers; "as" and "es" are the short forms.
NOTE = re.compile(r"^([a-g])((?:is|es|s)*)([',]*)[!?]?$")
VOICE = re.compile(r"PartPOneVoice(One|Two) =  \{(.*?)\n    \}", re.S)
CHORD = re.compile(r"<([^>]*)>1|(?<![\w\\])([a-g](?:is|es|s)*[',]*[!?]?)1|(R)1")


def lily_pitch(name):
    """(step, alter, octave) of an absolute LilyPond pitch: c is octave 3, c' octave 4."""
    match = NOTE.match(name)
    if not match:
        raise ValueError(f"not a pitch: {name!r}")
    letter, suffix, marks = match.groups()
    alter = suffix.count("is") - len(re.findall(r"es|(?<![ei])s", suffix))
    octave = 3 + marks.count("'") - marks.count(",")
    return (letter.upper(), alter, octave)


def voices(ly):
    """The pitches of staff 1 and staff 2, from the lowest up; a rest is no pitch."""
    found = {}
    for which, body in VOICE.findall(ly):
        match = CHORD.search(body)
        if not match:
            raise ValueError(f"no whole note or rest in voice {which}")
        chord, single, _rest = match.groups()
        names = chord.split() if chord else [single] if single else []
        found["1" if which == "One" else "2"] = [lily_pitch(n) for n in names]
    return found


def expected(line):
    """The file's name and the pitches written on each staff."""
    name, *pitches = line.split()
    staves = {"1": [], "2": []}
    for pitch in pitches:
        written, _midi = pitch.split("=")
        step, octave, staff = written.split("/")
        staves[staff].append((step[0], int(step[1:]), int(octave)))
    return name, staves


def convert(musicxml2ly, folder, name):
    result = subprocess.run(
        [musicxml2ly, "--loglevel=WARN", "-a", "-o", "-", os.path.join(folder, name)],
        capture_output=True, text=True, check=False)
    return result.returncode, result.stdout, result.stderr


def main():
    writer, musicxml2ly = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as folder:
        lines = subprocess.run([writer, folder], capture_output=True, text=True,
                               check=True).stdout.splitlines()
        cases = [expected(line) for line in lines]
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
            results = list(pool.map(lambda case: convert(musicxml2ly, folder, case[0]), cases))
    failures = []
    for (name, staves), (code, ly, warnings) in zip(cases, results):
        if code != 0 or warnings:
            failures.append(f"{name}: exit {code}, {warnings.strip()}")
            continue
        try:
            read = voices(ly)
        except ValueError as problem:
            failures.append(f"{name}: {problem}")
            continue
        if read != staves:
            failures.append(f"{name}: written {staves}, read {read}")
    print(f"musicxml2ly read {len(cases) - len(failures)} of {len(cases)} files as written")
    for failure in failures[:20]:
        print("  " + failure)
    return 1 if failures or not cases else 0


if __name__ == "__main__":
    sys.exit(main())
