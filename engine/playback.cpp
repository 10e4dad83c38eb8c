/*
 * Plays turns as a chain of timer callbacks. nextTurn makes a move, frame re-arms the timer until
 * the views have no frame left, and animationDone then schedules the next turn after the delay.
 * animating_ and playing_ are separate because a single move can animate with no list playing. A
 * list that runs out and one that is stopped both end in finish.
 */
#include "engine/playback.h"

#include <utility>

#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "engine/turns.h"
#include "platform/timer.h"

Playback::Playback(Puzzle& p, Timer& timer) : p_(p), timer_(timer) {}

Playback::~Playback() {
    if (busy()) stop();
}

void Playback::animate() {
    animating_ = true;
    frame();
}

void Playback::frame() {
    const int pauseMs = viewsOf(p_).nextTurnFrame(p_);
    if (pauseMs == kNoTurnFrame) {
        animationDone();
        return;
    }
    timer_.start(pauseMs, [this] { frame(); });
}

void Playback::animationDone() {
    animating_ = false;
    // A lone animated move ends here; only a list needs the delay and a next turn.
    if (!playing_) return;
    timer_.start(p_.settings.delay, [this] { nextTurn(); });
}

void Playback::play(std::vector<Move> turns, std::function<void()> onEnd) {
    // Must come before the new list is stored, since stopping clears turns_ and consumes the
    // earlier onEnd_.
    if (busy()) stop();
    turns_ = std::move(turns);
    nextTurn_ = 0;
    onEnd_ = std::move(onEnd);
    playing_ = true;
    nextTurn();
}

void Playback::nextTurn() {
    if (nextTurn_ >= turns_.size()) {
        finish();
        return;
    }
    // Copied and counted before the call, so the move stays intact even if turns_ is cleared
    // meanwhile.
    const Move t = turns_[nextTurn_++];
    movePuzzle(p_, t.face, t.position, t.direction, t.control, kAnimated);
    // A move the views do not animate goes straight on to the delay.
    if (!animating_) animationDone();
}

void Playback::stop() {
    // Cancels the pending frame or turn first, so it cannot fire after the state below is reset.
    timer_.stop();
    if (animating_) {
        animating_ = false;
        viewsOf(p_).endTurnAnimation(p_);
        viewsOf(p_).drawAllFacets(p_);
    }
    if (playing_) finish();
}

void Playback::finish() {
    timer_.stop();
    playing_ = false;
    turns_.clear();
    nextTurn_ = 0;
    // Taken out first: the end steps may start another playback.
    if (std::function<void()> onEnd = std::exchange(onEnd_, {})) onEnd();
}

void playTurns(Puzzle& p, std::span<const Move> turns, std::function<void()> onEnd) {
    if (p.seams.playback) {
        p.seams.playback->play(std::vector<Move>(turns.begin(), turns.end()), std::move(onEnd));
        return;
    }
    for (const Move& t : turns) movePuzzle(p, t.face, t.position, t.direction, t.control, kAnimated);
    if (onEnd) onEnd();
}

void showTurnAnimation(Puzzle& p) {
    if (p.seams.playback) {
        p.seams.playback->animate();
        return;
    }
    // With no timer here, the requested pauses are ignored and the frames follow one another at
    // once.
    while (viewsOf(p).nextTurnFrame(p) != kNoTurnFrame) {
    }
}

bool playbackBusy(const Puzzle& p) { return p.seams.playback && p.seams.playback->busy(); }

void stopPlayback(Puzzle& p) {
    if (p.seams.playback) p.seams.playback->stop();
}
