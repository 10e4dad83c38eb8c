// The solve history: the figures against a hand-computed table, the running average, the
// detail lines beside today's statistics lines (each reader reads the other's file whole),
// sorting, and CSV export and import.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/store/solve_history.h"
#include "shell/store/statistics.h"
#include "tests/shell/temp_dirs.h"

namespace {

// The defaults describe an assistance-free solve made with orient off, so a test names only what
// it varies. The argument order differs from the field order: the date comes last here but first
// in SolveEntry.
SolveEntry solve(int moves, long long ms, bool orient = false, ScrambleKind scramble = ScrambleKind::RandomTurns,
                 bool counts = true, std::string date = "2026-12-13T21:40:05Z") {
    return SolveEntry{std::move(date), moves, ms, orient, scramble, counts};
}

// The strings and the solve are taken by value and moved into the entry, so callers can pass
// temporaries or keep their own copies.
HistoryEntry entry(SolveKind kind, std::string day, std::string scramble, SolveEntry s) {
    HistoryEntry e;
    e.kind = kind;
    e.day = std::move(day);
    e.scramble = std::move(scramble);
    // The solve line's scramble word is derived from the kind, overwriting whatever the caller
    // passed. The two must agree, because a detail line that contradicts its solve line is
    // rejected on reading and the round trip would then fail. This is also why callers can pass {}
    // for the scramble.
    s.scramble = solveKindName(kind).lineKind;
    e.solve = std::move(s);
    return e;
}

// One of each kind, assisted or not, orient on or off.
std::vector<HistoryEntry> mixedEntries() {
    // Tests refer to these entries by index, so their order and values are part of the
    // expectations. The dates ascend, which makes file order equal date order. Entries 2 and 5 do
    // not count for records, entries 1 and 4 have orient on, and entries 4 and 5 are solves of the
    // same daily puzzle.
    return {
        entry(SolveKind::RandomTurns, "", "", solve(31, 83412)),
        entry(SolveKind::RandomTurns, "", "UF DB FR UL x'", solve(25, 61000, true, {}, true, "2026-12-13T22:00:00Z")),
        entry(SolveKind::RandomPosition, "", "", solve(40, 120500, false, {}, false, "2026-12-14T08:01:02Z")),
        entry(SolveKind::SetUp, "", "UF UR", solve(2, 1500, false, {}, true, "2026-12-14T09:00:00Z")),
        entry(SolveKind::Daily, "2026-12-14", "DB UL FR", solve(19, 45000, true, {}, true, "2026-12-14T10:00:00Z")),
        entry(SolveKind::Daily, "2026-12-14", "", solve(22, 39999, false, {}, false, "2026-12-14T11:00:00Z")),
    };
}

std::string linesOf(const std::vector<HistoryEntry>& entries) {
    std::string text;
    // An entry gives one or two lines, each with its own line end, so plain concatenation yields
    // the text of a whole file.
    for (const HistoryEntry& e : entries) text += formatHistoryLines(e);
    return text;
}

// ---- Figures ----

TEST(HistoryFigures, TrimmedPerSideRoundsFivePercentUp) {
    // The counts sit on both sides of each step: 5% of 20 is exactly 1, while 5% of 21 is 1.05 and
    // rounds up to 2. In the same way 40 gives 2 and 41 gives 3. Small counts still lose one solve
    // per side, as 5% of 3 is 0.15.
    const std::pair<std::size_t, std::size_t> table[] = {{3, 1},  {5, 1},  {12, 1}, {13, 1}, {20, 1},
                                                         {21, 2}, {40, 2}, {41, 3}, {50, 3}, {100, 5}};
    for (auto [count, drop] : table) EXPECT_EQ(trimmedPerSide(count), drop) << count;
    // When the trimming would use up all the values there is no average: two values less one per
    // side leave none, and so do six less three per side.
    EXPECT_FALSE(trimmedAverage({1, 2}, 1));
    EXPECT_FALSE(trimmedAverage({1, 2, 3, 4, 5, 6}, 3));
    EXPECT_DOUBLE_EQ(*trimmedAverage({9, 1, 5}, 1), 5);
    // The input is unsorted on purpose. Sorted it is -7, 1, 2, 3, 4, 100, 1000; dropping two per
    // side leaves 2, 3 and 4, whose mean is 3.
    EXPECT_DOUBLE_EQ(*trimmedAverage({100, 1, 2, 3, 4, 1000, -7}, 2), 3);
    EXPECT_DOUBLE_EQ(*trimmedAverage({4, 2}, 0), 3);
}

// Orient off: 100 solves. Solve k takes k seconds and 101 - k moves; the first 50 are the
// odd k (1, 3, .., 99), the last 50 the even k from 100 down to 2, except that k = 96, 98
// and 100 take 500, 600 and 700 s. Orient on: three solves.
std::vector<HistoryEntry> handTable() {
    std::vector<HistoryEntry> entries;
    // Times rise with k while moves fall, so the quickest solve (k = 1) has the most moves, 100.
    // Times and moves must therefore be ranked and trimmed separately: the best time of 1 s and
    // the best count of 1 move come from different solves.
    auto add = [&](int k, bool orient = false) {
        long long ms = 1000LL * k;
        if (k == 96) ms = 500'000;
        if (k == 98) ms = 600'000;
        if (k == 100) ms = 700'000;
        entries.push_back(entryOfSolve(solve(101 - k, ms, orient)));
    };
    for (int k = 1; k <= 99; k += 2) add(k);
    // This solve and the two at the end belong to the other mode. A window has to be taken after
    // filtering by mode: the last five entries of the whole list are k = 6, 4, 2 and then the two
    // orient-on solves, not the five that the table expects.
    add(7, true);  // orient on, between the two halves
    for (int k = 100; k >= 2; k -= 2) add(k);
    add(3, true);
    add(50, true);
    return entries;
}

TEST(HistoryFigures, MatchTheHandComputedTable) {
    const std::vector<HistoryEntry> entries = handTable();
    const HistoryFigures off = historyFigures(entries, false);
    EXPECT_EQ(off.solves, 100);
    EXPECT_EQ(off.bestMilliseconds, 1000);
    EXPECT_EQ(off.bestMoves, 1);
    ASSERT_TRUE(off.mean);
    // (5050 - 96 - 98 - 100 + 500 + 600 + 700) / 100 s; moves 1..100 -> 50.5.
    EXPECT_DOUBLE_EQ(off.mean->milliseconds, 65'560);
    EXPECT_DOUBLE_EQ(off.mean->moves, 50.5);
    struct Row {
        // Times and moves are checked through the same index because each average carries both
        // figures.
        std::size_t index;       // into kAverageCounts
        double seconds, moves;   // worked out by hand
    };
    const Row rows[] = {
        // Last 5: k = 10, 8, 6, 4, 2; drop 2 and 10 -> 4, 6, 8 s; moves 93, 95, 97.
        {0, 6, 95},
        // Last 12: k = 24 .. 2 (even); drop 2 and 24 -> 4 .. 22 s, mean 13; moves 79 .. 97 -> 88.
        {1, 13, 88},
        // Last 50: the even k; drop 3 at each end: 2, 4, 6 and the 500, 600, 700 s outliers
        // -> 8 .. 94, mean 51; moves (odd 1 .. 99) drop 1, 3, 5 and 95, 97, 99 -> 50.
        {2, 51, 50},
        // All 100: sorted, the times are 1 .. 95, 97, 99, 500, 600, 700 s; dropping 5 at each
        // end leaves 6 .. 95: 50.5 s. Moves 1 .. 100 leave 6 .. 95: 50.5.
        {3, 50.5, 50.5},
    };
    for (const Row& r : rows) {
        // The assertion ends the test when an average is absent, since the next two lines
        // dereference it.
        ASSERT_TRUE(off.averages[r.index]) << kAverageCounts[r.index];
        EXPECT_DOUBLE_EQ(off.averages[r.index]->milliseconds, r.seconds * 1000) << kAverageCounts[r.index];
        EXPECT_DOUBLE_EQ(off.averages[r.index]->moves, r.moves) << kAverageCounts[r.index];
    }

    // The orient-on solves are k = 7, 3 and 50. Their times add up to 60 s, a mean of 20 s, and
    // their moves are 94, 98 and 51, which add up to 243, a mean of 81.
    const HistoryFigures on = historyFigures(entries, true);
    EXPECT_EQ(on.solves, 3);
    EXPECT_EQ(on.bestMilliseconds, 3000);
    EXPECT_EQ(on.bestMoves, 51);
    EXPECT_DOUBLE_EQ(on.mean->milliseconds, 20'000);
    EXPECT_DOUBLE_EQ(on.mean->moves, 81);
    // Three solves are too few even for the shortest average, so each one stays empty instead of
    // being computed from what there is.
    for (const auto& a : on.averages) EXPECT_FALSE(a);

    // Without solves the mean and both bests are absent, not zero, so a caller has to test them
    // before use.
    const HistoryFigures none = historyFigures({}, false);
    EXPECT_EQ(none.solves, 0);
    EXPECT_FALSE(none.mean || none.bestMilliseconds || none.bestMoves);
}

TEST(HistoryFigures, AveragesOf5And12AgreeWithTheStatisticsBox) {
    std::vector<SolveEntry> solves;
    // The remainders scatter the values without randomness: moves stay within 20 to 32 and times
    // within 30,000 to 79,999 ms. Every third solve has orient on, which gives 14 against 26. Both
    // modes need at least 12 solves for the averages below, so the loop cannot drop under 34
    // rounds.
    for (int i = 0; i < 40; ++i) solves.push_back(solve(20 + (i * 7) % 13, 30'000 + (i * 7919) % 50'000, i % 3 == 0));
    std::vector<HistoryEntry> entries;
    for (const SolveEntry& s : solves) entries.push_back(entryOfSolve(s));
    for (bool orient : {false, true}) {
        const ModeStatistics today = modeStatistics(solves, orient);
        // Both functions get the same solves in the same order, so a difference in filtering,
        // windowing or trimming shows up as unequal figures.
        const HistoryFigures now = historyFigures(entries, orient);
        EXPECT_EQ(now.solves, today.solves);
        EXPECT_EQ(now.bestMilliseconds, today.bestMilliseconds);
        EXPECT_EQ(now.bestMoves, today.bestMoves);
        // Positions 0 and 1 are the averages of 5 and of 12. All four values must exist before
        // they are dereferenced.
        ASSERT_TRUE(now.averages[0] && now.averages[1] && today.averageOf5 && today.averageOf12);
        EXPECT_DOUBLE_EQ(now.averages[0]->milliseconds, today.averageOf5->milliseconds);
        EXPECT_DOUBLE_EQ(now.averages[0]->moves, today.averageOf5->moves);
        EXPECT_DOUBLE_EQ(now.averages[1]->milliseconds, today.averageOf12->milliseconds);
        EXPECT_DOUBLE_EQ(now.averages[1]->moves, today.averageOf12->moves);
    }
}

TEST(HistoryFigures, ChartRunsTheAverageOf12OverTheModesSolves) {
    std::vector<HistoryEntry> entries;
    for (int i = 1; i <= 15; ++i) {
        // Squared times make the mean differ from the middle of the window. At k = 12 the solves 2
        // to 11 remain after trimming: their squares add up to 505, so the time is 50.5 s, and the
        // moves average 6.5.
        entries.push_back(entryOfSolve(solve(i, 1000LL * i * i)));
        // The other mode's solves shift the positions: after the one that follows solve 5, the
        // point for solve 6 is number 5 in the chart but refers to entry 6. Their 1 ms and 99
        // moves would also stand out in an average that failed to leave them out.
        if (i % 5 == 0) entries.push_back(entryOfSolve(solve(99, 1, true)));  // other mode
    }
    const std::vector<ChartPoint> points = chartPoints(entries, false);
    ASSERT_EQ(points.size(), 15u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        EXPECT_EQ(points[i].milliseconds, 1000LL * k * k);
        EXPECT_EQ(points[i].moves, k);
        EXPECT_EQ(entries[points[i].entry].solve.moves, k);  // the entry index points back
        // A point exists for each solve from the first one on, but its average stays empty until
        // twelve solves of the mode are there.
        if (k < 12) {
            EXPECT_FALSE(points[i].averageOf12) << k;
            continue;
        }
        // Solves k-11 .. k, without the first and the last (the ascending series' ends).
        double time = 0, moves = 0;
        for (int j = k - 10; j <= k - 1; ++j) time += 1000.0 * j * j, moves += j;
        ASSERT_TRUE(points[i].averageOf12) << k;
        EXPECT_DOUBLE_EQ(points[i].averageOf12->milliseconds, time / 10) << k;
        EXPECT_DOUBLE_EQ(points[i].averageOf12->moves, moves / 10) << k;
    }
    // The same list seen from the other mode gives only the solves added after 5, 10 and 15.
    EXPECT_EQ(chartPoints(entries, true).size(), 3u);
}

// ---- The statistics file ----

TEST(SolveDetails, TodaysReaderRefusesExtraFieldsSoDetailsGoOnANoteLine) {
    // Why the details are not a seventh field: today's reader drops such a line as corrupt.
    EXPECT_FALSE(parseSolveLine("2026-12-13T21:40:05Z 31 83412 plain random-turns record set-up"));
    // Moving the extra word in front of the record mark does not help, as the line is still
    // refused.
    EXPECT_FALSE(parseSolveLine("2026-12-13T21:40:05Z 31 83412 plain set-up record"));
    // A line starting with '#' is a note to it.
    const SolveLog log = parseSolveLog("#+ set-up - UF UR\n", "x");
    EXPECT_TRUE(log.solves.empty());
    EXPECT_TRUE(log.corruptLines.empty());
}

TEST(SolveDetails, WrittenAndReadBackForEveryKind) {
    const std::vector<HistoryEntry> entries = mixedEntries();
    // A solve whose kind the solve line can express, and which has no scramble text, needs no
    // detail line. The file then looks just as it did without details.
    EXPECT_EQ(formatHistoryLines(entries[0]), "2026-12-13T21:40:05Z 31 83412 plain random-turns record\n");
    EXPECT_EQ(formatHistoryLines(entries[1]),
              "2026-12-13T22:00:00Z 25 61000 orient random-turns record\n#+ random-turns - UF DB FR UL x'\n");
    // The solve line has no word of its own for this kind, so it says random-turns and the detail
    // line carries the real kind. The dash stands where a daily puzzle has its day.
    EXPECT_EQ(formatHistoryLines(entries[3]),
              "2026-12-14T09:00:00Z 2 1500 plain random-turns record\n#+ set-up - UF UR\n");
    EXPECT_EQ(formatHistoryLines(entries[4]),
              "2026-12-14T10:00:00Z 19 45000 orient random-position record\n#+ daily 2026-12-14 DB UL FR\n");
    // With no scramble the line ends right after the day. A blank left there would make the reader
    // reject the line as damaged.
    EXPECT_EQ(formatHistoryLines(entries[5]),
              "2026-12-14T11:00:00Z 22 39999 plain random-position no-record\n#+ daily 2026-12-14\n");
    // The round trip compares whole entries, so a lost kind, day, scramble or assistance mark
    // fails here even if both lines were read without complaint.
    const SolveHistory back = parseSolveHistory(linesOf(entries), "x");
    EXPECT_EQ(back.entries, entries);
    EXPECT_TRUE(back.corruptLines.empty());
    EXPECT_TRUE(back.damagedDetails.empty());
}

TEST(SolveDetails, TodaysReaderReadsTheNewFileWhole) {
    const std::vector<HistoryEntry> entries = mixedEntries();
    const SolveLog log = parseSolveLog(linesOf(entries), "x");
    EXPECT_TRUE(log.corruptLines.empty());
    // The sizes are asserted first because the loop indexes both lists with the same number.
    ASSERT_EQ(log.solves.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(log.solves[i].date, entries[i].solve.date);
        EXPECT_EQ(log.solves[i].milliseconds, entries[i].solve.milliseconds);
        // This reader sees the kind only as far as the solve line tells it: entry 3, a set-up,
        // arrives as random turns, and the daily ones as random positions.
        EXPECT_EQ(log.solves[i].scramble, solveKindName(entries[i].kind).lineKind);
    }
}

class SolveHistoryFileTest : public TempDirsTest {};

TEST_F(SolveHistoryFileTest, AFileWrittenByTodaysGameReadsWhole) {
    const std::string path = (data / "gyrel.stats").string();
    std::vector<SolveEntry> solves = {solve(31, 83412), solve(25, 61000, true, ScrambleKind::RandomPosition, false)};
    // An empty string from appendSolve means success, otherwise it holds a problem. Going on after
    // a failed write would only make the later comparisons confusing.
    for (const SolveEntry& s : solves) ASSERT_EQ(appendSolve(path, s), "");
    writeFile(path, readFile(path) + "# a note\n\n" + formatSolveLine(solve(40, 1)) + "broken line\n");
    solves.push_back(solve(40, 1));

    const SolveHistory history = readSolveHistory(path);
    const SolveLog today = readSolveLog(path);
    EXPECT_EQ(history.problem, "");
    EXPECT_EQ(history.corruptLines, today.corruptLines);
    EXPECT_EQ(history.corruptLines, (std::vector<int>{6}));
    ASSERT_EQ(history.entries.size(), solves.size());
    for (std::size_t i = 0; i < solves.size(); ++i) {
        // Without detail lines an entry must equal what entryOfSolve makes from the solve alone,
        // with the kind taken from the solve line.
        EXPECT_EQ(history.entries[i], entryOfSolve(solves[i]));
        EXPECT_TRUE(history.entries[i].scramble.empty());
    }
    EXPECT_EQ(history.entries[1].kind, SolveKind::RandomPosition);

    // A missing file is a normal empty history and reports no problem, whereas a path that exists
    // but cannot be read as a file must report one.
    EXPECT_TRUE(readSolveHistory((data / "missing").string()).entries.empty());
    EXPECT_EQ(readSolveHistory((data / "missing").string()).problem, "");
    EXPECT_NE(readSolveHistory(data.string()).problem, "");  // a directory
}

TEST(SolveDetails, DamagedDetailLinesAreIgnoredAndTheirSolvesKept) {
    // This line says random-turns, which fits a set-up detail. The bad lines that name set-up
    // therefore fail by their own form and not by contradicting the solve.
    const std::string solveLine = "2026-12-14T09:00:00Z 2 1500 plain random-turns record\n";
    const std::vector<std::string> bad = {
        "#+",
        "#+ set-up",
        "#+  set-up - UF",                // two blanks
        "#+ set-up - UF  UR",
        "#+ set-up - UF UR ",             // a trailing blank
        "#+ set-up 2026-12-14 UF",        // a day for no daily puzzle
        "#+ daily - UF",                  // a daily puzzle without its day
        "#+ daily 2026-02-30 UF",
        "#+ shaken - UF",
        "#+ set-up - UF QQ",
        "#+ set-up - UF,UR",
        "#+ set-up - UF\tUR",
        "#+ set-up - UF\r",
        "#+ random-position - UF",        // contradicts its solve line (random-turns)
        "#+set-up - UF",
    };
    for (const std::string& line : bad) {
        const SolveHistory h = parseSolveHistory(solveLine + line + "\n", "x");
        ASSERT_EQ(h.entries.size(), 1u) << line;
        // The line end is cut off because parseSolveLine takes a bare line. The entry must look as
        // if the detail line were not there, so nothing half read may stick to it.
        EXPECT_EQ(h.entries[0], entryOfSolve(*parseSolveLine(solveLine.substr(0, solveLine.size() - 1)))) << line;
        EXPECT_EQ(h.damagedDetails, (std::vector<int>{2})) << line;
        // Today's reader skips the same line silently.
        EXPECT_TRUE(parseSolveLog(solveLine + line + "\n", "x").corruptLines.empty()) << line;
    }
    // Details that follow no solve line that was read: at the start, after a note, after a
    // corrupt line, or a second detail line.
    const std::string good = "#+ set-up - UF\n";
    const SolveHistory h = parseSolveHistory(good + solveLine + "# note\n" + good + "junk\n" + good + solveLine + good +
                                                 good,
                                             "x");
    EXPECT_EQ(h.damagedDetails, (std::vector<int>{1, 4, 6, 9}));
    EXPECT_EQ(h.corruptLines, (std::vector<int>{5}));
    ASSERT_EQ(h.entries.size(), 2u);
    EXPECT_EQ(h.entries[0].kind, SolveKind::RandomTurns);
    EXPECT_EQ(h.entries[1].kind, SolveKind::SetUp);
    EXPECT_EQ(h.entries[1].scramble, "UF");
}

TEST(SolveDetails, DetailsFollowTheirSolveAfterMoreCorruptLinesThanTheReaderNames) {
    // The reader names only the first few corrupt lines; the ones after them must not be
    // taken for solves, or the details would land on the wrong solve.
    const std::string first = "2026-12-14T09:00:00Z 2 1500 plain random-turns record\n";
    const std::string second = "2026-12-14T10:00:00Z 7 9000 plain random-turns record\n";
    std::string text = first;
    // Going three past the limit leaves corrupt lines that are absent from the reader's list. Code
    // that takes every unlisted line for a solve would miscount from there on.
    for (std::size_t i = 0; i < kNamedCorruptLines + 3; ++i) text += "junk\n";
    text += second + "#+ set-up - UF UR\n";
    const SolveHistory h = parseSolveHistory(text, "x");
    ASSERT_EQ(h.entries.size(), 2u);
    EXPECT_EQ(h.entries[0].kind, SolveKind::RandomTurns);
    // The seven moves identify the second solve, which shows that the details below it were
    // attached there and not to the first.
    EXPECT_EQ(h.entries[1].solve.moves, 7);
    EXPECT_EQ(h.entries[1].kind, SolveKind::SetUp);
    EXPECT_EQ(h.entries[1].scramble, "UF UR");
    EXPECT_TRUE(h.damagedDetails.empty());
}

TEST(SolveDetails, DetailScramblesAreKeptCanonical) {
    // Reading normalises the spelling: "fu" becomes "UF", "Ru" becomes "UR", and the capital X
    // with a typographic apostrophe becomes x with a plain one. Comparing stored scrambles as text
    // relies on this.
    const auto d = parseDetailLine("#+ set-up - fu Ru X\u2019");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->scramble, "UF UR x'");
    EXPECT_EQ(d->kind, SolveKind::SetUp);
}

TEST(SolveDetails, ASecondSolveOfTheSameDailyPuzzleIsARepeat) {
    std::vector<HistoryEntry> e = mixedEntries();
    // This adds entry 6, a daily puzzle of another day, so sharing the kind alone must not make it
    // a repeat.
    e.push_back(entry(SolveKind::Daily, "2026-12-15", "", solve(20, 1)));
    EXPECT_FALSE(isRepeatOfDaily(e, 0));
    // Entry 4 has the same day as entry 5 but comes first, so only the later one is the repeat.
    // Index 7 lies just past the end and must give false.
    EXPECT_FALSE(isRepeatOfDaily(e, 4));
    EXPECT_TRUE(isRepeatOfDaily(e, 5));
    EXPECT_FALSE(isRepeatOfDaily(e, 6));
    EXPECT_FALSE(isRepeatOfDaily(e, 7));
}

// ---- Sorting ----

TEST(HistorySorting, EachColumnBothWaysWithTiesInFileOrder) {
    const std::vector<HistoryEntry> e = mixedEntries();
    using V = std::vector<std::size_t>;
    struct Case {
        HistoryColumn column;
        // Descending is not simply ascending reversed, because equal entries keep their file order
        // both ways. For Orient, ascending is 0, 2, 3, 5 then 1, 4, and descending is 1, 4 then 0,
        // 2, 3, 5. Reversing the list would turn the ties round. The Scramble column puts the
        // empty ones first when ascending.
        V ascending, descending;
    };
    const Case cases[] = {
        {HistoryColumn::Date, V{0, 1, 2, 3, 4, 5}, V{5, 4, 3, 2, 1, 0}},
        {HistoryColumn::Time, V{3, 5, 4, 1, 0, 2}, V{2, 0, 1, 4, 5, 3}},
        {HistoryColumn::Moves, V{3, 4, 5, 1, 0, 2}, V{2, 0, 1, 5, 4, 3}},
        {HistoryColumn::Orient, V{0, 2, 3, 5, 1, 4}, V{1, 4, 0, 2, 3, 5}},
        {HistoryColumn::Kind, V{0, 1, 2, 3, 4, 5}, V{4, 5, 3, 2, 0, 1}},
        {HistoryColumn::Assisted, V{0, 1, 3, 4, 2, 5}, V{2, 5, 0, 1, 3, 4}},
        {HistoryColumn::Scramble, V{0, 2, 5, 4, 1, 3}, V{3, 1, 4, 0, 2, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sortedOrder(e, c.column, SortOrder::Ascending), c.ascending) << static_cast<int>(c.column);
        EXPECT_EQ(sortedOrder(e, c.column, SortOrder::Descending), c.descending) << static_cast<int>(c.column);
    }
    EXPECT_TRUE(sortedOrder({}, HistoryColumn::Time, SortOrder::Ascending).empty());
}

// ---- CSV ----

TEST(HistoryCsv, FieldsAreQuotedAsRfc4180Asks) {
    // Commas, quotes and line ends force quoting, and a quote inside is doubled. Blanks within a
    // field do not, but a leading blank does.
    const std::pair<std::string, std::string> table[] = {
        {"", ""},
        {"plain", "plain"},
        {"UF UR x'", "UF UR x'"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\n", "\"line\n\""},
        {" padded", "\" padded\""},
    };
    for (const auto& [field, quoted] : table) {
        EXPECT_EQ(csvField(field), quoted) << field;
        // The field is used twice so that its end is tested both before a comma and before a line
        // end. A null error pointer is allowed when the caller does not want the message.
        const auto back = parseCsv(quoted + "," + quoted + "\r\n", nullptr);
        ASSERT_TRUE(back) << quoted;
        EXPECT_EQ(*back, (std::vector<std::vector<std::string>>{{field, field}})) << quoted;
    }
}

TEST(HistoryCsv, ReadsRecordsAndRefusesBrokenQuoting) {
    using Records = std::vector<std::vector<std::string>>;
    EXPECT_EQ(*parseCsv("a,b\r\nc,d", nullptr), (Records{{"a", "b"}, {"c", "d"}}));
    // A comma just before the line end still opens a last, empty field, so the second record has
    // two fields and not one.
    EXPECT_EQ(*parseCsv("a,b\nc,\n", nullptr), (Records{{"a", "b"}, {"c", ""}}));
    EXPECT_EQ(*parseCsv("\"x\ny\",\"\"\r\n,", nullptr), (Records{{"x\ny", ""}, {"", ""}}));
    // Empty text gives no records at all, as opposed to one record with an empty field.
    EXPECT_EQ(*parseCsv("", nullptr), Records{});
    std::string error;
    EXPECT_FALSE(parseCsv("a,\"open\r\nb,c\r\n", &error));
    EXPECT_EQ(error, "line 1: a quoted field is not closed");
    EXPECT_FALSE(parseCsv("a\r\n\"q\"x,b\r\n", &error));
    EXPECT_EQ(error, "line 2: characters after a quoted field");
    EXPECT_FALSE(parseCsv("a\"b\r\n", &error));
    EXPECT_EQ(error, "line 1: a quote inside an unquoted field");
}

TEST(HistoryCsv, ExportThenImportGivesTheSameHistory) {
    const std::vector<HistoryEntry> entries = mixedEntries();
    const std::string csv = historyCsv(entries);
    // The inner search finds the end of the header, the outer one starts behind it and finds the
    // end of the first row, and the final 2 keeps that line end in the comparison.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
              "date,seconds,moves,orient,kind,day,assisted,scramble\r\n"
              "2026-12-13T21:40:05Z,83.412,31,off,random-turns,,no,\r\n");
    EXPECT_NE(csv.find("2026-12-14T10:00:00Z,45.000,19,on,daily,2026-12-14,no,DB UL FR\r\n"), std::string::npos);
    // The assisted column is the inverse of the solve's counts flag: a solve that does not count
    // is written as yes. Milliseconds become seconds with three decimals, so 120500 is 120.500.
    EXPECT_NE(csv.find("2026-12-14T08:01:02Z,120.500,40,off,random-position,,yes,\r\n"), std::string::npos);
    const CsvImport back = importHistoryCsv(csv);
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.entries, entries);
    // A spreadsheet may drop the final line end and use bare line feeds.
    std::string edited = csv;
    // Replacing each pair at its first occurrence ends when none is left, and the text shrinks
    // every round. None of these entries has a line end inside a field, so only record ends
    // change.
    for (std::size_t at; (at = edited.find("\r\n")) != std::string::npos;) edited.replace(at, 2, "\n");
    edited.pop_back();
    EXPECT_EQ(importHistoryCsv(edited).entries, entries);
}

TEST(HistoryCsv, ImportRefusesABadRowAndKeepsNothing) {
    const std::string header = "date,seconds,moves,orient,kind,day,assisted,scramble\r\n";
    const std::string good = "2026-12-13T21:40:05Z,83.412,31,off,random-turns,,no,UF\r\n";
    // Row numbers count the header as row 1. Most cases spoil one column and leave the rest valid,
    // so the message shows which check refused it. The time needs exactly three decimals, which is
    // why 83.4 fails although it is a number. The broken quote is reported by line, as it is found
    // before there are rows.
    const std::pair<std::string, std::string> table[] = {
        {"", "row 1: the header is not \"date,seconds,moves,orient,kind,day,assisted,scramble\""},
        {"date,seconds\r\n", "row 1: the header is not \"date,seconds,moves,orient,kind,day,assisted,scramble\""},
        {header + good + "2026-12-13T21:40:05Z,83.412,31,off\r\n", "row 3: 4 fields instead of 8"},
        {header + "2026-12-13T21:40:05Z,83.4,31,off,random-turns,,no,\r\n", "row 2: cannot read the time \"83.4\""},
        {header + "2026-12-13T21:40:05Z,-1.000,31,off,random-turns,,no,\r\n", "row 2: cannot read the time \"-1.000\""},
        {header + "2026-12-13T21:40:05Z,1.000,0,off,random-turns,,no,\r\n", "row 2: cannot read the moves \"0\""},
        {header + "2026-12-13T21:40:05Z,1.000,3,off,shaken,,no,\r\n", "row 2: unknown kind \"shaken\""},
        {header + "2026-12-13T21:40:05Z,1.000,3,sideways,set-up,,no,\r\n", "row 2: orient is neither on nor off"},
        {header + "2026-12-13T21:40:05Z,1.000,3,on,set-up,,maybe,\r\n", "row 2: assisted is neither yes nor no"},
        {header + "2026-13-13T21:40:05Z,1.000,3,on,set-up,,no,\r\n", "row 2: not a solve the statistics file can hold"},
        {header + "2026-12-13T21:40:05Z,1.000,3,on,daily,2026-02-30,no,\r\n", "row 2: the day \"2026-02-30\" is no date"},
        {header + "2026-12-13T21:40:05Z,1.000,3,on,set-up,2026-02-03,no,\r\n",
         "row 2: a day for a solve that is no daily puzzle"},
        {header + "2026-12-13T21:40:05Z,1.000,3,on,set-up,,no,UF QQ\r\n", "row 2: cannot read the scramble"},
        {header + "\"open", "line 2: a quoted field is not closed"},
    };
    for (const auto& [text, error] : table) {
        const CsvImport result = importHistoryCsv(text);
        EXPECT_EQ(result.error, error) << text;
        // In the third case a good row comes before the bad one, and it must be discarded too: an
        // import is all or nothing.
        EXPECT_TRUE(result.entries.empty()) << text;
    }
    EXPECT_EQ(importHistoryCsv(header + good + "\r\n").entries.size(), 1u);  // a blank line is no row
}

}  // namespace
