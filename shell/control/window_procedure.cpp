/*
 * Turns each queued message into calls of the engine, the views, the search commands and the
 * status line. A key press is first translated to a command message; handling then checks the
 * focus, stops a playing solve if the message demands it, tells the search about the input and
 * only then acts. Drawing goes through a context that is published in the puzzle's seams for one
 * scope at a time. Work that can wait for a repaint posts a Paint message instead. Timer ticks
 * come through the same queue, so turns and input never run at the same moment.
 */
#include "shell/control/window_procedure.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include "engine/controls.h"
#include "engine/history.h"
#include "engine/playback.h"
#include "engine/puzzle.h"
#include "engine/puzzle_file.h"
#include "engine/puzzle_view.h"
#include "platform/window_system.h"
#include "shell/play/accelerators.h"
#include "shell/play/commands.h"
#include "shell/store/configuration.h"
#include "shell/play/daily_puzzle.h"
#include "shell/present/help_texts.h"
#include "shell/control/keyboard_play.h"
#include "shell/play/message_queue.h"
#include "shell/play/move_list.h"
#include "shell/store/records.h"
#include "shell/store/paths.h"
#include "shell/store/saved_game.h"
#include "shell/present/statistics_box.h"
#include "shell/control/preferences.h"
#include "shell/play/pointer_drag.h"
#include "shell/play/queued_timer.h"
#include "shell/present/status_line.h"
#include "solver/solver.h"

namespace {

// Keypad commands are a base number plus a direction, so subtracting the base gives the direction
// back. command() relies on the plain base lying below the control base.
constexpr int kKeypadPlain = commandNumber(Command::KeypadTurn);
constexpr int kKeypadControl = commandNumber(Command::KeypadWholeCube);

// A wheel turn must pass this in either direction to move a piece.
constexpr int kWheelThreshold = 60;
// One wheel notch, as the zoom keys zoom.
constexpr int kWheelNotch = 120;

// Commands that leave the position, the history and the modes alone: a solve or an
// animation plays on through them.
bool letsPlaybackGoOn(int number) {
    // The viewing angles have consecutive numbers, so they are tested as a half-open range: the
    // first is inside, the first plus kViewAngles is not.
    if (number >= viewAngleCommandNumber(0) && number < viewAngleCommandNumber(kViewAngles)) return true;
    switch (static_cast<Command>(number)) {
    case Command::Minimise:
    case Command::Faster:
    case Command::Slower:
    case Command::ToggleSound:
    case Command::NextView:
    case Command::ResetView:
    case Command::ZoomIn:
    case Command::ZoomOut:
    case Command::Hint:            // refused while a solve plays
    case Command::SolveFewest:     // likewise; its solution stops an animation when played
    case Command::ScrambleRandom:  // likewise
    case Command::SearchUpdate:
    case Command::PlayBestFound:
    case Command::CancelSearch:
    case Command::Statistics:
    case Command::CopyMoves:
    case Command::ToggleMoveList:
    case Command::ToggleStatusBar:
    case Command::Description:
    case Command::Features:
    case Command::References:
    case Command::Jumbling:
    case Command::About:
        return true;
    // A command not listed above stops the playback, so a new one that changes the position is
    // covered without being added here.
    default:
        return false;
    }
}

}  // namespace

// Obtains a drawing context into `dc` for the life of the scope; none is held between
// messages.
class WindowProcedure::DrawingContext {
public:
    // Scopes must not nest: the inner one's end would set the pointer to null while the outer one
    // still draws. This is why callers close their scope before calling something that opens its
    // own.
    explicit DrawingContext(ShellParts& s) : s_(s) { s_.puzzle.seams.dc = s_.window.beginDrawing(); }
    ~DrawingContext() {
        s_.window.endDrawing();
        s_.puzzle.seams.dc = nullptr;
    }
    // A copy would end the same drawing twice.
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

private:
    ShellParts& s_;
};

// The search commands get a callback that opens a context around their drawing, so they are called
// without one. The callback keeps `this`, which ties it to this object's address and lifetime.
WindowProcedure::WindowProcedure(ShellParts parts)
    : s_(parts), search_(parts.puzzle, parts.window, parts.queue, parts.status, [this](const std::function<void()>& draw) {
          DrawingContext dc(s_);
          draw();
      }) {}

// The puzzle outlives this object, so its pointer to the playback has to be cleared before the
// playback is freed.
WindowProcedure::~WindowProcedure() { setFrameTimer(nullptr); }

