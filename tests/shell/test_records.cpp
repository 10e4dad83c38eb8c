// The records file: where it is read from and written to, its format, the merge of two
// running games' records, and the player name.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "tests/support/fake_window_system.h"
#include "shell/store/records.h"
#include "tests/shell/temp_dirs.h"

namespace fs = std::filesystem;

namespace {

// Plants records files in a temporary working directory and data directory, runs start-up against
// them, then checks the in-memory table, the text shown to the player and the bytes left on disk.
// A file holds two records as a count and a name, orient mode off first and on second, and -1
// stands for no record. Start-up or a re-read fills the table and fixes its path, and a new record
// is then stored through that same table. Settings and environment must therefore be changed
// before start(), and loops over cases begin with a fresh table so that no record leaks from the
// case before.
class RecordsTest : public TempDirsTest {
protected:
    FakeWindowSystem window;
    Puzzle puzzle;
    RecordTable table;

    void SetUp() override {
        TempDirsTest::SetUp();
        // Defaults go in first so that a test can override the file name or user name afterwards
        // and have start() pick it up.
        applyDefaultSettings(puzzle.settings);
        puzzle.seams.window = &window;
    }
    // The table reports this place as ./gyrel.scores, so tests compare path text with that form
    // and use local() for access to the disk.
    fs::path local() const { return work / "gyrel.scores"; }
    fs::path shared() const { return data / "gyrel.scores"; }
    std::string sharedPath() const { return (data / "gyrel.scores").string(); }
    std::string notice;  // what the last start-up has for the player
    // Start-up with the error stream captured; returns what went to it.
    std::string start() {
        ::testing::internal::CaptureStderr();
        // The notice is kept apart from the returned error text because the two differ: a
        // directory in place of the file gives a notice, while a malformed file gives both.
        notice = startRecords(table, puzzle);
        return ::testing::internal::GetCapturedStderr();
    }
};

}  // namespace

TEST_F(RecordsTest, NoFileAnywhereIsAFirstStartWithoutNotice) {
    EXPECT_EQ(start(), "");
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(window.boxes.empty());
    // The first number selects the orient mode and the second the practice mode; with practice on,
    // the text is "practice" instead of a record.
    EXPECT_EQ(recordText(table, 0, 0), "NEVER noaccess");
    EXPECT_EQ(recordText(table, 1, 0), "NEVER noaccess");
    EXPECT_EQ(recordText(table, 0, 1), "practice");
    // With no file found, the path already points at the shared file, which is where a first
    // record will be created.
    EXPECT_EQ(table.recordPath, sharedPath());
}

TEST_F(RecordsTest, FirstRecordWithNoFileCreatesTheSharedFile) {
    start();
    EXPECT_TRUE(writeRecords(table, &window, 30, 0));
    // The mode without a record is still written, as -1 noaccess, so the file keeps its two
    // entries and reads back without a corrupt-record error.
    EXPECT_EQ(readFile(shared()), "30 guest\n-1 noaccess\n");
    EXPECT_FALSE(fs::exists(local()));
}

TEST_F(RecordsTest, MissingDataDirectoryIsCreatedForTheFirstRecord) {
    // Two directory levels are missing here, so creating just the last one would not be enough.
    const fs::path deep = root / "new" / "gyrel";
    ::setenv("GYREL_DATA_DIR", deep.c_str(), 1);
    start();
    EXPECT_TRUE(writeRecords(table, &window, 30, 0));
    EXPECT_EQ(readFile(deep / "gyrel.scores"), "30 guest\n-1 noaccess\n");
}

TEST_F(RecordsTest, LocalFileIsPreferredAndWrittenBack) {
    writeFile(local(), "40 ann\n50 bob\n");
    writeFile(shared(), "10 carl\n11 dora\n");
    start();
    EXPECT_EQ(notice, "");
    EXPECT_EQ(recordText(table, 0, 0), "40 ann");
    EXPECT_EQ(recordText(table, 1, 0), "50 bob");
    // 39 beats the 40 held, and the store goes to the file the records came from; the shared
    // file's better 10 plays no part.
    EXPECT_TRUE(writeRecords(table, &window, 39, 0));
    EXPECT_EQ(readFile(local()), "39 guest\n50 bob\n");
    EXPECT_EQ(readFile(shared()), "10 carl\n11 dora\n");
}

