// The Preferences dialog's settings: rewriting wgyrel.ini in place (what the reader then
// reads, and every other byte kept), saving it, and applying the settings to the running
// game through the window procedure with a scripted dialog.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "shell/play/commands.h"
#include "shell/store/configuration.h"
#include "shell/store/ini_file.h"
#include "shell/play/message_queue.h"
#include "shell/control/preferences.h"
#include "shell/store/records.h"
#include "shell/present/status_line.h"
#include "shell/control/window_procedure.h"
#include "solver/solver.h"
#include "tests/shell/temp_dirs.h"
#include "tests/support/fake_timer.h"
#include "tests/support/fake_window_system.h"

namespace fs = std::filesystem;

namespace {

// Exercises the preferences from the inside out: first the text updateIniText produces, then
// savePreferences on real files, then the whole path from key or menu through the window procedure
// to the running game and the file. Expected settings come from changed, which edits a copy of the
// factory preferences, and readBack turns written text into preferences again so the two can be
// compared. The save tests work in temporary directories and compare the returned message, empty
// for success. The last fixture puts a ScriptedEditor in place of the dialog and sends every
// message through the queue, so each send has been handled before the test looks at the puzzle,
// the titles or the file.
Preferences factoryPreferences() {
    Puzzle p;
    applyDefaultSettings(p.settings);
    return currentPreferences(p.settings);
}

// What the ordinary reader makes of a configuration text, as preferences.
Preferences readBack(const std::string& text) {
    // Reading starts from the factory defaults, as factoryPreferences does, so a key the text
    // leaves out comes back with its factory value and an update that dropped a changed value
    // shows up as a difference.
    Puzzle p;
    applyDefaultSettings(p.settings);
    applyConfiguration(p.settings, IniFile::parse(text));
    return currentPreferences(p.settings);
}

// The callback gets a fresh factory copy, so a case states only what differs and every field it
// does not name keeps its factory value.
Preferences changed(const std::function<void(Preferences&)>& change) {
    Preferences prefs = factoryPreferences();
    change(prefs);
    return prefs;
}

}  // namespace

TEST(ColourPresets, AreTheFactoryColoursAndTheColourBlindOnesAndAllDiffer) {
    // The loop below compares addresses, so this must be a view of the same presets matchingPreset
    // points into; a copy of them would fail the check.
    const auto presets = colourPresets();
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].palette, "default");
    EXPECT_EQ(presets[0].colours, factoryPreferences().faceColours);
    EXPECT_EQ(presets[1].palette, "colourblind");
    EXPECT_EQ(presets[1].colours, colourBlindFaceColours());
    for (const ColourPreset& preset : presets) {
        EXPECT_EQ(matchingPreset(preset.colours), &preset);
        // With b starting at a + 1, each pair of faces is compared once and no face is compared
        // with itself.
        for (int a = 0; a < kFaces; ++a)
            for (int b = a + 1; b < kFaces; ++b) EXPECT_NE(preset.colours[a], preset.colours[b]) << preset.label;
    }
    // A copy of the factory colours with a single face altered: one difference is enough for no
    // preset to match, and the answer is then null.
    auto custom = presets[0].colours;
    custom[3] = rgb(1, 2, 3);
    EXPECT_EQ(matchingPreset(custom), nullptr);
}

