// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// What the help explains: every word and sign the tool's windows show (the marks' colours come
// from their own table), and its command-line options in German (the usage gives them in
// English). One language a column.
namespace klanglupe::help {

// Holds the help's wording as constant tables built at compile time: one for the windows' words
// and music theory, one for reading the staff, one for practising. Each row is an aggregate filled
// by position, so the order of the three fields is the order of the strings in every row, and
// swapped languages would still compile. Long texts are split into adjacent literals that the
// compiler joins. A comma lost between two columns therefore merges them and leaves the last field
// null, without an error. The pointers refer to string literals, so they stay valid for the whole
// run and nobody frees them.
struct Term {
    const char* shown;   // the word or sign as the tool shows it
    // Uses German note names throughout its examples: h is the note below c, b is a semitone
    // lower, and octaves follow Helmholtz, so g lies below c' and e' above it. A plain "b" can
    // also mean the flat sign, as in "Kreuz erhöht, b erniedrigt", so replacing the letter
    // mechanically would damage the text. Whoever changes a fact or an example here has to change
    // the English field of the same row too, as nothing compares the two.
    const char* german;  // UTF-8
    // Says the same for an English reader, not word for word: the note names are converted as
    // well. German h becomes B and b becomes Bb, so g-Moll with g, b, d reads G, Bb, D. Helmholtz
    // octaves become numbers, with c' as C4 and c as C3, so the tonic g c' e' reads G3 C4 E4. The
    // number belongs to the written letter, not to the sound: B#3 sounds as C4, although its
    // number is one lower. Where a row is about the German spelling itself, as with "ais, d, g",
    // the German names stay.
    const char* english; // UTF-8
};

// The array's length is deduced from its rows, so adding one needs no count to be changed;
// deduction also needs the type written out in each row, as bare braces would not tell it. Because
// the lengths differ, the three tables are different types, and code that handles them alike needs
// a span or a template. The rows go by subject, not by alphabet: note names, chords, intervals,
// degrees and functions, cadences, then buttons and the keyboard. They repeat button texts,
// function keys and behaviour defined elsewhere, and no code here ties them together, so a change
// there has to be carried over by hand.
inline constexpr std::array Terms{
    Term{"c d e f g a h", "die Stammtöne: die weißen Tasten",
         "the natural notes, the white keys: C D E F G A B"},
    Term{"h", "der Ton über a", "the English B"},
    Term{"b", "h um einen Halbton erniedrigt", "the English B flat"},
    Term{"…is (cis, dis, eis, fis, gis, ais, his)", "um einen Halbton erhöht (Kreuz)",
         "… sharp: raised a semitone (cis = C sharp)"},
    Term{"…es, …s (ces, des, es, fes, ges, as)",
         "um einen Halbton erniedrigt (b); e und a bekommen nur ein s: es, as",
         "… flat: lowered a semitone (des = D flat, es = E flat, as = A flat)"},
    Term{"…isis, …eses (fisis, heses)", "um zwei Halbtöne erhöht oder erniedrigt",
         "double sharp, double flat (fisis = F double sharp, heses = B double flat)"},
    Term{"h / b",
         "Beschriftung der h-Tasten auf der Klaviatur des Hauptfensters: deutsch h, englisch b",
         "label of the B keys on the main window's keyboard: German h, English b"},
    Term{"♯ und ♭ auf den schwarzen Tasten",
         "die englischen Namen der schwarzen Tasten auf der Klaviatur des Hauptfensters: oben "
         "mit ♭ (erniedrigt), unten mit ♯ (erhöht); d♭ ist des, c♯ ist cis",
         "the black keys' English names on the main window's keyboard: flat ♭ above, sharp ♯ "
         "below"},
    Term{"Cis/Des, Dis/Es, Fis/Ges, Gis/As",
         "Notenknöpfe des Hauptfensters: beide deutschen "
         "Namen der schwarzen Taste",
         "the main window's note buttons: both German names of the black key"},
    Term{"Ais/Bb",
         "Notenknopf der schwarzen Taste zwischen a und h: deutsch ais, englisch Bb (B flat); "
         "in der Harmonielehre heißt sie deutsch b",
         "note button of the black key between A and B: German ais, English Bb (B flat); German "
         "theory spelling calls it b"},
    Term{"ais, d, g (Hauptfenster)",
         "das Hauptfenster schreibt jede schwarze Taste mit Kreuz: g-Moll ist ais, d, g",
         "the main window names every black key as a sharp: G minor is ais, d, g"},
    Term{"g, b, d (Akkordlexikon)",
         "das Akkordlexikon schreibt wie die Harmonielehre: jeder Akkordton auf dem Buchstaben "
         "seines Intervalls; g-Moll ist g, b, d",
         "the dictionary spells as music theory does, each chord tone on its interval's letter: "
         "G minor is G, Bb, D"},
    Term{"Dur", "Dreiklang mit großer Terz", "major"},
    Term{"Moll", "Dreiklang mit kleiner Terz", "minor"},
    Term{"Sept", "Septakkord: vier Töne, mit Septime", "seventh chord: four notes"},
    Term{"7", "kleine Septime (Dominantseptakkord)", "minor seventh (dominant seventh)"},
    Term{"maj7", "große Septime", "major seventh"},
    Term{"Grundakkord", "der Grundton unten", "root position: the root at the bottom"},
    Term{"1.Umkehrung, 1. Umkehrung", "die Terz unten", "first inversion: the third at the bottom"},
    Term{"2.Umkehrung, 2. Umkehrung", "die Quinte unten",
         "second inversion: the fifth at the bottom"},
    Term{"3.Umkehrung, 3. Umkehrung", "die Septime (oder Sexte) unten",
         "third inversion: the seventh (or sixth) at the bottom"},
    Term{"4. Umkehrung", "die None unten (Akkordlexikon)",
         "fourth inversion: the ninth at the bottom (dictionary)"},
    Term{"Es/G", "Akkord über einem anderen Basston: Es-Dur mit g unten",
         "slash chord: E flat major with G in the bass"},
    Term{"Grundton", "der Ton, nach dem der Akkord heißt", "root"},
    Term{"Terz, Quinte", "der dritte und der fünfte Ton über dem Grundton", "third, fifth"},
    Term{"Septieme",
         "Septime: so heißt sie in der Legende des Hauptfensters, nach dem "
         "Französischen",
         "seventh: the main window's legend uses the French word"},
    Term{"Septime", "der siebte Ton über dem Grundton", "seventh"},
    Term{"Sekunde, Quarte",
         "der zweite und der vierte Ton: sus2 und sus4 nehmen sie statt der Terz",
         "second, fourth: sus2 and sus4 take them instead of the third"},
    Term{"Sexte", "der sechste Ton über dem Grundton", "sixth"},
    Term{"None", "der neunte Ton: die Sekunde eine Oktave höher", "ninth: the second an octave up"},
    Term{"Englische Namen",
         "Schalter im Akkordlexikon: englische Ton- und Akkordnamen, zu lesen und zu schreiben "
         "(h heißt dann B, b heißt Bb); im Fenster Tonarten auch die Tonarten (Eb major) und "
         "die Stufen nach englischem Brauch (ii, V7, vii°), für den nächsten Start gemerkt",
         "switch in the dictionary: English note and chord names, shown and typed (h is then B, "
         "b is Bb); in the window Tonarten also the keys (Eb major) and the degrees the English "
         "way (ii, V7, vii°), kept for the next start"},
    Term{"I, II … VII (Stufe)",
         "die Stufe: der Ton der Tonleiter, auf dem der Akkord steht; deutsche Schulbücher "
         "schreiben große römische Zahlen, englisch (--english) klein für Moll und vermindert "
         "(ii, vii°), ø für halbvermindert, + für übermäßig. C-Dur: I C, II Dm, III Em, IV F, "
         "V G, VI Am, VII Hdim (englisch I, ii, iii, IV, V, vi, vii°)",
         "degree: the scale note the chord stands on; German school books write capital Roman "
         "numerals, English (--english) writes minor and diminished chords in lower case (ii, "
         "vii°), ø half-diminished, + augmented. C major: I C, II Dm, III Em, IV F, V G, VI Am, "
         "VII Bdim (English I, ii, iii, IV, V, vi, vii°)"},
    Term{"T, S, D; t, s, d (Funktion)",
         "Tonika, Subdominante, Dominante: groß in Dur, klein in Moll; D7 ist der "
         "Dominantseptakkord, DD die Doppeldominante (die Dominante der Dominante). C-Dur: T "
         "C-Dur, S F-Dur, D G-Dur, DD D-Dur; a-Moll: t a-Moll, s d-Moll, d e-Moll, in "
         "harmonisch Moll D E-Dur",
         "function: tonic, subdominant, dominant; capital in major, small in minor; D7 the "
         "dominant seventh chord, DD the dominant's dominant (V/V). C major: T C major, S F "
         "major, D G major, DD D major; A minor: t A minor, s D minor, d E minor, in harmonic "
         "minor D E major"},
    Term{"Sp, Dp, Tp; tP, sP, dP (Parallele)",
         "Parallelklang: eine kleine Terz unter einem Dur-Akkord (Tp in C-Dur: a-Moll), eine "
         "große Terz über einem Moll-Akkord (tP in c-Moll: Es-Dur)",
         "relative chord: a minor third below a major chord (Tp in C major: A minor), a major "
         "third above a minor chord (tP in C minor: Eb major)"},
    Term{"Dp/Tg, sP/tG",
         "Bücher schreiben verschieden: die Dominantparallele heißt auch Tonikagegenklang (Tg), "
         "in Moll die Subdominantparallele auch tG; beide Namen stehen da",
         "books differ: the dominant's relative is also called the tonic's Gegenklang (Tg), in "
         "minor the subdominant's relative also tG; both names are shown"},
    Term{"D\u03387, D\u03389",
         "der verkürzte Dominantseptakkord: D7 ohne Grundton, der Akkord der VII. Stufe (in "
         "C-Dur h, d, f); D\u03389 als Septakkord der VII. Stufe ist der verkürzte "
         "Dominantnonenakkord",
         "shortened dominant seventh: D7 without its root, the chord on degree VII (B, D, F in C "
         "major); D\u03389, the seventh chord on VII, is the shortened dominant ninth"},
    Term{"s6",
         "in Moll die II. Stufe: die Subdominante mit sixte ajoutée, ohne Quinte (in c-Moll d, "
         "f, as)",
         "in minor, degree II: the subdominant with added sixth, without its fifth (D, F, Ab in C "
         "minor)"},
    Term{"\u2013 (Funktion)",
         "keine eigene Funktion in der Tonart: die übermäßige III. Stufe in harmonisch und "
         "melodisch Moll, die verminderte VI. Stufe in melodisch Moll",
         "no function of its own in the key: the augmented III of harmonic and melodic minor, "
         "the diminished VI of melodic minor"},
    Term{"(D) zur Sp",
         "Zwischendominante: die Dominante eines leitereigenen Akkords, von der Tonart geborgt "
         "(in C-Dur A-Dur vor d-Moll)",
         "secondary dominant: the dominant of one of the key's chords, borrowed (A major before D "
         "minor in C major); English V/ii"},
    Term{"natürlich, harmonisch, melodisch",
         "die drei Formen von Moll: harmonisch erhöht die 7. Stufe (Leitton), melodisch "
         "aufwärts auch die 6. Stufe",
         "the three forms of minor: harmonic raises the seventh degree (leading tone), melodic "
         "(ascending) also the sixth"},
    Term{"Terzlage, Quintlage, Oktavlage",
         "die Lage: der oberste Ton der rechten Hand im ersten Akkord einer Kadenz: Terz, Quinte "
         "oder Grundton. Die Tonika von C-Dur in Terzlage g c' e', in Quintlage c' e' g', in "
         "Oktavlage e g c'",
         "position of a cadence's first chord: its third, fifth or root on top of the right "
         "hand. C major's tonic with the third on top G3 C4 E4 (g c' e'), the fifth on top C4 "
         "E4 G4, the octave on top E3 G3 C4"},
    Term{"Stimmführung (Kadenz)",
         "ein gemeinsamer Ton bleibt in seiner Stimme liegen, die anderen Stimmen gehen zum "
         "nächsten Akkordton, ohne Quint- und Oktavparallelen zum Bass; links der Grundton, "
         "rechts der Akkord in enger Lage; dem D7 fehlt rechts die Quinte. T–S–D–T in C-Dur, "
         "Terzlage: g c' e', a c' f' (c' bleibt liegen, g geht zu a, e' zu f'), g h d' (g "
         "kommt von a, h von c', d' von f'), g c' e' (g bleibt liegen)",
         "voice leading: a common tone stays in its voice, the others move to the nearest chord "
         "tone, without parallel fifths or octaves to the bass; left hand the root, right hand "
         "the chord in close position; D7 leaves out its fifth. T–S–D–T in C major, third on "
         "top: G3 C4 E4, A3 C4 F4 (C4 stays, G3 moves up to A3, E4 to F4), G3 B3 D4, G3 C4 E4 "
         "(G3 stays)"},
    Term{"Als MusicXML speichern …",
         "Knopf im Akkordlexikon: schreibt den Akkord als Noten auf zwei Systemen in eine Datei, "
         "die Notenprogramme lesen (wie --musicxml)",
         "button in the dictionary: writes the chord as notes on the grand staff into a file "
         "that notation programs read (as --musicxml does)"},
    Term{"Arbeitsblatt drucken …",
         "Knopf im Akkordlexikon: gewählte Akkorde nummeriert auf Notensystemen, mit Namen oder "
         "mit Linien zum Eintragen, die Lösungen auf Seite 2; gedruckt oder als PDF",
         "button in the dictionary: chosen chords numbered on grand staves, with their names or "
         "lines to write them on, the answers on page 2; printed or as a PDF"},
    Term{"Legende des Hauptfensters",
         "nur rot (Grundton) und grün (Septieme); blau markiert Terz und Quinte",
         "only red (root) and green (seventh); blue marks the third and the fifth"},
    Term{"hellblaue Tasten", "die Tasten c: so findet man die Oktaven",
         "the C keys, to find the octaves"},
    Term{"MIDI-Keyboard",
         "angeschlossen und gespielt: das Hauptfenster zeigt den Akkord, sobald die Tasten "
         "ruhen; beim Üben beantwortet er die Frage; im offenen Akkordlexikon steht er mit allen "
         "Namen derselben Töne; das Fenster Tonarten (vorn) nennt ihn in seiner Tonart (II Sp Fm "
         "in Es-Dur, DD, sonst seinen Akkordnamen)",
         "connected and played: the main window shows the chord once the keys rest; practising, "
         "it answers the question; an open dictionary shows it with every name of the same "
         "notes; the window Tonarten in front names it in its key (II Sp Fm in Eb major, DD, "
         "or its chord name when it is none of the key's)"},
};

// How to read the grand staff that the dictionary draws.
inline constexpr std::array StaffTerms{
    Term{"Violinschlüssel (oben)",
         "G-Schlüssel: das obere System, meist für die rechte Hand; er umkreist die Linie des g'",
         "G clef (treble clef): the upper staff, mostly for the right hand; it curls round the "
         "line of G4 (g')"},
    Term{"Bassschlüssel (unten)",
         "F-Schlüssel: das untere System, meist für die linke Hand; seine zwei Punkte umfassen "
         "die Linie des f",
         "F clef (bass clef): the lower staff, mostly for the left hand; its two dots enclose the "
         "line of F3 (f)"},
    Term{"Akkolade", "die Klammer links: beide Systeme gehören zusammen, ein Klavier",
         "brace: the bracket on the left; both staves belong together, one piano"},
    Term{"Linien und Zwischenräume",
         "jede Linie und jeder Zwischenraum ist ein Stammton; eine Stufe höher steht der nächste "
         "Buchstabe (e' g' h' d'' f'' auf den Linien oben)",
         "each line and each space is a letter; one step up is the next letter (E4 G4 B4 D5 F5 "
         "on the upper staff's lines)"},
    Term{"Hilfslinien",
         "kurze Linien über oder unter einem System für Töne außerhalb seiner fünf Linien",
         "ledger lines: short lines above or below a staff for notes beyond its five lines"},
    Term{"c'",
         "das eingestrichene c, die Mitte der Klaviatur: eine Hilfslinie unter dem oberen oder "
         "über dem unteren System",
         "middle C (C4), the middle of the keyboard: one ledger line below the upper staff or "
         "above the lower one"},
    Term{"ab c' oben",
         "was von c' an aufwärts geschrieben wird, steht oben, alles darunter unten; his klingt "
         "wie c' und steht unten, ces' klingt wie h und steht oben",
         "what is written from C4 up stands in the upper staff, everything lower in the lower "
         "staff; B#3 sounds as C4 yet stands below, Cb4 sounds as B3 yet stands above"},
    Term{"Noten übereinander",
         "ganze Noten eines Akkords stehen übereinander: zusammen angeschlagen",
         "the whole notes of a chord stand one above another: struck together"},
    Term{"Notenkopf daneben",
         "bei einer Sekunde (zwei Nachbartöne) steht der obere Notenkopf rechts neben dem unteren",
         "in a second (two neighbouring notes) the upper notehead stands to the right of the "
         "lower one"},
    Term{"♯ ♭ ♮, Doppelkreuz, Doppel-b",
         "Kreuz erhöht, b erniedrigt, Auflösungszeichen hebt auf; Doppelkreuz und Doppel-b um "
         "zwei Halbtöne; links vor dem Notenkopf, bei vielen in Spalten nebeneinander",
         "sharp raises, flat lowers, natural cancels; double sharp and double flat by two "
         "semitones; left of their notehead, many of them in columns side by side"},
    Term{"Vorzeichen",
         "Kreuze oder b gleich nach dem Schlüssel: gelten für jeden Ton ihres Buchstabens",
         "key signature: sharps or flats right after the clef, for every note of their letter"},
    Term{"es', g', b'",
         "Helmholtz-Namen, so liest ein Bildschirmleser das Notensystem vor: c' eingestrichen, "
         "c'' eine Oktave höher, c eine tiefer, C noch eine tiefer",
         "Helmholtz names, as a screen reader reads the staff out: c' is C4, c'' C5, c C3, C C2"},
    Term{"Vorzeichen und Takte (Tonarten)",
         "im Fenster Tonarten steht der Akkord mit den Vorzeichen der Tonart: ein Zeichen nur, "
         "wo die Vorzeichen es nicht geben (fis in Es-Dur), ein Auflösungszeichen, wo es eines "
         "aufhebt (h in c-Moll); ein Schritt der Kadenz zeigt alle Akkorde, jeden in seinem "
         "Takt, den gewählten farbig; links der Bass, rechts die drei Stimmen",
         "in the window Tonarten the chord stands in the key's signature: a sign only where the "
         "signature gives none (F# in Eb major), a natural where it cancels one (B in C minor); "
         "a step of the cadence shows every chord, each in its measure, the chosen one in "
         "colour; the bass below, the right hand's three voices above"},
    Term{"gespielt (MIDI)",
         "im Akkordlexikon zeigt das Notensystem die gehaltenen Tasten in ihrer Lage, geschrieben "
         "wie der Akkord, den sie bilden; bilden sie keinen, mit den Namen der Tasten (cis, es, "
         "fis, gis, b)",
         "in the dictionary the staff shows the keys held where they are, spelled as the chord "
         "they form; forming none, by the keys' everyday names (C#, Eb, F#, G#, Bb)"},
};

// The practice window: its ways of asking, what its marks and buttons say, the repetition and
// when a played answer is judged.
inline constexpr std::array PracticeTerms{
    Term{"Sehen",
         "die Frage markiert den Akkord grau auf der Klaviatur; du nennst ihn mit den "
         "Knöpfen des Hauptfensters",
         "see: the question marks the chord grey on the keyboard; you name it with the main "
         "window's buttons"},
    Term{"Hören", "die Frage spielt den Akkord (braucht Ton, F6); du nennst ihn",
         "hear: the question plays the chord (needs sound, F6); you name it"},
    Term{"Beides", "grau markiert und gespielt; du nennst ihn", "both: marked grey and played"},
    Term{"Spielen",
         "der Akkord wird genannt; du spielst ihn auf der Klaviatur (anklicken) oder auf dem "
         "MIDI-Keyboard, in jeder Oktave, den Ton der Umkehrung unten",
         "play: the chord is named; you play it on the picture's keys (click them) or on a MIDI "
         "keyboard, in any octave, the inversion's note lowest"},
    Term{"graue Markierungen",
         "die Tasten der Frage, alle in einer Farbe: so verraten sie weder Grundton noch Umkehrung",
         "grey marks: the question's keys, all in one colour, so that they give away neither root "
         "nor inversion"},
    Term{"Ringe",
         "nach dem Prüfen: die Tasten deiner Antwort; die Farben zeigen den gefragten Akkord",
         "rings: once checked, the keys of your answer; the colours show the chord asked"},
    Term{"Prüfen", "deine Antwort wird beurteilt; Return tut dasselbe",
         "check: your answer is judged; Return does the same"},
    Term{"Richtig!, Falsch:",
         "grün: richtig; rot: falsch, mit dem, was fehlt oder zu viel ist, und beiden Akkorden",
         "green: right; red: wrong, naming what is missing or too many, and both chords"},
    Term{"Aufgeben", "die Frage zählt als verpasst; der Akkord wird gezeigt",
         "give up: the question counts as missed; its chord is shown"},
    Term{
        "Weiter",
        "zur nächsten Frage, nach der letzten zum Ergebnis; nach dem Prüfen tut Return dasselbe",
        "on to the next question, after the last to the score; once checked, Return does the same"},
    Term{"Noch einmal hören, Arpeggio",
         "„Noch einmal hören“ spielt die Frage noch einmal (auch F5), „Als Arpeggio“ nur "
         "gebrochen",
         "plays the question again (F5 too), or broken only"},
    Term{"Vor dem Akkord",
         "nichts, den Grundton oder c′: beim Hören erst ein Bezugston allein, dann der Akkord; "
         "wer kein absolutes Gehör hat, findet so die Tonhöhe",
         "hearing: a reference note alone first, then the chord, so that a learner without "
         "perfect pitch can place it"},
    Term{"Akkord: gebrochen, zusammen",
         "beim Hören gebrochen vom Bass, dann zusammen, oder nur zusammen: gebrochen verrät die "
         "Umkehrung (der tiefste Ton kommt zuerst), zusammen angeschlagen nicht",
         "broken from the bass gives the inversion away (the lowest note comes first); struck "
         "together it does not"},
    Term{"Töne",
         "Alle zwölf oder Nur weiße Tasten: die Grundtöne der Fragen, alle zwölf (C, Cis/Des … "
         "H) oder nur c d e f g a h",
         "the roots asked: all twelve (C, C#/Db … B) or only the white keys"},
    Term{"Weitere Akkorde", "beim Spielen auch die Arten des Akkordlexikons (6, 9, sus4 …)",
         "when playing, the dictionary's further kinds too (6, 9, sus4 …)"},
    Term{"Wiederholung (Karten)",
         "jede Frage ist eine Karte: verpasste kommen bald wieder, gewusste in wachsenden "
         "Abständen; Sehen, Hören und Spielen haben je eigene Karten",
         "spaced repetition: each question is a card; missed cards come back soon, known ones at "
         "growing intervals; seeing, hearing and playing each keep cards of their own"},
    Term{"Noch einmal (Ende der Runde)", "nur die verpassten Fragen noch einmal",
         "only the missed questions once more"},
    Term{"Statistik", "richtig nach Art, Umkehrung und Grundton, dazu der Verlauf der Runden",
         "right answers by kind, inversion and root, and the rounds over time"},
    Term{"Haltepedal, still halten",
         "in den Einstellungen (F8) wählbar: das Haltepedal zählt als Prüfen, oder gespielte "
         "Tasten werden geprüft, wenn sie die Haltezeit (1 s) still liegen; sonst erst bei Prüfen "
         "oder Return, und eine losgelassene Taste lässt sich vorher berichtigen",
         "chosen in the settings (F8): the sustain pedal counts as check, or played keys are "
         "judged once held still for the hold time (1 s); otherwise only at check or Return, and "
         "a key let go can be corrected before"},
};

} // namespace klanglupe::help