void WindowProcedure::setFrameTimer(Timer* timer) {
    // A solve still playing ends here, with its end steps, while its parts are alive.
    if (playback_) playback_->stop();
    // Cleared only when it is this object's playback; one installed by someone else stays.
    if (s_.puzzle.seams.playback == playback_.get()) s_.puzzle.seams.playback = nullptr;
    // The playback was built on *timer_, so it goes first.
    playback_.reset();
    timer_.reset();
    if (!timer) return;
    // The new pair is built in the opposite order, timer before playback, and is made known to the
    // puzzle only when both exist.
    timer_ = std::make_unique<QueuedTimer>(*timer, s_.queue);
    playback_ = std::make_unique<Playback>(s_.puzzle, *timer_);
    s_.puzzle.seams.playback = playback_.get();
}

bool WindowProcedure::stopsPlayback(const Message& m) const {
    // The wheel and Destroy are named here, whatever interruptsSolver says of them. A command is
    // judged by its number: Undo stops a solve.
    return interruptsSolver(m) || m.kind == MessageKind::MouseWheel || m.kind == MessageKind::Destroy ||
           (m.kind == MessageKind::Command && !letsPlaybackGoOn(m.command));
}

void WindowProcedure::stopPlaybackFor(const Message& m) {
    // The busy test comes first, so ordinary messages open no context here.
    if (!playbackBusy(s_.puzzle) || !stopsPlayback(m)) return;
    DrawingContext dc(s_);
    stopPlayback(s_.puzzle);
}

void WindowProcedure::install() {
    // Both functions hold `this`, so the queue may hand out messages only while this object lives.
    s_.queue.setHandler([this](const Message& m) { handle(m); });
    s_.queue.setTranslator([this](const Message& m) { return translate(m); });
}

std::optional<Message> WindowProcedure::translate(const Message& m) const {
    if (m.kind != MessageKind::KeyDown) return std::nullopt;
    // Modifiers take part in the lookup, so the same key can mean different commands. A key the
    // table does not know stays a KeyDown, which handle() lets pass without action.
    if (std::optional<int> number = translateAccelerator(m.key, m.character, m.modifiers))
        return commandMessage(*number);
    return std::nullopt;
}

void WindowProcedure::handle(const Message& m) {
    // The order matters: playback must end before the message acts, or a command such as Undo
    // would change the history while a solve is still making turns.
    focusTest();
    stopPlaybackFor(m);
    search_.noticeInput(m);
    Puzzle& p = s_.puzzle;
    switch (m.kind) {
    case MessageKind::Create:
        create();
        break;
    // Both ways of closing only post Quit. The Quit message itself needs nothing here.
    case MessageKind::Destroy:
    case MessageKind::Close:
        quit();
        break;
    case MessageKind::Paint:
        paint();
        break;
    case MessageKind::Size:
        relayout();
        break;
    case MessageKind::Command:
        command(m.command);
        break;
    case MessageKind::LeftButtonDown: {
        // The braces end the context with the case, before the next message.
        DrawingContext dc(s_);
        pressPointer(drag_, p, m);
        break;
    }
    case MessageKind::PointerMove: {
        DrawingContext dc(s_);
        dragPointer(drag_, p, m);
        break;
    }
    case MessageKind::LeftButtonUp: {
        DrawingContext dc(s_);
        releasePointer(drag_, p, m);
        break;
    }
    case MessageKind::RightButtonDown: {
        DrawingContext dc(s_);
        randomizePuzzle(p);
        break;
    }
    case MessageKind::MiddleButtonDown:
        // The help promises the middle button toggles practice mode, as P does.
        command(commandNumber(Command::TogglePractice));
        break;
    case MessageKind::MouseWheel:
        wheel(m);
        break;
    case MessageKind::TimerTick:
        // A tick can still be waiting in the queue after the timer was taken away; it is dropped.
        if (timer_) {
            DrawingContext dc(s_);
            // Input already waiting behind the tick came first: it stops a playing solve
            // before another turn, however late the loop takes the tick.
            if (playbackBusy(p) && s_.queue.anyPending([this](const Message& q) {
                    // The queue holds raw key presses, and the test for commands would not
                    // recognise those. A waiting U key has to become Undo before it counts as a
                    // reason to stop. When something waiting does stop the solve, this tick makes
                    // no turn and the input is handled when its own message comes.
                    const std::optional<Message> translated = translate(q);  // as the loop will hand it over
                    return stopsPlayback(translated ? *translated : q);
                }))
                stopPlayback(p);
            else
                timer_->runDue(m.command);
        }
        break;
    case MessageKind::KeyDown:
    case MessageKind::Quit:
    // The focus test at the top has already done the work for a focus change.
    case MessageKind::FocusChange:
        break;
    }
}

