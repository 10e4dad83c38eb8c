// Hint, Solve in fewest turns and Scramble to a random position, driven through the window
// procedure and the message queue as the game drives them, with the search on its worker.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/history.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "engine/random.h"
#include "engine/controls.h"
#include "engine/events.h"
#include "engine/notation.h"
#include "engine/turns.h"
#include "search/coordinates.h"
#include "search/shortest.h"
#include "shell/play/commands.h"
#include "shell/play/message_queue.h"
#include "shell/store/records.h"
#include "shell/play/daily_puzzle.h"
#include "shell/search_commands/search_worker.h"
#include "shell/store/solve_history.h"
#include "shell/play/setup_scramble.h"
#include "shell/store/statistics.h"
#include "shell/present/status_line.h"
#include "shell/control/window_procedure.h"
#include "tests/shell/temp_dirs.h"
#include "tests/support/engine_fakes.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/watchdog.h"

namespace {

// Picking on a grid of 100-pixel cells: face = x / 100, quadrant = y / 100. Records the
// hint at every drawing of the whole puzzle.
class GridView final : public GridPickingView {
public:
    GridView() : GridPickingView(kGridCell) {}
    std::vector<HintMark> hints;
    void drawAllFacets(Puzzle& p) override { hints.push_back(p.ui.hint); }
};

// Records the progress window.
class ProgressWindow final : public FakeWindowSystem {
public:
    std::vector<SearchProgressView> shown;
    bool open = false;
    void showSearchProgress(const SearchProgressView& view) override {
        shown.push_back(view);
        open = true;
    }
    void hideSearchProgress() override { open = false; }
};

// In fresh data and current directories: a solve may write the statistics and the records.
class SearchCommandsTest : public TempDirsTest {
protected:
    Puzzle p;
    ProgressWindow window;
    GridView view;
    MessageQueue queue;
    RecordTable records;
    StatusLine status{records};
    WindowProcedure procedure{{p, window, queue, status, records}};

    void SetUp() override {
        TempDirsTest::SetUp();
        applyDefaultSettings(p.settings);
        p.settings.renderer = Renderer::FlatNet;
        p.settings.delay = 0;
        p.settings.practice = 0;
        p.seams.window = &window;
        p.seams.views = &view;
        p.seams.events = &status;
        resetPuzzle(p);
        procedure.install();
        // Tables built in memory, proofs with the small ones: no file, no big table.
        procedure.searchCommands().setSettings({"-", true});
    }

    void command(Command c) {
        queue.post(commandMessage(c));
        queue.runPending();
    }

    // Runs the loop until the search has ended (or `until` holds), at most `seconds`.
    template <class Until>
    void runUntil(Until until, double seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            queue.runPending();
            if (until()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        FAIL() << "the search did not end in time; title message: " << status.message();
    }
    void waitForSearch() {
        runUntil([this] { return !procedure.searchCommands().searching(); });
    }

    // Turns made from the solved cube, counted as a game after randomize counts them.
    void scrambleWith(const std::vector<Move>& turns) {
        for (const Move& m : turns) movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant);
        resetHistory(p, p.game.history.undoList, true);
        sendEvent(p, PuzzleEvent::Randomized);
    }

    void drag(int face, int from, int to) {
        Message down = plainMessage(MessageKind::LeftButtonDown);
        down.x = face * 100 + 50;
        down.y = from * 100 + 50;
        Message up = plainMessage(MessageKind::LeftButtonUp);
        up.x = down.x;
        up.y = to * 100 + 50;
        queue.post(down);
        queue.post(up);
        queue.runPending();
    }