TEST(UpdateIniText, TheReaderReadsBackWhatWasWritten) {
    struct Case {
        const char* name;
        std::string oldText;
        Preferences prefs;
    };
    // Each old text is one the update has to cope with. In the junk case the values "2 flat",
    // "55ms" and "yes" must give way to 4, 7 and 1. In the repeated key case the reader takes the
    // first view, so changing view=3 to 1 is enough, and the later view=0 and the view=2 under
    // [Setup] must not win over it.
    const std::vector<Case> cases = {
        {"factory settings into no file", "", factoryPreferences()},
        {"everything changed", "", changed([](Preferences& p) {
             p.userName = "alice";
             p.renderer = Renderer::Isometric;
             p.view = 2;
             p.mono = p.orient = p.sound = true;
             p.delay = 0;
         })},
        {"colour-blind preset over custom colours", "[setup]\nfaceColor2=1 1 1\npalette=default\n",
         changed([](Preferences& p) { p.faceColours = colourBlindFaceColours(); })},
        {"custom colours over the colour-blind palette", "[setup]\npalette=colourblind\n",
         changed([](Preferences& p) { p.faceColours[5] = rgb(10, 20, 30); })},
        {"a name that needs quotes", "[setup]\nuserName=bob\n",
         changed([](Preferences& p) { p.userName = " 'Zoe' "; })},
        {"a quoted name", "", changed([](Preferences& p) { p.userName = "\"Zoe\""; })},
        {"an empty name", "", changed([](Preferences& p) { p.userName = ""; })},
        {"values with junk after them", "[setup]\ndim=  2 flat\ndelay=55ms\nsound=yes\n",
         changed([](Preferences& p) { p.renderer = Renderer::SolidModel; p.delay = 7; p.sound = true; })},
        {"only the first of a repeated key counts", "[setup]\nview=3\nview=0\n[Setup]\nview=2\n",
         changed([](Preferences& p) { p.view = 1; })},
        {"the background build turned off", "", changed([](Preferences& p) { p.backgroundTables = false; })},
        {"the background build turned on again", "[setup]\nbackgroundTables=0\n", factoryPreferences()},
    };
    // The second check feeds the result back in as the old text, so a key added twice, or quotes
    // piling up around a name such as "Zoe", would show as a changed file.
    for (const Case& c : cases) {
        const std::string text = updateIniText(c.oldText, c.prefs);
        EXPECT_EQ(readBack(text), c.prefs) << c.name << "\n" << text;
        // Writing the same preferences again changes nothing.
        EXPECT_EQ(updateIniText(text, c.prefs), text) << c.name;
    }
}

// The renderer is kept by the number the settings file has always held; a number no
// renderer has (a hand-edited file) is written back as it was read.
TEST(UpdateIniText, EachRendererIsWrittenAsItsNumberAndReadBack) {
    // The last pair holds a value outside the named renderers. It has to pass from number to
    // Renderer and back unchanged, so 9 is written as 9 and not replaced by a default.
    const std::vector<std::pair<Renderer, std::string>> cases = {
        {Renderer::FlatNet, "dim=2\n"},
        {Renderer::Isometric, "dim=3\n"},
        {Renderer::SolidModel, "dim=4\n"},
        {rendererFromNumber(9), "dim=9\n"},
    };
    // The line break at the end of each searched line makes the number match whole: dim=2 would
    // otherwise also be found in dim=20.
    for (const auto& [renderer, line] : cases) {
        const std::string text = updateIniText("", changed([&](Preferences& p) { p.renderer = renderer; }));
        EXPECT_NE(text.find(line), std::string::npos) << text;
        EXPECT_EQ(readBack(text).renderer, renderer) << line;
    }
}