void WindowProcedure::focusTest() {
    Puzzle& p = s_.puzzle;
    // The window's real focus is compared with the remembered one at every message, so a missed or
    // repeated focus message does no harm. When both agree, no context is opened.
    const bool focused = s_.window.hasFocus();
    if (focused && p.ui.focus == 0) {
        DrawingContext dc(s_);
        focusIn(p);
    } else if (!focused && p.ui.focus == 1) {
        DrawingContext dc(s_);
        focusOut(p);
    }
}

void WindowProcedure::create() {
    Puzzle& p = s_.puzzle;
    // The configuration comes first, because the background, renderer, marks and record text below
    // are all taken from the settings.
    readConfiguration(p);
    s_.window.setBackground(p.settings.background);
    s_.window.showRenderer(p.settings.renderer);
    showViewChoices();
    // The window is not on the screen yet, so a notice from the records is kept for the first
    // paint.
    noteAtStart(startRecords(s_.records, p));
    s_.status.setRecordText(p.settings.orient, p.settings.practice);
    s_.status.updateTitle(p);
}

void WindowProcedure::noteAtStart(const std::string& notice) {
    // An empty notice is skipped, so no stray blank lines appear. Two notices "A" and "B" become
    // one box with "A", a blank line and "B".
    if (notice.empty()) return;
    startNotice_ = startNotice_.empty() ? notice : startNotice_ + "\n\n" + notice;
}

void WindowProcedure::quit() {
    s_.puzzle.game.history.undoList.clear();
    s_.puzzle.game.history.redoList.clear();
    // Quitting is a posted message, not an immediate exit, so the handler running now finishes
    // normally. A Close followed by a Destroy clears empty lists and posts again.
    Message q = plainMessage(MessageKind::Quit);
    q.exitCode = 0;
    s_.queue.post(q);
}

void WindowProcedure::paint() {
    {
        // The inner block ends the context before the search gets its turn and before a box opens.
        DrawingContext dc(s_);
        viewsOf(s_.puzzle).paintView(s_.puzzle);
    }
    search_.afterPaint();
    // The first paint means the window is on the screen: a start-up notice goes over it.
    if (!startNotice_.empty()) {
        // The text is taken out before the box opens; a paint handled while the box is up then
        // finds nothing to show again.
        const std::string notice = std::exchange(startNotice_, {});
        s_.window.messageBox(notice, "Warning", BoxIcon::None);
    }
}

// Posting makes this usable inside a drawing scope, where painting at once would nest a second
// context.
void WindowProcedure::invalidate() { s_.queue.post(plainMessage(MessageKind::Paint)); }

void WindowProcedure::relayout() {
    // The view is measured first, so that the posted paint draws with the new layout.
    viewsOf(s_.puzzle).resizeView(s_.puzzle);
    invalidate();
}

void WindowProcedure::resetAndRepaint() {
    resetAndResize(s_.puzzle);
    invalidate();
}

void WindowProcedure::wheel(const Message& m) {
    DrawingContext dc(s_);
    // Control with the wheel zooms a renderer's free camera wherever the pointer is, so a
    // cube that grows under the pointer never starts turning; a renderer without one keeps
    // Control's whole-cube turn. Without Control the wheel means what it means in every view.
    if (m.control && viewsOf(s_.puzzle).zoomView(s_.puzzle, m.wheelDelta)) return;
    int x = 0, y = 0;
    s_.window.cursorPosition(x, y);
    // A delta of 120 turns up and -120 turns down, while exactly 60 or -60 does nothing. A larger
    // delta such as 360 still makes one turn, since only the sign and the threshold count.
    if (m.wheelDelta > kWheelThreshold)
        movePuzzleInput(s_.puzzle, x, y, kUp, m.control, m.tab);
    else if (m.wheelDelta < -kWheelThreshold)
        movePuzzleInput(s_.puzzle, x, y, kDown, m.control, m.tab);
}

