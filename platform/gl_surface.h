#pragma once
// The OpenGL surface the solid-model renderer draws into: one double-buffered window
// surface with one GL context that offers the OpenGL 1.1 fixed pipeline. The Qt
// implementation is frontend/qt_gl_surface.h; the renderer itself includes no toolkit.

// What happened while the surface and its context were created. The renderer turns the
// first two failures into its warning boxes and carries on; the context may still exist.
struct GlSurfaceStatus {
    bool formatFound = true;   // a pixel format close to the request exists
    int formatError = 0;       // the system's error code when none was found
    bool formatSet = true;     // the surface took that format
    bool contextCreated = false;
};

class GlSurface {
public:
    virtual ~GlSurface() = default;
    // Creates the surface and its context once: RGBA, double-buffered, 24 colour bits, no
    // alpha, accumulation or stencil, the deepest depth buffer available (32 bits asked),
    // compatibility profile. Later calls create nothing and report the first outcome.
    virtual GlSurfaceStatus createContext() = 0;
    // True once createContext() has produced a context.
    virtual bool hasContext() const = 0;
    // Makes the context current on this surface; false when there is none or it failed.
    virtual bool makeCurrent() = 0;
    // Presents the back buffer (after the frame's glFlush).
    virtual void swapBuffers() = 0;
    // Size of the surface in device pixels (what the viewport and the depth read-back use).
    virtual void sizeInPixels(int& width, int& height) const = 0;
    // Device pixels per logical pixel; pointer positions arrive in logical pixels.
    virtual double pixelRatio() const = 0;
};
