/*
 * Builds the missing search tables one set at a time on a low-priority thread and keeps that
 * thread and the searches off each other's sets. start() launches run(), which takes the plan's
 * steps, drops the cached ones and hands the rest to buildStep. Under the shared mutex, buildStep
 * marks a set as building only while no claim holds it, and claim() counts itself in only once its
 * sets are not being built, or when its search is cancelled. News goes the other way: tell() fills
 * a single slot and wakes the owner, and takeNews() empties it.
 */
#include "shell/search_commands/background_tables.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include "search/table_file.h"

namespace {

// The lowest priority: the build only takes what the game and the other programs leave.
constexpr int kBuildNiceness = 19;
// A search waiting for a set hands on the build's progress this often.
constexpr auto kClaimReportEvery = std::chrono::milliseconds(100);
// Room left on the cache's file system beyond a set's files (the system's own needs).
constexpr std::uint64_t kSpareBytes = 64ull << 20;

// The enum's value is the index into Shared::claims, so every set's value must stay below kSets.
std::size_t slot(search::TableSet set) { return static_cast<std::size_t>(set); }

// Lowers the calling thread's own priority (Linux keeps one per thread; the threads it
// starts inherit it).
void lowerThisThreadsPriority() {
#ifdef __linux__
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kBuildNiceness);
#endif
}

// Free bytes for the player on the file system that holds `directory` (or would: its
// nearest existing parent); nullopt when unknown.
std::optional<std::uint64_t> freeBytes(std::filesystem::path directory) {
    std::error_code ec;
    // The cache directory may not exist yet, and statvfs needs a path that does. With only /a
    // present, /a/b/c is answered for /a. The root is its own parent, hence the break; a relative
    // path may run out to empty, which gives nullopt.
    while (!directory.empty() && !std::filesystem::exists(directory, ec)) {
        if (directory == directory.parent_path()) break;
        directory = directory.parent_path();
    }
    struct statvfs fs {};
    if (directory.empty() || ::statvfs(directory.c_str(), &fs) != 0) return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize; widening first
    // keeps the product in 64 bits.
    return std::uint64_t{fs.f_bavail} * fs.f_frsize;
}

// Rounds up, so 1 byte reads as 1 MB and 1048577 bytes as 2 MB.
std::string megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB"; }

}  // namespace

std::vector<TableBuildStep> gameTableSteps(const std::vector<search::TableSet>& sets, const std::string& cacheDirectory) {
    std::vector<TableBuildStep> steps;
    const std::string dir = cacheDirectory.empty() ? search::tableCacheDirectory() : cacheDirectory;
    // With nowhere to keep the files there is nothing worth building ahead; no steps means run()
    // ends without any news.
    if (dir.empty() || dir == "-") return steps;
    for (const search::TableSet set : sets) {
        TableBuildStep step;
        step.set = set;
        step.files = search::tableSetFiles(set);
        search::TableOptions where;
        where.cacheDirectory = dir;
        // Captured by value: the steps are used later on the builder's thread, when this
        // function's locals are gone.
        step.cached = [set, where] { return search::tableSetCached(set, where); };
        std::uint64_t bytes = 0;
        for (const search::TableFile& f : step.files) bytes += f.bytes;
        step.build = [set, dir, bytes](const search::TableOptions& options) {
            // A set that cannot fit is not built at all: the triples would otherwise be built
            // for minutes and then kept in memory.
            const std::optional<std::uint64_t> room = freeBytes(dir);
            // Files of 100 MB need 164 MB free. When the room is unknown the build goes ahead.
            if (room && *room < bytes + kSpareBytes) {
                // Returns true because false would mean cancelled; the failure travels in the
                // notice. buildStep recognises it by the words "cannot write", so keep them:
                // without them only its later cached() check would notice, with a vaguer reason.
                options.notice("cannot write the search tables to " + dir + " (" + megabytes(bytes) + " needed, " +
                               megabytes(*room) + " free)");
                return true;
            }
            search::TableOptions o = options;
            o.cacheDirectory = dir;
            return search::provideTableSet(set, o);
        };
        steps.push_back(std::move(step));
    }
    return steps;
}

std::string tableBuildText(const TableBuildNews& news) {
    switch (news.state) {
    case TableBuildNews::State::Building:
        // Rounded down, so 0.999 shows 99 % and 100 % is not claimed early.
        return "Building search tables: " +
               std::to_string(static_cast<int>(std::floor(news.fraction * 100))) + " %";
    case TableBuildNews::State::Failed: return "Search tables not built: " + news.failure;
    case TableBuildNews::State::Done: break;
    }
    return "";
}

