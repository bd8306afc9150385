// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordresult.h"
#include "chord/keytable.h"
#include "keyboard/chordmarking.h"
#include "keyboard/keyboardpicture.h"
#include "practice/choicestorage.h"
#include "chord/chordbuilder.h"
#include "practice/practicechord.h"
#include "sound/chordplayer.h"
#include "controls/gadgetnumber.h"
#include "tests/support/controlplaces.h"
#include "tests/support/disc.h"
#include "tests/support/rgbprint.h"
#include "tests/support/settingsfolder.h"
#include "tests/ui/featuretestsupport.h"
#include "ui/platform/imageobject.h"
#include "ui/practicewindow/practiceanswer.h"
#include "ui/practicewindow/practicechoicepanel.h"
#include "ui/practicewindow/practiceendpage.h"
#include "ui/practicewindow/practicekeyboard.h"
#include "ui/practicewindow/practicequestionpage.h"
#include "ui/practicewindow/practicewindow.h"
#include "ui/options/toolsettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Helpers for the practice window's tests: a window with settings of its own, clicks where the
// user clicks, and the marks read back from the keyboard's pixels.
namespace klanglupe::test {

// A player that sounds nothing and writes down what it was asked to play.
class RecordingPlayer : public sound::ChordPlayer {
public:
    struct Played {
        std::vector<int> notes;
        sound::PlayStyle style;
        friend bool operator==(const Played&, const Played&) = default;
    };

    explicit RecordingPlayer(std::string reason = {}) : reason_(std::move(reason)) {}

    void play(std::span<const int> midiNotes, sound::PlayStyle style) override {
        played.push_back({{midiNotes.begin(), midiNotes.end()}, style});
    }
    void stop() override { ++stops; }
    void setSettings(const sound::SoundSettings& /*settings*/) override {}
    [[nodiscard]] bool isSounding() const override { return false; }
    [[nodiscard]] std::string unavailableReason() const override { return reason_; }

