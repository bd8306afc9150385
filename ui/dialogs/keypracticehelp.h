// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/helpterms.h"

#include <array>

// The help's page on the window "Tonarten üben": both ways of practising, how a played chord is
// taken and judged, and what the statistics count. German and English in columns of their own.
namespace klanglupe::help {

// Holds the help texts on practising keys as constant data, one entry per table row: the word or
// message as shown, then its German and its English explanation. HelpWindow appends these entries
// to those of the chord practice and makeTermsTable turns them into rows, so their order here is
// the reading order on the page. The array takes its length from the list, so an entry can be
// added without changing a count. Neighbouring literals are joined without a gap, which is why a
// broken line ends in a space. The texts are read as UTF-8, which the umlauts and German quotation
// marks depend on.
inline constexpr std::array KeyPracticeTerms{
    Term{"Tonarten üben (F11)",
         "eigenes Fenster (auch im Fenster „Tonarten“ unter „Üben …“ und mit --key-practice): "
         "eine Runde von Fragen zu allen gewählten Tonarten, gemischt",
         "a window of its own (also from the window \"Tonarten\", button \"Üben …\", and "
         "--key-practice): a round of questions over all chosen keys, interleaved"},
    Term{"Kadenz spielen",
         "genannt werden Tonart, Lage und Kadenz (etwa „Es-Dur, Quintlage: T–S–D–T“); du spielst "
         "die vier Akkorde nacheinander: links den Grundton, rechts den Akkord in enger Lage, "
         "gemeinsame Töne bleiben liegen",
         "a key, a Lage (position) and a cadence are named (\"Es-Dur, Quintlage: T–S–D–T\"); you "
         "play its four chords one after another: the root in the left hand, the chord in close "
         "position in the right, common tones held"},
    Term{"wann ein Akkord geprüft wird",
         "sobald alle Tasten oben sind (und das Pedal): es zählen die Tasten, die beim letzten "
         "Anschlag klangen, auch wenn die linke Hand früher loslässt; das Pedal hält eine "
         "losgelassene Taste (den Bass) mit. Oder wenn du es sagst: Return oder „Prüfen“ prüft "
         "die Tasten, die gerade klingen (oder die angeklickten). Eine oder zwei Tasten allein "
         "werden nicht von selbst geprüft: so darfst du einen Ton suchen",
         "once every key is up (and the pedal): the keys that sounded at the last key struck "
         "count, also when the left hand lets go first; the pedal holds a key released (the "
         "bass). Or when you say so: Return or \"Prüfen\" judges the keys sounding now (or those "
         "clicked). One or two keys alone are not judged by themselves, so you may look for a "
         "note"},
    Term{"verspielt",
         "die falsche Taste loslassen und die richtige anschlagen: es zählt der letzte "
         "Anschlag; mit Return zählt nur, was noch klingt",
         "a slip: lift the wrong key and strike the right one, the last stroke counts; with "
         "Return only what still sounds counts"},
    Term{"richtig / falsch: …",
         "das Urteil je Akkord: der richtige Akkord (jeder Ton, kein anderer), der Grundton im "
         "Bass, die rechte Hand in der verlangten engen Lage (in jeder Oktave), und jeder "
         "gemeinsame Ton dort, wo du ihn im Akkord davor gespielt hast",
         "the verdict on each chord: the right chord (every tone, no other), the root in the "
         "bass, the right hand in the asked close position (in any octave), and each common tone "
         "where you played it in the chord before"},
    Term{"zu viel: h; es fehlt: a",
         "Töne, die nicht zum Akkord gehören, und Akkordtöne, die fehlen",
         "tones that are not the chord's, and chord tones missing"},
    Term{"in den Bass gehört der Grundton f", "die tiefste Taste ist nicht der Grundton",
         "the lowest key is not the root"},
    Term{"rechte Hand eng: a, c', f'",
         "die rechte Hand so, wie die Stimmführung sie verlangt (hier eine Oktave höher oder "
         "tiefer ebenso richtig)",
         "the right hand as the voice leading asks it (an octave higher or lower is as right)"},
    Term{"die Terz e bleibt liegen",
         "ein Ton, den der Akkord mit dem vorigen teilt (hier dessen Terz e), ist nicht liegen "
         "geblieben: dieselbe Taste wie eben",
         "a tone the chord shares with the one before (here its third, E) did not stay: the "
         "same key as before"},
    Term{"wechselnd (Lage)",
         "jede Frage in einer anderen Lage: Terz-, Quint- oder Oktavlage, gezogen",
         "each question in a Lage drawn: the third, fifth or root on top"},
    Term{"Aufgeben / Weiter",
         "Aufgeben zählt die Frage als verpasst; danach geht Weiter (oder Return) zur nächsten",
         "Aufgeben (give up) counts the question as missed; then Weiter (or Return) goes on"},
    Term{"Stufen erkennen",
         "ein Akkord einer Tonart wird gezeigt (Name, Töne, Tasten) oder gespielt (erst die "
         "Tonika, dann der Akkord; F5 noch einmal); du nennst seine Stufe (I–VII) oder seine "
         "Funktion (T, S, D, dann die Parallelen); in Moll sind V und VII die von harmonisch "
         "Moll",
         "a chord of a key is shown (name, notes, keys) or played (the tonic first, then the "
         "chord; F5 again); you name its degree (I–VII) or its function (T, S, D, then the "
         "relatives); in minor V and VII are harmonic minor's"},
    Term{"Wiederholung mit Abständen",
         "eine verpasste Frage kommt bald wieder, eine richtige später und später; neue kommen "
         "dazu, bis jede gewählte einmal dran war; jede Tonart und Kadenz (oder Stufe) für sich",
         "spaced repetition: a question missed comes back soon, one answered right later and "
         "later; new ones come in until each chosen one was asked; each key and cadence (or "
         "degree) by itself"},
    Term{"Statistik",
         "je Tonart: wie oft richtig von wie oft gefragt, beim Kadenzspielen und beim "
         "Stufenerkennen; gespeichert wird am Ende einer Runde",
         "per key: right of asked, for cadences and for degrees; stored at the end of a round"},
};

} // namespace klanglupe::help
