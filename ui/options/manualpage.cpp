// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/manualpage.h"

#include "ui/options/commandline.h"

#include <QString>

#include <array>
#include <cstdio>
#include <string_view>

namespace klanglupe {

namespace {

// Builds the manual page as roff source, in German or English. The fixed texts are kept as pairs
// of both languages, and one is picked when the page is put together; the options come from
// optionUsages(), so the page lists the same ones as the usage. Texts and option names pass
// through one escaping step before they are joined with the roff requests, which are written
// literally and must not be escaped.
struct Section {
    std::string_view german;
    std::string_view english;
};

// Every language other than English gets the German text, as in usageText().
std::string_view in(const Section& section, NoteLanguage language) {
    return language == NoteLanguage::English ? section.english : section.german;
}

constexpr Section NameHeading{"BEZEICHNUNG", "NAME"};
constexpr Section Summary{"Klavierakkorde mit deutschen Notennamen lernen",
                          "learn piano chords with German note names"};
constexpr Section SynopsisHeading{"ÜBERSICHT", "SYNOPSIS"};
constexpr Section OptionsWord{"Optionen", "options"};
constexpr Section DescriptionHeading{"BESCHREIBUNG", "DESCRIPTION"};
constexpr Section Description{
    "KLANGLUPE zeigt, wie ein Klavierakkord aufgebaut ist und wo seine Tasten liegen: Grundton, "
    "Moll, Sept und Umkehrung gewählt, schreibt es die Töne mit deutschen Notennamen (h ist das "
    "englische B) und markiert die Tasten auf einer Klaviatur. Das Fenster Üben fragt Akkorde ab, "
    "das Akkordlexikon zeigt jeden Akkord seines Wortschatzes; ein MIDI-Keyboard spielt mit, und "
    "mit Ton erklingt jeder Akkord. Ohne Optionen öffnet es das Hauptfenster; --chord und "
    "--identify antworten ohne Fenster.",
    "KLANGLUPE shows how a piano chord is built and where its keys are: with a root, Moll (minor), "
    "Sept (seventh) and an inversion chosen, it writes the notes with German note names (h is the "
    "English B) and marks the keys on a keyboard. The practice window (Üben) asks chords, the "
    "chord dictionary (Akkordlexikon) shows every chord of its vocabulary; a MIDI keyboard plays "
    "along, and with sound on every chord is heard. Without options it opens the main window; "
    "--chord and --identify answer without a window."};
constexpr Section OptionsHeading{"OPTIONEN", "OPTIONS"};
constexpr Section ExitHeading{"EXIT-STATUS", "EXIT STATUS"};
// The numbers are written out in both texts, so a change to ChordNotFoundExitCode or
// CommandLineErrorExitCode must be repeated here by hand.
constexpr Section ExitStatus{
    "0, wenn alles gelungen ist; 1, wenn --chord einen Namen nicht versteht oder die Noten von "
    "--identify keinen Akkord bilden, und wenn kein Fenster zu öffnen ist; 2 bei einer falschen "
    "Option.",
    "0 when all went well; 1 when --chord does not understand a name or the notes of --identify "
    "form no chord, and when no window can be opened; 2 for a wrong option."};
constexpr Section FilesHeading{"DATEIEN", "FILES"};
constexpr Section SettingsFile{"Die Einstellungen und die Übungsrunden.",
                               "The settings and the practice rounds."};

// Text as roff reads it literally: backslashes and dashes escaped, a line that would start with
// a control character guarded, every character past ASCII named by its code point.
std::string escaped(std::string_view utf8) {
    std::string roff;
    // Decoded to UTF-16 first, because the escapes need whole code points and not the single bytes
    // of UTF-8.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t codePoint = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                       ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                       : text.at(i).unicode();
        // A code point above 0xffff took two UTF-16 units, so the second is skipped here;
        // otherwise it would be written again as a character of its own.
        i += codePoint > 0xffff ? 1 : 0;
        if (codePoint == '\\') {
            roff += "\\e";
        } else if (codePoint == '-') {
            // A bare dash may be set as a typographic hyphen; \- keeps --seed as it must be typed,
            // written here as \-\-seed.
            roff += "\\-";
        } else if (codePoint < 0x80) {
            roff += static_cast<char>(codePoint);
        } else {
            std::array<char, 16> name{};
            // At least four hex digits, more when needed: ü becomes \[u00FC]. The longest form,
            // \[u10FFFF], has 10 characters and fits the buffer with its closing null.
            std::snprintf(name.data(), name.size(), "\\[u%04X]", static_cast<unsigned>(codePoint));
            roff += name.data();
        }
    }
    // \& prints nothing but keeps the dot or apostrophe from being first on the line, where roff
    // would take the line for a request and drop its text. Only the start of the whole text is
    // guarded, so a text with line breaks inside would need the same for each line.
    if (!roff.empty() && (roff.front() == '.' || roff.front() == '\'')) {
        roff.insert(0, "\\&");
    }
    return roff;
}

// "--seed N" as a tagged paragraph's tag: the option's names bold, its value's name italic.
std::string optionTag(const std::string& names) {
    std::string tag;
    // For "--seed N" the result is \fB\-\-seed\fR \fIN\fR. The font codes are added outside
    // escaped(), which would turn their backslashes into printed ones.
    for (const QString& word : QString::fromStdString(names).split(' ', Qt::SkipEmptyParts)) {
        if (!tag.empty()) {
            tag += ' ';
        }
        const bool option = word.startsWith('-');
        tag += (option ? "\\fB" : "\\fI") + escaped(word.toStdString()) + "\\fR";
    }
    return tag;
}

} // namespace

std::string manualPage(NoteLanguage language) {
    // KLANGLUPE_VERSION is joined to its neighbours by the compiler, so it must be a string
    // literal.
    std::string page = ".TH KLANGLUPE 1 \"\" \"klanglupe " KLANGLUPE_VERSION "\"\n";
    // A request counts only at the start of a line, so each piece from here on ends with a line
    // break; without one, the next heading would be printed as text.
    page += ".SH " + escaped(in(NameHeading, language)) + "\n";
    page += "klanglupe \\- " + escaped(in(Summary, language)) + "\n";
    page += ".SH " + escaped(in(SynopsisHeading, language)) + "\n";
    page += ".B klanglupe\n[\\fI" + escaped(in(OptionsWord, language)) + "\\fR]\n";
    page += ".SH " + escaped(in(DescriptionHeading, language)) + "\n";
    page += escaped(in(Description, language)) + "\n";
    page += ".SH " + escaped(in(OptionsHeading, language)) + "\n";
    for (const OptionUsage& usage : optionUsages()) {
        // .TP takes the next line as the tag and what follows as its indented paragraph, so the
        // tag must stay on one line and come before the description.
        page += ".TP\n" + optionTag(usage.names) + "\n";
        page +=
            escaped(language == NoteLanguage::English ? usage.description : usage.german) + "\n";
    }
    page += ".SH " + escaped(in(ExitHeading, language)) + "\n";
    page += escaped(in(ExitStatus, language)) + "\n";
    page += ".SH " + escaped(in(FilesHeading, language)) + "\n";
    page += ".TP\n.I ~/.config/klanglupe/klanglupe.conf\n";
    page += escaped(in(SettingsFile, language)) + "\n";
    return page;
}

} // namespace klanglupe