    int shortestLength() const {
        search::SolveOptions o;
        o.tables.cacheDirectory = "-";
        o.provenTables = search::TableLevel::Small;
        return static_cast<int>(search::solve(p.game.facets, o).turns.size());
    }
};

const std::vector<Move> kFourTurns{
    {0, 0, kRight, kPlainMove}, {3, 2, kLeft, kPlainMove}, {5, 1, kDown, kPlainMove}, {2, 3, kUp, kPlainMove}};

// Following the hint, turn by turn, solves the puzzle in the number of turns it announced.
TEST_F(SearchCommandsTest, FollowingTheHintsSolvesInTheAnnouncedTurns) {
    scrambleWith({{0, 0, kRight, kPlainMove}, {3, 2, kLeft, kPlainMove}, {5, 1, kDown, kPlainMove}});
    const int shortest = shortestLength();
    const std::regex said("Hint: [UDFBRL]{2}, drag the outlined corner (clockwise|counterclockwise) to the next corner; "
                          "([0-9]+) turns? to solve \\(the fewest\\)");
    for (int left = shortest; left > 0; --left) {
        SCOPED_TRACE(left);
        view.hints.clear();
        command(Command::Hint);
        waitForSearch();
        std::smatch m;
        const std::string message = status.message();
        ASSERT_TRUE(std::regex_match(message, m, said)) << message;
        EXPECT_EQ(std::stoi(m[2]), left);
        ASSERT_FALSE(view.hints.empty());
        const HintMark hint = view.hints.back();
        ASSERT_TRUE(hint.shown());
        EXPECT_EQ(p.ui.hint, hint);
        // Quadrants count clockwise round a face as the player sees it (checked per view).
        EXPECT_EQ(hint.target, (hint.quadrant + (m[1] == "clockwise" ? 1 : 3)) % 4);
        drag(hint.face, hint.quadrant, hint.target);
        EXPECT_FALSE(p.ui.hint.shown()) << "the press takes the hint away";
    }
    EXPECT_TRUE(checkSolved(p));
}

// A solve helped by hints followed to the end, or by a paste of the solution, after a
// randomize: no record, the statistics line marked, and the Statistics box's figures those
// of the solves made without help, with the helped ones counted apart.
TEST_F(SearchCommandsTest, AHelpedSolveSetsNoRecordAndLeavesTheStatisticsFigures) {
    startRecords(records, p);
    const std::string stats = (data / "gyrel.stats").string();
    writeFile(stats, "2026-12-13T21:40:05Z 30 90000 plain random-turns record\n");
    const auto figures = [&stats] {
        std::vector<std::vector<std::string>> rows = statisticsTable(readSolveLog(stats), stats).rows;
        std::erase_if(rows, [](const auto& row) { return row[0] == "Solves with help"; });
        return rows;
    };
    const auto before = figures();
    const std::vector<Move> scramble{{0, 0, kRight, kPlainMove}, {3, 2, kLeft, kPlainMove}, {5, 1, kDown, kPlainMove}};
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "paste" : "hints");
        scramblePuzzle(p, scramble);
        ASSERT_EQ(status.randomized(), 1);
        if (paste) {
            // Half turns undo themselves: the scramble backwards solves it.
            window.clipboard.clear();
            for (auto m = scramble.rbegin(); m != scramble.rend(); ++m) window.clipboard += std::string(turnName(*m)) + " ";
            command(Command::PasteMoves);
        }
        for (int hints = 0; hints < 10 && !checkSolved(p); ++hints) {
            command(Command::Hint);
            waitForSearch();
            ASSERT_TRUE(p.ui.hint.shown()) << status.message();
            drag(p.ui.hint.face, p.ui.hint.quadrant, p.ui.hint.target);
        }
        ASSERT_TRUE(checkSolved(p));
        EXPECT_EQ(status.message(), "No cheating guest!!");
        EXPECT_EQ(records.records[0].moves, -1);
        const std::string text = readFile(stats);
        // The solve line, then the detail line with the scramble the game was given.
        EXPECT_TRUE(text.ends_with(" plain random-turns no-record\n#+ random-turns - " + scrambleText(scramble) + "\n"))
            << text;
    }
    EXPECT_FALSE(std::filesystem::exists(data / "gyrel.scores"));
    EXPECT_FALSE(std::filesystem::exists(work / "gyrel.scores"));
    EXPECT_EQ(readSolveLog(stats).solves.size(), 3u);
    EXPECT_EQ(figures(), before);
    const auto rows = statisticsTable(readSolveLog(stats), stats).rows;
    EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<std::string>{"Solves with help", "2", "0"}), rows.end());
}

TEST_F(SearchCommandsTest, HintOnASolvedPuzzleSaysSo) {
    command(Command::Hint);
    EXPECT_EQ(status.message(), "Hint: already solved");
    EXPECT_FALSE(procedure.searchCommands().searching());
}

