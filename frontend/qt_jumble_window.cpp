/*
 * Shows a puzzle whose caps turn about fixed axes to stops that may be partial turns, and lets the
 * player turn them by mouse, wheel and keys. Dragging and animation change only scene_, which the
 * view draws; game_ changes when the animation ends, or at once on undo, redo, scramble, reset and
 * load. Each successful change finishes in afterTurn(), which puts the drawn cap back to angle
 * zero and rewrites the status line. Painting stores the camera's matrices in lastCamera, and
 * mouse picking reads them, so a press is judged against the last frame drawn.
 */
#include "frontend/qt_jumble_window.h"

#include "engine/puzzle.h"
#include "frontend/qt_game_window.h"
#include "shell/store/paths.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>

namespace {

using jumble::Vec3;

constexpr int kAnimationMs = 240;        // a settling cap takes this long
constexpr int kFrameMs = 16;
constexpr int kLitMs = 2500;             // blocking pieces stay lit this long
constexpr int kScrambleTurns = 25;
// Measured in device pixels, since the drag is scaled by the pixel ratio before the comparison.
constexpr double kDragStartPixels = 6;
constexpr double kPieceShrink = 0.975;   // pieces drawn a little smaller: the cuts show
constexpr double kCameraDistance = 9.0;
constexpr double kFieldOfView = 28.0;
// Small enough that the point's path is nearly a straight line, so a drag's length can be
// converted to an angle in proportion.
constexpr double kProbeAngle = 0.01;     // radians: a point's screen motion under a turn
constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kViewStep = 10.0;       // degrees per arrow key
constexpr double kViewPerPixel = 0.5;    // degrees the view turns per pixel of a right drag
constexpr double kMaxPitch = 89.0;       // the view never turns over the top
constexpr double kLitBodyShade = 0.7;    // a lit piece's inner faces, darker than its stickers
constexpr double kRodStart = 1.0, kRodEnd = 1.8;  // the marked axis' rod, along the axis
constexpr int kWindowWidth = 720, kWindowHeight = 760;
const Colour kBodyColour = rgb(38, 38, 44), kLitColour = rgb(255, 40, 200), kBackground = rgb(174, 178, 195);

// The scale darkens all three channels alike: kLitColour at 0.7 becomes about (0.70, 0.11, 0.55).
void glColour(Colour c, double scale = 1.0) {
    glColor3d(scale * redOf(c) / 255.0, scale * greenOf(c) / 255.0, scale * blueOf(c) / 255.0);
}

// The matrices of the last frame, for picking.
struct Camera {
    std::array<GLdouble, 16> model{}, projection{};
    std::array<GLint, 4> viewport{};
};
// One copy serves every caller of drawJumbleScene(), and the last frame drawn wins. It holds the
// view without any cap's turn, so picked points are in the puzzle's own coordinates.
Camera lastCamera;

// Gives device pixels with y counted upwards from the bottom, the opposite of Qt's. It fails
// before the first frame, when the matrices are still zero, and leaves x and y untouched then.
bool project(Vec3 p, double& x, double& y) {
    GLdouble wx, wy, wz;
    if (!gluProject(p.x, p.y, p.z, lastCamera.model.data(), lastCamera.projection.data(), lastCamera.viewport.data(),
                    &wx, &wy, &wz))
        return false;
    x = wx;
    y = wy;
    return true;
}

// The piece and the point where the pixel's ray first meets a piece; -1 when none.
int pick(const jumble::Position& position, double px, double py, Vec3& hit) {
    GLdouble x0, y0, z0, x1, y1, z1;
    // Qt counts y from the top, OpenGL from the bottom.
    const double wy = lastCamera.viewport[3] - py;
    if (!gluUnProject(px, wy, 0, lastCamera.model.data(), lastCamera.projection.data(), lastCamera.viewport.data(),
                      &x0, &y0, &z0) ||
        !gluUnProject(px, wy, 1, lastCamera.model.data(), lastCamera.projection.data(), lastCamera.viewport.data(),
                      &x1, &y1, &z1))
        return -1;
    // The ray runs from the near plane at parameter 0 to the far plane at 1, so what lies outside
    // that range can't be hit.
    const Vec3 origin{x0, y0, z0}, direction = Vec3{x1, y1, z1} - origin;
    int best = -1;
    double bestT = INFINITY;
    for (std::size_t i = 0; i < position.pieces.size(); ++i) {
        // Each piece is treated as a convex solid: every face plane cuts the ray, and what remains
        // between enter and leave is inside. With faces at z = 1 and z = -1, an origin at z = 4
        // and a direction of -10, enter is 3/10 = 0.3 and leave is 5/10 = 0.5, so the ray hits at
        // 0.3. The faces are used unshrunk, so the visible gaps between pieces can still be
        // picked.
        double enter = 0, leave = 1;
        for (const jumble::FacePolygon& f : jumble::placedFaces(position.pieces[i])) {
            const double offset = dot(f.normal, f.vertices[0]);
            const double start = dot(f.normal, origin) - offset, rate = dot(f.normal, direction);
            if (std::fabs(rate) < 1e-15) {
                // A ray parallel to a face and outside it never enters the piece; inside it, this
                // face sets no limit.
                if (start > 0) enter = INFINITY;
                continue;
            }
            const double t = -start / rate;
            if (rate < 0) enter = std::max(enter, t);
            else leave = std::min(leave, t);
        }
        // A ray that misses leaves the solid before it has entered it. Comparing with bestT keeps
        // the nearest piece, whatever the order of the list.
        if (enter <= leave && enter < bestT) {
            bestT = enter;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) hit = origin + bestT * direction;
    return best;
}

void drawPiece(const jumble::Piece& piece, const JumbleScene& scene, bool lit) {
    // Shrinking about the piece's own centre keeps its face directions, so the normals stay right.
    // A corner 0.4 from the centre is drawn 0.39 away.
    const Vec3 centre = jumble::centreOf(piece.vertices);
    for (const jumble::FacePolygon& f : jumble::placedFaces(piece)) {
        const bool sticker = f.colour != jumble::kNoColour;
        if (lit) glColour(kLitColour, sticker ? 1.0 : kLitBodyShade);
        else glColour(sticker ? scene.faceColours[static_cast<std::size_t>(f.colour)] : kBodyColour);
        glNormal3d(f.normal.x, f.normal.y, f.normal.z);
        glBegin(GL_POLYGON);
        for (Vec3 v : f.vertices) {
            const Vec3 p = centre + kPieceShrink * (v - centre);
            glVertex3d(p.x, p.y, p.z);
        }
        glEnd();
    }
}

}  // namespace

void drawJumbleScene(const JumbleScene& scene, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(redOf(kBackground) / 255.0f, greenOf(kBackground) / 255.0f, blueOf(kBackground) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A height of zero would divide by zero, so the aspect ratio falls back to 1.
    gluPerspective(kFieldOfView, height > 0 ? static_cast<double>(width) / height : 1.0, 1.0, 30.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat dark[] = {0, 0, 0, 1}, white[] = {0.55f, 0.55f, 0.55f, 1};
    const GLfloat upperRight[] = {1, 1.5f, 1, 0}, lowerLeft[] = {-1, -0.5f, 1, 0}, ambient[] = {0.45f, 0.45f, 0.45f, 1};
    // The light positions are set while the model matrix is the identity, which fixes the lights
    // to the viewer. Set after the rotations below, they would turn with the puzzle. Their fourth
    // component of 0 makes them directions rather than points.
    glLightfv(GL_LIGHT0, GL_AMBIENT, dark);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_POSITION, upperRight);
    glLightfv(GL_LIGHT1, GL_AMBIENT, dark);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_POSITION, lowerLeft);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_CULL_FACE);
    // OpenGL applies the last call first: the puzzle turns by yaw about its own vertical axis,
    // then tilts by pitch about the screen's horizontal one, then moves away from the eye.
    glTranslated(0, 0, -kCameraDistance);
    glRotated(scene.pitch, 1, 0, 0);
    glRotated(-scene.yaw, 0, 1, 0);
    // Read after the view is set and before any cap is rotated; later, the matrix could include a
    // cap's turn and picking would be off.
    glGetDoublev(GL_MODELVIEW_MATRIX, lastCamera.model.data());
    glGetDoublev(GL_PROJECTION_MATRIX, lastCamera.projection.data());
    glGetIntegerv(GL_VIEWPORT, lastCamera.viewport.data());
    if (!scene.position) return;

