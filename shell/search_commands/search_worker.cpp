/*
 * Runs each search on a thread of its own and passes its results back through a single slot.
 * start() cancels the searches before, gives the new one the next id and launches the work, which
 * claims the tables it needs, solves, and fills a report local to that thread. report() puts a
 * copy in the slot if the id is still the newest and then wakes the owner, who collects it with
 * takeReport(). The mutex covers only the slot and the newest id; the list of runs is left to the
 * calling thread.
 */
#include "shell/search_commands/search_worker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "search/game_tables.h"
#include "search/shortest.h"
#include "search/tables.h"

namespace {

// The hint's budget: the window shows the next turn within a second of the key press.
constexpr double kHintSeconds = 0.6;
// The quick answer a fewest-turn solve starts from, and what it falls back to.
constexpr double kBestFirstSeconds = 0.5;
// The scramble only needs some turns to its random position, not few.
constexpr double kScrambleSeconds = 0.5;
// Table build progress is reported at most this often.
constexpr auto kBuildReportEvery = std::chrono::milliseconds(100);

std::vector<Move> moves(const std::vector<search::CanonicalTurn>& turns) {
    std::vector<Move> out;
    out.reserve(turns.size());
    // The order of the turns is kept, and each is marked as a plain move.
    for (const search::CanonicalTurn& t : turns) out.push_back(Move{t.face, t.position, t.direction, kPlainMove});
    return out;
}

}  // namespace

// tables_ is given the member wake_, not the parameter, which has been moved from by then; this
// relies on wake_ being declared before tables_.
SearchWorker::SearchWorker(Wake wake, SearchSettings settings)
    : wake_(std::move(wake)), settings_(std::move(settings)), tables_(wake_) {}

SearchWorker::~SearchWorker() {
    tables_.stop();
    warmUpCancel_ = true;
    // Every flag is set before the first join, so the threads wind down together and the wait is
    // about that of the slowest, not the sum of them all. The joins cannot be left out: the
    // threads use this object, and destroying a joinable std::thread ends the program.
    for (Run& run : runs_) *run.cancel = true;
    for (Run& run : runs_) run.thread.join();
    if (warmUp_.joinable()) warmUp_.join();
}

void SearchWorker::warmUp() {
    // A thread that has finished stays joinable until it is joined, which only the destructor
    // does, so this also holds back a second warm-up after the first has ended.
    if (warmUp_.joinable()) return;
    search::TableOptions options;
    options.cacheDirectory = settings_.cacheDirectory;
    options.mapOnly = true;
    // The thread's copy of the options still points at this member, which stays valid because the
    // destructor joins the thread.
    options.cancel = &warmUpCancel_;
    warmUp_ = std::thread([options] {
        // The files are checked first, and without them the thread simply ends, leaving the build
        // to a search that can show its progress.
        if (search::smallTablesCached(options)) search::pruningTables(search::TableLevel::Small, options);
    });
}

void SearchWorker::cancel() {
    // Only raises flags. The newest id stays as it is, so the cancelled search can still deliver
    // its last report until another one is started.
    for (Run& run : runs_) *run.cancel = true;
}

std::optional<SearchReport> SearchWorker::takeReport() {
    std::lock_guard lock(mutex_);
    // Empties the slot, so each report is handed out once. When two reports come before the first
    // is taken, the second wake finds nothing.
    return std::exchange(pending_, std::nullopt);
}

void SearchWorker::report(const SearchReport& r) {
    {
        std::lock_guard lock(mutex_);
        // Tested under the same lock in which start() raises the id and clears the slot, so an old
        // run cannot slip a report in after a new search has begun.
        if (r.id != lastId_) return;  // a search given up since
        pending_ = r;
    }
    // Called with the lock released, since a callback that took the report at once would otherwise
    // block on a mutex its own thread holds.
    if (wake_) wake_();
}

void SearchWorker::joinFinished() {
    std::erase_if(runs_, [](Run& run) {
        // A cancelled run that is still unwinding stays in the list and is looked at again at the
        // next start.
        if (!*run.done) return false;
        run.thread.join();  // it has nothing left to do but return
        return true;
    });
}

