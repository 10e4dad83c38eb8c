#include "views/gl/gl_view.h"

#include "views/gl/gl_facet_centres.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>
#include <utility>

#include "engine/puzzle.h"
#include "platform/gl_surface.h"
#include "platform/window_system.h"
#include "views/gl/gl_model.h"
#include "views/gl/gl_picking.h"

namespace {

void clearTo(const GlColour& background) {
    glClearColor(background[0], background[1], background[2], background[3]);
}

}  // namespace

GlView::GlView(GlSurface* surface) : surface_(surface) {}

void GlView::setSurface(GlSurface* surface) { surface_ = surface; }

void GlView::setFrameObserver(std::function<void(const GlView&)> observer) {
    frameObserver_ = std::move(observer);
}

void GlView::resizeView(Puzzle& p) {
    int width = 0, height = 0;
    if (surface_) {
        surface_->sizeInPixels(width, height);
    } else if (p.seams.window) {
        p.seams.window->clientSize(width, height);
    }
    p.ui.clientWidth = width;
    p.ui.clientHeight = height;
    if (!glReady_) return;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 5, 15);
    glMatrixMode(GL_MODELVIEW);
}

void GlView::createContext(Puzzle& p) {
    contextTried_ = true;
    const GlSurfaceStatus status = surface_ ? surface_->createContext() : GlSurfaceStatus{};
    if (!status.formatFound && p.seams.window)
        p.seams.window->messageBox("ChoosePixelFormat failed " + std::to_string(status.formatError),
                             "Warning", BoxIcon::None);
    if (!status.formatSet && p.seams.window) p.seams.window->messageBox("SetPixelFormat failed", "Error", BoxIcon::None);
    turn_ = GlTurnState{};
    animating_ = false;
    colours_ = makeGlColours(p);
    turnFrames_ = turnFramesFor(p.settings.delay);
    resizeView(p);
}

void GlView::coloursChanged(Puzzle& p) {
    if (!contextTried_) return;  // the context's creation will take them
    colours_ = makeGlColours(p);
    if (glReady_ && surface_->makeCurrent()) clearTo(colours_[kBackgroundColour]);
}

void GlView::setFixedState(Puzzle& p) {
    if (!surface_ || !surface_->makeCurrent()) return;
    glReady_ = true;
    GLboolean rgba = GL_TRUE;
    glGetBooleanv(GL_RGBA_MODE, &rgba);
    if (!rgba) glClearIndex(0);
    resizeView(p);

    glDrawBuffer(GL_BACK);
    glClearDepth(1.0);
    clearTo(colours_[kBackgroundColour]);
    glColor3f(1, 1, 1);

    // Directional lights given under the identity model-view: fixed relative to the viewer.
    // A strong ambient share (taken in each facet's own colour) and softer lights keep a
    // face turned from the lights in its hue: yellow stays yellow, not olive.
    const GLfloat dark[] = {0, 0, 0, 1}, white[] = {kLightDiffuse, kLightDiffuse, kLightDiffuse, 1};
    const GLfloat upperRight[] = {1, 1, 1, 0}, lowerLeft[] = {-1, -1, 1, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, dark);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_POSITION, upperRight);
    glLightfv(GL_LIGHT1, GL_AMBIENT, dark);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_POSITION, lowerLeft);
    const GLfloat modelAmbient[] = {kAmbientLight, kAmbientLight, kAmbientLight, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_CULL_FACE);
    glShadeModel(GL_FLAT);
    const GLfloat specular[] = {kSpecular, kSpecular, kSpecular, 1};
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 60);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    viewAngle_ = 90;
    turn_.angle = 0;
}

void GlView::paintView(Puzzle& p) {
    if (!contextTried_) createContext(p);
    if (!glReady_) setFixedState(p);
    drawScene(p);
}

void GlView::drawAllFacets(Puzzle& p) { drawScene(p); }

void GlView::drawTurnOrRest(Puzzle& p) {
    const bool moving = turn_.face >= 0 && turn_.face <= 5;
    const float angle = static_cast<float>(turn_.angle);
    if (moving && turn_.control) {
        drawWholeCubeTurn(p, colours_, wholeCubeAxis(turn_.face, turn_.direction), angle);
    } else if (moving && turn_.position >= 0 && turn_.position <= 3 && turn_.direction >= 0 &&
               turn_.direction <= 3) {
        const EdgeTurn edge = halfTurnEdge(turn_.face, turn_.position, turn_.direction);
        drawPieces(p, colours_, &edge.axis, edge.sign * angle);
    } else {
        drawPieces(p, colours_, nullptr, 0);
        drawHintMark(p, colours_);
        drawCursorMark(p, colours_);
    }
}