    // The cap's pieces are looked up in the position as it was before the turn, because the turn
    // in progress isn't part of it yet.
    std::vector<bool> turning(scene.position->pieces.size(), false);
    if (scene.turningAxis >= 0)
        for (int i : jumble::capPieces(*scene.position, scene.turningAxis)) turning[static_cast<std::size_t>(i)] = true;
    const Vec3 axis = scene.turningAxis >= 0 ? jumble::axisDirections()[static_cast<std::size_t>(scene.turningAxis)] : Vec3{};
    for (std::size_t i = 0; i < scene.position->pieces.size(); ++i) {
        const bool lit = std::find(scene.lit.begin(), scene.lit.end(), static_cast<int>(i)) != scene.lit.end();
        glPushMatrix();
        // The angle is kept in radians; OpenGL takes degrees.
        if (turning[i]) glRotated(scene.turningAngle * kDegrees, axis.x, axis.y, axis.z);
        drawPiece(scene.position->pieces[i], scene, lit);
        glPopMatrix();
    }
    // The wheel's axis: a short rod out of the cube along it.
    if (scene.markedAxis >= 0) {
        const Vec3 a = jumble::axisDirections()[static_cast<std::size_t>(scene.markedAxis)];
        // Lines have no useful normal, so lighting is off to show the rod in its plain colour, and
        // on again afterwards.
        glDisable(GL_LIGHTING);
        glLineWidth(4);
        glColor3d(0.1, 0.1, 0.1);
        glBegin(GL_LINES);
        glVertex3d(kRodStart * a.x, kRodStart * a.y, kRodStart * a.z);
        glVertex3d(kRodEnd * a.x, kRodEnd * a.y, kRodEnd * a.z);
        glEnd();
        glEnable(GL_LIGHTING);
    }
}