std::uint64_t SearchWorker::start(SearchPurpose purpose, Work work) {
    cancel();
    joinFinished();
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        // The first id is 1, which leaves 0 free for callers to mean "no search".
        id = ++lastId_;
        pending_.reset();  // a report of the search before is of no use any more
    }
    // The flags are shared with the thread because the Run itself moves, into the list and within
    // it as the list changes; the thread holds its own pointers and never looks at the Run.
    Run run{{}, std::make_shared<std::atomic<bool>>(false), std::make_shared<std::atomic<bool>>(false)};
    run.thread = std::thread([this, purpose, id, work = std::move(work), cancel = run.cancel, done = run.done] {
        SearchReport r;
        r.purpose = purpose;
        r.id = id;
        // Work that returns early leaves `solved` false, so the last report is sent on every such
        // path and says the search brought no turns.
        work(r, *cancel);
        r.finished = true;
        r.building.clear();
        report(r);
        *done = true;
    });
    runs_.push_back(std::move(run));
    return id;
}

namespace {

// The options of a search in `mode` with the settings' tables.
search::SolveOptions settingsOptions(const SearchSettings& settings, search::SolveMode mode) {
    search::SolveOptions o;
    o.mode = mode;
    o.tables.cacheDirectory = settings.cacheDirectory;
    if (settings.smallTablesOnly) {
        o.provenTables = search::TableLevel::Small;
        o.twoPhase = false;
    }
    return o;
}

// The options of a search in `mode` (with the fast mode's budget): the cancel flag, the
// cache and build progress reports.
search::SolveOptions baseOptions(const std::atomic<bool>& cancel, const SearchSettings& settings,
                                 std::function<void(const std::string&, double)> building,
                                 search::SolveMode mode, double fastSeconds = 0) {
    search::SolveOptions o = settingsOptions(settings, mode);
    o.fastBudgetSeconds = fastSeconds;
    // Plain pointers to the run's flag, valid as long as the search because the thread shares
    // ownership of it.
    o.cancel = &cancel;
    o.tables.cancel = &cancel;
    o.tables.notice = [](const std::string& line) { std::fprintf(stderr, "wgyrel: %s\n", line.c_str()); };
    o.tables.progress = [building = std::move(building), last = std::chrono::steady_clock::time_point{}](
                            const std::string& table, double fraction) mutable {
        const auto now = std::chrono::steady_clock::now();
        // The end of a table gets through whatever the time. Below that, calls at 0, 40 and 120 ms
        // report the first and the third, as `last` moves only when something is reported.
        if (now - last < kBuildReportEvery && fraction < 1.0) return;
        last = now;
        building(table, fraction);
    };
    return o;
}

}  // namespace

void SearchWorker::takeSolution(SearchReport& r, const search::Solution& s, const std::atomic<bool>& cancel) {
    r.unreachable = s.status == search::SolveStatus::Unreachable;
    // A solution that arrives together with a cancel counts as not solved, and the fields below
    // then keep what the report held before.
    r.solved = s.status == search::SolveStatus::Solved && !cancel;
    if (!r.solved) return;
    r.turns = moves(s.turns);
    r.proven = s.proven;
    r.ruledOut = s.ruledOut;
}

std::function<void(const std::string&, double)> SearchWorker::buildReporter(const SearchReport& r) {
    return [this, &r](const std::string& table, double fraction) {
        // Works on a copy, so the build's name does not stay in `r` and the next plain report ends
        // the build display. `r` is read anew at each call and so brings along the best solution
        // known by then; it must outlive the returned function.
        SearchReport progress = r;
        progress.building = table;
        progress.buildFraction = fraction;
        report(progress);
    };
}

