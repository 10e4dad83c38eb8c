#pragma once
// The screen centres of the facets the solid model shows, for the keyboard cursor
// (engine/keyboard_cursor.h): the same projection as the frame (a frustum of near plane 5
// at distance 10, the aspect scale, the camera's zoom and rotation), without GL calls, so
// the cursor follows the free camera. Facets of faces turned away are left out.
#include <vector>

#include "engine/keyboard_cursor.h"
#include "views/gl/gl_camera.h"

// The facet's centre in eye coordinates as a frame of width x height pixels draws it.
gl_model::Vec3 glFacetEyePoint(const GlCamera& camera, int width, int height, FacetPlace facet);
// True when the facet's face turns towards the viewer in that frame.
bool glFacetFacesViewer(const GlCamera& camera, int width, int height, FacetPlace facet);
// The visible facets' centres in pixels of the frame (x right, y down from the top-left
// corner), in face and position order; none for an empty frame.
std::vector<FacetCentre> glFacetCentres(const GlCamera& camera, int width, int height);