    std::vector<Played> played;
    int stops = 0;

private:
    std::string reason_;
};

inline QImage keyboardQImage() {
    static const platform::ImageObject picture(loadKeyboardPicture());
    return picture.qImage();
}

// Chooses the selection on the answer controls by clicks, as the user does.
inline void clickAnswer(const PracticeAnswer& answer, const ChordSelection& chord) {
    click(answer.noteButton(chord.root));
    if (chord.minor != answer.minorBox().isChecked()) {
        click(answer.minorBox());
    }
    if (chord.seventh != answer.seventhBox().isChecked()) {
        click(answer.seventhBox());
    }
    if (chord.seventh) {
        click(chord.majorSeventh ? answer.majorSeventhOption() : answer.minorSeventhOption());
    }
    click(answer.inversionButton(chord.inversion));
}

// A text of the window as the main window's fields hold it: line breaks as carriage returns.
inline std::string fieldText(const QLabel& field) {
    return QString(field.text()).replace('\n', '\r').toStdString();
}

inline Rgb pixelAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// The chord's marks as the main window shows them: root red, third and fifth blue, seventh
// green; key and colour per mark.
inline std::vector<std::pair<KeyIndex, Rgb>> marksOf(const ChordResult& chord) {
    std::vector<std::pair<KeyIndex, Rgb>> marks{
        {chord.rootKey, MarkRed}, {chord.thirdKey, MarkBlue}, {chord.fifthKey, MarkBlue}};
    if (chord.hasSeventh) {
        marks.emplace_back(chord.seventhKey, SeventhGreen);
    }
    return marks;
}

// The chord's keys as a question marks them: every key in the one neutral colour.
inline std::vector<std::pair<KeyIndex, Rgb>> neutralMarksOf(const ChordResult& chord) {
    std::vector<std::pair<KeyIndex, Rgb>> marks = marksOf(chord);
    for (auto& mark : marks) {
        mark.second = NeutralMark;
    }
    return marks;
}

// The keys ringed on the keyboard (the learner's answer beside the right one), ascending.
inline std::vector<KeyIndex> ringedKeys(const PracticeKeyboard& keyboard) {
    std::vector<KeyIndex> keys;
    for (const PictureKeyMark& mark : keyboard.marks()) {
        if (mark.shape == PictureKeyMark::Shape::Ring) {
            keys.push_back(mark.key);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// MIDI notes lowest first, as a chord is played.
inline std::vector<int> sortedNotes(std::vector<int> notes) {
    std::sort(notes.begin(), notes.end());
    return notes;
}

// A chord's keys, ascending.
inline std::vector<KeyIndex> keysOf(const ChordResult& chord) {
    std::vector<KeyIndex> keys{chord.rootKey, chord.thirdKey, chord.fifthKey};
    if (chord.hasSeventh) {
        keys.push_back(chord.seventhKey);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Empty when the grabbed keyboard shows exactly these marks: every pixel of each marked key's
// disc (radius 10 round its point, less the picture's place in the main window) in the
// mark's colour, every pixel of its square outside the disc and every pixel round an unmarked
// key's point as on the bare picture.
inline std::string keyboardMismatch(PracticeKeyboard& keyboard, const KeyTable& table,
                                    const std::vector<std::pair<KeyIndex, Rgb>>& marks) {
    const QImage grabbed = keyboard.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage bare = keyboardQImage();
    const ControlPlace& picturePlace = placeOf(gadget::KeyboardPictureControl);
    // The picture at its own size, with room right of it for the highest keys' rings.
    if (grabbed.height() != bare.height() || grabbed.width() < bare.width() ||
        grabbed.width() > bare.width() + MarkRadius) {
        return "the keyboard is not the picture's size";
    }
    for (KeyIndex key = 1; key <= KeyTableLastColumn; ++key) {
        const MarkPoint point = keyPosition(table, key);
        const int cx = point.x - picturePlace.left;
        const int cy = point.y - picturePlace.top;
        std::optional<Rgb> colour;
        for (const auto& [markedKey, markColour] : marks) {
            if (markedKey == key) {
                colour = markColour;
            }
        }
        for (int y = cy - MarkRadius; y < cy + MarkRadius; ++y) {
            for (int x = cx - MarkRadius; x < cx + MarkRadius; ++x) {
                const bool inDisc = colour && insideDisc(cx, cy, MarkRadius, x, y);
                const Rgb expected = inDisc ? *colour : pixelAt(bare, x, y);
                if (!(pixelAt(grabbed, x, y) == expected)) {
                    return "key " + std::to_string(key) + ": pixel (" + std::to_string(x) + ", " +
                           std::to_string(y) + ") is " +
                           ::testing::PrintToString(pixelAt(grabbed, x, y)) + ", not " +
                           ::testing::PrintToString(expected);
                }
            }
        }
    }
    return {};
}

// The colour of the verdict line: the colour most of its pixels have, its ground.
inline Rgb verdictColour(QLabel& verdict) {
    const QImage grabbed = verdict.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < grabbed.height(); ++y) {
        for (int x = 0; x < grabbed.width(); ++x) {
            ++counts[grabbed.pixel(x, y)];
        }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? Rgb{}
                                : Rgb{qRed(most->first), qGreen(most->first), qBlue(most->first)};
}

inline std::vector<std::string> itemsOf(const QListWidget& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.count(); ++i) {
        items.push_back(list.item(i)->text().toStdString());
    }
    return items;
}

// Points the tool's settings at folder, so that a test starts from none and writes none of the
// user's.
inline void keepSettingsIn(const QTemporaryDir& folder) {
    ASSERT_TRUE(folder.isValid());
    useSettingsFolder(folder.path());
}

// A practice window as the user has it, with a settings folder of its own and a recording
// player (nullptr player: sound is off).
class PracticeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        keepSettingsIn(folder);
        settings = std::make_unique<ToolSettings>();
    }

    void TearDown() override { window.reset(); }

    // Opens the window with the stored choice, shown and active.
    void open(std::optional<std::uint64_t> seed, const std::optional<PracticeChoice>& stored = {},
              bool withSound = false) {
        if (stored) {
            settings->setPracticeChoice(serializeChoice(*stored));
        }
        PracticeServices services{&table, keyboardQImage(), settings.get(), {}};
        if (withSound) {
            services.player = [this]() -> sound::ChordPlayer* { return &player; };
        }
        window = std::make_unique<PracticeWindow>(std::move(services), seed);
        window->setClock([] { return QDateTime(QDate(2026, 12, 20), QTime(18, 5)); });
        ASSERT_TRUE(showActive(*window));
    }

    // Starts the round by a click on "Start".
    void start() {
        click(window->choicePanel().startButton());
        ASSERT_EQ(window->page(), PracticeWindow::Page::Question);
    }

    [[nodiscard]] ChordSelection question() const {
        const auto current = window->session().round().currentQuestion();
        return current.value_or(ChordSelection{NoRoot, false, false, false, NoInversion});
    }
    [[nodiscard]] ChordResult chordOf(const ChordSelection& selection) const {
        return buildChord(selection, table).value_or(ChordResult{});
    }

    QTemporaryDir folder;
    std::unique_ptr<ToolSettings> settings;
    const KeyTable table = loadKeyTable();
    RecordingPlayer player;
    std::unique_ptr<PracticeWindow> window;
};

// A choice of the default kinds with rounds of length questions.
inline PracticeChoice roundOf(int length) {
    PracticeChoice choice;
    choice.roundLength = length;
    return choice;
}

// The same chord on the next root up: a wrong answer of the root alone.
inline ChordSelection rootOneUp(ChordSelection chord) {
    chord.root = chord.root % 12 + 1;
    return chord;
}

} // namespace klanglupe::test
