// SPDX-License-Identifier: GPL-3.0-or-later
// An outside engraving library (the npm package verovio, in package.json) reads every file the
// tool writes: each loads, renders to SVG with noteheads on both staves' lines, and its notes,
// as the library reads them back (its own encoding of the score), are the ones written, measure
// by measure: spelled alike (letter, accidental, octave), on the staff written, sounding as the
// MIDI notes written, with an accidental sign exactly where one is written; a score with a key
// signature is read in its key on both staves. All files in one process, one toolkit.
//
// Usage: node verovioCheck.js WRITER [--required]
// WRITER writes the files into a folder and prints one line for each (see musicxmlwrite.cpp).
// Exit 0 when every file is read as written, 1 otherwise, 77 (skipped) when the library is not
// installed, 1 then too with --required.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

let verovio;
try {
    verovio = require(path.join(__dirname, "node_modules", "verovio"));
} catch (error) {
    console.log("skipped: the library is not installed; run `npm ci` in " + __dirname);
    process.exit(process.argv.includes("--required") ? 1 : 77);
}

// The library's names of accidentals, as alter.
const Alters = { tf: -3, ff: -2, f: -1, n: 0, s: 1, x: 2, ss: 2, ts: 3, sss: 3 };

// "E-1/4/1=63!" from the writer's line ("!": written with its sign).
function written(pitch) {
    const [spelling, sounding] = pitch.split("=");
    const [step, octave, staff] = spelling.split("/");
    return {
        step: step[0],
        alter: Number(step.slice(1)),
        octave: Number(octave),
        staff,
        midi: Number(sounding.replace("!", "")),
        signed: sounding.endsWith("!"),
    };
}

// The writer's "key=-3/minor" as the library's signature: "3f minor", "0 major".
function signatureOf(token) {
    const [fifths, mode] = token.slice("key=".length).split("/").map((part, i) => (i ? part : Number(part)));
    const sig = fifths === 0 ? "0" : `${Math.abs(fifths)}${fifths > 0 ? "s" : "f"}`;
    return `${sig} ${mode}`;
}

// Every staff's signature in the library's encoding.
function signaturesRead(mei) {
    return [...mei.matchAll(/<keySig\b[^>]*>/g)].map((match) => {
        const attribute = (name) => (match[0].match(new RegExp(`\\b${name}="([^"]+)"`)) || [])[1];
        return `${attribute("sig")} ${attribute("mode")}`;
    });
}

// Each note of the library's encoding, with its staff: pname, oct, and the accidental written
// (accid), else the one only sounding (accid.ges).
function readNotes(toolkit, mei) {
    const notes = [];
    for (const staffPart of mei.split(/<staff /).slice(1)) {
        const staff = staffPart.match(/^[^>]*\bn="(\d)"/)[1];
        const notePattern = /<note xml:id="([^"]+)"([^>]*?)(\/>|>([\s\S]*?)<\/note>)/g;
        for (const match of staffPart.split("</staff>")[0].matchAll(notePattern)) {
            const all = match[2] + (match[4] || "");
            const attribute = (name) => (all.match(new RegExp(`\\b${name}="([^"]+)"`)) || [])[1];
            const accid = attribute("accid");
            const sounding = attribute("accid\\.ges");
            notes.push({
                step: attribute("pname").toUpperCase(),
                alter: Alters[accid || sounding || "n"],
                octave: Number(attribute("oct")),
                staff,
                midi: toolkit.getMIDIValuesForElement(match[1]).pitch,
                signed: accid !== undefined,
            });
        }
    }
    return notes;
}

function check(toolkit, folder, line) {
    const [name, ...tokens] = line.split(" ");
    const signature = tokens[0] && tokens[0].startsWith("key=") ? signatureOf(tokens.shift()) : null;
    const measures = tokens.join(" ").split(" | ").map((measure) => measure.split(" ").filter((p) => p).map(written));
    if (!toolkit.loadData(fs.readFileSync(path.join(folder, name), "utf8"))) {
        return `${name}: not loaded: ${toolkit.getLog()}`;
    }
    const svg = toolkit.renderToSVG(1);
    const heads = (svg.match(/class="note"/g) || []).length;
    const count = measures.reduce((sum, measure) => sum + measure.length, 0);
    if (heads !== count) {
        return `${name}: ${heads} notes drawn, ${count} written`;
    }
    toolkit.renderToMIDI(); // the sounding pitches come from the MIDI rendering
    const mei = toolkit.getMEI();
    if (signature) {
        const read = signaturesRead(mei);
        if (read.length !== 2 || read.some((s) => s !== signature)) {
            return `${name}: written in ${signature}, read in ${read.join(", ")}`;
        }
    }
    const measuresRead = mei.split(/<measure /).slice(1).map((measure) => readNotes(toolkit, measure));
    if (measuresRead.length !== measures.length) {
        return `${name}: ${measures.length} measures written, ${measuresRead.length} read`;
    }
    // As sets: the library lists the treble staff first.
    // The library draws a triple accidental but sounds it as a double one (its sounding
    // accidentals reach double ones): there only the spelling is compared.
    const key = (n) =>
        `${n.step}${n.alter}/${n.octave}/${n.staff}=${Math.abs(n.alter) > 2 ? "" : n.midi}${n.signed ? "!" : ""}`;
    const inOrder = (notes) => notes.map(key).sort().join(" ");
    for (let i = 0; i < measures.length; ++i) {
        const readKeys = inOrder(measuresRead[i]);
        if (readKeys !== inOrder(measures[i])) {
            return `${name}: measure ${i + 1} written ${inOrder(measures[i])}, read ${readKeys}`;
        }
    }
    return null;
}

verovio.module.onRuntimeInitialized = () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "klanglupe-verovio-"));
    try {
        const lines = execFileSync(process.argv[2], [folder], { encoding: "utf8" }).trim().split("\n");
        const toolkit = new verovio.toolkit();
        toolkit.setOptions({ adjustPageHeight: true });
        const failures = lines.map((line) => check(toolkit, folder, line)).filter((f) => f);
        console.log(`verovio read ${lines.length - failures.length} of ${lines.length} files as written`);
        failures.slice(0, 20).forEach((failure) => console.log(`  ${failure}`));
        process.exitCode = failures.length || !lines.length ? 1 : 0;
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
};
