// The window procedure driven by scripted messages through the fake window system:
// creation, mouse, wheel and keypad input, the command table, quitting, focus and boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/events.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "shell/play/commands.h"
#include "shell/play/message_queue.h"
#include "shell/store/records.h"
#include "shell/present/status_line.h"
#include "shell/control/window_procedure.h"
#include "solver/solver.h"
#include "tests/support/engine_fakes.h"
#include "tests/support/fake_timer.h"
#include "tests/support/fake_window_system.h"

namespace fs = std::filesystem;

namespace {

// Picking on a grid of 100-pixel cells: face = x / 100 (0..5), quadrant = y / 100 (0..3);
// nothing elsewhere. Records what the shell and the engine asked of it.
class GridView final : public GridPickingView {
public:
    // Cells are kGridCell pixels wide in the base class, while at() below assumes 100; both must
    // agree, or every pointer position in these tests lands on another cell.
    GridView() : GridPickingView(kGridCell) {}
    int resizes = 0, paints = 0;
    std::vector<bool> frames;
    std::vector<std::pair<int, int>> mapped;  // (face, direction) asked of mapScreenDirection
    // The context in force at each paint, taken from the puzzle's seams at that moment, since it
    // may be gone again once the operation ends.
    std::vector<Canvas*> paintContexts;

    void resizeView(Puzzle&) override { ++resizes; }
    void paintView(Puzzle& p) override {
        ++paints;
        paintContexts.push_back(p.seams.dc);
    }
    void drawFrame(Puzzle&, bool focused) override { frames.push_back(focused); }
    // Leaves `direction` as it came and accepts it, so the direction a test reads in `mapped` is
    // the one the input code asked for, before any view could change it. An entry here also proves
    // that the input found a face: input outside the cube is expected to leave `mapped` alone.
    bool mapScreenDirection(Puzzle&, int face, int& direction) override {
        mapped.emplace_back(face, direction);
        return true;
    }
    // A free camera, as the 3-D model has.
    int cameraDrags = 0, viewResets = 0;
    std::vector<int> zooms;
    // Counts and answers in one expression: the count is already 1 or more when compared, so the
    // drag is reported as taken.
    bool dragView(Puzzle&, int, int, int, int) override { return ++cameraDrags > 0; }
    // Set to false, it makes zoomView refuse without recording anything, which is how a view
    // without a camera answers.
    bool hasCamera = true;
    bool zoomView(Puzzle&, int delta) override {
        if (!hasCamera) return false;
        zooms.push_back(delta);
        return true;
    }
    void resetView(Puzzle&) override { ++viewResets; }
};

// Counts the events on their way to the status line.
class CountingEvents final : public EventSink {
public:
    // Keeps a reference to the next sink, so that sink must outlive this one; the fixture declares
    // `status` before `events` for that reason.
    explicit CountingEvents(EventSink& next) : next_(next) {}
    std::vector<PuzzleEvent> events;
    // Called after the event is recorded but before it is passed on, so a hook sees the puzzle
    // before the next sink has reacted. Empty by default, hence the test before each call.
    std::function<void(PuzzleEvent)> onEvent;  // runs as each event arrives
    // Adds the result of each comparison as 0 or 1. The total runs from the last time `events` was
    // cleared, so tests clear it before counting a phase of their own.
    int count(PuzzleEvent code) const {
        int n = 0;
        for (PuzzleEvent e : events) n += e == code;
        return n;
    }
    void onMoveEvent(Puzzle& p, PuzzleEvent code) override {
        events.push_back(code);
        if (onEvent) onEvent(code);
        next_.onMoveEvent(p, code);
    }
    void onPuzzleEvent(Puzzle& p, PuzzleEvent code) override {
        events.push_back(code);
        if (onEvent) onEvent(code);
        next_.onPuzzleEvent(p, code);
    }

private:
    EventSink& next_;
};

// A created window with the flat renderer, practice on and no pause between solver turns,
// in a temporary data directory and current directory.
class WindowFixture : public ::testing::Test {
protected:
    // The process number keeps test programs running at the same time out of each other's files.
    // Tests within one process share the path, so SetUp empties it first.
    fs::path root = fs::temp_directory_path() / ("gyrel-window-" + std::to_string(::getpid()));
    // Taken while the fixture is constructed, before SetUp changes the directory; TearDown needs
    // the old value.
    fs::path saved = fs::current_path();

    // Members are built in the order written: `status` is given `records`, `events` is given
    // `status`, and `procedure` is given five of the members above it. Moving one above what it is
    // given would hand over an object not yet constructed.
    Puzzle p;
    FakeWindowSystem window;
    GridView view;
    MessageQueue queue;
    RecordTable records;
    StatusLine status{records};
    CountingEvents events{status};
    FakeTimer timer;
    WindowProcedure procedure{{p, window, queue, status, records}};

    // The order matters. The directories and the environment variable must be in place before the
    // Create message, whose handling looks for files, and the seams must be set and the procedure
    // installed before the queue runs. Each test therefore starts from a window that went through
    // real creation handling.
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "work");
        ::setenv("GYREL_DATA_DIR", (root / "data").c_str(), 1);
        fs::current_path(root / "work");