BackgroundTables::BackgroundTables(Wake wake) : wake_(std::move(wake)) {}

BackgroundTables::~BackgroundTables() {
    stop();
    // The threads use this object's members, so they must end before those are destroyed;
    // destroying a std::thread still joinable would also end the program.
    for (Run& r : runs_) r.thread.join();
}

void BackgroundTables::stop() {
    {
        // The flags are set under the mutex so that a builder cannot test its flag, miss the
        // notification and then sleep on: buildStep's wait has no timeout.
        std::lock_guard lock(shared_.mutex);
        for (Run& r : runs_) *r.cancel = true;
    }
    shared_.changed.notify_all();
}

bool BackgroundTables::running() const {
    // A stopped run does not count, even while its thread is still unwinding, so start() may add a
    // new one beside it.
    for (const Run& r : runs_)
        if (!*r.cancel && !*r.done) return true;
    return false;
}

void BackgroundTables::joinFinished() {
    std::erase_if(runs_, [](Run& r) {
        if (!*r.done) return false;
        r.thread.join();  // it has nothing left to do but return
        return true;
    });
}

void BackgroundTables::start(Plan plan, std::chrono::milliseconds delay) {
    joinFinished();
    if (running()) return;
    // The flags are shared with the thread, not referenced in the Run, because the Run moves into
    // runs_ and may move again when the vector grows or is pruned.
    Run r{{}, std::make_shared<std::atomic<bool>>(false), std::make_shared<std::atomic<bool>>(false)};
    r.thread = std::thread([this, plan = std::move(plan), delay, cancel = r.cancel, done = r.done] {
        lowerThisThreadsPriority();
        run(plan, delay, *cancel);
        *done = true;
    });
    runs_.push_back(std::move(r));
}

std::optional<TableBuildNews> BackgroundTables::takeNews() {
    std::lock_guard lock(shared_.mutex);
    return std::exchange(shared_.news, std::nullopt);
}

void BackgroundTables::tell(const TableBuildNews& news) {
    {
        std::lock_guard lock(shared_.mutex);
        // Overwrites news not yet taken, since only the newest matters. The wake comes after the
        // lock is released, so it may itself call takeNews().
        shared_.news = news;
    }
    if (wake_) wake_();
}

void BackgroundTables::run(const Plan& plan, std::chrono::milliseconds delay, const std::atomic<bool>& cancel) {
    {
        std::unique_lock lock(shared_.mutex);
        // A wait instead of a sleep, so stop() cuts the delay short. Other notifications find the
        // flag still false and the rest of the delay is waited out.
        if (shared_.changed.wait_for(lock, delay, [&] { return cancel.load(); })) return;
    }
    const std::vector<TableBuildStep> steps = plan ? plan() : std::vector<TableBuildStep>{};
    std::vector<const TableBuildStep*> missing;
    std::uint64_t total = 0;
    for (const TableBuildStep& step : steps) {
        // Cached sets stay out of the total, so the share covers only the work to do: with 100 MB
        // and 300 MB missing, finishing the first gives 25 %.
        if (step.cached && step.cached()) continue;
        missing.push_back(&step);
        for (const search::TableFile& f : step.files) total += f.bytes;
    }
    if (missing.empty()) return;  // every table is there: nothing to say
    tell({TableBuildNews::State::Building, 0, {}});
    std::uint64_t done = 0;
    for (const TableBuildStep* step : missing)
        if (!buildStep(*step, cancel, done, total)) return;
    tell({TableBuildNews::State::Done, 1, {}});
}

