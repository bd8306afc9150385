// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the tool's keys (printed by the dump program given as the argument) with the outside
// music-theory library installed here: for every key its signature, and for each of its forms
// (major; natural, harmonic and melodic minor) the scale and the triads and seventh chords of
// every degree, note by note, and the dominants it borrows. Exit 0 when every answer agrees or
// differs only as listed in KnownDifferences, 1 otherwise, 77 (skipped) when the library is not
// installed.
"use strict";

const { execFileSync } = require("child_process");
const { requireLibrary, reportAndExit } = require("./library");

const { Chord, Key, Note } = requireLibrary();

const keys = JSON.parse(execFileSync(process.argv[2], { maxBuffer: 64 << 20 }).toString());

const differences = [];
const known = new Map();
let compared = 0;

// Each difference the tool is right in, by why; the script counts them and fails on any other.
const KnownDifferences = {
  // The library lists the sixth chord (C Eb G A) as melodic minor's chord on its first degree;
  // its own melodic scale stacked in thirds from the tonic gives the minor-major seventh chord
  // (C Eb G B), which the tool lists.
  melodicTonicSixth: "the first degree of melodic minor stacked in thirds, not the sixth chord",
  // A secondary dominant that is the key's own chord already (in natural minor the dominant of
  // the tP is the VII, in Bb the chord of the seventh degree): the library leaves it out, the
  // tool lists it among the borrowed chords all the same, as the lessons name it "(D) zur tP".
  ownChordAsSecondaryDominant: "a secondary dominant that is one of the key's own chords",
};

function differ(what, key, tool, library) {
  differences.push(`${what} of ${key.name}: tool ${tool}, library ${library}`);
}

function countKnown(reason) {
  known.set(reason, (known.get(reason) || 0) + 1);
}

const same = (a, b) => a.length === b.length && a.every((note, i) => note === b[i]);
const text = (notes) => notes.join(" ");

// The library's order of the signature's accidentals: sharps up by fifths from F#, flats down
// from Bb.
function signatureOrder(fifths) {
  const notes = [];
  let note = fifths > 0 ? "F#" : "Bb";
  for (let i = 0; i < Math.abs(fifths); ++i) {
    notes.push(note);
    note = Note.transpose(note, fifths > 0 ? "5P" : "4P");
  }
  return notes;
}

function compareChords(key, formName, libraryForm, toolChords, libraryChords) {
  toolChords.forEach((chord, degree) => {
    ++compared;
    const where = `${formName} degree ${degree + 1}`;
    const libraryNotes = Chord.get(libraryChords[degree]).notes;
    const named = Chord.get(chord.symbol);
    if (named.empty || !same(named.notes, chord.notes)) {
      differ(`${where} name`, key, `${chord.symbol} (${text(chord.notes)})`,
        named.empty ? "not understood" : text(named.notes));
    }
    // The library's scale stacked in thirds from the degree.
    const stacked = chord.notes.map((_, i) => libraryForm.scale[(degree + 2 * i) % 7]);
    if (!same(stacked, chord.notes)) {
      differ(`${where} stack`, key, text(chord.notes), text(stacked));
    }
    if (same(libraryNotes, chord.notes)) {
      return;
    }
    if (formName === "melodic" && degree === 0 && chord.notes.length === 4 &&
        Chord.get(libraryChords[degree]).aliases.includes("m6") && same(stacked, chord.notes)) {
      countKnown(KnownDifferences.melodicTonicSixth);
      return;
    }
    differ(`${where} chord`, key, `${chord.symbol} (${text(chord.notes)})`,
      `${libraryChords[degree]} (${text(libraryNotes)})`);
  });
}

for (const key of keys) {
  const library = key.mode === "major" ? Key.majorKey(key.tonic) : Key.minorKey(key.tonic);
  if (library.alteration !== key.fifths) {
    differ("signature", key, key.fifths, library.alteration);
  }
  const order = signatureOrder(library.alteration);
  if (!same(order, key.signature) ||
      library.keySignature.length !== key.signature.length) {
    differ("signature's accidentals", key, text(key.signature), `${text(order)} (${library.keySignature})`);
  }
  const libraryForms = key.mode === "major" ? { natural: library } : library;
  for (const [formName, form] of Object.entries(key.forms)) {
    const libraryForm = libraryForms[formName];
    ++compared;
    if (!same(form.scale, libraryForm.scale)) {
      differ(`${formName} scale`, key, text(form.scale), text(libraryForm.scale));
    }
    compareChords(key, formName, libraryForm, form.triads, libraryForm.triads);
    compareChords(key, formName, libraryForm, form.sevenths, libraryForm.chords);
  }
  // The borrowed dominant seventh chords by the degree they lead to; the library's list is the
  // natural form's. The borrowed triads are those chords without their seventh.
  const ownSevenths = Object.values(key.forms).flatMap((form) => form.sevenths.map((c) => text(c.notes)));
  const secondary = libraryForms.natural.secondaryDominants;
  key.borrowedSevenths.forEach((borrowed, i) => {
    ++compared;
    const theirs = secondary[borrowed.target];
    const triad = key.borrowed[i].chord.notes;
    if (!same(triad, borrowed.chord.notes.slice(0, 3))) {
      differ(`borrowed triad to degree ${borrowed.target + 1}`, key, text(triad), text(borrowed.chord.notes));
    }
    if (theirs === "") {
      if (ownSevenths.includes(text(borrowed.chord.notes))) {
        countKnown(KnownDifferences.ownChordAsSecondaryDominant);
      } else {
        differ(`borrowed chord to degree ${borrowed.target + 1}`, key, borrowed.chord.symbol, "none");
      }
      return;
    }
    if (!same(Chord.get(theirs).notes, borrowed.chord.notes)) {
      differ(`borrowed chord to degree ${borrowed.target + 1}`, key,
        `${borrowed.chord.symbol} (${text(borrowed.chord.notes)})`, `${theirs} (${text(Chord.get(theirs).notes)})`);
    }
  });
  // Each secondary dominant of the library is one the tool borrows or one of the key's own.
  secondary.forEach((symbol, degree) => {
    if (symbol === "" || key.borrowedSevenths.some((b) => b.target === degree)) {
      return;
    }
    if (!ownSevenths.includes(text(Chord.get(symbol).notes))) {
      differ(`secondary dominant to degree ${degree + 1}`, key, "none", symbol);
    }
  });
}

reportAndExit(`${keys.length} keys, ${compared} scales and chords compared with the library`,
  known, differences);