        p.seams.window = &window;
        p.seams.views = &view;
        p.seams.events = &events;
        procedure.install();
        post(plainMessage(MessageKind::Create));
        run();
        // Assigned after Create because creation starts with the solid model, as the first test
        // checks; set earlier, the value would be replaced. A plain assignment also adds nothing
        // to `renderersShown`.
        p.settings.renderer = Renderer::FlatNet;
        p.settings.delay = 0;
        // Events from creation must not enter the counts a test makes.
        events.events.clear();
    }
    // The old directory is restored first, so that the process is not left standing in a directory
    // that the next line deletes.
    void TearDown() override {
        fs::current_path(saved);
        fs::remove_all(root);
    }

    void post(const Message& m) { queue.post(m); }
    // The result holds an exit status once a message has asked to quit. send() drops it, so the
    // quit tests post their message and call run() themselves.
    std::optional<int> run() { return queue.runPending(); }
    // Posts and drains at once, so the message is fully handled on return. Tests that need several
    // messages waiting together use post() and then run().
    void send(const Message& m) {
        post(m);
        run();
    }
    // Carries no pointer position: keys act on the cell under window.cursorX and cursorY, so a
    // test calls pointAt() first when the place matters.
    void key(Key k, char32_t character = 0, KeyModifiers modifiers = {}) {
        Message m = plainMessage(MessageKind::KeyDown);
        m.key = k;
        m.character = character;
        m.modifiers = modifiers;
        send(m);
    }
    void letter(char c) { key(Key::Character, static_cast<char32_t>(c)); }
    // Puts the position in the message itself, unlike keys and the wheel, and leaves the window's
    // cursor where it was. It also serves for PointerMove, with that kind passed in.
    void button(MessageKind kind, int x, int y, bool control = false, bool tab = false) {
        Message m = plainMessage(kind);
        m.x = x;
        m.y = y;
        m.control = control;
        m.tab = tab;
        send(m);
    }
    // Sends the press and the release with no pointer move between them, so the move must follow
    // from the two end points alone.
    void drag(int x0, int y0, int x1, int y1, bool control = false) {
        button(MessageKind::LeftButtonDown, x0, y0, control);
        button(MessageKind::LeftButtonUp, x1, y1, control);
    }
    // Sets no position; the cell acted on comes from the window's cursor.
    void wheel(int delta, bool control = false) {
        Message m = plainMessage(MessageKind::MouseWheel);
        m.wheelDelta = delta;
        m.control = control;
        send(m);
    }
    void controlWheel(int delta) { wheel(delta, true); }
    // The centre of (face, quadrant) on the grid.
    static std::pair<int, int> at(int face, int quadrant) { return {face * 100 + 50, quadrant * 100 + 50}; }
    // Moves the cursor the window reports without sending a message, so nothing reacts until the
    // next key or wheel turn.
    void pointAt(int face, int quadrant) {
        window.cursorX = at(face, quadrant).first;
        window.cursorY = at(face, quadrant).second;
    }
    // The length of the undo list, which is not the counter shown in the title: a solve in
    // practice mode zeroes the counter and keeps the list.
    int movesMade() const { return p.game.history.undoList.count(); }
    // Needs at least one title, which creation supplies. The reference points into a growing
    // vector, so copy the string before doing anything that may set another title.
    const std::string& title() const { return window.titles.back(); }
    // The length is compared first because the subtraction is unsigned and would wrap around for a
    // text shorter than the tail.
    bool endsWith(const std::string& text, const std::string& tail) const {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    // Plays turns from the main loop on `timer` (without it every solve is made at once).
    void playOnTimer() { procedure.setFrameTimer(&timer); }
    // Lets the timer tick, each tick handled by the loop, until `moves` turns were made.
    void tickUntilMoved(int moves) {
        while (events.count(PuzzleEvent::Moved) < moves && timer.fire()) run();
    }
    // Leaves practice mode and scrambles, so that moves count toward a record.
    void scramble() {
        // The key toggles the mode, so it is sent just when practice is on; sent blindly it could
        // switch practice back on.
        if (p.settings.practice) letter('p');
        button(MessageKind::RightButtonDown, 0, 0);
    }
};

TEST_F(WindowFixture, CreationReadsTheSettingsAndShowsTheFirstTitle) {
    // front() is the title set during creation, before SetUp chose the flat renderer, hence the GL
    // name here and the 2d name in later tests.
    EXPECT_EQ(window.titles.front(), "wgyrelGL: (0/practice) - Welcome");
    EXPECT_EQ(window.backgroundsSet, 1);
    EXPECT_EQ(window.background, p.settings.background);
    ASSERT_FALSE(window.renderersShown.empty());
    EXPECT_EQ(window.renderersShown.front(), Renderer::SolidModel);
    EXPECT_TRUE(checkSolved(p));
    // The configuration clears `focus`; the focus test of the next message sets it again.
    EXPECT_EQ(p.ui.focus, 0);
    // The kind of message is not what matters: the focus test runs before whichever message comes
    // next.
    send(plainMessage(MessageKind::FocusChange));
    EXPECT_EQ(p.ui.focus, 1);
}

TEST_F(WindowFixture, AFirstStartHasNoBoxAnUnreadableRecordsFileOneAtTheFirstPaint) {
    // SetUp's creation found no records file anywhere: a first start.
    send(plainMessage(MessageKind::Paint));
    EXPECT_TRUE(window.boxes.empty());

    // A directory under that name exists but cannot be read as a file, which separates
    // "unreadable" from the "absent" of a first start.
    fs::create_directory(root / "work" / "gyrel.scores");  // there, but no file to read
    send(plainMessage(MessageKind::Create));
    EXPECT_TRUE(window.boxes.empty()) << "the box waits until the window is painted";
    send(plainMessage(MessageKind::Paint));
    ASSERT_EQ(window.boxes.size(), 1u);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a test for a prefix.
    EXPECT_EQ(window.boxes[0].text.rfind("Cannot read ", 0), 0u);
    EXPECT_EQ(window.boxes[0].caption, "Warning");
    send(plainMessage(MessageKind::Paint));
    EXPECT_EQ(window.boxes.size(), 1u) << "once only";
}

