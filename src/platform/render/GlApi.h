#pragma once

// The one place that knows where the GL functions come from: the loader on the desktop,
// the WebGL 2 bindings (OpenGL ES 3.0) in the browser. The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// True for desktop OpenGL, false for OpenGL ES and WebGL (the shader prelude differs).
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine
