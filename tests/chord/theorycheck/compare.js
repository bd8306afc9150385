// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the chord dictionary's answers (printed by the dump program given as the argument)
// with the outside music-theory library installed here: for every root spelling, kind and
// inversion, the spelled notes from the bass up, and the chords recognised from the held notes.
// Exit 0 when every answer agrees or differs only as listed in KnownDifferences, 1 otherwise,
// 77 (skipped) when the library is not installed.
"use strict";

const { execFileSync } = require("child_process");
const { requireLibrary, reportAndExit } = require("./library");

const { Chord, Note } = requireLibrary();

const answers = JSON.parse(execFileSync(process.argv[2], { maxBuffer: 64 << 20 }).toString());

// The library's name of each kind of the dictionary, found from the root-position chords.
const kindTypes = new Map();
const differences = [];
const known = new Map();

function differ(what, entry, tool, library) {
  differences.push(`${what} of ${entry.symbol}: tool ${tool}, library ${library}`);
}

function countKnown(reason) {
  known.set(reason, (known.get(reason) || 0) + 1);
}

const sameSet = (a, b) =>
  a.length === new Set(b).size && a.every((note) => b.includes(note)) && b.every((n) => a.includes(n));

// Each difference the tool is right in, by why; compare.js counts them and fails on any other.
const KnownDifferences = {
  // An inversion of a chord with a ninth: the tool stacks the other tones in close position
  // above the bass (C9/E: E G Bb C D), the library turns the root-position stack round and so
  // puts the ninth above the root an octave up (E G Bb D C), or repeats the bass (Cadd9/D:
  // D C E G D). The same notes over the same bass.
  ninthAboveTheBass: "inversion of a ninth chord stacked in close position",
  // The library finds no minor-major seventh chord whose root is not in the bass (Eb G B C is
  // CmMaj7/Eb); the notes are exactly that chord's, so the tool lists it.
  minorMajorSeventhInversion: "minor-major seventh chord with its third, fifth or seventh in the bass",
  // The same chords found, in another order where no chord has its root in the bass (or after the
  // same first one): the tool ranks these by its documented rule (the more common kind, then the
  // lower inversion), the library by the order of the notes it is given.
  orderOfInversions: "chords without the root in the bass in the tool's ranking",
};

for (const entry of answers) {
  const rootPosition = Chord.get(entry.root + entry.kind);
  if (rootPosition.empty) {
    differ("kind", entry, entry.kind, "unknown");
    continue;
  }
  if (entry.inversion === 0) {
    kindTypes.set(entry.kind, rootPosition.type);
  }
  const library = Chord.get(entry.symbol);
  if (library.empty) {
    differ("name", entry, entry.symbol, "not understood");
    continue;
  }
  if (Note.get(library.tonic).name !== Note.get(entry.root).name) {
    differ("root", entry, entry.root, library.tonic);
  }
  const tool = entry.notes;
  const theirs = library.notes;
  if (tool.join(" ") !== theirs.join(" ")) {
    const ninth = ["add9", "9", "m9", "maj9"].includes(entry.kind);
    if (ninth && entry.inversion > 0 && theirs[0] === tool[0] && sameSet(tool, theirs)) {
      countKnown(KnownDifferences.ninthAboveTheBass);
    } else {
      differ("notes", entry, tool.join(" "), theirs.join(" "));
    }
  }
}

// A chord as its root's pitch class, its kind (the library's first symbol for it, as some kinds
// have no name there) and its bass's pitch class: recognition's spelling of a root on a black
// key is the tool's own choice, the library keeps the spelling it is given.
function found(symbol) {
  const chord = Chord.get(symbol);
  const root = Note.chroma(chord.tonic);
  const bass = chord.bass ? Note.chroma(chord.bass) : root;
  return { kind: chord.aliases[0], root, bass, text: `${symbol} (${chord.aliases[0]} on ${root} over ${bass})` };
}

const vocabulary = new Set([...kindTypes.keys()].map((kind) => found("C" + kind).kind));
const texts = (list) => list.map((chord) => chord.text).join(", ");
const sameChord = (a, b) => a.kind === b.kind && a.root === b.root && a.bass === b.bass;
const sameChords = (a, b) =>
  a.length === b.length && a.every((chord) => b.some((other) => sameChord(chord, other)));
const rootInBass = (chord) => chord.root === chord.bass;

for (const entry of answers) {
  const tool = entry.identified.map(found);
  let library = Chord.detect(entry.notes)
    .map(found)
    .filter((chord) => vocabulary.has(chord.kind));
  const agree = (a, b) => a.length === b.length && a.every((chord, i) => sameChord(chord, b[i]));
  if (agree(tool, library)) {
    continue;
  }
  const missed = tool.filter(
    (chord) => chord.kind === found("CmMaj7").kind && !rootInBass(chord) &&
      !library.some((other) => sameChord(chord, other)));
  if (missed.length > 0) {
    countKnown(KnownDifferences.minorMajorSeventhInversion);
    library = library.concat(missed);
  }
  if (agree(tool, library)) {
    continue;
  }
  const firstAgrees = tool.length > 0 && sameChord(tool[0], library[0]);
  if (sameChords(tool, library) && (firstAgrees || !library.some(rootInBass))) {
    countKnown(KnownDifferences.orderOfInversions);
    continue;
  }
  differ("recognition", entry, texts(tool), texts(library));
}

reportAndExit(`${answers.length} chords compared with the library`,
  [...known].map(([reason, count]) => [reason, `${count} chords`]), differences);
