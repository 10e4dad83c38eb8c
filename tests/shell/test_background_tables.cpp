// The search tables built in the background: only the missing sets, in order, with their
// progress in the status bar's words; a failure told once; a search that needs the set under
// construction waits for it (with its progress) and the builder leaves a set a search holds
// alone; cancelled promptly at the end; at the lowest priority. The builds here are fakes
// that take no time unless a test holds them.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/puzzle.h"
#include "engine/controls.h"
#include "engine/turns.h"
#include "search/game_tables.h"
#include "search/shortest.h"
#include "shell/search_commands/background_tables.h"
#include "shell/search_commands/search_worker.h"
#include "tests/shell/temp_dirs.h"
#include "tests/support/watchdog.h"

using search::TableSet;
using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

// Waits until `done` holds (polling), at most kPatience.
bool eventually(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Holds a fake build until released (or cancelled).
class Latch {
public:
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void wait(const std::atomic<bool>* cancel) {
        std::unique_lock lock(mutex_);
        while (!open_ && !(cancel && *cancel)) changed_.wait_for(lock, 1ms);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// The builder with its news recorded as they come, and the fake builds it made.
class BackgroundTablesTest : public ::testing::Test {
protected:
    std::mutex mutex;
    std::vector<TableBuildNews> news;
    std::vector<TableSet> built;
    BackgroundTables tables{[this] {
        if (auto n = tables.takeNews()) {
            std::lock_guard lock(mutex);
            news.push_back(*n);
        }
    }};

    // A set of the given files; its build reports each file half done, then done, and
    // returns (after `latch`, when given).
    TableBuildStep step(TableSet set, std::vector<search::TableFile> files, bool cached, Latch* latch = nullptr) {
        TableBuildStep s;
        s.set = set;
        s.files = files;
        auto there = std::make_shared<std::atomic<bool>>(cached);
        s.cached = [there] { return there->load(); };
        s.build = [this, set, files, latch, there](const search::TableOptions& o) {
            {
                std::lock_guard lock(mutex);
                built.push_back(set);
            }
            for (const search::TableFile& f : files) {
                o.progress(f.name, 0.5);
                if (latch) latch->wait(o.cancel);
                if (o.cancel && *o.cancel) return false;
                o.progress(f.name, 1.0);
            }
            *there = true;
            return true;
        };
        return s;
    }
    static BackgroundTables::Plan plan(std::vector<TableBuildStep> steps) {
        return [steps] { return steps; };
    }
    std::vector<std::string> texts() {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const TableBuildNews& n : news) out.push_back(tableBuildText(n));
        return out;
    }
    bool said(TableBuildNews::State state) {
        std::lock_guard lock(mutex);
        for (const TableBuildNews& n : news)
            if (n.state == state) return true;
        return false;
    }
    std::vector<TableSet> builtSets() {
        std::lock_guard lock(mutex);
        return built;
    }
};

}  // namespace

TEST(TableBuildText, SaysHowFarWhatFailedAndNothingOnceDone) {
    using State = TableBuildNews::State;
    const std::vector<std::pair<TableBuildNews, std::string>> cases = {
        {{State::Building, 0, {}}, "Building search tables: 0 %"},
        {{State::Building, 0.429, {}}, "Building search tables: 42 %"},
        {{State::Building, 0.999, {}}, "Building search tables: 99 %"},
        {{State::Building, 1, {}}, "Building search tables: 100 %"},
        {{State::Done, 1, {}}, ""},
        {{State::Failed, 0.3, "cannot write /c/gyrel/triples.table (No space left on device)"},
         "Search tables not built: cannot write /c/gyrel/triples.table (No space left on device)"},
    };
    for (const auto& [news, text] : cases) EXPECT_EQ(tableBuildText(news), text) << text;
}

// The progress counts every file to build by its size: here 200 bytes of small tables and
// 800 of triples, the two-phase set already there.
TEST_F(BackgroundTablesTest, BuildsOnlyTheMissingSetsInOrderAndSaysHowFar) {
    tables.start(plan({step(TableSet::Small, {{"corners", 100}, {"pairs", 100}}, false),
                       step(TableSet::TwoPhase, {{"two-phase-1", 1000}}, true),
                       step(TableSet::Full, {{"triples", 800}}, false)}),
                 0ms);
    ASSERT_TRUE(eventually([&] { return said(TableBuildNews::State::Done); }));
    EXPECT_EQ(builtSets(), (std::vector<TableSet>{TableSet::Small, TableSet::Full}));
    const std::string prefix = "Building search tables: ";
    EXPECT_EQ(texts(), (std::vector<std::string>{prefix + "0 %", prefix + "5 %", prefix + "10 %", prefix + "15 %",
                                                 prefix + "20 %", prefix + "60 %", prefix + "100 %", ""}));
    EXPECT_TRUE(eventually([&] { return !tables.running(); }));
}

TEST_F(BackgroundTablesTest, NothingMissingMeansNothingBuiltAndNothingSaid) {
    tables.start(plan({step(TableSet::Small, {{"corners", 100}}, true), step(TableSet::Full, {{"triples", 800}}, true)}),
                 0ms);
    ASSERT_TRUE(eventually([&] { return !tables.running(); }));
    EXPECT_TRUE(builtSets().empty());
    EXPECT_TRUE(texts().empty());
}

// A file the cache cannot take (or a set whose files are not there after its build) ends
// the build, told once in the news and once on standard error; a damaged file rebuilt is
// only noted there, and the build goes on.
TEST_F(BackgroundTablesTest, AFailureIsToldOnceAndEndsTheBuild) {
    struct Case {
        const char* name;
        std::string notice;     // said by the small set's build
        bool filesThereAfter;   // the small set's files exist after its build
        std::string failure;    // expected, empty: none
    };
    const std::vector<Case> cases = {
        {"unwritable", "cannot write /c/gyrel/corners.table (Read-only file system); kept in memory", false,
         "cannot write /c/gyrel/corners.table (Read-only file system); kept in memory"},
        {"no file after the build", "", false, "the cache did not keep the files"},
        {"a damaged file rebuilt", "/c/gyrel/pairs.table: checksum, rebuilding", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundTables builder([] {});
        bool smallBuilt = false, fullBuilt = false;
        TableBuildStep small;
        small.set = TableSet::Small;
        small.files = {{"corners", 100}};
        small.cached = [&] { return smallBuilt && c.filesThereAfter; };
        small.build = [&](const search::TableOptions& o) {
            if (!c.notice.empty()) o.notice(c.notice);
            smallBuilt = true;
            return true;
        };
        TableBuildStep full;
        full.set = TableSet::Full;
        full.files = {{"triples", 800}};
        full.cached = [&] { return fullBuilt; };
        full.build = [&](const search::TableOptions&) { return fullBuilt = true; };
        testing::internal::CaptureStderr();
        builder.start(plan({small, full}), 0ms);
        std::optional<TableBuildNews> last;
        ASSERT_TRUE(eventually([&] {
            if (auto n = builder.takeNews()) last = n;
            return !builder.running();
        }));
        if (auto n = builder.takeNews()) last = n;
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(last);
        if (c.failure.empty()) {
            EXPECT_EQ(last->state, TableBuildNews::State::Done);
            EXPECT_TRUE(fullBuilt);
            EXPECT_NE(err.find(c.notice), std::string::npos) << err;
            continue;
        }
        EXPECT_EQ(last->state, TableBuildNews::State::Failed);
        EXPECT_EQ(last->failure, c.failure);
        EXPECT_FALSE(fullBuilt) << "the build goes no further";
        const std::string told = "wgyrel: search tables not built in the background: " + c.failure + "\n";
        EXPECT_EQ(err, told);
    }
}

// Quitting the game ends the build within moments, whether it is still waiting to begin or
// in the middle of a table (the watchdog fails a destructor that waits for the build).
TEST_F(BackgroundTablesTest, TheEndCancelsTheBuildPromptly) {
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting ? "during the delay" : "during a build");
        Latch never;
        std::atomic<bool> building{false};
        auto builder = std::make_unique<BackgroundTables>([] {});
        TableBuildStep s = step(TableSet::Full, {{"triples", 800}}, false, &never);
        s.build = [&building, inner = s.build](const search::TableOptions& o) {
            building = true;
            return inner(o);
        };
        builder->start(plan({s}), waiting ? std::chrono::milliseconds(1h) : 0ms);
        if (!waiting) {
            ASSERT_TRUE(eventually([&] { return building.load(); }));
        }
        Watchdog watch("the builder's destructor", std::chrono::seconds(10));
        builder.reset();
        EXPECT_EQ(building.load(), !waiting);
    }
}