std::uint64_t SearchWorker::startHint(const CubeFacets& facets) {
    // The settings are copied here, on the caller's thread, so a later setSettings() cannot change
    // them under a running search.
    return start(SearchPurpose::Hint, [this, facets, settings = settings_](SearchReport& r, const std::atomic<bool>& cancel) {
        const search::SolveOptions o =
            baseOptions(cancel, settings, buildReporter(r), search::SolveMode::Fast, kHintSeconds);
        // Held in a variable until the solve is over. Claiming may wait for a background build,
        // hence the look at the cancel flag right after it.
        const BackgroundTables::Claim tables = tables_.claim(search::tableSetsFor(o), cancel, o.tables.progress);
        if (cancel) return;
        takeSolution(r, search::solve(facets, o), cancel);
    });
}

std::uint64_t SearchWorker::startFewest(const CubeFacets& facets) {
    return start(SearchPurpose::SolveFewest, [this, facets, settings = settings_](SearchReport& r,
                                                                                const std::atomic<bool>& cancel) {
        const search::SolveOptions quick =
            baseOptions(cancel, settings, buildReporter(r), search::SolveMode::Fast, kBestFirstSeconds);
        BackgroundTables::Claim tables = tables_.claim(search::tableSetsFor(quick), cancel, quick.tables.progress);
        if (cancel) return;
        const search::Solution first = search::solve(facets, quick);
        // Set by hand, as takeSolution() is used only for the proof's answer; the search ends
        // here, without claiming the proof's tables.
        if (first.status == search::SolveStatus::Unreachable) {
            r.unreachable = true;
            return;
        }
        if (first.status != search::SolveStatus::Solved || cancel) return;
        r.best = moves(first.turns);
        r.ruledOut = first.ruledOut;
        // The quick search may already have proved its answer the shortest, and then the proof is
        // skipped.
        if (first.proven) {
            r.solved = true;
            r.proven = true;
            r.turns = r.best;
            return;
        }
        // Sent before the proof's tables are claimed, which may take long, so that the player can
        // already choose to play this solution.
        report(r);
        search::SolveOptions proof = baseOptions(cancel, settings, buildReporter(r), search::SolveMode::Proven);
        proof.twoPhase = false;  // its first second would look again for the best found above
        // Needs a step of its own: in a single assignment the new claim would be made while the
        // old one was still held.
        tables = BackgroundTables::Claim{};  // the background build may go on meanwhile
        tables = tables_.claim(search::tableSetsFor(proof), cancel, proof.tables.progress);
        if (cancel) return;
        proof.progress = [this, &r](const search::SolveProgress& p) {
            // The proof counts up from the start, but only news beyond what is known is passed on:
            // if the quick search ruled out 8 turns, nothing is reported until 9.
            if (p.ruledOut <= r.ruledOut) return;
            r.ruledOut = p.ruledOut;
            report(r);
        };
        takeSolution(r, search::solve(facets, proof), cancel);
    });
}

std::uint64_t SearchWorker::startScramble(std::uint64_t seed) {
    return start(SearchPurpose::Scramble, [this, seed, settings = settings_](SearchReport& r,
                                                                           const std::atomic<bool>& cancel) {
        const search::SolveOptions o =
            baseOptions(cancel, settings, buildReporter(r), search::SolveMode::Fast, kScrambleSeconds);
        const BackgroundTables::Claim tables = tables_.claim(search::tableSetsFor(o), cancel, o.tables.progress);
        if (cancel) return;
        // The seed alone decides the position, so the same seed leads to the same one again.
        const CubeFacets target = search::randomReachablePosition(seed);
        r.turns = moves(search::turnsFromSolved(target, o));
        // An empty list counts as a failure, so a solved report brings at least one turn.
        r.solved = !r.turns.empty() && !cancel;
    });
}

void SearchWorker::startBackgroundBuild(std::chrono::milliseconds delay) {
    // The sets a proof would use include every set a quick search uses.
    const search::SolveOptions o = settingsOptions(settings_, search::SolveMode::Proven);
    startBackgroundBuild([o] { return gameTableSteps(search::tableSetsFor(o), o.tables.cacheDirectory); }, delay);
}

void SearchWorker::startBackgroundBuild(BackgroundTables::Plan plan, std::chrono::milliseconds delay) {
    tables_.start(std::move(plan), delay);
}
