// SPDX-License-Identifier: GPL-3.0-or-later
// The outside music-theory library as installed here by `npm ci`; when it is not, the check is
// skipped: the message says why and the process exits with 77, which the test reads as skipped.
"use strict";

const path = require("path");

function requireLibrary() {
  try {
    return require(path.join(__dirname, "node_modules", "tonal"));
  } catch (error) {
    console.log("skipped: the library is not installed; run `npm ci` in " + __dirname);
    process.exit(77);
  }
  return null;
}

// Prints what was compared, the known differences by why (each with what they count) and every
// other difference, and ends the process: 1 when there is another difference, else 0.
function reportAndExit(summary, known, differences) {
  console.log(summary);
  for (const [reason, count] of known) {
    console.log(`known difference, the tool is right: ${reason} (${count})`);
  }
  if (differences.length > 0) {
    console.log(`${differences.length} differences:`);
    for (const line of differences) {
      console.log("  " + line);
    }
    process.exit(1);
  }
  console.log("no other differences");
  process.exit(0);
}

module.exports = { requireLibrary, reportAndExit };
