#pragma once
// The commands built on the shortest-solution search: Hint, Solve in fewest turns and
// Scramble to a random position. Searches run on a worker thread, so the window stays
// responsive; the window procedure hands over the worker's news (the SearchUpdate command),
// the progress window's buttons, and every input message, which cancels a running search.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/facet.h"
#include "engine/history.h"
#include "platform/message.h"
#include "shell/search_commands/search_worker.h"

class MessageQueue;
class StatusLine;

// The background build of the search tables starts this long after the game is up: the
// start stays quick, and a player who asks for F at once is answered as before.
inline constexpr std::chrono::seconds kBackgroundBuildDelay{30};
class WindowSystem;
struct Puzzle;

class SearchCommands {
public:
    // Runs `draw` with a drawing context for the client area.
    using WithDrawing = std::function<void(const std::function<void()>& draw)>;

    // The worker wakes the game through `queue` (SearchUpdate, posted from its thread).
    SearchCommands(Puzzle& puzzle, WindowSystem& window, MessageQueue& queue, StatusLine& status,
                   WithDrawing withDrawing);

    // Hint: a quick solution; its first turn is shown as the puzzle's hint mark, the
    // title says how many turns remain and whether that is the fewest. A hint shown marks
    // the solve as helped (`cheat`): it sets no record and is not counted.
    void hint();
    // Solve in fewest turns: the proven shortest solution, played as the auto-solver plays.
    void solveFewest();
    // Scramble to a random position: turns to a uniformly random position, made as
    // randomize makes its turns.
    void scrambleRandom();
    // Puzzle of the day: scrambles as scrambleRandom does, to the position drawn from the
    // UTC date "YYYY-MM-DD" `day` (shell/daily_puzzle.h), named in the title and the statistics.
    void scrambleDaily(const std::string& day, std::uint64_t seed);
    // The worker's news (SearchUpdate).
    void update();
    // The progress window's buttons.
    void playBestFound();
    void cancelSearch();
    // Called with every message before it is handled: input (a key, a button, the wheel, a
    // command) cancels a running search and takes a shown hint away.
    void noticeInput(const Message& m);
    // After a paint (which draws the hint shown): takes the hint away when the position is
    // no longer the hinted one.
    void afterPaint();
    // Applies to the searches started from now on.
    void setSettings(SearchSettings settings) { worker_.setSettings(std::move(settings)); }
    // True while a search the game waits for runs (a cancelled one may still be unwinding).
    bool searching() const { return searchId_ != 0; }
    // The background build of the search tables the searches may need (the preference
    // backgroundTables): on, it starts `delay` from now unless it runs already, and its
    // progress shows in the status bar; off, it stops and the status bar says nothing of it.
    void setBackgroundBuild(bool on, std::chrono::milliseconds delay = kBackgroundBuildDelay);
    bool backgroundBuildRunning() const { return worker_.backgroundBuildRunning(); }

private:
    // Refuses in orient mode (a box, as the auto-solver does); true when refused.
    bool refusedInOrientMode(const char* caption);
    void showMessage(const std::string& message);
    void showProgress(const SearchReport& r);
    // The background build's news in the status bar.
    void showBuildNews();
    void finishHint(const SearchReport& r);
    void finishFewest(const SearchReport& r);
    void finishScramble(const SearchReport& r);
    void play(const std::vector<Move>& turns, bool proven);
    // Shows or takes away the hint's outline and arrow (the puzzle's `hint`) and redraws.
    void drawHint(bool shown);
    void clearHint();
    void stop();

    Puzzle& p_;
    WindowSystem& window_;
    MessageQueue& queue_;
    StatusLine& status_;
    WithDrawing withDrawing_;
    SearchWorker worker_;
    std::uint64_t searchId_ = 0;
    CubeFacets searchedFacets_{};  // the position the running search started from
    std::vector<Move> best_;       // the fewest-turn solve's best solution so far
    std::string scrambleDay_;      // the day of the running scramble, empty for a random one
    std::chrono::steady_clock::time_point started_{};
    bool progressShown_ = false;
    bool buildShown_ = false;  // the background build's news is shown (it was started, not stopped)
    struct ShownHint {
        CubeFacets facets;  // the position it is for
        int face, quadrant, target;
    };
    std::optional<ShownHint> hint_;
};
