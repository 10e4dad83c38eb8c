#include "views/gl/gl_model.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/puzzle.h"
#include "platform/window_system.h"

using namespace gl_model;

namespace {

// The ambient light takes the facet's colour too, so a face turned from the lights keeps
// its hue instead of sinking towards grey.
void setColour(const GlColour& colour) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour.data());
}

// A facet's colour; an index the game cannot produce is drawn in the border colour.
const GlColour& facetColour(const GlColours& colours, int colour) {
    return colours[colour >= 0 && colour < static_cast<int>(colours.size()) ? colour : kBorderColour];
}

void vertex(Vec3 v) { glVertex3f(v.x, v.y, v.z); }
void normal(Vec3 n) { glNormal3f(n.x, n.y, n.z); }
void rotate(const Rotation& r) { glRotatef(r.degrees, r.axis.x, r.axis.y, r.axis.z); }

template <std::size_t N>
void drawPolygon(GLenum mode, const Polygon<N>& polygon) {
    glBegin(mode);
    normal(polygon.normal);
    for (const Vec3& v : polygon.vertices) vertex(v);
    glEnd();
}

// A flat facet-shaped polygon on `face` in quadrant `quadrant`, at `height` along the
// normal, shifted by -origin; mirrored outlines are reversed to stay counter-clockwise.
template <std::size_t N>
void drawFacetShape(int face, int quadrant, float height,
                    const std::array<std::array<float, 2>, N>& outline, Vec3 origin,
                    const GlColour& colour) {
    const FaceFrame& frame = kFaceFrames[face];
    const QuadrantSigns signs = kQuadrantSigns[quadrant];
    const bool mirrored = signs.a * signs.b < 0;
    setColour(colour);
    glBegin(N == 3 ? GL_TRIANGLES : GL_QUADS);
    normal(frame.out);
    for (std::size_t i = 0; i < N; ++i) {
        const auto& ab = outline[mirrored ? N - 1 - i : i];
        vertex(height * frame.out + (signs.a * ab[0]) * frame.right + (signs.b * ab[1]) * frame.up -
               origin);
    }
    glEnd();
}

// The turn preview's mark: the facet's outline as a thick unlit line in the frame colour,
// just above the facet (the facet, its letter and its mark stay visible inside it).
template <std::size_t N>
void drawPreviewOutline(const Puzzle& p, int face, int position,
                        const std::array<std::array<float, 2>, N>& outline, Vec3 origin) {
    if (!p.ui.preview[static_cast<std::size_t>(face)][static_cast<std::size_t>(position)]) return;
    const int quadrant = position % 4;
    const FaceFrame& frame = kFaceFrames[face];
    const QuadrantSigns signs = kQuadrantSigns[quadrant];
    const GlColour colour = glColourOf(p.settings.frameColor, p.settings.mono != 0);
    glDisable(GL_LIGHTING);
    glColor3f(colour[0], colour[1], colour[2]);
    glLineWidth(kPreviewLineWidth);
    glBegin(GL_LINE_LOOP);
    for (const auto& ab : outline)
        vertex(kPreviewHeight * frame.out + (signs.a * ab[0]) * frame.right + (signs.b * ab[1]) * frame.up -
               origin);
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);
}

// Black on light facets, white on dark ones (by the facet's own luma, before lighting).
float letterInk(const GlColour& facet) {
    return 0.3f * facet[0] + 0.59f * facet[1] + 0.11f * facet[2] >= 0.4f ? 0.0f : 1.0f;
}

// Mono mode: the face letter of a facet of colour `colour` as unlit strokes centred at
// `centre` (right, up units of quadrant 0) on `face`, shifted by -origin like the facet.
void drawFacetLetter(const Puzzle& p, const GlColours& colours, int face, int quadrant,
                     std::array<float, 2> centre, Vec3 origin, int colour) {
    if (!p.settings.mono || colour < 0 || colour >= kFaces) return;
    const FaceFrame& frame = kFaceFrames[face];
    const QuadrantSigns signs = kQuadrantSigns[quadrant];
    const Vec3 middle = kLetterLift * frame.out + (signs.a * centre[0]) * frame.right +
                        (signs.b * centre[1]) * frame.up - origin;
    auto at = [&](float x, float y) {
        return middle + ((x - 0.5f) * kLetterWidth) * frame.right + ((y - 0.5f) * kLetterHeight) * frame.up;
    };
    const LetterStrokes& letter = strokesOf(p.settings.faceChar[static_cast<std::size_t>(colour)]);
    const float ink = letterInk(colours[static_cast<std::size_t>(colour)]);
    glDisable(GL_LIGHTING);
    glColor3f(ink, ink, ink);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    for (int i = 0; i < letter.count; ++i) {
        const Stroke& s = letter.strokes[static_cast<std::size_t>(i)];
        vertex(at(s.x0, s.y0));
        vertex(at(s.x1, s.y1));
    }
    glEnd();
    glEnable(GL_LIGHTING);
}