// A search that needs the set being built waits for it, handed the build's progress, and
// goes on once it is built; a search for other sets does not wait; Cancel ends the wait but
// not the build.
TEST_F(BackgroundTablesTest, ASearchWaitsForTheSetBeingBuiltWithItsProgress) {
    Latch latch;
    tables.start(plan({step(TableSet::Small, {{"corners", 100}}, false, &latch)}), 0ms);
    ASSERT_TRUE(eventually([&] { return said(TableBuildNews::State::Building); }));

    const std::atomic<bool> notCancelled{false};
    { const BackgroundTables::Claim other = tables.claim({TableSet::Full}, notCancelled, {}); }  // at once

    std::atomic<bool> cancel{false};
    std::mutex seen;
    int reports = 0;
    std::string lastTable;
    double lastFraction = 0;
    std::thread cancelled([&] {
        const BackgroundTables::Claim c = tables.claim({TableSet::Small}, cancel, [&](const std::string& t, double f) {
            std::lock_guard lock(seen);
            lastTable = t;
            lastFraction = f;
            ++reports;
        });
    });
    std::atomic<bool> claimed{false};
    std::thread waiter([&] {
        const BackgroundTables::Claim c = tables.claim({TableSet::Small, TableSet::Full}, notCancelled, {});
        claimed = true;
    });
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(seen);
        return reports >= 1;
    }));
    std::this_thread::sleep_for(300ms);  // the build stands still: nothing new to report
    {
        std::lock_guard lock(seen);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(lastTable, "corners");
        EXPECT_EQ(lastFraction, 0.5);
    }
    cancel = true;
    cancelled.join();
    EXPECT_FALSE(claimed) << "still building";
    EXPECT_TRUE(tables.running());
    latch.release();
    waiter.join();
    EXPECT_TRUE(claimed);
    EXPECT_TRUE(eventually([&] { return said(TableBuildNews::State::Done); }));
}