TEST_F(RecordsTest, ConfiguredFileNameChangesOnlyTheLocalFile) {
    puzzle.settings.scoreFile = "mine.scores";
    // This file has the default name while another is configured, so its record of 1 must not be
    // picked up.
    writeFile(work / "gyrel.scores", "1 nobodyelse\n1 nobodyelse\n");
    start();
    EXPECT_EQ(notice, "");  // no file of the configured name: a first start
    EXPECT_EQ(table.recordPath, sharedPath());
    writeFile(work / "mine.scores", "7 eve\n-1 noaccess\n");
    // Reading again looks for the file anew: the path moves from the shared file to the local one
    // that has appeared since start-up.
    readRecords(table, &window);
    EXPECT_EQ(table.recordPath, "./mine.scores");
    EXPECT_EQ(recordText(table, 0, 0), "7 eve");
}

TEST_F(RecordsTest, AFileThatIsThereButCannotBeReadGetsANotice) {
    struct Case {
        const char* name;
        std::function<void()> plant;
        bool notice;
    };
    // The message names both places, the shared one first, whichever of them is the unreadable
    // one.
    const std::string cannot = "Cannot read " + sharedPath() + " or ./gyrel.scores";
    // The last case shows that one readable file is enough: the local directory is passed over
    // without a notice because the shared file supplies the records.
    const std::vector<Case> cases = {
        {"nothing anywhere", [] {}, false},
        {"local directory", [this] { fs::create_directory(local()); }, true},
        {"shared directory", [this] { fs::create_directory(shared()); }, true},
        {"dangling link", [this] { fs::create_symlink(root / "gone", local()); }, true},
        {"local directory, shared file", [this] {
             fs::create_directory(local());
             writeFile(shared(), "3 ann\n4 bob\n");
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all copes with a file, a directory or nothing at all, and takes away a dangling
        // link itself, so the next case starts from an empty place.
        fs::remove_all(local());
        fs::remove_all(shared());
        c.plant();
        table = RecordTable{};
        start();
        EXPECT_EQ(notice, c.notice ? cannot : "");
        EXPECT_TRUE(window.boxes.empty());  // start-up shows nothing itself
        window.boxes.clear();
        // Unlike start-up, which hands its notice back to the caller, a later read shows the same
        // failure in a box of its own.
        readRecords(table, &window);
        EXPECT_EQ(window.boxes.size(), c.notice ? 1u : 0u);
        window.boxes.clear();
    }
}

TEST_F(RecordsTest, EntryWithoutRecordReadsNever) {
    writeFile(local(), "12 guest\n-1 noaccess\n");
    start();
    EXPECT_EQ(recordText(table, 0, 0), "12 guest");
    // A stored -1 reads the same as a table that has never seen a file.
    EXPECT_EQ(recordText(table, 1, 0), "NEVER noaccess");
}

TEST_F(RecordsTest, LineBreaksAndBlankLinesBetweenFieldsDoNotMatter) {
    // Fields are separated by any run of blanks, tabs or line breaks, so a count and its name may
    // stand on different lines; words after the second name are ignored.
    writeFile(local(), "  12\n\n ann\n\n7\tbob trailing words\n");
    EXPECT_EQ(start(), "");
    EXPECT_EQ(recordText(table, 0, 0), "12 ann");
    EXPECT_EQ(recordText(table, 1, 0), "7 bob");
}

TEST_F(RecordsTest, MalformedFilesReportTheFirstBadRecordAndKeepWhatCameBefore) {
    struct Case {
        std::string content, error, orientOff, orientOn;
    };
    const std::string bad0 = "corrupt record, expecting integer and name for 0\n";
    const std::string bad1 = "corrupt record, expecting integer and name for 1\n";
    // Reading stops at the first bad entry. With "12 ann" followed by "bob 7", entry 0 is kept and
    // entry 1 stays NEVER. A count of 99999999999 does not fit a 32-bit int and is reported as
    // corrupt, not wrapped round.
    const std::vector<Case> cases = {
        {"", bad0, "NEVER noaccess", "NEVER noaccess"},
        {"ann 12\n", bad0, "NEVER noaccess", "NEVER noaccess"},
        {"12\n", bad0, "NEVER noaccess", "NEVER noaccess"},
        {"12 ann\n", bad1, "12 ann", "NEVER noaccess"},
        {"12 ann\nbob 7\n", bad1, "12 ann", "NEVER noaccess"},
        {"99999999999 ann\n", bad0, "NEVER noaccess", "NEVER noaccess"},
        {"12 ann\n7 bob\ngarbage after the records\n", "", "12 ann", "7 bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        writeFile(local(), c.content);
        table = RecordTable{};
        EXPECT_EQ(start(), c.error);
        // The error text ends in the entry's digit and a line break, so the character at size() -
        // 2 is that digit: "0" for the first record, "1" for the second.
        EXPECT_EQ(notice, c.error.empty() ? "" : "Cannot read ./gyrel.scores: corrupt record " + c.error.substr(c.error.size() - 2, 1));
        EXPECT_EQ(recordText(table, 0, 0), c.orientOff);
        EXPECT_EQ(recordText(table, 1, 0), c.orientOn);
    }
}

TEST_F(RecordsTest, LongNameInTheFileIsCut) {
    writeFile(local(), "5 " + std::string(300, 'n') + "\n6 x\n");
    EXPECT_EQ(start(), "");
    // The name is cut to 119 characters but all 300 are consumed; otherwise the leftover would be
    // taken for the second record's count.
    EXPECT_EQ(table.records[0].name, std::string(119, 'n'));
    EXPECT_EQ(recordText(table, 1, 0), "6 x");
}

TEST_F(RecordsTest, DirectoryNamedLikeTheLocalFileFallsBackToShared) {
    fs::create_directory(local());
    writeFile(shared(), "3 zed\n-1 noaccess\n");
    // A local entry that exists but is no readable file does not block the shared one, and the
    // path follows, so later records go to the shared file too.
    EXPECT_EQ(start(), "");
    EXPECT_EQ(recordText(table, 0, 0), "3 zed");
    EXPECT_EQ(table.recordPath, sharedPath());
}

TEST_F(RecordsTest, OrientRecordAlsoCountsWithOrientOff) {
    struct Case {
        std::string file, expected;
    };
    // A record of 20 made with orient on is offered to both entries. It replaces -1, 25 and 30,
    // but ann's 20 stays because an equal count does not beat a record.
    const std::vector<Case> cases = {
        {"-1 noaccess\n-1 noaccess\n", "20 guest\n20 guest\n"},
        {"25 ann\n-1 noaccess\n", "20 guest\n20 guest\n"},
        {"20 ann\n30 bob\n", "20 ann\n20 guest\n"},
        {"15 ann\n30 bob\n", "15 ann\n20 guest\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(local(), c.file);
        table = RecordTable{};
        start();
        // The answer is true even when just one entry improves, as in the case of 15 and 30.
        EXPECT_TRUE(writeRecords(table, &window, 20, 1));
        EXPECT_EQ(readFile(local()), c.expected);
    }
}

TEST_F(RecordsTest, PlayerNameRules) {
    struct Case {
        std::string configured, player;
    };
    // The placeholder names become guest by exact match, so "Nobody" with a capital is kept.
    // Blanks and tabs turn into underscores because the file format splits at them.
    const std::vector<Case> cases = {
        {"", "guest"},
        {"nobody", "guest"},
        {"(null)", "guest"},
        {"noaccess", "guest"},
        {"player1", "player1"},
        {"Nobody", "Nobody"},
        {"player one", "player_one"},
        {"a\tb", "a_b"},
        {std::string(150, 'p'), std::string(119, 'p')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        EXPECT_EQ(playerNameFrom(c.configured), c.player);
    }
}

TEST_F(RecordsTest, NameWithBlankSurvivesTheNextStart) {
    puzzle.settings.userName = "player one";
    start();
    writeRecords(table, &window, 30, 0);
    writeRecords(table, &window, 40, 1);
    // The table is emptied so that the names below can come only from the file. Stored with its
    // blank, "30 player one" would leave "one" where the next count belongs.
    table = RecordTable{};
    EXPECT_EQ(start(), "");
    EXPECT_EQ(recordText(table, 0, 0), "30 player_one");
    EXPECT_EQ(recordText(table, 1, 0), "40 player_one");
}

TEST_F(RecordsTest, LongFileNameIsNeverCutShort) {
    const std::string name = std::string(200, 'r') + ".scores";
    puzzle.settings.scoreFile = name;
    writeFile(work / name, "50 ann\n-1 noaccess\n");
    start();
    EXPECT_EQ(table.recordPath, "./" + name);
    EXPECT_TRUE(writeRecords(table, &window, 49, 0));
    EXPECT_EQ(readFile(work / name), "49 guest\n-1 noaccess\n");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(work)) files.push_back(e.path().filename());
    // The listing proves that the store went to the full 207-character name and left no shortened
    // or temporary file beside it.
    EXPECT_EQ(files, std::vector<fs::path>{name});
}

TEST_F(RecordsTest, FileIsReplacedNotRewrittenInPlace) {
    writeFile(local(), "50 ann\n-1 noaccess\n");
    start();
    // A reader that opened the file before the store still sees the whole old content.
    std::ifstream earlier(local());
    EXPECT_TRUE(writeRecords(table, &window, 49, 0));
    // The stream was opened before the store but is read after it. Truncating the file in place
    // would show here as new or missing text, whereas replacing it leaves the open stream on the
    // old file.
    const std::string old{std::istreambuf_iterator<char>(earlier), std::istreambuf_iterator<char>()};
    EXPECT_EQ(old, "50 ann\n-1 noaccess\n");
    EXPECT_EQ(readFile(local()), "49 guest\n-1 noaccess\n");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(work)) files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<fs::path>{"gyrel.scores"});
}

// Another game may store a record between this game's start and its new record: the file
// read again just before writing decides, entry by entry, which record is kept.
TEST_F(RecordsTest, ARecordStoredMeanwhileByAnotherGameIsMerged) {
    struct Case {
        const char* name;
        const char* atStart;
        const char* meanwhile;
        int moves;               // the new record, of orient mode off
        bool written;            // writeRecords' answer: this game's record was stored
        const char* fileAfter;
        const char* recordAfter;  // the record text of orient mode off, or null when unchecked
    };
    // In the first case 11 beats the 12 known at start but loses to the 9 stored since, so nothing
    // of this game's is stored. In the last, the file's -1 does not displace the 15 dan held in
    // memory, which is written back.
    const Case cases[] = {
        {"a better record is kept", "12 bob\n-1 noaccess\n", "9 carl\n-1 noaccess\n", 11, false,
         "9 carl\n-1 noaccess\n", "9 carl"},
        {"an equal record is kept", "12 bob\n-1 noaccess\n", "11 carl\n-1 noaccess\n", 11, false,
         "11 carl\n-1 noaccess\n", nullptr},
        {"the other mode's record is picked up", "12 bob\n-1 noaccess\n", "12 bob\n33 dora\n", 11, true,
         "11 guest\n33 dora\n", nullptr},
        {"a file without a record never erases one held", "12 bob\n15 dan\n", "12 bob\n-1 noaccess\n", 11, true,
         "11 guest\n15 dan\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table = RecordTable{};
        writeFile(local(), c.atStart);
        start();
        // This must come after start(): the table still holds the older records, and only the
        // re-read inside writeRecords can notice the change.
        writeFile(local(), c.meanwhile);
        EXPECT_EQ(writeRecords(table, &window, c.moves, 0), c.written);
        if (c.recordAfter) {
            EXPECT_EQ(recordText(table, 0, 0), c.recordAfter);
        }
        EXPECT_EQ(readFile(local()), c.fileAfter);
    }
}

TEST_F(RecordsTest, UnwritableFileWarnsAndKeepsTheRecordInMemory) {
    // The data directory is a plain file, so nothing can be created in it.
    const fs::path blocked = root / "blocked";
    writeFile(blocked, "");
    ::setenv("GYREL_DATA_DIR", blocked.c_str(), 1);
    start();
    window.boxes.clear();
    // True means that the record was accepted into the table, not that it reached the disk; the
    // failed write is told through the warning box.
    EXPECT_TRUE(writeRecords(table, &window, 30, 0));
    // Nothing is there to read (no notice); the write is refused.
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Cannot write to " + (blocked / "gyrel.scores").string());
    EXPECT_EQ(window.boxes[0].caption, "Warning");
    EXPECT_EQ(recordText(table, 0, 0), "30 guest");
}

TEST_F(RecordsTest, ScoreFileThatIsNoPlainNameIsNotUsed) {
    // A name with a directory part, or one that is itself a directory reference, falls back to the
    // default and cannot lead out of the working directory.
    for (const char* name : {"../victim", "/tmp/victim", ".."}) {
        puzzle.settings.scoreFile = name;
        table = RecordTable{};
        start();
        EXPECT_EQ(table.scoreFileName, "gyrel.scores") << name;
    }
}

TEST_F(RecordsTest, NameOfStrayBytesSurvivesTwoWrites) {
    // 200 continuation bytes: no character boundary at the cut, yet never an empty name.
    puzzle.settings.userName = std::string(200, '\x80');
    writeFile(shared(), "50 ann\n60 bob\n");
    start();
    EXPECT_EQ(table.playerName, std::string(119, '\x80'));
    EXPECT_TRUE(writeRecords(table, &window, 40, 0));
    // 45 does not beat the 40 just stored, so this game's record is refused.
    EXPECT_FALSE(writeRecords(table, &window, 45, 0));
    // A fresh table has to take everything from the file, which proves that the odd name reads
    // back as one field and that bob's entry is still in place after it.
    RecordTable again;
    ::testing::internal::CaptureStderr();
    readRecords(again, &window);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(again.records[0].moves, 40);
    EXPECT_EQ(again.records[0].name, std::string(119, '\x80'));
    EXPECT_EQ(again.records[1].moves, 60);
    EXPECT_EQ(again.records[1].name, "bob");
}
