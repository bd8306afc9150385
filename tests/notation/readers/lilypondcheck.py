#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""LilyPond's musicxml2ly reads every file the tool writes: each converts without a warning, the
pitches of its two voices (the G clef's and the F clef's) are the ones written, spelled alike,
measure by measure, and a score with a key signature is read in its key.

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
KEY = re.compile(r"\\key ([a-g](?:is|es|s)*) \\(major|minor)")
# The fifths above c of each letter's natural, and a minor key's below its relative major.
LETTER_FIFTHS = {"C": 0, "D": 2, "E": 4, "F": -1, "G": 1, "A": 3, "B": 5}
MINOR_FIFTHS = -3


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
    """Each measure's pitches of staff 1 and staff 2, from the lowest up (a rest is no pitch), as
    {staff: [measure, ...]}."""
    found = {}
    for which, body in VOICE.findall(ly):
        measures = []
        for match in CHORD.finditer(body):
            chord, single, _rest = match.groups()
            names = chord.split() if chord else [single] if single else []
            measures.append([lily_pitch(n) for n in names])
        if not measures:
            raise ValueError(f"no whole note or rest in voice {which}")
        found["1" if which == "One" else "2"] = measures
    return found


def key_read(ly):
    """The key signature read, as "FIFTHS/MODE", or None."""
    match = KEY.search(ly)
    if not match:
        return None
    step, alter, _octave = lily_pitch(match.group(1))
    fifths = LETTER_FIFTHS[step] + 7 * alter + (MINOR_FIFTHS if match.group(2) == "minor" else 0)
    return f"{fifths}/{match.group(2)}"


def expected(line):
    """The file's name, its key ("FIFTHS/MODE", None without one) and each measure's pitches
    written on each staff."""
    name, *tokens = line.split()
    key = tokens.pop(0).removeprefix("key=") if tokens and tokens[0].startswith("key=") else None
    staves = {"1": [[]], "2": [[]]}
    for token in tokens:
        if token == "|":
            for measures in staves.values():
                measures.append([])
            continue
        written, _midi = token.split("=")
        step, octave, staff = written.split("/")
        staves[staff][-1].append((step[0], int(step[1:]), int(octave)))
    return name, key, staves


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
    for (name, key, staves), (code, ly, warnings) in zip(cases, results):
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
        elif key is not None and key_read(ly) != key:
            failures.append(f"{name}: written in the key {key}, read in {key_read(ly)}")
    print(f"musicxml2ly read {len(cases) - len(failures)} of {len(cases)} files as written")
    for failure in failures[:20]:
        print("  " + failure)
    return 1 if failures or not cases else 0


if __name__ == "__main__":
    sys.exit(main())
