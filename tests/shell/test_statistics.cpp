// Solve statistics: the line format, appending without harm to what is there, reading back
// with damaged lines skipped and named, the averages, and the status line's record of a
// finished solve.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/puzzle.h"
#include "shell/store/records.h"
#include "shell/store/statistics.h"
#include "shell/present/statistics_box.h"
#include "shell/present/status_line.h"
#include "tests/shell/temp_dirs.h"
#include "tests/support/fake_window_system.h"

namespace fs = std::filesystem;

namespace {

// Every entry built here has the same date and scramble kind and counts for records, so a test
// names just the figures it cares about. A solve made with help needs countsForRecords cleared
// afterwards.
SolveEntry solve(int moves, long long ms, bool orient = false) {
    return SolveEntry{"2026-12-13T21:40:05Z", moves, ms, orient, ScrambleKind::RandomTurns, true};
}

// The line that solve(31, 83412) must produce: six fields with one blank between them. The newline
// is left off, so the same text serves as parser input and, with "\n" added, as file content.
constexpr char kGoodLine[] = "2026-12-13T21:40:05Z 31 83412 plain random-turns record";

TEST(SolveLine, WrittenAndReadBack) {
    const std::vector<SolveEntry> entries = {
        solve(31, 83412),
        SolveEntry{"1999-01-31T00:00:00Z", 1, 0, true, ScrambleKind::RandomTurns, false},
    };
    // The text is compared literally before the round trip. A change made to the writer and the
    // parser alike would still pass the round trip, yet leave existing files unreadable.
    EXPECT_EQ(formatSolveLine(entries[0]), std::string(kGoodLine) + "\n");
    EXPECT_EQ(formatSolveLine(entries[1]), "1999-01-31T00:00:00Z 1 0 orient random-turns no-record\n");
    for (const SolveEntry& e : entries) {
        std::string line = formatSolveLine(e);
        // formatSolveLine ends its line with a newline and parseSolveLine wants the bare line, so
        // the newline has to go first. A stray trailing character is refused, as the "\r" case of
        // the next test shows.
        line.pop_back();
        const auto back = parseSolveLine(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(back->date, e.date);
        EXPECT_EQ(back->moves, e.moves);
        EXPECT_EQ(back->milliseconds, e.milliseconds);
        EXPECT_EQ(back->orient, e.orient);
        EXPECT_EQ(back->scramble, e.scramble);
        EXPECT_EQ(back->countsForRecords, e.countsForRecords);
    }
}

TEST(SolveLine, DamagedLinesAreRefused) {
    // Each entry departs from the good line in one place, so a refusal points at one rule. Numbers
    // have a single spelling: "031", "+3" and "00" are refused though they have a value, while a
    // plain 0 is valid for the time but not for the moves. The last entry passes its length, 55,
    // because a string built from the literal alone would end at the embedded zero byte and test a
    // missing field instead.
    const std::vector<std::string> bad = {
        "",
        "2026-12-13T21:40:05Z 31 83412 plain random-turns",              // a field missing
        "2026-12-13T21:40:05Z 31 83412 plain random-turns record x",     // one too many
        "2026-12-13T21:40:05Z  31 83412 plain random-turns record",      // two blanks
        "2026-12-13 21:40:05Z 31 83412 plain random-turns record",
        "2026-13-13T21:40:05Z 31 83412 plain random-turns record",       // month 13
        "2026-12-13T24:40:05Z 31 83412 plain random-turns record",
        "2026-12-13T21:40:05Z 0 83412 plain random-turns record",        // no moves
        "2026-12-13T21:40:05Z -3 83412 plain random-turns record",
        "2026-12-13T21:40:05Z +3 83412 plain random-turns record",
        "2026-12-13T21:40:05Z 3x 83412 plain random-turns record",
        "2026-12-13T21:40:05Z 031 83412 plain random-turns record",     // written one way only
        "2026-12-13T21:40:05Z 31 00 plain random-turns record",
        "2026-12-13T21:40:05Z 99999999999 83412 plain random-turns record",
        "2026-12-13T21:40:05Z 31 -1 plain random-turns record",
        "2026-12-13T21:40:05Z 31 9999999999999999 plain random-turns record",
        "2026-12-13T21:40:05Z 31 83412 sideways random-turns record",
        "2026-12-13T21:40:05Z 31 83412 plain shaken record",
        "2026-12-13T21:40:05Z 31 83412 plain random-turns maybe",
        "2026-12-13T21:40:05Z 31 83412 plain random-turns record\r",
        std::string("2026-12-13T21:40:05Z 31 83412 plain random-turns\0record", 55),
    };
    for (const std::string& line : bad) EXPECT_FALSE(parseSolveLine(line)) << line;
}

TEST(SolveAverages, TrimmedMeanDropsTheBestAndTheWorst) {
    EXPECT_FALSE(trimmedMean({}));
    // Dropping one value at each end needs at least three values to leave something to average, so
    // two values give no result rather than zero.
    EXPECT_FALSE(trimmedMean({1, 2}));
    EXPECT_DOUBLE_EQ(*trimmedMean({5, 1, 9}), 5);
    // The input is unsorted on purpose: 1 and 1000 go, wherever they stand, and (10 + 20 + 30) / 3
    // = 20.
    EXPECT_DOUBLE_EQ(*trimmedMean({10, 1000, 20, 30, 1}), 20);
    // With equal values one is dropped at each end, not every value that equals the best or the
    // worst. Three sevens remain, and the mean is still defined.
    EXPECT_DOUBLE_EQ(*trimmedMean({7, 7, 7, 7, 7}), 7);
}

TEST(SolveAverages, PerOrientModeOverTheLastSolves) {
    std::vector<SolveEntry> solves;
    // Orient off: 13 solves; the first (fastest, fewest moves) falls out of the last 12.
    solves.push_back(solve(10, 1000));
    // Solve i has 20 + i moves and takes 10 * i seconds, so the twelve run from 21 moves in 10 s
    // to 32 moves in 120 s. The times rise with the order of play, which makes a window taken from
    // the wrong end show up in the averages.
    for (int i = 1; i <= 12; ++i) solves.push_back(solve(20 + i, 10'000 * i));
    // This orient solve is the last one and faster than all the others. If the modes were mixed,
    // it would take the best time of orient off and a place in its last five.
    solves.push_back(solve(50, 500, true));
    const ModeStatistics off = modeStatistics(solves, false);
    EXPECT_EQ(off.solves, 13);
    // The bests cover the whole history: the first solve still holds both, though it is too old
    // for the average of 12.
    EXPECT_EQ(off.bestMilliseconds, 1000);
    EXPECT_EQ(off.bestMoves, 10);
    // The averages are optional values. The test has to stop here if one is missing, because the
    // lines below dereference them.
    ASSERT_TRUE(off.averageOf5 && off.averageOf12);
    // Last 5: times 80..120 s, moves 28..32; the middle three average to 100 s and 30.
    EXPECT_DOUBLE_EQ(off.averageOf5->milliseconds, 100'000);
    EXPECT_DOUBLE_EQ(off.averageOf5->moves, 30);
    // Last 12: times 10..120 s; without 10 and 120 the mean is 65 s; moves 22..31 -> 26.5.
    EXPECT_DOUBLE_EQ(off.averageOf12->milliseconds, 65'000);
    EXPECT_DOUBLE_EQ(off.averageOf12->moves, 26.5);
    const ModeStatistics on = modeStatistics(solves, true);
    EXPECT_EQ(on.solves, 1);
    EXPECT_EQ(on.bestMilliseconds, 500);
    // One solve is too few for an average, so both stay empty instead of being worked out from
    // what there is.
    EXPECT_FALSE(on.averageOf5);
    EXPECT_FALSE(on.averageOf12);
}

TEST(SolveAverages, TableShowsTheFiguresAndSaysHowAveragesAreMade) {
    SolveLog log;
    // The solves have 21 to 25 moves and take 61 to 65 seconds. Without the ends the averages are
    // 63 s and 23 moves, shown as "1:03.0" and "23.0".
    for (int i = 1; i <= 5; ++i) log.solves.push_back(solve(20 + i, 60'000 + 1000 * i));
    // The line numbers and the count are separate fields because a badly damaged log names a few
    // lines and counts them all. A log built by hand has to set both consistently.
    log.corruptLines = {3, 9};
    log.corruptCount = 2;
    const TableBox box = statisticsTable(log, "/d/gyrel.stats");
    EXPECT_EQ(box.caption, "Statistics");
    ASSERT_EQ(box.header, (std::vector<std::string>{"", "Orient off", "Orient on"}));
    // A figure that does not exist is shown as "-", while the counts of solves show 0. The average
    // of 12 stays "-" even in the mode with five solves, since it waits for twelve.
    const std::vector<std::vector<std::string>> rows = {
        {"Solves", "5", "0"},
        {"Solves with help", "0", "0"},
        {"Best time", "1:01.0", "-"},
        {"Fewest moves", "21", "-"},
        {"Average of 5: time", "1:03.0", "-"},
        {"Average of 5: moves", "23.0", "-"},
        {"Average of 12: time", "-", "-"},
        {"Average of 12: moves", "-", "-"},
    };
    EXPECT_EQ(box.rows, rows);
    EXPECT_NE(box.note.find("drops the best and the worst"), std::string::npos) << box.note;
    EXPECT_NE(box.note.find("/d/gyrel.stats"), std::string::npos);
    EXPECT_NE(box.note.find("2 damaged lines were skipped"), std::string::npos) << box.note;
}

// A solve made with help counts for nothing but its own number: the bests and the averages
// are those of the solves without help, which the helped ones neither join nor push out.
TEST(SolveAverages, HelpedSolvesAreCountedApartAndLeftOutOfTheFigures) {
    SolveLog log;
    for (int i = 1; i <= 5; ++i) {
        log.solves.push_back(solve(20 + i, 60'000 + 1000 * i));
        // At 3 moves and 0.1 s a helped solve would win both bests if it were let in. One follows
        // each plain solve, so filtering after taking the last five would leave just two plain
        // ones. Counting them would give moves of 3, 24, 3, 25 and 3, and an average of 10 instead
        // of 23.
        SolveEntry helped = solve(3, 100);
        helped.countsForRecords = false;
        log.solves.push_back(helped);
    }
    const ModeStatistics off = modeStatistics(log.solves, false);
    EXPECT_EQ(off.solves, 5);
    EXPECT_EQ(off.helpedSolves, 5);
    EXPECT_EQ(off.bestMilliseconds, 61'000);
    EXPECT_EQ(off.bestMoves, 21);
    ASSERT_TRUE(off.averageOf5);
    EXPECT_DOUBLE_EQ(off.averageOf5->moves, 23.0);
    const TableBox box = statisticsTable(log, "/d/gyrel.stats");
    ASSERT_GE(box.rows.size(), 3u);
    EXPECT_EQ(box.rows[0], (std::vector<std::string>{"Solves", "5", "0"}));
    EXPECT_EQ(box.rows[1], (std::vector<std::string>{"Solves with help", "5", "0"}));
    EXPECT_EQ(box.rows[2], (std::vector<std::string>{"Best time", "1:01.0", "-"}));
}

// The file's place under the fixture's data directory is given in one spot. The file does not
// exist at the start of a test: each test writes it, appends to it or leaves it missing.
class StatisticsFileTest : public TempDirsTest {
protected:
    fs::path stats() const { return data / "gyrel.stats"; }
};

TEST_F(StatisticsFileTest, AppendsKeepEveryLineAndReadBack) {
    // appendSolve returns its error as text, so the empty string means that the line was written.
    EXPECT_EQ(appendSolve(stats().string(), solve(31, 83412)), "");
    EXPECT_EQ(appendSolve(stats().string(), solve(25, 61000, true)), "");
    // The whole file is compared, not just the parsed entries. This shows that the second append
    // left the first line's bytes alone and added no header or blank line.
    EXPECT_EQ(readFile(stats()), std::string(kGoodLine) + "\n" +
                                     "2026-12-13T21:40:05Z 25 61000 orient random-turns record\n");
    const SolveLog log = readSolveLog(stats().string());
    ASSERT_EQ(log.solves.size(), 2u);
    EXPECT_EQ(log.solves[1].moves, 25);
    EXPECT_TRUE(log.corruptLines.empty());
    EXPECT_EQ(log.problem, "");
}

TEST_F(StatisticsFileTest, MissingFileIsAnEmptyLogAndTheDirectoryIsMadeOnTheFirstSolve) {
    const SolveLog log = readSolveLog(stats().string());
    EXPECT_TRUE(log.solves.empty());
    EXPECT_EQ(log.problem, "");
    // The directory "new" does not exist yet, so the append has to create it before it can create
    // the file.
    const fs::path deeper = data / "new" / "gyrel.stats";
    EXPECT_EQ(appendSolve(deeper.string(), solve(3, 4)), "");
    EXPECT_EQ(readSolveLog(deeper.string()).solves.size(), 1u);
}

TEST_F(StatisticsFileTest, CorruptLinesAreSkippedWithAWarningAndTheRestRead) {
    // Counted from 1, the lines are: good, comment, blank, garbage, good, and a cut line with no
    // newline. Comments and blank lines are not damage but still take a number, which puts the
    // damage at 4 and 6. The reader must pass over the blank line itself, because parseSolveLine
    // refuses an empty string.
    writeFile(stats(), std::string(kGoodLine) + "\n" + "# a comment\n\n" + "garbage here\n" + kGoodLine +
                           "\n" + "2026-12-13T21:40:05Z 31 83");  // cut short by a crash
    ::testing::internal::CaptureStderr();
    const SolveLog log = readSolveLog(stats().string());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.solves.size(), 2u);
    EXPECT_EQ(log.corruptLines, (std::vector<int>{4, 6}));
    EXPECT_NE(err.find(stats().string() + ":4: corrupt solve line skipped"), std::string::npos) << err;
    EXPECT_NE(err.find(":6: corrupt solve line skipped"), std::string::npos) << err;

    // The next solve starts a line of its own: the cut line stays one damaged line.
    EXPECT_EQ(appendSolve(stats().string(), solve(40, 50)), "");
    ::testing::internal::CaptureStderr();
    const SolveLog after = readSolveLog(stats().string());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(after.solves.size(), 3u);
    EXPECT_EQ(after.corruptLines, (std::vector<int>{4, 6}));
    EXPECT_EQ(after.solves.back().moves, 40);
}

TEST_F(StatisticsFileTest, UnusablePathsAreReportedNotFollowed) {
    fs::create_directories(stats());  // a directory where the file belongs
    ::testing::internal::CaptureStderr();
    const SolveLog log = readSolveLog(stats().string());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.problem, "Cannot read " + stats().string() + ": not a regular file");
    // The text is searched for a part of the message here because the rest, the reason for the
    // failure, is not fixed by this test.
    EXPECT_NE(appendSolve(stats().string(), solve(3, 4)).find("Cannot write to " + stats().string()),
              std::string::npos);
    // The empty directory has to go before a pipe can be made under the same name.
    fs::remove(stats());
    // Opening a pipe for writing waits until a reader appears, and there is none here. An append
    // that opened the path without precaution would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(stats().c_str(), 0600), 0);  // would block a plain open
    // rfind with start position 0 can match at the beginning alone, so this asks whether the
    // message starts with these words.
    EXPECT_EQ(appendSolve(stats().string(), solve(3, 4)).rfind("Cannot write to " + stats().string(), 0), 0u);
}

// A file of nothing but damage (the largest one read) names a few lines and counts the rest,
// rather than flooding the error stream with millions of lines.
TEST_F(StatisticsFileTest, AFloodOfDamagedLinesIsNamedBrieflyAndCounted) {
    std::string flood;
    flood.reserve(kStatisticsMaxBytes);
    flood += std::string(kGoodLine) + "\n";
    while (flood.size() + 2 <= kStatisticsMaxBytes) flood += "x\n";
    // What follows the good line and its newline is made of two-byte lines "x\n", so half of those
    // bytes is the number of damaged lines. It is worked out from the real size because the loop
    // may stop one byte short of the limit.
    const std::size_t damaged = (flood.size() - std::string(kGoodLine).size() - 1) / 2;
    writeFile(stats(), flood);
    flood = {};
    ::testing::internal::CaptureStderr();
    const SolveLog log = readSolveLog(stats().string());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.solves.size(), 1u);
    EXPECT_EQ(log.corruptCount, damaged);
    // Five line numbers are kept and no more, so the list stays small however large corruptCount
    // gets.
    EXPECT_EQ(log.corruptLines, (std::vector<int>{2, 3, 4, 5, 6}));
    // The error text is compared as a whole: five named lines, then one closing line with the
    // count of the others, damaged - 5. Any further output would fail the test.
    EXPECT_EQ(err, stats().string() + ":2: corrupt solve line skipped\n" + stats().string() +
                       ":3: corrupt solve line skipped\n" + stats().string() + ":4: corrupt solve line skipped\n" +
                       stats().string() + ":5: corrupt solve line skipped\n" + stats().string() +
                       ":6: corrupt solve line skipped\n" + stats().string() + ": ... and " +
                       std::to_string(damaged - 5) + " more corrupt lines\n");
    // The box reports the full count, not the five lines that were named.
    EXPECT_NE(statisticsTable(log, stats().string()).note.find(std::to_string(damaged) + " damaged lines were skipped"),
              std::string::npos);
}

// The file is the player's own: another file reached through a link is neither read nor
// appended to, whether the link leads somewhere or nowhere.
TEST_F(StatisticsFileTest, ASymbolicLinkIsNeitherReadNorWrittenThrough) {
    const fs::path elsewhere = root / "elsewhere";
    writeFile(elsewhere, std::string(kGoodLine) + "\n");
    // The first target exists and the second does not. The dangling link matters for writing,
    // since a plain open that creates files would make the target through the link.
    for (const fs::path& target : {elsewhere, root / "nowhere"}) {
        // Removing a symbolic link deletes the link and not its target, so "elsewhere" survives
        // the second pass. In the first pass there is nothing to remove, which is no error.
        fs::remove(stats());
        fs::create_symlink(target, stats());
        ::testing::internal::CaptureStderr();
        const SolveLog log = readSolveLog(stats().string());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(log.solves.empty()) << target;
        // The exact problem text is required for the existing target. For the dangling link the
        // read is held just to giving no solves.
        if (target == elsewhere) {
            EXPECT_EQ(log.problem, "Cannot read " + stats().string() + ": a symbolic link");
            EXPECT_NE(err.find(log.problem), std::string::npos) << err;
        }
        EXPECT_EQ(appendSolve(stats().string(), solve(3, 4)), "Cannot write to " + stats().string() + ": a symbolic link");
        // The refused append must not swap the link for a regular file either.
        EXPECT_TRUE(fs::is_symlink(stats()));
        EXPECT_FALSE(fs::exists(root / "nowhere"));
    }
    // Checked after both passes: neither the reads nor the refused appends changed a byte of the
    // linked file.
    EXPECT_EQ(readFile(elsewhere), std::string(kGoodLine) + "\n");
}

// T reads the file once; showing the box again reads (and warns) again only after the file
// changed, as after the next solve.
TEST_F(StatisticsFileTest, TheCachedLogIsReadAgainOnlyWhenTheFileChanged) {
    writeFile(stats(), std::string(kGoodLine) + "\nbroken\n");
    SolveLogCache cache;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readSolveLogCached(cache, stats().string()).solves.size(), 1u);
    const std::string first = ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    // The second call still reports the damaged line, from the log kept in the cache, while the
    // empty error output shows that the file was not read again.
    EXPECT_EQ(readSolveLogCached(cache, stats().string()).corruptCount, 1u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "read once";
    EXPECT_NE(first.find(":2: corrupt solve line skipped"), std::string::npos) << first;
    EXPECT_EQ(appendSolve(stats().string(), solve(25, 61000, true)), "");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readSolveLogCached(cache, stats().string()).solves.size(), 2u);
    ::testing::internal::GetCapturedStderr();
    // A file that disappears counts as changed too. Otherwise the cache would go on showing solves
    // that are no longer there.
    fs::remove(stats());
    EXPECT_TRUE(readSolveLogCached(cache, stats().string()).solves.empty());
}

// The status line writes a finished solve; the Statistics command reads it back.
class SolveRecordingTest : public TempDirsTest {
protected:
    // The order of the members matters: status is built with the table and a clock that reads now,
    // so both are declared before it.
    FakeWindowSystem window;
    Puzzle puzzle;
    RecordTable table;
    // The tests move this clock by hand, which makes the recorded times exact. It starts far from
    // zero, so a time taken from the clock's value instead of a difference would stand out.
    std::chrono::steady_clock::time_point now{std::chrono::hours(5)};
    StatusLine status{table, SolveTimer([this] { return now; })};

    void SetUp() override {
        // The base class comes first, since startRecords below needs the temporary directories in
        // place.
        TempDirsTest::SetUp();
        applyDefaultSettings(puzzle.settings);
        puzzle.seams.window = &window;
        puzzle.seams.events = &status;
        // Set after the defaults, which turn practice mode on. Solves made in practice are not
        // written, so with the default these tests would find no file.
        puzzle.settings.practice = 0;
        startRecords(table, puzzle);
    }
    void scrambleAndTurn(int turns, std::chrono::milliseconds each) {
        sendEvent(puzzle, PuzzleEvent::Randomized);
        for (int i = 0; i < turns; ++i) {
            sendEvent(puzzle, PuzzleEvent::Moved);
            // The clock moves on after every turn, the last one included, so n turns last n *
            // each: five turns of 2 s give 10 s.
            now += each;
        }
    }
    std::string statsText() const { return readFile(data / "gyrel.stats"); }
};

TEST_F(SolveRecordingTest, OnlyASolveOfAScrambleIsWritten) {
    struct Case {
        const char* name;
        bool randomize, practice, cheat, orient;
        int turns;
        std::string line;  // after the date; empty: nothing written
    };
    const std::vector<Case> cases = {
        {"scrambled", true, false, false, false, 3, " 3 2000 plain random-turns record\n"},
        {"orient mode", true, false, false, true, 2, " 2 1000 orient random-turns record\n"},
        {"after help", true, false, true, false, 4, " 4 3000 plain random-turns no-record\n"},
        {"no turn since the scramble", true, false, false, false, 0, ""},
        {"no scramble", false, false, false, false, 3, ""},
        {"practice", false, true, false, false, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so the text read below is the line of this case or
        // nothing.
        fs::remove(data / "gyrel.stats");
        // Drops the scramble and the move count of the previous case. The cases run on one puzzle
        // and one status line, and "no scramble" has to start without one.
        sendEvent(puzzle, PuzzleEvent::Reset);
        puzzle.settings.practice = c.practice;
        puzzle.settings.orient = c.orient;
        if (c.randomize) sendEvent(puzzle, PuzzleEvent::Randomized);
        // The first turn starts the clock: the time is that of the turns after it.
        for (int i = 0; i < c.turns; ++i) {
            sendEvent(puzzle, PuzzleEvent::Moved);
            // No time passes after the last turn, so three turns take 2000 ms. This differs from
            // scrambleAndTurn, which would give 3000.
            if (i + 1 < c.turns) now += std::chrono::seconds(1);
        }
        // Assigned for every case, so help from one case does not carry over into the next. It is
        // set before Solved because that event judges the solve.
        puzzle.game.cheat = c.cheat;
        sendEvent(puzzle, PuzzleEvent::Solved);
        const std::string text = statsText();
        if (c.line.empty()) {
            EXPECT_EQ(text, "");
            continue;
        }
        // The date is the real time of the run and cannot be compared literally. It has a fixed
        // length of 20 characters, so the rest is compared from there and the parser checks that
        // the date is well formed.
        ASSERT_EQ(text.size(), 20 + c.line.size()) << text;
        EXPECT_TRUE(parseSolveLine(text.substr(0, text.size() - 1))) << text;
        EXPECT_EQ(text.substr(20), c.line);
        EXPECT_EQ(status.timer().state(), SolveTimer::State::Stopped);
    }
    window.boxes.clear();
}

TEST_F(SolveRecordingTest, AFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
    // A directory under the file's name makes the append fail whatever rights the user running the
    // test has.
    fs::create_directories(data / "gyrel.stats");
    scrambleAndTurn(2, std::chrono::seconds(1));
    ::testing::internal::CaptureStderr();
    sendEvent(puzzle, PuzzleEvent::Solved);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Cannot write to " + (data / "gyrel.stats").string()), std::string::npos) << err;
    bool warned = false;
    for (const auto& box : window.boxes)
        warned |= box.caption == "Warning" && box.text.find("gyrel.stats") != std::string::npos;
    EXPECT_TRUE(warned);
    // The failed write leaves the finished solve alone: the clock still holds its two turns of 1
    // s.
    EXPECT_EQ(status.timer().elapsed().count(), 2000);
}

TEST_F(SolveRecordingTest, StatisticsBoxShowsTheSolvesAndNamesDamageOnce) {
    writeFile(data / "gyrel.stats", "not a solve\n");
    scrambleAndTurn(5, std::chrono::seconds(2));
    sendEvent(puzzle, PuzzleEvent::Solved);
    // Drops whatever the solve itself put up, so the count of boxes below is that of the two
    // showStatistics calls.
    window.boxes.clear();
    // Carried from one call to the next: it is what lets the second call know that the damage has
    // been named.
    StatisticsShown shown;
    ::testing::internal::CaptureStderr();
    showStatistics(window, status, shown, puzzle);
    const std::string firstMessage = status.message();
    // Empties the message in between. Without this, the text left by the first call would look
    // like a second announcement.
    status.sayText({});
    showStatistics(window, status, shown, puzzle);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(firstMessage, "Skipped 1 damaged line of " + (data / "gyrel.stats").string());
    EXPECT_EQ(status.message(), "") << "named once a game";
    EXPECT_NE(err.find(":1: corrupt solve line skipped"), std::string::npos);
    // The first and the last match being at the same place means that the warning occurs exactly
    // once.
    EXPECT_EQ(err.find(":1: corrupt solve line skipped"), err.rfind(":1: corrupt solve line skipped"))
        << "the unchanged file is not read again:\n" << err;
    // The fake window shows a table box as its text in a message box.
    ASSERT_EQ(window.boxes.size(), 2u);
    EXPECT_EQ(window.boxes[0].caption, "Statistics");
    EXPECT_NE(window.boxes[0].text.find("Solves\t1\t0"), std::string::npos) << window.boxes[0].text;
    EXPECT_NE(window.boxes[0].text.find("Best time\t0:10.0"), std::string::npos) << window.boxes[0].text;
}

}  // namespace