// The fewest-turn solve plays a proven shortest solution through the solver's counted
// turns, and sets no record.
TEST_F(SearchCommandsTest, FewestTurnSolvePlaysAShortestSolutionWithoutARecord) {
    scrambleWith(kFourTurns);
    const int shortest = shortestLength();
    ASSERT_GE(shortest, 3);
    command(Command::SolveFewest);
    waitForSearch();
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(p.game.history.undoList.count(), shortest);
    EXPECT_EQ(status.moveCount(), shortest);
    EXPECT_EQ(status.message(), "Solved in " + std::to_string(shortest) + " turns, the fewest possible (no record)");
    EXPECT_EQ(records.records[0].moves, RecordTable{}.records[0].moves);
    EXPECT_FALSE(window.open);
}

// A deep position: the progress window offers the quick solution, which plays at once.
TEST_F(SearchCommandsTest, PlayTheBestFoundWhileTheProofRuns) {
    p.game.facets = search::randomReachablePosition(7);
    command(Command::SolveFewest);
    runUntil([this] { return window.open && window.shown.back().canPlayBest; });
    EXPECT_NE(window.shown.back().text.find("Best found: "), std::string::npos) << window.shown.back().text;
    command(Command::PlayBestFound);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_FALSE(window.open);
    EXPECT_EQ(status.message(), "Solved in " + std::to_string(p.game.history.undoList.count()) + " turns (no record)");
}

// A key press, a button or a command stops a running search; the position stays.
TEST_F(SearchCommandsTest, InputCancelsARunningSearch) {
    p.game.facets = search::randomReachablePosition(11);
    const CubeFacets before = p.game.facets;
    // A key no command has, and a wheel step too small to turn anything.
    for (MessageKind input : {MessageKind::KeyDown, MessageKind::MouseWheel}) {
        SCOPED_TRACE(static_cast<int>(input));
        command(Command::SolveFewest);
        ASSERT_TRUE(procedure.searchCommands().searching());
        queue.post(plainMessage(input));
        waitForSearch();
        EXPECT_EQ(p.game.facets, before);
        EXPECT_FALSE(window.open);
        EXPECT_EQ(p.game.history.undoList.count(), 0);
    }
    command(Command::SolveFewest);
    command(Command::CancelSearch);
    waitForSearch();
    EXPECT_EQ(status.message(), "Search stopped");
    EXPECT_EQ(p.game.facets, before);
}

// The scramble reaches the random position its seed names (drawn from the game's
// generator), and leaves the game as randomize does.
TEST_F(SearchCommandsTest, ScrambleReachesTheSeededRandomPositionAsRandomizeDoes) {
    p.settings.practice = 1;
    seedRandom(4711);
    const std::uint64_t seed = (std::uint64_t(nextRandom()) << 31) ^ std::uint64_t(nextRandom());
    seedRandom(4711);
    command(Command::ScrambleRandom);
    waitForSearch();
    EXPECT_EQ(status.message(), "Scrambled to a random position");
    EXPECT_EQ(search::reduce(p.game.facets)->coords, search::reduce(search::randomReachablePosition(seed))->coords);
    EXPECT_EQ(p.settings.practice, 0);
    EXPECT_EQ(status.randomized(), 1);
    EXPECT_EQ(status.scramble(), ScrambleKind::RandomPosition);
    EXPECT_EQ(status.moveCount(), 0);
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
    EXPECT_EQ(p.game.history.startingPosition, p.game.facets);
}