void drawCore(const GlColours& colours) {
    setColour(colours[kBorderColour]);
    for (const auto& quad : kCoreQuads) drawPolygon(GL_QUADS, quad);
}

void drawCornerBody(const GlColours& colours) {
    setColour(colours[kBorderColour]);
    for (const auto& quad : kCornerBodyQuads) drawPolygon(GL_QUADS, quad);
    for (const auto& triangle : kCornerBodyTriangles) drawPolygon(GL_TRIANGLES, triangle);
    drawPolygon(GL_POLYGON, kCornerBodyHexagon);
}

void drawInnerBody(const GlColours& colours) {
    setColour(colours[kBorderColour]);
    glBegin(GL_TRIANGLES);
    glNormal3f(0, 0, 1);
    for (const Vec3& v : {kInnerA, kInnerB, kInnerC, kInnerA, kInnerB, kInnerD, kInnerB, kInnerC,
                          kInnerD, kInnerC, kInnerA, kInnerD})
        vertex(v);
    glEnd();
}

// The quadrant of `face` that holds the point `corner` (signs along right and up).
int quadrantHolding(int face, Vec3 corner) {
    const float a = dot(corner, kFaceFrames[face].right);
    const float b = dot(corner, kFaceFrames[face].up);
    if (a > 0) return b > 0 ? 0 : 1;
    return b > 0 ? 3 : 2;
}

void drawCornerPiece(Puzzle& p, const GlColours& colours, const CornerPlacement& placement) {
    const Vec3 corner = placement.corner;
    const Vec3 centre = 0.5f * corner;
    glPushMatrix();
    glTranslatef(centre.x, centre.y, centre.z);
    glPushMatrix();
    for (int i = 0; i < placement.rotationCount; ++i) rotate(placement.rotations[i]);
    drawCornerBody(colours);
    glPopMatrix();
    // Facets in the order z face, x face, y face, in the translated frame.
    const int faces[3] = {corner.z > 0 ? 2 : 5, corner.x > 0 ? 3 : 1, corner.y > 0 ? 0 : 4};
    for (int face : faces) {
        const int quadrant = quadrantHolding(face, corner);
        const Facet& facet = p.game.facets[face][quadrant];
        drawFacetShape(face, quadrant, kFacetHeight, kCornerFacetOutline, centre,
                       facetColour(colours, facet.colour));
        drawFacetLetter(p, colours, face, quadrant, kCornerLetterCentre, centre, facet.colour);
        drawPreviewOutline(p, face, quadrant, kCornerFacetOutline, centre);
        if (p.ui.currentFace == face && p.ui.currentPosition == quadrant)
            drawFacetShape(face, quadrant, kHighlightHeight, kHighlightOutline, centre,
                           colours[kBorderColour]);
        if (p.settings.orient)
            drawOrientLine(p, colours, face, facet.rotation, kMarkAnchors[face][quadrant] - centre);
    }
    glPopMatrix();
}

void drawInnerPiece(Puzzle& p, const GlColours& colours, int face, int quadrant) {
    glPushMatrix();
    rotate(kInnerFaceRotations[face]);
    const float zTurn = face == 5 ? kBackInnerQuadrantTurns[quadrant] : kInnerQuadrantTurns[quadrant];
    if (zTurn != 0) glRotatef(zTurn, 0, 0, 1);
    drawInnerBody(colours);
    glPopMatrix();

    glPushMatrix();
    const Facet& facet = p.game.facets[face][4 + quadrant];
    drawFacetShape(face, quadrant, kFacetHeight, kInnerFacetOutline, Vec3{0, 0, 0},
                   facetColour(colours, facet.colour));
    drawFacetLetter(p, colours, face, quadrant, kInnerLetterCentre, Vec3{0, 0, 0}, facet.colour);
    drawPreviewOutline(p, face, 4 + quadrant, kInnerFacetOutline, Vec3{0, 0, 0});
    if (p.settings.orient) drawOrientLine(p, colours, face, facet.rotation, kMarkAnchors[face][4 + quadrant]);
    glPopMatrix();
}