// A search that holds a set (and may be building it itself) keeps the builder off that set
// until it lets go.
TEST_F(BackgroundTablesTest, TheBuilderLeavesASetASearchHoldsAlone) {
    const std::atomic<bool> notCancelled{false};
    std::optional<BackgroundTables::Claim> held = tables.claim({TableSet::Full}, notCancelled, {});
    tables.start(plan({step(TableSet::Small, {{"corners", 100}}, false), step(TableSet::Full, {{"triples", 800}}, false)}),
                 0ms);
    ASSERT_TRUE(eventually([&] { return builtSets().size() == 1; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(builtSets(), std::vector<TableSet>{TableSet::Small});
    held.reset();
    EXPECT_TRUE(eventually([&] { return said(TableBuildNews::State::Done); }));
    EXPECT_EQ(builtSets(), (std::vector<TableSet>{TableSet::Small, TableSet::Full}));
}

#ifdef __linux__
// The builder's thread, and the threads a table build starts from it, run at the lowest
// priority, so that turns and animation stay smooth.
TEST_F(BackgroundTablesTest, TheBuildRunsAtTheLowestPriority) {
    const auto niceness = [] {
        errno = 0;
        return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
    };
    const int before = niceness();
    std::atomic<int> builder{-100}, helper{-100};
    TableBuildStep s = step(TableSet::Small, {{"corners", 100}}, false);
    s.build = [&, inner = s.build](const search::TableOptions& o) {
        builder = niceness();
        std::thread([&] { helper = niceness(); }).join();
        return inner(o);
    };
    tables.start(plan({s}), 0ms);
    ASSERT_TRUE(eventually([&] { return said(TableBuildNews::State::Done); }));
    EXPECT_EQ(builder.load(), 19);
    EXPECT_EQ(helper.load(), 19);
    EXPECT_EQ(niceness(), before) << "the game's own thread keeps its priority";
}
#endif

namespace {

class WorkerDuringBuildTest : public TempDirsTest {};

}  // namespace

// The game's worker: a hint asked while the small set is being built in the background
// shows that build's progress as its own, then answers from the small tables.
TEST_F(WorkerDuringBuildTest, AHintWaitsForTheSmallSetShowingItsProgress) {
    Watchdog watch("a hint during the background build", std::chrono::seconds(120));
    search::TableOptions inMemory;
    inMemory.cacheDirectory = "-";
    ASSERT_TRUE(search::pruningTables(search::TableLevel::Small, inMemory));  // the answer's tables
    Puzzle p;
    applyDefaultSettings(p.settings);
    resetPuzzle(p);
    for (const Move& m : std::vector<Move>{{0, 0, kRight, kPlainMove}, {3, 2, kLeft, kPlainMove}, {5, 1, kDown, kPlainMove}})
        movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant);

    Latch latch;
    std::atomic<bool> building{false}, built{false};
    TableBuildStep small;
    small.set = TableSet::Small;
    small.files = {{"corners", 100}};
    small.cached = [&] { return built.load(); };
    small.build = [&](const search::TableOptions& o) {
        o.progress("corners", 0.25);
        building = true;
        latch.wait(o.cancel);
        return built = true;
    };
    SearchWorker worker([] {}, {(root / "cache").string(), true});
    worker.startBackgroundBuild([small] { return std::vector<TableBuildStep>{small}; }, 0ms);
    ASSERT_TRUE(eventually([&] { return building.load(); }));
    worker.startHint(p.game.facets);

    std::optional<SearchReport> progress;
    ASSERT_TRUE(eventually([&] {
        if (auto r = worker.takeReport(); r && !r->building.empty()) progress = r;
        return progress.has_value();
    }));
    EXPECT_FALSE(progress->finished);
    EXPECT_EQ(progress->building, "corners");
    EXPECT_EQ(progress->buildFraction, 0.25);
    latch.release();
    std::optional<SearchReport> answer;
    ASSERT_TRUE(eventually([&] {
        if (auto r = worker.takeReport(); r && r->finished) answer = r;
        return answer.has_value();
    }));
    EXPECT_TRUE(answer->solved);
    EXPECT_EQ(answer->turns.size(), 3u);
    EXPECT_TRUE(answer->proven);
    EXPECT_TRUE(eventually([&] {
        const auto n = worker.takeBuildNews();
        return n && n->state == TableBuildNews::State::Done;
    }));
}