TEST_F(WindowFixture, DragsOnTheSameFaceAndAcrossFaces) {
    struct Case {
        int pressFace, pressQuadrant, releaseFace, releaseQuadrant;
        int moves;               // moves made
        const char* titleTail;   // end of the title afterwards
    };
    // Every tail runs to the end of the title, so one ending in "- " also proves that no message
    // follows. The first row includes the program name too, to fix the renderer part of the title.
    const std::vector<Case> cases = {
        {2, 0, 2, 1, 1, "wgyrel2d: (1/practice) - "},
        {2, 0, 2, 3, 1, "(1/practice) - "},
        {2, 0, 2, 2, 0, "(0/practice) - Illegal move"},  // diagonally opposite quadrant
        {2, 0, 2, 0, 0, "(0/practice) - "},              // released where pressed
        {0, 2, 1, 0, 1, "(1/practice) - "},              // across to a neighbouring face
        {0, 0, 1, 0, 0, "(0/practice) - Illegal move"},  // that corner does not touch face 1
    };
    for (const Case& c : cases) {
        // Without the reset the count would carry over, and the second row would read 2 instead of
        // 1.
        letter('c');  // a fresh, solved puzzle and counter
        auto [x0, y0] = at(c.pressFace, c.pressQuadrant);
        auto [x1, y1] = at(c.releaseFace, c.releaseQuadrant);
        drag(x0, y0, x1, y1);
        EXPECT_EQ(movesMade(), c.moves) << c.pressFace << c.pressQuadrant << c.releaseFace << c.releaseQuadrant;
        EXPECT_TRUE(endsWith(title(), c.titleTail)) << title();
    }
}

// Tries the refusal by mouse and by keypad, since each reaches the move by its own input path, and
// then shows that Control is exempt.
TEST_F(WindowFixture, ASolvedPuzzleRefusesMovesOutsidePractice) {
    letter('p');  // practice off
    ASSERT_EQ(p.settings.practice, 0);
    auto [x0, y0] = at(2, 0);
    auto [x1, y1] = at(2, 1);
    drag(x0, y0, x1, y1);
    EXPECT_EQ(movesMade(), 0);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_TRUE(endsWith(title(), " - Randomize (z) to start")) << title();

    pointAt(2, 0);
    key(Key::Down);
    EXPECT_EQ(movesMade(), 0);
    EXPECT_TRUE(endsWith(title(), " - Randomize (z) to start")) << title();

    // With Control the whole cube still turns.
    drag(x0, y0, x1, y1, true);
    EXPECT_EQ(movesMade(), 1);
}

TEST_F(WindowFixture, NoRecordWithoutARandomize) {
    // Outside practice mode a solved puzzle still takes a Tab move (never refused, never
    // judged); whatever brings it back to solved afterwards sets no record.
    // Script: t Tab drag, d the same drag plain, u undo, r redo, w save, g read back.
    struct Case {
        const char* script;
        const char* titleTail;
    };
    // The drag undoes itself when made twice, so "td" ends solved just as "tu" does. "tdur"
    // solves, steps back and solves again through redo. The two scripts with w and g read the game
    // back before the final solve, which changes the message to the cheating one.
    const Case cases[] = {
        {"tu", " - Randomize (z) to start"},
        {"td", " - Randomize (z) to start"},
        {"tdur", " - Randomize (z) to start"},
        {"twgu", " - No cheating guest!!"},
        {"twgdud", " - No cheating guest!!"},
    };
    const auto [x0, y0] = at(2, 0);
    const auto [x1, y1] = at(2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The mode is settled before the clear, and the assertion after it confirms that clearing
        // left practice off. Each script thus starts solved, with an empty history and outside
        // practice.
        if (p.settings.practice) letter('p');
        letter('c');
        ASSERT_EQ(p.settings.practice, 0);
        for (const char step : std::string(c.script)) {
            if (step == 't') {
                // The last argument is Tab and the one before it Control; the press and the
                // release both carry the flag.
                button(MessageKind::LeftButtonDown, x0, y0, false, true);
                button(MessageKind::LeftButtonUp, x1, y1, false, true);
            } else if (step == 'd') {
                drag(x0, y0, x1, y1);
            } else {
                letter(step);
            }
        }
        EXPECT_TRUE(checkSolved(p));
        EXPECT_TRUE(endsWith(title(), c.titleTail)) << title();
        // -1 is the value of an entry nobody has set. The two file checks below cover both places
        // where a record could be written.
        EXPECT_EQ(records.records[0].moves, -1);
        EXPECT_FALSE(fs::exists(root / "work" / "gyrel.scores"));
        EXPECT_FALSE(fs::exists(root / "data" / "gyrel.scores"));
    }
}

// The undo list holds more moves than the counter has counted: after the solve the counter is 0
// with 2 moves left to undo, so plain subtraction would arrive at -2.
TEST_F(WindowFixture, TheCountShownIsNeverNegative) {
    // A solve in practice mode zeroes the counter but keeps the moves to undo.
    ASSERT_EQ(p.settings.practice, 1);
    const auto [x0, y0] = at(2, 0);
    const auto [x1, y1] = at(2, 1);
    // Two equal drags return the cube to solved, which resets the counter while both moves stay in
    // the list.
    drag(x0, y0, x1, y1);
    drag(x0, y0, x1, y1);
    ASSERT_TRUE(checkSolved(p));
    ASSERT_EQ(movesMade(), 2);
    // Marks where the titles of the undos and the redo begin, so that the last loop inspects those
    // in between as well as the final ones.
    const std::size_t before = window.titles.size();
    letter('u');
    letter('u');
    EXPECT_TRUE(endsWith(title(), "(0/practice) - ")) << title();
    // Shows that the count was held at 0 and not merely displayed so: a hidden -2 would become -1
    // here, not 1.
    letter('r');
    EXPECT_TRUE(endsWith(title(), "(1/practice) - ")) << title();
    for (std::size_t i = before; i < window.titles.size(); ++i)
        EXPECT_EQ(window.titles[i].find("(-"), std::string::npos) << window.titles[i];
}