// Whether a piece belongs to the group turned about the edge `axis`.
bool cornerOnEdge(Vec3 corner, Vec3 axis) {
    return (axis.x == 0 || axis.x == corner.x) && (axis.y == 0 || axis.y == corner.y) &&
           (axis.z == 0 || axis.z == corner.z);
}
bool innerOnEdge(int face, int quadrant, Vec3 axis) {
    const FaceFrame& frame = kFaceFrames[face];
    if (dot(frame.out, axis) <= 0) return false;
    const QuadrantSigns signs = kQuadrantSigns[quadrant];
    const Vec3 towardsQuadrant = signs.a * frame.right + signs.b * frame.up;
    return dot(towardsQuadrant, axis - frame.out) > 0;
}

enum class Group { All, OnEdge, OffEdge };

void drawPieceGroup(Puzzle& p, const GlColours& colours, Group group, Vec3 axis) {
    for (const auto& placement : kCornerPlacements) {
        const bool on = group != Group::All && cornerOnEdge(placement.corner, axis);
        if (group == Group::All || (group == Group::OnEdge) == on)
            drawCornerPiece(p, colours, placement);
    }
    for (int face = 0; face < 6; ++face)
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            const bool on = group != Group::All && innerOnEdge(face, quadrant, axis);
            if (group == Group::All || (group == Group::OnEdge) == on)
                drawInnerPiece(p, colours, face, quadrant);
        }
}

}  // namespace

void drawPieces(Puzzle& p, const GlColours& colours, const Vec3* axis, float degrees) {
    drawCore(colours);
    if (!axis) {
        drawPieceGroup(p, colours, Group::All, Vec3{0, 0, 0});
        return;
    }
    glPushMatrix();
    glRotatef(degrees, axis->x, axis->y, axis->z);
    drawPieceGroup(p, colours, Group::OnEdge, *axis);
    glPopMatrix();
    drawPieceGroup(p, colours, Group::OffEdge, *axis);
}

void drawWholeCubeTurn(Puzzle& p, const GlColours& colours, Vec3 axis, float degrees) {
    drawCore(colours);
    glPushMatrix();
    glRotatef(degrees, axis.x, axis.y, axis.z);
    drawPieceGroup(p, colours, Group::All, axis);
    glPopMatrix();
}

void drawOrientLine(Puzzle& p, const GlColours& colours, int face, int rotation, Vec3 anchor) {
    const FaceFrame& frame = kFaceFrames[face >= 1 && face <= 5 ? face : 0];
    glPushMatrix();
    glTranslatef(anchor.x, anchor.y, anchor.z);
    glBegin(GL_QUADS);
    setColour(colours[kBorderColour]);  // no normal of its own: the facet's stays current
    if (rotation < 0 || rotation > 3) {
        glEnd();
        glPopMatrix();
        if (p.seams.window)
            p.seams.window->messageBox("draw_orient_line: face " + std::to_string(face) + ", rotation " +
                                     std::to_string(rotation),
                                 "Warning", BoxIcon::None);
        return;
    }
    // d points up on an unturned facet and turns clockwise with it; e is d a quarter turn on.
    const Vec3 directions[4] = {frame.up, frame.right, -1.0f * frame.up, -1.0f * frame.right};
    const Vec3 d = directions[rotation];
    const Vec3 e = directions[(rotation + 1) % 4];
    vertex(-kMarkHalfWidth * e + kMarkNear * d);
    vertex(kMarkHalfWidth * e + kMarkNear * d);
    vertex(kMarkHalfWidth * e + kMarkFar * d);
    vertex(-kMarkHalfWidth * e + kMarkFar * d);
    glEnd();
    glPopMatrix();
}

namespace {

// A point of `face` at (a, b) along its right and up axes, at `height` along its normal.
Vec3 onFace(int face, float a, float b, float height) {
    const FaceFrame& frame = kFaceFrames[face];
    return height * frame.out + a * frame.right + b * frame.up;
}

// The middle of the corner facet in `quadrant`, along the face's right and up axes.
std::array<float, 2> cornerMiddle(int quadrant) {
    const QuadrantSigns signs = kQuadrantSigns[quadrant];
    return {signs.a * kCornerLetterCentre[0], signs.b * kCornerLetterCentre[1]};
}

}  // namespace

