// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// What the help explains: every word and sign the tool's windows show (the marks' colours come
// from their own table), and its command-line options in German (the usage gives them in
// English). One language a column.
namespace klanglupe::help {

struct Term {
    const char* shown;   // the word or sign as the tool shows it
    const char* german;  // UTF-8
    const char* english; // UTF-8
};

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

} // namespace klanglupe::help