TEST_F(WindowFixture, WheelMovesOnlyBeyondSixty) {
    struct Case {
        int delta;
        int direction;  // -1: nothing asked
    };
    // The limit is strict on both sides: 60 and -60 do nothing, 61 and -61 turn. A positive delta
    // asks for direction 0 and a negative one for 2, and a larger delta still makes a single move,
    // as 120 shows.
    const std::vector<Case> cases = {{60, -1}, {-60, -1}, {0, -1}, {61, 0}, {120, 0}, {-120, 2}, {-61, 2}};
    for (const Case& c : cases) {
        // The recorded requests are cleared for each row, but moves pile up across rows, so the
        // count is compared with its value just before the wheel turn.
        view.mapped.clear();
        const int before = movesMade();
        pointAt(3, 1);
        wheel(c.delta);
        if (c.direction < 0) {
            EXPECT_TRUE(view.mapped.empty()) << c.delta;
            EXPECT_EQ(movesMade(), before) << c.delta;
        } else {
            ASSERT_EQ(view.mapped.size(), 1u) << c.delta;
            EXPECT_EQ(view.mapped[0], std::make_pair(3, c.direction));
            EXPECT_EQ(movesMade(), before + 1) << c.delta;
        }
    }
}

TEST_F(WindowFixture, HeldButtonPreviewsTheTurnAndOnTheBackgroundTurnsTheCamera) {
    // The press and the moves arrive as separate messages, so what was pressed has to be
    // remembered between them.
    auto moveTo = [&](int x, int y) { button(MessageKind::PointerMove, x, y); };
    button(MessageKind::LeftButtonDown, at(2, 0).first, at(2, 0).second);
    moveTo(at(2, 1).first, at(2, 1).second);
    // An empty FacetSet means no preview; any difference from it means that some facets are
    // marked.
    EXPECT_NE(p.ui.preview, FacetSet{});
    moveTo(at(2, 2).first, at(2, 2).second);  // the opposite quadrant: no turn there
    EXPECT_EQ(p.ui.preview, FacetSet{});
    // Returning to a valid quadrant before the release shows that passing over an illegal one does
    // not spoil the drag.
    moveTo(at(2, 1).first, at(2, 1).second);
    button(MessageKind::LeftButtonUp, at(2, 1).first, at(2, 1).second);
    EXPECT_EQ(movesMade(), 1);
    EXPECT_EQ(p.ui.preview, FacetSet{});
    EXPECT_EQ(view.cameraDrags, 0);

    // 650 / 100 gives face 6, one past the last, so nothing is picked and the drag belongs to the
    // camera.
    button(MessageKind::LeftButtonDown, 650, 50);  // the background
    moveTo(660, 70);
    // Now over a piece, yet still a camera drag: the place of the press decides, not where the
    // pointer has got to. Hence two camera drags, no preview, and no move on release.
    moveTo(at(2, 1).first, at(2, 1).second);
    button(MessageKind::LeftButtonUp, at(2, 1).first, at(2, 1).second);
    EXPECT_EQ(view.cameraDrags, 2);
    EXPECT_EQ(movesMade(), 1);
    EXPECT_EQ(p.ui.preview, FacetSet{});
}

// The wheel means the same in every view: over a piece it turns it, on the background it
// does nothing. Zoom is Control with the wheel, wherever the pointer is, and + and -.
TEST_F(WindowFixture, ControlWheelAndPlusMinusZoomThePlainWheelNeverDoes) {
    window.cursorX = 650;
    window.cursorY = 50;
    wheel(120);  // the background
    wheel(-120);
    EXPECT_TRUE(view.zooms.empty());
    EXPECT_EQ(movesMade(), 0);
    pointAt(3, 1);
    // 30 would be ignored by the plain wheel, whose limit is 60, but it reaches the camera
    // unchanged.
    controlWheel(30);  // over a piece: any turn zooms, also one below the pieces' threshold
    controlWheel(-120);
    controlWheel(120);
    EXPECT_EQ(view.zooms, (std::vector<int>{30, -120, 120}));
    EXPECT_EQ(movesMade(), 0) << "Control with the wheel never turns a piece of the 3-D model";
    // Plus and equals both zoom in by 120, the amount of a wheel step in this test, and minus
    // zooms out by the same.
    letter('+');
    letter('=');
    letter('-');
    EXPECT_EQ(view.zooms, (std::vector<int>{30, -120, 120, 120, 120, -120}));
    // With the pointer still over face 3, the plain wheel turns the piece and leaves the list of
    // zooms at six entries.
    wheel(120);
    EXPECT_EQ(movesMade(), 1);
    EXPECT_EQ(view.zooms.size(), 6u);
}

TEST_F(WindowFixture, VAndBPutThePresetViewBack) {
    // The starting angle is read and not assumed; the modulo covers the wrap from the last of the
    // four angles to the first.
    const int view0 = p.settings.view;
    letter('v');
    EXPECT_EQ(view.viewResets, 1);
    EXPECT_EQ(p.settings.view, (view0 + 1) % 4);
    // The angle stays where V left it while the reset count goes up, so this key restores the view
    // without stepping it.
    letter('b');  // back to the same viewing angle
    EXPECT_EQ(view.viewResets, 2);
    EXPECT_EQ(p.settings.view, (view0 + 1) % 4);
}

// A renderer without a free camera keeps Control's whole-cube turn on the wheel.
TEST_F(WindowFixture, ControlWheelTurnsTheWholeCubeWhereNoCameraZooms) {
    // zoomView now returns false, and that answer is what sends the wheel on to the whole-cube
    // turn.
    view.hasCamera = false;
    pointAt(3, 1);
    controlWheel(120);
    EXPECT_TRUE(view.zooms.empty());
    EXPECT_EQ(movesMade(), 1);
}