void GlView::drawScene(Puzzle& p) {
    if (!glReady_ || !surface_->makeCurrent()) return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float w = static_cast<float>(p.ui.clientWidth), h = static_cast<float>(p.ui.clientHeight);
    if (w > 0 && h > 0) {
        glPushMatrix();
        glTranslatef(0, 0, -10);
        // Undo the window's aspect ratio so the cube stays square.
        if (h > w) {
            glScalef(1.1f, (w * 1.1f) / h, 1.1f);
        } else {
            glScalef((h * 1.1f) / w, 1.1f, 1.1f);
        }
        // A new hint turns the model so that its face is seen; the player may turn it back.
        if (p.ui.hint.shown() && !(p.ui.hint == turnedForHint_))
            camera_.rotation = turnedToShowFace(camera(p).rotation, p.ui.hint.face);
        turnedForHint_ = p.ui.hint;
        // So does the keyboard cursor moved to another face (the face keys reach hidden ones).
        const int cursorFace = p.ui.cursorShown ? p.ui.cursor.face : -1;
        if (cursorFace >= 0 && cursorFace < kFaces && cursorFace != turnedForCursorFace_)
            camera_.rotation = turnedToShowFace(camera(p).rotation, cursorFace);
        turnedForCursorFace_ = cursorFace;
        const GlCamera& view = camera(p);
        glScalef(view.zoom, view.zoom, view.zoom);
        glMultMatrixf(glMatrixOf(view.rotation).data());
        if (animating_) {
            // The frames show the position before the move turning into the one after it:
            // the kept position stands in for the puzzle's while the frame is drawn.
            std::swap(p.game.facets, before_);
            std::swap(p.ui.currentFace, pressedFace_);
            std::swap(p.ui.currentPosition, pressedPosition_);
            drawTurnOrRest(p);
            std::swap(p.game.facets, before_);
            std::swap(p.ui.currentFace, pressedFace_);
            std::swap(p.ui.currentPosition, pressedPosition_);
        } else {
            drawTurnOrRest(p);
        }
        glPopMatrix();
    }
    glFlush();
    if (frameObserver_) frameObserver_(*this);
    surface_->swapBuffers();
    glFinish();  // the frame is on the screen before the animation pauses
}

bool GlView::selectFacet(Puzzle& p, int x, int y, int& face, int& quadrant) {
    face = quadrant = -1;
    if (p.settings.view < 0 || p.settings.view >= kSolidModelViews) return false;  // a view the game cannot choose picks nothing
    if (!glReady_ || !surface_->makeCurrent()) return false;
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Pointer positions come in logical pixels, the frame buffer is in device pixels.
    const double ratio = surface_->pixelRatio();
    const int px = static_cast<int>(x * ratio), py = static_cast<int>(y * ratio);
    // Pointer row py (from the top) is frame-buffer row height - 1 - py (from the bottom).
    const int row = viewport[3] - 1 - py;
    const float wy = static_cast<float>(viewport[3] - py);
    // Outside the frame buffer the depth is undefined: no facet there.
    if (px < 0 || px >= viewport[2] || row < 0 || row >= viewport[3]) return false;
    GLfloat depth = 1.0f;
    glReadPixels(px, row, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    if (depth == 1.0f) return false;
    GLdouble ex = 0, ey = 0, ez = 0;
    if (gluUnProject(px, wy, depth, modelView, projection, viewport, &ex, &ey, &ez) != GL_TRUE)
        return false;
    const PickedFacet picked = pickThroughCamera(static_cast<float>(ex), static_cast<float>(ey),
                                                 static_cast<float>(ez), p.ui.clientWidth,
                                                 p.ui.clientHeight, camera(p).rotation);
    if (picked.face < 0) return false;
    face = picked.face;
    quadrant = picked.quadrant;
    return true;
}

bool GlView::mapScreenDirection(Puzzle& p, int face, int& direction) {
    return mapCameraScreenDirection(camera(p).rotation, face, direction);
}

const GlCamera& GlView::camera(const Puzzle& p) {
    if (camera_.preset != p.settings.view) {
        camera_.rotation = presetRotation(p.settings.view, viewAngle_);
        camera_.preset = p.settings.view;
    }
    return camera_;
}

std::vector<FacetCentre> GlView::facetCentres(Puzzle& p) {
    return glFacetCentres(camera(p), p.ui.clientWidth, p.ui.clientHeight);
}

void GlView::resetView(Puzzle& p) {
    camera_ = GlCamera{};  // the first zoom, and the preset rotation taken again below
    camera(p);
}

bool GlView::dragView(Puzzle& p, int x0, int y0, int x1, int y1) {
    // Pointer positions come in logical pixels, the client size in device pixels.
    const double ratio = surface_ ? surface_->pixelRatio() : 1.0;
    const Matrix3 turn =
        trackballRotation(x0 * ratio, y0 * ratio, x1 * ratio, y1 * ratio, p.ui.clientWidth, p.ui.clientHeight);
    Matrix3 turned{};
    multiplyMatrix(turn, camera(p).rotation, turned);
    camera_.rotation = orthonormalized(turned);
    drawScene(p);
    return true;
}

bool GlView::zoomView(Puzzle& p, int wheelDelta) {
    camera_.zoom = zoomedBy(camera_.zoom, wheelDelta);
    drawScene(p);
    return true;
}

void GlView::animateTurn(Puzzle& p, int face, int position, Direction direction, Control control,
                         MoveMode mode) {
    const bool wholeCube = isWholeCubeMove(direction, control);
    turn_.face = face;
    turn_.position = position;
    turn_.direction = direction;
    turn_.control = wholeCube ? kWholeCube : kPlainMove;
    turn_.angle = 0;
    plan_ = planTurnAnimation(turnFrames_, mode, wholeCube, p.settings.delay);
    nextFrame_ = 0;
    before_ = p.game.facets;
    pressedFace_ = std::exchange(p.ui.currentFace, -1);
    pressedPosition_ = std::exchange(p.ui.currentPosition, -1);
    animating_ = true;
}

int GlView::nextTurnFrame(Puzzle& p) {
    if (!animating_ || nextFrame_ >= plan_.angles.size()) {
        toRest();
        return kNoTurnFrame;
    }
    turn_.angle = plan_.angles[nextFrame_++];
    drawScene(p);
    pressedFace_ = pressedPosition_ = -1;  // the highlight shows in the first frame only
    return plan_.pauseMs;
}

void GlView::endTurnAnimation(Puzzle&) { toRest(); }

void GlView::toRest() {
    animating_ = false;
    turn_.face = GlTurnState::kRest;
    turn_.direction = GlTurnState::kRestDirection;
    turn_.position = -1;
    turn_.control = kPlainMove;
}