void drawCursorMark(const Puzzle& p, const GlColours& colours) {
    if (!p.ui.cursorShown || p.ui.cursor.face < 0 || p.ui.cursor.face >= kFaces || p.ui.cursor.position < 0 ||
        p.ui.cursor.position >= kPositions)
        return;
    const int face = p.ui.cursor.face;
    const Facet& facet = p.game.facets[static_cast<std::size_t>(face)][static_cast<std::size_t>(p.ui.cursor.position)];
    const float ink = letterInk(facetColour(colours, facet.colour)), edge = 1.0f - ink;
    const QuadrantSigns signs = kQuadrantSigns[static_cast<std::size_t>(p.ui.cursor.position % kQuadrants)];
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    // Drawn inside the facet's edges, so that the dark ink does not merge with its border.
    const auto loop = [&](const auto& outline) {
        float ca = 0, cb = 0;
        for (const auto& ab : outline) ca += ab[0], cb += ab[1];
        ca /= static_cast<float>(outline.size());
        cb /= static_cast<float>(outline.size());
        glBegin(GL_LINE_LOOP);
        for (const auto& ab : outline) {
            const float a = ca + kCursorInset * (ab[0] - ca), b = cb + kCursorInset * (ab[1] - cb);
            vertex(onFace(face, signs.a * a, signs.b * b, kHintHeight));
        }
        glEnd();
    };
    for (const auto& [width, shade] : {std::pair{kCursorLineWidth, ink}, std::pair{kHintEdgeWidth, edge}}) {
        glColor3f(shade, shade, shade);
        glLineWidth(width);
        if (p.ui.cursor.position < kQuadrants) loop(kCornerFacetOutline);
        else loop(kInnerFacetOutline);
    }
    glLineWidth(1.0f);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
}

void drawHintMark(const Puzzle& p, const GlColours& colours) {
    if (!p.ui.hint.shown()) return;
    const int face = p.ui.hint.face;
    const Facet& facet = p.game.facets[static_cast<std::size_t>(face)][static_cast<std::size_t>(p.ui.hint.quadrant)];
    const float ink = letterInk(facetColour(colours, facet.colour)), edge = 1.0f - ink;
    const QuadrantSigns signs = kQuadrantSigns[p.ui.hint.quadrant];
    glDisable(GL_LIGHTING);
    // Tested against the model but not written: each line of the mark draws over the last.
    glDepthMask(GL_FALSE);
    // The pressed facet's outline: broad in the ink, a thin line of the other colour on it.
    for (const auto& [width, shade] : {std::pair{kHintLineWidth, ink}, std::pair{kHintEdgeWidth, edge}}) {
        glColor3f(shade, shade, shade);
        glLineWidth(width);
        glBegin(GL_LINE_LOOP);
        for (const auto& ab : kCornerFacetOutline) vertex(onFace(face, signs.a * ab[0], signs.b * ab[1], kHintHeight));
        glEnd();
    }
    // The arrow from the pressed facet's middle to the target's, in the face's plane.
    const auto from = cornerMiddle(p.ui.hint.quadrant), to = cornerMiddle(p.ui.hint.target);
    const float dx = to[0] - from[0], dy = to[1] - from[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) {
        glLineWidth(1.0f);
        glDepthMask(GL_TRUE);
        glEnable(GL_LIGHTING);
        return;
    }
    const float ax = dx / length, ay = dy / length, cx = -ay, cy = ax;
    const float neck = length * (1 - kHintHeadLength), half = length * kHintHeadHalfWidth;
    const Vec3 tail = onFace(face, from[0], from[1], kHintHeight);
    const Vec3 neckPoint = onFace(face, from[0] + ax * neck, from[1] + ay * neck, kHintHeight);
    const Vec3 tip = onFace(face, to[0], to[1], kHintHeight);
    const Vec3 left = onFace(face, from[0] + ax * neck + cx * half, from[1] + ay * neck + cy * half, kHintHeight);
    const Vec3 right = onFace(face, from[0] + ax * neck - cx * half, from[1] + ay * neck - cy * half, kHintHeight);
    glColor3f(edge, edge, edge);
    glLineWidth(kHintLineWidth + 2 * kHintEdgeWidth);
    glBegin(GL_LINES);
    vertex(tail);
    vertex(neckPoint);
    glEnd();
    glColor3f(ink, ink, ink);
    glLineWidth(kHintLineWidth);
    glBegin(GL_LINES);
    vertex(tail);
    vertex(neckPoint);
    glEnd();
    // The head, both windings (the face may be seen from either side of its frame).
    glDisable(GL_CULL_FACE);
    glBegin(GL_TRIANGLES);
    vertex(left);
    vertex(right);
    vertex(tip);
    glEnd();
    glColor3f(edge, edge, edge);
    glLineWidth(kHintEdgeWidth);
    glBegin(GL_LINE_LOOP);
    vertex(left);
    vertex(right);
    vertex(tip);
    glEnd();
    glEnable(GL_CULL_FACE);
    glLineWidth(1.0f);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
}