// The View menu's choices: each renderer and each viewing angle, with their check marks.
TEST_F(WindowFixture, RendererAndViewingAngleCommandsShowTheirChoice) {
    struct Case {
        char key;
        Renderer renderer;
        int view;
    };
    // A view of -1 marks a row that chooses a renderer and leaves the angle unchecked. The rows
    // build on each other: the digit keys keep the renderer chosen before them, so '4' still shows
    // the solid model and '2' the flat net.
    const Case cases[] = {{'d', Renderer::SolidModel, -1}, {'1', Renderer::SolidModel, 0}, {'4', Renderer::SolidModel, 3},
                          {'i', Renderer::Isometric, -1}, {'n', Renderer::FlatNet, -1},       {'2', Renderer::FlatNet, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        // Read for each row, because the count of resets keeps growing through the table.
        const int resets = view.viewResets;
        letter(c.key);
        EXPECT_EQ(p.settings.renderer, c.renderer);
        EXPECT_EQ(window.renderersShown.back(), c.renderer);
        // Checks the unchosen entries too: a menu that set the new mark without removing the old
        // one would fail here.
        for (Renderer renderer : kRenderers)
            EXPECT_EQ(window.checked[rendererCommandNumber(renderer)], renderer == c.renderer) << rendererNumber(renderer);
        if (c.view >= 0) {
            EXPECT_EQ(p.settings.view, c.view);
            EXPECT_EQ(view.viewResets, resets + 1);
        }
        // Runs for the renderer rows as well, where the angle's mark must stay as it was.
        for (int angle = 0; angle < kViewAngles; ++angle)
            EXPECT_EQ(window.checked[viewAngleCommandNumber(angle)], angle == p.settings.view) << angle;
    }
    EXPECT_EQ(title().rfind("wgyrel2d: ", 0), 0u) << title();
    letter('m');  // Dimension still steps, and the choice follows
    EXPECT_EQ(p.settings.renderer, Renderer::SolidModel);
    EXPECT_TRUE(window.checked[rendererCommandNumber(Renderer::SolidModel)]);
    EXPECT_FALSE(window.checked[rendererCommandNumber(Renderer::FlatNet)]);
}

TEST_F(WindowFixture, KeypadActsOnTheFacetUnderThePointer) {
    pointAt(3, 1);
    key(Key::Keypad8, '8');
    ASSERT_EQ(view.mapped.size(), 1u);
    EXPECT_EQ(view.mapped[0], std::make_pair(3, 0));
    EXPECT_EQ(movesMade(), 1);

    pointAt(5, 2);
    key(Key::Left);
    EXPECT_EQ(view.mapped.back(), std::make_pair(5, 3));
    EXPECT_EQ(movesMade(), 2);

    // The pointer outside the cube: no move.
    window.cursorX = 900;
    window.cursorY = 50;
    key(Key::Keypad2, '2');
    EXPECT_EQ(movesMade(), 2);
    EXPECT_EQ(view.mapped.size(), 2u);
}

// The same two keys have two meanings. Plain, they switch a setting and must not reach the view;
// with Control they turn the cube and must leave both settings alone, which the last two checks
// confirm.
TEST_F(WindowFixture, PlainF11AndF12SwitchModesControlTurnsTheWholeCube) {
    pointAt(2, 0);
    key(Key::F11);
    EXPECT_EQ(p.settings.orient, 1);
    EXPECT_TRUE(view.mapped.empty());

    key(Key::F12);
    EXPECT_EQ(p.settings.renderer, Renderer::SolidModel);
    EXPECT_EQ(window.renderersShown.back(), Renderer::SolidModel);
    key(Key::F12);
    EXPECT_EQ(p.settings.renderer, Renderer::FlatNet);
    EXPECT_EQ(window.renderersShown.back(), Renderer::FlatNet);
    EXPECT_TRUE(view.mapped.empty());

    // The first modifier is Control; the other two stay off.
    key(Key::F12, 0, {true, false, false});
    ASSERT_EQ(view.mapped.size(), 1u);
    EXPECT_EQ(view.mapped[0], std::make_pair(2, 5));
    EXPECT_EQ(movesMade(), 1);
    key(Key::F11, 0, {true, false, false});
    EXPECT_EQ(view.mapped.back(), std::make_pair(2, 7));
    EXPECT_EQ(movesMade(), 2);
    EXPECT_EQ(p.settings.orient, 1);
    EXPECT_EQ(p.settings.renderer, Renderer::FlatNet);
}

TEST_F(WindowFixture, RandomizeMakesTwentyFourOrTwentyFiveMovesWithAnEmptyHistory) {
    // Both ways to scramble take turns, three rounds each, and repeating them gives the varying
    // number of moves a chance to show either value.
    for (int round = 0; round < 6; ++round) {
        events.events.clear();
        if (round % 2) button(MessageKind::RightButtonDown, 0, 0);
        else letter('z');
        // The moves are reported as events though they leave nothing in the history, so counting
        // events is the way to see them.
        const int moved = events.count(PuzzleEvent::Moved);
        EXPECT_TRUE(moved == 24 || moved == 25) << moved;
        EXPECT_FALSE(p.game.history.undoList.hasMoves());
        EXPECT_FALSE(p.game.history.redoList.hasMoves());
        EXPECT_EQ(p.settings.practice, 0);
        EXPECT_EQ(p.game.cheat, 0);
        EXPECT_EQ(status.moveCount(), 0);
        EXPECT_TRUE(endsWith(title(), "wgyrel2d: (0/NEVER noaccess) - ")) << title();
    }
}

TEST_F(WindowFixture, EscMinimises) {
    key(Key::Escape);
    EXPECT_EQ(window.minimised, 1);
}

TEST_F(WindowFixture, QQuitsWithStatusZeroAndFreesTheHistory) {
    pointAt(2, 0);
    key(Key::Up);
    // Something must be in the history first, or finding it empty after the quit would prove
    // nothing.
    ASSERT_EQ(movesMade(), 1);
    post(plainMessage(MessageKind::KeyDown));  // an unbound key first: handled, nothing happens
    Message q = plainMessage(MessageKind::KeyDown);
    q.key = Key::Character;
    // An upper-case letter, to show that Shift or Caps Lock does not stop the key from quitting.
    q.character = 'Q';
    post(q);
    post(commandMessage(204));  // never reached
    // The queue returns the status as soon as the quit is handled and leaves the command behind it
    // unprocessed.
    EXPECT_EQ(run(), std::optional<int>(0));
    EXPECT_EQ(movesMade(), 0);
    EXPECT_FALSE(p.game.history.redoList.hasMoves());
}

TEST_F(WindowFixture, TheCloseButtonQuits) {
    post(plainMessage(MessageKind::Close));
    EXPECT_EQ(run(), std::optional<int>(0));
}

TEST_F(WindowFixture, DestroyQuits) {
    post(plainMessage(MessageKind::Destroy));
    EXPECT_EQ(run(), std::optional<int>(0));
}

TEST_F(WindowFixture, ClearPracticeAndOrientLeaveASolvedPuzzleWithEmptyHistory) {
    for (int command : {202, 203, 206}) {
        pointAt(2, 0);
        // One of the commands switches practice off. It has to be on again for the next round,
        // because a solved puzzle outside practice refuses the moves that follow.
        if (!p.settings.practice) letter('p');
        key(Key::Up);
        key(Key::Right);
        // Two moves and one undo leave the puzzle unsolved with both lists filled, so the checks
        // below see a real change in each.
        letter('u');
        ASSERT_FALSE(checkSolved(p));
        ASSERT_TRUE(p.game.history.redoList.hasMoves());
        // Taken right before the command, so that the keys above do not count; one relayout and
        // one repaint are expected, not several.
        const int resizes = view.resizes, paints = view.paints;
        send(commandMessage(command));
        EXPECT_TRUE(checkSolved(p)) << command;
        EXPECT_FALSE(p.game.history.undoList.hasMoves()) << command;
        EXPECT_FALSE(p.game.history.redoList.hasMoves()) << command;
        EXPECT_EQ(view.resizes, resizes + 1) << command;
        EXPECT_EQ(view.paints, paints + 1) << command;
        EXPECT_EQ(status.moveCount(), 0) << command;
    }
}

TEST_F(WindowFixture, ViewAndDimensionRelayoutAndRepaintKeepingTheFacets) {
    pointAt(2, 0);
    key(Key::Up);
    // A copy, not a reference: it must hold the state before the view changes.
    const CubeFacets facets = p.game.facets;
    const int view0 = p.settings.view;
    int resizes = view.resizes, paints = view.paints;
    letter('v');
    EXPECT_EQ(p.settings.view, (view0 + 1) % 4);
    EXPECT_EQ(view.resizes, resizes + 1);
    EXPECT_EQ(view.paints, paints + 1);
    EXPECT_EQ(p.game.facets, facets);
    EXPECT_EQ(movesMade(), 1);

    resizes = view.resizes;
    paints = view.paints;
    letter('m');
    EXPECT_EQ(p.settings.renderer, Renderer::SolidModel);
    EXPECT_EQ(view.resizes, resizes + 1);
    EXPECT_EQ(view.paints, paints + 1);
    EXPECT_EQ(p.game.facets, facets);
    EXPECT_EQ(movesMade(), 1);
}

TEST_F(WindowFixture, SizeRelayoutsAndOnePaintFollowsManyResizes) {
    const int resizes = view.resizes, paints = view.paints;
    // All three wait in the queue before it runs. Each is answered with its own relayout, but the
    // repaints they ask for are merged into one.
    post(plainMessage(MessageKind::Size));
    post(plainMessage(MessageKind::Size));
    post(plainMessage(MessageKind::Size));
    run();
    EXPECT_EQ(view.resizes, resizes + 3);
    EXPECT_EQ(view.paints, paints + 1);
}

TEST_F(WindowFixture, OperationsDrawIntoAContextThatIsReleasedAfterwards) {
    send(plainMessage(MessageKind::Paint));
    // Equal counts mean that each context begun was also ended; the null pointer checked next
    // shows that none stays behind in the seams.
    EXPECT_EQ(window.drawingsBegun, window.drawingsEnded);
    EXPECT_EQ(p.seams.dc, nullptr);
    letter('z');
    EXPECT_EQ(window.drawingsBegun, window.drawingsEnded);
}

TEST_F(WindowFixture, TheFocusTestRedrawsTheFrameBeforeEveryMessage) {
    send(plainMessage(MessageKind::FocusChange));
    ASSERT_EQ(p.ui.focus, 1);
    // Focus was cleared by creation and has just been gained, which is a change of its own; the
    // frames counted from here belong to the steps below.
    view.frames.clear();
    window.focused = false;
    send(plainMessage(MessageKind::FocusChange));
    EXPECT_EQ(p.ui.focus, 0);
    ASSERT_EQ(view.frames.size(), 1u);
    EXPECT_FALSE(view.frames[0]);
    // An ordinary command still runs the focus test, but with focus unchanged no frame is drawn.
    send(commandMessage(207));  // no change of focus: no frame
    EXPECT_EQ(view.frames.size(), 1u);
    window.focused = true;
    // A plain command is enough to notice the regained focus; no FocusChange message is needed.
    send(commandMessage(208));
    EXPECT_EQ(p.ui.focus, 1);
    ASSERT_EQ(view.frames.size(), 2u);
    EXPECT_TRUE(view.frames[1]);
}

TEST_F(WindowFixture, HelpBoxesAndTheAboutDialog) {
    window.boxes.clear();
    letter('?');
    letter('!');
    letter('^');
    ASSERT_EQ(window.boxes.size(), 3u);
    EXPECT_EQ(window.boxes[0].caption, "Description");
    EXPECT_EQ(window.boxes[0].icon, BoxIcon::Question);
    EXPECT_NE(window.boxes[0].text.find("7!*3^6*6!^4/2 or 4.94*10^17"), std::string::npos);
    EXPECT_EQ(window.boxes[1].caption, "Features");
    EXPECT_EQ(window.boxes[1].icon, BoxIcon::Exclamation);
    EXPECT_NE(window.boxes[1].text.find("counts as a press on the corner facet of its quarter."), std::string::npos);
    EXPECT_NE(window.boxes[1].text.find("The keypad and the arrows turn the piece under the pointer"), std::string::npos);
    EXPECT_EQ(window.boxes[2].caption, "References");
    EXPECT_EQ(window.boxes[2].icon, BoxIcon::Information);
    // Two ways to the same dialog, each opening it once, hence two in all.
    key(Key::F1);
    letter('a');
    EXPECT_EQ(window.aboutBoxes, 2);
}

TEST_F(WindowFixture, SpeedSlowAndSound) {
    // One press of Faster takes 3 to 0 and not below. The two keys for slower then bring it to 10
    // together.
    p.settings.delay = 3;
    letter('>');
    EXPECT_EQ(p.settings.delay, 0);
    letter('<');
    letter(',');
    EXPECT_EQ(p.settings.delay, 10);
    const int sound = p.settings.sound;
    letter('@');
    EXPECT_EQ(p.settings.sound, !sound);
}

TEST_F(WindowFixture, SaveAndReadBackRelayoutsAndMarksTheGameRead) {
    pointAt(2, 0);
    key(Key::Up);
    key(Key::Right);
    const CubeFacets facets = p.game.facets;
    letter('w');
    // The cube is cleared between saving and reading, so the facets and the two moves found
    // afterwards must have come from the file.
    letter('c');
    ASSERT_TRUE(checkSolved(p));
    const int resizes = view.resizes;
    letter('g');
    EXPECT_EQ(p.game.facets, facets);
    EXPECT_EQ(movesMade(), 2);
    EXPECT_EQ(p.game.cheat, 1);
    EXPECT_EQ(view.resizes, resizes + 1);
    EXPECT_EQ(window.drawingsBegun, window.drawingsEnded);
}

// A save or a read that fails tells the player in a box, and the title keeps what it said.
TEST_F(WindowFixture, SaveAndReadThatFailShowTheirWarningBox) {
    // The second place tried, after the current directory; the box names both in that order.
    const std::string fallback = (root / "data" / "gyrel.log").string();
    const struct {
        char key;
        std::function<void()> plant;
        std::string box;
    } cases[] = {
        {'g', [] {}, "Cannot read ./gyrel.log or " + fallback},
        // Directories where the files would go: neither place takes the game.
        {'w',
         [this] {
             fs::create_directory(root / "work" / "gyrel.log");
             fs::create_directory(root / "data" / "gyrel.log");
         },
         "Cannot write to ./gyrel.log or " + fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // What a row plants stays for later rows. Reading comes first, while neither place has a
        // game yet.
        c.plant();
        window.boxes.clear();
        // A copy, because title() refers into a vector that could grow while the key is handled.
        const std::string shown = title();
        letter(c.key);
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0].text, c.box);
        EXPECT_EQ(window.boxes[0].caption, "Warning");
        EXPECT_EQ(window.boxes[0].icon, BoxIcon::None);
        EXPECT_EQ(title(), shown);
        EXPECT_EQ(window.drawingsBegun, window.drawingsEnded);
    }
}

