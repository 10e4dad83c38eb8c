#pragma once
// Shortest-solution searches off the main thread, for the hint, the fewest-turn solve and
// the random-position scramble. One search at a time: starting one cancels the one before,
// without waiting for it to end.
// The worker never touches the game; it leaves reports that the main thread takes after
// the wake callback told it one is there.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/facet.h"
#include "engine/history.h"
#include "shell/search_commands/background_tables.h"

namespace search {
struct Solution;
}

enum class SearchPurpose { Hint, SolveFewest, Scramble };

// Where the search keeps its tables and which it may use.
struct SearchSettings {
    std::string cacheDirectory;   // empty: the user's cache directory; "-": no files at all
    // Searches never load or build the big tables: the proof's triples (slower proofs) and
    // the fast mode's two-phase tables (longer answers on deep positions).
    bool smallTablesOnly = false;
};

struct SearchReport {
    SearchPurpose purpose = SearchPurpose::Hint;
    std::uint64_t id = 0;     // which search this is from (startHint and co. return it)
    bool finished = false;    // the last report of the search
    bool solved = false;      // finished with turns (false: unreachable, cancelled or failed)
    bool unreachable = false;  // finished: no turns can solve the position
    std::vector<Move> turns;  // finished: the solution, or the scramble's turns from solved
    bool proven = false;      // finished: no shorter solution exists
    int ruledOut = -1;        // every length up to this one has no solution (-1: none yet)
    std::vector<Move> best;   // the best solution found so far (fewest-turn solve)
    std::string building;     // the search table being built, empty when none
    double buildFraction = 0;  // how much of it is built
};

class SearchWorker {
public:
    // Called on the worker's thread when a new report is ready; must be thread-safe.
    using Wake = std::function<void()>;
    explicit SearchWorker(Wake wake, SearchSettings settings = {});
    // Cancels every search, the warm-up and the background build, and waits for them (each
    // stops within moments).
    ~SearchWorker();
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    // A quick solution of `facets` (a second at most once the small tables exist).
    std::uint64_t startHint(const CubeFacets& facets);
    // A quick solution first (reported as `best`), then the proven shortest one.
    std::uint64_t startFewest(const CubeFacets& facets);
    // The turns from the solved cube to a uniformly random reachable position.
    std::uint64_t startScramble(std::uint64_t seed);
    // Asks the running search to stop; its last report says it was not solved.
    void cancel();
    // Applies to the searches started from now on.
    void setSettings(SearchSettings settings) { settings_ = std::move(settings); }
    // Maps the small search tables in the background when their files are present and sound,
    // so that a hint soon after answers at once; never builds nor repairs them (the first
    // search does, with progress). Once per worker; nothing with the "-" cache.
    void warmUp();
    // The newest report not taken yet (earlier untaken ones are dropped, except a last one).
    std::optional<SearchReport> takeReport();
    // Builds the tables the searches with the present settings may need, in the background
    // after `delay` (shell/search_commands/background_tables.h): nothing with the "-" cache,
    // nothing when every file is there. A search that needs a table under construction waits
    // for that build, reporting its progress as its own, instead of building it again.
    void startBackgroundBuild(std::chrono::milliseconds delay);
    // The same with other steps (a test's).
    void startBackgroundBuild(BackgroundTables::Plan plan, std::chrono::milliseconds delay);
    // Cancels the background build without waiting for it.
    void stopBackgroundBuild() { tables_.stop(); }
    bool backgroundBuildRunning() const { return tables_.running(); }
    // The background build's newest news not taken yet (the wake callback tells of it too).
    std::optional<TableBuildNews> takeBuildNews() { return tables_.takeNews(); }

private:
    // One search's thread. A search given up is cancelled and left to end by itself: the
    // caller's thread never waits for it; it is joined once it has said it is done.
    struct Run {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> done;
    };
    using Work = std::function<void(SearchReport&, const std::atomic<bool>& cancel)>;

    std::uint64_t start(SearchPurpose purpose, Work work);
    // Joins the runs that have ended.
    void joinFinished();
    // Replaces the pending report with `r` when it is of the newest search; then wakes.
    void report(const SearchReport& r);
    // Fills the finished report from a solve's answer (turns only when solved, not cancelled).
    static void takeSolution(SearchReport& r, const search::Solution& s, const std::atomic<bool>& cancel);
    // Reports a table build as progress of the search whose report so far is `r`.
    std::function<void(const std::string&, double)> buildReporter(const SearchReport& r);

    Wake wake_;
    SearchSettings settings_;
    BackgroundTables tables_;  // ended after the searches, which may hold its claims
    std::vector<Run> runs_;  // touched by the caller's thread only
    std::thread warmUp_;
    std::atomic<bool> warmUpCancel_{false};
    std::mutex mutex_;  // guards the two below, held for moments only
    std::optional<SearchReport> pending_;
    std::uint64_t lastId_ = 0;
};