TEST(UpdateIniText, ChangesOnlyTheValuesOfItsKeysAndKeepsEveryOtherByte) {
    // Three settings differ from the factory ones, while the others are still expected in the file
    // with their factory values.
    const Preferences prefs = changed([](Preferences& p) {
        p.userName = "alice";
        p.renderer = Renderer::FlatNet;
        p.orient = true;
    });
    // The four keys that sit between view and userName in the order in which missing keys are
    // added: orient, dim, view, mono, palette, delay, sound, userName. A key already in the file
    // keeps its place and drops out of that run.
    const std::string defaults = "mono=0\npalette=default\ndelay=10\nsound=0\n";
    struct Case {
        const char* name;
        std::string oldText;
        std::string expected;
    };
    // The expected texts fix where things go. Missing keys follow the last filled line of the
    // first [setup] section, ahead of its trailing blank lines. In a changed line the key's
    // spelling and the blanks around '=' stay, but blanks after the value go, so "  Dim =  4 "
    // becomes "  Dim =  2". New lines take the file's own line ending, and a last line without one
    // gets it first. A broken header ends the section, so the userName below it does not count and
    // a new one is added above.
    const std::vector<Case> cases = {
        {"no file", "", "[setup]\norient=1\ndim=2\nview=1\n" + defaults + "userName=alice\n"},
        {"comments, unknown keys and sections, blanks around '=' and odd case",
         "; my settings\n[other]\ndim=9\n\n[ SETUP ]\n# the renderer\n  Dim =  4 \nfrob=1\n"
         "userName = bob\n\n; colours\n[more]\nx=y\n",
         "; my settings\n[other]\ndim=9\n\n[ SETUP ]\n# the renderer\n  Dim =  2\nfrob=1\n"
         "userName = alice\norient=1\nview=1\n" + defaults + "\n; colours\n[more]\nx=y\n"},
        {"carriage returns, a byte order mark and no final line break",
         "\xEF\xBB\xBF[setup]\r\norient=0\r\nfrob=1",
         "\xEF\xBB\xBF[setup]\r\norient=1\r\nfrob=1\r\ndim=2\r\nview=1\r\nmono=0\r\npalette=default\r\n"
         "delay=10\r\nsound=0\r\nuserName=alice\r\n"},
        {"keys the reader ignores stay: before any section, after a broken header, repeated",
         "dim=7\n[setup]\ndim=3\ndim=4\n[setup\nuserName=x\n",
         "dim=7\n[setup]\ndim=2\ndim=4\norient=1\nview=1\n" + defaults + "userName=alice\n[setup\nuserName=x\n"},
        {"a second [setup] section is read too: its keys are changed there",
         "[setup]\nfrob=1\n[x]\n[setup]\nuserName=bob\n",
         "[setup]\nfrob=1\norient=1\ndim=2\nview=1\n" + defaults + "[x]\n[setup]\nuserName=alice\n"},
        {"no [setup] section, no final line break", "[x]\na=b",
         "[x]\na=b\n[setup]\norient=1\ndim=2\nview=1\n" + defaults + "userName=alice\n"},
    };
    // The exact text shows that nothing else moved, and reading it back shows that the table's
    // expected text really means these preferences to the reader.
    for (const Case& c : cases) {
        const std::string text = updateIniText(c.oldText, prefs);
        EXPECT_EQ(text, c.expected) << c.name;
        EXPECT_EQ(readBack(text), prefs) << c.name;
    }
}

