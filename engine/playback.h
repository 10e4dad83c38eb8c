#pragma once
// Turns played from the main loop: the animation frames of a move on a timer, and lists of
// turns (the auto-solver's, a fewest-turn solution) made one per tick with the turn delay
// between them. Nothing here waits: every step returns to the loop, which repaints,
// resizes and takes input in between.
#include <functional>
#include <span>
#include <vector>

#include "engine/history.h"

class Timer;
struct Puzzle;

class Playback {
public:
    // `timer` drives the frames and the turns; both outlive the playback.
    Playback(Puzzle& p, Timer& timer);
    // Stops what still plays (see stop), so a solve's end steps always run.
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // Shows the turn animation the views began for the move just made: its first frame now,
    // each further one after the pause the views ask for.
    void animate();
    // Makes `turns` one at a time, counted, each followed by its animation and `delay`
    // milliseconds; then `onEnd`. A playback already running is stopped first.
    void play(std::vector<Move> turns, std::function<void()> onEnd);
    // True while an animation shows or turns remain to be made.
    bool busy() const { return animating_ || playing_; }
    // Ends at once after the turn in progress: its animation jumps to rest and is drawn,
    // no further turn is made, and the `onEnd` of a list of turns runs.
    void stop();

private:
    void frame();
    void animationDone();
    void nextTurn();
    void finish();

    Puzzle& p_;
    Timer& timer_;
    bool animating_ = false;
    bool playing_ = false;
    std::vector<Move> turns_;
    std::size_t nextTurn_ = 0;
    std::function<void()> onEnd_;
};

// Makes `turns` as Playback::play does through the puzzle's playback; without one (tools
// and tests that run headless) makes them all at once, each animation drawn straight
// through, then runs `onEnd`.
void playTurns(Puzzle& p, std::span<const Move> turns, std::function<void()> onEnd);
// Shows the animation the views began for the move just made (called by the turn code).
void showTurnAnimation(Puzzle& p);
// True while the puzzle's playback shows an animation or has turns left.
bool playbackBusy(const Puzzle& p);
// Stops the puzzle's playback after the turn in progress (see Playback::stop).
void stopPlayback(Puzzle& p);