void WindowProcedure::pointerMove(Direction direction, bool control) {
    DrawingContext dc(s_);
    int x = 0, y = 0;
    s_.window.cursorPosition(x, y);
    Puzzle& p = s_.puzzle;
    // Either the keyboard cursor or the mouse pointer chooses the piece, never both. The pointer's
    // turn needs no repaint afterwards, as no cursor mark was the target.
    if (!cursorTakesDirectionKeys(p, x, y)) {
        movePuzzleInput(p, x, y, direction, control, false);
        return;
    }
    movePuzzleAt(p, p.ui.cursor.face, quadrantOf(p.ui.cursor), direction, control, false);
    invalidate();  // the turn drew over the cursor's mark
}

void WindowProcedure::setUpScrambleCommand() {
    const std::optional<std::string> text =
        s_.window.askText("Set up scramble", "The scramble in notation, for example UF DB x' (typed or pasted):");
    // A cancelled question leaves the puzzle as it is.
    if (!text) return;
    SetUpOutcome outcome;
    {
        // The outcome is declared outside so that the context can close before an error box opens.
        DrawingContext dc(s_);
        outcome = setUpScramble(s_.puzzle, s_.status, *text);
    }
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "wgyrel: %s\n", outcome.error.c_str());
        s_.window.messageBox(outcome.error, "Set up scramble", BoxIcon::Exclamation);
        return;
    }
    invalidate();
    showStatus(outcome.status);
}

void WindowProcedure::dailyPuzzle() {
    // The clock is read once, so the date shown and the seed cannot fall on different days around
    // midnight. UTC gives players in all time zones the same date at the same moment.
    const CalendarDate today = utcCalendarDate(std::time(nullptr));
    search_.scrambleDaily(isoDate(today), dailySeed(today));
}

void WindowProcedure::showRenderer(Renderer renderer) {
    Puzzle& p = s_.puzzle;
    if (p.settings.renderer != renderer) {
        p.settings.renderer = renderer;
        s_.window.showRenderer(p.settings.renderer);
        s_.status.updateTitle(p);
    }
    // Marks and layout are refreshed even when the renderer was already in use.
    showViewChoices();
    relayout();
}

void WindowProcedure::showViewChoices() {
    const Puzzle& p = s_.puzzle;
    // Every mark is set, not just the new one, so the former choice loses its tick.
    for (Renderer renderer : kRenderers)
        s_.window.setCommandChecked(rendererCommandNumber(renderer), p.settings.renderer == renderer);
    for (int view = 0; view < kViewAngles; ++view)
        s_.window.setCommandChecked(viewAngleCommandNumber(view), p.settings.view == view);
}

void WindowProcedure::showStatus(const std::string& message) { showStatus(StatusMessage{StatusKind::Text, message}); }

void WindowProcedure::showStatus(StatusMessage message) {
    // A message without words leaves the last one standing. The test has to come before the move
    // below, which may empty the message.
    if (titleWords(message).empty()) return;
    s_.status.say(std::move(message));
    s_.status.updateTitle(s_.puzzle);
}

void WindowProcedure::preferences() {
    // The dialog changes the settings directly, so the value before it is kept for comparison.
    // Cancelling leaves both equal, and the build is neither started nor stopped.
    const bool buildBefore = s_.puzzle.settings.backgroundTables != 0;
    if (preferencesEditor_) choosePreferences(s_, *preferencesEditor_);
    // Turned on, the build starts at once (the game is up); turned off, it stops.
    const bool build = s_.puzzle.settings.backgroundTables != 0;
    if (build != buildBefore) search_.setBackgroundBuild(build, std::chrono::milliseconds(0));
    showViewChoices();
}