TEST_F(WindowFixture, AKeyPressStopsTheSolverAndIsHandledAfterIt) {
    p.settings.delay = 0;
    scramble();
    ASSERT_FALSE(checkSolved(p));
    // Comes after the scramble, so that the solver alone plays by ticks; without a timer the solve
    // would be finished before the next key could arrive.
    playOnTimer();
    // The scramble's own 24 or 25 moves are dropped from the count, leaving the solver's turns.
    events.events.clear();
    letter('s');
    EXPECT_TRUE(solverRunning());
    tickUntilMoved(9);
    // The next tick is already scheduled, so the key really falls between two turns.
    ASSERT_TRUE(timer.pending());
    letter('u');  // the player presses U during the solve
    EXPECT_FALSE(solverRunning());
    EXPECT_FALSE(timer.pending());
    EXPECT_EQ(p.game.cheat, 1);
    // Nine turns were made, then the key stopped the solve and undid the last one.
    EXPECT_EQ(events.count(PuzzleEvent::Moved), 9);
    EXPECT_EQ(events.count(PuzzleEvent::Undone), 1);
    // The scramble left the history empty, so the list holds the solver's nine turns less the one
    // undone.
    EXPECT_EQ(movesMade(), 8);
    EXPECT_EQ(status.moveCount(), 8);
}