// The GL view of the window: draws the scene, turns caps by dragging, steps by the wheel,
// turns the view with the right button.
class QtJumbleView final : public QOpenGLWidget {
public:
    explicit QtJumbleView(QtJumbleWindow* window) : QOpenGLWidget(window), window_(window) {
        setMinimumSize(320, 320);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintGL() override {
        drawJumbleScene(window_->scene_, static_cast<int>(width() * devicePixelRatio()),
                        static_cast<int>(height() * devicePixelRatio()));
    }

    // Any press forgets the previous drag. A cap can be grabbed only with the left button and
    // while nothing is animating; otherwise piece_ stays -1 and later moves turn no cap.
    void mousePressEvent(QMouseEvent* event) override {
        press_ = event->position();
        last_ = press_;
        axis_ = -1;
        piece_ = -1;
        if (event->button() == Qt::LeftButton && !window_->animating())
            piece_ = pick(window_->game_.position, press_.x() * devicePixelRatio(), press_.y() * devicePixelRatio(), hit_);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPointF at = event->position();
        if (event->buttons() & Qt::RightButton) {
            // Works on the step since the last event, not since the press: 20 pixels to the right
            // change the yaw by -10 degrees.
            window_->scene_.yaw -= (at.x() - last_.x()) * kViewPerPixel;
            window_->scene_.pitch = std::clamp(window_->scene_.pitch + (at.y() - last_.y()) * kViewPerPixel, -kMaxPitch, kMaxPitch);
            last_ = at;
            update();
            return;
        }
        last_ = at;
        if (!(event->buttons() & Qt::LeftButton) || piece_ < 0) return;
        // The drag in device pixels with y upwards, the same units and direction as project()
        // gives, so the two can be compared.
        const double dx = (at.x() - press_.x()) * devicePixelRatio(), dy = -(at.y() - press_.y()) * devicePixelRatio();
        if (axis_ < 0) {
            // Below this distance the direction is too uncertain to choose an axis; a plain click
            // therefore turns nothing.
            if (std::hypot(dx, dy) < kDragStartPixels) return;
            axis_ = chooseAxis(dx, dy);
            if (axis_ < 0) {
                // No axis fits, so the drag is over until the next press.
                piece_ = -1;
                return;
            }
            window_->chooseAxis(axis_);
            // The axis is chosen without regard to whether it can turn, so that a blocked cap is
            // refused visibly. Clearing piece_ keeps the refusal from repeating with every further
            // move.
            if (!jumble::isTurnable(window_->game_.position, axis_)) {
                window_->refuse(axis_);
                piece_ = -1;
                axis_ = -1;
                return;
            }
        }
        window_->scene_.turningAxis = axis_;
        // Projects the drag onto the point's motion and scales by the probe angle. If the probe
        // moved it by (0, 2) pixels, a drag of (5, 40) gives 80 / 4 * 0.01 = 0.2 radians. The
        // divisor can't be zero, because chooseAxis() skips motions shorter than 1e-9.
        window_->scene_.turningAngle = (dx * motion_[0] + dy * motion_[1]) / (motion_[0] * motion_[0] + motion_[1] * motion_[1]) * kProbeAngle;
        update();
    }

    void mouseReleaseEvent(QMouseEvent*) override {
        // The cap is let go at any angle and settle() carries it to a stop; without a chosen axis
        // there is nothing to finish.
        if (axis_ >= 0) window_->settle(axis_, window_->scene_.turningAngle);
        axis_ = -1;
        piece_ = -1;
    }

    void wheelEvent(QWheelEvent* event) override {
        const int delta = event->angleDelta().y();
        // One event is one step, however large its delta; a purely horizontal scroll has a delta
        // of 0 and is ignored.
        if (delta != 0 && !window_->animating()) window_->stepAxis(delta > 0 ? 1 : -1);
    }

private:
    // Among the axes whose cap holds the pressed point, the one whose turn moves it on the
    // screen most nearly along the drag; remembers that motion per kProbeAngle.
    int chooseAxis(double dx, double dy) {
        double x0, y0;
        if (!project(hit_, x0, y0)) return -1;
        int best = -1;
        double bestFit = 0;
        for (int axis = 0; axis < jumble::kAxes; ++axis) {
            const Vec3 k = jumble::axisDirections()[static_cast<std::size_t>(axis)];
            // A cap holds the points at least kCutOffset along its axis; the small tolerance keeps
            // points lying on the cut itself.
            if (dot(k, hit_) < jumble::kCutOffset - 1e-6) continue;
            double x1, y1;
            // The cross product is the point's velocity for a turn about k, so this is where it
            // goes in a turn of kProbeAngle, to first order.
            if (!project(hit_ + kProbeAngle * cross(k, hit_), x1, y1)) continue;
            const double mx = x1 - x0, my = y1 - y0, m = std::hypot(mx, my);
            // A point on the axis, or moving straight along the line of sight, has no screen
            // direction to compare.
            if (m < 1e-9) continue;
            // The cosine of the angle between motion and drag, its sign dropped so that a cap can
            // be dragged either way. Motion (3, 4) with drag (6, 8) gives 50 / (5 * 10) = 1; with
            // drag (8, -6) it gives 0, which is never chosen.
            const double fit = std::fabs(mx * dx + my * dy) / (m * std::hypot(dx, dy));
            if (fit > bestFit) {
                bestFit = fit;
                best = axis;
                motion_ = {mx, my};
            }
        }
        return best;
    }

    QtJumbleWindow* window_;
    // Both are in Qt's logical pixels; last_ follows the pointer, press_ stays where the button
    // went down.
    QPointF press_, last_;
    Vec3 hit_;
    // -1 in piece_ means no cap can be dragged; -1 in axis_ means the drag hasn't yet settled on
    // one.
    int piece_ = -1, axis_ = -1;
    std::array<double, 2> motion_{};
};

QtJumbleWindow::QtJumbleWindow(std::array<Colour, 6> faceColours, std::string savePath, QWidget* parent)
    : QWidget(parent, Qt::Window), savePath_(std::move(savePath)),
      scrambleSeed_(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
    setWindowTitle("Gyrel jumbling");
    // Closing destroys the window together with its game_, and showJumbling() then builds a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    scene_.faceColours = faceColours;
    // The scene watches the position in place, so game_ may be assigned to but its address must
    // not change while the scene is in use.
    scene_.position = &game_.position;
    scene_.markedAxis = 0;
    view_ = new QtJumbleView(this);
    status_ = new QLabel(this);
    status_->setObjectName("jumbleStatus");
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, void (QtJumbleWindow::*)()> actions[] = {
        {"&Undo", &QtJumbleWindow::undo},         {"&Redo", &QtJumbleWindow::redo},
        {"Scramble (&Z)", &QtJumbleWindow::scramble}, {"&Clear", &QtJumbleWindow::reset},
        {"&Write", &QtJumbleWindow::save},        {"&Get", &QtJumbleWindow::load},
    };
    for (const auto& [text, slot] : actions) {
        auto* button = new QPushButton(tr(text), this);
        // Clicking a button leaves the keyboard with the window, so its key commands keep working.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    animation_.setInterval(kFrameMs);
    connect(&animation_, &QTimer::timeout, this, &QtJumbleWindow::animationStep);
    // A second refusal restarts the full time, rather than letting the first one's timer put the
    // new lights out early.
    unlight_.setSingleShot(true);
    connect(&unlight_, &QTimer::timeout, this, [this] {
        scene_.lit.clear();
        view_->update();
    });
    resize(kWindowWidth, kWindowHeight);
    showMessage(tr("Drag a cap to turn it; the wheel turns the marked axis to its next stop (Tab chooses the axis)."));
}

QString QtJumbleWindow::message() const { return status_->text(); }

void QtJumbleWindow::showMessage(const QString& text, bool error) {
    status_->setText(text);
    if (error) std::cerr << "gyrel: " << text.toStdString() << "\n";
}

void QtJumbleWindow::refuse(int axis) {
    // These are indices into the current position's pieces, so they must be cleared when the
    // position changes.
    scene_.lit = jumble::blockingPieces(game_.position, axis);
    unlight_.start(kLitMs);
    showMessage(tr("Blocked: %n piece(s) cross the cut of this cap (lit).", nullptr, static_cast<int>(scene_.lit.size())));
    view_->update();
}

void QtJumbleWindow::afterTurn() {
    scene_.lit.clear();
    scene_.turningAxis = -1;
    scene_.turningAngle = 0;
    int free = 0;
    // Each turnable axis adds 1, as true converts to 1.
    for (int axis = 0; axis < jumble::kAxes; ++axis) free += jumble::isTurnable(game_.position, axis);
    // Without the test for turns made, an untouched or reset puzzle would be announced as solved.
    if (!game_.made.empty() && jumble::isSolved(game_.position))
        showMessage(tr("Solved in %1 turns!").arg(game_.made.size()));
    else
        showMessage(tr("Turns made: %1; %2 of 12 axes can turn.").arg(game_.made.size()).arg(free));
    view_->update();
}

void QtJumbleWindow::chooseAxis(int axis) {
    scene_.markedAxis = axis;
    view_->update();
}

void QtJumbleWindow::settle(int axis, double angle) {
    scene_.turningAxis = axis;
    // Only the start is shifted by full turns, which leaves the picture unchanged; the target must
    // stay as it is, since makeTurn() receives it. From 3.0 to -3.0 the start becomes 3.0 - 6.283
    // = -3.283, and the cap moves 0.283 radians instead of 6.
    animationFrom_ = angle;
    animationTo_ = jumble::nearestStop(game_.position, axis, angle);
    // The shorter way round to the stop.
    while (animationTo_ - animationFrom_ > std::numbers::pi) animationFrom_ += 2 * std::numbers::pi;
    while (animationFrom_ - animationTo_ > std::numbers::pi) animationFrom_ -= 2 * std::numbers::pi;
    animationClock_.start();
    animation_.start();
}

// Callers check first that no animation is running; this method doesn't.
void QtJumbleWindow::stepAxis(int sign) {
    const int axis = scene_.markedAxis;
    if (!jumble::isTurnable(game_.position, axis)) {
        refuse(axis);
        return;
    }
    scene_.turningAxis = axis;
    animationFrom_ = 0;
    animationTo_ = jumble::nextStop(game_.position, axis, sign);
    if (sign < 0 && animationTo_ > 0) animationTo_ = -animationTo_;  // the half turn, the other way
    animationClock_.start();
    animation_.start();
}

void QtJumbleWindow::animationStep() {
    // Progress follows the clock, not the number of ticks, so late ticks don't lengthen the turn.
    // The limit of 1 makes the last frame land exactly on the target.
    const double t = std::min(1.0, animationClock_.elapsed() / static_cast<double>(kAnimationMs));
    // Starts fast and slows towards the stop: after 120 of 240 ms, t is 0.5 and 0.75 of the way is
    // done.
    scene_.turningAngle = animationFrom_ + (animationTo_ - animationFrom_) * (1 - (1 - t) * (1 - t));
    view_->update();
    if (t >= 1) finishAnimation();
}

void QtJumbleWindow::finishAnimation() {
    animation_.stop();
    const int axis = scene_.turningAxis;
    // A drag that settles back at angle zero isn't a turn and adds nothing to the history.
    if (std::fabs(animationTo_) > 1e-9 && !jumble::makeTurn(game_, {axis, animationTo_}))
        showMessage(tr("That turn cannot be made here."), true);
    // The position now holds the turn, so the drawn angle must return to zero before the next
    // paint, or the cap would appear turned twice.
    afterTurn();
}

void QtJumbleWindow::undo() {
    // The animation's target was computed for the current position; changing that underneath it
    // would apply the turn to another one. The other commands that replace the position wait for
    // the same reason.
    if (animating()) return;
    if (!jumble::undoTurn(game_)) return showMessage(tr("Nothing to undo."));
    afterTurn();
}

void QtJumbleWindow::redo() {
    if (animating()) return;
    if (!jumble::redoTurn(game_)) return showMessage(tr("Nothing to redo."));
    afterTurn();
}

void QtJumbleWindow::scramble() {
    if (animating()) return;
    // The seed advances each time, so repeated scrambles in one window use different seeds.
    jumble::scrambleGame(game_, scrambleSeed_++, kScrambleTurns);
    scene_.lit.clear();
    afterTurn();
    // Comes after afterTurn(), which would otherwise overwrite it with the turn count.
    showMessage(tr("Scrambled by %1 random turns, partial ones among them.").arg(kScrambleTurns));
}

void QtJumbleWindow::reset() {
    if (animating()) return;
    jumble::resetGame(game_);
    scene_.lit.clear();
    afterTurn();
}

// Allowed during an animation: the turn being shown isn't in game_ yet, so the file simply lacks
// it.
void QtJumbleWindow::save() {
    std::error_code ec;
    // The error code is ignored because the write below fails, and is reported, if the directory
    // is still missing.
    std::filesystem::create_directories(std::filesystem::path(savePath_).parent_path(), ec);
    if (!jumble::writeJumbleGame(savePath_, jumble::savedTurns(game_)))
        return showMessage(tr("Cannot write to %1").arg(QString::fromStdString(savePath_)), true);
    showMessage(tr("Saved to %1").arg(QString::fromStdString(savePath_)));
}

void QtJumbleWindow::load() {
    if (animating()) return;
    const jumble::JumbleRead read = jumble::readJumbleGame(savePath_);
    // A failed read returns before game_ is touched, so the current game goes on.
    if (!read.ok) return showMessage(tr("Cannot read %1").arg(QString::fromStdString(read.problem)), true);
    game_ = jumble::gameOfRead(read);
    scene_.lit.clear();
    afterTurn();
    showMessage(tr("Loaded %1").arg(QString::fromStdString(savePath_)));
}

void QtJumbleWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_U: undo(); return;
    case Qt::Key_R: redo(); return;
    case Qt::Key_Z: scramble(); return;
    case Qt::Key_C: reset(); return;
    case Qt::Key_W: save(); return;
    case Qt::Key_G: load(); return;
    // Marking another axis doesn't disturb a running animation, which keeps its own axis in
    // scene_.turningAxis.
    case Qt::Key_Tab: chooseAxis((scene_.markedAxis + 1) % jumble::kAxes); return;
    // Adding kAxes before taking the remainder makes axis 0 wrap to the last one instead of to -1.
    case Qt::Key_Backtab: chooseAxis((scene_.markedAxis + jumble::kAxes - 1) % jumble::kAxes); return;
    case Qt::Key_PageUp: if (!animating()) stepAxis(1); return;
    case Qt::Key_PageDown: if (!animating()) stepAxis(-1); return;
    // Yaw may grow without limit, as a rotation repeats every 360 degrees; pitch is held within
    // kMaxPitch.
    case Qt::Key_Left: scene_.yaw += kViewStep; view_->update(); return;
    case Qt::Key_Right: scene_.yaw -= kViewStep; view_->update(); return;
    case Qt::Key_Up: scene_.pitch = std::min(kMaxPitch, scene_.pitch + kViewStep); view_->update(); return;
    case Qt::Key_Down: scene_.pitch = std::max(-kMaxPitch, scene_.pitch - kViewStep); view_->update(); return;
    case Qt::Key_Escape: close(); return;
    // Other keys go to the base class, so they aren't swallowed here.
    default: QWidget::keyPressEvent(event);
    }
}

// The game window's command opens one jumbling window, a child it finds again later.
void QtGameWindow::showJumbling() {
    auto* window = findChild<QtJumbleWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        // The colours come from the default settings, not from those the player has chosen in the
        // game.
        Settings defaults;
        applyDefaultSettings(defaults);
        window = new QtJumbleWindow(defaults.faceColor, dataDirectory() + "/" + kJumbleFileName, this);
    }
    // An existing window may lie hidden or behind others, so it is shown, raised and given the
    // focus as well.
    window->show();
    window->raise();
    window->activateWindow();
}