// The puzzle of the day reaches the position its date names, is named in the title, and
// its solve is written with the day; Copy scramble then gives turns to that position.
TEST_F(SearchCommandsTest, ThePuzzleOfTheDayReachesTheDaysPositionAndNamesTheDay) {
    const CalendarDate day{2026, 12, 14};
    procedure.searchCommands().scrambleDaily(isoDate(day), dailySeed(day));
    waitForSearch();
    EXPECT_EQ(status.message(), "Puzzle of 2026-12-14");
    EXPECT_NE(window.titles.back().find("Puzzle of 2026-12-14"), std::string::npos);
    EXPECT_EQ(search::reduce(p.game.facets)->coords, search::reduce(search::randomReachablePosition(dailySeed(day)))->coords);
    EXPECT_EQ(status.randomized(), 1);
    EXPECT_EQ(status.scrambleDetail(), SolveKind::Daily);
    EXPECT_EQ(positionAfter(p.game.scrambleTurns), p.game.facets);
    // Solved by the scramble's half turns backwards (each its own inverse), the solve is the
    // day's puzzle in the statistics.
    const std::vector<Move> back(p.game.scrambleTurns.rbegin(), p.game.scrambleTurns.rend());
    ASSERT_TRUE(std::all_of(back.begin(), back.end(), [](const Move& m) { return m.control == kPlainMove; }));
    for (const Move& m : back) movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant);
    if (checkSolved(p)) sendEvent(p, PuzzleEvent::Solved);
    const SolveHistory history = readSolveHistory(statisticsPath());
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].kind, SolveKind::Daily);
    EXPECT_EQ(history.entries[0].day, "2026-12-14");
}

// In orient mode each command refuses with a box, as the auto-solver does.
TEST_F(SearchCommandsTest, OrientModeRefusesEachCommand) {
    scrambleWith(kFourTurns);
    p.settings.orient = 1;
    for (auto [c, caption] : {std::pair{Command::Hint, "Hint"}, std::pair{Command::SolveFewest, "Solve in fewest turns"},
                              std::pair{Command::ScrambleRandom, "Scramble to a random position"}}) {
        SCOPED_TRACE(caption);
        window.boxes.clear();
        command(c);
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0].caption, caption);
        EXPECT_EQ(window.boxes[0].text, std::string(caption) + ": sorry, only implemented where orient mode is off.");
        EXPECT_FALSE(procedure.searchCommands().searching());
    }
}

}  // namespace

namespace {

// A randomize warms the tables up only from files: it never builds (nor writes) them.
TEST(SearchWorkerWarmUp, NeverBuildsTables) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gyrel-warm-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        SearchWorker worker({}, {dir.string(), true});
        worker.warmUp();
        worker.warmUp();  // once per worker
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

// A cache with every small table's file present, one of them damaged, and one a FIFO
// when asked: the files the warm-up must leave alone and the reads that must not block.
class HostileCache : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gyrel-hostile-cache-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* name : {"corners", "pairs", "perm-orbit", "twist-orbit"}) write(name, "damaged");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return (dir / (std::string(name) + ".table")).string(); }
    void write(const char* name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::string read(const char* name) const {
        std::ifstream in(path(name));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// The warm-up only maps files that are sound: a damaged one is left for the first search
// (which builds with progress), and destroying the worker does not wait for a build.
TEST_F(HostileCache, WarmUpLeavesADamagedTableForTheFirstSearch) {
    {
        SearchWorker worker({}, {dir.string(), true});
        worker.warmUp();
    }
    for (const char* name : {"corners", "pairs", "perm-orbit", "twist-orbit"}) EXPECT_TRUE(read(name) == "damaged") << name;
}

// A FIFO at a table's name blocks nothing: starting searches one after the other returns at
// once on the game's thread, and the last search ends with an answer.
TEST_F(HostileCache, FifoAtATableNeverStopsTheGameThread) {
    std::filesystem::remove(path("corners"));
    ASSERT_EQ(::mkfifo(path("corners").c_str(), 0600), 0);
    std::atomic<int> wakes{0};
    Watchdog watch("searches with a FIFO in the cache", std::chrono::seconds(60));
    SearchWorker worker([&] { ++wakes; }, {dir.string(), true});
    Puzzle p;
    resetPuzzle(p);
    for (const Move& m : kFourTurns) movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant);
    const CubeFacets facets = p.game.facets;  // made without the tables, which must not be loaded yet
    std::uint64_t id = 0;
    for (int i = 0; i < 4; ++i) {  // Z, H, Z, H
        worker.warmUp();
        const auto before = std::chrono::steady_clock::now();
        id = worker.startHint(facets);
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "start waited for a search";
    }
    std::optional<SearchReport> last;
    while (!last || !last->finished || last->id != id) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (auto r = worker.takeReport()) last = r;
    }
    EXPECT_TRUE(last->solved);
}

}  // namespace