void WindowProcedure::command(int number) {
    Puzzle& p = s_.puzzle;
    // Fixed commands are matched by name first; numbers that carry a value, such as a renderer, an
    // angle or a direction, are decoded after the switch.
    switch (static_cast<Command>(number)) {
    case Command::Get: {
        // Reading draws the position it restored, so it gets a context to draw into.
        SavedGameResult loaded;
        {
            DrawingContext dc(s_);
            loaded = getPlayersGame(p, savedGamePaths(dataDirectory()), s_.window);
        }
        relayout();
        showStatus(savedGameMessage(loaded));
        return;
    }
    case Command::Write:
        showStatus(savedGameMessage(writePlayersGame(p, savedGamePaths(dataDirectory()), s_.window)));
        return;
    case Command::Quit: quit(); return;
    case Command::Minimise: hidePuzzle(p); return;
    case Command::Undo: { DrawingContext dc(s_); undoMove(p); return; }
    case Command::Redo: { DrawingContext dc(s_); redoMove(p); return; }
    // Clear, practice and orient change the state without a context, because the repaint posted
    // afterwards shows the result. Undo and redo get one to draw their turn.
    case Command::Clear: clearPuzzle(p); resetAndRepaint(); return;
    case Command::TogglePractice: practicePuzzle(p); resetAndRepaint(); return;
    case Command::Randomize: { DrawingContext dc(s_); randomizePuzzle(p); return; }
    case Command::AutoSolve: { DrawingContext dc(s_); solvePuzzle(p); return; }
    case Command::ToggleOrient: orientizePuzzle(p); resetAndRepaint(); return;
    case Command::Faster: speedPuzzle(p); return;
    case Command::Slower: slowPuzzle(p); return;
    case Command::ToggleSound: soundPuzzle(p); return;
    // Resetting the view drops any free camera position, which would otherwise hide the new angle.
    case Command::NextView: viewPuzzle(p); viewsOf(p).resetView(p); showViewChoices(); relayout(); return;
    case Command::ResetView: viewsOf(p).resetView(p); relayout(); return;
    case Command::ZoomIn: { DrawingContext dc(s_); viewsOf(p).zoomView(p, kWheelNotch); return; }
    case Command::ZoomOut: { DrawingContext dc(s_); viewsOf(p).zoomView(p, -kWheelNotch); return; }
    case Command::SwitchRenderer:
        dimPuzzle(p);
        s_.window.showRenderer(p.settings.renderer);
        showViewChoices();
        relayout();
        return;
    // No context is opened for the search commands: they open their own through the callback given
    // in the constructor.
    case Command::Hint: search_.hint(); return;
    case Command::SolveFewest: search_.solveFewest(); return;
    case Command::ScrambleRandom: search_.scrambleRandom(); return;
    case Command::SearchUpdate: search_.update(); return;
    case Command::PlayBestFound: search_.playBestFound(); return;
    case Command::CancelSearch: search_.cancelSearch(); return;
    case Command::Statistics: showStatistics(s_.window, s_.status, statistics_, p); return;
    case Command::Preferences: preferences(); return;
    case Command::CopyMoves: showStatus(copyMoves(p.game.history, s_.window)); return;
    case Command::PasteMoves: {
        DrawingContext dc(s_);
        showStatus(pasteMoves(p, s_.window));
        return;
    }
    case Command::PlayTypedMoves: {
        DrawingContext dc(s_);
        showStatus(playTypedMoves(p, s_.window));
        return;
    }
    case Command::TypeMoves: s_.window.openMoveEntry(); return;
    case Command::SetUpScramble: setUpScrambleCommand(); return;
    case Command::CopyScramble: showStatus(copyScramble(p, s_.window)); return;
    case Command::DailyPuzzle: dailyPuzzle(); return;
    case Command::ToggleMoveList: s_.window.toggleMoveList(); return;
    case Command::ToggleStatusBar: s_.window.toggleStatusBar(); return;
    case Command::Description: s_.window.helpBox(std::string(descriptionText()), "Description", BoxIcon::Question); return;
    case Command::Features: s_.window.helpBox(std::string(featuresText()), "Features", BoxIcon::Exclamation); return;
    case Command::References: s_.window.helpBox(std::string(referencesText()), "References", BoxIcon::Information); return;
    case Command::Jumbling: s_.window.showJumbling(); return;
    case Command::About: s_.window.aboutBox(); return;
    default: break;
    }
    if (const Renderer renderer = rendererOfCommand(number); renderer != Renderer::None) {
        showRenderer(renderer);
        return;
    }
    if (number >= viewAngleCommandNumber(0) && number < viewAngleCommandNumber(kViewAngles)) {
        // The offset from the first angle's number is the angle: first number plus 2 sets view 2.
        p.settings.view = number - viewAngleCommandNumber(0);
        viewsOf(p).resetView(p);
        showViewChoices();
        relayout();
        return;
    }
    // The cursor is asked before the keypad ranges are tried, and a true result means it took the
    // command.
    if (moveKeyboardCursor(p, number)) {
        invalidate();
        return;
    }
    // The higher base is tested first. A number of kKeypadPlain plus a direction fails here,
    // passes the second test and turns a piece; with kKeypadControl as base the same direction
    // turns the whole cube. isDirection rejects offsets in between, so other numbers do nothing.
    if (number >= kKeypadControl && isDirection(number - kKeypadControl))
        pointerMove(static_cast<Direction>(number - kKeypadControl), true);
    else if (number >= kKeypadPlain && number < kKeypadControl && isDirection(number - kKeypadPlain))
        pointerMove(static_cast<Direction>(number - kKeypadPlain), false);
}