TEST(UpdateIniText, AddsOnlyTheFaceColoursThePaletteDoesNotGive) {
    Preferences prefs = factoryPreferences();
    // Five faces match the colour-blind palette and face 4 does not, so the nearest description is
    // that palette plus one face key.
    prefs.faceColours = colourBlindFaceColours();
    prefs.faceColours[4] = rgb(250, 250, 250);
    // The old faceColor1 would override the palette when read, so it cannot be left at 9 9 9; it
    // is rewritten with the palette's own colour, 240 228 66, rather than removed. The remaining
    // four faces match the palette and have no key, so none is added.
    const std::string text = updateIniText("[setup]\nfaceColor1=9 9 9\n", prefs);
    EXPECT_NE(text.find("palette=colourblind\n"), std::string::npos) << text;
    EXPECT_NE(text.find("faceColor1=240 228 66\n"), std::string::npos) << text;  // there already
    EXPECT_NE(text.find("faceColor4=250 250 250\n"), std::string::npos) << text;
    for (const char* absent : {"faceColor0", "faceColor2", "faceColor3", "faceColor5"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

// The background build is on unless the file turns it off: the key is added only to turn
// it off, and a key that is there is changed in place either way.
TEST(UpdateIniText, WritesTheBackgroundBuildKeyOnlyWhereItSaysSomething) {
    // These three fix the reading side: on by default, off for 0, and still on for a value that is
    // no number.
    EXPECT_TRUE(factoryPreferences().backgroundTables);
    EXPECT_FALSE(readBack("[setup]\nbackgroundTables=0\n").backgroundTables);
    EXPECT_TRUE(readBack("[setup]\nbackgroundTables=junk\n").backgroundTables);
    struct Case {
        std::string oldText;
        bool on;
        std::string line;  // the key's line in the text written, empty: no such line
    };
    // Turning the build on with no key present adds nothing, since on is what the reader assumes,
    // but an existing 0 must become 1 or the build would stay off. The last case also keeps the
    // blanks around '='.
    const std::vector<Case> cases = {
        {"", true, ""},
        {"", false, "backgroundTables=0\n"},
        {"[setup]\nbackgroundTables=0\n", true, "backgroundTables=1\n"},
        {"[setup]\nbackgroundTables = 1\n", false, "backgroundTables = 0\n"},
    };
    for (const Case& c : cases) {
        const std::string text = updateIniText(c.oldText, changed([&](Preferences& p) { p.backgroundTables = c.on; }));
        // An empty line means the key may not appear anywhere in the text. Otherwise the break put
        // before the line makes sure that it starts a line of its own.
        if (c.line.empty()) EXPECT_EQ(text.find("backgroundTables"), std::string::npos) << text;
        else EXPECT_NE(text.find("\n" + c.line), std::string::npos) << text;
        EXPECT_EQ(readBack(text).backgroundTables, c.on) << text;
    }
}

TEST(Sanitized, ANameCannotBreakTheFileOrGrowBeyondTheLimit) {
    Preferences prefs = factoryPreferences();
    // Written as it stands, this name would end its line early and put a [setup] header and a
    // dim=9 line into the file. Dropping the line feeds, the carriage return and the delete
    // character leaves one harmless line; brackets and '=' may stay, because inside a value they
    // mean nothing to the reader.
    prefs.userName = "bob\n[setup]\ndim=9\r\x7f";
    prefs.delay = 5000;
    const Preferences clean = sanitized(prefs);
    EXPECT_EQ(clean.userName, "bob[setup]dim=9");
    EXPECT_EQ(clean.delay, kDelayMax);
    // The cleaned preferences must survive a trip through the file, which also shows that the name
    // with '[' and '=' in it is read back whole.
    EXPECT_EQ(readBack(updateIniText("", clean)), clean);
    // 200 characters are more than the limit allows, so the name is cut to exactly kSettingTextMax
    // characters.
    prefs.userName = std::string(200, 'n');
    EXPECT_EQ(sanitized(prefs).userName.size(), kSettingTextMax);
}

namespace {

// Runs each save on the temporary directories of TempDirsTest, with preferences that differ from
// the factory ones in name and view so that a file left unwritten cannot pass for a saved one.
class SavePreferencesTest : public TempDirsTest {
protected:
    fs::path ini() const { return data / "wgyrel.ini"; }
    Preferences prefs = changed([](Preferences& p) { p.userName = "carol"; p.view = 3; });
};

}  // namespace

TEST_F(SavePreferencesTest, CreatesTheFileAndItsDirectoryWhenMissing) {
    // Neither "new" nor "dir" exists yet, so the save has to create both levels before it can
    // write the file.
    const fs::path nested = data / "new" / "dir" / "wgyrel.ini";
    EXPECT_EQ(savePreferences(nested.string(), prefs), "");
    EXPECT_EQ(readBack(readFile(nested)), prefs);
}

TEST_F(SavePreferencesTest, ReplacesTheFileKeepingItsModeAndWritesThroughALink) {
    const fs::path real = root / "dotfiles.ini";
    writeFile(real, "[setup]\nuserName=x\n");
    // Owner-only access is narrower than the usual mode of a new file, so a replacement created
    // with default permissions would be noticed below.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, ini());
    EXPECT_EQ(savePreferences(ini().string(), prefs), "");
    // Putting a new file in place of the link would leave the real settings file outdated, so both
    // are checked: the link is still a link and its target holds the new text.
    EXPECT_TRUE(fs::is_symlink(ini()));
    EXPECT_EQ(readBack(readFile(real)), prefs);
    // The mask limits the comparison to the read, write and execute bits.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SavePreferencesTest, FailuresSayWhyAndLeaveTheFileAlone) {
    // The files are set up by a function and not in the table itself, because most cases use the
    // same ini() path and each needs it in its own state just before its save.
    struct Case {
        const char* name;
        std::function<fs::path()> prepare;  // returns the path to save to
        std::string expected;
    };
    // The expected message carries the path given to savePreferences, even where that path is a
    // link to another file. The read-only cases expect a refusal for root too, unlike the last
    // one, where root is allowed to write.
    const std::vector<Case> cases = {
        {"the directory is a file",
         [&] {
             writeFile(data / "plain", "x");
             return data / "plain" / "wgyrel.ini";
         },
         "Cannot write " + (data / "plain" / "wgyrel.ini").string() + " (Not a directory)"},
        {"the settings file is a directory",
         [&] {
             fs::create_directories(ini() / "keep");
             return ini();
         },
         "Cannot read " + ini().string() + " (not a regular file), so it was not changed"},
        {"the settings file is too large to be read",
         [&] {
             // One byte over the limit is the smallest size that must be refused. The file could
             // be replaced all the same, but its unread contents would be lost.
             writeFile(ini(), std::string(kIniFileMaxBytes + 1, ';'));
             return ini();
         },
         "Cannot read " + ini().string() + " (too large), so it was not changed"},
        {"a read-only settings file",
         [&] {
             writeFile(ini(), "[setup]\nuserName=x\n");
             fs::permissions(ini(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return ini();
         },
         "Cannot write " + ini().string() + " (the file is read-only)"},
        {"a link to a read-only file",
         [&] {
             writeFile(root / "locked.ini", "[setup]\nuserName=x\n");
             fs::permissions(root / "locked.ini", fs::perms::owner_read);
             fs::create_symlink(root / "locked.ini", ini());
             return ini();
         },
         "Cannot write " + ini().string() + " (the file is read-only)"},
        {"a link that leads nowhere",
         [&] {
             fs::create_symlink(root / "missing.ini", ini());
             return ini();
         },
         "Cannot write " + ini().string() + " (a symbolic link to a missing file), so it was not changed"},
        {"the directory may not be written (root may write anyway: skipped then)",
         [&] {
             fs::create_directories(data / "locked");
             // Read and search permission without write: the path can be looked up, but no file
             // can be created in it.
             fs::permissions(data / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return data / "locked" / "wgyrel.ini";
         },
         ::geteuid() == 0 ? "" : "Cannot write " + (data / "locked" / "wgyrel.ini").string() + " (Permission denied)"},
    };
    for (const Case& c : cases) {
        const fs::path path = c.prepare();
        // This test follows links, so for the link to a read-only file the target's text is
        // remembered. Where there is no regular file, the text is empty and is not compared later.
        const std::string before = fs::is_regular_file(path) ? readFile(path) : "";
        // symlink_status looks at the path itself and not at what it points to, which lets the
        // check below tell a kept link from a file put in its place.
        const auto typeBefore = fs::symlink_status(path).type();
        EXPECT_EQ(savePreferences(path.string(), prefs), c.expected) << c.name;
        // The content is compared only after an expected failure; under root the last case
        // succeeds and does write its file.
        if (!c.expected.empty() && fs::is_regular_file(path)) {
            EXPECT_EQ(readFile(path), before) << c.name;
        }
        if (!c.expected.empty()) {
            EXPECT_EQ(fs::symlink_status(path).type(), typeBefore) << c.name << ": a link stays a link";
        }
        // Writing through the dangling link would create its target, so the target must still be
        // missing after every case.
        EXPECT_FALSE(fs::exists(root / "missing.ini")) << c.name;
        std::error_code ignored;
        // Clears the path for the next case, which could not create its link over an existing
        // entry. For a link only the link goes, not its target, and a path that was never created
        // is no error here.
        fs::remove_all(path, ignored);
    }
}

namespace {

// The dialog, scripted: records what it was shown and answers with `answer`.
class ScriptedEditor final : public PreferencesEditor {
public:
    // Returning true stands for OK and false for Cancel. Until a test sets its own answer the
    // dialog is cancelled.
    std::function<bool(Preferences&)> answer = [](Preferences&) { return false; };
    std::vector<Preferences> shown;
    bool edit(Preferences& prefs) override {
        // The copy is taken before the answer runs, so shown holds what the dialog was given and
        // not what the script made of it.
        shown.push_back(prefs);
        return answer(prefs);
    }
};

// Counts the changes of colours the renderers are told about.
class ColourWatch final : public PuzzleView {
public:
    int changes = 0;
    void coloursChanged(Puzzle&) override { ++changes; }
};

// A created game window on the fake window system with the records "31 alice" (orient off)
// and "42 bob" (orient on), the flat renderer, practice off.
class ApplyPreferencesTest : public TempDirsTest {
protected:
    // Members are built in the order they are declared, so records has to come before status, and
    // all that the procedure is given before the procedure itself. Destruction runs the other way,
    // so the procedure goes first.
    Puzzle p;
    FakeWindowSystem window;
    MessageQueue queue;
    RecordTable records;
    StatusLine status{records};
    FakeTimer timer;  // plays turns from the loop once handed to the procedure
    WindowProcedure procedure{{p, window, queue, status, records}};
    ScriptedEditor editor;
    ColourWatch views;

    // The base class comes first because it provides the directories, and the files are written
    // before the Create message, since the game must start with these records and settings. The
    // seams and the editor are connected before that message too.
    void SetUp() override {
        TempDirsTest::SetUp();
        writeFile(data / "gyrel.scores", "31 alice\n42 bob\n");
        writeFile(data / "wgyrel.ini", "; mine\n[setup]\ndim=2\npractice=0\n");
        p.seams.window = &window;
        p.seams.events = &status;
        p.seams.views = &views;
        procedure.install();
        procedure.setPreferencesEditor(&editor);
        send(plainMessage(MessageKind::Create));
    }
    // Runs the queue until it is empty before returning, so a test can check the effects of a
    // message on the next line.
    void send(const Message& m) {
        queue.post(m);
        queue.runPending();
    }
    void pressE() {
        Message m = plainMessage(MessageKind::KeyDown);
        m.key = Key::Character;
        m.character = U'E';
        send(m);
    }
    // The latest title set on the window. There has to be one already, which the Create message in
    // SetUp sees to.
    const std::string& title() const { return window.titles.back(); }
};

}  // namespace

TEST_F(ApplyPreferencesTest, CancelChangesNothing) {
    const std::string file = readFile(data / "wgyrel.ini");
    const auto titles = window.titles.size();
    // The script changes the preferences it was handed and then cancels, so any use made of them
    // without looking at the answer would show in the checks below.
    editor.answer = [](Preferences& prefs) {
        prefs.orient = true;
        prefs.renderer = Renderer::SolidModel;
        return false;
    };
    pressE();
    ASSERT_EQ(editor.shown.size(), 1u);
    // The dialog starts from the running game's settings: the flat renderer comes from dim=2 in
    // the file written by SetUp.
    EXPECT_EQ(editor.shown[0].renderer, Renderer::FlatNet);
    EXPECT_EQ(p.settings.orient, 0);
    EXPECT_EQ(p.settings.renderer, Renderer::FlatNet);
    EXPECT_EQ(window.titles.size(), titles);
    EXPECT_EQ(readFile(data / "wgyrel.ini"), file);
}

TEST_F(ApplyPreferencesTest, OkChangesTheRunningGameAsItsKeysDoAndSavesTheSettings) {
    EXPECT_EQ(title(), "wgyrel2d: (0/31 alice) - Welcome");
    // The puzzle must be unsolved first, or finding it solved after the orient switch would prove
    // nothing.
    send(commandMessage(Command::Randomize));
    ASSERT_FALSE(checkSolved(p));
    // Changes every kind of setting at once, apart from the background build, which stays on as in
    // the factory preferences.
    const Preferences wanted = changed([](Preferences& prefs) {
        prefs.userName = "dave";
        prefs.renderer = Renderer::Isometric;
        prefs.view = 0;
        prefs.faceColours = colourBlindFaceColours();
        prefs.mono = prefs.orient = prefs.sound = true;
        prefs.delay = 40;
    });
    editor.answer = [&](Preferences& prefs) {
        prefs = wanted;
        return true;
    };
    send(commandMessage(Command::Preferences));
    // Orient as the O key: the orient record shows and the puzzle is back to solved.
    EXPECT_EQ(p.settings.orient, 1);
    // Both halves of the title follow the new settings: wgyrel3d for the isometric renderer and 42
    // bob for the orient record. The Welcome text is gone.
    EXPECT_EQ(title(), "wgyrel3d: (0/42 bob) - ");
    EXPECT_TRUE(checkSolved(p));
    EXPECT_TRUE(window.checked[commandNumber(Command::ToggleOrient)]);
    EXPECT_TRUE(window.checked[commandNumber(Command::ToggleSound)]);
    EXPECT_EQ(window.renderersShown.back(), Renderer::Isometric);
    EXPECT_EQ(p.settings.renderer, Renderer::Isometric);
    EXPECT_EQ(p.settings.view, 0);
    EXPECT_EQ(p.settings.faceColor, colourBlindFaceColours());
    EXPECT_EQ(p.settings.mono, 1);
    // However many face colours change, the renderers are told once.
    EXPECT_EQ(views.changes, 1);
    EXPECT_EQ(p.settings.sound, 1);
    EXPECT_EQ(p.settings.delay, 40);
    EXPECT_EQ(records.playerName, "dave");
    EXPECT_TRUE(window.boxes.empty());
    // The file keeps its comment and practice key; the next start reads the new settings.
    const std::string file = readFile(data / "wgyrel.ini");
    // dim is changed where it stood, and the keys that were missing are added after practice, so
    // the start of the file keeps its order.
    EXPECT_TRUE(file.starts_with("; mine\n[setup]\ndim=3\npractice=0\n")) << file;
    // A fresh puzzle read from the saved file stands for the next start. All the preferences must
    // match, not just those checked one by one above.
    Puzzle next;
    readConfiguration(next);
    EXPECT_EQ(currentPreferences(next.settings), wanted);
    EXPECT_EQ(next.settings.practice, 0);
}

TEST_F(ApplyPreferencesTest, TurningOrientOffAgainShowsTheOtherRecord) {
    // The assignment's value is also the answer, so this sets orient and presses OK.
    editor.answer = [](Preferences& prefs) { return prefs.orient = true; };
    pressE();
    EXPECT_EQ(title(), "wgyrel2d: (0/42 bob) - ");
    // Here the assignment gives false, which would mean Cancel; the negation turns it into OK.
    editor.answer = [](Preferences& prefs) { return !(prefs.orient = false); };
    pressE();
    EXPECT_EQ(p.settings.orient, 0);
    EXPECT_EQ(title(), "wgyrel2d: (0/31 alice) - ");
    EXPECT_FALSE(window.checked[commandNumber(Command::ToggleOrient)]);
    EXPECT_EQ(views.changes, 0);  // the colours stayed
}

TEST_F(ApplyPreferencesTest, AFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
    // A regular file stands where a directory is needed, so the data directory set on the next
    // line cannot be created. It is changed only now, after SetUp has started the game from the
    // usual one.
    writeFile(root / "plain", "x");
    ::setenv("GYREL_DATA_DIR", (root / "plain" / "data").c_str(), 1);
    editor.answer = [](Preferences& prefs) {
        prefs.renderer = Renderer::SolidModel;
        return true;
    };
    ::testing::internal::CaptureStderr();
    pressE();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string expected = "Cannot write " + (root / "plain" / "data" / "wgyrel.ini").string() +
                                 " (Not a directory): the new preferences last until the game ends";
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, expected);
    EXPECT_EQ(window.boxes[0].caption, "Warning");
    // The player sees the message in a box and the same text goes to the error output, with the
    // program's name before it and a line break after it.
    EXPECT_EQ(errors, "wgyrel: " + expected + "\n");
    EXPECT_EQ(p.settings.renderer, Renderer::SolidModel);
    // Only the renderer's part of the title changes. Welcome and the record stay because nothing
    // restarted the puzzle, as a switch of orient would have done.
    EXPECT_EQ(title(), "wgyrelGL: (0/31 alice) - Welcome");
}

// The player made the settings file read-only: it is not rewritten behind their back, and
// the game says so and keeps the new settings.
TEST_F(ApplyPreferencesTest, AReadOnlyFileIsKeptWithAWarningAndTheGameGoesOn) {
    const fs::path ini = data / "wgyrel.ini";
    writeFile(ini, "[setup]\ndim=2\n");
    // The write permission is taken away only after the game has started and the text is in place,
    // so just the save made by the dialog meets a read-only file.
    fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    editor.answer = [](Preferences& prefs) {
        prefs.renderer = Renderer::SolidModel;
        return true;
    };
    ::testing::internal::CaptureStderr();
    pressE();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string expected =
        "Cannot write " + ini.string() + " (the file is read-only): the new preferences last until the game ends";
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, expected);
    EXPECT_EQ(window.boxes[0].caption, "Warning");
    EXPECT_EQ(errors, "wgyrel: " + expected + "\n");
    // The bytes are compared as well as the message, since a replaced file could hold new settings
    // in spite of the warning.
    EXPECT_EQ(readFile(ini), "[setup]\ndim=2\n");
    EXPECT_EQ(p.settings.renderer, Renderer::SolidModel);
}

TEST_F(ApplyPreferencesTest, ChosenDuringASolveItOpensOnceTheSolveHasStopped) {
    p.settings.delay = 0;
    send(commandMessage(Command::Randomize));
    ASSERT_FALSE(checkSolved(p));
    // With a timer the solve is played tick by tick from the loop, so a menu command can arrive
    // between two turns.
    procedure.setFrameTimer(&timer);
    // Starts as true so that the check below can pass only if the editor ran and found the solver
    // stopped.
    bool solvingWhenShown = true;
    editor.answer = [&](Preferences& prefs) {
        solvingWhenShown = solverRunning();
        return prefs.orient = true;
    };
    send(commandMessage(Command::AutoSolve));
    // Each fire must find a tick waiting, so the solve is still going at the start of every round;
    // the queue is then run so that the tick's work is done before the next one.
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(timer.fire());
        queue.runPending();
    }
    send(commandMessage(Command::Preferences));  // from the menu
    // The dialog has opened by the time send returns, and just once.
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_FALSE(solvingWhenShown);
    EXPECT_EQ(p.settings.orient, 1);
    EXPECT_TRUE(checkSolved(p));  // the orient switch starts the puzzle again
    EXPECT_EQ(title(), "wgyrel2d: (0/42 bob) - ");
}

// Turned off in the dialog, the background build of the search tables stops (it was waiting
// to begin); turned on again it is kept for the next start.
TEST_F(ApplyPreferencesTest, TheBackgroundBuildStopsWhenTurnedOffAndTheFileKeepsIt) {
    SearchCommands& search = procedure.searchCommands();
    search.setSettings({"-", true});  // nothing to build, whatever happens
    search.setBackgroundBuild(true);   // as at the game's start
    ASSERT_TRUE(search.backgroundBuildRunning());
    // Sets the flag to false and still answers OK, because the negated assignment gives true.
    editor.answer = [](Preferences& prefs) { return !(prefs.backgroundTables = false); };
    pressE();
    EXPECT_EQ(p.settings.backgroundTables, 0);
    EXPECT_FALSE(search.backgroundBuildRunning());
    // The break before the key makes it match only at the start of a line.
    EXPECT_NE(readFile(data / "wgyrel.ini").find("\nbackgroundTables=0\n"), std::string::npos);
    // The key is now in the file as 0, so turning the build on has to change it to 1; leaving it
    // alone would keep the build off at the next start.
    editor.answer = [](Preferences& prefs) { return prefs.backgroundTables = true; };
    pressE();
    EXPECT_EQ(p.settings.backgroundTables, 1);
    EXPECT_NE(readFile(data / "wgyrel.ini").find("\nbackgroundTables=1\n"), std::string::npos);
    Puzzle next;
    readConfiguration(next);
    EXPECT_EQ(next.settings.backgroundTables, 1);
}