bool BackgroundTables::buildStep(const TableBuildStep& step, const std::atomic<bool>& cancel, std::uint64_t& doneBytes,
                                 std::uint64_t totalBytes) {
    {
        std::unique_lock lock(shared_.mutex);
        // Waits for any other run's build, not just one of this set, and for every claim on this
        // set. The test and the marking below share one lock, so no claim can slip in between.
        shared_.changed.wait(lock, [&] { return cancel || (!shared_.building && shared_.claims[slot(step.set)] == 0); });
        if (cancel) return false;
        // A search may have built it meanwhile.
        if (step.cached && step.cached()) {
            // Counted as done although built elsewhere, because the total includes these files.
            for (const search::TableFile& f : step.files) doneBytes += f.bytes;
            return true;
        }
        shared_.building = step.set;
        // Emptied so that claim() does not report the previous set's table as this one's.
        shared_.table.clear();
        shared_.tableFraction = 0;
    }
    std::map<std::string, double> fractions;
    int shownPercent = 0;
    std::string failure;
    search::TableOptions options;
    options.cancel = &cancel;
    options.progress = [&](const std::string& table, double fraction) {
        // Reports come per table, so the last fraction of each is kept and weighted by file size.
        // With 100 bytes done before, files of 100 and 200 at 1 and 0.5, and a total of 400, the
        // sum is 300, or 75 %.
        fractions[table] = fraction;
        double built = static_cast<double>(doneBytes);
        for (const search::TableFile& f : step.files)
            if (const auto it = fractions.find(f.name); it != fractions.end()) built += it->second * static_cast<double>(f.bytes);
        const double overall = totalBytes ? built / static_cast<double>(totalBytes) : 1.0;
        {
            std::lock_guard lock(shared_.mutex);
            shared_.table = table;
            shared_.tableFraction = fraction;
        }
        const int percent = static_cast<int>(std::floor(overall * 100));
        // Wakes the owner only when the whole percent changes.
        if (percent == shownPercent) return;
        shownPercent = percent;
        tell({TableBuildNews::State::Building, overall, {}});
    };
    options.notice = [&](const std::string& line) {
        // Files the cache cannot take end the build; a damaged file rebuilt is only noted.
        if (failure.empty() && line.find("cannot write") != std::string::npos) failure = line;
        else std::fprintf(stderr, "wgyrel: %s\n", line.c_str());
    };
    const bool built = step.build ? step.build(options) : true;
    {
        std::lock_guard lock(shared_.mutex);
        // Cleared before the result is looked at, so waiting searches go on after a success, a
        // failure or a cancel alike.
        shared_.building.reset();
    }
    shared_.changed.notify_all();
    if (!built || cancel) return false;  // stopped: whoever stopped it says so
    // Catches a build that reported no trouble but left files missing from the cache.
    if (failure.empty() && step.cached && !step.cached()) failure = "the cache did not keep the files";
    if (!failure.empty()) {
        std::fprintf(stderr, "wgyrel: search tables not built in the background: %s\n", failure.c_str());
        tell({TableBuildNews::State::Failed, 0, failure});
        return false;
    }
    for (const search::TableFile& f : step.files) doneBytes += f.bytes;
    return true;
}

BackgroundTables::Claim BackgroundTables::claim(const std::vector<search::TableSet>& sets, const std::atomic<bool>& cancel,
                                                const search::BuildProgress& progress) {
    std::unique_lock lock(shared_.mutex);
    const auto waiting = [&] {
        if (!shared_.building) return false;
        for (const search::TableSet set : sets)
            if (*shared_.building == set) return true;
        return false;
    };
    std::string shownTable;
    double shownFraction = -1;
    while (waiting() && !cancel) {
        // Only news: every report redraws the search's progress window.
        if (progress && !shared_.table.empty() && (shared_.table != shownTable || shared_.tableFraction != shownFraction)) {
            shownTable = shared_.table;
            shownFraction = shared_.tableFraction;
            // The callback runs unlocked so that a slow redraw does not hold up the builder; it
            // gets local copies, as the shared values may change meanwhile. The loop then tests
            // waiting() again under the lock.
            lock.unlock();
            progress(shownTable, shownFraction);
            lock.lock();
        }
        // Timed, because neither new progress nor the search's own cancel flag notifies `changed`;
        // both are noticed within about 100 ms.
        shared_.changed.wait_for(lock, kClaimReportEvery);
    }
    Claim c;
    c.owner_ = this;
    c.sets_ = sets;
    // Still under the lock of the last waiting() test, so the builder cannot start one of these
    // sets first.
    for (const search::TableSet set : sets) ++shared_.claims[slot(set)];
    return c;
}

// The source loses its owner, so each count raised by claim() is lowered once only.
BackgroundTables::Claim::Claim(Claim&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), sets_(std::move(other.sets_)) {}

BackgroundTables::Claim& BackgroundTables::Claim::operator=(Claim&& other) noexcept {
    if (this != &other) {
        // Gives up the old hold before taking the new one; the self-assignment test keeps a claim
        // from dropping its own.
        release();
        owner_ = std::exchange(other.owner_, nullptr);
        sets_ = std::move(other.sets_);
    }
    return *this;
}

BackgroundTables::Claim::~Claim() { release(); }

void BackgroundTables::Claim::release() {
    // Empty, moved-from and already released claims stop here. Otherwise the BackgroundTables must
    // still exist, since its mutex and counts are used; the notification lets a builder waiting
    // for the set look again.
    if (!owner_) return;
    {
        std::lock_guard lock(owner_->shared_.mutex);
        for (const search::TableSet set : sets_) --owner_->shared_.claims[slot(set)];
    }
    owner_->shared_.changed.notify_all();
    owner_ = nullptr;
}
