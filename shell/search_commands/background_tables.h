#pragma once
// The search tables built in the background after the game starts, so that a new player's
// first F finds them ready instead of waiting minutes. One thread at the lowest priority
// (the table builder's helper threads inherit it) waits a while after the start, then
// builds each missing set in turn, the small set first. A search that needs a set while it
// is being built waits for that build (showing its progress) rather than building it again,
// and the builder never starts a set that a running search may be building itself.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "search/game_tables.h"

// One set the builder may make: its files (for the progress), whether it is there already,
// and how to build it.
struct TableBuildStep {
    search::TableSet set = search::TableSet::Small;
    std::vector<search::TableFile> files;
    // True when every file is in the cache: nothing to build.
    std::function<bool()> cached;
    // Maps or builds the set, reporting through the options (progress, cancel, notice lines);
    // false when cancelled.
    std::function<bool(const search::TableOptions& options)> build;
};

// The steps that make the sets in `sets` in the cache directory `cacheDirectory` ("" the
// player's, "-" none: no steps), through search::provideTableSet.
std::vector<TableBuildStep> gameTableSteps(const std::vector<search::TableSet>& sets, const std::string& cacheDirectory);

// What the player is told of the background build.
struct TableBuildNews {
    enum class State { Building, Done, Failed };
    State state = State::Building;
    double fraction = 0;   // Building: the share of every file to build that is built
    std::string failure;   // Failed: why, in one line
};

// The status bar's words for the news: "Building search tables: 42 %"
// while it builds, nothing once it is done, and the failure in one line.
std::string tableBuildText(const TableBuildNews& news);

class BackgroundTables {
public:
    // Called on the builder's thread when news is ready; must be thread-safe.
    using Wake = std::function<void()>;
    explicit BackgroundTables(Wake wake);
    // Cancels the build and waits for its thread, which stops within moments.
    ~BackgroundTables();
    BackgroundTables(const BackgroundTables&) = delete;
    BackgroundTables& operator=(const BackgroundTables&) = delete;

    // The steps to take, worked out on the builder's thread (it may cost the search's
    // geometry at its first use).
    using Plan = std::function<std::vector<TableBuildStep>()>;
    // After `delay`, builds the sets of the plan's steps that are not cached, one after
    // another, in a thread of its own; nothing when a build is under way already (a stopped one may still
    // be unwinding: the new one waits for its set). The first failure (a file the cache
    // cannot take, too little room for it) ends the build: it is told once in the news and
    // on standard error. The news says Done once every step is finished; nothing at all is
    // told when nothing was missing.
    void start(Plan plan, std::chrono::milliseconds delay);
    // Cancels the build without waiting; the files finished so far stay.
    void stop();
    // True from start() until the build has ended (or stop()).
    bool running() const;
    // The newest news not taken yet.
    std::optional<TableBuildNews> takeNews();

    // A search's hold on the sets it may load or build: while one is held, the builder does
    // not start that set. Ends with the object.
    class Claim {
    public:
        Claim() = default;
        Claim(Claim&& other) noexcept;
        Claim& operator=(Claim&& other) noexcept;
        ~Claim();

    private:
        friend class BackgroundTables;
        void release();
        BackgroundTables* owner_ = nullptr;
        std::vector<search::TableSet> sets_;
    };
    // For a search about to use `sets`: while the builder is building one of them, waits for
    // it, handing its progress to `progress` (table, fraction) when it has moved on, looked
    // at ten times a second;
    // returns the claim once none is being built, or as soon as `cancel` becomes true.
    Claim claim(const std::vector<search::TableSet>& sets, const std::atomic<bool>& cancel,
                const search::BuildProgress& progress);

private:
    static constexpr std::size_t kSets = 3;
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<search::TableSet> building;  // the set the builder is making now
        std::array<int, kSets> claims{};           // searches holding each set
        std::string table;                         // the table being built and how far
        double tableFraction = 0;
        std::optional<TableBuildNews> news;        // not taken yet
    };
    // One start()'s thread; a stopped one is left to end by itself and joined later.
    struct Run {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void run(const Plan& plan, std::chrono::milliseconds delay, const std::atomic<bool>& cancel);
    // Waits until the step's set is free, then builds it; false when cancelled or failed.
    bool buildStep(const TableBuildStep& step, const std::atomic<bool>& cancel, std::uint64_t& doneBytes,
                   std::uint64_t totalBytes);
    void tell(const TableBuildNews& news);
    void joinFinished();

    Wake wake_;
    Shared shared_;
    std::vector<Run> runs_;  // touched by the caller's thread only
};