// The toolkit may post the next tick before a key that came first reaches the loop's turn:
// a key already waiting stops the solve before that tick's turn; Faster waiting does not.
TEST_F(WindowFixture, AKeyWaitingBehindATickStopsTheSolveBeforeThatTicksTurn) {
    p.settings.delay = 0;
    scramble();
    playOnTimer();
    events.events.clear();
    letter('s');
    tickUntilMoved(5);
    // fire() puts a tick in the queue and run() is not called yet, so the key posted next stands
    // behind it. The solver must look past the tick to notice the key.
    ASSERT_TRUE(timer.fire());  // the tick is posted, not handled yet
    Message faster = plainMessage(MessageKind::KeyDown);
    faster.key = Key::Character;
    faster.character = U'.';
    post(faster);
    run();
    EXPECT_TRUE(solverRunning()) << "Faster waiting behind a tick lets the solve play on";
    // Kept as a variable because what matters is that play went on, not how many turns the run
    // made.
    const int moved = events.count(PuzzleEvent::Moved);
    EXPECT_GT(moved, 5);
    ASSERT_TRUE(timer.fire());
    Message u = plainMessage(MessageKind::KeyDown);
    u.key = Key::Character;
    u.character = U'u';
    post(u);
    run();
    EXPECT_FALSE(solverRunning());
    EXPECT_EQ(events.count(PuzzleEvent::Moved), moved) << "no turn after the key";
    EXPECT_EQ(events.count(PuzzleEvent::Undone), 1);
    // The stopped solve made no further turn, and the key then undid the last one made before it.
    EXPECT_EQ(movesMade(), moved - 1);
}

TEST_F(WindowFixture, QuitChosenDuringASolveStopsItAndThenQuits) {
    scramble();
    playOnTimer();
    events.events.clear();
    send(commandMessage(205));
    tickUntilMoved(4);
    // Posted and not sent, because the exit status has to come back from run().
    post(commandMessage(102));  // Quit chosen from the menu
    EXPECT_EQ(run(), std::optional<int>(0));
    EXPECT_FALSE(solverRunning());
    EXPECT_EQ(events.count(PuzzleEvent::Moved), 4);
    EXPECT_EQ(movesMade(), 0);  // freed after the solve had ended
}

TEST_F(WindowFixture, ASolvePlaysOnThroughRepaintsResizesAndViewCommands) {
    scramble();
    playOnTimer();
    // The address is compared and not read through in this test; any non-null value that is easy
    // to recognise would do.
    Canvas* windowContext = reinterpret_cast<Canvas*>(0x1000);
    window.canvas = windowContext;
    std::vector<Canvas*> contextsAtTurns;
    // Installed after the scramble, so it notes the solver's turns and not the shuffling ones. It
    // reads the context while the turn is under way, as it is released again before the next
    // message.
    events.onEvent = [&](PuzzleEvent e) {
        if (e == PuzzleEvent::Moved) contextsAtTurns.push_back(p.seams.dc);
    };
    letter('s');
    const Message between[] = {plainMessage(MessageKind::Paint), plainMessage(MessageKind::Size),
                               commandMessage(Command::Slower), commandMessage(Command::ZoomIn),
                               commandMessage(Command::ToggleMoveList)};
    for (const Message& m : between) {
        // One more turn than so far, so that each message in the list meets a solve that has just
        // played and is still running.
        tickUntilMoved(events.count(PuzzleEvent::Moved) + 1);
        EXPECT_EQ(p.seams.dc, nullptr) << "no context is held between messages";
        send(m);
        EXPECT_TRUE(solverRunning()) << static_cast<int>(m.kind) << " " << m.command;
    }
    while (timer.fire()) run();
    EXPECT_FALSE(solverRunning());
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(p.seams.dc, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(contextsAtTurns.empty());
    for (Canvas* c : contextsAtTurns) EXPECT_EQ(c, windowContext) << "every turn draws into a context of its own";
    EXPECT_EQ(window.drawingsBegun, window.drawingsEnded);
}

TEST_F(WindowFixture, TheDelayFollowsEachTurnOfASolve) {
    scramble();
    playOnTimer();
    // Set before the solve starts, so that the very first wait uses it as well.
    p.settings.delay = 35;
    events.events.clear();
    letter('s');
    tickUntilMoved(3);
    // No animation on this renderer: each turn is followed by the delay alone.
    ASSERT_GE(timer.started.size(), 3u);
    for (int ms : timer.started) EXPECT_EQ(ms, 35);
}

TEST_F(WindowFixture, UnknownCommandsAreIgnored) {
    // A command that did anything visible would be expected to set a title, so an unchanged number
    // of titles stands for "ignored"; the other two checks rule out a turn.
    const auto titles = window.titles.size();
    for (int command : {0, 104, 215, 304, 306, 312, 344, 346, 352, 904, 99999}) send(commandMessage(command));
    EXPECT_EQ(window.titles.size(), titles);
    EXPECT_EQ(movesMade(), 0);
    EXPECT_TRUE(view.mapped.empty());
}

TEST_F(WindowFixture, MiddleButtonTogglesPractice) {
    // The point (10, 10) lies on face 0, quadrant 0; the press over a piece toggles the mode and
    // turns nothing.
    button(MessageKind::MiddleButtonDown, 10, 10);
    EXPECT_EQ(p.settings.practice, 0);
    button(MessageKind::MiddleButtonDown, 10, 10);
    EXPECT_EQ(p.settings.practice, 1);
}

TEST_F(WindowFixture, TheMiddleButtonStopsTheSolverAndThenTogglesPractice) {
    scramble();
    // Practice must be off here for the toggle below to switch it on.
    ASSERT_EQ(p.settings.practice, 0);
    playOnTimer();
    events.events.clear();
    letter('s');
    tickUntilMoved(9);
    Message middle = plainMessage(MessageKind::MiddleButtonDown);
    middle.x = middle.y = 10;
    send(middle);
    EXPECT_FALSE(solverRunning());
    // Nine turns were made; then the solve stopped, and practice was switched on with a
    // fresh puzzle that no solver turn touched.
    EXPECT_EQ(events.count(PuzzleEvent::Moved), 9);
    EXPECT_EQ(p.settings.practice, 1);
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(movesMade(), 0);
    EXPECT_EQ(status.moveCount(), 0);
    while (timer.fire()) run();
    // Any tick left over has been played out by now, so a solve that had merely paused would show
    // a tenth turn.
    EXPECT_EQ(events.count(PuzzleEvent::Moved), 9) << "no turn after the stop";
}

}  // namespace
